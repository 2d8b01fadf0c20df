#pragma once
// TErrorPr: the error of device-protocol code, thrown by value and written to the
// communication log as it is made.

#include "base/Dstring.h"

#include <cstdint>

class TErrorPr {
public:
    TErrorPr() = default;
    // The detail gets one blank and the extra text when there is one.
    TErrorPr(uint8_t reintentar, const char* mensaje, const char* detalle, const char* extra = nullptr);

    DString Mensaje;
    DString Detalle;
    // Trying again may help.
    uint8_t Reintentar = 0;
    // The device did not answer at all.
    uint8_t No_Responde = 0;
    // The device hung up: no retry, wait or other protocol will hear from it.
    uint8_t Linea_Cerrada = 0;
    // The device answered, though not as it should: this error says more than that
    // nobody answered.
    uint8_t Respondio = 0;
};

// "The device closed the line", with the detail of where it was seen.
TErrorPr Error_Linea_Cerrada(const char* detalle);
[[noreturn]] void Lanza_Linea_Cerrada(const char* detalle);

[[noreturn]] void Lanza_Error(uint8_t reintentar, const char* mensaje, const char* detalle = "",
                              const char* extra = nullptr);
[[noreturn]] void Relanza_Error(const TErrorPr& error);
