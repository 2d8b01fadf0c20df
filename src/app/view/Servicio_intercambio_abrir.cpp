// The least forms of the file dialog and of the recent files, and their entry points.

#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"

bool TServicioIntercambio::Pregunta_Nombre_Archivo(int, DString&, int, const char*, Vector<DString>*,
                                                   TPintorMiniatura*, bool*)
{
    return false;
}

void TServicioIntercambio::Guarda_Carpeta_Reciente(const char* fichero)
{
    if (ConfigGPS) ConfigGPS->Recent.Anyade(fichero);
}

bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo, Vector<DString>* lista,
                             TPintorMiniatura* pintor, bool* zoom)
{
    return Servicio_Intercambio().Pregunta_Nombre_Archivo(tipo, nombre, modo, titulo, lista, pintor, zoom);
}

void Guarda_Carpeta_Reciente(const char* fichero)
{
    Servicio_Intercambio().Guarda_Carpeta_Reciente(fichero);
}
