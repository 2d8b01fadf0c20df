/*
 * Joins the options page's joystick interface to the program's own joystick settings and device.
 * Settings are copied between the two structures for the mode asked, and each copy starts by
 * reading the stored ones.
 */
#include "navigation/Joystick.h"
#include "view3d/forms/Frames_opciones_3d_pantalla.h"

#include <algorithm>

namespace {

class TJoystick_Programa : public TJoystick_Opciones {
public:
    TConfig Lee_Config(int modo) override
    {
        TConfigJoystick& j = Config_Joystick(modo);
        j.Lee();
        TConfig c;
        std::copy(j.Ejes, j.Ejes + Num_Ejes, c.ejes);
        std::copy(j.Botones, j.Botones + Num_Botones, c.botones);
        c.activado = j.Activado();
        return c;
    }
    void Guarda_Config(int modo, const TConfig& c) override
    {
        TConfigJoystick& j = Config_Joystick(modo);
        // Read first, so that whatever the page does not edit is written back as it was stored.
        j.Lee();
        std::copy(c.ejes, c.ejes + Num_Ejes, j.Ejes);
        std::copy(c.botones, c.botones + Num_Botones, j.Botones);
        j.Activo = c.activado;
        j.Graba();
    }
    std::vector<DString> Funciones_Ejes() override
    {
        std::vector<DString> l;
        TConfigJoystick::Lista_Funciones_Ejes(l);
        return l;
    }
    std::vector<DString> Funciones_Botones() override
    {
        std::vector<DString> l;
        TConfigJoystick::Lista_Funciones_Botones(l);
        return l;
    }
    bool Lee_Estado(TEstado& e) override
    {
        TJoystick& j = Joystick();
        // False means that the device could not be opened or read; the caller must then not use
        // the state.
        if (!j.Abre()) return false;
        int32_t botones = 0, anteriores = 0;
        if (!j.Lee_Ejes(e.ejes, botones, anteriores)) return false;
        e.botones = uint32_t(botones);
        // Held to the size of the page's arrays, even when the device reports more.
        e.num_ejes = std::min<int>(j.Num_Ejes, Num_Ejes);
        e.num_botones = std::min<int>(j.Num_Botones, Num_Botones);
        return true;
    }
};

} // namespace

TJoystick_Opciones& Joystick_Opciones_Programa()
{
    static TJoystick_Programa joystick;
    return joystick;
}
