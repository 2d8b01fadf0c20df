#pragma once
// Game controllers through SDL's joystick subsystem: how many there are, opening one,
// and reading its axes in the unsigned 0 ... 65535 form (32767 at rest) with its
// button mask. Tests attach a virtual joystick, which needs no device.

#include <cstdint>
#include <memory>

namespace media {

class Joystick {
public:
    virtual ~Joystick() = default;
    virtual int Num_Ejes() const = 0;
    virtual int Num_Botones() const = 0;
    // Axis i as 0 ... 65535; false when the device is gone.
    virtual bool Lee(uint32_t ejes[], int n, uint32_t& botones) = 0;
};

// Starts the joystick subsystem when needed; 0 when it cannot start.
int Num_Joysticks();
// The device of that index, or null when it does not open.
std::unique_ptr<Joystick> Abre_Joystick(int indice);

// A virtual device of that many axes and buttons (its index, -1 on failure) and the
// setting of one raw axis (0 ... 65535) or button.
int Crea_Joystick_Virtual(int ejes, int botones);
bool Pon_Eje_Virtual(int indice, int eje, uint32_t valor);
bool Pon_Boton_Virtual(int indice, int boton, bool pulsado);

} // namespace media
