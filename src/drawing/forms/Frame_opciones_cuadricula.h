#pragma once
// The map grid page: the projected grid with its spacing, colour and labels, the
// geographic grid likewise, and whether the grids use the primary map's datum.
// Every change is written at once and the map repainted.

#include "platform/ui/Frame_opciones.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TDatos_ZarvoGPS;
class TFrame_Boton_Color;

// The item texts that show a grid spacing (km; degrees), "" for none of the
// lists' own entries, and the spacing an item's text gives.
QString Texto_Rejilla_UTM(double km);
QString Texto_Rejilla_Grados(double grados);
double Escala_Rejilla_UTM(const QString& texto);
double Escala_Rejilla_Grados(const QString& texto);

class TFrame_Opciones_Cuadricula : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Cuadricula(TDatos_ZarvoGPS* visor, QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    // A control changed: written and repainted.
    void Cambio();

    QLabel* LabelRejillaUTM;
    QComboBox* ComboBoxRejilla_UTM;
    TFrame_Boton_Color* Frame_Boton_Color_Grad_UTM;
    QCheckBox* CheckLabelsCuadProy;
    QLabel* LabelRejillaGrados;
    QComboBox* ComboBoxRejilla_Grados;
    TFrame_Boton_Color* Frame_Boton_Color_Grad_Grados;
    QCheckBox* CheckBoxLabelsCuadGrados;
    QCheckBox* CheckBoxUsarDatumMapaPrimario;

private:
    TDatos_ZarvoGPS* visor_;
    bool cargando_ = true;
};
