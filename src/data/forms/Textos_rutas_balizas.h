#pragma once
// Language lines that the route editor, the waypoint dialogs and the main form's
// route commands share.

// Section Rutas.
constexpr int Texto_Ruta_Lista = 40;
// Section Balizas.
constexpr int Texto_Baliza_Nueva = 60;
constexpr int Texto_Proyectar_Baliza = 61;
// Section Pentaloc.
constexpr int Texto_Guardar = 600;
constexpr int Texto_Guardar_Como = 601;
