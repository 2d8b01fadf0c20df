#pragma once
// TForm_Lista_Datums: the modal table in which the user edits the datum list:
// names, ellipsoid, shifts, device numbers, alternative and ECW names; datums are
// added and deleted. Built-in datums are shown but cannot be changed. Closing with
// changes asks whether to save them; "No" reads the saved list again.

#include <QDialog>

#include <vector>

class QPushButton;
class QTableWidget;

class TForm_Lista_Datums : public QDialog {
public:
    explicit TForm_Lista_Datums(QWidget* padre = nullptr);

    void Llena_Tabla();
    QTableWidget* Tabla() const { return tabla_; }
    bool Modificado() const { return modificado_; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void done(int resultado) override;

private:
    void FormActivate();
    void StringGridDatumsSetEditText(int fila, int columna);
    void BotAnyadirClick();
    void BotEliminarClick();
    // False when the user chose to stay (Cancel).
    bool FormCloseQuery();

    QTableWidget* tabla_;
    QPushButton* bot_eliminar_;
    QPushButton* bot_anyadir_;
    QPushButton* bot_salir_;
    bool editable_ = true;
    bool modificado_ = false;
    bool llenando_ = false;
    // The deleted datums' indexes in deletion order: the settings follow them once saved.
    std::vector<int> eliminados_;
};
