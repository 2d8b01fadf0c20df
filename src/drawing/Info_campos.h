#pragma once
// What the legends and value axes need to know of a data field: its long name, the
// text of its unit, its unit kind and its decimals. The data library, which holds
// the field catalogue, installs the answers at start; until then every field is
// "Error" with no unit, kind 0 and one decimal.

class DString;

class TInfoCamposDibujo {
public:
    virtual ~TInfoCamposDibujo() = default;
    virtual void Nombre_Campo(int id, DString& texto) const = 0;
    virtual void Nombre_Unidad_Campo(int id, DString& texto) const = 0;
    virtual int Tipo_Unidad_Campo(int id) const = 0;
    virtual int Decimales_Campo(int id) const = 0;
};

// The installed answers (the fallback when none was installed).
const TInfoCamposDibujo& Info_Campos_Dibujo();
// Installs the answers used from now on; null restores the fallback.
void Instala_Info_Campos_Dibujo(const TInfoCamposDibujo* info);
