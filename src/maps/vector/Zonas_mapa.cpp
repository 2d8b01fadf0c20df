// The zone's answers as an element and as a vector map: extents, scale, fields,
// children, what is dropped on it and its drawing in the 3-D view.

#include "maps/vector/Zonas_mapa.h"

#include "coords/Datums.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "maps/vector/Redes_mapa_mpv.h"
#include "maps/vector/Shapes_dbf.h"

#include <cstdlib>

TZonaMapa::TZonaMapa(TElementoGPS* padre, uint8_t tipo)
    : TMapaVectorialBase(tipo, padre), polilineas(this)
{
    contorno.Pon_Padre(this);
    // The qualified call gives a new zone the same starting state as an emptied one: default name,
    // new flag set and no extents.
    TZonaMapa::Vacia();
}

TZonaMapa::~TZonaMapa() = default;

void TZonaMapa::Vacia()
{
    TElementoGPS::Vacia();
    polilineas.Vacia();
    contorno.Vacia();
    indice_geocodes.reset();
    fichero = "Zona Nueva";
    Pon_Flag(Flag_Nuevo, true);
    extension = TRectCoord();
}

void TZonaMapa::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    polilineas.Cambia_Datum(datum_anterior, datum_nuevo);
}

// Only these three fields are answered here. For another id it returns false before any
// formatting, with the value untouched.
bool TZonaMapa::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    switch (id) {
    case 819: valor.valor = pinta_3d ? 1 : 0; break;
    case 821: valor.valor = polilineas.Num_Polilineas(); break;
    // A negative scale value takes the branch of Num_Puntos that counts every polyline, whatever
    // its layer shows.
    case 822: valor.valor = Num_Puntos(-1.0); break;
    default: return false;
    }
    Formatea_Val_Campo(id, valor, unidades_base, con_unidad);
    return true;
}

bool TZonaMapa::Asigna_Val_Campo(int id, const TValCampo& valor, DString&)
{
    switch (id) {
    case 805: {
        // The text holds the scale itself and its inverse is stored: "0.0001" gives 10000. Text
        // that is not a number reads as 0 and keeps the old scale, though the map is still marked
        // as modified.
        const double x = std::atof(valor.texto.c_str());
        if (x > 1e-7) escala_inversa = 1 / x;
        Marca_Modificado();
        return true;
    }
    // Accepted without storing anything, so the caller does not see it as a failure.
    case 818: return true;
    case 819:
        pinta_3d = valor.Entero() != 0;
        Marca_Modificado();
        return true;
    default: return false;
    }
}

// Takes the first source available: the outline, then the stored extents, then the polylines
// themselves. An outline therefore decides the result even when polylines lie outside it.
bool TZonaMapa::Calcula_Extension(TRectCoord& rect)
{
    if (contorno.puntos.Num() > 0) return contorno.Calcula_Extension(rect);
    if (extension.Es_Valido()) {
        rect.Incluye_Rect(extension);
        return true;
    }
    return polilineas.Calcula_Extension(rect);
}

void TZonaMapa::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    // The list receives pointers to the zone's own members, so they are valid only while the zone
    // lives. Layers are always listed; categories and the table only when there is something in
    // them to show.
    hijos.Inserta(&polilineas.capas);
    if (polilineas.categorias.Num() > 0) hijos.Inserta(&polilineas.categorias);
    if (polilineas.dbf && !polilineas.dbf->fichero.Es_Vacia()) hijos.Inserta(polilineas.dbf.get());
}

bool TZonaMapa::Es_Formato_Exportacion(const TStringNomFitx& nombre)
{
    return nombre.Es_Extension("DGN") || nombre.Es_Extension("DXF") || nombre.Es_Extension("DWG") ||
           nombre.Es_Extension("SHP");
}

bool TZonaMapa::Admite_Guardar()
{
    // A map whose current file has one of the export formats refuses a plain save.
    return !Es_Formato_Exportacion(fichero);
}

bool TZonaMapa::Contiene(TElementoGPS* elemento)
{
    // Compares addresses, not contents, and skips the empty slots of the set.
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i) && &polilineas.Polilinea(i) == elemento) return true;
    return polilineas.capas.Contiene(elemento) || polilineas.categorias.Contiene(elemento) ||
           (elemento && elemento == polilineas.dbf.get());
}

// The stored extents only grow here, since the polylines' box is merged into the old one. After a
// deletion they can stay too large until Recalcula_Extremos builds them afresh.
void TZonaMapa::Marca_Modificado()
{
    TElementoGPS::Marca_Modificado();
    if (polilineas.extremos.Es_Valido()) {
        TRectCoord e;
        polilineas.Calcula_Extension(e);
        extension.Incluye_Rect(e);
    }
}

bool TZonaMapa::Esta_Modificado()
{
    // The polylines keep their own modified state, so a change in either place counts.
    return polilineas.Esta_Modificado() || Tiene_Flag(Flag_Modificado);
}

bool TZonaMapa::Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error)
{
    // A null element or one of another type is refused with the error text left as it was.
    if (!elemento || (elemento->Tipo() != Tipo_Polilinea && elemento->Tipo() != Tipo_Cjto_Polilineas)) return false;
    return polilineas.Anyade_Elemento(elemento, reservado, error);
}

bool TZonaMapa::Retorna_Proyeccion(TProyeccion& destino)
{
    // The copy is made even when the projection is undefined; the result tells the caller whether
    // it can be used.
    destino.Copia(&polilineas.proyeccion);
    return !polilineas.proyeccion.No_Definida();
}

TCapasPolilineas* TZonaMapa::Capas_Secundarias()
{
    return polilineas.categorias.Num() > 0 ? &polilineas.categorias : nullptr;
}

// A scale that was set wins over the one worked out from the polylines' density. The density is
// computed on first need and then reused while it stays above 0.0001. Both are inverse values, so
// 10000 returns 0.0001, and 0 means that no scale is known.
double TZonaMapa::Escala()
{
    double v = escala_inversa;
    if (v < 1e-6) {
        if (escala_calculada <= 0.0001) escala_calculada = polilineas.Densidad();
        v = escala_calculada;
    }
    return v >= 1e-7 ? 1 / v : 0;
}

void TZonaMapa::Pinta_3D(IDC3D& dc)
{
    if (!pinta_3d) return;
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i)) polilineas.Polilinea(i).Pinta_3D(dc);
}

void TZonaMapa::Pon_Escala(double escala)
{
    // A scale below 1e-7, zero included, is ignored and the previous one stays, which also avoids
    // dividing by zero.
    if (escala >= 1e-7) escala_inversa = 1 / escala;
}

void TZonaMapa::Cambia_Proyeccion(TProyeccion& proyeccion)
{
    polilineas.proyeccion.Copia(&proyeccion);
    // Projected points kept by the polylines belong to the old projection, so they are dropped
    // after the new one is in place and before the extremes are recalculated.
    for (int i = 0; i < polilineas.Num_Polilineas(); i++)
        if (polilineas.Existe(i)) polilineas.Polilinea(i).Borra_Proyectados();
    polilineas.Calcula_Extremos();
}

int64_t TZonaMapa::Memoria_Usada(bool recalcula)
{
    // Zero doubles as "not yet computed", so an empty map is summed on each call. Otherwise the
    // stored figure is returned, even after edits, until the caller asks for a recalculation.
    if (recalcula || memoria == 0) {
        int64_t m = 0;
        for (int i = 0; i < polilineas.Num_Polilineas(); i++)
            if (polilineas.Existe(i)) m += polilineas.Polilinea(i).Memoria_Usada();
        // The total is added up in 64 bits and capped, because the field that stores it has 32.
        memoria = int32_t(std::min<int64_t>(m, INT32_MAX));
    }
    return memoria;
}

void TZonaMapa::Recalcula_Extremos(TMonitorProc* monitor)
{
    // When the flag is off, layers and extents stay exactly as they are.
    if (!requiere_elementos) return;
    polilineas.Asigna_Capas(monitor);
    if (polilineas.extremos.Es_Valido()) {
        extension = TRectCoord();
        polilineas.Calcula_Extension(extension);
    }
    // The outline comes last and starts from a fresh rectangle, so its extents replace those of
    // the polylines instead of being joined to them.
    if (contorno.puntos.Num() > 0) {
        contorno.Calcula_Extremos();
        extension = TRectCoord();
        contorno.Calcula_Extension(extension);
    }
}

void TZonaMapa::Polilinea_Cercana(const TPuntoCoord& c, TSeleccionVectorial& seleccion, double tolerancia,
                                  double escala)
{
    TDatosBuscaPolilinea b;
    b.proyeccion = &polilineas.proyeccion;
    // The search takes the inverse scale: 0.0001 is passed as 10000, and 1 stands in when no scale
    // is given. A tolerance that is not positive goes in as -1.
    const int i = polilineas.Busca_Polilinea_Punto(c, b, tolerancia > 0 ? tolerancia : -1, escala > 0 ? 1 / escala : 1);
    // With nothing found the selection keeps what it held before.
    if (i < 0) return;
    seleccion.clave_elemento = i;
    seleccion.vertice = seleccion.vertice2 = b.vertice;
}

int TZonaMapa::Num_Puntos(double valor)
{
    int n = 0;
    if (valor < 1e-9) {
        for (int i = 0; i < polilineas.Num_Polilineas(); i++)
            if (polilineas.Existe(i)) n += polilineas.Polilinea(i).puntos.Num();
        return n;
    }
    bool categoria[10];
    TAttrLines a;
    // The ten categories are looked up once, before the loop, instead of once per polyline. Only
    // the yes or no answer matters; the style written to `a` is discarded.
    for (int c = 0; c < 10; c++) categoria[c] = polilineas.categorias.Estilo_Capa(valor, c, a);
    for (int i = 0; i < polilineas.Num_Polilineas(); i++) {
        if (!polilineas.Existe(i)) continue;
        const TPolilineaCoords& p = polilineas.Polilinea(i);
        if (!polilineas.capas.Estilo_Capa(valor, p.id_capa, a)) continue;
        // The bound protects the array: a polyline of category 10 or more is filtered by its layer
        // alone.
        if (p.categoria < 10 && !categoria[p.categoria]) continue;
        n += p.puntos.Num();
    }
    return n;
}

TStringNomFitx TZonaMapa::Retorna_Nombre_Guardar()
{
    TStringNomFitx n = fichero;
    // Only the returned copy changes extension, so a map read from a PLT file keeps its own name
    // until it is saved.
    if (n.Es_Extension("PLT")) n.Cambia_Extension("ZNA");
    return n;
}
