// Commands on one track from its popup: shift it, give it the ground altitude, join
// another track or heart-rate data to it, split it, set its times, and the debug
// signature mark. The dialogs are reached through the installed track dialogs.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Dialogos_track.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Idioma_zarvogps.h"
#include "base/Matrix3.h"
#include "base/Config_base.h"
#include "base/Formato_seguro.h"
#include "base/Reloj_tierra.h"
#include "data/Cjto_balizas.h"
#include "drawing/Idc_coord.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <cstdlib>
#include <memory>

namespace {

// The commands that alter a track find it from the popup's element, stop quietly if it or a dialog
// they need is absent or if the user refuses to change a signed flight, then make the change and
// refresh the view. Joining and splitting work with temporary tracks whose ownership matters.
// Turning thermals into waypoints leaves the track alone and writes to a waypoint set instead.
constexpr int Linea_Titulo_Offset = 107;
constexpr int Linea_Titulo_Unir = 93;
constexpr int Linea_Titulo_Pulso = 199;
constexpr int Linea_Sin_Pausas = 121;
constexpr int Linea_Pregunta_Pausas = 53;
constexpr int Linea_Dividido = 123;
constexpr int Linea_Pregunta_Tiempos = 223;
constexpr int Linea_Por_Pausas = 313;
constexpr int Linea_Por_Puntos = 314;
constexpr int Linea_Por_Tramos = 315;
constexpr int Linea_Puntos_Parte = 316;
// This line and the next one belong to IdiomaBalizas, while the one after them is again looked up
// in IdiomaVuelos.
constexpr int Linea_Pregunta_Termicas = 33;
constexpr int Linea_Sin_Sustituir = 34;
constexpr int Linea_Termicas_Creadas = 193;
constexpr int Tipo_Tracks = 0;
constexpr int Tipo_Pulso = 43;
constexpr int Puntos_Parte_Minimo = 250;
// In seconds.
constexpr double Duracion_Minima = 1.0;

int Informa(TVisor_ZarvoGPS& v, const char* texto, int estilo)
{
    return v.Mensaje(texto, Titulo_Mensajes(), estilo, 0);
}

// Any answer other than yes, such as closing the box, counts as no.
bool Pregunta_Si(TVisor_ZarvoGPS& v, int linea)
{
    return Informa(v, IdiomaVuelos.Texto(linea), Estilo_Si_No + Estilo_Pregunta) == Respuesta_Si;
}

// The track has several stretches if the first ends before the last point: with 100 points, an end
// at 40 gives true and an end at 99 gives false.
bool Varios_Tramos(const TVolGPS& track)
{
    return track.Busca_Fin_Tramo(0) < track.Num() - 1;
}

} // namespace

void TVisor_ZarvoGPS::Desplaza_Track(TElementoGPS* elemento)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    TDialogosTrack* dialogos = Dialogos_Track();
    if (!track || !dialogos || !Confirma_Modificar_Firmado(track, true)) return;
    TOffsetTrack offset;
    if (!dialogos->Offset_Track(IdiomaVuelos.Texto(Linea_Titulo_Offset), offset)) return;
    // The vector carries the horizontal shift only, with z at 0, because the two altitudes are
    // shifted by separate amounts of their own.
    track->Transforma(vector3D(offset.x, offset.y, 0), offset.altitud, offset.altitud_baro, offset.segundos);
    Actualiza_Vista(0, nullptr);
}

// A signed flight is confirmed and loses its security data like every other edit;
// points where no elevation model answers keep their recorded altitudes.
void TVisor_ZarvoGPS::Altitud_Suelo_Track(TElementoGPS* elemento)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    if (!track || !Confirma_Modificar_Firmado(track, true)) return;
    DString texto;
    bool ok;
    {
        TRelojTierra espera;
        ok = Calcula_Altitud_Suelo_Track(track, &texto, true, true);
        // The signature is dropped whatever the calculation returned. The block also ends the life
        // of espera before the message opens.
        track->Anula_Firma_IGC();
    }
    Actualiza_Vista(0, track);
    Informa(*this, texto.c_str(), ok ? Estilo_Informacion : Estilo_Error);
}

void TVisor_ZarvoGPS::Une_Track(TElementoGPS* elemento, int variante)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    TDialogosTrack* dialogos = Dialogos_Track();
    if (!track || !dialogos || !Confirma_Modificar_Firmado(track, false)) return;
    const bool pulso = variante == 2;
    DString nombre;
    if (!Pregunta_Nombre_Archivo(pulso ? Tipo_Pulso : Tipo_Tracks, nombre, 0,
                                 IdiomaVuelos.Texto(pulso ? Linea_Titulo_Pulso : Linea_Titulo_Unir)))
        return;
    // The second track exists only for the join and is destroyed when this method returns, on
    // every path.
    auto unido = std::make_unique<TVolGPS>(nullptr);
    const int abierto = Vuelos.Busca(nombre.c_str());
    if (abierto >= 0) {
        // A file that is already open is copied from memory, so its unsaved changes take part, and
        // the join works on the copy rather than on the open track. Slot 0 is a valid result of
        // the search.
        Vuelos.Vuelo(abierto).Copia_En(Tipo_Track, unido.get());
    } else if (!Abre_Elemento(*unido, nombre.c_str())) {
        return;
    }
    dialogos->Unir_Tracks(*track, *unido, variante);
    Actualiza_Vista(0, nullptr);
}

void TVisor_ZarvoGPS::Divide_Track(TElementoGPS* elemento)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    TDialogosTrack* dialogos = Dialogos_Track();
    if (!track || !dialogos || !Confirma_Modificar_Firmado(track, false)) return;
    Vector<DString> opciones;
    opciones.Anyadir(DString(IdiomaVuelos.Texto(Linea_Por_Pausas)));
    opciones.Anyadir(DString(IdiomaVuelos.Texto(Linea_Por_Puntos)));
    // The place in this list is also the mode handed to Divide: 0 pauses, 1 points, 2 stretches.
    // The optional entry must stay last, or the other numbers would shift.
    if (Varios_Tramos(*track)) opciones.Anyadir(DString(IdiomaVuelos.Texto(Linea_Por_Tramos)));
    int eleccion = 0;
    if (!dialogos->Pregunta_Radios(opciones, eleccion, Titulo_Mensajes())) return;
    int puntos = 0;
    if (eleccion == 0) {
        if (!track->Tiene_Pausas()) {
            Informa(*this, IdiomaVuelos.Texto(Linea_Sin_Pausas), Estilo_Informacion);
            return;
        }
        if (!Pregunta_Si(*this, Linea_Pregunta_Pausas)) return;
    } else if (eleccion == 1) {
        DString respuesta;
        respuesta.Formatea("%d", track->Num());
        if (!Pregunta_Texto(IdiomaVuelos.Texto(Linea_Puntos_Parte), Titulo_Mensajes(), respuesta)) return;
        // An answer of 40, or text that is no number, becomes 250; 1000 stays as typed. The box
        // opens with the track's full number of points.
        puntos = std::max(std::atoi(respuesta.c_str()), Puntos_Parte_Minimo);
    } else if (eleccion != 2 || !Varios_Tramos(*track)) {
        return;
    }
    VectorP<TVolGPS> partes(10, 10, false);
    track->Divide(eleccion, partes, puntos);
    for (int i = 0; i < partes.Num(); i++) {
        TVolGPS& parte = partes[i];
        parte.Pon_Nombre_Descarga(i + 1, nullptr);
        parte.Recalculate();
        // From here on the part belongs to the viewer's tracks, so it is named, counting from 1,
        // and recalculated beforehand.
        Vuelos.Anyadir(&parte, -1);
    }
    // The vector forgets the parts without destroying them, as the viewer now holds them.
    partes.Vacia();
    Actualiza_Vista(0, nullptr);
    Informa(*this, IdiomaVuelos.Texto(Linea_Dividido), Estilo_Informacion);
}

void TVisor_ZarvoGPS::Corrige_Tiempos_Track(TElementoGPS* elemento)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    TDialogosTrack* dialogos = Dialogos_Track();
    if (!track || !dialogos) return;
    // The question is asked only when the times look usable: invalid times, or a duration of 1
    // second or less, lead on without it.
    if (!track->Horas_No_Validas() && track->Retorna_Duracion().Segundos > Duracion_Minima &&
        !Pregunta_Si(*this, Linea_Pregunta_Tiempos))
        return;
    if (!Confirma_Modificar_Firmado(track, true)) return;
    dialogos->Tiempos_Track(*track);
    Actualiza_Vista(0, nullptr);
}

// Only a debug build marks a track as signed by the program: in a release build
// any edited track could otherwise pass for an untouched signed one.
void TVisor_ZarvoGPS::Marca_Firma_Debug(TElementoGPS* elemento)
{
#ifdef NDEBUG
    (void)elemento;
#else
    TVolGPS* track = Busca_Vuelo(elemento);
    if (!track) return;
    // Only state 0 is changed; a track in any other state keeps it.
    if (track->Estado_Seguridad() == 0) track->Marca_Firma_Propia();
    Actualiza_Vista(0, nullptr);
#endif
}

// An empty active set is filled without asking. If it holds waypoints, yes adds the thermals to
// it, no creates a new set for them, and cancel leaves everything unchanged.
void TVisor_ZarvoGPS::Termicas_a_Balizas(TVolGPS* track)
{
    if (!track) return;
    TBalizas* destino = Balizas_Activas();
    if (destino->Num_Balizas() > 0) {
        const int r =
            Informa(*this, IdiomaBalizas.Texto(Linea_Pregunta_Termicas), Estilo_Si_No_Cancelar + Estilo_Pregunta);
        if (r == Respuesta_Cancelar) return;
        if (r == Respuesta_No) {
            auto* nuevas = new TBalizas(&Balizas);
            nuevas->fichero = TStringNomFitx("ThermalWaypoints.WPT");
            nuevas->fichero.Hace_Absoluto(Config_Base().Balizas.Valor().c_str());
            if (!Anyadir_Balizas(nuevas)) {
                // A set that was not accepted still belongs to this method and must be freed here;
                // an accepted one belongs to the viewer.
                delete nuevas;
                Informa(*this, IdiomaBalizas.Texto(Linea_Sin_Sustituir), Estilo_Error);
                return;
            }
            destino = nuevas;
        }
    }
    const int antes = destino->Num_Balizas();
    track->Retorna_Tramos().Crea_Balizas_Termicas(*destino);
    // The set may have held waypoints before, so the new ones are counted by difference: 12 before
    // and 15 after give 3. With none created, the set is not marked as modified.
    const int creadas = destino->Num_Balizas() - antes;
    if (creadas > 0) destino->Marca_Modificado();
    Actualiza_Vista(0, destino);
    Repinta(&Modo_Repintado_Total);
    const DString informe = Formatea_Seguro(IdiomaVuelos.Texto(Linea_Termicas_Creadas), {creadas});
    Informa(*this, informe.c_str(), Estilo_Informacion);
}
