#pragma once
// The map import commands over the window's dialogs: the chosen files into map
// files, opened in the view afterwards.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TVisor_ZarvoGPS;

// The files to import, asked in the dialog that starts in the last import folder
// with the last filter; false when cancelled. A choice the import takes (no world
// file alone, one kind of file) becomes the next start.
bool Elige_Ficheros_Importar(Vector<DString>& ficheros);
// A picture without calibration offered by the view: true with the produced map in
// the list's first place.
bool Importa_Mapas_Visor(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros);
// Images, vector files: chosen, imported and opened.
void Importa_Visor(TVisor_ZarvoGPS& visor);
// An elevation file or a contour drawing into a grid, opened as a relief.
void Importa_DEM_Visor(TVisor_ZarvoGPS& visor);
// The document's only relief, a triangulated one, into a grid saved beside it.
void Crea_DEM_Relieve_Visor(TVisor_ZarvoGPS& visor);
