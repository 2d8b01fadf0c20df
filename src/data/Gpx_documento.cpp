#include "data/Gpx_documento.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Rect_double.h"
#include "base/Temps.h"
#include "base/Xml_ulx.h"
#include "coords/Punto_proy.h"

#include <cctype>
#include <cstring>

namespace {

constexpr const char* Espacio_GPX = "http://www.topografix.com/GPX/1/1";
constexpr const char* Separadores_Tiempo = "TZ:-";

TItemXML* Nuevo_Elemento(TItemXML& padre, const char* nombre)
{
    TItemXML* item = padre.Nuevo_Hijo(nombre);
    item->Atributo = false;
    return item;
}

void Pon_Grados(TItemXML& item, const char* nombre, double grados)
{
    DString texto;
    texto.Formatea("%.6f", grados);
    item.Anyade_Hijo_Valor(nombre, texto, true);
}

bool Es_Separador(char c)
{
    return c != '\0' && std::strchr(Separadores_Tiempo, c) != nullptr;
}

// The sixth part of a time text as the reader splits it (a run of separators
// between two parts is one break; the sixth part keeps the rest); null when the text
// has fewer parts.
const char* Parte_Segundos(const char* p)
{
    while (Es_Separador(*p)) p++;
    for (int parte = 0; parte < 5; parte++) {
        while (*p && !Es_Separador(*p)) p++;
        if (!*p) return nullptr;
        p++;
        if (parte < 4)
            while (Es_Separador(*p)) p++;
    }
    return *p ? p : nullptr;
}

bool Dos_Digitos(const char*& p, int& valor)
{
    if (!std::isdigit(static_cast<unsigned char>(p[0])) || !std::isdigit(static_cast<unsigned char>(p[1])))
        return false;
    valor = (p[0] - '0') * 10 + (p[1] - '0');
    p += 2;
    return true;
}

// Seconds of the zone offset (local minus UTC) that ends the seconds part, as in
// "09.750+02:00"; 0 when the part ends otherwise.
int Desfase_Segundos(const char* p)
{
    if (!p) return 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) p++;
    if ((*p == '.' || *p == ',') && std::isdigit(static_cast<unsigned char>(p[1])))
        for (p++; std::isdigit(static_cast<unsigned char>(*p));) p++;
    if (*p != '+' && *p != '-') return 0;
    const int signo = *p++ == '-' ? -1 : 1;
    int horas = 0, minutos = 0;
    if (!Dos_Digitos(p, horas)) return 0;
    if (*p == ':') p++;
    if (*p && !std::isspace(static_cast<unsigned char>(*p)) && !Dos_Digitos(p, minutos)) return 0;
    while (std::isspace(static_cast<unsigned char>(*p))) p++;
    if (*p || horas > 23 || minutos > 59) return 0;
    return signo * (horas * 3600 + minutos * 60);
}

} // namespace

void Pon_Atributos_Raiz_GPX(TItemXML& raiz)
{
    raiz.Anyade_Hijo_Valor("xmlns", Espacio_GPX, true);
    raiz.Anyade_Hijo_Valor("creator", "ZarvoGPS", true);
    raiz.Anyade_Hijo_Valor("version", "1.1", true);
    raiz.Anyade_Hijo_Valor("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance", true);
    DString ubicacion;
    ubicacion.Formatea("%s %s/gpx.xsd", Espacio_GPX, Espacio_GPX);
    raiz.Anyade_Hijo_Valor("xsi:schemaLocation", ubicacion, true);
}

void Pon_Metadatos_GPX(TItemXML& raiz, const TTempsUTC& tiempo, const TRectDouble& extension)
{
    Pon_Atributos_Raiz_GPX(raiz);
    TItemXML* metadatos = Nuevo_Elemento(raiz, "metadata");
    TItemXML* enlace = Nuevo_Elemento(*metadatos, "link");
    enlace->Anyade_Hijo_Valor("href", Config_Base().Maker_Web_Address.Valor(), true);
    enlace->Anyade_Hijo_Valor("text", Config_Base().Maker_Name.Valor(), false);
    if (!tiempo.Es_Nulo()) {
        DString texto;
        Texto_Tiempo_GPX(tiempo, texto);
        metadatos->Anyade_Hijo_Valor("time", texto, false);
    }
    TItemXML* limites = Nuevo_Elemento(*metadatos, "bounds");
    Pon_Grados(*limites, "maxlat", extension.top);
    Pon_Grados(*limites, "maxlon", extension.right);
    Pon_Grados(*limites, "minlat", extension.bottom);
    Pon_Grados(*limites, "minlon", extension.left);
}

void Pon_Metadatos_GPX(TItemXML& raiz, const TRectCoord& extension)
{
    double lon1, lat1, lon2, lat2;
    extension.Limites_Grados(lon1, lat1, lon2, lat2);
    TTempsUTC ahora;
    ahora.Ahora();
    Pon_Metadatos_GPX(raiz, ahora, TRectDouble(lon1, lon2, lat2, lat1));
}

void Texto_Tiempo_GPX(const TTempsUTC& tiempo, DString& out)
{
    out.Formatea("%d-%02d-%02dT%02d:%02d:%02dZ", tiempo.Anyo, tiempo.Mes, tiempo.Dia, tiempo.Hora, tiempo.Minuto,
                 static_cast<int>(tiempo.Segundos));
}

bool Lee_Tiempo_GPX(const char* texto, TTemps& tiempo)
{
    if (!texto || !tiempo.Lee_Texto(texto, Separadores_Tiempo)) return false;
    if (const int desfase = Desfase_Segundos(Parte_Segundos(texto))) tiempo.Suma_Segundos(-desfase);
    return true;
}
