#pragma once
// Installs the makers of the raster-map library (the set of charts and the chart)
// in place of the document's empty forms; main() and the runners call it at start.

void Instala_Mapas_Raster();
