// Drawing a fast vector map: the level of the view's scale, the cells under the view
// and the reprojection of each; and the queries at a point: the element under it,
// the road and address, named points near it.

#include "maps/vector/Mapa_vectorial_fast.h"

#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Transformacion_puntos.h"
#include "drawing/Idc_coord.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells of one level drawn at most per view.
constexpr int Max_Celdas_Vista = 100;

// This is the datum of the whole program and not of the map, so the code below asks for it at each
// use and compares it with the map's.
int Datum_Configurado()
{
    return Lista_Datums().Indice_Actual();
}

// A plane point of one projection and datum into another.
bool Cambia_Proyeccion_Punto(vector2D& p, const TProyeccion& origen, int datum_origen, const TProyeccion& destino,
                             int datum_destino)
{
    // The point goes through longitude and latitude and is replaced in place. If the first step
    // fails the second is not tried and p keeps its value.
    TPuntoCoord c;
    return origen.XY_a_Coord(p, c, datum_origen) && destino.Coord_a_XY(c, p, datum_destino);
}

bool Misma_Vista(IDCcoord& dc, const TMapaVectorialFast& mapa)
{
    // A view without a projection counts as different. The datum has to match as well, since equal
    // projections on two datums put the same place at different plane points.
    const TProyeccion* vista = dc.Retorna_Proyeccion();
    return vista && Datum_Configurado() == mapa.datum && vista->Igual(mapa.proyeccion);
}

// The map point of a position on the working datum; false when it does not project.
bool Punto_Mapa(const TMapaVectorialFast& mapa, const TPuntoCoord& c, vector2D& p)
{
    return mapa.proyeccion.Coord_a_XY(c, p, mapa.datum);
}

} // namespace

int32_t Id_Con_Signo(uint32_t id)
{
    // Only the low 24 bits count, read as a signed number: shifting left drops the top byte and
    // the arithmetic shift back copies the sign. 0x000005 stays 5 and 0xFFFFFF becomes -1.
    return int32_t(id << 8) >> 8;
}

TCambiosProyDatumPintarMPVF::~TCambiosProyDatumPintarMPVF()
{
    // The matrix is taken off only if Prepara put it on, so the matrix stack stays balanced on
    // every return path of the drawing code.
    if (pushed_) dc_->Pop_Matriz();
}

// Makes the view accept the map's plane coordinates by pushing a matrix that approximates the
// change of projection within one cell. True without a push means that both planes are already the
// same; false means that the cell must not be drawn.
bool TCambiosProyDatumPintarMPVF::Prepara(IDCcoord& dc, const TProyeccion& proyeccion, int datum,
                                          TCeldaMapaVectFast& celda, const TRectDouble& rect)
{
    const TProyeccion* vista = dc.Retorna_Proyeccion();
    if (!vista) return false;
    const int configurado = Datum_Configurado();
    if (configurado == datum && vista->Igual(proyeccion)) return true;
    TMatriz3 m;
    {
        // The matrix is shared by every thread that draws the cell.
        TCriticalSectionULXEntra cierre(&Cache_Celdas_MPVF().seccion);
        // The cell keeps the matrix of the last view projection and datum, so the fit is repeated
        // only when one of them changes.
        if (celda.proyeccion_reproyeccion != vista || celda.datum_reproyeccion != configurado) {
            // Three corners are enough for an affine matrix: it has six unknowns and each corner
            // gives two equations.
            vector2D origen[3] = {{rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top}};
            vector2D destino[3];
            for (int i = 0; i < 3; i++) {
                destino[i] = origen[i];
                if (!Cambia_Proyeccion_Punto(destino[i], proyeccion, datum, *vista, configurado)) return false;
            }
            TFilasTransformacion filas;
            if (!Calcula_Transformacion_Puntos(3, origen, destino, true, filas) || filas.Num() < 2) return false;
            TMatriz3 nueva;
            nueva.Pon_Fila(0, filas.Elem(0));
            nueva.Pon_Fila(1, filas.Elem(1));
            nueva.Pon_Fila(2, vector3D(0, 0, 1));
            // The matrix and the two values that identify it are replaced together and only after
            // a good fit, so a failure above leaves the earlier set consistent.
            celda.matriz_reproyeccion = nueva;
            celda.proyeccion_reproyeccion = vista;
            celda.datum_reproyeccion = configurado;
        }
        // A copy is taken under the lock, so the push can be done outside it while another thread
        // replaces the cell's matrix.
        m = celda.matriz_reproyeccion;
    }
    if (!dc.Push_Matriz(m, false, true)) return false;
    dc_ = &dc;
    pushed_ = true;
    return true;
}

int TCeldaMapaVectFast::Busca_Polilinea(int32_t id, int desde) const
{
    // Passing the last index found plus one as desde continues the search over elements that share
    // an id. A negative start counts as 0.
    for (int i = std::max(desde, 0); i < geometria.Num_Polilineas(); i++)
        if (Id_Con_Signo(geometria.Polilinea(i).id_elemento) == id) return i;
    return -1;
}

void TCeldaMapaVectFast::Pinta(IDCcoord& dc, const TRect& pantalla, const TRectDouble& visible,
                               TMapaVectorialFast& mapa, int pasada)
{
    if (geometria.Num_Puntos() == 0) return;
    TCambiosProyDatumPintarMPVF cambio;
    const TRectDouble rect = geometria.rectangulo;
    if (!cambio.Prepara(dc, mapa.proyeccion, mapa.datum, *this, rect)) return;
    // The row stays 0 when the view is not in perspective, or when no corner converts. In
    // perspective the scale changes from row to row, so a row typical of the cell is needed.
    int fila = 0;
    if (dc.proyectivo) {
        // The mean screen row of the cell's corners that convert.
        const vector2D esquinas[4] = {
            {rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top}, {rect.left, rect.top}};
        double suma = 0;
        int n = 0;
        for (const vector2D& e : esquinas) {
            vector2D s;
            if (dc.Mundo_a_Pixel(e, s)) {
                suma += s.y;
                n++;
            }
        }
        if (n > 0) fila = int(suma / n);
    }
    const double pixels_metro = dc.Pixels_Metro_Fila(fila);
    // The geometry receives metres per pixel, the inverse of this value; a scale near zero would
    // make it huge or infinite, so the cell is skipped.
    if (pixels_metro >= 0.0000001)
        geometria.Pinta(dc, pantalla, visible, pasada, dc.modo_pinta_charts, 1.0 / pixels_metro, mapa.pagina_codigos);
}

// Finds the box of the view in the map's plane, turns it into a range of cells and draws them.
// False tells the map's Pinta to try the following level, so it does not have to mean an error.
bool TCapaVectorialFast::Pinta(IDCcoord& dc)
{
    DString error;
    if (!Lee_Cabecera(error) || !dc.Retorna_Proyeccion()) return false;
    const TRect pantalla = dc.GetRect();
    const TPointIG esquinas[4] = {{pantalla.left, pantalla.top},
                                  {pantalla.right, pantalla.top},
                                  {pantalla.right, pantalla.bottom},
                                  {pantalla.left, pantalla.bottom}};
    const bool misma = Misma_Vista(dc, *mapa);
    TRectDouble visible;
    bool primero = true;
    for (const TPointIG& e : esquinas) {
        vector2D w;
        if (!dc.Pixel_a_Mundo(e, w)) continue;
        // A reprojected view takes all four corners into the map's plane, so that a
        // rotated or curved frame still covers the view.
        if (!misma && !Cambia_Proyeccion_Punto(w, *dc.Retorna_Proyeccion(), Datum_Configurado(), mapa->proyeccion,
                                               mapa->datum))
            continue;
        // The first corner that converts starts the box. Growing a default rectangle instead could
        // bring in points that are not in the view.
        if (primero)
            visible = TRectDouble(w.x, w.x, w.y, w.y);
        else
            visible.Anyadir_Punto(w.x, w.y);
        primero = false;
    }
    if (primero) return false;
    const auto rango = [](double a, double b, double minimo, double maximo, int n, int& i0, int& i1) {
        // Turns an interval into the first and last cell. With limits 0 to 1000 and 10 columns, a
        // view from 250 to 420 gives columns 2 to 4. Values beyond the limits are clamped to the
        // border cells, and limits without extent give cell 0.
        const double k = std::abs(maximo - minimo) < 1e-12 ? 0 : n / (maximo - minimo);
        i0 = int(std::clamp((a - minimo) * k, 0.0, double(n - 1)));
        i1 = int(std::clamp((b - minimo) * k, 0.0, double(n - 1)));
    };
    int c0, c1, r0, r1;
    rango(visible.left, visible.right, limites.left, limites.right, columnas, c0, c1);
    rango(visible.bottom, visible.top, limites.bottom, limites.top, filas, r0, r1);
    // Ten by ten cells are still drawn; eleven by ten are refused and the level draws nothing.
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > Max_Celdas_Vista) return false;
    int dibujadas = 0;
    const int pasadas = dc.modo_pinta_charts == 1 ? 1 : 2;
    TCacheCeldas_MPVF& cache = Cache_Celdas_MPVF();
    // The pass is the outer loop, so the first pass of every cell is finished before the second
    // begins, and a neighbour's first pass cannot cover it.
    for (int pasada = 0; pasada < pasadas; pasada++)
        for (int r = r0; r <= r1; r++)
            for (int c = c0; c <= c1; c++) {
                // The pin lives for one turn of the loop, which holds the cell while it is drawn
                // and lets it go right after.
                TBlockerCelda pin;
                // Quick drawing takes what the cache already has and does not wait for the file.
                TCeldaMapaVectFast* celda = dc.dibujo_rapido ? cache.Busca(this, r, c, pin)
                                                             : cache.Busca_o_Lee(mapa->fichero_datos, this, r, c, pin);
                if (!celda) continue;
                dibujadas++;
                celda->Pinta(dc, pantalla, visible, *mapa, pasada);
            }
    // Full drawing counts as done even if no cell was found. Quick drawing with nothing cached
    // returns false, so that another level with cached cells can fill the view.
    return !dc.dibujo_rapido || dibujadas > 0;
}

TCapaVectorialFast* TMapaVectorialFast::Nivel_Escala(double valor)
{
    for (int i = 0; i < niveles.Num(); i++) {
        TCapaVectorialFast& n = niveles.Elem(i);
        // With thresholds 10, 50 and 200, a value of 30 picks the second level and 300 picks the
        // last. A threshold of practically zero accepts any value. The result is null only for a
        // map without levels.
        if (n.umbral < 0.00001 || n.umbral > valor || i == niveles.Num() - 1) return &n;
    }
    return nullptr;
}

void TMapaVectorialFast::Pinta(IDCcoord& dc)
{
    const double valor = dc.Retorna_Escala();
    for (int i = 0; i < niveles.Num(); i++) {
        TCapaVectorialFast& n = niveles.Elem(i);
        // Same choice as Nivel_Escala, but the search goes on when a level refuses to draw: with
        // thresholds 10, 50, 200 and a value of 30, the third is tried if the second returns
        // false.
        if ((n.umbral < 0.00001 || n.umbral > valor || i == niveles.Num() - 1) && n.Pinta(dc)) return;
    }
}

// The cached cell of an element key and cell key, pinned; null when not cached.
static TCeldaMapaVectFast* Celda_De_Claves(TMapaVectorialFast& mapa, int64_t clave, int64_t clave_celda,
                                           TBlockerCelda& pin, int& indice)
{
    // The low byte is the position in niveles and the rest is the element's index: 1282 = 5 * 256
    // + 2 is element 5 of level 2. A low byte over 127 turns negative and is rejected.
    const int nivel = int8_t(clave & 0xFF);
    if (clave < 0 || nivel < 0 || nivel >= mapa.niveles.Num()) return nullptr;
    // The row is in the high part and the column in the low 16 bits: 196615 = 3 * 65536 + 7 is row
    // 3, column 7.
    const int fila = int(clave_celda / 65536), columna = int16_t(clave_celda & 0xFFFF);
    TCeldaMapaVectFast* celda = Cache_Celdas_MPVF().Busca(&mapa.niveles.Elem(nivel), fila, columna, pin);
    indice = int(clave / 256);
    if (!celda || indice >= celda->geometria.Num_Polilineas()) return nullptr;
    return celda;
}

void TMapaVectorialFast::Pinta(IDC& dc_base, int modo, int64_t sub1, int64_t sub2, void*)
{
    auto* dc = dynamic_cast<IDCcoord*>(&dc_base);
    // The keys are packed as Polilinea_Cercana packs them, and both at -1 mean that no element is
    // chosen.
    if (!dc || !(modo & 2) || (sub1 == -1 && sub2 == -1)) return;
    TBlockerCelda pin;
    int indice = 0;
    TCeldaMapaVectFast* celda = Celda_De_Claves(*this, sub1, sub2, pin, indice);
    if (!celda) return;
    TCambiosProyDatumPintarMPVF cambio;
    if (cambio.Prepara(*dc, proyeccion, datum, *celda, celda->geometria.rectangulo))
        celda->geometria.Pinta_Polilinea(*dc, indice, modo != 0, pagina_codigos);
}

// Gives the element's own name or, if it has none, that of its layer. The text is left empty when
// the cell is no longer in the cache.
void TMapaVectorialFast::Texto_Info(DString& texto, int sub1, int sub2, int)
{
    texto.Vacia();
    TBlockerCelda pin;
    int indice = 0;
    TCeldaMapaVectFast* celda = Celda_De_Claves(*this, sub1, sub2, pin, indice);
    if (!celda) return;
    const char* nombre = celda->geometria.Nombre(indice);
    if (nombre && *nombre) {
        texto = nombre;
        return;
    }
    if (TCapaPolilineas* capa = celda->geometria.Polilinea(indice).capa) capa->Retorna_Nombre(texto);
}

void TMapaVectorialFast::Polilinea_Cercana(const TPuntoCoord& c, TSeleccionVectorial& seleccion, double,
                                           double escala)
{
    vector2D p;
    TCapaVectorialFast* nivel = Nivel_Escala(escala);
    int columna = 0, fila = 0;
    if (!nivel || !Punto_Mapa(*this, c, p) || !nivel->Celda_De_XY(p.x, p.y, columna, fila)) return;
    // Hit tests never read the file: only cached cells answer.
    TBlockerCelda pin;
    TCeldaMapaVectFast* celda = Cache_Celdas_MPVF().Busca(nivel, fila, columna, pin);
    if (!celda) return;
    int indice = -1;
    double vertice = -1;
    celda->geometria.Busca_Polilinea_Cercana(p, indice, vertice, escala, false);
    // The index started at -1, so a search without result is recognised here and seleccion keeps
    // what it had.
    if (indice < 0) return;
    // Celda_De_Claves undoes this packing, so both must change together. The low byte is the
    // level's position in niveles, not its numero.
    seleccion.clave_elemento = indice * 256 + (niveles.Indice(nivel) & 0xFF);
    seleccion.clave_celda = fila * 65536 + columna;
    seleccion.vertice = seleccion.vertice2 = int32_t(vertice);
}

// The cell is read from the file if it is not cached. The caller owns the pin and has to keep it
// for as long as it uses the pointer.
TCeldaMapaVectFast* TMapaVectorialFast::Celda_Primer_Nivel(const TPuntoCoord& c, TBlockerCelda& pin)
{
    int columna = 0, fila = 0;
    if (niveles.Num() == 0 || !niveles.Elem(0).Celda_De_Coord(c, columna, fila)) return nullptr;
    return Cache_Celdas_MPVF().Busca_o_Lee(fichero_datos, &niveles.Elem(0), fila, columna, pin);
}

void TMapaVectorialFast::Puntos_Cercanos(const TPuntoCoord& c, int id_capa, VectorP<TGeoCode>& resultado)
{
    int columna = 0, fila = 0;
    if (niveles.Num() == 0 || !niveles.Elem(0).Celda_De_Coord(c, columna, fila)) return;
    TCapaVectorialFast* nivel = &niveles.Elem(0);
    VectorP<TGeoCode> encontrados{50, 50, true};
    // The eight cells around are searched too, because the nearest point may lie just across a
    // cell border. Points further than that are not found, however few there are.
    for (int r = fila - 1; r <= fila + 1; r++)
        for (int k = columna - 1; k <= columna + 1; k++) {
            TBlockerCelda pin;
            TCeldaMapaVectFast* celda = Cache_Celdas_MPVF().Busca_o_Lee(fichero_datos, nivel, r, k, pin);
            if (!celda) continue;
            const TDibVect& g = celda->geometria;
            for (int i = 0; i < g.Num_Polilineas(); i++) {
                const TPolilineaFast& linea = g.Polilinea(i);
                // A named point is an element with exactly one point; lines and areas of the same
                // layer are left out.
                if (!linea.capa || linea.num_puntos != 1 || !linea.capa->Pertenece_A_Capa(id_capa)) continue;
                auto geo = std::make_unique<TGeoCode>();
                if (!proyeccion.XY_a_Coord(g.Punto(linea.primer_punto), geo->position, datum)) continue;
                const char* nombre = g.Nombre(i);
                geo->place = nombre ? nombre : "";
                geo->distance = c.Distancia(geo->position, 1);
                encontrados.Inserta(geo.release());
            }
        }
    // Nearest first; equal distances keep their order.
    std::vector<TGeoCode*> orden;
    for (int i = 0; i < encontrados.Num(); i++) orden.push_back(&encontrados.Elem(i));
    std::stable_sort(orden.begin(), orden.end(),
                     [](const TGeoCode* a, const TGeoCode* b) { return a->distance < b->distance; });
    // The result receives new objects, at most the 50 nearest, which do not depend on the local
    // list.
    for (size_t i = 0; i < orden.size() && i < 50; i++) resultado.Inserta(new TGeoCode(*orden[i]));
}

bool TMapaVectorialFast::Busca_Lugar_Cercano(const TPuntoCoord& a, const TPuntoCoord& b, const DString& nombre,
                                             TPuntoCoord& punto)
{
    // Looks around the midpoint of a and b. The list comes sorted by distance, so the first exact
    // match of the name is the closest one; a place beyond the 50 nearest is not seen.
    const TPuntoCoord centro((a.longitud + b.longitud) / 2, (a.latitud + b.latitud) / 2);
    VectorP<TGeoCode> cerca{50, 50, true};
    Puntos_Cercanos(centro, 11500, cerca);
    for (int i = 0; i < cerca.Num(); i++)
        if (cerca.Elem(i).place == nombre) {
            punto = cerca.Elem(i).position;
            return true;
        }
    return false;
}
