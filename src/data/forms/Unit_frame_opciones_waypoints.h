#pragma once
// TFrame_Opciones_Waypoints: the waypoint page of the options dialog: the symbol set
// (a zip file of the symbols folder), the label font and colour, how names are sent
// to devices and whether several waypoint files may be open. Only the sending mode
// waits for the page's save; the other controls write their setting at once.
#include "platform/ui/Frame_opciones.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TFrame_Opciones_Waypoints : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Waypoints(QWidget* padre = nullptr);

    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    void ComboBoxConjuntoBalizasChange();
    void CheckBoxMultipleWaypointFilesClick();
    void BotFuentesClick();

protected:
    // The font dialog on the font and colour; true on OK with the choice.
    virtual bool Pide_Fuente(QFont& fuente, uint32_t& color);

private:
    QPushButton* fuentes_;
    QLabel* label_conjunto_;
    QComboBox* conjunto_;
    QGroupBox* envio_;
    QRadioButton* modos_[3];
    QButtonGroup* grupo_;
    QCheckBox* multiples_;
    bool cargando_ = false;
};
