// GML feature collections (".gml") read into a zone: each feature member's line and
// polygon properties become one polyline, a ring or line a part, in the plane its
// srsName names.

#include "maps/vector/Zonas_mapa.h"

#include "base/Xml_ulx.h"
#include "coords/Proyeccion.h"
#include "coords/Proyeccion_epsg.h"
#include "coords/Punto_proy.h"
#include "maps/vector/Zonas_mapa_texto.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// How the coordinates of a geometry are to be read.
struct TPlanoGML {
    bool latitud_primero = false;
    // None: longitude and latitude on the working datum.
    std::unique_ptr<TProyeccion> proyeccion;
    int datum = 0;
};

bool Empieza(std::string_view t, std::string_view prefijo)
{
    return t.substr(0, prefijo.size()) == prefijo;
}

// The code after the last separator of the form, when all of the rest is digits.
bool Codigo_Tras(std::string_view t, std::string_view prefijo, char separador, int& codigo)
{
    if (!Empieza(t, prefijo)) return false;
    const std::string_view resto = t.substr(t.find_last_of(separador) + 1);
    if (resto.empty() || resto.size() > 6 || resto.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    codigo = std::atoi(std::string(resto).c_str());
    return true;
}

// The plane of the srsName: the URN and http forms take the axis order of the EPSG
// code (latitude first for 4326), "EPSG:" and the older epsg.xml form longitude
// first, as do the CRS84 forms. False for a name not known.
bool Lee_Srs(std::string_view srs, TPlanoGML& plano)
{
    plano = TPlanoGML();
    if (srs.empty() || srs.ends_with("CRS84") || srs == "CRS:84") return true;
    int codigo = 0;
    bool orden_autoridad = false;
    if (Codigo_Tras(srs, "urn:ogc:def:crs:EPSG:", ':', codigo) ||
        Codigo_Tras(srs, "urn:x-ogc:def:crs:EPSG:", ':', codigo) ||
        Codigo_Tras(srs, "http://www.opengis.net/def/crs/EPSG/", '/', codigo))
        orden_autoridad = true;
    else if (!Codigo_Tras(srs, "EPSG:", ':', codigo) && !Codigo_Tras(srs, "http://www.opengis.net/gml/srs/epsg.xml#", '#', codigo))
        return false;
    auto proyeccion = std::make_unique<TProyeccion>();
    int datum = 0;
    if (!Proyeccion_EPSG(codigo, *proyeccion, datum)) return false;
    if (codigo == 4326) {
        plano.latitud_primero = orden_autoridad;
        return true;
    }
    plano.proyeccion = std::move(proyeccion);
    plano.datum = datum;
    return true;
}

// The first srsName in the item's tree, depth first; empty when none.
DString Srs_De(TItemXML& item)
{
    TItemXML* s = item.Busca_Item("srsName");
    return s && s->Es_Atributo() ? s->Valor : DString();
}

int Num_Elementos(const TItemXML& item)
{
    int n = 0;
    for (int i = 0; i < item.Num_Hijos(); i++)
        if (!item.Hijo(i)->Es_Atributo()) n++;
    return n;
}

// Splits at the separator, or at any blank when it is one.
std::vector<std::string_view> Tuplas(std::string_view t, const DString& separador)
{
    std::vector<std::string_view> tuplas;
    const bool blancos = separador.Es_Vacia() || Recorta(separador.Vista()).empty();
    const std::string_view seps = blancos ? std::string_view(" \t\r\n") : separador.Vista();
    size_t i = 0;
    while (i < t.size()) {
        const size_t fin = blancos ? t.find_first_of(seps, i) : t.find(seps, i);
        const std::string_view pieza = Recorta(t.substr(i, fin == std::string_view::npos ? std::string_view::npos : fin - i));
        if (!pieza.empty()) tuplas.push_back(pieza);
        if (fin == std::string_view::npos) break;
        i = fin + (blancos ? 1 : seps.size());
    }
    return tuplas;
}

// The points of one coordinates element appended as one part of the polyline.
void Lee_Coordenadas(TItemXML& coordenadas, const TPlanoGML& plano, TPolilineaCoords& p,
                     std::vector<int32_t>& partes)
{
    DString cs = coordenadas.Valor_Hijo("cs"), ts = coordenadas.Valor_Hijo("ts");
    if (cs.Es_Vacia()) cs = ",";
    const int antes = p.puntos.Num();
    for (std::string_view tupla : Tuplas(coordenadas.Valor.Vista(), ts)) {
        const size_t coma = tupla.find(cs.Vista(), 1);
        if (coma == std::string_view::npos) continue;
        double a = 0, b = 0;
        if (!Lee_Numero_Inicio(tupla.substr(0, coma), a) || !Lee_Numero_Inicio(tupla.substr(coma + cs.Longitud()), b))
            continue;
        if (plano.latitud_primero) std::swap(a, b);
        TPuntoCoord c(static_cast<float>(a), static_cast<float>(b));
        if (plano.proyeccion && !plano.proyeccion->XY_a_Coord(vector2D(a, b), c, plano.datum)) continue;
        if (!(std::fabs(c.latitud) <= 90 && std::fabs(c.longitud) <= 180)) continue;
        p.puntos.Nuevo() = c;
    }
    if (p.puntos.Num() > antes) partes.push_back(p.puntos.Num() - antes);
}

// Every coordinates element of the property, in document order.
void Lee_Propiedad(TItemXML& item, const TPlanoGML& plano, TPolilineaCoords& p, std::vector<int32_t>& partes)
{
    if (item.Nombre == "gml:coordinates") {
        Lee_Coordenadas(item, plano, p, partes);
        return;
    }
    for (int i = 0; i < item.Num_Hijos(); i++)
        if (!item.Hijo(i)->Es_Atributo()) Lee_Propiedad(*item.Hijo(i), plano, p, partes);
}

// One feature into a polyline of the zone; false, with the error, for a srsName that
// is not known.
bool Lee_Elemento_GML(TItemXML& miembro, TZonaMapa& zona, const DString& srs_documento, DString& error)
{
    if (Num_Elementos(miembro) != 1) return true;
    TItemXML* elemento = nullptr;
    for (int i = 0; i < miembro.Num_Hijos() && !elemento; i++)
        if (!miembro.Hijo(i)->Es_Atributo()) elemento = miembro.Hijo(i);
    auto p = std::make_unique<TPolilineaCoords>(&zona);
    p->tipo = Polilinea_Linea;
    std::vector<int32_t> partes;
    for (int i = 0; i < elemento->Num_Hijos(); i++) {
        TItemXML& h = *elemento->Hijo(i);
        if (h.Es_Atributo()) continue;
        if (h.Nombre == "rtn1") {
            if (h.Valor != "N/A") p->nombre = h.Valor;
            continue;
        }
        const bool poligono = h.Nombre == "gml:multiPolygonProperty";
        if (!poligono && h.Nombre != "gml:multiLineStringProperty") continue;
        DString srs = Srs_De(h);
        if (srs.Es_Vacia()) srs = srs_documento;
        TPlanoGML plano;
        if (!Lee_Srs(srs.Vista(), plano)) {
            error = DString("Unknown srsName: ") + srs;
            return false;
        }
        Lee_Propiedad(h, plano, *p, partes);
        if (poligono) p->tipo = Polilinea_Poligono;
    }
    if (p->puntos.Num() == 0) return true;
    if (partes.size() > 1) {
        p->partes = std::make_unique<TPolyCounts>();
        p->partes->tamanos = partes;
        p->partes->explicita = 1;
    }
    zona.polilineas.Anyade_Polilinea(p.release());
    return true;
}

} // namespace

bool TZonaMapa::Lee_GML(const DString& nombre, DString& error, bool leer, TMonitorProc* monitor)
{
    if (!leer) return true;
    Vacia();
    TItemXML raiz;
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    bool bien = Lee_Fichero_XML(estado, nombre.c_str(), raiz, error, monitor);
    DString srs_documento;
    for (int i = 0; bien && i < raiz.Num_Hijos() && srs_documento.Es_Vacia(); i++)
        if (raiz.Hijo(i)->Nombre == "gml:boundedBy") srs_documento = Srs_De(*raiz.Hijo(i));
    for (int i = 0; bien && i < raiz.Num_Hijos(); i++)
        if (raiz.Hijo(i)->Nombre == "gml:featureMember")
            bien = Lee_Elemento_GML(*raiz.Hijo(i), *this, srs_documento, error);
    if (bien && polilineas.Num_Polilineas() == 0) {
        error = DString("Polilines not found in file ") + nombre;
        bien = false;
    }
    Recalcula_Extremos(monitor);
    polilineas.proyeccion.Set_Tipo(1);
    fichero = nombre.c_str();
    Pon_Flag(Flag_Nuevo, false);
    return bien;
}
