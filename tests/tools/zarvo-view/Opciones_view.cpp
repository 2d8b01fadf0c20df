#include "Estado_view.h"

namespace view_runner {

bool Saca_Opcion(runner::Args& args, const std::string& nombre, std::string& valor, std::string& error)
{
    valor.clear();
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] != nombre) continue;
        if (i + 1 >= args.size()) {
            error = nombre + " needs a value";
            return false;
        }
        valor = args[i + 1];
        args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
        return true;
    }
    return true;
}

bool Lee_Cuatro(const std::string& texto, double v[4])
{
    const size_t coma = texto.find(',', texto.find(',') + 1);
    return coma != std::string::npos && runner::Lee_Par(texto.substr(0, coma), ',', v[0], v[1]) &&
           runner::Lee_Par(texto.substr(coma + 1), ',', v[2], v[3]);
}

} // namespace view_runner
