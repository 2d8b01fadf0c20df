#pragma once
// Installs the hooks through which the main window opens the raster map forms (the
// calibration wizard, the transparency dialog, the TOP50 map list, the maps of a
// zone); the program calls it once at start.

void Instala_Raster_Forms();
