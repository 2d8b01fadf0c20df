// What the runners make of the profile graph frame, its tool window and the graph
// properties dialog: each over a viewer of its own that opens the run's files and
// graphs the first track (or route).
#include "app/view/Visor_zarvogps.h"
#include "data/Campos.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "data/forms/Formas_prueba_rutas.h"
#include "graphs/Graficas_gps2.h"
#include "graphs/forms/Unit_form_graficas.h"
#include "graphs/forms/Unit_form_propiedades_grafica.h"
#include "graphs/forms/Unit_frame_graficas_old.h"
#include "platform/ui/Registro_forms.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

namespace {

// What a form reads; as a first base it outlives the form.
struct TDatosForma {
    // Declared first and so destroyed last: the graph below goes before the viewer whose track or
    // route it was made from.
    std::unique_ptr<TVisor_ZarvoGPS> visor;
    std::unique_ptr<TPolilineaCoords> polilinea;
    std::unique_ptr<TGraficasGPS2> grafica;
};

// A form with the viewer it works on and what it graphs.
class TFormaGrafica : public TDatosForma, public ui::TForm_Creado {
public:
    TFormaGrafica(QWidget* w, std::unique_ptr<TVisor_ZarvoGPS> v) : TDatosForma{std::move(v), {}, {}}, ui::TForm_Creado(w) {}
    std::vector<std::string> Respuesta() const override { return respuesta ? respuesta() : std::vector<std::string>{}; }

    // Called when the answers are asked for, so it can read the state the user left; what it
    // captures must live as long as this form.
    std::function<std::vector<std::string>()> respuesta;
};

// Tracks win over routes: the first occupied slot among the viewer's tracks is taken, and the
// routes are tried only when there is none. The element belongs to the viewer. With neither, error
// is set and null returned.
TTrackRutaBase* Primer_Elemento(TVisor_ZarvoGPS& v, std::string& error)
{
    for (int i = 0; i < v.Vuelos.Vuelos.Num(); i++)
        if (v.Vuelos.Vuelos.Existe(i)) return &v.Vuelos.Vuelo(i);
    for (int i = 0; i < v.Rutas.Num(); i++)
        if (v.Rutas.Existe(i)) return &v.Rutas.Ruta(i);
    error = "no track or route in the files given (--open FILE)";
    return nullptr;
}

// The positions and altitudes of a track as a polyline with its profile.
std::unique_ptr<TPolilineaCoords> Polilinea_De(TVolGPS& vol)
{
    // Both lists get one entry per track point, in the same order, so altitude i belongs to point
    // i. An empty track gives an empty polyline.
    auto p = std::make_unique<TPolilineaCoords>();
    for (int i = 0; i < vol.Num(); i++) {
        p->puntos.Nuevo() = vol.Punto(i).Posicion;
        p->altitudes.push_back(float(vol.Punto(i).Retorna_Altitud()));
    }
    return p;
}

// On failure it returns null without having touched the widget, so the caller still has to delete
// it. elemento points into the viewer; moving the unique_ptr into the form hands over ownership
// without moving the viewer itself, so the pointer stays valid.
std::unique_ptr<TFormaGrafica> Prepara(QWidget* w, const ui::TContexto_Form& c, std::string& error,
                                       TTrackRutaBase*& elemento)
{
    auto visor = Visor_Con_Ficheros(c.abiertos, error);
    if (!visor) return nullptr;
    elemento = Primer_Elemento(*visor, error);
    if (!elemento) return nullptr;
    return std::make_unique<TFormaGrafica>(w, std::move(visor));
}

const ui::TRegistro_Form registro_frame("TFrame_Graficas_Old", [](const ui::TContexto_Form& c, std::string& error)
                                            -> std::unique_ptr<ui::TForm_Creado> {
    auto* frame = new TFrame_Graficas_Old;
    TTrackRutaBase* e = nullptr;
    auto f = Prepara(frame, c, error, e);
    if (!f) return delete frame, nullptr;
    frame->Muestra_Elemento(e, f->visor.get(), c.opciones.count("compact") > 0);
    frame->resize(600, 200);
    return f;
});

const ui::TRegistro_Form registro_ventana("TForm_Graficas", [](const ui::TContexto_Form& c, std::string& error)
                                              -> std::unique_ptr<ui::TForm_Creado> {
    auto* form = new TForm_Graficas;
    TTrackRutaBase* e = nullptr;
    auto f = Prepara(form, c, error, e);
    if (!f) return delete form, nullptr;
    const bool ruta = e->Tipo() == Tipo_Ruta;
    // Only a track can be cast to TVolGPS, so the polyline option is ignored for a route, which
    // takes the next branch.
    if (c.opciones.count("polyline") && !ruta) {
        f->polilinea = Polilinea_De(static_cast<TVolGPS&>(*e));
        form->Prepara_Altimetria_Linea(*f->polilinea, f->visor.get());
    } else if (ruta) {
        form->Prepara_Grafica_Ruta(static_cast<TRuta*>(e), f->visor.get());
    } else {
        form->Prepara_Grafica(e, f->visor.get());
    }
    return f;
});

const ui::TRegistro_Form registro_propiedades("TForm_Propiedades_Graficas", [](const ui::TContexto_Form& c,
                                                                                std::string& error)
                                                  -> std::unique_ptr<ui::TForm_Creado> {
    auto* form = new TForm_Propiedades_Grafica;
    TTrackRutaBase* e = nullptr;
    auto f = Prepara(form, c, error, e);
    if (!f) return delete form, nullptr;
    f->grafica = std::make_unique<TGraficasGPS2>(e, nullptr, false);
    // Set before FormActivate, which reads the axis into the controls. With xfield=12 the dialog
    // opens on the third axis choice with field 12 selected, if it is among those offered; text
    // that is no number gives field 0.
    if (auto it = c.opciones.find("xfield"); it != c.opciones.end()) {
        f->grafica->Modo_X = 2;
        f->grafica->Campo_Eje_X = std::atoi(it->second.c_str());
    }
    form->FormActivate(f->grafica.get());
    TGraficasGPS2* g = f->grafica.get();
    // Reads the graph at call time, so it reports what the dialog has written to it; the raw
    // pointer holds because the form owns both the graph and this function.
    f->respuesta = [g] {
        TCampos campos;
        g->Retorna_Campos_Y(campos);
        DString texto;
        campos.Retorna_Texto(texto);
        return std::vector<std::string>{"fields: " + texto.Std(), "x: " + std::to_string(g->Modo_X) + " " +
                                                                      std::to_string(g->Campo_Eje_X),
                                        std::string("fitted: ") + (g->Autoajuste ? "yes" : "no"),
                                        std::string("overlaid: ") + (g->Superpuestas ? "yes" : "no")};
    };
    return f;
});

} // namespace
