#pragma once
// The field catalogue: for every field id its long and short name, unit kind, unit,
// decimals, icon number, column width and IGC extension code, and the conversion of
// a field value into its display text. Ids the catalogue does not hold are asked of
// the registered extra fields. Pure lookups: any thread may call them.

#include <cstdint>
#include <vector>

class DString;
class TValCampo;

// The long name, or with `corto` the short form of its language line (the part
// after "|"); "Error" for an id nobody knows.
void Retorna_Nombre_Campo(int id, DString& texto, bool corto = false);
void Retorna_Nombre_Corto_Campo(int id, DString& texto);
// A name text as names are shown: its first "&" removed and, of the two forms
// "long|short", the long one or with `corto` the short one.
void Forma_Nombre_Campo(DString& texto, bool corto);
// The unit kind (magnitude of the units service), 0 for an unknown id.
int Retorna_Tipo_Unidad_Campo(int id);
// The unit configured for the field's kind (minutes for field 828).
int Retorna_Unidad_Campo(int id);
// The text of the unit configured for the field's kind.
void Retorna_Nombre_Unidad_Campo(int id, DString& texto);
int Decimales_Campo(int id);
int Retorna_Icono_Campo(int id);
int Ancho_Columna_Campo(int id);
// The track-point field of an IGC extension code ("VAR", "IAS", ...), -1 when none.
int Campo_de_Codigo_IGC(const char* codigo);
// The code of a field, "XXX" when it has none.
void Codigo_IGC_de_Campo(int id, DString& texto);

// Writes the value's text (and unless base units are kept its number and unit) in
// the unit configured for the field; appends the unit text when asked.
void Formatea_Val_Campo(int id, TValCampo& valor, bool unidades_base, bool con_unidad);

// The ids the catalogue holds, in ascending order.
bool Es_Campo_Catalogo(int id);
std::vector<int32_t> Ids_Catalogo_Campos();

// Makes the catalogue answer the legends and value axes of the drawing library.
void Instala_Catalogo_Campos();
