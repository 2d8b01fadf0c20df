#pragma once
// TForm_ControlPanel_Difigly: the parameters of a Digifly instrument in a grid of
// name and value, editable; OK takes the typed values into the table, "Set
// Default Factory" shows every row's factory value.

#include "devices/protocols/Panel_graviter.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class QWidget;

class TForm_ControlPanel_Difigly : public QDialog {
public:
    TForm_ControlPanel_Difigly(QWidget* owner, TDatosPanelGraviter& datos);
    // The dialog shown modally on the table; true when closed with OK.
    static bool Edita(TDatosPanelGraviter& datos);
    // The leading integer of a cell's text (an optional sign and digits); 0 when none.
    static int32_t Entero_Celda(const QString& texto);

    QTableWidget* StringGridParams;
    QWidget* PanelDigifly;
    QPushButton* BotOk;
    QPushButton* BotCancel;
    QPushButton* BotDefaultfactory;

    void BotOkClick();
    void BotDefaultfactoryClick();

private:
    TDatosPanelGraviter& datos_;
};
