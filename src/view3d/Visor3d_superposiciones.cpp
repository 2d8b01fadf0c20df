// What the viewer draws over the scene in window space (compass, followed-object
// label, target, graph strip, logo, regeneration notice, steering control), the
// simulator's buttons, and the status and caption texts it hands to its frame.

#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "drawing/Dib_ig.h"
#include "tracks/Vol_gps.h"
#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Objetos_3d.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Simulador.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>
#include <numbers>

namespace {

// Draws what lies over the scene and composes the status and title texts. Pinta_Superposiciones
// calls the painters in a fixed order, so later ones lie over earlier ones, and each opens a
// TEspacioSuperpuesto for as long as it draws. The graph strip is prepared beforehand by
// Carga_Graficas and only placed during painting. Boton_Simulador shares the flag apuntando with
// the target's painter. The text functions rebuild their strings from empty and then notify the
// frame.
constexpr double Grados = 180 / std::numbers::pi;
constexpr int Linea_Grabando = 35;  // "3D": caption while a video is recorded
constexpr int Linea_Siguiendo = 53; // "3D": label of the followed object
constexpr int Linea_Regenerando = 54; // "3D": notice while textures regenerate
constexpr int Linea_Triangulos = 5; // "Relieves": after the triangle count
constexpr const char* Sonido_Laser = "LASER.WAV";
constexpr int Ancho_Graficas = 512, Alto_Graficas = 128;

// Overlay space: identity matrices, x and y from -1 to 1 across the window, no
// local origin; depth test off. The colour, line width, depth and blending in
// force before are restored after (a model's line width would last otherwise).
class TEspacioSuperpuesto {
public:
    explicit TEspacioSuperpuesto(IDCOpenGL& dc, bool profundidad = false) : dc_(dc), origen_(dc.Origen_Local)
    {
        glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
        dc_.Origen_Local = vector3D(0, 0, 0);
        dc_.Push_Matrices();
        dc_.SetDepthTest(profundidad);
    }
    ~TEspacioSuperpuesto()
    {
        // The matrices and attributes pushed by the constructor must be popped exactly once, in
        // reverse order.
        dc_.Pop_Matrices();
        glPopAttrib();
        dc_.Origen_Local = origen_;
    }
    // A copy would pop the matrices and attributes a second time.
    TEspacioSuperpuesto(const TEspacioSuperpuesto&) = delete;
    TEspacioSuperpuesto& operator=(const TEspacioSuperpuesto&) = delete;

private:
    IDCOpenGL& dc_;
    vector3D origen_;
};

// A textured quad with corners from the bottom left counter-clockwise, mapped to
// the picture's pixels (0, h), (w, h), (w, 0), (0, 0).
void Quad_Textura(IDCOpenGL& dc, double x0, double y0, double x1, double y1, const TTexturaIG& t, double w, double h)
{
    const vector3D p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const vector2D m[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    dc.SetBlend(true);
    dc.Pinta_Poligono_Textura(p, m, 4, t);
    dc.SetBlend(false);
}

void Texto_Negro(IDCOpenGL& dc, double x, double y, const char* texto)
{
    dc.SetColor(0);
    dc.Pinta_Texto_3D(vector3D(x, y, 0), texto);
}

} // namespace

void TVisor3D_ZarvoGPS::Pinta_Superposiciones(IDC_3D_Coords& dc)
{
    // This flag drops the whole overlay, pictures and steering control included, not just the
    // texts.
    if (dc.Sin_Textos) return;
    Pinta_Brujula(dc);
    Pinta_Nombre_Seguido(dc);
    Pinta_Diana(dc);
    Pinta_Graficas(dc);
    Pinta_Logo(dc);
    if (regenerando_) Pinta_Aviso(dc, Idioma3D.Texto(Linea_Regenerando));
    // Opened after the calls above, which have closed their own spaces, and lasts until the
    // steering control is drawn.
    TEspacioSuperpuesto espacio(dc);
    volante_.Pinta(dc, *simulador_, textura_volante_);
}

void TVisor3D_ZarvoGPS::Pinta_Brujula(IDC_3D_Coords& dc)
{
    TObjeto3D& brujula = Modelo(Modelo_Brujula);
    // The width test also protects the division by w below.
    if (!ConfigGPS->Draw_Compass_3D.Valor() || brujula.Num_Elementos() == 0 || dc.Viewport[2] < 1) return;
    const double w = dc.Viewport[2], h = dc.Viewport[3];
    // The compass is a solid model, so it needs the depth test that the flat overlays do without.
    TEspacioSuperpuesto espacio(dc, true);
    glTranslated(-0.8, -0.8, 0);
    // Undoes the window's proportions so that the compass stays round: 1000 x 500 halves x. OpenGL
    // applies the last call to the model first, so the mirroring and turns happen before this
    // squeeze, and the translation keeps its place.
    glScaled(h / w, 1, 1);
    glRotated(90 - dc.Cabeceo * Grados, 1, 0, 0);
    glRotated(dc.Rumbo * Grados + 180, 0, 0, 1);
    glScaled(1, 1, -1);
    // Above 500 pixels of height the compass stops growing: the scale is 0.02 at 500 and 0.01 at
    // 1000, the same number of pixels.
    const double escala = h > 500 ? 0.02 * 500 / h : 0.02;
    brujula.Pinta(vector3D(0, 0, 0), dc, 0, escala, 0, 1, 0);
}

void TVisor3D_ZarvoGPS::Pinta_Logo(IDC_3D_Coords& dc)
{
    const TTexturaIG& t = textura_logo_;
    if (!t.Creada() || !hay_logo_ || t.Ancho < 1) return;
    const double r = double(t.Alto) / t.Ancho;
    // The longer side gets the half size 0.3 and the other follows the picture's proportions: 200
    // x 100 gives r = 0.5, hx = 0.3 and hy = 0.15.
    const double hx = r >= 1 ? 0.3 / r : 0.3, hy = r >= 1 ? 0.3 : 0.3 * r;
    TEspacioSuperpuesto espacio(dc);
    Quad_Textura(dc, 0.5 - hx, 0.9 - hy, 0.5 + hx, 0.9 + hy, t, t.Ancho, t.Alto);
}

void TVisor3D_ZarvoGPS::Pinta_Diana(IDC_3D_Coords& dc)
{
    const TTexturaIG& t = textura_diana_;
    // The target belongs to aiming in the simulator: Boton_Simulador sets apuntando while button 2
    // is held.
    if (seguido != simulador_.get() || dc.Siguiendo || !apuntando || !t.Creada() || dc.Viewport[3] < 1) return;
    // The window is 2 units high, so a half size of s / h shows the picture at its own pixel size:
    // 64 in a window of 640 gives 0.1, which is 64 pixels in all. The width serves for both sides.
    const double w = dc.Viewport[2], h = dc.Viewport[3], s = t.Ancho, m = s / h;
    TEspacioSuperpuesto espacio(dc);
    glScaled(h / w, 1, 1);
    Quad_Textura(dc, -m, -m, m, m, t, s, s);
}

void TVisor3D_ZarvoGPS::Pinta_Graficas(IDC_3D_Coords& dc)
{
    const TTexturaIG& t = textura_graficas_;
    if (!t.Creada() || !ConfigGPS->Draw_Graphs_3D.Valor()) return;
    const double w = dc.Viewport[2], a = t.Ancho, b = t.Alto;
    TEspacioSuperpuesto espacio(dc);
    glMatrixMode(GL_PROJECTION);
    // On top of the identity matrix this makes one unit one pixel, with the origin at the bottom
    // left. The space's destructor removes it again.
    glOrtho(0, w, 0, dc.Viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    Quad_Textura(dc, w - a, 0, w, b, t, a, b);
    // A negative position means no marker, as when no replay is active.
    const double m = reproduccion.activa ? Posicion_Grafica() : -1;
    if (m >= 0) {
        dc.SetColor(0);
        dc.SetLineWidth(1);
        dc.Pinta_Linea({w - a + m, 0, 0}, {w - a + m, b, 0});
    }
}

// Compares addresses without reading through seguido, as the object may be gone. Unlike
// Track_Seguido, it also accepts the simulator and clears a pointer that matches nothing.
const TElementoGPS* TVisor3D_ZarvoGPS::Elemento_Seguido()
{
    if (!seguido) return nullptr;
    if (seguido == simulador_.get()) return simulador_.get();
    if (documento_)
        for (int i = 0; i < documento_->Vuelos.Vuelos.Num(); ++i)
            if (seguido == &documento_->Vuelos.Vuelo(i)) return &documento_->Vuelos.Vuelo(i);
    // The object left the document: it is no longer followed.
    seguido = nullptr;
    return nullptr;
}

// Near-white pixels become fully transparent, those within 5 of the brown (128, 64, 0) get alpha
// 0x77, about 47 %, and the rest become opaque. So 0x804000 turns into 0x77804000, and 0xFEFFFF
// into 0x00FFFFFF.
void Transparencias_Graficas(TDibIG& dib)
{
    // Words of a 32-bit picture: blue in the low byte, alpha in the high one.
    auto cerca = [](uint32_t c, int r, int g, int b, int tolerancia) {
        return std::abs(int((c >> 16) & 0xFF) - r) <= tolerancia && std::abs(int((c >> 8) & 0xFF) - g) <= tolerancia &&
               std::abs(int(c & 0xFF) - b) <= tolerancia;
    };
    // One row buffer serves for the whole picture; a negative width counts as 0.
    std::vector<uint32_t> fila(size_t(std::max(dib.Retorna_Ancho(), 0)));
    for (int y = 0; y < dib.Alto_Absoluto(); ++y) {
        dib.Lee_Fila(y, fila.data());
        for (uint32_t& c : fila) {
            if (cerca(c, 255, 255, 255, 1)) c = 0x00FFFFFF;
            else c = (c & 0xFFFFFF) | (cerca(c, 128, 64, 0, 5) ? 0x77000000u : 0xFF000000u);
        }
        dib.Escribe_Fila(y, fila.data());
    }
}

void TVisor3D_ZarvoGPS::Carga_Graficas()
{
    // Released before anything can fail, so that a failed load leaves no strip instead of an
    // outdated one.
    textura_graficas_.Libera();
    if (!pinta_graficas || !camara_.MakeCurrent()) return;
    TDibIG dib;
    if (!dib.Crea(Ancho_Graficas, Alto_Graficas, 32, 0, nullptr) || !pinta_graficas(dib, Ancho_Graficas, Alto_Graficas))
        return;
    Transparencias_Graficas(dib);
    DString error;
    textura_graficas_.Mezcla = true;
    if (!camara_.Crea_Textura(dib, nullptr, 32, 0, textura_graficas_, error)) textura_graficas_.Libera();
}

void TVisor3D_ZarvoGPS::Refresca_Graficas()
{
    Carga_Graficas();
    Pide_Repintado();
}

void TVisor3D_ZarvoGPS::Pinta_Nombre_Seguido(IDC_3D_Coords& dc)
{
    if (grabando) return;
    const TElementoGPS* e = Elemento_Seguido();
    // The label appears only when the eye is practically at the object and the camera is not
    // flying there, because the object itself is then out of view.
    if (!e || dc.Distancia > 0.1 || dc.En_Vuelo) return;
    DString nombre;
    const_cast<TElementoGPS*>(e)->Retorna_Nombre(nombre);
    DString texto(Idioma3D.Texto(Linea_Siguiendo));
    // A translation without %s gets the name appended, so the name is shown in either case.
    if (texto.Reemplaza("%s", nombre.c_str(), false) == 0) texto += nombre;
    TEspacioSuperpuesto espacio(dc);
    Texto_Negro(dc, -0.95, 0.9, texto.c_str());
}

void TVisor3D_ZarvoGPS::Pinta_Aviso(IDC_3D_Coords& dc, const char* texto)
{
    TEspacioSuperpuesto espacio(dc);
    Texto_Negro(dc, -0.95, 0.8, texto);
}

// --- Steering control and buttons ---

void TVisor3D_ZarvoGPS::Muestra_Volante()
{
    volante_.visible = !volante_.visible;
    // Each toggle puts the control back in the middle of the window.
    volante_.x0 = camara_.Ancho / 2;
    volante_.y0 = camara_.Alto / 2;
    Actualiza_Botones();
    Pide_Repintado();
}

bool TVisor3D_ZarvoGPS::Volante_Activo() const
{
    return volante_.visible && simulador;
}

void TVisor3D_ZarvoGPS::Boton_Simulador(int boton, bool pulsado)
{
    if (boton == 1 && pulsado) {
        Impacto(simulador_->posicion);
    } else if (boton == 2 && seguido == simulador_.get()) {
        // Pressing button 2 aims and releasing it shoots. If the window's centre does not meet the
        // terrain, there is neither mark nor sound.
        apuntando = pulsado;
        Pide_Repintado();
        // The shot marks a waypoint where the aim meets the ground.
        TPuntoCoord c;
        if (!pulsado && Punto_Terreno({int(camara_.Ancho / 2), int(camara_.Alto / 2)}, c)) {
            Impacto(c);
            Toca_Sonido(Sonido_Laser);
        }
    } else if (boton == 3 && pulsado) {
        Toca_Sonido(Sonido_Laser);
    }
}

// --- Status and caption ---

bool TVisor3D_ZarvoGPS::Valor_Campo_3D(int id, TValCampo& v) const
{
    // Reset first, so an unknown id returns false with an empty value and Actualiza_Estado leaves
    // the field out, name included.
    v = TValCampo();
    switch (id) {
    case 3: v.valor = valores_seguido.velocidad; break;
    case 6: v.valor = valores_seguido.altitud; break;
    case 10: v.valor = valores_seguido.vario; break;
    case 1701: v.valor = camara_.Rumbo - std::numbers::pi; break;
    case 1702: v.valor = camara_.Cabeceo; break;
    case 1703: v.valor = camara_.Altitud_Ojo(); break;
    case 1704: v.valor = camara_.Distancia; break;
    case 1705: {
        // A mean time of 40 ms shows as 25.0 frames per second; without a measurement 0 avoids the
        // division. Above 10 ms the model time is added, as in "25.0 3di:12ms".
        v.valor = tiempo_medio_ > 0 ? 1000.0 / tiempo_medio_ : 0;
        char t[64];
        std::snprintf(t, sizeof t, "%.1f", v.valor);
        v.texto = t;
        if (tiempo_modelos_ > 10) {
            v.texto += " 3di:";
            v.texto << int(tiempo_modelos_);
            v.texto += "ms";
        }
        // Returns early because the text is already complete and must not pass through the general
        // formatting.
        return true;
    }
    default: return false;
    }
    Formatea_Val_Campo(id, v, false, true);
    return true;
}

void TVisor3D_ZarvoGPS::Actualiza_Estado()
{
    texto_estado_ = "";
    texto_terreno_ = "";
    progreso_terreno_ = 0;
    // Before the view is initialised, or without a valid chain, the terrain text stays empty and
    // its progress 0.
    if (inicializado_ && modelo_->Cadena_Valida()) modelo_->Cadena().Texto_Estado(texto_terreno_, progreso_terreno_);
    TCampos campos;
    campos.Lee_Texto(ConfigGPS->Campos__Status_3D.c_str());
    for (int i = 0; i < campos.Num(); ++i) {
        const int id = campos[i].id;
        TValCampo v;
        if (!Valor_Campo_3D(id, v)) continue;
        DString nombre;
        Retorna_Nombre_Corto_Campo(id, nombre);
        texto_estado_ += nombre;
        texto_estado_ += " ";
        texto_estado_ += v.texto;
        texto_estado_ += " ";
    }
    Estado_Cambiado();
}

int TVisor3D_ZarvoGPS::Num_Triangulos() const
{
    return modelo_->Num_Triangulos();
}

void TVisor3D_ZarvoGPS::Actualiza_Titulo()
{
    titulo_ = "";
    if (grabando) {
        titulo_ = Idioma3D.Texto(Linea_Grabando);
        titulo_ << fotogramas_grabados;
    } else {
        // A repaint error goes ahead of the triangle count and does not replace it.
        if (!error_repintado_.Es_Vacia()) {
            titulo_ += error_repintado_;
            titulo_ += " ";
        }
        titulo_ << Num_Triangulos();
        titulo_ += " ";
        titulo_ += IdiomaRelieves.Texto(Linea_Triangulos);
    }
    Caption_Cambiado();
}
