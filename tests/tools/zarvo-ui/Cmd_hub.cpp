// zarvo-ui hub NAME [--selected FILE] [--from profile|download|user]: how the open
// hub reads a name, without opening or downloading anything. A script file runs as
// the program runs it, through the main form offscreen: the script's output follows,
// each box it showed as "box TEXT" (closed with its default answer), and a failed
// run as "error: TEXT". A map factory's job file runs through the main form's open
// hub as a slow task: each box it showed follows as "box TEXT" (a job shows one
// when it failed or has notes), and then exit 1.
#include "Form_ui.h"
#include "Runner.h"

#include "app/mainwindow/Resuelve_apertura.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"

#include <cstdio>

namespace {

constexpr const char* Uso = "NAME [--selected FILE] [--from profile|download|user]";

int Ejecuta(const char* fichero, bool descarga)
{
    TFicheroULX f;
    DString texto;
    if (!f.Abre(fichero, FITX_ULX_LECTURA | FITX_ULX_BINARIO) || !f.Lee_Todo(texto))
        return runner::Fail(std::string("cannot read ") + fichero);
    std::unique_ptr<runner::TCarpetaPropia> propia;
    std::string error;
    if (!zarvo_ui::Prepara_Form(propia, error)) return runner::Fail(error);
    TAForm_Pentaloc form;
    if (!zarvo_ui::Arranca_Form(form, {}, error)) return runner::Fail(error);
    DString error_script, salida;
    bool ok = false;
    {
        zarvo_ui::TCajasComoErrores cajas;
        ok = form.Ejecuta_Script(texto.c_str(), error_script, salida, nullptr, descarga);
        std::fputs(salida.c_str(), stdout);
        if (!salida.Es_Vacia() && salida.Ultimo_Caracter() != '\n') std::fputs("\n", stdout);
        for (const std::string& c : cajas.errores) std::printf("box %s\n", c.c_str());
    }
    return ok ? 0 : runner::Fail(error_script.c_str());
}

int Fabrica(const char* fichero)
{
    std::unique_ptr<runner::TCarpetaPropia> propia;
    std::string error;
    if (!zarvo_ui::Prepara_Form(propia, error)) return runner::Fail(error);
    TAForm_Pentaloc form;
    if (!zarvo_ui::Arranca_Form(form, {}, error)) return runner::Fail(error);
    zarvo_ui::TCajasComoErrores cajas(true);
    form.Abre_Archivo_o_URL(fichero);
    for (const std::string& c : cajas.errores) std::printf("box %s\n", c.c_str());
    return cajas.errores.empty() ? 0 : 1;
}

int Hub(const runner::Args& args)
{
    std::string nombre, seleccionado;
    bool con_nombre = false;
    TOrigenNombre origen = TOrigenNombre::Usuario;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--selected" || a == "--from") {
            if (i + 1 >= args.size()) return runner::Fail(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--selected") {
                seleccionado = v;
            } else if (v == "profile") {
                origen = TOrigenNombre::Perfil;
            } else if (v == "download") {
                origen = TOrigenNombre::Descarga;
            } else if (v == "user") {
                origen = TOrigenNombre::Usuario;
            } else {
                return runner::Fail("--from takes profile, download or user");
            }
        } else if (!con_nombre) {
            nombre = a;
            con_nombre = true;
        } else {
            return runner::Fail(std::string("usage: hub ") + Uso);
        }
    }
    if (!con_nombre) return runner::Fail(std::string("usage: hub ") + Uso);
    const TResolucion r =
        Resuelve_Nombre(nombre.c_str(), seleccionado.c_str(), origen, Retorna_Directorio_Exe().c_str());
    std::printf("kind %s\nname %s\nparams %s\n", Texto_Tipo_Apertura(r.tipo), r.nombre.c_str(), r.parametros.c_str());
    std::fflush(stdout);
    if (r.tipo == TTipoApertura::Fabrica) return Fabrica(r.nombre.c_str());
    return r.tipo == TTipoApertura::Script ? Ejecuta(r.nombre.c_str(), origen == TOrigenNombre::Descarga) : 0;
}

const runner::Runner_Command hub("hub", Uso, Hub);

} // namespace
