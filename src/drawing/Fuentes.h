#pragma once
// The character set of the interface: taken from the desktop's menu font, or the
// Japanese one (128) when the interface language is Japanese, in which case the
// fonts the drawing layer makes take it too. Forms adjust their fonts to it when
// they are made.

#include <cstdint>

struct TLogFont;

// -1 until Inicializa_Charset has run.
extern int Charset_Programa;

// Runs once: the menu font's character set (1, the default set, when it cannot be
// read), then 128 for both the interface and the drawing when "num_idioma" is 5.
void Inicializa_Charset();
// The desktop's font of that name ("MenuFont"); fonts have no character set here,
// so it is the default set. False when the desktop offers no font.
bool Lee_Fuente_Sistema(const char* nombre, TLogFont& lf);
bool Charset_Japones();
bool Charset_No_Japones();
