/*
 * Obtains elevation data for a zone by reading text and HTML answers from web servers and turning
 * the result into a model on disk. For NIMA data, Descarga widens the zone, Descarga_NIMA finds
 * the service through Pregunta_Servidor, sends the query, polls until Lee_Pagina_Lista accepts a
 * page and fetches the archive, and Importa_DTED converts it. The SRTM class passes the same calls
 * on to its inner downloader. The zone, the server address, the map folder and the result pointer
 * are members the caller fills before Descarga; progress comes back through monitor and
 * tamano_esperado.
 */
#include "net/Descargador_mapas.h"

#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Idioma_zarvogps.h"
#include "base/Ziper.h"
#include "net/Lista_mapas_descargar.h"
#include "terrain/Dem.h"

#include <QFile>

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

namespace {

// Language lines of section Mapas.
constexpr int Texto_Guardar_Como = 33, Texto_Error_Poll = 34, Texto_Error_Servidor = 35, Texto_Conectando = 36,
              Texto_Esperando = 38, Texto_Descripcion_Nima = 68;
// Line of section Pentaloc: the operation was cancelled.
constexpr int Texto_Cancelado = 81;
constexpr int Comanda_Dem_Nima = 311, Comanda_Dem_Srtm = 332;
constexpr int Tipo_Dialogo_Relieve = 23, Modo_Guardar = 4;
// The only sign that tells the ready page from a waiting page; it is searched with exact case.
constexpr char Listo[] = "Your file is now ready for download";

// The lines of a server answer: empty lines skipped, ";" starts a comment, blanks
// trimmed, "VOID" reads as empty.
std::vector<std::string> Lineas(const char* texto)
{
    std::vector<std::string> r;
    std::istringstream in(texto ? texto : "");
    std::string l;
    while (std::getline(in, l)) {
        // The comment is cut before trimming, so "VOID ; none" still reads as VOID. Blank and
        // comment lines take no index, while VOID keeps its place as an empty string: "a", ";x",
        // "VOID", "b" give three entries.
        const size_t c = l.find(';');
        if (c != std::string::npos) l.erase(c);
        const size_t a = l.find_first_not_of(" \t\r");
        if (a == std::string::npos) continue;
        l = l.substr(a, l.find_last_not_of(" \t\r") - a + 1);
        r.push_back(l == "VOID" ? std::string() : l);
    }
    return r;
}

std::string Seis(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%lf", v);
    return b;
}

// The text between the first a after desde and the next b.
std::string Entre(const std::string& s, size_t& desde, char a, char b)
{
    const size_t i = s.find(a, desde);
    if (i == std::string::npos) return {};
    const size_t j = s.find(b, i + 1);
    if (j == std::string::npos) return {};
    // Moves past the closing character only on success, so successive calls walk along the text; a
    // failed call leaves the position alone.
    desde = j + 1;
    return s.substr(i + 1, j - i - 1);
}

std::string Recorta(std::string s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

} // namespace

TDescargadorMapas::TDescargadorMapas()
    : internet(ConfigGPS ? ConfigGPS->Proxy_User.Valor().c_str() : nullptr,
               ConfigGPS ? ConfigGPS->Proxy_Password.Valor().c_str() : nullptr)
{
}

bool TDescargadorMapas::Pregunta_Servidor(const char* pagina, const char* producto, DString& direccion,
                                          DString& mensaje, DString& error)
{
    DString url = servidor;
    url << "/" << pagina << "?" << "&" << producto;
    DString respuesta, e;
    // An unset server address fails here without touching the network. The caller gets the general
    // language line, not the transport's own message in e.
    if (servidor.Es_Vacia() || !internet.Descarga_Texto(url, respuesta, e)) {
        error = IdiomaMapas.Texto(Texto_Error_Servidor);
        return false;
    }
    // By index, 1 is the service address, 2 a status and 3 a message; entry 0 is not used. The
    // size tests let a short answer read as empty text instead of running past the end.
    const std::vector<std::string> l = Lineas(respuesta);
    direccion = l.size() > 1 ? l[1].c_str() : "";
    mensaje = l.size() > 3 ? l[3].c_str() : "";
    // Status 1 means refusal, and the server's message becomes the error. The address and message
    // are already filled in by then.
    if (l.size() > 2 && DString(l[2].c_str()).A_Entero() == 1) {
        error = mensaje;
        return false;
    }
    return true;
}

// Builds the query already percent-encoded, so producto, nivel and salida must hold only
// characters that can stand in a query. For DTED the level and the output name are fixed, and
// nivel and salida are ignored.
DString Consulta_NIMA(const char* producto, const char* nivel, const char* salida, double izq, double abajo,
                      double der, double arriba)
{
    const bool dted = std::string(producto) == "DTED";
    std::string q = dted ? "inputpath=%2Fexport%2Fftp%2Fpub%2Fpioneer%2Fdted"
                         : "inputpath=%2Fexport%2Fftp%2Fpub%2Fpioneer%2Fcb10s00124+&exttype=1&intptype=1";
    q += std::string("&product=") + (dted ? "DTED" : producto);
    q += std::string("&data_level=") + (dted ? "D0" : nivel);
    q += "&relfile_output=y";
    // The service gets the centre as well as the edges: latitudes 40 to 42 and longitudes 1 to 4
    // give 41.000000 and 2.500000.
    q += "&centerlat=" + Seis((abajo + arriba) / 2) + "&centerlon=" + Seis((izq + der) / 2);
    q += "&compress_type=4&from_rast_roam=yes&enhntype=1&rpfscale=10M&pngclass=+&pngrelease=+";
    q += dted ? "&outtype=19" : "&outtype=5";
    q += "&nullvalue=-32767";
    q += std::string("&outputfile=") + (dted ? "aaaaaaaa" : salida);
    q += "&oldzoom=1&zoom=1&oldisize=301&imagex=301&imagey=301";
    q += "&top1=" + Seis(arriba) + "&left1=" + Seis(izq) + "&right1=" + Seis(der) + "&bottom1=" + Seis(abajo);
    q += "&Import=Area+Download";
    return DString(q.c_str());
}

DString Direccion_Espera(const char* pagina)
{
    const std::string s = pagina ? pagina : "";
    const size_t i = s.find("url=");
    if (i == std::string::npos) return DString();
    // The 4 skips "url=" itself. In a refresh tag holding url=/p?id=7 before the closing quote
    // this gives "/p?id=7"; without a quote the rest of the page is taken.
    const size_t j = s.find('"', i + 4);
    return DString(s.substr(i + 4, j == std::string::npos ? std::string::npos : j - i - 4).c_str());
}

bool Lee_Pagina_Lista(const char* pagina, TPaginaLista& lista)
{
    const std::string s = pagina ? pagina : "";
    size_t p = s.find(Listo);
    if (p == std::string::npos) return false;
    // The lower-case copy only serves to find "href" in any case. It changes byte for byte, so the
    // position found is also valid in s, where link and name keep their case.
    std::string bajo = s;
    for (char& c : bajo) c = char(std::tolower(static_cast<unsigned char>(c)));
    p = bajo.find("href", p);
    // A ready page without a link still returns true, which ends the polling with lista as it was.
    if (p == std::string::npos) return true;
    // The three reads depend on their order, each starting where the last ended. For
    // href="/d/a.zip">a.zip</a> (2.5) they give the link /d/a.zip, the name a.zip and 2500000
    // bytes.
    lista.enlace = Entre(s, p, '"', '"').c_str();
    lista.fichero = Recorta(Entre(s, p, '>', '<')).c_str();
    const double mb = DString(Entre(s, p, '(', ')').c_str()).A_Double();
    lista.tamano = int(mb * 1000000.0);
    return true;
}

bool TDescargadorMapas_NIMA_Generico::Descarga_NIMA(const char* pagina, DString& error, const char* producto,
                                                    const char* nivel, int numero, const double zona_grados[4],
                                                    DString& archivo)
{
    monitor.Texto = IdiomaMapas.Texto(Texto_Conectando);
    const double lon1 = zona_grados[0], lat1 = zona_grados[1], lon2 = zona_grados[2], lat2 = zona_grados[3];
    DString a, m;
    if (!Pregunta_Servidor(pagina, producto, a, m, error)) return false;
    DString salida("NimaData");
    salida << numero;
    DString url = a;
    url << "/muse-cgi-bin/rast_imp2.cgi?" << Consulta_NIMA(producto, nivel, salida, lon1, lat1, lon2, lat2);
    DString respuesta, e;
    if (!internet.Descarga_Texto(url, respuesta, e)) {
        error << " " << m;
        return false;
    }
    // This refusal comes as a normal page, so it must be caught before the loop takes it for a
    // waiting page.
    if (respuesta.Busca("Import Exceeded Output File Limit") > 0) {
        error = "Import Exceeded Output File Limit";
        return false;
    }
    TPaginaLista lista;
    // Each round follows the refresh address of the latest page, and n is the poll count shown to
    // the user. The loop ends with a ready page, a failed request or a cancel.
    for (int n = 1; !Lee_Pagina_Lista(respuesta, lista); n++) {
        const DString siguiente = Direccion_Espera(respuesta);
        // Blocks the calling thread between polls, so this must run on a worker and not on the
        // user-interface thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(espera_ms));
        DString t(IdiomaMapas.Texto(Texto_Esperando));
        t << n;
        monitor.Texto = t;
        if (!internet.Descarga_Texto(siguiente, respuesta, e)) {
            error = IdiomaMapas.Texto(Texto_Error_Poll);
            error << " (" << e << ")" << " " << m;
            return false;
        }
        // Cancelling is looked at once per round, after the wait and the request.
        if (monitor.Cancelado()) {
            error = IdiomaGPS.Texto(Texto_Cancelado);
            return false;
        }
    }
    tamano_esperado = lista.tamano;
    // The archive's name comes from the page: only its bare name is used.
    const DString nombre = Nombre_Cache_Seguro(lista.fichero);
    if (nombre.Es_Vacia()) {
        error = "Error: zipped file not found";
        return false;
    }
    monitor.Texto = "";
    archivo = carpeta_mapas;
    archivo << "/" << nombre;
    monitor.Pon_Total(lista.tamano);
    // The page's link is appended to the service address, so it is taken as a path on that
    // service.
    DString direccion = a;
    direccion << lista.enlace;
    // The page's size (to the tenth of a megabyte) bounds the archive.
    internet.Tamano_Esperado = lista.tamano;
    const bool ok = internet.Descarga_Fichero(direccion, archivo, error, &monitor);
    // Cleared on success and failure alike, because the same internet object serves later requests
    // whose size is unknown.
    internet.Tamano_Esperado = -1;
    if (!ok) {
        error << " " << m;
        return false;
    }
    return true;
}

void TDescargador_Dem_Nima::Zona_DTED(double& lon1, double& lat1, double& lon2, double& lat2)
{
    lon1 -= 0.5;
    lat1 -= 0.5;
    lon2 += 0.5;
    lat2 += 0.5;
    // trunc cuts towards zero, so negative values first go one degree down to move outwards: -1.2
    // becomes -1.7, then -2.7, then -2. A positive 2.3 becomes 1.8, then 1.
    if (lon1 < 0) lon1 -= 1;
    if (lat1 < 0) lat1 -= 1;
    lon1 = std::trunc(lon1);
    lat1 = std::trunc(lat1);
}

bool TDescargador_Dem_Nima::Descarga(DString& error)
{
    double g[4];
    zona.Limites_Grados(g[0], g[1], g[2], g[3]);
    // The corners come from single-precision points: kept to 1e-5 degrees (a metre).
    for (double& v : g) v = std::round(v * 1e5) / 1e5;
    // Depends on the rounding above: a 2.5 stored as 2.4999998 would be cut to 1 instead of 2,
    // ordering an extra degree.
    Zona_DTED(g[0], g[1], g[2], g[3]);
    // zona now holds the widened limits, so the caller sets it again before another Descarga.
    zona.Set_Grados(g[0], g[1], g[2], g[3]);
    DString archivo;
    if (!Descarga_NIMA(Pagina, error, "DTED", "D0", numero_descarga, g, archivo)) return false;
    return Importa_DTED(archivo, error);
}

bool TDescargador_Dem_Nima::Importa_DTED(const char* archivo, DString& error)
{
    if (!QFile::exists(QString::fromUtf8(archivo))) {
        error = "Error: zipped file not found";
        return false;
    }
    TStringNomFitx zip(archivo);
    TStringNomFitx resultado(zip);
    const int punto = resultado.Busca_Caracter_Ultimo('.');
    const int barra = resultado.Busca_Caracter_Ultimo('/');
    // Only a dot after the last slash is an extension: "/m.d/abc.zip" gives "/m.d/abc", while
    // "/m.d/abc" stays whole.
    if (punto > barra) resultado = DString(resultado.Vista().substr(0, size_t(punto)));
    if (!Descomprime_Archivo_Zip(zip, resultado.Nombre(), resultado)) {
        error = "Error: Sorry, there is not a map avaible for this ZONE.";
        return false;
    }
    TStringNomFitx propuesta;
    propuesta.Pon_Dir_Nombre(ConfigGPS->Relieves.Valor().c_str(), resultado.Nombre());
    propuesta.Cambia_Extension("HDR");
    DString elegido = propuesta;
    if (Pregunta_Nombre_Archivo(Tipo_Dialogo_Relieve, elegido, Modo_Guardar, IdiomaMapas.Texto(Texto_Guardar_Como))) {
        TStringNomFitx destino(elegido.c_str());
        // The dialog proposes the final HDR name, but what is copied here is still the raw data,
        // hence FIL. If the user declines or the copy fails, the import goes on from the extracted
        // file.
        destino.Cambia_Extension("FIL");
        if (destino.Compara_Sin_Mayusculas(resultado) != 0 &&
            QFile::copy(QString::fromUtf8(resultado.c_str()), QString::fromUtf8(destino.c_str()))) {
            resultado.Borra_Fichero();
            resultado = destino;
        }
    }
    Tdem dem(nullptr, nullptr);
    bool proyeccion = false;
    if (!dem.Importa(resultado, proyeccion, error, nullptr, 0, nullptr)) return false;
    // The samples are in memory now, so the raw file can go; its name then serves for the model.
    resultado.Borra_Fichero();
    resultado.Cambia_Extension("HDR");
    // The whole model: header, projection and samples.
    if (!dem.Guarda_Como(resultado, error, nullptr)) return false;
    // The archive is deleted only after the model is saved, so a failed import leaves it on disk.
    zip.Borra_Fichero();
    if (fichero_resultado) *fichero_resultado = resultado;
    return true;
}

void TDescargador_Dem_Nima::Descripcion(DString& texto, bool&, const TRectCoord&)
{
    texto = IdiomaMapas.Texto(Texto_Descripcion_Nima);
}

void TDescargador_Dem_Nima::Titulo(DString& texto)
{
    Nombre_Comanda(Comanda_Dem_Nima, texto);
}

bool TDescargador_SRTM::Descarga(DString& error)
{
    hgt_.zona = zona;
    hgt_.monitor = &monitor;
    if (!hgt_.Descarga(error)) return false;
    if (fichero_resultado) *fichero_resultado = hgt_.fichero;
    return true;
}

void TDescargador_SRTM::Descripcion(DString& texto, bool& disponible, const TRectCoord& r)
{
    hgt_.Descripcion(texto);
    // Only ever clears the flag, so the caller must start it as true.
    if (!hgt_.Cubre_Zona(r)) disponible = false;
}

void TDescargador_SRTM::Titulo(DString& texto)
{
    Nombre_Comanda(Comanda_Dem_Srtm, texto);
}

void TDescargador_SRTM::Enlaces(DString& l1, DString& l2, DString& l3)
{
    // The base empties all three first, so l2 and l3 stay empty here.
    TDescargadorMapas::Enlaces(l1, l2, l3);
    if (ConfigGPS) hgt_.Direccion_Fuente(l1);
}
