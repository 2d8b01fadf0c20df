#pragma once
// TForm_Seleccion_Objetos: the choice of one open track, or of one open route or
// track, with a button that opens another file into the list first. Made, run once
// and destroyed by its caller.

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_Seleccion_Objetos;
}
class TElementoGPS;
class TVisor_ZarvoGPS;

class TForm_Seleccion_Objetos : public QDialog {
public:
    explicit TForm_Seleccion_Objetos(QWidget* padre = nullptr);
    ~TForm_Seleccion_Objetos() override;

    // The index of the chosen track in the viewer's track set; -1 when cancelled.
    int Selecciona_Track(TVisor_ZarvoGPS& visor);
    // The chosen route or track; null when cancelled.
    TElementoGPS* Selecciona_Ruta_o_Track(TVisor_ZarvoGPS& visor);

    // The list as the two choices fill it, for a caller that runs the dialog itself
    // (exec) and reads the answer with Elegido: the element of the selected row.
    void Prepara(TVisor_ZarvoGPS& visor, bool con_rutas);
    TElementoGPS* Elegido() const;

private:
    void Rellena();
    void BotOkClick();
    void BotAbrirOtroClick();

    std::unique_ptr<Ui::TForm_Seleccion_Objetos> ui_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    bool con_rutas_ = false;
};
