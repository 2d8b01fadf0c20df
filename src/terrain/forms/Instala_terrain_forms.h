#pragma once
// Installs the relief forms that the main form opens: the line-kind dialog.
void Instala_Terrain_Forms();
