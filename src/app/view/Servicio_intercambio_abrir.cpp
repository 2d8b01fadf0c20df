// The least forms of the file dialog and of the recent files, and their entry points.

#include "app/settings/Config.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_intercambio.h"
#include "data/Elemento_gps.h"

namespace {

// The recent list of the kind of data that a file's extension names; null for a kind
// without one.
TConfigRecent* Lista_Reciente_Tipo(TConfig& config, const char* fichero)
{
    // The result points into config itself, so adding to it changes the settings. Sessions, zones,
    // photos and unknown extensions (-1) all end in the default.
    switch (Tipo_Elemento_Extension(fichero)) {
    case Tipo_Track:
        return &config.Recent_Tracks;
    case Tipo_Ruta:
        return &config.Recent_Rtes;
    case Tipo_Balizas:
        return &config.Recent_Wpts;
    case Tipo_Relieve:
        return &config.Recent_Dems;
    case Tipo_Mapa:
        return &config.Recent_Maps;
    default:
        return nullptr;
    }
}

} // namespace

// Answers as a cancelled dialog does, leaving the name, the list and the zoom answer untouched.
bool TServicioIntercambio::Pregunta_Nombre_Archivo(int, DString&, int, const char*, Vector<DString>*,
                                                   TPintorMiniatura*, bool*)
{
    return false;
}

TPintorMiniatura* TServicioIntercambio::Pintor_Documento(TDatos_ZarvoGPS&)
{
    return nullptr;
}

bool TServicioIntercambio::Elige_Carpeta(const char*, const char*, DString&, const Vector<DString>&,
                                         std::function<void(const char*)>)
{
    // The folder stays as it was and the change callback is never called.
    return false;
}

void TServicioIntercambio::Guarda_Carpeta_Reciente(const char* fichero)
{
    // Nothing is recorded while there are no settings. Otherwise the file goes to Recent together
    // with the list of its kind, which is null for kinds that have none.
    if (ConfigGPS) ConfigGPS->Recent.Anyade(fichero, Lista_Reciente_Tipo(*ConfigGPS, fichero));
}

bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo, Vector<DString>* lista,
                             TPintorMiniatura* pintor, bool* zoom)
{
    // Goes through the accessor because the installed pointer is private to the file that defines
    // it.
    return Servicio_Intercambio().Pregunta_Nombre_Archivo(tipo, nombre, modo, titulo, lista, pintor, zoom);
}

void Guarda_Carpeta_Reciente(const char* fichero)
{
    Servicio_Intercambio().Guarda_Carpeta_Reciente(fichero);
}

bool Elige_Carpeta(const char* titulo, const char* mensaje, DString& carpeta, const Vector<DString>& raices,
                   std::function<void(const char*)> cambio)
{
    // The callback is moved on to the service, so it is not usable here afterwards.
    return Servicio_Intercambio().Elige_Carpeta(titulo, mensaje, carpeta, raices, std::move(cambio));
}
