// Replacing a map plug-in by a newer release at its own request.

#include "maps/raster/Lista_plugins.h"

void TListaMapasPlugIn::Pon_Pregunta_Actualizacion(TPregunta pregunta)
{
    std::lock_guard l(bloqueo_);
    pregunta_ = pregunta;
}

void TListaMapasPlugIn::Pide_Actualizacion(const DString& plugin)
{
    // New code is downloaded only with the user's leave, asked once per run: a
    // plug-in asking at every map open would otherwise fetch itself every time.
    TPregunta pregunta = nullptr;
    bool preguntar = false;
    {
        std::lock_guard l(bloqueo_);
        if (respuesta_actualizacion_ < 0) return;
        preguntar = respuesta_actualizacion_ == 0;
        if (preguntar) respuesta_actualizacion_ = -1;
        pregunta = pregunta_;
    }
    if (preguntar) {
        if (!pregunta || !pregunta(plugin.c_str())) return;
        std::lock_guard l(bloqueo_);
        respuesta_actualizacion_ = 1;
    }
    DString error;
    // Every release is older than this one: the plug-in is fetched again.
    Actualiza_PlugIn(plugin.c_str(), 0x0FFFFFFF, nullptr, error, false);
}

bool TListaMapasPlugIn::Actualiza_PlugIn(const char* plugin, int32_t requerida, TMonitorProc*, DString& error,
                                         bool comprobar)
{
    if (const TPlugInMapa p = PlugIn(Busca_PlugIn(plugin))) {
        if (comprobar && p->version_priv != requerida) {
            error.Vacia();
            error << "VersionPriv local != mdb.version "
                  << " ( " << p->version_priv << "!=" << requerida << " )";
            return false;
        }
        if (!comprobar && p->version_priv >= requerida) return true;
    }
    // The signed archives of the maker's download service are not served on this
    // platform: nothing is downloaded or unpacked, the loaded plug-in stays.
    error = "Plug-in downloads are not available";
    return false;
}
