#include "data/Lineas_fichero.h"

#include "base/Monitor_proc.h"

DString Resto_Linea(const DString& linea)
{
    DString r(linea.Longitud() > 2 ? linea.c_str() + 2 : "");
    r.Corta_En('\n');
    r.Quita_Espacios();
    return r;
}

DString Corta_Linea(const DString& linea)
{
    DString r(linea);
    r.Corta_En('\n');
    r.Corta_En('\r');
    return r;
}

void Error_Linea(DString& error, const DString& texto, int numero, const DString& linea)
{
    error = texto.Es_Vacia() ? "Error in WPT file" : texto.c_str();
    error << " (line " << numero << "): " << linea;
}

bool Cancelado(TMonitorProc* monitor)
{
    return monitor && monitor->Cancelado();
}
