#pragma once
// Installs what the view reaches of the map production tools: the statistics report
// of a fast vector chart and the search for an element of a vector layer.

void Instala_Produccion_Forms();
