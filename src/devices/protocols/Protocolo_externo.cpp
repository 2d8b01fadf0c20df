/*
 * Serves a GPS protocol through a map plug-in. ConectaP opens the device and stores its record in
 * conexiones_, keyed by port; the identify, list and download methods look that record up through
 * Conexion and throw when it is missing. For listings and downloads they pass the plug-in a
 * callback record whose contexto points to the destination, and the callback checks and converts
 * each record with one of the Lee_ functions. The mutex bloqueo_ guards searches and changes of
 * conexiones_ while the protocol is in use.
 */
#include "devices/protocols/Protocolo_externo.h"

#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "devices/protocols/Comun_protocolos.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <memory>

using namespace protocolos;

namespace {

constexpr int32_t Baudios_PlugIn = 9600;

// The plug-in's own text wins over the general one, and the entry point's name goes along as the
// detail.
[[noreturn]] void Falla_PlugIn(const DString& texto, const char* entrada)
{
    Lanza_Error(0, texto.Es_Vacia() ? "The plug-in gave no data" : texto.c_str(), entrada);
}

TTempsUTC Hora_1970(int64_t segundos)
{
    TTempsUTC h;
    h.Desde_Segundos_1970(double(segundos));
    return h;
}

// 1900 to 9999, in seconds since 1970.
bool Hora_Valida(int64_t t)
{
    // Both ends are included: -2208988800 is 1900-01-01 00:00:00 and 253402300799 is 9999-12-31
    // 23:59:59.
    return t >= -2208988800LL && t <= 253402300799LL;
}

// The poles and the 180 degree meridian pass; NaN and infinities do not.
bool Posicion_Valida(double lon, double lat)
{
    return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
}

// contexto must hold the very type cast to here, as Lista_Tracks sets it. The result is dropped,
// so a bad record is skipped and the listing goes on.
void Anyade_Track_Lista(TCallbackTrackPlugIn* self, const TTrackPlugIn* track, const TPuntoTrackPlugIn* punto)
{
    Lee_Track_PlugIn(track, punto, *static_cast<TVectorTracksDisp*>(self->contexto));
}

// Recibe_Tracks sets contexto to the track being filled; a rejected point leaves a gap and does
// not stop the download.
void Anyade_Punto(TCallbackTrackPlugIn* self, const TTrackPlugIn*, const TPuntoTrackPlugIn* punto)
{
    Lee_Punto_PlugIn(punto, *static_cast<TVolGPS*>(self->contexto));
}

void Anyade_Baliza(TCallbackWptsPlugIn* self, const TWptPlugIn* w)
{
    Lee_Baliza_PlugIn(w, *static_cast<TBalizas*>(self->contexto));
}

} // namespace

// The pointers and sizes are tested before any other field is read, since a shorter record may end
// before that field. A larger size passes. The entry is named after the date and time of punto.
bool Lee_Track_PlugIn(const TTrackPlugIn* track, const TPuntoTrackPlugIn* punto, TVectorTracksDisp& lista)
{
    if (!track || !punto || track->size < int32_t(sizeof(TTrackPlugIn)) ||
        punto->size < int32_t(sizeof(TPuntoTrackPlugIn)) || !Hora_Valida(punto->tiempo))
        return false;
    auto* t = new TTracksDisp;
    Hora_1970(punto->tiempo).Texto_Fecha_Mes_Hora(t->Nombre);
    t->Numero = track->numero;
    lista.Inserta(t);
    return true;
}

bool Lee_Punto_PlugIn(const TPuntoTrackPlugIn* punto, TVolGPS& track)
{
    if (!punto || punto->size < int32_t(sizeof(TPuntoTrackPlugIn)) || !Posicion_Valida(punto->lon, punto->lat) ||
        !Hora_Valida(punto->tiempo))
        return false;
    // The smart pointer frees the point if a conversion throws; release hands it to the track.
    auto p = std::make_unique<TPuntVol>();
    p->Posicion = TPuntoCoord(float(punto->lon), float(punto->lat));
    p->Posicion.Cambia_Datum(0, -1);
    p->Altitud_Baro = float(Altitud_Leida(punto->altitud_baro));
    p->Altitud_GPS = float(Altitud_Leida(punto->altitud_gps));
    p->Hora = Hora_1970(punto->tiempo);
    track.Anyadir_Punto_Bloqueado(p.release(), false, false);
    return true;
}

// A null name becomes an empty one, and a null description leaves the new waypoint's own value.
bool Lee_Baliza_PlugIn(const TWptPlugIn* w, TBalizas& balizas)
{
    if (!w || w->size < int32_t(sizeof(TWptPlugIn)) || !Posicion_Valida(w->lon, w->lat)) return false;
    auto b = std::make_unique<TBaliza>(&balizas);
    b->nombre = w->nombre ? w->nombre : "";
    if (w->descripcion) b->descripcion = w->descripcion;
    b->coord = TPuntoCoord(float(w->lon), float(w->lat));
    b->coord.Cambia_Datum(0, -1);
    balizas.Anyadir_Baliza(b.release(), -1, false);
    return true;
}

// Splits at the first bar: "Vario|abc" gives the name "Vario" and the identifier "abc", while
// "a|b|c" gives "a" and "b|c".
TProtocolo_Externo::TProtocolo_Externo(const char* declaracion) : TProtocolo("Extern Source")
{
    const DString texto(declaracion ? declaracion : "");
    const int barra = texto.Busca_Caracter('|');
    if (barra < 0) return;
    nombre_largo_ = DString(texto.Vista().substr(0, size_t(barra)));
    identificador_ = DString(texto.Vista().substr(size_t(barra) + 1));
    plugin_ = ListaMapasPlugIn().Busca_PlugIn_GPS(identificador_.c_str());
}

// Closes the connections still open. No lock is taken, so no other thread may be using the object
// by then.
TProtocolo_Externo::~TProtocolo_Externo()
{
    for (auto& c : conexiones_) ListaMapasPlugIn().GPS_Cierra(plugin_, &c.second);
}

// call_once keeps threads that ask together from querying twice. The record starts zeroed, so
// without a plug-in or this entry point the Puede_ methods that read it answer false. size is set
// before the call so that the plug-in can see which record it gets.
const TProtocolDataPlugIn& TProtocolo_Externo::Datos()
{
    std::call_once(datos_pedidos_, [this] {
        datos_.size = int32_t(sizeof(TProtocolDataPlugIn));
        if (plugin_ && plugin_->Tiene(TEntradaPlugIn::GPS_GetProtocolData))
            plugin_->Funcion<ZPI_GPS_GetProtocolData>(TEntradaPlugIn::GPS_GetProtocolData)(identificador_.c_str(),
                                                                                           &datos_);
    });
    return datos_;
}

// The reference points into conexiones_, which moves its elements when it grows or shrinks, so
// callers ask again for each plug-in call and do not store it.
TGPSPlugIn& TProtocolo_Externo::Conexion(TPuertoCom& puerto)
{
    std::lock_guard<std::mutex> l(bloqueo_);
    for (auto& c : conexiones_)
        if (c.first == &puerto) return c.second;
    Lanza_Error(0, "The plug-in device is not connected", identificador_.c_str());
}

bool TProtocolo_Externo::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                                  int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                                  bool persistente, TErrorPr& error)
{
    if (!plugin_) {
        error = TErrorPr(0, "There is no plug-in for this protocol", identificador_.c_str());
        return false;
    }
    // Drops an earlier connection of the same port, so that reconnecting does not leave two
    // entries for it.
    Desconecta(puerto);
    TGPSPlugIn gps{int32_t(sizeof(TGPSPlugIn)), nullptr, puerto.Config.Puerto, Baudios_PlugIn};
    DString texto;
    if (!ListaMapasPlugIn().GPS_Abre(plugin_, identificador_.c_str(), &gps, texto)) {
        error = TErrorPr(0, texto.Es_Vacia() ? "The plug-in did not open the device" : texto.c_str(),
                         identificador_.c_str());
        return false;
    }
    {
        // The record must be stored before Identifica, which finds it through Conexion. The inner
        // block ends the lock first, because Conexion takes the same non-recursive mutex.
        std::lock_guard<std::mutex> l(bloqueo_);
        conexiones_.emplace_back(&puerto, gps);
    }
    // A plug-in that declares no version is not asked for one; the declared description serves as
    // the model.
    if (!Puede_Identificar()) {
        modelo = nombre_largo_;
        return true;
    }
    try {
        Identifica(evento, modelo, puerto, producto, cancela, persistente, texto2, texto3, extra, codigo);
    } catch (const TErrorPr& e) {
        error = e;
        // A device that opened but failed to identify itself is closed again, so a false result
        // leaves no connection behind.
        Desconecta(puerto);
        return false;
    }
    return true;
}

// A port without a connection is left alone, which lets ConectaP call this first. The loop returns
// right after erase, as the iterator is no longer valid.
void TProtocolo_Externo::Desconecta(TPuertoCom& puerto)
{
    std::lock_guard<std::mutex> l(bloqueo_);
    for (auto i = conexiones_.begin(); i != conexiones_.end(); ++i)
        if (i->first == &puerto) {
            ListaMapasPlugIn().GPS_Cierra(plugin_, &i->second);
            conexiones_.erase(i);
            return;
        }
}

void TProtocolo_Externo::Identifica(TEventoGPS*, DString& modelo, TPuertoCom& puerto, int32_t&, TCancela*, bool,
                                    DString&, DString&, DString&, int)
{
    DString version, texto;
    if (!ListaMapasPlugIn().GPS_Version(plugin_, &Conexion(puerto), version, texto))
        Falla_PlugIn(texto, "_ZarvoPlugIn_GPS_GetVersion");
    modelo = version;
}

// Unlike the downloads, a listing that brings no records is not treated as an error.
void TProtocolo_Externo::Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista)
{
    TCallbackTrackPlugIn lector{int32_t(sizeof(TCallbackTrackPlugIn)), &lista, Anyade_Track_Lista};
    DString texto;
    ListaMapasPlugIn().GPS_Lista_Tracks(plugin_, &Conexion(puerto), &lector, nullptr, texto);
}

void TProtocolo_Externo::Recibe_Tracks(TEventoGPS*, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela*, uint8_t,
                                       int32_t track)
{
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TVolGPS& destino = tracks.Elem(0);
    // The callback record lives on the stack, so the plug-in may use it only until the download
    // call returns.
    TCallbackTrackPlugIn lector{int32_t(sizeof(TCallbackTrackPlugIn)), &destino, Anyade_Punto};
    DString texto;
    if (!ListaMapasPlugIn().GPS_Descarga_Track(plugin_, &Conexion(puerto), track, &lector, nullptr, texto) ||
        destino.Num() == 0)
        Falla_PlugIn(texto, "_ZarvoPlugIn_GPS_DownloadTrack");
}

void TProtocolo_Externo::Recibe_Waypoints(TEventoGPS*, TBalizas& balizas, TPuertoCom& puerto, TCancela*)
{
    // The set may already hold waypoints, so success is judged by growth: 3 before and 3 after is
    // a failure.
    const int antes = balizas.Num_Balizas();
    TCallbackWptsPlugIn lector{int32_t(sizeof(TCallbackWptsPlugIn)), &balizas, Anyade_Baliza};
    DString texto;
    if (!ListaMapasPlugIn().GPS_Descarga_Waypoints(plugin_, &Conexion(puerto), &lector, nullptr, texto) ||
        balizas.Num_Balizas() == antes)
        Falla_PlugIn(texto, "_ZarvoPlugIn_GPS_DownloadWpts");
}

// These operations go straight to Lanza_Nop and touch neither the port nor the data.
void TProtocolo_Externo::Envia_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocolo_Externo::Envia_Ruta(TEventoGPS*, TRuta&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocolo_Externo::Recibe_Rutas(TEventoGPS*, TVecRutas&, TPuertoCom&, TCancela*) { Lanza_Nop(); }
void TProtocolo_Externo::Apaga(TPuertoCom&) { Lanza_Nop(); }
