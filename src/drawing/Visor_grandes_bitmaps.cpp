#include "drawing/Visor_grandes_bitmaps.h"

#include <cstdlib>

bool TVisorGrandesBitmaps::Carga_Entera()
{
    return ancho < 2000 && std::abs(int64_t(alto)) < 2000;
}

bool TVisorGrandesBitmaps::Info(int32_t& valor, DString& texto)
{
    valor = 0;
    texto = "";
    return false;
}

void TVisorGrandesBitmaps::Pon_Color_Transparente(TColorIG, uint8_t) {}

TTablaColores TVisorGrandesBitmaps::Retorna_Paleta(int& cuenta)
{
    cuenta = 0;
    return nullptr;
}

// A viewer that only reads cannot write.
bool TVisorGrandesBitmaps::Crea_Escritura(const char*, int32_t, int32_t, int, int, const uint32_t*,
                                          TParamsEscritura&, DString& error)
{
    error = "Unknown extension";
    return false;
}

bool TVisorGrandesBitmaps::Escribe_Tira(TDibIG&, DString&, TMonitorProcHijo*)
{
    return false;
}

int TVisorGrandesBitmaps::Fin_Nivel(int, DString&, TMonitorProcHijo*)
{
    return 0;
}

bool TVisorGrandesBitmaps::Finaliza(bool, DString&, TMonitorProc*)
{
    return false;
}
