// Merging the set's grids into one grid file: a header grid or text export made in
// memory, or a paged elevation file written band by band, so that neither the inputs
// (opened header-only, loaded per stretch of rows) nor the result are held whole.

#include "terrain/Relieves.h"

#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "data/Thread_block_elem.h"
#include "drawing/Dib_ig.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Visor_rmap.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace {

constexpr double Sin_Dato = -9999;
constexpr int32_t Codec_Elevacion = 9;
constexpr double Diferencia_Maxima_Espaciado = 5;
constexpr int64_t Milisegundos_Sin_Uso = 600000;

int64_t Ahora_Ms()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Rounded to the nearest integer, halves down.
int32_t Redondea_Abajo(double v)
{
    return int32_t(std::ceil(v - 0.5));
}

// The grid's spacings in metres (a Lat/Long grid's degrees at its first node).
bool Espaciado_Metros(const Tdem& d, double& mx, double& my)
{
    TPuntoCoord c;
    if (!d.Grid_a_Coord(0, 0, c)) return false;
    double fx = 1, fy = 1;
    d.proyeccion.Factores_Escala(c, fx, fy);
    mx = std::fabs(d.dx) * fx;
    my = std::fabs(d.dy) * fy;
    return true;
}

bool Comprueba(const std::vector<TRelieve*>& propios, const std::vector<TRelieve*>& activa, DString& error)
{
    if (propios.size() < 2) {
        error = "Need 2 or more dems loaded to merge.";
        return false;
    }
    for (TRelieve* r : activa)
        if (!r->Dem()) {
            error = "Cannot merge dems if 3DR files are loaded";
            return false;
        }
    const Tdem& primero = *propios[0]->Dem();
    for (TRelieve* r : propios)
        if (!r->Dem()->proyeccion.Igual(primero.proyeccion)) {
            error = "This DEMS are in a different projection. ZarvoGPS cannot join them";
            return false;
        }
    double x0, y0;
    if (!Espaciado_Metros(primero, x0, y0)) {
        error = "Er Une_DEMS 1";
        return false;
    }
    for (size_t i = 1; i < propios.size(); i++) {
        double x, y;
        if (!Espaciado_Metros(*propios[i]->Dem(), x, y)) {
            error = "Er Une_DEMS 1";
            return false;
        }
        if (std::fabs(x0 - x) > Diferencia_Maxima_Espaciado || std::fabs(y0 - y) > Diferencia_Maxima_Espaciado) {
            error = "This DEMS have not the same resolution";
            return false;
        }
    }
    return true;
}

// The sample of the grid's node at or before the plane point, or the no-data value
// outside it. Points that fall on a node within rounding take that node.
double Muestra_Nodo(const Tdem& d, double x, double y)
{
    const vector2D g = d.Proy_a_Grid(x, y);
    const double c = std::floor(g.x + 1e-6), r = std::floor(g.y + 1e-6);
    if (c < 0 || r < 0 || c >= d.columnas || r >= d.filas) return Sin_Dato;
    return d.Valor(int32_t(c), int32_t(r), 1);
}

// Row y of a top-down image.
uint8_t* Fila(const TDibIG& imagen, int32_t y)
{
    return imagen.Bits() + int64_t(y) * imagen.Bytes_Fila();
}

// The paged result: the tiled writer and one band of tile rows.
struct TSalidaPaginada {
    TVisorZarvoGPSFormat visor;
    TDibIG banda;
    int32_t alto = 0;
    bool abierta = false;

    ~TSalidaPaginada()
    {
        DString e;
        if (abierta) visor.Cierra_Fichero(true, e, nullptr);
    }
};

} // namespace

bool TRelieves::Une_DEMS(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    TThreadBlockElem lector(this, false);
    const auto& activa = Activa();
    if (!Comprueba(propios_vista_, activa, error)) return false;
    const Tdem& primero = *propios_vista_[0]->Dem();
    TRectDouble u = primero.Rect_Proy();
    for (TRelieve* r : propios_vista_) {
        const TRectDouble p = r->Dem()->Rect_Proy();
        u = TRectDouble(std::min(u.left, p.left), std::max(u.right, p.right), std::max(u.top, p.top),
                        std::min(u.bottom, p.bottom));
    }
    const double dx = primero.dx, dy = primero.dy;
    // Both edges are nodes: one more node than spacings fit between them.
    const int32_t filas = Redondea_Abajo((u.top - u.bottom) / std::fabs(dy)) + 1;
    const int32_t columnas = Redondea_Abajo((u.right - u.left) / std::fabs(dx)) + 1;
    Tdem resultado(nullptr, nullptr);
    TProyeccion p;
    p.Copia(&primero.proyeccion);
    p.Set_Metros_LatLon(false);
    const bool paginado = nombre.Es_Extension("VDEM");
    resultado.Crea_Grid(p, u.left, u.top - filas * std::fabs(dy), u.left + columnas * std::fabs(dx), u.top,
                        std::fabs(dx), std::fabs(dy));
    resultado.datum = Lista_Datums().Indice_Actual();
    std::unique_ptr<TSalidaPaginada> salida;
    if (paginado) {
        resultado.datos.reset();
        salida = std::make_unique<TSalidaPaginada>();
        int bits = 16;
        TParamsEscritura extra;
        extra.opcion1 = Codec_Elevacion;
        if (!salida->visor.Crea_Fichero(nombre.c_str(), columnas, -filas, bits, 0, nullptr, extra, error))
            return false;
        salida->abierta = true;
        salida->alto = std::max(1, extra.salidas[1]);
        if (!salida->banda.Crea(columnas, -salida->alto, 16, 0, nullptr) || !salida->banda.Bits()) {
            error = "Out of memory";
            return false;
        }
    } else if (!resultado.Datos()) {
        error = "Out of menory creating the DEM memory buffer";
        return false;
    }
    if (monitor) monitor->Pon_Total(filas);

    // Grids opened header-only are loaded when a row first needs them and let go when
    // the rows move past them or after ten minutes unused.
    // Only grids whose data the merge loaded are let go: the others keep theirs.
    std::vector<int64_t> uso(activa.size(), 0);
    std::vector<char> cargado(activa.size(), 0);
    auto Libera = [&](size_t i) {
        activa[i]->Dem()->Libera_Datos();
        uso[i] = 0;
        cargado[i] = 0;
    };
    for (int32_t r = 0; r < filas; r++) {
        TListaDemsXproy lista;
        const vector2D inicio = resultado.Grid_a_Proy(0, r), fin = resultado.Grid_a_Proy(columnas - 1, r);
        for (size_t i = 0; i < activa.size(); i++) {
            const TRectDouble e = activa[i]->Dem()->Rect_Proy();
            const bool en_fila = inicio.y >= e.bottom && inicio.y <= e.top && !(e.right < inicio.x && e.left < inicio.x) &&
                                 !(e.left > fin.x && e.right > fin.x);
            if (en_fila)
                lista.Anyadir(activa[i]->Dem(), int(i));
            else if (cargado[i])
                Libera(i);
        }
        int64_t ahora = Ahora_Ms();
        for (int32_t c = 0; c < columnas; c++) {
            if (c % 1000 == 0) ahora = Ahora_Ms();
            const vector2D pos = resultado.Grid_a_Proy(c, r);
            double valor = Sin_Dato;
            if (const TListaDemsXproy::TEntrada* e = lista.Busca(pos.x, pos.y)) {
                if (!e->dem->Tiene_Datos()) {
                    if (monitor) monitor->Texto = DString("OpenBits ") + e->dem->fichero.Nombre();
                    if (!e->dem->Recarga(error, 0, "/nofilter")) return false;
                    cargado[size_t(e->indice)] = 1;
                }
                valor = Muestra_Nodo(*e->dem, pos.x, pos.y);
                uso[size_t(e->indice)] = ahora;
            }
            if (salida)
                Escribe_Int16(Fila(salida->banda, r % salida->alto) + 2 * c, valor, 1);
            else
                resultado.Pon_Altura_Nodo(c, r, valor);
        }
        if (salida && ((r + 1) % salida->alto == 0 || r == filas - 1)) {
            if (monitor) monitor->Texto = monitor->Texto.Valor() + " saving VDEM cells..";
            TDibIG* banda = &salida->banda;
            TDibIG ultima;
            const int32_t n = r % salida->alto + 1;
            // The last band holds only the rows left.
            if (n < salida->alto) {
                if (!ultima.Crea(columnas, -n, 16, 0, nullptr)) {
                    error = "Out of memory";
                    return false;
                }
                for (int32_t k = 0; k < n; k++)
                    std::memcpy(Fila(ultima, k), Fila(salida->banda, k), size_t(columnas) * 2);
                banda = &ultima;
            }
            if (!salida->visor.Anyade_Lineas(*banda, error, nullptr)) return false;
        }
        if (monitor) {
            monitor->Avanza();
            if (r % 10 == 0) monitor->Texto = DString() << r << " / " << filas;
            if (monitor->Cancelado()) return false;
        }
        for (size_t i = 0; i < activa.size(); i++)
            if (cargado[i] && ahora - uso[i] > Milisegundos_Sin_Uso) Libera(i);
    }
    if (!salida) {
        resultado.fichero = nombre;
        return resultado.Guarda_Como(nombre, error, monitor);
    }
    salida->abierta = false;
    if (!salida->visor.Cierra_Fichero(false, error, monitor)) return false;
    resultado.fichero = nombre;
    const bool ok = resultado.Escribe_Cabecera_VDEM(salida->visor, error);
    salida->visor.Cierra();
    return ok;
}
