#pragma once
// Test helper: a zarvo-draw picture compared with its golden copy in
// tests/drawing/golden/.

#include "common/Imagen_referencia.h"

inline void Compara_Con_Referencia(const std::string& subcomando, const std::string& nombre)
{
    Compara_Con_Referencia("zarvo-draw", subcomando, "tests/drawing/golden/" + nombre);
}
