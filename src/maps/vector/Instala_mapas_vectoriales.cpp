#include "maps/vector/Instala_mapas_vectoriales.h"

#include "app/view/Seleccion_vertices_rect.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "maps/raster/Parte_vectorial.h"
#include "maps/vector/Edicion_vectorial_visor.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Mapa_vectorial_fast.h"
#include "maps/vector/Vector_map_loader.h"
#include "maps/vector/Polilineas.h"

namespace {

TElementoGPS* Crea_Capa(TElementoGPS* padre)
{
    return new TCapaPolilineas(padre, false);
}

TElementoGPS* Crea_Capas(TElementoGPS* padre)
{
    return new TCapasPolilineas(padre, false);
}

const TAttrLines* Atributos_Capa(const TCapaPolilineas* capa)
{
    return &capa->atributos;
}

// Something is selected while a polyline of the set is being edited.
bool Hay_Seleccion(TCjtoPolilineasCoords* cjto)
{
    return cjto && cjto->Existe(cjto->linea_sel);
}

TElementoGPS* Globales()
{
    return &Capas_Globales();
}

TInterfazCjtoPolilineas* Como_Interfaz(TCjtoPolilineasCoords* cjto)
{
    return cjto;
}

// Fast vector maps: ".mpvf" and ".vmap", letter case ignored; zone files, the text
// formats zones read and the files of the built-in loaders: the editable map.
TParteVectorial* Crea_Parte_Vectorial_Fichero(TElementoGPS* chart, const TStringNomFitx& fichero)
{
    if (fichero.Es_Extension("MPVF") || fichero.Es_Extension("VMAP")) return new TMapaVectorialFast(chart);
    if (fichero.Es_Extension("ZNA") || fichero.Es_Extension("MPV") || TZonaMapa::Es_Formato_Texto(fichero) ||
        TGdalVectorMapLoader::Lee_Formato(fichero))
        return new TMapaVectorial(chart);
    return nullptr;
}

// A new editable map named as the chart, over the view's extent and projection.
TParteVectorial* Crea_Mapa_Editable_Vacio(TElementoGPS* chart, const TRectCoord& extension,
                                         const TProyeccion& proyeccion)
{
    auto* mapa = new TMapaVectorial(chart);
    if (chart && !chart->fichero.Es_Vacia()) mapa->fichero = chart->fichero;
    mapa->polilineas.proyeccion.Copia(&proyeccion);
    mapa->extension = extension;
    return mapa;
}

TEdicionVectorialVisor edicion;

} // namespace

void Instala_Mapas_Vectoriales()
{
    TFabricaMapasVectoriales fabrica;
    fabrica.Crea_Capa_Polilineas = Crea_Capa;
    fabrica.Crea_Capas_Polilineas = Crea_Capas;
    fabrica.Capas_Globales = Globales;
    Instala_Fabrica_Mapas_Vectoriales(fabrica);
    TConsultaCjtoEditado consulta;
    consulta.Hay_Seleccion = Hay_Seleccion;
    consulta.Como_Interfaz = Como_Interfaz;
    Instala_Consulta_Cjto_Editado(consulta);
    Instala_Atributos_Capa(Atributos_Capa);
    Instala_Creador_Parte_Vectorial(Crea_Parte_Vectorial_Fichero);
    Instala_Creador_Parte_Vectorial_Vacia(Crea_Mapa_Editable_Vacio);
    Instala_Servicio_Edicion_Vectorial(&edicion);
    Instala_Seleccion_Vertices_Rect(TEdicionVectorialVisor::Selecciona_Vertices_Rect);
}
