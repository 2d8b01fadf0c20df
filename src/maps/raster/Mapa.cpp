/*
 * Keeps a chart's basic state: it builds and tears down the object, empties it, tells whether it
 * is blank or new, and reports its extent and kind. Calibration is derived in a chain, from points
 * to matrix to outline, and a datum change runs that chain again. The loading thread shares the
 * image and names, so it is stopped before either is released.
 */
#include "maps/raster/Mapa.h"

#include "base/Idioma_zarvogps.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Submapas.h"
#include "maps/raster/Thread_girar_chart.h"
#include "coords/Datums.h"
#include "coords/Punto_proy.h"
#include "data/Cjto_balizas.h"
#include "tracks/Vol_gps.h"

const char* Nombre_Mapa_Nuevo()
{
    return IdiomaMapas.Texto(143);
}

TChartBase::TChartBase(TElementoGPS* padre) : TInterfazMapa(padre)
{
    poligono.tipo = Polilinea_Cerrada;
}

TMapa::TMapa(TElementoGPS* padre) : TChartBase(padre), gestor_subcharts(std::make_unique<TGestorSubcharts>(this)) {}

TMapa::~TMapa()
{
    Destruye_Thread();
    Cierra_Bitmap();
    Guarda_Balizas();
}

int TMapa::Datum_Trabajo()
{
    return Lista_Datums().Indice_Actual();
}

void TMapa::Vacia()
{
    // The thread's load or turn works on the names and images cleared here.
    Destruye_Thread();
    nombre_imagen = "";
    nombre_vectorial = "";
    fichero = "";
    Cierra_Bitmap();
    // Changed waypoints are written here, before the reset below discards them.
    Guarda_Balizas();
    balizas.reset();
    track.reset();
    submapas.reset();
    punto_seleccionado = -1;
    cargado = 0;
    desplazamiento = vector2D(0, 0);
    remoto = 0;
    Pon_Flag(Flag_Modificado | Flag_Nuevo, false);
}

void TMapa::Nombre_Mostrado(DString& texto)
{
    texto = nombre_mostrado.Es_Vacia() ? fichero.Nombre() : nombre_mostrado;
}

bool TMapa::Es_Mapa_Vacio()
{
    if (generado) return true;
    // An image name alone, without a chart file, is enough to make the chart not blank.
    return fichero == Nombre_Mapa_Nuevo() || (fichero.Es_Vacia() && nombre_imagen.Es_Vacia());
}

bool TMapa::Es_Nuevo()
{
    if (fichero == Nombre_Mapa_Nuevo()) return true;
    // A chart with an image to show (a file, or one served from an address) is no
    // blank chart, even while its calibration has no file of its own yet.
    const std::string_view imagen = nombre_imagen.Vista();
    if (nombre_imagen.Existe() || imagen.starts_with("http://") || imagen.starts_with("https://")) return false;
    return Tiene_Flag(Flag_Nuevo) || !fichero.Existe();
}

void TMapa::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    if (balizas) balizas->Cambia_Datum(datum_anterior, datum_nuevo);
    if (track) track->Cambia_Datum(datum_anterior, datum_nuevo);
    // The order matters: the matrix is fitted to the projected points, so these must be on the new
    // datum first.
    DString error;
    Calcula_Puntos_Proyectados(error);
    Calcula_Matriz_Calibracion();
    Construye_Poligono();
}

bool TMapa::Anyade_Extension(TRectCoord& rect)
{
    // A blank chart adds nothing yet counts as success; one without projection goes on, its pixels
    // being world coordinates.
    if (Es_Mapa_Vacio() && !sin_proyeccion) return true;
    if (poligono.puntos.Num() > 0) {
        poligono.Calcula_Extension(rect);
        return true;
    }
    TPuntoProy c[4];
    vector2D esquinas[4] = {{0, 0}, {double(ancho), 0}, {double(ancho), double(alto)}, {0, double(alto)}};
    int contadas = 0;
    for (int i = 0; i < 4; i++) {
        if (!Pixel_a_Coord(esquinas[i], c[i])) continue;
        if (!sin_proyeccion) {
            c[i].Limita_X();
            c[i].Limita_Y();
            if (!c[i].Es_Valido()) continue;
        }
        rect.Anyadir_Proy(c[i], 0, true);
        contadas++;
    }
    if (contadas == 0) return false;
    // The midpoints overwrite the corners, already added. Edges can curve in coordinates: on a
    // conic projection the middle of the top edge may lie north of both top corners.
    if (Puntos_Medios(c[0], c[1], c[2], c[3]))
        for (const TPuntoProy& m : c) rect.Anyadir_Proy(m, 0, true);
    return true;
}

void TMapa::Actualiza_Tipo()
{
    // Derived bits are cleared first so that stale ones vanish: 6 with only an image name left
    // becomes 0, then 2, then 10.
    int32_t t = tipo_mapa & ~(Tipo_Chart_Sin_Red | Tipo_Chart_Vectorial | Tipo_Chart_Imagen | Tipo_Chart_Remoto);
    if (!(t & Tipo_Chart_Red)) t |= Tipo_Chart_Sin_Red;
    if (!nombre_vectorial.Es_Vacia()) t |= Tipo_Chart_Vectorial;
    if (!nombre_imagen.Es_Vacia()) t |= Tipo_Chart_Imagen;
    if (remoto) t |= Tipo_Chart_Remoto;
    tipo_mapa = t;
}

bool TMapa::Retorna_Proyeccion(TProyeccion& destino)
{
    destino.Copia(&proyeccion);
    return true;
}
