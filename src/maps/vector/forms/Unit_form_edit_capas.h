#pragma once
// TForm_Edit_Capas: the modal list of the top-level layers of a vector map with
// their id, name, colours, visibility and zoom-out limit; a double click on the
// visible cell toggles it, elsewhere it opens the layer's properties, and the popup
// sets a layer's zoom-out limit to the view's scale.

#include <QDialog>
#include <memory>

class QMenu;
class TCapaPolilineas;
class TElementoGPS;
class TMapaVectorialBase;
class TVisor_ZarvoGPS;

namespace Ui {
class TForm_Edit_Capas;
}

class TForm_Edit_Capas : public QDialog {
public:
    explicit TForm_Edit_Capas(QWidget* propietario = nullptr);
    ~TForm_Edit_Capas() override;

    // Fills the list for the map and shows it modally; without `modal` it is only
    // filled (for the runners).
    void Muestra(TMapaVectorialBase& mapa, TVisor_ZarvoGPS* visor, bool modal = true);
    void Rellena_Lista(TElementoGPS* seleccion);
    // The current row's layer edited; on the visible column its flag toggles.
    void MenuEditCapaClick(int columna);
    // The current row's layer shows from the view's zoom in.
    void MenuSetZoomLevelNowClick();

    int Num_Filas() const;
    TCapaPolilineas* Capa_Fila(int fila) const;
    void Pon_Fila(int fila);

private:
    TCapaPolilineas* Capa_Actual() const;

    std::unique_ptr<Ui::TForm_Edit_Capas> ui_;
    QMenu* popup_ = nullptr;
    TMapaVectorialBase* mapa_ = nullptr;
    TVisor_ZarvoGPS* visor_ = nullptr;
};
