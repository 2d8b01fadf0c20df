// The main form's map commands over the real dialogs: the index map (305) asked for
// once and opened afterwards, a map opened from an address on a loopback server
// (326) and the failures of a server that answers badly, a chart saved as another
// calibration (363) and its calibration shifted (365). Offscreen.
#include "common/Form_prueba.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Dialogos_track.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Proceso_prueba.h"
#include "exchange/forms/Intercambio_forms.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Mapa.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path Ozi = ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi";
const std::string Servidor = ZARVO_SOURCE_DIR "/tests/app/mainwindow/Servidor_archivos_prueba.py";

// The shift dialog answered with a fixed move, or cancelled.
class TDesplazamientoPrueba : public TDialogosTrack {
public:
    bool acepta = true;
    std::string titulo;
    bool Pregunta_Radios(const Vector<DString>&, int&, const char*) override { return false; }
    bool Offset_Track(const char*, TOffsetTrack&) override { return false; }
    bool Offset_Relieve(const char* t, TOffsetTrack& offset, bool) override
    {
        titulo = t;
        offset.x = 200;
        offset.y = 0;
        return acepta;
    }
    bool Unir_Tracks(TVolGPS&, TVolGPS&, int) override { return false; }
    bool Tiempos_Track(TVolGPS&) override { return false; }
};

// While it lives, every message box is closed and its text kept.
struct TCajas {
    explicit TCajas(std::vector<std::string>& textos)
    {
        temporizador.setInterval(5);
        QObject::connect(&temporizador, &QTimer::timeout, [&textos] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                textos.push_back(caja->text().toStdString());
                caja->close();
            }
        });
        temporizador.start();
    }
    QTimer temporizador;
};

class FormMapasComandas : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        Instala_Mapas_Raster();
        dir = fs::temp_directory_path() / ("zarvo_mapas_comandas_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(Ozi / "cuatro_utm31.png", dir / "cuatro_utm31.png");
        fs::copy_file(Ozi / "cuatro_utm31.map", dir / "a.map");
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        Instala_Exchange_Forms();
        ConfigGPS->Index_Map = "";
    }
    void TearDown() override
    {
        Instala_Dialogos_Track(nullptr);
        Instala_Servicio_Intercambio(nullptr);
        form_.reset();
        Destruye_Config_Global();
        fs::remove_all(dir);
    }

    TVisor_ZarvoGPS& Visor() { return *form_->Visor(); }
    std::string Ultimo() { return Visor().Cjto_Charts->Retorna_Ultimo_Chart()->fichero.c_str(); }
    // The open charts that hold a calibrated image (a download is new, so unsaved).
    int Charts_Con_Imagen()
    {
        int n = 0;
        for (int i = 0; i < Visor().Cjto_Charts->Num(); i++)
            if (auto* m = dynamic_cast<TMapa*>(Visor().Cjto_Charts->Chart(i)); m && m->ancho > 0) n++;
        return n;
    }

    // Answers the next message box with the button of that role, keeping its text.
    void Responde_Caja(QMessageBox::ButtonRole papel, std::function<void()> despues = {})
    {
        Al_Abrirse_Modal([this, papel, despues](QWidget* w) {
            auto* m = qobject_cast<QMessageBox*>(w);
            if (!m) return Responde_Caja(papel, despues); // a wait window first
            mensajes.push_back(m->text().toStdString());
            if (despues) despues();
            for (QAbstractButton* b : m->buttons())
                if (m->buttonRole(b) == papel) return b->click();
            m->accept();
        });
    }
    // Answers the next file dialog with the name (empty: cancel).
    void Responde_Fichero(const fs::path& nombre)
    {
        Al_Abrirse_Modal([this, nombre](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d) return Responde_Fichero(nombre); // the box before it is still up
            if (nombre.empty()) return static_cast<QDialog*>(d)->reject();
            d->selectFile(QString::fromStdString(nombre.string()));
            static_cast<QDialog*>(d)->accept();
        });
    }
    // Answers the address question with the text (empty: cancel).
    void Responde_Direccion(const std::string& url)
    {
        Al_Abrirse_Modal([url](QWidget* w) {
            auto* d = qobject_cast<QDialog*>(w);
            ASSERT_TRUE(d && !qobject_cast<QMessageBox*>(w));
            if (url.empty()) return d->reject();
            d->findChild<QComboBox*>("ComboBoxRespuesta")->setEditText(QString::fromStdString(url));
            d->findChild<QAbstractButton*>("BotOk")->click();
        });
    }

    fs::path dir;
    std::vector<std::string> mensajes;
    std::unique_ptr<TAForm_Pentaloc> form_;
};

// 305 without an index map asks; No changes nothing, Yes lets the map dialog choose
// it, and from then on the command opens it without asking.
TEST_F(FormMapasComandas, IndexMapIsAskedForOnceThenOpened)
{
    Responde_Caja(QMessageBox::NoRole);
    form_->Ejecuta_Comanda(305, nullptr, 0);
    EXPECT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(Visor().Cjto_Charts->Solo_Chart_Nuevo());
    EXPECT_TRUE(ConfigGPS->Index_Map.Valor().Es_Vacia());

    Responde_Caja(QMessageBox::YesRole, [this] { Responde_Fichero(dir / "a.map"); });
    form_->Ejecuta_Comanda(305, nullptr, 0);
    EXPECT_EQ(ConfigGPS->Index_Map.Valor().Std(), (dir / "a.map").string());
    ASSERT_FALSE(Visor().Cjto_Charts->Solo_Chart_Nuevo());
    EXPECT_EQ(Ultimo(), (dir / "a.map").string());

    Visor().Cjto_Charts->Cierra_Todos();
    mensajes.clear();
    form_->Ejecuta_Comanda(305, nullptr, 0);
    EXPECT_TRUE(mensajes.empty()) << mensajes.front();
    EXPECT_EQ(Ultimo(), (dir / "a.map").string());
}

// 326 opens a calibration served on loopback whose image is served there too; the
// address goes first among the map addresses. A missing file and a file that is no
// map show their error and open nothing; a cancelled question does nothing.
TEST_F(FormMapasComandas, MapFromAnAddressAndAServerThatAnswersBadly)
{
    setenv("no_proxy", "*", 1);
    const fs::path servido = dir / "servido";
    fs::create_directories(servido);
    fs::copy_file(dir / "cuatro_utm31.png", servido / "cuatro_utm31.png");
    std::ofstream(servido / "roto.imp") << "<html>no map here</html>\n";
    Proceso_Prueba servidor({"/usr/bin/python3", Servidor, servido.string()});
    ASSERT_FALSE(servidor.primera_linea.empty()) << "the test HTTP server did not start";
    const std::string raiz = "http://127.0.0.1:" + servidor.primera_linea + "/";
    {
        TMapa m(nullptr);
        DString error;
        ASSERT_TRUE(m.Abre(TStringNomFitx((dir / "a.map").c_str()), error, nullptr)) << error.c_str();
        ASSERT_TRUE(m.Guarda_IMP(TStringNomFitx((dir / "a.imp").c_str()), error)) << error.c_str();
        std::stringstream leido;
        leido << std::ifstream(dir / "a.imp").rdbuf();
        std::string texto = leido.str();
        const size_t i = texto.find("Bitmap="), fin = texto.find_first_of("\r\n", i);
        ASSERT_NE(i, std::string::npos);
        texto.replace(i, fin - i, "Bitmap=" + raiz + "cuatro_utm31.png");
        std::ofstream(servido / "a.imp") << texto;
    }

    Responde_Direccion("");
    form_->Ejecuta_Comanda(326, nullptr, 0);
    EXPECT_EQ(Charts_Con_Imagen(), 0);

    for (const char* malo : {"falta.imp", "roto.imp"}) {
        mensajes.clear();
        const TCajas cajas(mensajes);
        Responde_Direccion(raiz + malo);
        form_->Ejecuta_Comanda(326, nullptr, 0);
        EXPECT_EQ(Charts_Con_Imagen(), 0) << malo;
        ASSERT_EQ(mensajes.size(), 1u) << malo;
        for (int i = 0; i < ConfigGPS->Recent_Url_Maps.Num_Entradas(); i++)
            EXPECT_EQ(ConfigGPS->Recent_Url_Maps.Entrada(i).Std().find(malo), std::string::npos);
    }

    mensajes.clear();
    const TCajas cajas(mensajes);
    Responde_Direccion(raiz + "a.imp");
    form_->Ejecuta_Comanda(326, nullptr, 0);
    ASSERT_EQ(Charts_Con_Imagen(), 1) << (mensajes.empty() ? "" : mensajes[0]);
    EXPECT_TRUE(mensajes.empty()) << mensajes[0];
    auto* chart = dynamic_cast<TMapa*>(Visor().Cjto_Charts->Retorna_Ultimo_Chart());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->ancho, 400);
    EXPECT_EQ(ConfigGPS->Recent_Url_Maps.Entrada(0).Std(), raiz + "a.imp");
}

// 363 saves the chart as another calibration, which it then carries; a fast vector
// map cannot be written for it and says why, the chart keeping its file.
TEST_F(FormMapasComandas, SaveAsWritesTheNewCalibrationAndRefusesAFastMapOfAnImage)
{
    TStringNomFitx a((dir / "a.map").c_str());
    ASSERT_NE(Visor().Abre_Mapa(a, 1, false, nullptr), nullptr);
    Responde_Fichero(dir / "b.imp");
    form_->Ejecuta_Comanda(363, nullptr, 0);
    EXPECT_TRUE(fs::exists(dir / "b.imp"));
    EXPECT_EQ(Ultimo(), (dir / "b.imp").string());

    const TCajas cajas(mensajes);
    Responde_Fichero(dir / "c.mpvf");
    form_->Ejecuta_Comanda(363, nullptr, 0);
    EXPECT_FALSE(fs::exists(dir / "c.mpvf"));
    EXPECT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(Ultimo(), (dir / "b.imp").string());
}

// 365 moves the chart 200 m east as the shift dialog asks: the image pixel under a
// position before lies 200 m west of it afterwards. A cancelled dialog moves nothing.
TEST_F(FormMapasComandas, ShiftOfTheCalibrationMovesTheChartOnTheGround)
{
    TDesplazamientoPrueba dialogo;
    Instala_Dialogos_Track(&dialogo);
    TStringNomFitx a((dir / "a.map").c_str());
    auto* chart = dynamic_cast<TMapa*>(Visor().Abre_Mapa(a, 1, false, nullptr));
    ASSERT_NE(chart, nullptr);
    TPuntoCoord c;
    ASSERT_TRUE(chart->Pixel_a_Coord(vector2D(200, 150), c));
    auto pixel_x = [&] {
        vector2D p;
        EXPECT_TRUE(chart->Coord_a_Pixel(c, p));
        return p.x;
    };
    const double antes = pixel_x();
    const double pixels_200m = 200 * chart->Retorna_Pixels_Metro();
    dialogo.acepta = false;
    form_->Ejecuta_Comanda(365, nullptr, 0);
    EXPECT_NEAR(pixel_x(), antes, 1e-6);
    dialogo.acepta = true;
    form_->Ejecuta_Comanda(365, nullptr, 0);
    EXPECT_EQ(dialogo.titulo, "Shift the calibration");
    EXPECT_NEAR(pixel_x(), antes - pixels_200m, 0.5);
    EXPECT_TRUE(chart->Esta_Modificado());
}

} // namespace
