// The photo forms made by class name for the runners: TForm_Visor_Asociados shows
// the picture of --open FILE, centred on a main window of 1024 x 768.
#include "media/forms/Unit_form_visor_asociados.h"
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

} // namespace
