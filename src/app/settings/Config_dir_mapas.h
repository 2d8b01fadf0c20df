#pragma once
// TConfigDirMapas: the map folders, kept in Directorios/Maps2 joined with ";".

#include "base/Configuracion.h"
#include "base/Vectores_dg.h"

class TConfigDirMapas : public Vector<DString> {
public:
    // Reads Maps2 and splits it (empty parts dropped).
    explicit TConfigDirMapas(TConfiguracion* owner);
    // Joins the folders with ";" into Maps2, which writes it when it changed.
    void Guarda();

    TstringConfig Maps2;
};
