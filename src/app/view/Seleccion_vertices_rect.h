#pragma once
// The rectangle selection of the view while a polyline set is edited: with no
// current line, the first line and vertex inside the screen rectangle; otherwise
// the span of the current line's vertices inside it. The vector-map editing
// installs it beside its service; until then nothing is selected.

#include "drawing/Rect4_ig.h"

class TVisor_ZarvoGPS;

using TSeleccionVerticesRect = void (*)(TVisor_ZarvoGPS& visor, const TRect& rect);
void Instala_Seleccion_Vertices_Rect(TSeleccionVerticesRect seleccion);
void Selecciona_Vertices_Rect(TVisor_ZarvoGPS& visor, const TRect& rect);
