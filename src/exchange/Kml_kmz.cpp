#include "exchange/Kml_kmz.h"

#include "base/Archivos_temporales.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Xml_ulx.h"
#include "base/Ziper.h"
#include "data/Avisos_lectura.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "exchange/Archivos_datos.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

constexpr int Datum_WGS84 = 0;
constexpr int Linea_Error_Crear = 51;
constexpr const char* Error_Coordenadas = "Error in <coordinates> tag";
constexpr const char* Error_Kmz = "Error unziping file doc.kml";

// The element's name without its namespace prefix ("kml:Placemark" is a Placemark).
bool Es(const TItemXML& item, const char* nombre)
{
    if (item.Es_Atributo()) return false;
    const char* n = item.Nombre.c_str();
    const char* dos_puntos = std::strrchr(n, ':');
    return std::strcmp(dos_puntos ? dos_puntos + 1 : n, nombre) == 0;
}

DString Texto_Hijo(const TItemXML& item, const char* nombre)
{
    for (int i = item.Primero(); i < item.Num_Hijos(); i++)
        if (Es(*item.Hijo(i), nombre)) return item.Hijo(i)->Valor;
    return {};
}

TPuntoCoord Posicion_Trabajo(const TPuntoKML& p)
{
    TPuntoCoord c{float(p.lon), float(p.lat)};
    c.Cambia_Datum(Datum_WGS84, -1);
    return c;
}

// What a placemark holds while its children are walked.
struct TLecturaPlacemark {
    std::unique_ptr<TVolGPS> track;
    bool hay_punto = false;
    TPuntoKML punto;
    bool hay_color = false;
    uint32_t color = 0;
};

// The walk of a document: the placemarks numbered in document order, so that a
// warning names the one it refuses, and the warnings.
struct TLecturaKML {
    std::unordered_map<const TItemXML*, int> numeros;
    TAvisosLectura avisos{"Placemark"};
    int placemark = 0;
    bool leido = false;

    void Numera(const TItemXML& item)
    {
        for (int i = item.Primero(); i < item.Num_Hijos(); i++) {
            const TItemXML& c = *item.Hijo(i);
            if (Es(c, "Placemark")) numeros[&c] = int(numeros.size()) + 1;
            else if (Es(c, "Folder") || Es(c, "Document")) Numera(c);
        }
    }
};

bool En_Globo(const TPuntoKML& p)
{
    return Grados_En_Globo(p.lon, p.lat);
}

bool Lee_Linea(const TItemXML& linea, TLecturaPlacemark& l, TLecturaKML& k, DString& error)
{
    for (int i = linea.Primero(); i < linea.Num_Hijos(); i++) {
        const TItemXML& c = *linea.Hijo(i);
        if (!Es(c, "coordinates")) continue;
        std::vector<TPuntoKML> puntos;
        if (!Lee_Coordenadas_KML(c.Valor.c_str(), puntos, error)) return false;
        for (const TPuntoKML& p : puntos) {
            if (!En_Globo(p)) {
                k.avisos.Anyade("coordinates of Placemark", k.placemark, Motivo_Aviso::Posicion);
                continue;
            }
            if (!l.track) l.track = std::make_unique<TVolGPS>(nullptr);
            auto* pv = new TPuntVol(l.track.get());
            pv->Posicion = Posicion_Trabajo(p);
            l.track->Anyadir_Punto(pv, -1, false);
        }
    }
    return true;
}

bool Lee_Geometria(const TItemXML& c, TLecturaPlacemark& l, TLecturaKML& k, DString& error)
{
    if (Es(c, "LineString")) return Lee_Linea(c, l, k, error);
    if (Es(c, "Point") && !l.hay_punto && c.Num_Hijos() > 0 && Es(*c.Hijo(0), "coordinates")) {
        std::vector<TPuntoKML> puntos;
        DString nada;
        if (Lee_Coordenadas_KML(c.Hijo(0)->Valor.c_str(), puntos, nada) && !puntos.empty()) {
            if (!En_Globo(puntos[0])) {
                k.avisos.Anyade(k.placemark, Motivo_Aviso::Posicion);
                return true;
            }
            l.hay_punto = true;
            l.punto = puntos[0];
        }
        return true;
    }
    // Other writers gather a path's lines in a multi-geometry.
    if (Es(c, "MultiGeometry"))
        for (int i = c.Primero(); i < c.Num_Hijos(); i++)
            if (!Lee_Geometria(*c.Hijo(i), l, k, error)) return false;
    return true;
}

void Lee_Estilo(const TItemXML& estilo, TLecturaPlacemark& l)
{
    for (int i = estilo.Primero(); i < estilo.Num_Hijos(); i++) {
        const TItemXML& c = *estilo.Hijo(i);
        if (Es(c, "LineStyle") && Lee_Color_KML(Texto_Hijo(c, "color").c_str(), l.color)) l.hay_color = true;
    }
}

void Inserta(VectorP<TElementoGPS>& elementos, TElementoGPS* e)
{
    e->Pon_Flag(Flag_Nuevo, true);
    elementos.Inserta(e);
}

// One placemark: a track when it has line coordinates (directly or inside a
// "MultiGeometry"), else a waypoint when it has a point, else nothing (null).
bool Lee_Placemark(const TItemXML& placemark, TElementoGPS*& elemento, TLecturaKML& k, DString& error)
{
    elemento = nullptr;
    k.placemark = k.numeros[&placemark];
    TLecturaPlacemark l;
    DString nombre;
    for (int i = placemark.Primero(); i < placemark.Num_Hijos(); i++) {
        const TItemXML& c = *placemark.Hijo(i);
        if (Es(c, "name")) nombre = c.Valor;
        else if (Es(c, "Style")) Lee_Estilo(c, l);
        else if (!Lee_Geometria(c, l, k, error)) return false;
    }
    if (l.track) {
        l.track->fichero = TStringNomFitx(nombre);
        if (l.hay_color) l.track->Color = l.color;
        l.track->Recalculate();
        elemento = l.track.release();
    } else if (l.hay_punto) {
        auto* b = new TBaliza(nullptr);
        b->coord = Posicion_Trabajo(l.punto);
        b->nombre = nombre;
        elemento = b;
    }
    if (elemento) k.leido = true;
    return true;
}

// A document or folder: its tracks in placemark order, then its waypoints as one set
// named nombre (only when there are some), then its folders, depth first; all
// appended to the list and marked new.
bool Lee_Contenedor(const TItemXML& contenedor, VectorP<TElementoGPS>& elementos, const char* nombre,
                    TLecturaKML& k, DString& error)
{
    auto set = std::make_unique<TBalizas>(nullptr);
    set->fichero = TStringNomFitx(nombre);
    for (int i = contenedor.Primero(); i < contenedor.Num_Hijos(); i++) {
        const TItemXML& c = *contenedor.Hijo(i);
        if (!Es(c, "Placemark")) continue;
        TElementoGPS* e = nullptr;
        if (!Lee_Placemark(c, e, k, error)) return false;
        if (auto* b = dynamic_cast<TBaliza*>(e)) {
            b->Pon_Padre(set.get());
            set->balizas.Inserta(b);
        } else if (e) {
            Inserta(elementos, e);
        }
    }
    if (set->Num_Balizas() > 0) {
        set->Recalcula_Extension();
        set->Marca_Guardado();
        Inserta(elementos, set.release());
    }
    for (int i = contenedor.Primero(); i < contenedor.Num_Hijos(); i++) {
        const TItemXML& c = *contenedor.Hijo(i);
        if (Es(c, "Folder") && !Lee_Contenedor(c, elementos, Texto_Hijo(c, "name").c_str(), k, error))
            return false;
    }
    return true;
}

} // namespace

bool Lee_Coordenadas_KML(const char* texto, std::vector<TPuntoKML>& puntos, DString& error)
{
    puntos.reserve(1000);
    const char* p = texto;
    while (*p) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
        if (!*p) break;
        const char* fin = p;
        while (*fin && *fin != ' ' && *fin != '\t' && *fin != '\r' && *fin != '\n') fin++;
        double v[3] = {0, 0, 0};
        int n = 0;
        for (const char* q = p; q < fin;) {
            const char* coma = q;
            while (coma < fin && *coma != ',') coma++;
            if (coma > q) {
                if (n < 3) v[n] = std::atof(std::string(q, coma).c_str());
                n++;
            }
            q = coma < fin ? coma + 1 : fin;
        }
        if (n < 2) {
            error = Error_Coordenadas;
            return false;
        }
        puntos.push_back({v[0], v[1], v[2]});
        p = fin;
    }
    return true;
}

bool Lee_KML(const char* fichero, const char* nombre_set, VectorP<TElementoGPS>& elementos, DString& error,
             TMonitorProc* monitor)
{
    if (!Admite_XML_Sin_DTD(fichero, error)) return false;
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("kml");
    if (!Lee_Fichero_XML(estado, fichero, raiz, error, monitor)) return false;
    const TItemXML* documento = &raiz;
    for (int i = raiz.Primero(); i < raiz.Num_Hijos(); i++)
        if (Es(*raiz.Hijo(i), "Document")) {
            documento = raiz.Hijo(i);
            break;
        }
    error.Vacia();
    TLecturaKML k;
    k.Numera(*documento);
    if (!Lee_Contenedor(*documento, elementos, nombre_set, k, error)) return false;
    // A document without placemarks opens empty; one whose placemarks were all
    // refused fails.
    return k.avisos.Termina(k.leido, error);
}

bool Lee_KMZ(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error,
             TMonitorProc* monitor)
{
    const TStringNomFitx temporal = GestorTemporales.Nuevo_Archivo("KML");
    bool ok = Descomprime_Archivo_Zip(fichero.c_str(), "doc.kml", temporal.c_str());
    if (!ok) error = Error_Kmz;
    else ok = Lee_KML(temporal.c_str(), fichero.c_str(), elementos, error, monitor);
    GestorTemporales.Borra_Archivo(temporal.c_str());
    return ok;
}

void Texto_Coordenada_KML(double lon, double lat, std::string& texto)
{
    TPuntoCoord c{float(lon), float(lat)};
    c.Cambia_Datum(-1, Datum_WGS84);
    char b[80];
    std::snprintf(b, sizeof b, "%.15f,%.15f,0 ", double(c.longitud), double(c.latitud));
    texto += b;
}

std::string Texto_Color_KML(uint32_t color)
{
    char b[16];
    std::snprintf(b, sizeof b, "%x", unsigned((color & 0xFFFFFF) | 0xFF000000u));
    return b;
}

bool Lee_Color_KML(const char* texto, uint32_t& color)
{
    char* fin = nullptr;
    const unsigned long v = std::strtoul(texto, &fin, 16);
    if (fin == texto) return false;
    color = uint32_t(v) & 0xFFFFFF;
    return true;
}

namespace {

void Placemark_Linea(TEscritorXML& xml, const char* nombre, const DString* descripcion, uint32_t color,
                     const std::string& coordenadas)
{
    xml.Abre("Placemark");
    xml.Elemento("name", nombre);
    if (descripcion) xml.Elemento("description", descripcion->Vista());
    xml.Abre("Style");
    xml.Abre("LineStyle");
    xml.Elemento("color", Texto_Color_KML(color));
    xml.Cierra();
    xml.Cierra();
    xml.Abre("LineString");
    xml.Elemento("tessellate", "1");
    xml.Elemento("coordinates", coordenadas);
    xml.Cierra();
    xml.Cierra();
}

void Escribe_Track(TEscritorXML& xml, TVolGPS& vol)
{
    std::string coordenadas;
    coordenadas.reserve(size_t(vol.Puntos.Num()) * 45);
    for (int i = 0; i < vol.Puntos.Num(); i++)
        if (vol.Puntos.Existe(i)) {
            const TPuntoCoord& p = vol.Puntos.Elem(i).Posicion;
            Texto_Coordenada_KML(p.longitud, p.latitud, coordenadas);
        }
    Placemark_Linea(xml, vol.fichero.Nombre_Sin_Ext().c_str(), &vol.Comentario, vol.Color, coordenadas);
}

// A waypoint set, or a route with its line after its waypoints.
void Escribe_Carpeta(TEscritorXML& xml, const TBalizasBase& set, const TRuta* ruta)
{
    xml.Abre("Folder");
    xml.Elemento("name", set.fichero.Nombre().Vista());
    std::string coordenadas;
    for (int i = set.Primera_Baliza(); i < set.Num_Balizas(); i++) {
        if (!set.Existe_Baliza(i)) continue;
        const TBaliza& b = set.Retorna_Baliza(i);
        Anyade_Placemark_Baliza(xml, b);
        Texto_Coordenada_KML(b.coord.longitud, b.coord.latitud, coordenadas);
    }
    if (ruta) Placemark_Linea(xml, ruta->fichero.Nombre_Sin_Ext().c_str(), nullptr, ruta->Color_Ruta, coordenadas);
    xml.Cierra();
}

} // namespace

void Anyade_Placemark_Baliza(TEscritorXML& xml, const TBaliza& baliza)
{
    std::string coordenada;
    Texto_Coordenada_KML(baliza.coord.longitud, baliza.coord.latitud, coordenada);
    xml.Abre("Placemark");
    xml.Elemento("name", baliza.nombre.Vista());
    xml.Elemento("description", baliza.descripcion.Vista());
    xml.Abre("Point");
    xml.Elemento("coordinates", coordenada);
    xml.Cierra();
    xml.Cierra();
}

bool Graba_KML(const char* fichero, const char* nombre_documento, VectorP<TElementoGPS>& elementos,
               DString& error)
{
    return Graba_Fichero_XML(
        fichero,
        [&](TEscritorXML& xml) {
            xml.Abre("kml");
            xml.Abre("Document");
            xml.Elemento("name", nombre_documento);
            for (int i = elementos.Primero(); i < elementos.Num(); i++) {
                if (!elementos.Existe(i)) continue;
                TElementoGPS* e = &elementos[i];
                if (auto* r = dynamic_cast<TRuta*>(e)) Escribe_Carpeta(xml, *r, r);
                else if (auto* b = dynamic_cast<TBalizas*>(e)) Escribe_Carpeta(xml, *b, nullptr);
                else if (auto* v = dynamic_cast<TVolGPS*>(e)) Escribe_Track(xml, *v);
            }
            xml.Cierra();
            xml.Cierra();
        },
        error);
}

bool Graba_KMZ(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos, DString& error)
{
    const TStringNomFitx temporal = GestorTemporales.Nuevo_Archivo("kml");
    // The writer would keep the empty file it replaces as a backup.
    std::remove(temporal.c_str());
    bool ok = Graba_KML(temporal.c_str(), fichero.Nombre().c_str(), elementos, error);
    if (ok && !Comprime_Archivo_Zip(fichero.c_str(), "doc.kml", temporal.c_str())) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_Error_Crear), {fichero.c_str()});
        ok = false;
    }
    GestorTemporales.Borra_Archivo(temporal.c_str());
    return ok;
}
