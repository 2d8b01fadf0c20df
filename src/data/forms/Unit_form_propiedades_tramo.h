#pragma once
// TForm_Propiedades_Tramo: the drawing data of the track segment that holds a
// point: colour, pen style, width and comment.

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDatosTramoTrack;
class TFrame_Boton_Color;
class TVolGPS;

class TForm_Propiedades_Tramo : public QDialog {
public:
    explicit TForm_Propiedades_Tramo(QWidget* padre = nullptr);

    // The segment's start is the last point at or before the index that carries a
    // segment record; it gets one when it has none, even when then cancelled.
    bool Ejecuta(TVolGPS& track, int punto);
    void Prepara(TVolGPS& track, int punto);
    int Inicio() const { return inicio_; }

    void BotOkClick();

    QComboBox& ComboBoxTipoLinea() const { return *tipo_linea_; }
    QSpinBox& EditGrosor() const { return *grosor_; }
    QPlainTextEdit& MemoComentarioTramo() const { return *comentario_; }
    TFrame_Boton_Color& Frame_Boton_Color1() const { return *color_; }

private:
    void ComboBoxTipoLineaChange(int estilo);

    QTabWidget* paginas_;
    TFrame_Boton_Color* color_;
    QLabel* label_tipo_;
    QComboBox* tipo_linea_;
    QLabel* label_grosor_;
    QSpinBox* grosor_;
    QLabel* label_comentario_;
    QPlainTextEdit* comentario_;
    QPushButton* bot_ok_;
    QPushButton* bot_cancel_;
    TVolGPS* track_ = nullptr;
    int inicio_ = 0;
};
