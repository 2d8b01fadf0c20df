/*
 * Reads four numbers by splitting the text at its second comma: "1,2,3,4" becomes "1,2" and "3,4".
 */
#include "Estado_view.h"

namespace view_runner {

bool Lee_Cuatro(const std::string& texto, double v[4])
{
    // With no comma, npos + 1 wraps to 0 and the outer search fails too.
    const size_t coma = texto.find(',', texto.find(',') + 1);
    return coma != std::string::npos && runner::Lee_Par(texto.substr(0, coma), ',', v[0], v[1]) &&
           runner::Lee_Par(texto.substr(coma + 1), ',', v[2], v[3]);
}

} // namespace view_runner
