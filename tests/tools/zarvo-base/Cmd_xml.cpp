// zarvo-base xml IN OUT: reads an XML file into the tree and writes it back.
#include "Runner.h"

#include "base/Xml_ulx.h"

namespace {

int Xml(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: xml IN OUT");
    TItemXML root;
    TEstadoXML state;
    Inicializa_Estado_XML(state);
    DString error;
    if (!Lee_Fichero_XML(state, args[0].c_str(), root, error))
        return runner::Fail(error.Std()); // names the file
    if (!Graba_Fichero_XML(args[1].c_str(), root, error))
        return runner::Fail("writing " + args[1] + ": " + error.Std());
    return 0;
}

runner::Runner_Command c("xml", "IN OUT", Xml);

} // namespace
