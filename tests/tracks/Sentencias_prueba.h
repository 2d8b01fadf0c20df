#pragma once
// Test helper: a sentence text with its right checksum from the words between "$" and
// "*", and such a sentence parsed.

#include "data/Comanda_nmea.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

inline std::string Sentencia(const std::string& cuerpo)
{
    char suma[8];
    std::snprintf(suma, sizeof suma, "*%02X\r\n", TComandaNMEA::Checksum(cuerpo.c_str(), int(cuerpo.size())));
    return "$" + cuerpo + suma;
}

inline void Lee_Sentencia(TComandaNMEA& s, const std::string& cuerpo)
{
    DString error;
    ASSERT_TRUE(s.Lee(Sentencia(cuerpo).c_str(), error)) << cuerpo << ": " << error.c_str();
    ASSERT_TRUE(s.Checksum_Ok) << cuerpo;
}
