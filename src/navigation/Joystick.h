#pragma once
// The joystick: TConfigJoystick, which function each of six axes and four buttons
// performs in one of four contexts (flight simulator, 3-D replay, 3-D view, 2-D map)
// and whether the joystick is used there, kept in gps.ini; TJoystick, the one device
// (a map plug-in's joystick, else the system's first answering controller), read by
// polling with its axes in -1 ... 1.

#include "base/Dstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace media {
class Joystick;
}

class TConfigJoystick {
public:
    static constexpr int Num_Ejes = 6, Num_Botones = 4;
    // Axis function codes 7, 8, 9 pan and zoom the 2-D map.
    enum : int32_t { Pan_Horizontal = 7, Pan_Vertical = 8, Zoom = 9 };

    explicit TConfigJoystick(int numero) : Numero(numero) {}

    // Reads the settings once; later calls do nothing.
    void Lee();
    void Graba();
    bool Activado();
    bool Usa_Funcion(int codigo) const { return Eje_de_Funcion(codigo) >= 0; }
    // The first axis (0 ... 5) with that code, -1 for none.
    int Eje_de_Funcion(int codigo) const;
    // That axis's value among n values; 0 without such an axis within n.
    double Valor_Funcion(int codigo, const double* valores, int n) const;
    static void Lista_Funciones_Ejes(std::vector<DString>& lista);
    static void Lista_Funciones_Botones(std::vector<DString>& lista);
    // "Joystick" for number 0, else "Joystick" followed by the number.
    DString Seccion() const;

    int32_t Ejes[Num_Ejes] = {1, 4, 2, 0, 0, 0};
    int32_t Botones[Num_Botones] = {5, 3, 6, 0};
    bool Cargado = false;
    int32_t Numero;
    bool Activo = true;
};

// The four configurations: 0 flight simulator, 1 3-D replay, 2 3-D view, 3 2-D map.
TConfigJoystick& Config_Joystick(int numero);

class TJoystick {
public:
    TJoystick();
    ~TJoystick();
    // Opens a device: true at once when one is open; otherwise every call searches.
    bool Abre();
    bool Lee_Estado(double& e1, double& e2, double& e3, double& e4, double& e5, double& e6, int32_t& botones,
                    int32_t& anteriores);
    bool Lee_Ejes(double ejes[6], int32_t& botones, int32_t& anteriores);
    // A raw system axis 0 ... 65535 as -1 ... 1 (32767 at rest).
    static double Normaliza(uint32_t bruto) { return (double(bruto) - 32767.0) / 32768.0; }

    int32_t Num_Ejes = 0;
    int32_t Num_Botones = 0;
    bool Disponible = false;
    int32_t Dispositivo = 0;
    int32_t Ultimos_Botones = 0;
    bool De_PlugIn = false;

private:
    std::unique_ptr<media::Joystick> sistema_;
};

// The program's device.
TJoystick& Joystick();
