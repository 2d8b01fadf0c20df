// The main form's start: the after-start sequence with and without files on the
// command line (the automatic session is used once), the version question, the
// recent-files entries, and a creation that fails.
#include "common/Form_prueba.h"

#include "app/mainwindow/Aviso_inicio.h"
#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Perfil.h"
#include "app/view/Servicio_internet.h"
#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "drawing/Info_campos.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string Tri = std::string(ZARVO_TESTDATA) + "/flights/tri.igc";
const std::string Marcourt = std::string(ZARVO_TESTDATA) + "/flights/marcourt.igc";

// Records the questions asked; busy when told so.
class TInternetPrueba : public TServicioInternet {
public:
    // Reports success without opening anything, so a page shows up only as a string in paginas.
    bool Muestra_Pagina(const char* pagina) override
    {
        paginas.emplace_back(pagina);
        return true;
    }
    bool Ocupado() const override { return ocupado; }
    // The callback is kept in ultima and not called, so the question stays unanswered and whatever
    // depends on a reply does not run during these tests.
    bool Pregunta(const char* url, TRespuesta respuesta) override
    {
        urls.emplace_back(url);
        ultima = std::move(respuesta);
        return true;
    }
    bool ocupado = false;
    std::vector<std::string> urls, paginas;
    TRespuesta ultima;
};

// Gives each test a freshly created form and a recording internet service. The settings live in
// the global configuration and not in the form, which is why TearDown puts them back one by one.
class InicioForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        auto internet = std::make_unique<TInternetPrueba>();
        // Taken before the move gives the ownership away; usable as long as the service stays
        // installed, that is until TearDown.
        internet_ = internet.get();
        Instala_Servicio_Internet(std::move(internet));
        form_ = std::make_unique<TAForm_Pentaloc>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // complete form.
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        // Copied, because TearDown deletes the session file after the form, and its Datos with it,
        // is gone.
        sesion_ = form_->Datos.Archivo_Sesion.c_str();
    }
    void TearDown() override
    {
        // The form goes first, while the service and the configuration still exist. The
        // configuration goes last, since the lines between still write to it.
        form_.reset();
        Instala_Servicio_Internet(nullptr);
        TStringNomFitx(sesion_.c_str()).Borra_Fichero();
        ConfigGPS->Cargar_Ultimos_Objetos = true;
        ConfigGPS->Search_New_Version_ = false;
        ConfigGPS->AutoOpen_Web = "";
        ConfigGPS->Last_Search_New_Version.Pon(TTemps(2000, 1, 1, 0, 0, 0));
        Config_Base().Maker_Web_Address = "https://zarvogps.example/";
        Destruye_Config_Global();
    }
    // The automatic session naming one track.
    void Escribe_Sesion(const std::string& track)
    {
        TPerfil p;
        p.Tracks.Inserta(new TStringNomFitx(track.c_str()));
        DString error;
        ASSERT_TRUE(p.Graba(TStringNomFitx(sesion_.c_str()), error)) << error.c_str();
    }
    // Puts another format version into the session file.
    void Cambia_Version_Sesion(int version)
    {
        std::ifstream f(sesion_);
        std::string texto, linea;
        bool cambiada = false;
        while (std::getline(f, linea)) {
            // The lines end with CR LF.
            const bool es_version = !cambiada && linea == std::to_string(TPerfil::Version_Actual) + "\r";
            texto += (es_version ? std::to_string(version) + "\r" : linea) + "\n";
            cambiada = cambiada || es_version;
        }
        f.close();
        // Without a version line the helper returns here and the file keeps its old content.
        ASSERT_TRUE(cambiada);
        // The temporary stream is closed at the end of this statement, so the form finds the whole
        // file on disk.
        std::ofstream(sesion_) << texto;
    }
    bool Sesion_Existe() const { return TStringNomFitx(sesion_.c_str()).Existe(); }
    std::vector<std::string> Tracks() const
    {
        std::vector<std::string> nombres;
        const TVecVuelos& v = form_->Datos.Vuelos;
        // The indices start at Primero(), which need not be 0. The names keep this order, and the
        // tests compare them as exact lists.
        for (int i = v.Vuelos.Primero(); i < v.Vuelos.Primero() + v.Vuelos.Num(); ++i)
            nombres.push_back(v.Vuelo(i).fichero.Nombre().c_str());
        return nombres;
    }
    // Asks for the version question to be due.
    void Version_Pendiente()
    {
        ConfigGPS->Search_New_Version_ = true;
        // A date in 2000 lies far beyond the seven days between two questions, so the interval
        // cannot hold the question back.
        TTemps hace(2000, 1, 1, 0, 0, 0);
        ConfigGPS->Last_Search_New_Version.Pon(hace);
    }

    std::unique_ptr<TAForm_Pentaloc> form_;
    TInternetPrueba* internet_ = nullptr;
    std::string sesion_;
};

TEST_F(InicioForm, WithOnlySwitchesOnTheCommandLineTheSessionIsRestoredOnceAndDeleted)
{
    Escribe_Sesion(Tri);
    ConfigGPS->AutoOpen_Web = "https://start.example/";
    Version_Pendiente();
    // Neither a switch nor an empty argument counts as a file, so the start takes the path with
    // the session, the start page and the version question.
    form_->Pon_Linea_Comandos({"-fullscreen", ""});
    form_->Inicio_Tras_Splash();
    EXPECT_TRUE(form_->Inicio_Terminado());
    EXPECT_EQ(Tracks(), std::vector<std::string>{"tri.igc"});
    EXPECT_FALSE(Sesion_Existe()) << "the session is used once";
    EXPECT_EQ(internet_->paginas, std::vector<std::string>{"https://start.example/"});
    EXPECT_EQ(internet_->urls.size(), 1u);
}

TEST_F(InicioForm, AFileOnTheCommandLineLeavesTheSessionTheStartPageAndTheVersionQuestionAlone)
{
    Escribe_Sesion(Tri);
    ConfigGPS->AutoOpen_Web = "https://start.example/";
    Version_Pendiente();
    // The switch is passed over and the file opened. Had the session been read too, Tracks() would
    // also hold "tri.igc".
    form_->Pon_Linea_Comandos({"-x", Marcourt});
    form_->Inicio_Tras_Splash();
    EXPECT_EQ(Tracks(), std::vector<std::string>{"marcourt.igc"});
    EXPECT_TRUE(Sesion_Existe());
    EXPECT_TRUE(internet_->paginas.empty());
    EXPECT_TRUE(internet_->urls.empty());
}

// The error of a file given on the command line shows over the menus the start ends
// with, not the ones the window was created with.
TEST_F(InicioForm, AFileThatFailsToOpenAtTheStartShowsItsErrorOverTheFinalMenus)
{
    const std::string roto = ::testing::TempDir() + "roto.gpx";
    std::ofstream(roto) << "no xml at all";
    // Reads the menu bar at the moment of the call, so the same lambda serves while the error box
    // is open and after the start has ended. The '&' marks of the shortcut keys are dropped from
    // the texts.
    const auto menus = [this] {
        std::vector<std::string> visibles;
        for (QAction* a : form_->Menu_Principal->actions())
            if (a->isVisible()) visibles.push_back(a->text().remove('&').toStdString());
        return visibles;
    };
    std::vector<std::string> durante;
    QString error;
    // Has to be registered before the start, which does not go on until the box is closed. The
    // handler runs while the box is open, so durante holds the menus the user would see behind it.
    Al_Abrirse_Modal([&](QWidget* w) {
        if (auto* caja = qobject_cast<QMessageBox*>(w)) error = caja->text();
        durante = menus();
        w->close();
    });
    // The bars and menus as the shown window has them.
    form_->Recrea_Barras();
    form_->Pon_Linea_Comandos({roto});
    form_->MsgInicioTrasSplash();
    EXPECT_TRUE(error.contains("roto.gpx")) << error.toStdString();
    EXPECT_TRUE(Tracks().empty());
    // The right side is read now, after the start; a menu rebuilt after the error would make the
    // two lists differ.
    EXPECT_EQ(durante, menus());
    std::remove(roto.c_str());
}

// A start that opens nothing tells the user what to do first, on the map, with the
// commands as buttons; once something is open the hint goes.
TEST_F(InicioForm, AnEmptyStartHintsWhatToDoUntilSomethingIsOpen)
{
    form_->ActivateSplash();
    form_->Inicio_Tras_Splash();
    TAviso_Inicio* aviso = form_->Aviso_Inicio;
    ASSERT_NE(aviso, nullptr);
    // The wait processes events for up to 10 seconds and ends as soon as the hint shows. It is an
    // ASSERT because the position checked below means little for a hidden widget.
    ASSERT_TRUE(QTest::qWaitFor([aviso] { return aviso->isVisible(); }, 10000));
    std::vector<std::string> botones;
    for (QPushButton* b : aviso->Botones) botones.push_back(b->text().toStdString());
    EXPECT_EQ(botones, (std::vector<std::string>{"Open a track...", "Open a map...", "Flight logbook"}));
    EXPECT_EQ(aviso->Titulo->text(), "Nothing is open yet");
    // geometry() is relative to the hint's parent while rect() starts at (0, 0), so the check
    // takes the hint to be placed in the coordinates of the PaintBox.
    EXPECT_TRUE(form_->Frame_2D->PaintBox()->rect().contains(aviso->geometry()))
        << "the hint lies on the map";
    ASSERT_NE(form_->Abre_Archivo_o_URL(Tri.c_str()), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([aviso] { return !aviso->isVisible(); }, 10000));
    ConfigGPS->Recent.Quita_Reciente(Tri.c_str());
}

TEST_F(InicioForm, AnUnreadableSessionIsDeletedAndOneSwitchedOffIsNotRead)
{
    // Written by a newer version of the program: not read.
    Escribe_Sesion(Tri);
    // One above the current version is the lowest number this program cannot know.
    Cambia_Version_Sesion(TPerfil::Version_Actual + 1);
    form_->Inicio_Tras_Splash();
    EXPECT_FALSE(Sesion_Existe());
    EXPECT_TRUE(Tracks().empty());

    // Written again because the first start deleted the file. Both halves end without tracks, so
    // the file tells them apart: deleted when reading was tried, kept when the setting is off.
    Escribe_Sesion(Tri);
    ConfigGPS->Cargar_Ultimos_Objetos = false;
    form_->Inicio_Tras_Splash();
    EXPECT_TRUE(Sesion_Existe());
    EXPECT_TRUE(Tracks().empty());
}

// One row of the version test: the settings before the start and, in pregunta, whether a question
// is expected. nombre becomes part of the test's name, so it may hold only letters and digits.
struct CasoVersion {
    const char* nombre;
    bool activa;
    double hace_dias; // the last question
    bool ocupado;
    const char* direccion;
    bool pregunta;
};

class VersionForm : public InicioForm, public ::testing::WithParamInterface<CasoVersion> {};

TEST_P(VersionForm, TheVersionQuestionGoesOverHttpsAtMostOnceInSevenDaysWhenSwitchedOn)
{
    const CasoVersion& c = GetParam();
    ConfigGPS->Search_New_Version_ = c.activa;
    TTemps ahora;
    ahora.Ahora();
    // Lies hace_dias * 86400 seconds before now: 8 days give 691200 seconds.
    const TTemps antes(ahora, TDifTemps(c.hace_dias * 86400));
    ConfigGPS->Last_Search_New_Version.Pon(antes);
    internet_->ocupado = c.ocupado;
    Config_Base().Maker_Web_Address = c.direccion;
    form_->Inicio_Tras_Splash();
    // Fatal, because urls[0] is read below when a question is expected.
    ASSERT_EQ(internet_->urls.size(), c.pregunta ? 1u : 0u);
    // Without a question the stored time is untouched, so 6 days still give about 518400 seconds;
    // the 5 seconds allow for the run itself. After a question the time is new and the difference
    // close to 0.
    const double desde = TTemps::Diferencia_Hasta_Ahora(ConfigGPS->Last_Search_New_Version.Valor_Temps()).Segundos;
    if (!c.pregunta) {
        EXPECT_NEAR(desde, c.hace_dias * 86400, 5) << "the time of the last question stays";
        return;
    }
    EXPECT_LT(desde, 5) << "the time of the question is kept";
    const std::string& url = internet_->urls[0];
    // rfind from position 0 can match only at the start, which makes this a prefix check. The
    // "Due" address has no final slash, yet the URL must have one before the page name.
    EXPECT_EQ(url.rfind("https://zarvogps.example/zarvoversioninfo2.php?actver=", 0), 0u) << url;
    EXPECT_NE(url.find("&prod=1&lang=" + std::to_string(Config_Base().num_idioma.Valor())), std::string::npos)
        << url;
}

// Only "Due" meets all the conditions. Each other row breaks one: switched off, 6 days instead of
// 7, service busy, or an address without https.
INSTANTIATE_TEST_SUITE_P(
    Casos, VersionForm,
    ::testing::Values(CasoVersion{"Off", false, 30, false, "https://zarvogps.example/", false},
                      CasoVersion{"Due", true, 8, false, "https://zarvogps.example", true},
                      CasoVersion{"SixDaysAgo", true, 6, false, "https://zarvogps.example/", false},
                      CasoVersion{"Busy", true, 30, true, "https://zarvogps.example/", false},
                      CasoVersion{"PlainHttp", true, 30, false, "http://zarvogps.example/", false}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(InicioForm, TheRecentEntriesShowTheRecentFilesAndOpenTheirOwn)
{
    ConfigGPS->Recent.Anyade_Reciente(Tri.c_str());
    // The newest entry comes first, so Marcourt takes Rec[0] and Tri moves to Rec[1].
    ConfigGPS->Recent.Anyade_Reciente(Marcourt.c_str());
    EXPECT_TRUE(form_->Rec[0]->isVisible());
    EXPECT_TRUE(form_->Rec[1]->isVisible());
    EXPECT_FALSE(form_->Rec[2]->isVisible());
    EXPECT_TRUE(form_->Rec[0]->text().contains("marcourt.igc")) << form_->Rec[0]->text().toStdString();
    form_->Rec[1]->trigger();
    EXPECT_EQ(Tracks(), std::vector<std::string>{"tri.igc"});
    // Two files are listed, at 0 and 1, so index 3 has none behind it.
    form_->Abre_Reciente(3);
    EXPECT_EQ(Tracks().size(), 1u) << "an empty entry opens nothing";
    ConfigGPS->Recent.Quita_Reciente(Tri.c_str());
    ConfigGPS->Recent.Quita_Reciente(Marcourt.c_str());
}

// A creation that throws shows its report naming the step and ends the program with
// exit code 1 without showing the window.
TEST(ArranqueForm, AnExceptionDuringCreationIsReportedAndEndsWithExitCodeOne)
{
    Prepara_Form_Prueba();
    // Creation fails at its start and at two later steps, with a new form each time. The failing
    // step is static and holds for every form, so it is set before Arranca() and switched off with
    // -1 after the loop.
    for (int paso : {0, 12, 21}) {
        TAForm_Pentaloc::Falla_En_Paso(paso);
        QString texto, titulo;
        Al_Abrirse_Modal([&](QWidget* w) {
            texto = qobject_cast<QMessageBox*>(w)->text();
            titulo = w->windowTitle();
            w->close();
        });
        TAForm_Pentaloc form;
        // The report opens inside this call, so texto and titulo are filled when it returns.
        EXPECT_EQ(form.Arranca(), 1);
        EXPECT_EQ(TAForm_Pentaloc::Paso_Creacion(), paso);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(titulo, "ZarvoGPS Exception in FormCreate");
        EXPECT_FALSE(texto.isEmpty());
    }
    TAForm_Pentaloc::Falla_En_Paso(-1);
    Destruye_Config_Global();
}

TEST(ArranqueForm, TheStartServicesLetTheMapsLegendsNameTheirFields)
{
    Prepara_Form_Prueba();
    // Taken away first, so that the name can only come from what Prepara_Servicios() installs. No
    // form is needed, as that method is static.
    Instala_Info_Campos_Dibujo(nullptr);
    TAForm_Pentaloc::Prepara_Servicios();
    DString nombre;
    Info_Campos_Dibujo().Nombre_Campo(10, nombre);
    EXPECT_STREQ(nombre.c_str(), "Vertical speed");
    Destruye_Config_Global();
}

} // namespace
