// zarvo-script html TEMPLATE OUT [--prefix SCRIPT] [--app [--open FILE]... [--size
// WxH]]: expands the script blocks of a page template into OUT, with the script run
// before every block; with --app the blocks run bound to a viewer without window.
#include "Enlace_app.h"
#include "Runner.h"

#include "script/Zarvoscript_html.h"

namespace {

constexpr const char* Uso = "TEMPLATE OUT [--prefix SCRIPT] [--app [--open FILE]... [--size WxH]]";

int Html(const runner::Args& argumentos)
{
    runner::Args args = argumentos;
    std::string prefijo, error;
    std::unique_ptr<script_runner::TEnlaceApp> app;
    if (!runner::Saca_Opcion(args, "--prefix", prefijo, error) || !script_runner::Saca_App(args, app, error))
        return runner::Fail(error);
    if (args.size() != 2) return runner::Fail(std::string("usage: html ") + Uso);
    TZarvoScriptHtml script;
    if (app) app->Vincula(script);
    DString texto;
    if (!script.Expande_Html(args[0].c_str(), prefijo.c_str(), args[1].c_str(), texto))
        return runner::Fail(texto.c_str());
    return 0;
}

const runner::Runner_Command html("html", Uso, Html);

} // namespace
