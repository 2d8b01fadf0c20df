/*
 * Both file operations report failure through the error text and a false return rather than by
 * throwing, so a caller must check the result.
 */
#include "devices/protocols/Almanaque.h"

namespace {

const char* const Sin_Formato = "NOP, TAlmanac";

} // namespace

TAlmanac::TAlmanac(TElementoGPS* padre) : TElementoGPS(Tipo_Almanaque, padre) {}

bool TAlmanac::Guarda_Como(const TStringNomFitx&, DString& error, TMonitorProc*)
{
    error = Sin_Formato;
    return false;
}

bool TAlmanac::Abre(const TStringNomFitx&, DString& error, TMonitorProc*)
{
    error = Sin_Formato;
    return false;
}

void TAlmanac::Anyade_Registro(const void*, int) {}
