#pragma once
// TForm_Importar_Unidades_Offsets: the units of an import's plane coordinates and
// altitudes and the X, Y and Z offsets added to them, edited in a projection holder.

#include <QDialog>

#include <memory>

class TProyeccion;

namespace Ui {
class TForm_Importar_Unidades_Offsets;
}

class TForm_Importar_Unidades_Offsets : public QDialog {
public:
    explicit TForm_Importar_Unidades_Offsets(QWidget* padre = nullptr);
    ~TForm_Importar_Unidades_Offsets() override;

    // Shows the holder's units and offsets; OK stores the choice in it. The modal result.
    int Muestra(TProyeccion& proyeccion);
    void accept() override;

private:
    std::unique_ptr<Ui::TForm_Importar_Unidades_Offsets> ui_;
    TProyeccion* proyeccion_ = nullptr;
};

// The editor that the projection frame's units button opens.
void Edita_Unidades_Offsets(QWidget* padre, TProyeccion& proyeccion);
