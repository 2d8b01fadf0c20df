/*
 * Keeps the open charts in two lists over the same objects: one owns them in load order, the other
 * only points to them in display order. Adding a chart first closes others to make room, then
 * loads it, and only then enters it in both lists. Closing takes the pointer out of the display
 * order before the owning list deletes the chart. The elevation models shown behind the charts
 * form a third list of plain pointers, rebuilt from the display order and the document's model set
 * by Actualiza_Relieves.
 */
#include "maps/raster/Cjto_charts.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Memoria_mapas.h"
#include "drawing/Dib_ig.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Submapas.h"

#include <vector>

TCjtoCharts::TCjtoCharts(TElementoGPS* padre) : TInterfazCjtoCharts(padre)
{
    fichero = "Charts";
}

TCjtoCharts::~TCjtoCharts()
{
    // The lists that only point go before the one that owns, so that no pointer to a deleted chart
    // is left in them.
    mapa_mundo.reset();
    relieves_mostrados.Vacia();
    orden.Vacia();
    charts.Vacia();
}

void TCjtoCharts::Vacia()
{
    // The display order is emptied before its charts are deleted, and the models are rebuilt last,
    // when no closed chart can contribute any.
    orden.Vacia();
    charts.Vacia();
    Actualiza_Relieves();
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

void TCjtoCharts::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = orden.Primero(); i < orden.Num(); i++) hijos.Inserta(&orden[i]);
    for (int i = relieves_mostrados.Primero(); i < relieves_mostrados.Num(); i++)
        hijos.Inserta(&relieves_mostrados[i]);
}

bool TCjtoCharts::Mueve_Hijo(TElementoGPS* hijo, int desplazamiento)
{
    if (desplazamiento == 0) return orden.Num() + relieves_mostrados.Num() > 1;
    const int i = orden.Indice(dynamic_cast<TMapa*>(hijo));
    // The target is the place after the move. In A B C, moving A by 1 takes it out (B C) and
    // inserts it at 1, giving B A C.
    const int j = i + desplazamiento;
    if (i < 0 || !orden.Existe(j)) return false;
    TMapa* chart = &orden[i];
    orden.Quita(i);
    orden.Inserta(chart, j);
    return true;
}

bool TCjtoCharts::Anyade_Chart(TInterfazMapa* interfaz, int modo, DString& error, bool& falta_fichero,
                               TMonitorProc* monitor)
{
    auto* chart = dynamic_cast<TMapa*>(interfaz);
    if (!chart) {
        error = "Not a chart of the raster maps";
        return false;
    }
    // Room is made before loading, so the old charts' memory is released first; a chart already in
    // the set needs none. When the user cancels there, error stays as the caller left it.
    const int64_t necesaria = chart->Memoria_Necesaria();
    const bool nuevo = charts.Indice(chart) < 0;
    if (nuevo && !Libera_Espacio(necesaria, chart->Retorna_Tipo_Mapa())) return false;
    falta_fichero = false;
    if (eventos) chart->Pon_Eventos(eventos);
    const bool en_hilo = modo == 2;
    // Only the two low bits ask for loading at once, so 5 acts as 1, while the thread mode must be
    // exactly 2. The whole value is passed on to Carga.
    if (!chart->Tiene_Bitmap() && ((modo & 3) == 1 || en_hilo)) {
        // The loading thread turns the new image afresh.
        if (en_hilo) chart->giro_preparado.reset();
        if (!chart->Carga(modo, error, falta_fichero, 0, en_hilo ? nullptr : monitor)) return false;
    }
    if (!nuevo) return true;
    // An empty new chart (the one left by closing all) gives way to a real one.
    if (Hay_Charts() && Retorna_Ultimo_Chart()->Es_Nuevo()) Vacia();
    // The set owns the chart from here on; after any earlier false it still belongs to the caller.
    // As the last of the load order it becomes the current chart.
    charts.Inserta(chart);
    // Equal resolutions keep the older chart in front.
    const double resolucion = chart->Resolucion();
    // Enters before the first chart of lower resolution: 2 added to 4, 2, 1 gives 4, 2, 2, 1.
    // Charts moved by hand may have left the order unsorted, and only that first one counts.
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (orden[i].Resolucion() < resolucion) {
            orden.Inserta(chart, i);
            return true;
        }
    orden.Inserta(chart);
    Actualiza_Relieves();
    return true;
}

void TCjtoCharts::Pon_Eventos(TInterfazEventosChart* sink)
{
    // Kept as well as handed on, because Anyade_Chart gives it to charts added later.
    eventos = sink;
    for (int i = charts.Primero(); i < charts.Num(); i++) charts[i].Pon_Eventos(sink);
}

bool TCjtoCharts::Libera_Espacio(int64_t bytes, int32_t tipo)
{
    const int maximo = ConfigGPS->Num_Max_Mapas;
    // A limit of 0 or less means no limit. The comparison leaves a place for the newcomer: with a
    // limit of 3 and 3 charts open, one is closed. The oldest chart sharing a type bit with the
    // new one goes first, else the oldest of all. A cancelled question stops the work, but charts
    // closed before it stay closed.
    while (maximo > 0 && charts.Num() >= maximo) {
        TMapa* cerrar = &charts[charts.Primero()];
        for (int i = charts.Primero(); i < charts.Num(); i++)
            if (charts[i].Retorna_Tipo_Mapa() & tipo) {
                cerrar = &charts[i];
                break;
            }
        if (!Cierra_Chart(cerrar)) return false;
    }
    // Once no chart is left this succeeds even if the bytes do not fit, so a single large chart is
    // still admitted.
    while (Hay_Charts() && !Cabe_En_Memoria(bytes))
        if (!Cierra_Chart(&charts[charts.Primero()])) return false;
    return true;
}

void TCjtoCharts::Quita_Chart(TMapa* chart)
{
    // The owning list comes second because it deletes the chart.
    orden.Borra_Puntero(chart);
    charts.Borra_Puntero(chart);
}

bool TCjtoCharts::Cierra_Chart(TInterfazMapa* interfaz)
{
    auto* chart = dynamic_cast<TMapa*>(interfaz);
    // The question comes before any change, so a cancel leaves both orders as they were.
    if (!chart || !Pregunta_Guardar_Elemento(*chart, true)) return false;
    Quita_Chart(chart);
    Actualiza_Relieves();
    return true;
}

void TCjtoCharts::Cierra_Todos()
{
    orden.Vacia();
    while (charts.Num() > 1) charts.Borra(charts.Primero());
    if (!Hay_Charts()) return;
    // The current chart survives the deletions from the front; the same object is cleared and
    // renamed, so the set does not become empty.
    TMapa& ultimo = charts[charts.Primero()];
    orden.Inserta(&ultimo);
    ultimo.Borra_Datos();
    ultimo.fichero = Nombre_Mapa_Nuevo();
    Actualiza_Relieves();
}

void TCjtoCharts::Cierra_Charts_Extension(const char* extension)
{
    bool limpia = false;
    // Runs backwards because Quita_Chart shortens the list. If all of three charts match, 2 and 1
    // are deleted and 0, then the only one, is cleared after the loop.
    for (int i = charts.Num() - 1; i >= charts.Primero(); i--) {
        TMapa& m = charts[i];
        if (!m.fichero.Es_Extension(extension) && !m.nombre_imagen.Es_Extension(extension)) continue;
        if (charts.Num() < 2)
            limpia = true;
        else
            Quita_Chart(&m);
    }
    if (limpia) charts[charts.Primero()].Borra_Datos();
}

// --- Orders ---

void TCjtoCharts::Pon_Delante(TMapa* chart)
{
    const int i = orden.Indice(chart);
    if (i < 0) return;
    orden.Quita(i);
    orden.Inserta(chart, orden.Primero());
}

void TCjtoCharts::Pon_Detras(TMapa* chart)
{
    const int i = orden.Indice(chart);
    if (i < 0) return;
    orden.Quita(i);
    orden.Inserta(chart);
}

void TCjtoCharts::Rota_Orden()
{
    if (orden.Num() >= 2) Pon_Detras(&orden[orden.Primero()]);
}

bool TCjtoCharts::Lleva_A_Extremo(TElementoGPS* elemento, bool delante)
{
    for (int i = orden.Primero(); elemento && i < orden.Num(); i++) {
        TMapa* chart = &orden[i];
        if (!chart->Contiene(elemento)) continue;
        if (delante) Pon_Delante(chart);
        else Pon_Detras(chart);
        // Leaves at once, since the move has changed the list being walked. A null element never
        // enters the loop and gives false.
        return true;
    }
    return false;
}

void TCjtoCharts::Pon_Ultimo(TInterfazMapa* interfaz)
{
    auto* chart = dynamic_cast<TMapa*>(interfaz);
    const int i = charts.Indice(chart);
    if (i < 0) return;
    // Quita takes the chart out without deleting it, unlike Borra; that matters in this owning
    // list, as the same pointer goes back in at the end.
    charts.Quita(i);
    charts.Inserta(chart);
}

void TCjtoCharts::Transparencia_Solo(TInterfazMapa* chart)
{
    // A null chart matches none, so every flag is cleared; Quita_Transparencias relies on this.
    for (int i = orden.Primero(); i < orden.Num(); i++)
        if (&orden[i] != chart) orden[i].translucido = 0;
}

void TCjtoCharts::Quita_Transparencias()
{
    Transparencia_Solo(nullptr);
}

void TCjtoCharts::Marca_Ultimo()
{
    for (int i = charts.Primero(); i < charts.Num(); i++) charts[i].es_ultimo = i == charts.Num() - 1;
}

// Must run after charts enter or leave, because the shown list holds plain pointers to models that
// may belong to a chart's layers. It is rebuilt whole each time.
void TCjtoCharts::Actualiza_Relieves()
{
    // Models no longer shown, or of a set let go, are dropped.
    relieves_mostrados.Vacia();
    if (!relieves) return;
    // The models of multi-layer charts; none without "Dems_as_Maps", so that the set
    // never keeps one of a chart closed while the setting was off.
    const bool como_mapas = ConfigGPS && ConfigGPS->Dems_as_Maps;
    std::vector<TInterfazRelieve*> de_mapas;
    for (int i = orden.Primero(); como_mapas && i < orden.Num(); i++) {
        if (!orden[i].submapas) continue;
        VectorP<TElementoGPS>& capas = orden[i].submapas->elementos;
        for (int j = capas.Primero(); j < capas.Num(); j++)
            if (auto* r = dynamic_cast<TInterfazRelieve*>(&capas[j])) de_mapas.push_back(r);
    }
    relieves->Pon_Relieves_Mapas(de_mapas);
    // A set made before the settings exist shows no models.
    if (!como_mapas) return;
    // The display order keeps charts of the set only; the models follow them.
    for (int i = orden.Num() - 1; i >= orden.Primero(); i--)
        if (charts.Indice(&orden[i]) < 0) orden.Quita(i);
    // The set may give null for an index; those places are skipped, so the shown list can be
    // shorter than the set.
    for (int i = 0; i < relieves->Num(); i++)
        if (TInterfazRelieve* r = relieves->Relieve(i)) relieves_mostrados.Inserta(r);
}
