#pragma once
// What the drawing runner's map subcommands share beside the map view: the
// projection of a view by name (with the program's data loaded), and the settings of
// the grid overlay.

#include <string>

class TProyeccion;

bool Prepara_Proyeccion(const std::string& nombre, TProyeccion& proyeccion, std::string& error);

// The kilometre grid of the view's system and the graticule (0 switches one off),
// with labels, the compass and the scale bar.
void Ajusta_Rejilla(double km, double grados, int sistema);
