#pragma once
// TFrame_Edit_Color_Variable: the editor of an altitude colour ramp. One grid row a
// stop, the highest altitude on top: its number, its altitude (edited in place by a
// double click), a swatch of its colour (a double click picks another) and the
// gradient towards its neighbours. A popup adds, deletes, resets, saves and loads
// stops. Every change has the ramp store itself in its file and is reported to the
// owner.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace Ui {
class TFrame_Edit_Color_Variable;
}
class DString;
class QAction;
class QLineEdit;
class QMenu;
class QPainter;
class QTableWidget;
class TColorVariableParams;
struct TColorDeg;
class TStringNomFitx;

// The text of an altitude in the grid: a whole number (truncated) beyond ±10, else
// the real number.
QString Texto_Altitud_Parada(double altitud);
// The colour a part t of the way from q to p: t·p + (1 − t)·q for each of red,
// green and blue, truncated.
uint32_t Mezcla_Colores(uint32_t p, uint32_t q, double t);

class TFrame_Edit_Color_Variable : public QWidget {
public:
    explicit TFrame_Edit_Color_Variable(QWidget* parent = nullptr);
    ~TFrame_Edit_Color_Variable() override;

    // Edits the ramp (not owned; null: nothing) and gives the popup its captions.
    void Asigna(TColorVariableParams* rampa);
    // The grid filled again, the owner told, the ramp stored in its file.
    void Refresca();
    TColorVariableParams* Rampa() const { return rampa_; }

    void StringGridColorsClick();
    void StringGridColorsDblClick();
    void EditAltExit();
    void PopupNuevoItemClick();
    void PopupDeleteItemClick();
    void PopupSetAsDefaultClick();
    void PopupSaveColorsAsClick();
    void PopupLoadColorsClick();
    void StringGridColorsDrawCell(QPainter& p, int fila, int columna, const QRect& rect);

    // Called with the frame after every change.
    std::function<void(TFrame_Edit_Color_Variable*)> Cambiado;
    // The colour dialog (the colour in and out) and the file dialog of the ramp
    // files (save or open; the name out): true when the user chose. The runners
    // and tests answer them.
    std::function<bool(uint32_t& color)> Pide_Color;
    std::function<bool(bool guardar, TStringNomFitx& fichero)> Pide_Fichero;

    QTableWidget* StringGridColors;
    QLineEdit* EditAlt;
    QMenu* PopupMenuColores;
    QAction* PopupNuevoItem;
    QAction* PopupDeleteItem;
    QAction* PopupSetAsDefault;
    QAction* PopupSaveColorsAs;
    QAction* PopupLoadColors;

private:
    int Num_Paradas() const;
    // The stop a row shows (the top row the last stop); null outside the ramp.
    TColorDeg* Parada(int fila) const;
    double Altitud_Fila(int fila) const;
    void Rellena();
    void Muestra_Error(const DString& error);

    std::unique_ptr<Ui::TFrame_Edit_Color_Variable> ui_;
    TColorVariableParams* rampa_ = nullptr;
    // The row whose altitude is being edited; -1 none.
    int fila_editada_ = -1;
};
