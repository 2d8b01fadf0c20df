#include "coords/forms/Instala_coords_forms.h"

#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Pide_proyeccion.h"
#include "coords/forms/Unit_form_dialog_coords.h"
#include "coords/forms/Unit_form_proyeccion.h"

namespace {

// The prompt's request as the coordinate dialog takes it: the title is the
// explaining text, the option number asks for the altitude's focus and the last
// option is the position's datum (-1: the working one).
class TDialogo_Coords_Prompt : public TDialogoCoordenadas {
public:
    bool Ejecuta(TPuntoCoord& punto, const TPeticionCoordenada& p) override
    {
        return dialogo_.Ejecuta(punto, p.titulo, p.opcion4, p.opcion3 != 0, p.etiqueta, p.texto, p.visor);
    }

private:
    TForm_Dialog_Coords dialogo_;
};

} // namespace

void Instala_Coords_Forms()
{
    Instala_Dialogo_Coordenadas([]() -> TDialogoCoordenadas* { return new TDialogo_Coords_Prompt; });
    Instala_Dialogo_Proyeccion([](TProyeccion& proyeccion) {
        TForm_Proyeccion dialogo;
        return dialogo.Ejecuta(proyeccion, nullptr);
    });
}
