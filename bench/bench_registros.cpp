// Track logs: opening a raw NMEA log of about 100 MB (RMC, GGA, GSA and three GSV
// sentences a second) as a track. The log is written to the file named by
// ZARVO_NMEA_LOG when that file does not exist yet (else to a temporary one), so
// that bench/bench_registros.py times gpsbabel reading the same file to GPX in the
// same run.
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "data/Comanda_nmea.h"
#include "tracks/Vol_gps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uintmax_t Tamanyo_Log = 100u << 20;

std::string Sentencia(const char* formato, ...) __attribute__((format(printf, 1, 2)));
std::string Sentencia(const char* formato, ...)
{
    char cuerpo[256];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(cuerpo, sizeof cuerpo, formato, args);
    va_end(args);
    char suma[8];
    std::snprintf(suma, sizeof suma, "*%02X\r\n", TComandaNMEA::Checksum(cuerpo, -1));
    return std::string("$") + cuerpo + suma;
}

// A second of a receiver's output over a slow walk near 45 N 6 E.
void Escribe_Log(const std::string& ruta)
{
    std::ofstream f(ruta, std::ios::binary);
    std::uintmax_t escritos = 0;
    for (long s = 0; escritos < Tamanyo_Log; s++) {
        const int dia = int(1 + (s / 86400) % 28), hora = int(s / 3600 % 24), minuto = int(s / 60 % 60),
                  segundo = int(s % 60);
        const double lat = 45 + 1e-5 * double(s % 100000), lon = 6 + 1e-5 * std::sin(double(s) / 500);
        const int lat_g = int(lat), lon_g = int(lon);
        const double lat_m = (lat - lat_g) * 60, lon_m = (lon - lon_g) * 60;
        std::string t = Sentencia("GPRMC,%02d%02d%02d.00,A,%02d%07.4f,N,%03d%07.4f,E,1.2,45.0,%02d0321,,", hora,
                                  minuto, segundo, lat_g, lat_m, lon_g, lon_m, dia);
        t += Sentencia("GPGGA,%02d%02d%02d.00,%02d%07.4f,N,%03d%07.4f,E,1,08,0.9,%.1f,M,47.0,M,,", hora, minuto,
                       segundo, lat_g, lat_m, lon_g, lon_m, 500 + 0.1 * double(s % 1000));
        t += Sentencia("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,0.9,1.5");
        for (int g = 1; g <= 3; g++)
            t += Sentencia("GPGSV,3,%d,11,%02d,45,120,40,%02d,30,220,38,%02d,15,300,35,%02d,60,30,42", g, g * 4,
                           g * 4 + 1, g * 4 + 2, g * 4 + 3);
        f << t;
        escritos += t.size();
    }
}

std::string Log_Nmea()
{
    static const std::string ruta = [] {
        const char* pedido = std::getenv("ZARVO_NMEA_LOG");
        const std::string r = pedido ? pedido
                                     : (std::filesystem::temp_directory_path() /
                                        ("zarvo_bench_registros_" + std::to_string(::getpid()) + ".nmea"))
                                           .string();
        if (!std::filesystem::exists(r)) Escribe_Log(r);
        if (!pedido) std::atexit([] { std::filesystem::remove(Log_Nmea()); });
        DString e;
        if (Lista_Datums().Num_Datums() == 0) Lista_Datums().Lee(e);
        return r;
    }();
    return ruta;
}

void BM_AbreNMEA(benchmark::State& state)
{
    const TStringNomFitx ruta{DString(Log_Nmea().c_str())};
    int puntos = 0;
    for (auto _ : state) {
        TVolGPS v(nullptr);
        DString e;
        if (!v.Abre_Registro(ruta, e, nullptr)) state.SkipWithError(e.c_str());
        puntos = v.Num();
    }
    state.counters["points"] = puntos;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(ruta.c_str())));
}
BENCHMARK(BM_AbreNMEA)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
