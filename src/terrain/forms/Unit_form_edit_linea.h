#pragma once
// TForm_Edit_Linea: the modal dialog that says what a line of a landscape is: a
// level line with its altitude (in the user's altitude unit), a ridge or a river.
// Closing stores the kind, and a level line's altitude, in the line.

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_Edit_Linea;
}
class QButtonGroup;
class TPolilineaCoords;

class TForm_Edit_Linea : public QDialog {
public:
    explicit TForm_Edit_Linea(QWidget* parent = nullptr);
    ~TForm_Edit_Linea() override;

    // Edits the line, the landscape's line number `numero`, modally; true when
    // closed with the close button.
    bool Edita(TPolilineaCoords* polilinea, int numero);
    // The line and its number, for the next showing.
    void Prepara(TPolilineaCoords* polilinea, int numero);

    void FormActivate();
    // The altitude controls show only for a level line.
    void RadioBotClick();
    void BotCerrarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TForm_Edit_Linea> ui_;
    QButtonGroup* tipos_;
    TPolilineaCoords* polilinea_ = nullptr;
    int numero_ = 0;
};
