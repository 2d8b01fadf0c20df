#pragma once
// TFrame_Opciones_Coords: the options page of the working datum, the coordinate
// system of the display, the degree format and the precision of projected values.
// System, format and precision are written as soon as they change; the datum when
// the page is saved.

#include "platform/ui/Frame_opciones.h"

class QComboBox;
class QLabel;
class QPushButton;

class TFrame_Opciones_Coords : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Coords(QWidget* padre = nullptr);

    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

private:
    void Muestra_Combos();
    void Datum_Preferido(int sistema);
    void ComboBoxSistCoordsChange();
    void ComboBoxGradosMinsChange();
    void ComboBoxPrecisionProyChange();
    void BotonEditDatumsClick();
    void BotTest_ProyeccionClick();

    QLabel* label_datum_;
    QComboBox* combo_datum_;
    QPushButton* boton_edit_datums_;
    QLabel* label_sistema_;
    QComboBox* sistemas_;
    QComboBox* grados_mins_;
    QComboBox* precision_;
    QPushButton* bot_test_;
    bool cargando_ = false;
};
