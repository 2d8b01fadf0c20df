// How a grid is shown in the 2-D view: its display chart with the coloured image,
// triangles where no image can be made, its outline, and the shaded-relief picture.

#include "terrain/Dem.h"

#include "app/settings/Config.h"
#include "coords/Datums.h"
#include "drawing/Color_variable.h"
#include "drawing/Dibig_format.h"
#include "drawing/Filtro_dib_dem.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Puntos_union.h"
#include "base/Monitor_proc.h"
#include "terrain/Luz.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr const char* Texto_Colores = "Creating ipsometric colors...";

int64_t Maximo_Filtrado()
{
    return ConfigGPS ? ConfigGPS->DEM_Max_Size_Filtering.Valor() : 3000000;
}

bool Pinta_Rejillas()
{
    return !ConfigGPS || ConfigGPS->Pintar_Grid_Todo__DEM;
}

// The colour of a vertex of the triangle painting, 16 bits a channel.
TVerticeDegradado Vertice(const TPointIG& p, TColorIG c)
{
    TVerticeDegradado v;
    v.x = p.x;
    v.y = p.y;
    v.rojo = uint16_t(c.Rojo() * 256);
    v.verde = uint16_t(c.Verde() * 256);
    v.azul = uint16_t(c.Azul() * 256);
    return v;
}

} // namespace

bool Tdem::Con_Imagen() const
{
    if (visor) return true;
    return datos && tamano_datos > 1 && tamano_datos < Maximo_Filtrado() && bytes_muestra == 2;
}

void Tdem::Crea_Colores(bool forzado, TMonitorProc* monitor)
{
    if (chart && !forzado) return;
    // A grid in memory above the limit, or of float samples, keeps no image: it is
    // painted with triangles.
    if (!Con_Imagen()) return;
    if (monitor) monitor->Texto = Texto_Colores;
    if (!chart) {
        chart_propio = std::make_unique<TMapa>(this);
        chart = chart_propio.get();
    }
    Calibra_Mapa(*chart);
    chart->Cierra_Bitmap();
    chart->nombre_imagen = fichero;
    chart->fichero = fichero;
    if (visor) {
        DString error;
        bool falta = false;
        // The chart's own loading errors are left out: the grid is painted without it.
        if (!chart->Carga_Bitmap(1, error, 0, falta, monitor)) return;
    } else {
        auto imagen = std::make_unique<TDibIGformat>();
        if (!imagen->Crea(columnas, -filas, 16, 0, nullptr)) return;
        for (int32_t r = 0; r < filas; r++)
            std::memcpy(imagen->Bits() + int64_t(r) * imagen->Bytes_Fila(), datos.get() + int64_t(r) * bytes_fila,
                        size_t(std::min<int64_t>(bytes_fila, imagen->Bytes_Fila())));
        chart->imagen = std::move(imagen);
        chart->imagen_dibujada = chart->imagen.get();
        chart->Actualiza_Tras_Bitmap();
    }
    chart->Calcula_Mundial();
    if (!filtro) {
        filtro = std::make_unique<TFiltroDibDem>();
        filtro->orden_host = orden_bytes;
        filtro->espaciado = Trunca_Int32(tamano_celda * 2);
        filtro->sin_dato = sin_datos;
    }
    Prepara_Rampa();
    filtro->Pon_Rampa(rampa.get());
    // Where the grid has no heights, what lies beneath shows through (a paged grid
    // may have voids in any tile).
    chart->color_transparente = visor || Tiene_Huecos() ? int32_t(TFiltroDibDem::Color_Sin_Dato().color) : -1;
    chart->imagen->Aplica_Filtro(*filtro);
}

void Tdem::Prepara_Rampa()
{
    if (!rampa) rampa = std::make_unique<TColorVariableParams>();
    rampa->Copia_Colores(ColoresHipsometricos());
    double a, b;
    if (Rango_Colores(a, b)) rampa->Estira_Tierra(a, b);
}

bool Tdem::Tiene_Huecos() const
{
    if (!datos) return false;
    const TFiltroDibDem& f = *filtro;
    for (int32_t r = 0; r < filas; r++)
        for (int32_t c = 0; c < columnas; c++)
            if (f.Sin_Dato(Trunca_Int32(Valor(c, r, 1)))) return true;
    return false;
}

bool Tdem::Pon_Rango_Colores(double minimo_nuevo, double maximo_nuevo)
{
    double a, b;
    const bool antes = Rango_Colores(a, b);
    rango_dado = true;
    minimo_dado = minimo_nuevo;
    maximo_dado = maximo_nuevo;
    return !antes || a != minimo_nuevo || b != maximo_nuevo;
}

bool Tdem::Rango_Colores(double& a, double& b)
{
    if (!rango_dado) return Extremos(a, b);
    a = minimo_dado;
    b = maximo_dado;
    return true;
}

bool Tdem::Extremos(double& a, double& b)
{
    Calcula_Max_Min();
    a = minimo;
    b = maximo;
    return datos && maximo >= minimo;
}

bool Tdem::Calibra_Mapa(TMapa& m) const
{
    m.proyeccion.Copia(&proyeccion);
    m.puntos.Vacia();
    m.poligono.Vacia();
    m.poligono_pixels.Vacia();
    const int32_t nodos[3][2] = {{Trunca_Int32(0.1 * columnas), Trunca_Int32(0.1 * filas)},
                                 {Trunca_Int32(0.9 * columnas), Trunca_Int32(0.9 * filas)},
                                 {Trunca_Int32(0.1 * columnas), Trunca_Int32(0.9 * filas)}};
    for (const auto& n : nodos) {
        TPuntoCoord c;
        float h;
        if (!Grid_a_Coord_Altura(n[0], n[1], 1, c, h)) return false;
        auto* p = new TPuntoUnion;
        p->coordenada.Set_Coord(c);
        p->pixel = TPointIG(n[0], n[1]);
        m.puntos.Inserta(p);
    }
    m.ancho = columnas;
    m.alto = filas;
    m.datum = Lista_Datums().Indice_Actual();
    DString error;
    return m.Calcula_Puntos_Proyectados(error) && m.Calcula_Matriz_Calibracion();
}

void Tdem::Refresca_Imagen()
{
    if (chart && chart->imagen)
        Crea_Colores(true, nullptr);
    else if (rampa)
        Prepara_Rampa();
}

void Tdem::Pinta(IDC_ZarvoGPS& dc, int calidad)
{
    if (!Pinta_Rejillas()) return;
    if (!chart) Crea_Colores(false, nullptr);
    if (chart && chart->imagen) {
        // With "Dems_as_Maps" the chart set paints the display chart behind its own.
        if (!ConfigGPS || ConfigGPS->Dems_as_Maps) return;
        DString error;
        chart->Pinta_Mapa(dc, error, false, ConfigGPS && ConfigGPS->Pintar_mapas_halftone, nullptr, nullptr, 0);
        return;
    }
    Pinta_Triangulos(dc, calidad);
}

void Tdem::Pinta_Triangulos(IDC_ZarvoGPS& dc, int calidad)
{
    if (!Tiene_Datos()) return;
    const TRect vista = dc.GetRect();
    const TPointIG esquinas[4] = {{vista.left + 2, vista.top},
                                  {vista.right, vista.top},
                                  {vista.right, vista.bottom + 2},
                                  {vista.left + 2, vista.bottom + 2}};
    double c0 = 1e300, c1 = -1e300, r0 = 1e300, r1 = -1e300;
    for (const TPointIG& e : esquinas) {
        TPuntoCoord c;
        vector2D p;
        if (!dc.Pixel_a_Coord(e, c) || !proyeccion.Coord_a_XY(c, p, -1)) return;
        const vector2D g = Proy_a_Grid(p.x, p.y);
        c0 = std::min(c0, std::trunc(g.x));
        c1 = std::max(c1, std::trunc(g.x));
        r0 = std::min(r0, std::trunc(g.y));
        r1 = std::max(r1, std::trunc(g.y));
    }
    int32_t izq = Trunca_Int32(c0) - 1, der = Trunca_Int32(c1) + 2;
    int32_t arriba = Trunca_Int32(r0) - 1, abajo = Trunca_Int32(r1) + 2;
    izq = std::clamp(izq, 0, std::max(0, columnas - 1));
    der = std::clamp(der, 0, std::max(0, columnas - 1));
    arriba = std::clamp(arriba, 0, std::max(0, filas - 1));
    abajo = std::clamp(abajo, 0, std::max(0, filas - 1));
    const int32_t ventana_c = der - izq, ventana_f = abajo - arriba;
    if (ventana_c < 1 || ventana_f < 1) return;
    auto Pantalla = [&](int32_t c, int32_t r, TPointIG& p) {
        TPuntoCoord pc;
        return Grid_a_Coord(c, r, pc) && dc.Coord_a_Pixel(pc, p);
    };
    TPointIG a, b, d;
    if (!Pantalla(izq, arriba, a) || !Pantalla(der, arriba, b) || !Pantalla(izq, abajo, d)) return;
    const double ancho = std::hypot(b.x - a.x, b.y - a.y), alto = std::hypot(d.x - a.x, d.y - a.y);
    if (ancho < 1 || alto < 1) return;
    const double t = calidad > 1 ? 40 : 20;
    const int32_t paso =
        std::max({1, Trunca_Int32(ventana_c * t / ancho), Trunca_Int32(ventana_f * t / alto)});
    const int32_t nx = ventana_c / paso + 2, ny = ventana_f / paso + 2;
    std::vector<TVerticeDegradado> vertices(size_t(nx) * size_t(ny));
    if (!rampa) Prepara_Rampa();
    for (int32_t l = 0; l < ny; l++)
        for (int32_t k = 0; k < nx; k++) {
            const int32_t c = izq + k * paso, r = arriba + l * paso;
            TPuntoCoord pc;
            float h = 0;
            TPointIG p(0, 0);
            if (Grid_a_Coord_Altura(c, r, paso, pc, h)) dc.Coord_a_Pixel(pc, p);
            const vector3D n = Normal(c, r, &proyeccion, paso * dx, paso * dy, 1, paso);
            const TColorIG color =
                Luz_Sombreado().Color_Iluminado(rampa->Retorna_Color(std::trunc(h)), n, true);
            vertices[size_t(l) * size_t(nx) + size_t(k)] = Vertice(p, color);
        }
    std::vector<uint32_t> malla;
    malla.reserve(size_t(nx) * size_t(ny) * 6);
    for (int32_t l = 1; l < ny; l++)
        for (int32_t k = 1; k < nx; k++) {
            const uint32_t p = uint32_t(l * nx + k), q = uint32_t(nx);
            malla.insert(malla.end(), {p, p - 1, p - q, p - 1, p - q, p - q - 1});
        }
    dc.GradientFill(vertices.data(), int(vertices.size()), malla.data(), int(malla.size() / 3), Degradado_Triangulos);
}

void Tdem::Pinta_Recuadro(IDC_ZarvoGPS& dc)
{
    if (ConfigGPS && !ConfigGPS->Pinter_Recuadros_DEM) return;
    const int32_t nodos[5][2] = {{0, 0}, {columnas, 0}, {columnas, filas}, {0, filas}, {0, 0}};
    TPointIG puntos[5];
    for (int i = 0; i < 5; i++) {
        TPuntoCoord c;
        if (!Grid_a_Coord(nodos[i][0], nodos[i][1], c) || !dc.Coord_a_Pixel(c, puntos[i])) return;
    }
    dc.SetPen(TColorIG(0x777777), 1, 0);
    dc.Polyline(puntos, 5);
}

std::unique_ptr<TDibIGformat> Tdem::Crea_Imagen_Sombreada(TMonitorProc* monitor)
{
    Calcula_Max_Min();
    TColorVariableParams tintas;
    tintas.Inicia_Defecto();
    tintas.Pon_Rango(minimo, maximo);
    auto imagen = std::make_unique<TDibIGformat>();
    // Top-down: row 0 of the image is the grid's northern row 0.
    if (!imagen->Crea(columnas, -filas, 24, 0, nullptr)) return nullptr;
    if (monitor) monitor->Pon_Total(filas);
    const TColorIG agua = Color_RGB(0, 0, 255);
    for (int32_t r = 0; r < filas; r++) {
        for (int32_t c = 0; c < columnas; c++) {
            const double v = std::trunc(Valor(c, r, 1));
            TColorIG color = agua;
            // The slopes are taken at the grid's own spacing: unit spacings would steepen
            // them by the cell size and fold the two-sided light over.
            if (v >= 4)
                color = Luz_Sombreado().Color_Iluminado(
                    tintas.Retorna_Color(v), Normal(c, r, &proyeccion, dx, std::fabs(dy), 0, -1), true);
            imagen->Pon_Pixel(c, r, color);
        }
        if (monitor) {
            monitor->Avanza();
            if (monitor->Cancelado()) return nullptr;
        }
    }
    return imagen;
}
