#pragma once
// The clipboard of elements that the viewer's copy, cut and paste commands use; the
// file-exchange forms install it at start. The least form has no clipboard.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"

#include <memory>
#include <vector>

class TElementoGPS;

// The bits that a copy answers.
enum : int {
    Portapapeles_Fichero = 1,  // the element's file, as a file list
    Portapapeles_Texto = 2,    // its name as plain text
    Portapapeles_Propio = 4,   // the program's own record
    Portapapeles_GPX = 8,      // a GPX document of a track, route or waypoints
    Portapapeles_Datos = 16,   // the own record carries the element's data
};

class TServicioPortapapeles {
public:
    virtual ~TServicioPortapapeles() = default;
    // Places the element on the clipboard; the bits placed, 0 when nothing was. The
    // parameter text (may be null) names a piece of the element that the own record
    // carries instead of it (the element's derived element).
    virtual int Copia_Elemento(TElementoGPS&, const char* /*parametro*/) { return 0; }
    // At most one new element (own record first, then GPX) and the names of the
    // files the clipboard lists.
    virtual void Pega_Elemento(std::unique_ptr<TElementoGPS>&, std::vector<TStringNomFitx>&) {}
    // Whether the clipboard holds anything that Paste takes or that makes it available.
    virtual bool Hay_Datos_Pegables() { return false; }
};

void Instala_Servicio_Portapapeles(TServicioPortapapeles* servicio);
TServicioPortapapeles& Servicio_Portapapeles();
