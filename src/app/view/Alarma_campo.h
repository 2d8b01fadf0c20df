#pragma once
// TAlarmaCampo: optional upper and lower limits of a data field, in the base unit of
// its magnitude, with an optional sound, stored as one text setting (section, field
// id). The live data-field panel fires it on every refresh beyond a limit; the
// colouring of tracks by a field clamps its value range to the active limits.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"

#include <cstdint>

class TAlarmaCampo {
public:
    explicit TAlarmaCampo(const char* seccion) : Seccion(seccion) {}

    // Binds the record to the field and reads its stored text; a missing or short
    // text leaves the values as they were.
    void Carga(int32_t id);
    // Writes the stored text of the bound field at once.
    void Graba();
    // True beyond an active limit; a limit itself does not fire, a value that is
    // not a number fires while the lower limit is on.
    bool Salta(double valor) const;
    // Limits a range to the active limits.
    void Limita(double& minimo, double& maximo) const;
    // The stored form: "1,max on,max,min on,min,sound on,sound file".
    DString Texto() const;

    double Superior = 0;
    double Inferior = 0;
    bool Superior_Activa = false;
    bool Inferior_Activa = false;
    int32_t Id_Campo = 0;
    bool Sonido_Activo = false;
    TStringNomFitx Fichero_Sonido;
    DString Seccion;
};
