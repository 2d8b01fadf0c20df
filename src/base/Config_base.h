#pragma once
// TConfigBase: the settings of "gps.ini" that the base library and the coordinate
// code read and set; the application's settings object derives from it and adds the
// others, and installs itself at start so that lower code reaches it.

#include "base/Config_temps.h"
#include "base/Configuracion.h"

class TConfigBase : public TConfiguracion {
public:
    explicit TConfigBase(const DString& file_name) : TConfiguracion(file_name) {}

#include "base/Config_base_items.inc"

    // Not stored: draw waypoints whatever their zoom-level limit (false at every start).
    bool Ignorar_Nivel_Zoom_Marcas = false;
};

// The program's settings object: the installed one, or else (a program without the
// application's settings) one of this library over "gps.ini", made on first use.
TConfigBase& Config_Base();
void Instala_Config_Base(TConfigBase* config);
