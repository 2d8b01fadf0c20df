// The main window's photo commands with the photo forms installed: photos or a whole
// folder chosen in the file dialog open as a listed group, a JPEG opens directly,
// placing the photos on a track asks for what is missing, closing the photos closes
// their list, and geotagged photos become waypoints.
#include "media/Fotos_prueba.h"

#include "app/mainwindow/Formularios_fotos.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "media/Foto.h"
#include "media/Fotos.h"
#include "media/forms/Instala_media_forms.h"
#include "platform/ui/Selecciona_directorio.h"
#include "tracks/Vol_gps.h"

#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace prueba;
namespace fs = std::filesystem;

// The messages shown and the answers given, in order (OK when none is left).
struct TCajas {
    std::vector<std::string> textos;
    std::vector<int> respuestas;
};
// Global because Responde is installed as a plain function and captures nothing; SetUp empties it,
// so texts and answers do not pass from one test to the next.
TCajas cajas;

int Responde(void*, const char* texto, const char*, int, int)
{
    cajas.textos.push_back(texto);
    if (cajas.respuestas.empty()) return Respuesta_OK;
    // Answers are used up from the front: with one Respuesta_Cancelar queued, the first box is
    // cancelled and a second gets OK.
    const int r = cajas.respuestas.front();
    cajas.respuestas.erase(cajas.respuestas.begin());
    return r;
}

class ComandasFotos : public ::testing::Test {
protected:
    void SetUp() override
    {
        cajas = {};
        Instala_Fotos();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        Instala_Media_Forms();
        Instala_Mensaje_Estilo(Responde, nullptr);
        // The 2D frame has a message callback of its own; sending it to Responde too keeps the
        // boxes from both routes in one list, in the order shown.
        form_->Frame_2D->Callbacks.Caja_Mensaje = [](const char* texto, const char* titulo, int estilo) {
            return Responde(nullptr, texto, titulo, estilo, 0);
        };
        carpeta_ = fs::temp_directory_path() / ("zarvo_comandas_fotos_" + std::to_string(::getpid()));
        fs::create_directories(carpeta_);
    }
    void TearDown() override
    {
        // The chooser's answer, the message handler and the photo factory are set through free
        // functions and outlast the form, so each is reset for the next test. The form is
        // destroyed before the factory is cleared and before the folder is deleted.
        ui::Pon_Respuesta_Directorio({});
        Instala_Mensaje_Estilo(nullptr, nullptr);
        form_.reset();
        Instala_Fabrica_Fotos({});
        fs::remove_all(carpeta_);
    }
    TVisor_ZarvoGPS& V() { return *form_->Visor(); }
    // A photo with a GPS block at 45º15'N 5º52'12"E.
    std::string Foto_Gps(const std::string& nombre)
    {
        const fs::path p = carpeta_ / nombre;
        fs::create_directories(p.parent_path());
        Escribe_Foto_Gps(p.string());
        return p.string();
    }
    std::string Foto_Sin_Gps(const std::string& nombre)
    {
        const fs::path p = carpeta_ / nombre;
        fs::create_directories(p.parent_path());
        Escribe(p.string(), Jpeg());
        return p.string();
    }
    std::vector<TElementoGPS*> Grupos()
    {
        VectorP<TElementoGPS> g(10, 10, false);
        V().Cjto_Fotos->Retorna_Hijos(g);
        std::vector<TElementoGPS*> r;
        for (int i = 0; i < g.Num(); i++) r.push_back(&g.Elem(i));
        return r;
    }
    TFrameListaFotosBase* Lista()
    {
        // Null both when the slot is empty and when it holds a frame of another type, since
        // dynamic_cast gives null in either case; the tests read that as no photo list.
        return dynamic_cast<TFrameListaFotosBase*>(
            form_->Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Fotos]);
    }
    void Comanda(int id, const char* parametro = nullptr) { form_->Ejecuta_Comanda(id, parametro, 0); }

    std::unique_ptr<TAForm_Pentaloc> form_;
    fs::path carpeta_;
};

TEST_F(ComandasFotos, PhotosOrAFolderChosenInTheDialogOpenAsAListedGroupAndCloseWithTheirList)
{
    const std::string a = Foto_Gps("dia/a.jpg"), b = Foto_Sin_Gps("dia/b.JPG");
    Foto_Sin_Gps("dia/c.jpeg");
    const QString dia = QString::fromStdString((carpeta_ / "dia").string());
    struct Caso {
        const char* nombre;
        // Works the dialog as the user would and returns whether something was chosen; false
        // stands for a cancel.
        std::function<bool(QFileDialog&)> eleccion;
        int fotos;
    };
    const Caso casos[] = {
        {"two photos",
         [&](QFileDialog& d) {
             d.setDirectory(dia);
             d.selectFile("\"a.jpg\" \"b.JPG\"");
             // accept is protected in QFileDialog but public in QDialog, so the call goes through
             // the base; being virtual, it still runs the file dialog's own version.
             static_cast<QDialog&>(d).accept();
             return true;
         },
         2},
        {"the whole folder",
         [&](QFileDialog& d) {
             d.setDirectory(dia);
             // The button alone makes the choice, with no accept here. All three files count, so
             // .jpg, .JPG and .jpeg are each taken as photos.
             d.findChild<QPushButton*>("BotonCarpeta")->click();
             return true;
         },
         3},
        {"one photo",
         [&](QFileDialog& d) {
             d.selectFile(QString::fromStdString(a));
             static_cast<QDialog&>(d).accept();
             return true;
         },
         1},
    };
    size_t abiertos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::Pon_Respuesta_Directorio(c.eleccion);
        Comanda(2301);
        const std::vector<TElementoGPS*> grupos = Grupos();
        // Groups pile up over the cases, 1, 2, then 3, because each command adds one and closes
        // none; the newest is last, which the checks on back() use.
        ASSERT_EQ(grupos.size(), ++abiertos);
        EXPECT_EQ(grupos.back()->Num_Hijos(), c.fotos);
        EXPECT_EQ(V().Seleccionado, grupos.back());
        ASSERT_TRUE(Lista());
        EXPECT_EQ(Lista()->Grupo(), grupos.back()) << "the list shows the group just opened";
    }
    EXPECT_STREQ(ConfigGPS->Fotos.c_str(), dia.toStdString().c_str()) << "the next chooser starts there";
    // The photo placed by its GPS block.
    const TFoto& f = dynamic_cast<TFotos&>(*Grupos().back()).Foto(0);
    // The last group came from the single a.jpg, so its photo 0 has the GPS block: 45º15' is 45.25
    // and 5º52'12" is 5.87 degrees. A tolerance of 1e-5 degrees allows about a metre.
    EXPECT_NEAR(f.posicion.latitud, 45.25, 1e-5);
    EXPECT_NEAR(f.posicion.longitud, 5 + 52 / 60.0 + 12 / 3600.0, 1e-5);

    // A cancelled chooser opens nothing.
    ui::Pon_Respuesta_Directorio([](QFileDialog&) { return false; });
    Comanda(2301);
    EXPECT_EQ(Grupos().size(), abiertos);

    // Closing the photos closes every group and the list that showed one.
    Comanda(2304);
    EXPECT_TRUE(Grupos().empty());
    EXPECT_FALSE(Lista());
    EXPECT_TRUE(cajas.textos.empty());
}

TEST_F(ComandasFotos, AJpegOpensDirectlyAsAGroupOfItsOwn)
{
    const std::string a = Foto_Gps("suelta/a.jpg");
    TElementoGPS* e = V().Abre_Archivo(TStringNomFitx(a.c_str()), false, nullptr, nullptr, nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Tipo(), Tipo_Fotos);
    EXPECT_EQ(Grupos(), std::vector<TElementoGPS*>{e});
    EXPECT_EQ(e->Num_Hijos(), 1);
    // A file no element opens says so.
    EXPECT_EQ(
        V().Abre_Archivo(TStringNomFitx((carpeta_ / "x.xyz").c_str()), false, nullptr, nullptr, nullptr),
        nullptr);
    ASSERT_EQ(cajas.textos.size(), 1u);
    EXPECT_EQ(cajas.textos[0].rfind("Unknown file format: ", 0), 0u) << cajas.textos[0];
}

// With what is open and what the user answers: whether the wizard runs, and what the
// user was told.
TEST_F(ComandasFotos, PlacingThePhotosAsksForWhatIsMissing)
{
    std::vector<std::pair<TElementoGPS*, TElementoGPS*>> wizard;
    Instala_Wizard_Fotos([&wizard](QWidget*, TElementoGPS* t, TElementoGPS* f) { wizard.push_back({t, f}); });
    Foto_Gps("p/a.jpg");
    const std::string grupo = (carpeta_ / "p").string();
    struct Caso {
        const char* nombre;
        int grupos, tracks;
        std::vector<int> respuestas;
        std::vector<int> lineas; // of the photos section, in order
        bool corre;
    };
    const Caso casos[] = {
        {"no photos, not opened", 0, 1, {Respuesta_Cancelar}, {54}, false},
        {"no track, not opened", 1, 0, {Respuesta_Cancelar}, {56}, false},
        {"two groups", 2, 1, {}, {55}, false},
        {"two tracks", 1, 2, {}, {55}, false},
        {"one of each", 1, 1, {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rebuilding the fixture by hand clears groups, tracks, messages and the folder between
        // cases. The SetUp and TearDown that googletest calls itself still pair up, as each pass
        // closes the previous set-up before making another.
        TearDown();
        SetUp();
        // Installed again after SetUp so that this recorder is in place whatever SetUp installed.
        Instala_Wizard_Fotos([&wizard](QWidget*, TElementoGPS* t, TElementoGPS* f) {
            wizard.push_back({t, f});
        });
        wizard.clear();
        DString error;
        for (int i = 0; i < c.grupos; i++) {
            // TearDown deleted the folder, so the photo is written anew. Opening the same folder
            // twice must give two groups, or the two-groups case would run the wizard.
            Foto_Gps("p/a.jpg");
            ASSERT_TRUE(V().Abre_Fotos(grupo.c_str(), error));
        }
        for (int i = 0; i < c.tracks; i++) {
            auto* t = new TVolGPS(&V().Vuelos);
            t->fichero = TStringNomFitx((carpeta_ / ("t" + std::to_string(i) + ".igc")).c_str());
            V().Vuelos.Anyadir(t, -1);
        }
        // Queued only now because SetUp empties cajas.
        cajas.respuestas = c.respuestas;
        Comanda(2303);
        std::vector<std::string> esperados;
        for (int l : c.lineas) esperados.push_back(IdiomaFotos.Texto(l));
        EXPECT_EQ(cajas.textos, esperados);
        ASSERT_EQ(wizard.size(), c.corre ? 1u : 0u);
        if (c.corre) {
            EXPECT_EQ(wizard[0].first, &V().Vuelos.Vuelo(0));
            EXPECT_EQ(wizard[0].second, Grupos()[0]);
        }
    }
    // The installed callback refers to the local wizard vector and must not outlast it.
    Instala_Wizard_Fotos({});
}

// Waypoints from the geotagged photos of a chosen folder: into the active waypoint
// file, emptied only when photos gave some, or into a new file of their own.
TEST_F(ComandasFotos, GeotaggedPhotosBecomeWaypoints)
{
    const std::string a = Foto_Gps("geo/a.jpg");
    Foto_Sin_Gps("geo/b.jpg");
    Foto_Sin_Gps("sin/c.jpg");
    const bool multiples_antes = Config_Base().Multiples_WaypointFiles;
    TBalizas* activas = V().Balizas_Activas();
    ASSERT_TRUE(activas);
    auto* vieja = new TBaliza(activas);
    vieja->nombre = "old";
    activas->balizas.Inserta(vieja);
    // Marked as saved so that the later Esta_Modificado can only come from the photo import, not
    // from adding this waypoint.
    activas->Marca_Guardado();
    const int ficheros_antes = V().Balizas.Num();
    auto elige = [](const fs::path& carpeta) {
        // Captures the path by value because the answer stays installed after elige returns and
        // runs only when the command opens the chooser.
        ui::Pon_Respuesta_Directorio([carpeta](QFileDialog& d) {
            d.setDirectory(QString::fromStdString(carpeta.string()));
            return true;
        });
    };

    Config_Base().Multiples_WaypointFiles = false;
    elige(carpeta_ / "sin");
    Comanda(411);
    ASSERT_EQ(cajas.textos, std::vector<std::string>{IdiomaFotos.Texto(58)});
    ASSERT_EQ(activas->Num_Balizas(), 1);
    EXPECT_STREQ(activas->Retorna_Baliza(activas->Primera_Baliza()).nombre.c_str(), "old");

    elige(carpeta_ / "geo");
    Comanda(411);
    // The waypoint from a.jpg replaces old, and b.jpg, having no position, adds nothing, so one
    // remains. It takes the file name without its extension and holds the photo as its attachment.
    ASSERT_EQ(activas->Num_Balizas(), 1);
    const TBaliza& b = activas->Retorna_Baliza(activas->Primera_Baliza());
    EXPECT_STREQ(b.nombre.c_str(), "a");
    ASSERT_TRUE(b.contenedor && b.contenedor->Num() == 1);
    EXPECT_STREQ(b.contenedor->Elem(0).fichero.c_str(), a.c_str());
    EXPECT_TRUE(activas->Esta_Modificado());
    EXPECT_EQ(V().Balizas.Num(), ficheros_antes);

    Config_Base().Multiples_WaypointFiles = true;
    // No new answer is set: the one for geo is still installed. With multiple files allowed, the
    // number of waypoint files rises by one.
    Comanda(411);
    EXPECT_EQ(V().Balizas.Num(), ficheros_antes + 1);
    Config_Base().Multiples_WaypointFiles = multiples_antes;
}

} // namespace
