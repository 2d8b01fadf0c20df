// Printing the map: the print setup window's choices, the pages it shows on the
// map and the print job they lead to; and the main form's magnifier and overview
// windows following their settings, the pointer and the wheel.
#include "common/Form_prueba.h"

#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_imprimir_mapa.h"
#include "app/mainwindow/Unit_form_lupa.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_vista_total.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Window_ulx.h"
#include "coords/Datums.h"
#include "coords/Geodesica_prueba.h"
#include "coords/Lista_proyecciones.h"
#include "drawing/Marcos_paginas_print.h"
#include "drawing/Rect4_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QMessageBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Tri = std::string(ZARVO_TESTDATA) + "/flights/tri.igc";

void Procesa()
{
    // Handling an event can post further ones, so several rounds are run and not just one.
    for (int i = 0; i < 5; i++) QApplication::processEvents();
}

// The settings, the windows' services and what the program reads at its start:
// texts, datums and projections.
void Prepara_Programa()
{
    Prepara_Form_Prueba();
    TAForm_Pentaloc::Carga_Idioma();
    DString error;
    // The lists of datums and projections are shared by the tests in one process. They are filled
    // only while empty, so that a later call does not load them again.
    if (Lista_Datums().Num_Datums() == 0) {
        ASSERT_TRUE(Lista_Datums().Lee(error)) << error.c_str();
    }
    if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
}

// ---------------------------------------------------------------------------------
// The setup window alone.

TEST(FormImprimirMapa, EachPreparationShowsTheScaleToThreeDigitsAndStartsFittedToThePaper)
{
    Prepara_Programa();
    TForm_Imprimir_Mapa form(nullptr);
    int cambios = 0;
    // Counts how often the window reports a change, which is the signal for its owner to work out
    // the pages again.
    form.Cambio = [&] { cambios++; };
    struct Caso {
        double escala;
        const char* texto;
    };
    // One window for all: from the second on the fit choice is already checked.
    for (const Caso& c : {Caso{24987, "25100"}, Caso{1000, "1000"}, Caso{-1, "1.000.000"}}) {
        // The three fields are set to other values than Prepara should leave, where the case
        // allows it, so a field it forgot to reset would fail the checks below.
        form.escala = c.escala;
        form.varias = true;
        form.apaisado = false;
        cambios = 0;
        form.Prepara();
        EXPECT_EQ(form.ComboBoxScale->currentText().toStdString(), c.texto) << c.escala;
        // A scale of -1 means fitted to the paper. The box still shows the proposed number, such
        // as 25100 for 24987, ready for when the user chooses a scale.
        EXPECT_EQ(form.escala, -1) << c.escala;
        // One report for each preparation. A button that is already checked emits no toggle signal
        // in Qt, so the report must not depend on that signal from the second case on.
        EXPECT_EQ(cambios, 1) << c.escala;
        EXPECT_TRUE(form.RadioButtonFitToPaper->isChecked());
        EXPECT_FALSE(form.ComboBoxScale->isEnabled());
        EXPECT_FALSE(form.CheckBoxMultiplesPaginas->isEnabled());
        EXPECT_FALSE(form.varias);
        EXPECT_TRUE(form.apaisado);
        EXPECT_TRUE(form.Orientacion[1]->isChecked());
        EXPECT_TRUE(form.isVisible());
    }
    // Counted after three preparations, so entries added anew each time would show up here.
    EXPECT_EQ(form.ComboBoxScale->count(), 16);
    // 178 of 255 is about 0.698. The tolerance allows for the rounding of the stored opacity.
    EXPECT_NEAR(form.windowOpacity(), 178 / 255.0, 0.01);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print..."));
}

TEST(FormImprimirMapa, TheChoicesSetScalePagesAndOrientationAndTheButtonsFinish)
{
    Prepara_Programa();
    TForm_Imprimir_Mapa form(nullptr);
    std::vector<int> fines;
    int cambios = 0, dialogos = 0;
    QPrinter impresora;
    form.Cambio = [&] { cambios++; };
    form.Fin = [&](int r) { fines.push_back(r); };
    // Takes the place of the printer dialog and answers as if it had been accepted. It also checks
    // that the window passes on the printer it was given.
    form.Dialogo = [&](QPrinter& p, QWidget*) {
        EXPECT_EQ(&p, &impresora);
        dialogos++;
        return true;
    };
    form.Prepara();
    // Prepara leaves the fit choice checked, with the scale box and the several-pages box
    // disabled. Choosing a scale enables both.
    form.RadioButtonWithScale->click();
    EXPECT_TRUE(form.ComboBoxScale->isEnabled());
    EXPECT_TRUE(form.CheckBoxMultiplesPaginas->isEnabled());
    struct Caso {
        const char* texto;
        double escala;
    };
    // Below 1000, or no number at all, reads as 1000.
    for (const Caso& c : {Caso{"500", 1000}, Caso{"25.000", 25000}, Caso{"abc", 1000}, Caso{"1.000.000", 1e6}}) {
        // The dots group thousands and are not decimal points: "25.000" gives 25000 and
        // "1.000.000" gives a million.
        form.ComboBoxScale->setEditText(QString::fromLatin1(c.texto));
        EXPECT_EQ(form.escala, c.escala) << c.texto;
    }
    // The texts typed above have already caused reports, so the count starts again here.
    cambios = 0;
    form.CheckBoxMultiplesPaginas->click();
    EXPECT_TRUE(form.varias);
    form.Orientacion[0]->click();
    EXPECT_FALSE(form.apaisado);
    // Without a printer the button runs no dialog; with one it does; both tell.
    form.BotonSelectImpresora->click();
    form.Impresora = &impresora;
    form.BotonSelectImpresora->click();
    EXPECT_EQ(dialogos, 1);
    // The four reports are the several-pages box, the orientation and two presses of the printer
    // button, one without a printer and one with it.
    EXPECT_EQ(cambios, 4);
    form.RadioButtonFitToPaper->click();
    EXPECT_EQ(form.escala, -1);
    form.BotOk->click();
    EXPECT_FALSE(form.isVisible());
    // Ok has hidden the window, and the same object is prepared again for the cancelled round.
    form.Prepara();
    form.BotCancel->click();
    EXPECT_EQ(fines, (std::vector<int>{TForm_Imprimir_Mapa::Acepta, TForm_Imprimir_Mapa::Cancela}));
}

// ---------------------------------------------------------------------------------
// The map frame with its viewer.

class ImprimeMapa : public ::testing::Test {
protected:
    // Builds the chain from the end backwards: a window to receive messages, the viewer that posts
    // to it, and the map frame that shows the viewer. The printer is then set to write a PDF file,
    // so a print job leaves something that can be read.
    void SetUp() override
    {
        Prepara_Programa();
        // A track alone is shown over a blank chart of its extent.
        Instala_Mapas_Raster();
        Instala_Posta_Mensajes(ui::Posta_Ventana);
        // The receiver ignores what it gets; it only has to exist as the target of the viewer's
        // messages.
        ventana = std::make_unique<ui::TReceptorMensajes>([](ui::TMensajeVentana&) {});
        visor = std::make_unique<TDatos_Ruvarovevov>(ventana.get());
        // Messages are collected and not shown, so no box waits for a user. The 1 is returned as
        // the user's answer.
        visor->Callback_Mensaje = [](void* d, const char* texto, const char*, int, int) {
            static_cast<std::vector<std::string>*>(d)->push_back(texto);
            return 1;
        };
        visor->Datos_Callback_Mensaje = &mensajes;
        marco = std::make_unique<TFrame_2D>();
        marco->Inicializa(visor.get());
        marco->resize(400, 300);
        marco->show();
        Procesa();
        // The file goes beside the temporary folder and not into it. The process number in its
        // name keeps test runs at the same time from writing to the same file.
        pdf = fs::path(Config_Base().Temporal.Valor().c_str()).parent_path() /
              ("mapa_" + std::to_string(::getpid()) + ".pdf");
        QPrinter& p = marco->Impresora();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf.string()));
        // At 100 dots an inch an A4 sheet is about 827 by 1169 dots, margins included.
        p.setResolution(100);
        p.setPageSize(QPageSize(QPageSize::A4));
    }
    void TearDown() override
    {
        // The reverse of the order of creation: the frame uses the viewer, and the viewer holds a
        // pointer to the window.
        marco.reset();
        visor.reset();
        ventana.reset();
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
        std::error_code e;
        // With the error code the removal does not throw, as most of these tests print nothing and
        // leave no file.
        fs::remove(pdf, e);
    }
    void Abre_Tri()
    {
        ASSERT_NE(visor->Abre_Archivo(TStringNomFitx(Tri.c_str()), false, nullptr, nullptr, nullptr), nullptr);
        Procesa();
    }
    // The number of pages shown on the map, or -1 when no print setup is active, which keeps that
    // state apart from a setup with zero pages.
    int Paginas() const { return visor->Paginas_Impresion ? visor->Paginas_Impresion->paginas.Num() : -1; }
    // Pure blue pixels of what the map shows: the page frames.
    int Azules() const
    {
        // Counts in the frame's painted buffer and not on the screen. The mask drops the alpha
        // byte, so only exact blue matches.
        const QImage& b = marco->Buffer();
        int n = 0;
        for (int y = 0; y < b.height(); y++)
            for (int x = 0; x < b.width(); x++) n += (b.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
        return n;
    }
    // Several pages at 1:N.
    void Con_Escala(const char* escala)
    {
        // The window is created by the first print request, so Imprime_Extension or a similar call
        // must have succeeded before this.
        TForm_Imprimir_Mapa& f = *marco->Form_Imprimir_Mapa;
        // This click has to come first: it enables the several-pages box, and Qt ignores a click
        // on a disabled button. The click on that box switches it on because the preparation left
        // it off.
        f.RadioButtonWithScale->click();
        f.ComboBoxScale->setEditText(QString::fromLatin1(escala));
        f.CheckBoxMultiplesPaginas->click();
        Procesa();
    }

    std::vector<std::string> mensajes;
    std::unique_ptr<ui::TReceptorMensajes> ventana;
    std::unique_ptr<TDatos_Ruvarovevov> visor;
    std::unique_ptr<TFrame_2D> marco;
    fs::path pdf;
};

TEST_F(ImprimeMapa, NothingPrintableShowsTheMapsErrorAndOpensNoSetup)
{
    EXPECT_FALSE(marco->Imprime_Extension());
    // An empty rectangle is refused in the same way as a map without data, which makes the second
    // message.
    EXPECT_FALSE(marco->Imprime_Rectangulo(TRectCoord()));
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[0], IdiomaMapas.Texto(102));
    EXPECT_EQ(marco->Form_Imprimir_Mapa, nullptr);
    EXPECT_EQ(Paginas(), -1);
}

TEST_F(ImprimeMapa, TheMapShowsThePagesOfTheSetupUntilItIsCancelled)
{
    Abre_Tri();
    // The map may contain blue of its own, so later counts are compared with this one and not with
    // zero.
    const int antes = Azules();
    ASSERT_TRUE(marco->Imprime_Extension());
    Procesa();
    TForm_Imprimir_Mapa& f = *marco->Form_Imprimir_Mapa;
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(visor->Paginas_Impresion->area.Es_Valido());
    EXPECT_EQ(Paginas(), 1);
    // The view's scale becomes the proposed 1:N, 2000 ground metres a pixel of the
    // view at its centre.
    EXPECT_NE(f.ComboBoxScale->currentText(), QStringLiteral("1.000.000"));
    TPuntoCoord oeste, este;
    const TPointIG c = Rect_Centro(visor->IDC_Vista->GetRect());
    ASSERT_TRUE(visor->IDC_Vista->Pixel_a_Coord(TPointIG(c.x - 100, c.y), oeste));
    ASSERT_TRUE(visor->IDC_Vista->Pixel_a_Coord(TPointIG(c.x + 100, c.y), este));
    // Ground distance between the points 100 pixels left and right of the centre, divided by those
    // 200 pixels. At 10 metres a pixel the proposed scale would be 1:20000, and the check allows
    // one percent either way.
    const double metros_pixel = Geodesica_WGS84(oeste.longitud, oeste.latitud, este.longitud, este.latitud) / 200;
    EXPECT_NEAR(visor->Valor_Escala_Impresion(), 2000 * metros_pixel, 20 * metros_pixel);
    const int una = Azules();
    EXPECT_GT(una, antes + 100);

    Con_Escala("10.000");
    EXPECT_GT(Paginas(), 1);
    EXPECT_GT(Azules(), una);
    // A page covers its paper's width at 1:10000 on the ground.
    const TPaginaPrint& p0 = visor->Paginas_Impresion->paginas[0];
    const TPuntoCoord &a = p0.esquinas[0], &b = p0.esquinas[1];
    QPrinter& impresora = marco->Impresora();
    const double metros = Geodesica_WGS84(a.longitud, a.latitud, b.longitud, b.latitud);
    // Dots divided by dots an inch give inches, 0.0254 turns them into metres of paper, and 10000
    // into metres on the ground. A width of 800 dots at 100 an inch is 8 inches or 0.2032 m, which
    // covers 2032 m.
    const double papel = impresora.width() / double(impresora.logicalDpiX()) * 0.0254 * 10000;
    EXPECT_NEAR(metros, papel, papel * 0.05);
    // Upright pages of the same paper tile the area in another number of pages.
    f.Orientacion[0]->click();
    Procesa();
    EXPECT_GT(Paginas(), 1);
    // The choice in the window must reach the printer itself, since the pages are laid out for its
    // paper.
    EXPECT_EQ(marco->Impresora().pageLayout().orientation(), QPageLayout::Portrait);

    f.BotCancel->click();
    Procesa();
    EXPECT_EQ(visor->Paginas_Impresion, nullptr);
    // Cancelling ends the setup without starting the print job, so no file has been written.
    EXPECT_FALSE(fs::exists(pdf));
    // The page frames are gone from the map once the setup has ended.
    EXPECT_LE(Azules(), antes);
}

TEST_F(ImprimeMapa, OkPrintsThePagesShownIntoThePrinter)
{
    Abre_Tri();
    ASSERT_TRUE(marco->Imprime_Extension());
    Con_Escala("10.000");
    // Noted before Ok, because the list of pages is removed when the job is done.
    const int mostradas = Paginas();
    ASSERT_GT(mostradas, 1);
    marco->Form_Imprimir_Mapa->BotOk->click();
    Procesa();
    // gtest evaluates the streamed text only if the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(mensajes.empty()) << mensajes.front();
    EXPECT_EQ(visor->Paginas_Impresion, nullptr);
    std::ifstream f(pdf, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const std::string t = s.str();
    int paginas = 0;
    // Each page object in the PDF says "/Type /Page", but so does the beginning of "/Type /Pages",
    // the node that groups them. Comparing 12 characters, one more than the search text, leaves
    // that node out of the count.
    for (size_t i = t.find("/Type /Page"); i != std::string::npos; i = t.find("/Type /Page", i + 1))
        paginas += t.compare(i, 12, "/Type /Pages") != 0;
    EXPECT_EQ(paginas, mostradas);
}

// The print command takes what the view shows: all the data in a view fitted to them,
// the view's part of them in a closer one.
TEST_F(ImprimeMapa, PrintingTheMapTakesWhatTheViewShowsOfTheData)
{
    Abre_Tri();
    // Returns west, south, east and north in this order, whichever corners the rectangle was built
    // from, so that two rectangles can be compared number by number.
    auto limites = [](const TRectCoord& r) {
        double d[4];
        r.Limites_Grados(d[0], d[1], d[2], d[3]);
        return std::array<double, 4>{std::min(d[0], d[2]), std::min(d[1], d[3]), std::max(d[0], d[2]),
                                     std::max(d[1], d[3])};
    };
    TRectCoord datos, vista;
    ASSERT_TRUE(visor->Extension_Datos(datos, false));
    ASSERT_TRUE(marco->Imprime_Extension());
    // The rectangle stays in Rect_Impresion after the cancel, so the window can be closed before
    // it is checked.
    marco->Form_Imprimir_Mapa->BotCancel->click();
    for (int i = 0; i < 4; i++) EXPECT_NEAR(limites(marco->Rect_Impresion)[i], limites(datos)[i], 1e-3) << i;

    // The view closes in on the middle of the data.
    const auto d = limites(datos);
    // A quarter is cut from each side, which leaves the middle half in both directions. For data
    // from 6 to 8 degrees, w is 0.5 and the view closes in on 6.5 to 7.5.
    const double w = (d[2] - d[0]) / 4, h = (d[3] - d[1]) / 4;
    visor->IDC_Vista->Zoom_a_Rect(TRectCoord(TPuntoCoord(float(d[0] + w), float(d[1] + h)),
                                             TPuntoCoord(float(d[2] - w), float(d[3] - h))),
                                  false);
    Procesa();
    // The view has its own proportions and may show more than the rectangle asked for, so its real
    // extent is read back and used for the comparison.
    ASSERT_TRUE(visor->Extension_Vista(vista, 1));
    ASSERT_TRUE(marco->Imprime_Extension());
    marco->Form_Imprimir_Mapa->BotCancel->click();
    // The view's part of the data.
    const auto v = limites(vista), r = limites(marco->Rect_Impresion);
    // The common part of view and data: the larger of the two western and southern limits, and the
    // smaller of the eastern and northern ones.
    for (int i = 0; i < 4; i++) EXPECT_NEAR(r[i], i < 2 ? std::max(v[i], d[i]) : std::min(v[i], d[i]), 1e-3) << i;
    // Guards against a zoom that changed nothing, in which case the check above would pass with
    // all the data.
    EXPECT_LT(marco->Rect_Impresion.Ancho_Metros() * marco->Rect_Impresion.Alto_Metros(),
              0.8 * datos.Ancho_Metros() * datos.Alto_Metros());
}

TEST_F(ImprimeMapa, TheSelectionPopupPrintsItsRectangleClippedToTheDataOnTheViewsPlane)
{
    Abre_Tri();
    TRectCoord datos;
    ASSERT_TRUE(visor->Extension_Datos(datos, false));
    double d[4];
    datos.Limites_Grados(d[0], d[1], d[2], d[3]);
    const double oeste = std::min(d[0], d[2]), este = std::max(d[0], d[2]);
    const double sur = std::min(d[1], d[3]), norte = std::max(d[1], d[3]);
    // Stands in the place of the popup menu, which would wait for a click: it triggers the print
    // entry and returns it as the chosen one.
    marco->Abre_Menu = [this](QMenu*, const QPoint&) {
        marco->PopupSelectImprimir->trigger();
        return marco->PopupSelectImprimir;
    };
    // A rectangle from its upper-left to its lower-right corner, over the western
    // half of the data and as far again beyond their west edge.
    TPointIG a, b;
    // For data from 6 to 8 degrees of longitude the rectangle runs from 4 to 7. Clipped to the
    // data it must come out as 6 to 7.
    TPuntoCoord no(float(oeste - (este - oeste)), float(norte)), se(float((oeste + este) / 2), float(sur));
    no.Cambia_Datum(0, -1);
    se.Cambia_Datum(0, -1);
    ASSERT_TRUE(visor->IDC_Vista->Coord_a_Pixel(no, a));
    ASSERT_TRUE(visor->IDC_Vista->Coord_a_Pixel(se, b));
    // The selection is given in pixels, as after dragging with the mouse, and ends at the
    // lower-right corner, where the menu is asked for.
    marco->Fin_Seleccion_Rectangulo(TRect(a.x, a.y, b.x, b.y), b);
    ASSERT_NE(marco->Form_Imprimir_Mapa, nullptr);
    EXPECT_TRUE(marco->Form_Imprimir_Mapa->isVisible());
    double r[4];
    marco->Rect_Impresion.Limites_Grados(r[0], r[1], r[2], r[3]);
    EXPECT_NEAR(std::min(r[0], r[2]), oeste, 1e-3);
    EXPECT_NEAR(std::max(r[0], r[2]), (oeste + este) / 2, 1e-3);
    // The corners have passed through whole pixels, so the limits are only compared within a
    // tolerance.
    EXPECT_NEAR(std::min(r[1], r[3]), sur, 2e-3);
    EXPECT_NEAR(std::max(r[1], r[3]), norte, 2e-3);
}

// ---------------------------------------------------------------------------------
// The main form's magnifier and overview.

class VistasForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        Instala_Mapas_Raster();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        form_->Frame_2D->resize(400, 300);
    }
    void TearDown() override
    {
        // The form is destroyed while the message service and the settings are still in place.
        form_.reset();
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
    }
    void Abre_Tri()
    {
        TStringNomFitx n(Tri.c_str());
        ASSERT_NE(form_->Abre_Archivo_o_URL(n, true, nullptr, nullptr), nullptr);
    }
    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(VistasForm, TheStateRefreshShowsTheOverviewOnceThereIsSomethingToSeeAndHidesItWhenOff)
{
    ConfigGPS->Ver_Mapa_Miniatura = true;
    form_->Actu_Checks_Global();
    // The setting alone does not create the window; without an open file there is no extent to
    // draw.
    EXPECT_EQ(form_->Form_Vista_Total, nullptr) << "nothing open yet";
    Abre_Tri();
    form_->Actu_Checks_Global();
    ASSERT_NE(form_->Form_Vista_Total, nullptr);
    EXPECT_TRUE(form_->Form_Vista_Total->isVisible());
    EXPECT_EQ(form_->Form_Vista_Total->contextMenuPolicy(), Qt::CustomContextMenu);
    // Its picture is that of the extent, fitted into the box.
    EXPECT_GT(form_->Visor()->Rect_Vista_Total.Width(), 0);
    ConfigGPS->Ver_Mapa_Miniatura = false;
    form_->Actu_Checks_Global();
    // Switching the setting off hides the window but keeps the object, so the pointer remains
    // valid.
    EXPECT_FALSE(form_->Form_Vista_Total->isVisible());
}

TEST_F(VistasForm, TheWheelOverTheOverviewZoomsTheMapAsTheOverviewsOwnWheel)
{
    Abre_Tri();
    form_->Conmuta_Vista_Total();
    ASSERT_TRUE(form_->Form_Vista_Total && form_->Form_Vista_Total->isVisible());
    TForm_Vista_Total& v = *form_->Form_Vista_Total;
    // Taken just before the wheel, because opening the file has already set a scale of its own.
    const double escala = form_->Visor()->IDC_Vista->Retorna_Escala();
    // The form's wheel hands on a negated delta: -120 is the wheel turned forward.
    EXPECT_TRUE(form_->FormMouseWheel(Qt::NoModifier, v.mapToGlobal(QPoint(v.width() / 2, v.height() / 2)), -120));
    // One step forward multiplies the scale value by 1.3. The tolerance of a millionth only allows
    // for rounding.
    EXPECT_NEAR(form_->Visor()->IDC_Vista->Retorna_Escala(), escala * 1.3, escala * 1e-6);
    v.hide();
    // The same position is used again with the overview hidden. The wheel may still do something
    // else there, so the check only rules out the overview's factor of 1.3.
    const double despues = form_->Visor()->IDC_Vista->Retorna_Escala();
    form_->FormMouseWheel(Qt::NoModifier, v.mapToGlobal(QPoint(v.width() / 2, v.height() / 2)), -120);
    EXPECT_NE(form_->Visor()->IDC_Vista->Retorna_Escala(), despues * 1.3) << "a hidden overview takes nothing";
}

TEST_F(VistasForm, TheMagnifierFollowsTheMapPointerAndClosingItUnchecksIt)
{
    Abre_Tri();
    // The map painted before, as in the program: the magnifier must not wait for a
    // later full repaint to get its picture.
    form_->show();
    for (int i = 0; i < 20; i++) QApplication::processEvents(QEventLoop::AllEvents, 20);
    form_->Conmuta_Lupa();
    ASSERT_NE(form_->Form_Lupa, nullptr);
    EXPECT_TRUE(form_->Form_Lupa->isVisible());
    // Turning it on repaints the map in full, which has the magnifier's picture made.
    QElapsedTimer reloj;
    reloj.start();
    // The picture is made while events are processed, so the test keeps them running until it
    // exists. The limit of ten seconds turns a picture that never comes into a failure and not an
    // endless loop.
    while (!form_->Visor()->Imagen_Lupa.Creada() && reloj.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(form_->Visor()->Imagen_Lupa.Creada()) << "the magnifier shows its picture, not the clock";
    // The map frame holds the magnifier's inner frame, and this link is how pointer moves reach
    // it.
    EXPECT_EQ(form_->Frame_2D->Lupa, form_->Form_Lupa->Frame());
    form_->Frame_2D->PaintBoxGPSMouseMove(Qt::NoButton, Qt::NoModifier, TPointIG(123, 45));
    EXPECT_EQ(form_->Form_Lupa->Frame()->Punto(), TPointIG(123, 45));
    // The window's close button posts 17734: the setting goes off and the state
    // refresh that follows hides the window.
    form_->Form_Lupa->show();
    // Sends the message itself and does not press the button; the next line delivers whatever the
    // form has posted to itself while handling it.
    TWindowULX(form_.get()).Envia_Mensaje(pentaloc::Msg_Cierra_Lupa, 0, 0);
    QCoreApplication::sendPostedEvents(form_.get());
    EXPECT_FALSE(ConfigGPS->Ver_Vista_Lupa);
    EXPECT_FALSE(form_->Form_Lupa->isVisible());
    form_->Frame_2D->PaintBoxGPSMouseMove(Qt::NoButton, Qt::NoModifier, TPointIG(7, 8));
    // The point is still the one from before the close, although the map frame has received
    // another mouse move.
    EXPECT_EQ(form_->Form_Lupa->Frame()->Punto(), TPointIG(123, 45)) << "an unseen magnifier is not fed";
}

TEST_F(VistasForm, PrintCommandOpensTheSetupForAllData)
{
    QString texto;
    // A modal box would hold up Ejecuta_Comanda until someone closed it. This notes the text of a
    // message box and closes the window, so the command can return.
    Al_Abrirse_Modal([&](QWidget* w) {
        if (auto* caja = qobject_cast<QMessageBox*>(w)) texto = caja->text();
        w->close();
    });
    form_->Ejecuta_Comanda(504, nullptr, 0);
    EXPECT_EQ(texto.toStdString(), IdiomaMapas.Texto(102));
    EXPECT_EQ(form_->Frame_2D->Form_Imprimir_Mapa, nullptr) << "nothing to print";
    Abre_Tri();
    // The same command after a file is open: there is data to print now, so the setup window is
    // created and shown.
    form_->Ejecuta_Comanda(504, nullptr, 0);
    ASSERT_NE(form_->Frame_2D->Form_Imprimir_Mapa, nullptr);
    EXPECT_TRUE(form_->Frame_2D->Form_Imprimir_Mapa->isVisible());
    // Ends the setup before TearDown destroys the form.
    form_->Frame_2D->Form_Imprimir_Mapa->BotCancel->click();
}

} // namespace
