#pragma once
// TFrame_Opciones_Defecto: the options page of the pilot's defaults, the values the
// program gives flights that carry none of their own: pilot name, take-off site,
// glider type and id, competition class and id, and the pilot's birth date for
// contest claims.

#include "platform/ui/Frame_opciones.h"

#include <memory>

namespace Ui {
class TFrame_Opciones_Defecto;
}

class TFrame_Opciones_Defecto : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Defecto(QWidget* parent = nullptr);
    ~TFrame_Opciones_Defecto() override;
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    std::unique_ptr<Ui::TFrame_Opciones_Defecto> ui;
};
