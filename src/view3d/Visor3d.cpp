/*
 * Starts, paints and stops the 3-D view and measures how long its frames take. Inicializa()
 * records the document and area, Inicia_3D() builds the projections, context, terrain and
 * resources, and Repintate() then paints frames through Pinta_Todo() until Finaliza_3D() releases
 * what belongs to the context. The flags inicializado_, fallo_driver_ and the text error_gl_ carry
 * the outcome of the start and of earlier frames, and Repintate() checks them before it draws.
 * Exceptions are caught here and reported with the number of the step that was running.
 */
#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Warnings.h"
#include "drawing/Rect4_ig.h"
#include "navigation/Thread_pitidos.h"
#include "coords/Datums.h"
#include "coords/Proy_ecef.h"
#include "coords/Proy_tm.h"
#include "coords/Utm_tm.h"
#include "platform/gl/Contexto_gl.h"
#include "view3d/Cache_3di.h"
#include "view3d/Lista_objetos_z.h"
#include "view3d/Objetos_3d.h"
#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Simulador.h"
#include "view3d/Tracks_3d.h"

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Linea_Lentitud = 18; // "3D": the first frame after a resize was slow
// Shared by all viewers, so the slowness message appears once per run.
bool aviso_lentitud_dado = false;

} // namespace

uint32_t Tick_Sistema()
{
    using namespace std::chrono;
    // The 32-bit count wraps after about 49.7 days; unsigned differences such as t1 - t0 still
    // come out right across the wrap.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void TTiemposPintado::Registra(uint32_t t0, uint32_t t1)
{
    if (cuenta < 10) {
        finales[cuenta] = t1;
        indice = cuenta;
        cuenta++;
    } else {
        // Once ten ends are stored the oldest is overwritten: after index 9 the next frame goes to
        // (9 + 1) % 10 = 0.
        indice = (indice + 1) % 10;
        finales[indice] = t1;
    }
    ultima = t1 - t0;
}

uint32_t TTiemposPintado::Media()
{
    if (cuenta <= 1) return ultima;
    const uint32_t mas_nuevo = finales[indice];
    // The slot after the newest is the oldest, wrapping to 0 at the end: with ten entries and
    // indice = 3 it is 4, and with indice = 9 it is 0. While the ring is filling, the oldest is
    // always at 0.
    const uint32_t mas_viejo = finales[indice + 1 < cuenta ? indice + 1 : 0];
    // The tick count wrapped between the two ends, so their difference is of no use.
    if (mas_nuevo < mas_viejo) return ultima;
    const uint32_t a = (mas_nuevo - mas_viejo) / uint32_t(cuenta);
    // The span between ends includes pauses when nothing was painted. If ultima is 20 and the
    // quotient 150, it passes 120, so the history is dropped and collected afresh.
    if (a > ultima + 100) {
        cuenta = indice = 0;
        return ultima;
    }
    return a;
}

TVisor3D_ZarvoGPS::TVisor3D_ZarvoGPS()
    : modelo_(std::make_unique<TModeloVisor3D>(&proyeccion_)), params_capas_(std::make_unique<TParamsCapas3D>()),
      objetos_z_(std::make_unique<TListaObjetosZ>()), simulador_(std::make_unique<TSimulador>())
{
    for (auto& m : modelos_) m = std::make_unique<TObjeto3D>();
}

TVisor3D_ZarvoGPS::~TVisor3D_ZarvoGPS()
{
    Para_Sonido_Vario();
}

void TVisor3D_ZarvoGPS::Aviso(int codigo, const DString& texto, int tipo)
{
    CallbackWarnings().Aviso(codigo, texto.c_str(), tipo);
}

double TVisor3D_ZarvoGPS::Altura_Terreno(const TPuntoCoord& c, double defecto)
{
    if (inicializado_) return modelo_->Altura(c, defecto);
    return documento_ ? documento_->Altura(c, defecto) : defecto;
}

// Calls for no context and paints nothing. It clears inicializado_, so Inicia_3D() must succeed
// before Repintate() or Redimensiona() does anything.
void TVisor3D_ZarvoGPS::Inicializa(TDatos_ZarvoGPS* documento, const TRectCoord& area, bool embebido,
                                   double distancia_inicial)
{
    embebido_ = embebido;
    distancia_inicial_ = distancia_inicial;
    ocupado = false;
    inicializado_ = false;
    documento_ = documento;
    area_ = area;
    simulador = false;
    seguido = nullptr;
    modo_arrastre_ = 0;
    lista_.reset();
}

void TVisor3D_ZarvoGPS::Prepara_Proyecciones()
{
    // The world is a transverse Mercator plane in metres about the area's centre,
    // true to scale there.
    TPuntoCoord centro;
    // Without a usable area the world's origin falls on latitude 0, longitude 0.
    if (!area_.Es_Valido() || !area_.Centro(centro)) centro = TPuntoCoord(0, 0);
    meridiano_ = centro.longitud;
    for (TProyeccion* p : {&proyeccion_, &proyeccion_vista_}) {
        TParamsTM params;
        params.meridiano_central = centro.longitud;
        params.falso_este = 0;
        params.factor_escala = 1.0;
        p->Vacia();
        auto* tm = new TProyeccionTransversalMercator;
        tm->params = params;
        p->proyeccion = tm;
        p->Calcula();
    }
    // The space view: the world is the globe; the terrain keeps the plane for its
    // grids and gets globe positions beside them.
    const bool globo = ConfigGPS->Space_3D_Enabled.Valor();
    // Emptied also when the globe is off, because Pon_Factor_Globo() and Texto_Proj() test
    // No_Definida() to tell the globe from the plane.
    proyeccion_globo_.Vacia();
    if (globo) {
        proyeccion_globo_.proyeccion = new TProyeccionECEF(24);
        proyeccion_globo_.factor_vertical = ConfigGPS->Proporcion_Z.Valor();
        proyeccion_globo_.Calcula();
    }
    // A null pointer here means the flat world. The camera likewise gets either the globe or the
    // plane as its world, with the second plane projection beside it.
    modelo_->Pon_Globo(globo ? &proyeccion_globo_ : nullptr);
    camara_.Pon_Proyecciones(globo ? &proyeccion_globo_ : &proyeccion_, &proyeccion_vista_);
}

void TVisor3D_ZarvoGPS::Pon_Factor_Globo(double factor)
{
    if (!ConfigGPS->Space_3D_Enabled.Valor() || proyeccion_globo_.No_Definida()) return;
    proyeccion_globo_.factor_vertical = factor;
    // Positions already computed contain the old factor, so terrain and tracks are both worked out
    // again.
    modelo_->Cadena().Recalcula_Globo();
    Recarga_Tracks_3D();
}

DString TVisor3D_ZarvoGPS::Texto_Proj() const
{
    char t[256];
    const double z = ConfigGPS->Proporcion_Z.Valor();
    if (!proyeccion_globo_.No_Definida()) {
        // The space view: earth-centred on the sphere of datum 0, the altitude scaled first.
        const double r = Lista_Datums().Datum(0).semieje_mayor;
        std::snprintf(t, sizeof t, "+proj=pipeline +step +proj=affine +s33=%.9g +step +proj=cart +a=%.3f +b=%.3f", z, r,
                      r);
        return DString(t);
    }
    std::snprintf(t, sizeof t, "+proj=tmerc +lat_0=0 +lon_0=%.9f +k=1 +x_0=0 +y_0=0 +ellps=WGS84 +units=m", meridiano_);
    // The plain definition is enough at true height. With a factor of 2 the same text becomes the
    // first step of a pipeline that ends in +s33=2, which doubles the altitude.
    if (z == 1.0) return DString(t);
    char p[400];
    std::snprintf(p, sizeof p, "+proj=pipeline +step %s +step +proj=affine +s33=%.9g", t, z);
    return DString(p);
}

bool TVisor3D_ZarvoGPS::Arranca_GL(gl::TContextoGL* ventana, const TRect& r)
{
    int bits = 0;
    DString error;
    if (camara_.SetWindow(ventana, bits, ConfigGPS->Color_Degradado_Arriba3.Valor(), r,
                          int(ConfigGPS->Tamanyo_Textura_3D.Valor()), error))
        return true;
    Aviso(3002, DString("OpenGL Error: ") + error, Aviso_Mensaje);
    // Gives back whatever SetWindow() had set up before it failed.
    camara_.ReleaseWindow();
    return false;
}

bool TVisor3D_ZarvoGPS::Inicia_3D(int modo, bool pon_vista, const TRect& r, gl::TContextoGL* ventana)
{
    // Tracks the step in progress for the error text: a failure while the terrain is built is
    // reported with " tr=71".
    int paso = 1;
    try {
        camara_.Ancho = r.right;
        camara_.Alto = r.bottom;
        // Must be cleared for a new start, since Repintate() skips the drawing while it holds
        // text.
        error_gl_ = "";
        cambio_tamanyo_ = false;
        lista_.reset();
        Prepara_Proyecciones();
        // Raises the setting itself, not a local copy, so the new minimum applies wherever it is
        // read.
        if (ConfigGPS->Minimum_Altitide_MovingMap.Valor() < 3.0) ConfigGPS->Minimum_Altitide_MovingMap = 3.0;
        if (pon_vista && area_.Es_Valido()) {
            area_.Centro(camara_.Coord_Referencia);
            camara_.Altitud_Referencia = 0;
        }
        // A context that already exists is kept, so a restart with one in place rebuilds the scene
        // without starting OpenGL again.
        if (!camara_.Tiene_Contexto()) {
            paso = 2;
            // No text is added here because Arranca_GL() has already told the user.
            if (!Arranca_GL(ventana, r)) return false;
            paso = 3;
        }
        paso = 6;
        camara_.Actualiza();
        paso = 71;
        Crea_Modelo_3D(modo);
        paso = 8;
        Carga_Texturas();
        Carga_Modelos_3D();
        Recarga_Tracks_3D();
        paso = 9;
        Aplica_Luces();
        paso = 10;
        // From here Altura_Terreno() answers from the new terrain model instead of the document.
        inicializado_ = true;
        if (pon_vista) {
            // A first view in perspective from the initial distance, clear of the ground.
            if (modo == 4) {
                camara_.Pon_Perspectiva();
                camara_.Cabeceo = 0.5;
                camara_.Pon_Distancia(distancia_inicial_);
            }
            Corrige_Camara_Suelo();
        }
        camara_.Actualiza();
        // With real time running the view starts following the current mobile.
        Punto_Vista_MovingMap();
        return true;
    } catch (const DString& texto) {
        error_gl_ = texto;
    } catch (const char* texto) {
        error_gl_ = texto;
    } catch (...) {
        error_gl_ = "Undefined critical in TForm_Visor_3D::Inicia_3D";
        error_gl_ += " tr=";
        error_gl_ << paso;
        Aviso(3005, error_gl_, Aviso_Mensaje);
        inicializado_ = false;
        return false;
    }
    // Reached from the two catches that carry a text; the step number is added to it. The text
    // stays in error_gl_ after the failure.
    error_gl_ += " tr=";
    error_gl_ << paso;
    Aviso(3003, DString("OpenGL Error:") + error_gl_, Aviso_Mensaje);
    inicializado_ = false;
    return false;
}

void TVisor3D_ZarvoGPS::Para_Thread_Terreno()
{
    modelo_->Cadena().Para_Thread();
}

bool TVisor3D_ZarvoGPS::Finaliza_3D(bool cerrando)
{
    // Comes first because the worker uses the terrain layers, which are replaced further down.
    Para_Thread_Terreno();
    // On closing just the thread is stopped; the context and its objects are left as they are, and
    // the result is false.
    if (cerrando) return false;
    inicializado_ = false;
    // OpenGL deletes names in the current context, so the releases below depend on this call
    // succeeding.
    if (camara_.MakeCurrent()) {
        textura_volante_.Libera();
        textura_logo_.Libera();
        textura_diana_.Libera();
        textura_graficas_.Libera();
        lista_.reset();
        // Models hold display lists and textures of this context.
        for (auto& m : modelos_) m = std::make_unique<TObjeto3D>();
        modelos_fotos_.clear();
        Cache_3DI().Vacia();
        // The new, empty model refers to the same projection; Inicia_3D() fills it at the next
        // start.
        modelo_ = std::make_unique<TModeloVisor3D>(&proyeccion_);
    }
    camara_.ReleaseWindow();
    return true;
}

void TVisor3D_ZarvoGPS::Redimensiona(const TRect& r)
{
    if (!inicializado_) return;
    camara_.Ancho = r.right;
    camara_.Alto = r.bottom;
    camara_.SetSize(r.right, r.bottom);
    // Lets the next Repintate() judge whether the first frame after the resize was slow.
    cambio_tamanyo_ = true;
}

void TVisor3D_ZarvoGPS::Repintate(bool regenera, bool)
{
    if (fallo_driver_) return;
    error_repintado_ = "";
    if (!inicializado_ || ocupado) return;
    int paso = 1;
    const uint32_t t0 = Tick_Sistema();
    try {
        // Done before the context is made current and even when a start error prevents the drawing
        // below.
        if (regenera) modelo_->Cadena().Calcula_Colores(&camara_, true);
        paso = 3;
        if (!error_gl_.Es_Vacia()) {
            saltados_++;
        } else {
            paso = 4;
            bool fallo = !camara_.MakeCurrent();
            if (!fallo) {
                paso = 5;
                Calcula_Color_Cielo();
                camara_.SetBackColor(color_limpiar_);
                camara_.Clear();
            }
            // This return also skips the timing and the status update, and later calls leave at
            // the first test.
            if (fallo) {
                // The driver failed: from now on the viewer never paints.
                fallo_driver_ = true;
                DString t("ZarvoGPS has detected a malfunction in the OpenGL drivers. Try updating your drivers. ");
                t += "tr= ";
                t << paso;
                Pon_Texto_Estado(t.c_str());
                error_repintado_ = "Undefined critical in TForm_Visor_3D::Repintate tr= ";
                error_repintado_ << paso;
                Aviso(3007, error_repintado_, Aviso_Registro);
                return;
            }
            paso = 7;
            // The painters fill this list anew during the frame and Pinta_Objetos_Z() draws it;
            // without the reset, objects of the last frame would remain.
            objetos_z_->Vacia();
            // The clipping planes and the tilt are settled before Actualiza() so that the camera
            // is brought up to date with them.
            Ajusta_Planos_Corte();
            Limita_Inclinacion();
            if (camara_.Actualiza()) {
                paso = 10;
                Pinta_Todo(camara_);
                pintados_++;
                if (grabando) Graba_Fotograma();
            }
            paso = 12;
            // Runs even when Actualiza() returns false; the window then shows the cleared
            // background.
            camara_.Swap();
        }
    } catch (...) {
        error_repintado_ = "Undefined critical in TForm_Visor_3D::Repintate tr= ";
        error_repintado_ << paso;
        Aviso(3007, error_repintado_, Aviso_Registro);
    }
    const uint32_t t1 = Tick_Sistema();
    // tiempo_medio_ still holds the average up to the previous frame. A frame of 600 ms after a
    // resize, where the average was 40, gives the message; a view that was already slow does not.
    if (t1 - t0 > 500 && tiempo_medio_ < 100 && cambio_tamanyo_ && !aviso_lentitud_dado && documento_) {
        aviso_lentitud_dado = true;
        documento_->Mensaje(Idioma3D.Texto(Linea_Lentitud), IdiomaGPS.Texto(1), 0, 0);
    }
    cambio_tamanyo_ = false;
    tiempos_.Registra(t0, t1);
    tiempo_medio_ = tiempos_.Media();
    Actualiza_Estado();
}

void TVisor3D_ZarvoGPS::Pinta_Todo(IDC_3D_Coords& dc)
{
    int paso = 1;
    try {
        dc.Reinicia_Textura();
        paso = 4;
        bool niebla = ConfigGPS->Use_3D_Fog.Valor() && dc.Perspectiva;
        Pinta_Fondo(dc);
        if (!dc.Perspectiva) Pinta_Cajas(dc);
        const double densidad = ConfigGPS->Density_3D_Fog.Valor();
        // Fog is dropped when the camera's pitch is below -0.5, and for tiny densities, which also
        // keeps the division by d away from zero.
        if (dc.Cabeceo < -0.5 || densidad < 0.01) niebla = false;
        if (niebla) {
            const double d = std::min(densidad, 1.0);
            const double h = dc.Altitud_Ojo();
            // The fog's end grows with the eye's height and shrinks with density. At h = 10000 and
            // d = 0.5 it is (250 + 50 + 462.96) / 0.5, about 1526, and the fog begins at a fifth
            // of that, about 305. At h = 1000 and d = 1 the sum is about 26, so the minimum of 50
            // applies.
            double fin = (0.025 * std::max(h, 500.0) + 50 * h * h * 1e-8 + 100 * h * h * h * 4.6296296296296294e-12) / d;
            fin = std::max(fin, 50.0);
            niebla_.fin = fin;
            niebla_.inicio = 0.2 * fin;
            niebla_.color = color_abajo_;
            if (h > 12000) niebla = false;
        }
        dc.SetFog(niebla, niebla_);
        paso = 61;
        // Switched on after the background, in front of which the globe, terrain and objects are
        // then drawn.
        dc.SetDepthTest(true);
        Pinta_Globo(dc);
        paso = 8;
        if (pinta_suelo) modelo_->Pinta(dc);
        paso = 10;
        Pinta_Mapas_Vectoriales_3D(dc);
        paso = 16;
        Pinta_Balizas_Rutas(dc);
        Pinta_Fotos_3D(dc);
        paso = 18;
        Pinta_Extras_Tracks(dc);
        paso = 19;
        Pinta_Moviles_3D(dc);
        Pinta_Sprites_3D(dc);
        Pinta_Punto_Pulsado(dc);
        paso = 20;
        // Follows the painters of waypoints, mobiles and replayed pilots, which place models in
        // the list; anything added later would miss this frame.
        Pinta_Objetos_Z(dc);
        Pinta_Marcas_Edicion(dc);
        paso = 22;
        // Last, so that the overlays lie over the finished scene.
        Pinta_Superposiciones(dc);
    } catch (...) {
        // The exception ends here, so Repintate() still counts the frame and swaps it with
        // whatever was drawn up to the failing step.
        DString t("Undefined critical in TForm_Visor_3D::Pinta_Todo tr= ");
        t << paso;
        Aviso(3008, t, Aviso_Registro);
    }
}
