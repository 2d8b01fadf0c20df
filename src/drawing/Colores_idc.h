#pragma once
// Named colours, colour helpers, colour names of imported text files, and the
// user's list of basic colours (kept in the settings and handed out in turn to new
// tracks and moving objects).

#include "drawing/Objetos_idc.h"

class DString;

TColorIG ColorIG_White();
TColorIG ColorIG_DarkGray();
TColorIG ColorIG_LightGray();
TColorIG ColorIG_Red();
TColorIG ColorIG_Blue();
TColorIG ColorIG_Green();
TColorIG ColorIG_DarkGreen();
TColorIG ColorIG_DarkRed();
TColorIG ColorIG_DarkBlue();
TColorIG ColorIG_Cyan();
TColorIG ColorIG_DarkCyan();
TColorIG ColorIG_Black();
TColorIG ColorIG_Brown();
TColorIG ColorIG_Yellow();
TColorIG ColorIG_DarkYellow();
TColorIG Color_Magenta();
// The desktop palette's button face, highlight and highlighted text.
TColorIG ColorIG_BtnFace();
TColorIG ColorIG_Highlight();
TColorIG ColorIG_HighlightText();

// Each component a random number 0 ... 254.
TColorIG Color_Aleatorio();
void Intercambia_Rojo_Azul(TColorIG& c);
// Each component times factor (>= 0), at most 255; the top byte stays.
void Escala_Color(TColorIG& c, double factor);
int Nivel_Gris(TColorIG c);
// Tolerance 0: equal values; else each component within the tolerance.
bool Colores_Parecidos(TColorIG a, TColorIG b, uint8_t tolerance);
// A colour that stands out on c.
TColorIG Color_Contraste(TColorIG c);
// The colour of a name (any case) of the table of imported waypoint files; false
// and c unchanged for an unknown name.
bool Color_Por_Nombre(TColorIG& c, const char* name);

// Basic colours: up to 16 colours as "%06X" texts joined with ",".
void Pon_Colores_Basicos(const char* text);
int Retorna_Colores_Basicos(DString& text);
TColorIG Color_Basico_Siguiente();
TColorIG Color_Basico_Siguiente_No_Blanco();
// The colour dialog's custom-colour lines "ColorA=000000", ... and back.
void Pon_Colores_Dialogo(Vector<DString>& custom_colors);
void Lee_Colores_Dialogo(const Vector<DString>& custom_colors);
