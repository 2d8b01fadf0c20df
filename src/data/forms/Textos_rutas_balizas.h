#pragma once
// Language lines of the route editor and the waypoint dialogs whose numbers are not
// the ones the neighbouring texts of their sections suggest.

// Section Rutas.
constexpr int Texto_Ruta_Lista = 40;
// Section Balizas.
constexpr int Texto_Baliza_Nueva = 60;
constexpr int Texto_Proyectar_Baliza = 61;
// Section Pentaloc.
constexpr int Texto_Guardar = 600;
constexpr int Texto_Guardar_Como = 601;
