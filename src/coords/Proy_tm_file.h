#pragma once
// TProyeccion_TM_File: a transverse Mercator whose name, other names, parameters and
// preferred datum come from a definition file "ZarvoTMProy_*.dat" of the program's
// "projections" folder.

#include "coords/Proy_tm.h"

#include <string>
#include <string_view>

class TProyeccion_TM_File : public TParametrosFijos<TProyeccionTransversalMercator> {
public:
    TProyeccion_TM_File(const std::string& fichero, int tipo);

    // Reads the definition file; false when it cannot be read or is not one.
    bool Lee();
    bool Lee_Texto(std::string_view texto);

    TProyeccionVirtual* Clona() const override;
    const char* Nombre_Corto() const override { return nombre.c_str(); }

    std::string fichero;
    DString nombre;

private:
    bool Aplica_Linea(const DString& clave, const DString& valor, bool& vista);
};
