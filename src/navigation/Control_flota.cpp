/*
 * Keeps the list of moving objects and leads each incoming GPS record to the right one. Records
 * enter through Anyade_Datos or Recibe_NMEA, which find or create the mobile under one recursive
 * mutex and add the point after releasing it. Mobiles are held by shared pointers, so calls that
 * work on a snapshot or on the selected mobile keep it alive even if it leaves the list meanwhile.
 * Removed mobiles and tracks created on other threads wait in two queues until Atiende frees them
 * or hands them to the document. Navigation targets are entries of a saved history of
 * destinations.
 */
#include "navigation/Control_flota.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Visor_zarvogps.h"
#include "coords/Punto_proy.h"
#include "base/Nom_fitx.h"
#include "base/Registra.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Thread_block_elem.h"
#include "data/Track_ruta_base.h"
#include "devices/Lista_protocolos.h"
#include "drawing/Idc_zarvogps.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Thread_pitidos.h"
#include "navigation/Thread_tiempo_real.h"

#include <cstdlib>

namespace {

constexpr double Radio_Historico = 50; // metres
constexpr int Maximo_Historicos = 10;

// A waypoint file of the settings folder, read on first use.
TBalizas& Carga_Balizas(std::unique_ptr<TBalizas>& balizas, const char* nombre)
{
    // The list is read once and then kept. A missing file leaves it empty, but the file name is
    // set in either case, so the first Guarda_Balizas knows where to create it.
    if (!balizas) {
        balizas = std::make_unique<TBalizas>(nullptr);
        TStringNomFitx f;
        f.Pon_Dir_Nombre(Retorna_Directorio_Usuario().c_str(), nombre);
        DString error;
        if (f.Existe()) balizas->Abre(f, error, nullptr);
        balizas->fichero = f;
    }
    return *balizas;
}

// Needs the file name that Carga_Balizas stored in the list.
void Guarda_Balizas(TBalizas& balizas)
{
    DString error;
    balizas.Guarda_Como(balizas.fichero, error, nullptr);
}

// The viewer's sink seen as a device event sink: the message goes to the main
// window; an error's text stays with the fleet, which the receiver asks.
class TEventoFlota : public TEventoGPS {
public:
    // The sink is borrowed, not owned, and must outlive this object.
    explicit TEventoFlota(TEventoDatos* destino) : destino_(destino) {}
    void Envia_Mensaje(unsigned codigo, intptr_t p1, intptr_t p2, std::unique_ptr<ui::TCargaMensaje>) override
    {
        // Only the code and the two numbers are passed on; the attached load is freed when this
        // call returns.
        destino_->Envia(int(codigo), p1, p2);
    }
    bool Envia_Mensaje_Unico(unsigned codigo, intptr_t p1, intptr_t p2) override
    {
        // Sent only if the same message is not already waiting, so fast data does not fill the
        // window's queue. The answer is true even when nothing new was queued.
        destino_->Envia_Si_No_Pendiente(int(codigo), p1, p2);
        return true;
    }

private:
    TEventoDatos* destino_;
};

// Has to hold before a port number is used as an index into the arrays of threads, records and
// errors.
bool Puerto_Valido(int puerto)
{
    return puerto >= 0 && puerto < TControlFlota::Num_Puertos;
}

} // namespace

// The fleet starts with one unnamed mobile on port 0, already selected, so that the calls on the
// selected mobile have something to work on before any data comes.
TControlFlota::TControlFlota(TDatos_ZarvoGPS* documento) : TInterfazFlota(documento)
{
    TDatosMovilMovingMap::Lee_Odometro_Total();
    moviles_.push_back(Crea_Movil(0, DString()));
    seleccionado_ = 0;
}

TControlFlota::~TControlFlota()
{
    // The threads hold a pointer to this fleet, so they have to end before anything else is taken
    // apart.
    Para_Tiempo_Real_Puertos(-1);
    // A track owned by the document outlives its mobile, so its pointer back is cleared. The
    // comparison leaves alone a track that meanwhile belongs to another mobile.
    for (auto& m : moviles_)
        if (m->Track() && m->Track()->Movil == m.get()) m->Track()->Movil = nullptr;
}

// The new mobile has no track, is stopped and is not yet in the list; the caller adds it.
TControlFlota::TMovilPtr TControlFlota::Crea_Movil(int puerto, const DString& nombre)
{
    auto movil = std::make_shared<TDatosMovilMovingMap>(documento_, this, nombre.c_str());
    movil->Inicializa(puerto, nullptr);
    movil->Para();
    return movil;
}

// A mobile's live track: the document's track of that file when the document can
// take it now (the user-interface thread), else a track of the mobile's own that
// Atiende hands to the document.
static void Engancha_Track(TDatos_ZarvoGPS* documento, TDatosMovilMovingMap& movil, int puerto, bool hilo_ui,
                           std::vector<TControlFlota::TMovilPtr>* pendientes, const TControlFlota::TMovilPtr& ptr)
{
    // With this setting no track is opened here, and the mobile starts without one.
    if (ConfigGPS && ConfigGPS->AskMovingMapTrackName) {
        movil.Inicializa(puerto, nullptr);
        return;
    }
    auto track = std::make_unique<TVolGPS>(nullptr);
    // A fleet mobile records into its flight of the day in the fleet's logbook.
    if (!movil.Es_GPS_Propio() && Libro_Vuelos().Hay_Libro_Flota()) {
        TTempsLocal hoy;
        hoy.Ahora();
        DString error;
        if (Libro_Vuelos().Abre_Track_Flota(movil.Nombre().c_str(), hoy, *track, error)) {
            // Remembers which day's flight is open in the logbook.
            movil.Dia_Track = hoy;
        } else {
            Registra_Linea("Error abriendo archivo MDB para Flotas");
            Registra_Linea(error.c_str());
            Registra_Linea(ConfigGPS->Logbook_Movingmap_Name.Valor().c_str());
            // A fresh track replaces whatever the failed opening left, and the code below then
            // records into a plain file.
            track = std::make_unique<TVolGPS>(nullptr);
        }
    }
    // Reached by the own GPS, by a fleet without logbook and after a failed opening. A logbook
    // flight skips this, as it has its place already.
    if (!track->Es_Vuelo_Libro()) {
        const TStringNomFitx nombre = movil.Nombre_Track();
        // Only on the user-interface thread may the document be asked to find or open the track.
        // It then owns the track, and the one made above is dropped.
        if (documento && hilo_ui) {
            movil.Inicializa(puerto, documento->Busca_o_Abre_Vuelo(nombre.c_str()));
            return;
        }
        // The name is set even if the file does not exist, so that the track can be saved there
        // later. An existing file is read first, so new points join those it holds.
        track->fichero = nombre;
        if (track->fichero.Existe()) {
            DString error; // a live track that cannot be read starts empty
            track->Abre(track->fichero, error, nullptr);
        }
    }
    // The plain pointer is taken before the move empties the unique one. The mobile owns the track
    // from Adopta_Track until Atiende passes it on.
    TVolGPS* t = track.get();
    movil.Adopta_Track(std::move(track));
    movil.Inicializa(puerto, t);
    // The queue is shared between threads, so the caller must hold the fleet's mutex.
    if (documento && pendientes) pendientes->push_back(ptr);
}

// A record with an id belongs to the mobile of that name, whatever its port; one without id
// belongs to the unnamed mobile of its port. So "T1" arriving on ports 0 and 2 feeds one mobile,
// while records without id on those ports need two.
TControlFlota::TMovilPtr TControlFlota::Busca_o_Crea_Movil(int puerto, const DString& id)
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    if (!id.Es_Vacia()) {
        for (size_t i = 0; i < moviles_.size(); i++) {
            if (!(moviles_[i]->Nombre() == id)) continue;
            if (moviles_[i]->Track()) return moviles_[i];
            // A named mobile that has lost its track is retired and replaced by a new one below.
            // Retira erases from the vector being walked, so the loop must end right after it.
            Retira(i);
            break;
        }
    } else {
        for (auto& m : moviles_)
            if (m->Nombre().Es_Vacia() && m->Puerto() == puerto) {
                // Passes false for the user-interface thread, because this can run on a reader
                // thread, where the document must not be touched.
                if (!m->Track()) Engancha_Track(documento_, *m, puerto, false, &sin_documento_, m);
                return m;
            }
    }
    TMovilPtr movil = std::make_shared<TDatosMovilMovingMap>(documento_, this, id.c_str());
    Engancha_Track(documento_, *movil, puerto, false, &sin_documento_, movil);
    moviles_.push_back(movil);
    // The first mobile of an empty list becomes the selected one.
    if (moviles_.size() == 1) seleccionado_ = 0;
    return movil;
}

// Must be called with the mutex held. The mobile goes to the retired queue before it is erased, so
// it is not destroyed here, perhaps on a reader thread, but later in Atiende.
void TControlFlota::Retira(size_t indice)
{
    retirados_.push_back(moviles_[indice]);
    moviles_.erase(moviles_.begin() + std::ptrdiff_t(indice));
    // If the index now lies past the end, the first mobile is selected, or none: with three
    // mobiles and number 2 selected, removing one leaves two and selects 0.
    if (seleccionado_ >= int(moviles_.size())) seleccionado_ = moviles_.empty() ? -1 : 0;
}

// Only the search runs under the mutex; the shared pointer keeps the mobile alive while it takes
// the record outside it, so one slow mobile does not hold up the others. The observer is told of
// refused records too.
bool TControlFlota::Anyade_Datos(int puerto, const TDatosGPSActual& registro)
{
    TMovilPtr movil;
    {
        std::lock_guard<std::recursive_mutex> l(mutex_);
        hora_ultimos_datos_.Ahora();
        movil = Busca_o_Crea_Movil(puerto, registro.Id);
    }
    const bool tomado = movil->Anyade(true, registro);
    if (observador_) observador_(puerto, registro, tomado);
    return tomado;
}

void TControlFlota::Pon_Datos_Actuales(int puerto, const TDatosGPSActual& registro)
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    datos_actuales_ = registro;
    // A port outside the range still updates the fleet's current record, just not a port's own.
    if (Puerto_Valido(puerto)) datos_puertos_[size_t(puerto)] = registro;
}

// An unknown port gives an empty record, not an error.
TDatosGPSActual TControlFlota::Datos_Puerto(int puerto) const
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    return Puerto_Valido(puerto) ? datos_puertos_[size_t(puerto)] : TDatosGPSActual();
}

// The thread object stays after its reading ends, so its mere existence is not enough here.
bool TControlFlota::Lee_Puerto(int puerto) const
{
    return Puerto_Valido(puerto) && threads_[size_t(puerto)] && !threads_[size_t(puerto)]->Acabado();
}

void TControlFlota::Pon_Error_Puerto(int puerto, const DString& texto)
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    if (Puerto_Valido(puerto)) errores_[size_t(puerto)] = texto;
}

DString TControlFlota::Error_Puerto(int puerto) const
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    return Puerto_Valido(puerto) ? errores_[size_t(puerto)] : DString();
}

TDatosGPSActual TControlFlota::Datos_Actuales_Copia() const
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    return datos_actuales_;
}

// Copies the list under the mutex so that callers can walk it without holding it. The mobiles stay
// alive through the copy, but the fleet's list may already differ from it.
std::vector<TControlFlota::TMovilPtr> TControlFlota::Instantanea() const
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    return moviles_;
}

TControlFlota::TMovilPtr TControlFlota::Busca_Movil_Nombre(const char* nombre) const
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    for (const auto& m : moviles_)
        if (m->Nombre() == nombre) return m;
    return nullptr;
}

void TControlFlota::Pon_Observador(std::function<void(int, const TDatosGPSActual&, bool)> observador)
{
    observador_ = std::move(observador);
}

void TControlFlota::Atiende()
{
    // Both queues are taken by a swap under the mutex and worked through without it, so the reader
    // threads can go on meanwhile.
    std::vector<TMovilPtr> liberar, adoptar;
    {
        std::lock_guard<std::recursive_mutex> l(mutex_);
        liberar.swap(retirados_);
        adoptar.swap(sin_documento_);
    }
    // Goes before the release below: a mobile created and removed between two calls is in both
    // queues, and its track must reach the document before the mobile goes.
    for (auto& m : adoptar)
        if (documento_)
            if (std::unique_ptr<TVolGPS> t = m->Suelta_Track_Propio()) {
                t->Pon_Padre(&documento_->Vuelos);
                // Ownership passes to the document's list here. The parent is set first, so the
                // track is never in the list without one.
                documento_->Vuelos.Anyadir(t.release(), -1);
            }
    // These tracks may now belong to the document and live on, so their pointers to the mobile are
    // cleared before it can be destroyed.
    for (auto& m : liberar)
        if (m->Track() && m->Track()->Movil == m.get()) m->Track()->Movil = nullptr;
    liberar.clear();
    // Run here because a received picture name makes the mobile read a file, work that is kept off
    // the threads that receive.
    for (auto& m : Instantanea()) m->Aplica_Propiedades_Recibidas();
    TDatosMovilMovingMap::Guarda_Odometro_Total();
}

// --- Real time ---

bool TControlFlota::Inicia_Tiempo_Real(int puerto, TEventoGPS* evento)
{
    if (!Puerto_Valido(puerto)) return false;
    // The previous reader ends before the mutex is taken, since while finishing it may still need
    // that mutex to deliver a record.
    threads_[size_t(puerto)].reset();
    {
        std::lock_guard<std::recursive_mutex> l(mutex_);
        errores_[size_t(puerto)] = "";
        TMovilPtr propio;
        for (auto& m : moviles_)
            if (m->Nombre().Es_Vacia() && m->Puerto() == puerto) propio = m;
        // The port may have no unnamed mobile yet, as the constructor makes one for port 0 only.
        if (!propio) {
            propio = Crea_Movil(puerto, DString());
            moviles_.push_back(propio);
        }
        // The own GPS records into a new file of today from each start.
        Engancha_Track(documento_, *propio, puerto, true, &sin_documento_, propio);
    }
    // Created after the mobile and its track are in place, so the first record finds them. This
    // method passes true to Engancha_Track, so it must run on the user-interface thread.
    threads_[size_t(puerto)] = std::make_unique<TThreadTiempoReal>(puerto, this);
    return threads_[size_t(puerto)]->Inicia(evento);
}

// A negative port stops all of them. The threads go first and the tracks are saved after, so no
// reader adds points during the saving.
void TControlFlota::Para_Tiempo_Real_Puertos(int puerto)
{
    for (int p = 0; p < Num_Puertos; p++) {
        if (puerto >= 0 && p != puerto) continue;
        if (threads_[size_t(p)]) threads_[size_t(p)]->Parate();
        threads_[size_t(p)].reset();
    }
    // What the stopped threads recorded reaches the files.
    for (auto& m : Instantanea()) {
        if (puerto >= 0 && m->Puerto() != puerto) continue;
        if (m->Esta_Activo() && m->Track()) {
            // Stopped before the save, so that the file holds the final state of the track.
            m->Para();
            DString error;
            m->Guarda_Track(error);
        }
        // Also covers the mobiles that were not active or had no track.
        m->Para();
        // Each mobile hands in its distance first; the total is written once, after the loop.
        m->Publica_Odometro();
    }
    TDatosMovilMovingMap::Guarda_Odometro_Total();
}

// A mobile can be active without a port thread, as in a simulation, so the mobiles are asked as
// well as the threads.
bool TControlFlota::Tiempo_Real_Activo()
{
    for (auto& t : threads_)
        if (t) return true;
    for (auto& m : Instantanea())
        if (m->Esta_Activo()) return true;
    return false;
}

bool TControlFlota::Tiempo_Real_En_Puerto(int puerto)
{
    // A negative port asks about the whole fleet. For a single port the existence of its thread
    // object counts, even if its reading has ended; Lee_Puerto is the stricter test.
    if (puerto < 0) return Tiempo_Real_Activo();
    return Puerto_Valido(puerto) && threads_[size_t(puerto)] != nullptr;
}

void TControlFlota::Para_Tiempo_Real_Puerto(IDC_ZarvoGPS&, int puerto)
{
    Para_Tiempo_Real_Puertos(puerto);
}

void TControlFlota::Para_Tiempo_Real(IDC_ZarvoGPS*)
{
    Para_Tiempo_Real_Puertos(-1);
}

bool TControlFlota::Arranca_Tiempo_Real_Puerto(int puerto, TEventoDatos* evento)
{
    // Made once, from the first sink given, and reused for every later start, when the argument is
    // no longer looked at. The fleet owns it because the threads keep using it after this call.
    if (!evento_datos_ && evento) evento_datos_ = std::make_unique<TEventoFlota>(evento);
    return Inicia_Tiempo_Real(puerto, evento_datos_.get());
}

int TControlFlota::Num_Moviles()
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    return int(moviles_.size());
}

// The plain pointer does not keep the mobile alive: it is good until the mobile is removed and
// Atiende frees it. An index outside the list gives null.
TInterfazMovil* TControlFlota::Movil(int indice)
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    return indice >= 0 && size_t(indice) < moviles_.size() ? moviles_[size_t(indice)].get() : nullptr;
}

void TControlFlota::Quita_Movil(TInterfazMovil* movil)
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    for (size_t i = 0; i < moviles_.size(); i++)
        if (moviles_[i].get() == movil) {
            Retira(i);
            break;
        }
    // The list is not left empty: removing the last mobile puts a fresh unnamed one in its place,
    // which makes index 0 valid for the selection below.
    if (moviles_.empty()) moviles_.push_back(Crea_Movil(0, DString()));
    seleccionado_ = 0;
}

bool TControlFlota::Movil_Graba_Track()
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    return seleccionado_ >= 0 && size_t(seleccionado_) < moviles_.size() && moviles_[size_t(seleccionado_)]->Track();
}

void TControlFlota::Conmuta_Grabacion(TVolGPS* track)
{
    // Held as a shared pointer, so the mobile can be worked on without the fleet's mutex even if
    // another thread removes it.
    TMovilPtr m = Movil_Seleccionado();
    if (!m) return;
    m->Conmuta_Grabacion(track);
}

void TControlFlota::Opera_Tramo(TOperacionTramo operacion)
{
    TMovilPtr m = Movil_Seleccionado();
    if (!m) return;
    switch (operacion) {
    case Nuevo_Tramo: m->Nuevo_Tramo(); break;
    case Borra_Ultimo_Tramo: m->Borra_Ultimo_Tramo(); break;
    case Cambia_Color_Tramo: m->Cambia_Color_Tramo(); break;
    case Cambia_Grosor_Tramo: m->Cambia_Grosor_Tramo(); break;
    }
}

std::unique_ptr<TVolGPS> TControlFlota::Conmuta_Grabacion_Vectorial()
{
    TMovilPtr m = Movil_Seleccionado();
    return m ? m->Conmuta_Grabacion_Vectorial() : nullptr;
}

TVolGPS* TControlFlota::Track_Grabacion_Vectorial()
{
    TMovilPtr m = Movil_Seleccionado();
    return m ? m->Track_Grabacion_Vectorial() : nullptr;
}

// Acts only while a live mobile is recording this very track. False tells the caller that nothing
// was removed and that the track is an ordinary one to it.
bool TControlFlota::Borra_Tramo_Movil(TVolGPS* track, int punto)
{
    if (!track || !Tiempo_Real_Activo()) return false;
    for (auto& m : Instantanea()) {
        if (m->Track() != track || !m->Esta_Activo()) continue;
        m->Borra_Tramo(punto);
        return true;
    }
    return false;
}

void TControlFlota::Pon_Movil_Seguido(int indice)
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    // An index outside the list means following none, stored as -1. Movil_Navegacion then still
    // falls back to the first mobile, while Movil_Seleccionado gives null.
    seleccionado_ = indice >= 0 && size_t(indice) < moviles_.size() ? indice : -1;
}

TControlFlota::TMovilPtr TControlFlota::Movil_Seleccionado() const
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    return seleccionado_ >= 0 && size_t(seleccionado_) < moviles_.size() ? moviles_[size_t(seleccionado_)] : nullptr;
}

void TControlFlota::Reinicia_Seleccionado(unsigned valores)
{
    if (TMovilPtr m = Movil_Seleccionado()) m->Pide_Reinicio(valores);
}

void TControlFlota::Reinicia_Distancia()
{
    Reinicia_Seleccionado(TDatosMovilMovingMap::Reinicio_Distancia);
}

void TControlFlota::Reinicia_Odometro()
{
    Reinicia_Seleccionado(TDatosMovilMovingMap::Reinicio_Odometro);
}

void TControlFlota::Reinicia_Altitud_Maxima()
{
    Reinicia_Seleccionado(TDatosMovilMovingMap::Reinicio_Altitud_Maxima);
}

void TControlFlota::Reinicia_Velocidad_Maxima()
{
    Reinicia_Seleccionado(TDatosMovilMovingMap::Reinicio_Velocidad_Maxima);
}

void TControlFlota::Calcula_Prevision()
{
    if (TMovilPtr m = Movil_Seleccionado()) m->Calcula_Prevision();
}

// To be called before the element is deleted, since the target's parent is read here. It clears
// the pointers that mobiles hold to it as track, target or route.
void TControlFlota::Olvida_Elemento(TElementoGPS* elemento)
{
    for (auto& m : Instantanea()) {
        if (m->Track() == elemento) m->Olvida_Track();
        // A target or route that goes, or the set that holds the target, ends the navigation.
        TBaliza* objetivo = m->Objetivo_Actual();
        TElementoGPS* ruta = m->Ruta_Seguida();
        if ((ruta && ruta == elemento) || (objetivo && (objetivo == elemento || objetivo->Retorna_Padre() == elemento)))
            m->Reinicia_Navegacion();
    }
}

void TControlFlota::Pon_Destino(const TBaliza& baliza)
{
    // Position and name are copied first because the waypoint may itself be a history entry, which
    // Anyade_Historico can delete and replace.
    const TPuntoCoord c = baliza.coord;
    const DString nombre = baliza.nombre;
    Anyade_Historico(c, nombre.c_str());
    TMovilPtr m = Movil_Navegacion();
    if (!m) return;
    m->Pon_Ruta(nullptr, 0);
    // The target is the entry just put at the front of the history, not the caller's waypoint, so
    // it stays valid after the caller's one is gone. The route was cleared before, so that the
    // plain target leads.
    m->Pon_Objetivo(Ultimo_Historico());
    m->Actualiza_Navegacion();
}

bool TControlFlota::Sigue_Ruta(TTrackRutaBase* ruta, bool en_carretera)
{
    TMovilPtr m = Movil_Navegacion();
    if (!m) return false;
    // Ending the navigation drops a plain target too.
    if (!ruta) {
        m->Reinicia_Navegacion();
        return false;
    }
    m->Pon_Ruta(ruta, 0, en_carretera);
    m->Actualiza_Navegacion();
    // True only if the mobile really follows this route after the update, since it may have
    // refused or ended it.
    return ruta && m->Ruta_Seguida() == ruta;
}

bool TControlFlota::Inicio_Ruta(TPuntoCoord& posicion, double& rumbo)
{
    TMovilPtr m = Movil_Navegacion();
    if (!m) return false;
    const TEstadoMovil e = m->Estado_Copia();
    posicion = m->Posicion();
    // Below a speed of 1 the course of an almost still mobile means little, so -1 says unknown: at
    // 0.4 the result is -1, at 5 it is the real course. Both outputs are written even when the
    // position turns out to be invalid.
    rumbo = e.Velocidad < 1 ? -1.0 : e.Rumbo;
    return posicion.Es_Valido();
}

bool TControlFlota::Pide_Recalculo(double segundos)
{
    TMovilPtr m = Movil_Navegacion();
    return m && m->Pide_Recalculo(segundos);
}

void TControlFlota::Avanza_Ruta(int pasos)
{
    TMovilPtr m = Movil_Navegacion();
    // Each direction has its own limit: negative steps need a leg behind, the others a leg ahead.
    // At either end the call does nothing.
    if (!m || (pasos < 0 ? !m->Puede_Retroceder() : !m->Puede_Avanzar())) return;
    m->Avanza_Tramo(pasos);
}

void TControlFlota::Repite_Aviso()
{
    // Told as on arrival: the voices sound whether or not a distance was passed.
    if (TMovilPtr m = Movil_Navegacion()) m->Anuncia_Cercania(true);
}

TNavegacionFlota::TNavegacion TControlFlota::Estado_Navegacion()
{
    TMovilPtr m = Movil_Navegacion();
    if (!m) return Sin_Navegacion;
    // Asked from the most specific to the most general: a road route is also a route, so testing
    // for a route first would hide it.
    if (m->Ruta_En_Carretera()) return Por_Carretera;
    if (m->Ruta_Seguida()) return Por_Ruta;
    return m->Objetivo_Actual() ? A_Destino : Sin_Navegacion;
}

TTrackRutaBase* TControlFlota::Ruta_Seguida(double& tramo)
{
    TMovilPtr m = Movil_Navegacion();
    if (!m) return nullptr;
    // The leg is written even if no route is followed; without a mobile it keeps the caller's
    // value.
    tramo = m->Navegacion_Copia().Indice_Tramo;
    return m->Ruta_Seguida();
}

void TControlFlota::Reproduce_Sonido(const DString& fichero)
{
    if (TThreadPitidos::Es_Fichero_Sonido(fichero)) Sonidos().Reproduce_Sonido(fichero, false);
}

void TControlFlota::Avisa_Proximidad(const TBaliza& baliza)
{
    Suena_Baliza(baliza, false);
}

bool TControlFlota::Recibe_NMEA(const char* texto)
{
    if (!texto) return false;
    // The record is a member and is kept between calls, because one position may be spread over
    // several sentences and each fills in its part.
    registro_api_.Estado = TDatosGPSActual::Estado_Datos;
    registro_api_.Textos[TDatosGPSActual::Texto_Fuente] = "NMEA";
    DString error;
    if (!interprete_api_.Interpreta(texto, registro_api_, contador_api_, anterior_api_, 0, error)) return false;
    TMovilPtr movil;
    {
        std::lock_guard<std::recursive_mutex> l(mutex_);
        hora_ultimos_datos_.Ahora();
        movil = Busca_o_Crea_Movil(0, registro_api_.Id);
    }
    // Sentences without a position are understood but add no point. The observer is not called on
    // this path, unlike in Anyade_Datos.
    const bool tomado = registro_api_.Posicion_Valida && movil->Anyade(true, registro_api_);
    // Cleared after use, or the next sentence without a position would add the same point again.
    registro_api_.Posicion_Valida = false;
    return tomado;
}

// Navigation also works when no mobile is being followed: it then takes the first one.
TControlFlota::TMovilPtr TControlFlota::Movil_Navegacion() const
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    if (seleccionado_ >= 0 && size_t(seleccionado_) < moviles_.size()) return moviles_[size_t(seleccionado_)];
    return moviles_.empty() ? nullptr : moviles_[0];
}

bool TControlFlota::Marca_Home_Aqui()
{
    TMovilPtr m = Movil_Navegacion();
    if (!m || !m->Posicion().Es_Valido()) return false;
    m->Pon_Home_Objetivo();
    return true;
}

bool TControlFlota::Destino_Seguido(TPuntoCoord& posicion, DString& nombre)
{
    TMovilPtr m = Movil_Navegacion();
    if (!m) return false;
    const TBaliza* b = nullptr;
    // The destination of a route is its last waypoint. A route without waypoints falls through to
    // the plain target. With neither, the outputs stay untouched and the answer is false.
    if (TTrackRutaBase* r = m->Ruta_Seguida(); r && r->Elemento_Balizas->Num_Balizas() > 0)
        b = &r->Elemento_Balizas->Retorna_Baliza(r->Elemento_Balizas->Num_Balizas() - 1);
    else
        b = m->Objetivo_Actual();
    if (!b) return false;
    posicion = b->coord;
    nombre = b->nombre;
    return true;
}

bool TControlFlota::Destino_A_Movil(TInterfazMovil* movil)
{
    auto* m = dynamic_cast<TDatosMovilMovingMap*>(movil);
    if (!m || !m->Posicion().Es_Valido()) return false;
    // The waypoint is a copy of where the mobile is now, so the target stays there when that
    // mobile moves on.
    Pon_Destino(m->Crea_Baliza_Posicion());
    return true;
}

void TControlFlota::Pinta(IDC_ZarvoGPS& dc)
{
    // Drawn from a copy, so the mutex is not held during the slow painting.
    const std::vector<TMovilPtr> moviles = Instantanea();
    const int seleccionado = seleccionado_;
    for (size_t i = 0; i < moviles.size(); i++)
        moviles[i]->Pinta(dc, int(i) == seleccionado, moviles.size() > 1);
}

int TControlFlota::Movil_A_Seguir()
{
    const std::vector<TMovilPtr> moviles = Instantanea();
    const int s = seleccionado_;
    // New means that the mobile has data and a point not yet painted, so a view does not move for
    // nothing.
    auto nuevo = [&](size_t i) { return moviles[i]->Tiene_Datos() && moviles[i]->Punto_Sin_Pintar(); };
    // The selected mobile has priority; otherwise the first in the list with something new is
    // taken. With 1 selected but unchanged and 0 and 2 new, the result is 0; with none new it is
    // -1.
    if (s >= 0 && size_t(s) < moviles.size() && nuevo(size_t(s))) return s;
    for (size_t i = 0; i < moviles.size(); i++)
        if (nuevo(i)) return int(i);
    return -1;
}

int TControlFlota::Inicia_Simulacion()
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    if (moviles_.empty()) moviles_.push_back(Crea_Movil(0, DString()));
    // The simulation always uses the first mobile and keeps the track it has.
    moviles_[0]->Inicializa(0, moviles_[0]->Track());
    seleccionado_ = 0;
    return 0;
}

void TControlFlota::Para_Simulacion()
{
    std::lock_guard<std::recursive_mutex> l(mutex_);
    if (!moviles_.empty()) moviles_[0]->Para();
}

bool TControlFlota::Calcula_Extension(TRectCoord& rect)
{
    bool alguno = false;
    // The call stands before the ||, so that every mobile widens the rectangle. The other way
    // round, the first success would skip the rest.
    for (auto& m : Instantanea()) alguno = m->Calcula_Extension(rect) || alguno;
    return alguno;
}

void TControlFlota::Estado_Lectura_Flota(bool& activo, int& posicion, int& total, DString& texto)
{
    // Port 2 is the tracking server's. Without a reader there, the base class gives the answer.
    if (threads_[2]) {
        threads_[2]->Estado_Lectura(activo, posicion, total, texto);
        return;
    }
    TInterfazFlota::Estado_Lectura_Flota(activo, posicion, total, texto);
}

// Answers the fields that concern the whole fleet and passes the rest to the selected mobile.
// Field 330 exists in both, and this one wins.
bool TControlFlota::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    switch (id) {
    case 49: {
        // The satellite sentences of the current record.
        const TDatosGPSActual d = Datos_Actuales_Copia();
        valor.texto = d.Textos[TDatosGPSActual::Texto_Satelites];
        valor.texto += d.Textos[TDatosGPSActual::Texto_Activos];
        return true;
    }
    case 90: {
        const TDatosGPSActual d = Datos_Actuales_Copia();
        // After an error the last count of satellites is stale, so 0 is shown.
        valor.valor = d.Estado != TDatosGPSActual::Estado_Error ? d.Num_Satelites : 0;
        valor.texto = "";
        valor.texto << int32_t(valor.valor);
        return true;
    }
    case 330: {
        int codigo = 0;
        if (Tiempo_Real_Activo()) {
            // The reader of port 0 is asked for its own record, because the fleet's current one
            // may come from another port. Without real time the code stays 0; the others follow
            // the mobile's field 330.
            const TDatosGPSActual d = threads_[0] ? threads_[0]->Datos_Actuales_Copia() : Datos_Actuales_Copia();
            codigo = d.Estado == TDatosGPSActual::Estado_Error ? 3
                     : d.Estado == TDatosGPSActual::Estado_Conectando ? 2
                     : d.Posicion_Valida ? 5 : 4;
        }
        valor.valor = codigo;
        valor.texto = "";
        valor.texto << int32_t(codigo);
        return true;
    }
    case 601: {
        // The time is written by the threads that bring data, so it is read under the same mutex.
        std::lock_guard<std::recursive_mutex> l(mutex_);
        if (hora_ultimos_datos_.Es_Nulo()) {
            valor.texto = "--:--:--";
            return true;
        }
        const int s = int(TTemps::Diferencia_Hasta_Ahora(hora_ultimos_datos_).Segundos);
        valor.valor = s;
        // The hours do not wrap at a day: 3725 s gives 01:02:05 and 100000 s gives 27:46:40.
        valor.texto.Formatea("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        return true;
    }
    case 610: {
        // The tracking-server protocols of the ports that read.
        int32_t cuenta = 0;
        for (int p = 0; p < Num_Puertos; p++)
            if (Lee_Puerto(p))
                if (const TProtocolo* protocolo = Lista_Protocolos().Protocolo_Puerto(p))
                    cuenta += protocolo->Cuenta_Servidor();
        valor.valor = cuenta;
        valor.texto.Formatea("%d", int(cuenta));
        return true;
    }
    case 602: {
        std::lock_guard<std::recursive_mutex> l(mutex_);
        // With no mobile selected the field does not exist, and the text is left as it was.
        if (seleccionado_ < 0 || size_t(seleccionado_) >= moviles_.size()) return false;
        valor.texto = moviles_[size_t(seleccionado_)]->Nombre();
        return true;
    }
    default: {
        TMovilPtr m = Movil_Seleccionado();
        return m && m->Retorna_Val_Campo_Global(id, valor, unidades_base, con_unidad);
    }
    }
}

void TControlFlota::Comando_Texto(const char* texto, DString& respuesta)
{
    const std::string t = texto ? texto : "";
    // The command is all before the first comma and the argument all after it: "3,0" asks command
    // 3 about mobile 0. Without a comma the whole text is the command.
    const std::string comando = t.substr(0, t.find(','));
    const std::string argumento = t.find(',') == std::string::npos ? "" : t.substr(t.find(',') + 1);
    const std::vector<TMovilPtr> moviles = Instantanea();
    respuesta = "";
    if (comando == "2") {
        respuesta << int32_t(moviles.size());
    } else if (comando == "3") {
        char* fin = nullptr;
        const long i = std::strtol(argumento.c_str(), &fin, 10);
        // The argument must be a whole number and nothing else: an empty one, "1x", a negative or
        // an index past the list all get the error answer.
        if (argumento.empty() || *fin || i < 0 || size_t(i) >= moviles.size()) {
            respuesta = "Error:No existe el movil";
            return;
        }
        const TPuntoCoord p = moviles[size_t(i)]->Posicion();
        // Longitude comes before latitude, and the indices are those of the fleet's list at this
        // moment.
        respuesta.Formatea("%.8f,%.8f,%.1f,%s,%s", double(p.longitud), double(p.latitud), 0.0,
                           moviles[size_t(i)]->Nombre().c_str(), moviles[size_t(i)]->Texto_Linea2_Copia().c_str());
    } else {
        respuesta = "Error: command unknown:";
        respuesta << t.c_str();
    }
}

// --- Home and history ---

TBalizas& TControlFlota::Historicos_Wpt()
{
    return Carga_Balizas(historicos_, "historics.wpt");
}

// Puts a destination at the front of the history and saves the file. One within 50 m of an older
// entry replaces it under the new name, so the same place is not listed twice.
void TControlFlota::Anyade_Historico(const TPuntoCoord& posicion, const char* nombre)
{
    TBalizas& h = Historicos_Wpt();
    int cerca = -1;
    for (int i = h.Primera_Baliza(); i < h.Num_Balizas(); i++)
        if (h.Existe_Baliza(i) && h.Retorna_Baliza(i).coord.Distancia(posicion, 1) < Radio_Historico) cerca = i;
    auto* b = new TBaliza(&h);
    b->nombre = nombre;
    // A near entry lends its exact point to the new one, so repeated visits do not make the place
    // drift. It must be read before that entry is deleted below.
    b->coord = cerca >= 0 ? h.Retorna_Baliza(cerca).coord : posicion;
    auto borra = [&](int i) {
        // A mobile may be heading for this entry, so its navigation ends before the waypoint is
        // destroyed.
        Olvida_Elemento(&h.Retorna_Baliza(i));
        h.Borra(i);
    };
    // Deleted before the insertion at the front, which would shift the index found above.
    if (cerca >= 0) borra(cerca);
    // The newest goes to position 0, where Ultimo_Historico looks for it. Entries beyond ten are
    // then dropped from the end, the oldest first.
    h.Anyadir_Baliza(b, 0, true);
    while (h.Num_Balizas() > Maximo_Historicos) borra(h.Num_Balizas() - 1);
    Guarda_Balizas(h);
}

TBaliza* TControlFlota::Ultimo_Historico()
{
    TBalizas& h = Historicos_Wpt();
    // The pointer belongs to the history and is good until that entry is deleted; an empty history
    // gives null.
    return h.Existe_Baliza(0) ? &h.Retorna_Baliza(0) : nullptr;
}

TBaliza* TControlFlota::Home_Wpt()
{
    TBalizas& h = Carga_Balizas(home_, "Home.wpt");
    return h.Existe_Baliza(0) ? &h.Retorna_Baliza(0) : nullptr;
}

void TControlFlota::Pon_Home(const TPuntoCoord& posicion, const char* nombre)
{
    TBalizas& h = Carga_Balizas(home_, "Home.wpt");
    // Home is a single entry. Once made, it is changed in place and not replaced, so pointers from
    // Home_Wpt stay valid and see the new position.
    if (!h.Existe_Baliza(0)) h.Anyadir_Baliza(new TBaliza(&h), -1, true);
    h.Retorna_Baliza(0).nombre = nombre;
    h.Retorna_Baliza(0).coord = posicion;
    Guarda_Balizas(h);
}
