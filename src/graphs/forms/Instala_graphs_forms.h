#pragma once
// Installs the track graphs frame for the main form's graph command.
void Instala_Graphs_Forms();
