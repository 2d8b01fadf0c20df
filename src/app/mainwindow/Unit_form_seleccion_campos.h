#pragma once
// The modal dialog around the field-selection frame, one instance for the whole
// program, and the openers that edit each stored field choice: the chosen list is
// read from its setting and, on OK, written back to it as text.

#include "data/Campos.h"

#include <QDialog>
#include <memory>

class TFrame_Seleccion_Campos;

namespace Ui {
class TForm_Seleccion_Campos;
}

class TForm_Seleccion_Campos : public QDialog {
public:
    explicit TForm_Seleccion_Campos(QWidget* parent = nullptr);
    ~TForm_Seleccion_Campos() override;

    // True when it closed with OK, the choice then written into `elegidos`.
    bool Ejecuta(TCampos& elegidos, const TCampos& ofrecidos, bool requerido);
    TFrame_Seleccion_Campos& Frame();

    void BotOkClick();

    // The openers of the stored choices; true when the setting was changed.
    static bool Campos_Barra_Status();
    static bool Campos_Moving_Map();
    static bool Campos_Lista_Moviles(bool historia);
    static bool Campos_Hint_Track();
    static bool Campos_Status_3D();

private:
    std::unique_ptr<Ui::TForm_Seleccion_Campos> ui_;
    TCampos* elegidos_ = nullptr;
};

// The shared dialog, made on first use without an owner.
TForm_Seleccion_Campos& Crea_Form_Seleccion_Campos();

// The stored choice of a kind ("status", "panel", "mobiles", "mobiles-history",
// "hint", "3d") as its opener offers and reads it; false for another kind.
bool Lee_Eleccion_Campos(const char* clase, TCampos& ofrecidos, TCampos& elegidos);
