#pragma once
// TFrame_Opciones: the base of every page of the options dialog. The dialog talks
// to its pages only through these four calls and the page's class name:
// Carga fills the controls from the settings when the dialog opens, Guarda writes
// them back when the user accepts, Titulo gives the text of the page's tree node
// and Ayuda opens the page's help topic. Controls that write their setting at once
// on change do so in their own handlers, so the write stays when the dialog is
// cancelled.

#include <QString>
#include <QWidget>

class TFrame_Opciones : public QWidget {
public:
    // `clase` is the page's class name ("TFrame_Opciones_Tracks"), by which the
    // dialog selects a page (TForm_Opciones::Selecciona_Pagina).
    explicit TFrame_Opciones(const char* clase, QWidget* parent = nullptr);

    const char* Clase() const { return clase_; }

    virtual void Carga() = 0;
    virtual void Guarda() = 0;
    virtual QString Titulo() = 0;
    virtual void Ayuda() {}

    // A panel on the white background of the pages.
    static QWidget* Panel_Blanco(QWidget* padre, const char* nombre);

private:
    const char* clase_;
};
