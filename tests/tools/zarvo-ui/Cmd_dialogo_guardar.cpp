// zarvo-ui dialog savechanges FILE...: the save-changes question over elements read
// from those files; prints "ok" and one "keep NAME" line for each file left ticked,
// or "cancel".

#include "Dialogo_ui.h"

#include "app/mainwindow/Unit_form_guardar_todo.h"
#include "data/Elemento_gps.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

int Guardar_Cambios(const zarvo_ui::Opciones_Dialogo& opciones)
{
    if (opciones.Palabras().empty()) return runner::Fail("savechanges needs at least one file");
    std::vector<std::unique_ptr<TElementoGPS>> elementos;
    VectorP<TElementoGPS> vector(10, 10, false);
    for (const std::string& f : opciones.Palabras()) {
        elementos.push_back(std::make_unique<TElementoGPS>(0, nullptr));
        elementos.back()->fichero = f.c_str();
        vector.Inserta(elementos.back().get());
    }
    TForm_Guardar_Todo form;
    if (!form.Pregunta(vector)) {
        std::printf("cancel\n");
        return 0;
    }
    std::printf("ok\n");
    for (int i = 0; i < vector.Num(); i++) std::printf("keep %s\n", vector[i].fichero.c_str());
    return 0;
}

zarvo_ui::Tipo_Dialogo savechanges("savechanges", "FILE...", {}, Guardar_Cambios);

} // namespace
