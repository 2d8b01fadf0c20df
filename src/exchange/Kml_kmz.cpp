/*
 * Reads KML and KMZ documents into tracks and waypoint sets and writes sets, routes and tracks
 * back. Reading parses the whole file into a tree, numbers its placemarks, then walks it folder by
 * folder; each placemark gathers its geometry, style and texts in a TLecturaPlacemark before it
 * becomes an element. TLecturaKML carries the numbering and the warnings through the walk.
 * Malformed line or track coordinates stop the reading, while points off the globe only give a
 * warning. A KMZ goes through a temporary KML in both directions, and positions change between
 * WGS84 and datum -1 on the way.
 */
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
#include "data/Gpx_documento.h"
#include "data/Ruta.h"
#include "drawing/Colores_idc.h"
#include "exchange/Archivos_datos.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

constexpr int Datum_WGS84 = 0;
constexpr int Linea_Error_Crear = 51;
constexpr const char* Error_Coordenadas = "Error in <coordinates> tag";
constexpr const char* Error_Kmz = "Error unziping file doc.kml";
constexpr const char* Espacio_KML = "http://www.opengis.net/kml/2.2";
constexpr const char* Espacio_GX = "http://www.google.com/kml/ext/2.2";

// The element's name without its namespace prefix ("kml:Placemark" is a Placemark).
bool Es(const TItemXML& item, const char* nombre)
{
    // An attribute called "name" must not be taken for a <name> element.
    if (item.Es_Atributo()) return false;
    const char* n = item.Nombre.c_str();
    const char* dos_puntos = std::strrchr(n, ':');
    return std::strcmp(dos_puntos ? dos_puntos + 1 : n, nombre) == 0;
}

// Looks at direct children only and returns the first match. The pointer leads into the parsed
// tree and lives no longer than it.
const TItemXML* Hijo(const TItemXML& item, const char* nombre)
{
    for (int i = item.Primero(); i < item.Num_Hijos(); i++)
        if (Es(*item.Hijo(i), nombre)) return item.Hijo(i);
    return nullptr;
}

DString Texto_Hijo(const TItemXML& item, const char* nombre)
{
    const TItemXML* h = Hijo(item, nombre);
    // A missing child and an empty one look the same to the caller.
    return h ? h->Valor : DString();
}

TPuntoCoord Posicion_Trabajo(const TPuntoKML& p)
{
    // The degrees are narrowed to float before the datum change. Callers test the range first with
    // En_Globo, on the full doubles.
    TPuntoCoord c{float(p.lon), float(p.lat)};
    c.Cambia_Datum(Datum_WGS84, -1);
    return c;
}

// The time of a "when" text; unset when it is none.
TTemps Lee_Cuando(const DString& texto)
{
    TTemps t;
    return Lee_Tiempo_GPX(texto.c_str(), t) ? t : TTemps();
}

// What a placemark holds while its children are walked.
struct TLecturaPlacemark {
    std::unique_ptr<TVolGPS> track;
    // Lines and timed tracks read so far: each after the first is a piece of its own.
    int lineas = 0;
    // Set by the first usable point of the placemark; later points are then passed over.
    bool hay_punto = false;
    TPuntoKML punto;
    // The colour below counts only when this is set, as 0 is a colour too.
    bool hay_color = false;
    uint32_t color = 0;
    DString descripcion;
    TTemps cuando;
};

// The walk of a document: the placemarks numbered in document order, so that a
// warning names the one it refuses, and the warnings.
struct TLecturaKML {
    // Keyed by node address, so the tree must stay unchanged until the walk ends.
    std::unordered_map<const TItemXML*, int> numeros;
    TAvisosLectura avisos{"Placemark"};
    int placemark = 0;
    // True once a placemark has given an element; it tells Termina whether anything was read at
    // all.
    bool leido = false;

    // Runs before the reading because Lee_Contenedor takes a container's own placemarks ahead of
    // its folders, which need not be the order in the document.
    void Numera(const TItemXML& item)
    {
        for (int i = item.Primero(); i < item.Num_Hijos(); i++) {
            const TItemXML& c = *item.Hijo(i);
            // The right side is evaluated first, so the size does not yet count the new entry: the
            // first placemark gets 0 + 1 = 1.
            if (Es(c, "Placemark")) numeros[&c] = int(numeros.size()) + 1;
            else if (Es(c, "Folder") || Es(c, "Document")) Numera(c);
        }
    }
};

bool En_Globo(const TPuntoKML& p)
{
    return Grados_En_Globo(p.lon, p.lat);
}

// An altitude given that no ground or flight can have is dropped with a warning; the
// position stays.
bool Con_Altitud(const TPuntoKML& p, TLecturaKML& k)
{
    if (!p.con_altitud) return false;
    if (Altitud_En_Rango(p.alt)) return true;
    k.avisos.Anyade("altitude of Placemark", k.placemark, Motivo_Aviso::Rango);
    return false;
}

// Appends a line's points to the placemark's track, with the times given (null: none);
// points off the globe are refused with a warning.
void Anyade_Linea(TLecturaPlacemark& l, const std::vector<TPuntoKML>& puntos,
                  const std::vector<TTemps>* horas, TLecturaKML& k)
{
    // A second line starts a new piece only when points are already there. If the first line's
    // points were all refused, the track is still null and the second line simply begins it.
    const bool pieza_nueva = l.lineas++ > 0 && l.track && l.track->Puntos.Num() > 0;
    bool primero = true;
    for (size_t i = 0; i < puntos.size(); i++) {
        if (!En_Globo(puntos[i])) {
            k.avisos.Anyade("coordinates of Placemark", k.placemark, Motivo_Aviso::Posicion);
            continue;
        }
        // The track is made at the first accepted point, so a line whose points are all refused
        // leaves it null and the placemark can still become a waypoint.
        if (!l.track) l.track = std::make_unique<TVolGPS>(nullptr);
        auto* pv = new TPuntVol(l.track.get());
        pv->Posicion = Posicion_Trabajo(puntos[i]);
        if (Con_Altitud(puntos[i], k)) pv->Altitud_GPS = float(puntos[i].alt);
        // The index counts refused points too, which keeps the later times with their own points.
        // Points beyond the last time stay without one.
        if (horas && i < horas->size()) pv->Hora = (*horas)[i];
        // The flag drops at the first accepted point, not the first one listed, so the break
        // between pieces survives when a line begins with a refused point.
        if (std::exchange(primero, false) && pieza_nueva) {
            pv->Tramo().Color = Color_Basico_Siguiente_No_Blanco().color;
            pv->Conectado = 0;
        }
        l.track->Anyadir_Punto(pv, -1, false);
    }
}

bool Lee_Linea(const TItemXML& linea, TLecturaPlacemark& l, TLecturaKML& k, DString& error)
{
    for (int i = linea.Primero(); i < linea.Num_Hijos(); i++) {
        const TItemXML& c = *linea.Hijo(i);
        if (!Es(c, "coordinates")) continue;
        std::vector<TPuntoKML> puntos;
        // A tuple that does not parse fails the whole document, unlike a point off the globe,
        // which Anyade_Linea leaves out.
        if (!Lee_Coordenadas_KML(c.Valor.c_str(), puntos, error)) return false;
        Anyade_Linea(l, puntos, nullptr, k);
    }
    return true;
}

// A timed track: its "when" texts and its "gx:coord" tuples ("lon lat [alt]"), paired
// in order.
bool Lee_Track_Gx(const TItemXML& track, TLecturaPlacemark& l, TLecturaKML& k, DString& error)
{
    std::vector<TTemps> horas;
    std::vector<TPuntoKML> puntos;
    for (int i = track.Primero(); i < track.Num_Hijos(); i++) {
        const TItemXML& c = *track.Hijo(i);
        if (Es(c, "when")) {
            // A time that does not read is still added, unset, or every later time would slip to
            // the wrong point.
            horas.push_back(Lee_Cuando(c.Valor));
        } else if (Es(c, "coord")) {
            std::string tupla(c.Valor.Vista());
            // Commas let the common tuple parser read this form: "2.1 41.4 120" becomes
            // "2.1,41.4,120". Doubled blanks leave empty parts, which that parser skips.
            std::replace(tupla.begin(), tupla.end(), ' ', ',');
            std::vector<TPuntoKML> uno;
            if (!Lee_Coordenadas_KML(tupla.c_str(), uno, error)) return false;
            // A tab or line break inside the text would still split it into several tuples, and an
            // empty text gives none; either would upset the pairing with the times.
            if (uno.size() != 1) {
                error = Error_Coordenadas;
                return false;
            }
            puntos.push_back(uno[0]);
        }
    }
    Anyade_Linea(l, puntos, &horas, k);
    return true;
}

bool Lee_Geometria(const TItemXML& c, TLecturaPlacemark& l, TLecturaKML& k, DString& error)
{
    // Returns false only for malformed line or track coordinates. Elements of other kinds give
    // true, so the placemark's unknown children are ignored.
    if (Es(c, "LineString")) return Lee_Linea(c, l, k, error);
    if (Es(c, "Track")) return Lee_Track_Gx(c, l, k, error);
    if (Es(c, "Point") && !l.hay_punto) {
        const TItemXML* coordenadas = Hijo(c, "coordinates");
        std::vector<TPuntoKML> puntos;
        DString nada;
        // A point that does not parse is passed over and its error text dropped, so it does not
        // stop the document.
        if (coordenadas && Lee_Coordenadas_KML(coordenadas->Valor.c_str(), puntos, nada) && !puntos.empty()) {
            if (!En_Globo(puntos[0])) {
                k.avisos.Anyade(k.placemark, Motivo_Aviso::Posicion);
                return true;
            }
            l.hay_punto = true;
            l.punto = puntos[0];
        }
        return true;
    }
    // Other writers gather a path's lines in a multi-geometry, its pieces in a
    // multi-track.
    if (Es(c, "MultiGeometry") || Es(c, "MultiTrack"))
        for (int i = c.Primero(); i < c.Num_Hijos(); i++)
            if (!Lee_Geometria(*c.Hijo(i), l, k, error)) return false;
    return true;
}

void Lee_Estilo(const TItemXML& estilo, TLecturaPlacemark& l)
{
    for (int i = estilo.Primero(); i < estilo.Num_Hijos(); i++) {
        const TItemXML& c = *estilo.Hijo(i);
        // Lee_Color_KML leaves the colour alone when the text has no hexadecimal digits, so an
        // earlier readable one is kept; with several, the last wins.
        if (Es(c, "LineStyle") && Lee_Color_KML(Texto_Hijo(c, "color").c_str(), l.color)) l.hay_color = true;
    }
}

void Inserta(VectorP<TElementoGPS>& elementos, TElementoGPS* e)
{
    e->Pon_Flag(Flag_Nuevo, true);
    elementos.Inserta(e);
}

// One placemark: a track when it has line or timed-track coordinates (directly or
// inside a multi-geometry or multi-track), else a waypoint when it has a point, else
// nothing (null).
bool Lee_Placemark(const TItemXML& placemark, TElementoGPS*& elemento, TLecturaKML& k, DString& error)
{
    elemento = nullptr;
    // Numera visits every placemark that Lee_Contenedor can reach, so the lookup finds an entry
    // and does not add one with number 0.
    k.placemark = k.numeros[&placemark];
    TLecturaPlacemark l;
    DString nombre;
    for (int i = placemark.Primero(); i < placemark.Num_Hijos(); i++) {
        const TItemXML& c = *placemark.Hijo(i);
        if (Es(c, "name")) nombre = c.Valor;
        else if (Es(c, "description"))
            l.descripcion = c.Valor;
        else if (Es(c, "TimeStamp"))
            l.cuando = Lee_Cuando(Texto_Hijo(c, "when"));
        else if (Es(c, "Style")) Lee_Estilo(c, l);
        else if (!Lee_Geometria(c, l, k, error)) return false;
    }
    // Line geometry wins over a point in the same placemark, and the point is then dropped.
    if (l.track) {
        l.track->fichero = TStringNomFitx(nombre);
        l.track->Comentario = l.descripcion;
        if (l.hay_color) l.track->Color = l.color;
        l.track->Recalculate();
        // Ownership passes to the caller as a raw pointer; until here an early return frees the
        // track.
        elemento = l.track.release();
    } else if (l.hay_punto) {
        auto* b = new TBaliza(nullptr);
        b->coord = Posicion_Trabajo(l.punto);
        if (Con_Altitud(l.punto, k)) b->altitud = Altitud_Leida(l.punto.alt);
        b->nombre = nombre;
        b->descripcion = l.descripcion;
        b->fecha = l.cuando;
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
    // Held by this pointer until it joins the list, so the set is freed when it stays empty or a
    // placemark fails. Tracks already inserted remain in the caller's list even when the result is
    // false.
    auto set = std::make_unique<TBalizas>(nullptr);
    set->fichero = TStringNomFitx(nombre);
    for (int i = contenedor.Primero(); i < contenedor.Num_Hijos(); i++) {
        const TItemXML& c = *contenedor.Hijo(i);
        if (!Es(c, "Placemark")) continue;
        TElementoGPS* e = nullptr;
        if (!Lee_Placemark(c, e, k, error)) return false;
        // The cast of a null pointer gives null, so a placemark without geometry passes both
        // branches.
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
        // Empty parts between commas are skipped and not counted: "2.1,41.4,120" gives n = 3,
        // "2.1,41.4," gives 2. Parts after the third are counted but not stored.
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
        // The altitude flag comes from the count, which tells a given height of 0 from none.
        puntos.push_back({v[0], v[1], v[2], n >= 3});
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
    // The first Document is the container to walk; a file with placemarks directly under its root
    // is read from the root itself.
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
    // Only the entry named doc.kml is read. The temporary file is deleted on success and on
    // failure alike, and the set is named after the KMZ, not after that file.
    bool ok = Descomprime_Archivo_Zip(fichero.c_str(), "doc.kml", temporal.c_str());
    if (!ok) error = Error_Kmz;
    else ok = Lee_KML(temporal.c_str(), fichero.c_str(), elementos, error, monitor);
    GestorTemporales.Borra_Archivo(temporal.c_str());
    return ok;
}

void Texto_Coordenada_KML(double lon, double lat, double alt, bool con_altitud, std::string& texto)
{
    // The opposite of Posicion_Trabajo: from datum -1 to WGS84, longitude first. The text is
    // appended with a closing blank, which separates the tuples of a line.
    TPuntoCoord c{float(lon), float(lat)};
    c.Cambia_Datum(-1, Datum_WGS84);
    char b[120];
    if (con_altitud)
        std::snprintf(b, sizeof b, "%.15f,%.15f,%.1f ", double(c.longitud), double(c.latitud), alt);
    else
        std::snprintf(b, sizeof b, "%.15f,%.15f ", double(c.longitud), double(c.latitud));
    texto += b;
}

std::string Texto_Color_KML(uint32_t color)
{
    char b[16];
    // The forced top byte makes the colour opaque and also guarantees eight digits, as %x writes
    // no leading zeros: 0x0000FF gives "ff0000ff".
    std::snprintf(b, sizeof b, "%x", unsigned((color & 0xFFFFFF) | 0xFF000000u));
    return b;
}

bool Lee_Color_KML(const char* texto, uint32_t& color)
{
    char* fin = nullptr;
    const unsigned long v = std::strtoul(texto, &fin, 16);
    if (fin == texto) return false;
    // The top byte, the opacity, is dropped: "7f0000ff" gives 0x0000FF.
    color = uint32_t(v) & 0xFFFFFF;
    return true;
}

namespace {

// Altitudes are above the sea when there are any; a line without them lies on the
// ground.
void Modo_Altitud(TEscritorXML& xml, bool con_altitud)
{
    xml.Elemento("altitudeMode", con_altitud ? "absolute" : "clampToGround");
}

// Closes the style but leaves the Placemark open for the geometry, so the caller must close it
// with one more Cierra.
void Abre_Placemark_Linea(TEscritorXML& xml, const char* nombre, const DString* descripcion, uint32_t color)
{
    xml.Abre("Placemark");
    xml.Elemento("name", nombre);
    if (descripcion) xml.Elemento("description", descripcion->Vista());
    xml.Abre("Style");
    xml.Abre("LineStyle");
    xml.Elemento("color", Texto_Color_KML(color));
    xml.Cierra();
    xml.Cierra();
}

void Escribe_Linea(TEscritorXML& xml, bool con_altitud, const std::string& coordenadas)
{
    xml.Abre("LineString");
    xml.Elemento("tessellate", "1");
    Modo_Altitud(xml, con_altitud);
    xml.Elemento("coordinates", coordenadas);
    xml.Cierra();
}

// The points of a track in its pieces: [primero, ultimo] each.
std::vector<std::pair<int, int>> Piezas(const TVolGPS& vol)
{
    std::vector<std::pair<int, int>> piezas;
    for (int i = 0; i < vol.Puntos.Num();) {
        // The end is held to the last index, and the step below moves at least one point on, so
        // the loop ends whatever Busca_Fin_Tramo returns. With 5 points and a first piece ending
        // at 2, the pieces are (0, 2) and (3, 4).
        const int fin = std::min(vol.Busca_Fin_Tramo(i), vol.Puntos.Num() - 1);
        piezas.emplace_back(i, fin);
        i = std::max(fin, i) + 1;
    }
    return piezas;
}

// A piece of a track whose every point has a time: "when" and "gx:coord" per point.
void Escribe_Pieza_Gx(TEscritorXML& xml, const TVolGPS& vol, int primero, int ultimo, bool con_altitud)
{
    xml.Abre("gx:Track");
    Modo_Altitud(xml, con_altitud);
    char hora[Largo_Tiempo_GPX];
    // All times come first, then all positions. Both loops skip the same missing points, so the
    // nth time belongs to the nth position, which is how Lee_Track_Gx pairs them.
    for (int i = primero; i <= ultimo; i++)
        if (vol.Puntos.Existe(i)) xml.Elemento("when", Texto_Tiempo_GPX(vol.Puntos.Elem(i).Hora, hora));
    for (int i = primero; i <= ultimo; i++) {
        if (!vol.Puntos.Existe(i)) continue;
        const TPuntVol& p = vol.Puntos.Elem(i);
        std::string tupla;
        Texto_Coordenada_KML(p.Posicion.longitud, p.Posicion.latitud, p.Retorna_Altitud(),
                             p.Tiene_Altitudes(), tupla);
        // The closing blank goes before the commas turn into blanks: "2.1,41.4,120.0 " ends as
        // "2.1 41.4 120.0".
        tupla.pop_back();
        std::replace(tupla.begin(), tupla.end(), ',', ' ');
        xml.Elemento("gx:coord", tupla);
    }
    xml.Cierra();
}

void Escribe_Pieza_Linea(TEscritorXML& xml, const TVolGPS& vol, int primero, int ultimo, bool con_altitud)
{
    std::string coordenadas;
    coordenadas.reserve(size_t(ultimo - primero + 1) * 45);
    for (int i = primero; i <= ultimo; i++) {
        if (!vol.Puntos.Existe(i)) continue;
        const TPuntVol& p = vol.Puntos.Elem(i);
        Texto_Coordenada_KML(p.Posicion.longitud, p.Posicion.latitud, p.Retorna_Altitud(),
                             p.Tiene_Altitudes(), coordenadas);
    }
    Escribe_Linea(xml, con_altitud, coordenadas);
}

// A timed track when every point has a time, else a line; one per piece, gathered
// in a multi-track or multi-geometry when the track has several.
void Escribe_Track(TEscritorXML& xml, TVolGPS& vol)
{
    // A single point without a time turns the whole track into plain lines, since a timed track
    // needs a time for each position. A single point with an altitude is enough for the absolute
    // mode.
    bool con_hora = vol.Puntos.Num() > 0, con_altitud = false;
    for (int i = 0; i < vol.Puntos.Num(); i++)
        if (vol.Puntos.Existe(i)) {
            con_hora = con_hora && !vol.Puntos.Elem(i).Hora.Es_Nulo();
            con_altitud = con_altitud || vol.Puntos.Elem(i).Tiene_Altitudes();
        }
    Abre_Placemark_Linea(xml, vol.fichero.Nombre_Sin_Ext().c_str(), &vol.Comentario, vol.Color);
    const auto piezas = Piezas(vol);
    if (piezas.size() > 1) xml.Abre(con_hora ? "gx:MultiTrack" : "MultiGeometry");
    for (const auto& [primero, ultimo] : piezas) {
        if (con_hora)
            Escribe_Pieza_Gx(xml, vol, primero, ultimo, con_altitud);
        else
            Escribe_Pieza_Linea(xml, vol, primero, ultimo, con_altitud);
    }
    // A track without points still gets an empty line, so its placemark has a geometry.
    if (piezas.empty()) Escribe_Linea(xml, false, "");
    // Must repeat the condition that opened the wrapper, or the elements close out of step.
    if (piezas.size() > 1) xml.Cierra();
    xml.Cierra();
}

// A waypoint set, or a route with its line after its waypoints.
void Escribe_Carpeta(TEscritorXML& xml, const TBalizasBase& set, const TRuta* ruta)
{
    // Read back by Lee_Contenedor, a route's folder gives a waypoint set and a separate track, as
    // the line is an ordinary placemark.
    xml.Abre("Folder");
    xml.Elemento("name", set.fichero.Nombre().Vista());
    std::string coordenadas;
    bool con_altitud = false;
    for (int i = set.Primera_Baliza(); i < set.Num_Balizas(); i++) {
        if (!set.Existe_Baliza(i)) continue;
        const TBaliza& b = set.Retorna_Baliza(i);
        Anyade_Placemark_Baliza(xml, b);
        // The line's coordinates are gathered in the same pass as the waypoints, so both have the
        // same order; without a route they go unused.
        Texto_Coordenada_KML(b.coord.longitud, b.coord.latitud, b.altitud, b.Tiene_Altitud(), coordenadas);
        con_altitud = con_altitud || b.Tiene_Altitud();
    }
    if (ruta) {
        Abre_Placemark_Linea(xml, ruta->fichero.Nombre_Sin_Ext().c_str(), nullptr, ruta->Color_Ruta);
        Escribe_Linea(xml, con_altitud, coordenadas);
        xml.Cierra();
    }
    xml.Cierra();
}

} // namespace

void Anyade_Placemark_Baliza(TEscritorXML& xml, const TBaliza& baliza)
{
    std::string coordenada;
    Texto_Coordenada_KML(baliza.coord.longitud, baliza.coord.latitud, baliza.altitud, baliza.Tiene_Altitud(),
                         coordenada);
    xml.Abre("Placemark");
    xml.Elemento("name", baliza.nombre.Vista());
    xml.Elemento("description", baliza.descripcion.Vista());
    // An unset date writes no TimeStamp at all, and the reader then leaves the date unset.
    if (!baliza.fecha.Es_Nulo()) {
        char hora[Largo_Tiempo_GPX];
        xml.Abre("TimeStamp");
        xml.Elemento("when", Texto_Tiempo_GPX(static_cast<const TTempsUTC&>(baliza.fecha), hora));
        xml.Cierra();
    }
    xml.Abre("Point");
    Modo_Altitud(xml, baliza.Tiene_Altitud());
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
            xml.Atributo("xmlns", Espacio_KML);
            // Declares the prefix that the gx:Track, gx:MultiTrack and gx:coord elements rely on.
            xml.Atributo("xmlns:gx", Espacio_GX);
            xml.Abre("Document");
            xml.Elemento("name", nombre_documento);
            for (int i = elementos.Primero(); i < elementos.Num(); i++) {
                if (!elementos.Existe(i)) continue;
                TElementoGPS* e = &elementos[i];
                // A route is passed twice, as the set of its waypoints and as the route whose line
                // follows them. Elements of other kinds are skipped without an error.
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
    // Compression runs only after the KML is complete. A failure in writing keeps the error text
    // of Graba_KML; a failure here names the KMZ and not the temporary file.
    if (ok && !Comprime_Archivo_Zip(fichero.c_str(), "doc.kml", temporal.c_str())) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_Error_Crear), {fichero.c_str()});
        ok = false;
    }
    GestorTemporales.Borra_Archivo(temporal.c_str());
    return ok;
}
