#pragma once
// The road network of an editable vector map built on the main form's request
// (command 1627): the vector-map form of the builders that the view reaches.

// Installs the builder that the main form calls.
void Instala_Creador_Redes_Mapa();
