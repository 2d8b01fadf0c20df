// Multi-layer charts packed into one archive: the files stored under bare names with
// the calibration last, the packed chart opened and loaded through paths inside the
// archive, the charts that cannot be packed, and a failed packing leaving the target
// as it was.

#include "Capas_prueba.h"
#include "base/Carpeta_fichero_ulx.h"

#include "base/Multiplefiles.h"
#include "coords/Lista_proyecciones.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Submapas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MapaHmap : public testing::Test {
protected:
    void SetUp() override
    {
        if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
        dir_.Crea("a.imp", Capa_UTM("a.bmp", 430000));
        dir_.Crea("b.imp", Capa_UTM("b.bmp", 434000));
        Imagen("a.bmp", Color_RGB(200, 10, 10));
        Imagen("b.bmp", Color_RGB(10, 10, 200));
    }
    void Imagen(const std::string& nombre, TColorIG color) const
    {
        TDibIGformat d;
        ASSERT_TRUE(d.Crea(40, 30, 24, 0, nullptr));
        d.Rellena(color);
        d.Pon_Pixel(3, 2, Color_RGB(1, 2, 3));
        DString error;
        ASSERT_TRUE(d.Guarda(dir_.Ruta(nombre).c_str(), error)) << error.c_str();
    }
    // The chart of the file, or null with the error.
    static std::unique_ptr<TMapa> Abre(const std::string& nombre, DString& error)
    {
        auto m = std::make_unique<TMapa>(nullptr);
        if (!m->Abre(TStringNomFitx(nombre.c_str()), error, nullptr)) return nullptr;
        return m;
    }
    // Packs the chart of the calibration text; the error when it fails.
    std::string Empaqueta(const std::string& texto, const std::string& salida) const
    {
        DString error;
        auto m = Abre(dir_.Crea("todo.imp", texto), error);
        if (!m) return std::string("open: ") + error.c_str();
        if (m->Graba_HMAP(TStringNomFitx(salida.c_str()), error, nullptr)) return "";
        return error.Es_Vacia() ? "<no text>" : error.c_str();
    }
    // name:size of each stored file, in writing order.
    static std::vector<std::string> Miembros(const std::string& archivo)
    {
        TArchivoMultipleRead r;
        std::vector<std::string> v;
        if (!r.Abre(archivo.c_str())) return {"<unreadable>"};
        std::vector<const TMIndexFile*> e;
        for (int i = 0; i < r.Num_Entradas(); i++) e.push_back(&r.Entrada(i));
        std::sort(e.begin(), e.end(), [](auto* a, auto* b) { return a->offset < b->offset; });
        for (auto* x : e) v.push_back(std::string(x->nombre.c_str()) + ":" + std::to_string(x->tamanyo));
        return v;
    }
    std::string Tam(const std::string& nombre) const
    {
        return std::to_string(fs::file_size(dir_.Ruta(nombre)));
    }

    Carpeta_Temporal dir_;
};

} // namespace

TEST_F(MapaHmap, PackedChartStoresBareNamesOnceAndOpensLikeTheLooseOne)
{
    // A third layer on the image of the first: that image is stored once.
    dir_.Crea("c.imp", Capa_UTM("a.bmp", 438000));
    const std::string texto = Multicapa({"a.imp", "b.imp", "c.imp"});
    const std::string hmap = dir_.Ruta("x.hmap");
    ASSERT_EQ(Empaqueta(texto, hmap), "");
    EXPECT_EQ(Miembros(hmap), (std::vector<std::string>{"a.imp:" + Tam("a.imp"), "a.bmp:" + Tam("a.bmp"),
                                                        "b.imp:" + Tam("b.imp"), "b.bmp:" + Tam("b.bmp"),
                                                        "c.imp:" + Tam("c.imp"),
                                                        "mainfile.imp:" + std::to_string(texto.size())}));

    // Opened with its loose files gone: everything comes from inside the archive.
    for (const char* f : {"a.imp", "b.imp", "c.imp", "a.bmp", "b.bmp", "todo.imp"}) fs::remove(dir_.Ruta(f));
    DString error;
    auto m = Abre(hmap, error);
    ASSERT_TRUE(m) << error.c_str();
    EXPECT_EQ(std::string(m->fichero.c_str()), hmap + "/mainfile.imp");
    ASSERT_TRUE(m->submapas);
    ASSERT_EQ(m->submapas->mapas.Num(), 3);
    EXPECT_EQ(std::string(m->submapas->mapas[1].fichero.c_str()), hmap + "/b.imp");
    bool falta = true;
    ASSERT_TRUE(m->Carga(1, error, falta, 0, nullptr)) << error.c_str();
    for (int i = 0; i < 3; i++) {
        const TMapa& capa = m->submapas->mapas[i];
        ASSERT_TRUE(capa.Tiene_Bitmap()) << i;
        EXPECT_EQ(capa.imagen->Retorna_Pixel(3, 2) & 0xFFFFFF, Color_RGB(1, 2, 3) & 0xFFFFFF) << i;
        EXPECT_EQ(capa.imagen->Retorna_Pixel(20, 20) & 0xFFFFFF,
                  (i == 1 ? Color_RGB(10, 10, 200) : Color_RGB(200, 10, 10)) & 0xFFFFFF)
            << i;
    }

    // Saving as HMAP packs too, also a chart opened from an archive, and onto that
    // archive itself: it is read whole before it is replaced.
    const std::vector<std::string> miembros = Miembros(hmap);
    const std::string otra = dir_.Ruta("y.hmap");
    ASSERT_TRUE(m->Guarda_Como(TStringNomFitx(otra.c_str()), error, nullptr)) << error.c_str();
    EXPECT_EQ(Miembros(otra), miembros);
    ASSERT_TRUE(m->Guarda_Como(TStringNomFitx(hmap.c_str()), error, nullptr)) << error.c_str();
    EXPECT_EQ(Miembros(hmap), miembros);
    EXPECT_EQ(Carpeta_Temporal::Lee(hmap), Carpeta_Temporal::Lee(otra));
}

TEST_F(MapaHmap, ChartsThatCannotBePackedAreRefusedAndTheTargetStays)
{
    fs::create_directories(dir_.dir / "otra");
    fs::create_directories(dir_.dir / "sub");
    dir_.Crea("otra/o.imp", Capa_UTM("o.bmp", 438000));
    dir_.Crea("p.imp", Capa_UTM("p.png", 438000));
    dir_.Crea("p.png", "png bytes");
    dir_.Crea("s.imp", Capa_UTM("sub/s.bmp", 438000));
    dir_.Crea("sub/s.bmp", "bmp bytes");
    dir_.Crea("m.imp", Capa_UTM("missing.bmp", 438000));
    const std::string otra = dir_.Ruta("otra/o.imp");
    struct Caso {
        std::string texto, error;
    } casos[] = {
        {Multicapa({"a.imp"}), "This is not a multi-layer map. Cannot be saved as hmap"},
        {Multicapa({"a.imp", otra.c_str()}), "File with absolute path:" + otra},
        {Multicapa({"a.imp", "p.imp"}), "File not permited: p.png"},
        // Stored under its bare name, the image would not be found by the name the
        // layer gives.
        {Multicapa({"a.imp", "s.imp"}), "File not in the map's folder: sub/s.bmp"},
        {Multicapa({"a.imp", "m.imp"}), "File not found: missing.bmp"},
    };
    const std::string hmap = dir_.Crea("x.hmap", "the archive before");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(Empaqueta(c.texto, hmap), c.error);
        EXPECT_EQ(Carpeta_Temporal::Lee(hmap), "the archive before");
    }
    EXPECT_FALSE(fs::exists(hmap + ".$$$"));
}

TEST_F(MapaHmap, AFailureAfterTheArchiveIsStartedLeavesTheTargetAsItWas)
{
    // The calibration goes last: it vanishes after the layers were stored.
    const std::string hmap = dir_.Crea("x.hmap", "the archive before");
    DString error;
    auto m = Abre(dir_.Crea("todo.imp", Multicapa({"a.imp", "b.imp"})), error);
    ASSERT_TRUE(m) << error.c_str();
    fs::remove(dir_.Ruta("todo.imp"));
    EXPECT_FALSE(m->Graba_HMAP(TStringNomFitx(hmap.c_str()), error, nullptr));
    EXPECT_EQ(std::string(error.c_str()), "File Not Found: " + dir_.Ruta("todo.imp"));
    EXPECT_EQ(Carpeta_Temporal::Lee(hmap), "the archive before");
    EXPECT_FALSE(fs::exists(hmap + ".$$$"));
    // A new target is not created at all.
    EXPECT_FALSE(m->Graba_HMAP(TStringNomFitx(dir_.Ruta("new.hmap").c_str()), error, nullptr));
    EXPECT_FALSE(fs::exists(dir_.Ruta("new.hmap")));
    EXPECT_FALSE(fs::exists(dir_.Ruta("new.hmap.$$$")));
}
