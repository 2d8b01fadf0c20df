#pragma once
// Installs the makers of the vector-map library (layers and layer trees) and the
// questions the view asks of its edited polyline set; main() and the runners call it
// at start.

void Instala_Mapas_Vectoriales();
