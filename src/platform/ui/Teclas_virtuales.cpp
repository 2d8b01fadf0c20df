/*
 * Translates between Qt keys and virtual-key numbers, and packs a virtual key with Shift, Ctrl and
 * Alt into one shortcut number. Letters, digits and function keys form consecutive runs on both
 * sides and are converted by offset; the rest come from two tables searched in order. Several Qt
 * keys can share a virtual key, so a round trip need not return the same Qt key.
 */
#include "platform/ui/Teclas_virtuales.h"

#include <array>
#include <utility>

namespace ui {

namespace {

// Virtual keys outside the letter, digit and function-key runs.
constexpr std::array<std::pair<int, int>, 40> Pares = {{
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},   {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},    {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},       {Qt::Key_Pause, 0x13},    {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},      {Qt::Key_Print, 0x2C},    {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},      {Qt::Key_Meta, 0x5B},     {Qt::Key_Menu, 0x5D},      {Qt::Key_Asterisk, 0x6A},
    {Qt::Key_Plus, 0xBB},      {Qt::Key_Minus, 0xBD},    {Qt::Key_Period, 0xBE},    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Slash, 0xBF},     {Qt::Key_NumLock, 0x90},  {Qt::Key_ScrollLock, 0x91}, {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB},     {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BracketRight, 0xDD},
}};

// Keypad keys that are not digits.
constexpr std::array<std::pair<int, int>, 5> Pares_Teclado_Numerico = {{
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D}, {Qt::Key_Period, 0x6E}, {Qt::Key_Slash, 0x6F},
}};

constexpr int VK_F1 = 0x70, VK_NUMPAD0 = 0x60, VK_DIVIDE = 0x6F;

} // namespace

int Tecla_Virtual(int tecla, Qt::KeyboardModifiers mods)
{
    const bool numerico = mods & Qt::KeypadModifier;
    // The 5 of the keypad gives 0x65 and the 5 of the main keyboard 0x35.
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) return (numerico ? VK_NUMPAD0 : '0') + (tecla - Qt::Key_0);
    if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z) return 'A' + (tecla - Qt::Key_A);
    if (tecla >= Qt::Key_F1 && tecla <= Qt::Key_F24) return VK_F1 + (tecla - Qt::Key_F1);
    // The keypad table goes first, so Plus with the keypad modifier gives 0x6B and not 0xBB.
    // Keypad keys missing from it, such as Enter, fall through to the general table.
    if (numerico)
        for (const auto& [qt, vk] : Pares_Teclado_Numerico)
            if (qt == tecla) return vk;
    for (const auto& [qt, vk] : Pares)
        if (qt == tecla) return vk;
    return 0;
}

int Tecla_Qt(int vk)
{
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + (vk - VK_NUMPAD0);
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
    for (const auto& [qt, v] : Pares_Teclado_Numerico)
        if (v == vk) return qt;
    // Where a number appears twice the earlier pair wins: 0x09 gives Tab and not Backtab, 0x0D
    // Return and not Enter, 0xBB Plus and not Equal.
    for (const auto& [qt, v] : Pares)
        if (v == vk) return qt;
    return 0;
}

int Codigo_Atajo(int vk, Qt::KeyboardModifiers mods)
{
    // The bits are added, not or-ed, so vk must not already hold them. Ctrl+Shift+A is 0x41 +
    // 0x2000 + 0x4000 = 0x6041; other modifiers leave no trace.
    int codigo = vk;
    if (mods & Qt::ShiftModifier) codigo += Mod_Shift;
    if (mods & Qt::ControlModifier) codigo += Mod_Ctrl;
    if (mods & Qt::AltModifier) codigo += Mod_Alt;
    return codigo;
}

Qt::KeyboardModifiers Modificadores_Atajo(int codigo)
{
    Qt::KeyboardModifiers mods;
    if (codigo & Mod_Shift) mods |= Qt::ShiftModifier;
    if (codigo & Mod_Ctrl) mods |= Qt::ControlModifier;
    if (codigo & Mod_Alt) mods |= Qt::AltModifier;
    // Keeps the 13 bits below Mod_Shift, so 0x6041 gives back 0x41.
    const int vk = codigo & 0x1FFF;
    if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) mods |= Qt::KeypadModifier;
    return mods;
}

int Codigo_Tecla(int tecla_qt, Qt::KeyboardModifiers mods)
{
    // The keypad modifier acts only through the choice of virtual key. A key without one adds 0,
    // so with Shift the result is 0x2000 and not 0.
    return Codigo_Atajo(Tecla_Virtual(tecla_qt, mods), mods);
}

int Tecla_Virtual(const QKeyEvent& evento)
{
    return Tecla_Virtual(evento.key(), evento.modifiers());
}

} // namespace ui
