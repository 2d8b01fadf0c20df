// The paged elevation file: grids written and read back in both byte orders, the
// refusals, header-only opens, a header grid paged on its ".VDEM" and the pyramid
// reads of coarse levels.
#include "Rejillas_prueba.h"

#include "maps/raster/Visor_rmap.h"

#include <filesystem>

namespace {

double X(double c)
{
    return 500000 + 10 * c;
}
double Y(double r)
{
    return 4000000 - 10 * r;
}

bool Abre(Tdem& d, const std::string& ruta, DString& error, bool con_datos = true)
{
    return d.Lee2(TStringNomFitx(ruta.c_str()), error, con_datos, false, nullptr);
}

// A grid of n x n samples that differ everywhere, in the byte order given.
void Rejilla(Tdem& d, int n, uint8_t orden)
{
    std::vector<double> v;
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++) v.push_back((r * 37 + c * 11) % 3000 - 500);
    Rejilla_UTM(d, n, v);
    if (orden == 0) {
        uint8_t* p = d.Datos();
        for (int64_t i = 0; i + 1 < d.tamano_datos; i += 2) std::swap(p[i], p[i + 1]);
        d.orden_bytes = 0;
    }
}

TEST(Dem_Vdem, AGridSavedPagedReadsTheSameInBothOrders)
{
    for (uint8_t orden : {uint8_t(0), uint8_t(1)}) {
        Carpeta_Temporal dir;
        Tdem a(nullptr, nullptr), b(nullptr, nullptr);
        Rejilla(a, 300, orden);
        Rejilla(b, 300, orden);
        a.fichero = dir.Ruta("g.hdr").c_str();
        DString error;
        ASSERT_TRUE(a.Guarda_Como(TStringNomFitx(dir.Ruta("g.vdem").c_str()), error, nullptr)) << error;
        // The name is the one asked for, in its own case.
        EXPECT_EQ(a.fichero.Std(), dir.Ruta("g.vdem"));
        EXPECT_FALSE(std::filesystem::exists(dir.Ruta("g.VDEM")));
        EXPECT_TRUE(a.Es_Paginado());
        EXPECT_FALSE(a.Datos());
        Tdem c(nullptr, nullptr);
        ASSERT_TRUE(Abre(c, dir.Ruta("g.vdem"), error)) << error;
        EXPECT_EQ(c.orden_bytes, orden);
        EXPECT_EQ(c.nodo_sup_izq.x, b.nodo_sup_izq.x);
        EXPECT_EQ(c.nodo_inf_der.y, b.nodo_inf_der.y);
        EXPECT_EQ(c.sin_datos, b.sin_datos);
        EXPECT_EQ(c.proyeccion.Retorna_Tipo(), 0);
        for (int r = 0; r < 300; r += 7)
            for (int k = 0; k < 300; k += 3) {
                ASSERT_EQ(c.Valor(k, r, 1), b.Valor(k, r, 1)) << k << " " << r;
                ASSERT_EQ(a.Valor(k, r, 1), b.Valor(k, r, 1));
            }
        // The edges answer like the grid in memory.
        for (const auto& [x, y] : {std::pair{299.5, 0.0}, {0.0, 299.5}, {299.9, 299.9}, {-0.5, 3.0}})
            EXPECT_EQ(c.Altura_Proy(X(x), Y(y), 0, -9999, 1), b.Altura_Proy(X(x), Y(y), 0, -9999, 1)) << x << " " << y;
        // Coarse levels read the pyramid layer of the largest power of two not above
        // them: a sample of the node's block of that side.
        for (int nivel : {2, 3, 4, 7})
            for (int r = 0; r < 300; r += 13) {
                const int f = nivel >= 4 ? 4 : 2, x0 = r / f * f;
                bool del_bloque = false;
                for (int y = x0; y < x0 + f; y++)
                    for (int x = x0; x < x0 + f; x++) del_bloque = del_bloque || c.Valor(r, r, nivel) == b.Valor(x, y, 1);
                EXPECT_TRUE(del_bloque) << nivel << " " << r;
            }
        // A second paged save and a save to a header grid are refused.
        EXPECT_FALSE(a.Guarda_Como(TStringNomFitx(dir.Ruta("h.vdem").c_str()), error, nullptr));
        EXPECT_EQ(error.Std(), "This DEM cannot be saved. ");
        EXPECT_FALSE(a.Guarda_Como(TStringNomFitx(dir.Ruta("h.hdr").c_str()), error, nullptr));
        EXPECT_EQ(error.Std(), "Error: ZarvoGPS cannot save a VDEM to other formats.");
    }
}

TEST(Dem_Vdem, LittleEndianGridsUseTheElevationCodec)
{
    Carpeta_Temporal dir;
    Tdem a(nullptr, nullptr);
    Rejilla(a, 40, 1);
    DString error;
    ASSERT_TRUE(a.Guarda_Como(TStringNomFitx(dir.Ruta("g.vdem").c_str()), error, nullptr)) << error;
    EXPECT_EQ(a.visor->codificacion, 9);
    Tdem b(nullptr, nullptr);
    Rejilla(b, 40, 0);
    ASSERT_TRUE(b.Guarda_Como(TStringNomFitx(dir.Ruta("h.vdem").c_str()), error, nullptr)) << error;
    EXPECT_NE(b.visor->codificacion, 9);
}

TEST(Dem_Vdem, FloatGridsAndGridsWithoutSamplesAreRefused)
{
    Carpeta_Temporal dir;
    Tdem a(nullptr, nullptr);
    Rejilla(a, 4, 1);
    a.bytes_muestra = 4;
    a.bytes_fila = 8;
    a.columnas = 2;
    a.fichero = dir.Ruta("f.hdr").c_str();
    DString error;
    EXPECT_FALSE(a.Guarda_Como(TStringNomFitx(dir.Ruta("f.vdem").c_str()), error, nullptr));
    EXPECT_EQ(error.Std(), "Sorry, this dem cannot be saved as vdem: only dems with 16 bits can be saved as vdem");
    EXPECT_EQ(a.fichero.Std(), dir.Ruta("f.hdr"));
    EXPECT_FALSE(a.Es_Paginado());
    EXPECT_FALSE(std::filesystem::exists(dir.Ruta("f.vdem")));
    Tdem vacio(nullptr, nullptr);
    EXPECT_FALSE(vacio.Guarda_VDEM(error, nullptr));
    EXPECT_EQ(error.Std(), "This DEM cannot be saved. ");
}

TEST(Dem_Vdem, HeaderOnlyOpensAndHeaderGridsPagedOnTheirFile)
{
    Carpeta_Temporal dir;
    Tdem a(nullptr, nullptr);
    Rejilla(a, 20, 1);
    DString error;
    ASSERT_TRUE(a.Guarda_Como(TStringNomFitx(dir.Ruta("g.vdem").c_str()), error, nullptr)) << error;
    Tdem c(nullptr, nullptr);
    ASSERT_TRUE(Abre(c, dir.Ruta("g.vdem"), error, false)) << error;
    EXPECT_FALSE(c.Tiene_Datos());
    EXPECT_EQ(c.filas, 20);
    EXPECT_EQ(c.dx, 10);
    EXPECT_DOUBLE_EQ(c.Rect_Proy().left, 500000);

    // A header beside the paged file, without samples: the header's geometry, the
    // file's samples.
    dir.Crea("g.hdr",
             "BYTEORDER I\nNROWS 20\nNCOLS 20\nNBITS 16\nULXMAP 700000\nULYMAP 100\nXDIM 5\nYDIM 5\nNODATA -1\n");
    dir.Crea("g.prj", Prj_UTM31);
    Tdem h(nullptr, nullptr);
    ASSERT_TRUE(Abre(h, dir.Ruta("g.hdr"), error)) << error;
    EXPECT_TRUE(h.Es_Paginado());
    EXPECT_EQ(h.dx, 5);
    EXPECT_EQ(h.sin_datos, -1);
    EXPECT_EQ(h.Valor(3, 4, 1), a.Valor(3, 4, 1));
    // A paged file that does not match the header is refused.
    dir.Crea("g.hdr", "BYTEORDER I\nNROWS 21\nNCOLS 20\nNBITS 16\n");
    Tdem m(nullptr, nullptr);
    EXPECT_FALSE(Abre(m, dir.Ruta("g.hdr"), error));
    EXPECT_FALSE(m.Tiene_Datos());
}

} // namespace
