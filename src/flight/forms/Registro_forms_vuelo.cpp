// The contest forms made by class name for the runners, each over a viewer of its
// own that opens the run's files and works on the first track: the optimisation
// frame (its claim form answers the frame's action "claim"), and the claim form
// with the automatic optimisation on opening. The pilot defaults page is made by
// the options dialog.
#include "app/view/Visor_zarvogps.h"
#include "data/forms/Formas_prueba_rutas.h"
#include "flight/forms/Unit_form_olc.h"
#include "flight/forms/Unit_frame_optimizacion.h"
#include "platform/ui/Registro_forms.h"
#include "tracks/Vol_gps.h"
#include "ui_Unit_frame_optimizacion.h"

#include <QApplication>
#include <QComboBox>

#include <memory>
#include <string>

namespace {

TVolGPS* Primer_Track(TVisor_ZarvoGPS& v, std::string& error)
{
    for (int i = 0; i < v.Vuelos.Vuelos.Num(); i++)
        if (v.Vuelos.Vuelos.Existe(i)) return &v.Vuelos.Vuelo(i);
    error = "no track in the files given (--open TRACK)";
    return nullptr;
}

// The claim's score and route as answer lines.
std::vector<std::string> Filas_Claim(const TDatosOLC& c)
{
    char linea[160];
    std::snprintf(linea, sizeof linea, "kind %d rule %d points %.3f waypoints %d", c.Tipo_Ruta, c.Regla, c.Puntos,
                  c.Ruta ? c.Ruta->Num_Balizas() : 0);
    return {linea};
}

// The viewer and claim of the run, a first base so that they outlive the form.
struct TVisorDeForma {
    std::unique_ptr<TVisor_ZarvoGPS> visor;
    std::unique_ptr<TDatosOLC> claim;
};

class TOptimizacion_Creada : private TVisorDeForma, public ui::TForm_Creado {
public:
    TOptimizacion_Creada(std::unique_ptr<TVisor_ZarvoGPS> v, TFrame_Optimizacion* frame)
        : TVisorDeForma{std::move(v), nullptr}, ui::TForm_Creado(frame), frame_(frame)
    {
        frame->Muestra_Claim = [this](TFrame_Optimizacion& f) {
            claim_ = std::make_unique<TForm_OLC>(&f);
            claim_->Prepara(f.Visor, f.Track, &f.Claim, false);
            claim_->show();
        };
    }
    std::vector<std::string> Respuesta() const override { return Filas_Claim(frame_->Claim); }
    int Accion(const std::string& verbo, const std::string& arg, std::string& error) override
    {
        if (verbo != "rule") return -1;
        const int r = std::atoi(arg.c_str());
        if (r < 0 || r >= Num_Reglas_Concurso) {
            error = "rule 0, 1 or 2";
            return 0;
        }
        frame_->ui->ComboBoxCompetitionType->setCurrentIndex(r);
        frame_->ComboBoxCompetitionTypeChange();
        QApplication::processEvents();
        return 1;
    }

private:
    TFrame_Optimizacion* frame_;
    std::unique_ptr<TForm_OLC> claim_;
};

const ui::TRegistro_Form registro_optimizacion("TFrame_Optimizacion", [](const ui::TContexto_Form& c,
                                                                         std::string& error)
                                                   -> std::unique_ptr<ui::TForm_Creado> {
    auto visor = Visor_Con_Ficheros(c.abiertos, error);
    if (!visor) return nullptr;
    TVolGPS* track = Primer_Track(*visor, error);
    if (!track) return nullptr;
    auto* frame = new TFrame_Optimizacion;
    frame->resize(872, 266);
    frame->Inicia(visor.get(), track, nullptr);
    return std::make_unique<TOptimizacion_Creada>(std::move(visor), frame);
});

class TClaim_Creado : private TVisorDeForma, public ui::TForm_Creado {
public:
    TClaim_Creado(std::unique_ptr<TVisor_ZarvoGPS> v, std::unique_ptr<TDatosOLC> c, TForm_OLC* form)
        : TVisorDeForma{std::move(v), std::move(c)}, ui::TForm_Creado(form)
    {
    }
    std::vector<std::string> Respuesta() const override { return Filas_Claim(*claim); }
};

const ui::TRegistro_Form registro_claim("TForm_OLC", [](const ui::TContexto_Form& c, std::string& error)
                                            -> std::unique_ptr<ui::TForm_Creado> {
    auto visor = Visor_Con_Ficheros(c.abiertos, error);
    if (!visor) return nullptr;
    TVolGPS* track = Primer_Track(*visor, error);
    if (!track) return nullptr;
    auto claim = std::make_unique<TDatosOLC>();
    auto* form = new TForm_OLC;
    form->Prepara(visor.get(), track, claim.get(), true);
    return std::make_unique<TClaim_Creado>(std::move(visor), std::move(claim), form);
});

} // namespace
