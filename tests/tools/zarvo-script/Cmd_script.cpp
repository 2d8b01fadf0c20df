// Subcommands of the script language: run FILE [--max-steps N] runs a script and
// prints its output text and then its variables; tree [--tokens] FILE prints the
// syntax tree (or, with --tokens, the lexer's tokens) on one line.
#include "Runner.h"

#include "base/Fichero_ulx.h"
#include "script/Zarvoscript.h"

#include <cstdio>

namespace {

bool Lee_Script(const std::string& ruta, DString& texto, std::string& error)
{
    TFicheroULX f;
    if (f.Abre(ruta.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) && f.Lee_Todo(texto)) return true;
    error = "cannot read " + ruta;
    return false;
}

// A variable as its kind and the value the script reads from it.
void Imprime_Variable(const TVarZarvoScript& v)
{
    const char* tipo = "object";
    DString valor = v.Texto();
    if (!v.valor) {
        tipo = "none";
    } else if (auto* z = dynamic_cast<const TVarZarvo*>(v.valor)) {
        tipo = z->tipo == VZ_Texto ? "text" : z->tipo == VZ_Coordenada ? "coord" : "number";
        if (z->tipo == VZ_Coordenada) z->coord.Escribe_Texto(valor, ",", 1);
        if (z->tipo != VZ_Texto && z->tipo != VZ_Coordenada) valor.Formatea("%.8f", z->numero);
    }
    std::printf("var %s %s %s\n", v.nombre.c_str(), tipo, valor.c_str());
}

int Run(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string pasos, error;
    if (!runner::Saca_Opcion(args, "--max-steps", pasos, error)) return runner::Fail(error);
    double limite = 0;
    if (args.size() != 1 || (!pasos.empty() && (!runner::Lee_Numero(pasos, limite) || limite < 1)))
        return runner::Fail("usage: run FILE [--max-steps N]");
    DString texto;
    if (!Lee_Script(args[0], texto, error)) return runner::Fail(error);
    TZarvoScript script;
    script.Pon_Limite_Pasos(static_cast<uint64_t>(limite));
    DString error_script;
    const bool ok = script.Ejecuta(texto.c_str(), error_script);
    std::fputs(script.salida.c_str(), stdout);
    for (int i = 0; i < script.Variables().Num(); i++) Imprime_Variable(script.Variables().Elem(i));
    return ok ? 0 : runner::Fail(error_script.c_str());
}

int Tree(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    const bool tokens = !args.empty() && args[0] == "--tokens";
    if (tokens) args.erase(args.begin());
    if (args.size() != 1) return runner::Fail("usage: tree [--tokens] FILE");
    DString texto;
    std::string error;
    if (!Lee_Script(args[0], texto, error)) return runner::Fail(error);
    TTokenCS raiz;
    try {
        if (tokens)
            Separa_Tokens(texto.c_str(), raiz);
        else
            Analiza_Script(texto.c_str(), raiz);
    } catch (const TXErrorScript& e) {
        error = e.mensaje.c_str();
    } catch (const TXErrorVectoresDG&) {
        error = "Undef Error in TZarvoScriptBase::Ejecuta";
    }
    // The tree as far as it was built, also when the text is wrong.
    std::printf("%s\n", Texto_Arbol(raiz).c_str());
    return error.empty() ? 0 : runner::Fail(error);
}

runner::Runner_Command run("run", "FILE [--max-steps N]", Run);
runner::Runner_Command tree("tree", "[--tokens] FILE", Tree);

} // namespace
