#pragma once
// TFrame_Proyecciones: the choice of a projection, its parameters and a datum,
// editing a projection holder in place. The parameter editors are built from the
// projection's parameter descriptors, so one frame serves every projection. It is
// embedded in the map calibration frames and in the two projection dialogs.

#include "base/Dstring.h"
#include "coords/Proyecciones.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class TProyeccion;

class TFrame_Proyecciones : public QFrame {
public:
    explicit TFrame_Proyecciones(QWidget* padre = nullptr);

    // The units-and-offsets editor of imports (units and X, Y, Z shifts of the
    // holder); the import forms install it. Until then the button does nothing.
    using TEditor_Unidades = void (*)(QWidget* padre, TProyeccion& proyeccion);
    static void Instala_Editor_Unidades(TEditor_Unidades editor);

    // datum < 0: the setting "Datum". explicito: the choice is for a file (the
    // dialogs), not for a map calibration: it decides which projections are
    // offered and shows the units button.
    void Inicializa(TProyeccion& proyeccion, int datum, bool explicito);
    // The choices into the holder and the datum; on a refused value a message box
    // tells why, and neither the holder nor the datum changes.
    bool Lee(int& datum);
    bool Lee_Parametros(DString& error);
    // The parameter panel below the lists (calibration frames) or beside them.
    void Posiciona_Panel(bool debajo);
    bool Aplica_Seleccion();

    QComboBox* Proyecciones() const { return combo_proyecciones_; }
    QComboBox* Datums() const { return combo_datums_; }

private:
    void Construye_Editores();
    void Borra_Editores();
    void Pon_Boton_Unidades();
    void ComboBoxProyeccionesChange();
    void BotUnidadesClick();

    QLabel* label_proyeccion_;
    QComboBox* combo_proyecciones_;
    QComboBox* combo_datums_;
    QLabel* label_datum_;
    QFrame* panel_opciones_;
    QPushButton* bot_test_;
    QPushButton* bot_unidades_;
    QPushButton* bot_calcular_;

    TProyeccion* proyeccion_ = nullptr;
    TParamsProy params_;
    bool explicito_ = false;
};
