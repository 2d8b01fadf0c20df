// The viewer's tools on one track and its attachments: wind and lateral
// acceleration per point, opening and removing an attached file, and the subtrack
// bounds at the point nearest the pointer.

#include "app/view/Abre_escritorio.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Visor_zarvogps.h"
#include "data/Baliza.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "drawing/Idc_coord.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int Ancho_Campo_Viento = 3;
constexpr int Ancho_Campo_Normal = 8;
constexpr int Campo_Velocidad = 4;
constexpr int Campo_Viento_Velocidad = 8;
constexpr int Campo_Viento_Direccion = 9;
constexpr int Unidad_Aceleracion = 7;
constexpr int Modo_Muestra_Adjunto = 5;
constexpr int Modo_Solo_Sonido = 6;
// The comparison is strict, so a point with exactly 0.1 still counts as having no airspeed.
constexpr float Aire_Minimo = 0.1f;

} // namespace

// Returns false, with nothing computed, when the element leads to no track or the change to a
// signed track is not confirmed. Otherwise it computes the wind, drops the signature and adds the
// wind fields to those written per point.
bool TVisor_ZarvoGPS::Calcula_Viento(TElementoGPS* elemento)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    if (!track || !Confirma_Modificar_Firmado(track, true)) return false;
    // The airspeeds read below are those of the analysed track.
    track->Completa_Analisis();
    // This has to be decided before Calcula_Viento runs, because afterwards a derived airspeed
    // could not be told from a stored one. One point above the threshold is enough and stops the
    // search.
    bool con_aire = false;
    for (int i = 0; i < track->Puntos.Num() && !con_aire; i++)
        con_aire = track->Puntos.Elem(i).Velocidad_Aire > Aire_Minimo;
    track->Calcula_Viento();
    track->Anula_Firma_IGC();
    // Without a stored airspeed the track derived one from the wind: it is written
    // from now on.
    if (!con_aire) track->Campos_Punto.Anyadir_Campo_IGC(Campo_Velocidad, Ancho_Campo_Viento);
    track->Campos_Punto.Anyadir_Campo_IGC(Campo_Viento_Velocidad, Ancho_Campo_Viento);
    track->Campos_Punto.Anyadir_Campo_IGC(Campo_Viento_Direccion, Ancho_Campo_Viento);
    track->Marca_Modificado();
    Elemento_Raiz.Marca_Modificado();
    Actualiza_Vista(0, nullptr);
    return true;
}

// Registers a custom field, adds it to the track's point fields and fills it for every point. The
// acceleration vector is kept in the point as well.
bool TVisor_ZarvoGPS::Calcula_Aceleracion_Lateral(TElementoGPS* elemento)
{
    TVolGPS* track = Busca_Vuelo(elemento);
    if (!track || !Confirma_Modificar_Firmado(track, true)) return false;
    const int32_t campo = CamposRegistrados().Registra_Campo("TrkPnt::normal", "Acc. Tangencial", Unidad_Aceleracion);
    track->Campos_Punto.Anyadir_Campo_IGC(campo, Ancho_Campo_Normal);
    for (int i = 0; i < track->Puntos.Num(); i++) {
        TPuntVol& p = track->Puntos.Elem(i);
        double radio, lateral, tangencial;
        vector3D aceleracion(0, 0, 0);
        track->Retorna_Aceleraciones(i, radio, lateral, tangencial, true, aceleracion);
        p.Pon_Aceleracion(aceleracion);
        // Only the size is stored: -2.5 and 2.5 both give 2.5, so the side of the turn is not in
        // the field.
        p.Crea_Extra_Campos().Asigna_Val_Campo_Texto(campo, "", std::fabs(lateral));
    }
    track->Marca_Modificado();
    Elemento_Raiz.Marca_Modificado();
    return true;
}

// An attachment is first shown in the viewer and then opened by the desktop; a DBF shape goes to
// the desktop only. Any other element, or null, leaves the path empty and returns false.
bool TVisor_ZarvoGPS::Abre_Fichero_Adjunto(TElementoGPS* elemento)
{
    std::string ruta;
    if (auto* f = dynamic_cast<TFitxCont*>(elemento)) {
        // The attachment must still be listed in its container, since the owner shown with it is
        // reached through that container.
        if (!f->contenedor || f->contenedor->Indice(f) < 0) return false;
        Muestra_Asociado(f->contenedor->Propietario(), f->fichero.c_str(), Modo_Muestra_Adjunto);
        ruta = f->fichero.c_str();
    } else if (elemento && elemento->Tipo() == Tipo_Shape_DBF) {
        ruta = elemento->fichero.c_str();
    }
    if (ruta.empty()) return false;
    return Abre_Con_Escritorio(ruta, [this](const char* texto, int estilo) {
        return Mensaje(texto, Titulo_Mensajes(), estilo, 0);
    });
}

// Looks for the container in this order: the selected track point's own, then the one of the
// section the point belongs to, and for a selected waypoint the waypoint's. Without a container
// nothing is opened.
void TVisor_ZarvoGPS::Muestra_Adjuntos_Seleccion(const DString& fichero)
{
    TContenedor* contenedor = nullptr;
    if (TVolGPS* track = Busca_Vuelo(Seleccionado)) {
        const int i = Indice_Seleccion[0];
        if (i < 0 || i >= track->Num_Puntos()) return;
        contenedor = track->Punto(i).Adjuntos;
        if (contenedor) {
            // The replay first goes to the moment of the point.
            int seguido = 0;
            // The replay call needs the track's position in the flight list, which may have gaps,
            // hence the Existe test. If the track is not found there, 0 stays.
            for (int k = 0; k < Vuelos.Vuelos.Num(); k++)
                if (Vuelos.Vuelos.Existe(k) && &Vuelos.Vuelo(k) == track) seguido = k;
            if (Pon_Tiempo_Animacion(track->Punto(i).Hora, seguido)) Actualiza_Animacion();
        } else {
            // A negative result of the search is raised to 0, so the section data are then taken
            // from the first point.
            const TPuntVol& inicio = track->Punto(std::max(0, track->Busca_Inicio_Tramo(i)));
            if (inicio.Datos_Tramo) contenedor = inicio.Datos_Tramo->Adjuntos;
        }
    } else if (TBaliza* baliza = Busca_Baliza(Seleccionado)) {
        contenedor = baliza->Retorna_Contenedor(0);
    }
    if (!contenedor) return;
    // A given file name opens that file alone. If the container does not hold it, control falls
    // through and the container is run as a whole, as with an empty name.
    if (!fichero.Es_Vacia()) {
        if (TFitxCont* f = contenedor->Busca_Fitx(fichero.c_str())) {
            Ejecuta_Archivos_Adjuntos(*contenedor, Modo_Muestra_Adjunto, contenedor->Indice(f));
            return;
        }
    }
    Ejecuta_Archivos_Adjuntos(*contenedor, Modo_Muestra_Adjunto, -1);
}

// With an index of 0 or more, one file is handled according to its extension: sound is played,
// pictures go to the viewer, the rest to the desktop. A negative index runs the container by file
// types instead, and an index past the end does nothing.
void TVisor_ZarvoGPS::Ejecuta_Archivos_Adjuntos(TContenedor& contenedor, int modo, int indice)
{
    TNavegacionFlota* flota = Navegacion_Flota(*this);
    // Without a fleet navigation there is no player, and sounds are silently skipped.
    auto suena = [flota](const TStringNomFitx& f) {
        if (flota && !f.Es_Vacia()) flota->Reproduce_Sonido(DString(f.c_str()));
    };
    auto abre = [this](const TStringNomFitx& f) {
        Abre_Con_Escritorio(f.c_str(), [this](const char* texto, int estilo) {
            return Mensaje(texto, Titulo_Mensajes(), estilo, 0);
        });
    };
    TElementoGPS* propietario = contenedor.Propietario();
    if (indice >= 0) {
        if (indice >= contenedor.Num()) return;
        const TStringNomFitx f(contenedor.Elem(indice).fichero.c_str());
        if (f.Es_Extension("wav") || f.Es_Extension("ogg"))
            suena(f);
        else if (f.Es_Extension("jpg") || f.Es_Extension("bmp") || f.Es_Extension("png"))
            Muestra_Asociado(propietario, f.c_str(), modo);
        else
            abre(f);
        return;
    }
    // The sound comes first because the sound-only mode stops right after it. In that mode an
    // index of 0 or more still opens its file, whatever the type.
    suena(contenedor.Fichero_Tipo(Fitx_Sonido));
    if (modo == Modo_Solo_Sonido) return;
    for (int32_t tipo : {Fitx_Imagen, Fitx_Video}) {
        const TStringNomFitx f = contenedor.Fichero_Tipo(tipo);
        // Pictures and videos are shown only if the file exists; the document below needs just a
        // name, as the desktop call has its own message callback.
        if (!f.Es_Vacia() && f.Existe()) Muestra_Asociado(propietario, f.c_str(), modo);
    }
    const TStringNomFitx documento = contenedor.Fichero_Tipo(Fitx_Documento);
    if (!documento.Es_Vacia()) abre(documento);
}

bool TVisor_ZarvoGPS::Quita_Fichero_Adjunto(TElementoGPS* elemento)
{
    auto* f = dynamic_cast<TFitxCont*>(elemento);
    if (!f || !f->contenedor) return false;
    TContenedor* contenedor = f->contenedor;
    const int i = contenedor->Indice(f);
    if (i < 0) return false;
    // Both pointers are cleared before the removal, so that neither is left on an attachment its
    // container no longer lists.
    if (Senyalado == f) Pon_Objeto_Senyalado(nullptr);
    if (Seleccionado == f) Pon_Objeto_Seleccionado(nullptr);
    contenedor->Borra(i);
    // The owner is fetched while the container still exists, because the container may be deleted
    // a few lines below and the owner is needed after that.
    if (TElementoGPS* propietario = contenedor->Propietario()) {
        auto* punto = dynamic_cast<TPuntVol*>(propietario);
        // Only a container that is empty and is the point's own is deleted; the pointer is then
        // nulled, so that other code testing Adjuntos sees no attachments.
        if (punto && contenedor->Num() == 0 && punto->Adjuntos == contenedor) {
            delete punto->Adjuntos;
            punto->Adjuntos = nullptr;
        }
        propietario->Marca_Modificado();
    }
    Actualiza_Vista(0, nullptr);
    return true;
}

// Returns false and leaves the bounds alone when no track point is found near the pointer. Of the
// two bounds only the chosen one is set; the other keeps its earlier value.
bool TVisor_ZarvoGPS::Limite_Subtrack_Aqui(bool inicio)
{
    int t, i;
    if (Busca_Punto_Track_Cercano(Punto_Raton, t, i) < 0 || !Vuelos.Vuelos.Existe(t)) return false;
    TVolGPS& track = Vuelos.Vuelo(t);
    if (!track.Puntos.Existe(i)) return false;
    const TPuntVol& p = track.Puntos.Elem(i);
    TSeleccionTrack& s = Seleccion_Track;
    // A track without valid hours is bounded by distance, others by time. The flag is set again on
    // each call, following the track just hit.
    s.Por_Distancia = track.Horas_No_Validas();
    if (s.Por_Distancia) {
        (inicio ? s.Distancia_Inicio : s.Distancia_Final) = p.Distancia;
        s.Normaliza();
    } else {
        (inicio ? s.Hora_Inicio : s.Hora_Final) = p.Hora;
        // The bounds may be given in either order: with an end at 12:10, a start set at 12:30 is
        // swapped to give 12:10 to 12:30.
        if (s.Hora_Final < s.Hora_Inicio) std::swap(s.Hora_Inicio, s.Hora_Final);
    }
    Repinta(&Modo_Repintado_Total);
    return true;
}

bool TVisor_ZarvoGPS::Inicio_Subtrack_Aqui()
{
    return Limite_Subtrack_Aqui(true);
}

bool TVisor_ZarvoGPS::Final_Subtrack_Aqui()
{
    return Limite_Subtrack_Aqui(false);
}
