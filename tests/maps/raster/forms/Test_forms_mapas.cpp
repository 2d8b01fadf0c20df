// The rules of the raster map forms that the script tests do not reach: the rescan
// choices by interval, the TOP50 folders between buttons and Cancel, the slider of a
// hidden transparency dialog, and the calibration wizard's pages, points and clicks.
#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "coords/Datums.h"
#include "data/forms/Documento_forms.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/forms/Frames_opciones_mapas.h"
#include "maps/raster/forms/Unit_form_top50.h"
#include "maps/raster/forms/Unit_form_transparencia.h"
#include "maps/raster/forms/Unit_frame_calibrar_inferior.h"
#include "platform/ui/Selecciona_directorio.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Opciones_Carpetas_Mapas, Eleccion_Por_Intervalo)
{
    // The pairs sit on both sides of each threshold, which belongs to the higher choice: 43200
    // seconds is half a day, 259200 three days and 864000 ten days. So 43199 still gives 0, and
    // 43200 gives 1.
    const std::pair<double, int> casos[] = {{0, 0},       {43199, 0},  {43200, 1}, {86400, 1},
                                            {259199, 1}, {259200, 2}, {863999, 2}, {864000, 3}};
    for (const auto& [segundos, item] : casos)
        EXPECT_EQ(TFrame_Opciones_Carpetas_Mapas::Item_Intervalo(segundos), item) << segundos;
    // Every choice written reads back as itself; the last is past the index's never.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(TFrame_Opciones_Carpetas_Mapas::Item_Intervalo(TFrame_Opciones_Carpetas_Mapas::Segundos_Item(i)), i);
    EXPECT_GE(TFrame_Opciones_Carpetas_Mapas::Segundos_Item(3), 22895000);
}

// A folder dialog that chooses the folders given, in turn.
void Elige_Carpetas(std::vector<std::string> carpetas)
{
    // The lambda is mutable because it keeps its own position between dialogs. It must not be
    // called more often than there are folders, as the index is not checked. It stays installed
    // until an empty answer replaces it.
    ui::Pon_Respuesta_Directorio([carpetas, i = size_t(0)](QFileDialog& d) mutable {
        d.selectFile(QString::fromStdString(carpetas[i++]));
        return true;
    });
}

TEST(TOP50_Folders, Los_Botones_Guardan_Al_Siguiente_Boton_Y_Cancel_Nada_Mas)
{
    QTemporaryDir nueva;
    // The setting is one text with the folders separated by ';'.
    ConfigGPS->Path_TOP50_maps = "/a;/b";
    TForm_TOP50_Folders form;
    form.Prepara();
    Elige_Carpetas({nueva.path().toStdString()});
    form.ButtonAnyadirDirMapaClick();
    EXPECT_STREQ(ConfigGPS->Path_TOP50_maps.c_str(), "/a;/b") << "an added folder waits for OK";
    // The removal works on the current row, so "/a" has to be selected first.
    form.findChild<QTableWidget*>("StringGridDirsMapas")->setCurrentCell(0, 1);
    // This click first saves the addition still pending and then removes "/a" in the form alone.
    // The setting thus reads "/a;/b;" plus the new folder, with "/a" still in it.
    form.ButtonEliminarDirMapaClick();
    ui::Pon_Respuesta_Directorio({});
    // The removal took the addition back; Cancel now drops the removal.
    const std::string esperado = "/a;/b;" + nueva.path().toStdString();
    EXPECT_EQ(ConfigGPS->Path_TOP50_maps.c_str(), esperado);
    form.reject();
    EXPECT_EQ(ConfigGPS->Path_TOP50_maps.c_str(), esperado);

    ConfigGPS->Path_TOP50_maps = "/solo";
    // The same form is filled again from the setting, so the list now holds a single folder.
    // Removing it has no effect, and ending the form leaves the setting as it was.
    form.Prepara();
    form.findChild<QTableWidget*>("StringGridDirsMapas")->setCurrentCell(0, 1);
    form.ButtonEliminarDirMapaClick();
    form.Termina();
    EXPECT_STREQ(ConfigGPS->Path_TOP50_maps.c_str(), "/solo") << "the last folder stays";
}

TEST(Transparencia, Posicion_Y_Opacidad)
{
    TMapa chart(nullptr);
    // One slider step is a tenth of transparency, so 0.95 lies at half a step and shows as 0. Were
    // that position written back on showing, the opacity would jump to 1.
    chart.opacidad = 0.95;
    TForm_Transparencia form;
    form.Muestra(QPoint(-1, -1), nullptr, &chart);
    auto* barra = form.findChild<QSlider*>("TrackBarTransp");
    EXPECT_EQ(barra->value(), 0) << "0.5 steps truncated";
    EXPECT_DOUBLE_EQ(chart.opacidad, 0.95) << "showing writes nothing back";
    barra->setValue(1);
    EXPECT_DOUBLE_EQ(chart.opacidad, 0.9);
    EXPECT_TRUE(chart.translucido);
    form.BotOkClick();
    // Position 4 would mean an opacity of 0.6 if the dialog still acted on the chart.
    barra->setValue(4);
    EXPECT_DOUBLE_EQ(chart.opacidad, 0.9) << "a hidden dialog changes nothing";
}

// Answers the message boxes that open, in order (none left: No), and records them.
class TRespuestas {
public:
    // A message box blocks the code that opens it but runs an event loop of its own, in which this
    // timer keeps firing. That is how a box gets its answer while the tested call is still
    // waiting. A tick with no message box in front does nothing.
    TRespuestas()
    {
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            textos.push_back(caja->text().toStdString());
            QAbstractButton* b = nullptr;
            // Taken from the front of the queue, so answers are used in the order given. An
            // unexpected box gets No and still leaves its text in the list.
            const QMessageBox::StandardButton r = respuestas_.empty() ? QMessageBox::No : respuestas_.front();
            if (!respuestas_.empty()) respuestas_.erase(respuestas_.begin());
            // A Yes also matches a button that has only the Yes role, as a box with its own button
            // texts has no standard Yes button.
            for (QAbstractButton* boton : caja->buttons())
                if (caja->standardButton(boton) == r ||
                    (r == QMessageBox::Yes && caja->buttonRole(boton) == QMessageBox::YesRole))
                    b = boton;
            if (b) b->click();
            else caja->done(0);
        });
        reloj_.start(10);
    }
    // Replaces what is left in the queue, so an answer that an earlier step did not use cannot
    // reach a later box.
    void Responde(std::vector<QMessageBox::StandardButton> r) { respuestas_ = std::move(r); }
    std::vector<std::string> textos;

private:
    std::vector<QMessageBox::StandardButton> respuestas_;
    QTimer reloj_;
};

// A 100 x 80 image without calibration in a document of its own, and the wizard on it.
class Calibracion : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage imagen(100, 80, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        ASSERT_TRUE(imagen.save(carpeta.filePath("scan.png")));
        auto c = std::make_unique<TMapa>(nullptr);
        c->nombre_imagen = TStringNomFitx(carpeta.filePath("scan.png").toUtf8().constData());
        c->ancho = 100;
        c->alto = 80;
        c->datum = Lista_Datums().Indice_Actual();
        c->proyeccion.Set_Tipo(1);
        // The plain pointer is taken before release() empties the unique_ptr below. From there on
        // the chart belongs to the viewer's set, and the tests only look at it.
        chart = c.get();
        DString error;
        bool falta = false;
        ASSERT_TRUE(documento.Visor().Cjto_Charts->Anyade_Chart(c.release(), 1, error, falta, nullptr)) << error.c_str();
        frame.Destino_Mensajes = &frame;
        // Comes last because the wizard works on a chart that is already in the viewer.
        frame.Inicia(chart, &documento.Visor());
    }
    // Num() is a bound and not a count when the first index is not 0, hence the subtraction.
    int Puntos() const { return chart->puntos.Num() - chart->puntos.Primero(); }

    // Members are destroyed in reverse order: the wizard goes first, while the document and chart
    // it points to still exist, and the answers to message boxes last.
    TRespuestas r;
    QTemporaryDir carpeta;
    TDocumentoForms documento;
    TMapa* chart = nullptr;
    TFrame_Calibrar_Inferior frame;
};

TEST_F(Calibracion, Siguiente_Crea_Un_Punto_Solo_En_La_Ultima_Pagina)
{
    EXPECT_EQ(frame.Pagina(), 0);
    EXPECT_FALSE(frame.findChild<QPushButton*>("BotAtras")->isEnabled());
    EXPECT_FALSE(frame.Calibrado());
    EXPECT_TRUE(chart->sin_proyeccion) << "the raw image is shown";
    // The wizard has already started here, so the points it begins with are included.
    const int al_empezar = Puntos();
    frame.BotSiguienteClick();
    frame.BotSiguienteClick();
    // Two clicks lead past pages 0 and 1, the fixed ones. The page of point k is Paginas_Fijas() +
    // k.
    EXPECT_EQ(frame.Pagina(), frame.Paginas_Fijas());
    EXPECT_EQ(Puntos(), al_empezar) << "the pages of the chart's points exist already";
    EXPECT_TRUE(frame.Pagina_Punto_Activa());
    // The pixel is read but no coordinate: Next stays on the page.
    frame.Frame_Punto(0)->Pon_Pixel(10, 10, nullptr);
    // Next checks the page before leaving it, and a pixel without a position is not enough.
    frame.BotSiguienteClick();
    EXPECT_EQ(frame.Pagina(), frame.Paginas_Fijas());
    EXPECT_FALSE(r.textos.empty()) << "the coordinate frame tells what is missing";
}

TEST_F(Calibracion, Un_Click_Arrastrado_O_Fuera_De_Una_Pagina_De_Punto_No_Cambia_Nada)
{
    TVisor_ZarvoGPS& v = documento.Visor();
    // Stands for the place where the button went down; Click_Mapa receives the place where it came
    // up. The distance is the sum of both axes: (103, 102) is 3 + 2 = 5, a drag, and (102, 102) is
    // 2 + 2 = 4, still a click.
    v.Punto_Pulsado = TPointIG(100, 100);
    frame.Click_Mapa(TPointIG(101, 101));
    // A negative pixel marks a point not yet placed. This first click moved only 2 pixels, so it
    // is the page and not the distance that stops it.
    EXPECT_LT(chart->puntos[chart->puntos.Primero()].pixel.x, 0) << "no point page yet";
    frame.Ir_a_Pagina(frame.Paginas_Fijas());
    frame.Click_Mapa(TPointIG(103, 102));
    EXPECT_LT(chart->puntos[chart->puntos.Primero()].pixel.x, 0) << "moved 5 pixels: a drag";
    frame.Click_Mapa(TPointIG(102, 102));
    EXPECT_GE(chart->puntos[chart->puntos.Primero()].pixel.x, 0) << "moved 4 pixels: a click";
}

TEST_F(Calibracion, Pixel_Del_Punto)
{
    frame.Ir_a_Pagina(frame.Paginas_Fijas());
    TFrame_Calibrar_Punto& f = *frame.Frame_Punto(0);
    // A reference to the point itself, so the checks below see each change the frame makes.
    TPuntoUnion& p = *f.Punto();
    EXPECT_FALSE(f.Pon_Pixel(-1, 5, nullptr)) << "outside the image";
    EXPECT_TRUE(f.Pon_Pixel(10, 12, nullptr));
    // A second click asks; No keeps the pixel.
    r.Responde({QMessageBox::No});
    // False here means that the user kept the old pixel; (30, 40) lies inside the 100 x 80 image.
    EXPECT_FALSE(f.Pon_Pixel(30, 40, nullptr));
    EXPECT_EQ(r.textos.size(), 1u);
    EXPECT_DOUBLE_EQ(p.pixel.x, 10);
    // An emptied y edit reads as -1 and fails; x stays as typed.
    f.findChild<QLineEdit*>("EditX")->setText("7.5");
    f.findChild<QLineEdit*>("EditY")->clear();
    EXPECT_FALSE(f.Lee_Pixel());
    EXPECT_DOUBLE_EQ(p.pixel.x, 7.5);
    EXPECT_DOUBLE_EQ(p.pixel.y, -1);
}

TEST_F(Calibracion, Borrar_Y_Aceptar_Con_Puntos_Incompletos)
{
    frame.Ir_a_Pagina(frame.Paginas_Fijas());
    r.Responde({QMessageBox::No});
    frame.Frame_Punto(0)->BotEliminarPuntoClick();
    // Lets anything the click left in the event queue run before the points are counted. The same
    // goes for the later calls in this test.
    QApplication::processEvents();
    EXPECT_EQ(Puntos(), 2) << "never below two points";
    // The two positions fit the pixels given to them: from (10, 10) to (90, 70) the first
    // coordinate grows with x and the second falls as y goes down the image.
    const TPuntoCoord a(2.0f, 41.0f), b(2.01f, 40.99f);
    frame.Frame_Punto(0)->Pon_Pixel(10, 10, &a);
    frame.BotSiguienteClick();
    frame.Frame_Punto(1)->Pon_Pixel(90, 70, &b);
    QApplication::processEvents();
    // Two points, each with pixel and position, are enough for a calibration.
    EXPECT_TRUE(frame.Calibrado());
    EXPECT_FALSE(chart->sin_proyeccion) << "the view shows the calibrated map";
    frame.BotSiguienteClick();
    ASSERT_EQ(Puntos(), 3) << "Next on the last page makes a point";
    EXPECT_EQ(frame.Pagina(), frame.Paginas_Fijas() + 2);
    frame.Frame_Punto(2)->BotEliminarPuntoClick();
    QApplication::processEvents();
    EXPECT_EQ(Puntos(), 2) << "an empty point goes without a question";
    // No box has opened so far, so the No queued at the start is still unused. It also shows that
    // the refusal to go below two points asks nothing.
    EXPECT_TRUE(r.textos.empty());

    frame.BotSiguienteClick();
    ASSERT_EQ(Puntos(), 3);
    // A pixel without a position: enough to make the deletion ask, not enough for the point to
    // count as complete.
    frame.Frame_Punto(2)->Pon_Pixel(50, 40, nullptr);
    r.Responde({QMessageBox::No});
    frame.Frame_Punto(2)->BotEliminarPuntoClick();
    QApplication::processEvents();
    EXPECT_EQ(Puntos(), 3) << "a point with a pixel is kept on No";
    ASSERT_EQ(r.textos.size(), 1u);
    bool pedido = false;
    // Would be called for the name of the file to save. The assignment is also the return value,
    // so it records the call and answers true.
    frame.Pide_Nombre = [&pedido](TStringNomFitx&) { return pedido = true; };
    frame.BotOkClick();
    QApplication::processEvents();
    EXPECT_FALSE(pedido) << "a point with only its pixel blocks OK";
    ASSERT_GE(r.textos.size(), 2u);
    // The deletion question is the first text, so OK must have added at least one, and the last
    // one says what is missing.
    EXPECT_EQ(r.textos.back(), IdiomaMapas.Texto(44));
}

// The view's editing of the frame polygon as the vector editor does it: it keeps the
// polygon handed to it, and ends with it moved where the test says.
class TEditorMarco : public TServicioEdicionVectorial {
public:
    bool Edita_Marco_Calibracion(TVisor_ZarvoGPS&, const TPolilineaCoords& marco) override
    {
        // Keeps a copy, so the test can move a corner while the chart's frame stays untouched
        // until the editing ends.
        editado.Copia(marco);
        editando = true;
        return true;
    }
    bool Termina_Marco_Calibracion(TVisor_ZarvoGPS&, TPolilineaCoords& marco) override
    {
        // With no editing under way marco is left as it came, and the false tells the caller that
        // there is nothing to take over.
        if (!editando) return false;
        editando = false;
        marco.Copia(editado);
        return true;
    }
    TPolilineaCoords editado;
    bool editando = false;
};

// "Draw the frame" edits the chart's frame on the raw image, starting as the image
// rectangle; leaving the frames page makes the edited polygon the chart's frame, in
// its pixels. Closing the wizard while it is edited ends the editing.
TEST_F(Calibracion, El_Marco_Se_Edita_En_La_Vista_Y_Pasa_A_Pixels)
{
    TEditorMarco editor;
    // The installed pointer refers to a local object, so it has to be withdrawn before the test
    // returns.
    Instala_Servicio_Edicion_Vectorial(&editor);
    frame.BotSiguienteClick();
    ASSERT_EQ(frame.Pagina(), 1);
    frame.findChild<QPushButton*>("BotonStartMarcos")->click();
    ASSERT_TRUE(editor.editando);
    ASSERT_EQ(editor.editado.puntos.Num(), 4);
    vector2D esquina;
    // Element 2 is the corner opposite the start, (100, 80) in this image. The frame is edited as
    // positions, so the chart converts it back to pixels for the check.
    ASSERT_TRUE(chart->Coord_a_Pixel(editor.editado.puntos.Elem(2), esquina));
    EXPECT_NEAR(esquina.x, 100, 0.01);
    EXPECT_NEAR(esquina.y, 80, 0.01);
    TPuntoCoord dentro;
    ASSERT_TRUE(chart->Pixel_a_Coord(vector2D(60, 50), dentro));
    // Stands for the user's drag: the corner moves from (100, 80) to (60, 50), given as a position
    // because that is what the view edits.
    editor.editado.puntos.Elem(2) = dentro;

    // Leaving the page is what fetches the edited polygon and turns it into pixels.
    frame.BotSiguienteClick();
    EXPECT_FALSE(editor.editando);
    EXPECT_EQ(documento.Visor().Modo_Raton, TVisor_ZarvoGPS::Modo_Calibracion);
    ASSERT_EQ(chart->poligono_pixels.Num(), 4);
    EXPECT_NEAR(chart->poligono_pixels[2].x, 60, 0.01);
    EXPECT_NEAR(chart->poligono_pixels[2].y, 50, 0.01);
    // A corner that was not moved keeps its x of 100, so only the edited one has changed.
    EXPECT_NEAR(chart->poligono_pixels[1].x, 100, 0.01);

    frame.Ir_a_Pagina(1);
    frame.findChild<QPushButton*>("BotonStartMarcos")->click();
    ASSERT_TRUE(editor.editando);
    {
        // A second wizard on the same chart and viewer, gone at the end of this scope. The editing
        // was begun from the first one, so what ends it does not depend on which wizard started
        // it.
        TFrame_Calibrar_Inferior otro;
        otro.Inicia(chart, &documento.Visor());
    }
    EXPECT_FALSE(editor.editando) << "a wizard that goes ends the editing";
    Instala_Servicio_Edicion_Vectorial(nullptr);
}

} // namespace
