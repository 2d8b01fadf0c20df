#pragma once
// TForm_Proyeccion_Datum: the projection and datum of an import, with the extent
// of the data and the folder-wide options (every file of the folder, all files
// into one element, a layer for each file). OK closes only when the projection
// frame's values are taken.

#include "base/Rect_double.h"
#include "coords/Opciones_importacion.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrame_Proyecciones;
class TProyeccion;


class TForm_Proyeccion_Datum : public QDialog {
public:
    explicit TForm_Proyeccion_Datum(QWidget* padre = nullptr);

    // datum < 0 in: the last import's datum (setting "Datum_Import"). On OK the
    // datum, the holder and the options are the user's choices, and the datum
    // becomes the last import's.
    bool Ejecuta(TProyeccion& proyeccion, int& datum, const char* titulo, const TRectDouble& extension,
                 bool permite_todo_en_uno, const char* fichero, TOpciones_Importacion& opciones,
                 bool ofrece_carpeta);
    // Ejecuta's steps before the modal run, for a caller that shows the dialog
    // itself; Datum() and Opciones() are the answer once accepted.
    void Prepara(TProyeccion& proyeccion, int datum, const char* titulo, const TRectDouble& extension,
                 bool permite_todo_en_uno, const char* fichero, bool ofrece_carpeta);
    int Datum() const { return datum_; }
    TOpciones_Importacion Opciones() const;

    // The OK button: the frame is read; a refused value keeps the dialog open.
    void accept() override;

    TFrame_Proyecciones* Frame() const { return frame_; }

private:
    void CheckBoxImportWholeDirClick();
    void CheckBoxAllFilesInOneClick();

    QLabel* label_info_;
    QLabel* label_extension_;
    QLineEdit* edit_top_;
    QLineEdit* edit_right_;
    QLineEdit* edit_left_;
    QLineEdit* edit_bottom_;
    TFrame_Proyecciones* frame_;
    QWidget* panel_checks_;
    QCheckBox* check_carpeta_;
    QCheckBox* check_todo_en_uno_;
    QCheckBox* check_capa_;
    QWidget* panel_botones_;
    QPushButton* bot_ok_;
    QPushButton* bot_cancel_;
    int datum_ = 0;
    bool permite_todo_en_uno_ = false;
};
