/*
 * Finds out which of several protocols a connected device speaks, then acts as that protocol.
 * ConectaP builds the candidate list for the operation, tries the candidates in turn and leaves
 * the index of the one that answered in puerto.Candidato_Deteccion. Device operations go through
 * Actual, which reads that index and throws when there is no candidate, while queries go through
 * Del_Candidato, which falls back to a fixed answer. The index lives in the port and the list in
 * this object, so a call is meaningful only after ConectaP has set both for the same operation.
 */
#include "devices/Protocolo_global.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "devices/Protocolo_nmea.h"
#include "devices/Thread_comm.h"
#include "tracks/Datos_gps_actual.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Linea_Cancelado = 8;
constexpr int Linea_Probando = 12;
// A patient search stops when the count goes above this, at the seventh failure.
constexpr int Max_Fallos = 6;
constexpr int32_t Baudios_Defecto = 4800;
constexpr unsigned Msg_Tiempo_Real = 5202;
constexpr int Nuevos_Datos = 4;

// The map is created on first use, so registrations made while other static objects are being
// initialised find it ready.
std::map<std::string, TFabricaCandidato>& Fabricas()
{
    static std::map<std::string, TFabricaCandidato> fabricas;
    return fabricas;
}

// A candidate whose protocol is not installed: it is never tried.
class TCandidatoAusente : public TProtocolo {
public:
    using TProtocolo::TProtocolo;
    bool Disponible(DString& motivo) override
    {
        motivo = Nombre_Largo(nullptr) + " is not installed";
        return false;
    }
    // -1 stands for no preferred speed; ConectaP turns it into Baudios_Defecto.
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Recibe_Waypoints_con_Track() override { return false; }
};

} // namespace

// The name must match an entry of Nombres_Candidatos exactly to be used; registering it twice
// keeps the later factory.
void Registra_Candidato(const char* nombre, TFabricaCandidato fabrica)
{
    Fabricas()[nombre] = fabrica;
}

// Gives the object a list from the start, so queries made before the first connection find
// candidates.
TProtocoloGlobal::TProtocoloGlobal() : TProtocolo("Auto-Detect", "Auto")
{
    Construye_Candidatos(Op_Espera_Satelites);
}

// The order matters: the port and the saved setting hold a position, not a name. Position 1 is
// NMEA when waiting for satellites and MLR for any other operation.
std::vector<const char*> TProtocoloGlobal::Nombres_Candidatos(int codigo)
{
    if (codigo == Op_Espera_Satelites) return {"Garmin", "NMEA", "Sirf"};
    return {"Garmin", "MLR", "Magellan", "Brauniger IQ-Compeo", "Graviter", "Suunto X9"};
}

void TProtocoloGlobal::Construye_Candidatos(int codigo)
{
    candidatos_.Vacia();
    for (const char* nombre : Nombres_Candidatos(codigo)) {
        const auto f = Fabricas().find(nombre);
        // A name without a factory still gets a placeholder, so positions match Nombres_Candidatos
        // whatever is registered.
        candidatos_.Inserta(f != Fabricas().end() && f->second ? f->second() : new TCandidatoAusente(nombre));
    }
}

// An index outside the list selects candidate 0 without correcting the port; null comes back only
// for a null port or an empty list.
TProtocolo* TProtocoloGlobal::Candidato(TPuertoCom* puerto) const
{
    if (!puerto || candidatos_.Num() == 0) return nullptr;
    const int i = candidatos_.Existe(puerto->Candidato_Deteccion) ? puerto->Candidato_Deteccion : 0;
    return &candidatos_.Elem(i);
}

TProtocolo& TProtocoloGlobal::Actual(TPuertoCom& puerto) const
{
    TProtocolo* p = Candidato(&puerto);
    if (!p) Lanza_Error(0, "Auto-Detect: no protocol detected", "Auto-Detect");
    return *p;
}

// Starts at the candidate remembered from the last success. On failure it returns false with error
// filled and leaves the saved setting as it was.
bool TProtocoloGlobal::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                                int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                                bool persistente, TErrorPr& error)
{
    auto cancelado = [cancela] { return cancela && *cancela != 0; };
    puerto.Candidato_Deteccion = int32_t(ConfigGPS->Last_Autodetect_Protocol.Valor());
    Construye_Candidatos(codigo);
    // The saved position may come from a longer list, such as 5 of the six download candidates
    // when only three apply now.
    if (!candidatos_.Existe(puerto.Candidato_Deteccion)) puerto.Candidato_Deteccion = 0;
    // Only a persistent caller that waits for a device (the real-time reader) goes round
    // the candidates until one answers; any other gets one pass over every candidate,
    // from the remembered one round to it again. A candidate that cannot run here (its
    // library is missing) is skipped and not named.
    const bool paciente = persistente && Espera_Hasta_Cancelar(codigo);
    const int32_t inicio = puerto.Candidato_Deteccion;
    // The names tried are kept in the port, and each connection starts them afresh.
    std::vector<std::string>& probados = puerto.Probados;
    probados.clear();
    bool primera = true, sigue = true;
    int fallos = 0;
    do {
        TProtocolo& c = candidatos_.Elem(puerto.Candidato_Deteccion);
        modelo = "";
        DString motivo;
        if (c.Disponible(motivo)) {
            try {
                int32_t baudios = c.Baudios_Operacion(&puerto, 0);
                if (baudios == -1) baudios = Baudios_Defecto;
                // Reopens the port only when the speed differs, so neighbouring candidates with
                // the same speed share the open port.
                if (puerto.Baudios() != baudios) puerto.Reabre(baudios, true);
                DString nombre;
                // Num_Puerto counts from 0, so 2 is shown as "COM3".
                if (!persistente) nombre << "COM" << (puerto.Num_Puerto + 1) << " ";
                nombre << c.Nombre_Largo(nullptr);
                if (evento)
                    evento->Envia_Texto(Msg_GPS_Estado_2, Texto_Comm(Linea_Probando, nombre.c_str()).c_str());
                const std::string largo = c.Nombre_Largo(nullptr).Std();
                // A patient search meets the same candidates on every round, so each name is
                // stored once.
                if (std::find(probados.begin(), probados.end(), largo) == probados.end())
                    probados.push_back(largo);
                // Passes false for persistente whatever the caller asked; a candidate that waited
                // for its device would keep the search from reaching the next one.
                c.Identifica(evento, modelo, puerto, producto, cancela, false, texto2, texto3, extra, codigo);
                fallos = 0;
            } catch (const TErrorPr& e) {
                // For a caller that is not patient a failure only means that the next candidate is
                // tried, so the error is dropped here.
                if (paciente && ++fallos > Max_Fallos) {
                    error = e;
                    return false;
                }
            } catch (const TXErrorRScom& e) {
                if (paciente && ++fallos > Max_Fallos) {
                    error = TErrorPr(0, e.Texto().c_str(), "Auto-Detect");
                    return false;
                }
            }
        }
        // The first pass does not move on, so the starting candidate gets two attempts. With three
        // candidates and a start at 1, a full unsuccessful pass tries 1, 1, 2, 0 and stops on
        // coming back to 1.
        if (modelo.Es_Vacia() && !primera) {
            if (++puerto.Candidato_Deteccion >= candidatos_.Num()) {
                // A completed round clears the failure count and, where the port has a real-time
                // state, marks it as an error and tells the listener, so that the display does not
                // keep the old state.
                puerto.Candidato_Deteccion = 0;
                fallos = 0;
                if (puerto.Estado_Tiempo_Real) {
                    *puerto.Estado_Tiempo_Real = TDatosGPSActual::Estado_Error;
                    if (evento) evento->Envia_Mensaje(Msg_Tiempo_Real, Nuevos_Datos, 0);
                }
            }
            sigue = paciente || puerto.Candidato_Deteccion != inicio;
        }
        primera = false;
    } while (modelo.Es_Vacia() && !cancelado() && sigue);
    // A cancel is reported even if a model was found, and nothing is remembered then.
    if (cancelado()) {
        error = TErrorPr(0, IdiomaComm.Texto(Linea_Cancelado), "Auto-Detect");
        return false;
    }
    // A full pass that found nothing is no device.
    if (modelo.Es_Vacia()) {
        error = TErrorPr(1, "Auto-Detect: no device answered any protocol", "Auto-Detect");
        // Marks the result as silence, so a caller can tell it from a device that answered badly.
        error.No_Responde = 1;
        return false;
    }
    TProtocolo& c = candidatos_.Elem(puerto.Candidato_Deteccion);
    // Reached only on success, so the detected names and the remembered position change together.
    detectado_ = c.Nombre_Corto(&puerto);
    largo_detectado_ = c.Nombre_Largo(&puerto);
    ConfigGPS->Last_Autodetect_Protocol = puerto.Candidato_Deteccion;
    return true;
}

// Does no detection of its own: it asks only the candidate the port already points to and passes
// persistente on unchanged.
void TProtocoloGlobal::Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto,
                                  TCancela* cancela, bool persistente, DString& texto2, DString& texto3,
                                  DString& extra, int codigo)
{
    Actual(puerto).Identifica(evento, modelo, puerto, producto, cancela, persistente, texto2, texto3, extra, codigo);
}

// This and the forwarding operations below pass their arguments on unchanged, so the effect,
// including any default of the base class, is that of the chosen candidate.
void TProtocoloGlobal::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                     TCancela* cancela, uint8_t flag, int32_t track)
{
    Actual(puerto).Recibe_Tracks(evento, tracks, puerto, cancela, flag, track);
}

void TProtocoloGlobal::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    Actual(puerto).Envia_Waypoints(evento, balizas, puerto, cancela);
}

void TProtocoloGlobal::Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                    TCancela* cancela)
{
    Actual(puerto).Envia_Tracks(evento, tracks, puerto, cancela);
}

void TProtocoloGlobal::Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    Actual(puerto).Recibe_Waypoints(evento, balizas, puerto, cancela);
}

void TProtocoloGlobal::Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela)
{
    Actual(puerto).Envia_Ruta(evento, ruta, puerto, cancela);
}

void TProtocoloGlobal::Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela)
{
    Actual(puerto).Recibe_Rutas(evento, rutas, puerto, cancela);
}

// Both the result and error are the candidate's; an exception from it passes straight through.
bool TProtocoloGlobal::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                                             bool persistente, TErrorPr& error, TEventoGPS* evento)
{
    return Actual(puerto).Pregunta_Datos_Actual(datos, puerto, monitor, persistente, error, evento);
}

void TProtocoloGlobal::Apaga(TPuertoCom& puerto)
{
    Actual(puerto).Apaga(puerto);
}

void TProtocoloGlobal::Pon_Nombre_GPS(const char* nombre, TPuertoCom& puerto)
{
    Actual(puerto).Pon_Nombre_GPS(nombre, puerto);
}

void TProtocoloGlobal::Borra_Track(TPuertoCom& puerto)
{
    Actual(puerto).Borra_Track(puerto);
}

void TProtocoloGlobal::Programa_Intervalo(TPuertoCom& puerto, int32_t intervalo)
{
    Actual(puerto).Programa_Intervalo(puerto, intervalo);
}

void TProtocoloGlobal::Envia_Almanak(TEventoGPS* evento, TPuertoCom& puerto, TElementoGPS* almanak, uint8_t cancela)
{
    Actual(puerto).Envia_Almanak(evento, puerto, almanak, cancela);
}

void TProtocoloGlobal::Recibe_Almanak(TEventoGPS* evento, TPuertoCom& puerto, TElementoGPS* almanak, uint8_t cancela)
{
    Actual(puerto).Recibe_Almanak(evento, puerto, almanak, cancela);
}

void TProtocoloGlobal::Envia_Fecha(TPuertoCom& puerto, const TTempsUTC& fecha)
{
    Actual(puerto).Envia_Fecha(puerto, fecha);
}

// Goes through a temporary NMEA protocol and not the candidate, so it does not depend on a
// detection.
bool TProtocoloGlobal::Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& dato, uint8_t opcion)
{
    TProtocoloNMEA nmea;
    return nmea.Envia_Punto(puerto, dato, opcion);
}

void TProtocoloGlobal::Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista)
{
    Actual(puerto).Lista_Tracks(puerto, lista);
}

// No port is passed in, so there is no candidate to ask and the answer is fixed.
void TProtocoloGlobal::Extras_Puerto(bool& datum, bool& altura_elipsoidal)
{
    datum = false;
    altura_elipsoidal = true;
}

int32_t TProtocoloGlobal::Baudios_Operacion(TPuertoCom* puerto, int codigo)
{
    return Del_Candidato(puerto, int32_t(-1), [&](TProtocolo& c) { return c.Baudios_Operacion(puerto, codigo); });
}

// Unlike Actual it does not throw: without a candidate it returns sin_candidato, so a query may
// come with a null port.
template <class R, class F> R TProtocoloGlobal::Del_Candidato(TPuertoCom* puerto, R sin_candidato, F pregunta) const
{
    TProtocolo* c = Candidato(puerto);
    return c ? pregunta(*c) : sin_candidato;
}

// Without a port the answer is true, since the protocol is not known yet and might be able to do
// it.
bool TProtocoloGlobal::Puede_Recibir_Waypoints(TPuertoCom* puerto)
{
    return Del_Candidato(puerto, true, [puerto](TProtocolo& c) { return c.Puede_Recibir_Waypoints(puerto); });
}

bool TProtocoloGlobal::Puede_Apagar(TPuertoCom* puerto)
{
    return Del_Candidato(puerto, true, [puerto](TProtocolo& c) { return c.Puede_Apagar(puerto); });
}

// Without a candidate texto stays untouched and the result is false.
bool TProtocoloGlobal::Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto)
{
    return Del_Candidato(puerto, false, [&](TProtocolo& c) { return c.Texto_Ayuda(puerto, codigo, texto); });
}

// A null port gives the name of this object, "Auto-Detect"; with a port the name is that of its
// current candidate, even before anything has been detected.
DString TProtocoloGlobal::Nombre_Largo(TPuertoCom* puerto)
{
    return Del_Candidato(puerto, nombre_largo_, [puerto](TProtocolo& c) { return c.Nombre_Largo(puerto); });
}

DString TProtocoloGlobal::Nombre_Corto(TPuertoCom* puerto)
{
    return Del_Candidato(puerto, nombre_corto_, [puerto](TProtocolo& c) { return c.Nombre_Corto(puerto); });
}
