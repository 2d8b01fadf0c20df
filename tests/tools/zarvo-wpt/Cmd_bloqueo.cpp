// zarvo-wpt hold-stress and hold-nested: writer and reader holds of several threads
// on one element, checked for a writer beside any other holder.
#include "Entorno_wpt.h"
#include "Runner.h"

#include "base/Warnings.h"
#include "data/Elemento_gps.h"
#include "data/Thread_block_elem.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

// At file level because the callback is registered with a null context, and atomic because holds
// on several threads may raise warnings.
std::atomic<int> avisos{0};

// Other warning codes are ignored, so the total covers only the two that the element's hold gives.
void Cuenta_Avisos(void*, int32_t code, const char*, int32_t)
{
    if (code == TThreadBlockElem::Aviso_Escritor || code == TThreadBlockElem::Aviso_Lector) avisos++;
}

// Shared by all threads of one run. The atomics are the check itself and work even if the hold
// fails.
struct TEstado {
    TElementoGPS elemento{Tipo_Track, nullptr};
    std::atomic<int> escribiendo{0}, leyendo{0};
    std::atomic<long> escrituras{0}, lecturas{0}, violaciones{0};
    std::atomic<bool> parar{false};
    long dato = 0; // written only under a writer hold: a data race if the hold fails
};

// fetch_add gives the count before the increase, so anything but 0 means a second writer. Writers
// and readers both raise their own count before looking at the other's, so when two overlap inside
// the hold at least one sees it.
void Escritor(TEstado& s)
{
    while (!s.parar) {
        TThreadBlockElem hold(&s.elemento, true);
        if (s.escribiendo.fetch_add(1) != 0 || s.leyendo.load() != 0) s.violaciones++;
        s.dato++;
        s.escrituras++;
        // Lowered while the hold still lasts, as `hold` ends with the loop body; lowering it later
        // would report false violations.
        s.escribiendo--;
    }
}

void Lector(TEstado& s)
{
    long visto = 0;
    while (!s.parar) {
        TThreadBlockElem hold(&s.elemento, false);
        s.leyendo++;
        if (s.escribiendo.load() != 0) s.violaciones++;
        visto += s.dato;
        s.lecturas++;
        s.leyendo--;
    }
    (void)visto;
}

// Violations do not change the exit code; the caller has to read them from the printed line. Up to
// 256 threads are accepted in total, such as 100 writers with 156 readers.
int Estres(const runner::Args& args)
{
    int escritores, lectores;
    if (args.size() != 3 || !wpt_runner::Entero(args[0], escritores) ||
        !wpt_runner::Entero(args[1], lectores) || escritores < 0 || lectores < 0 ||
        escritores + lectores > 256)
        return runner::Fail("usage: hold-stress WRITERS READERS SECONDS");
    const double segundos = std::strtod(args[2].c_str(), nullptr);
    CallbackWarnings().Pon_Callback(Cuenta_Avisos, nullptr);
    TEstado s;
    std::vector<std::thread> hilos;
    for (int i = 0; i < escritores; i++) hilos.emplace_back(Escritor, std::ref(s));
    for (int i = 0; i < lectores; i++) hilos.emplace_back(Lector, std::ref(s));
    std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
    s.parar = true;
    // All threads must end before the totals are printed and before `s`, which they use by
    // reference, goes away.
    for (std::thread& h : hilos) h.join();
    std::printf("writes %ld\treads %ld\tviolations %ld\twarnings %d\n", s.escrituras.load(),
                s.lecturas.load(), s.violaciones.load(), avisos.load());
    return 0;
}

// Takes a writer hold while the same thread has a reader hold on the element, and prints the
// milliseconds that took and the warnings counted.
int Anidado(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: hold-nested");
    CallbackWarnings().Pon_Callback(Cuenta_Avisos, nullptr);
    TElementoGPS elemento(Tipo_Track, nullptr);
    TThreadBlockElem lectura(&elemento, false);
    const auto inicio = Reloj::now();
    TThreadBlockElem escritura(&elemento, true);
    const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
    std::printf("%.3f\t%d\n", ms, avisos.load());
    return 0;
}

runner::Runner_Command hold_stress_command("hold-stress", "WRITERS READERS SECONDS", Estres);
runner::Runner_Command hold_nested_command("hold-nested", "", Anidado);

} // namespace
