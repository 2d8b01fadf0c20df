// zarvo-map zone: a zone of the chart's image read as the view reads it, through
// the bitmap's viewer (tiles for large images), saved as a picture; then the layer
// read, the tiles read from the source, the substitutes drawn, the tile cache's
// bytes and the time. With --zones every line of a list is read in turn instead.
// --slow makes the source slow and remote: the zone of a remote source is read
// again as tiles arrive until it is complete, the first picture kept with --first.
// --sync reads every tile before the read returns, as synchronous paints do, and
// fails with the reason of a tile that could not be read.
// --disk makes the source leave every tile it reads in the disk cache, as remote
// sources do.

#include "Entorno_map.h"
#include "Entrada_lineas.h"

#include "drawing/Dibig_format.h"
#include "maps/raster/Cache_celdas_general.h"
#include "maps/raster/Cache_disco_raster.h"
#include "maps/raster/Visor_cache.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sys/resource.h>
#include <thread>

namespace {

const char* const Uso = "zone [--proj P] FILE (--src X,Y,W,H --size WxH [--slow MS] [--first F.png] [--sync] "
                        "[--disk] OUT.png | --zones LIST --size WxH)";
// How long a remote source's tiles are waited for.
constexpr int64_t Espera_Completa_Ms = 60000;

// The image's source made slow, or storing its tiles on disk.
class TFuentePrueba : public TVisorGrandesBitmaps {
public:
    TFuentePrueba(std::shared_ptr<TVisorGrandesBitmaps> o, int ms, bool disco)
        : origen_(std::move(o)), ms_(ms), disco_(disco)
    {
        ancho = origen_->ancho;
        alto = origen_->alto;
        colores_paleta = origen_->colores_paleta;
    }
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    int32_t Bits_Pixel() override { return origen_->Bits_Pixel(); }
    TTablaColores Retorna_Paleta(int& cuenta) override { return origen_->Retorna_Paleta(cuenta); }
    int32_t Modo_Stream() override { return 2; }
    bool Lee_Zona(const TRect& o, const TRect& d, TParamsSubTDib& p) override
    {
        if (ms_) std::this_thread::sleep_for(std::chrono::milliseconds(ms_));
        if (!origen_->Lee_Zona(o, d, p)) return false;
        if (disco_ && p.ruta_disco && p.destino) {
            TStringNomFitx ruta = *p.ruta_disco;
            ruta.Cambia_Extension("png");
            TDibIGformat copia;
            copia.Copia_De(*p.destino);
            DString e;
            p.guarda_disco = copia.Guarda(ruta.c_str(), e);
        }
        return true;
    }

private:
    std::shared_ptr<TVisorGrandesBitmaps> origen_;
    int ms_;
    bool disco_;
};

// Woken by every tile that arrives.
struct Llegadas {
    std::mutex m;
    std::condition_variable cv;
    int n = 0;
    static void Aviso(void* datos, double)
    {
        auto* l = static_cast<Llegadas*>(datos);
        {
            std::lock_guard<std::mutex> g(l->m);
            l->n++;
        }
        l->cv.notify_all();
    }
};

int64_t Ms_Desde(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
        .count();
}

struct Zona {
    TRect origen;
    int32_t w = 0, h = 0;
};

bool Lee_Zona(TDibIGformat& imagen, const Zona& z, TDibIGformat& salida, TParamsSubTDib& p)
{
    salida.Libera();
    p.destino = &salida;
    p.resultado = 0;
    return imagen.Lee_Zona(z.origen, TRect(0, 0, z.w, z.h), p);
}

bool Guarda(TDibIGformat& dib, const std::string& nombre, std::string& error)
{
    DString e;
    if (dib.Guarda(nombre.c_str(), e)) return true;
    error = e.Std();
    return false;
}

int Cmd_Zone(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string src, size, slow, zones, first, error;
    for (auto [nombre, valor] : {std::pair{"--src", &src},
                                 {"--size", &size},
                                 {"--slow", &slow},
                                 {"--zones", &zones},
                                 {"--first", &first}})
        if (!runner::Saca_Opcion(args, nombre, *valor, error)) return runner::Fail(error);
    const auto bandera = [&args](const char* nombre) {
        const auto i = std::find(args.begin(), args.end(), nombre);
        if (i == args.end()) return false;
        args.erase(i);
        return true;
    };
    const bool disco = bandera("--disk"), sincrono = bandera("--sync");
    std::replace(src.begin(), src.end(), ',', ' ');
    Zona z;
    double v[4] = {0, 0, 0, 0};
    if (std::sscanf(size.c_str(), "%dx%d", &z.w, &z.h) != 2 || z.w < 1 || z.h < 1 ||
        (zones.empty() && (runner::Numeros_Linea(src, v, 4) != 4 || v[2] < 1 || v[3] < 1)))
        return runner::Fail(std::string("usage: ") + Uso);
    const size_t ficheros = zones.empty() ? 2 : 1;
    TMapa mapa(nullptr);
    if (!map_runner::Abre(args, ficheros, Uso, mapa, error) || !map_runner::Carga(mapa, 1, error))
        return runner::Fail(error);
    if (!mapa.imagen) return runner::Fail("the chart has no image");
    TDibIGformat& imagen = *mapa.imagen;
    auto* cache = dynamic_cast<TVisorZarvoGPSFormat_Cache*>(imagen.Visor());
    if (!slow.empty() || disco) {
        if (!cache || cache->modo_entero)
            return runner::Fail("--slow and --disk need an image read by tiles");
        cache->visor_origen =
            std::make_shared<TFuentePrueba>(cache->visor_origen, std::atoi(slow.c_str()), disco);
        cache->remoto = !slow.empty();
        cache->cache_disco = disco && TDiskCacheRaster::Activa();
    }
    Llegadas llegadas;
    TAvisoTesela aviso{Llegadas::Aviso, &llegadas};
    TDibIGformat salida;
    const auto inicio = std::chrono::steady_clock::now();
    if (!zones.empty()) {
        std::ifstream lista(zones);
        std::string linea;
        int n = 0;
        while (std::getline(lista, linea)) {
            if (runner::Numeros_Linea(linea, v, 4) != 4) continue;
            z.origen =
                TRect(int32_t(v[0]), int32_t(v[1]), int32_t(v[0] + v[2]) - 1, int32_t(v[1] + v[3]) - 1);
            TParamsSubTDib p;
            if (!Lee_Zona(imagen, z, salida, p)) return runner::Fail("zone " + linea + ": " + p.error.Std());
            n++;
        }
        struct rusage uso;
        getrusage(RUSAGE_SELF, &uso);
        std::printf("zones %d ms %lld\nmemory %lld\nrss_kb %ld\n", n,
                    static_cast<long long>(Ms_Desde(inicio)), static_cast<long long>(Memoria_Cache_General()),
                    uso.ru_maxrss);
        return 0;
    }
    z.origen = TRect(int32_t(v[0]), int32_t(v[1]), int32_t(v[0] + v[2]) - 1, int32_t(v[1] + v[3]) - 1);
    const int64_t leidas = Cache_General().Lecturas(), sustitutas = Sustitutas_Dibujadas();
    TParamsSubTDib p;
    p.aviso = &aviso;
    p.multithread = !sincrono;
    if (!Lee_Zona(imagen, z, salida, p)) return runner::Fail(p.error.Std());
    if (sincrono && !p.error.Es_Vacia()) return runner::Fail("a tile failed: " + p.error.Std());
    const int64_t ms = Ms_Desde(inicio);
    std::printf("completeness %.3f\n", p.completitud);
    if (!first.empty() && !Guarda(salida, first, error)) return runner::Fail(error);
    // A remote source's tiles arrive later: the zone is read again after each until it is complete.
    while (!sincrono && cache && cache->remoto && p.completitud < 1.0) {
        if (Ms_Desde(inicio) > Espera_Completa_Ms) return runner::Fail("the zone's tiles did not all arrive");
        {
            std::unique_lock<std::mutex> lk(llegadas.m);
            llegadas.cv.wait_for(lk, std::chrono::milliseconds(200));
        }
        if (!Lee_Zona(imagen, z, salida, p)) return runner::Fail(p.error.Std());
        std::printf("completeness %.3f\n", p.completitud);
    }
    if (cache && !cache->modo_entero) {
        const double escala = double(z.origen.Width() + 1) / z.w;
        std::printf("layer %d\n", cache->Capa_De_Escala(escala));
    }
    std::printf("tiles %lld\nsubstitutes %lld\nmemory %lld\nms %lld\n",
                static_cast<long long>(Cache_General().Lecturas() - leidas),
                static_cast<long long>(Sustitutas_Dibujadas() - sustitutas),
                static_cast<long long>(Memoria_Cache_General()), static_cast<long long>(ms));
    if (!Guarda(salida, args[1], error)) return runner::Fail(error);
    return 0;
}

runner::Runner_Command c("zone", Uso, Cmd_Zone);

} // namespace
