// Viewer services that the main form's menus, timers and automation requests call:
// opening chosen files, real time on a port, removing mobiles, hiding the scroll
// bars.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Dstring.h"
#include "coords/Punto_proy.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

// Opening a list goes on after a name that fails, passes one rectangle to the elements that did
// open, and zooms once at the end if it became valid. Real time on a port works as a switch, since
// a request for a port already being read stops it. Mobiles are removed through the fleet, and
// changes to it are followed by a notice to the commands and, when something disappears, a
// repaint.
void TVisor_ZarvoGPS::Abre_Lista_Vuelos(const Vector<DString>& ficheros, bool zoom)
{
    TRectCoord rect;
    for (int i = ficheros.Primero(); i < ficheros.Primero() + ficheros.Num(); i++) {
        TVolGPS* vol = Anyadir_Vuelo_GPS(TStringNomFitx(ficheros.Elem(i).c_str()), nullptr);
        if (vol && zoom) vol->Calcula_Extension(rect);
    }
    if (zoom && rect.Es_Valido()) Zoom_A_Rect(rect, 100);
}

// The result is false if at least one map failed, although the others stay open. An empty list
// gives true and does not zoom.
bool TVisor_ZarvoGPS::Abre_Lista_Mapas(const Vector<DString>& ficheros, int modo, bool zoom)
{
    bool todos = true;
    TRectCoord rect;
    for (int i = ficheros.Primero(); i < ficheros.Primero() + ficheros.Num(); i++) {
        TStringNomFitx fichero(ficheros.Elem(i).c_str());
        if (!Abre_Mapa(fichero, modo, true, nullptr))
            todos = false;
        else if (zoom)
            Cjto_Charts->Retorna_Ultimo_Chart()->Calcula_Extension(rect);
    }
    if (zoom && rect.Es_Valido()) Zoom_A_Rect(rect, 100);
    return todos;
}

bool TVisor_ZarvoGPS::Activa_Tiempo_Real(bool arranca, int puerto)
{
    Acaba_Edicion_Track();
    // This test comes before the one on arranca: a port in use is stopped whichever value was
    // passed, and the call succeeds.
    if (Flota->Tiempo_Real_En_Puerto(puerto)) {
        Flota->Para_Tiempo_Real_Puerto(*IDC_Vista, puerto);
        Aviso_Comandas_Vista();
        Repinta(nullptr);
        return true;
    }
    if (!arranca) return true;
    // A new reading follows its mobile again, wherever the user left the view.
    IDC_Vista->centro_desplazado = false;
    bool preparado = true;
    TInterfazProtocolos& protocolos = Protocolos_GPS();
    if (protocolos.Necesita_Preparar_Tiempo_Real(puerto)) {
        DString error;
        preparado = protocolos.Prepara_Tiempo_Real(puerto, error);
    }
    // If the preparation fails, the port is stopped instead of started and the caller gets false;
    // the error text is not passed on.
    if (preparado)
        Flota->Arranca_Tiempo_Real_Puerto(puerto, Evento_Datos);
    else
        Flota->Para_Tiempo_Real_Puerto(*IDC_Vista, puerto);
    Aviso_Comandas_Vista();
    return preparado;
}

void TVisor_ZarvoGPS::Quita_Movil(TInterfazMovil* movil)
{
    Flota->Quita_Movil(movil);
    Aviso_Comandas_Vista();
    Repinta(nullptr);
}

void TVisor_ZarvoGPS::Quita_Movil_Nombre(const char* nombre)
{
    for (int i = 0; i < Flota->Num_Moviles(); i++) {
        TInterfazMovil* movil = Flota->Movil(i);
        DString suyo;
        if (!movil) continue;
        movil->Retorna_Nombre(suyo);
        // Zero means equal names, without regard to case. Only the first mobile that matches is
        // removed.
        if (suyo.Compara_Sin_Mayusculas(nombre) != 0) continue;
        if (TVolGPS* track = movil->Track()) {
            Cierra_Elemento(track);
            // The mobile drops its pointer once the track is closed and before it is removed
            // itself, so that it does not keep hold of a closed track.
            movil->Olvida_Track();
        }
        Quita_Movil(movil);
        return;
    }
}

void TVisor_ZarvoGPS::Oculta_Scrolls()
{
    IDC_Vista->Oculta_Barras(3);
}
