// zarvo-ui splash --png OUT and zarvo-ui about --png OUT: the splash window or the
// about box offscreen, as it looks once shown (blended or plain), written to OUT;
// prints "version TEXT" (the version label).
#include "Form_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/mainwindow/Unit_form_splash.h"
#include "app/mainwindow/Unit_form_yoabout.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <cstdio>
#include <memory>
#include <string>

namespace zarvo_ui {
namespace {

constexpr const char* Uso = "--png OUT";

template <class F> int Muestra(const runner::Args& args, const char* nombre)
{
    if (args.size() != 2 || args[0] != "--png") return runner::Fail(std::string("usage: ") + nombre + " " + Uso);
    std::unique_ptr<runner::TCarpetaPropia> propia;
    std::string error;
    if (!Prepara_Form(propia, error)) return runner::Fail(error);
    F ventana;
    ventana.show();
    QApplication::processEvents();
    std::printf("version %s\n", ventana.Texto_Version().toUtf8().constData());
    if (!ventana.Captura().save(QString::fromStdString(args[1]))) return runner::Fail("cannot write " + args[1]);
    return 0;
}

// The splash on its own, its timer stopped so that nothing is handed over.
struct Splash : TForm_Splash {
    Splash() : TForm_Splash({}) {}
    void showEvent(QShowEvent* e) override
    {
        TForm_Splash::showEvent(e);
        Timer().stop();
    }
    QString Texto_Version() const { return LabelVersion2->text(); }
};

struct About : TForm_YoAbout {
    QString Texto_Version() const { return LabelVersion->text(); }
};

const runner::Runner_Command splash("splash", Uso, [](const runner::Args& a) { return Muestra<Splash>(a, "splash"); });
const runner::Runner_Command about("about", Uso, [](const runner::Args& a) { return Muestra<About>(a, "about"); });

} // namespace
} // namespace zarvo_ui
