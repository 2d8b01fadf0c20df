#include "maps/raster/Mapa.h"

#include "base/Idioma_zarvogps.h"
#include "drawing/Dibig_format.h"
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

TMapa::TMapa(TElementoGPS* padre) : TChartBase(padre) {}

TMapa::~TMapa()
{
    Guarda_Balizas_Modificadas();
}

void TMapa::Guarda_Balizas_Modificadas()
{
    DString error;
    if (balizas && balizas->Esta_Modificado()) balizas->Gravate(error, nullptr);
}

int TMapa::Datum_Trabajo()
{
    return Lista_Datums().Indice_Actual();
}

void TMapa::Vacia()
{
    nombre_imagen = "";
    nombre_vectorial = "";
    fichero = "";
    Guarda_Balizas_Modificadas();
    balizas.reset();
    track.reset();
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
    return fichero == Nombre_Mapa_Nuevo() || (fichero.Es_Vacia() && nombre_imagen.Es_Vacia());
}

bool TMapa::Es_Nuevo()
{
    if (Tiene_Flag(Flag_Nuevo)) return true;
    return fichero == Nombre_Mapa_Nuevo() || (!fichero.Existe() && !nombre_imagen.Existe());
}

void TMapa::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    if (balizas) balizas->Cambia_Datum(datum_anterior, datum_nuevo);
    if (track) track->Cambia_Datum(datum_anterior, datum_nuevo);
    DString error;
    Calcula_Puntos_Proyectados(error);
    Calcula_Matriz_Calibracion();
    Construye_Poligono();
}

bool TMapa::Anyade_Extension(TRectCoord& rect)
{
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
    if (Puntos_Medios(c[0], c[1], c[2], c[3]))
        for (const TPuntoProy& m : c) rect.Anyadir_Proy(m, 0, true);
    return true;
}

void TMapa::Actualiza_Tipo()
{
    int32_t t = tipo_mapa & ~(Tipo_Chart_Sin_Red | Tipo_Chart_Vectorial | Tipo_Chart_Imagen | Tipo_Chart_Remoto);
    if (!(t & Tipo_Chart_Red)) t |= Tipo_Chart_Sin_Red;
    if (!nombre_vectorial.Es_Vacia()) t |= Tipo_Chart_Vectorial;
    if (!nombre_imagen.Es_Vacia()) t |= Tipo_Chart_Imagen;
    if (remoto) t |= Tipo_Chart_Remoto;
    tipo_mapa = t;
}

int64_t TMapa::Memoria_Necesaria()
{
    if (Es_Nuevo()) return 0;
    if (memoria_forzada >= 0) return memoria_forzada;
    if (ancho <= 0 || alto <= 0) return 0;
    int bits = bits_pixel > 0 ? bits_pixel : 24;
    for (const char* ext : {"ecw", "sid", "jp2", "rmap"})
        if (nombre_imagen.Es_Extension(ext)) bits = 0;
    return int64_t(ancho) * alto * bits / 8;
}

bool TMapa::Carga(int modo, DString& error, bool& falta_fichero, int, TMonitorProc*)
{
    ultimo_uso.Ahora();
    falta_fichero = false;
    // Image and vector data are read by the raster and vector map readers; a chart
    // that needs them cannot be loaded without them.
    if (!nombre_imagen.Es_Vacia()) {
        error = DString("Chart images cannot be loaded yet: ") + nombre_imagen;
        return false;
    }
    if (!nombre_vectorial.Es_Vacia()) {
        error = DString("Vector maps cannot be loaded yet: ") + nombre_vectorial;
        return false;
    }
    if (modo & 4) cargado = 1;
    return true;
}

bool TMapa::Carga(TMonitorProc* monitor)
{
    DString error;
    bool falta = false;
    return Carga(1, error, falta, 0, monitor);
}

bool TMapa::Retorna_Proyeccion(TProyeccion& destino)
{
    destino.Copia(&proyeccion);
    return true;
}

int64_t TMapa::Memoria_Usada()
{
    return int64_t(sizeof(TMapa)) + (puntos.Num() - puntos.Primero()) * int64_t(sizeof(TPuntoUnion)) +
           poligono.puntos.Num() * int64_t(sizeof(TPuntoCoord)) + poligono_pixels.Num() * int64_t(sizeof(vector2D));
}
