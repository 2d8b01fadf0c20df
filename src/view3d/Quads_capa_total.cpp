/*
 * Plans, builds and keeps up to date a chain of terrain grids that runs from the coarse, wide head
 * to the finest daughter. Calcula_Parametros works out the layout, Crea_Capas builds it from the
 * head down, and Regenera then compares the view's ground geometry with the layers and picks one
 * to rebuild. Slow work goes to a worker thread made at first need. A finished rebuild has to be
 * adopted before Regenera accepts another, which the regenerada flag and the pending copies
 * enforce. The thread is stopped before the layers it works on are emptied.
 */
#include "view3d/Quads_capa_total.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Warnings.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "maps/raster/Cjto_charts.h"
#include "terrain/Relieves.h"
#include "view3d/Idc_3d_coords.h"
#include "view3d/Textura_coords.h"
#include "view3d/Thread_modelo3d.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

int Num_Procesadores()
{
    // hardware_concurrency may return 0 when the count is unknown, so at least one processor is
    // assumed.
    static const int n = int(std::max(1u, std::thread::hardware_concurrency()));
    return n;
}

TQuadsCapaTotal::TQuadsCapaTotal(const TProyeccion* proyeccion_) : TQuadsCapa(nullptr, proyeccion_)
{
    Num_Procesadores();
}

TQuadsCapaTotal::~TQuadsCapaTotal()
{
    // The worker has to stop while this object is still whole, before the base class part is
    // destroyed.
    TQuadsCapaTotal::Vaciate();
}

// The spacing s starts at the finest elevation model's resolution and may be widened; the layer
// count then follows from the triangle budget and the distance to cover.
void TQuadsCapaTotal::Calcula_Parametros(const TPuntoCoord& centro, TDatos_ZarvoGPS& documento, IDCOpenGL* gl,
                                         TParamsCapas3D& params, double extension_area)
{
    if (proyeccion) factor_vertical = proyeccion->factor_vertical;
    auto* relieves = dynamic_cast<TRelieves*>(documento.Relieves.get());
    double s = relieves ? relieves->Resolucion_Minima() : -1;
    if (s <= 0) s = 100;
    const int sistema = int(ConfigGPS->Use_2004__3D_System.Valor());
    const double triangulos = double(ConfigGPS->Numero_Triangulos_DEM.Valor());
    // In this mode the area may hold more cells than the budget allows. With 10000 triangles k is
    // 100, so a 20000 m area at 30 m is widened to a spacing of 200 m.
    if (sistema == 1 && extension_area > 2 && s > 0.1) {
        const double k = std::trunc(std::sqrt(triangulos));
        if (k > 0 && k < extension_area / s) s = extension_area / k;
    }
    auto* charts = dynamic_cast<TCjtoCharts*>(documento.Cjto_Charts.get());
    double r = charts && charts->Hay_Charts() ? charts->Retorna_Max_Pixels_Metro() : 1.0;
    // Pixels per metre become metres per pixel; the threshold avoids a division by zero.
    if (r > 1e-11) r = 1 / r;
    if (gl) max_textura = gl->Max_Tamanyo_Textura();
    const double t = max_textura;
    const double e = ConfigGPS->Extension_Montanyas_3D.Valor();
    const double nn = std::max(triangulos, 1000.0);
    const bool multi = sistema > 1;
    int capas = 0;
    double w = 0, alcance = 0;
    // Each added layer shares the budget but triples the reach. With 10000 triangles, 30 m spacing
    // and 50000 m wanted, four layers reach 50 * 30 * 27 = 40500 m and five about 108700 m, so the
    // loop ends at five. Seven is the limit.
    do {
        capas++;
        w = std::sqrt(nn / capas);
        alcance = w * s * std::pow(3.0, capas - 1);
    } while (alcance < e && capas < 7 && multi);
    // A single grid cannot gain reach from more layers, so its cells grow instead: 50000 m over
    // 100 nodes gives 500 m.
    if (!multi && s < e / w) s = e / w;
    // Cells per side are a multiple of 6, nodes one more. Five layers from 10000 triangles give
    // 44, rounded down to 42 cells and 43 nodes.
    params.n = (int(std::trunc(std::sqrt(nn / capas))) / 6) * 6 + 1;
    double fx = 1, fy = 1;
    if (proyeccion && !proyeccion->No_Definida()) proyeccion->Factores_Escala(centro, fx, fy);
    params.dx = s;
    params.dy = s * fx;
    params.ratio = 3;
    params.capas = capas;
    params.capas_extra = 0;
    // t * r is the ground one texture of the largest size covers at full chart detail. For a
    // 43-node grid at 30 m, 1290 m wide, a texture covering 1024 m asks for one extra layer, and
    // one covering 204.8 m, a ratio of 6.3, for two.
    if (multi && t * r < params.n * s) params.capas_extra = params.n * s / (t * r) > 6 ? 2 : 1;
}

bool TQuadsCapaTotal::Crea_Capas(const TPuntoCoord& centro, TDatos_ZarvoGPS& documento, IDCOpenGL* gl,
                                 const TParamsCapas3D& params, TMonitorProc* monitor, bool directo, DString& error)
{
    vector3D c;
    // The centre is projected before anything is emptied, so a centre that cannot be projected
    // leaves the existing chain as it was. Bad spacings are found only after the emptying.
    if (!proyeccion || !proyeccion->Coord_a_Proy(centro, c, -1)) {
        error = "Params error creating 3d layers";
        return false;
    }
    factor_vertical = proyeccion->factor_vertical;
    Vaciate();
    // Written as a negated test so that a NaN spacing is refused as well.
    if (!(params.dx >= 0.001 && params.dy >= 0.001 && params.ratio >= 0.9) || params.capas < 1) {
        error = "Params error creating 3d layers";
        return false;
    }
    TMonitorProc propio;
    if (!monitor) monitor = &propio;
    // params.dx is the finest spacing, while the head is the coarsest layer: 30 m with ratio 3 and
    // five layers starts at 30 * 81 = 2430 m.
    double sx = params.dx * std::pow(params.ratio, params.capas - 1);
    double sy = params.dy * std::pow(params.ratio, params.capas - 1);
    monitor->Pon_Total(params.capas + params.capas_extra);
    const vector2D centro2(c.x, c.y);
    auto Nivel_Hecho = [&]() {
        if (!directo && callbacks->notifica) callbacks->notifica(0);
        if (directo && callbacks->lista) callbacks->lista();
        return !monitor->Cancelado();
    };
    {
        TMonitorProcHijo hijo(monitor, 1);
        Fija_Rejilla(centro2, sx, sy, params.n);
        if (!Crea_Quads(documento, gl, params.texturas_hechas, directo, nullptr, &hijo, error)) return false;
    }
    if (!Nivel_Hecho()) return false;
    TQuadsCapa* actual = this;
    const int total = params.capas + params.capas_extra;
    for (int nivel = 2; nivel <= total; ++nivel) {
        int n_nivel = params.n;
        if (nivel <= params.capas) {
            sx /= params.ratio;
            sy /= params.ratio;
        } else {
            // Extra layers keep the finest spacing and shrink in extent instead, giving their
            // textures less ground to cover: 43 nodes become 15, then 5.
            n_nivel = int(std::trunc(double(params.n - 1) / std::pow(3.0, nivel - params.capas) + 1));
        }
        TMonitorProcHijo hijo(monitor, 1);
        if (!actual->Crea_Hija(centro2, documento, gl, error, sx, sy, n_nivel, params.texturas_hechas, directo, &hijo))
            return false;
        actual = actual->hija;
        if (!Nivel_Hecho()) return false;
    }
    Calcula_Colores(gl, true);
    return true;
}

bool TQuadsCapaTotal::Thread_Ocupado() const
{
    return hilo_ && hilo_->Ocupado();
}

bool TQuadsCapaTotal::Hay_Copia_Pendiente()
{
    for (TQuadsCapa* c = this; c; c = c->hija)
        if (c->capa_regen) return true;
    return false;
}

int TQuadsCapaTotal::Num_Capas()
{
    int k = 0;
    for (TQuadsCapa* c = this; c; c = c->hija) k++;
    // The head object exists even when empty, so a chain without columns counts as zero layers.
    return columnas > 0 ? k : 0;
}

bool TQuadsCapaTotal::Punto_Globo(const vector3D& cerca, const vector3D& lejos, TPuntoCoord& c) const
{
    // The ray's first meeting with the globe's sea-level sphere.
    const double r = Lista_Datums().Datum(0).semieje_mayor;
    vector3D d = lejos - cerca;
    const double l = d.Modulo();
    if (l <= 0) return false;
    d = d * (1 / l);
    // With d of unit length, the distance t solves t² + 2bt + k = 0, and the smaller root is the
    // near side. From 7000 km out, looking at the centre of a 6378 km sphere, t is 622 km. A
    // negative root means the eye is inside the sphere or the globe lies behind it.
    const double b = cerca.Producto_Escalar(d), k = cerca.Producto_Escalar(cerca) - r * r, disc = b * b - k;
    if (disc < 0) return false;
    const double t = -b - std::sqrt(disc);
    if (t < 0) return false;
    return globo->Proy_a_Coord(cerca + d * t, c, -1);
}

// Depths 0 and 1 of the pixel give the two ends of its ray. The globe is tried alone in the space
// view; otherwise the elevation models come first and the sea-level plane is the fallback.
bool TQuadsCapaTotal::Punto_Suelo(IDC_3D_Coords& camara, TDatos_ZarvoGPS& documento, const vector2D& pixel,
                                  TPuntoCoord& c, bool solo_abajo)
{
    vector3D cerca, lejos;
    if (!camara.Desproyecta(vector3D(pixel.x, pixel.y, 0), cerca, true)) return false;
    if (!camara.Desproyecta(vector3D(pixel.x, pixel.y, 1.0), lejos, true)) return false;
    if (globo) return Punto_Globo(cerca, lejos, c);
    if (solo_abajo && lejos.z > cerca.z) return false;
    auto* relieves = dynamic_cast<TRelieves*>(documento.Relieves.get());
    if (!relieves || !proyeccion) return false;
    // The world's z is the altitude times the vertical factor.
    const double f = factor_vertical != 0 ? factor_vertical : 1;
    cerca.z /= f;
    lejos.z /= f;
    if (relieves->Interseccion_Rayo(cerca, lejos, *proyeccion, c)) return true;
    // No model under the ray: the sea-level plane is the ground.
    if (cerca.z <= 0 || lejos.z >= cerca.z) return false;
    // The fraction of the ray at which z reaches 0: from 1500 down to -500 it is 0.75. A far end
    // still above the sea gives a value over 1, so the plane is met beyond the far point.
    const double k = cerca.z / (cerca.z - lejos.z);
    const vector3D p = cerca + (lejos - cerca) * k;
    return proyeccion->Proy_a_Coord(vector3D(p.x, p.y, 0), c, -1);
}

// Measures the ground seen along the bottom edge of the viewport. The middle point is required,
// but the corners may miss the ground and then leave the side distances at their defaults.
bool TQuadsCapaTotal::Calcula_Geometria(IDC_3D_Coords& camara, TDatos_ZarvoGPS& documento, TGeometriaVista3D& g)
{
    // Results of the previous view are cleared first, so a failed call does not leave old values
    // behind.
    g = TGeometriaVista3D();
    const double izq = camara.Viewport[0], der = camara.Viewport[0] + camara.Viewport[2];
    const double abajo = camara.Viewport[3] - 1;
    TPuntoCoord cc, ci, cd;
    if (!Punto_Suelo(camara, documento, vector2D((izq + der) / 2, abajo), cc, true)) return false;
    g.izquierda_ok = Punto_Suelo(camara, documento, vector2D(izq, abajo), ci, true);
    g.derecha_ok = Punto_Suelo(camara, documento, vector2D(der - 1, abajo), cd, true);
    vector3D p;
    auto Plano = [&](const TPuntoCoord& c, vector2D& v) {
        if (!proyeccion->Coord_a_Proy(c, p, -1)) return false;
        v = vector2D(p.x, p.y);
        return true;
    };
    if (!Plano(cc, g.centro) || !Plano(camara.Coord_Ojo, g.ojo)) return false;
    const bool lados = g.izquierda_ok && g.derecha_ok && Plano(ci, g.izquierda) && Plano(cd, g.derecha);
    g.distancia = (g.ojo - g.centro).Modulo();
    if (lados) {
        g.dist_izquierda = (g.izquierda - g.centro).Modulo();
        g.dist_derecha = (g.derecha - g.centro).Modulo();
        g.media_anchura = (g.dist_izquierda + g.dist_derecha) / 2;
    }
    if (std::abs(camara.Cabeceo) < 1) {
        const double a = 3 * std::numbers::pi / 2 - camara.Rumbo;
        g.adelante = vector2D(std::cos(a), std::sin(a));
    }
    g.valida = true;
    return true;
}

bool TQuadsCapaTotal::Regenera(TDatos_ZarvoGPS& documento, IDC_3D_Coords& camara, bool en_thread, DString* error,
                               bool espera_reintento)
{
    if (!valido || !camara.Perspectiva) return false;
    if (!hilo_) hilo_ = std::make_unique<TThreadModelo3D>();
    if (hilo_->Ocupado()) {
        // On a single processor the short sleep gives the worker time to run.
        if (Num_Procesadores() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return false;
    }
    // The last rebuild has been announced but not yet taken up by a paint.
    if (regenerada.load(std::memory_order_acquire)) return false;
    if (Hay_Copia_Pendiente()) {
        if (error) *error = "No regeneration because Aux->CapaRegen";
        return false;
    }
    if (!Calcula_Geometria(camara, documento, geometria)) return false;
    bool bloqueado = false;
    // Goes from the finest layer towards the head and stops at the first one that needs work. A
    // layer whose parent is invalid is passed over, because its borders are fitted to that parent.
    for (TQuadsCapa* c = Ultima_Capa(); c; c = c->padre) {
        if (c->padre && !c->padre->valido) continue;
        vector2D centro;
        if (!c->Necesita_Regenerar(geometria, centro, bloqueado)) continue;
        if (en_thread) {
            hilo_->Empieza(c, centro, &documento);
        } else {
            TMonitorProc monitor;
            c->Orden_Regeneracion_Thread(centro, documento, &monitor, error, false);
        }
        return true;
    }
    // Textures are retried only when no grid needs moving. reintento_textura holds the time a
    // retry is due, or 0 or less for none: due at 120 s, it is passed over at 118 s if
    // espera_reintento is set.
    const double ahora = Segundos_Terreno();
    for (TQuadsCapa* c = Ultima_Capa(); c; c = c->padre) {
        const double r = c->reintento_textura.load();
        if (r <= 0 || c->capa_regen || !c->activa) continue;
        if (espera_reintento && r > ahora) continue;
        if (en_thread) hilo_->Empieza_Texts(this, &documento);
        return true;
    }
    return false;
}

void TQuadsCapaTotal::Crea_Texturas(TDatos_ZarvoGPS& documento, IDCOpenGL* gl, bool crea_gl, bool en_thread,
                                    TMonitorProc* monitor)
{
    // The threaded order returns at once and uses neither the caller's gl nor its monitor.
    if (en_thread) {
        if (!hilo_) hilo_ = std::make_unique<TThreadModelo3D>();
        hilo_->Empieza_Texts(this, &documento);
        return;
    }
    TMonitorProc propio;
    if (!monitor) monitor = &propio;
    monitor->Pon_Total(Num_Capas());
    monitor->Texto = "texts";
    for (TQuadsCapa* c = this; c && !monitor->Cancelado(); c = c->hija) {
        TMonitorProcHijo hijo(monitor, 1);
        c->Regenera_Textura(documento, gl, crea_gl, &hijo, nullptr);
    }
}

bool TQuadsCapaTotal::Crea_Texturas_GL(IDCOpenGL& gl, DString& error)
{
    for (TQuadsCapa* c = this; c; c = c->hija) {
        if (!c->textura) continue;
        // A layer without a bitmap keeps its present texture and just has its colours redone. The
        // first failed upload ends the walk, leaving the layers below untouched.
        if (c->textura->dib && !c->textura->Crea_Textura_GL(gl, error)) return false;
        c->Calcula_Colores(&gl, false);
    }
    return true;
}

void TQuadsCapaTotal::Texto_Estado(DString& texto, double& porcentaje) const
{
    porcentaje = 0;
    // With no order running the text is left as the caller passed it and the percentage is 0.
    if (!hilo_ || !hilo_->Ocupado()) return;
    TMonitorProc& m = hilo_->Monitor();
    texto = Idioma3D.Texto(17);
    texto += "..";
    // The spacing identifies the layer being rebuilt; a texture order covers the whole chain and
    // shows none.
    if (!hilo_->Orden_Texturas() && hilo_->Capa()) texto << int(std::trunc(hilo_->Capa()->dx));
    porcentaje = m.Porcentaje();
    texto += " ";
    texto << int(std::trunc(porcentaje));
    texto += "% ";
    texto += m.Texto_Estado();
}

void TQuadsCapaTotal::Estadisticas(DString& texto, TEstadisticaTexturas& e)
{
    double memoria = 0;
    for (TQuadsCapa* c = this; c; c = c->hija) {
        memoria += c->Memoria();
        if (c->textura) c->textura->textura.Suma_Estadistica(e);
    }
    auto Linea = [&](const char* t, double v, const char* fin) {
        texto += t;
        texto << v;
        texto += fin;
    };
    // Counts are whole numbers.
    auto Cuenta = [&](const char* t, int n) {
        texto += t;
        texto << n;
        texto += "\r\n";
    };
    Cuenta(Idioma3D.Texto(30), Num_Capas());
    Cuenta(IdiomaRelieves.Texto(20), Num_Nodos());
    Cuenta(Idioma3D.Texto(31), e.cuenta);
    Cuenta(Idioma3D.Texto(32), e.residentes);
    Linea(Idioma3D.Texto(33), memoria / 1048576.0, " Mb\r\n");
    Linea(Idioma3D.Texto(34), e.bytes / 1048576.0, "Mb\r\n");
}

void TQuadsCapaTotal::Para_Thread()
{
    if (!hilo_) return;
    // The worker is told to finish before its object is destroyed.
    hilo_->Acabate();
    hilo_.reset();
}

void TQuadsCapaTotal::Vaciate()
{
    // This also runs from the destructor, where an escaping exception would end the program, so it
    // becomes a logged warning.
    try {
        valido = false;
        Para_Thread();
        TQuadsCapa::Vaciate();
    } catch (...) {
        CallbackWarnings().Aviso(7001, "Exception in TQuadsCapaTotal::Vaciate()", Aviso_Registro);
    }
}
