#pragma once
// TFrame_GeoCodes: the address search frame: country, city, street and house number
// typed in, the addresses that the open vector maps find listed (one search for
// every change of the city or the street), one picked. Shown in a modal window of
// its own by Ejecuta.

#include "app/view/Servicio_mapas_vectoriales.h"
#include "base/Vectores_dg.h"

#include <QFrame>
#include <memory>

class QDialog;
class TVisor_ZarvoGPS;

namespace Ui {
class TFrame_GeoCodes;
}

class TFrame_GeoCodes : public QFrame {
public:
    explicit TFrame_GeoCodes(QWidget* owner = nullptr);
    ~TFrame_GeoCodes() override;

    // Modal over the parent; true when the user accepted a result, then copied
    // into *result.
    bool Ejecuta(TVisor_ZarvoGPS* viewer, TGeoCode* result, QWidget* parent = nullptr);
    // Captions, emptied edits and lists.
    void Inicializa();
    void Muestra_Resultados();
    void BotCalculaSitiosClick();
    void BotOkClick();

    Ui::TFrame_GeoCodes& Controles() { return *ui_; }
    const VectorP<TGeoCode>& Resultados() const { return results_; }

private:
    std::unique_ptr<Ui::TFrame_GeoCodes> ui_;
    TVisor_ZarvoGPS* viewer_ = nullptr;
    TGeoCode* result_ = nullptr;
    VectorP<TGeoCode> results_{100, 100, true};
    QDialog* dialog_ = nullptr;
};
