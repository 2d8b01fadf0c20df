// Waypoints, photos and routes in the 3-D scene, and the nearest object to a window point:
// route points, waypoints and track points, as a click picks them.

#include "view3d/Visor3d.h"

#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "base/Archivos_temporales.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "data/Vec_balizas.h"
#include "data/Vec_rutas.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"
#include "view3d/Cache_3di.h"
#include "view3d/Lista_objetos_z.h"
#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Objetos_3d.h"

#include <cmath>
#include <cstdio>

namespace {

// Waypoints and route points stand this far above the drawn terrain (metres).
constexpr double Elevacion_Baliza = 10.0;
// A label hangs this far above its model (metres).
constexpr double Altura_Etiqueta = 100.0;
// A click picks what lies within this window distance (|dx| + |dy|, pixels).
constexpr int Umbral_Seleccion = 20;

// Each axis difference is cut toward zero before the two are added, so fractions never add up to
// an extra pixel: a at (103.7, 48.2) and p at (100, 50) give 3 + 1 = 4.
int Distancia_Pixel(const vector2D& a, TPuntoRaton p)
{
    return std::abs(int(std::trunc(a.x - p.x))) + std::abs(int(std::trunc(a.y - p.y)));
}

bool Visible(TElementoGPS& e)
{
    return e.Tiene_Flag(Flag_Visible);
}

} // namespace

// A 3DI or 3DS file in the waypoint's own container wins; without a container, or with none of
// these files in it, the shared waypoint model is used. The cache's answer is passed on unchecked,
// so callers must test for null, as Pinta_Baliza_3D does.
TObjeto3D* TVisor3D_ZarvoGPS::Modelo_Baliza(TBaliza& w)
{
    if (w.contenedor) {
        const TStringNomFitx f = w.contenedor->Fichero_Por_Extensiones("3DI;3DS");
        if (!f.Es_Vacia()) return Cache_3DI().Busca(f.c_str());
    }
    return &Modelo(Modelo_Waypoint);
}

void TVisor3D_ZarvoGPS::Pinta_Baliza_3D(IDC_3D_Coords& dc, TBaliza& w)
{
    // The followed waypoint is left out while the camera is closer than 10 to it, except in
    // flight.
    if (seguido == &w && camara_.Distancia < 10 && !camara_.En_Vuelo) return;
    dc.SetLineWidth(1);
    // The lift works on copies, so the waypoint keeps its stored position. A waypoint without
    // altitude starts from 0.
    TPuntoCoord c = w.coord;
    double altitud = w.Tiene_Altitud() ? w.altitud : 0;
    Eleva_Sobre_Terreno(c, altitud, Elevacion_Baliza, nullptr);
    vector3D p;
    if (!dc.Coord_a_Mundo(c, altitud, p)) return;
    TObjeto3D* modelo = Modelo_Baliza(w);
    if (!modelo) return;
    vector3D ancla;
    // The label needs its own conversion, 100 m above the lifted model: a model at 510 m has its
    // anchor at 610 m. If only this conversion fails, the model is still placed, without a name.
    const bool con_nombre = (w.presentacion & Presenta_Nombre) != 0 &&
                            dc.Coord_a_Mundo(c, altitud + Altura_Etiqueta, ancla);
    DString nombre;
    if (con_nombre) w.Retorna_Nombre(nombre);
    Coloca_Modelo(dc, *modelo, p, con_nombre ? &ancla : nullptr, con_nombre ? nombre.c_str() : nullptr);
}

// Nothing is drawn here: the model goes into objetos_z_ together with its projected depth s.z.
// Waypoints and photos both come through this method; ancla and etiqueta are null when there is no
// label.
void TVisor3D_ZarvoGPS::Coloca_Modelo(IDC_3D_Coords& dc, TObjeto3D& modelo, const vector3D& p, const vector3D* ancla,
                                      const char* etiqueta)
{
    // A model that follows the view horizontally is turned by the opposite of the view's heading,
    // so a heading of 30 gives -30. Vertically it takes half the pitch, so -40 gives -20. Other
    // models keep 0.
    const double rumbo = modelo.orienta_horizontal ? -dc.Rumbo : 0;
    const double cabeceo = modelo.orienta_vertical ? 0.5 * dc.Cabeceo : 0;
    vector3D s;
    bool visible = false;
    dc.Proyecta(p, s, visible, true);
    // A model not loaded yet counts as visible.
    if (modelo.Num_Elementos() <= 0) visible = true;
    if (visible) objetos_z_->Anyadir(&modelo, p, rumbo, 1.0, cabeceo, s.z, ancla, etiqueta);
}

// Draws points and legs in one pass. Hiding the route hides its points too, since they are drawn
// only after the route's own flag has been tested.
void TVisor3D_ZarvoGPS::Pinta_Ruta_3D(IDC_3D_Coords& dc, TRuta& r)
{
    if (!Visible(r)) return;
    vector3D anterior;
    bool hay_anterior = false;
    for (int i = 0; i < r.Num_Balizas(); ++i) {
        if (!r.Existe_Baliza(i)) continue;
        TBaliza& w = r.Retorna_Baliza(i);
        Pinta_Baliza_3D(dc, w);
        // The straight legs join the points where they are, not lifted.
        vector3D p;
        // A point that is missing or cannot be converted does not break the line: anterior stays
        // at the last good point, so if point 1 of 0, 1, 2 fails, one leg runs from 0 to 2.
        if (!dc.Coord_a_Mundo(w.coord, w.Tiene_Altitud() ? w.altitud : 0, p)) continue;
        if (hay_anterior) {
            dc.SetColor(TColorIG(r.Color_Ruta));
            dc.Pinta_Linea(anterior, p);
        }
        anterior = p;
        hay_anterior = true;
    }
}

void TVisor3D_ZarvoGPS::Pinta_Balizas_Rutas(IDC_3D_Coords& dc)
{
    if (!documento_) return;
    for (int f = 0; f < documento_->Balizas.Num(); ++f) {
        if (!documento_->Balizas.Existe(f)) continue;
        TBalizas& fichero = documento_->Balizas.Balizas(f);
        if (!Visible(fichero)) continue;
        for (int i = 0; i < fichero.Num_Balizas(); ++i)
            if (fichero.Existe_Baliza(i)) Pinta_Baliza_3D(dc, fichero.Retorna_Baliza(i));
    }
    for (int i = 0; i < documento_->Rutas.Num(); ++i) Pinta_Ruta_3D(dc, documento_->Rutas.Ruta(i));
}

// Repeats the lift of Pinta_Baliza_3D, so that a click is measured against the place where the
// model stands; change both together. True means only that s was computed: the visible flag from
// the projection is not reported.
bool TVisor3D_ZarvoGPS::Pixel_Baliza(const TBaliza& w, vector2D& s)
{
    TPuntoCoord c = w.coord;
    double altitud = w.Tiene_Altitud() ? w.altitud : 0;
    Eleva_Sobre_Terreno(c, altitud, Elevacion_Baliza, nullptr);
    vector3D p;
    if (!camara_.Coord_a_Mundo(c, altitud, p)) return false;
    bool visible = false;
    camara_.Proyecta_2D(p, s, visible, true);
    return true;
}

// Returns the nearest point however far away it is; Objeto_En_Punto applies the pixel limit. The
// element returned is the route, with k as the point's index in it.
TObjetoCercano TVisor3D_ZarvoGPS::Busca_Punto_Ruta(TPuntoRaton p)
{
    TObjetoCercano r;
    if (!documento_) return r;
    for (int i = 0; i < documento_->Rutas.Num(); ++i) {
        TRuta& ruta = documento_->Rutas.Ruta(i);
        if (!Visible(ruta)) continue;
        for (int k = 0; k < ruta.Num_Balizas(); ++k) {
            vector2D s;
            if (!ruta.Existe_Baliza(k) || !Pixel_Baliza(ruta.Retorna_Baliza(k), s)) continue;
            const int d = Distancia_Pixel(s, p);
            // A negative distance means nothing has been found yet. The strict comparison keeps
            // the first of equals: with distances 12, 7, 7 the second point stays.
            if (r.distancia < 0 || d < r.distancia) r = {d, &ruta, k, ruta.Retorna_Baliza(k).coord};
        }
    }
    return r;
}

// Both the file and the waypoint must be visible to be picked. Here the element is the waypoint
// itself, and the index is its place in its file.
TObjetoCercano TVisor3D_ZarvoGPS::Baliza_Cercana(TPuntoRaton p)
{
    TObjetoCercano r;
    if (!documento_) return r;
    for (int f = 0; f < documento_->Balizas.Num(); ++f) {
        if (!documento_->Balizas.Existe(f)) continue;
        TBalizas& fichero = documento_->Balizas.Balizas(f);
        if (!Visible(fichero)) continue;
        for (int i = 0; i < fichero.Num_Balizas(); ++i) {
            vector2D s;
            if (!fichero.Existe_Baliza(i)) continue;
            TBaliza& w = fichero.Retorna_Baliza(i);
            if (!Visible(w) || !Pixel_Baliza(w, s)) continue;
            const int d = Distancia_Pixel(s, p);
            if (r.distancia < 0 || d < r.distancia) r = {d, &w, i, w.coord};
        }
    }
    return r;
}

// Photos carry no altitude here, so they start at 0 and are lifted just as in Pinta_Foto_3D. One
// without an element cannot be picked, as there would be nothing to select.
TObjetoCercano TVisor3D_ZarvoGPS::Foto_Cercana(TPuntoRaton p)
{
    TObjetoCercano r;
    if (!documento_ || !documento_->Cjto_Fotos) return r;
    std::vector<TFoto3D> fotos;
    documento_->Cjto_Fotos->Fotos_3D(fotos);
    for (const TFoto3D& f : fotos) {
        TPuntoCoord c = f.posicion;
        double altitud = 0;
        Eleva_Sobre_Terreno(c, altitud, Elevacion_Baliza, nullptr);
        vector3D w;
        if (!f.elemento || !camara_.Coord_a_Mundo(c, altitud, w)) continue;
        vector2D s;
        bool visible = false;
        camara_.Proyecta_2D(w, s, visible, true);
        const int d = Distancia_Pixel(s, p);
        // The result keeps the element and a copy of the position, not a pointer into fotos, which
        // is gone on return. Index -1 says that a photo has no inner point.
        if (r.distancia < 0 || d < r.distancia) r = {d, f.elemento, -1, f.posicion};
    }
    return r;
}

// Track points are measured at their recorded altitude, without the lift given to waypoints.
// Invalid points are skipped but still counted, so k remains the true index in the track.
TObjetoCercano TVisor3D_ZarvoGPS::Punto_Track_Cercano(TPuntoRaton p)
{
    TObjetoCercano r;
    if (!documento_) return r;
    for (int i = 0; i < documento_->Vuelos.Vuelos.Num(); ++i) {
        TVolGPS& t = documento_->Vuelos.Vuelo(i);
        // The first two tracks are searched even when hidden.
        if (i > 1 && !Visible(t)) continue;
        for (int k = 0; k < t.Num(); ++k) {
            const TPuntVol& q = t.Punto(k);
            if (!q.Valido()) continue;
            vector3D w;
            if (!camara_.Coord_a_Mundo(q.Posicion, q.Retorna_Altitud(), w)) continue;
            vector2D s;
            bool visible = false;
            camara_.Proyecta_2D(w, s, visible, true);
            const int d = Distancia_Pixel(s, p);
            if (r.distancia < 0 || d < r.distancia) r = {d, &t, k, q.Posicion};
        }
    }
    return r;
}

// The order of the list is the priority: the first search with a hit under 20 pixels wins, even if
// a later one would be closer. A route point 15 pixels away beats a waypoint 2 pixels away; a
// distance of exactly 20 misses.
TObjetoCercano TVisor3D_ZarvoGPS::Objeto_En_Punto(TPuntoRaton p)
{
    for (auto busca : {&TVisor3D_ZarvoGPS::Busca_Punto_Ruta, &TVisor3D_ZarvoGPS::Baliza_Cercana,
                       &TVisor3D_ZarvoGPS::Foto_Cercana, &TVisor3D_ZarvoGPS::Movil_Cercano,
                       &TVisor3D_ZarvoGPS::Punto_Track_Cercano}) {
        const TObjetoCercano r = (this->*busca)(p);
        if (r.distancia >= 0 && r.distancia < Umbral_Seleccion) return r;
    }
    return {};
}

// Tries the objects first and falls back to the chart under the clicked terrain. It reads the
// click from pulsado_, which must be set beforehand. When it returns false, it has changed neither
// the selection nor punto_pulsado_.
bool TVisor3D_ZarvoGPS::Selecciona_en_Punto()
{
    if (!documento_) return false;
    const TObjetoCercano r = Objeto_En_Punto(pulsado_);
    if (r.elemento) {
        // A route's or a track's point is selected with its index; a waypoint or a
        // mobile as a whole.
        const bool con_punto = documento_->Busca_Ruta(r.elemento) || documento_->Busca_Vuelo(r.elemento);
        Selecciona(r.elemento, con_punto ? r.indice : -1);
        // This is the object's stored coordinate, not the ground under the mouse; only the chart
        // case below keeps the terrain point.
        punto_pulsado_ = r.coord;
        return true;
    }
    TPuntoCoord c;
    if (!Punto_Terreno(pulsado_, c)) return false;
    TInterfazMapa* chart = documento_->Cjto_Charts ? documento_->Cjto_Charts->Chart_En_Coord(c, nullptr) : nullptr;
    if (!chart) return false;
    Selecciona(chart, -1);
    punto_pulsado_ = c;
    return true;
}

// modelo_ is used without a null test, so the initialised check has to come first. Callers should
// use c only after a true result.
bool TVisor3D_ZarvoGPS::Punto_Terreno(TPuntoRaton p, TPuntoCoord& c)
{
    if (!inicializado_ || !documento_) return false;
    return modelo_->Cadena().Punto_Suelo(camara_, *documento_, vector2D(p.x, p.y), c, false);
}

// Each model is built once per file name and then kept in modelos_fotos_, which owns it; callers
// must not delete the pointer. Photos with the same fichero share one model, and later changes to
// the panel text are not picked up while the entry exists.
TObjeto3D* TVisor3D_ZarvoGPS::Modelo_Foto(const TFoto3D& f)
{
    // A new name inserts an empty pointer, which marks it as not tried yet. A failed read leaves a
    // model with no elements instead, and that gives null on later calls.
    auto& modelo = modelos_fotos_[f.fichero.c_str()];
    if (modelo) return modelo->Num_Elementos() > 0 ? modelo.get() : nullptr;
    // The panel's 3DI text is read through a temporary file; a photo whose panel
    // does not read is left out (and not tried again).
    modelo = std::make_unique<TObjeto3D>();
    const TStringNomFitx texto = GestorTemporales.Nuevo_Archivo("3di");
    if (FILE* t = std::fopen(texto.c_str(), "wb")) {
        // A short write leaves the model empty instead of parsing a truncated text.
        const bool escrito = std::fwrite(f.modelo.c_str(), 1, f.modelo.Longitud(), t) == size_t(f.modelo.Longitud());
        // The file must be closed before Abre_3DI opens it by name, or buffered text might not
        // have reached it yet.
        std::fclose(t);
        DString mensaje;
        if (escrito) modelo->Abre_3DI(texto.c_str(), mensaje);
    }
    GestorTemporales.Borra_Archivo(texto.c_str());
    return modelo->Num_Elementos() > 0 ? modelo.get() : nullptr;
}

void TVisor3D_ZarvoGPS::Pinta_Foto_3D(IDC_3D_Coords& dc, const TFoto3D& f)
{
    dc.SetLineWidth(1);
    TPuntoCoord c = f.posicion;
    double altitud = 0;
    Eleva_Sobre_Terreno(c, altitud, Elevacion_Baliza, nullptr);
    vector3D p;
    if (!dc.Coord_a_Mundo(c, altitud, p)) return;
    // A null model means the panel could not be read, and the photo is skipped. Photos are placed
    // without anchor or label.
    if (TObjeto3D* modelo = Modelo_Foto(f)) Coloca_Modelo(dc, *modelo, p, nullptr, nullptr);
}

void TVisor3D_ZarvoGPS::Pinta_Fotos_3D(IDC_3D_Coords& dc)
{
    if (!documento_ || !documento_->Cjto_Fotos) return;
    std::vector<TFoto3D> fotos;
    documento_->Cjto_Fotos->Fotos_3D(fotos);
    for (const TFoto3D& f : fotos) Pinta_Foto_3D(dc, f);
}
