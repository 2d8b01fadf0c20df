#pragma once
// The runners' time text: "YYYY-MM-DDThh:mm:ssZ" of a time's fields (whole seconds),
// "none" for an unset time.

#include <string>

class TTemps;

namespace runner {

std::string Hora_ISO(const TTemps& t);

} // namespace runner
