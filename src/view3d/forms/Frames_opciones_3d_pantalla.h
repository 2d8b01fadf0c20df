#pragma once
// Option pages of the 3-D view's full screen (the render size and the colour depth
// kept for it) and of the joystick: the function of each axis and button where
// the joystick acts (the 3-D simulator, the 3-D replay, the 3-D view, the 2-D
// view), with the live state of the device beside them.

#include "base/Dstring.h"
#include "platform/ui/Frame_opciones.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class QWidget;

class TFrame_Opciones3D_FullScreen : public TFrame_Opciones {
public:
    explicit TFrame_Opciones3D_FullScreen(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    QLabel* LabelResolucion;
    QComboBox* ComboBoxResolucion;
    QLabel* LabelBitsColor;
    QComboBox* ComboBoxBitsColor;
};

// The joystick as its option page sees it: the stored configuration of each mode
// and the device's state. The device layer provides it.
class TJoystick_Opciones {
public:
    static constexpr int Num_Ejes = 6, Num_Botones = 4;
    struct TConfig {
        int32_t ejes[Num_Ejes] = {};
        int32_t botones[Num_Botones] = {};
        bool activado = true;
    };
    struct TEstado {
        double ejes[Num_Ejes] = {};
        uint32_t botones = 0;
        int num_ejes = 0, num_botones = 0;
    };
    virtual ~TJoystick_Opciones() = default;
    // The configuration of a mode (0 simulator, 1 replay, 2 3-D view, 3 2-D view).
    virtual TConfig Lee_Config(int modo) = 0;
    virtual void Guarda_Config(int modo, const TConfig& c) = 0;
    // The names of the functions, in code order.
    virtual std::vector<DString> Funciones_Ejes() = 0;
    virtual std::vector<DString> Funciones_Botones() = 0;
    // Detects the device when it is not yet and reads it; false without one.
    virtual bool Lee_Estado(TEstado& e) = 0;
};

// The program's joystick configurations and device (gps.ini and the system's
// controller) as the option page sees them.
TJoystick_Opciones& Joystick_Opciones_Programa();

class TFrame_Opciones3D_Joystick : public TFrame_Opciones {
public:
    static constexpr int Modo_Deteccion = 99;
    TFrame_Opciones3D_Joystick(int modo, TJoystick_Opciones& joystick, QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override {}
    QString Titulo() override;

    // The timer's tick: the device's state onto the page.
    void Lee_Joystick();
    void Habilita_Filas(bool habilitado);

    struct TFila {
        QLabel* label;
        QComboBox* lista;
        QWidget* estado; // the axis's position bar or the button's state box
    };
    TFila Ejes[TJoystick_Opciones::Num_Ejes];
    TFila Botones[TJoystick_Opciones::Num_Botones];
    QCheckBox* CheckBox5;
    QLabel* LabelJoystickDetected;
    QWidget* Panel1;
    QTimer* TimerStatJoystick;

private:
    // The configuration in use: the mode's, the simulator's for detection.
    int Modo_Config() const { return modo_ == Modo_Deteccion ? 0 : modo_; }
    void Cambio_Lista(bool eje, int i, int funcion);

    int modo_;
    TJoystick_Opciones& joystick_;
    TJoystick_Opciones::TConfig config_;
    bool cargando_ = true;
};
