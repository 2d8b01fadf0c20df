// zarvo-ui dock SCRIPT: the main form on the current display with test frames,
// driven by the lines of SCRIPT (a file, or - for standard input):
//   add NAME SIDE [restore] [pw=W] [ph=H]   NAME is A, B, C or D (class TFrame_Prueba_NAME)
//   dock NAME SIDE                           SIDE item: the floating window's dock item
//   float NAME [X Y]
//   remove NAME                              closes it as its close box does (21846)
//   translucent NAME                         the floating window's translucent item
//   resize SIDE W H
//   split SIDE | tabs SIDE
//   wait SECONDS                             the windows stay shown
// SIDE is bottom, left, right or float (or 0-3). After each line it prints
// "layout bottom=N left=N right=N floating=N maximised=SIDE|none"; at the end every
// key of section FramePos of gps.ini as "framepos KEY VALUE".
#include "Dialogo_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Unit_form_flotante.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_cjto_frames.h"
#include "app/settings/Config.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The test frames live outside any namespace: their class names are the keys of
// their stored placements.
// A frame that answers the preferred size of its add line and shows its name.
class TFrame_Prueba : public TFrameAlojado {
public:
    TFrame_Prueba(const std::string& nombre, int ancho, int alto) : ancho_(ancho), alto_(alto)
    {
        auto* l = new QVBoxLayout(this);
        auto* etiqueta = new QLabel(QString::fromStdString("Frame " + nombre), this);
        etiqueta->setAlignment(Qt::AlignCenter);
        l->addWidget(etiqueta);
        setAutoFillBackground(true);
        QPalette p = palette();
        // The hue follows the letter, 80 degrees apart: A gives 0, B 80, C 160 and D 240, so the
        // frames can be told apart in a picture. The name must not be empty, since its first
        // character is read.
        p.setColor(QPalette::Window, QColor::fromHsv((nombre[0] - 'A') * 80 % 360, 60, 250));
        setPalette(p);
    }
    int Ancho_Preferido() override { return ancho_; }
    int Alto_Preferido() override { return alto_; }

private:
    int ancho_, alto_;
};
class TFrame_Prueba_A final : public TFrame_Prueba {
    using TFrame_Prueba::TFrame_Prueba;
};
class TFrame_Prueba_B final : public TFrame_Prueba {
    using TFrame_Prueba::TFrame_Prueba;
};
class TFrame_Prueba_C final : public TFrame_Prueba {
    using TFrame_Prueba::TFrame_Prueba;
};
class TFrame_Prueba_D final : public TFrame_Prueba {
    using TFrame_Prueba::TFrame_Prueba;
};

namespace zarvo_ui {
namespace {

constexpr const char* Uso = "SCRIPT [--png OUT]";

// Makes a new frame, which TGuion::Linea passes on to Muestra_Frame, or returns null for a name
// other than A to D.
TFrameAlojado* Crea_Frame(const std::string& nombre, int ancho, int alto)
{
    if (nombre == "A") return new TFrame_Prueba_A(nombre, ancho, alto);
    if (nombre == "B") return new TFrame_Prueba_B(nombre, ancho, alto);
    if (nombre == "C") return new TFrame_Prueba_C(nombre, ancho, alto);
    if (nombre == "D") return new TFrame_Prueba_D(nombre, ancho, alto);
    return nullptr;
}

// Leaves lado untouched when the word is unknown. Side 3 (float) is accepted here, so the commands
// that need a real panel also reject lado > 2 themselves.
bool Lee_Lado(const std::string& t, int& lado)
{
    static const std::map<std::string, int> lados = {{"bottom", 0}, {"left", 1}, {"right", 2}, {"float", 3},
                                                     {"0", 0},      {"1", 1},    {"2", 2},     {"3", 3}};
    const auto it = lados.find(t);
    if (it == lados.end()) return false;
    lado = it->second;
    return true;
}

const char* Nombre_Lado(int lado)
{
    static const char* nombres[] = {"bottom", "left", "right"};
    return lado >= 0 && lado < 3 ? nombres[lado] : "none";
}

// Runs the event loop until the posted messages are handled and the windows laid
// out (at least ms milliseconds).
void Atiende(int ms)
{
    // The loop body runs before the clock is tested, so even Atiende(0) makes one pass over the
    // pending events.
    QElapsedTimer reloj;
    reloj.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::sendPostedEvents();
    } while (reloj.elapsed() < ms);
}

// Counts frames only where the side has a container and its panel is visible; a hidden panel
// reports 0 even if its container still holds frames.
void Imprime_Layout(TAForm_Pentaloc& form)
{
    TGestorFormsPpal& g = form.Gestor_Frames();
    int n[3] = {};
    for (int lado = 0; lado < 3; ++lado)
        if (TFrame_Cjto_Frames* c = g.Container(lado); c && g.Panel(lado)->isVisible()) n[lado] = c->Num_Frames();
    // Stays -1 when no panel matches the maximised one, which Nombre_Lado turns into "none".
    int max = -1;
    for (int lado = 0; lado < 3; ++lado)
        if (g.Panel(lado) == g.Panel_Maximizado()) max = lado;
    std::printf("layout bottom=%d left=%d right=%d floating=%d maximised=%s\n", n[0], n[1], n[2], g.Num_Flotantes(),
                Nombre_Lado(max));
    // Flushed per line so that a program reading through a pipe sees each layout as the script
    // advances.
    std::fflush(stdout);
}

// Reads the settings file itself and not the values held by ConfigGPS, so it shows what has been
// written to disk by the time of the call.
void Imprime_Posiciones()
{
    std::ifstream f(ConfigGPS->Nombre_Fichero().c_str());
    std::string linea;
    bool dentro = false;
    while (std::getline(f, linea)) {
        // getline leaves the carriage return of a CRLF file in place, and with it the comparison
        // with "[FramePos]" would fail.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty() && linea[0] == '[') {
            dentro = linea == "[FramePos]";
            continue;
        }
        // Splits at the first equals sign, so a value may contain further ones.
        const size_t igual = linea.find('=');
        if (dentro && igual != std::string::npos)
            std::printf("framepos %s %s\n", linea.substr(0, igual).c_str(), linea.substr(igual + 1).c_str());
    }
}

// Runs script lines against the main form and remembers the frames it added by name, so that later
// lines can refer to them. The form is held by reference and must outlive this object.
class TGuion {
public:
    explicit TGuion(TAForm_Pentaloc& form) : form_(form) {}
    // Runs one line; false with the error.
    bool Linea(const std::string& texto, std::string& error);

private:
    TFrameAlojado* Frame(const std::string& nombre, std::string& error)
    {
        // A name never added and a frame since destroyed both end as null here, so they give the
        // same error.
        const auto it = frames_.find(nombre);
        TFrameAlojado* f = it == frames_.end() ? nullptr : it->second.data();
        if (!f) error = "no frame " + nombre;
        return f;
    }
    TFormFlotante* Ventana(TFrameAlojado* f, std::string& error)
    {
        TFormFlotante* v = form_.Gestor_Frames().Flotante_De(f);
        if (!v) error = "the frame does not float";
        return v;
    }

    TAForm_Pentaloc& form_;
    // QPointer turns null when its frame is destroyed, so a closed frame leaves no dangling
    // pointer and its name can be added again.
    std::map<std::string, QPointer<TFrameAlojado>> frames_;
};

// Splits the line on white space and dispatches on the first word. Some commands act on the form
// at once; others only post a message, which takes effect when the caller runs the event loop, so
// Dock calls Atiende after each line.
bool TGuion::Linea(const std::string& texto, std::string& error)
{
    std::istringstream in(texto);
    std::vector<std::string> p;
    for (std::string w; in >> w;) p.push_back(w);
    if (p.empty() || p[0][0] == '#') return true;
    const std::string& orden = p[0];
    int lado = 0;
    auto mal = [&] {
        error = "bad line: " + texto;
        return false;
    };
    // Sends the form a message with the frame's address as first parameter and an optional payload
    // whose ownership moves along with it.
    auto posta = [&](unsigned numero, TFrameAlojado* f, intptr_t param2, std::unique_ptr<ui::TCargaMensaje> carga) {
        ui::Posta_Mensaje(&form_, numero, reinterpret_cast<intptr_t>(f), param2, std::move(carga));
    };
    if (orden == "add") {
        if (p.size() < 3 || !Lee_Lado(p[2], lado)) return mal();
        bool restaura = false;
        // Zero stands for a preferred size that was not given, and the frame then answers 0 for
        // it.
        int ancho = 0, alto = 0;
        for (size_t i = 3; i < p.size(); ++i) {
            if (p[i] == "restore") restaura = true;
            else if (p[i].rfind("pw=", 0) == 0) ancho = std::atoi(p[i].c_str() + 3);
            else if (p[i].rfind("ph=", 0) == 0) alto = std::atoi(p[i].c_str() + 3);
            else return mal();
        }
        // count comes first so that operator[] does not insert an empty entry; the second test
        // lets a name be used again once its frame is gone.
        if (frames_.count(p[1]) && frames_[p[1]]) {
            error = "frame " + p[1] + " exists";
            return false;
        }
        TFrameAlojado* f = Crea_Frame(p[1], ancho, alto);
        if (!f) {
            error = "frame names are A, B, C and D";
            return false;
        }
        frames_[p[1]] = f;
        form_.Muestra_Frame(f, lado, ("Frame " + p[1]).c_str(), restaura);
        return true;
    }
    if (orden == "resize") {
        // Both W and H are required although one is used: "resize bottom 300 200" passes -1 and
        // 200, while "resize left 300 200" passes 300 and -1.
        if (p.size() != 4 || !Lee_Lado(p[1], lado) || lado > 2) return mal();
        Pon_Tamano_Panel(form_.Gestor_Frames().Panel(lado), lado == 0 ? -1 : std::atoi(p[2].c_str()),
                         lado == 0 ? std::atoi(p[3].c_str()) : -1);
        return true;
    }
    if (orden == "split" || orden == "tabs") {
        if (p.size() != 2 || !Lee_Lado(p[1], lado) || lado > 2) return mal();
        TFrame_Cjto_Frames* c = form_.Gestor_Frames().Container(lado);
        if (!c) {
            error = "no container at " + p[1];
            return false;
        }
        if (orden == "split") c->Divide();
        else c->Pestanyas();
        return true;
    }
    if (orden == "wait") {
        if (p.size() != 2) return mal();
        // Seconds may be fractional: "wait 0.5" runs the event loop for at least 500 ms.
        Atiende(int(std::atof(p[1].c_str()) * 1000));
        return true;
    }
    // The commands from here on name an existing frame in their second word, so it is looked up
    // once for them all. An unknown command with a valid frame name falls through to the last
    // return.
    if (p.size() < 2) return mal();
    TFrameAlojado* f = Frame(p[1], error);
    if (!f) return false;
    if (orden == "dock") {
        if (p.size() != 3) return mal();
        // "item" goes directly through the floating window's own command and so needs a frame that
        // floats; a side name posts a message to the form instead.
        if (p[2] == "item") {
            TFormFlotante* v = Ventana(f, error);
            return v && v->Comando_Sistema(TFormFlotante::Item_Acoplar);
        }
        if (!Lee_Lado(p[2], lado) || lado > 2) return mal();
        posta(pentaloc::Msg_Acopla_Frame, f, lado, nullptr);
        return true;
    }
    if (orden == "float") {
        // The second parameter tells whether a position comes along: "float A 300 200" posts 1
        // with the point (300, 200), "float A" posts 0 with no payload.
        if (p.size() == 4) posta(pentaloc::Msg_Flota_Frame, f, 1,
                                 ui::Nueva_Carga(QPoint(std::atoi(p[2].c_str()), std::atoi(p[3].c_str()))));
        else if (p.size() == 2) posta(pentaloc::Msg_Flota_Frame, f, 0, nullptr);
        else return mal();
        return true;
    }
    if (orden == "translucent") {
        TFormFlotante* v = Ventana(f, error);
        return v && v->Comando_Sistema(TFormFlotante::Item_Translucido);
    }
    if (orden == "remove") {
        // A floating frame is closed through its window, a docked one by a message to the form.
        if (TFormFlotante* v = form_.Gestor_Frames().Flotante_De(f)) v->close();
        else posta(pentaloc::Msg_Cierra_Frame, f, 0, nullptr);
        return true;
    }
    return mal();
}

int Dock(const runner::Args& args)
{
    std::string guion, salida;
    for (size_t i = 0; i < args.size(); ++i) {
        // A trailing --png without a value, an unknown option or a second script name falls
        // through to the usage error; a lone "-" is taken as a script name.
        if (args[i] == "--png" && i + 1 < args.size()) salida = args[++i];
        else if (guion.empty() && (args[i] == "-" || args[i].rfind("--", 0) != 0)) guion = args[i];
        else return runner::Fail("usage: dock " + std::string(Uso));
    }
    if (guion.empty()) return runner::Fail("usage: dock " + std::string(Uso));
    std::unique_ptr<std::ifstream> fichero;
    if (guion != "-") {
        fichero = std::make_unique<std::ifstream>(guion);
        if (!*fichero) return runner::Fail("cannot read " + guion);
    }
    // A null fichero means standard input. The reference points into fichero, which therefore has
    // to live as long as the script is read.
    std::istream& entrada = fichero ? *fichero : std::cin;

    // Filled only when ZARVOGPS_HOME is unset or empty. Declared before the form so that it is
    // destroyed after it.
    std::unique_ptr<runner::TCarpetaPropia> propia;
    const char* home = std::getenv("ZARVOGPS_HOME");
    if (!home || !*home) {
        propia = std::make_unique<runner::TCarpetaPropia>();
        if (!propia->Valida()) return runner::Fail("cannot make a settings folder");
    }
    std::string error;
    if (!Prepara_Programa(error) || !runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    TAForm_Pentaloc form;
    if (form.FormCreate() != TAForm_Pentaloc::Creacion_Completa) return runner::Fail("the main form was not created");
    form.resize(1000, 700);
    form.show();
    Atiende(200);
    TGuion g(form);
    for (std::string linea; std::getline(entrada, linea);) {
        // The first failing line ends the run, without the picture or the framepos lines.
        if (!g.Linea(linea, error)) return runner::Fail(error);
        // Lets posted commands take effect before the layout is printed; otherwise the line would
        // show the state before them.
        Atiende(100);
        // Blank lines and comments change nothing, so no layout line is printed for them.
        if (linea.find_first_not_of(" \t") != std::string::npos && linea[linea.find_first_not_of(" \t")] != '#')
            Imprime_Layout(form);
    }
    // The picture is taken before FormClose, while the frames still stand as the script left them.
    if (!salida.empty() && !form.grab().save(QString::fromStdString(salida))) return runner::Fail("cannot write " + salida);
    Imprime_Posiciones();
    form.FormClose();
    return 0;
}

const runner::Runner_Command dock_command("dock", Uso, Dock);

} // namespace
} // namespace zarvo_ui
