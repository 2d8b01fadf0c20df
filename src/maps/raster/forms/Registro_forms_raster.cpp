// The raster map forms made by class name for the runners. The transparency dialog
// and the zone list work on a document of their own into which the --open files go
// (the zone list indexes them instead); the transparency dialog's own action
// render:FILE draws that document's view into a picture.
#include "app/view/Datos_ruvarovevov.h"
#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "coords/Punt_coords.h"
#include "data/forms/Documento_forms.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Indice_mapas.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/forms/Unit_form_lista_mapas_disp.h"
#include "maps/raster/forms/Unit_form_top50.h"
#include "maps/raster/forms/Unit_form_transparencia.h"
#include "platform/ui/Registro_forms.h"

#include <QApplication>
#include <QPoint>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A form and the document it works on.
class TFormDocumento : public ui::TForm_Creado {
public:
    TFormDocumento(QWidget* w, std::unique_ptr<TDocumentoForms> d) : ui::TForm_Creado(w), documento(std::move(d)) {}
    std::unique_ptr<TDocumentoForms> documento;
};

// The document's window is laid out as if shown, off the screen, so that its view
// has the window's size.
std::unique_ptr<TDocumentoForms> Documento()
{
    static const bool instalado = (Instala_Mapas_Raster(), true);
    (void)instalado;
    auto d = std::make_unique<TDocumentoForms>();
    d->Ventana().setAttribute(Qt::WA_DontShowOnScreen);
    d->Ventana().show();
    return d;
}

class TTransparencia_Creada : public TFormDocumento {
public:
    using TFormDocumento::TFormDocumento;

    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> r;
        TInterfazCjtoCharts& charts = *documento->Visor().Cjto_Charts;
        for (int i = 0; i < charts.Num(); i++) {
            auto* m = dynamic_cast<TMapa*>(charts.Chart(i));
            if (!m) continue;
            char linea[160];
            std::snprintf(linea, sizeof linea, "chart %d: opacity %.3f translucent %d", i, m->opacidad,
                          int(m->translucido));
            r.push_back(linea);
        }
        return r;
    }

    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        if (verbo != "render") return -1;
        TImagenIG imagen;
        DString fallo;
        TDatos_Ruvarovevov& visor = documento->Visor();
        if (visor.Pinta_Imagen_Vista(imagen, fallo) &&
            TVisor_ZarvoGPS::Guarda_Imagen(imagen, TStringNomFitx(arg.c_str()), fallo))
            return 1;
        error = fallo.Std();
        return 0;
    }
};

const ui::TRegistro_Form registro_transparencia("TForm_Transparencia", [](const ui::TContexto_Form& c,
                                                                          std::string& error) {
    auto documento = Documento();
    if (!documento->Abre(c.abiertos, error)) return std::unique_ptr<ui::TForm_Creado>();
    TDatos_Ruvarovevov& visor = documento->Visor();
    auto* chart = dynamic_cast<TMapa*>(visor.Cjto_Charts->Retorna_Chart_Delante());
    if (!chart) {
        error = "the form needs a chart (--open FILE)";
        return std::unique_ptr<ui::TForm_Creado>();
    }
    auto* form = new TForm_Transparencia;
    form->Muestra(QPoint(-1, -1), &visor, chart);
    return std::unique_ptr<ui::TForm_Creado>(new TTransparencia_Creada(form, std::move(documento)));
});

class TLista_Creada : public TFormDocumento {
public:
    using TFormDocumento::TFormDocumento;

    std::vector<std::string> Respuesta() const override
    {
        auto* form = static_cast<TForm_Lista_Mapas_Disp*>(Widget());
        std::vector<std::string> r;
        for (TChartIndex* m : form->Mapas()) r.push_back(std::string("map: ") + m->fichero.c_str());
        if (!form->Elegido().Es_Vacia()) r.push_back(std::string("chosen: ") + form->Elegido().c_str());
        return r;
    }
};

// The maps of the --open files are indexed; the zone is the square of --span
// degrees (0.0001 unless given) around --pos.
const ui::TRegistro_Form registro_lista("TForm_Lista_Mapas_Disp", [](const ui::TContexto_Form& c,
                                                                     std::string& error) {
    auto documento = Documento();
    auto* indice = dynamic_cast<TIndiceMapas*>(documento->Visor().Indice_Mapas.get());
    if (!indice || !c.tiene_pos) {
        error = "the form needs --pos LON,LAT";
        return std::unique_ptr<ui::TForm_Creado>();
    }
    for (const std::string& f : c.abiertos) indice->Anyade(TStringNomFitx(f.c_str()));
    const auto span = c.opciones.find("span");
    const double medio = (span == c.opciones.end() ? 0.0001 : std::atof(span->second.c_str())) / 2;
    TPuntoCoord a(float(c.lon - medio), float(c.lat - medio)), b(float(c.lon + medio), float(c.lat + medio));
    a.Cambia_Datum(0, -1);
    b.Cambia_Datum(0, -1);
    auto* form = new TForm_Lista_Mapas_Disp;
    form->Prepara(a, b, &documento->Visor());
    return std::unique_ptr<ui::TForm_Creado>(new TLista_Creada(form, std::move(documento)));
});

const ui::TRegistro_Form registro_top50("TForm_TOP50_Folders", [](const ui::TContexto_Form&, std::string&) {
    auto* form = new TForm_TOP50_Folders;
    form->Prepara();
    return std::make_unique<ui::TForm_Creado>(form);
});

} // namespace
