// zarvo-wpt attach: reads one attachment line and prints its entries and the
// waypoint, track and IGC lines written back from them.
#include "Entorno_wpt.h"
#include "Runner.h"

#include "base/Dstring.h"
#include "data/Contenedor.h"

#include <cstdio>
#include <string>

namespace {

// Prints a text of CR LF-ended lines one line each.
void Imprime_Lineas(const DString& texto)
{
    std::string s(texto.Vista());
    size_t inicio = 0;
    while (inicio < s.size()) {
        size_t fin = s.find("\r\n", inicio);
        if (fin == std::string::npos) fin = s.size();
        std::printf("%s\n", s.substr(inicio, fin - inicio).c_str());
        inicio = fin + 2;
    }
}

int Adjunto(const runner::Args& args)
{
    size_t i = 0;
    TElementoGPS propietario(Tipo_Baliza, nullptr);
    if (args.size() == 3 && args[0] == "--owner") {
        propietario.fichero = args[1].c_str();
        i = 2;
    }
    if (args.size() != i + 1) return runner::Fail("usage: attach [--owner FILE] LINE");
    wpt_runner::Prepara();
    TContenedor contenedor(&propietario);
    if (!contenedor.Lee_Linea(args[i].c_str()) && !contenedor.Lee_Linea_a(args[i].c_str()))
        return runner::Fail("not an attachment line");
    for (int k = 0; k < contenedor.Num(); k++) {
        const TFitxCont& f = contenedor.Elem(k);
        std::printf("%s\t%d\t%d\t%s\n", f.fichero.c_str(), f.tipo, f.uso, f.descripcion.c_str());
    }
    DString baliza, track, igc;
    contenedor.Lineas_Baliza(baliza);
    contenedor.Escribe_Lineas_Texto(track, false);
    contenedor.Escribe_Registros_IGC(igc, false);
    Imprime_Lineas(baliza);
    Imprime_Lineas(track);
    Imprime_Lineas(igc);
    return 0;
}

runner::Runner_Command attach_command("attach", "[--owner FILE] LINE", Adjunto);

} // namespace
