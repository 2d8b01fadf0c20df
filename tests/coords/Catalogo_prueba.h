#pragma once
// Test helper: the global datum list read from the generated catalogue of the build tree.

#include "base/Dstring.h"
#include "coords/Datums.h"

#include <gtest/gtest.h>
#include <string>

inline std::string Catalogo_Generado()
{
    return std::string(ZARVO_BIN_DIR) + "/../data/datumsb.dat";
}

inline void Carga_Catalogo(const std::string& carpeta_rejillas = "/nonexistent")
{
    TListaDatums& lista = Lista_Datums();
    lista.Vacia();
    lista.Pon_Ficheros(Catalogo_Generado(), "/nonexistent/datumsbp.dat", carpeta_rejillas);
    DString error;
    ASSERT_TRUE(lista.Lee(error)) << error.c_str();
}
