#pragma once
// TFrame_Opciones_Animacion: the options page of the flight replay: speed, track
// drawing mode, time mode, icon rotation, name labels, restart at the end, the
// default flying and landed icons and, in the 3-D options, the 3-D pilot object's
// scale. The mode and the name and repeat boxes take effect at once.

#include "platform/ui/Frame_opciones.h"

#include <memory>

namespace Ui {
class TFrame_Opciones_Animacion;
}

class TFrame_Opciones_Animacion : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Animacion(bool con_3d, QWidget* parent = nullptr);
    ~TFrame_Opciones_Animacion() override;
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    std::unique_ptr<Ui::TFrame_Opciones_Animacion> ui;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Cambia_Icono(bool caido);
};

// A speed text ("2,5" or "2.5"); false when it does not read as a number.
bool Lee_Velocidad_Animacion(const QString& texto, double& valor);
