/*
 * Keeps map tiles in memory and makes the missing ones on demand. Busca_o_Crea looks the tile up
 * first, then tries the disk cache, and after that either reads the source in the calling thread
 * or leaves the tile to a background thread: the shared queue thread, or a reader made for that
 * tile alone. Both kinds of read meet in Lee_Raster_Thread and Lee_Celda, which copy the job under
 * the cache lock, read without it, and take it again to publish the image. Callers get raw
 * pointers, so a pin is what keeps a tile alive and out of eviction. The lock has to be
 * re-entrant, because several methods take it again while already holding it.
 */
#include "maps/raster/Cache_celdas_general.h"

#include "app/settings/Config.h"
#include "base/Warnings.h"
#include "maps/raster/Cache_disco_raster.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

void Avisa(const TAvisoTesela* aviso)
{
    if (aviso && aviso->funcion) aviso->funcion(aviso->datos, -1.0);
}

// The product is formed in double and limited to 0..INT32_MAX, so a huge layer cannot overflow the
// 32-bit result. Column 3 with tiles 256 wide at scale 2.0 starts at 1536, which is also the right
// edge computed for column 2, so neighbours share their edge exactly.
int32_t Coordenada(int64_t celda, int64_t lado, double escala)
{
    const double v = double(celda) * double(lado) * escala;
    return int32_t(std::clamp(v, 0.0, double(std::numeric_limits<int32_t>::max())));
}

} // namespace

void TCeldaRaster_GENERAL::Progreso(double& completitud, DString& texto)
{
    texto = etiqueta;
    if (en_cola) {
        completitud = 0.02;
    } else if (leyendo) {
        const int32_t d = duracion_esperada;
        // Elapsed over expected time: 1000 ms into an expected 4000 gives 0.25, and 6000 ms stays
        // at 0.97 so that a slow read does not look finished. The 0.6 serves tiles taken over by a
        // synchronous request, which sets no expected duration.
        completitud = d > 0 ? std::clamp(double(Ticks_Ms() - inicio_lectura) / d, 0.02, 0.97) : 0.6;
    } else {
        completitud = 1.0;
    }
}

bool TCeldaRaster_GENERAL::Cargando()
{
    // lector stays set until the reader's Run clears it, so a tile with its own reader counts as
    // loading through the gap between leaving the queue and the reader's closing steps.
    return en_cola || lector.load() != nullptr;
}

TThreadCacheGlobal::TThreadCacheGlobal(TCacheCeldas_GENERAL* c) : TThreadULX("TThreadCacheGlobal"), cache(c)
{
}

// Run waits without a time limit, so the stop has to be requested before the join. Joining here,
// and not in the base class, keeps monitor and evento alive while Run still uses them.
TThreadCacheGlobal::~TThreadCacheGlobal()
{
    Solicita_Parada();
    Espera_Fin();
}

void TThreadCacheGlobal::Solicita_Parada()
{
    // The cancel cuts short a read in progress. parar is set before the event so that the woken
    // loop already sees it.
    monitor.Cancela();
    parar = true;
    evento.Activa();
}

void TThreadCacheGlobal::Run()
{
    try {
        while (!parar) {
            esperando = true;
            evento.Espera(TEventULX::Infinito);
            esperando = false;
            // One wake-up drains the queue, until Lee_Raster_Thread returns false. The monitor is
            // reset between tiles because Detiene_Lectura may have cancelled it for one tile, and
            // the next must not inherit that; once a stop is seen the reset is skipped.
            while (!parar && cache->Lee_Raster_Thread(nullptr, &monitor))
                if (!parar) monitor.Inicializa();
        }
    } catch (...) {
        CallbackWarnings().Aviso(1004, "TThreadCacheGlobal::Run() undef exception", Aviso_Registro);
    }
}

TThreadCacheCelda::TThreadCacheCelda(TCacheCeldas_GENERAL* c, TCeldaCompartida t)
    : TThreadULX("TThreadCacheCelda"), celda(std::move(t)), cache(c)
{
}

// Cancels before joining so that the wait is for a read that has been told to give up; the tile
// and the monitor outlive the thread that uses them.
TThreadCacheCelda::~TThreadCacheCelda()
{
    monitor.Cancela();
    Espera_Fin();
}

void TThreadCacheCelda::Run()
{
    // Holds the tile through the read and the closing steps, so that eviction cannot pick it as
    // soon as lector and leyendo are cleared.
    TBlockerCelda pin(celda.get());
    if (!monitor.Cancelado()) {
        try {
            cache->Lee_Raster_Thread(celda, &monitor);
        } catch (...) {
            CallbackWarnings().Aviso(1005, "TThreadCacheCelda::Run() undef exception", Aviso_Registro);
        }
    }
    {
        TCriticalSectionULXEntra g(cache->Lock());
        celda->lector = nullptr;
        celda->leyendo = 0;
        // A reader dropped before it read leaves nothing queued behind: the tile is
        // made again when it is next wanted.
        if (celda->en_cola) {
            celda->en_cola = 0;
            // The limit of 1 allows for this thread's own pin: with a count of 1 nobody else holds
            // the tile and the entry goes, with 2 a caller holds it too and it stays.
            for (size_t i = 0; i < cache->entradas_.size(); i++)
                if (cache->entradas_[i].celda == celda && celda->blocked_use <= 1) {
                    cache->Quita(i);
                    break;
                }
        }
    }
    // The pin goes before the wake-up, so that a VaciaCapa woken by Fin_Lectura can find the tile
    // free.
    pin.Libera();
    cache->Fin_Lectura();
    cache->Arranca_Esperando();
    // Set last: from here on Recoge_Lectores may take this object off the list and destroy it,
    // which joins this thread.
    acabado = true;
}

struct TCacheCeldas_GENERAL::TTrabajo {
    // Shared ownership keeps the source alive during the unlocked read, even if the viewer lets go
    // of its own pointer meanwhile.
    std::shared_ptr<TVisorGrandesBitmaps> origen;
    TRect rect;
    int32_t ancho = 0, alto = 0;
    bool abajo_arriba = false;
    bool disco = false;
    TStringNomFitx nombre;
    int32_t nivel = 0, columna = 0, fila = 0;
};

TCacheCeldas_GENERAL::TCacheCeldas_GENERAL()
{
    entradas_.reserve(100);
}

// The queue thread is stopped first, as it works on the entries and lists torn down below.
TCacheCeldas_GENERAL::~TCacheCeldas_GENERAL()
{
    hilo_cola_.reset();
    std::vector<std::unique_ptr<TThreadCacheCelda>> lectores;
    {
        TCriticalSectionULXEntra g(Lock());
        for (auto& l : lectores_) {
            l->monitor.Cancela();
            // A reader not yet started is started already cancelled, so its Run skips the read,
            // goes through its closing steps and ends.
            if (l->esperando_arranque) {
                l->esperando_arranque = false;
                l->Arranca_Thread();
            }
        }
        // Taken out of the member so that the joins below run without the lock, which the ending
        // readers need. Their calls to Arranca_Esperando then find an empty list.
        lectores.swap(lectores_);
    }
    lectores.clear();
    indice_.clear();
    entradas_.clear();
    huerfanas_.clear();
}

double TCacheCeldas_GENERAL::Presupuesto_MB() const
{
    // A negative value means not set here, so 0 is a budget in its own right. Without a
    // configuration 80 MB apply.
    if (presupuesto_mb_ >= 0) return presupuesto_mb_;
    return ConfigGPS ? double(ConfigGPS->Maximum_MegaRAM_Cache_Maps.Valor()) : 80.0;
}

size_t TCacheCeldas_GENERAL::THashClave::operator()(const TClave& k) const
{
    size_t h = std::hash<const void*>()(k.capa);
    // Multiplying before each xor makes the order count, so row 2, column 3 and row 3, column 2
    // normally hash apart. Collisions do no harm, as the map also compares keys.
    for (int32_t v : {k.serie, k.fila, k.columna}) h = h * 1000003u ^ std::hash<int32_t>()(v);
    return h;
}

// The pin is taken under the same lock as the lookup, so the tile cannot be evicted between being
// found and being held. The key holds the layer's present serial, so tiles made under an earlier
// one are not found. Each hit renews uso, which both eviction and the queue go by.
TCeldaCompartida TCacheCeldas_GENERAL::Busca_Compartida(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                                                        TBlockerCelda& pin)
{
    TCriticalSectionULXEntra g(Lock());
    const auto it = indice_.find({capa, capa->serie, fila, columna});
    if (it == indice_.end()) return nullptr;
    pin.Block(it->second.get());
    it->second->uso = contador_uso_++;
    return it->second;
}

// The shared pointer ends here, so the caller's raw pointer is good only while pin holds the tile;
// the cache keeps the ownership, in entradas_ or in huerfanas_.
TCeldaRaster_BASE* TCacheCeldas_GENERAL::Busca(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                                               TBlockerCelda& pin)
{
    return Busca_Compartida(capa, fila, columna, pin).get();
}

int TCacheCeldas_GENERAL::Numero_Celdas()
{
    TCriticalSectionULXEntra g(Lock());
    return int(entradas_.size());
}

int TCacheCeldas_GENERAL::Pendientes()
{
    TCriticalSectionULXEntra g(Lock());
    return int(std::count_if(entradas_.begin(), entradas_.end(),
                             [](const TElemCeldaCache_GENERAL& e) { return e.celda->en_cola || e.celda->leyendo; }));
}

int64_t TCacheCeldas_GENERAL::Memoria()
{
    TCriticalSectionULXEntra g(Lock());
    return bytes_;
}

// Adds only the change since the last count: a tile counted at 256 KB that now takes 384 KB adds
// 128 KB. Tiles not yet in the cache are passed over, since Quita would never subtract them;
// Anyade counts them on entry. Call it under the lock.
void TCacheCeldas_GENERAL::Recuenta(TCeldaRaster_GENERAL& c)
{
    if (!c.en_cache) return;
    const int64_t n = ::Memoria(c);
    bytes_ += n - c.memoria_contada;
    c.memoria_contada = n;
}

void TCacheCeldas_GENERAL::Anyade(const TCeldaCompartida& c, TCapaRaster_BASE* capa, TBlockerCelda& pin)
{
    TCriticalSectionULXEntra g(Lock());
    // Pinned before it is listed, so the new tile is never a candidate for eviction before its
    // caller has it.
    pin.Block(c.get());
    entradas_.push_back({c, capa, capa->serie, c->columna, c->fila});
    indice_[Clave(entradas_.back())] = c;
    c->uso = contador_uso_++;
    // Must come before Recuenta, which ignores tiles without this flag.
    c->en_cache = true;
    Recuenta(*c);
}

void TCacheCeldas_GENERAL::Quita(size_t i)
{
    TCeldaRaster_GENERAL& c = *entradas_[i].celda;
    bytes_ -= c.memoria_contada;
    c.memoria_contada = 0;
    c.en_cache = false;
    // Tells a read still running that its result is no longer wanted: Lee_Celda checks it before
    // publishing.
    c.huerfana = true;
    // Callers and readers may still use raw pointers to the tile, so huerfanas_ takes over
    // ownership until Purga_Huerfanas finds it let go.
    if (c.blocked_use > 0 || c.leyendo) huerfanas_.push_back(entradas_[i].celda);
    // The key is built from the entry, so the index goes first. It uses the serial stored there
    // and does not touch the layer.
    indice_.erase(Clave(entradas_[i]));
    entradas_.erase(entradas_.begin() + std::ptrdiff_t(i));
}

void TCacheCeldas_GENERAL::Purga_Huerfanas()
{
    TCriticalSectionULXEntra g(Lock());
    std::erase_if(huerfanas_, [](const TCeldaCompartida& c) { return c->blocked_use <= 0 && !c->leyendo; });
}

bool TCacheCeldas_GENERAL::Prepara_Trabajo(TCeldaRaster_GENERAL& c, TTrabajo& t)
{
    TVisorZarvoGPSFormat_BASE* v = c.visor;
    // An orphan is refused before any field of its viewer is read.
    if (!v || c.huerfana) return false;
    t.origen = v->visor_origen;
    // The tile's rectangle, right and bottom included.
    t.rect = TRect(c.izquierda, c.arriba, c.derecha - 1, c.abajo - 1);
    t.ancho = v->ancho_celda;
    t.alto = v->alto_celda;
    t.abajo_arriba = v->alto > 0;
    t.disco = v->cache_disco;
    t.nombre = v->nombre_origen;
    t.nivel = int32_t(c.capa ? c.capa->nivel : 0);
    t.columna = c.columna;
    t.fila = c.fila;
    return true;
}

// Returns false both for a failed read and for a tile dropped meanwhile; only the failed one gets
// an error text in etiqueta. The lock is held just to copy the job and to publish, so other tiles
// can be served during the read.
bool TCacheCeldas_GENERAL::Lee_Celda(const TCeldaCompartida& cs, TMonitorProc* monitor)
{
    TCeldaRaster_GENERAL& c = *cs;
    TTrabajo t;
    {
        TCriticalSectionULXEntra g(Lock());
        if (!Prepara_Trabajo(c, t)) return false;
    }
    TDibIGformat imagen;
    TStringNomFitx ruta;
    bool ok = false, de_disco = false, guardar = false;
    DString error;
    double nivel = -1.0;
    // Even on a miss Busca_Disco fills ruta, with a name ending in .xxxx. That name goes to the
    // source through ruta_disco and later to Guarda_Disco.
    if (t.disco && Cache_Disco().Busca_Disco(t.nombre.c_str(), t.nivel, t.columna, t.fila, imagen, ruta,
                                             t.abajo_arriba)) {
        ok = de_disco = true;
    } else if (t.origen) {
        TParamsSubTDib p;
        p.destino = &imagen;
        p.monitor = monitor;
        p.multithread = 0;
        p.ruta_disco = t.disco ? &ruta : nullptr;
        ok = t.origen->Lee_Zona(t.rect, TRect(0, 0, t.ancho, t.alto), p) && !imagen.Vacio();
        error = p.error;
        nivel = p.nivel_origen;
        guardar = p.guarda_disco;
        // Counts attempts on the source, failed ones included; disk hits do not count.
        lecturas_++;
    }
    {
        TCriticalSectionULXEntra g(Lock());
        // Checked again because the tile may have been dropped while the read ran without the
        // lock.
        if (c.huerfana) return false;
        if (ok) {
            imagen.Pon_Ydown(t.abajo_arriba);
            c.imagen.Intercambia(imagen);
            // Only a source read yields this level, so a disk hit leaves the viewer's value alone.
            if (!de_disco) c.visor->nivel_origen = nivel;
            Imagen_Filtrada(c, true, monitor);
            c.Cargada();
            c.etiqueta = "";
        } else {
            // A failure always leaves a text that is not empty: Limpia_Fallidas and Busca_o_Crea
            // tell a failed tile from a dropped one by it.
            c.etiqueta = error.Longitud() ? error : DString("Error reading tile");
        }
        c.valida = ok;
        Recuenta(c);
    }
    // Done after the lock is released, so that disk work does not hold up the cache.
    if (ok && guardar) Cache_Disco().Guarda_Disco(ruta, monitor);
    return ok;
}

void TCacheCeldas_GENERAL::Fin_Lectura()
{
    {
        // The empty locked block closes a gap: a waiter tests the flags under this mutex, so once
        // it has been taken here the waiter has either seen the new flags or is already waiting
        // for the notice. Flags must therefore be changed before this call.
        std::lock_guard<std::mutex> g(mutex_fin_);
    }
    fin_.notify_all();
}

// True means only that the wait is over, which includes a cancel by the caller, so the tile may
// still be unread. The time limit is 100000 ms, that is 100 s.
bool TCacheCeldas_GENERAL::Espera_Lectura(TCeldaRaster_GENERAL& c, TMonitorProc* monitor)
{
    const int64_t limite = Ticks_Ms() + Espera_Sincrona_Ms;
    std::unique_lock<std::mutex> lk(mutex_fin_);
    // A queued tile without a reader of its own does not keep the caller waiting.
    while (c.leyendo || (c.en_cola && c.lector.load())) {
        // The caller's monitor gives no wake-up of its own: it is looked at between waits.
        if (monitor && monitor->Cancelado()) return true;
        if (Ticks_Ms() >= limite) return false;
        fin_.wait_for(lk, std::chrono::milliseconds(50));
    }
    return true;
}

// Returns null for a missing layer or viewer, a position outside the layer, a miss with
// solo_cache, or a read that was cancelled. Otherwise the tile may still be queued or may have
// failed, so callers look at its state. The pointer is valid while pin holds it.
TCeldaRaster_BASE* TCacheCeldas_GENERAL::Busca_o_Crea(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                                                      TParamsSubTDib& params, TBlockerCelda& pin)
{
    if (!capa || !capa->visor) return nullptr;
    if (TCeldaCompartida c = Busca_Compartida(capa, fila, columna, pin)) {
        if (params.solo_cache) return c.get();
        // The lookup has just renewed uso, which may bring an old queued tile back among the
        // recent ones the queue thread accepts, so the thread is woken to look again.
        if (c->en_cola && !c->lector.load() && hilo_cola_) hilo_cola_->Despierta();
        if ((!c->en_cola && !c->leyendo) || params.multithread) return c.get();
        bool leer = false;
        {
            TCriticalSectionULXEntra g(Lock());
            // The queue thread claims tiles under this same lock, so testing and changing the
            // flags together lets just one of the two read the tile.
            if (c->en_cola && !c->leyendo && !c->lector.load()) {
                c->en_cola = 0;
                c->leyendo = 1;
                leer = true;
            }
        }
        if (leer) {
            Lee_Celda(c, params.monitor);
            // Cleared before the wake-up, or the waiters would find the tile still being read.
            c->leyendo = 0;
            Fin_Lectura();
        } else {
            if (TThreadCacheCelda* l = c->lector.load()) {
                TCriticalSectionULXEntra g(Lock());
                // The caller is about to wait for this tile, so its reader starts at once,
                // whatever the limits on running readers.
                if (l->esperando_arranque) {
                    l->esperando_arranque = false;
                    l->Arranca_Thread();
                }
            }
            if (!Espera_Lectura(*c, params.monitor))
                CallbackWarnings().Aviso(
                    1072,
                    "TCacheCeldas_GENERAL::Busca_o_Crea: params.multithread=false; pero la "
                    "celda esta siendo procesasa en un thread AHORA!: FATAL!!!!",
                    Aviso_Registro);
        }
        return c.get();
    }
    if (params.solo_cache) return nullptr;
    // Vecinas relies on this test: at the border of the layer it asks for row -1 or one column too
    // many and gets null.
    if (fila < 0 || columna < 0 || fila >= capa->filas || columna >= capa->columnas) return nullptr;
    TVisorZarvoGPSFormat_BASE* v = capa->visor;
    auto c = std::make_shared<TCeldaRaster_GENERAL>();
    c->visor = v;
    c->capa = capa;
    c->columna = columna;
    c->fila = fila;
    c->izquierda = Coordenada(columna, v->ancho_celda, capa->escala);
    // Widened before adding 1, so the largest column number cannot overflow.
    c->derecha = Coordenada(int64_t(columna) + 1, v->ancho_celda, capa->escala);
    c->arriba = Coordenada(fila, v->alto_celda, capa->escala);
    c->abajo = Coordenada(int64_t(fila) + 1, v->alto_celda, capa->escala);
    if (v->cache_disco) {
        TStringNomFitx ruta;
        if (Cache_Disco().Busca_Disco(v->nombre_origen.c_str(), int32_t(capa->nivel), columna, fila,
                                      c->imagen, ruta, v->alto > 0)) {
            c->valida = 1;
            Anyade(c, capa, pin);
            Descarga_Antiguo();
            return c.get();
        }
    }
    // Local sources are read here even when the caller allows threads. The tile is listed only
    // after the read, so until then no other thread can see it.
    if (!v->remoto || !params.multithread) {
        // A failed read goes to the caller with its reason and stays as a failed tile
        // until the periodic clean-up, so that paints do not read it again and again;
        // a cancelled read leaves nothing.
        if (!Lee_Celda(c, params.monitor)) {
            params.error = c->etiqueta;
            if (c->huerfana || c->etiqueta.Es_Vacia() || (params.monitor && params.monitor->Cancelado()))
                return nullptr;
        }
        Anyade(c, capa, pin);
        Descarga_Antiguo();
        return c.get();
    }
    // Set before Anyade makes the tile visible to other threads.
    c->aviso = params.aviso;
    c->en_cola = 1;
    if (v->threads_lectura <= 0) {
        {
            TCriticalSectionULXEntra g(Lock());
            if (!hilo_cola_) {
                hilo_cola_ = std::make_unique<TThreadCacheGlobal>(this);
                hilo_cola_->Arranca_Thread();
            }
        }
        // Listed before the wake-up, as the queue is nothing but the tiles in entradas_ with
        // en_cola set. Eviction is left to the queue thread, after its read.
        Anyade(c, capa, pin);
        hilo_cola_->Despierta();
        return c.get();
    }
    {
        // Held from making the reader to listing it: a thread started here needs this lock before
        // it can read or finish, so it cannot get ahead of entradas_ or lectores_.
        TCriticalSectionULXEntra g(Lock());
        auto lector = std::make_unique<TThreadCacheCelda>(this, c);
        c->lector = lector.get();
        // The count covers the readers of all viewers. With threads_lectura 4 and 4 running the
        // new one waits; with threads_lectura 16 and 9 running it starts, and at 10 it waits.
        const bool ya = Leyendo_Propios() < v->threads_lectura && Leyendo_Propios() < Maximo_Lectores;
        lector->esperando_arranque = !ya;
        Anyade(c, capa, pin);
        if (ya) lector->Arranca_Thread();
        lectores_.push_back(std::move(lector));
    }
    Descarga_Antiguo();
    return c.get();
}

int TCacheCeldas_GENERAL::Leyendo_Propios()
{
    TCriticalSectionULXEntra g(Lock());
    int n = 0;
    for (const auto& l : lectores_)
        if (!l->esperando_arranque && !l->acabado) n++;
    return n;
}

// Walks the list from its end, so the readers made last start first. Starting threads during the
// walk is possible because they cannot change the list while the lock is held.
void TCacheCeldas_GENERAL::Arranca_Esperando()
{
    TCriticalSectionULXEntra g(Lock());
    int n = Maximo_Lectores - Leyendo_Propios();
    // Stale readers use up no place in n, but at most five are cancelled per call: the sixth ends
    // the walk.
    int cancelados = 0;
    const int64_t ahora = Ticks_Ms();
    for (auto it = lectores_.rbegin(); it != lectores_.rend() && n > 0; ++it) {
        TThreadCacheCelda& l = **it;
        if (!l.esperando_arranque) continue;
        // A tile last held exactly 10000 ms ago is still wanted; at 10001 ms its reader counts as
        // stale.
        if (ahora - l.celda->ultimo_bloqueo < Caducidad_Espera_Ms + 1) {
            n--;
        } else {
            // Not wanted for a while: it is started cancelled and ends at once.
            if (++cancelados == 6) break;
            l.monitor.Cancela();
        }
        l.esperando_arranque = false;
        l.Arranca_Thread();
    }
}

void TCacheCeldas_GENERAL::Recoge_Lectores()
{
    // Declared outside the locked block so that the destructors, which join the threads, run after
    // the lock is released.
    std::vector<std::unique_ptr<TThreadCacheCelda>> acabados;
    {
        TCriticalSectionULXEntra g(Lock());
        for (auto& l : lectores_)
            if (l->acabado) acabados.push_back(std::move(l));
        std::erase(lectores_, nullptr);
    }
}

// True means go on with the queue, even if the read failed or the given tile was dropped. False,
// for an empty queue or an exception, sends the queue thread back to waiting.
bool TCacheCeldas_GENERAL::Lee_Raster_Thread(const TCeldaCompartida& dada, TMonitorProc* monitor)
{
    try {
        TCeldaCompartida c = dada;
        TBlockerCelda pin;
        {
            TCriticalSectionULXEntra g(Lock());
            if (!c) {
                // The most recently wanted of the newest queued tiles.
                for (const auto& e : entradas_) {
                    const TCeldaRaster_GENERAL& t = *e.celda;
                    if (t.en_cola && !t.lector.load() && t.uso + Cola_Recientes > contador_uso_ &&
                        (!c || t.uso > c->uso))
                        c = e.celda;
                }
                if (!c) return false;
            } else if (c->huerfana) {
                return true;
            }
            Avisa(c->aviso);
            c->inicio_lectura = Ticks_Ms();
            c->en_cola = 0;
            c->duracion_esperada = tiempo_esperado_.load();
            c->leyendo = 1;
            pin.Block(c.get());
        }
        const int64_t inicio = Ticks_Ms();
        Lee_Celda(c, monitor);
        // The next read is expected to take as long as this one plus 500 ms: after 1200 ms, 1700.
        tiempo_esperado_ = int32_t(Ticks_Ms() - inicio + 500);
        {
            TCriticalSectionULXEntra g(Lock());
            if (!c->huerfana) Avisa(c->aviso);
            c->leyendo = 0;
        }
        pin.Libera();
        Fin_Lectura();
        // Tiles for the shared queue are listed without an eviction, so it happens here, once
        // their bytes are known.
        if (!dada) Descarga_Antiguo();
        return true;
    } catch (...) {
        CallbackWarnings().Aviso(1006, "TCacheCeldas_GENERAL::Lee_Raster_Thread undef exception",
                                 Aviso_Registro);
        return false;
    }
}

// A queued tile without its own reader can be chosen. Leaving entradas_ also takes it out of the
// queue.
int TCacheCeldas_GENERAL::Victima()
{
    int v = -1;
    for (size_t i = 0; i < entradas_.size(); i++) {
        const TElemCeldaCache_GENERAL& e = entradas_[i];
        if (e.celda->blocked_use > 0 || e.celda->lector.load() || e.celda->leyendo) continue;
        if (v < 0 || e.celda->uso < entradas_[size_t(v)].celda->uso) v = int(i);
    }
    return v;
}

void TCacheCeldas_GENERAL::Descarga_Antiguo()
{
    Recoge_Lectores();
    Purga_Huerfanas();
    TCriticalSectionULXEntra g(Lock());
    // A single tile stays, however large it is.
    if (entradas_.size() < 2) return;
    constexpr double MB = 1048576.0;
    // With a budget of 80 MB the limit is 72. Above it one tile goes per call; above 86.4 (1.2
    // times 72) more follow until the total is back under that mark or no tile can be dropped.
    const double limite = 0.9 * Presupuesto_MB();
    double usado = double(bytes_) / MB;
    if (usado > limite) {
        int v = Victima();
        if (v < 0) {
            CallbackWarnings().Aviso(1009, "TCacheCeldas_GENERAL::Descarga_Antiguo : no puede descargar!",
                                     Aviso_Registro);
        } else {
            Quita(size_t(v));
            while (usado > 1.2 * limite && (v = Victima()) >= 0) {
                Quita(size_t(v));
                usado = double(bytes_) / MB;
            }
        }
    }
    const int64_t ahora = Ticks_Ms();
    if (ahora - ultima_limpieza_ > Periodo_Limpieza_Ms) {
        Limpia_Fallidas();
        ultima_limpieza_ = ahora;
    }
}

void TCacheCeldas_GENERAL::Limpia_Fallidas()
{
    TCriticalSectionULXEntra g(Lock());
    // Runs backwards because Quita erases the entry, which shifts only those already visited.
    for (size_t i = entradas_.size(); i-- > 0;) {
        TCeldaRaster_GENERAL& c = *entradas_[i].celda;
        if (c.blocked_use <= 0 && !c.valida && !c.en_cola && !c.leyendo && c.etiqueta.Longitud() &&
            !(c.etiqueta == "Overzoom"))
            Quita(i);
    }
}

void TCacheCeldas_GENERAL::Detiene_Lectura(const TCeldaCompartida& c)
{
    TCriticalSectionULXEntra g(Lock());
    if (TThreadCacheCelda* l = c->lector.load()) {
        l->monitor.Cancela();
        // A waiting reader is started so that its Run can clear lector; otherwise VaciaCapa would
        // find the tile busy until its time-out.
        if (l->esperando_arranque) {
            l->esperando_arranque = false;
            l->Arranca_Thread();
        }
    } else if (hilo_cola_ && c->leyendo) {
        hilo_cola_->monitor.Cancela();
    }
}

// Cancels the reads without waiting for them, and tiles already read stay cached. The tiles are
// collected first so that each is stopped through a shared pointer that keeps it alive.
void TCacheCeldas_GENERAL::Suelta_Capa(TCapaRaster_BASE* capa)
{
    std::vector<TCeldaCompartida> celdas;
    {
        TCriticalSectionULXEntra g(Lock());
        for (auto it = entradas_.rbegin(); it != entradas_.rend(); ++it)
            if (it->capa == capa && it->serie == capa->serie) celdas.push_back(it->celda);
    }
    for (const auto& c : celdas) Detiene_Lectura(c);
}

// On return no entry is left for this layer and its present serial. Free tiles go at once; busy
// ones are cancelled and looked at again each round, and at the time-out they are orphaned.
void TCacheCeldas_GENERAL::VaciaCapa(TCapaRaster_BASE* capa)
{
    Suelta_Capa(capa);
    const int64_t limite = Ticks_Ms() + espera_vaciado_ms_;
    for (;;) {
        std::vector<TCeldaCompartida> ocupadas;
        {
            TCriticalSectionULXEntra g(Lock());
            for (size_t i = entradas_.size(); i-- > 0;) {
                const TElemCeldaCache_GENERAL& e = entradas_[i];
                if (e.capa != capa || e.serie != capa->serie) continue;
                const TCeldaRaster_GENERAL& c = *e.celda;
                if (c.blocked_use <= 0 && !c.leyendo && !c.lector.load())
                    Quita(i);
                else
                    ocupadas.push_back(e.celda);
            }
            if (ocupadas.empty()) return;
            if (Ticks_Ms() >= limite) {
                // The tiles still held are handed to whoever holds them: each is freed
                // once its reader or pin lets go.
                DString texto("TCacheCeldas_GENERAL::VaciaCapa: time-out: algun thread no acaba ");
                texto += "nth=";
                texto += DString(std::to_string(ocupadas.size()).c_str());
                texto += " umapa=";
                texto += ocupadas.front()->visor ? ocupadas.front()->visor->nombre_origen : DString("");
                for (size_t i = entradas_.size(); i-- > 0;)
                    if (entradas_[i].capa == capa && entradas_[i].serie == capa->serie) Quita(i);
                CallbackWarnings().Aviso(1008, texto.c_str(), Aviso_Registro);
                return;
            }
        }
        // Repeated each round, as a queued tile may have begun to be read since the last one.
        for (const auto& c : ocupadas) Detiene_Lectura(c);
        std::unique_lock<std::mutex> lk(mutex_fin_);
        // Waits in short steps because releasing a pin does not signal fin_; only the end of a
        // read does.
        fin_.wait_for(lk, std::chrono::milliseconds(100));
    }
}

void TCacheCeldas_GENERAL::Invalida_Filtradas(TVisorZarvoGPSFormat_BASE* visor)
{
    TCriticalSectionULXEntra g(Lock());
    for (auto& e : entradas_)
        if (e.celda->visor == visor) {
            Invalida_Filtrada(*e.celda);
            // Dropping the filtered image can change the tile's size, so the byte count is brought
            // up to date.
            Recuenta(*e.celda);
        }
}

void TCacheCeldas_GENERAL::Vecinas(TCeldaRaster_BASE& celda, TVecinas& v)
{
    // Slots 0 to 3 are the row before, the row after, the column before and the column after. The
    // pins stay in v, so the image pointers hold as long as it does.
    static constexpr int dy[4] = {-1, 1, 0, 0}, dx[4] = {0, 0, -1, 1};
    for (int i = 0; i < 4; i++) {
        TParamsSubTDib p;
        TCeldaRaster_BASE* n =
            Busca_o_Crea(celda.capa, celda.fila + dy[i], celda.columna + dx[i], p, v.pins[i]);
        if (!n) continue;
        if (n->valida) v.imagenes[i] = &n->imagen;
        if (n->Cargando()) v.falta = true;
    }
}

TCacheCeldas_GENERAL& Cache_General()
{
    // Built on the first call, which C++ makes happen once even if several threads arrive
    // together.
    static TCacheCeldas_GENERAL cache;
    return cache;
}

int64_t Memoria_Cache_General()
{
    return Cache_General().Memoria();
}
