// Editing in the 3-D view: moving the selected waypoint or route point horizontally
// or vertically with the mouse, inserting route points on the ground, their markers,
// and the marked ground point.

#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Linea_medicion.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "data/Baliza.h"
#include "data/Catalogo_campos.h"
#include "data/Ruta.h"

#include <cmath>
#include <vector>

namespace {

// The marker's sphere (m) and the height it is lifted above the terrain (m).
constexpr double Radio_Marca = 30, Elevacion_Marca = 10;
// The vertical that shows the local up (m).
constexpr double Altura_Vertical = 1000;
constexpr int Campo_Altitud_Baliza = 23;
// The document's route-editing tool.
constexpr int Herramienta_Edita_Ruta = 15;
constexpr int Linea_Altitud = 20; // "GPS": the altitude label
constexpr uint32_t Rojo = 0x0000FF, Blanco = 0xFFFFFF, Negro = 0;
// The cross through the marked ground point (m).
constexpr double Brazo_Cruz = 10000;
// The insertion fence: its passes and the rise between them (m).
constexpr int Pasadas_Valla = 20;
constexpr double Subida_Valla = 50;
// A waypoint within this window distance of an inserted point gives it its data.
constexpr int Umbral_Enganche = 20;
// The press point after an insertion: far off the window.
constexpr int Fuera_De_Ventana = -10000;

double Punto(const vector3D& a, const vector3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Where the mouse ray (origin o, direction d) moves a point P with local up n: on the
// horizontal plane through P, or the point of the vertical through P nearest to the
// ray. False when the ray runs parallel to them.
bool Punto_Arrastre(const vector3D& o, const vector3D& d, const vector3D& P, const vector3D& n, bool vertical,
                    vector3D& q)
{
    if (!vertical) {
        const double k = Punto(n, d);
        if (std::fabs(k) < 1e-12 * std::sqrt(Punto(n, n) * Punto(d, d))) return false;
        q = o + d * (Punto(n, P - o) / k);
        return true;
    }
    const vector3D w = P - o;
    const double a = Punto(n, n), b = Punto(n, d), c = Punto(d, d), e = Punto(n, w), f = Punto(d, w);
    const double den = a * c - b * b;
    if (den <= 1e-12 * a * c) return false;
    q = P + n * ((b * f - c * e) / den);
    return true;
}

// The red wireframe sphere of a marked point (a wireframe takes the current colour).
void Pinta_Esfera_Marca(IDC_3D_Coords& dc, const vector3D& m)
{
    dc.SetLineWidth(1);
    dc.SetColor(TColorIG(Rojo));
    dc.Pinta_Esfera(m, Radio_Marca, TColorIG(Rojo), 3, 4);
}

double Altitud_Baliza(const TBaliza& w)
{
    return w.Tiene_Altitud() ? w.altitud : 0;
}

} // namespace

bool TVisor3D_ZarvoGPS::Mundo_a_Coord(const vector3D& p, TPuntoCoord& c, double& altitud) const
{
    // The flat world only: the globe's positions stay where they are.
    if (ConfigGPS->Space_3D_Enabled.Valor()) return false;
    const double f = proyeccion_.factor_vertical != 0 ? proyeccion_.factor_vertical : 1;
    if (!proyeccion_.Proy_a_Coord(vector3D(p.x, p.y, 0), c, -1)) return false;
    altitud = p.z / f;
    return true;
}

TBaliza* TVisor3D_ZarvoGPS::Baliza_Seleccionada()
{
    if (!documento_) return nullptr;
    TElementoGPS* e = Seleccionado();
    if (TRuta* r = documento_->Busca_Ruta(e)) {
        const int i = Indice_Seleccionado();
        return i >= 0 && r->Existe_Baliza(i) ? &r->Retorna_Baliza(i) : nullptr;
    }
    return documento_->Busca_Baliza(e);
}

void TVisor3D_ZarvoGPS::Inicia_Mover_Punto(bool vertical)
{
    TBaliza* w = Baliza_Seleccionada();
    if (!w) return;
    arrastrado_ = w;
    punto_movido_ = w->coord;
    altitud_movida_ = Altitud_Baliza(*w);
    modo_objeto_ = vertical ? 2 : 1;
}

void TVisor3D_ZarvoGPS::Mueve_Punto(TPuntoRaton p, bool confirma)
{
    if (modo_objeto_ == 0) return;
    if (!arrastrado_) {
        modo_objeto_ = 0;
        return;
    }
    TBaliza& w = *arrastrado_;
    const double altitud = Altitud_Baliza(w);
    vector3D a, b, P, U, q;
    TPuntoCoord c;
    double h = 0;
    if (camara_.Desproyecta(vector3D(p.x, p.y, 0), a, true) && camara_.Desproyecta(vector3D(p.x, p.y, 1), b, true) &&
        camara_.Coord_a_Mundo(w.coord, altitud, P) && camara_.Coord_a_Mundo(w.coord, altitud + Altura_Vertical, U) &&
        Punto_Arrastre(a, b - a, P, U - P, modo_objeto_ == 2, q) && Mundo_a_Coord(q, c, h)) {
        // The drag never changes what it does not move.
        if (modo_objeto_ == 1) {
            punto_movido_ = c;
            altitud_movida_ = altitud;
        } else {
            punto_movido_ = w.coord;
            altitud_movida_ = h;
        }
    }
    if (confirma) {
        if (modo_objeto_ == 2) w.altitud = altitud_movida_;
        modo_objeto_ = 0;
        w.coord = punto_movido_;
        w.Marca_Modificado();
        arrastrado_ = nullptr;
        documento_->Repinta(nullptr);
        Datos_Cambiados(Seleccionado());
        if (seguido == &w) Sigue_Movil(w, false);
    }
    Pide_Repintado();
}

void TVisor3D_ZarvoGPS::Inserta_Punto_Ruta(TPuntoRaton p)
{
    TRuta* r = documento_ ? documento_->Busca_Ruta(Seleccionado()) : nullptr;
    TPuntoCoord c;
    if (!r || !Punto_Terreno(p, c)) return;
    const TObjetoCercano w = Baliza_Cercana(p);
    TElementoGPS* origen = w.distancia >= 0 && w.distancia < Umbral_Enganche ? w.elemento : nullptr;
    const int i = Indice_Seleccionado();
    DString error;
    r->Inserta_Punto(c, i, i + 1, origen, error, 0);
    r->Marca_Modificado();
    Pide_Repintado();
    documento_->Repinta(nullptr);
    Datos_Cambiados(r);
    pulsado_.x = Fuera_De_Ventana;
    picado_ = false;
    if (i >= 0 && r->Existe_Baliza(i)) Sigue_Movil(r->Retorna_Baliza(i), false);
}

void TVisor3D_ZarvoGPS::Sigue_Punto_Ruta()
{
    if (Herramienta_Documento() == Herramienta_Edita_Ruta && documento_ && documento_->Busca_Ruta(Seleccionado())) {
        TBaliza* w = Baliza_Seleccionada();
        if (w && seguido != w) Sigue_Movil(*w, false);
    }
    Pide_Repintado();
}

void TVisor3D_ZarvoGPS::Pinta_Marcas_Edicion(IDC_3D_Coords& dc)
{
    Pinta_Seleccion_Edicion(dc);
    if (modo_objeto_ == 0 || !arrastrado_) return;
    TPuntoCoord c = punto_movido_;
    double h = altitud_movida_;
    Eleva_Sobre_Terreno(c, h, Elevacion_Marca, nullptr);
    vector3D m, o;
    if (!dc.Coord_a_Mundo(c, h, m) || !dc.Coord_a_Mundo(arrastrado_->coord, Altitud_Baliza(*arrastrado_), o)) return;
    Pinta_Esfera_Marca(dc, m);
    DString texto;
    if (modo_objeto_ == 1) {
        Texto_Distancia_Rumbo(arrastrado_->coord, punto_movido_, texto);
    } else {
        const int tipo = Retorna_Tipo_Unidad_Campo(Campo_Altitud_Baliza);
        DString unidad;
        Retorna_Nombre_Unidad_Campo(Campo_Altitud_Baliza, unidad);
        texto << IdiomaGPS.Texto(Linea_Altitud) << ": " << int(TUnidades::Convierte_a_Usuario(altitud_movida_, tipo))
              << " " << unidad;
    }
    dc.SetColor(TColorIG(Blanco));
    dc.Pinta_Linea(m, o);
    vector3D ancla = m;
    dc.Aleja_Punto(ancla, Radio_Marca);
    dc.Pinta_Texto_3D(ancla, texto.c_str());
}

void TVisor3D_ZarvoGPS::Pinta_Seleccion_Edicion(IDC_3D_Coords& dc)
{
    // The selected point (a route's: the one that starts the selected leg), lifted
    // above the terrain, marked by a sphere.
    TBaliza* w = Baliza_Seleccionada();
    if (!w) return;
    struct TPuntoValla {
        TPuntoCoord c;
        double h;
    };
    auto elevado = [this](const TBaliza& b) {
        TPuntoValla v{b.coord, Altitud_Baliza(b)};
        Eleva_Sobre_Terreno(v.c, v.h, Elevacion_Marca, nullptr);
        return v;
    };
    std::vector<TPuntoValla> valla{elevado(*w)};
    vector3D m;
    if (!dc.Coord_a_Mundo(valla[0].c, valla[0].h, m)) return;
    Pinta_Esfera_Marca(dc, m);
    if (!picado_) return;
    // The fence from the selected point over the picked ground point to the next
    // point, the legs a point inserted there makes: drawn 20 times, 50 m higher each
    // time, in alternating colours, with posts at the points.
    valla.push_back({punto_picado_, Altura_Terreno(punto_picado_, 0)});
    TRuta* r = documento_->Busca_Ruta(Seleccionado());
    const int i = r ? Indice_Seleccionado() : -1;
    if (r && r->Existe_Baliza(i + 1)) valla.push_back(elevado(r->Retorna_Baliza(i + 1)));
    std::vector<vector3D> base(valla.size()), p(valla.size());
    for (size_t k = 0; k < valla.size(); ++k)
        if (!dc.Coord_a_Mundo(valla[k].c, valla[k].h, base[k])) return;
    for (int pasada = 0; pasada < Pasadas_Valla; ++pasada) {
        for (size_t k = 0; k < valla.size(); ++k) dc.Coord_a_Mundo(valla[k].c, valla[k].h + pasada * Subida_Valla, p[k]);
        dc.SetColor(TColorIG(pasada % 2 == 0 ? Blanco : Negro));
        for (size_t k = 1; k < valla.size(); ++k) dc.Pinta_Linea(p[k - 1], p[k]);
    }
    for (size_t k = 0; k < valla.size(); ++k) dc.Pinta_Linea(base[k], p[k]);
}

void TVisor3D_ZarvoGPS::Muestra_Punto_Pulsado(bool muestra)
{
    muestra_pulsado_ = muestra;
    Pide_Repintado();
}

void TVisor3D_ZarvoGPS::Marca_Punto_Pulsado()
{
    TBaliza* w = documento_ ? documento_->Busca_Baliza(static_cast<const TElementoGPS*>(seguido)) : nullptr;
    TPuntoCoord c;
    if (!w || !Punto_Terreno(pulsado_, c)) return;
    punto_pulsado_ = c;
    Muestra_Punto_Pulsado(true);
    documento_->Balizas_Activas();
    Muestra_Punto_Pulsado(false);
}

void TVisor3D_ZarvoGPS::Pinta_Punto_Pulsado(IDC_3D_Coords& dc)
{
    if (!muestra_pulsado_) return;
    vector3D p;
    const double h = Altura_Terreno(punto_pulsado_, 0);
    if (!dc.Coord_a_Mundo(punto_pulsado_, h, p)) return;
    dc.SetLineWidth(1);
    dc.SetColor(TColorIG(Negro));
    if (ConfigGPS->Space_3D_Enabled.Valor()) {
        // On the globe the arms follow the point's local east, north and up.
        for (double l : {Brazo_Cruz, -Brazo_Cruz}) {
            vector3D ejes[3] = {p, p, p};
            dc.Ejes_Locales(punto_pulsado_, h, l, ejes);
            for (const vector3D& e : ejes) dc.Pinta_Linea(e, p);
        }
        return;
    }
    for (const vector3D& e : {vector3D(Brazo_Cruz, 0, 0), vector3D(0, Brazo_Cruz, 0), vector3D(0, 0, Brazo_Cruz)})
        dc.Pinta_Linea(p - e, p + e);
}
