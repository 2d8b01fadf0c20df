// The projection frame and dialogs as the runners make them: an empty projection
// holder and the working datum; the answer is the holder's calibration text and
// the chosen datum once the dialog's values were taken.
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/forms/Unit_form_proyeccion.h"
#include "coords/forms/Unit_form_proyeccion_datum.h"
#include "coords/forms/Unit_frame_proyecciones.h"
#include "platform/ui/Registro_forms.h"

#include <QDialog>

#include <string>

namespace {

// Keeps the projection and datum beside the form they belong to, since the dialogs work on objects
// of their caller and the answer is asked for after they close.
class TProyeccion_Creada : public ui::TForm_Creado {
public:
    explicit TProyeccion_Creada(QWidget* w) : ui::TForm_Creado(w) {}
    std::vector<std::string> Respuesta() const override
    {
        // The answer stays empty until an accepted dialog has set leida; the bare frame has no
        // such step and so gives an empty answer.
        if (!leida) return {};
        DString texto, nombre;
        proyeccion.Escribe_Texto(texto);
        // A datum of -1 has no name to look up, so its line holds just the number.
        if (datum >= 0) Lista_Datums().Nombre(datum, nombre);
        std::vector<std::string> r = {"projection: " + texto.Std(),
                                      "datum: " + std::to_string(datum) + " " + nombre.Std()};
        // The flags print as 1 or 0, for example "import: folder=1 all_in_one=0 layer_per_file=0".
        if (importacion)
            r.push_back("import: folder=" + std::to_string(opciones.carpeta) +
                        " all_in_one=" + std::to_string(opciones.todo_en_uno) +
                        " layer_per_file=" + std::to_string(opciones.capa_por_fichero));
        return r;
    }

    TProyeccion proyeccion;
    int datum = -1;
    bool leida = false;
    bool importacion = false;
    TOpciones_Importacion opciones;
};

const ui::TRegistro_Form registro("TForm_Proyeccion", [](const ui::TContexto_Form&, std::string&) {
    auto* d = new TForm_Proyeccion;
    auto creada = std::make_unique<TProyeccion_Creada>(d);
    // Moving the unique_ptr out on return does not move the object, so this pointer stays good in
    // the handler for as long as the holder lives.
    TProyeccion_Creada* c = creada.get();
    d->Prepara(c->proyeccion, &c->datum);
    // This dialog closes on OK before its values are read, so Termina decides here whether there
    // is an answer.
    QObject::connect(d, &QDialog::accepted, [c, d] { c->leida = d->Termina(); });
    return std::unique_ptr<ui::TForm_Creado>(std::move(creada));
});

const ui::TRegistro_Form registro_datum("TForm_Proyeccion_Datum", [](const ui::TContexto_Form& contexto,
                                                                     std::string&) {
    auto* d = new TForm_Proyeccion_Datum;
    auto creada = std::make_unique<TProyeccion_Creada>(d);
    TProyeccion_Creada* c = creada.get();
    c->importacion = true;
    const std::string fichero = contexto.abiertos.empty() ? "" : contexto.abiertos.front();
    d->Prepara(c->proyeccion, -1, "Import", TRectDouble(), true, fichero.c_str(), true);
    QObject::connect(d, &QDialog::accepted, [c, d] {
        // No check is needed here: this dialog's own accept() reads the frame first and signals
        // acceptance after that succeeded.
        c->leida = true;
        c->datum = d->Datum();
        c->opciones = d->Opciones();
    });
    return std::unique_ptr<ui::TForm_Creado>(std::move(creada));
});

// The frame as a map calibration shows it.
const ui::TRegistro_Form registro_frame("TFrame_Proyecciones", [](const ui::TContexto_Form&, std::string&) {
    auto* f = new TFrame_Proyecciones;
    auto creada = std::make_unique<TProyeccion_Creada>(f);
    f->Inicializa(creada->proyeccion, -1, false);
    return std::unique_ptr<ui::TForm_Creado>(std::move(creada));
});

} // namespace
