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
#include "platform/gdi/Gdi_pixeles.h"
#include "terrain/Luz.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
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

namespace {

// Three plain doubles for the normals of the shading.
struct TV3 {
    double x, y, z;
};

TV3 Unitario(const TV3& v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? TV3{v.x / n, v.y / n, v.z / n} : v;
}

TV3 Cruz(const TV3& a, const TV3& b)
{
    return TV3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The unit vector of an edge seen from its other end. Subtraction and division
// change sign exactly with their operands; only a zero stays +0 (x - x is +0), and
// the sign of a zero changes no colour.
TV3 Opuesto(const TV3& v)
{
    auto o = [](double c) { return c == 0 ? 0.0 : -c; };
    return TV3{o(v.x), o(v.y), o(v.z)};
}

// The shaded-relief picture row by row: the default tints stretched over the grid's
// range, each node lit by the shading light from its slopes, nodes below 4 m water.
// The slopes are those of Tdem::Normal over the four neighbours at the grid's own
// spacing (unit spacings would steepen them by the cell size and fold the two-sided
// light over); each edge between two nodes is made unit once and used from both of
// its ends, which gives the same colours at a fraction of the square roots and
// divisions.
class TSombreado {
public:
    explicit TSombreado(Tdem& dem) : dem_(dem), sx_(dem.dx), sy_(std::fabs(dem.dy))
    {
        dem.Calcula_Max_Min();
        tintas_.Inicia_Defecto();
        tintas_.Pon_Rango(dem.minimo, dem.maximo);
        // Tdem::Normal reads the nodes themselves when the spacings divide to 1.
        por_aristas_ = std::isfinite(dem.dx) && std::isfinite(dem.dy) && dem.dx != 0 && dem.dy != 0;
        const size_t n = size_t(std::max(dem.columnas, 0)) + 2;
        for (auto& z : z_) z.resize(n);
        for (auto& v : verticales_) v.resize(n);
        horizontales_.resize(n);
    }

    void Fila(int32_t r, TColorIG* salida)
    {
        if (por_aristas_) Prepara_Fila(r);
        const TColorIG agua = Color_RGB(0, 0, 255);
        for (int32_t c = 0; c < dem_.columnas; c++) {
            const double v = std::trunc(dem_.Valor(c, r, 1));
            if (!(v >= 4)) {
                salida[c] = agua;
                continue;
            }
            const vector3D normal =
                por_aristas_ ? Normal(c) : dem_.Normal(c, r, &dem_.proyeccion, sx_, sy_, 0, -1);
            salida[c] = Luz_Sombreado().Color_Iluminado(Tinta(v), normal, true);
        }
    }

private:
    // Node c - 1 .. columnas of row r (clamped as Tdem::Valor clamps), as a point's z.
    void Lee_Z(int32_t r, std::vector<double>& z) const
    {
        for (int32_t c = -1; c <= dem_.columnas; c++) {
            const double v = dem_.Valor(c, r, 1);
            z[size_t(c + 1)] = v < 0 ? 0 : v;
        }
    }
    double X(int32_t c) const { return double(c) * sx_; }
    double Y(int32_t r) const { return double(r) * sy_; }

    // The rows around r and the unit edges from row r to r + 1, from row r - 1 to r
    // and along row r.
    void Prepara_Fila(int32_t r)
    {
        if (r != fila_ + 1) {
            Lee_Z(r - 1, z_[0]);
            Lee_Z(r, z_[1]);
            Lee_Z(r + 1, z_[2]);
            Verticales(r - 1, z_[0], z_[1], verticales_[1]);
        } else {
            std::swap(z_[0], z_[1]);
            std::swap(z_[1], z_[2]);
            Lee_Z(r + 1, z_[2]);
        }
        std::swap(verticales_[0], verticales_[1]);
        Verticales(r, z_[1], z_[2], verticales_[1]);
        const double y = Y(r);
        for (int32_t c = -1; c < dem_.columnas; c++) {
            const size_t i = size_t(c + 1);
            horizontales_[i] = Unitario(TV3{X(c + 1) - X(c), y - y, z_[1][i + 1] - z_[1][i]});
        }
        fila_ = r;
    }

    void Verticales(int32_t r, const std::vector<double>& arriba, const std::vector<double>& abajo,
                    std::vector<TV3>& v) const
    {
        const double d = Y(r + 1) - Y(r);
        for (int32_t c = 0; c < dem_.columnas; c++) {
            const size_t i = size_t(c + 1);
            v[i] = Unitario(TV3{X(c) - X(c), d, abajo[i] - arriba[i]});
        }
    }

    // Tdem::Normal(c, r) of type 0 from the prepared edges.
    vector3D Normal(int32_t c) const
    {
        const size_t i = size_t(c + 1);
        const TV3 d[4] = {Opuesto(verticales_[0][i]), verticales_[1][i], horizontales_[i], Opuesto(horizontales_[i - 1])};
        TV3 suma{0, 0, 0};
        auto Suma = [&](TV3 v) {
            if (!(v.z >= 0)) v = TV3{-v.x, -v.y, -v.z};
            suma = TV3{suma.x + v.x, suma.y + v.y, suma.z + v.z};
        };
        Suma(Cruz(d[2], d[1]));
        Suma(Cruz(d[1], d[3]));
        Suma(Cruz(d[3], d[0]));
        Suma(Cruz(d[0], d[2]));
        const TV3 n = Unitario(suma);
        return vector3D(n.x, -n.y, n.z);
    }

    // The tint of a height, kept for the whole heights of 16-bit samples (the ramp
    // is searched under a lock at every call).
    TColorIG Tinta(double v)
    {
        if (!(v >= -32768 && v <= 32767)) return tintas_.Retorna_Color(v);
        const size_t i = size_t(int32_t(v) + 32768);
        if (hechas_.empty()) {
            hechas_.assign(65536, 0);
            tintas_hechas_.resize(65536);
        }
        if (!hechas_[i]) {
            tintas_hechas_[i] = tintas_.Retorna_Color(v);
            hechas_[i] = 1;
        }
        return tintas_hechas_[i];
    }

    Tdem& dem_;
    double sx_, sy_;
    bool por_aristas_ = false;
    int32_t fila_ = -2;
    // z of the rows r - 1, r and r + 1 from column -1 on.
    std::vector<double> z_[3];
    // Unit edges from row r - 1 to r and from r to r + 1 at column c (index c + 1),
    // and along row r from c to c + 1 (index c + 1, from column -1).
    std::vector<TV3> verticales_[2];
    std::vector<TV3> horizontales_;
    TColorVariableParams tintas_;
    std::vector<uint8_t> hechas_;
    std::vector<TColorIG> tintas_hechas_;
};

bool Cancelado(TMonitorProc* monitor)
{
    if (!monitor) return false;
    monitor->Avanza();
    return monitor->Cancelado();
}

} // namespace

std::unique_ptr<TDibIGformat> Tdem::Crea_Imagen_Sombreada(TMonitorProc* monitor)
{
    TSombreado sombreado(*this);
    auto imagen = std::make_unique<TDibIGformat>();
    // Top-down: row 0 of the image is the grid's northern row 0.
    if (!imagen->Crea(columnas, -filas, 24, 0, nullptr)) return nullptr;
    if (monitor) monitor->Pon_Total(filas);
    std::vector<TColorIG> fila(size_t(std::max(columnas, 0)));
    for (int32_t r = 0; r < filas; r++) {
        sombreado.Fila(r, fila.data());
        for (int32_t c = 0; c < columnas; c++) imagen->Pon_Pixel(c, r, fila[size_t(c)]);
        if (Cancelado(monitor)) return nullptr;
    }
    return imagen;
}

bool Tdem::Guarda_Imagen_Sombreada(const char* nombre, DString& error, TMonitorProc* monitor)
{
    if (!TStringNomFitx(nombre).Es_Extension("PNG")) {
        auto imagen = Crea_Imagen_Sombreada(monitor);
        return imagen && imagen->Guarda(nombre, error);
    }
    TSombreado sombreado(*this);
    gdi::Escritor_PNG png;
    std::string texto;
    bool ok = png.Abre(nombre, columnas, filas, texto);
    if (monitor) monitor->Pon_Total(filas);
    std::vector<TColorIG> fila(size_t(std::max(columnas, 0)));
    std::vector<uint32_t> rgb(fila.size());
    for (int32_t r = 0; ok && r < filas; r++) {
        sombreado.Fila(r, fila.data());
        for (size_t c = 0; c < fila.size(); c++)
            rgb[c] = uint32_t(fila[c].Rojo()) << 16 | uint32_t(fila[c].Verde()) << 8 | fila[c].Azul();
        ok = png.Fila(rgb.data(), texto);
        if (Cancelado(monitor)) return false;
    }
    if (ok && png.Cierra(texto)) return true;
    error = "Error saving image: ";
    error << nombre << ": " << texto.c_str();
    return false;
}
