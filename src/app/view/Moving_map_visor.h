#pragma once
// The moving map of the 2-D viewer: at each new position the view follows the
// fleet's followed mobile; the track-replay simulator of the fleet feeds positions
// to it. All on the interface thread.

#include "drawing/Rect4_ig.h"

class TDatosGPSActual;
class TVisor_ZarvoGPS_Comun;

// The view follows the fleet's followed mobile; true when anything was repainted.
bool Actualiza_Moving_Map(TVisor_ZarvoGPS_Comun& v);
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

// The keep zone in the client rectangle: while the followed point stays inside it,
// the view does not move.
TRect Zona_Moving_Map(const TRect& cliente, int modo, bool track_up, bool perspectiva);
