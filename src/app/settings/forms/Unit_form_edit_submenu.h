#pragma once
// TForm_Edit_Submenu: the window that edits the submenu of one item of a menu list
// with an embedded command-list editor page.

#include <QDialog>

class QPushButton;
class QWidget;
class TFrame_Opciones_Teclas;
class TItemComanda;

class TForm_Edit_Submenu : public QDialog {
public:
    // barras_cambiadas: the options dialog's flag, set when a desktop list's
    // submenu is edited (may be null); ppc: the item belongs to a handheld list.
    TForm_Edit_Submenu(bool* barras_cambiadas, bool ppc, QWidget* parent = nullptr);

    // Shows the window modally on the item's submenu, with the catalogue of the
    // parent list's type.
    void Ejecuta(TItemComanda* item, int tipo);
    // What Ejecuta does before it shows the window.
    void Prepara(TItemComanda* item, int tipo);

    QWidget* Panel = nullptr;
    TFrame_Opciones_Teclas* Frame = nullptr;
    QPushButton* BotCerrar = nullptr;

private:
    bool* barras_cambiadas_;
    bool ppc_;
};
