// Removing one element from the document, closing charts and the caption text.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

#include <memory>

namespace {

// Removes the waypoint from the list that holds it, marking the list modified; the
// index it had, or -1 when the list does not hold it.
int Quita_Baliza_De(TBalizasBase& lista, TBaliza* baliza)
{
    // The position is read before anything is erased, because it is what the caller gets back to
    // correct a selection that pointed into the same list.
    const int i = lista.Indice_Baliza(baliza);
    if (i < 0) return -1;
    // The list type decides the cast: only a list that reports itself as a route is erased through
    // TRuta's own method.
    if (lista.Tipo() == Tipo_Ruta)
        static_cast<TRuta&>(lista).Borra_Baliza(i);
    else
        lista.Borra(i);
    lista.Marca_Modificado();
    return i;
}

} // namespace

// Searches the waypoint files, then the lists that charts carry, then the routes, and stops at the
// first list that holds the waypoint. False means that none of them had it.
bool TVisor_ZarvoGPS::Quita_Baliza(TBaliza* baliza)
{
    for (int i = Balizas.Primero(); i < Balizas.Primero() + Balizas.Num(); i++)
        if (Quita_Baliza_De(Balizas.Balizas(i), baliza) >= 0) return true;
    for (int i = 0; i < Cjto_Charts->Num(); i++) {
        TBalizas* lista = Cjto_Charts->Chart(i)->Retorna_Balizas();
        if (lista && Quita_Baliza_De(*lista, baliza) >= 0) return true;
    }
    for (int i = Rutas.Primero(); i < Rutas.Primero() + Rutas.Num(); i++) {
        TRuta& ruta = Rutas.Ruta(i);
        // The selected route keeps the index of its selected point, which must follow the removal.
        // With point 4 selected, removing point 2 gives 3, still the same point; removing point 4
        // itself moves the selection to point 3. A removal after the selected point changes
        // nothing.
        const int indice = Quita_Baliza_De(ruta, baliza);
        if (indice < 0) continue;
        if (&ruta == Seleccionado && indice <= Indice_Seleccion[0]) {
            Indice_Seleccion[0]--;
            Aviso_Seleccion_Cambiada();
        }
        return true;
    }
    return false;
}

// Drops the references to the element first, then finds the collection that owns it and removes it
// there. The result is true only if the element really went: a null or locked element, or a
// waypoint file whose save question returns false, gives false.
bool TVisor_ZarvoGPS::Cierra_Elemento(TElementoGPS* elemento)
{
    Para_Render_Lupa();
    if (elemento && elemento == Senyalado) Pon_Objeto_Senyalado(nullptr);
    if (elemento && elemento == Seleccionado) Pon_Objeto_Seleccionado(nullptr);
    // An element with readers or writers stays open, although its highlight and selection have
    // already been cleared above.
    if (!elemento || elemento->Num_Lectores() || elemento->Num_Escritores()) return false;
    if (elemento->Tipo() != Tipo_Polilinea) Undo_Elementos.Olvida(elemento);
    Flota->Olvida_Elemento(elemento);

    bool hecho = false;
    TVolGPS* track = Busca_Vuelo(elemento);
    TRuta* ruta = Busca_Ruta(elemento);
    TInterfazRelieve* relieve = Busca_Relieve(elemento);
    TInterfazMapa* chart = Busca_Mapa(elemento);
    TBalizas* fichero = Busca_Balizas(elemento);
    // A search may return an object other than the element, so each result counts only when it is
    // the element itself; otherwise the index becomes -1 and the next kind is tried.
    if (const int i = track == elemento ? Vuelos.Vuelos.Indice(track) : -1; i >= 0) {
        // Editing must end while the track still exists, before it is erased from the list.
        if (Track_Editado() == track) {
            Acaba_Edicion_Track();
            Cancela_Modo();
        }
        Vuelos.Vuelos.Borra(i);
        hecho = true;
    } else if (elemento->Tipo() == Tipo_Baliza) {
        hecho = Quita_Baliza(static_cast<TBaliza*>(elemento));
    } else if (const int r = ruta == elemento ? Rutas.rutas.Indice(ruta) : -1; r >= 0) {
        Rutas.rutas.Borra(r);
        hecho = true;
    } else if (elemento->Tipo() == Tipo_Polilinea && Servicio_Edicion_Vectorial().Cierra_Polilinea(*this, elemento)) {
        hecho = true;
    } else if (relieve == elemento && Relieves->Quita(relieve)) {
        // Quita only takes the model out of the set, so it is freed here, and the charts are
        // updated once it has gone.
        delete relieve;
        Cjto_Charts->Actualiza_Relieves();
        hecho = true;
    } else if (chart && chart == elemento) {
        Cierra_Chart(chart);
        hecho = true;
    } else if (const int b = fichero == elemento ? Balizas.balizas.Indice(fichero) : -1; b >= 0) {
        // The save question comes before the erasure; when it returns false the file stays open
        // and the view is not updated.
        hecho = Pregunta_Guardar_Elemento(*fichero, true);
        if (hecho) Balizas.balizas.Borra(b);
    }
    if (hecho) Actualiza_Vista(0, nullptr);
    return hecho;
}

// --- Chart closing ---

void TVisor_ZarvoGPS::Cierra_Charts()
{
    // A false answer leaves every chart open and the edited polygons untouched.
    if (!Pregunta_Guardar_Charts(true)) return;
    if (Modo_Raton != 17) Poligonos_Editados = nullptr;
    {
        TRelojTierra reloj;
        Cjto_Charts->Cierra_Todos();
    }
    Actualiza_Vista(0, nullptr);
}

void TVisor_ZarvoGPS::Unifica_Mapas(const char* parametro, const TRectCoord* rect)
{
    // The merge function is optional in the factory; when it is not set the call does nothing.
    if (const auto unifica = Fabrica_Mapas_Raster().Unifica_Mapas) unifica(*this, parametro, rect);
}

void TVisor_ZarvoGPS::Fusiona_Mapa_Unico(TElementoGPS* elemento)
{
    // With no chart the request ends silently; the message is for several charts, and with a
    // single one the merge runs only if the given element is that chart.
    if (!Cjto_Charts->Chart(0)) return;
    if (Cjto_Charts->Num() != 1) {
        Mensaje("This operation can only be made with one map loaded", IdiomaGPS.Texto(1), Estilo_Error, 0);
        return;
    }
    if (elemento == Cjto_Charts->Chart(0)) Unifica_Mapas(",,0,-1,1", nullptr);
}

void TVisor_ZarvoGPS::Cierra_Charts_Nombre(const char* nombre)
{
    if (Modo_Raton != 17) Poligonos_Editados = nullptr;
    {
        TRelojTierra reloj;
        // Runs from the last chart to the first so that a closure does not shift the indices still
        // to be visited. Every chart of that name is closed until one closure fails; those already
        // closed stay closed.
        for (int i = Cjto_Charts->Num() - 1; i >= 0; i--) {
            TInterfazMapa* chart = Cjto_Charts->Chart(i);
            if (chart && chart->fichero == nombre && !Cjto_Charts->Cierra_Chart(chart)) break;
        }
    }
    Actualiza_Vista(0, nullptr);
}

void TVisor_ZarvoGPS::Cierra_Chart_Seleccionado()
{
    if (Cjto_Charts->Num() == 1) {
        Cierra_Charts();
        return;
    }
    TInterfazMapa* chart = Busca_Mapa(Seleccionado);
    if (!chart) return;
    bool directo = false;
    // The chart found for the selection may not be a direct member of the set. In that case the
    // chart under the point where the popup menu was opened is closed instead.
    for (int i = 0; i < Cjto_Charts->Num() && !directo; i++) directo = Cjto_Charts->Chart(i) == chart;
    if (!directo) {
        TPuntoCoord c;
        chart = IDC_Vista->Pixel_a_Coord(Punto_Raton_Popup, c)
                    ? Cjto_Charts->Chart_En_Coord(c, IDC_Vista->Retorna_Proyeccion())
                    : nullptr;
        if (!chart) return;
    }
    Cierra_Chart(chart);
}

void TVisor_ZarvoGPS::Cierra_Chart(TInterfazMapa* chart)
{
    TRectCoord vista;
    // Extent and scale are read first, since both depend on the projection and the charts that are
    // about to go.
    const bool habia_vista = Extension_Vista(vista, 1);
    const double escala = IDC_Vista->Retorna_Escala();
    // With the projection erased, a remaining latitude/longitude chart gives the view its own;
    // otherwise Proyeccion_De_Ultimo_Mapa would keep the one of the closed chart.
    IDC_Vista->Borra_Proyeccion();
    if (Modo_Raton != 17) Poligonos_Editados = nullptr;
    {
        TRelojTierra reloj;
        Cjto_Charts->Cierra_Chart(chart);
    }
    if (Cjto_Charts->Hay_Charts())
        Ajusta_Tras_Mapa(habia_vista, vista, escala);
    else
        Actualiza_Vista(0, nullptr);
}

TInterfazMapa* TVisor_ZarvoGPS::Nuevo_Mapa_Vectorial(const char* fichero)
{
    const TProyeccion* proyeccion = IDC_Vista->Retorna_Proyeccion();
    if (!proyeccion) return nullptr;
    TRectCoord extension;
    Extension_Vista(extension, 1);
    std::unique_ptr<TInterfazMapa> chart(Fabrica_Mapas_Raster().Crea_Mapa(Cjto_Charts.get()));
    // This text is shown when the factory creates no chart; later failures can replace it with
    // their own.
    DString error("Vector maps are not available");
    bool falta = false;
    if (chart) chart->fichero = fichero;
    if (chart && chart->Crea_Mapa_Vectorial_Vacio(extension, *proyeccion, error) &&
        Cjto_Charts->Anyade_Chart(chart.get(), 1, error, falta, nullptr)) {
        IDC_Vista->zoom = 1.0;
        Proyeccion_De_Ultimo_Mapa();
        Actualiza_Vista(0, nullptr);
        // The set has taken the chart by now, so the local pointer gives up ownership; on each
        // failure path it deletes the chart instead.
        return chart.release();
    }
    Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, 0);
    return nullptr;
}

// --- Caption ---

void TVisor_ZarvoGPS::Actualiza_Titulo_Datos()
{
    Titulo_Datos.Vacia();
    auto parte = [this](const char* a, const char* b) {
        Titulo_Datos << " " << a << b;
    };
    TInterfazMapa* ultimo = Cjto_Charts->Hay_Charts() ? Cjto_Charts->Retorna_Ultimo_Chart() : nullptr;
    if (ultimo && Modo_Raton == 1) parte(IdiomaMapas.Texto(48), DString(" ") + ultimo->fichero.c_str());
    // A chart made around the data, or one without a file name, adds no scale to the caption.
    if (ultimo && !ultimo->fichero.Es_Vacia() && !ultimo->Es_Nuevo()) {
        // A chart that gives no scale text leaves its label out too.
        const DString escala = ultimo->Texto_Escala();
        if (!escala.Es_Vacia()) parte(IdiomaMapas.Texto(10), DString(" ") + escala);
    }
    if (Balizas.Num() > 0) {
        TBalizas* activas = Balizas_Activas();
        if (activas->Num_Balizas() > 0 && !activas->fichero.Es_Vacia())
            parte(IdiomaGPS.Texto(11), DString(": ") + activas->fichero.c_str());
    }
    if (Relieves->Num() > 0 && Relieves->Relieve(0))
        parte(IdiomaRelieves.Texto(2), DString(" ") + Relieves->Relieve(0)->fichero.c_str());
    Actualiza_Titulo();
}
