// The photo forms made by class name for the runners: TForm_Visor_Asociados shows
// the picture of --open FILE, centred on a main window of 1024 x 768;
// TForm_wizard_fotos starts on its first page with no track (its own action "next"
// goes one step on).
#include "media/forms/Unit_form_visor_asociados.h"
#include "media/forms/Unit_form_wizard_fotos.h"
#include "platform/ui/Registro_forms.h"

#include <memory>
#include <string>

namespace {

class TVisor_Creado : public ui::TForm_Creado {
public:
    explicit TVisor_Creado(TForm_Visor_Asociados* form) : ui::TForm_Creado(form), form_(form) {}
    std::vector<std::string> Respuesta() const override
    {
        const QImage& i = form_->Imagen();
        return {"size: " + std::to_string(form_->width()) + "x" + std::to_string(form_->height()),
                "image: " + std::to_string(i.width()) + "x" + std::to_string(i.height())};
    }

private:
    TForm_Visor_Asociados* form_;
};

const ui::TRegistro_Form registro_visor("TForm_Visor_Asociados", [](const ui::TContexto_Form& c, std::string& error) {
    auto* form = new TForm_Visor_Asociados;
    if (c.abiertos.empty() || !form->Muestra(nullptr, c.abiertos.front().c_str(), QRect(0, 0, 1024, 768))) {
        delete form;
        error = "the viewer needs a picture (--open FILE)";
        return std::unique_ptr<ui::TForm_Creado>();
    }
    return std::unique_ptr<ui::TForm_Creado>(new TVisor_Creado(form));
});

class TWizard_Creado : public ui::TForm_Creado {
public:
    explicit TWizard_Creado(TForm_wizard_fotos* form) : ui::TForm_Creado(form), form_(form) {}
    std::vector<std::string> Respuesta() const override { return {"step: " + std::to_string(form_->Paso())}; }
    int Accion(const std::string& verbo, const std::string&, std::string&) override
    {
        if (verbo != "next") return -1;
        form_->SiguienteClick();
        return 1;
    }

private:
    TForm_wizard_fotos* form_;
};

const ui::TRegistro_Form registro_wizard("TForm_wizard_fotos", [](const ui::TContexto_Form&, std::string&) {
    auto* form = new TForm_wizard_fotos;
    form->Prepara(nullptr, nullptr, 0);
    return std::unique_ptr<ui::TForm_Creado>(new TWizard_Creado(form));
});

} // namespace
