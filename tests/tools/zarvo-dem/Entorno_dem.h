#pragma once
// What the zarvo-dem subcommands share: the run's settings, WGS 84 as the working
// datum, and an elevation grid opened from its file (a reader's warning to stderr as
// "warning: TEXT").

#include "Runner.h"
#include "terrain/Dem.h"

#include <string>

class TRectCoord;
class Ttin;

namespace dem_runner {

// Prepares the run: the settings, the program data and WGS 84 as the working datum;
// false with the error text.
bool Prepara(runner::Args& args, std::string& error);

// Opens the grid (header only when con_datos is false); false with its error text.
bool Abre(const std::string& fichero, bool con_datos, Tdem& dem, std::string& error);

// "A,B,..." into exactly n numbers.
bool Lee_Lista(const std::string& texto, double* v, int n);
// The zone "LON1,LAT1,LON2,LAT2" as a rectangle of positions.
bool Lee_Zona(const std::string& texto, TRectCoord& zona);

// The lines of a line file into the landscape: blocks "line KIND" (0 level, 1 ridge,
// 2 river), each followed by its "LON LAT ALT" lines; "#" starts a comment.
bool Lee_Lineas(const std::string& fichero, Ttin& tin, std::string& error);
// A ".3dr" name (letter case ignored).
bool Es_3DR(const std::string& fichero);
// Reads the landscape; false with its error text.
bool Abre_3DR(const std::string& fichero, Ttin& tin, std::string& error);

// Prints the grid's header and state (the info subcommand).
void Escribe_Info(Tdem& dem);

} // namespace dem_runner
