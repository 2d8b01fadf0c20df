// The end of a rectangle selection on the map and the popup of what it selected:
// subtrack, delete points, close tracks, delete or save waypoints, delete
// polylines, the map and elevation tools of the rectangle and printing it.
#include "app/mainwindow/Unit_frame_2d.h"

#include "app/mainwindow/Formularios_mapas.h"
#include "app/mainwindow/Items_comanda.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "drawing/Idc_coord.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Vol_gps.h"

#include <QMenu>

#include <vector>

namespace {

// Kinds held by a multi-selection.
struct TClasesSeleccion {
    bool track = false, baliza = false, polilinea = false, mapa = false, relieve = false;
};

// Makes one pass that ORs the kind of every element into the flags, so a mixed selection sets
// several of them and an empty one leaves all false. It only reads the selection, so the item
// handlers still find the elements there afterwards.
TClasesSeleccion Clases(VectorP<TElementoGPS>& seleccion)
{
    TClasesSeleccion c;
    for (int i = seleccion.Primero(); seleccion.Existe(i); i++) {
        const int tipo = seleccion.Elem(i).Tipo();
        c.track = c.track || TVisor_ZarvoGPS::Es_Tipo_Track(tipo);
        c.baliza = c.baliza || (tipo >= Tipo_Baliza && tipo <= 5);
        c.polilinea = c.polilinea || tipo == Tipo_Polilinea;
        c.mapa = c.mapa || tipo == Tipo_Mapa;
        c.relieve = c.relieve || tipo == Tipo_Relieve;
    }
    return c;
}

// The elements of the multi-selection, taken out of it.
std::vector<TElementoGPS*> Toma_Seleccion(TVisor_ZarvoGPS& v)
{
    std::vector<TElementoGPS*> elementos;
    // The pointers are copied out before the list is emptied, so a caller can close or change
    // elements without walking a list that still refers to them. Callers go on using the pointers
    // afterwards, so Vacia must drop the entries and leave the elements alive. Elements of kinds
    // the caller skips leave the selection too.
    for (int i = v.Seleccion.Primero(); v.Seleccion.Existe(i); i++) elementos.push_back(&v.Seleccion.Elem(i));
    v.Seleccion.Vacia();
    return elementos;
}

bool Punto_Marcado(TVolGPS& track, int i)
{
    // The selection mark shares Flags_Validez with other bits, so it is masked out rather than
    // compared.
    return track.Puntos.Elem(i).Flags_Validez & Validez_Seleccion;
}

QString Texto(const char* t)
{
    // Ampersands go because a Qt menu would read one as the mark of a shortcut letter.
    return QString::fromUtf8(DString(t).Sin_Ampersand());
}

} // namespace

void TFrame_2D::Crea_Multiseleccion()
{
    PopupMenuMultiSelect = new QMenu(this);
    PopupMenuMultiSelect->setObjectName(QStringLiteral("PopupMenuMultiSelect"));
    // Each row holds the address of the member pointer to fill, the object name and the click
    // handler. A new item needs a row here, a text in Textos_Multiseleccion and, if it depends on
    // what is selected, a line in Visibilidad_Multiseleccion.
    const struct {
        QAction** item;
        const char* nombre;
        void (TFrame_2D::*click)();
    } items[] = {
        {&PupupSelectCrearSubtrack, "PupupSelectCrearSubtrack", &TFrame_2D::PupupSelectCrearSubtrackClick},
        {&PupupSelectEliminarPuntos, "PupupSelectEliminarPuntos", &TFrame_2D::PupupSelectEliminarPuntosClick},
        {&PopupSelectCerrarTracks, "PopupSelectCerrarTracks", &TFrame_2D::PopupSelectCerrarTracksClick},
        {&PopupSelectEliminarWaypoints, "PopupSelectEliminarWaypoints",
         &TFrame_2D::PopupSelectEliminarWaypointsClick},
        {&PopupSelectGuardarObjetos, "PopupSelectGuardarObjetos", &TFrame_2D::PopupSelectGuardarObjetosClick},
        {&PopupSelectGuardarCjtoBalizas, "PopupSelectGuardarCjtoBalizas",
         &TFrame_2D::PopupSelectGuardarCjtoBalizasClick},
        {&PopupSelectEliminarPolig, "PopupSelectEliminarPolig", &TFrame_2D::PopupSelectEliminarPoligClick},
        {&PopupSelectBuscarMapaRect, "PopupSelectBuscarMapaRect", &TFrame_2D::PopupSelectBuscarMapaRectClick},
        {&PupupSelectBuscarMapaRectLista, "PupupSelectBuscarMapaRectLista",
         &TFrame_2D::PupupSelectBuscarMapaRectListaClick},
        {&PopupSelectCrearSubMapa, "PopupSelectCrearSubMapa", &TFrame_2D::PopupSelectCrearSubMapaClick},
        {&PopupSelectCreaSubMapaPDA, "PopupSelectCreaSubMapaPDA", &TFrame_2D::Item_No_Disponible},
        {&PopupSelectCreaSubDEM, "PopupSelectCreaSubDEM", &TFrame_2D::PopupSelectCreaSubDEMClick},
        {&PopupSelectCreaSubDEM_PDA, "PopupSelectCreaSubDEM_PDA", &TFrame_2D::Item_No_Disponible},
        {&PopupSelectFixDemHoles, "PopupSelectFixDemHoles", &TFrame_2D::PopupSelectFixDemHolesClick},
        {&PopupSelectImprimir, "PopupSelectImprimir", &TFrame_2D::PopupSelectImprimirClick},
    };
    PopupMenuMultiSelect->setToolTipsVisible(true);
    for (const auto& i : items) {
        *i.item = PopupMenuMultiSelect->addAction(QString());
        (*i.item)->setObjectName(QString::fromLatin1(i.nombre));
        connect(*i.item, &QAction::triggered, this, i.click);
        // The items of parts not built yet show so, disabled, as pending commands do.
        if (i.click == &TFrame_2D::Item_No_Disponible) {
            (*i.item)->setEnabled(false);
            Pon_Aviso_Pendiente(*i.item, true);
        }
    }
    // The items are made with an empty text, and this call dereferences all of them, so it has to
    // follow the loop.
    Textos_Multiseleccion();
}

// Only sets texts, so it can run again on items that already exist. The numbers are positions in
// the language tables, and the table differs between items: menu, maps, elevation or handheld
// texts.
void TFrame_2D::Textos_Multiseleccion()
{
    PupupSelectCrearSubtrack->setText(Texto(IdiomaMenu.Texto(126)));
    PupupSelectEliminarPuntos->setText(Texto(IdiomaMenu.Texto(128)));
    PopupSelectCerrarTracks->setText(Texto(IdiomaMenu.Texto(129)));
    PopupSelectEliminarWaypoints->setText(Texto(IdiomaMenu.Texto(127)));
    PopupSelectGuardarObjetos->setText(Texto(IdiomaMenu.Texto(362)));
    PopupSelectGuardarCjtoBalizas->setText(Texto(IdiomaMenu.Texto(130)));
    PopupSelectEliminarPolig->setText(Texto(IdiomaMenu.Texto(363)));
    PopupSelectBuscarMapaRect->setText(Texto(IdiomaMenu.Texto(165)));
    PupupSelectBuscarMapaRectLista->setText(Texto(IdiomaMenu.Texto(166)));
    PopupSelectCrearSubMapa->setText(Texto(IdiomaMapas.Texto(144)));
    PopupSelectCreaSubMapaPDA->setText(Texto(IdiomaPocketZarvoComm.Texto(3)));
    PopupSelectCreaSubDEM->setText(Texto(IdiomaRelieves.Texto(136)));
    PopupSelectCreaSubDEM_PDA->setText(Texto(IdiomaPocketZarvoComm.Texto(14)));
    PopupSelectFixDemHoles->setText(QStringLiteral("Fix Dem Holes"));
    PopupSelectImprimir->setText(Texto(IdiomaMenu.Texto(153)));
}

// Reads Visor->Seleccion, so the selection must be made before this is called and Visor must be
// set. The two map searches and the print item are not touched here and stay visible for any
// selection, because they work on the rectangle and not on the selected elements.
void TFrame_2D::Visibilidad_Multiseleccion()
{
    const TClasesSeleccion c = Clases(Visor->Seleccion);
    for (QAction* a : {PupupSelectCrearSubtrack, PupupSelectEliminarPuntos, PopupSelectCerrarTracks})
        a->setVisible(c.track);
    PopupSelectEliminarWaypoints->setVisible(c.baliza);
    PopupSelectGuardarCjtoBalizas->setVisible(c.baliza);
    PopupSelectGuardarObjetos->setVisible(false);
    PopupSelectEliminarPolig->setVisible(c.polilinea);
    PopupSelectCrearSubMapa->setVisible(c.mapa);
    PopupSelectCreaSubMapaPDA->setVisible(c.mapa);
    for (QAction* a : {PopupSelectCreaSubDEM, PopupSelectCreaSubDEM_PDA, PopupSelectFixDemHoles})
        a->setVisible(c.relieve);
}

// Selects first and then decides whether a popup follows, as the visibility of the items is worked
// out from the new selection.
void TFrame_2D::Fin_Seleccion_Rectangulo(const TRect& rect, const TPointIG& punto)
{
    if (!Visor) return;
    Visor->Selecciona_En_Rect(rect);
    // A rectangle of 4 pixels or less in either direction still selects but opens no popup: 4 by
    // 300 stops here, 5 by 5 goes on.
    if (rect.Width() <= 4 || rect.Height() <= 4) return;
    // While polylines are edited the selection serves the editing, so the map is repainted and the
    // select mode set, with no popup.
    if (Visor->Edita_Polilineas()) {
        Pide_Repintado(nullptr);
        Modo_Seleccion();
        return;
    }
    Visibilidad_Multiseleccion();
    Abre_Menu(PopupMenuMultiSelect, paint_box_->mapToGlobal(QPoint(punto.x, punto.y)));
    // The default Abre_Menu blocks, so this message is posted once the popup has closed. It is
    // posted and not handled on the spot, so this method returns first.
    ui::Posta_Mensaje(this, Msg_Multiseleccion_Cerrada);
}

// With exactly one track selected, the part between its first and last marked
// points becomes the marked interval: by distance when the track has no times.
void TFrame_2D::PupupSelectCrearSubtrackClick()
{
    TVolGPS* track = nullptr;
    for (int i = Visor->Seleccion.Primero(); Visor->Seleccion.Existe(i); i++) {
        TElementoGPS& e = Visor->Seleccion.Elem(i);
        if (!TVisor_ZarvoGPS::Es_Tipo_Track(e.Tipo())) continue;
        // With a second track the interval would be ambiguous, so Seleccion_Track is left as it
        // was.
        if (track) return;
        track = Visor->Busca_Vuelo(&e);
    }
    if (!track) return;
    int primero = -1, ultimo = -1;
    for (int i = 0; i < track->Puntos.Num(); i++)
        if (Punto_Marcado(*track, i)) {
            // The first mark fixes the start and every later one moves the end: marks at points 3,
            // 4 and 9 give 3 to 9, with the unmarked points between them included. A single mark
            // gives an interval that starts and ends at the same point.
            if (primero < 0) primero = i;
            ultimo = i;
        }
    if (primero < 0) return;
    TSeleccionTrack& s = Visor->Seleccion_Track;
    // Por_Distancia tells which pair of limits counts. Only that pair is written below; the other
    // keeps its earlier values.
    s.Por_Distancia = track->Horas_No_Validas();
    if (s.Por_Distancia) {
        s.Distancia_Inicio = track->Distancia_Punto(primero);
        s.Distancia_Final = track->Distancia_Punto(ultimo);
    } else {
        s.Hora_Inicio = track->Hora_Punto(primero);
        s.Hora_Final = track->Hora_Punto(ultimo);
    }
    Visor->Repinta(nullptr);
}

// Handles the selected tracks one by one, marking the points to delete in a vector and removing
// them in a single call. The repaint at the end runs even if nothing was deleted.
void TFrame_2D::PupupSelectEliminarPuntosClick()
{
    for (TElementoGPS* e : Toma_Seleccion(*Visor)) {
        TVolGPS* track = TVisor_ZarvoGPS::Es_Tipo_Track(e->Tipo()) ? Visor->Busca_Vuelo(e) : nullptr;
        if (!track) continue;
        // A refusal ends the whole loop, not just this track; tracks handled before it keep their
        // deletions.
        if (!Visor->Confirma_Modificar_Firmado(track, true)) break;
        // One entry per point, 1 for those to delete: five points with 1 and 3 marked give 0, 1,
        // 0, 1, 0. Nothing is removed while the marks are read, so the indexes stay valid
        // throughout.
        std::vector<char> borrar(size_t(track->Puntos.Num()), 0);
        bool alguno = false;
        for (int i = track->Puntos.Num() - 1; i >= 0; i--)
            if (Punto_Marcado(*track, i)) {
                borrar[size_t(i)] = 1;
                alguno = true;
            }
        // A track without marked points is not flagged as modified.
        if (!alguno) continue;
        track->Quita_Puntos(borrar);
        track->Marca_Modificado();
    }
    Visor->Repinta(&Modo_Repintado_Total);
}

void TFrame_2D::PopupSelectCerrarTracksClick()
{
    // Works on the list taken out of the selection, since closing an element while walking the
    // selection itself could upset the walk.
    for (TElementoGPS* e : Toma_Seleccion(*Visor))
        if (TVisor_ZarvoGPS::Es_Tipo_Track(e->Tipo())) Visor->Cierra_Elemento(e);
}

void TFrame_2D::PopupSelectEliminarWaypointsClick()
{
    for (TElementoGPS* e : Toma_Seleccion(*Visor))
        if (e->Tipo() == Tipo_Baliza) Visor->Cierra_Elemento(e);
}

// Its item is kept hidden by Visibilidad_Multiseleccion; reached all the same, it just empties the
// selection.
void TFrame_2D::PopupSelectGuardarObjetosClick()
{
    Visor->Seleccion.Vacia();
}

// Saves a temporary set filled with copies, so the waypoints on the map keep their place in their
// own sets.
void TFrame_2D::PopupSelectGuardarCjtoBalizasClick()
{
    TBalizas copia(nullptr);
    for (TElementoGPS* e : Toma_Seleccion(*Visor)) {
        TBaliza* baliza = e->Tipo() == Tipo_Baliza ? Visor->Busca_Baliza(e) : nullptr;
        if (!baliza) continue;
        auto* nueva = new TBaliza(&copia);
        nueva->Copia(*baliza);
        copia.Anyadir_Baliza(nueva, -1, false);
    }
    // Without any waypoint copied no save is started, although the selection has been emptied by
    // then.
    if (copia.Num_Balizas() == 0) return;
    Modo_Seleccion();
    Guarda_Elemento_Como(copia);
    Visor->Actualiza_Vista(0, nullptr);
}

// The indexed map that holds both corners of the selected rectangle.
void TFrame_2D::PopupSelectBuscarMapaRectClick()
{
    TPuntoCoord a, b;
    // Without a valid rectangle there are no corners to search with.
    if (!Visor->Rect_Seleccion.Es_Valido()) return;
    Visor->Rect_Seleccion.Esquina_SO(a);
    Visor->Rect_Seleccion.Esquina_NE(b);
    Visor->Abre_Mapa_Indice_Zona(a, b);
}

// The indexed maps that hold both corners, listed for the user to choose one.
void TFrame_2D::PupupSelectBuscarMapaRectListaClick()
{
    TPuntoCoord a, b;
    TStringNomFitx fichero;
    // The chooser is a callback that may be unset, in which case the item does nothing. When it
    // returns true, fichero names the map to open; when it returns false, nothing is opened.
    const auto& lista = Formularios_Mapas().Lista_Mapas_Zona;
    if (!Visor->Rect_Seleccion.Es_Valido() || !lista) return;
    Visor->Rect_Seleccion.Esquina_SO(a);
    Visor->Rect_Seleccion.Esquina_NE(b);
    if (lista(a, b, *Visor, fichero)) Visor->Abre_Mapa_Elegido(fichero);
}

void TFrame_2D::PopupSelectEliminarPoligClick()
{
    for (TElementoGPS* e : Toma_Seleccion(*Visor))
        if (e->Tipo() == Tipo_Polilinea) Visor->Cierra_Elemento(e);
}

void TFrame_2D::PopupSelectCrearSubMapaClick()
{
    if (Visor->Rect_Seleccion.Es_Valido()) Visor->Unifica_Mapas(",,0", &Visor->Rect_Seleccion);
}

void TFrame_2D::PopupSelectCreaSubDEMClick()
{
    if (Visor->Rect_Seleccion.Es_Valido()) Visor->Crea_SubDem(Visor->Rect_Seleccion);
}

void TFrame_2D::PopupSelectFixDemHolesClick()
{
    if (!Visor->Rect_Seleccion.Es_Valido()) return;
    // The order matters: the holes are filled first, then the charts' elevations are refreshed,
    // and the full repaint comes last so that it draws the new data.
    Visor->Arregla_Agujeros_Zona(Visor->Rect_Seleccion);
    Visor->Cjto_Charts->Actualiza_Relieves();
    Visor->Repinta(&Modo_Repintado_Total);
}

// The handheld sub-maps have no form on this system: their items are disabled, and
// one reached all the same is logged and does nothing.
void TFrame_2D::Item_No_Disponible()
{
    // sender() is only set while a signal is being delivered; on a direct call the name logged is
    // empty.
    auto* item = qobject_cast<QAction*>(sender());
    const QByteArray nombre = item ? item->objectName().toUtf8() : QByteArray();
    RegistroGPS().Escribe((DString(nombre.constData()) + ": not available").c_str(), true);
}
