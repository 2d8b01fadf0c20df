// The splash window's hand-over on its own clock (one call per 500-ms period), the
// size it and the about box take from their pictures, and how both frameless
// windows are moved by dragging their picture.
#include "common/Form_prueba.h"

#include "app/mainwindow/Unit_form_splash.h"
#include "app/mainwindow/Unit_form_yoabout.h"
#include "base/Nom_fitx.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

QString En_Programa(const char* nombre)
{
    return QString::fromUtf8((Retorna_Directorio_Exe() + "/" + nombre).c_str());
}

// A program folder of the test's own, holding "noblend.dat" and, when asked, the
// picture: the forms read it there while the object lives, and no other test (or
// run) that reads the real program folder sees the change.
class Ficheros_Programa {
public:
    // The old folder is copied into antes_ before the body redirects the program to carpeta_. The
    // picture's path is built only after that, so it points into the temporary folder.
    explicit Ficheros_Programa(const char* imagen) : antes_(Retorna_Directorio_Exe().c_str())
    {
        Inicia_Directorio_Programa(carpeta_.path().toUtf8().constData());
        imagen_ = En_Programa(imagen);
        QFile f(En_Programa("noblend.dat"));
        f.open(QIODevice::WriteOnly);
    }
    // Runs before the members are destroyed, so the program is back on its old folder when
    // carpeta_ deletes the temporary one. Declare the object before the form that reads from it.
    ~Ficheros_Programa() { Inicia_Directorio_Programa(antes_.c_str()); }
    void Imagen(int ancho, int alto) const
    {
        QImage i(ancho, alto, QImage::Format_ARGB32);
        i.fill(Qt::darkBlue);
        i.save(imagen_);
    }

private:
    std::string antes_;
    QTemporaryDir carpeta_;
    QString imagen_;
};

void Arrastra(QWidget* control, QPoint paso)
{
    const QPoint p(5, 5);
    QTest::mousePress(control, Qt::LeftButton, {}, p);
    // The move has no button of its own but names the left one as held, which is how Qt reports a
    // drag. Its global point is taken before the window moves, so it lies exactly paso away from
    // the press.
    QMouseEvent mueve(QEvent::MouseMove, QPointF(p + paso), QPointF(control->mapToGlobal(p + paso)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(control, &mueve);
    QTest::mouseRelease(control, Qt::LeftButton, {}, p + paso);
}

// Forms are locals of the test bodies, so they are gone before TearDown destroys the global
// configuration.
class SplashAbout : public ::testing::Test {
protected:
    void SetUp() override { Prepara_Form_Prueba(); }
    void TearDown() override { Destruye_Config_Global(); }
};

TEST_F(SplashAbout, TheSplashHandsOverAtTwoSecondsAndEndsAtFive)
{
    int activa = 0, terminado = 0, tick = 0, tick_activa = 0, tick_fin = 0;
    // The braces fill the hooks by position: hand-over, end, close button and a last one left
    // empty here. tick is captured by reference, so each hook notes the call during which it ran.
    TForm_Splash splash({[&] { activa++; tick_activa = tick; }, [&] { terminado++; tick_fin = tick; }, {}, {}});
    splash.show();
    EXPECT_TRUE(splash.Timer().isActive());
    EXPECT_EQ(splash.Timer().interval(), 500);
    // With the timer stopped, the loop is the only source of ticks: call 4 stands for 4 × 500 ms =
    // 2 s and call 10 for 5 s. The calls after 10 check that neither hook runs again.
    splash.Timer().stop();
    for (tick = 1; tick <= 14; tick++) splash.TimerSplashTimer();
    EXPECT_EQ(tick_activa, 4);
    EXPECT_EQ(tick_fin, 10);
    EXPECT_EQ(activa, 1) << "the main window is handed over once";
    EXPECT_EQ(terminado, 1);
    EXPECT_TRUE(splash.isHidden());
    EXPECT_FALSE(splash.Timer().isActive());
    // QWidget::close returns false when the window refuses the close event, and it must still
    // refuse after the end.
    EXPECT_FALSE(splash.close()) << "only Termina ends the splash";
}

// The web link lies on the black strip below the picture: its text must read there.
TEST_F(SplashAbout, TheLinkReadsOnTheBlackStrip)
{
    TForm_Splash splash({{}, {}, {}, {}});
    splash.show();
    splash.Label_WEB3->ensurePolished();
    const QColor texto = splash.Label_WEB3->palette().color(splash.Label_WEB3->foregroundRole());
    // The contrast ratio of the text's relative luminance over black's.
    const auto lineal = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l =
        0.2126 * lineal(texto.redF()) + 0.7152 * lineal(texto.greenF()) + 0.0722 * lineal(texto.blueF());
    // Black has luminance 0, so the ratio is (l + 0.05) / 0.05: white gives 21, and 7 asks for an
    // l of at least 0.30.
    EXPECT_GE((l + 0.05) / 0.05, 7.0) << texto.name().toStdString();
}

TEST_F(SplashAbout, TheCloseButtonEndsTheProgram)
{
    int cierra = 0;
    TForm_Splash splash({{}, {}, [&] { cierra++; }, {}});
    splash.show();
    splash.BotCerrar->click();
    EXPECT_EQ(cierra, 1);
}

TEST_F(SplashAbout, WithoutBlendTheWindowsTakeTheirPictureSizeAboveTwoHundred)
{
    struct Caso {
        int ancho, alto, splash_ancho, about_ancho, about_alto;
    };
    // The first picture sets the size. The second, 150 a side, is too small, so the splash falls
    // back to a width of 660 and the about box to 664 by 469.
    for (const Caso c : {Caso{700, 500, 700, 700, 500}, Caso{150, 150, 660, 664, 469}}) {
        {
            Ficheros_Programa f("Splash_Virn_V6.png");
            f.Imagen(c.ancho, c.alto);
            TForm_Splash splash({});
            splash.show();
            EXPECT_EQ(splash.width(), c.splash_ancho) << c.ancho;
        }
        Ficheros_Programa f("About_ZarvoGPS.png");
        f.Imagen(c.ancho, c.alto);
        TForm_YoAbout about;
        about.show();
        EXPECT_EQ(about.size(), QSize(c.about_ancho, c.about_alto)) << c.ancho;
        EXPECT_FALSE(about.Blend_Activo());
    }
}

TEST_F(SplashAbout, AboutWithoutItsPictureKeepsItsDesignSizeAndHidesTheError)
{
    // Imagen is not called, so the folder holds noblend.dat but no picture.
    Ficheros_Programa f("About_ZarvoGPS.png");
    TForm_YoAbout about;
    about.show();
    EXPECT_EQ(about.size(), QSize(664, 469));
    EXPECT_TRUE(about.LabelError->isHidden()) << "the error shows in prototype mode only";
    EXPECT_EQ(about.Url_Email(), "mailto:" + about.LabelEmail->text());
    EXPECT_FALSE(about.LabelEmail->text().isEmpty());
    EXPECT_FALSE(about.LabelVersion->text().isEmpty());
}

TEST_F(SplashAbout, DraggingThePictureMovesTheWindowAndButtonsDoNot)
{
    TForm_Splash splash({});
    splash.show();
    // A running timer could hand over or end the splash during the drags.
    splash.Timer().stop();
    TForm_YoAbout about;
    about.show();
    struct Caso {
        QWidget* ventana;
        QWidget* imagen;
        QWidget* boton;
    };
    for (const Caso c : {Caso{&splash, splash.ImageFondoZarvoGPS, splash.BotCerrar},
                         Caso{&about, about.ImageFondoZarvoGPS, about.BotOk}}) {
        const QPoint antes = c.ventana->pos();
        Arrastra(c.imagen, QPoint(30, 20));
        EXPECT_EQ(c.ventana->pos(), antes + QPoint(30, 20)) << c.ventana->objectName().toStdString();
        const QPoint ahora = c.ventana->pos();
        QMouseEvent mueve(QEvent::MouseMove, QPointF(40, 40), QPointF(c.boton->mapToGlobal(QPoint(40, 40))),
                          Qt::NoButton, Qt::LeftButton, {});
        // The pointer goes from (5, 5) to (40, 40) on the button, so a window that followed it
        // would move by 35 pixels each way.
        QTest::mousePress(c.boton, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::sendEvent(c.boton, &mueve);
        EXPECT_EQ(c.ventana->pos(), ahora);
        QTest::mouseRelease(c.boton, Qt::LeftButton, {}, QPoint(5, 5));
    }
}

} // namespace
