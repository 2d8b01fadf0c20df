#pragma once
// The application settings that the coordinate subsystem reads and writes (working
// datum, angle format, units, screen pixel size, recent datums). The settings
// subsystem is built first (the base library's settings object); tests install an
// in-memory set.

#include "base/Configuracion.h"

class TAjustesCoord {
public:
    virtual ~TAjustesCoord() = default;
    // "Coordenadas" / "Datum": index of the working datum in the datum list.
    virtual int Datum() const = 0;
    virtual void Pon_Datum(int indice) = 0;
    // "Coordenadas" / "Modo_Grados_Min_Seg": angle format 0..4.
    virtual int Modo_Grados_Min_Seg() const = 0;
    // An integer item of section "Units" (e.g. "Unidad_Distancia"); -1 = not chosen.
    virtual int Unidad(const char* clave) const = 0;
    // Stores such an item (written to the settings file at once).
    virtual void Pon_Unidad(const char* clave, int valor) = 0;
    // "Mapa" / "Resolucion_Pant_mmPIX": screen pixel size in millimetres.
    virtual double Resolucion_Pant_mmPIX() const = 0;
    // "Files" / "Recent_Datums": the names of the datums chosen last, newest first.
    virtual TConfigRecent& Datums_Recientes() = 0;
    // The datum at index `eliminado` was deleted from the list: every setting that
    // holds a datum index is repaired (later indexes move down by one; one that named
    // the deleted datum falls back to 0, WGS 84).
    virtual void Datum_Eliminado(int eliminado) = 0;
};

// The items of the program's settings object (Config_Base) over "gps.ini".
class TAjustesCoordConfig : public TAjustesCoord {
public:
    int Datum() const override;
    void Pon_Datum(int indice) override;
    int Modo_Grados_Min_Seg() const override;
    int Unidad(const char* clave) const override;
    void Pon_Unidad(const char* clave, int valor) override;
    double Resolucion_Pant_mmPIX() const override;
    TConfigRecent& Datums_Recientes() override;
    void Datum_Eliminado(int eliminado) override;
};

// In-memory settings with the defaults of the settings file.
class TAjustesCoordMemoria : public TAjustesCoord {
public:
    int Datum() const override { return datum; }
    void Pon_Datum(int indice) override { datum = indice; }
    int Modo_Grados_Min_Seg() const override { return modo_grados; }
    int Unidad(const char* clave) const override;
    double Resolucion_Pant_mmPIX() const override { return resolucion_mm_pix; }
    TConfigRecent& Datums_Recientes() override { return datums_recientes; }
    void Datum_Eliminado(int eliminado) override;
    void Pon_Unidad(const char* clave, int valor) override;

    int datum = 0;
    int datum_import = 0;
    int modo_grados = 1;
    double resolucion_mm_pix = 0.48;
    TConfigRecent datums_recientes{nullptr, "Recent_Datums"};

private:
    static constexpr int Num_Claves = 10;
    int unidades_[Num_Claves] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// The installed settings (those of the program's settings object when none was installed).
TAjustesCoord& Ajustes_Coord();
// Installs the settings the subsystem uses from now on; null restores the program's.
void Instala_Ajustes_Coord(TAjustesCoord* ajustes);
// Repairs one stored datum index after the deletion of datum `eliminado`.
int Indice_Datum_Tras_Eliminar(int indice, int eliminado);
