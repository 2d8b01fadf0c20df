#pragma once
// The moving map of the 2-D viewer: at each new position the view follows the
// fleet's followed mobile; the track-replay simulator of the fleet feeds positions
// to it. All on the interface thread.

#include "drawing/Rect4_ig.h"

#include <functional>

class TDatosGPSActual;
class TPuntoCoord;
class TRectCoord;
class TVisor_ZarvoGPS_Comun;

// The view follows the fleet's followed mobile; true when anything was repainted.
bool Actualiza_Moving_Map(TVisor_ZarvoGPS_Comun& v);
// Told after each new position of the followed mobile (an open 3-D view follows it).
std::function<void()>& Hook_Moving_Map_3D();
// Told when the user chooses the mobile the fleet follows (an open 3-D view flies to it
// and follows it).
std::function<void()>& Hook_Sigue_Movil_3D();
// The moving-map decision for one mobile: a mobile that is not the selected one is
// only redrawn (true); the selected one may turn and move the view (false).
bool Repaint_Nuevo_Punto_Moving_Map(TVisor_ZarvoGPS_Comun& v, int indice, bool repinta, bool fuerza);
// One position for the mobile of that index, then the moving-map decision; true
// when the mobile took it or the view moved.
bool Nuevo_Punto_Moving_Map(TVisor_ZarvoGPS_Comun& v, int indice, const TDatosGPSActual& registro, bool repinta);

// The track-replay simulator: started on a track file (false when it cannot replay
// it) or stopped; each play-timer step feeds it to the moving map.
bool Conmuta_Simulador(TVisor_ZarvoGPS_Comun& v, bool inicia, const char* fichero);
bool Simulador_Activo(TVisor_ZarvoGPS_Comun& v);
void Paso_Simulador(TVisor_ZarvoGPS_Comun& v);

// Opens the indexed map at the position chosen by the selection mode (1 the most
// detailed, 2 the nearest to the view's scale, 3 the next finer, 4 the next coarser
// than the last chart), road maps first in on-road mode; a more detailed open chart
// that covers the position is kept. True when a map was opened.
bool Abre_Mapa_en_Coordenada(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& c, int modo_apertura, int seleccion);

// Loads the indexed elevation model under the position when the document has none;
// a model that fails to open is taken out of the index. False when none covers it.
bool Carga_Relieve_en_Coordenada(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& c);
// The same for the rectangle's centre, telling the user why a model failed to open
// and keeping it in the index.
bool Carga_Relieve_en_Rect(TVisor_ZarvoGPS_Comun& v, const TRectCoord& r);
// Brings the view's pixels per metre to the factor times the last chart's.
void Zoom_Resolucion_Mapa(TVisor_ZarvoGPS_Comun& v, double factor);

// The keep zone in the client rectangle: while the followed point stays inside it,
// the view does not move.
TRect Zona_Moving_Map(const TRect& cliente, int modo, bool track_up, bool perspectiva);
