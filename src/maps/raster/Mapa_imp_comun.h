#pragma once
// What the two forms of the IMP calibration file share: how a line is read and how
// a file name written in one is found.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"

class TFicheroULX;
class TPuntoUnion;
class TPuntosUnion;
class TPuntoUTM;

// The first line of the keyed form.
inline constexpr const char* Cabecera_IMP = "ZarvoGPS MAP File";
inline constexpr const char* Error_Sin_Imagen = "Map does not specify a image file name.";

// The next line through the comment-aware reader, as UTF-8 (a line that is not valid
// UTF-8 was written in Windows-1252); empty at the end of the file.
void Lee_Linea_IMP(TFicheroULX& f, DString& linea);

// A name as stored: '\' separators become '/'.
TStringNomFitx Nombre_Guardado_IMP(const char* valor);
// The file a stored name stands for: a relative name in the folder of the reference;
// an absolute name that does not exist, by its bare name in that folder when it is
// there.
TStringNomFitx Nombre_Fichero_IMP(const char* valor, const TStringNomFitx& referencia);

// A zone text: the zone number and an optional band letter, "T" when missing.
void Lee_Zona_IMP(const char* texto, TPuntoUTM& u);

// Point n of the list, created with those before it when missing.
TPuntoUnion& Punto_IMP(TPuntosUnion& puntos, int n);
