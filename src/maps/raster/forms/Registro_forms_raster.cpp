// The raster map forms made by class name for the runners. The transparency dialog,
// the zone list and the calibration wizard work on a document of their own into which
// the --open files go (the zone list indexes them instead, the wizard takes the first
// as its image); the transparency dialog's own action render:FILE draws that
// document's view into a picture. The option pages are made by the options dialog.
#include "app/view/Datos_ruvarovevov.h"
#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "coords/Punt_coords.h"
#include "data/forms/Documento_forms.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Indice_mapas.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "coords/Datums.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/forms/Unit_form_lista_mapas_disp.h"
#include "maps/raster/forms/Unit_frame_calibrar_inferior.h"
#include "maps/raster/forms/Unit_form_top50.h"
#include "maps/raster/forms/Unit_form_transparencia.h"
#include "platform/ui/Registro_forms.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QVBoxLayout>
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
    // The function-local static runs Instala_Mapas_Raster once for the process, on the first
    // document made, whichever form asks for it. The comma expression is there only to give the
    // constant a value.
    static const bool instalado = (Instala_Mapas_Raster(), true);
    (void)instalado;
    auto d = std::make_unique<TDocumentoForms>();
    // The attribute has to be set before show(), or the window would appear on the screen.
    d->Ventana().setAttribute(Qt::WA_DontShowOnScreen);
    d->Ventana().show();
    return d;
}

// Reports the opacity state of the document's charts and can draw its view to a file. The document
// is a member because the form keeps bare pointers to the viewer and to one chart of it.
class TTransparencia_Creada : public TFormDocumento {
public:
    using TFormDocumento::TFormDocumento;

    // Charts that are not a TMapa are passed over but still counted, so the numbers can have gaps:
    // with another kind of chart at 0 and a TMapa at 1, the only line is that of chart 1.
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> r;
        TInterfazCjtoCharts& charts = *documento->Visor().Cjto_Charts;
        for (int i = 0; i < charts.Num(); i++) {
            auto* m = dynamic_cast<TMapa*>(charts.Chart(i));
            if (!m) continue;
            char linea[160];
            // An opaque first chart gives "chart 0: opacity 1.000 translucent 0". snprintf cuts at
            // the buffer's size and always ends the text.
            std::snprintf(linea, sizeof linea, "chart %d: opacity %.3f translucent %d", i, m->opacidad,
                          int(m->translucido));
            r.push_back(linea);
        }
        return r;
    }

    // Returns 1 when the picture was written, 0 with the reason in error when it was not, and -1
    // for a verb it does not know, leaving error alone.
    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        if (verbo != "render") return -1;
        TImagenIG imagen;
        DString fallo;
        TDatos_Ruvarovevov& visor = documento->Visor();
        // Saving is tried only after the view was painted. Both steps report into fallo, so the
        // text copied to error below is that of the step that failed.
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
    // A file that does not open ends the making here with error filled in by Abre; the document is
    // freed by its unique_ptr on this and the next early return.
    if (!documento->Abre(c.abiertos, error)) return std::unique_ptr<ui::TForm_Creado>();
    TDatos_Ruvarovevov& visor = documento->Visor();
    // dynamic_cast gives null both when there is no chart in front and when that chart is not a
    // TMapa, so one check covers the two cases.
    auto* chart = dynamic_cast<TMapa*>(visor.Cjto_Charts->Retorna_Chart_Delante());
    if (!chart) {
        error = "the form needs a chart (--open FILE)";
        return std::unique_ptr<ui::TForm_Creado>();
    }
    auto* form = new TForm_Transparencia;
    // The negative x leaves the form where it is; the slider takes its place from the chart's
    // present opacity.
    form->Muestra(QPoint(-1, -1), &visor, chart);
    // The document moves into the returned object so that the viewer and chart the form points to
    // stay alive with it.
    return std::unique_ptr<ui::TForm_Creado>(new TTransparencia_Creada(form, std::move(documento)));
});

// Reports the listed maps and the chosen one. The cast in Respuesta is unchecked, so the widget
// given to the constructor must be a TForm_Lista_Mapas_Disp.
class TLista_Creada : public TFormDocumento {
public:
    using TFormDocumento::TFormDocumento;

    std::vector<std::string> Respuesta() const override
    {
        auto* form = static_cast<TForm_Lista_Mapas_Disp*>(Widget());
        std::vector<std::string> r;
        for (TChartIndex* m : form->Mapas()) r.push_back(std::string("map: ") + m->fichero.c_str());
        // The name is empty until OK is accepted on a selected row, so there is no "chosen" line
        // before that.
        if (!form->Elegido().Es_Vacia()) r.push_back(std::string("chosen: ") + form->Elegido().c_str());
        return r;
    }
};

// The maps of the --open files are indexed; the zone is the square of --span
// degrees (0.0001 unless given) around --pos.
const ui::TRegistro_Form registro_lista("TForm_Lista_Mapas_Disp", [](const ui::TContexto_Form& c,
                                                                     std::string& error) {
    auto documento = Documento();
    // The form casts the viewer's index to the same type; the files must be added to this index
    // before Prepara queries it.
    auto* indice = dynamic_cast<TIndiceMapas*>(documento->Visor().Indice_Mapas.get());
    if (!indice || !c.tiene_pos) {
        error = "the form needs --pos LON,LAT";
        return std::unique_ptr<ui::TForm_Creado>();
    }
    for (const std::string& f : c.abiertos) indice->Anyade(TStringNomFitx(f.c_str()));
    const auto span = c.opciones.find("span");
    // Half the span goes to each side of the position. With --pos 2,41 and --span 0.5, medio is
    // 0.25 and the corners are (1.75, 40.75) and (2.25, 41.25). Text that atof cannot read counts
    // as 0, which makes both corners the same point.
    const double medio = (span == c.opciones.end() ? 0.0001 : std::atof(span->second.c_str())) / 2;
    TPuntoCoord a(float(c.lon - medio), float(c.lat - medio)), b(float(c.lon + medio), float(c.lat + medio));
    a.Cambia_Datum(0, -1);
    b.Cambia_Datum(0, -1);
    auto* form = new TForm_Lista_Mapas_Disp;
    // Prepara fills the list without the modal loop of Ejecuta, so the form can be returned to the
    // caller. The rows point into the index of the document, which therefore moves into the
    // returned object.
    form->Prepara(a, b, &documento->Visor());
    return std::unique_ptr<ui::TForm_Creado>(new TLista_Creada(form, std::move(documento)));
});

// This form works on the settings alone, so it has no document and a plain TForm_Creado is enough.
// Prepara fills the grid without running the dialog modally.
const ui::TRegistro_Form registro_top50("TForm_TOP50_Folders", [](const ui::TContexto_Form&, std::string&) {
    auto* form = new TForm_TOP50_Folders;
    form->Prepara();
    return std::make_unique<ui::TForm_Creado>(form);
});

// The calibration wizard under the view of its image, as the main window docks it.
class TCalibracion_Creada : public TFormDocumento {
public:
    // frame and chart are not owned here: the frame lives in the window w, and the chart was
    // handed to the chart set of the document's viewer.
    TCalibracion_Creada(QWidget* w, std::unique_ptr<TDocumentoForms> d, TFrame_Calibrar_Inferior* f, TMapa* c)
        : TFormDocumento(w, std::move(d)), frame(f), chart(c)
    {
    }

    // Gives the current page, whether the calibration holds, and one line for each point in pixel
    // coordinates.
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> r = {"page " + std::to_string(frame->Pagina()),
                                      std::string("calibrated ") + (frame->Calibrado() ? "yes" : "no")};
        for (int i = chart->puntos.Primero(); i < chart->puntos.Num(); i++) {
            const TPuntoUnion& p = chart->puntos[i];
            char linea[160];
            // Points are numbered from 1 wherever the container starts: with Primero() equal to 1,
            // index 3 is "point 3"; with 0 it would be "point 4".
            std::snprintf(linea, sizeof linea, "point %d: %.3f %.3f valid %d", i - chart->puntos.Primero() + 1,
                          p.pixel.x, p.pixel.y, int(p.Valido()));
            r.push_back(linea);
        }
        return r;
    }

    // click-map:X,Y clicks the view there; next, back and ok press the wizard's buttons.
    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        // The handlers are called directly, so it does not matter whether the button is enabled at
        // that moment.
        if (verbo == "next") frame->BotSiguienteClick();
        else if (verbo == "back") frame->BotAtrasClick();
        else if (verbo == "ok") frame->BotOkClick();
        else if (verbo == "click-map") {
            // The paint area is looked up by object name below the common window, which holds both
            // the view and the wizard.
            auto* caja = Widget()->findChild<QWidget*>(QStringLiteral("PaintBoxGPS"));
            const size_t coma = arg.find(',');
            if (!caja || coma == std::string::npos) {
                error = "click-map needs X,Y";
                return 0;
            }
            // atoi stops at the comma, so "120,45" gives x 120 from the start of the text and y 45
            // from the character after the comma.
            const QPoint p(std::atoi(arg.c_str()), std::atoi(arg.c_str() + coma + 1));
            const QPointF en(p), global(caja->mapToGlobal(p));
            // Press and release fall on the same point because the wizard ignores a click whose
            // release is too far from the press. The button counts as held during the press and no
            // longer during the release.
            QMouseEvent pulsa(QEvent::MouseButtonPress, en, global, Qt::LeftButton, Qt::LeftButton, {});
            QMouseEvent suelta(QEvent::MouseButtonRelease, en, global, Qt::LeftButton, Qt::NoButton, {});
            QApplication::sendEvent(caja, &pulsa);
            QApplication::sendEvent(caja, &suelta);
        } else
            return -1;
        // Events still waiting are handled before returning, so that a following Respuesta shows
        // their effect.
        QApplication::processEvents();
        return 1;
    }

    TFrame_Calibrar_Inferior* frame;
    TMapa* chart;
};

// --open IMAGE; --save FILE answers the save dialog.
const ui::TRegistro_Form registro_calibracion("TFrame_Calibrar_Inferior", [](const ui::TContexto_Form& c,
                                                                             std::string& error) {
    // Checked before Documento() so that no window is built when there is nothing to calibrate.
    if (c.abiertos.empty()) {
        error = "the wizard needs an image (--open IMAGE)";
        return std::unique_ptr<ui::TForm_Creado>();
    }
    auto documento = Documento();
    TDatos_Ruvarovevov& visor = documento->Visor();
    auto chart = std::make_unique<TMapa>(nullptr);
    chart->nombre_imagen = TStringNomFitx(c.abiertos.front().c_str());
    // The size is written straight into the chart. When it cannot be read, the chart is still held
    // by its unique_ptr and is freed on return.
    if (!Lee_Tamano_Imagen(chart->nombre_imagen.c_str(), chart->ancho, chart->alto)) {
        error = "cannot read " + c.abiertos.front();
        return std::unique_ptr<ui::TForm_Creado>();
    }
    chart->datum = Lista_Datums().Indice_Actual();
    chart->proyeccion.Set_Tipo(1);
    DString fallo;
    bool falta = false;
    // The bare pointer is taken before release() empties chart; the wizard needs it once the chart
    // set holds the chart.
    TMapa* mapa = chart.get();
    if (!visor.Cjto_Charts->Anyade_Chart(chart.release(), 1, fallo, falta, nullptr)) {
        error = fallo.Std();
        return std::unique_ptr<ui::TForm_Creado>();
    }
    auto* ventana = new QWidget;
    auto* capas = new QVBoxLayout(ventana);
    capas->setContentsMargins(0, 0, 0, 0);
    QWidget& vista = documento->Ventana();
    // The document's window becomes a part of ventana, so the attribute that kept it off the
    // screen has to go.
    vista.setAttribute(Qt::WA_DontShowOnScreen, false);
    auto* marco = vista.findChild<TFrame_2D*>();
    (new QVBoxLayout(&vista))->addWidget(marco);
    // The stretch of 1 gives the view all the height that the wizard, fixed at Alto, leaves free.
    capas->addWidget(&vista, 1);
    auto* frame = new TFrame_Calibrar_Inferior;
    capas->addWidget(frame);
    frame->setFixedHeight(TFrame_Calibrar_Inferior::Alto);
    ventana->resize(760, 560);
    ventana->show();
    // The layout must have settled before Inicia, which takes the centre of the view's viewport
    // and zooms to the image.
    QApplication::processEvents();
    // The name is copied because the hook runs later, when OK is pressed, and c is only a
    // reference. An empty name answers like a cancelled save dialog.
    const std::string guardar = c.guardar;
    frame->Pide_Nombre = [guardar](TStringNomFitx& nombre) {
        if (guardar.empty()) return false;
        nombre = TStringNomFitx(guardar.c_str());
        return true;
    };
    // Both hooks are set before Inicia, which already goes to page 0 and so calls Cambio_Pagina.
    marco->Callbacks.Marco_Calibracion = [frame]() -> TInterfazCalibracion* { return frame; };
    frame->Cambio_Pagina = [marco] { marco->Cursor_Herramienta(false); };
    frame->Inicia(mapa, &visor);
    return std::unique_ptr<ui::TForm_Creado>(new TCalibracion_Creada(ventana, std::move(documento), frame, mapa));
});

} // namespace
