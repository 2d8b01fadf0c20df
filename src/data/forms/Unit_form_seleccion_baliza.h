#pragma once
// TForm_Seleccion_Baliza: picks waypoints of a waypoint set, one (the caller gets
// its slot in the set) or several (copied into another element). An optional
// button opens a waypoint file into the shown set first. One form serves the whole
// program (Form_Seleccion_Baliza).
#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;
class TBalizasBase;

class TForm_Seleccion_Baliza : public QDialog {
public:
    explicit TForm_Seleccion_Baliza(QWidget* padre = nullptr);

    // Single selection: true on OK with indice the chosen waypoint's slot in the set.
    bool Ejecuta(int& indice, TBalizasBase* balizas, bool con_abrir);
    // Multiple selection: true on OK with a copy of every selected waypoint appended
    // to the destination.
    bool Ejecuta_Multiple(TBalizasBase* destino, TBalizasBase* balizas, bool con_abrir);

    // The calls' steps, public for the tests: set the mode and fill the list; OK;
    // the open button.
    void Prepara(int* indice, TBalizasBase* destino, TBalizasBase* balizas, bool con_abrir);
    void FormActivate();
    void BotOkClick();
    void BotAbrirClick();

    QListWidget* ListBoxBalizas() const { return lista_; }

private:
    void Rellena();

    QListWidget* lista_;
    QPushButton* ok_;
    QPushButton* cancelar_;
    QPushButton* abrir_;
    TBalizasBase* balizas_ = nullptr;
    TBalizasBase* destino_ = nullptr;
    int* indice_ = nullptr;
    // The set's slot of each line.
    std::vector<int> huecos_;
};

// The program's picker, made on first use over the main window.
TForm_Seleccion_Baliza& Form_Seleccion_Baliza();
