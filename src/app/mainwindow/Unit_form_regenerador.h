#pragma once
// The small always-on-top window with one Abort button shown while the 3-D terrain
// is regenerated; the regeneration polls the abort flag that the button sets.

#include <QDialog>
#include <atomic>
#include <memory>

namespace Ui {
class TForm_Regenerador;
}

class TForm_Regenerador : public QDialog {
public:
    explicit TForm_Regenerador(QWidget* parent = nullptr);
    ~TForm_Regenerador() override;

    // Clears the regeneration's abort flag, which the button sets, and shows the window.
    void Muestra(std::atomic<bool>& abortar);
    void BotCancelarClick();


private:
    std::unique_ptr<Ui::TForm_Regenerador> ui_;
    std::atomic<bool>* abortar_ = nullptr;
};
