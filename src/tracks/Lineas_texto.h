#pragma once
// The lines of a text file as they stand (";" is data, not a comment), each without
// its line end: the line formats whose lines may hold any character use it.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

class TFicheroULX;
class TStringNomFitx;

// Opens the file for reading as text; false with the language file's text.
bool Abre_Lectura_Texto(TFicheroULX& f, const TStringNomFitx& nombre, DString& error);

// False with the language file's text when the file cannot be read.
bool Lee_Lineas_Texto(const TStringNomFitx& nombre, Vector<DString>& lineas, DString& error);
