#pragma once
// Where model files and their textures are found: a bare name is looked up,
// ignoring case, in the folder of the setting "IconosWaypoints_3D_2" and in the
// program's "symbols/3d", each scanned once (with its subfolders) and kept until
// the scans are forgotten. Only regular files of a bounded size are read as models.

#include "base/Nom_fitx.h"

// False for anything but a regular file under 64 MB (a FIFO or a device would hang
// the reader).
bool Fichero_Modelo_Abrible(const char* ruta);
// The file of that name (its folder dropped) in the model folders; false when none.
bool Busca_Modelo(const char* nombre, TStringNomFitx& ruta);
// The next search scans the folders again.
void Olvida_Carpetas_Modelos();
