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

} // namespace view_runner
