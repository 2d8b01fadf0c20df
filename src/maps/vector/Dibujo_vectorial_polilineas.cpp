// Vector drawings to and from polyline sets, and a drawing saved by extension.

#include "maps/vector/Dibujo_vectorial_polilineas.h"

#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "data/Dibujo_vectorial.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/vector/Polilineas.h"
#include "platform/gdal/Gdal_vector.h"

#include <cmath>

// Zero and unlisted codes become lines instead of failing, so a drawing with an unfamiliar kind
// still loads.
int8_t Tipo_Polilinea_Codigo(int32_t codigo)
{
    // Bits above the low seven are dropped before the choice: 0x83 & 0x7F is 3, a point.
    switch (codigo & 0x7F) {
    case 1: return Polilinea_Poligono;
    case 2: return Polilinea_Cuadrilateros;
    case 3: return Polilinea_Punto;
    case 7: return 7;
    default: return Polilinea_Linea;
    }
}

namespace {

// Codes for writing. Whatever is neither polygon nor point goes out as 0, which
// Tipo_Polilinea_Codigo reads back as a line.
uint8_t Tipo_Escrito(int8_t tipo)
{
    switch (tipo) {
    case Polilinea_Poligono: return 1;
    case Polilinea_Punto: return 3;
    default: return 0;
    }
}

// The projected point back to a position on the working datum; false when it has
// no inverse there.
bool A_Coord(const TProyeccion& proyeccion, double x, double y, int datum, TPuntoCoord& c)
{
    // The inverse projection gives a position on the drawing's datum, so the datum shift must
    // follow it. Callers use c only when the result is true.
    if (!proyeccion.XY_a_Coord(vector2D(x, y), c, datum)) return false;
    c.Cambia_Datum(datum, Lista_Datums().Indice_Actual());
    return true;
}

// Coordinates are copied as they stand, with no reprojection, and the layer travels by name
// because the element has no use for the drawing's ids.
gdal::Elemento_Vector Elemento(const TDibujoVectorial& dibujo, const TPolilinea9& l)
{
    gdal::Elemento_Vector e;
    e.clase = (l.tipo & 0x7F) == TPolilinea9::Poligono ? gdal::Elemento_Vector::Poligono
              : (l.tipo & 0x7F) == TPolilinea9::Punto  ? gdal::Elemento_Vector::Punto
                                                       : gdal::Elemento_Vector::Linea;
    for (const vector3D& v : l.puntos) e.puntos.push_back({v.x, v.y, v.z});
    e.capa = TCjtoPolilineasCoords::Nombre_Capa_Dibujo(dibujo, l.capa).Std();
    if (l.nombre) e.texto = l.nombre->Std();
    return e;
}

} // namespace

// The first layer with the id wins. An empty result means either no such layer or one without a
// name, and Lee_Dibujo_Vectorial treats both alike.
DString TCjtoPolilineasCoords::Nombre_Capa_Dibujo(const TDibujoVectorial& dibujo, int id)
{
    for (int i = 0; i < dibujo.capas.Num(); i++)
        if (dibujo.capas.Existe(i) && dibujo.capas[i].id == id) return dibujo.capas[i].nombre;
    return DString();
}

// Replaces the set's contents: layers first, since the lines look their layer up in them, then
// lines, then labels. A capa of 0 or more puts every line in that layer; a negative one follows
// the drawing's layers.
bool TCjtoPolilineasCoords::Lee_Dibujo_Vectorial(const TDibujoVectorial& dibujo, const TProyeccion& proy, int datum,
                                                 TMonitorProc* progreso, int capa, DString& error)
{
    try {
        proyeccion.Copia(&proy);
        // The change is made on the set's own copy, so the caller's projection stays as given.
        if (!proyeccion.Es_Metrica()) proyeccion.Set_Metros_LatLon(false);
        if (progreso) progreso->Pon_Total(dibujo.polilineas.Num());
        Vacia();
        for (int i = 0; i < dibujo.capas.Num(); i++) {
            // Num counts slots, and a slot may be empty, hence the Existe test before each access.
            if (!dibujo.capas.Existe(i)) continue;
            const TCapa9& c = dibujo.capas[i];
            const uint32_t color = uint32_t(c.color);
            if (!c.nombre.Es_Vacia())
                capas.Anyade_Capa_Nombre(c.nombre, true, 0, &color, &color, 1.0f, c.id);
            else
                capas.Anyade_Capa_Id(c.id);
        }
        const uint32_t negro = 0, blanco = 0xFFFFFF;
        // A drawing without layers still needs one for its lines to belong to.
        if (capas.Num() == 0) capas.Anyade_Capa_Nombre("0", true, 0, &negro, &blanco, 1.0f, -1);
        // With a single layer its id overrides whatever layer a line names; -1 means there are
        // several and each line is resolved by itself.
        const int unica = capas.Num() == 1 ? capas.Capa(0).id : -1;
        for (int i = 0; i < dibujo.polilineas.Num(); i++) {
            if (!dibujo.polilineas.Existe(i)) continue;
            const TPolilinea9& l = dibujo.polilineas[i];
            auto p = std::make_unique<TPolilineaCoords>();
            p->Pon_Padre(this);
            p->tipo = Tipo_Polilinea_Codigo(l.tipo);
            p->Crea_Atributos();
            p->atributos->color_linea = uint32_t(l.color);
            p->atributos->color_relleno = uint32_t(l.color_relleno);
            // A zero or negative width leaves the one that Crea_Atributos set.
            if (l.ancho > 0) p->atributos->ancho_pixels = int32_t(l.ancho);
            p->atributos->nivel = l.elevacion;
            p->atributos->altura = l.elevacion_2;
            if (l.nombre) p->nombre = *l.nombre;
            p->puntos.Reserva(int(l.puntos.size()), true);
            for (const vector3D& v : l.puntos) {
                TPuntoCoord c;
                // A vertex with either coordinate within 0.001 of zero is skipped, so (0, 4500000)
                // is left out, as is one with no inverse. The line keeps its remaining vertices.
                if (std::fabs(v.x) > 0.001 && std::fabs(v.y) > 0.001 && A_Coord(proyeccion, v.x, v.y, datum, c))
                    p->puntos.Nuevo() = c;
            }
            // Needs the points in place, so it follows the loop.
            p->Calcula_Partes();
            if (capa >= 0) {
                p->id_capa = capa;
            } else {
                const DString nombre = Nombre_Capa_Dibujo(dibujo, l.capa);
                // A named layer is looked up by name in the set, and a negative result becomes 0.
                // An unnamed one keeps the drawing's id, under which it was added above.
                p->id_capa = nombre.Es_Vacia() ? l.capa : std::max(capas.Busca_Capa_Nombre(nombre), 0);
                if (unica >= 0) p->id_capa = unica;
            }
            // Ownership passes to the set here; until then the unique_ptr frees the line if a step
            // throws.
            polilineas.Inserta(p.release());
            if (progreso) {
                progreso->Avanza();
                if (progreso->Cancelado()) {
                    // False with an empty error tells a cancel from a failure, which carries a
                    // text. Lines inserted so far stay in the set.
                    error.Vacia();
                    return false;
                }
            }
        }
        for (int i = 0; i < dibujo.etiquetas.Num(); i++) {
            if (!dibujo.etiquetas.Existe(i) || dibujo.etiquetas[i].texto.Es_Vacia()) continue;
            const TLabel9& e = dibujo.etiquetas[i];
            TLabelCoord etiqueta;
            // A label has one position, so without an inverse the whole label is skipped, where a
            // line loses just the vertex.
            if (!A_Coord(proyeccion, e.posicion.x, e.posicion.y, datum, etiqueta.posicion)) continue;
            etiqueta.texto = e.texto;
            Anyade_Etiqueta(etiqueta);
        }
        return true;
    } catch (...) {
        error = "Undefined error in TCjtoPolilineasCoords::Lee_Dibujo_Vectorial ";
        return false;
    }
}

// Adds to the drawing without emptying it. The monitor shows progress but is not asked about
// cancelling.
void TCjtoPolilineasCoords::Escribe_Dibujo_Vectorial(TDibujoVectorial& dibujo, const TProyeccion& proy, int datum,
                                                     TMonitorProc* monitor) const
{
    for (int i = 0; i < capas.Num(); i++) {
        const TCapaPolilineas& c = capas.Capa(i);
        TCapa9& d = *new TCapa9;
        // The drawing gets the object at once and it is filled through the reference afterwards,
        // so no later step has to hand it over.
        dibujo.capas.Inserta(&d);
        d.id = c.id;
        d.nombre = c.nombre;
        d.color = int32_t(c.atributos.color_linea);
        d.valor = c.atributos.ancho_pixels;
    }
    // The set's positions are on the working datum; each is shifted from it to the requested one
    // before projecting.
    const int actual = Lista_Datums().Indice_Actual();
    if (monitor) monitor->Pon_Total(Num_Polilineas());
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        const TPolilineaCoords& p = Polilinea(i);
        TPolilinea9& l = *new TPolilinea9;
        dibujo.polilineas.Inserta(&l);
        l.tipo = Tipo_Escrito(p.tipo);
        if (p.atributos) {
            l.color = int32_t(p.atributos->color_linea);
            l.color_relleno = int32_t(p.atributos->color_relleno);
        }
        // The same id that was written for the layer above, so line and layer still match in the
        // drawing.
        l.capa = p.id_capa;
        if (!p.nombre.Es_Vacia()) l.nombre = std::make_unique<DString>(p.nombre);
        for (int k = 0; k < p.puntos.Num(); k++) {
            // A copy, because the datum change works in place and the set is const here.
            TPuntoCoord c = p.puntos.Elem(k);
            c.Cambia_Datum(actual, datum);
            vector3D v;
            // The first point that cannot be projected ends the line: if index 4 fails, points 0
            // to 3 are written.
            if (!proy.Coord_a_Proy(c, v, datum)) break;
            l.puntos.push_back(v);
        }
        if (monitor) monitor->Avanza();
    }
}

// The coordinates are taken as already projected, so the projection argument is not used.
// Exceptions are turned into false with a text.
bool Guarda_Dibujo_Vectorial(const DString& fichero, const TDibujoVectorial& dibujo, const TProyeccion&,
                             DString& error, TMonitorProc* monitor)
{
    const TStringNomFitx nombre(fichero.c_str());
    try {
        // Plug-ins are asked first, so a format that both they and GDAL can write goes to the
        // plug-in.
        if (ListaMapasPlugIn().Es_Formato_Vectorial(nombre))
            return ListaMapasPlugIn().Guarda_Dibujo_Vectorial(fichero.c_str(), dibujo, error, monitor);
        if (gdal::Escribe_Formato_Vectorial(fichero.c_str())) {
            std::vector<gdal::Elemento_Vector> elementos;
            // Just the polylines are passed on to GDAL; the drawing's labels are not among the
            // elements.
            for (int i = 0; i < dibujo.polilineas.Num(); i++)
                if (dibujo.polilineas.Existe(i)) elementos.push_back(Elemento(dibujo, dibujo.polilineas[i]));
            std::string e;
            if (gdal::Escribe_Vectorial(fichero.c_str(), elementos, e)) return true;
            error = e.c_str();
            return false;
        }
        // Reached when neither a plug-in nor GDAL takes the extension; DWG then gets its own
        // message instead of the unrecognised one.
        if (nombre.Es_Extension("DWG")) {
            error = "DWG files are not available";
            return false;
        }
        error = DString(" Guarda_Dibujo_Vectorial: extension no reconocida: ") + nombre.Nombre();
        return false;
    } catch (...) {
        error = DString("Undefined Error saving vector picture ") + fichero;
        return false;
    }
}
