#pragma once
// The on-road navigation page: whether road routes minimise distance or time, and
// which kinds of road the route search may use (the bits of
// "Rutas"/"Params_Shortest_Route"; a save clears the bits the page does not show).

#include "platform/ui/Frame_opciones.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;

class TFrame_Opciones_Navegacion_OnRoad : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Navegacion_OnRoad(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    QGroupBox* RadioGroupAlgoritmType;
    QButtonGroup* ItemsAlgoritmType;
    QCheckBox* CheckBoxPeajes;
    QCheckBox* CheckBoxAutopistas;
    QCheckBox* CheckBoxFerrys;
    QCheckBox* CheckBoxUnpaved;
    QCheckBox* CheckBoxWalking;
    QCheckBox* CheckBoxTruck;
};
