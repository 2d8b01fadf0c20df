/*
 * Builds, shades and paints a chain of nested terrain grids. A layer's grid is laid first
 * (Fija_Rejilla or Centra_Rejilla), then Crea_Quads samples an altitude and a normal for each
 * node, and Ajusta_Bordes ties a daughter's rim to its parent. Calcula_Colores turns the samples
 * into vertex colours and texture coordinates, which Pinta2 sends to OpenGL one strip of rows at a
 * time. Nodes lie row by row from the bottom left corner, so index = row * columnas + column, and
 * the code relies on this order throughout. The same nodes answer altitude queries, the finest
 * layer first.
 */
#include "view3d/Quads_capa.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Registra.h"
#include "coords/Proyeccion.h"
#include "data/Thread_block_elem.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "view3d/Idc_3d_coords.h"
#include "terrain/Relieves.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"
#include "view3d/Idc_opengl.h"
#include "view3d/Textura_coords.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Shared by all layers in the process, so Pinta2 reports a wrong node count four times in total
// and not at each repaint.
int errores_numero = 0;

// Rounded to the nearest integer, an exact half down.
int Redondeo_Abajo(double v)
{
    // 2.5 gives ceil(2.0) = 2, 2.6 gives ceil(2.1) = 3 and -2.5 gives ceil(-3.0) = -3.
    return int(std::ceil(v - 0.5));
}

double Milisegundos(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

// --- The strip cache and the grid ---

void TCacheDatosQuadLineStrip::Reserva(int k)
{
    // When the buffers do grow, the old vertices are lost, so a strip has to be filled after this
    // call and not before.
    if (k <= capacidad_) return;
    p.assign(size_t(k), vector3D(0, 0, 0));
    st.assign(size_t(k), vector2D(0, 0));
    colores.reset(new float[size_t(k)][3]);
    capacidad_ = k;
}

// The result is fractional, with row 0 at the bottom: with left = 1000 and dx = 50, x = 1125 falls
// at column 2.5. The spacing must not be zero; Interpola tests it before calling.
vector2D TQuadsCapaBase::XY_a_Celda(double x, double y) const
{
    return vector2D((x - extension.left) / dx, (y - extension.bottom) / dy);
}

vector2D TQuadsCapaBase::Celda_a_XY(double columna, double fila) const
{
    return vector2D(columna * dx + extension.left, fila * dy + extension.bottom);
}

// Null outside the grid, and also when the node list is shorter than columnas * filas, as after a
// cancelled build.
const TQuadCap* TQuadsCapaBase::Nodo(int columna, int fila) const
{
    // A negative column or row wraps round here, which does no harm because the index is used only
    // after the range tests below.
    const size_t i = size_t(fila) * size_t(columnas) + size_t(columna);
    if (columna < 0 || fila < 0 || columna >= columnas || fila >= filas || i >= nodos.size()) return nullptr;
    return &nodos[i];
}

double TQuadsCapaBase::Memoria() const
{
    return double(cache.Capacidad()) * 88 + double(nodos.size()) * 92;
}

// The indices are not checked here: the caller must keep r + 1 below filas, a and b within the
// columns, and the node list complete.
void TQuadsCapaBase::Pinta_Strip(IDCOpenGL& gl, int r, int a, int b, int modo, const TTexturaCoords* t)
{
    if (b < a) return;
    // Two vertices per column, lower row first: columns 0 to 3 give 8 vertices, and column c of
    // row r + 1 sits at 2 * (c - a) + 1.
    const int k = 2 * (b - a + 1);
    cache.Reserva(k);
    for (int c = a; c <= b; ++c) {
        for (int f = 0; f < 2; ++f) {
            const TQuadCap& q = nodos[size_t(r + f) * size_t(columnas) + size_t(c)];
            const size_t i = size_t(2 * (c - a) + f);
            const vector2D xy = Celda_a_XY(c, r + f);
            // In the space view the position was computed beforehand by Pon_Globo; in the flat
            // view it is derived here, so a new factor_vertical takes effect at the next paint
            // without touching the nodes.
            cache.p[i] = globo ? q.globo : vector3D(xy.x, xy.y, q.altura * factor_vertical);
            cache.st[i] = q.st;
            cache.colores[i][0] = q.color[0];
            cache.colores[i][1] = q.color[1];
            cache.colores[i][2] = q.color[2];
        }
    }
    // Modes 4 and 5 are composed of two passes: the surface as mode 2 or 0, then the same vertices
    // again in colour 0 with drawing mode 3, without texture or vertex colours.
    const int dibujo = modo == 4 ? 2 : modo == 5 ? 0 : modo;
    const TTexturaIG* tex = t && t->textura.Creada() ? &t->textura : nullptr;
    gl.Quad_Strip_Textura_Fst(k, cache.p.data(), cache.st.data(), tex, dibujo, cache.colores.get());
    if (modo == 4 || modo == 5) {
        gl.SetColor(0);
        gl.Quad_Strip_Textura_Fst(k, cache.p.data(), nullptr, nullptr, 3, nullptr);
    }
}

// --- A layer ---

TQuadsCapa::TQuadsCapa(TQuadsCapa* padre_, const TProyeccion* proyeccion_) : padre(padre_), proyeccion(proyeccion_)
{
    if (proyeccion) factor_vertical = proyeccion->factor_vertical;
    // A daughter shares its parent's hooks, so one set of callbacks serves the whole chain; only a
    // layer without a parent creates a new set. It also starts with the parent's n, which
    // Crea_Hija may replace.
    if (padre) {
        globo = padre->globo;
        callbacks = padre->callbacks;
        Copia_Base(*padre);
        n = padre->n;
    } else {
        callbacks = std::make_shared<TCallbacksCapa>();
    }
}

TQuadsCapa::~TQuadsCapa()
{
    TQuadsCapa::Vaciate();
}

int TQuadsCapa::Num_Nodos() const
{
    return columnas * filas + (hija ? hija->Num_Nodos() : 0);
}

// Frees the nodes, textures, pending copy and owned daughter. The spacing, n and the extent are
// kept, but columnas and filas become 0, so the grid must be laid again before Crea_Quads can
// produce nodes.
void TQuadsCapa::Vaciate()
{
    valido = false;
    regenerada = false;
    // The copy's link to a daughter is a plain pointer that owns nothing; it is cut before the
    // copy is destroyed.
    if (capa_regen) capa_regen->hija = nullptr;
    capa_regen.reset();
    hija = nullptr;
    hija_propia.reset();
    textura.reset();
    textura_repuesto.reset();
    columnas = filas = 0;
    nodos.clear();
    nodos.shrink_to_fit();
}

void TQuadsCapa::Pon_Nombre()
{
    nombre = "";
    nombre << dx;
    nombre += "-";
    nombre << n;
}

// Lays the grid around a centre without sampling anything. A count of zero or less keeps the
// present n, or takes 61 if there is none yet.
void TQuadsCapa::Fija_Rejilla(const vector2D& centro, double sx, double sy, int n_nodos)
{
    if (n_nodos <= 0) n_nodos = n > 0 ? n : 61;
    dx = sx;
    dy = sy;
    n = n_nodos;
    // Below 3 nodes per side the spacing and n are already stored, but the extent, columnas and
    // filas stay as they were.
    if (n < 3) return;
    columnas = filas = n;
    const int m = n / 2;
    // With n = 61 and dx = 50, m is 30 and the extent reaches 1500 to each side: 60 cells between
    // 61 nodes.
    extension = TRectDouble(centro.x - m * dx, centro.x + m * dx, centro.y + m * dy, centro.y - m * dy);
    const double w = extension.right - extension.left, h = extension.top - extension.bottom;
    // The inner rectangle is half as wide and half as high as the extent. Necesita_Regenerar
    // compares the view with it, so a quarter of the width is left as reserve on each side.
    interior = TRectDouble(centro.x - w / 4, centro.x + w / 4, centro.y + h / 4, centro.y - h / 4);
    Pon_Nombre();
}

// The grid must have been laid before. On failure or cancellation it returns false with the node
// list possibly incomplete and does not change valido; painting, rim fitting and colouring compare
// the list's size with the grid for this reason.
bool TQuadsCapa::Crea_Quads(TDatos_ZarvoGPS& documento, IDCOpenGL* gl, bool con_textura, bool crea_gl,
                            DString* depura, TMonitorProc* monitor, DString& error)
{
    const auto t0 = std::chrono::steady_clock::now();
    try {
        nodos.clear();
        TMonitorProc propio;
        // A local monitor stands in when the caller gives none, so the rest needs no null tests.
        // The total of 1000 is split into 500 for the nodes and 500 for the texture.
        if (!monitor) monitor = &propio;
        monitor->Pon_Total(1000);
        monitor->Texto = "quads..";
        auto* relieves = dynamic_cast<TRelieves*>(documento.Relieves.get());
        {
            TMonitorProcHijo hijo(monitor, 500);
            hijo.Pon_Total(filas);
            try {
                nodos.reserve(size_t(columnas) * size_t(filas));
            } catch (const std::bad_alloc&) {
                error = "Memory Error creating the poligons";
                return false;
            }
            // The set of models is read under its reader hold; its order (finest
            // first) is kept by the set itself.
            TThreadBlockElem hold(relieves, false);
            const int num = relieves ? relieves->Num() : 0;
            for (int r = 0; r < filas; ++r) {
                for (int c = 0; c < columnas; ++c) {
                    const vector2D xy = Celda_a_XY(c, r);
                    TQuadCap q;
                    TPuntoCoord coord;
                    // If the point cannot be converted to coordinates the node keeps altitude 0
                    // and an upright normal. It is still appended below, since a skipped node
                    // would shift the index of all those after it.
                    if (proyeccion && proyeccion->Proy_a_Coord(vector3D(xy.x, xy.y, 0), coord, -1)) {
                        for (int i = 0; i < num; ++i) {
                            TRelieve* rel = relieves->Elem(i);
                            Tdem* dem = rel ? rel->Dem() : nullptr;
                            if (!dem) continue;
                            TThreadBlockElem hold_rel(rel, false);
                            vector3D normal;
                            double h = -9999;
                            // -9999 means no altitude here. The first model that gives a greater
                            // value wins and the search stops, so the order of the set decides
                            // which model is used.
                            if (dem->Altura_Normal(coord, proyeccion, normal, h, 0, dx, dy, -9999) && h > -9999) {
                                q.altura = float(h);
                                q.normal = normal;
                                break;
                            }
                        }
                        // Runs after the search because the globe position depends on the altitude
                        // just found; without any model it uses altitude 0.
                        Pon_Globo(q, coord);
                    }
                    nodos.push_back(q);
                }
                hijo.Avanza();
                // Cancellation is looked at once per row, so a cancelled build ends at a row
                // boundary.
                if (monitor->Cancelado()) {
                    error = IdiomaGPS.Texto(81);
                    return false;
                }
            }
        }
        const double tg = Milisegundos(t0);
        if (con_textura) {
            monitor->Texto = "texts..";
            TMonitorProcHijo hijo(monitor, 500);
            // A texture failure is reported inside and does not make the build fail: the layer
            // becomes valid with its relief alone.
            Regenera_Textura(documento, gl, crea_gl, &hijo, nullptr);
        }
        // tg is the time in milliseconds spent on the nodes, th the time since then, which is
        // mostly the texture.
        if (depura) {
            *depura += "tg=";
            *depura << int(tg);
            *depura += "\r\nth=";
            *depura << int(Milisegundos(t0) - tg);
            *depura += "\r\n";
        }
        // Set last, because Pinta, Altura and the parent's hole all take this flag as permission
        // to use the layer.
        valido = true;
        return true;
    } catch (...) {
        error = "Exception Error creating the poligons";
        return false;
    }
}

// With the reference's left edge at 0 and dx = 100, x = 1240 becomes column 12.4, then 12, then
// 1200; 1250 is an exact half and also goes to 1200. Without a usable reference the centre comes
// back unchanged.
vector2D TQuadsCapa::Centro_Ajustado(const vector2D& centro, const TQuadsCapa* referencia) const
{
    if (!referencia) referencia = padre;
    if (!referencia || referencia->dx <= 0) return centro;
    const vector2D g = referencia->XY_a_Celda(centro.x, centro.y);
    return referencia->Celda_a_XY(Redondeo_Abajo(g.x), Redondeo_Abajo(g.y));
}

// dx, dy and n must already be set on this layer. A layer without a parent is finished after the
// snap.
void TQuadsCapa::Centra_Rejilla(const vector2D& centro, const TQuadsCapa* referencia)
{
    Fija_Rejilla(Centro_Ajustado(centro, referencia), dx, dy, n);
    if (!padre) return;
    // The corners move onto the parent's nodes that cover them.
    Numeros_rectSig();
    const vector2D p0 = padre->Celda_a_XY(rect_sig[0], rect_sig[1]), p1 = padre->Celda_a_XY(rect_sig[2], rect_sig[3]);
    extension = TRectDouble(p0.x, p1.x, p1.y, p0.y);
    Comprueba_rectSig();
    const vector2D m((extension.left + extension.right) / 2, (extension.top + extension.bottom) / 2);
    const double w = extension.right - extension.left, h = extension.top - extension.bottom;
    // The corners may have moved, so the inner rectangle laid by Fija_Rejilla is replaced by one
    // centred on the new extent.
    interior = TRectDouble(m.x - w / 4, m.x + w / 4, m.y + h / 4, m.y - h / 4);
}

void TQuadsCapa::Numeros_rectSig()
{
    const vector2D a = padre->XY_a_Celda(extension.left, extension.bottom);
    const vector2D b = padre->XY_a_Celda(extension.right, extension.top);
    // The limits 1 and n - 2 keep at least one ring of the parent's cells around the hole: with n
    // = 61 the columns stay between 1 and 59.
    rect_sig[0] = std::max(1, Redondeo_Abajo(a.x));
    rect_sig[1] = std::max(1, Redondeo_Abajo(a.y));
    rect_sig[2] = std::min(padre->n - 2, Redondeo_Abajo(b.x));
    rect_sig[3] = std::min(padre->n - 2, Redondeo_Abajo(b.y));
}

// A layer lying wholly beside its parent can still give columns out of range after the limits.
// Both columns are then set to 0, and Pinta2 draws the parent's rows complete: its left strip
// shrinks to one column and its right strip starts at column 0.
void TQuadsCapa::Comprueba_rectSig()
{
    if (rect_sig[0] < 0 || rect_sig[0] >= padre->columnas || rect_sig[2] < 0 || rect_sig[2] >= padre->columnas) {
        Reporta_Error("hija->rectSigCapa2, error!");
        rect_sig[0] = rect_sig[2] = 0;
    }
}

void TQuadsCapa::Calcula_rectSigCapa2()
{
    if (!padre) return;
    Numeros_rectSig();
    Comprueba_rectSig();
}

// Gives the rim nodes the parent's altitude and normal, so the finer edge follows the coarser
// surface and no gaps open between the layers. It needs the complete nodes of both; the corners
// are visited twice with the same result.
void TQuadsCapa::Ajusta_Bordes(const TQuadsCapa& p)
{
    if (int(nodos.size()) < columnas * filas) return;
    auto Ajusta = [&](int c, int r) {
        const vector2D xy = Celda_a_XY(c, r);
        TQuadCap& q = nodos[size_t(r) * size_t(columnas) + size_t(c)];
        vector3D normal;
        // A ground altitude of -1 is possible, so the default alone does not prove a miss;
        // Interpola also returns a zero normal outside the grid, and the test below asks for both.
        const double h = p.Interpola(xy.x, xy.y, normal, -1.0, 0);
        // Where the parent does not reach (the layer was left beside it) the node
        // keeps its own sample.
        if (h < -0.5 && normal.Modulo() == 0) return;
        q.altura = float(h);
        q.normal = normal;
        // Must follow the new altitude, from which the globe position is computed.
        Pon_Globo(q, c, r);
    };
    for (int r = 0; r < filas; ++r) {
        Ajusta(0, r);
        Ajusta(columnas - 1, r);
    }
    for (int c = 0; c < columnas; ++c) {
        Ajusta(c, 0);
        Ajusta(c, filas - 1);
    }
}

void TQuadsCapa::Pon_Globo(TQuadCap& q, const TPuntoCoord& c) const
{
    if (globo) Posicion_Con_Altitud(*globo, c, q.altura, q.globo);
}

void TQuadsCapa::Pon_Globo(TQuadCap& q, int columna, int fila) const
{
    if (!globo || !proyeccion) return;
    const vector2D xy = Celda_a_XY(columna, fila);
    TPuntoCoord c;
    if (proyeccion->Proy_a_Coord(vector3D(xy.x, xy.y, 0), c, -1)) Pon_Globo(q, c);
}

void TQuadsCapa::Recalcula_Globo()
{
    // An incomplete layer is skipped, but the daughter is still visited.
    if (int(nodos.size()) >= columnas * filas)
        for (int r = 0; r < filas; ++r)
            for (int c = 0; c < columnas; ++c) Pon_Globo(nodos[size_t(r) * size_t(columnas) + size_t(c)], c, r);
    if (hija) hija->Recalcula_Globo();
}

double TQuadsCapa::Interpola(double x, double y, vector3D& normal, double defecto, int modo) const
{
    // Cleared first, so that each early return leaves the zero normal by which Ajusta_Bordes
    // recognises a miss.
    normal = vector3D(0, 0, 0);
    if (dx <= 0 || dy <= 0) return defecto;
    const vector2D g = XY_a_Celda(x, y);
    // The last column and row are excluded because the cell needs a node to the right and one
    // above. Written as a negation, the test also rejects NaN.
    if (!(g.x >= 0 && g.x < columnas - 1 && g.y >= 0 && g.y < filas - 1)) return defecto;
    const int i0 = int(g.x), j0 = int(g.y);
    // The corners run round the cell: lower left, lower right, upper right, upper left. wa and va
    // are the weights towards the right and the top.
    const TQuadCap *c0 = Nodo(i0, j0), *c1 = Nodo(i0 + 1, j0), *c2 = Nodo(i0 + 1, j0 + 1), *c3 = Nodo(i0, j0 + 1);
    if (!c0 || !c1 || !c2 || !c3) return defecto;
    const double wa = g.x - i0, wb = 1 - wa, va = g.y - j0, vb = 1 - va;
    const double z0 = c0->altura, z1 = c1->altura, z2 = c2->altura, z3 = c3->altura;
    const double abajo = z1 * wa + z0 * wb, arriba = z2 * wa + z3 * wb;
    const double bilineal = arriba * va + abajo * vb;
    // The blended normal is not brought back to unit length.
    normal = (c1->normal * wa + c0->normal * wb) * vb + (c2->normal * wa + c3->normal * wb) * va;
    if (modo != 3) return bilineal;
    const double izquierda = z3 * va + z0 * vb, derecha = z2 * va + z1 * vb;
    // d1 splits the cell along the diagonal c0-c2 and d2 along c1-c3, each taking the plane of the
    // triangle that holds the point. With corners 0, 10, 0, 10 the middle gives d1 = 5 + 5 - 10 =
    // 0 and d2 = 5 + 5 - 0 = 10, so the result is 10 where the bilinear value is 5. The higher
    // plane is at or above the surface whichever way the quad is split.
    const double d1 = va <= wa ? derecha + abajo - z1 : izquierda + arriba - z3;
    const double d2 = wb <= va ? derecha + arriba - z2 : izquierda + abajo - z0;
    return std::max(d1, d2);
}

double TQuadsCapa::Altura(const TPuntoCoord& c, double defecto) const
{
    if (hija && hija->valido) {
        const double h = hija->Altura(c, defecto);
        // Anything below defecto + 1 counts as a miss in the daughter, and this layer answers
        // instead. The default should therefore lie well below real altitudes: with -9999, an
        // altitude of 350 is returned at once.
        if (!(h < defecto + 1.0)) return h;
    }
    vector3D p, normal;
    if (!proyeccion || !proyeccion->Coord_a_Proy(c, p, -1)) return defecto;
    return Interpola(p.x, p.y, normal, defecto, 3);
}

void TQuadsCapa::Calcula_Colores(IDCOpenGL* gl, bool recursivo)
{
    // The daughter goes first, before the size test, so an incomplete layer does not stop the
    // colouring of those below it.
    if (recursivo && hija) hija->Calcula_Colores(gl, true);
    if (int(nodos.size()) < columnas * filas - 1) return;
    const int modo = int(ConfigGPS->Modo_Render_3D.Valor());
    // Mode 1 colours by altitude, modes 2 and 4 use the configured surface colour, and the others
    // start from white. Lighting then alters that colour, so a change of mode, lights or altitudes
    // needs this method again before painting.
    const TColorIG base = modo == 2 || modo == 4 ? TColorIG(ConfigGPS->Surface_3D_Color.Valor()) : TColorIG(0xFFFFFF);
    const bool luces = ConfigGPS->luces_activadas.Valor();
    const bool con_textura = textura && textura->Georreferenciada() && textura->textura.Creada();
    for (int r = 0; r < filas; ++r) {
        for (int c = 0; c < columnas; ++c) {
            TQuadCap& q = nodos[size_t(r) * size_t(columnas) + size_t(c)];
            TColorIG color = modo == 1 ? colores.Retorna_Color(q.altura) : base;
            if (luces && gl) gl->Color_Iluminado(color, q.normal, false);
            q.color[0] = float(color.Rojo()) / 256;
            q.color[1] = float(color.Verde()) / 256;
            q.color[2] = float(color.Azul()) / 256;
            if (con_textura) {
                double s = 0, t = 0;
                // A node without a texture position keeps its previous one.
                if (textura->Coord_Textura(Celda_a_XY(c, r), s, t)) q.st = vector2D(s, t);
            }
        }
    }
}

// Errors and exceptions end in Reporta_Error and are not passed on, so the caller cannot tell from
// this call whether a texture was made.
void TQuadsCapa::Regenera_Textura(TDatos_ZarvoGPS& documento, IDCOpenGL* gl, bool crea_gl, TMonitorProc* monitor,
                                  DString* depura)
{
    try {
        if (!textura) textura = std::make_unique<TTexturaCoords>();
        DString error;
        if (!proyeccion) return;
        if (!Crea_Textura_Chart(gl, *textura, extension, crea_gl, documento, *proyeccion, monitor, error, depura))
            Reporta_Error(error);
    } catch (...) {
        Reporta_Error("Regenera::Pinta2 catch(...)");
    }
}

void TQuadsCapa::Pinta(IDCOpenGL& gl)
{
    // Only the head of the chain adopts finished copies, and it does so before anything is drawn,
    // so no layer is replaced between the parent's painting and the daughter's.
    if (!padre && regenerada.load(std::memory_order_acquire)) {
        Valida_CapaRegen(gl);
        regenerada.store(false, std::memory_order_release);
    }
    // Stops the descent too: the daughters of an invalid or inactive layer are not painted.
    if (!valido || !activa) return;
    Pinta2(gl);
    if (hija) hija->Pinta(gl);
}

void TQuadsCapa::Pinta2(IDCOpenGL& gl)
{
    const int modo = int(ConfigGPS->Modo_Render_3D.Valor());
    const TTexturaCoords* t = modo >= 1 && modo <= 4 ? nullptr : textura.get();
    if (int(nodos.size()) < columnas * filas) {
        if (errores_numero++ < 4) Reporta_Error("Error TQuadsCapa::Pinta2, quads.Numero equivocado ");
        return;
    }
    if (t && t->textura.Creada()) gl.Activa_Textura(t->textura);
    // The same conditions under which the daughter will paint itself; a hole cut without them
    // would stay empty.
    const bool hueco = hija && hija->valido && hija->activa;
    for (int r = 0; r + 1 < filas; ++r) {
        // Strip r covers rows r to r + 1, hence the - 1. With rect_sig = {10, 12, 20, 22}, strips
        // 12 to 21 are drawn in two parts, columns 0 to 10 and 20 to the last, and the others
        // whole.
        if (hueco && r >= hija->rect_sig[1] && r <= hija->rect_sig[3] - 1) {
            Pinta_Strip(gl, r, 0, hija->rect_sig[0], modo, t);
            Pinta_Strip(gl, r, hija->rect_sig[2], columnas - 1, modo, t);
        } else {
            Pinta_Strip(gl, r, 0, columnas - 1, modo, t);
        }
    }
    if (t && t->textura.Creada()) gl.Desactiva_Textura(t->textura);
}

// Creates the daughter if there is none, then places and samples it. A negative spacing reuses
// that of the existing daughter; refusals over the spacing return false without an error text.
bool TQuadsCapa::Crea_Hija(const vector2D& centro, TDatos_ZarvoGPS& documento, IDCOpenGL* gl, DString& error,
                           double sx, double sy, int n_nodos, bool con_textura, bool crea_gl, TMonitorProc* monitor)
{
    if (sx < 0 && hija) sx = hija->dx;
    if (sy < 0 && hija) sy = hija->dy;
    if (sx <= 0 || sy <= 0) return false;
    const double rx = dx / sx, ry = dy / sy;
    // The parent's spacing must be a whole multiple of the daughter's, so that the parent's nodes
    // fall on daughter nodes: 200 over 50 is accepted, 200 over 60 = 3.33 is refused.
    if (std::abs(rx - std::round(rx)) > 0.0001 || std::abs(ry - std::round(ry)) > 0.0001) return false;
    if (!hija) {
        hija_propia = std::make_unique<TQuadsCapa>(this, proyeccion);
        hija = hija_propia.get();
        if (n_nodos > 0) hija->n = n_nodos;
    }
    hija->dx = sx;
    hija->dy = sy;
    // If a pending copy exists the build goes into it, and the nodes of the daughter on display
    // stay untouched.
    TQuadsCapa& destino = hija->capa_regen ? *hija->capa_regen : *hija;
    destino.Centra_Rejilla(centro, this);
    if (!destino.Crea_Quads(documento, gl, con_textura, crea_gl, nullptr, monitor, error)) return false;
    // Comes after the sampling, which would otherwise overwrite the fitted rim.
    destino.Ajusta_Bordes(*this);
    return true;
}

void TQuadsCapa::Reporta_Error(const DString& texto)
{
    // The head keeps the last report, with the reporting layer's name.
    DString t = nombre;
    t += " ";
    t += texto;
    t += " ";
    TQuadsCapa* cabeza = Cabeza();
    cabeza->error_texto = t;
    if (callbacks && callbacks->reporte) callbacks->reporte(t);
    else RegistroGPS().Escribe(texto.c_str(), true);
}

bool TQuadsCapa::Dentro_Rect_Interior(const vector2D& p, double margen) const
{
    if (margen < 0.01) return interior.Contiene(p);
    // Testing two opposite corners is enough to know that the whole square of half side margen
    // around p lies inside.
    return interior.Contiene(p - vector2D(margen, margen)) && interior.Contiene(p + vector2D(margen, margen));
}

TQuadsCapa* TQuadsCapa::Ultima_Capa()
{
    TQuadsCapa* c = this;
    while (c->hija) c = c->hija;
    return c;
}

TQuadsCapa* TQuadsCapa::Cabeza()
{
    TQuadsCapa* c = this;
    while (c->padre) c = c->padre;
    return c;
}

// Returns true when the layer should be rebuilt around centro. bloqueado works both ways: true on
// entry, it skips the inner rectangle test; it is set to true when the new place does not fit in
// the parent.
bool TQuadsCapa::Necesita_Regenerar(const TGeometriaVista3D& g, vector2D& centro, bool& bloqueado)
{
    const double w = columnas * dx;
    if (g.distancia > w) {
        // Seen from farther away than its own width a daughter is switched off, and its parent
        // closes the hole. The first layer stays active at any distance.
        if (padre) activa = false;
        return false;
    }
    activa = true;
    const double paso = std::min(g.media_anchura, w / 4);
    const vector2D p1 = g.centro + g.adelante * paso;
    if (!bloqueado && Dentro_Rect_Interior(p1, 0)) return false;
    // The new centre lies ahead of the view, halfway between paso and a quarter of the width: with
    // w = 3000 and media_anchura = 300 it moves (300 + 750) / 2 = 525 forward.
    centro = g.centro + g.adelante * ((paso + w / 4) / 2);
    // A rebuild that the snapping to the grid would put back where the layer lies
    // changes nothing: it is not ordered (it would be ordered again for ever).
    const vector2D ahora((extension.left + extension.right) / 2, (extension.top + extension.bottom) / 2);
    // The first layer snaps to its own grid and a daughter to its parent's, as a null reference
    // means the parent.
    const vector2D nuevo = Centro_Ajustado(centro, padre ? nullptr : this);
    if (std::abs(nuevo.x - ahora.x) < 0.01 * dx && std::abs(nuevo.y - ahora.y) < 0.01 * dy) return false;
    if (!padre) return true;
    const vector2D m(w / 4, w / 4);
    // The half-width square around the new centre must fit in the parent's inner rectangle.
    // Otherwise no rebuild is asked for here, and bloqueado tells the caller that the parent
    // stands in the way.
    if (padre->interior.Contiene(centro - m) && padre->interior.Contiene(centro + m)) return true;
    bloqueado = true;
    return false;
}
