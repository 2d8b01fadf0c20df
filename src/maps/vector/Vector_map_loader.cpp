/*
 * Moves polylines between a set and vector files by two routes. The first reads through a callback
 * that receives one record at a time, from the program's own shapefile reader or from GDAL, and
 * writes by building all elements before handing them over. The second talks to map plug-ins,
 * which fill the set through four C-style callbacks and receive it layer by layer, then polyline
 * by polyline. Both keep the file's projection and datum in the loader and convert between them
 * and the working datum, in which the set holds its points.
 */
#include "maps/vector/Vector_map_loader.h"

#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "data/Avisos_lectura.h"
#include "maps/vector/Dibujo_vectorial_polilineas.h"
#include "maps/vector/Lector_shp.h"
#include "maps/vector/Polilineas.h"
#include "platform/gdal/Gdal_vector.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

int8_t Tipo_Leido(gdal::Elemento_Vector::Clase clase)
{
    switch (clase) {
    case gdal::Elemento_Vector::Poligono: return Polilinea_Poligono;
    case gdal::Elemento_Vector::Punto: return Polilinea_Punto;
    default: return Polilinea_Linea;
    }
}

// The point of the file as a position on the file's datum; false for a height beyond
// what a file carries, a point that does not convert or one off the globe. Degrees
// taken as they are skip the projection's calls and give the values it gives.
bool Punto_Leido(const TProyeccion& proyeccion, bool grados, const gdal::Punto_Vector& v, int datum, TPuntoCoord& c)
{
    // Checked first, so an out-of-range height refuses the point whichever way its position is
    // converted.
    if (!Valor_En_Rango(v.z, -Coordenada_Maxima_Leida, Coordenada_Maxima_Leida)) return false;
    if (grados)
        c = TPuntoCoord(float(v.x + proyeccion.desplazamiento.x), float(v.y + proyeccion.desplazamiento.y));
    else if (!proyeccion.Proy_a_Coord(vector3D(v.x, v.y, v.z), c, datum))
        return false;
    // The test is made on the converted position, so it covers both branches.
    return Grados_En_Globo(c.longitud, c.latitud);
}

gdal::Elemento_Vector::Clase Clase_Elemento(const TPolilineaCoords& p)
{
    // The polygon test comes first, so a polygon with a single point is still written as a
    // polygon; any other polyline with one point goes out as a point.
    if (p.tipo == Polilinea_Poligono || p.tipo == 7) return gdal::Elemento_Vector::Poligono;
    if (p.tipo == Polilinea_Punto || p.puntos.Num() == 1) return gdal::Elemento_Vector::Punto;
    return gdal::Elemento_Vector::Linea;
}

} // namespace

bool TGdalVectorMapLoader::Lee_Formato(const TStringNomFitx& nombre)
{
    return gdal::Lee_Formato_Vectorial(nombre.c_str());
}

bool TGdalVectorMapLoader::Escribe_Formato(const TStringNomFitx& nombre)
{
    return gdal::Escribe_Formato_Vectorial(nombre.c_str());
}

bool TGdalVectorMapLoader::Abre(const DString& nombre, const TProyeccion& proy, int datum_fichero, DString& error,
                                TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, int)
{
    // Kept in the loader because `Crea_Fichero` converts with the same members.
    proyeccion.Copia(&proy);
    datum = datum_fichero;
    fichero = nombre.c_str();
    if (monitor) monitor->Texto = "Reading vectors..";
    const int actual = Lista_Datums().Indice_Actual();
    // The file's datum is the working one (-1 stands for it): points need no shift.
    const bool otro_datum = (datum < 0 ? actual : datum) != actual;
    const bool grados = proyeccion.Grados_Tal_Cual();
    gdal::Punto_Vector punto;
    // The query position is in the working datum, while the reader compares in file coordinates,
    // so it is shifted and projected before anything is read.
    if (en_punto) {
        TPuntoCoord c = *en_punto;
        c.Cambia_Datum(actual, datum);
        vector3D v;
        if (!proyeccion.Coord_a_Proy(c, v, datum)) {
            error = nombre + ": the position lies outside the file's projection";
            return false;
        }
        punto = {v.x, v.y, 0};
    }
    std::string e;
    // Refused records stay as polylines without points, so that the rest keep the
    // numbers of their table rows; they are named in the warning.
    TAvisosLectura avisos("record");
    bool quedan = false;
    // Called once for each record. It captures the locals by reference, so it is usable only
    // during this call, and it returns false to stop the reading.
    const gdal::Lector_Vector lector = [&](const gdal::Elemento_Vector& el) {
        auto p = std::make_unique<TPolilineaCoords>();
        p->Pon_Padre(&cjto);
        // In a query at a point the polyline carries its record number, as its place in the set
        // need not match the table row.
        if (en_punto) p->id_externo = int32_t(el.registro);
        p->tipo = Tipo_Leido(el.clase);
        p->nombre = el.texto.c_str();
        if (!el.capa.empty()) {
            // No layer of that name yet: 0.
            p->id_capa = cjto.capas.Busca_Capa_Nombre(el.capa.c_str());
            // A layer is created the first time its name turns up; later records with that name
            // find it.
            if (p->id_capa <= 0) p->id_capa = cjto.capas.Anyade_Capa_Nombre(el.capa.c_str(), true, 0, nullptr, nullptr, 1.0f, -1);
        }
        p->puntos.Reserva(int(el.puntos.size()), true);
        // 3-D points (contour lines) keep their heights as the polyline's altitudes.
        // The heights are gathered from the first one that is not +0, the zeros before
        // it put in then: the list holds and grows as if every height were pushed.
        std::vector<float> alturas;
        size_t ceros = 0;
        std::optional<Motivo_Aviso> rechazo;
        if (el.danyado) rechazo = Motivo_Aviso::Danyado;
        // The extent is taken as the points go in.
        TRectCoordf extremos;
        for (const gdal::Punto_Vector& v : el.puntos) {
            if (rechazo) break;
            // Heights 0, 0, 5 count two zeros and then store 0, 0, 5. A file with only zeros never
            // allocates the list. Negative zero fails this test and is stored, which also ends the
            // counting.
            if (alturas.empty() && v.z == 0 && !std::signbit(v.z)) {
                ceros++;
            } else {
                for (; ceros > 0; ceros--) alturas.push_back(0);
                alturas.push_back(float(v.z));
            }
            TPuntoCoord c;
            // One bad point refuses the whole record; the points already taken are cleared below.
            if (!Punto_Leido(proyeccion, grados, v, datum, c)) {
                rechazo = Motivo_Aviso::Posicion;
                break;
            }
            // Skipped when both datums agree, so those coordinates stay exactly as converted.
            if (otro_datum) c.Cambia_Datum(datum, actual);
            p->puntos.Nuevo() = c;
            extremos.Anyadir_Punto(c);
        }
        // Points, heights and extent are emptied together so that none describes a shape the
        // others lack. The name and layer stay.
        if (rechazo) {
            avisos.Anyade(el.registro, *rechazo);
            p->puntos.Vacia();
            alturas.clear();
            extremos.Vacia();
        }
        // Tells the final check whether at least one polyline kept its points.
        quedan = quedan || p->puntos.Num() > 0;
        // A list holding nothing but zeros, such as a lone negative zero, is not kept as
        // altitudes.
        if (std::any_of(alturas.begin(), alturas.end(), [](float z) { return z != 0; })) p->altitudes = std::move(alturas);
        // Part sizes count points, so a refused record, now without points, must not keep them. A
        // single part needs no table.
        if (el.partes.size() > 1 && !rechazo) {
            p->partes = std::make_unique<TPolyCounts>();
            p->partes->tamanos = el.partes;
            p->partes->explicita = 1;
        }
        p->extremos = extremos;
        // The hook sees the finished polyline before it enters the set.
        if (cjto.gancho_lectura) cjto.gancho_lectura(cjto, *p);
        // Ownership passes to the set here; until then an early exit would free the polyline.
        cjto.polilineas.Inserta(p.release());
        if (monitor) monitor->Avanza();
        // The record being read when the user cancels is still kept, as the test comes after the
        // insertion.
        return !(monitor && monitor->Cancelado());
    };
    // Plain shapefiles read whole go through the program's own reader; the rest,
    // and any shapefile it leaves, through GDAL.
    const bool ok = (!en_punto && Lee_Shp(nombre.c_str(), lector)) ||
                    gdal::Lee_Vectorial(nombre.c_str(), lector, e, en_punto ? &punto : nullptr);
    if (!ok) {
        error = e.c_str();
        return false;
    }
    // The collected warnings are settled once, after the last record, and may turn the reading
    // into a failure.
    if (!avisos.Termina(quedan, error)) return false;
    const uint32_t negro = 0, blanco = 0xFFFFFF;
    // The set always leaves with at least one layer. When there is just one, every polyline is put
    // on it, including those whose record named no layer.
    if (cjto.capas.Num() == 0) cjto.capas.Anyade_Capa_Nombre("0", true, 0, &negro, &blanco, 1.0f, -1);
    if (cjto.capas.Num() == 1)
        for (int i = 0; i < cjto.Num_Polilineas(); i++)
            if (cjto.Existe(i)) cjto.Polilinea(i).id_capa = cjto.capas.Capa(0).id;
    return true;
}

// All elements are converted in memory before the writer is called, so a point outside the
// projection ends the export before any writing starts. Deleted slots are skipped, so an element's
// number can be lower than the polyline's index in the set; the error message gives the index.
bool TGdalVectorMapLoader::Crea_Fichero(const DString& nombre, DString& error, TMonitorProc* monitor,
                                        TCjtoPolilineasCoords& cjto)
{
    const int actual = Lista_Datums().Indice_Actual();
    std::vector<gdal::Elemento_Vector> elementos;
    if (monitor) monitor->Texto = "Creating File..";
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i)) continue;
        const TPolilineaCoords& p = cjto.Polilinea(i);
        // The reference holds only until the next `emplace_back`, which may move the elements.
        gdal::Elemento_Vector& e = elementos.emplace_back();
        e.clase = Clase_Elemento(p);
        if (const TCapaPolilineas* capa = cjto.capas.Busca_Capa(p.id_capa)) e.capa = capa->nombre.Std();
        e.texto = p.nombre.Std();
        for (int k = 0; k < p.puntos.Num(); k++) {
            // A copy, so that the datum change does not touch the set.
            TPuntoCoord c = p.puntos.Elem(k);
            c.Cambia_Datum(actual, datum);
            vector3D v;
            if (!proyeccion.Coord_a_Proy(c, v, datum)) {
                error.Formatea("%s: polyline %d lies outside the export projection", nombre.c_str(), i);
                return false;
            }
            e.puntos.push_back({v.x, v.y, 0});
        }
        if (p.partes && p.partes->Num() > 1) e.partes = p.partes->tamanos;
    }
    std::string e;
    if (gdal::Escribe_Vectorial(nombre.c_str(), elementos, e)) return true;
    error = e.c_str();
    return false;
}

// --- Map plug-ins ---

namespace {

// Codes handed to plug-ins: 1 for polygons, 3 for points and 0 for lines, tested in the same order
// as in `Clase_Elemento`.
int32_t Tipo_Plugin(const TPolilineaCoords& p)
{
    if (p.tipo == Polilinea_Poligono || p.tipo == 7) return 1;
    if (p.tipo == Polilinea_Punto || p.puntos.Num() == 1) return 3;
    return 0;
}

// What a plug-in's read calls back into: the part it knows, then the set being
// filled with the loader's projection and datum and the last point added.
struct TLectorPlugIn {
    // The only part handed to the plug-in; its `contexto` points back to this whole structure,
    // which is how the callbacks reach the other fields.
    TReadVectorMapPlugIn base{};
    TCjtoPolilineasCoords* cjto = nullptr;
    const TProyeccion* proyeccion = nullptr;
    int datum = -1;
    // In file coordinates as the plug-in gave them, before projection, so that repeated points
    // compare exactly.
    vector3D ultimo{0, 0, 0};
};

TLectorPlugIn& Lector(TReadVectorMapPlugIn* r)
{
    return *static_cast<TLectorPlugIn*>(r->contexto);
}

// Keeps the bits: -1 becomes 0xFFFFFFFF, and the cast back in `Registro` gives -1 again.
uint32_t Color(int32_t c)
{
    return uint32_t(c);
}

// Adds a layer or a category, depending on `byte_extra`. Zero or less means a layer with the id in
// `capa`; a positive value means a category whose id is one less, so 3 gives category 2. The
// result is -1 on every path, so it does not tell success from failure.
int32_t Capa_PlugIn(TReadVectorMapPlugIn* r, const TPolilineaPlugIn* c)
{
    TCjtoPolilineasCoords* cjto = Lector(r).cjto;
    if (!cjto || !c) return -1;
    const bool principal = c->byte_extra <= 0;
    // A layer already in the set keeps its own attributes; the plug-in's version is ignored.
    if (principal && cjto->capas.Busca_Capa(c->capa)) return -1;
    TCapasPolilineas& arbol = principal ? static_cast<TCapasPolilineas&>(cjto->capas) : cjto->categorias;
    TCapaPolilineas& capa = arbol.Anyade_Capa_Id(principal ? c->capa : c->byte_extra - 1);
    capa.atributos.color_linea = Color(c->color_linea);
    capa.atributos.color_relleno = Color(c->color_relleno);
    capa.atributos.ancho_pixels = int32_t(c->ancho);
    capa.atributos.opacidad = c->atributo_real1;
    capa.atributos.estilo_linea = int16_t(c->atributo16);
    capa.atributos.estilo_relleno = int8_t(c->atributo8);
    capa.atributos.ancho_metros = c->atributo_real2;
    capa.escala_min = c->escala1;
    capa.escala_max = c->escala2;
    if (c->simbolo) capa.nombre_icono = c->simbolo;
    capa.Pon_Flag(Flag_Visible, c->flags_capa != 0);
    // A missing or empty name becomes one made from the id, such as "Layer7" for id 7.
    if (c->nombre && *c->nombre)
        capa.nombre = c->nombre;
    else
        capa.nombre.Formatea("Layer%d", int(capa.id));
    return -1;
}

// Adds a polyline without points and returns what `Anyade_Polilinea` gives. `Punto_PlugIn` and
// `Fin_PlugIn` later take an index into the same set, so the points arrive in separate calls.
int32_t Polilinea_PlugIn(TReadVectorMapPlugIn* r, const TPolilineaPlugIn* l)
{
    TCjtoPolilineasCoords* cjto = Lector(r).cjto;
    if (!cjto || !l) return -1;
    auto p = std::make_unique<TPolilineaCoords>(cjto);
    p->tipo = Tipo_Polilinea_Codigo(l->tipo);
    // Only the low 24 bits are the layer id: 0x01000005 gives layer 5.
    p->id_capa = l->capa & 0xFFFFFF;
    p->categoria = uint8_t(l->byte_extra);
    // The two range fields are read only when the record declares a size that holds them; a
    // shorter one may end before them.
    const bool largo = l->size > 91;
    // Own attributes are created only if at least one field says something. Colours and styles of
    // -1, a width of 1 or less and an opacity of -1 count as unset, while an opacity of 0 counts
    // as set.
    if (l->color_linea != -1 || l->color_relleno != -1 || l->ancho > 1 || l->atributo_real2 > 0.001f ||
        l->atributo8 != -1 || l->atributo16 != -1 || l->atributo_real1 > -0.001f || l->simbolo ||
        (largo && (l->rango_min > -9998 || l->rango_max > -9998))) {
        p->Crea_Atributos();
        TAttrLines& a = *p->atributos;
        a.color_linea = Color(l->color_linea);
        a.color_relleno = Color(l->color_relleno);
        a.ancho_pixels = int32_t(l->ancho);
        a.ancho_metros = l->atributo_real2;
        a.estilo_relleno = int8_t(l->atributo8);
        a.estilo_linea = int16_t(l->atributo16);
        a.opacidad = l->atributo_real1;
        if (largo) {
            a.nivel = l->rango_min;
            a.altura = l->rango_max;
        }
    }
    p->id_externo = l->identificador;
    p->tipo_dato_aux = uint8_t(l->flag1);
    p->sentido_unico = l->flag2 != 0;
    if (l->nombre) p->nombre = l->nombre;
    // The announced count only reserves room; the points that arrive decide the length.
    if (l->num_puntos > 0) p->puntos.Reserva(l->num_puntos, true);
    return cjto->Anyade_Polilinea(p.release());
}

// Appends one point and returns its position in the polyline, or -1 when none was added. A
// repeated point, or one that does not convert, is left out without ending the polyline.
int32_t Punto_PlugIn(TReadVectorMapPlugIn* r, int32_t indice, const TPuntoPlugIn* q, uint8_t ultimo)
{
    TLectorPlugIn& lector = Lector(r);
    if (!lector.cjto || !q || !lector.cjto->Existe(indice)) return -1;
    TCjtoPolilineasCoords& cjto = *lector.cjto;
    TPolilineaCoords& p = cjto.Polilinea(indice);
    const vector3D v(q->x, q->y, q->z);
    int anyadido = -1;
    // A plug-in that repeats a point gives it once.
    TPuntoCoord c;
    // `ultimo` is shared by all polylines, so the empty test comes first: a line may start exactly
    // where the previous one ended.
    if ((p.puntos.Num() == 0 || v.x != lector.ultimo.x || v.y != lector.ultimo.y || v.z != lector.ultimo.z) &&
        lector.proyeccion->Proy_a_Coord(v, c, lector.datum)) {
        c.Cambia_Datum(lector.datum, Lista_Datums().Indice_Actual());
        anyadido = p.puntos.Num();
        p.puntos.Nuevo() = c;
        lector.ultimo = v;
    }
    // Handled even when the last point itself was left out, otherwise the polyline would stay
    // without extent and the hook would not run.
    if (ultimo) {
        // Polylines of five points or fewer are not searched for parts.
        if (p.puntos.Num() > 5) p.Calcula_Partes();
        // The line is complete: the reading hook takes it as the built-in loader gives it.
        p.Calcula_Extremos();
        if (cjto.gancho_lectura) cjto.gancho_lectura(cjto, p);
    }
    return anyadido;
}

// The index is returned unchanged, whether or not it names a polyline in the set.
int32_t Fin_PlugIn(TReadVectorMapPlugIn* r, int32_t indice)
{
    TCjtoPolilineasCoords* cjto = Lector(r).cjto;
    if (cjto && cjto->Existe(indice)) cjto->Polilinea(indice).Ajusta_Partes();
    return indice;
}

// The defaults of the record with the polyline's fields.
TPolilineaPlugIn Registro(const TPolilineaCoords& p)
{
    TPolilineaPlugIn r = Registro_Polilinea_PlugIn();
    if (p.atributos) {
        r.color_linea = int32_t(p.atributos->color_linea);
        r.color_relleno = int32_t(p.atributos->color_relleno);
        r.ancho = float(p.atributos->ancho_pixels);
        r.atributo_real2 = p.atributos->ancho_metros;
        r.atributo8 = p.atributos->estilo_relleno;
        r.atributo16 = p.atributos->estilo_linea;
        r.atributo_real1 = p.atributos->opacidad;
    } else {
        // Widths of -1 tell `Polilinea_PlugIn` nothing was set, so a polyline without attributes
        // does not gain them from its widths when read back.
        r.ancho = r.atributo_real2 = -1.0f;
    }
    r.tipo = Tipo_Plugin(p);
    r.capa = p.id_capa;
    r.identificador = p.id_externo;
    // The record borrows the text, so `p` must outlive it and its name must not change meanwhile.
    r.nombre = p.nombre.c_str();
    r.flag1 = p.tipo_dato_aux;
    r.flag2 = p.sentido_unico ? 1 : 0;
    return r;
}

} // namespace

TPlugInVectorMapLoader::TPlugInVectorMapLoader() = default;

TPlugInVectorMapLoader::~TPlugInVectorMapLoader()
{
    // A destructor cannot report a failed close, so the message is dropped.
    DString error;
    Cierra(error);
}

bool TPlugInVectorMapLoader::Abre(const DString& nombre, const TProyeccion& proy, int datum_fichero, DString& error,
                                  TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, int dato)
{
    // One loader holds one handle, so an open file has to be closed with `Cierra` first.
    if (abierto) {
        error = "PlugInVectors: Already oppened!";
        return false;
    }
    proyeccion.Copia(&proy);
    datum = datum_fichero;
    manejador.datos.lectura = 1;
    manejador.datos.escritura = manejador.datos.escritura2 = 0;
    if (monitor) monitor->Texto = "Oppening File..";
    if (!ListaMapasPlugIn().Abre_Vectorial(nombre.c_str(), manejador, error)) return false;
    abierto = true;
    fichero = nombre.c_str();
    // Read after opening, because the plug-in may set it then; it decides whether the handle
    // outlives the reading.
    mantiene_abierto = manejador.datos.editable != 0;
    // Lives on the stack and points to itself, so the callbacks are valid only while
    // `Lee_Vectorial` runs.
    TLectorPlugIn lector;
    lector.base.size = 32;
    lector.base.contexto = &lector;
    lector.base.Capa = Capa_PlugIn;
    lector.base.Polilinea = Polilinea_PlugIn;
    lector.base.Punto = Punto_PlugIn;
    lector.base.Fin_Polilinea = Fin_PlugIn;
    lector.cjto = &cjto;
    lector.proyeccion = &proyeccion;
    lector.datum = datum;
    (void)dato;
    if (monitor) monitor->Texto = "Reading vectors..";
    if (!ListaMapasPlugIn().Lee_Vectorial(manejador, &lector.base, error, monitor)) return false;
    const uint32_t negro = 0, blanco = 0xFFFFFF;
    if (cjto.capas.Num() == 0) cjto.capas.Anyade_Capa_Nombre("0", true, 0, &negro, &blanco, 1.0f, -1);
    // A single layer takes all polylines, whatever layer number the plug-in gave them.
    if (cjto.capas.Num() == 1)
        for (int i = 0; i < cjto.Num_Polilineas(); i++)
            if (cjto.Existe(i)) cjto.Polilinea(i).id_capa = cjto.capas.Capa(0).id;
    // An editable file stays open so that `Guarda_Polilinea` and `Borra_Polilinea` can use the
    // handle. Otherwise it is closed now, and a failed close makes the whole load fail.
    return mantiene_abierto || Cierra(error);
}

// Sends one polyline to the open file, converting copies of its points to the file's datum and
// projection. It serves both single edits and the full export in `Crea_Fichero`.
bool TPlugInVectorMapLoader::Guarda_Polilinea(TPolilineaCoords& p, DString& error)
{
    if (!abierto) {
        error = "PlugInVectors is not oppened!";
        return false;
    }
    TPolilineaPlugIn r = Registro(p);
    std::vector<TPuntoPlugIn> puntos(size_t(p.puntos.Num()));
    const int actual = Lista_Datums().Indice_Actual();
    for (int i = 0; i < p.puntos.Num(); i++) {
        TPuntoCoord c = p.puntos.Elem(i);
        c.Cambia_Datum(actual, datum);
        vector3D v;
        proyeccion.Coord_a_Proy(c, v, datum);
        puntos[size_t(i)] = TPuntoPlugIn{int32_t(sizeof(TPuntoPlugIn)), v.x, v.y, v.z, -1.0};
    }
    if (!ListaMapasPlugIn().Anyade_Polilinea(manejador, r, p.puntos.Num(), puntos.data(), error)) return false;
    // The identifier is taken back after the call because `Borra_Polilinea` names the polyline to
    // the plug-in by it.
    p.id_externo = r.identificador;
    return true;
}

bool TPlugInVectorMapLoader::Borra_Polilinea(TPolilineaCoords& p, DString& error)
{
    return ListaMapasPlugIn().Borra_Polilinea(manejador, p.id_externo, error);
}

// Closing when nothing is open succeeds, so it can be called at any time, as the destructor and
// `Crea_Fichero` do.
bool TPlugInVectorMapLoader::Cierra(DString& error)
{
    if (!abierto) return true;
    const bool ok = ListaMapasPlugIn().Cierra_Vectorial(manejador, error);
    // Cleared even when the close failed, so the same handle is not closed twice.
    abierto = false;
    fichero = "";
    return ok;
}

// Writes the whole set with the projection and datum already held by the loader. A file still open
// is closed first, because the handle is reused.
bool TPlugInVectorMapLoader::Crea_Fichero(const DString& nombre, DString& error, TMonitorProc* monitor,
                                          TCjtoPolilineasCoords& cjto)
{
    if (!Cierra(error)) return false;
    manejador.datos.lectura = 0;
    manejador.datos.escritura = manejador.datos.escritura2 = 1;
    if (monitor) monitor->Texto = "Creating File..";
    if (!ListaMapasPlugIn().Abre_Vectorial(nombre.c_str(), manejador, error)) return false;
    // Set before the polylines are sent, as `Guarda_Polilinea` refuses to work on a closed file.
    abierto = true;
    // Layers go first, so they are already in the file when the polylines that refer to them by id
    // arrive.
    for (int i = 0; i < cjto.capas.Num(); i++) {
        const TCapaPolilineas& c = cjto.capas.Capa(i);
        TPolilineaPlugIn r = Registro_Polilinea_PlugIn();
        r.color_linea = int32_t(c.atributos.color_linea);
        r.color_relleno = int32_t(c.atributos.color_relleno);
        r.capa = c.id;
        r.ancho = float(c.atributos.ancho_pixels);
        r.atributo_real1 = c.atributos.opacidad;
        r.nombre = c.nombre.c_str();
        r.escala1 = float(c.escala_min);
        r.escala2 = float(c.escala_max);
        r.simbolo = c.nombre_icono.c_str();
        r.atributo16 = c.atributos.estilo_linea;
        r.atributo8 = c.atributos.estilo_relleno;
        r.atributo_real2 = c.atributos.ancho_metros;
        r.flags_capa = c.Tiene_Flag(Flag_Visible) ? 1 : 0;
        if (!ListaMapasPlugIn().Anyade_Capa(manejador, r, error)) return false;
    }
    if (monitor) monitor->Pon_Total(cjto.Num_Polilineas());
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i)) continue;
        if (!Guarda_Polilinea(cjto.Polilinea(i), error)) return false;
        if (!monitor) continue;
        monitor->Avanza();
        if (monitor->Cancelado()) {
            error = "STOP";
            // Closing gets its own message, so that it cannot replace "STOP" as the reason given
            // to the caller.
            DString ignorado;
            Cierra(ignorado);
            return false;
        }
    }
    // The export counts as done only if the close succeeds too.
    return Cierra(error);
}
