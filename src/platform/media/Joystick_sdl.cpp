/*
 * Wraps SDL joysticks, real and virtual, in the program's unsigned axis form. The entry points
 * pass through one shared start of SDL's subsystem, directly or after an earlier creation, and
 * give up when it failed. An opened device belongs to its wrapper object, which polls SDL on each
 * read and closes the device when destroyed. The virtual setters take a device index, and the
 * values they set reach a reader at its next update.
 */
#include "platform/media/Joystick_sdl.h"

#include <SDL.h>

#include <mutex>

namespace media {

namespace {

bool Inicia()
{
    // The start is tried once per process, under a lock for concurrent first callers; a failure is
    // remembered and not retried.
    static std::once_flag una;
    static bool hecho = false;
    std::call_once(una, [] {
        // No window and no signal handlers of SDL's own: only the joysticks.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Without this hint SDL drops joystick input while no SDL window has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        hecho = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    });
    return hecho;
}

// SDL's signed axis -32768 ... 32767 as the unsigned form.
uint32_t Sin_Signo(Sint16 v) { return uint32_t(int32_t(v) + 32768); }

class JoystickSDL : public Joystick {
public:
    explicit JoystickSDL(SDL_Joystick* j) : j_(j) {}
    ~JoystickSDL() override { SDL_JoystickClose(j_); }
    int Num_Ejes() const override { return SDL_JoystickNumAxes(j_); }
    int Num_Botones() const override { return SDL_JoystickNumButtons(j_); }
    bool Lee(uint32_t ejes[], int n, uint32_t& botones) override
    {
        SDL_JoystickUpdate();
        // A device that has gone leaves ejes and botones untouched.
        if (!SDL_JoystickGetAttached(j_)) return false;
        for (int i = 0; i < n; i++) ejes[i] = i < Num_Ejes() ? Sin_Signo(SDL_JoystickGetAxis(j_, i)) : 32767;
        botones = 0;
        // The mask has 32 bits, so buttons from 32 up are ignored; button 3 alone gives 8.
        for (int b = 0; b < Num_Botones() && b < 32; b++)
            if (SDL_JoystickGetButton(j_, b)) botones |= 1u << b;
        return true;
    }

private:
    SDL_Joystick* j_;
};

SDL_Joystick* Virtual(int indice)
{
    // An already open device is looked up first, because each SDL_JoystickOpen adds a reference.
    SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(indice));
    return j ? j : SDL_JoystickOpen(indice);
}

} // namespace

int Num_Joysticks() { return Inicia() ? SDL_NumJoysticks() : 0; }

std::unique_ptr<Joystick> Abre_Joystick(int indice)
{
    if (!Inicia() || indice < 0 || indice >= SDL_NumJoysticks()) return nullptr;
    SDL_Joystick* j = SDL_JoystickOpen(indice);
    return j ? std::make_unique<JoystickSDL>(j) : nullptr;
}

int Crea_Joystick_Virtual(int ejes, int botones)
{
    if (!Inicia()) return -1;
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, ejes, botones, 0);
}

bool Pon_Eje_Virtual(int indice, int eje, uint32_t valor)
{
    SDL_Joystick* j = Virtual(indice);
    // Clamping comes before the shift to the signed range: 0 gives -32768, and 65535 or more gives
    // 32767.
    return j && SDL_JoystickSetVirtualAxis(j, eje, Sint16(int32_t(valor > 65535 ? 65535 : valor) - 32768)) == 0;
}

bool Pon_Boton_Virtual(int indice, int boton, bool pulsado)
{
    SDL_Joystick* j = Virtual(indice);
    return j && SDL_JoystickSetVirtualButton(j, boton, pulsado ? SDL_PRESSED : SDL_RELEASED) == 0;
}

} // namespace media
