#pragma once
// The map plug-ins of a runner's run: the option --plugins DIR loads the plug-ins
// of that folder (as the program loads those of its own folder) and lets tracks
// and waypoint sets read their file types.

#include "Runner.h"

#include <string>

namespace runner {

// Takes --plugins DIR out of the arguments and loads its plug-ins; load failures
// are printed on stderr. False only when the option lacks its folder.
bool Saca_PlugIns(Args& args, std::string& error);

} // namespace runner
