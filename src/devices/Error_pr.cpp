/*
 * Builds device errors, logs each newly made one to the communication register and throws them by
 * value.
 */
#include "devices/Error_pr.h"

#include "base/Registra.h"

TErrorPr::TErrorPr(uint8_t reintentar, const char* mensaje, const char* detalle, const char* extra)
    : Mensaje(mensaje ? mensaje : ""), Detalle(detalle ? detalle : ""), Reintentar(reintentar)
{
    if (extra && *extra) Detalle << " " << extra;
    // A failure while logging is swallowed here, so the device error still reaches its caller; the
    // message only gains "(...)" as a trace.
    try {
        RegistroGPS().Error_Comm(Mensaje.c_str(), Detalle.c_str());
    } catch (...) {
        Mensaje += "(...)";
    }
}

void Lanza_Error(uint8_t reintentar, const char* mensaje, const char* detalle, const char* extra)
{
    throw TErrorPr(reintentar, mensaje, detalle, extra);
}

TErrorPr Error_Linea_Cerrada(const char* detalle)
{
    TErrorPr e(0, "The device closed the line", detalle);
    e.Linea_Cerrada = 1;
    return e;
}

void Lanza_Linea_Cerrada(const char* detalle)
{
    throw Error_Linea_Cerrada(detalle);
}

void Relanza_Error(const TErrorPr& error)
{
    // The copy keeps every flag of the error and bypasses the logging constructor, so passing an
    // error on adds no second log entry.
    throw TErrorPr(error);
}
