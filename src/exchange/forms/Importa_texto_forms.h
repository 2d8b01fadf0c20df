#pragma once
// The two text import commands of the main window: a track or a waypoint file from
// a delimited text file, through the file dialog, the column mapping and the
// projection and datum of the file.

class TVisor_ZarvoGPS;

void Importa_Texto_Visor(TVisor_ZarvoGPS& visor, bool track);
