#pragma once
// TZarvoOpenDialog: the program's own open-file dialog: the file dialog enlarged by
// a panel at its right with the preview of the selected file, an option check box
// and two links (a map address, every file of the selected type), and by a strip at
// its bottom with the recently used files of its kind.

#include "base/Dstring.h"

#include <QFileDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class TConfigRecent;
class TFrame_PreVisualizacion;
class TPintorMiniatura;

class TZarvoOpenDialog : public QFileDialog {
public:
    static constexpr int Tamano_Preview = 230;
    // Open-all states.
    enum { Todos_No = 0, Todos_Si = 1, Todos_Usado = 2 };

    explicit TZarvoOpenDialog(QWidget* padre = nullptr);

    // Set by the caller before running; none is owned, all may be null.
    TConfigRecent* Lista_Recientes = nullptr;
    TPintorMiniatura* Pintor = nullptr;
    bool* Opcion = nullptr;
    DString* Direccion = nullptr;
    std::function<bool(DString&)> Pregunta_Direccion;
    int* Estado_Todos = nullptr;
    DString* Nombre_Comodin = nullptr;
    // The filter as "desc|pattern|...", which the entries' patterns come from.
    DString Filtro;

    // The selected filter entry, from 1.
    int Indice_Filtro() const;
    // The folder shown and what the name field holds.
    DString Nombre_Actual() const;

    QWidget* PanelBottom;
    QComboBox* ComboBoxRecientes;
    QLabel* LabelRecientes;
    QWidget* PanelPreview;
    TFrame_PreVisualizacion* Frame;
    QWidget* PanelOpcion;
    QCheckBox* CheckBoxOpcion;
    QLabel* LabelAbrirURL;
    QLabel* LabelAbrirTodos;

    // The handlers of the controls made at run time.
    void ComboBoxRecientesChange(int indice);
    void LabelAbrirURLClick();
    void LabelAbrirTodosClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Maqueta();
    void DoTypeChange();
    void DoSelectionChange(const QString& fichero);

    bool maquetado_ = false;
};
