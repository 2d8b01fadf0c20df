#pragma once
// An editor for a block of text, shown modally; OK hands the edited text back.

#include "base/Dstring.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TForm_Edit_Memo;
}

class QPagedPaintDevice;
class QString;

// The text word-wrapped into the page inset by 200 device units on each side, on
// as many pages as it needs (one for an empty text); the pages printed, 0 when the
// device cannot be painted.
int Imprime_Texto(QPagedPaintDevice& dispositivo, const QString& texto);

class TForm_Edit_Memo : public QDialog {
public:
    explicit TForm_Edit_Memo(QWidget* parent = nullptr);
    ~TForm_Edit_Memo() override;

    // True on OK with the text replaced by the edited one; otherwise the text stays.
    bool Edita(DString& texto);
    // Prints the text on the default printer.
    void BotPrintClick();


private:
    std::unique_ptr<Ui::TForm_Edit_Memo> ui_;
};
