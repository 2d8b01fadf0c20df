/*
 * Settles the program's character set once and answers questions about it. Inicializa_Charset
 * takes it from the desktop font and then lets the Japanese language override it, so that test
 * must come last. Until it has run, Charset_Programa is -1 and Charset_No_Japones gives true.
 */
#include "drawing/Fuentes.h"

#include "base/Config_base.h"
#include "base/Log_font.h"
#include "drawing/Objetos_idc.h"
#include "platform/gdi/Gdi_objetos.h"

#include <cstring>
#include <string>

namespace {
constexpr uint8_t Charset_Defecto = 1, Charset_Shift_JIS = 128;
constexpr int Idioma_Japones = 5;
} // namespace

int Charset_Programa = -1;

bool Lee_Fuente_Sistema(const char*, TLogFont& lf)
{
    std::string cara;
    int alto = 0;
    if (!gdi::Fuente_Escritorio(cara, alto)) return false;
    lf = TLogFont();
    std::strncpy(lf.lfFaceName, cara.c_str(), sizeof lf.lfFaceName - 1);
    lf.lfHeight = -alto;
    lf.lfCharSet = Charset_Defecto;
    return true;
}

void Inicializa_Charset()
{
    // The value -1 marks the first call; later calls keep the set already chosen.
    if (Charset_Programa != -1) return;
    TLogFont lf;
    Charset_Programa = Lee_Fuente_Sistema("MenuFont", lf) ? lf.lfCharSet : Charset_Defecto;
    if (Config_Base().num_idioma.Valor() == Idioma_Japones) {
        Charset_Programa = Charset_Shift_JIS;
        Charset_Dibujo = Charset_Shift_JIS;
    }
}

bool Charset_Japones()
{
    return Charset_Programa == Charset_Shift_JIS;
}

bool Charset_No_Japones()
{
    return !Charset_Japones();
}
