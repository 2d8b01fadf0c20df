#pragma once
// TForm_MPVF: the levels of a fast vector map about to be written from a vector
// map, in a grid the user edits (scale min, cells across and down), adds to and
// removes from; OK runs the conversion as a slow task.

#include "base/Nom_fitx.h"
#include "maps/production/Params_create_vect.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TForm_MPVF;
}
class TCjtoPolilineasCoords;
class TMonitorProc;
class TRectCoord;

class TForm_MPVF : public QWidget {
public:
    // The conversion into the output file with these levels; false with the error.
    using TConversion = std::function<bool(TParamsCreateVect& parametros, DString& error, TMonitorProc* monitor)>;

    explicit TForm_MPVF(QWidget* padre = nullptr);
    ~TForm_MPVF() override;

    // Default levels for the vector map and its extent; the form is shown.
    void Abre(TCjtoPolilineasCoords& vectorial, const TRectCoord& extension, const TStringNomFitx& salida,
              TConversion conversion);

    void StringGridCapasSetEditText(int columna, int fila, const QString& texto);
    void Aadir1Click();
    void Quitar1Click();
    void BotonCancelClick() { hide(); }
    void ButtonOkClick();

    TParamsCreateVect& Parametros() { return parametros_; }
    // What the last OK gave: true on success, with the error otherwise.
    bool Hecho() const { return hecho_; }
    const DString& Error() const { return error_; }

private:
    // All columns, or 0, 5 and 6 only.
    void Refresca(bool todo);

    std::unique_ptr<Ui::TForm_MPVF> ui_;
    TCjtoPolilineasCoords* vectorial_ = nullptr;
    TStringNomFitx salida_;
    TConversion conversion_;
    TParamsCreateVect parametros_;
    bool refrescando_ = false;
    bool hecho_ = false;
    DString error_;
};
