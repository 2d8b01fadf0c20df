// Behind the terrain: the clear colour that darkens with height, the ocean backdrop
// up to a horizon that follows the Earth's curvature, the sky band as a gradient or
// a panorama that turns with the heading, the star field, and in the space view
// the globe with its atmosphere.

#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "base/Rect_double.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "view3d/Modelo_montanyas_3d.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
// A depth in the 0 to 1 range, just short of the far plane; Vertice_Fondo maps it to -1 to 1,
// which gives 0.9999992.
constexpr double Profundidad_Fondo = 0.9999996;

struct TEstrella {
    vector2D angulos;
    vector3D posicion{0, 0, 0};
    TColorIG color;
};

// One list serves all callers; Pinta_Estrellas fills it on first use.
std::vector<TEstrella>& Estrellas()
{
    static std::vector<TEstrella> estrellas;
    return estrellas;
}

void Vertice_Fondo(double x, double y)
{
    glVertex3d(x, y, 2 * Profundidad_Fondo - 1);
}

} // namespace

void TVisor3D_ZarvoGPS::Calcula_Color_Cielo()
{
    const double h = camara_.Altitud_Ojo();
    // The sky band halves with every 5000 m of height: 4 at sea level, 2 at 5000 m, 1 at 10000 m.
    // The unit is half the window height.
    altura_banda_ = 4 * std::pow(2.0, -h / 5000);
    const TColorIG cielo = color_arriba_;
    if (h < 10000) {
        // A negative height switches the upper band off: Pinta_Fondo draws it only when the value
        // is above zero.
        banda_espacio_ = -1;
        fraccion_espacio_ = 0;
        color_limpiar_ = cielo;
    } else if (h >= 20000) {
        banda_espacio_ = altura_banda_;
        fraccion_espacio_ = 1;
        color_limpiar_ = 0;
    } else {
        banda_espacio_ = altura_banda_;
        const double f = (h - 10000) / 10000;
        fraccion_espacio_ = f;
        // Each channel fades linearly to black between 10000 and 20000 m and loses its fraction:
        // at 15000 m f is 0.5 and 201 becomes 100. At both ends the result meets the fixed colours
        // of the other branches.
        auto canal = [&](uint8_t v) { return uint32_t(std::trunc(v * (1 - f))); };
        color_limpiar_ = TColorIG(canal(cielo.Rojo()) | canal(cielo.Verde()) << 8 | canal(cielo.Azul()) << 16);
    }
}

void TVisor3D_ZarvoGPS::Pinta_Estrellas(IDC_3D_Coords& dc)
{
    std::vector<TEstrella>& estrellas = Estrellas();
    if (estrellas.empty()) {
        // The fixed seed gives the same sky in every run.
        std::mt19937 azar(12345);
        auto aleatorio = [&](int n) { return int(azar() % uint32_t(n)); };
        estrellas.reserve(3000);
        for (int i = 0; i < 3000; ++i) {
            TEstrella e;
            const double lon = aleatorio(360000) * 0.001;
            const double l0 = aleatorio(89400) * 0.001 - 44.7;
            // The quartic stretch spreads l0, which lies within 44.7 degrees of the equator, to
            // about 88.2 degrees: 22.5 becomes 23.9, 44.7 becomes 88.2. Stars thin out towards the
            // poles, where the meridians draw together.
            const double lat = l0 * (1 + std::pow(l0 / 45, 4));
            e.angulos = vector2D(lon * Pi / 180, lat * Pi / 180);
            const uint32_t g = uint32_t(aleatorio(128) + 128);
            e.color = TColorIG(g | g << 8 | g << 16);
            estrellas.push_back(e);
        }
    }
    // The sphere is centred on the eye, so moving does not shift the stars' directions. Its radius
    // grows with height and stays above the distance from the eye to the Earth's centre, hence
    // beyond the visible side of the globe. Positions are therefore worked out again on each call.
    const double r = 2 * dc.Altitud_Ojo() + 9600000;
    vector3D ojo(0, 0, 0);
    dc.Coord_a_Mundo(dc.Coord_Ojo, dc.Altitud_Ojo(), ojo);
    glBegin(GL_POINTS);
    for (TEstrella& e : estrellas) {
        const double lon = e.angulos.x, lat = e.angulos.y;
        e.posicion = vector3D(std::sin(lon) * std::cos(lat) * r, std::cos(lon) * std::cos(lat) * r, std::sin(lat) * r);
        dc.SetColor(e.color);
        const vector3D p = e.posicion + ojo - dc.Origen_Local;
        glVertex3d(p.x, p.y, p.z);
    }
    glEnd();
}

// The panorama turns with the heading: one turn runs over the picture four times
// and the window shows 30 degrees per unit of its half width on each side.
void TVisor3D_ZarvoGPS::Pinta_Banda_Panorama(IDC_3D_Coords& dc, const double* xs, const double* curva, double p,
                                             double t, double w)
{
    const double W = 4.0 * ancho_fondo_, H = alto_fondo_;
    // The double fmod brings negative headings into 0 to 2 Pi as well: -Pi/2 becomes 3 Pi/2.
    const double rumbo = std::fmod(std::fmod(dc.Rumbo, 2 * Pi) + 2 * Pi, 2 * Pi);
    const double u0 = (rumbo + Pi + desplazamiento_cielo) / (2 * Pi) * W;
    // Half the visible span in picture pixels: a picture 1024 wide gives W = 4096, and with w =
    // 1.5 s is 512, that is 45 degrees. The five us values match the five xs of the strip.
    const double s = W / 360 * 30 * w;
    const double us[5] = {u0 - s, u0 - s / 2, u0, u0 + s / 2, u0 + s};
    // Picture pixels to texture coordinates: the texture repeats every picture
    // width, its rows run from the bottom of the picture up.
    auto Texel = [&](double u, double v) { glTexCoord2d(u / ancho_fondo_, (H - v) / H); };
    dc.SetColor(0xFFFFFF);
    dc.Activa_Textura(textura_fondo_);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < 5; ++i) {
        // Rows H - 1 and 1 rather than H and 0 keep the samples off the picture's edges, where a
        // repeating texture would blend top with bottom.
        Texel(us[i], H - 1);
        Vertice_Fondo(xs[i], p + curva[i]);
        Texel(us[i], 1);
        Vertice_Fondo(xs[i], t + curva[i]);
    }
    glEnd();
    dc.Desactiva_Textura(textura_fondo_);
}

// Finds the horizon's height p at the centre of the window, its offset q at the sides and b
// halfway, then stacks ocean, sky band and space band on that same curve. Calcula_Color_Cielo must
// have set the band heights and the clear colour for the current height.
void TVisor3D_ZarvoGPS::Pinta_Fondo(IDC_3D_Coords& dc)
{
    if (dc.Sin_Textos) return;
    const double h = dc.Altitud_Ojo();
    const int tipo = int(ConfigGPS->Tipo_Fondo_3D.Valor());
    // The stars come before the return below, so they still show above 100000 m, where no backdrop
    // is drawn.
    if (ConfigGPS->Space_3D_Enabled.Valor() && (h > 13000 || tipo == 3)) Pinta_Estrellas(dc);
    if (h < -1000 || h > 100000 || !dc.Perspectiva) return;
    const double aspecto = dc.Viewport[3] > 0 ? double(dc.Viewport[2]) / dc.Viewport[3] : 1;
    // These values stand when looking down steeper than 81 degrees: the ocean then reaches up to
    // 1, the top edge of an unrolled window.
    double p = 1, q = 0, b = 0;
    if (std::abs(dc.Cabeceo) > 1.413716694115407) {
        // Looking up shows no ground horizon at all.
        if (dc.Cabeceo < 0) return;
    } else {
        // The floor of 500 m keeps the root real for an eye below sea level; the horizon is then
        // about 80 km away.
        const double d = std::max(h, 500.0);
        const double g = std::sqrt((6400000 + d) * (6400000 + d) - 6400000.0 * 6400000.0);
        // The horizon point g metres away over the map plane, at sea level, then
        // through the world (the plane or the globe) to the window.
        vector3D ojo(0, 0, 0);
        proyeccion_.Coord_a_Proy(dc.Coord_Ojo, ojo, -1);
        auto Horizonte = [&](double rumbo, double& x, double& y) {
            const double a = rumbo + Pi;
            TPuntoCoord c;
            // If the projection fails, s stays zero and the horizon falls at mid-window.
            vector3D s(0, 0, 0);
            bool visible = false;
            if (proyeccion_.Proy_a_Coord(vector3D(ojo.x + std::sin(a) * g, ojo.y + std::cos(a) * g, 0), c, -1))
                dc.Coord_a_Pantalla(c, 0, s, visible, false);
            // Scaling x by the aspect puts both axes in units of half the window height, as the
            // distance p and the roll below need.
            x = s.x * aspecto;
            y = s.y;
        };
        double x = 0, y = 0;
        Horizonte(dc.Rumbo, x, y);
        // Roll moves the horizon point sideways but keeps its distance from the centre, so the
        // signed length is the height before roll: (0.3, -0.4) gives -0.5. The rotation below puts
        // the roll back.
        p = std::sqrt(x * x + y * y) * (y < 0 ? -1 : 1);
        if (d > 2000 && ConfigGPS->Space_3D_Enabled.Valor()) {
            // The sideways angle in degrees to the second horizon point: a view angle of 40 in a
            // 1600 x 800 window gives 40. It is capped at 60, and the small addend avoids a
            // division by zero.
            const double m = std::min(60.0, dc.Angulo_Vision * 0.5 * dc.Viewport[2] / (dc.Viewport[3] + 0.000001));
            double x2 = 0, y2 = 0;
            Horizonte(dc.Rumbo + m * Pi / 180, x2, y2);
            q = y2 - p;
            // A parabola has a quarter of its edge offset at half the width: q = -0.08 gives b =
            // -0.02.
            b = 0.25 * q;
        }
    }
    dc.SetDepthTest(false);
    dc.Push_Matrices();
    // Vertices are rotated first and squeezed to the window's aspect afterwards; the other order
    // would skew the rolled horizon.
    glScaled(1 / aspecto, 1, 1);
    glRotated(-dc.Alabeo * 180 / Pi, 0, 0, 1);
    // A rolled strip needs the extra width to keep reaching the window's sides.
    const double w = aspecto + (std::abs(dc.Alabeo) > 0.001 ? 1 : 0);
    TColorIG oceano(ConfigGPS->Ocean_Color.Valor());
    // With fog on, the ocean takes the background's lower colour and is not lit.
    if (ConfigGPS->Use_3D_Fog.Valor()) oceano = color_abajo_;
    else if (ConfigGPS->luces_activadas.Valor()) dc.Color_Iluminado(oceano, vector3D(0, 0, 1), false);
    dc.SetColor(oceano);
    glBegin(GL_POLYGON);
    Vertice_Fondo(-w, -2);
    Vertice_Fondo(w, -2);
    Vertice_Fondo(w, p + q);
    Vertice_Fondo(0.5 * w, p + b);
    Vertice_Fondo(0, p);
    Vertice_Fondo(-0.5 * w, p + b);
    Vertice_Fondo(-w, p + q);
    glEnd();
    const double t = p + altura_banda_;
    const double xs[5] = {-w, -0.5 * w, 0, 0.5 * w, w};
    const double curva[5] = {q, b, 0, b, q};
    if (tipo == 1) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 5; ++i) {
            dc.SetColor(ConfigGPS->Color_Degradado_Abajo3.Valor());
            Vertice_Fondo(xs[i], p + curva[i]);
            dc.SetColor(ConfigGPS->Color_Degradado_Arriba3.Valor());
            Vertice_Fondo(xs[i], t + curva[i]);
        }
        glEnd();
    } else if (tipo == 2 && textura_fondo_.Creada()) {
        Pinta_Banda_Panorama(dc, xs, curva, p, t, w);
    }
    // Fades from the top of the sky band to the clear colour, so that the sky ends without a hard
    // edge.
    if (banda_espacio_ > 0) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 5; ++i) {
            dc.SetColor(color_arriba_);
            Vertice_Fondo(xs[i], t + curva[i]);
            dc.SetColor(color_limpiar_);
            Vertice_Fondo(xs[i], t + banda_espacio_ + curva[i]);
        }
        glEnd();
    }
    dc.Pop_Matrices();
    dc.SetDepthTest(true);
}

void TVisor3D_ZarvoGPS::Pinta_Globo(IDC_3D_Coords& dc)
{
    if (!ConfigGPS->Space_3D_Enabled.Valor()) return;
    const double h = dc.Altitud_Ojo();
    // Low over the terrain the terrain hides the globe.
    if (h < 2000 && modelo_->Altura(dc.Coord_Ojo, -12345) > -12345) return;
    const double r = Lista_Datums().Datum(0).semieje_mayor;
    // The list holds the globe about the Earth's centre; the model view takes it
    // to the frame's local origin.
    const vector3D origen = dc.Origen_Local;
    // The list outlives the frame, so it must be compiled with a zero origin; otherwise this
    // frame's origin would stay baked into it. The frame's own origin is restored at the end.
    dc.Origen_Local = vector3D(0, 0, 0);
    if (!lista_) Compila_Globo(dc);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(-origen.x, -origen.y, -origen.z);
    dc.Pinta_Lista(*lista_);
    if (h > 40000 && h < 100000000) Pinta_Atmosfera(dc, r);
    glPopMatrix();
    dc.Origen_Local = origen;
}

void TVisor3D_ZarvoGPS::Compila_Globo(IDC_3D_Coords& dc)
{
    const double r = Lista_Datums().Datum(0).semieje_mayor;
    lista_ = std::make_unique<TListaIG>();
    dc.Inicia_Lista(*lista_, false);
    if (mundo_cargado_) {
        // Tiles span 90 degrees in the 4 x 2 layout and 180 in the 2 x 1 one; row 0 starts at the
        // south pole and column 0 at longitude -180.
        const double e = filas_mundo_ == 2 ? Pi / 2 : Pi;
        for (int i = 0; i < filas_mundo_; ++i)
            for (int j = 0; j < columnas_mundo_; ++j) {
                const TRectDouble limites(j * e - Pi, (j + 1) * e - Pi, (i + 1) * e - Pi / 2, i * e - Pi / 2);
                // The texture index steps by 4 per row even with two columns, as Carga_Mundo
                // stores them.
                dc.Pinta_Elipsoide(vector3D(0, 0, 0), r, r, r, 0xFFFFFF, 0, &texturas_mundo_[i * 4 + j], false, 64,
                                   &limites);
            }
    } else {
        dc.Pinta_Elipsoide(vector3D(0, 0, 0), r, r, r, 0xFFFFFF, 0, nullptr, false, 32, nullptr);
    }
    dc.Fin_Lista(*lista_);
}

void TVisor3D_ZarvoGPS::Pinta_Atmosfera(IDC_3D_Coords& dc, double r)
{
    const double h = dc.Altitud_Ojo();
    // Full up to 50000 km, then linear down to zero at 100000 km, where Pinta_Globo stops calling:
    // 75000 km gives 0.5.
    const double opacidad = h > 50000000 ? 1 - (h - 50000000) / 50000000 : 1;
    // The circle where the line of sight grazes the Earth, in the plane facing the eye.
    const double d = r * r / (r + h), radio = std::sqrt(r * r - d * d);
    glPushMatrix();
    // The rotations act on the vertices from last to first: a turn about the circle's own axis, a
    // tilt by the colatitude, then the longitude. They bring the local z axis onto the line from
    // the Earth's centre to the eye, so the circle at height d faces the viewer.
    glRotated(dc.Coord_Ojo.longitud, 0, 0, 1);
    glRotated(90 - dc.Coord_Ojo.latitud, 0, 1, 0);
    glRotated(90, 0, 0, 1);
    const TColorIG atmosfera(16760992);
    dc.SetBlend(true);
    glColor4ub(atmosfera.Rojo(), atmosfera.Verde(), atmosfera.Azul(), GLubyte(std::lround(255 * opacidad)));
    dc.Pinta_Circulo(vector3D(0, 0, d), radio, 64);
    dc.SetBlend(false);
    // The ring extends 100 km beyond the limb and is left out once the circle starts to fade.
    if (h < 50000000) dc.Pinta_Anillo(vector3D(0, 0, d), radio, radio + 100000, atmosfera, 0, 64);
    glPopMatrix();
}
