#pragma once
// The state of the view's paint that the map frame's error report shows: the last
// stage reached (0-4 the frame, 11-23 the overlays, 31-43 the base through the
// off-screen image, 50-66 the base layers) and the count of exceptions caught in
// the base layers. Both belong to the user-interface thread.

#include "drawing/Objetos_idc.h"

#include <cstdint>

extern int32_t Etapa_Pintado;
extern int32_t Errores_Pintado_Base;

// The map's background: Colores/Color_Fondo_Mapa, black while night vision is on.
TColorIG Color_Fondo_Vista();
