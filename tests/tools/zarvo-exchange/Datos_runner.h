#pragma once
// The elements of a data file for the runner's subcommands: a data-set file (GPX,
// KML, KMZ) gives its elements, any other file the one element its extension names.

#include "Runner.h"

#include "base/Vectores_dg.h"
#include "data/Elemento_gps.h"

#include <string>

namespace runner {

bool Lee_Elementos(const std::string& fichero, VectorP<TElementoGPS>& elementos, std::string& error);

} // namespace runner
