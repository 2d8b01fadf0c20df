// The map production forms made by class name for the runners. TForm_MPVF works on
// the polyline set of --open FILE.pls and writes --save OUT.mpvf; its own actions
// add, remove:ROW, set:ROW,COLUMN,TEXT (grid rows and columns as the grid numbers
// them, row 1 the first level) and ok.
#include "base/Fichero_ulx.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "maps/production/Conversion_mapa_fast.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/forms/Unit_form_mpvf.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Polilineas.h"
#include "platform/ui/Registro_forms.h"

#include <QApplication>
#include <QTableWidget>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The form as the runners drive it, together with the polyline set it works on. The form and its
// conversion keep plain pointers to that set, so this object owns it for as long as the form is in
// use.
class TMPVF_Creado : public ui::TForm_Creado {
public:
    TMPVF_Creado(TForm_MPVF* form, std::unique_ptr<TCjtoPolilineasCoords> c)
        : ui::TForm_Creado(form), form_(form), cjto(std::move(c))
    {
    }

    // One line per level with its scales and cells, then the outcome of the last OK. Before any OK
    // there is no outcome line. Levels count from 0 here, while the grid shows the same level as
    // 1.
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> r;
        TParamsCreateVect& p = form_->Parametros();
        for (int i = 0; i < p.Num(); i++) {
            const TParamsCreateVectCapa& n = p.Nivel(i);
            char linea[160];
            std::snprintf(linea, sizeof linea, "level %d: %.6f %.6f %d %d", i, n.escala_min, n.escala_max,
                          int(n.celdas_x), int(n.celdas_y));
            r.push_back(linea);
        }
        if (form_->Hecho()) r.push_back("written");
        else if (!form_->Error().Es_Vacia()) r.push_back("error: " + form_->Error().Std());
        return r;
    }

    // Returns 1 when the verb was carried out, 0 with the error text for a bad "set", and -1 for a
    // verb this form does not know.
    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        QTableWidget* g = form_->findChild<QTableWidget*>("StringGridCapas");
        if (verbo == "add") {
            form_->Aadir1Click();
        } else if (verbo == "remove") {
            // Quitar1Click removes the grid's current row, so the row is selected first.
            // "remove:2" selects row index 1, the second level.
            g->setCurrentCell(std::atoi(arg.c_str()) - 1, 0);
            form_->Quitar1Click();
        } else if (verbo == "set") {
            int fila = 0, columna = 0, n = 0;
            // %n stores how many characters were read and does not count in sscanf's result, hence
            // the comparison with 2. For "2,1,0.5" it gives fila 2, columna 1 and n 4, so the text
            // from position 4 is "0.5". Rows count from 1 and columns from 0; a cell outside the
            // grid has no item and is refused.
            if (std::sscanf(arg.c_str(), "%d,%d,%n", &fila, &columna, &n) != 2 || !g->item(fila - 1, columna)) {
                error = "set needs ROW,COLUMN,TEXT inside the grid";
                return 0;
            }
            // Typed as the user does: the grid's own edit event.
            g->item(fila - 1, columna)->setText(QString::fromStdString(arg.substr(size_t(n))));
        } else if (verbo == "ok") {
            form_->ButtonOkClick();
        } else {
            return -1;
        }
        // Lets pending interface events run before the runner goes on to its next action.
        QApplication::processEvents();
        return 1;
    }

private:
    TForm_MPVF* form_;
    std::unique_ptr<TCjtoPolilineasCoords> cjto;
};

// Registered when the program's static objects are built. The function returns the form already
// open on the set, or null with an error.
const ui::TRegistro_Form registro_mpvf("TForm_MPVF", [](const ui::TContexto_Form& c, std::string& error) {
    Instala_Mapas_Vectoriales();
    auto cjto = std::make_unique<TCjtoPolilineasCoords>();
    TFicheroULX f;
    DString e;
    // The tests run in order, so a file is opened only if one was given, and read only if it
    // opened. When no reader error was written, the general message about --open is used.
    if (c.abiertos.empty() || !f.Abre(c.abiertos.front().c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) ||
        !cjto->Lee_Stream_Cjto(f, e)) {
        error = e.Es_Vacia() ? "the form needs a polyline set (--open FILE.pls)" : e.Std();
        return std::unique_ptr<ui::TForm_Creado>();
    }
    cjto->Asigna_Capas();
    TRectCoord extension;
    extension.Anyadir_Rectf(cjto->extremos);
    auto* form = new TForm_MPVF;
    // The plain pointer is taken before the set moves into TMPVF_Creado. Moving a unique_ptr does
    // not move the object it owns, so the pointer captured by the conversion stays good.
    TCjtoPolilineasCoords* fuente = cjto.get();
    const std::string salida = c.guardar;
    // The conversion captures the extent and the output name by value because it runs later, on
    // OK, when the locals of this function are gone.
    form->Abre(*fuente, extension, TStringNomFitx(salida.c_str()),
               [fuente, extension, salida](TParamsCreateVect& p, DString& fallo, TMonitorProc* monitor) {
                   TProyeccion mercator;
                   // If the projection cannot be read the conversion stops before a map creator
                   // exists, and the text in fallo reaches the form as its error.
                   if (!mercator.Lee_IMP("Mercator", fallo)) return false;
                   TMapaVectorialFastCreator mapa(nullptr);
                   return Escribe_Cjtos_Fast(mapa, {fuente}, salida.c_str(), extension, mercator, p, 1, fallo,
                                             monitor);
               });
    return std::unique_ptr<ui::TForm_Creado>(new TMPVF_Creado(form, std::move(cjto)));
});

} // namespace
