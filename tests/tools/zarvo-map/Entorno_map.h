#pragma once
// What the zarvo-map subcommands share: the run's settings (see Entorno_ajustes.h),
// WGS 84 as the working datum, and a chart opened from its file: a calibration or map
// file through the chart's own opening, an image through its georeference with the
// options --proj NAME and --datum NAME (default WGS 84).

#include "Runner.h"
#include "maps/raster/Mapa.h"

#include <string>

namespace map_runner {

// The field catalogue, the chart sources and WGS 84 as the working datum.
void Instala();

// Prepares the run and opens the chart named by the one argument left after the
// options, or by the first of `ficheros` arguments; false with the error text (a
// usage error names the subcommand's usage); a reader's warning goes to stderr as
// "warning: TEXT".
bool Abre(runner::Args& args, size_t ficheros, const char* uso, TMapa& mapa, std::string& error);

// Loads the chart's data in the mode (1 at once, 2 in its own thread, plus 4 to mark
// it loaded); false with the error text.
bool Carga(TMapa& mapa, int modo, std::string& error);

// A position on the working datum in degrees; false when it has none.
bool Grados(const TPuntoProy& c, double& lon, double& lat);

} // namespace map_runner
