/*
 * Tests the parts of the interface layer that act on the whole application: number format, work
 * handed to the interface thread, timers, the wait cursor, message boxes and fonts. Each test that
 * needs the application first gets it from App_Prueba. Queued work and timers advance only while
 * the event loop runs, so the tests wait with QTest, and modal boxes are answered by a callback
 * set up before the blocking call. Settings shared by the process, such as captions and the
 * interface font, are put back at the end.
 */
#include "Aplicacion_prueba.h"

#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Cursor_espera.h"
#include "platform/ui/Fuente_interfaz.h"
#include "platform/ui/Temporizador.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

TEST(AplicacionUi, NumbersGoThroughTheCLocaleAfterTheApplicationIsMade)
{
    // The variable is set before the application is asked for, because on Unix QApplication adopts
    // the locale of the environment when it is constructed.
    setenv("LC_ALL", "de_DE.UTF-8", 1); // a decimal comma, where installed
    App_Prueba();
    unsetenv("LC_ALL");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", 1.5);
    EXPECT_STREQ(texto, "1.50");
    EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
}

TEST(AplicacionUi, WorkForTheInterfaceThreadRunsThere)
{
    App_Prueba();
    bool en_interfaz = false, hecho = false;
    // The worker is joined before anything else happens, so the flags are read without a race and
    // the queued function cannot have run yet.
    std::thread([&] {
        EXPECT_FALSE(ui::Es_Hilo_Interfaz());
        ui::En_Hilo_Interfaz([&] {
            en_interfaz = ui::Es_Hilo_Interfaz();
            hecho = true;
        });
    }).join();
    EXPECT_FALSE(hecho); // queued, not run in the worker
    // qWait runs the event loop, which delivers the queued function in this thread.
    QTest::qWait(20);
    EXPECT_TRUE(hecho);
    EXPECT_TRUE(en_interfaz);
}

TEST(Temporizador, TicksWhileOnAndStopsWhenOff)
{
    App_Prueba();
    int ticks = 0;
    ui::TTemporizador t(10, [&] { ticks++; });
    EXPECT_FALSE(t.Activo());
    QTest::qWait(40);
    EXPECT_EQ(ticks, 0);
    t.Pon_Activo(true);
    // Waiting for two ticks with a limit of two seconds, instead of counting them over a fixed
    // time, lets a slow machine pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    t.Pon_Activo(false);
    const int parado = ticks;
    QTest::qWait(40);
    EXPECT_EQ(ticks, parado);
    t.Pon_Intervalo(300);
    EXPECT_EQ(t.Intervalo(), 300);
}

TEST(CursorEspera, SetsAndRestoresTheOverrideCursorOnlyInTheInterfaceThread)
{
    App_Prueba();
    void* marca = ui::Pon_Cursor_Espera();
    ASSERT_NE(marca, nullptr);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The pointer starts as a non-null address, so finding null afterwards proves that the
    // worker's call returned it.
    void* de_otro_hilo = &marca;
    std::thread([&] { de_otro_hilo = ui::Pon_Cursor_Espera(); }).join();
    EXPECT_EQ(de_otro_hilo, nullptr);
    ui::Restaura_Cursor(marca);
    // One cursor was set and one restored, so no override may be left; an extra one from the
    // worker would show here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui::Restaura_Cursor(nullptr); // nothing to restore
}

// The style is the sum of a button set and an icon. 35 is 3 + 32, which shows Si, No and Cancelar
// with the question icon, and 33 is 1 + 32, which shows Aceptar and Cancelar with the same icon.
struct CasoCaja {
    int estilo;
    QStringList botones;          // captions without "&", in order
    QMessageBox::Icon icono;
    QString pulsar;               // caption to press; empty: Escape
    int resultado;
};

class CajaMensaje : public ::testing::TestWithParam<CasoCaja> {};

TEST_P(CajaMensaje, ShowsTheStyleButtonsAndAnswersThePressedOne)
{
    const CasoCaja& c = GetParam();
    ui::Pon_Textos_Botones("&Aceptar", "&Cancelar", "&Si", "&No");
    QStringList vistos;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    // The callback has to be armed first, since Caja_Mensaje does not return until the box is
    // closed.
    Al_Abrirse_Modal([&](QWidget* w) {
        auto* caja = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(caja, nullptr);
        icono = caja->icon();
        for (QAbstractButton* b : caja->buttons()) vistos << b->text().remove('&');
        if (c.pulsar.isEmpty())
            QTest::keyClick(caja, Qt::Key_Escape);
        else
            Boton_Con_Texto(caja, c.pulsar)->click();
    });
    EXPECT_EQ(ui::Caja_Mensaje("Texto", "Titulo", c.estilo), c.resultado);
    // The order of buttons in a QMessageBox depends on the platform style, so both lists are
    // sorted and only the set of captions counts.
    vistos.sort();
    QStringList esperados = c.botones;
    esperados.sort();
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(icono, c.icono);
    // The captions outlive this test, so the English ones are set again for those that follow.
    ui::Pon_Textos_Botones("&OK", "&Cancel", "&Yes", "&No");
}

// Escape gives 2 where there is a cancel button, and 1 where Aceptar is the only one.
INSTANTIATE_TEST_SUITE_P(
    Estilos, CajaMensaje,
    ::testing::Values(CasoCaja{0, {"Aceptar"}, QMessageBox::NoIcon, "Aceptar", 1},
                      CasoCaja{0, {"Aceptar"}, QMessageBox::NoIcon, "", 1},
                      CasoCaja{4, {"Si", "No"}, QMessageBox::NoIcon, "Si", 6},
                      CasoCaja{4, {"Si", "No"}, QMessageBox::NoIcon, "No", 7},
                      CasoCaja{16, {"Aceptar"}, QMessageBox::Critical, "Aceptar", 1},
                      CasoCaja{35, {"Si", "No", "Cancelar"}, QMessageBox::Question, "No", 7},
                      CasoCaja{35, {"Si", "No", "Cancelar"}, QMessageBox::Question, "", 2},
                      CasoCaja{33, {"Aceptar", "Cancelar"}, QMessageBox::Question, "Cancelar", 2},
                      CasoCaja{64, {"Aceptar"}, QMessageBox::Information, "Aceptar", 1}));

TEST(CajaMensajePadre, AParentClosedWhileTheBoxIsUpEndsItAsItsCloseBoxWould)
{
    App_Prueba();
    auto* padre = new QWidget;
    // The parent is destroyed inside the box's own event loop, so the call must return without
    // relying on it. The test has nothing left to delete afterwards.
    Al_Abrirse_Modal([&](QWidget*) { delete padre; });
    EXPECT_EQ(ui::Caja_Mensaje("Texto", "Titulo", 4 + 32, padre), ui::Resultado_Cancelar);
    padre = new QWidget;
    Al_Abrirse_Modal([&](QWidget*) { delete padre; });
    EXPECT_EQ(ui::Caja_Mensaje("Texto", "Titulo", 0, padre), ui::Resultado_Ok);
}

TEST(FuenteInterfaz, WindowsFaceNamesResolveToInstalledMetricCompatibleFamilies)
{
    // The expected names hold only where the Liberation and DejaVu fonts are installed.
    EXPECT_EQ(ui::Familia_Instalada("Arial"), "Liberation Sans");
    EXPECT_EQ(ui::Familia_Instalada("Courier New"), "Liberation Mono");
    EXPECT_EQ(ui::Familia_Instalada("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(ui::Familia_Instalada(""), "");
}

TEST(FuenteInterfaz, FormsTakeTheInterfaceFontOnEveryControlKeepingTheirWeight)
{
    App_Prueba();
    QWidget form;
    auto* normal = new QLabel("a", &form);
    auto* negrita = new QLabel("b", &form);
    QFont f = negrita->font();
    // Bold is set before the form is adjusted, to show that family and size are replaced while the
    // weight stays.
    f.setBold(true);
    negrita->setFont(f);
    ui::Pon_Fuente_Interfaz("Arial", 15);
    ui::Ajusta_Fuentes_Form(&form);
    EXPECT_EQ(normal->font().family(), "Liberation Sans");
    EXPECT_EQ(normal->font().pixelSize(), 15);
    EXPECT_EQ(negrita->font().family(), "Liberation Sans");
    EXPECT_TRUE(negrita->font().bold());
    ui::Ajusta_Fuentes_Form(&form, "Courier New", 0); // a named face keeps the size
    EXPECT_EQ(normal->font().family(), "Liberation Mono");
    EXPECT_EQ(normal->font().pixelSize(), 15);
    // An empty name with size 0 turns the interface font off, for the last check and for later
    // tests.
    ui::Pon_Fuente_Interfaz("", 0);
    const QFont antes = normal->font();
    ui::Ajusta_Fuentes_Form(&form); // no interface font: the controls keep theirs
    EXPECT_EQ(normal->font(), antes);
}

TEST(FuenteInterfaz, FormGrowsToFitTheControlButNeverShrinks)
{
    App_Prueba();
    QWidget form;
    form.resize(100, 50);
    auto* panel = new QWidget(&form);
    panel->setGeometry(10, 20, 150, 40);
    ui::Ajusta_Form_a_Control(&form, panel, 8, 8);
    // The far corner of the panel plus the margins gives 10 + 150 + 8 = 168 by 20 + 40 + 8 = 68.
    EXPECT_EQ(form.size(), QSize(168, 68));
    panel->setGeometry(0, 0, 10, 10);
    ui::Ajusta_Form_a_Control(&form, panel, 8, 8);
    // The small panel would need only 18 by 18, yet the form keeps its size.
    EXPECT_EQ(form.size(), QSize(168, 68));
    QWidget ajeno;
    ui::Ajusta_Form_a_Control(&form, &ajeno, 8, 8); // not one of its controls
    EXPECT_EQ(form.size(), QSize(168, 68));
}

} // namespace
