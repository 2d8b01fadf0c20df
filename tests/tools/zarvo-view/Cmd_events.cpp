// zarvo-view events SCRIPT FILE... [OUT.png]: the 2-D map frame of the main window,
// offscreen, with the files opened; the script's gestures go to the frame's paint
// box as mouse events and through the map's key handling, one line at a time:
//   press X Y [alt|ctrl|shift]     move X Y [left] [ctrl]     release X Y [shift|ctrl]
//   dblclick X Y     key KEY [shift] [ctrl] [alt]     wheel X Y DELTA     cmd ID[=TEXT]
//   mode MODO_RATON (the tool mode, as the track editor sets it: 17)     wait MS
//   edit-track (the selected track edited, as command 762 does)
// (wait: the windows stay up that long, for a screenshot; --windows shows the
// viewer's own windows, as the route alternatives' list, as the program does).
// (KEY a Qt key name: Space, PageUp, Escape, F7, A ...). Then the state lines, the
// tool line "mode MODO_RATON TOOL", "selected TYPE NAME SUBINDEX" or "selected none",
// "measure TEXT" after a finished measurement, "rect TEXT" after the rectangle
// selector ended (line breaks as " | ") and, while a polyline set is edited, "edit
// polylines N current I vertex V", "edit points P" (of the current line) and
// "alternatives N submode S", and for an edited track "track points N"; OUT.png
// holds the frame's last picture and --save OUT writes the edited vector map by
// OUT's extension.
#include "Entorno_view.h"
#include "Estado_visor.h"
#include "Runner.h"

#include "app/mainwindow/Teclas_mapa.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Listas_comandas.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "base/Vector_comandas.h"
#include "data/forms/Instala_data_forms.h"
#include "base/Nom_fitx.h"
#include "maps/vector/Mapa_vectorial.h"
#include "platform/ui/Aplicacion_ui.h"
#include "platform/ui/Teclas_virtuales.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QMouseEvent>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* Uso =
    "SCRIPT [--size WxH] [--set SECTION/KEY=VALUE]... [--windows] FILE... [OUT.png] [--save OUT]";
constexpr int Espera_Maxima_Ms = 20000;

// Sizes the frame so that its paint box gets the size asked for.
void Ajusta_Marco(TFrame_2D& marco, int ancho, int alto)
{
    for (int i = 0; i < 3; i++) {
        QApplication::processEvents();
        const QSize caja = marco.PaintBox()->size();
        if (caja.width() == ancho && caja.height() == alto) return;
        marco.resize(marco.width() + ancho - caja.width(), marco.height() + alto - caja.height());
    }
    QApplication::processEvents();
}

// Runs the posted messages until no repaint waits.
void Espera_Pintado(TFrame_2D& marco)
{
    QElapsedTimer reloj;
    reloj.start();
    do QApplication::processEvents(QEventLoop::AllEvents, 20);
    while (marco.Repintado_Pedido && reloj.elapsed() < Espera_Maxima_Ms);
}

Qt::KeyboardModifiers Modificadores(std::istringstream& resto)
{
    Qt::KeyboardModifiers m;
    for (std::string w; resto >> w;) {
        if (w == "shift") m |= Qt::ShiftModifier;
        else if (w == "ctrl") m |= Qt::ControlModifier;
        else if (w == "alt") m |= Qt::AltModifier;
    }
    return m;
}

void Envia_Raton(QWidget* caja, QEvent::Type tipo, int x, int y, Qt::MouseButton boton, Qt::MouseButtons botones,
                 Qt::KeyboardModifiers mods)
{
    const QPointF local(x, y);
    QMouseEvent e(tipo, local, caja->mapToGlobal(local), boton, botones, mods);
    QApplication::sendEvent(caja, &e);
}

class TGuion {
public:
    TGuion(TFrame_2D& marco, TDatos_Ruvarovevov& visor) : marco_(marco), visor_(visor)
    {
        teclas_.visor = &visor;
        teclas_.marco = &marco;
        teclas_.ejecuta = [this](int id, const char* parametro) { Comanda(id, parametro); };
        teclas_.en_menu = En_Menu_Principal;
        teclas_.cancela = [this] { Cancela_Mapa(visor_, marco_); };
    }

    // One line; false with the error text.
    bool Ejecuta(const std::string& linea, std::string& error)
    {
        std::istringstream in(linea);
        std::string orden;
        if (!(in >> orden) || orden[0] == '#') return true;
        QWidget* caja = marco_.PaintBox();
        int x = 0, y = 0;
        const bool con_punto = orden == "press" || orden == "move" || orden == "release" || orden == "dblclick" ||
                               orden == "wheel";
        if (con_punto && !(in >> x >> y)) {
            error = "bad line: " + linea;
            return false;
        }
        if (orden == "press" || orden == "release") {
            const bool pulsa = orden == "press";
            Envia_Raton(caja, pulsa ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, x, y, Qt::LeftButton,
                        pulsa ? Qt::LeftButton : Qt::NoButton, Modificadores(in));
            izquierdo_ = pulsa;
        } else if (orden == "move") {
            Qt::MouseButtons botones = izquierdo_ ? Qt::LeftButton : Qt::NoButton;
            Qt::KeyboardModifiers mods;
            for (std::string w; in >> w;) {
                if (w == "left") botones = Qt::LeftButton;
                else if (w == "ctrl") mods |= Qt::ControlModifier;
            }
            Envia_Raton(caja, QEvent::MouseMove, x, y, Qt::NoButton, botones, mods);
        } else if (orden == "dblclick") {
            Envia_Raton(caja, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton, {});
            Envia_Raton(caja, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, {});
        } else if (orden == "key") {
            std::string nombre;
            in >> nombre;
            bool ok = false;
            const int qt = QMetaEnum::fromType<Qt::Key>().keyToValue(("Key_" + nombre).c_str(), &ok);
            const int tecla = ok ? ui::Tecla_Virtual(qt) : 0;
            if (!tecla) {
                error = "unknown key " + nombre;
                return false;
            }
            const Qt::KeyboardModifiers mods = Modificadores(in);
            Tecla_Pulsada(teclas_, tecla, mods);
            Tecla_Soltada(teclas_, tecla, mods);
        } else if (orden == "wheel") {
            int delta = 0;
            if (!(in >> delta)) {
                error = "bad line: " + linea;
                return false;
            }
            Rueda_Mapa(visor_, TPointIG(x, y), -delta);
        } else if (orden == "wait") {
            int ms = 0;
            in >> ms;
            QElapsedTimer reloj;
            reloj.start();
            while (reloj.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
        } else if (orden == "mode") {
            if (!(in >> visor_.Modo_Raton)) {
                error = "bad line: " + linea;
                return false;
            }
        } else if (orden == "edit-track") {
            // The selected track edited from its first point, as command 762 does.
            visor_.Empieza_Edicion_Track(dynamic_cast<TVolGPS*>(visor_.Seleccionado), 0);
        } else if (orden == "cmd") {
            std::string item;
            in >> item;
            const size_t igual = item.find('=');
            double id = 0;
            if (!runner::Lee_Numero(item.substr(0, igual), id)) {
                error = "bad line: " + linea;
                return false;
            }
            const std::string texto = igual == std::string::npos ? std::string() : item.substr(igual + 1);
            Comanda(int(id), igual == std::string::npos ? nullptr : texto.c_str());
        } else {
            error = "unknown line: " + linea;
            return false;
        }
        Espera_Pintado(marco_);
        return true;
    }

private:
    void Comanda(int id, const char* parametro)
    {
        visor_.Ejecuta_Comanda_Elemento(id, visor_.Seleccionado, 0, parametro);
    }

    TFrame_2D& marco_;
    TDatos_Ruvarovevov& visor_;
    TContextoTeclas teclas_;
    bool izquierdo_ = false;
};

std::string Una_Linea(std::string texto)
{
    std::string r;
    for (size_t i = 0; i < texto.size(); i++) {
        if (texto[i] == '\r') continue;
        if (texto[i] == '\n') r += " | ";
        else r += texto[i];
    }
    return r;
}

void Imprime_Resultado(TDatos_Ruvarovevov& visor)
{
    std::printf("mode %d %d\n", int(visor.Modo_Raton), int(visor.Interfaz().modo));
    if (TElementoGPS* e = visor.Seleccionado) {
        DString nombre;
        e->Retorna_Nombre(nombre);
        std::printf("selected %d %s %d\n", int(e->Tipo()), nombre.c_str(), visor.Indice_Seleccion[0]);
    } else {
        std::printf("selected none\n");
    }
    if (visor.Linea_Medicion.Estado == TLineaMedicionDistancia::Acabada) {
        DString texto;
        visor.Linea_Medicion.Texto(texto, true);
        std::printf("measure %s\n", Una_Linea(texto.c_str()).c_str());
    }
    DString rect;
    if (visor.Selector_Rect && visor.Acaba_Selector_Rect(rect)) std::printf("rect %s\n", Una_Linea(rect.c_str()).c_str());
    if (TCjtoPolilineasCoords* c = visor.Poligonos_Editados) {
        const int puntos = c->Existe(c->linea_sel) ? c->Polilinea(c->linea_sel).puntos.Num() : 0;
        std::printf("edit polylines %d current %d vertex %d\n", c->Num_Polilineas(), c->linea_sel, c->punto_sel);
        std::printf("edit points %d\n", puntos);
        std::printf("alternatives %d submode %d\n", visor.Alternativas_Ruta ? visor.Alternativas_Ruta->Num() : 0,
                    int(visor.Modo_Edicion));
    }
    if (TVolGPS* track = visor.Track_Editado()) std::printf("track points %d\n", track->Num());
}

// The vector map whose set is edited, saved by the file's extension.
bool Guarda_Editado(TDatos_Ruvarovevov& visor, const std::string& fichero, std::string& error)
{
    for (int i = 0; i < visor.Cjto_Charts->Num(); i++) {
        TInterfazMapa* chart = visor.Cjto_Charts->Chart(i);
        auto* mapa = chart ? dynamic_cast<TMapaVectorial*>(chart->Retorna_Mapa_Vectorial()) : nullptr;
        if (!mapa || &mapa->polilineas != visor.Poligonos_Editados) continue;
        DString e;
        if (mapa->Guarda_Como(TStringNomFitx(fichero.c_str()), e, nullptr)) return true;
        error = e.Std();
        return false;
    }
    error = "no vector map is edited";
    return false;
}

int Events(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    if (resto.empty()) return runner::Fail(std::string("usage: events ") + Uso);
    const std::string guion = resto[0];
    int ancho = 800, alto = 600;
    std::vector<std::string> ficheros;
    std::string salida, guardar;
    for (size_t i = 1; i < resto.size(); i++) {
        const std::string& a = resto[i];
        if (a == "--size") {
            double w = 0, h = 0;
            if (i + 1 >= resto.size() || !runner::Lee_Par(resto[++i], 'x', w, h) || w < 16 || h < 16 || w > 8000 ||
                h > 8000)
                return runner::Fail("bad argument --size");
            ancho = int(w);
            alto = int(h);
        } else if (a == "--windows") {
            Instala_Data_Forms();
        } else if (a == "--save" && i + 1 < resto.size()) {
            guardar = resto[++i];
        } else if (a.rfind("--", 0) == 0) {
            return runner::Fail("unknown option " + a);
        } else if (a.size() > 4 && a.compare(a.size() - 4, 4, ".png") == 0) {
            salida = a;
        } else {
            ficheros.push_back(a);
        }
    }
    std::ifstream in(guion);
    if (!in) return runner::Fail("cannot open " + guion);
    if (ficheros.empty()) return runner::Fail(std::string("usage: events ") + Uso);

    // The command lists of the program: the keys and the main menu.
    DString error_lista;
    for (int i = 0; i < Num_Listas_Comandas; ++i) Lista_Comandas(i).Carga(error_lista);

    static int argc = 1;
    static char nombre[] = "zarvo-view";
    static char* argv[] = {nombre, nullptr};
    ui::Crea_Aplicacion(argc, argv);
    QWidget ventana;
    TFrame_2D marco(&ventana);
    TDatos_Ruvarovevov visor(&ventana);
    marco.Inicializa(&visor);
    marco.Muestra_Scrolls(false);
    ventana.show();
    marco.show();
    Ajusta_Marco(marco, ancho, alto);

    std::vector<std::string> errores;
    for (const std::string& f : ficheros)
        if (!visor.Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr))
            errores.push_back("cannot open " + f);
    visor.Repinta_Todo(&Modo_Repintado_Total);
    Espera_Pintado(marco);

    TGuion g(marco, visor);
    for (std::string linea; std::getline(in, linea);)
        if (!g.Ejecuta(linea, error)) return runner::Fail(error);
    Espera_Pintado(marco);

    runner::Imprime_Estado_Visor(visor, visor.Interfaz(), marco.Ancho_Pintado, marco.Alto_Pintado);
    Imprime_Resultado(visor);
    if (!salida.empty() && !marco.Buffer().save(QString::fromStdString(salida)))
        errores.push_back("cannot write " + salida);
    if (!guardar.empty() && !Guarda_Editado(visor, guardar, error)) errores.push_back(error);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command events_command("events", Uso, Events);

} // namespace
