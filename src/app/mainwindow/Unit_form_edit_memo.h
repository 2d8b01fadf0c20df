#pragma once
// An editor for a block of text, shown modally; OK hands the edited text back.

#include "base/Dstring.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TForm_Edit_Memo;
}

class TForm_Edit_Memo : public QDialog {
public:
    explicit TForm_Edit_Memo(QWidget* parent = nullptr);
    ~TForm_Edit_Memo() override;

    // True on OK with the text replaced by the edited one; otherwise the text stays.
    bool Edita(DString& texto);


private:
    std::unique_ptr<Ui::TForm_Edit_Memo> ui_;
};
