#pragma once
// TForm_OLC: the modal dialog in which a pilot completes and sends the online
// contest claim of one flight: the route page (flight date, route kind, region,
// take-off site and the scored route) and the pilot page (pilot and glider). It
// opens the claim address of a server with the claim string in the web browser, or
// saves the claim file.

#include "data/Ruta.h"
#include "flight/Olc.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TForm_OLC;
}
class TVisor_ZarvoGPS;
class TVolGPS;

class TForm_OLC : public QDialog {
public:
    explicit TForm_OLC(QWidget* padre = nullptr);
    ~TForm_OLC() override;

    // Prepares the form; Muestra also shows it modally.
    void Prepara(TVisor_ZarvoGPS* visor, TVolGPS* track, TDatosOLC* claim, bool optimiza);
    void Muestra(TVisor_ZarvoGPS* visor, TVolGPS* track, TDatosOLC* claim, bool optimiza);

    void FormActivate();
    void Optimiza_Al_Abrir();
    void ComboBoxTipoRuraChange();
    void BotEnviarClick();
    void BotGuardarDiscoClick();
    // The controls into the claim; false at the first empty required field.
    bool Lee_Datos();
    void Actualiza_Descripcion();
    bool Guarda_IGC_Nombre_Corto();
    void Carga_Regiones();

    // Opens an address in the browser (tests replace it).
    std::function<bool(const std::string& url, std::string& error)> Abre_Direccion;
    // The claim file name asked of the user (tests replace it).
    std::function<bool(TStringNomFitx& nombre)> Pide_Fichero_Claim;
    // The programme-folder files (tests name others).
    TStringNomFitx Fichero_Servidores, Fichero_Regiones;

    std::unique_ptr<Ui::TForm_OLC> ui;
    TListaServidoresOLC Servidores;

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void Quita_Ruta();

    TVisor_ZarvoGPS* visor_ = nullptr;
    TVolGPS* track_ = nullptr;
    TDatosOLC* claim_ = nullptr;
    bool optimiza_ = false;
    TRuta ruta_{nullptr};
    bool ruta_en_documento_ = false;
};
