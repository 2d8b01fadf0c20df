#pragma once
// TForm_Edit_PuntTrack: edits one track point in place: position and altitude,
// UTC date and time, course-point symbol and comment. There is no cancel: every
// change acts on the point at once, and the dialog answers whether any did.

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TElementoGPS;
class TFrame_Coordenadas;
class TInterfazRelieves;
class TPuntVol;

class TForm_Edit_PuntTrack : public QDialog {
public:
    explicit TForm_Edit_PuntTrack(QWidget* padre = nullptr);

    // True when the point was modified; referencia is the element the point
    // belongs to, and the altitude button asks the elevation models when given.
    bool Ejecuta(TPuntVol& punto, TElementoGPS* referencia, TInterfazRelieves* relieves = nullptr);
    // What Ejecuta does before and after the dialog runs, for callers that show it
    // themselves.
    void Prepara(TPuntVol& punto, TElementoGPS* referencia, TInterfazRelieves* relieves = nullptr);
    bool Termina();

    TFrame_Coordenadas& Frame_Coordenadas_Punt() const { return *frame_; }
    QDateEdit& PickerFecha() const { return *fecha_; }
    QTimeEdit& PickerHora() const { return *hora_; }
    QComboBox& ComboBoxIcon() const { return *icono_; }
    QLineEdit& EditComment() const { return *comentario_; }

    void done(int resultado) override;

private:
    void PickerFechaChange();
    void PickerHoraChange();
    void ComboBoxIconChange();
    void Rellena_Course();

    TFrame_Coordenadas* frame_;
    QTabWidget* paginas_;
    QLabel* label_tiempo_;
    QDateEdit* fecha_;
    QTimeEdit* hora_;
    QLabel* label_icon_;
    QComboBox* icono_;
    QLabel* label_comment_;
    QLineEdit* comentario_;
    QPushButton* bot_cerrar_;
    TPuntVol* punto_ = nullptr;
    double altitud_antes_ = 0;
    bool modificado_ = false;
    bool rellenando_ = false;
};
