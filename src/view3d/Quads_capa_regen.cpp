// The regeneration of one terrain layer: the pending copy built around a new
// centre (in the terrain thread), its adoption by the next paint on the interface
// thread, and the ground altitudes of the tracks that follow every rebuild.

#include "view3d/Quads_capa.h"

#include "app/view/Datos_zarvogps.h"
#include "data/Thread_block_elem.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"
#include "view3d/Textura_coords.h"

#include <chrono>
#include <thread>

namespace {

// One flag for the whole program, not one per layer, so at most one rebuild runs at a time
// whichever layer asks for it.
std::atomic<bool> en_curso{false};

} // namespace

bool Regeneracion_En_Curso()
{
    return en_curso.load(std::memory_order_acquire);
}

void TQuadsCapa::Copia_Params(const TQuadsCapa& o)
{
    // The receiver stays invalid after the copy; Valida_CapaRegen sets it valid only once its
    // texture, colours and borders are done.
    valido = false;
    extension = o.extension;
    interior = o.interior;
    columnas = o.columnas;
    filas = o.filas;
    dx = o.dx;
    dy = o.dy;
    nombre = o.nombre;
    n = o.n;
    padre = o.padre;
    proyeccion = o.proyeccion;
    globo = o.globo;
    factor_vertical = o.factor_vertical;
    for (int i = 0; i < 4; ++i) rect_sig[i] = o.rect_sig[i];
    hija = o.hija;
    Copia_Base(o);
}

// The new grid is built in a separate copy held in capa_regen, while this layer keeps its own
// nodes and texture until Valida_CapaRegen swaps them.
void TQuadsCapa::Orden_Regeneracion_Thread(const vector2D& centro, TDatos_ZarvoGPS& documento, TMonitorProc* monitor,
                                           DString* depura, bool notifica)
{
    bool libre = false;
    // An order that arrives during another rebuild is dropped at once: it neither waits nor
    // notifies, and the caller has to ask again later.
    if (!en_curso.compare_exchange_strong(libre, true, std::memory_order_acq_rel)) return;
    const TQuadsCapa* referencia = padre ? nullptr : this;
    if (capa_regen) {
        // An earlier copy may still be waiting for its paint. It gets 300 ms to be adopted, after
        // which this order gives up and must release en_curso, or no later rebuild could start.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (capa_regen) {
            en_curso.store(false, std::memory_order_release);
            Reporta_Error("TQuadsCapa::Orden_Regeneracion_Thread: CapaRegen existe");
            return;
        }
    }
    auto copia = std::make_unique<TQuadsCapa>(padre, proyeccion);
    // Marked before the copy is placed in capa_regen, because Valida_CapaRegen refuses a copy that
    // is still under construction.
    copia->construyendo = true;
    TQuadsCapa* c = copia.get();
    capa_regen = std::move(copia);
    bool bien = false;
    try {
        c->Copia_Params(*this);
        c->callbacks = callbacks;
        // The texture object replaced at the last adoption is reused here, so two of them take
        // turns between the layer and its copy.
        c->textura = std::move(textura_repuesto);
        c->Centra_Rejilla(centro, referencia);
        DString error;
        bien = c->Crea_Quads(documento, nullptr, true, false, depura, monitor, error);
        if (!bien && !error.Es_Vacia()) Reporta_Error(error);
        if (bien) {
            if (padre) c->Ajusta_Bordes(*padre);
            c->Calcula_Colores(nullptr, false);
            c->construyendo = false;
        }
    } catch (...) {
        Reporta_Error("TQuadsCapa::Orden_Regeneracion_Thread: undefined catch");
        bien = false;
    }
    if (!bien) {
        // The daughter belongs to the live chain and was only borrowed by Copia_Params, so the
        // failed copy lets go of it before it is destroyed.
        c->hija = nullptr;
        capa_regen.reset();
    }
    TQuadsCapa* cabeza = Cabeza();
    // Altitudes are stored before regenerada is raised, so a thread that sees the flag also finds
    // them. This happens after a failed build too. en_curso is released last, so no other order
    // can start in between.
    cabeza->Calcula_Alturas_Tracks(documento);
    cabeza->regenerada.store(true, std::memory_order_release);
    if (notifica && callbacks && callbacks->notifica) callbacks->notifica(1);
    en_curso.store(false, std::memory_order_release);
}

void TQuadsCapa::Adopta_Copia(TQuadsCapa& copia)
{
    Copia_Params(copia);
    nodos.swap(copia.nodos);
    copia.nodos.clear();
    // The old texture must be put aside before the next line overwrites it.
    textura_repuesto = std::move(textura);
    textura = std::move(copia.textura);
    copia.hija = nullptr;
}

void TQuadsCapa::Valida_CapaRegen(IDCOpenGL& gl)
{
    // Walks down to the first layer with a pending copy and adopts that one; layers below it are
    // not searched in the same call.
    if (!capa_regen) {
        if (hija) hija->Valida_CapaRegen(gl);
        return;
    }
    if (capa_regen->construyendo) {
        Reporta_Error("TQuadsCapa::Valida_CapaRegen: capa bloqueada!");
        return;
    }
    Adopta_Copia(*capa_regen);
    capa_regen.reset();
    // The worker builds without OpenGL, so its bitmap is still waiting here. Crea_Textura_GL drops
    // the bitmap, so it is uploaded just once.
    if (textura && textura->dib) {
        DString error;
        if (!textura->Crea_Textura_GL(gl, error))
            Reporta_Error(DString("TQuadsCapa::Valida_Capa_Regen: Falla Crea_Textura_GL ") + error);
    }
    // The worker had no light: the colours are lit here.
    Calcula_Colores(&gl, false);
    if (hija) {
        // The daughter's border follows the adopted surface (written here, on the
        // interface thread, where the daughter is drawn).
        hija->Calcula_rectSigCapa2();
        hija->Ajusta_Bordes(*this);
        hija->Calcula_Colores(&gl, false);
    }
    valido = true;
}

void TQuadsCapa::Calcula_Alturas_Tracks(TDatos_ZarvoGPS& documento)
{
    std::vector<TAlturasTrack> alturas;
    {
        TThreadBlockElem hold(&documento.Vuelos, false);
        for (int i = 0; i < documento.Vuelos.Vuelos.Num(); ++i) {
            TVolGPS& track = documento.Vuelos.Vuelo(i);
            TThreadBlockElem hold_track(&track, false);
            TAlturasTrack a{&track, {}};
            a.alturas.reserve(size_t(track.Num()));
            for (int k = 0; k < track.Num(); ++k) {
                const TPuntVol& p = track.Punto(k);
                const double h = Altura(p.Posicion, 0.0);
                // A negative ground height counts as no ground, and the point's own altitude is
                // stored instead: 850 is kept as 850, while -1 at a point flown at 1200 gives
                // 1200.
                a.alturas.push_back(float(h >= 0 ? h : p.Retorna_Altitud()));
            }
            alturas.push_back(std::move(a));
        }
    }
    // The list is complete before the lock is taken, so the lock is held just for the move.
    std::lock_guard<std::mutex> g(bloqueo_alturas_);
    alturas_tracks_ = std::move(alturas);
}

bool TQuadsCapa::Escribe_Alturas_Tracks(TDatos_ZarvoGPS& documento)
{
    std::vector<TAlturasTrack> alturas;
    {
        std::lock_guard<std::mutex> g(bloqueo_alturas_);
        // Swapping takes the list away, so a second call without a new calculation writes nothing
        // and returns false.
        alturas.swap(alturas_tracks_);
    }
    bool alguna = false;
    for (const TAlturasTrack& a : alturas) {
        for (int i = 0; i < documento.Vuelos.Vuelos.Num(); ++i) {
            TVolGPS& track = documento.Vuelos.Vuelo(i);
            // The stored pointer is compared but not followed, since the track may have left the
            // document meanwhile. A track that grew from 500 to 501 points is skipped too, as its
            // heights no longer match.
            if (&track != a.track || track.Num() != int(a.alturas.size())) continue;
            TThreadBlockElem hold(&track, true);
            for (int k = 0; k < track.Num(); ++k) track.Punto(k).Altitud_Suelo = a.alturas[size_t(k)];
            track.Hay_Altitud_Suelo = true;
            alguna = true;
        }
    }
    return alguna;
}
