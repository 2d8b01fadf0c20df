/*
 * Keeps one map from class name to form factory, filled by TRegistro_Form objects as they are
 * constructed and read by Crea_Form and Nombres_Forms.
 */
#include "Registro_forms.h"

#include <QWidget>

#include <map>

namespace ui {
namespace {

std::map<std::string, TFabrica_Form>& Registro()
{
    // Local to the function so that it exists at the first registration, as static objects of
    // different source files are initialised in no fixed order.
    static std::map<std::string, TFabrica_Form> registro;
    return registro;
}

} // namespace

TForm_Creado::~TForm_Creado()
{
    if (widget_ && !widget_->parent()) delete widget_;
}

TRegistro_Form::TRegistro_Form(const char* clase, TFabrica_Form fabrica)
{
    // Registering a name again replaces the earlier factory.
    Registro()[clase] = std::move(fabrica);
}

std::vector<std::string> Nombres_Forms()
{
    std::vector<std::string> nombres;
    for (const auto& [clase, fabrica] : Registro()) nombres.push_back(clase);
    return nombres;
}

std::unique_ptr<TForm_Creado> Crea_Form(const std::string& clase, const TContexto_Form& contexto, std::string& error)
{
    auto it = Registro().find(clase);
    if (it == Registro().end()) {
        error = "unknown form " + clase;
        return nullptr;
    }
    auto form = it->second(contexto, error);
    if (!form && error.empty()) error = "cannot make " + clase;
    return form;
}

} // namespace ui
