#pragma once
// TForm_Posicion_Objeto_3D: the placement of a model file attached to a data
// element, as its ".matrix" file lists it: one row a transformation, with buttons
// that append or remove rows.

#include <QDialog>

#include <memory>

class TObjeto3Dmatrix;

namespace Ui {
class TForm_Posicion_Objeto_3D;
}

class TForm_Posicion_Objeto_3D : public QDialog {
public:
    explicit TForm_Posicion_Objeto_3D(QWidget* padre = nullptr);
    ~TForm_Posicion_Objeto_3D() override;

    // Reads the model file's placement and shows it modally.
    int Muestra(const char* fichero_modelo);
    // Reads the placement and fills the grid, without showing the dialog.
    void Carga(const char* fichero_modelo);
    const TObjeto3Dmatrix& Colocacion() const { return *colocacion_; }
    Ui::TForm_Posicion_Objeto_3D& Controles() { return *ui_; }

private:
    void Rellena_Rejilla();
    void Anyade(int tipo);
    void Quita();

    std::unique_ptr<Ui::TForm_Posicion_Objeto_3D> ui_;
    std::unique_ptr<TObjeto3Dmatrix> colocacion_;
};
