/*
 * Builds the terrain of a rectangle as triangles, quads and walls, lays the charts over it as a
 * texture, and paints it or answers heights from it. Copia_Vista must supply the document before
 * Regenera_Modelo, which empties the old model, builds the new one and then its texture. When
 * cadena_ is valid it takes over: counting, painting, heights and statistics go to it and the
 * lists built here stand aside.
 */
#include "view3d/Modelo_montanyas_3d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_utm.h"
#include "data/Thread_block_elem.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Cjto_charts.h"
#include "terrain/Dem.h"
#include "terrain/Luz.h"
#include "terrain/Malla.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"
#include "terrain/Tin.h"
#include "terrain/Tin_recorte.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"
#include "view3d/Idc_3d_coords.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Textura_coords.h"

#include <cmath>

void Pinta_Pared(const TPartePared& pared, IDCOpenGL& gl)
{
    gl.SetColor(pared.color);
    gl.Pinta_Poligono(pared.esquinas, 4, nullptr, 2);
}

int TModeloVisor3D::Num_Paredes() const
{
    return int(paredes_.size());
}

TModeloVisor3D::TModeloVisor3D(const TProyeccion* mundo)
    : mundo_(mundo), cadena_(std::make_unique<TQuadsCapaTotal>(mundo)), textura_(std::make_unique<TTexturaCoords>())
{
}

TModeloVisor3D::~TModeloVisor3D()
{
    cadena_.reset();
    textura_.reset();
}

void TModeloVisor3D::Pon_Globo(const TProyeccion* globo)
{
    cadena_->globo = globo;
}

bool TModeloVisor3D::Cadena_Valida() const
{
    return cadena_->valido;
}

int TModeloVisor3D::Num_Elementos()
{
    return Cadena_Valida() ? cadena_->Num_Nodos() : elementos_;
}

void TModeloVisor3D::Copia_Vista(TDatos_ZarvoGPS* documento)
{
    documento_ = documento;
    cadena_->regenerada = false;
}

void TModeloVisor3D::Inicia_Colores()
{
    // The scale used here and the one in cadena_ are set alike, from 0 to 4000.
    for (TColorVariableParams* c : {&colores, &cadena_->colores}) {
        c->Inicia_Defecto();
        c->Pon_Rango(0, 4000);
    }
}

void TModeloVisor3D::Regenera_Modelo(IDC_3D_Coords& gl, const TRectCoord& rect, bool crea_gl)
{
    rect_ = rect;
    rect_.Normaliza();
    cadena_->Vaciate();
    Inicia_Colores();
    if (mundo_) Crea_Modelo(*mundo_);
    // The old texture goes before the early returns in Crea_Textura, so without charts none is
    // left over from the former rectangle.
    textura_->Libera();
    Crea_Textura(gl, crea_gl);
}

// The lists are emptied before any check, so an early return leaves an empty model and not the
// previous one.
void TModeloVisor3D::Crea_Modelo(const TProyeccion& proyeccion)
{
    triangulos_.clear();
    paredes_.clear();
    quads_.clear();
    grids_.clear();
    elementos_ = 0;
    auto* relieves = documento_ ? dynamic_cast<TRelieves*>(documento_->Relieves.get()) : nullptr;
    if (!relieves || !rect_.Es_Valido()) return;
    TThreadBlockElem hold(relieves, false);
    const int num = relieves->Num();
    TColorIG color(ConfigGPS->Surface_3D_Color.Valor());
    // The triangle budget is shared out evenly: 100000 over 4 reliefs gives 25000 each. The test
    // avoids a division by zero.
    const int64_t presupuesto = num > 0 ? int64_t(ConfigGPS->Numero_Triangulos_DEM.Valor()) / num : 0;
    for (int i = 0; i < num; ++i) {
        TRelieve* rel = relieves->Elem(i);
        if (!rel) continue;
        if (num > 1) color = Color_Basico_Siguiente();
        auto grid = std::make_unique<Tdem>(nullptr, nullptr);
        if (rel->Crea_Malla_Zona(quads_, rect_, paredes_, proyeccion, color, *grid, presupuesto)) {
            grids_.push_back(std::move(grid));
        } else if (rel->Es_Paisaje()) {
            VectorP<TTriangulo> cortados(1000, 1000, false);
            Recorta_Zona(rel->Paisaje(), cortados, rect_, paredes_, proyeccion);
            for (int k = 0; k < cortados.Num(); ++k) triangulos_.emplace_back(&cortados.Elem(k));
        }
    }
    elementos_ = int32_t(quads_.size() + triangulos_.size() + paredes_.size());
}

void TModeloVisor3D::Crea_Textura(IDC_3D_Coords& gl, bool crea_gl)
{
    if (!documento_ || !mundo_ || !rect_.Es_Valido()) return;
    auto* charts = dynamic_cast<TCjtoCharts*>(documento_->Cjto_Charts.get());
    if (!charts || !charts->Hay_Charts()) return;
    TRectDouble r;
    rect_.A_RectDouble_Proy(r, *mundo_);
    r.Normaliza();
    max_textura = gl.Max_Tamanyo_Textura();
    // The charts drawn over the rectangle's square in the world's plane.
    const double d = std::max(r.right - r.left, r.top - r.bottom);
    // The longer side sets the square around the same centre: 300 wide and 100 high, from (0, 0),
    // gives x from 0 to 300 and y from -100 to 200.
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const TRectDouble cuadrado(cx - d / 2, cx + d / 2, cy + d / 2, cy - d / 2);
    DString error;
    Crea_Textura_Chart(&gl, *textura_, cuadrado, crea_gl, *documento_, *mundo_, nullptr, error, nullptr);
}

// k may be at most 4, the size of the local arrays.
void TModeloVisor3D::Pinta_Poligono(IDC_3D_Coords& gl, int k, const vector3D* p, const vector3D* normales,
                                    const vector3D& normal)
{
    const int modo = int(ConfigGPS->Modo_Render_3D.Valor());
    const TColorIG base = modo == 2 || modo == 4 ? TColorIG(ConfigGPS->Surface_3D_Color.Valor()) : TColorIG(0xFFFFFF);
    // Render mode 1 shades per vertex without changing the setting.
    const bool sombra = modo == 1 || ConfigGPS->Modo_Shade.Valor();
    TColorIG colores_v[4];
    // Heights are divided by the vertical factor before the colour is looked up: z 3000 with
    // factor 2 takes the colour of 1500. A missing world or a zero factor counts as 1.
    const double f = mundo_ && mundo_->factor_vertical != 0 ? mundo_->factor_vertical : 1;
    for (int i = 0; i < k; ++i) colores_v[i] = modo == 1 ? colores.Retorna_Color(p[i].z / f) : base;
    // With shading each corner is lit by its own normal; without it only the first colour is lit,
    // by the face's normal.
    if (ConfigGPS->luces_activadas.Valor()) {
        if (sombra)
            for (int i = 0; i < k; ++i) gl.Color_Iluminado(colores_v[i], normales[i], false);
        else
            gl.Color_Iluminado(colores_v[0], normal, false);
    }
    // Mode 4 draws its face as kind 2 and mode 5 as kind 0, the kind that takes the texture; both
    // add a second pass below.
    const int cara = modo == 4 ? 2 : modo == 5 ? 0 : modo;
    vector2D pixeles[4];
    const bool texturada = cara == 0 && textura_->textura.Creada();
    for (int i = 0; texturada && i < k; ++i) textura_->Pixel(vector2D(p[i].x, p[i].y), pixeles[i]);
    gl.Pinta_Cara(k, p, texturada ? pixeles : nullptr, texturada ? &textura_->textura : nullptr, cara, colores_v,
                  sombra, nullptr);
    if (modo == 4 || modo == 5) {
        // The black pass lies one unit, times the vertical factor, above the face, so that the two
        // do not coincide in depth.
        vector3D q[4];
        for (int i = 0; i < k; ++i) q[i] = p[i] + vector3D(0, 0, 1.0 * f);
        TColorIG negro[4] = {0, 0, 0, 0};
        gl.Pinta_Cara(k, q, nullptr, nullptr, 3, negro, false, nullptr);
    }
}

void TModeloVisor3D::Pinta(IDC_3D_Coords& gl)
{
    gl.SetLineWidth(1);
    if (Cadena_Valida()) {
        cadena_->Pinta(gl);
        return;
    }
    for (const auto& t : triangulos_) {
        vector3D p[3], normal;
        bool bien = true;
        // The first corner that cannot be converted ends the loop, and the triangle is left out.
        for (int i = 0; i < 3 && bien; ++i) {
            TPuntoCoord c;
            bien = c.Set_UTM(t->vertices[i]) && gl.Coord_a_Mundo(c, t->vertices[i].altitud, p[i]);
        }
        t->Calcula_Normal(normal);
        if (bien) Pinta_Poligono(gl, 3, p, t->normales, normal);
    }
    for (const auto& q : quads_) {
        try {
            vector3D p[4], n[4];
            for (int i = 0; i < 4; ++i) {
                p[i] = q->esquinas[i].posicion;
                n[i] = q->esquinas[i].normal;
            }
            Pinta_Poligono(gl, 4, p, n, q->normal);
        } catch (...) {
            // A broken quad is left out of the frame.
        }
    }
    // With neither triangles nor quads the charts are shown on a flat quad at height 0.
    if (textura_->Georreferenciada() && textura_->textura.Creada() && triangulos_.empty() && quads_.empty()) {
        TPuntoCoord c[4];
        rect_.Esquinas(c[0], c[1], c[2], c[3]);
        vector3D p[4];
        vector2D pixeles[4];
        bool bien = true;
        for (int i = 0; i < 4 && bien; ++i)
            bien = gl.Coord_a_Mundo(c[i], 0, p[i]) && textura_->Pixel(vector2D(p[i].x, p[i].y), pixeles[i]);
        if (bien) gl.Pinta_Poligono_Textura(p, pixeles, 4, textura_->textura);
    }
    if (ConfigGPS->Modo_Render_3D.Valor() != 3 && ConfigGPS->Draw_Landscape_Walls.Valor())
        for (const TPartePared& pared : paredes_) Pinta_Pared(pared, gl);
}

// A negative answer from a grid counts as none, as -1 is the default passed; the first grid to
// give 0 or more wins, and failing that the document is asked.
double TModeloVisor3D::Altura(const TPuntoCoord& c, double defecto)
{
    if (Cadena_Valida()) return cadena_->Altura(c, defecto);
    for (const auto& g : grids_) {
        const double h = g->Altura(c, 3, -1.0);
        if (h >= 0) return h;
    }
    return documento_ ? documento_->Altura(c, defecto) : defecto;
}

void TModeloVisor3D::Pon_Alturas_Tracks()
{
    if (!documento_) return;
    for (int i = 0; i < documento_->Vuelos.Vuelos.Num(); ++i) {
        TVolGPS& track = documento_->Vuelos.Vuelo(i);
        TThreadBlockElem hold(&track, true);
        for (int k = 0; k < track.Num(); ++k) {
            TPuntVol& p = track.Punto(k);
            const double h = Altura(p.Posicion, 0.0);
            // A negative ground height is replaced by the point's own altitude: -5 under a point
            // at 320 stores 320.
            p.Altitud_Suelo = float(h >= 0 ? h : p.Retorna_Altitud());
        }
        // Set once all points are written, while the track is still held.
        track.Hay_Altitud_Suelo = true;
    }
}

// Without a valid cadena_ both arguments stay as they came.
void TModeloVisor3D::Estadisticas(DString& texto, TEstadisticaTexturas& e)
{
    if (Cadena_Valida()) cadena_->Estadisticas(texto, e);
}
