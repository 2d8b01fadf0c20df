// debug: runs a script under the stepping debugger with a window without Qt. Each
// pause prints "pause START END" and the variables as the window lists them
// ("var NAME VALUE", table order); the pause is answered with Step (with --bp: Run,
// after the breakpoints of the statements starting at the offsets are set) until N
// pauses were shown, then with Stop; with N 0 the run goes freely to its end. --stop-after MS stops the run after that time
// instead. With --play the first pause is answered with Play and the run goes on by
// itself, shown once per expression, until N pauses were shown. At the end: "end", or
// "error: TEXT".
#include "Enlace_app.h"
#include "Runner.h"
#include "Ventana_falsa.h"

#include <algorithm>
#include <cstdio>

namespace {

int Debug(const runner::Args& argumentos)
{
    const char* const uso = "usage: debug FILE|- --steps N [--bp OFFSET]... [--play] [--stop-after MS]";
    runner::Args args = argumentos;
    std::string pasos, espera, bp, error;
    std::vector<int32_t> bps;
    double n = 0, ms = 0, v = 0;
    if (!runner::Saca_Opcion(args, "--steps", pasos, error) || !runner::Saca_Opcion(args, "--stop-after", espera, error))
        return runner::Fail(error);
    while (true) {
        if (!runner::Saca_Opcion(args, "--bp", bp, error)) return runner::Fail(error);
        if (bp.empty()) break;
        if (!runner::Lee_Numero(bp, v) || v < 0) return runner::Fail(uso);
        bps.push_back(int32_t(v));
    }
    if ((pasos.empty() && espera.empty()) || (!pasos.empty() && (!runner::Lee_Numero(pasos, n) || n < 0)) ||
        (!espera.empty() && (!runner::Lee_Numero(espera, ms) || ms < 0)))
        return runner::Fail(uso);
    const auto con_play = std::find(args.begin(), args.end(), "--play");
    const bool play = con_play != args.end();
    if (play) args.erase(con_play);
    DString texto;
    if (!script_runner::Script_De(args, uso, texto, error)) return runner::Fail(error);

    TVentanaFalsa ventana;
    TDepuradorScript depurador(ventana);
    // The tree the breakpoints point into lives as long as the run.
    TTokenCS arbol;
    if (!bps.empty()) {
        try {
            Analiza_Script(texto.c_str(), arbol);
        } catch (const TXErrorScript& e) {
            return runner::Fail(e.mensaje.c_str());
        }
        depurador.breakpoints.Actualiza_Breakpoints(arbol);
        for (int32_t o : bps)
            if (!depurador.breakpoints.Alterna(o)) return runner::Fail("no statement starts at " + std::to_string(o));
    }
    const bool corre = !bps.empty() || !espera.empty() || n == 0;
    int pausas = 0;
    ventana.al_pausar = [&](int32_t inicio, int32_t fin) {
        std::printf("pause %d %d\n", inicio, fin);
        for (int i = 0; i < depurador.Script()->Variables().Num(); i++) {
            const TVarZarvoScript& var = depurador.Script()->Variables().Elem(i);
            std::printf("var %s %s\n", var.nombre.c_str(), var.Texto().c_str());
        }
        if (++pausas >= n && espera.empty()) depurador.Stop();
        else if (play && pausas == 1) depurador.Play(nullptr);
        else if (play) return;
        else if (corre) depurador.Run(nullptr);
        else depurador.Step(nullptr);
    };
    if (corre) depurador.Run(texto.c_str());
    else depurador.Step(texto.c_str());
    const auto limite = espera.empty() ? std::chrono::milliseconds(600000) : std::chrono::milliseconds(int(ms));
    if (!ventana.Procesa([&] { return ventana.terminado; }, limite)) depurador.Stop();
    ventana.Procesa([&] { return ventana.terminado; });
    std::fflush(stdout);
    if (!ventana.error_fin.empty()) return runner::Fail(ventana.error_fin);
    std::printf("end\n");
    return 0;
}

runner::Runner_Command debug("debug", "FILE|- --steps N [--bp OFFSET]... [--play] [--stop-after MS]", Debug);

} // namespace
