// Subcommands of the script language, each on a script file or "-" for standard
// input: tokens prints the lexer's tokens one a line; tree prints the syntax tree on
// one line and the names of the user functions; run runs the script, with limits of
// evaluations and seconds, and prints its output text and then its variables. With
// --app the script runs bound to a viewer without window (Enlace_app.h).
#include "Enlace_app.h"
#include "Runner.h"

#include "base/Fichero_ulx.h"
#include "script/Zarvoscript.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <vector>

namespace script_runner {

static bool Lee_Script(const std::string& ruta, DString& texto, std::string& error)
{
    if (ruta == "-") {
        const std::string todo((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        texto = todo.c_str();
        return true;
    }
    TFicheroULX f;
    if (f.Abre(ruta.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) && f.Lee_Todo(texto)) return true;
    error = "cannot read " + ruta;
    return false;
}

// The script of the one argument left, or false with the usage or reading error.
bool Script_De(const runner::Args& args, const char* uso, DString& texto, std::string& error)
{
    if (args.size() != 1) {
        error = uso;
        return false;
    }
    return Lee_Script(args[0], texto, error);
}

} // namespace script_runner

namespace {

using script_runner::Script_De;

// A variable as its kind and the value the script reads from it; "gone" for an
// element that was closed.
void Imprime_Variable(const TZarvoScript& script, const TVarZarvoScript& v)
{
    if (!script.Valor_Vivo(v)) {
        std::printf("var %s gone\n", v.nombre.c_str());
        return;
    }
    const char* tipo = "obj";
    DString valor = v.Texto();
    if (auto* z = dynamic_cast<const TVarZarvo*>(v.valor)) {
        // The value itself: the variable's display text shows an empty text as a number.
        tipo = z->tipo == VZ_Texto ? "text" : z->tipo == VZ_Coordenada ? "coord" : "num";
        if (z->tipo == VZ_Texto) valor = z->texto;
        if (z->tipo == VZ_Coordenada) z->coord.Escribe_Texto(valor, ",", 1);
        if (z->tipo != VZ_Texto && z->tipo != VZ_Coordenada) valor = Texto_Numero(z->numero);
    }
    std::printf("var %s %s %s\n", v.nombre.c_str(), tipo, valor.c_str());
}

// Runs the lexer or the whole front end; the error text, empty on success.
std::string Analiza(const DString& texto, TTokenCS& raiz, bool solo_tokens)
{
    try {
        if (solo_tokens)
            Separa_Tokens(texto.c_str(), raiz);
        else
            Analiza_Script(texto.c_str(), raiz);
    } catch (const TXErrorScript& e) {
        return e.mensaje.c_str();
    } catch (const TXErrorVectoresDG&) {
        return "Undef Error in TZarvoScriptBase::Ejecuta";
    }
    return "";
}

int Run(const runner::Args& argumentos)
{
    const char* const uso =
        "usage: run FILE|- [--max-steps N] [--timeout S] [--downloaded] [--app [--open FILE]... [--size WxH]]";
    runner::Args args = argumentos;
    // --downloaded: run as a script that came with a download.
    const auto descarga = std::find(args.begin(), args.end(), "--downloaded");
    const bool de_descarga = descarga != args.end();
    if (de_descarga) args.erase(descarga);
    std::string pasos, segundos, error;
    std::unique_ptr<script_runner::TEnlaceApp> app;
    if (!script_runner::Saca_App(args, app, error)) return runner::Fail(error);
    if (!runner::Saca_Opcion(args, "--max-steps", pasos, error) ||
        !runner::Saca_Opcion(args, "--timeout", segundos, error))
        return runner::Fail(error);
    double limite = 0, tiempo = 0;
    if ((!pasos.empty() && (!runner::Lee_Numero(pasos, limite) || limite < 1)) ||
        (!segundos.empty() && (!runner::Lee_Numero(segundos, tiempo) || tiempo <= 0)))
        return runner::Fail(uso);
    DString texto;
    if (!Script_De(args, uso, texto, error)) return runner::Fail(error);
    TZarvoScript script;
    script.Origen_Descarga = de_descarga;
    // A downloaded script runs under the settings' limits, unless the options give others.
    script.Pon_Limites_Origen();
    if (!pasos.empty() || !segundos.empty()) script.Pon_Limites(static_cast<uint64_t>(limite), tiempo);
    if (app) app->Vincula(script);
    DString error_script;
    const bool ok = script.Ejecuta(texto.c_str(), error_script);
    if (app) app->Imprime_Cajas();
    std::fputs(script.salida.c_str(), stdout);
    std::vector<const TVarZarvoScript*> variables;
    for (int i = 0; i < script.Variables().Num(); i++) variables.push_back(&script.Variables().Elem(i));
    std::sort(variables.begin(), variables.end(),
              [](const auto* a, const auto* b) { return std::strcmp(a->nombre.c_str(), b->nombre.c_str()) < 0; });
    for (const auto* v : variables) Imprime_Variable(script, *v);
    return ok ? 0 : runner::Fail(error_script.c_str());
}

int Tokens(const runner::Args& args)
{
    DString texto;
    std::string error;
    if (!Script_De(args, "usage: tokens FILE|-", texto, error)) return runner::Fail(error);
    TTokenCS raiz;
    error = Analiza(texto, raiz, true);
    for (int i = 0; i < raiz.Num_Hijos(); i++) std::printf("%s\n", Texto_Token(raiz.Hijo(i)).c_str());
    return error.empty() ? 0 : runner::Fail(error);
}

int Tree(const runner::Args& args)
{
    DString texto;
    std::string error;
    if (!Script_De(args, "usage: tree FILE|-", texto, error)) return runner::Fail(error);
    TTokenCS raiz;
    error = Analiza(texto, raiz, false);
    // The tree as far as it was built, also when the text is wrong.
    std::printf("%s\n", Texto_Arbol(raiz).c_str());
    for (int i = 0; error.empty() && i < raiz.Num_Hijos(); i++) {
        const TTokenCS& tabla = raiz.Hijo(i);
        if (tabla.tipo != TK_Funciones) continue;
        for (int k = 0; k < tabla.Num_Hijos(); k++)
            if (tabla.Hijo(k).Num_Hijos() > 0) std::printf("function %s\n", tabla.Hijo(k).Hijo(0).texto.c_str());
    }
    return error.empty() ? 0 : runner::Fail(error);
}

runner::Runner_Command run("run",
                          "FILE|- [--max-steps N] [--timeout S] [--downloaded] [--app [--open FILE]... [--size WxH]]",
                          Run);
runner::Runner_Command tokens("tokens", "FILE|-", Tokens);
runner::Runner_Command tree("tree", "FILE|-", Tree);

} // namespace
