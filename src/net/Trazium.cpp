/*
 * Builds the addresses of the track-upload service from the configured host and uploads saved
 * flights to it. An upload is an FTP transfer followed by a web request that names the transferred
 * file, so both steps must use the same remote name. Names and the version text pass through
 * Codifica_DUD before they enter an address.
 */
#include "net/Trazium.h"

#include "app/settings/Config.h"
#include "app/settings/Version_zarvogps.h"
#include "base/Internet_ulx.h"
#include "net/Protocolo_dud.h"
#include "tracks/Vol_gps.h"

#include <filesystem>
#include <random>

DString Base_Trazium()
{
    return DString(("http://" + ConfigGPS->Trazium_Host.Valor().Std() + "/trazium/").c_str());
}

DString Consulta_Cliente_Trazium(int idioma)
{
    return DString(("version=" + Codifica_DUD(Version_Texto()) + "&lang=" + std::to_string(idioma)).c_str());
}

DString Url_Indice_Trazium(int idioma)
{
    return Base_Trazium() + "index2.dat?" + Consulta_Cliente_Trazium(idioma);
}

DString Base_Libro_Trazium(const char* nombre)
{
    std::string n(nombre ? nombre : "");
    // "alps.zip" gives "alps", while ".zip" stays whole because the match is at position 0. The
    // search respects case, so "ALPS.ZIP" is not cut.
    const size_t zip = n.find(".zip");
    if (zip != std::string::npos && zip > 0) n.resize(zip);
    return DString(n.c_str());
}

DString Url_Libro_Trazium(const char* nombre, int idioma, DString& base)
{
    base = Base_Libro_Trazium(nombre);
    return Base_Trazium() + Codifica_DUD(base.c_str()).c_str() + ".zip?" + Consulta_Cliente_Trazium(idioma);
}

DString Nombre_Remoto_Trazium(const char* local)
{
    std::random_device azar;
    // Each draw gives 32 bits. The first is widened before the shift, since shifting a 32-bit
    // value by 32 is undefined.
    const uint64_t n = (uint64_t(azar()) << 32) | azar();
    DString t;
    t.Formatea("%016llx_", static_cast<unsigned long long>(n));
    t += std::filesystem::path(local ? local : "").filename().string().c_str();
    return t;
}

DString Url_Aviso_Trazium(const char* remoto, const char* email)
{
    std::string url = "http://" + ConfigGPS->Trazium_Host.Valor().Std() + "/insertrazium.php?file=" + Codifica_DUD(remoto);
    if (email && *email) url += "&email2=" + Codifica_DUD(email);
    return DString(url.c_str());
}

bool Envia_Fichero_Trazium(const char* local, const char* remoto, const char* email, TMonitorProc* monitor,
                           DString& error, std::atomic<bool>* sin_cifrar)
{
    TInternetULX internet(ConfigGPS->Proxy_User.c_str(), ConfigGPS->Proxy_Password.c_str());
    TULXSesionFTP ftp;
    if (ConfigGPS->Trazium_FTP_Host.Valor().Es_Vacia()) {
        error = "No upload host";
        return false;
    }
    // Passive: in active mode the first process to reach the data port would get
    // the flight.
    if (!ftp.Conecta(internet, ConfigGPS->Trazium_FTP_Host.c_str(), ConfigGPS->Trazium_FTP_User.c_str(),
                     ConfigGPS->Trazium_FTP_Password.c_str(), error, true,
                     ConfigGPS->Trazium_FTP_TLS_Required.Valor()))
        return false;
    // Only ever set to true, so the caller must start it at false. It is set before the transfer
    // and therefore holds even when the upload then fails.
    if (sin_cifrar && !ftp.Cifrada()) *sin_cifrar = true;
    if (!ftp.Envia_Fichero(local, remoto, error, monitor)) return false;
    DString respuesta;
    // A failed notification makes the result false although the file is already on the server.
    return internet.Descarga_Texto(Url_Aviso_Trazium(remoto, email).c_str(), respuesta, error);
}

bool Guarda_IGC_Trazium(TVolGPS& vuelo, const char* fichero, DString& error)
{
    vuelo.Marca_Modificado();
    vuelo.Marca_Firma_Propia();
    // Emptied first because any text present after the save counts as a failure, including one
    // left by an earlier call.
    error.Vacia();
    return vuelo.Guarda_Como(TStringNomFitx(DString(fichero)), error, nullptr) && error.Es_Vacia();
}
