#pragma once
// Installs the real-time navigation: every new document gets the fleet of moving
// objects with its reading threads.

void Instala_Navegacion();
