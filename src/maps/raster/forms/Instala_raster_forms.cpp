#include "maps/raster/forms/Instala_raster_forms.h"

#include "app/mainwindow/Formularios_mapas.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/forms/Unit_form_lista_mapas_disp.h"
#include "maps/raster/forms/Unit_form_top50.h"
#include "maps/raster/forms/Unit_form_transparencia.h"
#include "maps/raster/forms/Unit_frame_calibrar_inferior.h"

#include "platform/ui/Aplicacion_ui.h"
#include "platform/ui/Caja_mensaje.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// A map plug-in asks to fetch a new release of itself: the user decides (once per
// run). Maps may open in a worker thread, so the box is shown in the UI thread.
bool Pregunta_Actualizar_PlugIn(const char* plugin)
{
    const DString texto = DString("The map plug-in ") + plugin +
                          " asks to download a new release of itself from the maker's web site. Download it?";
    bool si = false;
    auto pregunta = [&] { si = ui::Caja_Mensaje(texto.c_str(), "ZarvoGPS", 4 + 32, AForm_Pentaloc()) == ui::Resultado_Si; };
    ui::En_Hilo_Interfaz_Espera(pregunta);
    return si;
}

} // namespace

void Instala_Raster_Forms()
{
    ListaMapasPlugIn().Pon_Pregunta_Actualizacion(&Pregunta_Actualizar_PlugIn);
    TFormulariosMapas f;
    f.Crea_Calibracion = [](QWidget* padre, TVisor_ZarvoGPS& visor, TInterfazMapa& chart,
                            std::function<void()> cambio_pagina) -> TFrameAlojado* {
        auto* mapa = dynamic_cast<TMapa*>(&chart);
        if (!mapa) return nullptr;
        mapa->desplazamiento = vector2D(0, 0);
        auto* frame = new TFrame_Calibrar_Inferior(padre);
        frame->Cambio_Pagina = std::move(cambio_pagina);
        frame->Inicia(mapa, &visor);
        return frame;
    };
    f.Transparencia = [](const QPoint& posicion, TVisor_ZarvoGPS& visor, TInterfazMapa& chart) {
        // One dialog for the whole run, made on first use.
        static QPointer<TForm_Transparencia> form;
        if (!form) form = new TForm_Transparencia(AForm_Pentaloc());
        form->Muestra(posicion, &visor, dynamic_cast<TMapa*>(&chart));
    };
    f.Lista_TOP50 = &TForm_TOP50_Lista::Ejecuta;
    f.Lista_Mapas_Zona = [](const TPuntoCoord& a, const TPuntoCoord& b, TVisor_ZarvoGPS& visor,
                            TStringNomFitx& fichero) { return Lista_Mapas_Zona(a, b, &visor, fichero); };
    Instala_Formularios_Mapas(f);
}
