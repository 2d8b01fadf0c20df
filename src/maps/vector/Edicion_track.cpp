#include "maps/vector/Edicion_track.h"

#include "app/view/Visor_zarvogps.h"
#include "data/Thread_block_elem.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/vector/Edicion_vectorial_visor.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>

namespace {

// A vertex this near a track point stands for it (the line keeps float positions).
constexpr double Mismo_Punto_Metros = 0.01;

} // namespace

TEditTrack::TEditTrack() : TElementoGPS(Tipo_Auxiliar, nullptr) {}

TCjtoPolilineasCoords& TEditTrack::Inicia_Edicion(TVolGPS& track)
{
    // No track while the line is built: its changes must not reach one.
    track_ = nullptr;
    while (polilineas_.Num_Polilineas() > 1) polilineas_.Borra_Polilinea(polilineas_.Num_Polilineas() - 1);
    if (polilineas_.Num_Polilineas() == 0) polilineas_.Anyade_Polilinea(new TPolilineaCoords(&polilineas_));
    TPolilineaCoords& linea = polilineas_.Polilinea(0);
    linea.puntos.Vacia();
    // Live logging may append to the track meanwhile.
    TThreadBlockElem bloqueo(&track, true);
    linea.tipo = Polilinea_Linea;
    linea.Crea_Atributos();
    linea.atributos->color_linea = track.Color;
    for (int i = 0; i < track.Num(); i++) linea.puntos.Nuevo() = track.Punto(i).Posicion;
    for (int i = 0; i < track.Num(); i++)
        if (track.Punto(i).Tiene_Altitudes()) linea.Pon_Altitud(i, track.Punto(i).Retorna_Altitud());
    // The points were written directly into the line, so its projected points and extent must be
    // renewed.
    linea.Borra_Proyectados();
    linea.Calcula_Extremos();
    polilineas_.Asigna_Capas();
    polilineas_.linea_sel = 0;
    track_ = &track;
    return polilineas_;
}

// Matches forward in order, so each track point is used at most once. With track A B C D and line
// A X C D, A finds 0, X finds nothing and becomes a new point, C finds 2 and D finds 3; B is gone.
bool TEditTrack::Vuelca_Linea()
{
    if (!track_ || polilineas_.Num_Polilineas() == 0) return false;
    const TPolilineaCoords& linea = polilineas_.Polilinea(0);
    TVolGPS& t = *track_;
    TThreadBlockElem bloqueo(&t, true);
    VectorP<TPuntVol> nuevos(linea.puntos.Num() + 1, 100, false);
    bool distinto = linea.puntos.Num() != t.Num();
    int siguiente = 0;
    for (int i = 0; i < linea.puntos.Num(); i++) {
        const TPuntoCoord& q = linea.puntos.Elem(i);
        int hallado = -1;
        for (int k = siguiente; k < t.Num() && hallado < 0; k++)
            if (t.Punto(k).Posicion.Distancia(q, 1) < Mismo_Punto_Metros) hallado = k;
        // Equal counts are not enough: a vertex must also match the point at its own index.
        if (hallado != i) distinto = true;
        if (hallado >= 0) {
            // A copy, because the track's own list is emptied before the new points go in.
            nuevos.Inserta(new TPuntVol(&t, t.Punto(hallado)));
            siguiente = hallado + 1;
            continue;
        }
        auto* p = new TPuntVol(&t);
        p->Posicion = q;
        const double altitud = linea.Altitud(i);
        if (altitud > Sin_Altitud_Polilinea) p->Pon_Altitudes(altitud);
        nuevos.Inserta(p);
    }
    if (!distinto) {
        // Nothing took these copies over, so they are freed here and the track stays untouched.
        for (int i = 0; i < nuevos.Num(); i++) delete &nuevos.Elem(i);
        return false;
    }
    t.Puntos.Vacia();
    for (int i = 0; i < nuevos.Num(); i++) t.Anyadir_Punto(&nuevos.Elem(i), -1, false);
    t.Recalcular = 1;
    t.Recalculate();
    t.Recalcula_Extension();
    t.Marca_Modificado();
    return true;
}

bool TEditTrack::Termina_Edicion()
{
    // Must come before track_ is cleared, since without a track nothing is written.
    const bool cambiado = Vuelca_Linea();
    track_ = nullptr;
    return cambiado;
}

bool TEditTrack::Suelta_Track(const TElementoGPS* elemento)
{
    // Without the null test, a null element would equal a null track_ and count as released.
    if (!elemento || elemento != track_) return false;
    track_ = nullptr;
    return true;
}

void TEditTrack::Anyade_Track(const TVolGPS& otro)
{
    if (!track_ || otro.Num() == 0) return;
    // Pending edits go into the track first, because Inicia_Edicion below rebuilds the line from
    // it.
    Vuelca_Linea();
    // The other's start on the track's end is not doubled.
    const int n = track_->Num();
    // The comparison gives 0 or 1, used as an index: a five-point track starting on the end adds
    // points 1 to 4.
    const int primero =
        n > 0 && otro.Punto(0).Posicion.Distancia(track_->Punto(n - 1).Posicion, 1) < Mismo_Punto_Metros;
    if (primero >= otro.Num()) return;
    track_->Inserta_Puntos_Track(otro, primero, otro.Num() - 1, true, false);
    track_->Marca_Modificado();
    Inicia_Edicion(*track_);
}

// Every edit of the line reaches the track at once, so that saving or closing it
// while it is edited takes the edits.
void TEditTrack::Marca_Modificado()
{
    // Vuelca_Linea marks the track itself when it changes it; this covers changes that moved no
    // vertex.
    if (!Vuelca_Linea() && track_) track_->Marca_Modificado();
}

// --- Track editing in the view ---

TEditTrack& Editor_Track(TVisor_ZarvoGPS& v)
{
    if (!v.Editor_Track) v.Editor_Track = std::make_unique<TEditTrack>();
    // The cast holds as long as nothing but a TEditTrack is stored in the viewer's pointer.
    return static_cast<TEditTrack&>(*v.Editor_Track);
}

void TEdicionVectorialVisor::Empieza_Edicion_Track(TVisor_ZarvoGPS& v, TVolGPS& track, int vertice)
{
    // The previous edit ends first: the view has one editor, and Inicia_Edicion drops its old
    // track without writing to it.
    v.Acaba_Edicion_Track();
    if (v.Poligonos_Editados) v.Poligonos_Editados->Fin_Edicion(*v.IDC_Vista);
    TCjtoPolilineasCoords& cjto = Editor_Track(v).Inicia_Edicion(track);
    v.Modo_Raton = TVisor_ZarvoGPS::Modo_Edita_Track;
    v.Poligonos_Editados = &cjto;
    const int n = cjto.Polilinea(0).puntos.Num();
    // An empty line is handled apart because clamp needs its upper bound not below the lower. With
    // 10 points, vertex 50 selects 9.
    cjto.Selecciona(0, n == 0 ? -1 : std::clamp(vertice, 0, n - 1), *v.IDC_Vista);
    banda_.visor = nullptr;
}

bool TEdicionVectorialVisor::Termina_Edicion_Track(TVisor_ZarvoGPS& v)
{
    if (!v.Editor_Track) return false;
    TEditTrack& editor = Editor_Track(v);
    if (!editor.Track()) return false;
    // The view may be editing another set by now, which is then left alone.
    if (v.Poligonos_Editados == &editor.Polilineas()) {
        editor.Polilineas().Fin_Edicion(*v.IDC_Vista);
        v.Poligonos_Editados = nullptr;
    }
    banda_.visor = nullptr;
    return editor.Termina_Edicion();
}

TVolGPS* TEdicionVectorialVisor::Track_Editado(TVisor_ZarvoGPS& v)
{
    // Asking does not create the editor.
    return v.Editor_Track ? Editor_Track(v).Track() : nullptr;
}
