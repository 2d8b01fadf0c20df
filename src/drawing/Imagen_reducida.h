#pragma once
// A JPEG or PNG file decoded at a reduced scale into a bitmap: alto rows high and
// as wide as keeps its proportions, without the whole picture ever being held.

#include "base/Dstring.h"

class TDibIGformat;

bool Lee_Imagen_Reducida(TDibIGformat& dib, const char* nombre, int alto, DString& error);
