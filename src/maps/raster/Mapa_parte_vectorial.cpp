// A chart whose map is a vector map file: the vector part made by the installed
// maker, its header read when the chart opens and the whole part when it loads; its
// drawing, picking and addresses are the part's.

#include "maps/raster/Mapa.h"

#include "coords/Datums.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Mapa_imp_comun.h"

// Puts a vector part behind the chart and forwards loading, picking, address search and routing to
// it. Opening reads through Abre_Cabecera with its last argument true and takes the part's
// projection and outline; Carga_Vectorial calls it again with false and sets vectorial_cargado.
// Until that flag is set, picking, address and routing calls give their empty answer (-1, 0, false
// or null). A calibrated chart goes through Crea_Parte_Calibrada first and then
// Abre_Parte_Calibrada, which uses the part without testing it.
bool TMapa::Abre_Vectorial(const TStringNomFitx& nombre, DString& error)
{
    vectorial.reset(Crea_Parte_Vectorial(this, nombre));
    vectorial_cargado = false;
    if (!vectorial) {
        error = DString("Vector maps cannot be opened yet: ") + nombre;
        return false;
    }
    if (!vectorial->Abre_Cabecera(nombre.c_str(), error, nullptr, nullptr, true)) {
        vectorial.reset();
        return false;
    }
    fichero = nombre;
    Adopta_Parte_Vectorial();
    return true;
}

bool TMapa::Crea_Mapa_Vectorial_Vacio(const TRectCoord& extension, const TProyeccion& proyeccion_vista,
                                      DString& error)
{
    // Built in a local first, so a failure leaves the chart's present part in place.
    std::unique_ptr<TParteVectorial> parte(Crea_Parte_Vectorial_Vacia(this, extension, proyeccion_vista));
    if (!parte) {
        error = "Vector maps are not available";
        return false;
    }
    vectorial = std::move(parte);
    // A new empty map has nothing to read, so it counts as loaded and Carga_Vectorial returns at
    // once.
    vectorial_cargado = true;
    Adopta_Parte_Vectorial();
    // Runs after the adoption because it tests the projection just taken from the part.
    Calcula_Mundial();
    Actualiza_Tipo();
    return true;
}

void TMapa::Adopta_Parte_Vectorial()
{
    // Carga_Vectorial later reads by this name, so fichero has to be set before the adoption.
    nombre_vectorial = fichero;
    Toma_Extension_Parte();
}

bool TMapa::Crea_Parte_Calibrada(const TStringNomFitx& referencia, DString& error)
{
    // A part already held is kept, together with its name.
    if (vectorial) return true;
    const TStringNomFitx nombre = Nombre_Fichero_IMP(nombre_vectorial, referencia);
    vectorial.reset(Crea_Parte_Vectorial(this, nombre));
    vectorial_cargado = false;
    if (!vectorial) {
        error = DString("Vector maps of this kind cannot be read: ") + nombre;
        return false;
    }
    // Stored only once a part exists; a failed attempt leaves the name as it was.
    nombre_vectorial = nombre;
    return true;
}

bool TMapa::Abre_Parte_Calibrada(DString& error)
{
    // The part gets the chart's projection and datum before its header is read. A negative datum
    // means none is set, and the current one of the datum list stands in.
    vectorial->Pon_Proyeccion_Calibracion(proyeccion, datum >= 0 ? datum : Lista_Datums().Indice_Actual());
    if (!vectorial->Abre_Cabecera(nombre_vectorial.c_str(), error, nullptr, nullptr, true)) {
        vectorial.reset();
        return false;
    }
    Toma_Extension_Parte();
    return true;
}

void TMapa::Toma_Extension_Parte()
{
    // The chart is in the map's projection: a view over it takes that.
    vectorial->Retorna_Proyeccion(proyeccion);
    // The outline is the map's extent, corner to corner.
    TRectCoord rect;
    // Without a valid extent the previous outline stays.
    if (vectorial->Calcula_Extension(rect) && rect.Es_Valido()) {
        TPuntoCoord e[4];
        rect.Esquinas(e[0], e[1], e[2], e[3]);
        poligono.Vacia();
        for (const TPuntoCoord& c : e) poligono.puntos.Nuevo() = c;
    }
}

// Can be called repeatedly: once loaded it does nothing, and after a failure the flag stays false,
// so the next call reads again.
bool TMapa::Carga_Vectorial(DString& error)
{
    if (vectorial_cargado) return true;
    if (!vectorial) {
        error = DString("Vector maps cannot be loaded yet: ") + nombre_vectorial;
        return false;
    }
    if (!vectorial->Abre_Cabecera(nombre_vectorial.c_str(), error, nullptr, nullptr, false)) return false;
    vectorial_cargado = true;
    return true;
}

int TMapa::Linea_En_Coord(const TPuntoCoord& c, double tolerancia)
{
    if (!vectorial || !vectorial_cargado) return -1;
    // The tolerance is the view's metres of a few pixels: its inverse stands for the
    // view's scale in choosing the level.
    TSeleccionVectorial s;
    // A tolerance of 20 gives a scale of 0.05; zero or less passes 0 and avoids the division.
    vectorial->Polilinea_Cercana(c, s, tolerancia, tolerancia > 0 ? 1 / tolerancia : 0);
    return s.clave_elemento;
}

bool TMapa::Reproyecta(const char* texto)
{
    // The text is parsed into a local, so one that cannot be read leaves the chart's projection
    // untouched.
    TProyeccion nueva;
    DString error;
    if (!vectorial || !nueva.Lee_IMP(texto ? texto : "", error)) return false;
    proyeccion.Copia(&nueva);
    sin_proyeccion = 0;
    vectorial->Cambia_Proyeccion(proyeccion);
    Marca_Modificado();
    return true;
}

int TMapa::Busca_Geocode(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int reservado, int maximo,
                         DString& mensaje)
{
    return vectorial && vectorial_cargado ? vectorial->Busca_GeoCode(consulta, resultado, reservado, maximo, mensaje)
                                          : 0;
}

bool TMapa::Coords_a_Geocode(const TPuntoCoord& c, double tolerancia, TProyeccion* proyeccion, TGeoCode& direccion)
{
    return vectorial && vectorial_cargado &&
           vectorial->Coordenada_a_GeoCode(c, tolerancia, direccion, 0, proyeccion, 0);
}

// The single test for routing: part present, loaded and with a network. The chart keeps ownership
// of the pointer returned.
TParteVectorial* TMapa::Parte_Ruteable()
{
    return vectorial && vectorial_cargado && vectorial->Tiene_Red() ? vectorial.get() : nullptr;
}

bool TMapa::Calcula_Ruta_Propia(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                                DString& error)
{
    TParteVectorial* parte = Parte_Ruteable();
    if (parte) return parte->Calcula_Ruta(inicio, rumbo, fin, ruta, nullptr, error);
    error = "No road network";
    return false;
}

bool TMapa::Calcula_Alternativas(const TPuntoCoord& c, double radio2, int, TInterfazAlternativasRuta& alternativas,
                                 TPuntoCoord& ajustada)
{
    TParteVectorial* parte = Parte_Ruteable();
    // With no routable part the search is skipped and ajustada keeps its value.
    return parte && parte->Punto_Red_Cercano(c, radio2, ajustada, &alternativas);
}

int TMapa::Test_Routing(int veces, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString& error)
{
    if (TParteVectorial* parte = Parte_Ruteable()) return parte->Test_Routing(veces, carpeta, monitor, error);
    error = "The map has no road network";
    return -1;
}
