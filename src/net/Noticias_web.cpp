/*
 * Turns the key=value answers of two web services into notices with a title, texts and links. Each
 * builder reads the answer into a dictionary, returns false when there is nothing to announce, and
 * otherwise overwrites the notice and adds its lines in display order. Messages from the answer
 * stay plain text, while an address or channel must pass a check before it becomes a link.
 */
#include "net/Noticias_web.h"

#include "base/Diccionario_ulx.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double Duracion_Version_s = 20;
constexpr double Duracion_Broadcast_s = 200;
constexpr char Enlace_Opciones[] = "vmaq://ZarvoGPS.Exec(501);";

TLineaNoticia Enlace(const char* texto, const DString& enlace, bool derecha = false)
{
    return TLineaNoticia{DString(texto), enlace, derecha};
}

TLineaNoticia Texto(const DString& texto)
{
    return TLineaNoticia{texto, DString(), false};
}

bool Es_Web(const DString& url)
{
    return url.Compara_N("http://", 7) == 0 || url.Compara_N("https://", 8) == 0;
}

} // namespace

int Version_Ofrecida(const char* respuesta)
{
    TDiccionarioULX d;
    d.Lee_De_Texto(respuesta ? respuesta : "");
    const double v = std::strtod(d.Valor("RecentPCVersion").c_str(), nullptr);
    // A missing or unreadable number parses as 0, so it offers nothing to a positive current
    // version. The bound of 2e9 keeps the rounded value inside an int; "5120.6" gives 5121.
    return std::isfinite(v) && std::fabs(v) < 2e9 ? int(std::lround(v)) : 0;
}

bool Noticia_Version(const char* respuesta, int version_actual, TNoticia& noticia)
{
    if (Version_Ofrecida(respuesta) <= version_actual) return false;
    TDiccionarioULX d;
    d.Lee_De_Texto(respuesta);
    noticia = TNoticia{DString("New Version!"), Duracion_Version_s, DString("symbols/internal/zarvogps.ico"), {}};
    noticia.lineas.push_back(Enlace("Opciones", DString(Enlace_Opciones), true));
    const DString mensaje = d.Valor("VersionMessage");
    if (!mensaje.Es_Vacia()) noticia.lineas.push_back(Texto(mensaje));
    const DString descarga = d.Valor("PCDownloadURL");
    if (Es_Web(descarga))
        noticia.lineas.push_back(Enlace("Download New Version", DString(Prefijo_Instalador) + descarga.c_str()));
    const DString novedades = d.Valor("WebRecentNews");
    if (Es_Web(novedades)) noticia.lineas.push_back(Enlace("See new features", novedades));
    return true;
}

bool Canal_Valido(const DString& canal)
{
    // An empty channel passes too: its link then calls Exec(258) without a second argument.
    for (const char* p = canal.c_str(); *p; p++)
        if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '-' && *p != '_') return false;
    return true;
}

bool Noticia_Broadcast(const char* respuesta, TNoticia& noticia)
{
    TDiccionarioULX d;
    d.Lee_De_Texto(respuesta ? respuesta : "");
    const DString mensaje = d.Valor("BroadMsg");
    if (mensaje.Es_Vacia()) return false;
    noticia = TNoticia{DString("Broadcast Starts!"), Duracion_Broadcast_s, d.Valor("Icono"), {}};
    noticia.lineas.push_back(Enlace("Opciones", DString(Enlace_Opciones), true));
    noticia.lineas.push_back(Texto(mensaje));
    // The channel goes into script source: only a plain name may.
    const DString canal = d.Valor("Canal");
    if (Canal_Valido(canal)) {
        DString script = "vmaq://ZarvoGPS.Exec(258";
        if (!canal.Es_Vacia()) script << ",\"" << canal.c_str() << "\"";
        script << ");";
        noticia.lineas.push_back(Enlace("Start Broadcast view", script));
    }
    return true;
}
