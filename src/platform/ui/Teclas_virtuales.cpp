#include "platform/ui/Teclas_virtuales.h"

#include <utility>

namespace ui {

int Tecla_Virtual(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 0x41 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 0x30 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 0x70 + (k - Qt::Key_F1);
    static const std::pair<int, int> tabla[] = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},     {Qt::Key_Return, 0x0D},   {Qt::Key_Enter, 0x0D},
        {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11}, {Qt::Key_Alt, 0x12},      {Qt::Key_Pause, 0x13},
        {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},   {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22},
        {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},    {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},
        {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},    {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},
        {Qt::Key_Plus, 0x6B},      {Qt::Key_Minus, 0x6D},   {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Slash, 0x6F},
    };
    for (const auto& [qt, vk] : tabla)
        if (qt == k) return vk;
    return 0;
}

int Codigo_Tecla(int tecla_qt, Qt::KeyboardModifiers mods)
{
    int c = Tecla_Virtual(tecla_qt);
    if (mods & Qt::ShiftModifier) c += Mod_Shift;
    if (mods & Qt::ControlModifier) c += Mod_Ctrl;
    if (mods & Qt::AltModifier) c += Mod_Alt;
    return c & 0xFFFF;
}

} // namespace ui
