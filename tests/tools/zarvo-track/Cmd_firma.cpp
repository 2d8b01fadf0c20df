// zarvo-track verify and sign-lines: the program's own IGC security record checked
// on a file's lines, and made over the bytes of an IGC text as they stand.
#include "Runner.h"

#include "base/Dstring.h"
#include "tracks/Firma_zarvo_igc.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool Lee_Fichero(const std::string& path, std::string& texto)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    texto = s.str();
    return !f.bad();
}

int Verifica(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: verify FILE.igc");
    std::string texto;
    if (!Lee_Fichero(args[0], texto)) return runner::Fail("cannot read " + args[0]);
    TFirmaZarvoIGC firma;
    const TEstadoFirmaIGC estado = firma.Estado_Texto_IGC(texto);
    // Without a usable key an own record cannot be checked at all.
    if (estado == TEstadoFirmaIGC::Modificada && !firma.Claves().Error_Clave().Es_Vacia())
        return runner::Fail("cannot check the record: " + firma.Claves().Error_Clave().Std());
    static const char* const Nombres[] = {"unsigned", "own", "modified", "foreign"};
    std::printf("%s\n", Nombres[static_cast<int>(estado)]);
    return 0;
}

// The text before the first G line is signed (with a line end added when its last
// line has none); G lines already there and anything after them are left out.
int Firma_Lineas(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: sign-lines IN OUT.igc");
    std::string texto;
    if (!Lee_Fichero(args[0], texto)) return runner::Fail("cannot read " + args[0]);
    texto.resize(TFirmaZarvoIGC::Inicio_Registro_G(texto));
    if (texto.empty()) return runner::Fail("nothing to sign before the first G line");
    if (texto.back() != '\n') texto += "\r\n";
    TFirmaZarvoIGC firma;
    DString registro, error;
    if (!firma.Crea_Registro_G(texto.data(), texto.size(), registro, error)) return runner::Fail(error.Std());
    std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
    out << texto << registro.Vista();
    if (!out.flush()) return runner::Fail("cannot write " + args[1]);
    return 0;
}

runner::Runner_Command verify_command("verify", "FILE.igc", Verifica);
runner::Runner_Command sign_lines_command("sign-lines", "IN OUT.igc", Firma_Lineas);

} // namespace
