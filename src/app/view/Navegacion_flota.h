#pragma once
// Navigation of the fleet's followed mobile as the viewer asks for it: the
// destination history and Home, the go-to requests and commands, the automation
// interface's NMEA input and the proximity alarm. The real-time library's fleet
// answers it; without real time nothing happens.

#include <memory>

class DString;
class TGeoCode;
class TBaliza;
class TBalizas;
class TInterfazMovil;
class TTrackRutaBase;
class TPuntoCoord;
class TVisor_ZarvoGPS;
class TVisor_ZarvoGPS_Comun;

class TNavegacionFlota {
public:
    virtual ~TNavegacionFlota() = default;
    // The waypoint enters the destination history and becomes the followed
    // mobile's target.
    virtual void Pon_Destino(const TBaliza& baliza) = 0;
    // The followed mobile follows the route or track (null ends it) from its start;
    // en_carretera marks a road route that is re-routed while the mobile moves.
    // False when no mobile took it.
    virtual bool Sigue_Ruta(TTrackRutaBase* ruta, bool en_carretera) = 0;
    // Where a road route of the followed mobile starts: its newest position and its
    // course in radians (-1 below 1 m/s); false without a position.
    virtual bool Inicio_Ruta(TPuntoCoord& posicion, double& rumbo) = 0;
    // The followed mobile follows a road route and has been away from it for more
    // than the seconds (since it left or since the last request): true once.
    virtual bool Pide_Recalculo(double segundos) = 0;
    // The followed mobile's route and the progress along it (the leg index with its
    // fraction); null without a route.
    virtual TTrackRutaBase* Ruta_Seguida(double& tramo) = 0;
    // The followed mobile's target moves by the steps along the route it follows:
    // back while its leg index is 0 or more, forward while a waypoint remains.
    virtual void Avanza_Ruta(int pasos) = 0;
    // The guidance of the waypoint after the followed mobile's current leg once more,
    // while the mobile is on its route.
    virtual void Repite_Aviso() = 0;
    // What the followed mobile navigates by.
    enum TNavegacion { Sin_Navegacion, A_Destino, Por_Ruta, Por_Carretera };
    virtual TNavegacion Estado_Navegacion() = 0;
    // The destination history, "historics.wpt".
    virtual TBalizas& Historicos_Wpt() = 0;
    // A sound file plays on the sound thread; other files are ignored.
    virtual void Reproduce_Sonido(const DString& fichero) = 0;
    // The newest destination of the history, or null.
    virtual TBaliza* Ultimo_Historico() = 0;
    virtual void Anyade_Historico(const TPuntoCoord& posicion, const char* nombre) = 0;
    // The waypoint of "Home.wpt", or null; and a new one (saved at once).
    virtual TBaliza* Home_Wpt() = 0;
    virtual void Pon_Home(const TPuntoCoord& posicion, const char* nombre) = 0;
    // The followed mobile's own Home at its position becomes its target; false
    // without a followed mobile with a position.
    virtual bool Marca_Home_Aqui() = 0;
    // The followed mobile's destination: its route's last point or its target;
    // false when it has neither.
    virtual bool Destino_Seguido(TPuntoCoord& posicion, DString& nombre) = 0;
    // The mobile's current position becomes the followed mobile's destination.
    virtual bool Destino_A_Movil(TInterfazMovil* movil) = 0;
    // One NMEA sentence of the automation interface for the mobile it describes;
    // true when a mobile took a new position.
    virtual bool Recibe_NMEA(const char* texto) = 0;
    // The followed mobile came within the waypoint's proximity radius: its sound
    // attachment plays (nothing else is opened or started).
    virtual void Avisa_Proximidad(const TBaliza& baliza) = 0;
};

// The viewer's fleet as navigation, or null without real time.
TNavegacionFlota* Navegacion_Flota(TVisor_ZarvoGPS_Comun& v);
TNavegacionFlota* Navegacion_Flota(TVisor_ZarvoGPS& d);

// Straight to the waypoint: it enters the destination history and becomes the
// followed mobile's target.
void Navega_a_Baliza(TVisor_ZarvoGPS_Comun& v, const TBaliza& baliza);
// The waypoint as the followed mobile's destination; a waypoint without a position
// is refused with a message. On roads (and not a route's waypoint) the mobile
// follows a road route from its position, else a straight route, else it goes
// straight to the waypoint.
void Moving_Map_Goto_Waypoint(TVisor_ZarvoGPS_Comun& v, const TBaliza& baliza);
// The end points of a road search that failed with the message, as the waypoints
// "start" and "end" of a file named after the time and the message in the settings
// folder's "debug" folder, when that folder exists.
void Guarda_Debug_Camino(const TPuntoCoord& inicio, const TPuntoCoord& fin, const DString& mensaje);
// A followed road route that the mobile has left for Time_To_Recalc_OnRoad seconds
// is searched again from the mobile to its end; a failed search keeps the old
// route and its end points are kept for diagnosis.
void Navegacion_OnRoad(TVisor_ZarvoGPS_Comun& v);
// A waypoint at the followed mobile's position for the active waypoint file (set in
// balizas), named as that file names a new one; null without real time, a position
// or such a file. The caller adds it to the file.
std::unique_ptr<TBaliza> Marca_Movil(TVisor_ZarvoGPS& d, TBalizas*& balizas);
// Ends the followed mobile's navigation and removes the navigation routes.
void Para_Navegacion(TVisor_ZarvoGPS_Comun& v);
// Some open chart has a road network, else the road map indexed at the fleet's
// position (or the view's centre) is opened; with informa, a failure says so.
bool Asegura_Mapa_Carreteras(TVisor_ZarvoGPS_Comun& v, bool informa);
// The largest pixels per metre over the open charts; 1.0 when none defines one.
double Max_Pixels_Metro(TVisor_ZarvoGPS& v);
// The first address the open maps find for it replaces it; true when found or
// when it already had a position.
bool Resuelve_Direccion(TVisor_ZarvoGPS_Comun& v, TGeoCode& direccion);
// On roads to the address's position (looked up in the open maps first), named by
// its text; false when it has none.
bool Navega_a_Direccion(TVisor_ZarvoGPS_Comun& v, const TGeoCode& direccion);
// The position under the name through the destination history.
void Navega_a_Coordenada(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& posicion, const char* nombre);
// Navigation requests: code 17 of the automation interface ("LON,LAT,,,NAME"); the
// address texts ("city=...;street=...") of codes 19 (navigate there on roads) and 20
// (centre the view on it at the most detailed chart's scale), which need a road map
// and answer whether the address was found.
enum : int { Orden_Navega_Direccion = 19, Orden_Muestra_Direccion = 20 };
bool Orden_Navegacion(TVisor_ZarvoGPS_Comun& v, int codigo, const DString& texto);
