/*
 * Builds test forms for the route editor, the waypoint picker and the projection form, and turns
 * their state into text lines. Each registered factory opens the context's files into a fresh
 * viewer, finds the route or waypoints it needs, sets up the form and returns both in a
 * TFormaConVisor. A null result with the error text filled means the form could not be made. After
 * the run, Respuesta calls the stored callback, which reads the widgets or the waypoint set while
 * the viewer is still alive.
 */
#include "data/forms/Formas_prueba_rutas.h"

#include "app/view/Datos_ruvarovevov.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/forms/Documento_forms.h"
#include "data/forms/Unit_form_proyectar_waypoint.h"
#include "data/forms/Unit_form_seleccion_baliza.h"
#include "data/forms/Unit_frame_edit_ruta.h"
#include "data/forms/Unit_frame_tabla_rutas.h"

#include <QLabel>
#include <QTableWidget>

namespace {

// Slots may be empty, so the index is tested before the route is taken; null when no slot holds a
// route.
TRuta* Primera_Ruta(TVisor_ZarvoGPS& v)
{
    for (int i = 0; i < v.Rutas.Num(); i++)
        if (v.Rutas.Existe(i)) return &v.Rutas.Ruta(i);
    return nullptr;
}

// The viewer of a runner's form; as a first base it outlives the form.
struct TVisorDeForma {
    std::unique_ptr<TVisor_ZarvoGPS> visor;
};

// A form made by a runner with the viewer it works on; its answer lines come from
// the callback after the run.
class TFormaConVisor : private TVisorDeForma, public ui::TForm_Creado {
public:
    // The viewer is moved into the first base before ui::TForm_Creado gets the widget, and is
    // destroyed after it. The callback can therefore keep raw pointers into the viewer's data, as
    // the projection runner does with its waypoint set.
    TFormaConVisor(QWidget* w, std::unique_ptr<TVisor_ZarvoGPS> v, std::function<std::vector<std::string>()> r,
                   bool muestra_elemento = false)
        : TVisorDeForma{std::move(v)}, ui::TForm_Creado(w), respuesta_(std::move(r)),
          muestra_elemento_(muestra_elemento)
    {
    }
    // Calling an empty std::function would throw, so a form without a callback answers with no
    // lines.
    std::vector<std::string> Respuesta() const override { return respuesta_ ? respuesta_() : std::vector<std::string>{}; }
    bool Muestra_Elemento() const override { return muestra_elemento_; }

private:
    std::function<std::vector<std::string>()> respuesta_;
    bool muestra_elemento_;
};

// The route of --element, or the first route of the files without one.
TRuta* Ruta_Del_Contexto(TVisor_ZarvoGPS& v, const ui::TContexto_Form& c, std::string& error)
{
    if (c.elemento.empty()) {
        TRuta* ruta = Primera_Ruta(v);
        if (!ruta) error = "no route in the files given (--open ROUTE)";
        return ruta;
    }
    // When nothing is found the error is left as the search set it; it is replaced here just for
    // an element of another type.
    TElementoGPS* e = Elemento_Por_Ruta(v.Elemento_Raiz, c.elemento, error);
    if (e && e->Tipo() != Tipo_Ruta) error = "element " + c.elemento + " is no route";
    // The type test is what makes the static_cast valid, so the two must stay together.
    return e && e->Tipo() == Tipo_Ruta ? static_cast<TRuta*>(e) : nullptr;
}

// The viewer and the route are checked before the editor is created, so the failure returns have
// no widget to release.
const ui::TRegistro_Form registro_editor("TFrame_Edit_Ruta", [](const ui::TContexto_Form& c, std::string& error)
                                             -> std::unique_ptr<ui::TForm_Creado> {
    auto visor = Visor_Con_Ficheros(c.abiertos, error);
    if (!visor) return nullptr;
    TRuta* ruta = Ruta_Del_Contexto(*visor, c, error);
    if (!ruta) return nullptr;
    auto* editor = new TFrame_Edit_Ruta;
    visor->Pon_Objeto_Seleccionado(ruta);
    // The editor keeps working on a route that belongs to the viewer. Moving the unique_ptr below
    // hands over ownership without changing the viewer's address, so pointers taken here stay
    // good.
    editor->Activa(ruta, visor.get(), -1);
    return std::make_unique<TFormaConVisor>(editor, std::move(visor), [editor] { return Filas_Editor(*editor); },
                                            true);
});

const ui::TRegistro_Form registro_selector("TForm_Seleccion_Baliza", [](const ui::TContexto_Form& c,
                                                                        std::string& error)
                                               -> std::unique_ptr<ui::TForm_Creado> {
    auto visor = Visor_Con_Ficheros(c.abiertos, error);
    if (!visor) return nullptr;
    TBalizas* balizas = visor->Balizas_Activas();
    auto* form = new TForm_Seleccion_Baliza;
    // Several files open: the copies go to a set of the run's own; one: a single choice.
    struct TEleccion {
        int indice = -1;
        TBalizasBase copias{0, nullptr};
    };
    // The form receives raw pointers into this object and the callback reads it after the factory
    // has returned. The callback's shared_ptr keeps it alive until then, and also keeps the lambda
    // copyable, as std::function requires.
    auto eleccion = std::make_shared<TEleccion>();
    const bool multiple = c.abiertos.size() > 1;
    // Exactly one of the first two arguments is non-null: with one file the form gets the index,
    // with two it gets the set for copies.
    form->Prepara(multiple ? nullptr : &eleccion->indice, multiple ? &eleccion->copias : nullptr, balizas, true);
    return std::make_unique<TFormaConVisor>(form, std::move(visor), [eleccion, multiple] {
        std::vector<std::string> l;
        // An index that was not written stays -1 and is reported as "chosen: -1". In this mode the
        // copies set was not given to the form, so the loop below adds nothing.
        if (!multiple) l.push_back("chosen: " + std::to_string(eleccion->indice));
        for (int i = 0; i < eleccion->copias.Num_Balizas(); i++)
            l.push_back(std::string("copied: ") + eleccion->copias.Retorna_Baliza(i).nombre.c_str());
        return l;
    });
});

const ui::TRegistro_Form registro_proyeccion("TForm_Proyectar_Waypoint", [](const ui::TContexto_Form& c,
                                                                            std::string& error)
                                                 -> std::unique_ptr<ui::TForm_Creado> {
    auto visor = Visor_Con_Ficheros(c.abiertos, error);
    if (!visor) return nullptr;
    TBalizas* balizas = visor->Balizas_Activas();
    // Both a missing set and an empty one stop here, because the form below needs a first waypoint
    // to start from.
    if (!balizas || balizas->Num_Balizas() == 0) {
        error = "no waypoint in the files given (--open WAYPOINTS)";
        return nullptr;
    }
    auto* form = new TForm_Proyectar_Waypoint;
    form->Muestra(&balizas->Retorna_Baliza(balizas->Primera_Baliza()), balizas, visor.get());
    // The lines are read from the viewer's set after the run, so waypoints added to it through the
    // form appear too.
    return std::make_unique<TFormaConVisor>(form, std::move(visor), [balizas] {
        std::vector<std::string> l;
        char linea[120];
        for (int i = 0; i < balizas->Num_Balizas(); i++) {
            if (!balizas->Existe_Baliza(i)) continue;
            const TBaliza& b = balizas->Retorna_Baliza(i);
            // Longitude comes before latitude, for example "waypoint: A 2.1000000 41.5000000".
            // snprintf keeps the line within the buffer, so a very long name shortens the text.
            std::snprintf(linea, sizeof linea, "waypoint: %s %.7f %.7f", b.nombre.c_str(), double(b.coord.longitud),
                          double(b.coord.latitud));
            l.push_back(linea);
        }
        return l;
    });
});

} // namespace

std::unique_ptr<TVisor_ZarvoGPS> Visor_Con_Ficheros(const std::vector<std::string>& ficheros, std::string& error)
{
    auto visor = std::make_unique<TDatos_Ruvarovevov>(nullptr);
    for (const std::string& f : ficheros)
        if (!visor->Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr)) {
            error = "cannot open " + f;
            return nullptr;
        }
    return visor;
}

std::vector<std::string> Filas_Tabla(const QTableWidget& g)
{
    std::vector<std::string> l;
    QStringList cabeceras;
    // A header or cell without an item becomes an empty string, so the number of tabs stays the
    // same in each line and columns keep their place.
    for (int k = 0; k < g.columnCount(); k++)
        cabeceras << (g.horizontalHeaderItem(k) ? g.horizontalHeaderItem(k)->text() : QString());
    l.push_back("columns: " + cabeceras.join('\t').toStdString());
    for (int f = 0; f < g.rowCount(); f++) {
        QStringList celdas;
        for (int k = 0; k < g.columnCount(); k++) celdas << (g.item(f, k) ? g.item(f, k)->text() : QString());
        l.push_back(celdas.join('\t').toStdString());
    }
    return l;
}

std::vector<std::string> Filas_Editor(const TFrame_Edit_Ruta& editor)
{
    std::vector<std::string> l = Filas_Tabla(*editor.Frame_Tabla_Rutas1()->StringGridRuta());
    l.push_back("totals: " + editor.Frame_Tabla_Rutas1()->LabelDistTotal()->text().toStdString());
    return l;
}
