#pragma once
// TForm_Offset_Track: the offsets by which a track, a relief model or a map
// calibration is moved: metres in x and y, altitude and barometric altitude, and
// seconds. Numbers accept a decimal comma.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class vector2D;

class TForm_Offset_Track : public QDialog {
public:
    explicit TForm_Offset_Track(QWidget* padre = nullptr);

    // True on OK with the five values stored; on Cancel the caller's values stay
    // as they were. The altitude, barometric and time rows show only when asked;
    // the edits start at the given values when asked, else at 0.
    bool Ejecuta(vector2D& xy, double& altitud, double& altitud_baro, double& segundos, const char* titulo,
                 bool muestra_altitud, bool muestra_baro, bool muestra_tiempo, bool muestra_valores);
    // What Ejecuta does before the dialog runs.
    void Prepara(const vector2D& xy, double altitud, double altitud_baro, double segundos, const char* titulo,
                 bool muestra_altitud, bool muestra_baro, bool muestra_tiempo, bool muestra_valores);
    // The values read on OK: x, y, altitude, barometric altitude, seconds.
    const double* Valores() const { return valores_; }

    void BotOkClick();

private:
    QLineEdit* Edit(int i) const { return edits_[i]; }

    QLineEdit* edits_[5];
    QLabel* labels_[5];
    QLabel* unidades_[5];
    QPushButton* bot_ok_;
    QPushButton* bot_cancel_;
    double valores_[5] = {0, 0, 0, 0, 0};
};
