// zarvo-base xml IN OUT: reads an XML file into the tree and writes it back.
#include "Runner.h"

#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Xml_ulx.h"

namespace {

int Xml(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: xml IN OUT");
    // The texts of a file that cannot be opened or created come from the language
    // file beside the program.
    TIdiomaDefGPS idioma((Retorna_Directorio_Exe() + "/Idioma.DEF").c_str());
    DString error;
    if (!idioma.Inicializa(0, error, 0)) return runner::Fail(error.Std());
    TItemXML root;
    TEstadoXML state;
    Inicializa_Estado_XML(state);
    if (!Lee_Fichero_XML(state, args[0].c_str(), root, error))
        return runner::Fail(error.Std()); // names the file
    if (!Graba_Fichero_XML(args[1].c_str(), root, error)) return runner::Fail(error.Std());
    return 0;
}

runner::Runner_Command c("xml", "IN OUT", Xml);

} // namespace
