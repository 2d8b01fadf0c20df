// The tiled viewers: layers, pins and filters, the general tile cache and its
// readers, zone reads from tiles and the cached viewer.

#include "Fuente_prueba.h"

#include "base/Matrix3.h"
#include "base/Monitor_proc.h"
#include "base/Warnings.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Cache_celdas_general.h"
#include "maps/raster/Visor_cache.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using Opciones = TVisorZarvoGPSFormat_Cache::TOpciones;

// Tiles of a remote source are queued for the readers.
Opciones Remota()
{
    Opciones o;
    o.remoto = true;
    return o;
}

// Warnings reported during a test; the repeat filter is kept out of the way by a
// clock that jumps at every report.
class Avisos {
public:
    Avisos()
    {
        CallbackWarnings().Pon_Reloj(Reloj);
        CallbackWarnings().Pon_Callback(Guarda, this);
    }
    ~Avisos() { CallbackWarnings().Pon_Callback(nullptr, nullptr); }
    std::vector<int32_t> Codigos()
    {
        std::lock_guard<std::mutex> g(m_);
        return codigos_;
    }
    std::string Texto(int32_t codigo)
    {
        std::lock_guard<std::mutex> g(m_);
        for (size_t i = 0; i < codigos_.size(); i++)
            if (codigos_[i] == codigo) return textos_[i];
        return {};
    }

private:
    static double Reloj()
    {
        static std::atomic<int64_t> t{0};
        return double(t += 1000);
    }
    static void Guarda(void* o, int32_t codigo, const char* texto, int32_t)
    {
        auto* a = static_cast<Avisos*>(o);
        std::lock_guard<std::mutex> g(a->m_);
        a->codigos_.push_back(codigo);
        a->textos_.push_back(texto);
    }
    std::mutex m_;
    std::vector<int32_t> codigos_;
    std::vector<std::string> textos_;
};

// A cached viewer over a test source, with a cache of its own.
struct Montaje {
    TCacheCeldas_GENERAL cache;
    TFuentePrueba* fuente;
    std::unique_ptr<TVisorZarvoGPSFormat_Cache> visor;

    Montaje(int32_t w, int32_t h, Opciones o = {})
    {
        auto f = std::make_unique<TFuentePrueba>(w, h);
        fuente = f.get();
        visor = std::make_unique<TVisorZarvoGPSFormat_Cache>(std::move(f), o);
        visor->cache_celdas = &cache;
        DString e;
        EXPECT_TRUE(visor->Abre("prueba.src", e, 1)) << e.c_str();
    }
    TCapaRaster_BASE* Capa(size_t i) { return visor->Capas()[i].get(); }
};

// Queues tile (0, 0) of layer 0, pinned, and waits until its read has begun and is held.
void Lectura_Retenida(Montaje& m, TParamsSubTDib& cola, TBlockerCelda& pin)
{
    m.fuente->Retiene();
    m.cache.Busca_o_Crea(m.Capa(0), 0, 0, cola, pin);
    m.fuente->Espera_Comienzo();
}

// Reads the zone (source pixels, right and bottom excluded) at the size into a new bitmap.
bool Lee(TVisorZarvoGPSFormat_Cache& v, TRect zona, int32_t w, int32_t h, TDibIG& dib, TParamsSubTDib& p)
{
    p.destino = &dib;
    return v.Lee_Zona(TRect(zona.left, zona.top, zona.right - 1, zona.bottom - 1), TRect(0, 0, w, h), p);
}

TEST(TeselasModelo, CapasCuentanSusCeldasEnSesentaYCuatroBits)
{
    struct Caso {
        int64_t lado, celda, celdas;
    } casos[] = {{513, 256, 3}, {300, 256, 2}, {256, 256, 1},
                 {-1, 256, 0},  {0, 64, 0},    {int64_t(1) << 40, 1, int64_t(1) << 40}};
    for (const Caso& c : casos) EXPECT_EQ(Numero_Celdas(c.lado, c.celda), c.celdas) << c.lado;
    Montaje m(513, 300, {256, 256});
    // The source is small enough to be whole: the layer is made by hand.
    TCapaRaster_BASE capa(m.visor.get());
    capa.Pon_Tamano(513, 300);
    EXPECT_EQ(capa.columnas, 3);
    EXPECT_EQ(capa.filas, 2);
    TCapaRaster_BASE otra(m.visor.get());
    EXPECT_GT(otra.serie, capa.serie);
}

TEST(TeselasModelo, CeldasDeLadoFueraDeRangoSeRechazan)
{
    for (int32_t lado : {0, -5, 4097}) {
        TVisorZarvoGPSFormat_Cache v(std::make_unique<TFuentePrueba>(5000, 5000), {lado, 256});
        DString e;
        EXPECT_FALSE(v.Abre("x", e, 1)) << lado;
        EXPECT_STREQ(e.c_str(), "Bad tile size");
    }
    TVisorZarvoGPSFormat_Cache v(std::make_unique<TFuentePrueba>(5000, 5000), {4096, 1});
    DString e;
    EXPECT_TRUE(v.Abre("x", e, 1));
}

TEST(TeselasModelo, PinsCuentanYAvisanDelMalUso)
{
    Avisos avisos;
    TCeldaRaster_BASE c;
    TBlockerCelda pin(&c);
    EXPECT_EQ(c.blocked_use, 1);
    pin.Libera();
    pin.Libera();
    EXPECT_EQ(c.blocked_use, 0);
    EXPECT_TRUE(avisos.Codigos().empty());
    TCeldaRaster_BASE d;
    pin.Block(&c);
    pin.Block(&d);
    EXPECT_EQ(avisos.Codigos(), std::vector<int32_t>{1211});
    pin.Libera();
    // A count already at 0 is reported and left alone.
    TBlockerCelda mal(&c);
    c.blocked_use = 0;
    mal.Libera();
    EXPECT_EQ(c.blocked_use, 0);
    EXPECT_EQ(avisos.Codigos().back(), 1210);
}

TEST(TeselasModelo, ColorTransparenteReusaSuFiltro)
{
    Montaje m(5000, 5000);
    m.visor->Pon_Color_Transparente(Color_RGB(1, 2, 3), 4);
    TFiltroDib* primero = m.visor->filtro;
    m.visor->Pon_Color_Transparente(Color_RGB(9, 9, 9), 0);
    EXPECT_EQ(m.visor->filtro, primero);
    EXPECT_EQ(uint32_t(m.visor->filtro_transparente->color), uint32_t(Color_RGB(9, 9, 9)));
    EXPECT_EQ(m.visor->filtro_transparente->tolerancia, 0);
    // The filtered tiles are 32 bits with the colour made transparent.
    m.visor->Pon_Color_Transparente(TFuentePrueba::Color(3, 5), 0);
    TDibIG dib;
    TParamsSubTDib p;
    ASSERT_TRUE(Lee(*m.visor, TRect(0, 0, 8, 8), 8, 8, dib, p));
    EXPECT_EQ(dib.Retorna_Bits_Pixel(), 32);
    std::vector<uint32_t> fila(8);
    dib.Lee_Fila(5, fila.data());
    EXPECT_EQ(fila[3] >> 24, 0u);
    EXPECT_EQ(fila[4] >> 24, 255u);
}

TEST(TeselasVisor, PiramideSegunElTamano)
{
    struct Caso {
        int32_t w, h, capas, ancho_ultima, alto_ultima;
    } casos[] = {{10000, 6000, 7, 156, 93}, {2000, 100, 4, 250, 12}, {2000, 2000, 4, 250, 250}};
    for (const Caso& c : casos) {
        Montaje m(c.w, c.h);
        ASSERT_EQ(m.visor->Capas().size(), size_t(c.capas)) << c.w;
        const TCapaRaster_BASE& u = *m.visor->Capas().back();
        EXPECT_EQ(u.ancho, c.ancho_ultima);
        EXPECT_EQ(u.alto, c.alto_ultima);
        EXPECT_EQ(u.escala, double(1 << (c.capas - 1)));
        EXPECT_EQ(u.mas_fina, m.visor->Capas()[size_t(c.capas - 2)].get());
    }
    Montaje entero(1500, 1500);
    EXPECT_EQ(entero.visor->modo_entero, 1);
    EXPECT_TRUE(entero.visor->Capas().empty());
    EXPECT_TRUE(entero.visor->Se_Puede_Cargar_Entero());
}

TEST(TeselasVisor, CapaSegunEscalaYFactor)
{
    Montaje m(10000, 6000);
    struct Caso {
        double escala;
        int32_t capa;
    } escalas[] = {{1.0, 0}, {2.0, 1}, {100.0 / 55, 1}, {1.68, 0}, {3.4, 2}, {1e6, 6}};
    for (const Caso& c : escalas) EXPECT_EQ(m.visor->Capa_De_Escala(c.escala), c.capa) << c.escala;
    Montaje cuatro(2000, 100);
    EXPECT_EQ(cuatro.visor->Capa_De_Factor(3), 1);
    EXPECT_EQ(cuatro.visor->Capa_De_Factor(1), 0);
    EXPECT_EQ(cuatro.visor->Capa_De_Factor(1024), 3);
    // Pixel reads take the layer's pixel under the position.
    // Layer 1 holds every second pixel, sampled at its centre.
    EXPECT_EQ(uint32_t(cuatro.visor->Color_Pixel(1000, 40, 3)), uint32_t(TFuentePrueba::Color(1001, 41)));
    EXPECT_EQ(uint32_t(cuatro.visor->Valor_Pixel(13, 7, 1)), uint32_t(TFuentePrueba::Color(13, 7)));
}

TEST(TeselasZona, UnoAUnoCopiaLosPixelesDeLaFuente)
{
    Montaje m(3000, 2500);
    // Zones across tile corners, at the image's edges and of one pixel.
    const TRect zonas[] = {TRect(250, 250, 530, 600), TRect(2800, 2300, 3000, 2500), TRect(7, 9, 8, 10)};
    for (const TRect& z : zonas) {
        TDibIG dib;
        TParamsSubTDib p;
        ASSERT_TRUE(Lee(*m.visor, z, z.Width(), z.Height(), dib, p));
        EXPECT_EQ(p.resultado, 1);
        EXPECT_EQ(p.completitud, 1.0);
        EXPECT_EQ(dib.Retorna_Alto(), -z.Height());
        int malos = 0;
        for (int32_t y = 0; y < z.Height(); y++)
            for (int32_t x = 0; x < z.Width(); x++)
                malos += dib.Retorna_Pixel(x, y) != TFuentePrueba::Color(z.left + x, z.top + y);
        EXPECT_EQ(malos, 0) << z.left << "," << z.top;
    }
    // A second read of the same zone reads nothing from the source.
    const int antes = m.fuente->lecturas;
    TDibIG dib;
    TParamsSubTDib p;
    Lee(*m.visor, zonas[0], 280, 350, dib, p);
    EXPECT_EQ(m.fuente->lecturas, antes);
    EXPECT_EQ(m.cache.Memoria(), [&] {
        int64_t n = 0;
        TBlockerCelda pin;
        for (int32_t r = 0; r < 10; r++)
            for (int32_t c = 0; c < 12; c++) {
                TBlockerCelda q;
                if (auto* t = m.cache.Busca(m.Capa(0), r, c, q)) n += Memoria(*t);
            }
        return n;
    }());
}

TEST(TeselasZona, AlejadaLeeLaCapaGruesa)
{
    Montaje m(4096, 4096);
    TDibIG dib;
    TParamsSubTDib p;
    ASSERT_TRUE(Lee(*m.visor, TRect(0, 0, 4096, 4096), 512, 512, dib, p));
    // Scale 8 takes layer 3, whose tiles read the source at a scale of 8.
    TBlockerCelda pin;
    EXPECT_NE(m.cache.Busca(m.Capa(3), 1, 1, pin), nullptr);
    EXPECT_EQ(m.cache.Busca(m.Capa(0), 0, 0, pin), nullptr);
    EXPECT_EQ(dib.Retorna_Pixel(300, 200), TFuentePrueba::Color(300 * 8 + 4, 200 * 8 + 4));
}

TEST(TeselasZona, RangoDeCeldasYLimite)
{
    Montaje m(20000, 20000);
    struct Caso {
        double derecha;
        int total;
    } casos[] = {{480, 2}, {487, 3}};
    for (const Caso& c : casos) {
        TMonitorProc monitor;
        TDibIG dib;
        TParamsSubTDib p;
        p.destino = &dib;
        p.monitor = &monitor;
        EXPECT_TRUE(m.Capa(0)->Lee_Zona_Ex(0, 0, c.derecha, 10, TRect(0, 0, 48, 1), p));
        EXPECT_EQ(monitor.Total(), c.total) << c.derecha;
    }
    // Rectangles that only touch draw nothing.
    TDibIG vacio;
    TParamsSubTDib p0;
    p0.destino = &vacio;
    EXPECT_FALSE(m.Capa(0)->Lee_Zona_Ex(256, 0, 256, 10, TRect(0, 0, 10, 10), p0));
    // 40 x 30 tiles are refused before any is read; 32 x 32 are drawn.
    Montaje chicas(4000, 4000, {16, 16});
    TDibIG dib;
    TParamsSubTDib p;
    p.destino = &dib;
    EXPECT_FALSE(chicas.Capa(0)->Lee_Zona_Ex(0, 0, 40 * 16, 30 * 16, TRect(0, 0, 40, 30), p));
    EXPECT_EQ(chicas.fuente->lecturas, 0);
    EXPECT_TRUE(chicas.Capa(0)->Lee_Zona_Ex(0, 0, 32 * 16 - 2, 32 * 16 - 2, TRect(0, 0, 32, 32), p));
    EXPECT_EQ(chicas.fuente->lecturas, 1024);
}

TEST(TeselasZona, MonitorCanceladoTerminaLaLectura)
{
    Montaje m(5000, 5000);
    TMonitorProc monitor;
    m.fuente->cancela = &monitor;
    TDibIG dib;
    TParamsSubTDib p;
    p.monitor = &monitor;
    EXPECT_FALSE(Lee(*m.visor, TRect(0, 0, 600, 600), 600, 600, dib, p));
    EXPECT_STREQ(p.error.c_str(), "Canceled!");
}

TEST(TeselasZona, CeldaEnColaSeDibujaDeLaCapaSuperior)
{
    const Opciones o = Remota();
    Montaje m(4096, 4096, o);
    // The covering tile of layer 1 is read first.
    TParamsSubTDib sync;
    sync.multithread = 0;
    TBlockerCelda pin;
    ASSERT_NE(m.cache.Busca_o_Crea(m.Capa(1), 0, 0, sync, pin), nullptr);
    pin.Libera();
    m.fuente->Retiene();
    TDibIG dib;
    TParamsSubTDib p;
    ASSERT_TRUE(Lee(*m.visor, TRect(256, 0, 512, 256), 256, 256, dib, p));
    EXPECT_LT(p.completitud, 0.99);
    // Layer 0's tile (1, 0) comes from the top-right quarter of layer 1's tile, stretched 2x.
    EXPECT_EQ(dib.Retorna_Pixel(10, 10), TFuentePrueba::Color(256 + 10 / 2 * 2 + 1, 10 / 2 * 2 + 1));
    EXPECT_EQ(dib.Retorna_Pixel(11, 10), dib.Retorna_Pixel(10, 10));
    m.fuente->Suelta();
}

TEST(TeselasZona, SinSustitutaDibujaLaCeldaDeError)
{
    const Opciones o = Remota();
    Montaje m(4096, 4096, o);
    m.fuente->Retiene();
    TDibIG dib;
    TParamsSubTDib p;
    ASSERT_TRUE(Lee(*m.visor, TRect(0, 0, 256, 256), 256, 256, dib, p));
    // Light grey, as its 16-bit pixels give it back.
    EXPECT_EQ(dib.Retorna_Pixel(100, 100), Color_RGB(152, 152, 152));
    EXPECT_NEAR(p.completitud, 0.02, 0.6);
    m.fuente->Suelta();
}

// Fills the cache with tiles of one megabyte (512 x 512 at 32 bits on a 32-bit source).
class Presupuesto : public ::testing::Test {
protected:
    static constexpr double MB = 1048576.0;
    Montaje m{8192, 8192, {256, 1024}};
    void Llena(int n)
    {
        m.cache.Pon_Presupuesto_MB(1e6);
        TParamsSubTDib p;
        for (int i = 0; i < n; i++) {
            TBlockerCelda pin;
            ASSERT_NE(m.cache.Busca_o_Crea(m.Capa(0), i / 32, i % 32, p, pin), nullptr);
        }
    }
};

TEST_F(Presupuesto, DescargaHastaElLimite)
{
    // Tiles of 256 x 1024 at 24 bits (0.75 MB); 134 of them hold 100 MB. With a
    // budget of 80 MB, tiles go until at most 86.4 MB are left.
    Llena(134);
    m.cache.Pon_Presupuesto_MB(80);
    m.cache.Descarga_Antiguo();
    EXPECT_EQ(m.cache.Numero_Celdas(), 115);
    EXPECT_LE(m.cache.Memoria(), 86.4 * MB);
}

TEST_F(Presupuesto, UnaCeldaPorLlamadaCercaDelLimite)
{
    Llena(100);
    // 75 MB in use against a budget of 80 MB (limit 72): exactly one goes.
    m.cache.Pon_Presupuesto_MB(80);
    const int64_t antes = m.cache.Memoria();
    ASSERT_NEAR(antes / MB, 75.0, 0.1);
    m.cache.Descarga_Antiguo();
    EXPECT_EQ(m.cache.Numero_Celdas(), 99);
    // The least recently used tile went.
    TBlockerCelda pin;
    EXPECT_EQ(m.cache.Busca(m.Capa(0), 0, 0, pin), nullptr);
    EXPECT_NE(m.cache.Busca(m.Capa(0), 0, 1, pin), nullptr);
}

TEST_F(Presupuesto, CeldasFijadasYUnicasNoSeDescargan)
{
    Avisos avisos;
    Llena(1);
    m.cache.Pon_Presupuesto_MB(0);
    m.cache.Descarga_Antiguo();
    EXPECT_EQ(m.cache.Numero_Celdas(), 1);
    TParamsSubTDib p;
    TBlockerCelda a, b;
    m.cache.Busca(m.Capa(0), 0, 0, a);
    m.cache.Busca_o_Crea(m.Capa(0), 0, 1, p, b);
    EXPECT_EQ(m.cache.Numero_Celdas(), 2);
    EXPECT_EQ(avisos.Codigos().back(), 1009);
}

TEST_F(Presupuesto, FilaFueraDeLaCapaNoHaceNada)
{
    TParamsSubTDib p;
    TBlockerCelda pin;
    EXPECT_EQ(m.cache.Busca_o_Crea(m.Capa(0), m.Capa(0)->filas, 0, p, pin), nullptr);
    EXPECT_EQ(m.cache.Busca_o_Crea(m.Capa(0), 0, -1, p, pin), nullptr);
    EXPECT_EQ(m.cache.Numero_Celdas(), 0);
    EXPECT_EQ(m.fuente->lecturas, 0);
}

TEST(TeselasCache, LimpiezaOlvidaLasFallidasSalvoOverzoom)
{
    const Opciones o = Remota();
    struct Caso {
        const char* fallo;
        bool fijada;
        int quedan;
    } casos[] = {{"Overzoom", false, 2}, {"Timeout", false, 1}, {"Timeout", true, 2}};
    for (const Caso& c : casos) {
        Montaje m(4096, 4096, o);
        TParamsSubTDib sync;
        sync.multithread = 0;
        TBlockerCelda buena, mala;
        m.cache.Busca_o_Crea(m.Capa(0), 0, 0, sync, buena);
        m.fuente->fallo = c.fallo;
        TParamsSubTDib cola;
        TCeldaRaster_BASE* t = m.cache.Busca_o_Crea(m.Capa(0), 0, 1, cola, mala);
        ASSERT_NE(t, nullptr);
        while (t->Cargando() || static_cast<TCeldaRaster_GENERAL*>(t)->leyendo)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!c.fijada) mala.Libera();
        m.cache.Limpia_Fallidas();
        EXPECT_EQ(m.cache.Numero_Celdas(), c.quedan) << c.fallo << c.fijada;
        double comp;
        DString etiqueta;
        if (c.quedan == 2) {
            TBlockerCelda q;
            m.cache.Busca(m.Capa(0), 0, 1, q)->Progreso(comp, etiqueta);
            EXPECT_STREQ(etiqueta.c_str(), c.fallo);
        }
    }
}

// A tile of a local source whose read fails stays as failed: later zones draw the
// error tile, complete, with the reason and without reading it again, until the
// clean-up forgets it. A cancelled read leaves no tile.
TEST(TeselasCache, UnaCeldaFallidaSeLeeUnaVezHastaLaLimpieza)
{
    Montaje m(4096, 4096);
    m.fuente->fallo = "Error while reading row 300";
    int primeras = 0;
    for (int i = 0; i < 3; i++) {
        TDibIG dib;
        TParamsSubTDib p;
        // The error tile is drawn.
        EXPECT_TRUE(Lee(*m.visor, TRect(0, 0, 512, 512), 512, 512, dib, p));
        EXPECT_EQ(p.completitud, 1.0) << i;
        if (i == 0) {
            // The zone's tiles and the coarse ones looked at in their place.
            primeras = m.fuente->lecturas;
            EXPECT_GE(primeras, 4);
            EXPECT_STREQ(p.error.c_str(), "Error while reading row 300");
        }
        EXPECT_EQ(m.fuente->lecturas, primeras) << i;
    }
    EXPECT_EQ(m.cache.Numero_Celdas(), primeras);
    m.cache.Limpia_Fallidas();
    EXPECT_EQ(m.cache.Numero_Celdas(), 0);
    TDibIG dib;
    TParamsSubTDib p;
    Lee(*m.visor, TRect(0, 0, 512, 512), 512, 512, dib, p);
    EXPECT_EQ(m.fuente->lecturas, 2 * primeras);

    Montaje cancelada(4096, 4096);
    TMonitorProc monitor;
    cancelada.fuente->cancela = &monitor;
    TParamsSubTDib sync;
    sync.monitor = &monitor;
    TBlockerCelda pin;
    cancelada.fuente->fallo = "Canceled!";
    EXPECT_EQ(cancelada.cache.Busca_o_Crea(cancelada.Capa(0), 0, 0, sync, pin), nullptr);
    EXPECT_EQ(cancelada.cache.Numero_Celdas(), 0);
}

TEST(TeselasCache, DosPeticionesSincronasLeenUnaVez)
{
    const Opciones o = Remota();
    Montaje m(4096, 4096, o);
    // Tile A keeps the queue thread busy while B waits in the queue.
    TParamsSubTDib cola;
    TBlockerCelda pa, pb;
    Lectura_Retenida(m, cola, pa);
    auto* b = static_cast<TCeldaRaster_GENERAL*>(m.cache.Busca_o_Crea(m.Capa(0), 0, 1, cola, pb));
    ASSERT_TRUE(b->en_cola);
    double comp;
    DString etiqueta;
    b->Progreso(comp, etiqueta);
    EXPECT_EQ(comp, 0.02);
    m.fuente->Suelta();
    TParamsSubTDib sync;
    sync.multithread = 0;
    TBlockerCelda p1, p2, p3;
    EXPECT_TRUE(m.cache.Busca_o_Crea(m.Capa(0), 0, 1, sync, p1)->valida);
    EXPECT_TRUE(m.cache.Busca_o_Crea(m.Capa(0), 0, 1, sync, p2)->valida);
    // A synchronous request waits for A, which the queue thread is reading.
    EXPECT_TRUE(m.cache.Busca_o_Crea(m.Capa(0), 0, 0, sync, p3)->valida);
    EXPECT_EQ(m.fuente->lecturas, 2);
}

TEST(TeselasCache, EsperaSincronaTerminaAlCancelarElMonitor)
{
    const Opciones o = Remota();
    Montaje m(4096, 4096, o);
    TParamsSubTDib cola;
    TBlockerCelda pa;
    Lectura_Retenida(m, cola, pa);
    TMonitorProc monitor;
    std::thread cancela([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        monitor.Cancela();
    });
    TParamsSubTDib sync;
    sync.multithread = 0;
    sync.monitor = &monitor;
    TBlockerCelda pb;
    const int64_t t0 = Ticks_Ms();
    TCeldaRaster_BASE* c = m.cache.Busca_o_Crea(m.Capa(0), 0, 0, sync, pb);
    EXPECT_LT(Ticks_Ms() - t0, 5000);
    EXPECT_FALSE(c->valida);
    cancela.join();
    m.fuente->Suelta();
}

TEST(TeselasCache, VaciarEsperaALasFijadasYSeLasDaASuLector)
{
    Avisos avisos;
    const Opciones o = Remota();
    auto m = std::make_unique<Montaje>(4096, 4096, o);
    m->cache.Pon_Espera_Vaciado_Ms(300);
    m->fuente->Retiene();
    TParamsSubTDib cola;
    {
        TBlockerCelda pin;
        m->cache.Busca_o_Crea(m->Capa(0), 0, 0, cola, pin);
    }
    m->fuente->Espera_Comienzo();
    TFuentePrueba* fuente = m->fuente;
    std::shared_ptr<TVisorGrandesBitmaps> origen = m->visor->visor_origen;
    // Closing while the reader is held: after the wait the tile is the reader's.
    const int64_t t0 = Ticks_Ms();
    m->visor->Cierra();
    EXPECT_GE(Ticks_Ms() - t0, 300);
    EXPECT_EQ(avisos.Codigos().back(), 1008);
    EXPECT_NE(avisos.Texto(1008).find("nth=1 umapa=prueba.src"), std::string::npos);
    EXPECT_EQ(m->cache.Numero_Celdas(), 0);
    fuente->Suelta();
    // The reader ends on its own tile and source; the cache goes last.
    m->visor.reset();
    origen.reset();
}

TEST(TeselasCache, LectoresPropiosRespetanSuLimite)
{
    Opciones o = Remota();
    o.threads = 2;
    Montaje m(8192, 8192, o);
    m.fuente->retardo_ms = 30;
    TParamsSubTDib cola;
    std::vector<TCeldaRaster_BASE*> celdas;
    for (int i = 0; i < 6; i++) {
        TBlockerCelda pin;
        celdas.push_back(m.cache.Busca_o_Crea(m.Capa(0), 0, i, cola, pin));
    }
    for (auto* c : celdas)
        while (!c->valida) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(m.fuente->lecturas, 6);
}

} // namespace

namespace {

// A picture that a drawing context paints into.
struct Lienzo {
    static constexpr int W = 300, H = 200;
    TImagenIG imagen;
    IDC_ZarvoGPS dc;
    Lienzo()
    {
        imagen.Crea(W, H, 32);
        dc.Push_Imagen(imagen);
        dc.Borra(Color_RGB(255, 255, 255));
    }
    ~Lienzo() { dc.Pop_HDC(); }
    TColorIG Pixel(int x, int y)
    {
        TDibIGformat copia(imagen.bitmap, true);
        return TColorIG(uint32_t(copia.Retorna_Pixel(x, H - 1 - y)) & 0xFFFFFF);
    }
};

TEST(TeselasZona, PintaSobreElContextoConMarcaDeCarga)
{
    Opciones o = Remota();
    o.barras = true;
    Montaje m(4096, 4096, o);
    TParamsSubTDib sync;
    sync.multithread = 0;
    TBlockerCelda pin;
    m.cache.Busca_o_Crea(m.Capa(0), 0, 0, sync, pin);
    pin.Libera();
    m.fuente->Retiene();
    Lienzo l;
    TParamsSubTDib p;
    p.dc = &l.dc;
    // Tile 0 is held, tile 1 (from x = 256) is still loading.
    ASSERT_TRUE(m.visor->Lee_Zona(TRect(156, 0, 455, 199), TRect(0, 0, 300, 200), p));
    EXPECT_EQ(p.resultado, 2);
    EXPECT_EQ(l.Pixel(10, 20), TFuentePrueba::Color(166, 20));
    EXPECT_EQ(l.Pixel(99, 150), TFuentePrueba::Color(255, 150));
    // The loading tile: the error tile's grey, the black bar through the middle of
    // its part (x 100 to 299), red over its first completeness share.
    for (auto [x, y] : {std::pair{150, 40}, {100, 100}, {299, 199}}) {
        const TColorIG c = l.Pixel(x, y);
        EXPECT_NEAR(c.Rojo(), 153, 4) << x << "," << y;
        EXPECT_TRUE(c.Rojo() == c.Verde() && c.Verde() == c.Azul()) << x << "," << y;
    }
    EXPECT_EQ(l.Pixel(240, 100), Color_RGB(0, 0, 0));
    m.fuente->Suelta();
}

} // namespace

namespace {

// Counts its runs; the result is the source.
struct FiltroContado : TFiltroDib {
    int veces = 0;
    bool Aplica(TDibIG& origen, TDibIG& destino, VectorP<TDibIG>*, double, TMonitorProc*) override
    {
        veces++;
        return destino.Copia_De(origen);
    }
    int Bits_Salida() override { return 24; }
};

TEST(TeselasVisor, ElMapaDeBitsDejaElFiltroALasTeselas)
{
    TCacheCeldas_GENERAL cache;
    auto visor =
        std::make_unique<TVisorZarvoGPSFormat_Cache>(std::make_unique<TFuentePrueba>(5000, 5000), Opciones{});
    visor->cache_celdas = &cache;
    TDibIGformat imagen;
    DString e;
    ASSERT_TRUE(imagen.Carga_De_Visor(std::move(visor), "prueba.src", e, nullptr)) << e.c_str();
    FiltroContado filtro;
    imagen.Aplica_Filtro(filtro);
    TDibIG dib;
    TParamsSubTDib p;
    p.destino = &dib;
    ASSERT_TRUE(imagen.Lee_Zona(TRect(0, 0, 99, 99), TRect(0, 0, 100, 100), p));
    EXPECT_EQ(filtro.veces, 1);
    imagen.Libera();
}

} // namespace

namespace {

TEST(TeselasZona, EscalaProyectivaMideEnElCentroDelContexto)
{
    Montaje m(5000, 5000);
    Lienzo l;
    TMatriz3 mitad, singular;
    // Device = image / 2: ten device pixels span twenty image pixels.
    mitad.m[0][0] = mitad.m[1][1] = 0.5;
    singular.m[0][0] = singular.m[1][1] = 0;
    struct Caso {
        const TMatriz3* matriz;
        bool dc;
        double escala, esperada;
    } casos[] = {{nullptr, true, 9, 9},
                 {&mitad, false, 9, 9},
                 {&singular, true, 9, 9},
                 {&mitad, true, 9, 4},
                 {&mitad, true, 3, 3}};
    for (const Caso& c : casos) {
        TParamsSubTDib p;
        p.matriz = c.matriz;
        p.dc = c.dc ? &l.dc : nullptr;
        EXPECT_DOUBLE_EQ(Escala_Proyectiva(*m.visor, c.escala, p), c.esperada);
    }
}

} // namespace

namespace {

TEST(TeselasCache, LectorEnEsperaNoQueridoSeDescarta)
{
    Opciones o = Remota();
    o.threads = 1;
    Montaje m(8192, 8192, o);
    TParamsSubTDib cola;
    TBlockerCelda pa, pb;
    Lectura_Retenida(m, cola, pa);
    TCeldaRaster_BASE* b = m.cache.Busca_o_Crea(m.Capa(0), 0, 1, cola, pb);
    pb.Libera();
    // B waits for a reader; it was last wanted 20 s ago.
    b->ultimo_bloqueo = Ticks_Ms() - 20000;
    m.fuente->Suelta();
    for (int i = 0; i < 2000 && m.cache.Numero_Celdas() > 1; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(m.cache.Numero_Celdas(), 1);
    EXPECT_EQ(m.fuente->lecturas, 1);
    // Wanted again, it is made and read anew.
    TParamsSubTDib sync;
    sync.multithread = 0;
    TBlockerCelda pc;
    EXPECT_TRUE(m.cache.Busca_o_Crea(m.Capa(0), 0, 1, sync, pc)->valida);
}

} // namespace
