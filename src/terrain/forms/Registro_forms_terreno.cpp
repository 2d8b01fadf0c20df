// The relief forms made by class name for the runners. The colour-ramp editor edits
// the program's hypsometric ramp; its own actions color:R,G,B and file:PATH (or
// either with "cancel") answer its next colour and file dialog, and
// dblcell:ROW,COL double-clicks a cell. The line-kind dialog edits a line of three
// points of kind --kind K (0 unless given), altitude --alt M (metres) and number
// --number N. The relief options page is made by the options dialog.
#include "data/Atributos_lineas.h"
#include "data/Polilinea_coords.h"
#include "drawing/Color_variable.h"
#include "platform/ui/Registro_forms.h"
#include "terrain/forms/Unit_form_edit_linea.h"
#include "terrain/forms/Unit_frame_edit_color_variable.h"

#include <QApplication>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// Drives the ramp editor without modal dialogs: the constructor replaces the frame's two question
// functions with ones that hand out an answer left beforehand by Accion, and counts the Cambiado
// calls for Respuesta.
class TRampa_Creada : public ui::TForm_Creado {
public:
    explicit TRampa_Creada(TFrame_Edit_Color_Variable* frame) : ui::TForm_Creado(frame), frame_(frame)
    {
        frame->Cambiado = [this](TFrame_Edit_Color_Variable*) { cambios_++; };
        // Each prepared colour serves one question: it is cleared before returning, so a second
        // question without a new action gets false, which the frame takes as a cancel.
        frame->Pide_Color = [this](uint32_t& color) {
            const std::optional<uint32_t> r = color_;
            color_.reset();
            if (r) color = *r;
            return r.has_value();
        };
        // An empty name stands for cancel here, and the stored name is likewise used up by one
        // question.
        frame->Pide_Fichero = [this](bool, TStringNomFitx& nombre) {
            const std::string f = fichero_;
            fichero_.clear();
            nombre = TStringNomFitx(f.c_str());
            return !f.empty();
        };
    }

    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> r;
        const TColorVariableParams& rampa = *frame_->Rampa();
        // Stops are listed in the ramp's own order, the reverse of the grid's rows: with 5 stops,
        // "stop 0" is grid row 4.
        for (int i = 0; i < rampa.colores.Num(); i++) {
            const TColorDeg& c = rampa.colores[i];
            char linea[120];
            std::snprintf(linea, sizeof linea, "stop %d: %g %d,%d,%d", i, c.Valor(), c.color.Rojo(), c.color.Verde(),
                          c.color.Azul());
            r.push_back(linea);
        }
        r.push_back("changes " + std::to_string(cambios_));
        return r;
    }

    // Returns 1 when done, 0 with `error` filled in when the argument is unusable, and -1 for a
    // verb this form does not know.
    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        if (verbo == "color") {
            int rojo = 0, verde = 0, azul = 0;
            if (arg != "cancel" && std::sscanf(arg.c_str(), "%d,%d,%d", &rojo, &verde, &azul) != 3) {
                error = "color needs R,G,B or cancel";
                return 0;
            }
            if (arg == "cancel") color_.reset();
            else color_ = Color_RGB(uint8_t(rojo), uint8_t(verde), uint8_t(azul));
            return 1;
        }
        if (verbo == "file") {
            fichero_ = arg == "cancel" ? "" : arg;
            return 1;
        }
        if (verbo != "dblcell") return -1;
        int fila = 0, columna = 0;
        QTableWidget* grid = frame_->StringGridColors;
        // Requiring an existing item rejects rows and columns outside the grid before the current
        // cell is moved.
        if (std::sscanf(arg.c_str(), "%d,%d", &fila, &columna) != 2 || !grid->item(fila, columna)) {
            error = "no cell " + arg;
            return 0;
        }
        // The double-click handler takes its row and column from the grid's current cell, so that
        // has to be set first.
        grid->setCurrentCell(fila, columna);
        frame_->StringGridColorsDblClick();
        QApplication::processEvents();
        return 1;
    }

private:
    TFrame_Edit_Color_Variable* frame_;
    std::optional<uint32_t> color_;
    std::string fichero_;
    int cambios_ = 0;
};

// The wrapper is made before Asigna, so the replaced functions are in place by the time the frame
// has a ramp to edit. Edits reach the global ramp object itself, not a copy.
const ui::TRegistro_Form registro_rampa("TFrame_Edit_Color_Variable", [](const ui::TContexto_Form&, std::string&) {
    auto* frame = new TFrame_Edit_Color_Variable;
    frame->resize(160, 240);
    auto creado = std::make_unique<TRampa_Creada>(frame);
    frame->Asigna(&ColoresHipsometricos());
    return std::unique_ptr<ui::TForm_Creado>(std::move(creado));
});

// The dialog and the line it edits.
class TLinea_Creada : public ui::TForm_Creado {
public:
    // The dialog keeps only a raw pointer to the line, so this object owns the line and holds it
    // for the dialog's later writes.
    TLinea_Creada(TForm_Edit_Linea* form, std::unique_ptr<TPolilineaCoords> linea)
        : ui::TForm_Creado(form), linea_(std::move(linea))
    {
    }

    // Reads the line and not the controls, so an edit shows up only after BotCerrarClick has
    // stored it.
    std::vector<std::string> Respuesta() const override
    {
        char linea[160];
        std::snprintf(linea, sizeof linea, "kind %d altitude %g", int(linea_->tipo), linea_->Altura());
        std::string puntos = "points";
        for (int i = 0; i < linea_->puntos.Num(); i++) {
            char a[40];
            std::snprintf(a, sizeof a, " %g", linea_->Altitud(i));
            puntos += a;
        }
        return {linea, puntos};
    }

private:
    std::unique_ptr<TPolilineaCoords> linea_;
};

// `defecto` applies only when the option is absent: text that atof cannot read counts as 0, so a
// "number" of "abc" gives 0, while leaving it out gives 1.
double Opcion(const ui::TContexto_Form& c, const char* nombre, double defecto)
{
    const auto o = c.opciones.find(nombre);
    return o == c.opciones.end() ? defecto : std::atof(o->second.c_str());
}

const ui::TRegistro_Form registro_linea("TForm_Edit_Linea", [](const ui::TContexto_Form& c, std::string&) {
    auto linea = std::make_unique<TPolilineaCoords>();
    for (int i = 0; i < 3; i++) linea->puntos.Nuevo() = TPuntoCoord(float(2 + 0.01 * i), 42.f);
    linea->tipo = int8_t(Opcion(c, "kind", 0));
    linea->Crea_Atributos();
    linea->Pon_Altura(Opcion(c, "alt", 0), -9999);
    auto* form = new TForm_Edit_Linea;
    // Prepara must come before the first showing, because FormActivate fills nothing without a
    // line. The raw pointer stays valid after the move below, which transfers ownership but not
    // the object.
    form->Prepara(linea.get(), int(Opcion(c, "number", 1)));
    return std::unique_ptr<ui::TForm_Creado>(new TLinea_Creada(form, std::move(linea)));
});

} // namespace
