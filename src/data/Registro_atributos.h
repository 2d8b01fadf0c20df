#pragma once
// TRegistroAtributos: the attribute record of a shape (one row of its table) that a
// polyline owns. It answers the element field interface for the record's columns
// and the style roles that the table's description binds; the vector-map library
// gives the one implementation, so that the data elements need not know the tables.

#include "base/Dstring.h"
#include "data/Elemento_gps.h"

#include <cstdint>

class TRegistroAtributos : public TElementoGPS {
public:
    using TElementoGPS::TElementoGPS;

    // Style answers; false when the role is not bound.
    virtual bool Retorna_Color(int32_t& color, bool segundo) const = 0;
    virtual bool Retorna_Simbolo(DString& simbolo) const = 0;
    virtual bool Retorna_Nombre_DBF(DString& nombre) const = 0;
    virtual bool Retorna_Capa(int& capa) const = 0;
    virtual bool Retorna_Sentido(int& sentido) const = 0;
    virtual bool Retorna_Marca(bool& marca) const = 0;
    // Records the change date and area (m²) where the description binds them.
    virtual void Guarda_Cambios(double area) = 0;
    // The values of every field the other element lists.
    virtual void Copia_Valores(TElementoGPS& otro) = 0;
};
