#pragma once
// The state lines of a view that the runners print (projection, centre, metres per
// pixel, rotation, zoom history, corners, the document's sets, title), whatever
// binds the viewer.

class IDC_ZarvoGPS;
class TVisor_ZarvoGPS;

namespace runner {

void Imprime_Estado_Visor(TVisor_ZarvoGPS& visor, IDC_ZarvoGPS& dc, int ancho, int alto);

} // namespace runner
