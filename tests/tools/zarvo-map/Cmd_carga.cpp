// zarvo-map load: a chart's data loaded as the chart set loads them, then what the
// chart holds: its events in order, image size and depth, the memory it takes and
// the estimate it gave before loading, and its loaded mark. With --thread the chart's
// own thread loads it; --turn DEG then has the thread turn the image as a view
// turned by DEG degrees does. --race N loads, turns and closes the chart N times in
// its thread without waiting, for the thread checkers.

#include "Entorno_map.h"

#include "drawing/Dib_ig.h"
#include "maps/raster/Thread_girar_chart.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

const char* const Uso = "load [--thread [--turn DEG]] [--race N] FILE";
constexpr auto Limite_Espera = std::chrono::seconds(60);

// The chart's events in order, from whichever thread sends them.
class TEventosRecogidos : public TInterfazEventosChart {
public:
    struct TEvento {
        int codigo;
        std::string texto;
    };

    void Notifica(int codigo, const void* argumento) override
    {
        std::lock_guard<std::mutex> l(m_);
        const char* texto = codigo == 2 ? static_cast<const char*>(argumento) : nullptr;
        eventos_.push_back({codigo, texto ? texto : ""});
        cv_.notify_all();
    }

    // Waits for an end event (2 or 3) past the first `desde` events.
    bool Espera_Fin(size_t desde)
    {
        std::unique_lock<std::mutex> l(m_);
        return cv_.wait_for(l, Limite_Espera, [&] {
            return std::any_of(eventos_.begin() + std::min(desde, eventos_.size()), eventos_.end(),
                               [](const TEvento& e) { return e.codigo == 2 || e.codigo == 3; });
        });
    }

    std::vector<TEvento> Eventos()
    {
        std::lock_guard<std::mutex> l(m_);
        return eventos_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<TEvento> eventos_;
};

bool Lee_Numero(const std::string& texto, double& valor)
{
    char* fin = nullptr;
    valor = std::strtod(texto.c_str(), &fin);
    return fin != texto.c_str() && !*fin && std::isfinite(valor);
}

double Radianes(double grados)
{
    return grados * M_PI / 180;
}

// Loads, turns and closes in the chart's thread without waiting for it, then leaves
// the chart to its destructor while its thread works.
int Carreras(TMapa& mapa, int vueltas)
{
    TEventosRecogidos eventos;
    mapa.Pon_Eventos(&eventos);
    DString error;
    bool falta = false;
    for (int i = 0; i < vueltas; i++) {
        const size_t antes = eventos.Eventos().size();
        // A reload stops the running load or turn first.
        if (!mapa.Carga(2, error, falta, 0, nullptr)) return runner::Fail(error.Std());
        mapa.hilo->Pide_Girar(Radianes(10 + i), "race");
        if (i % 2) {
            eventos.Espera_Fin(antes);
            mapa.Prepara_Giro(Radianes(20 + i), true, true, nullptr);
        }
        mapa.Retorna_Memoria(false);
        if (i % 3 == 0) mapa.Cierra_Bitmap();
    }
    if (!mapa.Carga(2, error, falta, 0, nullptr)) return runner::Fail(error.Std());
    std::printf("raced %d\n", vueltas);
    return 0;
}

int Cmd_Load(const runner::Args& dados)
{
    runner::Args args = dados;
    const auto hilo = std::find(args.begin(), args.end(), "--thread");
    const bool en_hilo = hilo != args.end();
    if (en_hilo) args.erase(hilo);
    std::string giro, carreras, error;
    if (!runner::Saca_Opcion(args, "--turn", giro, error) || !runner::Saca_Opcion(args, "--race", carreras, error))
        return runner::Fail(error);
    double grados = 0, vueltas = 0;
    if (!giro.empty() && (!en_hilo || !Lee_Numero(giro, grados)))
        return runner::Fail("--turn takes an angle in degrees, with --thread");
    if (!carreras.empty() && (!Lee_Numero(carreras, vueltas) || vueltas < 1))
        return runner::Fail("--race takes a number of rounds");
    TMapa mapa(nullptr);
    if (!map_runner::Abre(args, 1, Uso, mapa, error)) return runner::Fail(error);
    if (!carreras.empty()) return Carreras(mapa, int(vueltas));
    const int64_t estimacion = mapa.Retorna_Memoria(true);
    TEventosRecogidos eventos;
    mapa.Pon_Eventos(&eventos);
    // At once the chart is also marked loaded; its own thread is asked for the load alone.
    if (!map_runner::Carga(mapa, en_hilo ? 2 : (1 | 4), error)) return runner::Fail(error);
    if (en_hilo && !eventos.Espera_Fin(0)) return runner::Fail("the chart's thread did not end its load");
    const size_t tras_carga = eventos.Eventos().size();
    if (!giro.empty()) {
        if (mapa.Prepara_Giro(Radianes(grados), true, true, nullptr))
            return runner::Fail("the turn was not handed to the chart's thread");
        if (!eventos.Espera_Fin(tras_carga)) return runner::Fail("the chart's thread did not end its turn");
    }
    for (const auto& e : eventos.Eventos())
        std::printf(e.texto.empty() ? "event %d\n" : "event %d %s\n", e.codigo, e.texto.c_str());
    std::printf("size %d %d\nbits %d\nmemory %lld\nestimate %lld\nloaded %d\n", int(mapa.ancho),
                int(mapa.alto), int(mapa.bits_pixel), static_cast<long long>(mapa.Retorna_Memoria(false)),
                static_cast<long long>(estimacion), mapa.cargado ? 1 : 0);
    if (!giro.empty()) {
        TBloqueoImagen bloqueo(mapa);
        if (!mapa.imagen_dibujada) return runner::Fail("the thread left no turned image");
        std::printf("turned %d %d\n", int(mapa.imagen_dibujada->Retorna_Ancho()),
                    int(mapa.imagen_dibujada->Alto_Absoluto()));
    }
    return 0;
}

runner::Runner_Command c("load",
                         "[--thread [--turn DEG]] [--race N] FILE  (out: event CODE [TEXT]..., size W H, "
                         "bits B, memory BYTES, estimate BYTES (before loading), loaded 0|1, turned W H; "
                         "--race: raced N)",
                         Cmd_Load);

} // namespace
