/*
 * Gives the view access to map production through one service object, so the view can call the
 * tools by an interface. Some methods forward directly to the import commands or the map
 * factories. The long ones pack their arguments in a small struct or pass a map pointer, and run a
 * plain function through Ejecuta_Proceso_Lento, which passes the data along as an untyped pointer.
 * Each such function must therefore cast back to exactly the type its method passed.
 */
#include "maps/production/forms/Instala_produccion_forms.h"

#include "app/view/Servicio_produccion_mapas.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "maps/production/Cnig_import.h"
#include "maps/production/Compacta_vectorial.h"
#include "maps/production/Estadisticas_mpvf.h"
#include "maps/production/Teleatlas_import.h"
#include "maps/production/forms/Importacion_ventana.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial_fast.h"

namespace {

// Carries the search into the slow task and its result back: mapa and id go in, and rect is read
// by the caller once the task has succeeded.
struct TBusquedaCapa {
    TMapaVectorialBase* mapa;
    int id;
    TRectCoord rect;
};

bool Busca_Capa(void* datos, DString&, TMonitorProc* monitor)
{
    auto* b = static_cast<TBusquedaCapa*>(datos);
    // The call needs a place for the polyline found, but it is dropped here: the caller uses the
    // rectangle alone.
    TPolilineaCoords* polilinea = nullptr;
    return b->mapa->Primera_Polilinea_Capa(b->id, b->rect, polilinea, monitor);
}

// Both pointers are borrowed from the method that starts the task, and must stay valid until it
// ends.
struct TCompactado {
    TMapa* chart;
    const TStringNomFitx* destino;
};

bool Compacta(void* datos, DString& error, TMonitorProc* monitor)
{
    auto* c = static_cast<TCompactado*>(datos);
    return Compacta_Vectorial(*c->chart, *c->destino, error, monitor);
}

// The report writer gives no result to pass on, so the task returns true once the writer comes
// back.
bool Estadisticas(void* datos, DString&, TMonitorProc* monitor)
{
    Escribe_Estadisticas_MPVF(*static_cast<TMapaVectorialFast*>(datos), monitor);
    return true;
}

class TServicioProduccion : public TServicioProduccionMapas {
public:
    bool Importa_Mapas(TVisor_ZarvoGPS& visor, Vector<DString>& ficheros) override
    {
        return Importa_Mapas_Visor(visor, ficheros);
    }
    void Importa(TVisor_ZarvoGPS& visor) override { Importa_Visor(visor); }
    void Importa_DEM(TVisor_ZarvoGPS& visor) override { Importa_DEM_Visor(visor); }
    void Crea_DEM_Relieve(TVisor_ZarvoGPS& visor) override { Crea_DEM_Relieve_Visor(visor); }

    void Estadisticas_Mapa_Fast(TVisor_ZarvoGPS&, TElementoGPS* chart) override
    {
        auto* mapa = dynamic_cast<TMapaVectorialFast*>(TCapasPolilineas::Mapa_Vectorial(chart));
        // A chart that is not a fast vector map, or has no vector map at all, is ignored without a
        // message.
        if (!mapa) return;
        DString error;
        Ejecuta_Proceso_Lento(Estadisticas, mapa, error, "Command_Popup_Mapas_Estadisticas_MPVF",
                              IdiomaGPS.Texto(1), true, true, false);
    }

    // Inside the class this name hides the free function Compacta_Vectorial. The task function
    // Compacta stands outside the class, so its call reaches the free one and not this method.
    bool Compacta_Vectorial(TInterfazMapa& chart, const TStringNomFitx& destino, DString& error) override
    {
        // The cast is made on the address, so a chart of another class gives null and an error
        // text instead of an exception.
        TCompactado datos{dynamic_cast<TMapa*>(&chart), &destino};
        if (!datos.chart) {
            error = "Not a chart of the raster maps";
            return false;
        }
        const DString descripcion = DString("Creating ") + destino.Nombre();
        return Ejecuta_Proceso_Lento(Compacta, &datos, error, descripcion.c_str(), IdiomaGPS.Texto(1), true, true,
                                     false);
    }

    bool Fabrica_TeleAtlas(const char* fichero, TMonitorProc* monitor, DString& error) override
    {
        return Crea_Mapa_TeleAtlas(fichero, monitor, error);
    }

    bool Fabrica_CNIG(const char* fichero, TMonitorProc* monitor, DString& error, DString&) override
    {
        return Crea_Mapa_CNIG(monitor, fichero, error);
    }

    void Muestra_Elemento_Capa(TVisor_ZarvoGPS& visor, TElementoGPS* elemento) override
    {
        auto* capa = dynamic_cast<TCapaPolilineas*>(elemento);
        // Goes from the layer to the map that holds it, since the search runs on the map with the
        // layer's id. An element that is not a layer gives null at the first step and ends below.
        auto* mapa = capa ? dynamic_cast<TMapaVectorialBase*>(TCapasPolilineas::Mapa_Vectorial(capa)) : nullptr;
        if (!mapa) return;
        TBusquedaCapa busqueda{mapa, capa->id, {}};
        DString error;
        // The view moves only if the search succeeded; otherwise rect may hold nothing to show.
        if (Ejecuta_Proceso_Lento(Busca_Capa, &busqueda, error, "Command_Popup_Mapas_Mostrar_Elemento_de_Capa",
                                  IdiomaGPS.Texto(1), true, true, false))
            visor.Zoom_A_Rect(busqueda.rect, 100.0);
    }
};

} // namespace

void Instala_Produccion_Forms()
{
    // Static because the service is installed by address and must outlive this function. Repeated
    // calls install the same object.
    static TServicioProduccion servicio;
    Instala_Servicio_Produccion_Mapas(&servicio);
}
