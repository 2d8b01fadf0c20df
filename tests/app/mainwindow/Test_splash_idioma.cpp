// The splash's first-start language question: at the fourth tick (2 s), over the
// main window already handed over, only while no language was chosen and the
// question is on, once per run, with the timer held while the question is open.
#include "common/Form_prueba.h"

#include "app/mainwindow/Unit_form_splash.h"
#include "base/Config_base.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SplashIdioma, TheLanguageIsAskedOnceAtTwoSecondsOnAFirstStart)
{
    Prepara_Form_Prueba();
    std::vector<std::string> diario;
    bool reloj_parado = false;
    TForm_Splash* actual = nullptr;
    TForm_Splash::TEnlaces enlaces;
    enlaces.Activa = [&] { diario.push_back("activa"); };
    enlaces.Pregunta_Idioma = [&] {
        diario.push_back("idioma");
        reloj_parado = !actual->Timer().isActive();
        return false;
    };
    // A chosen language or the question switched off: no question.
    struct {
        int idioma;
        bool preguntar;
    } sin_pregunta[] = {{1, true}, {0, false}};
    for (const auto& c : sin_pregunta) {
        Config_Base().num_idioma = c.idioma;
        Config_Base().Preguntar_Idiomas_Inicio = c.preguntar;
        diario.clear();
        TForm_Splash splash(enlaces);
        actual = &splash;
        for (int tick = 1; tick <= 5; tick++) splash.TimerSplashTimer();
        EXPECT_TRUE(diario.empty()) << c.idioma << " " << c.preguntar;
    }
    EXPECT_FALSE(TForm_Splash::Idioma_Preguntado());

    Config_Base().num_idioma = 0;
    Config_Base().Preguntar_Idiomas_Inicio = true;
    diario.clear();
    {
        TForm_Splash splash(enlaces);
        actual = &splash;
        splash.show();
        QCoreApplication::processEvents();
        for (int tick = 1; tick <= 3; tick++) splash.TimerSplashTimer();
        EXPECT_EQ(diario, std::vector<std::string>{"activa"}) << "the window comes first";
        splash.TimerSplashTimer();
        EXPECT_EQ(diario, (std::vector<std::string>{"activa", "idioma"}));
        EXPECT_TRUE(reloj_parado) << "the timer waits while the question is open";
        EXPECT_TRUE(splash.Timer().isActive()) << "and runs again afterwards";
        splash.TimerSplashTimer();
        EXPECT_EQ(diario.size(), 2u);
    }
    // Once per run, even for another splash.
    diario.clear();
    TForm_Splash otro(enlaces);
    actual = &otro;
    for (int tick = 1; tick <= 5; tick++) otro.TimerSplashTimer();
    EXPECT_TRUE(diario.empty());
    Destruye_Config_Global();
}

} // namespace
