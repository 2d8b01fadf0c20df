// Qt keys and the virtual keys of the command files, both ways, and the shortcut code.
#include "platform/ui/Teclas_virtuales.h"

#include <gtest/gtest.h>

// Runs one table of key pairs through Tecla_Virtual and Tecla_Qt, so each row pins both
// directions, then checks how Codigo_Atajo sets modifier bits above the key code.
TEST(TeclasVirtuales, QtKeysAndVirtualKeysMatchBothWays)
{
    struct Caso {
        int qt;
        // Used only towards the virtual key: Key_5 with the keypad flag gives 0x65, and 0x65 gives
        // back plain Key_5.
        Qt::KeyboardModifiers mods;
        int vk;
    };
    const Caso casos[] = {
        {Qt::Key_A, {}, 'A'},          {Qt::Key_Z, {}, 'Z'},         {Qt::Key_0, {}, '0'},
        {Qt::Key_5, Qt::KeypadModifier, 0x65}, {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
        {Qt::Key_Minus, Qt::KeypadModifier, 0x6D}, {Qt::Key_F1, {}, 0x70}, {Qt::Key_F7, {}, 0x76},
        {Qt::Key_F12, {}, 0x7B},       {Qt::Key_Space, {}, 0x20},    {Qt::Key_Escape, {}, 0x1B},
        {Qt::Key_PageUp, {}, 0x21},    {Qt::Key_PageDown, {}, 0x22}, {Qt::Key_Left, {}, 0x25},
        {Qt::Key_Down, {}, 0x28},      {Qt::Key_Delete, {}, 0x2E},   {Qt::Key_Backspace, {}, 0x08},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ui::Tecla_Virtual(c.qt, c.mods), c.vk) << c.qt;
        EXPECT_EQ(ui::Tecla_Qt(c.vk), c.qt) << c.vk;
    }
    // Zero means no equivalent, in either direction.
    EXPECT_EQ(ui::Tecla_Virtual(Qt::Key_unknown), 0);
    EXPECT_EQ(ui::Tecla_Qt(0x07), 0);
}

TEST(TeclasVirtuales, TheShortcutCodeAddsShiftCtrlAndAltBits)
{
    EXPECT_EQ(ui::Codigo_Atajo('K', Qt::ControlModifier), 0x4000 + 'K');
    EXPECT_EQ(ui::Codigo_Atajo(0x72, Qt::ShiftModifier), 0x2072);
    // Alt 0x8000 plus Shift 0x2000 plus key 0x76 makes 0xA076.
    EXPECT_EQ(ui::Codigo_Atajo(0x76, Qt::AltModifier | Qt::ShiftModifier), 0xA076);
    // The keypad flag adds no bit.
    EXPECT_EQ(ui::Codigo_Atajo(0x22, Qt::KeypadModifier), 0x22);
}
