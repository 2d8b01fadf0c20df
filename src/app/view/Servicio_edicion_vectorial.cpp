/*
 * Holds the installed polyline-editing service, layer dialog and rectangle selection, and defines
 * what happens while none is installed. The base class is itself the working default: its methods
 * here change nothing and answer false or -1, so the view goes on with its own handling, and an
 * installed form inherits these answers for whatever it does not override. The dialog and the
 * selection are plain function pointers, and a call while one is null is dropped.
 */
#include "app/view/Servicio_edicion_vectorial.h"

#include "app/view/Seleccion_vertices_rect.h"

namespace {

TServicioEdicionVectorial forma_minima;
// Never null, so Servicio_Edicion_Vectorial can dereference it unchecked. The service is not
// owned: whoever installs it keeps it alive until another, or null, takes its place.
TServicioEdicionVectorial* instalado = &forma_minima;
TDialogoCapas dialogo_capas = nullptr;
TSeleccionVerticesRect seleccion_rect = nullptr;

} // namespace

bool TServicioEdicionVectorial::Pulsado(TVisor_ZarvoGPS&, const TPointIG&)
{
    return false;
}

void TServicioEdicionVectorial::Movido(TVisor_ZarvoGPS&, const TPointIG&, bool) {}
void TServicioEdicionVectorial::Soltado(TVisor_ZarvoGPS&, const TPointIG&, bool) {}
void TServicioEdicionVectorial::Soltado_Mayus(TVisor_ZarvoGPS&, const TPointIG&) {}
void TServicioEdicionVectorial::Soltado_Control(TVisor_ZarvoGPS&, const TPointIG&) {}

bool TServicioEdicionVectorial::Selecciona_Vertice_En_Punto(TVisor_ZarvoGPS&, const TPointIG&, bool)
{
    return false;
}

void TServicioEdicionVectorial::Deselecciona_Lineas(TVisor_ZarvoGPS&) {}
void TServicioEdicionVectorial::Pinta(TVisor_ZarvoGPS&, IDC_ZarvoGPS&) {}

bool TServicioEdicionVectorial::Deshacer(TVisor_ZarvoGPS&)
{
    return false;
}

bool TServicioEdicionVectorial::Rehacer(TVisor_ZarvoGPS&)
{
    return false;
}

void TServicioEdicionVectorial::Polilinea_En_Punto(TVisor_ZarvoGPS&, const TPointIG&, int& linea, int& vertice,
                                                   int& tramo)
{
    // The outputs are set even here, so that a caller passing uninitialised variables reads a miss
    // and not a stray index.
    linea = vertice = tramo = -1;
}

void TServicioEdicionVectorial::Borra_Polilinea(TVisor_ZarvoGPS&) {}

bool TServicioEdicionVectorial::Cierra_Polilinea(TVisor_ZarvoGPS&, TElementoGPS*)
{
    return false;
}

bool TServicioEdicionVectorial::Edita_Mapa_Vectorial(TVisor_ZarvoGPS&, bool, TElementoGPS*)
{
    return false;
}

bool TServicioEdicionVectorial::Edita_Lineas_Relieve(TVisor_ZarvoGPS&, TCjtoPolilineasCoords*)
{
    return false;
}

bool TServicioEdicionVectorial::Edita_Marco_Calibracion(TVisor_ZarvoGPS&, const TPolilineaCoords&)
{
    return false;
}

bool TServicioEdicionVectorial::Termina_Marco_Calibracion(TVisor_ZarvoGPS&, TPolilineaCoords&)
{
    return false;
}

void TServicioEdicionVectorial::Nueva_Linea(TVisor_ZarvoGPS&, int, double, const TPuntoCoord*) {}

bool TServicioEdicionVectorial::Ejecuta_Comanda(TVisor_ZarvoGPS&, int, TElementoGPS*, const char*)
{
    return false;
}

void Instala_Servicio_Edicion_Vectorial(TServicioEdicionVectorial* servicio)
{
    instalado = servicio ? servicio : &forma_minima;
}

TServicioEdicionVectorial& Servicio_Edicion_Vectorial()
{
    return *instalado;
}

void Instala_Dialogo_Capas(TDialogoCapas dialogo)
{
    dialogo_capas = dialogo;
}

void Muestra_Dialogo_Capas(TVisor_ZarvoGPS& visor, TElementoGPS* mapa)
{
    // A null map stops here, so the installed dialog can count on having one.
    if (dialogo_capas && mapa) dialogo_capas(visor, mapa);
}

void Instala_Seleccion_Vertices_Rect(TSeleccionVerticesRect seleccion)
{
    seleccion_rect = seleccion;
}

void Selecciona_Vertices_Rect(TVisor_ZarvoGPS& visor, const TRect& rect)
{
    if (seleccion_rect) seleccion_rect(visor, rect);
}
