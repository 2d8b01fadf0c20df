#pragma once
// TForm_InputDialog: the shared question for one text, typed in a line, a list or
// a block of text. One instance, made on first use and kept.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_InputDialog;
}

class TForm_InputDialog : public QDialog {
public:
    explicit TForm_InputDialog(QWidget* padre = nullptr);
    ~TForm_InputDialog() override;

    // Asks and waits: true on OK with the answer stored, trimmed; Cancel leaves it.
    bool Pregunta(const char* pregunta, const char* titulo, DString& respuesta, const Vector<DString>* opciones,
                  bool multilinea, bool password, bool acepta_vacio);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormCreate();
    void FormActivate();
    void BotOkClick();

    std::unique_ptr<Ui::TForm_InputDialog> ui_;
    DString pregunta_, titulo_;
    DString* respuesta_ = nullptr;
    const Vector<DString>* opciones_ = nullptr;
    bool multilinea_ = false;
    bool acepta_vacio_ = false;
};

// The one input dialog (no owner), made on first use.
TForm_InputDialog& Form_InputDialog();

// The shared text question (TForm_InputDialog::Pregunta). Every argument is given,
// so that the viewer's three-argument question, which the main window installs over
// this, never collides with it.
bool Pregunta_Texto(const char* pregunta, const char* titulo, DString& respuesta, const Vector<DString>* opciones,
                    bool multilinea, bool password, bool acepta_vacio);

// Asks for a map address among the recent ones (the default address when there are
// none); true when confirmed.
bool Pregunta_URL_Mapa(DString& direccion);
