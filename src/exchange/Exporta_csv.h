#pragma once
// The rows of an element written as a CSV file: one row per track point of a track,
// else one per child element, the chosen fields in order, each followed by a tab,
// each row by CR LF, and no header row.

#include "base/Dstring.h"

class TCampos;
class TElementoGPS;

// Position fields are written as x and y of the export projection on the export
// datum with 7 decimals; any other value is its text with the characters that would
// split a row or a column (",", tab, CR, LF) turned into blanks. False with the
// error text when the file cannot be created.
bool Exporta_CSV(const char* fichero, TElementoGPS& elemento, const TCampos& campos, DString& error);
// The value text as a CSV cell holds it.
DString Texto_Celda_CSV(const char* texto);
