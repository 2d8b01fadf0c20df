// Replacing a map plug-in by a newer release at its own request: the maker's
// archive is downloaded, its signature checked before anything is unpacked, and
// the library of the archive loaded in place of the old one.

#include "maps/raster/Lista_plugins.h"

#include "base/Archivos_temporales.h"
#include "base/Internet_ulx.h"
#include "base/Ziper.h"
#include "tracks/Claus_zarvo.h"
#include "tracks/Cripto_hash.h"

#include <filesystem>

namespace {

// The archive's last bytes sign the bytes before them.
bool Firma_Valida(const char* archivo, const DString& fichero_clave)
{
    const TClausZarvo_Publica claves(fichero_clave.c_str());
    return TCriptoHash(claves).Verifica_Fichero(archivo);
}

} // namespace

void TListaMapasPlugIn::Pon_Pregunta_Actualizacion(TPregunta pregunta)
{
    std::lock_guard l(bloqueo_);
    pregunta_ = pregunta;
}

void TListaMapasPlugIn::Pon_Servicio_Descarga(const DString& carpeta_url, const DString& fichero_clave)
{
    std::lock_guard l(bloqueo_);
    carpeta_url_ = carpeta_url;
    fichero_clave_ = fichero_clave;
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

bool TListaMapasPlugIn::Actualiza_PlugIn(const char* plugin, int32_t requerida, TMonitorProc* monitor,
                                         DString& error, bool comprobar)
{
    const TPlugInMapa cargado = PlugIn(Busca_PlugIn(plugin));
    if (cargado) {
        if (comprobar && cargado->version_priv != requerida) {
            error.Vacia();
            error << "VersionPriv local != mdb.version "
                  << " ( " << cargado->version_priv << "!=" << requerida << " )";
            return false;
        }
        if (!comprobar && cargado->version_priv >= requerida) return true;
    }
    DString url, clave;
    {
        std::lock_guard l(bloqueo_);
        url = carpeta_url_;
        clave = fichero_clave_;
    }
    if (url.Es_Vacia() || clave.Es_Vacia()) {
        error = "Plug-in downloads are not available";
        return false;
    }
    // Only a bare file name goes into the address and the folders.
    const DString nombre = TStringNomFitx(DString(plugin)).Nombre();
    const TStringNomFitx archivo = GestorTemporales.Nuevo_Archivo("zip");
    TInternetULX cliente;
    if (!cliente.Descarga_Fichero((url + nombre + ".zip").c_str(), archivo.c_str(), error, monitor)) {
        GestorTemporales.Borra_Archivo(archivo.c_str());
        return false;
    }
    if (!Firma_Valida(archivo.c_str(), clave)) {
        GestorTemporales.Borra_Archivo(archivo.c_str());
        error = "The downloaded file seems to be corrupted.";
        return false;
    }
    // The new library takes the old one's place (the program folder when none was
    // loaded). It is unpacked beside it first, so that a failure keeps the loaded
    // plug-in, and renamed over it, so that a map still open keeps the old file.
    TStringNomFitx destino;
    destino.Pon_Dir_Nombre(cargado ? TStringNomFitx(cargado->ruta).Directorio().c_str()
                                   : Retorna_Directorio_Exe().c_str(),
                           nombre.c_str());
    const std::string nuevo = destino.Std() + ".nuevo";
    const bool extraido = Descomprime_Archivo_Zip(archivo.c_str(), nombre.c_str(), nuevo.c_str());
    GestorTemporales.Borra_Archivo(archivo.c_str());
    std::error_code ec;
    if (extraido) std::filesystem::rename(nuevo, destino.c_str(), ec);
    if (!extraido || ec) {
        std::filesystem::remove(nuevo, ec);
        error = "Error unziping plugin file";
        return false;
    }
    if (cargado) Quita(cargado);
    const int indice = Carga_PlugIn(destino.c_str(), error);
    if (indice < 0) return false;
    if (comprobar && PlugIn(indice)->version_priv != requerida) {
        error = "VersionPriv web != mdb.version";
        return false;
    }
    return true;
}
