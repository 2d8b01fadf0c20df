#pragma once
// The track forms behind the main form's and the viewer's track hooks: the point
// table, the statistics window, the segment, point, offset, times and join
// dialogs.

void Instala_Formularios_Tracks_Ventana();
