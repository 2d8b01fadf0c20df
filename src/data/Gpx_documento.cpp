#include "data/Gpx_documento.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Rect_double.h"
#include "base/Temps.h"
#include "base/Xml_ulx.h"
#include "coords/Punto_proy.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* Espacio_GPX = "http://www.topografix.com/GPX/1/1";
constexpr const char* Separadores_Tiempo = "TZ:-";

// "%02d" of printf.
char* Dos_Cifras(char* p, int v)
{
    if (v < 0 || v > 99) return p + std::sprintf(p, "%02d", v);
    *p++ = char('0' + v / 10);
    *p++ = char('0' + v % 10);
    return p;
}

// One of Separadores_Tiempo, compared in place: it is asked of every character.
bool Es_Separador(char c)
{
    return c == 'T' || c == 'Z' || c == ':' || c == '-';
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

void Abre_Raiz_GPX(TEscritorXML& xml)
{
    xml.Abre("gpx");
    xml.Atributo("xmlns", Espacio_GPX);
    xml.Atributo("creator", "ZarvoGPS");
    xml.Atributo("version", "1.1");
    xml.Atributo("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    DString ubicacion;
    ubicacion.Formatea("%s %s/gpx.xsd", Espacio_GPX, Espacio_GPX);
    xml.Atributo("xsi:schemaLocation", ubicacion.Vista());
}

void Abre_Raiz_Metadatos_GPX(TEscritorXML& xml, const TTempsUTC& tiempo, const TRectDouble& extension)
{
    Abre_Raiz_GPX(xml);
    xml.Abre("metadata");
    xml.Abre("link");
    xml.Atributo("href", Config_Base().Maker_Web_Address.Valor().Vista());
    xml.Elemento("text", Config_Base().Maker_Name.Valor().Vista());
    xml.Cierra();
    if (!tiempo.Es_Nulo()) {
        char texto[Largo_Tiempo_GPX];
        xml.Elemento("time", Texto_Tiempo_GPX(tiempo, texto));
    }
    xml.Abre("bounds");
    TNumeroGPX n;
    xml.Atributo("maxlat", n.Fijo(extension.top, 6));
    xml.Atributo("maxlon", n.Fijo(extension.right, 6));
    xml.Atributo("minlat", n.Fijo(extension.bottom, 6));
    xml.Atributo("minlon", n.Fijo(extension.left, 6));
    xml.Cierra();
    xml.Cierra();
}

bool Graba_Fichero_GPX(const char* fichero, const TRectCoord& extension,
                       const std::function<void(TEscritorXML&)>& escribe, DString& error)
{
    double lon1, lat1, lon2, lat2;
    extension.Limites_Grados(lon1, lat1, lon2, lat2);
    TTempsUTC ahora;
    ahora.Ahora();
    return Graba_Fichero_XML(
        fichero,
        [&](TEscritorXML& xml) {
            Abre_Raiz_Metadatos_GPX(xml, ahora, TRectDouble(lon1, lon2, lat2, lat1));
            escribe(xml);
            xml.Cierra();
        },
        error);
}

bool Escribe_Documento_GPX(TFicheroULX& f, const std::function<void(TEscritorXML&)>& escribe)
{
    TEscritorXML xml(f);
    xml.Declaracion();
    Abre_Raiz_GPX(xml);
    escribe(xml);
    xml.Cierra();
    return xml.Termina();
}

std::string_view TNumeroGPX::Fijo(double valor, int decimales)
{
    const auto r = std::to_chars(texto_, texto_ + sizeof texto_, valor, std::chars_format::fixed, decimales);
    if (r.ec == std::errc()) return std::string_view(texto_, size_t(r.ptr - texto_));
    const int n = std::snprintf(texto_, sizeof texto_, "%.*f", decimales, valor);
    return std::string_view(texto_, size_t(std::clamp(n, 0, int(sizeof texto_) - 1)));
}

void Texto_Tiempo_GPX(const TTempsUTC& tiempo, DString& out)
{
    char texto[Largo_Tiempo_GPX];
    const std::string_view t = Texto_Tiempo_GPX(tiempo, texto);
    out.Asigna_N(t.data(), int(t.size()));
}

std::string_view Texto_Tiempo_GPX(const TTempsUTC& tiempo, char* buffer)
{
    char* p = std::to_chars(buffer, buffer + 12, int(tiempo.Anyo)).ptr;
    const int campos[] = {tiempo.Mes, tiempo.Dia, tiempo.Hora, tiempo.Minuto,
                          static_cast<int>(tiempo.Segundos)};
    const char separadores[] = "--T::";
    for (int i = 0; i < 5; i++) {
        *p++ = separadores[i];
        p = Dos_Cifras(p, campos[i]);
    }
    *p++ = 'Z';
    return std::string_view(buffer, size_t(p - buffer));
}

namespace {

// The common form "2024-07-03T08:00:00Z", four-figure year, read in place into the
// fields the general reading gives it; false for any other text.
bool Tiempo_Comun(const char* t, TTemps& tiempo)
{
    constexpr char Forma[] = "0000-00-00T00:00:00Z";
    for (size_t i = 0; i + 1 < sizeof Forma; i++) {
        const bool cifra = Forma[i] == '0';
        if (cifra ? t[i] < '0' || t[i] > '9' : t[i] != Forma[i]) return false;
    }
    if (t[sizeof Forma - 1] != '\0') return false;
    const auto dos = [t](int i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
    const int anyo = dos(0) * 100 + dos(2), mes = dos(5), dia = dos(8);
    // Years below 100 are completed, and days and months out of range refused, by
    // the general reading.
    if (anyo < 100 || mes < 1 || mes > 12 || dia < 1 || dia > 31) return false;
    tiempo.Anyo = anyo;
    tiempo.Mes = mes;
    tiempo.Dia = dia;
    tiempo.Hora = dos(11);
    tiempo.Minuto = dos(14);
    tiempo.Segundos = static_cast<float>(dos(17));
    return true;
}

} // namespace

bool Lee_Tiempo_GPX(const char* texto, TTemps& tiempo)
{
    if (texto && Tiempo_Comun(texto, tiempo)) return true;
    if (!texto || !tiempo.Lee_Texto(texto, Separadores_Tiempo)) return false;
    // An offset ends in a digit (or blanks after one): a text ending in "Z" has none.
    const size_t largo = std::strlen(texto);
    if (largo > 0 && texto[largo - 1] == 'Z') return true;
    if (const int desfase = Desfase_Segundos(Parte_Segundos(texto))) tiempo.Suma_Segundos(-desfase);
    return true;
}
