// The document's save prompts over its sets, the list of modified elements and the
// confirmation before a signed track is edited.
#include "app/view/Datos_zarvogps.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <functional>

namespace {

// Goes through the document's sets in a fixed order (waypoints, tracks, routes, charts, elevation
// models), either to offer their elements for saving or to collect the modified ones. The prompts
// share one helper, and a false from it travels up unchanged, so a caller about to close or
// replace the document can stop. The collected list has the form Guarda_Elementos takes, which
// saves without asking here. Separately, an edit of a signed track is confirmed before its
// signature state is changed.
enum : int { Linea_Titulo = 1, Linea_Track_Firmado = 124 };
enum : int { Sin_Firma = 0, Firma_Propia = 1 };
enum : int { Renueva_Firma_Propia = 1, Quita_Firma = 2 };

// Asks about each element in turn; the first cancel or failed save ends with false.
bool Pregunta_Cada(int n, const std::function<TElementoGPS*(int)>& elemento, bool con_cancelar)
{
    for (int i = 0; i < n; i++) {
        TElementoGPS* e = elemento(i);
        // A null element is passed over and does not count as a refusal.
        if (e && !Pregunta_Guardar_Elemento(*e, con_cancelar)) return false;
    }
    return true;
}

void Anyade_Si_Modificado(TElementoGPS* e, VectorP<TElementoGPS>& lista)
{
    if (e && e->Esta_Modificado()) lista.Inserta(e);
}

} // namespace

bool TDatos_ZarvoGPS::Pregunta_Guardar_Todo(bool con_cancelar)
{
    // The && chain stops at the first false: after a cancel among the tracks, routes, charts and
    // elevation models are not asked about.
    return Pregunta_Cada(Balizas.Num(), [this](int i) { return &Balizas.Balizas(i); }, con_cancelar) &&
           Pregunta_Guardar_Vuelos(con_cancelar) && Pregunta_Guardar_Rutas(con_cancelar) &&
           Pregunta_Guardar_Charts(con_cancelar) && Pregunta_Guardar_Relieves(con_cancelar);
}

bool TDatos_ZarvoGPS::Pregunta_Guardar_Vuelos(bool con_cancelar)
{
    return Pregunta_Cada(Vuelos.Vuelos.Num(), [this](int i) { return &Vuelos.Vuelo(i); }, con_cancelar);
}

bool TDatos_ZarvoGPS::Pregunta_Guardar_Rutas(bool con_cancelar)
{
    return Pregunta_Cada(Rutas.Num(), [this](int i) { return &Rutas.Ruta(i); }, con_cancelar);
}

bool TDatos_ZarvoGPS::Pregunta_Guardar_Charts(bool con_cancelar)
{
    return Pregunta_Cada(Cjto_Charts->Num(), [this](int i) { return Cjto_Charts->Chart(i); }, con_cancelar);
}

bool TDatos_ZarvoGPS::Pregunta_Guardar_Relieves(bool con_cancelar)
{
    return Pregunta_Cada(Relieves->Num(), [this](int i) { return Relieves->Relieve(i); }, con_cancelar);
}

void TDatos_ZarvoGPS::Elementos_Modificados(VectorP<TElementoGPS>* lista)
{
    if (!lista) return;
    for (int i = 0; i < Balizas.Num(); i++) Anyade_Si_Modificado(&Balizas.Balizas(i), *lista);
    for (int i = 0; i < Vuelos.Vuelos.Num(); i++) Anyade_Si_Modificado(&Vuelos.Vuelo(i), *lista);
    for (int i = 0; i < Rutas.Num(); i++) Anyade_Si_Modificado(&Rutas.Ruta(i), *lista);
    for (int i = 0; i < Cjto_Charts->Num(); i++) Anyade_Si_Modificado(Cjto_Charts->Chart(i), *lista);
    for (int i = 0; i < Relieves->Num(); i++) Anyade_Si_Modificado(Relieves->Relieve(i), *lista);
    // Photos join the list here, though Pregunta_Guardar_Todo has no question for them.
    Cjto_Fotos->Anyade_Modificados(*lista);
}

// Stops at the first failure; elements already saved stay saved and later ones are not tried. A
// null or empty list counts as success.
bool TDatos_ZarvoGPS::Guarda_Elementos(VectorP<TElementoGPS>* lista)
{
    if (!lista) return true;
    for (int i = 0; i < lista->Num(); i++)
        if (!Guarda_Elemento(lista->Elem(i))) return false;
    return true;
}

bool TDatos_ZarvoGPS::Confirma_Modificar_Firmado(TVolGPS* track, bool flag)
{
    if (!track) return false;
    const int estado = track->Estado_Seguridad();
    // An unsigned track passes at once. One with the own signature (1) passes only when flag is
    // false, and then keeps its state; with flag true it is asked about, as is any other state for
    // either flag.
    if (estado == Sin_Firma || (estado == Firma_Propia && !flag)) return true;
    DString texto = track->fichero;
    texto += ": ";
    texto += IdiomaVuelos.Texto(Linea_Track_Firmado);
    if (Mensaje(texto.c_str(), IdiomaGPS.Texto(Linea_Titulo), Estilo_Si_No, 0) != Respuesta_Si) return false;
    // Reached only after a yes, so a refusal leaves the signature as it was.
    track->Anula_Seguridad(flag ? Renueva_Firma_Propia : Quita_Firma);
    return true;
}
