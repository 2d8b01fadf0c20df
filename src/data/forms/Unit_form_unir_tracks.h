#pragma once
// TForm_Unir_Tracks: merges the air speed, heart rate and, on request, the
// altitudes of a second track B into a first track A by time, after lining B's
// times up with A: synchronised, at the start, at the end, or as they are.

#include <QDialog>

class QLabel;
class QPushButton;
class TVolGPS;

class TForm_Unir_Tracks : public QDialog {
public:
    // The ways of lining B up.
    enum TAlineado { Sincronizado, Inicio, Final, Tal_Cual };
    // The mode in which the merge may also take altitudes.
    static constexpr int Modo_Altitudes = 1;

    explicit TForm_Unir_Tracks(QWidget* padre = nullptr);

    // True when the data were merged. B is moved by the chosen way of lining up.
    bool Ejecuta(TVolGPS& a, TVolGPS& b, int modo);
    void Prepara(TVolGPS& a, TVolGPS& b, int modo);
    // Lines B up and merges; false (dialog kept open) when the altitude question
    // was cancelled.
    bool Une(TAlineado alineado);

    QLabel& LabelDescripcion() const { return *descripcion_; }
    QPushButton& BotonUnirSincronizado() const { return *botones_[Sincronizado]; }

private:
    void Alinea(TAlineado alineado);

    QLabel* descripcion_;
    QPushButton* botones_[4];
    QPushButton* bot_cancel_;
    TVolGPS* a_ = nullptr;
    TVolGPS* b_ = nullptr;
    int modo_ = 0;
    bool unido_ = false;
};
