/*
 * Fills the hooks through which other code opens the graph frames and windows without knowing
 * their classes, so it has to run before one of them is asked for. The window hooks share the
 * single Form_Graficas.
 */
#include "graphs/forms/Instala_graphs_forms.h"

#include "data/Ruta.h"
#include "graphs/Graficas_inferior.h"

#include "graphs/forms/Unit_form_graficas.h"
#include "graphs/forms/Unit_frame_graficas_2005.h"
#include "graphs/forms/Unit_frame_graficas_old.h"
#include "tracks/Vol_gps.h"

void Instala_Graphs_Forms()
{
    Instala_Perfil_Panel();
    Instala_Frame_Graficas(
        [](QWidget* padre) -> TFrameGraficasBase* { return new TFrame_Graficas_2005(padre); });
    Instala_Ventana_Graficas([](TTrackRutaBase& elemento, TVisor_ZarvoGPS& visor, QWidget* padre) {
        // The cast gives null for anything but a route, which then goes to the plain graph.
        if (auto* ruta = dynamic_cast<TRuta*>(&elemento))
            Form_Graficas(padre).Muestra_Grafica_Ruta(ruta, &visor);
        else
            Form_Graficas(padre).Muestra_Grafica(&elemento, &visor);
    });
    Instala_Grafica_Ruta([](QWidget* padre) -> TGraficaRutaBase* { return new TFrame_Graficas_Old(padre); });
    Instala_Ventana_Altimetria_Linea(
        [](const TPolilineaCoords& linea, TVisor_ZarvoGPS& visor, QWidget* padre) {
            Form_Graficas(padre).Muestra_Altimetria_Linea(linea, &visor);
        });
}
