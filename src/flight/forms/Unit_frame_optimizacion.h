#pragma once
// TFrame_Optimizacion: the docked panel in which a pilot scores one flight under a
// contest rule: the rule, the route kind and the description of the best route
// found, that route drawn on the map, and the claim sent (through the claim form to
// the online contest, or to the French cup's score server).

#include "app/mainwindow/Frame_alojado.h"
#include "flight/Olc.h"

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class TFrame_Optimizacion;
}
class TElementoGPS;
class TRuta;
class TVisor_ZarvoGPS;
class TVolGPS;

class TFrame_Optimizacion : public TFrameAlojado {
public:
    explicit TFrame_Optimizacion(QWidget* padre = nullptr);
    ~TFrame_Optimizacion() override;

    // Fills the frame and scores the flight: its stored claim route, else the best
    // kind of the first rule.
    void Inicia(TVisor_ZarvoGPS* visor, TVolGPS* track, TElementoGPS* fuente);
    // Takes the claim route out of the document and deletes it.
    void Libera_Ruta();
    // Libera_Ruta, then the close event.
    void Cierra();

    void ComboBoxCompetitionTypeChange();
    void ComboBoxTipoRutaChange();
    void BotEnviarOLCServerClick();
    void BotGuardarEnTrackClick();

    int Ancho_Preferido() override { return Tamanyo_Preferido; }
    int Alto_Preferido() override { return Tamanyo_Preferido; }
    void Al_Cerrar() override { Libera_Ruta(); }

    std::function<void(TFrameAlojado*)> Al_Cerrar_Frame;
    // Shows the claim form for the frame's claim (set by the contest forms; tests
    // replace it).
    std::function<void(TFrame_Optimizacion&)> Muestra_Claim;
    // Opens the French cup's claim page in the browser (tests replace it).
    std::function<bool(const std::string& url, std::string& error)> Abre_Direccion;

    std::unique_ptr<Ui::TFrame_Optimizacion> ui;
    TDatosOLC Claim;
    TVisor_ZarvoGPS* Visor = nullptr;
    TVolGPS* Track = nullptr;
    // Owned by the document while it holds it.
    TRuta* Ruta = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    static constexpr int Tamanyo_Preferido = 220;
    void Rellena_Tipos_Ruta();
    void Calcula_Inicial();
    void Actualiza_Descripcion();
    void Texto_Enviar();
    // False, after closing the frame, once the document no longer holds the route.
    bool Comprueba_Ruta();
    // Runs the search behind the wait window; false with the message shown.
    bool Ejecuta(bool automatico);

    TElementoGPS* fuente_ = nullptr;
    bool ocupado_ = false;
};
