// Processing a grid: hole filling, sub-grids, the ellipse edit and its undo, the
// mesh of a zone, the merge's refusals and the stopper.
#include "Rejillas_prueba.h"

#include "coords/Punt_coords.h"
#include "data/Undo.h"
#include "terrain/Dem.h"
#include "terrain/Luz.h"
#include "terrain/Malla.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"

#include <filesystem>
#include <memory>

namespace {

// The rectangle of positions of two plane points of the grid's projection.
TRectCoord Zona(const Tdem& d, double xa, double ya, double xb, double yb)
{
    TRectCoord r;
    TPuntoCoord a, b;
    EXPECT_TRUE(d.proyeccion.XY_a_Coord(vector2D(xa, ya), a, -1));
    EXPECT_TRUE(d.proyeccion.XY_a_Coord(vector2D(xb, yb), b, -1));
    r.Anyadir_Punto(a, 0, true);
    r.Anyadir_Punto(b, 0, true);
    return r;
}

std::vector<double> Fila(const Tdem& d, int r)
{
    std::vector<double> v;
    for (int c = 0; c < d.columnas; c++) v.push_back(d.Valor(c, r, 1));
    return v;
}

TEST(Dem_Agujeros, FillsFromTheNearestUsableSamples)
{
    struct {
        std::vector<double> fila, esperada;
    } casos[] = {
        // Samples at the threshold are neither holes nor used: the left neighbour is
        // 3 columns away, the right one next: (100/3 + 200) / (1/3 + 1).
        {{100, -9998, -9998, -9999, 200}, {100, -9998, -9998, 175, 200}},
        // A pair with a value of 0 or below is not used.
        {{0, -9999, 200}, {0, -9999, 200}},
        {{-9999, -9999, -9999}, {-9999, -9999, -9999}},
        // Filled values serve the later holes of the pass.
        {{100, -9999, -9999, 100}, {100, 100, 100, 100}},
    };
    for (const auto& c : casos) {
        Tdem d(nullptr, nullptr);
        Rejilla_UTM(d, int(c.fila.size()), c.fila);
        DString error;
        ASSERT_TRUE(d.Arregla_Agujeros(nullptr, -9998, error, nullptr));
        EXPECT_EQ(Fila(d, 0), c.esperada);
    }
    Tdem vacio(nullptr, nullptr);
    DString error;
    EXPECT_FALSE(vacio.Arregla_Agujeros(nullptr, -9998, error, nullptr));
    EXPECT_STREQ(error.c_str(), "This dem cannot bee fixed.");
}

TEST(Dem_Agujeros, OnlyTheZoneIsFilled)
{
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 6, {100, -9999, 100, 100, -9999, 100});
    DString error;
    const TRectCoord zona = Zona(d, 500005, 4000000, 500015, 4000000);
    ASSERT_TRUE(d.Arregla_Agujeros(nullptr, -9998, error, &zona));
    EXPECT_EQ(Fila(d, 0), (std::vector<double>{100, 100, 100, 100, -9999, 100}));
}

TEST(Dem_SubDem, BudgetDecimatesTheZone)
{
    Tdem d(nullptr, nullptr);
    TProyeccion p;
    ASSERT_TRUE(p.Set_Nombre("NUTM31"));
    d.Crea_Grid(p, 500000, 4000000, 510000, 4010000, 10, 10);
    for (int r = 0; r < d.filas; r++)
        for (int c = 0; c < d.columnas; c++) d.Pon_Altura_Nodo(c, r, (r * 7 + c) % 3000);
    struct {
        int64_t presupuesto;
        int nodos, paso;
    } casos[] = {{0, 1000, 1}, {100, 10, 101}};
    // A zone a little beyond the grid: all of it.
    const TRectCoord zona = Zona(d, 499995, 4010005, 510005, 3999995);
    for (const auto& c : casos) {
        Tdem sub(nullptr, nullptr);
        DString error;
        ASSERT_TRUE(d.Crea_SubDem(zona, sub, c.presupuesto, nullptr, error)) << error.c_str();
        EXPECT_EQ(sub.columnas, c.nodos);
        EXPECT_EQ(sub.filas, c.nodos);
        EXPECT_EQ(sub.dx, 10.0 * c.paso);
        EXPECT_EQ(sub.Valor(3, 2, 1), d.Valor(3 * c.paso, 2 * c.paso, 1));
        EXPECT_EQ(sub.nodo_sup_izq.x, 500000);
    }
}

// The holder of the edited layer as the undo record asks it.
struct TPropietarioPrueba : TPropietarioUndo {
    bool tiene = true;
    bool Contiene_Elemento(const TElementoGPS*) override { return tiene; }
    void Borra_Elemento(TElementoGPS*) override {}
    TElementoGPS* Crea_Elemento(int, TElementoGPS*) override { return nullptr; }
};

TEST(Dem_Elipse, SetsTheEllipseAndUndoRestoresTheValuesBeforeTheStroke)
{
    TRelieve capa(nullptr);
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    std::vector<double> v(25, 10);
    // A node holding the record's empty marker counts as not recorded.
    v[2] = 32767;
    Rejilla_UTM(*dem, 5, v);
    capa.Pon_Dem(std::move(dem));
    Tdem& d = *capa.Dem();
    TPropietarioPrueba propietario;
    TRasterUndoDem undo(capa, &propietario);
    // The ellipse spans nodes 0 ... 4 in both directions, a little beyond them;
    // painted twice in one stroke.
    const TRectCoord zona = Zona(d, 499999.5, 4000000.5, 500040.5, 3999959.5);
    d.Pon_Altura_Elipse(zona, 99, &undo);
    d.Pon_Altura_Elipse(zona, 50, &undo);
    EXPECT_EQ(Fila(d, 2), (std::vector<double>{50, 50, 50, 50, 50}));
    EXPECT_EQ(Fila(d, 0), (std::vector<double>{10, 10, 50, 10, 10}));
    propietario.tiene = false;
    EXPECT_FALSE(undo.Deshaz());
    EXPECT_EQ(Fila(d, 2), (std::vector<double>{50, 50, 50, 50, 50}));
    propietario.tiene = true;
    ASSERT_TRUE(undo.Deshaz());
    // The node that held the marker kept no value at the first paint, so it took
    // the one between the two.
    EXPECT_EQ(Fila(d, 0), (std::vector<double>{10, 10, 99, 10, 10}));
    for (int r = 1; r < 5; r++) EXPECT_EQ(Fila(d, r), std::vector<double>(5, 10));
    // A rectangle without width holds no ellipse; an empty record restores nothing.
    TRasterUndoDem vacio(capa, nullptr);
    d.Pon_Altura_Elipse(Zona(d, 500020, 4000000, 500020, 3999960), 99, &vacio);
    for (int r = 1; r < 5; r++) EXPECT_EQ(Fila(d, r), std::vector<double>(5, 10));
    EXPECT_FALSE(vacio.Deshaz());
}

TEST(Dem_Malla, QuadsFlagsWallsAndLowNodes)
{
    Tdem d(nullptr, nullptr);
    Rejilla_UTM(d, 3, {-250, -150, 10, 20, 30, 40, 50, 60, 70});
    std::vector<std::unique_ptr<TQuadProy>> quads;
    std::vector<TPartePared> paredes;
    ASSERT_TRUE(d.Crea_Malla(Zona(d, 500000, 4000000, 500020, 3999980), quads, paredes, d.proyeccion,
                             TColorIG(0x808080), false, 0));
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(paredes.size(), 8u);
    const TQuadProy& arriba_izq = *quads[0];
    EXPECT_EQ(arriba_izq.bordes, TQuadProy::Primera_Fila | TQuadProy::Primera_Columna);
    // Corner 2 is node (0, 0) at -250 m, placed at 0; corner 1 ... node (0, 1).
    EXPECT_EQ(arriba_izq.esquinas[2].posicion.z, 0);
    EXPECT_EQ(arriba_izq.esquinas[3].posicion.z, -150);
    EXPECT_GT(arriba_izq.normal.z, 0);
    for (const auto& q : quads) EXPECT_NEAR(q->esquinas[0].normal.Modulo(), 1, 1e-9);
}

TEST(Relieves_Une, RefusalsLeaveNothingWritten)
{
    Carpeta_Temporal dir;
    const std::string salida = dir.Ruta("u.hdr");
    auto Capa = [](double dx, const char* proyeccion) {
        auto dem = std::make_unique<Tdem>(nullptr, nullptr);
        TProyeccion p;
        EXPECT_TRUE(p.Set_Nombre(proyeccion));
        dem->Crea_Grid(p, 500000, 4000000, 500000 + 10 * dx, 4000000 + 10 * dx, dx, dx);
        auto* r = new TRelieve(nullptr);
        r->Pon_Dem(std::move(dem));
        return r;
    };
    struct {
        std::vector<std::pair<double, const char*>> capas;
        const char* error;
    } casos[] = {
        {{{30, "NUTM31"}}, "Need 2 or more dems loaded to merge."},
        {{{30, "NUTM31"}, {30, "NUTM30"}}, "This DEMS are in a different projection. ZarvoGPS cannot join them"},
        {{{30, "NUTM31"}, {36, "NUTM31"}}, "This DEMS have not the same resolution"},
    };
    for (const auto& c : casos) {
        TRelieves set;
        for (const auto& [dx, p] : c.capas) set.Anyadir(Capa(dx, p), -1);
        DString error;
        EXPECT_FALSE(set.Une_DEMS(TStringNomFitx(salida.c_str()), error, nullptr));
        EXPECT_STREQ(error.c_str(), c.error);
        EXPECT_FALSE(std::filesystem::exists(salida));
    }
    TRelieves set;
    set.Anyadir(Capa(30, "NUTM31"), -1);
    set.Anyadir(Capa(34, "NUTM31"), -1);
    DString error;
    EXPECT_TRUE(set.Une_DEMS(TStringNomFitx(salida.c_str()), error, nullptr)) << error.c_str();
    // Grids that were in memory keep their data; one the merge loaded is let go.
    EXPECT_TRUE(set.Elem(0)->Dem()->Tiene_Datos());
    EXPECT_TRUE(set.Elem(1)->Dem()->Tiene_Datos());
    TRelieves de_ficheros;
    // b lies south of a: the rows of b no longer need a.
    for (const char* f : {"a.hdr", "b.hdr"}) {
        TRelieve* r = Capa(30, "NUTM31");
        if (f[0] == 'b') r->Dem()->Desplaza(0, -300);
        DString e;
        ASSERT_TRUE(r->Dem()->Guarda_Como(TStringNomFitx(dir.Ruta(f).c_str()), e, nullptr)) << e.c_str();
        delete r;
        ASSERT_TRUE(de_ficheros.Abre(TStringNomFitx(dir.Ruta(f).c_str()), "/nofilter /nobits", e)) << e.c_str();
    }
    ASSERT_TRUE(de_ficheros.Une_DEMS(TStringNomFitx(salida.c_str()), error, nullptr)) << error.c_str();
    EXPECT_FALSE(static_cast<TRelieve*>(de_ficheros.Busca_Fichero(dir.Ruta("a.hdr").c_str()))->Dem()->Tiene_Datos());
}

TEST(Stopper, ThrowsOnceStopped)
{
    TStopperRelieve& s = Stopper_Relieve();
    s.Reinicia();
    EXPECT_NO_THROW(s.Comprueba());
    s.Para();
    EXPECT_THROW(s.Comprueba(), DString);
    s.Reinicia();
}

} // namespace
