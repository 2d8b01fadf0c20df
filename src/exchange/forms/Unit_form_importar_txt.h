#pragma once
// TForm_Importar_TXT: the column mapping of a delimited text import. It shows the
// start of the file as a grid cut with the separators chosen, one field chooser
// above each column, and hands back the chosen fields, the separators and the
// blank-line option.

#include "base/Dstring.h"
#include "data/Campos.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QComboBox;

namespace Ui {
class TForm_Importar_TXT;
}

class TForm_Importar_TXT : public QDialog {
public:
    explicit TForm_Importar_TXT(QWidget* padre = nullptr);
    ~TForm_Importar_TXT() override;

    // True on OK, with the chosen fields, both separator texts and (when a flag
    // is given; otherwise its box is hidden) the blank-line option.
    bool Muestra(const char* titulo, const char* fichero, const TCampos& disponibles, TCampos& elegidos,
                 DString& separadores, DString& secundarios, bool* corta_tramos);

    // The separators of the check boxes, then the preview refilled.
    void Cambia_Separadores();
    // OK: closes only when both coordinate fields are chosen.
    void accept() override;

    // What the dialog shows, for its tests.
    int Num_Filas() const;
    int Num_Columnas() const;
    std::vector<QComboBox*> Combos() const { return combos_; }
    const std::string& Separadores() const { return separadores_; }

private:
    void Rellena_Vista();
    void Coloca_Combos();

    std::unique_ptr<Ui::TForm_Importar_TXT> ui_;
    std::vector<std::string> lineas_;
    std::vector<int> disponibles_;
    std::vector<int> elegidos_;
    std::vector<QComboBox*> combos_;
    std::string separadores_, secundarios_;
};
