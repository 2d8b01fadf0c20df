#include "devices/protocols/Protocolo_suunto.h"

#include "app/settings/Config.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/protocols/Comun_protocolos.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace protocolos;

namespace {

constexpr const char* Mis_Puntos = "MyPoints";
constexpr double Escala = 1e7;
constexpr int Largo_Nombre = 20;

const char* const Texto_Error_Biblioteca = " Error in x9.dll";

[[noreturn]] void Falla(const char* texto)
{
    Lanza_Error(0, texto, "Suunto X9");
}

TPuntoCoord Posicion_X9(int32_t latitud, int32_t longitud)
{
    TPuntoCoord p(float(longitud / Escala), float(latitud / Escala));
    p.Cambia_Datum(0, -1);
    return p;
}

// The date fields of a packed record, copied out as they may lie unaligned.
template <class R> TTemps Fecha_X9(const R& registro)
{
    int32_t f[6];
    std::memcpy(f, &registro, sizeof f);
    return TTemps(f[0], f[1], f[2], f[3], f[4], f[5]);
}

// The name in a fixed field of 20 characters, cut when longer.
void Copia_Nombre(char (&destino)[Largo_Nombre], const DString& nombre)
{
    std::memset(destino, 0, sizeof destino);
    std::memcpy(destino, nombre.c_str(), std::min(std::strlen(nombre.c_str()), sizeof destino));
}

DString Nombre_X9(const char (&nombre)[Largo_Nombre])
{
    return DString(std::string(nombre, strnlen(nombre, Largo_Nombre)).c_str());
}

// A key of the "Com" section of the settings file, or its default.
DString Ajuste_X9(const char* clave, const char* defecto)
{
    DString v;
    if (!ConfigGPS || !ConfigGPS->Lee_Valor(v, "Com", clave)) v = defecto;
    return v;
}

} // namespace

bool TProtocolo_Suunto::Carga(TErrorPr& error)
{
    if (biblioteca_.Abierta()) return true;
    const DString ruta = Ajuste_X9("X9_Library", "");
    // Only a configured absolute path is loaded: the vendor library has no place of its own here.
    if (ruta.Es_Vacia() || ruta.Caracter(0) != '/') {
        error = TErrorPr(0, "The X9 watch library is not available (setting Com/X9_Library)", "Suunto X9");
        return false;
    }
    std::string texto;
    if (!biblioteca_.Abre(ruta.Std(), texto)) {
        error = TErrorPr(0, "Cannot load x9.dll", texto.c_str());
        return false;
    }
    TFunciones f;
    struct {
        const char* nombre;
        void** destino;
    } entradas[] = {
        {"GetLibVersion", reinterpret_cast<void**>(&f.GetLibVersion)},
        {"SearchOnPorts", reinterpret_cast<void**>(&f.SearchOnPorts)},
        {"SearchOnPort", reinterpret_cast<void**>(&f.SearchOnPort)},
        {"GetTrackCount", reinterpret_cast<void**>(&f.GetTrackCount)},
        {"GetTrackHeader", reinterpret_cast<void**>(&f.GetTrackHeader)},
        {"GetTrackPoints", reinterpret_cast<void**>(&f.GetTrackPoints)},
        {"GetSettings", reinterpret_cast<void**>(&f.GetSettings)},
        {"GetRouteCount", reinterpret_cast<void**>(&f.GetRouteCount)},
        {"GetRouteHeader", reinterpret_cast<void**>(&f.GetRouteHeader)},
        {"GetRoutePoints", reinterpret_cast<void**>(&f.GetRoutePoints)},
        {"PutRoute", reinterpret_cast<void**>(&f.PutRoute)},
        {"DeleteRoute", reinterpret_cast<void**>(&f.DeleteRoute)},
    };
    for (const auto& e : entradas) {
        *e.destino = biblioteca_.Funcion(e.nombre);
        if (!*e.destino) {
            biblioteca_.Cierra();
            error = TErrorPr(0, Texto_Error_Biblioteca, e.nombre);
            return false;
        }
    }
    f_ = f;
    return true;
}

bool TProtocolo_Suunto::Disponible(DString& motivo)
{
    TErrorPr error;
    if (Carga(error)) return true;
    motivo = error.Mensaje;
    return false;
}

bool TProtocolo_Suunto::ConectaP(TEventoGPS*, TPuertoCom& puerto, DString& modelo, TCancela*, int32_t&, int,
                                 DString&, DString&, DString&, bool, TErrorPr& error)
{
    if (!Carga(error)) return false;
    int32_t mayor = 0, menor = 0, build = 0;
    if (f_.GetLibVersion("x9.dll", &mayor, &menor, &build) != 0) {
        error = TErrorPr(0, Texto_Error_Biblioteca, "GetLibVersion");
        return false;
    }
    modelo = "X9 Lib version: ";
    modelo << mayor << "." << menor << "." << build;
    const auto acceso = int64_t(std::strtoll(Ajuste_X9("X9_Access", "0").c_str(), nullptr, 0));
    const int32_t r = puerto.Num_Puerto >= 0 ? f_.SearchOnPort(acceso, puerto.Num_Puerto + 1) : f_.SearchOnPorts(acceso);
    if (r < 0) {
        error = TErrorPr(0, " GPS not found in the PC serial port", "Suunto X9");
        return false;
    }
    return true;
}

void TProtocolo_Suunto::Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto,
                                   TCancela* cancela, bool persistente, DString& texto2, DString& texto3,
                                   DString& extra, int codigo)
{
    TErrorPr error;
    if (!ConectaP(evento, puerto, modelo, cancela, producto, codigo, texto2, texto3, extra, persistente, error))
        Relanza_Error(error);
}

void TProtocolo_Suunto::Lista_Tracks(TPuertoCom&, TVectorTracksDisp& lista)
{
    const int32_t n = f_.GetTrackCount();
    if (n < 0) Falla("Error reading track list");
    if (n == 0) Falla("Error there are no tracks in this GPS");
    for (int32_t i = 1; i <= n; i++) {
        TCabeceraTrackX9 c{};
        if (f_.GetTrackHeader(i, &c) != 0) continue;
        auto* t = new TTracksDisp;
        Fecha_X9(c).Texto_Fecha_Mes_Hora(t->Nombre);
        DString duracion;
        TDifTemps(double(c.duracion)).Texto_HMS(duracion);
        t->Nombre << "     " << duracion;
        t->Numero = i;
        lista.Inserta(t);
    }
}

void TProtocolo_Suunto::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom&, TCancela*, uint8_t,
                                      int32_t numero)
{
    if (numero < 0) Falla("ERROR!! Only selected Tracks!");
    Fase(evento, 0);
    TCabeceraTrackX9 c{};
    if (f_.GetTrackHeader(numero, &c) != 0) Falla("ERROR!!!");
    if (c.puntos <= 0) Falla("This track has no points! ERROR!!!");
    std::vector<TPuntoTrackX9> puntos(size_t(c.puntos));
    if (f_.GetTrackPoints(numero, puntos.data()) != 0) Falla("Error in GetTeckPoints");
    TAjustesX9 ajustes{};
    if (f_.GetSettings(&ajustes) != 0) Falla("Error reading X9 Settings");
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TVolGPS& track = tracks.Elem(0);
    // The track's zone is UTC minus local time.
    const TDifTemps zona(double(-(ajustes.zona * 3600) / 4));
    track.Pon_Zona_Horaria(zona);
    for (const TPuntoTrackX9& x : puntos) {
        auto p = std::make_unique<TPuntVol>();
        p->Posicion = Posicion_X9(x.latitud, x.longitud);
        p->Altitud_GPS = float(x.altitud);
        p->Hora = TTempsUTC(TTemps(Fecha_X9(x), zona, true));
        p->Velocidad = float(x.velocidad * 0.01);
        p->Rumbo = float(x.rumbo * 0.1 * M_PI / 180);
        track.Anyadir_Punto_Bloqueado(p.release(), false, false);
    }
    track.Recalculate();
}

int32_t TProtocolo_Suunto::Num_Rutas(const char* sin_rutas)
{
    const int32_t n = f_.GetRouteCount();
    if (n < 0) Falla("Error in GetRouteCount()");
    if (n == 0) Falla(sin_rutas);
    return n;
}

void TProtocolo_Suunto::Lee_Puntos_Ruta(int32_t ruta, int32_t puntos, TBalizasBase& destino)
{
    if (puntos <= 0) return;
    std::vector<TPuntoRutaX9> registros(static_cast<size_t>(puntos));
    if (f_.GetRoutePoints(ruta, registros.data()) != 0) Falla("Failed to load route points");
    for (const TPuntoRutaX9& r : registros) {
        auto b = std::make_unique<TBaliza>(&destino);
        b->nombre = Nombre_X9(r.nombre);
        b->coord = Posicion_X9(r.latitud, r.longitud);
        destino.Anyadir_Baliza(b.release(), -1, false);
    }
}

void TProtocolo_Suunto::Recibe_Rutas(TEventoGPS*, TVecRutas& rutas, TPuertoCom&, TCancela*)
{
    const int32_t n = Num_Rutas("There are no routes in this GPS");
    for (int32_t i = 1; i <= n; i++) {
        TCabeceraRutaX9 c{};
        if (f_.GetRouteHeader(i, &c) != 0) Falla("Failed to load route header");
        const DString nombre = Nombre_X9(c.nombre);
        if (nombre == Mis_Puntos) continue;
        auto r = std::make_unique<TRuta>(nullptr);
        r->fichero = TStringNomFitx((nombre + ".rte").c_str());
        Lee_Puntos_Ruta(i, c.puntos, *r);
        rutas.Anyadir_Ruta(r.release(), -1);
    }
}

void TProtocolo_Suunto::Recibe_Waypoints(TEventoGPS*, TBalizas& balizas, TPuertoCom&, TCancela*)
{
    const int32_t n = Num_Rutas("There are no routes or wpts in this GPS");
    for (int32_t i = 1; i <= n; i++) {
        TCabeceraRutaX9 c{};
        if (f_.GetRouteHeader(i, &c) != 0) Falla("Failed to load route header");
        if (Nombre_X9(c.nombre) == Mis_Puntos) {
            Lee_Puntos_Ruta(i, c.puntos, balizas);
            return;
        }
    }
}

void TProtocolo_Suunto::Envia_Waypoints(TEventoGPS*, TBalizas&, TPuertoCom&, TCancela*)
{
    Lanza_Nop();
}

void TProtocolo_Suunto::Envia_Ruta(TEventoGPS*, TRuta& ruta, TPuertoCom&, TCancela*)
{
    TCabeceraRutaX9 c{};
    Copia_Nombre(c.nombre, ruta.fichero.Nombre_Sin_Ext());
    std::vector<TPuntoRutaX9> puntos;
    for (int i = ruta.Primera_Baliza(); i < ruta.Num_Balizas(); i++) {
        if (!ruta.Existe_Baliza(i)) continue;
        const TBaliza& b = ruta.Retorna_Baliza(i);
        TPuntoCoord p = b.coord;
        p.Cambia_Datum(-1, 0);
        TPuntoRutaX9 x{};
        Copia_Nombre(x.nombre, b.nombre);
        x.latitud = int32_t(std::trunc(double(p.latitud) * Escala));
        x.longitud = int32_t(std::trunc(double(p.longitud) * Escala));
        puntos.push_back(x);
    }
    c.puntos = int32_t(puntos.size());
    if (f_.PutRoute(c, puntos.data()) != 0) Falla("Failed to send route points");
}

void TProtocolo_Suunto::Borra_Rutas(TPuertoCom&)
{
    for (int32_t i = Num_Rutas("There are no routes in this GPS"); i >= 1; i--) f_.DeleteRoute(i);
}
