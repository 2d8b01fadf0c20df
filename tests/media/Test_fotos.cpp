// Photo elements and groups: opening, the reduced image, the EXIF fields, a dropped
// waypoint, saving beside an existing file, group files and folders; and photos
// placed on a track by time.
#include "Fotos_prueba.h"
#include "common/Entorno_config.h"
#include "common/Proyecciones_prueba.h"

#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "media/Foto.h"
#include "media/Fotos.h"
#include "media/Sincroniza_fotos.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace prueba;
namespace fs = std::filesystem;

// Runs photo elements, photo groups, waypoints made from photos and matching by track time against
// small JPEG files written on the spot. The helpers build a picture with an EXIF block in a
// temporary folder, and each test then opens the files through the real classes and checks what
// they hold. What was saved is checked from disk, by a second reader or byte by byte, not from the
// object that saved it. The tests of one process use the same folder path one after another, so
// TearDown has to empty it and put back the global setting that one of them changes.
class Fotos : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grados();
        // The process id keeps test programs running at the same time out of each other's files.
        carpeta_ = fs::temp_directory_path() / ("zarvo_fotos_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
    }
    void TearDown() override
    {
        // GroupFilesAndFolders turns this global setting on; left on, it would change how the
        // tests that run later open their folders.
        ConfigGPS->Abre_Subdirectorios_Fotos = false;
        fs::remove_all(carpeta_);
    }

    // A photo dated (local camera time) "YYYY:MM:DD hh:mm:ss", or undated.
    std::string Foto(const std::string& nombre, const char* fecha = nullptr, int ancho = 64, int alto = 48)
    {
        const fs::path p = carpeta_ / nombre;
        // A name may carry folders, as "solo_sub/sub/c.jpg" does. Escribe does not create them and
        // does not report a file it could not open.
        fs::create_directories(p.parent_path());
        Bloque b;
        // An undated photo gets this entry too, so it still has an EXIF block. Without a date the
        // Exif directory stays empty and Bloque writes no pointer to it.
        b.principal = {Corto(0x0100, uint16_t(ancho))};
        if (fecha) b.exif = {Ascii(0x9003, fecha)};
        Escribe(p.string(), Con_App1(Jpeg(ancho, alto), b.App1()));
        return p.string();
    }

    // A photo with a GPS block at 45º15'N 5º52'12"E.
    std::string Foto_Gps(const std::string& nombre)
    {
        const fs::path p = carpeta_ / nombre;
        fs::create_directories(p.parent_path());
        Escribe_Foto_Gps(p.string());
        return p.string();
    }

    fs::path carpeta_;
};

TEST_F(Fotos, APhotoOpensWithAReducedImageFieldsAndNoPosition)
{
    TFoto foto(nullptr);
    DString error;
    ASSERT_TRUE(foto.Abre(TStringNomFitx(Foto("a.jpg", "2024:05:06 10:11:12", 640, 480).c_str()), error, nullptr))
        << error.c_str();
    EXPECT_FALSE(foto.posicion.Es_Valido());
    EXPECT_EQ(foto.reducida.Retorna_Alto(), TFoto::Alto_Reducida);
    // The reduction keeps the proportions: 640 by 480 is 4:3, so 120 high gives 160 wide.
    EXPECT_EQ(foto.reducida.Retorna_Ancho(), 160);
    // The picture's own colour (blue 200, green 120, red 40) in the middle and in a corner.
    for (auto [x, y] : {std::pair{80, 60}, std::pair{3, 117}}) {
        // JPEG loses detail and the picture is also rescaled, so each channel may drift by up to
        // 12 from the fill colour.
        const TColorIG c = foto.reducida.Retorna_Pixel(x, y);
        EXPECT_NEAR(c.Rojo(), 40, 12) << x << "," << y;
        EXPECT_NEAR(c.Azul(), 200, 12) << x << "," << y;
    }
    // Reading the file and building the reduced image must not count as an edit.
    EXPECT_FALSE(foto.Esta_Modificado());
    TCampos campos;
    foto.Retorna_Campos(campos);
    // The field is named by the tag with its two bytes exchanged: 0x9003 becomes 0x0390, which is
    // 912.
    const int id = CamposRegistrados().Busca_Campo_Nombre("Exif::912");
    ASSERT_GE(id, 0);
    TValCampo v;
    ASSERT_TRUE(foto.Retorna_Val_Campo_Global(id, v, false, false));
    EXPECT_EQ(v.texto, DString("2024:05:06 10:11:12"));
    // A field can be registered and still be missing from this photo; asking for it then returns
    // false.
    const int otro = CamposRegistrados().Registra_Campo("Exif::9999", "", 0);
    EXPECT_FALSE(foto.Retorna_Val_Campo_Global(otro, v, false, false));
    ASSERT_TRUE(foto.Retorna_Val_Campo_Global(TFoto::Campo_Nombre, v, false, false));
    EXPECT_EQ(v.texto, DString("a.jpg"));
}

TEST_F(Fotos, ADroppedWaypointPlacesThePhotoAndLeavesItsSet)
{
    TFoto foto(nullptr);
    DString error;
    const std::string f = Foto("b.jpg");
    ASSERT_TRUE(foto.Abre(TStringNomFitx(f.c_str()), error, nullptr));
    TBalizas balizas(nullptr);
    auto* baliza = new TBaliza(&balizas);
    // Both values are exact in a float and fall on whole minutes, 2º30' and 41º15', so neither the
    // float nor the EXIF rationals round them.
    baliza->coord = TPuntoCoord(2.5f, 41.25f);
    balizas.Anyadir_Baliza(baliza, -1, false);
    ASSERT_TRUE(foto.Admite_Soltar(baliza, true));
    ASSERT_TRUE(foto.Anyade_Elemento(baliza, 0, error));
    // The drop moves the waypoint instead of copying it: its set is left without children.
    EXPECT_EQ(balizas.Num_Hijos(), 0);
    EXPECT_TRUE(foto.Esta_Modificado());
    ASSERT_TRUE(foto.Gravate(error, nullptr)) << error.c_str();
    // A second object reads the saved file, so the position has to come from disk and not from
    // memory.
    TFoto leida(nullptr);
    ASSERT_TRUE(leida.Abre(TStringNomFitx(f.c_str()), error, nullptr));
    EXPECT_NEAR(leida.posicion.longitud, 2.5, 1e-6);
    EXPECT_NEAR(leida.posicion.latitud, 41.25, 1e-6);
}

TEST_F(Fotos, SavingOverAnotherExistingFileFailsAndChangesNeither)
{
    TFoto foto(nullptr);
    DString error;
    const std::string a = Foto("c.jpg"), b = Foto("d.jpg", "2020:01:01 00:00:00");
    ASSERT_TRUE(foto.Abre(TStringNomFitx(a.c_str()), error, nullptr));
    // The new position gives the photo something to write, so the refusal below is about the
    // existing target and not about a lack of changes.
    foto.Pon_Posicion(TPuntoCoord(1, 1));
    // Both files are captured after the edit and before the save, so any byte that differs later
    // was written by Guarda_Como.
    const auto antes_a = Lee(a), antes_b = Lee(b);
    EXPECT_FALSE(foto.Guarda_Como(TStringNomFitx(b.c_str()), error, nullptr));
    EXPECT_EQ(error, DString("Error saving file"));
    EXPECT_EQ(Lee(a), antes_a);
    EXPECT_EQ(Lee(b), antes_b);
}

TEST_F(Fotos, GroupFilesAndFolders)
{
    Foto("g/a.jpg");
    Foto("g/b.jpg");
    Foto("g/c.JPEG");
    // The lines end in CR LF, so the CR must not stay in the name: "a.jpg" followed by it would
    // not be found.
    Escribe((carpeta_ / "g/lista.fgrp").string(),
            {'f', 'o', 't', 'o', '=', 'a', '.', 'j', 'p', 'g', '\r', '\n', 'F', 'o', 't', 'o', '=', 'b', '.', 'j',
             'p', 'g', '\r', '\n'});
    // The only line has no line end and names a photo that does not exist; the whole group then
    // fails to open.
    Escribe((carpeta_ / "g/faltan.fgrp").string(), {'f', 'o', 't', 'o', '=', 'x', '.', 'j', 'p', 'g'});
    Foto("solo_sub/sub/c.jpg");
    Foto("con_vacia/e.jpg");
    // An empty sub-folder beside one with a photo: just the second may become a subgroup.
    fs::create_directories(carpeta_ / "con_vacia/vacia");
    Foto("con_vacia/llena/f.jpg");
    ConfigGPS->Abre_Subdirectorios_Fotos = true;
    struct Caso {
        const char* ruta;
        std::vector<const char*> elegidas; // photos chosen in the folder
        int fotos;                         // -1: fails
        int subgrupos;
        const char* error;
    };
    // For the folder "g" the two .fgrp files lie beside the photos and must not be counted, while
    // the upper-case extension of c.JPEG must be accepted: three photos.
    const Caso casos[] = {
        // The key is compared exactly: "Foto=" names nothing.
        {"g/lista.fgrp", {}, 1, 0, nullptr},
        {"g/faltan.fgrp", {}, -1, 0, "File not found!"},
        {"g", {}, 3, 0, nullptr},
        // One photo file, and photos chosen in a folder.
        {"g/b.jpg", {}, 1, 0, nullptr},
        {"g", {"g/a.jpg", "g/c.JPEG"}, 2, 0, nullptr},
        {"g", {"g/x.jpg"}, -1, 0, "File not found!"},
        // Sub-folders open only under a folder with photos of its own.
        {"solo_sub", {}, -1, 0, "No hay fotos en la carpeta indicada"},
        {"con_vacia", {}, 1, 1, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ruta);
        TFotos grupo(nullptr);
        DString error;
        // The chosen photos are passed as full paths, each followed by a newline. With none chosen
        // the string is empty and the path alone decides what is opened.
        std::string elegidas;
        for (const char* e : c.elegidas) elegidas += (carpeta_ / e).string() + "\n";
        const bool ok =
            grupo.Abre_Ex(TStringNomFitx((carpeta_ / c.ruta).c_str()), error, nullptr, 0, elegidas.c_str());
        // A count of -1 stands for a failed opening, so the sign of c.fotos is the expected
        // result. A mismatch ends the test, since the checks below would have no meaning.
        ASSERT_EQ(ok, c.fotos >= 0) << error.c_str();
        if (!ok) {
            EXPECT_EQ(error, DString(c.error));
            continue;
        }
        // Photos of a subgroup are not added to the parent's count: "con_vacia" holds e.jpg
        // itself, and f.jpg belongs to its one subgroup.
        EXPECT_EQ(grupo.fotos.Num(), c.fotos);
        EXPECT_EQ(grupo.subgrupos.Num(), c.subgrupos);
    }
}

// Photos of a folder with a GPS block become waypoints named after them, each with
// its photo attached; photos without EXIF or position and sub-folders are passed over.
TEST_F(Fotos, GeotaggedPhotosOfAFolderBecomeWaypointsWithTheirPhoto)
{
    // These two are the ones that qualify. Of the others, b.jpg has a date but no position, c.jpg
    // has no EXIF block, and d.jpg has a position but lies in a sub-folder.
    const std::string a = Foto_Gps("w/a.jpg"), e = Foto_Gps("w/e.JPEG");
    Foto("w/b.jpg", "2024:05:06 10:00:00");
    Escribe((carpeta_ / "w/c.jpg").string(), Jpeg());
    Foto_Gps("w/sub/d.jpg");
    TBalizas set(nullptr);
    EXPECT_EQ(Balizas_De_Fotos((carpeta_ / "w").c_str(), set), 2);
    ASSERT_EQ(set.Num_Balizas(), 2);
    for (int i = 0; i < 2; i++) {
        const TBaliza& b = set.Retorna_Baliza(set.Primera_Baliza() + i);
        EXPECT_STREQ(b.nombre.c_str(), i == 0 ? "a" : "e");
        EXPECT_NEAR(b.coord.latitud, 45.25, 1e-5);
        // 5º52'12" is 5 + 0.866667 + 0.003333 = 5.87 degrees.
        EXPECT_NEAR(b.coord.longitud, 5 + 52 / 60.0 + 12 / 3600.0, 1e-5);
        EXPECT_EQ(b.Retorna_Padre(), &set);
        ASSERT_TRUE(b.contenedor);
        ASSERT_EQ(b.contenedor->Num(), 1);
        // The attachment keeps the full path of the photo, while the waypoint's name is the file
        // name without folder or extension.
        EXPECT_STREQ(b.contenedor->Elem(0).fichero.c_str(), (i == 0 ? a : e).c_str());
    }
    // A folder that does not exist gives zero waypoints.
    TBalizas vacio(nullptr);
    EXPECT_EQ(Balizas_De_Fotos((carpeta_ / "no_such").c_str(), vacio), 0);
}

TEST_F(Fotos, TheSetListsModifiedPhotosAndTakesDroppedGroups)
{
    Foto("s/a.jpg");
    Foto("s/b.jpg");
    auto* grupo = new TFotos(nullptr);
    DString error;
    ASSERT_TRUE(grupo->Abre(TStringNomFitx((carpeta_ / "s").c_str()), error, nullptr));
    TCjtoFotos cjto(nullptr);
    ASSERT_TRUE(cjto.Admite_Soltar(grupo, false));
    ASSERT_TRUE(cjto.Anyade_Elemento(grupo, 0, error));
    // The set finds a photo inside its groups, not just the groups that are its direct children.
    EXPECT_TRUE(cjto.Contiene(&grupo->Foto(1)));
    // Only the second photo is edited, so the list of modified ones must hold exactly that object;
    // the addresses are compared, not the contents.
    grupo->Foto(1).Pon_Posicion(TPuntoCoord(3, 4));
    VectorP<TElementoGPS> modificadas(10, 10, false);
    cjto.Anyade_Modificados(modificadas);
    ASSERT_EQ(modificadas.Num(), 1);
    EXPECT_EQ(&modificadas.Elem(0), &grupo->Foto(1));
    ASSERT_TRUE(cjto.Quita_Grupo(grupo));
    EXPECT_EQ(cjto.Num_Hijos(), 0);
    // Quita_Grupo hands the group back without destroying it, so the test has to delete it. This
    // comes last because the list above still refers to one of its photos.
    delete grupo;
}

// A track of one point a second from 2024-05-06 09:00:00 UTC, moving east.
void Track_Segundos(TVolGPS& track, int puntos)
{
    // Point i is i seconds after 09:00:00 UTC at longitude 0.5 + 0.001 i, so a longitude tells
    // which instant was used.
    for (int i = 0; i < puntos; i++) {
        auto* p = new TPuntVol(&track);
        p->Hora = TTempsUTC(2024, 5, 6, 9, 0, 0);
        p->Hora.Suma_Segundos(TDifTemps(i));
        p->Posicion = TPuntoCoord(float(0.5 + 0.001 * i), 0.75f);
        track.Anyadir_Punto(p, -1, false);
    }
    // Minus 3600 seconds stands for a local time one hour ahead of UTC: a camera time of 10:00:10
    // is 09:00:10 UTC, which is point 10.
    track.Pon_Zona_Horaria(TDifTemps(-3600));
}

TEST_F(Fotos, SynchronisationByTime)
{
    struct Caso {
        const char* fecha; // local camera time, the track at UTC+1
        double camara;
        bool adjuntar, posicionar;
        int punto; // -1 skipped
        double longitud;
    };
    // The camera offset is added to the photo's time: 10:00:10 plus 30 s gives point 40, longitude
    // 0.54. With 0.5 s the instant is 10.5, the later point 11 is reported, and the longitude is
    // 0.5105. 09:59:59 falls one second before the track and is skipped, while 10:01:39 is second
    // 99, the last of the 100 points.
    const Caso casos[] = {
        {"2024:05:06 10:00:10", 30, false, true, 40, 0.54},
        // Half a second: interpolated between points, or the exact point when attached.
        {"2024:05:06 10:00:10", 0.5, false, true, 11, 0.5105},
        {"2024:05:06 10:00:10", 0.5, true, true, 11, 0.511},
        {"2024:05:06 09:59:59", 0, false, true, -1, 0},
        {"2024:05:06 10:01:39", 0, true, false, 99, 0.599},
        {nullptr, 0, true, true, -1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fecha ? c.fecha : "no date") + " +" + std::to_string(c.camara));
        // The group opens the whole folder, so the photo of the previous case must be gone.
        fs::remove_all(carpeta_ / "y");
        Foto("y/p.jpg", c.fecha);
        TVolGPS track(nullptr);
        Track_Segundos(track, 100);
        // Building the track is not what is tested: the mark is cleared so that Esta_Modificado
        // below answers for the synchronisation alone.
        track.Marca_Guardado();
        TFotos grupo(nullptr);
        DString error;
        ASSERT_TRUE(grupo.Abre(TStringNomFitx((carpeta_ / "y").c_str()), error, nullptr));
        TDades d;
        d.track = &track;
        d.fotos = &grupo;
        d.desfase_camara = c.camara;
        d.adjuntar = c.adjuntar;
        d.posicionar = c.posicionar;
        TResultadoFoto r;
        Sincroniza_Fotos(d, nullptr, &r);
        EXPECT_EQ(r.punto, c.punto);
        TFoto& f = grupo.Foto(0);
        const bool situada = c.punto >= 0;
        // There is one photo, so each counter is 0 or 1 and can be compared with a condition.
        EXPECT_EQ(d.fotos_posicionadas, situada && c.posicionar);
        EXPECT_EQ(d.fotos_adjuntadas, situada && c.adjuntar);
        EXPECT_EQ(f.posicion.Es_Valido(), situada && c.posicionar);
        if (situada && c.posicionar) {
            EXPECT_NEAR(f.posicion.longitud, c.longitud, 1e-6);
        }
        // Placing a photo changes the photo only; attaching it changes the track.
        EXPECT_EQ(track.Esta_Modificado(), situada && c.adjuntar);
        if (situada && c.adjuntar) {
            // A second run attaches the photo once more.
            Sincroniza_Fotos(d, nullptr, &r);
            ASSERT_NE(track.Puntos.Elem(c.punto).Adjuntos, nullptr);
            EXPECT_EQ(track.Puntos.Elem(c.punto).Adjuntos->Num(), 2);
        }
    }
}

} // namespace
