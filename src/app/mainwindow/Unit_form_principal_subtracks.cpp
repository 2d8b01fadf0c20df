// The main form's commands on the subtrack, the segments and the points of the
// track under the mouse: start and end of the subtrack, its statistics, deleting
// and saving it, the segment dialog, the route cut over the open tracks, the
// point dialog, the roadbook table and its points, and the thermals as waypoints;
// the route cut over the logbook's flights.

#include "app/mainwindow/Formularios_concurso.h"
#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Formularios_libro.h"
#include "app/mainwindow/Formularios_tracks.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <functional>
#include <memory>

namespace {

using TCadaTrack = std::function<void(TVolGPS&)>;

// The route cut (863, 864): of each track handed over, the part between
// the points nearest the selected route's first and last waypoints, all of them in
// the subtrack statistics window; nothing without a selected route.
void Partes_Tracks_Ruta(TAForm_Pentaloc& f, const std::function<void(const TCadaTrack&)>& recorrido)
{
    // The walk over the tracks comes in as recorrido, so the open tracks and the logbook's flights
    // share this cut. The lambda below works on one track per call and gathers the results in
    // partes.
    TVisor_ZarvoGPS& v = *f.Visor();
    TFormulariosTracks* formularios = Formularios_Tracks();
    auto* ruta = v.Seleccion_Es_Ruta() ? dynamic_cast<TRuta*>(v.Seleccionado) : nullptr;
    if (!ruta || !formularios) return;
    // The third argument makes the list own its parts, which is why release() below hands each one
    // over. Tracks_Abiertos, in contrast, fills a list that borrows its tracks.
    VectorP<TVolGPS> partes(10, 10, true);
    recorrido([&](TVolGPS& track) {
        auto parte = std::make_unique<TVolGPS>(nullptr);
        // A track on which the route cuts no part is left out, and the unique_ptr frees its empty
        // copy.
        if (!v.Subtrack_Ruta(&track, ruta, parte.get())) return;
        // The copy's distances, altitudes and speeds.
        parte->Recalculate();
        partes.Inserta(parte.release());
    });
    // The window opens once, after the whole walk, with the parts of all the tracks together.
    formularios->Propiedades_Tracks(partes);
}

// A line number has a meaning only with its own language table: 95, 703 and 186 are read from
// IdiomaVuelos, 93 from IdiomaMenu and 1 from IdiomaGPS.
constexpr int Linea_Pregunta_Borrar = 95;
constexpr int Linea_Titulo_Guardar = 93;
constexpr int Linea_Titulo_Aplicacion = 1;
constexpr int Tipo_Dialogo_Tracks = 0;
constexpr int Linea_Punto_Roadbook = 703;
constexpr int Comanda_Ventana_Libro = 704;
constexpr int Linea_Titulo_Tramos = 186;

// The number after the roadbook points the track has (its points with
// attachments, which the roadbook lists).
int Siguiente_Roadbook(const TVolGPS& track)
{
    // Starts at 1 and adds one per point with attachments: two such points among fifty give 1 + 1
    // + 1 = 3. The caller asks before its new point has attachments, so that point is not counted.
    int n = 1;
    for (int i = 0; i < track.Num(); i++) n += track.Punto(i).Adjuntos != nullptr;
    return n;
}

} // namespace

// Searches around the position stored for the popup, not the present mouse position, which has
// moved on to the menu by the time a command runs. Returns the viewer's own track and leaves the
// index of its nearest point in punto; callers may pass punto uninitialised, but must test for
// nullptr before they use it.
TVolGPS* TAForm_Pentaloc::Track_Bajo_Raton(int& punto)
{
    TVisor_ZarvoGPS& v = *Visor();
    int track = -1;
    punto = -1;
    // The search fills track and punto, so it has to run before Existe tests the slot it found.
    if (v.Busca_Punto_Track_Cercano(v.Punto_Raton_Popup, track, punto) < 0 || !v.Vuelos.Vuelos.Existe(track))
        return nullptr;
    return &v.Vuelos.Vuelo(track);
}

void TAForm_Pentaloc::InicioSubtrackAqui1Click()
{
    Visor()->Inicio_Subtrack_Aqui();
    Subtrack_Cambiado();
}

void TAForm_Pentaloc::FinalSubtrackAqui1Click()
{
    Visor()->Final_Subtrack_Aqui();
    Subtrack_Cambiado();
}

// Called after the viewer's Seleccion_Track has changed, so that the subtrack statistics are
// worked out from the new limits. Without the track forms there is nothing to refresh.
void TAForm_Pentaloc::Subtrack_Cambiado()
{
    if (TFormulariosTracks* f = Formularios_Tracks()) f->Recalcula_Propiedades_Subtrack();
}

void TAForm_Pentaloc::Ver_Propiedades_Subtrack()
{
    if (TFormulariosTracks* f = Formularios_Tracks()) f->Muestra_Propiedades_Subtrack(*Visor());
}

// Erases the points of the selected stretch from the track itself. Both questions, the deletion
// and the change of a signed track, come before the first change, so a refusal leaves track and
// selection as they were.
void TAForm_Pentaloc::EliminarSubtrack1Click()
{
    TVisor_ZarvoGPS& v = *Visor();
    int punto;
    TVolGPS* track = Track_Bajo_Raton(punto);
    if (!track) return;
    DString texto;
    texto.Formatea(IdiomaVuelos.Texto(Linea_Pregunta_Borrar), track->fichero.c_str());
    if (Mensaje_Estilo(texto.c_str(), IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Si_No + Estilo_Pregunta) !=
        Respuesta_Si)
        return;
    if (!v.Confirma_Modificar_Firmado(track, true)) return;
    track->Borra_Seleccion(v.Seleccion_Track);
    v.Seleccion_Track = TSeleccionTrack();
    // The old selection describes a stretch that has just gone. It is replaced by a fresh one with
    // both distances at -1 before the statistics are recalculated.
    v.Seleccion_Track.Distancia_Inicio = v.Seleccion_Track.Distancia_Final = -1;
    Subtrack_Cambiado();
    v.Repinta(nullptr);
}

void TAForm_Pentaloc::Guardar_Subtrack()
{
    int punto;
    TVolGPS* track = Track_Bajo_Raton(punto);
    if (!track) return;
    // The stretch is copied into a local track, so the open track keeps its points and its file
    // name. If no subtrack can be made, the user is not asked for a name.
    TVolGPS parte(nullptr);
    if (!track->Crea_Subtrack(parte, Visor()->Seleccion_Track)) return;
    TStringNomFitx nombre;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Tracks, nombre, Guardar_Aviso, IdiomaMenu.Texto(Linea_Titulo_Guardar)))
        return;
    // Guarda_Elemento receives just the element, so the chosen name has to be in fichero before
    // the call.
    parte.fichero = nombre;
    Guarda_Elemento(parte);
}

void TAForm_Pentaloc::Propiedades_Tramo()
{
    int punto;
    TVolGPS* track = Track_Bajo_Raton(punto);
    TFormulariosTracks* f = Formularios_Tracks();
    if (!track || !f) return;
    if (f->Propiedades_Tramo(*track, punto)) Visor()->Repinta(nullptr);
}

void TAForm_Pentaloc::RutaTracksPantallaClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    Partes_Tracks_Ruta(*this, [&v](const TCadaTrack& cada) {
        for (int i = 0; i < v.Vuelos.Vuelos.Num(); i++)
            if (v.Vuelos.Vuelos.Existe(i)) cada(v.Vuelos.Vuelo(i));
    });
}

// Works from two kinds of selection: a track, with the point given by Indice_Seleccion[0], or a
// point itself, whose track is reached through its parent.
void TAForm_Pentaloc::Edita_Punto_Track()
{
    TVisor_ZarvoGPS& v = *Visor();
    TFormulariosTracks* f = Formularios_Tracks();
    TVolGPS* track = v.Busca_Vuelo(v.Seleccionado);
    int indice = v.Indice_Seleccion[0];
    if (!track) {
        auto* p = dynamic_cast<TPuntVol*>(v.Seleccionado);
        track = p ? v.Busca_Vuelo(p->Retorna_Padre()) : nullptr;
        // The index is found by comparing addresses: if p is the object at position 7, indice
        // becomes 7. When no track or no match is found it stays at -1 and the test below ends the
        // command.
        indice = -1;
        for (int i = 0; track && i < track->Num(); i++)
            if (&track->Punto(i) == p) indice = i;
    }
    // The question about a signed track comes last in the condition, so it is asked only when
    // there is a valid point to edit.
    if (!f || !track || indice < 0 || indice >= track->Num() || !v.Confirma_Modificar_Firmado(track, true)) return;
    TPuntVol& punto = track->Punto(indice);
    punto.Pon_Padre(track);
    // Registered before the dialog opens, because the dialog works directly on the track's point.
    v.Undo_Elementos.Registra(&punto, TUnUndoEditElementoGPS::Cambiado);
    if (f->Edita_Punto_Track(punto, track, v)) {
        track->Marca_Modificado();
        track->Anula_Firma_IGC();
        v.Actualiza_Vista(1, nullptr);
    }
    // Runs after a cancelled dialog too; the modified mark and the loss of the IGC signature apply
    // to an accepted edit alone.
    track->Recalculate(true);
    v.Repinta(nullptr);
}

// The cast relies on this slot holding no other kind of frame. An empty slot gives nullptr, which
// callers use as the test for a closed table.
TFrameListaPuntosBase* TAForm_Pentaloc::Lista_Puntos() const
{
    return static_cast<TFrameListaPuntosBase*>(Frames_Laterales[Frame_Lista_Puntos]);
}

void TAForm_Pentaloc::Edita_Roadbook()
{
    TVisor_ZarvoGPS& v = *Visor();
    TFormulariosTracks* f = Formularios_Tracks();
    TVolGPS* track = v.Busca_Vuelo(v.Seleccionado);
    if (!f || !track) return;
    // The table is created on first use and kept in its slot; later calls go straight to showing
    // the selected track in it.
    if (!Lista_Puntos()) {
        Frames_Laterales[Frame_Lista_Puntos] = f->Crea_Lista_Puntos();
        Pon_Frame(Lista_Puntos(), Lado_Inferior, "Roadbook", true);
        Enlaza_Lista_Puntos();
    }
    Lista_Puntos()->Muestra_Track(track, &v, true, v.Indice_Seleccion[0], true);
    Actu_Checks_Global();
}

void TAForm_Pentaloc::Crea_Punto_Roadbook()
{
    TVisor_ZarvoGPS& v = *Visor();
    int punto;
    TVolGPS* track = Track_Bajo_Raton(punto);
    if (!track || !v.Confirma_Modificar_Firmado(track, true)) return;
    TPuntVol& p = track->Punto(punto);
    // A point that already has attachments is in the roadbook: it keeps its name, and the track is
    // neither marked as modified nor loses its signature.
    if (!p.Adjuntos) {
        const DString nombre = Formatea_Seguro(IdiomaVuelos.Texto(Linea_Punto_Roadbook), {Siguiente_Roadbook(*track)});
        p.Pon_Icono("", nombre.c_str());
        track->Marca_Modificado();
        track->Anula_Firma_IGC();
    }
    // Edita_Roadbook takes its track and point from the viewer's selection, so both must be set
    // before it is called.
    v.Pon_Objeto_Seleccionado(track);
    v.Indice_Seleccion[0] = punto;
    Edita_Roadbook();
    v.Repinta(nullptr);
}

void TAForm_Pentaloc::Muestra_Tramos()
{
    TVisor_ZarvoGPS& v = *Visor();
    int punto = -1;
    TVolGPS* track = Track_Bajo_Raton(punto);
    // With no track under the popup's point, the selected track and its selected point are used.
    if (!track) {
        track = v.Busca_Vuelo(v.Seleccionado);
        punto = v.Indice_Seleccion[0];
    }
    const auto& crea = Formularios_Concurso().Crea_Lista_Tramos;
    if (!track || !crea) return;
    auto* lista = static_cast<TFrameListaTramosBase*>(Frames_Laterales[Frame_Lista_Tramos]);
    if (!lista) {
        lista = crea(this);
        if (!lista) return;
        Frames_Laterales[Frame_Lista_Tramos] = lista;
        Pon_Frame(lista, Lado_Inferior, IdiomaVuelos.Texto(Linea_Titulo_Tramos), false);
        if (Frame_2D) {
            TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
            // The earlier handler is kept and called first, so other listeners go on working. The
            // frame is read from its slot at each call instead of being captured, as the panel may
            // have closed since.
            c.Seleccion_Cambiada = [this, antes = c.Seleccion_Cambiada] {
                if (antes) antes();
                if (auto* l = static_cast<TFrameListaTramosBase*>(Frames_Laterales[Frame_Lista_Tramos]))
                    l->Selecciona_Elemento(Visor()->Seleccionado);
            };
        }
    }
    lista->Muestra(track, punto, &v, true);
}

void TAForm_Pentaloc::PopupVueloEnviarTermicasWPTClick()
{
    Termina_Herramienta();
    int punto;
    if (TVolGPS* track = Track_Bajo_Raton(punto)) Visor()->Termicas_a_Balizas(track);
}

// The table follows the map's selection within its track and closes with it.
void TAForm_Pentaloc::Enlaza_Lista_Puntos()
{
    // The handlers below wrap the ones already set, so a second pass would run them twice per
    // event. The flag prevents that when the table is created again.
    if (!Frame_2D || Lista_Puntos_Enlazada) return;
    TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
    c.Listas = [this, antes = c.Listas] {
        if (antes) antes();
        if (TFrameListaPuntosBase* l = Lista_Puntos()) {
            // The listed track is checked against the viewer before the refresh; once it has left
            // the viewer the table must close instead of reading it.
            if (!Visor()->Contiene_Elemento(l->Track_Listado())) Cierra_Lista_Puntos();
            else l->Refresca();
        }
    };
    c.Seleccion_Cambiada = [this, antes = c.Seleccion_Cambiada] {
        if (antes) antes();
        TFrameListaPuntosBase* l = Lista_Puntos();
        // The selected index belongs to the selected element, so it is passed on only when that
        // element is the listed track.
        if (l && Visor()->Seleccionado == l->Track_Listado()) l->Selecciona_Punto(Visor()->Indice_Seleccion[0]);
    };
    Lista_Puntos_Enlazada = true;
}

namespace {

// 864: the route cut over the logbook's flights, each read in turn; the logbook
// window opens first when it is closed.
void RutaTracksLibroClick(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    const auto& cada_vuelo = Operaciones_Libro().Cada_Vuelo;
    // Tested here as well as in the cut itself, so that the logbook window does not open when
    // there is no route to cut by.
    if (!v || !v->Seleccion_Es_Ruta() || !cada_vuelo) return;
    if (!f.Frames_Laterales[TAForm_Pentaloc::Frame_Libro_Vuelo]) f.Ejecuta_Comanda(Comanda_Ventana_Libro, nullptr, 0);
    Partes_Tracks_Ruta(f, [&](const TCadaTrack& cada) {
        TRelojTierra reloj;
        DString error;
        // A failed reading shows its message and returns normally, so the parts cut before the
        // failure still reach the statistics window.
        if (!cada_vuelo(cada, error)) Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Error);
    });
}

// 779: the selected stretch of the track under the mouse, copied into a track of its
// own, in the graph window.
void GraficaSubtrackClick(TAForm_Pentaloc& f, const TComandaComun&)
{
    int punto;
    TVolGPS* track = f.Track_Bajo_Raton(punto);
    if (!track) return;
    TVolGPS parte(nullptr);
    if (!track->Crea_Subtrack(parte, f.Visor()->Seleccion_Track)) return;
    parte.Recalculate();
    Muestra_Ventana_Graficas(parte, *f.Visor(), &f);
}

} // namespace

// Commands that need just the form are bound to its methods through Llama; 779 and 864 are free
// functions with the full handler signature.
void Registra_Comandas_Subtracks(TTablaComandasForm& t)
{
    Registra(t, {774}, Llama<&TAForm_Pentaloc::InicioSubtrackAqui1Click>);
    Registra(t, {775}, Llama<&TAForm_Pentaloc::FinalSubtrackAqui1Click>);
    Registra(t, {776}, Llama<&TAForm_Pentaloc::Ver_Propiedades_Subtrack>);
    Registra(t, {777}, Llama<&TAForm_Pentaloc::EliminarSubtrack1Click>);
    Registra(t, {778}, Llama<&TAForm_Pentaloc::Guardar_Subtrack>);
    Registra(t, {779}, GraficaSubtrackClick);
    Registra(t, {767}, Llama<&TAForm_Pentaloc::Propiedades_Tramo>);
    Registra(t, {863}, Llama<&TAForm_Pentaloc::RutaTracksPantallaClick>);
    Registra(t, {864}, RutaTracksLibroClick);
    Registra(t, {760}, Llama<&TAForm_Pentaloc::Edita_Punto_Track>);
    Registra(t, {2217}, Llama<&TAForm_Pentaloc::Edita_Roadbook>);
    Registra(t, {2216}, Llama<&TAForm_Pentaloc::Crea_Punto_Roadbook>);
    Registra(t, {771}, Llama<&TAForm_Pentaloc::PopupVueloEnviarTermicasWPTClick>);
    Registra(t, {787}, Llama<&TAForm_Pentaloc::Muestra_Tramos>);
}
