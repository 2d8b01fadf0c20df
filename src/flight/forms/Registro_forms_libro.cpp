// The logbook window and the polar editor made by class name for the runners.
// TFrame_Libro_Vuelo opens the logbook file given (--open LOGBOOK) as the program's
// logbook and shows the page --page N (0 list, 1 calendar, 2 statistics);
// TForm_Edit_Polar edits the polar file given, else a new polar. With --print-rows
// both answer their grid.
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "data/forms/Formas_prueba_rutas.h"
#include "flight/Libro_de_vuelo.h"
#include "flight/Polar.h"
#include "flight/forms/Unit_form_edit_polar.h"
#include "flight/forms/Unit_frame_libro_vuelo.h"
#include "platform/ui/Registro_forms.h"

#include <QTabWidget>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// What the form works on, a first base so that it outlives the form's widget.
template <class T> struct TDato_Form {
    // Bases are destroyed in reverse order of declaration: listed first, this one frees its object
    // after ui::TForm_Creado has gone.
    std::unique_ptr<T> dato;
};

class TLibro_Creado : private TDato_Form<TVisor_ZarvoGPS>, public ui::TForm_Creado {
public:
    TLibro_Creado(std::unique_ptr<TVisor_ZarvoGPS> v, TFrame_Libro_Vuelo* frame, bool filas)
        : TDato_Form{std::move(v)}, ui::TForm_Creado(frame), frame_(frame), filas_(filas)
    {
    }
    // This body runs before the bases are destroyed, so the logbook closes while the viewer still
    // exists.
    ~TLibro_Creado() override { Libro_Vuelos_Global().Cierra(); }
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> l{"flights: " + std::to_string(frame_->Libro.Num_Vuelos())};
        // The temporary list lives for the whole loop, so its strings can be moved out instead of
        // copied.
        if (filas_)
            for (std::string& f : Filas_Tabla(*frame_->StringGridVuelos)) l.push_back(std::move(f));
        return l;
    }

private:
    TFrame_Libro_Vuelo* frame_;
    bool filas_;
};

// Pairs the class name with the function that builds the form; a null result comes with the reason
// in error.
const ui::TRegistro_Form registro_libro("TFrame_Libro_Vuelo", [](const ui::TContexto_Form& c, std::string& error)
                                            -> std::unique_ptr<ui::TForm_Creado> {
    if (c.abiertos.empty()) {
        error = "the logbook window needs a logbook file (--open LOGBOOK)";
        return nullptr;
    }
    // The viewer gets no files, since the name in abiertos is the logbook's.
    auto visor = Visor_Con_Ficheros({}, error);
    if (!visor) return nullptr;
    // Closed before the setting changes, so that the frame starts with no earlier logbook loaded.
    Libro_Vuelos_Global().Cierra();
    ConfigGPS->Logbook_Name = c.abiertos.front().c_str();
    auto* frame = new TFrame_Libro_Vuelo;
    frame->resize(700, 400);
    DString e;
    if (!frame->Inicia(visor.get(), e)) {
        // No TLibro_Creado owns the frame yet, so it is deleted by hand.
        delete frame;
        error = "cannot open the logbook " + c.abiertos.front() + ": " + e.Std();
        return nullptr;
    }
    const auto pagina = c.opciones.find("page");
    // atoi reads text that is not a number as 0, which selects the list.
    if (pagina != c.opciones.end()) frame->PageControlLibro->setCurrentIndex(std::atoi(pagina->second.c_str()));
    // Moving the unique_ptr leaves the viewer at the same address, so the pointer given to Inicia
    // stays valid.
    return std::make_unique<TLibro_Creado>(std::move(visor), frame, c.imprime_filas);
});

class TPolar_Creada : private TDato_Form<TPolar>, public ui::TForm_Creado {
public:
    TPolar_Creada(std::unique_ptr<TPolar> p, TForm_Edit_Polar* form, bool filas)
        : TDato_Form{std::move(p)}, ui::TForm_Creado(form), form_(form), filas_(filas)
    {
    }
    // The count and formula come from the polar itself, not from the grid. The coefficients are
    // written in the order A, B, C, or as "none" when the fit gave no parabola.
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> l{"points: " + std::to_string(dato->Puntos.Num())};
        if (const TFormulaParabolica* f = dato->Formula()) {
            // Three %.9g values take at most 16 characters each, so with the label and two spaces
            // the line needs 59 at most.
            char linea[120];
            std::snprintf(linea, sizeof linea, "formula: %.9g %.9g %.9g", f->A, f->B, f->C);
            l.push_back(linea);
        } else {
            l.push_back("formula: none");
        }
        if (filas_)
            for (std::string& f : Filas_Tabla(*form_->StringGridPuntos)) l.push_back(std::move(f));
        return l;
    }

private:
    TForm_Edit_Polar* form_;
    bool filas_;
};

const ui::TRegistro_Form registro_polar("TForm_Edit_Polar", [](const ui::TContexto_Form& c, std::string& error)
                                            -> std::unique_ptr<ui::TForm_Creado> {
    auto polar = std::make_unique<TPolar>();
    DString e;
    // A file is optional here: without one the form edits the polar as its constructor leaves it,
    // while a file that fails to open stops the creation.
    if (!c.abiertos.empty() && !polar->Abre(TStringNomFitx(c.abiertos.front().c_str()), e, nullptr)) {
        error = "cannot open the polar " + c.abiertos.front() + ": " + e.Std();
        return nullptr;
    }
    auto* form = new TForm_Edit_Polar;
    // Prepara fills the window without running it modally, so control returns to the runner. With
    // a null viewer the open track button does nothing.
    form->Prepara(polar.get(), nullptr);
    return std::make_unique<TPolar_Creada>(std::move(polar), form, c.imprime_filas);
});

} // namespace
