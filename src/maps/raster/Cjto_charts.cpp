#include "maps/raster/Cjto_charts.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Memoria_mapas.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Mapa.h"

TCjtoCharts::TCjtoCharts(TElementoGPS* padre) : TInterfazCjtoCharts(padre)
{
    fichero = "Charts";
}

TCjtoCharts::~TCjtoCharts()
{
    orden.Vacia();
    charts.Vacia();
}

void TCjtoCharts::Vacia()
{
    orden.Vacia();
    charts.Vacia();
}

void TCjtoCharts::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    for (int i = charts.Primero(); i < charts.Num(); i++) charts[i].Cambia_Datum(datum_anterior, datum_nuevo);
}

bool TCjtoCharts::Calcula_Extension(TRectCoord& rect)
{
    bool alguno = false;
    for (int i = charts.Primero(); i < charts.Num(); i++)
        if (charts[i].Tiene_Flag(Flag_Visible) && charts[i].Calcula_Extension(rect)) alguno = true;
    return alguno;
}

bool TCjtoCharts::Contiene(TElementoGPS* elemento)
{
    for (int i = charts.Primero(); i < charts.Num(); i++)
        if (&charts[i] == elemento || charts[i].Contiene(elemento)) return true;
    return false;
}

TMapa* TCjtoCharts::Retorna_Ultimo_Chart()
{
    return Hay_Charts() ? &charts[charts.Num() - 1] : nullptr;
}

TMapa* TCjtoCharts::Chart(int indice)
{
    return indice >= 0 && indice < charts.Num() ? &charts[indice] : nullptr;
}

double TCjtoCharts::Retorna_Pixels_Metro_Ultimo()
{
    return Hay_Charts() ? Retorna_Ultimo_Chart()->Retorna_Pixels_Metro() : 1.0;
}

int64_t TCjtoCharts::Memoria_Usada()
{
    int64_t bytes = 0;
    for (int i = charts.Primero(); i < charts.Num(); i++) bytes += charts[i].Memoria_Usada();
    return bytes;
}

TMapa* TCjtoCharts::Chart_En_Coord(const TPuntoCoord& c, TProyeccion* proyeccion)
{
    // A translucent chart or one with a transparent colour lets the charts behind it
    // show, so it answers first wherever it lies in the display order.
    for (bool especiales : {true, false})
        for (int i = orden.Primero(); i < orden.Num(); i++) {
            TMapa& m = orden[i];
            const bool especial = m.translucido || m.color_transparente != -1;
            if (m.Tiene_Flag(Flag_Visible) && (!especiales || especial) && m.Contiene_Coord(c, proyeccion))
                return &m;
        }
    return nullptr;
}

bool TCjtoCharts::Solo_Chart_Nuevo()
{
    if (charts.Num() == 0) return true;
    if (charts.Num() > 1) return false;
    return charts[charts.Primero()].Es_Nuevo();
}

bool TCjtoCharts::Mueve_Hijo(TElementoGPS* hijo, int desplazamiento)
{
    auto* chart = dynamic_cast<TMapa*>(hijo);
    const int i = chart ? charts.Indice(chart) : -1;
    const int j = i + desplazamiento;
    if (i < 0 || desplazamiento == 0 || !charts.Existe(j)) return false;
    TMapa* otro = &charts.Elem(j);
    charts.Intercambia(i, j);
    const int a = orden.Indice(chart), b = orden.Indice(otro);
    if (a >= 0 && b >= 0) orden.Intercambia(a, b);
    return true;
}

void TCjtoCharts::Lista_Pintado(VectorP<TMapa>& lista) const
{
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (orden[i].Tiene_Flag(Flag_Visible)) lista.Inserta(&orden[i]);
}

bool TCjtoCharts::Anyade_Chart(TInterfazMapa* interfaz, int modo, DString& error, bool& falta_fichero,
                               TMonitorProc* monitor)
{
    auto* chart = dynamic_cast<TMapa*>(interfaz);
    if (!chart) {
        error = "Not a chart of the raster maps";
        return false;
    }
    const int64_t necesaria = chart->Memoria_Necesaria();
    const bool nuevo = charts.Indice(chart) < 0;
    if (nuevo && !Libera_Espacio(necesaria, chart->Retorna_Tipo_Mapa())) return false;
    falta_fichero = false;
    if (eventos) chart->Pon_Eventos(eventos);
    if ((modo & 3) == 1 || modo == 2) {
        if (!chart->Carga(modo, error, falta_fichero, 0, modo == 2 ? nullptr : monitor)) return false;
    }
    if (!nuevo) return true;
    // An empty new chart (the one left by closing all) gives way to a real one.
    if (Hay_Charts() && Retorna_Ultimo_Chart()->Es_Nuevo()) Vacia();
    charts.Inserta(chart);
    const double resolucion = chart->Resolucion();
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (orden[i].Resolucion() < resolucion) {
            orden.Inserta(chart, i);
            return true;
        }
    orden.Inserta(chart);
    return true;
}

void TCjtoCharts::Pon_Eventos(TInterfazEventosChart* sink)
{
    eventos = sink;
    for (int i = charts.Primero(); i < charts.Num(); i++) charts[i].Pon_Eventos(sink);
}

bool TCjtoCharts::Libera_Espacio(int64_t bytes, int32_t tipo)
{
    const int maximo = ConfigGPS->Num_Max_Mapas;
    while (maximo > 0 && charts.Num() >= maximo) {
        TMapa* cerrar = &charts[charts.Primero()];
        for (int i = charts.Primero(); i < charts.Num(); i++)
            if (charts[i].Retorna_Tipo_Mapa() & tipo) {
                cerrar = &charts[i];
                break;
            }
        if (!Cierra_Chart(cerrar)) return false;
    }
    while (Hay_Charts() && !Cabe_En_Memoria(bytes))
        if (!Cierra_Chart(&charts[charts.Primero()])) return false;
    return true;
}

bool TCjtoCharts::Cierra_Chart(TInterfazMapa* interfaz)
{
    auto* chart = dynamic_cast<TMapa*>(interfaz);
    if (!chart || !Pregunta_Guardar_Elemento(*chart, true)) return false;
    orden.Borra_Puntero(chart);
    charts.Borra_Puntero(chart);
    return true;
}

void TCjtoCharts::Cierra_Todos()
{
    orden.Vacia();
    while (charts.Num() > 1) charts.Borra(charts.Primero());
    if (!Hay_Charts()) return;
    TMapa& ultimo = charts[charts.Primero()];
    orden.Inserta(&ultimo);
    ultimo.Vacia();
    ultimo.fichero = Nombre_Mapa_Nuevo();
}
