/*
 * Turns a catalogue entry and a zone into map files, exchanging plain text with the plug-in. The
 * plug-in returns its file names as one string and its orders as key=value lines;
 * Descarga_Con_PlugIn splits the first, turns away error pages and hands both to
 * Procesa_Respuesta_PlugIn. The vector of names runs through the steps and is rewritten in place,
 * with element 0 as the main file the elevation steps work on. Peticion_Descarga comes before the
 * download, Mueve_Ficheros after it.
 */
#include "net/Descarga_plugin.h"

#include "base/Internet_ulx.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Lista_plugins.h"
#include "net/Lista_mapas_descargar.h"
#include "terrain/Dem.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sstream>

namespace {

// Samples below this are holes.
constexpr double Umbral_Hueco = -9998.0;

// Reply keys: lines "key=value" split at the first "=", keys compared exactly.
std::string Clave(const char* respuesta, const std::string& clave)
{
    std::istringstream in(respuesta ? respuesta : "");
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        const size_t igual = l.find('=');
        // The first line with the key wins, and only its first "=" splits, so "DATUM=a=b" gives
        // "a=b". A missing key and an empty value look the same to the caller: both are empty
        // text.
        if (igual != std::string::npos && l.compare(0, igual, clave) == 0 && igual == clave.size())
            return l.substr(igual + 1);
    }
    return {};
}

bool Si(const std::string& v)
{
    return DString(v.c_str()).A_Entero() != 0;
}

std::string Con_Extension(const std::string& f, const char* ext)
{
    TStringNomFitx n(f.c_str());
    n.Cambia_Extension(ext);
    return n.c_str();
}

std::string Seis(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.6f", v);
    return b;
}

} // namespace

TDatosDownloadMap Peticion_Descarga(const TRectCoord& zona, double resolucion, int numero)
{
    // Value initialisation zeroes the block, so without a valid zone the limits and the centre
    // stay 0.
    TDatosDownloadMap p{};
    p.size = 64;
    if (zona.Es_Valido()) zona.Limites_Grados(p.lon1, p.lat1, p.lon2, p.lat2);
    p.lon_centro = (p.lon1 + p.lon2) / 2;
    p.lat_centro = (p.lat1 + p.lat2) / 2;
    p.escala = resolucion;
    p.contador = numero;
    return p;
}

DString Url_Estadistica(const char* servidor, const char* login, const TMapaDownload& m, const TRectCoord& zona,
                        int idioma, const char* version)
{
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    if (zona.Es_Valido()) zona.Limites_Grados(lon1, lat1, lon2, lat2);
    DString url(servidor);
    url << "/download/plugins/stats.php?login=" << login << "&mapa=" << m.IdMapa << "&rect=" << Seis(lon1).c_str()
        << "," << Seis(lat1).c_str() << "," << Seis(lon2).c_str() << "," << Seis(lat2).c_str() << "&lang=" << idioma
        << "&version=" << version;
    return url;
}

std::vector<std::string> Ficheros_PlugIn(const char* lista)
{
    std::vector<std::string> r;
    std::istringstream in(lista ? lista : "");
    std::string f;
    while (std::getline(in, f, ';'))
        if (!f.empty()) r.push_back(f);
    return r;
}

bool Procesa_Respuesta_PlugIn(std::vector<std::string>& ficheros, const char* respuesta, DString& error)
{
    // Everything below reads ficheros[0], so an empty list has to stop here.
    if (ficheros.empty()) {
        error = "No file was downloaded";
        return false;
    }
    bool ok = true;
    if (Si(Clave(respuesta, "IMPORTDEM"))) {
        const int datum = Lista_Datums().Busca_Datum(Clave(respuesta, "DATUM").c_str());
        TProyeccion proy;
        ok = proy.Lee_IMP(Clave(respuesta, "PROYECTION").c_str(), error);
        if (ok && datum >= 0) {
            Tdem dem(nullptr, nullptr);
            bool pide = false;
            const TStringNomFitx primero(ficheros[0].c_str());
            ok = dem.Importa(primero, pide, error, &proy, datum, nullptr);
            if (ok) {
                primero.Borra_Fichero();
                // The whole grid: its header and projection beside the samples.
                ficheros[0] = Con_Extension(ficheros[0], "HDR");
                ok = dem.Guarda_Como(TStringNomFitx(ficheros[0].c_str()), error, nullptr);
                if (ok) {
                    // The list must name the companions too, or Mueve_Ficheros would leave them
                    // behind: "x.bil" ends as x.HDR, x.PRJ and x.DEM.
                    ficheros.push_back(Con_Extension(ficheros[0], "PRJ"));
                    ficheros.push_back(Con_Extension(ficheros[0], "DEM"));
                }
            }
        }
    }
    // After an import ficheros[0] is already the new HDR file, so the holes are filled in the
    // converted grid.
    if (ok && Si(Clave(respuesta, "CLEANDEMHOLES"))) {
        Tdem dem(nullptr, nullptr);
        const TStringNomFitx primero(ficheros[0].c_str());
        ok = dem.Lee2(primero, error, true, false, nullptr) &&
             dem.Arregla_Agujeros(nullptr, Umbral_Hueco, error, nullptr);
        if (ok) {
            // Guarda_Datos is given no name, so the model has to carry its file first.
            dem.fichero = primero;
            ok = dem.Guarda_Datos(error, nullptr);
        }
    }
    return ok;
}

bool Descarga_Con_PlugIn(const TMapaDownload& m, TDatosDownloadMap& peticion, const char* temporal,
                         std::vector<std::string>& ficheros, DString& error)
{
    DString lista, respuesta;
    if (!ListaMapasPlugIn().Descarga_Mapa(m.DLLDownload, m.DLLDownloadParam, peticion, temporal, lista, nullptr, error,
                                          respuesta))
        return false;
    ficheros = Ficheros_PlugIn(lista);
    // An error page arrives as an ordinary file, so each one is checked before the import reads
    // the first.
    for (const std::string& f : ficheros)
        if (TInternetULX::Es_Pagina_Error(f.c_str())) {
            error = DString("File not found in the server: ") + TStringNomFitx(f.c_str()).Nombre().c_str();
            return false;
        }
    return Procesa_Respuesta_PlugIn(ficheros, respuesta, error);
}

void Mueve_Ficheros(std::vector<std::string>& ficheros, const char* elegido)
{
    const QFileInfo destino(QString::fromUtf8(elegido));
    for (std::string& f : ficheros) {
        const QFileInfo origen(QString::fromUtf8(f.c_str()));
        // Choosing /maps/alps.hdr for x.HDR and x.DEM gives /maps/alps.HDR and /maps/alps.DEM.
        // completeBaseName drops only the last suffix, so "a.b.hdr" keeps "a.b".
        QString nuevo = destino.absolutePath() + "/" + destino.completeBaseName();
        if (!origen.suffix().isEmpty()) nuevo += "." + origen.suffix();
        // Without this test a file already at its destination would be deleted by the next line.
        if (origen.absoluteFilePath() == QFileInfo(nuevo).absoluteFilePath()) continue;
        // QFile::copy refuses to overwrite, so an older file of that name goes first. The source
        // is deleted only once the copy has succeeded.
        QFile::remove(nuevo);
        if (QFile::copy(origen.absoluteFilePath(), nuevo)) QFile::remove(origen.absoluteFilePath());
        f = nuevo.toUtf8().constData();
    }
}
