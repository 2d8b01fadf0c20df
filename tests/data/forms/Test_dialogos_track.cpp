/*
 * Drives the track dialogs from code in place of a user. The usual path is to build tracks with
 * Track_Prueba, hand them to a dialog's Prepara, set its controls, then press OK or call the
 * method behind it, and check both the dialog's answer and the track. Prepara comes first because
 * it fills the controls. Message boxes would block a test, so Cajas answers them from a timer that
 * runs inside their event loop. The time zone test changes the environment of the whole process
 * and has to restore it.
 */
#include "Tracks_prueba.h"

#include "app/mainwindow/Unit_frame_boton_color.h"
#include "base/Idioma_zarvogps.h"
#include "base/Matrix3.h"
#include "coords/Punto_proy.h"
#include "coords/forms/Unit_frame_coordenadas.h"
#include "data/Campos.h"
#include "data/forms/Unit_form_edit_punttrack.h"
#include "data/forms/Unit_form_offset_track.h"
#include "data/forms/Unit_form_propiedades_subtrack.h"
#include "data/forms/Unit_form_propiedades_tramo.h"
#include "data/forms/Unit_form_tiempos_tracks.h"
#include "data/forms/Unit_form_unir_tracks.h"
#include "data/forms/Unit_frame_lista_puntos.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Null when no child button has that name. The caption test checks for it; the clicks on BotOk use
// the result directly.
QPushButton* Boton(QWidget* w, const char* nombre)
{
    return w->findChild<QPushButton*>(nombre);
}

// Answers every message box that opens with the button, recording its text.
class Cajas {
public:
    // Has to exist before the call that opens the box, since that call does not return until the
    // box closes. It goes on answering until it is destroyed.
    explicit Cajas(QMessageBox::StandardButton boton) : boton_(boton)
    {
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The timer may fire before the box is on screen; such a box is left for the next
            // tick.
            if (!caja || !caja->isVisible()) return;
            // Kept before the click, which closes the box.
            Textos << caja->text();
            QAbstractButton* b = caja->button(boton_);
            // A box without the requested button gets its escape button, and one with neither is
            // closed by done(0), so an unexpected box shows up in Textos and does not hang the
            // test.
            if (!b) b = caja->escapeButton();
            if (b) b->click();
            else caja->done(0);
        });
        reloj_.start(5);
    }
    QStringList Textos;

private:
    QMessageBox::StandardButton boton_;
    QTimer reloj_;
};

// --- Times ---

TEST(Tiempos_Tracks, ASpeedThatIsNotPositiveKeepsTheDialogOpen)
{
    auto track = Track_Prueba(10, 1.0);
    TForm_Tiempos_Tracks d;
    d.Prepara(*track);
    d.show();
    // Empty, zero, negative and unreadable speeds are all refused. The same dialog is used
    // throughout, so a refusal must also leave it fit for the next attempt.
    for (const char* v : {"", "0", "-3", "abc"}) {
        d.EditVelocidad().setText(v);
        Boton(&d, "BotOk")->click();
        EXPECT_TRUE(d.isVisible()) << v;
    }
    d.EditVelocidad().setText("1,5");
    Boton(&d, "BotOk")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The picked local time turns into UTC with the offset of the picked date, summer
// or winter, whatever the offset when the program started.
TEST(Tiempos_Tracks, LocalTimeTakesTheOffsetOfItsDate)
{
    const char* antes = std::getenv("TZ");
    // A copy, because setenv may invalidate the pointer that getenv returned; antes is later used
    // only to tell whether the variable existed.
    const std::string guardado = antes ? antes : "";
    ::setenv("TZ", "Europe/Madrid", 1);
    ::tzset();
    auto track = Track_Prueba(3, 1.0, false);
    TForm_Tiempos_Tracks d;
    d.Prepara(*track);
    // 10:00 in Madrid is 8:00 UTC in July, at two hours ahead, and 9:00 UTC in January, at one
    // hour. One dialog serves both dates, so an offset fixed in Prepara would fail one of them.
    const struct {
        QDate fecha;
        int hora_utc;
    } casos[] = {{QDate(2024, 7, 1), 8}, {QDate(2024, 1, 15), 9}};
    for (const auto& c : casos) {
        d.DateTimePickerFecha().setDate(c.fecha);
        d.DateTimePickerHora().setTime(QTime(10, 0, 0));
        const TTempsUTC t = d.Inicio_UTC();
        EXPECT_EQ(t.Hora, c.hora_utc) << c.fecha.toString().toStdString();
        EXPECT_EQ(t.Dia, c.fecha.day());
    }
    d.EditVelocidad().setText("36");
    d.Aplica();
    // The dialog still holds the last case, 15 January at 10:00, so the first point starts at 9
    // UTC.
    EXPECT_EQ(track->Punto(0).Hora.Hora, 9);
    // A variable that did not exist is removed rather than set to empty, and tzset makes the C
    // library read the change.
    if (antes) ::setenv("TZ", guardado.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

// --- Join ---

TEST(Unir_Tracks, TracksOfDifferentDurationsCannotBeSynchronised)
{
    // Trimmed durations of 398 s and 598 s; then two of 398 s.
    auto a = Track_Prueba(200, 2.0);
    // The points are 2 s apart, so 200 of them span 199 x 2 = 398 s and 300 span 299 x 2 = 598 s.
    auto b = Track_Prueba(300, 2.0);
    TForm_Unir_Tracks d;
    d.Prepara(*a, *b, 0);
    EXPECT_FALSE(d.BotonUnirSincronizado().isEnabled());
    // The label gives the reason. Looking the text up in the same language table keeps the check
    // valid in any language.
    EXPECT_EQ(d.LabelDescripcion().text(), QString::fromUtf8(IdiomaVuelos.Texto(112)));
    // This track has a start time of its own: what has to match is the duration, not the hour. The
    // second Prepara must also enable the button again.
    auto c = Track_Prueba(200, 2.0, true, TTempsUTC(2024, 7, 1, 12, 0, 0));
    d.Prepara(*a, *c, 0);
    EXPECT_TRUE(d.BotonUnirSincronizado().isEnabled());
}

// At the end B moves so that both ends meet, whatever the lengths; with a target
// without altitudes B's are taken with no question.
TEST(Unir_Tracks, JoiningAtTheEndMatchesTheEnds)
{
    // Target of 100 points without altitudes, lasting 99 s. B lasts 39 s and starts hours away, so
    // for the ends to meet it has to start 60 s after A does.
    auto a = Track_Prueba(100, 1.0, false);
    auto b = Track_Prueba(40, 1.0, true, TTempsUTC(2024, 7, 1, 15, 0, 0));
    TForm_Unir_Tracks d;
    d.Prepara(*a, *b, TForm_Unir_Tracks::Modo_Altitudes);
    Cajas cajas(QMessageBox::Ok);
    ASSERT_TRUE(d.Une(TForm_Unir_Tracks::Final));
    EXPECT_EQ(TTemps::Diferencia(b->Retorna_Hora_Final(), a->Retorna_Hora_Final()).Segundos, 0.0);
    // A single box, the closing message: had a question about altitudes been asked, there would be
    // two texts.
    EXPECT_EQ(cajas.Textos, QStringList{QString::fromUtf8(IdiomaVuelos.Texto(94))});
    // Point 99 is A's last, where B's end now falls, so it must have received an altitude.
    EXPECT_TRUE(a->Punto(99).Tiene_Altitudes());
}

TEST(Unir_Tracks, CancellingTheAltitudeQuestionKeepsTheDialogOpen)
{
    // Both tracks have altitudes here, unlike the test above, and that is what brings up the
    // question.
    auto a = Track_Prueba(10, 1.0, true);
    auto b = Track_Prueba(10, 1.0, true);
    TForm_Unir_Tracks d;
    d.Prepara(*a, *b, TForm_Unir_Tracks::Modo_Altitudes);
    Cajas cajas(QMessageBox::Cancel);
    // Une answers false on Cancel, which tells the caller not to close the dialog.
    EXPECT_FALSE(d.Une(TForm_Unir_Tracks::Tal_Cual));
    EXPECT_EQ(cajas.Textos, QStringList{QString::fromUtf8(IdiomaVuelos.Texto(118))});
}

// --- Track point ---

class Edit_PuntTrack : public ::testing::Test {
protected:
    // The order of these members matters: p refers to a point inside track, so track must be built
    // first, and p is valid only while the track keeps its points in place.
    std::unique_ptr<TVolGPS> track = Track_Prueba(3);
    TPuntVol& p = track->Punto(1);
    TForm_Edit_PuntTrack d;

    // Types the altitude with one decimal, as the edit box would hold it. A failed ASSERT here
    // only leaves this helper, not the test that called it.
    void Altura(double metros)
    {
        auto* edit = d.Frame_Coordenadas_Punt().findChild<QLineEdit*>("EditAltura");
        ASSERT_TRUE(edit);
        edit->setText(QString::number(metros, 'f', 1));
    }
};

TEST_F(Edit_PuntTrack, OnlyTheDateChangedAnswersModified)
{
    d.Prepara(p, track.get());
    d.PickerFecha().setDate(QDate(2024, 7, 2));
    // Termina answers whether anything was changed. The date alone is enough, and the hour of 10
    // must survive the new day.
    EXPECT_TRUE(d.Termina());
    EXPECT_EQ(p.Hora.Dia, 2);
    EXPECT_EQ(p.Hora.Hora, 10);
}

TEST_F(Edit_PuntTrack, AltitudesChangeOnlyByMoreThanHalfAMetre)
{
    // Both signs are tried on each side of the half metre: 0.4 leaves the point alone and 0.6
    // changes it.
    const struct {
        double cambio;
        bool cambia;
    } casos[] = {{0.4, false}, {-0.4, false}, {0.6, true}, {-0.6, true}};
    for (const auto& c : casos) {
        // Put back in each round, because a case that changes the point overwrites both altitudes.
        p.Altitud_GPS = 1001;
        p.Altitud_Baro = 998;
        const double base = p.Retorna_Altitud();
        d.Prepara(p, track.get());
        Altura(base + c.cambio);
        d.Termina();
        // A real change writes the typed value to both altitudes, so the 3 m between GPS and
        // barometer disappear; a small one leaves 1001 and 998 as they were.
        EXPECT_FLOAT_EQ(p.Altitud_GPS, c.cambia ? float(base + c.cambio) : 1001.0f) << c.cambio;
        EXPECT_FLOAT_EQ(p.Altitud_Baro, c.cambia ? float(base + c.cambio) : 998.0f) << c.cambio;
    }
    // The last case overwrote this altitude. Opening and closing without an edit must then answer
    // false and not write back a rounded value.
    p.Altitud_Baro = 998;
    d.Prepara(p, track.get());
    EXPECT_FALSE(d.Termina()) << "untouched";
    EXPECT_FLOAT_EQ(p.Altitud_Baro, 998.0f);
}

// The coordinates frame, its degree format selector included, fits within the page.
TEST_F(Edit_PuntTrack, TheCoordinatesPageHoldsTheWholeFrame)
{
    d.Prepara(p, track.get());
    // Shown so that the layout gives the controls their final positions.
    d.show();
    auto* pagina = d.findChild<QWidget*>("TabSheetCoords");
    ASSERT_TRUE(pagina);
    for (const char* nombre : {"ComboBoxGGMMSS", "ComboBoxDatums", "EditAltura"}) {
        auto* w = d.Frame_Coordenadas_Punt().findChild<QWidget*>(nombre);
        ASSERT_TRUE(w) << nombre;
        // mapTo needs the page to be an ancestor of the control; the result is the control's
        // rectangle in page coordinates.
        const QRect r(w->mapTo(pagina, QPoint(0, 0)), w->size());
        EXPECT_TRUE(pagina->rect().contains(r)) << nombre << " right edge " << r.right() << " page width "
                                                << pagina->width();
    }
}

TEST_F(Edit_PuntTrack, ClearingSymbolAndCommentRemovesTheCoursePoint)
{
    // Setting a symbol creates the point's attachment list, which the final check expects to be
    // gone again.
    p.Pon_Icono("flag.bmp", "turn left");
    ASSERT_TRUE(p.Adjuntos);
    d.Prepara(p, track.get());
    EXPECT_EQ(d.EditComment().text(), "turn left");
    d.ComboBoxIcon().setCurrentIndex(0);
    // Deletes through the keyboard because setText does not emit textEdited, the signal that tells
    // a user's edit from one made by code.
    d.EditComment().selectAll();
    QTest::keyClick(&d.EditComment(), Qt::Key_Backspace);
    EXPECT_TRUE(d.Termina());
    EXPECT_EQ(p.Adjuntos, nullptr) << "the list held nothing else";
}

// --- Offsets ---

TEST(Offset_Track, DecimalCommaAndAnEmptyEditChangeNothing)
{
    TForm_Offset_Track d;
    // Seeds the five edits with different numbers, so that a value kept from the wrong box would
    // show.
    d.Prepara(vector2D(7, 8), 9, 10, 11, "t", true, true, true, true);
    d.show();
    d.findChild<QLineEdit*>("EditX")->setText("1,5");
    // X is already valid as 1,5, but one empty edit has to hold back the whole set, so Valores
    // still gives 0 for it.
    d.findChild<QLineEdit*>("EditAlt")->clear();
    d.BotOkClick();
    EXPECT_TRUE(d.isVisible()) << "an empty edit keeps the dialog open";
    EXPECT_EQ(d.Valores()[0], 0.0) << "no value is kept before all five read";
    d.findChild<QLineEdit*>("EditAlt")->setText("-2");
    d.BotOkClick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_DOUBLE_EQ(d.Valores()[0], 1.5);
    // Y was not touched and keeps the 8 given to Prepara, while X and the altitude carry the typed
    // values.
    EXPECT_DOUBLE_EQ(d.Valores()[1], 8.0);
    EXPECT_DOUBLE_EQ(d.Valores()[2], -2.0);
}

// --- Subtrack statistics ---

TEST(Propiedades_Subtrack, SeveralTracksStartWithTheirNames)
{
    auto a = Track_Prueba(10), b = Track_Prueba(20);
    TForm_Propiedades_Subtrack d;
    d.Rellena({a.get()});
    EXPECT_EQ(d.Campos().Elem(0).id, 109);
    // Filling the same dialog again must replace the fields: if they were only appended, 109 would
    // still be first. With two tracks 133 goes in front and 109 moves to second place.
    d.Rellena({a.get(), b.get()});
    EXPECT_EQ(d.Campos().Elem(0).id, 133);
    EXPECT_EQ(d.Campos().Elem(1).id, 109);
}

TEST(Propiedades_Subtrack, ButtonsHoldTheirWholeCaptionsWithoutOverlapping)
{
    TForm_Propiedades_Subtrack d;
    std::vector<QPushButton*> botones;
    for (const char* n : {"BotImprimir", "BotCerrar", "BotExportar"}) {
        QPushButton* b = Boton(&d, n);
        ASSERT_NE(b, nullptr) << n;
        // sizeHint is the room the button needs for its caption in the current font, so a narrower
        // button would cut the text.
        EXPECT_GE(b->width(), b->sizeHint().width()) << n;
        botones.push_back(b);
    }
    // The list runs from left to right as the buttons stand, so comparing neighbours is enough to
    // rule out an overlap.
    EXPECT_LT(botones[0]->geometry().right(), botones[1]->geometry().left());
    EXPECT_LT(botones[1]->geometry().right(), botones[2]->geometry().left());
    EXPECT_LE(botones[2]->geometry().right(), d.width());
}

// --- Segment ---

TEST(Propiedades_Tramo, PenStyleSetsWidthOneAndARecordIsMadeEvenWhenCancelled)
{
    auto track = Track_Prueba(10);
    TForm_Propiedades_Tramo d;
    // No point has a segment record yet, so the segment of point 6 starts at point 0, and Prepara
    // creates the record there before any button is pressed.
    d.Prepara(*track, 6);
    EXPECT_EQ(d.Inicio(), 0);
    ASSERT_TRUE(track->Punto(0).Datos_Tramo) << "made on opening";
    // A new record has no width of its own, and the box shows that as blank rather than as a
    // number.
    EXPECT_EQ(d.EditGrosor().text().trimmed(), "");
    // Choosing a pen style by hand sets the width to 1, which OK then stores with the style.
    d.ComboBoxTipoLinea().setCurrentIndex(2);
    EXPECT_EQ(d.EditGrosor().value(), 1);
    // The line breaks around the text are removed, whether \r\n or \n, so only ridge is stored as
    // the name.
    d.MemoComentarioTramo().setPlainText("\r\nridge\n\n");
    d.BotOkClick();
    const TDatosTramoTrack& r = *track->Punto(0).Datos_Tramo;
    EXPECT_EQ(r.Estilo_Linea, 2);
    EXPECT_EQ(r.Ancho_Linea, 1);
    EXPECT_STREQ(r.Nombre.c_str(), "ridge");
    EXPECT_TRUE(track->Esta_Modificado());
}

TEST(Propiedades_Tramo, TheSegmentStartsAtTheLastRecordBeforeThePoint)
{
    auto track = Track_Prueba(10);
    // Gives point 4 a record, which makes it the start of a segment. Point 8 lies after it with no
    // other record between, so the dialog edits the record of point 4.
    track->Punto(4).Tramo().Estilo_Linea = 3;
    track->Punto(4).Tramo().Ancho_Linea = 5;
    TForm_Propiedades_Tramo d;
    d.Prepara(*track, 8);
    EXPECT_EQ(d.Inicio(), 4);
    EXPECT_EQ(d.ComboBoxTipoLinea().currentIndex(), 3);
    // Showing the stored style moves the same combo box that sets the width to 1 when a user picks
    // a style; on opening, the stored 5 must win.
    EXPECT_EQ(d.EditGrosor().value(), 5) << "opening does not reset the width";
}

// --- Texts ---

// Each caption names what its control does, not another command that happens to
// share a language line with it.
TEST(Textos_Dialogos_Track, CaptionsNameWhatTheControlsDo)
{
    auto track = Track_Prueba(10);
    auto otro = Track_Prueba(10);
    TForm_Edit_PuntTrack punto;
    punto.Prepara(track->Punto(1), track.get());
    TForm_Offset_Track offset;
    offset.Prepara(vector2D(0, 0), 0, 0, 0, "t", true, true, true, false);
    // The same dialog has two captions depending on the mode given to Prepara, so one of each kind
    // is needed.
    TForm_Unir_Tracks con_altitudes, sin_altitudes;
    con_altitudes.Prepara(*track, *otro, TForm_Unir_Tracks::Modo_Altitudes);
    sin_altitudes.Prepara(*track, *otro, 2);
    TForm_Propiedades_Tramo tramo;
    tramo.Prepara(*track, 3);
    TForm_Propiedades_Subtrack subtrack;
    QString titulo_subtrack;
    // Ejecuta_Lista runs the dialog modally and returns only when it closes. The call is therefore
    // queued beforehand; it runs inside the dialog's loop, reads the title and rejects the dialog
    // to end the loop.
    QTimer::singleShot(0, &subtrack, [&] {
        titulo_subtrack = subtrack.windowTitle();
        subtrack.reject();
    });
    VectorP<TVolGPS> lista;
    // release gives up the unique_ptr's ownership, so the track is not deleted at the end of this
    // line while the list still points to it.
    lista.Inserta(Track_Prueba(5).release());
    subtrack.Ejecuta_Lista(lista);
    TFrame_Lista_Puntos tabla;
    tabla.Muestra_Track(track.get(), nullptr, false, 0, false);
    const QList<QAction*> popup = tabla.PopupMenuPunts().actions();
    // The table below uses the first four entries, so a shorter menu has to stop the test here.
    ASSERT_GE(popup.size(), 4);

    // The expected texts are written out in English and not looked up by number, because a wrong
    // line number in a dialog is exactly what has to show. The & marks the shortcut letter, which
    // text() returns with the caption.
    const struct {
        const char* control;
        QString texto;
        const char* esperado;
    } casos[] = {
        {"track point: caption", punto.windowTitle(), "Edit the track point"},
        {"track point: comment", punto.findChild<QLabel*>("LabelComment")->text(), "Comment"},
        {"offset: time", offset.findChild<QLabel*>("LabelTemps")->text(), "Time"},
        {"join with altitudes: caption", con_altitudes.windowTitle(), "Join with another track"},
        {"join: caption", sin_altitudes.windowTitle(), "Join a heart-rate file"},
        {"segment: caption", tramo.windowTitle(), "Segment properties"},
        {"segment: page", tramo.findChild<QTabWidget*>("PageControl1")->tabText(0), "&Properties"},
        {"subtrack: caption", titulo_subtrack, "Section statistics"},
        {"subtrack: export", subtrack.findChild<QPushButton*>("BotExportar")->text(), "Export to a web page..."},
        {"point table: edit", popup[0]->text(), "Edit the track point"},
        {"point table: fields", popup[1]->text(), "Choose the &fields"},
        {"point table: delete", popup[2]->text(), "Delete the point"},
        {"point table: zoom", popup[3]->text(), "&Zoom to it"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong caption, each
    // with the name of its control.
    for (const auto& c : casos) EXPECT_EQ(c.texto.toStdString(), c.esperado) << c.control;
}

} // namespace
