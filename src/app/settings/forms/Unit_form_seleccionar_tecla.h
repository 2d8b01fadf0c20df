#pragma once
// TForm_Seleccionar_Tecla: chooses the keyboard key of a command, or a hardware
// button of a handheld. A key is 16 bits: the virtual key in the low byte plus
// 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt; the handheld application buttons are
// the virtual keys 193 to 198, Enter is 13.

#include "base/Vectores_dg.h"

#include <QDialog>
#include <QKeySequence>

#include <cstdint>

class QAction;
class QKeySequenceEdit;
class QLabel;
class QMenu;
class QPushButton;

// The key sequence of a stored key code; empty when the code has no platform key.
QKeySequence Secuencia_Tecla(int codigo);
// The stored key code of the last key of a sequence; 0 for an empty one.
int Codigo_Secuencia(const QKeySequence& secuencia);

class TForm_Seleccionar_Tecla : public QDialog {
public:
    explicit TForm_Seleccionar_Tecla(QWidget* parent = nullptr);
    ~TForm_Seleccionar_Tecla() override;

    // Shows the dialog modally for the prompt, starting from the key; true on OK
    // with the chosen key stored in it. hardware shows the handheld button; any
    // accepts every key (still not one in Teclas_Usadas).
    bool Ejecuta(const char* texto, int& tecla, bool hardware, bool any);
    // What Ejecuta does before it shows the dialog.
    void Prepara(const char* texto, int& tecla, bool hardware, bool any);

    void BotOkClick();
    // A handheld button (192 + n) or Enter from the popup.
    void Pon_Tecla(int tecla);
    int Tecla() const { return tecla_; }

    // The keys already in use; the caller fills it before Ejecuta.
    Vector<int32_t> Teclas_Usadas{20, 20};

    QLabel* LabelComanda = nullptr;
    QKeySequenceEdit* HotKeyTecla = nullptr;
    QPushButton* BotOk = nullptr;
    QPushButton* BotCancel = nullptr;
    QPushButton* BotonPocket = nullptr;
    QMenu* PopupMenuPocket = nullptr;
    QAction* Menu_VK_APP[6] = {};
    QAction* Menu_VK_RETURN = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Actualiza_Boton_Pocket();

    int tecla_ = 0;
    int* destino_ = nullptr;
    bool any_ = false;
};

// The one key chooser, made on first use and reused.
TForm_Seleccionar_Tecla& Form_Seleccionar_Tecla();
