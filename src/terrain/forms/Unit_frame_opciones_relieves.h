#pragma once
// TFrame_Opciones_Relieves: the options page of elevation models in the 2-D view:
// outlines, automatic loading for the 3-D map, painting and shading of grids,
// stepped colours with their step and level lines, the hypsometric colour ramp,
// elevation models shown as maps and the size limit of grid filtering. A change of
// the painting recolours the loaded grids and repaints the view.

#include "platform/ui/Frame_opciones.h"

#include <memory>

namespace Ui {
class TFrame_Opciones_Relieves;
}
class TDatos_ZarvoGPS;
class TFrame_Edit_Color_Variable;

class TFrame_Opciones_Relieves : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Relieves(TDatos_ZarvoGPS* visor, QWidget* parent = nullptr);
    ~TFrame_Opciones_Relieves() override;
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    void CheckBoxSombreados2DClick();
    void CheckBoxDrawDems2DClick();
    void CheckBoxEscalonadoClick();
    void ComboBoxSaltoDemColorChange();
    void CheckBoxDemsAsMapsClick();

    TFrame_Edit_Color_Variable* Editor_Colores() const;

private:
    // Every loaded grid recoloured, then the view repainted.
    void Recolorea();
    void Repinta();

    std::unique_ptr<Ui::TFrame_Opciones_Relieves> ui_;
    TDatos_ZarvoGPS* visor_;
    bool cargando_ = true;
};
