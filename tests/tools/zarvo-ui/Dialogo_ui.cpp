// zarvo-ui dialog KIND [OPTIONS]: shows one dialog modally on the current display
// and prints its answer.
#include "exchange/forms/Intercambio_forms.h"
#include "Dialogo_ui.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "graphs/forms/Instala_graphs_forms.h"
#include "platform/ui/Aplicacion_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zarvo_ui {

namespace {

struct Entrada {
    std::string uso;
    std::vector<std::string> banderas;
    Ejecutor ejecutor;
};

// The map is a static inside the function because Tipo_Dialogo objects in other source files fill
// it during static initialisation, whose order between files is not fixed: the first call builds
// it, whichever file comes first.
std::map<std::string, Entrada>& Tipos()
{
    static std::map<std::string, Entrada> tipos;
    return tipos;
}

std::string Uso()
{
    std::string uso = "usage:";
    for (const auto& [nombre, e] : Tipos()) uso += "\n  dialog " + nombre + " " + e.uso;
    return uso + "\n  (any kind: [--png OUT] [--press BUTTON])";
}

// The dialog's button whose object name or caption without "&" is the name (any case).
QAbstractButton* Busca_Boton(QWidget* dialogo, const QString& nombre)
{
    // The first match in child order wins. Hidden and disabled buttons are passed over, so a name
    // counts only for a button the user could press now, and the dialog must already be shown.
    for (QAbstractButton* b : dialogo->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        if (b->objectName().compare(nombre, Qt::CaseInsensitive) == 0 ||
            b->text().remove('&').compare(nombre, Qt::CaseInsensitive) == 0)
            return b;
    }
    return nullptr;
}

// Once a modal dialog is up: its picture into png, then the button pressed
// ("close" closes the window when no button bears that name).
void Arma_Dialogo(const std::string& png, const std::string& boton)
{
    // The dialog's modal loop blocks whoever runs it, so this timer is started beforehand and
    // fires inside that loop. Its parent is the application object, which must therefore exist by
    // now.
    auto* espera = new QTimer(QCoreApplication::instance());
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, [espera, png, boton] {
        QWidget* w = QApplication::activeModalWidget();
        // Not up yet: the timer keeps running and looks again 20 ms later.
        if (!w || !w->isVisible()) return;
        // Stopped before the click, because a click may open another modal dialog whose own loop
        // would fire this timer again. The timer is running its own handler here, hence
        // deleteLater instead of delete.
        espera->stop();
        espera->deleteLater();
        if (!png.empty() && !w->grab().save(QString::fromStdString(png), "PNG"))
            std::fprintf(stderr, "warning: cannot write %s\n", png.c_str());
        if (boton.empty()) return;
        const QString nombre = QString::fromStdString(boton);
        if (QAbstractButton* b = Busca_Boton(w, nombre))
            b->click();
        else if (nombre.compare("close", Qt::CaseInsensitive) == 0)
            w->close();
        else {
            // With no button to press the modal loop would wait for ever, so the process ends here
            // with status 1. _Exit does not flush the streams, so stdout is flushed by hand.
            std::fprintf(stderr, "error: no button %s\n", boton.c_str());
            std::fflush(stdout);
            std::_Exit(1);
        }
    });
    espera->start();
}


int Dialogo(const runner::Args& args)
{
    if (args.empty()) return runner::Fail(Uso());
    const auto it = Tipos().find(args[0]);
    if (it == Tipos().end()) return runner::Fail("unknown dialog kind " + args[0] + "\n" + Uso());
    Opciones_Dialogo opciones;
    std::string error;
    // The first word is the kind and is left out of the options. They are read before the
    // application is made, so a bad command line fails without starting it.
    if (!opciones.Lee(runner::Args(args.begin() + 1, args.end()), it->second.banderas, error))
        return runner::Fail(error);
    if (!Prepara_Programa(error)) return runner::Fail(error);
    // The platform name is known only once the application object exists, so this test follows
    // Prepara_Programa.
    if (QGuiApplication::platformName() == "offscreen" && !opciones.Tiene("--press"))
        return runner::Fail("an offscreen dialog needs --press BUTTON to be answered");
    Arma_Dialogo(opciones.Valor("--png"), opciones.Valor("--press"));
    return it->second.ejecutor(opciones);
}

runner::Runner_Command dialog_command("dialog", "KIND [OPTIONS] [--png OUT] [--press BUTTON]", Dialogo);

} // namespace

bool Prepara_Programa(std::string& error)
{
    // Static because QApplication keeps references to argc and argv for its whole life, which goes
    // on after this function returns.
    static int argc = 1;
    static char nombre[] = "zarvo-ui";
    static char* argv[] = {nombre, nullptr};
    ui::Crea_Aplicacion(argc, argv);
    Crea_Config_Global();
    TIdiomaDefGPS& idioma = IdiomaDefGPS();
    DString e;
    if (!idioma.Inicializa(0, e, 0)) {
        error = e.Std();
        return false;
    }
    Instala_Interfaz_Ventanas();
    Instala_Exchange_Forms();
    Instala_Graphs_Forms();
    return true;
}

std::string Opciones_Dialogo::Valor(const std::string& nombre, const std::string& defecto) const
{
    // The default stands in only for an option that was not given: a bare flag is stored as "" and
    // gives "" whatever the default.
    const auto it = valores_.find(nombre);
    return it == valores_.end() ? defecto : it->second;
}

bool Opciones_Dialogo::Entero(const std::string& nombre, int& v) const
{
    // An option not given is no error and leaves v untouched, so the caller puts its default there
    // first.
    if (!Tiene(nombre)) return true;
    const std::string t = Valor(nombre);
    char* fin = nullptr;
    const long n = std::strtol(t.c_str(), &fin, 10);
    // The whole text must be a number: "12x" stops at the x and is refused. Empty text also ends
    // at its terminator, so it needs its own test.
    if (t.empty() || *fin) return false;
    v = int(n);
    return true;
}

bool Opciones_Dialogo::Lee(const runner::Args& args, const std::vector<std::string>& banderas, std::string& error)
{
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            palabras_.push_back(a);
        } else if (std::find(banderas.begin(), banderas.end(), a) != banderas.end()) {
            valores_[a] = "";
        } else if (i + 1 < args.size()) {
            valores_[a] = args[++i];
        } else {
            error = a + " needs a value";
            return false;
        }
    }
    return true;
}

Tipo_Dialogo::Tipo_Dialogo(const char* nombre, const char* uso, std::vector<std::string> banderas, Ejecutor ejecutor)
{
    // A second registration under the same name replaces the first.
    Tipos()[nombre] = Entrada{uso, std::move(banderas), ejecutor};
}

std::vector<std::string> Lista(const std::string& texto)
{
    std::vector<std::string> partes;
    if (texto.empty()) return partes;
    size_t inicio = 0;
    // Empty parts are kept: "A,,B" gives "A", "" and "B", and "A," gives "A" and "".
    for (size_t coma; (coma = texto.find(',', inicio)) != std::string::npos; inicio = coma + 1)
        partes.push_back(texto.substr(inicio, coma - inicio));
    partes.push_back(texto.substr(inicio));
    return partes;
}

} // namespace zarvo_ui
