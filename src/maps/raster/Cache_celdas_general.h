#pragma once
// TCacheCeldas_GENERAL: the one tile cache of every cached viewer. It finds or
// makes the tile asked for, reads it at once or queues it for background reader
// threads when the source is remote, keeps the tiles' memory under the budget by
// dropping the least recently used ones, and now and then forgets failed tiles so
// that they are tried again.

#include "base/Monitor_proc.h"
#include "maps/raster/Visor_teselas.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class TCacheCeldas_GENERAL;
class TThreadCacheCelda;

class TCeldaRaster_GENERAL : public TCeldaRaster_BASE {
public:
    // Flags and times read by the drawing thread while readers set them.
    std::atomic<uint8_t> en_cola{0};
    std::atomic<uint8_t> leyendo{0};
    std::atomic<int64_t> inicio_lectura{0};
    std::atomic<int32_t> duracion_esperada{0};
    // Under the cache lock: the notice of the request that queued the tile, the
    // error text of a failed read, the bytes the cache counts for the tile, and
    // whether its entry was dropped while a reader still held it.
    const TAvisoTesela* aviso = nullptr;
    DString etiqueta;
    int64_t memoria_contada = 0;
    bool huerfana = false;
    bool en_cache = false;
    // Stamp of the last use.
    uint32_t uso = 0;
    // The thread made for this tile (viewers with reader threads).
    std::atomic<TThreadCacheCelda*> lector{nullptr};

    void Progreso(double& completitud, DString& etiqueta) override;
    bool Cargando() override;
};

using TCeldaCompartida = std::shared_ptr<TCeldaRaster_GENERAL>;

struct TElemCeldaCache_GENERAL {
    TCeldaCompartida celda;
    TCapaRaster_BASE* capa = nullptr;
    int32_t serie = 0;
    int32_t columna = 0;
    int32_t fila = 0;
};

// The shared queue's thread: reads the newest wanted queued tiles, one at a time.
class TThreadCacheGlobal : public TThreadULX {
public:
    explicit TThreadCacheGlobal(TCacheCeldas_GENERAL* c);
    ~TThreadCacheGlobal() override;
    void Run() override;
    void Solicita_Parada() override;
    void Despierta() { evento.Activa(); }

    TMonitorProc monitor;
    std::atomic<bool> esperando{false};

private:
    TCacheCeldas_GENERAL* cache;
    std::atomic<bool> parar{false};
    TEventULX evento;
};

// A reader of one tile, for viewers that read tiles in threads of their own.
class TThreadCacheCelda : public TThreadULX {
public:
    TThreadCacheCelda(TCacheCeldas_GENERAL* c, TCeldaCompartida t);
    ~TThreadCacheCelda() override;
    void Run() override;

    TMonitorProc monitor;
    TCeldaCompartida celda;
    std::atomic<bool> acabado{false};
    // Under the cache lock: made, not yet started.
    bool esperando_arranque = false;

private:
    TCacheCeldas_GENERAL* cache;
};

class TCacheCeldas_GENERAL : public TCacheCeldas_BASE {
public:
    // Limits of the background readers.
    static constexpr int Cola_Recientes = 20;
    static constexpr int Maximo_Lectores = 10;
    static constexpr int64_t Caducidad_Espera_Ms = 10000;
    static constexpr int64_t Periodo_Limpieza_Ms = 120000;
    static constexpr int64_t Espera_Sincrona_Ms = 100000;

    TCacheCeldas_GENERAL();
    ~TCacheCeldas_GENERAL() override;

    void VaciaCapa(TCapaRaster_BASE* capa) override;
    void Suelta_Capa(TCapaRaster_BASE* capa) override;
    TCeldaRaster_BASE* Busca_o_Crea(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                                    TParamsSubTDib& params, TBlockerCelda& pin) override;
    TCeldaRaster_BASE* Busca(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                             TBlockerCelda& pin) override;
    void Invalida_Filtradas(TVisorZarvoGPSFormat_BASE* visor) override;
    void Vecinas(TCeldaRaster_BASE& celda, TVecinas& v) override;

    // Eviction down to the budget and the periodic clean-up of failed tiles.
    void Descarga_Antiguo();
    // Reads the given tile (its own reader) or the next queued one (the queue
    // thread); false when there was none to read.
    bool Lee_Raster_Thread(const TCeldaCompartida& celda, TMonitorProc* monitor);
    // Bytes held by all tiles.
    int64_t Memoria();
    // Budget in megabytes; the setting Mapa/Maximum_MegaRAM_Cache_Maps unless set here.
    void Pon_Presupuesto_MB(double mb) { presupuesto_mb_ = mb; }
    double Presupuesto_MB() const;
    // Tiles read from their source (not the disk cache) since the start.
    int64_t Lecturas() const { return lecturas_; }
    int Numero_Celdas();
    // Tiles queued for or being read by the background readers.
    int Pendientes();
    // How long emptying a layer waits for tiles still held (10 s).
    void Pon_Espera_Vaciado_Ms(int64_t ms) { espera_vaciado_ms_ = ms; }
    // Drops the unpinned tiles whose read failed, but for "Overzoom" ones.
    void Limpia_Fallidas();
    // Starts waiting per-tile readers while fewer than the limit are reading.
    void Arranca_Esperando();

private:
    friend class TThreadCacheCelda;
    // What a read needs, copied under the lock so that the read runs without it.
    struct TTrabajo;
    bool Prepara_Trabajo(TCeldaRaster_GENERAL& c, TTrabajo& t);
    bool Lee_Celda(const TCeldaCompartida& c, TMonitorProc* monitor);
    // A read has ended: wakes synchronous waiters.
    void Fin_Lectura();
    // Waits, without the cache lock, while the tile is being read; false on time-out.
    bool Espera_Lectura(TCeldaRaster_GENERAL& c, TMonitorProc* monitor);
    void Anyade(const TCeldaCompartida& c, TCapaRaster_BASE* capa, TBlockerCelda& pin);
    // Removes entry i under the lock; the tile is freed once no reader holds it.
    void Quita(size_t i);
    // Entry of the unpinned, reader-less tile used least recently, or -1.
    int Victima();
    void Recuenta(TCeldaRaster_GENERAL& c);
    void Detiene_Lectura(const TCeldaCompartida& c);
    int Leyendo_Propios();
    // Joins and forgets the per-tile readers that have ended.
    void Recoge_Lectores();
    TCeldaCompartida Busca_Compartida(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                                      TBlockerCelda& pin);
    // Frees the tiles left after a time-out once nobody holds them.
    void Purga_Huerfanas();

    // What finds an entry: layer, serial, row and column.
    struct TClave {
        const TCapaRaster_BASE* capa;
        int32_t serie, fila, columna;
        bool operator==(const TClave&) const = default;
    };
    struct THashClave {
        size_t operator()(const TClave& k) const;
    };
    static TClave Clave(const TElemCeldaCache_GENERAL& e) { return {e.capa, e.serie, e.fila, e.columna}; }

    std::vector<TElemCeldaCache_GENERAL> entradas_;
    std::unordered_map<TClave, TCeldaCompartida, THashClave> indice_;
    uint32_t contador_uso_ = 100;
    std::unique_ptr<TThreadCacheGlobal> hilo_cola_;
    std::vector<std::unique_ptr<TThreadCacheCelda>> lectores_;
    // Tiles dropped while still pinned or read, kept until they are let go.
    std::vector<TCeldaCompartida> huerfanas_;
    std::atomic<int32_t> tiempo_esperado_{4000};
    int64_t ultima_limpieza_ = 0;
    int64_t bytes_ = 0;
    double presupuesto_mb_ = -1.0;
    int64_t espera_vaciado_ms_ = 10000;
    std::atomic<int64_t> lecturas_{0};
    std::mutex mutex_fin_;
    std::condition_variable fin_;
};

// The process-wide cache of the cached viewers.
TCacheCeldas_GENERAL& Cache_General();
// Bytes its tiles hold.
int64_t Memoria_Cache_General();
