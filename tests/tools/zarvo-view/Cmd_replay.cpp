// zarvo-view replay: the flights replayed on a viewer bound to no window, step by
// step with a given elapsed time, each step's clock, state and flight positions
// printed (and the view painted into numbered pictures with --frames).
// zarvo-view replay-page: the replay web page of the files to OUT.html without the
// name dialog, then the sampling and the state of the pictured view.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "drawing/Imagen_ig.h"
#include "flight/Animador.h"
#include "flight/Libro_de_vuelo.h"
#include "platform/gdi/Gdi_objetos.h"
#include "tracks/Vec_vuelos.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs flight replays without a window and prints figures that can be compared as text. Replay
// drives the viewer's TAnimador by hand: it starts it, advances it by a fixed time per step and
// has Imprime_Paso print the clock and positions after each advance. Replay_Page instead lets the
// viewer write its web page, then reads that page back to print the sampling found in it. Both
// parse their arguments first, call Instala_Libro_Vuelos before the viewer is made, and collect
// errors to report at the end, where one is enough for exit code 1.
constexpr const char* Uso_Replay = "[--speed N] [--same-start] [--steps K] [--step-ms MS] [--ff|--rew] "
                                   "[--frames DIR] [--size WxH] [--set SECTION/KEY=VALUE]... FILE...";
constexpr const char* Uso_Pagina = "[--size WxH] [--set SECTION/KEY=VALUE]... FILE... OUT.html";

bool Saca_Bandera(runner::Args& args, const std::string& nombre)
{
    // Only the first occurrence is removed; a repeated flag stays in args for the later parsing.
    // The return right after erase matters, since erase invalidates the iterator.
    for (auto i = args.begin(); i != args.end(); ++i)
        if (*i == nombre) {
            args.erase(i);
            return true;
        }
    return false;
}

// An option's number within [minimo, maximo]; the default when absent.
bool Saca_Numero(runner::Args& args, const char* nombre, double minimo, double maximo, double& valor,
                 std::string& error)
{
    std::string texto;
    if (!runner::Saca_Opcion(args, nombre, texto, error)) return false;
    if (texto.empty()) return true;
    // Both limits are accepted values, so --step-ms 0 passes and -1 is refused.
    if (!runner::Lee_Numero(texto, valor) || valor < minimo || valor > maximo) {
        error = std::string("bad argument ") + nombre + " " + texto;
        return false;
    }
    return true;
}

// The whole number a page's player variable is set to; 0 when absent.
long long Variable_Pagina(const std::string& texto, const std::string& nombre)
{
    const size_t i = texto.find("var " + nombre + " = ");
    // The 7 counts the characters of "var " and " = " around the name. For "var iSamplesPerTrack =
    // 250;" the name has 16, so reading starts 23 characters after the match, at "250", and atoll
    // stops at the semicolon.
    return i == std::string::npos ? 0 : std::atoll(texto.c_str() + i + nombre.size() + 7);
}

const char* Texto_Situacion(TAnimador::TSituacion s)
{
    switch (s) {
    case TAnimador::TSituacion::Esperando: return "waiting";
    case TAnimador::TSituacion::Volando: return "flying";
    case TAnimador::TSituacion::Aterrizado: return "landed";
    default: return "none";
    }
}

// The step line carries the clock of the followed flight, while each pos line carries that
// flight's own clock, so the two can differ. The number after pos is the index in Vuelos; indices
// that do not exist are skipped, which can leave gaps in the numbering.
void Imprime_Paso(TAnimador& a, TVecVuelos& vuelos, int paso)
{
    std::printf("step %d %.3f %d\n", paso, a.Tiempo_Vuelo(a.Seguido()).A_Segundos_1970(), a.Estado());
    for (int i = 0; i < vuelos.Vuelos.Num(); i++) {
        if (!vuelos.Vuelos.Existe(i)) continue;
        TPuntoCoord p;
        const TAnimador::TSituacion s = a.Situacion(i, p);
        if (s == TAnimador::TSituacion::Sin_Posicion) {
            std::printf("pos %d none\n", i);
            continue;
        }
        // The datum is changed before the coordinates are read, so the printed degrees are the
        // converted ones, latitude first.
        p.Cambia_Datum(-1, 0);
        std::printf("pos %d %.3f %.7f %.7f %s\n", i, a.Tiempo_Vuelo(i).A_Segundos_1970(), double(p.latitud),
                    double(p.longitud), Texto_Situacion(s));
    }
}

int Replay(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error, frames;
    // These defaults hold when the options are absent: 10 steps of 200 ms replay 2000 ms of
    // elapsed time. The step count is later cut to a whole number, so --steps 2.9 gives two.
    double velocidad = 10, pasos = 10, ms = 200;
    if (!view_runner::Prepara(resto, error) || !Saca_Numero(resto, "--speed", -1e6, 1e6, velocidad, error) ||
        !Saca_Numero(resto, "--steps", 0, 1e6, pasos, error) || !Saca_Numero(resto, "--step-ms", 0, 1e7, ms, error) ||
        !runner::Saca_Opcion(resto, "--frames", frames, error))
        return runner::Fail(error);
    const bool mismo = Saca_Bandera(resto, "--same-start");
    const bool rapido = Saca_Bandera(resto, "--ff"), atras = Saca_Bandera(resto, "--rew");
    view_runner::TOpciones o;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: replay ") + Uso_Replay);
    Instala_Libro_Vuelos();
    gdi::Pon_Familia_Fija("DejaVu Sans");
    // The speed and the time mode reach the animator through the shared configuration, so they are
    // written before the viewer is made and the replay started.
    ConfigGPS->Velocidad = velocidad;
    ConfigGPS->Animation_Time_Mode = mismo ? 1 : 0;

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    auto* animador = dynamic_cast<TAnimador*>(visor.Animador.get());
    if (!animador) return runner::Fail("no replay animator");
    // A failed start is recorded but does not return: step 0 is still printed and the exit code
    // becomes 1.
    if (!animador->Inicia()) errores.push_back("no flight to replay");
    if (rapido) animador->Avance_Rapido();
    if (atras) animador->Retrocede();
    if (!frames.empty()) std::filesystem::create_directories(frames);
    // Step 0 shows the state before any advance and gets no picture, so the first frame is
    // 001.png.
    Imprime_Paso(*animador, visor.Vuelos, 0);
    // Activo is tested before each advance, so the step in which the replay stops being active is
    // still printed and the loop ends after it.
    for (int k = 1; k <= int(pasos) && animador->Activo(); k++) {
        // The elapsed time is the given ms, not a measured one, so the time spent painting frames
        // does not enter into it.
        animador->Avanza(visor.Vista, true, ms);
        DString fallo;
        TImagenIG imagen;
        if (!frames.empty() && visor.Pinta_Imagen_Vista(imagen, fallo)) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "/%03d.png", k);
            if (!TVisor_ZarvoGPS::Guarda_Imagen(imagen, TStringNomFitx((frames + nombre).c_str()), fallo))
                errores.push_back(fallo.Std());
        }
        Imprime_Paso(*animador, visor.Vuelos, k);
    }
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

int Replay_Page(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    view_runner::TOpciones o;
    // Two names are the least that works: one file to open and the page to write. The last is
    // taken off the list below so that it is not opened as input.
    if (!view_runner::Lee_Opciones(resto, o, error) || o.ficheros.size() < 2)
        return runner::Fail(std::string("usage: replay-page ") + Uso_Pagina);
    const std::string salida = o.ficheros.back();
    o.ficheros.pop_back();
    Instala_Libro_Vuelos();
    gdi::Pon_Familia_Fija("DejaVu Sans");
    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    if (!visor.Escribe_Pagina_Web(TStringNomFitx(salida.c_str()))) errores.push_back("the page was not written");
    // The sampling as the page gives it to its player.
    std::ifstream f(salida, std::ios::binary);
    // If the page cannot be opened the text is empty, both variables read as 0 and the line
    // printed is "samples 0 step 0".
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The page holds milliseconds and the step is printed in whole seconds by integer division:
    // 2500 becomes 2.
    std::printf("samples %lld step %lld\n", Variable_Pagina(texto, "iSamplesPerTrack"),
                Variable_Pagina(texto, "iMillisecondsBetweenSamples") / 1000);
    view_runner::Imprime_Estado(visor, o);
    // The errors shown; the question before the player's images are replaced is
    // answered no.
    for (const auto& m : visor.Mensajes)
        if (m.estilo & Estilo_Error) errores.push_back(m.texto);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command replay("replay", Uso_Replay, Replay);
const runner::Runner_Command replay_page("replay-page", Uso_Pagina, Replay_Page);

} // namespace
