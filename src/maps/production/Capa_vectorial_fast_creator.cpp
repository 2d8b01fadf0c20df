// Levels and cells of the fast vector map writer: the grid, the distribution of a
// feature into its cells, the records of a cell, their order and their writing.

#include "maps/production/Capa_vectorial_fast_creator.h"

#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "maps/production/Datos_f2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>

namespace {

// n int64 written little-endian one after another at a position in one write, the
// file's position kept.
bool Escribe_Offsets(TFicheroULX& f, int64_t posicion, const int64_t* valores, size_t n)
{
    std::vector<uint8_t> b(n * 8);
    for (size_t k = 0; k < n; k++)
        for (int i = 0; i < 8; i++) b[k * 8 + size_t(i)] = uint8_t(uint64_t(valores[k]) >> (8 * i));
    const int64_t actual = f.Retorna_Posicion();
    return f.Escribe_En(posicion, b.data(), int64_t(b.size())) && f.Seek(actual) >= 0;
}

} // namespace

bool Escribe_Offset(TFicheroULX& f, int64_t posicion, int64_t valor)
{
    return Escribe_Offsets(f, posicion, &valor, 1);
}

int16_t Version_Celda_Escrita(int version)
{
    if (version > 21) return 12;
    if (version >= 20) return 11;
    if (version >= 15) return 10;
    if (version >= 13) return 9;
    return 0;
}

// --- TPuntosCelda ---

void TPuntosCelda::Reserva(size_t n)
{
    if (n <= capacidad_) return;
    void* nuevo = std::realloc(datos_.get(), n * sizeof(TPuntoFloat));
    if (!nuevo) throw std::bad_alloc();
    (void)datos_.release();
    datos_.reset(static_cast<TPuntoFloat*>(nuevo));
    capacidad_ = n;
}

void TPuntosCelda::Anyade(const TPuntoFloat* v, size_t n)
{
    // Growth by half: a cell's points are moved a few times in all, not at every
    // record, and its spare room stays small.
    if (num_ + n > capacidad_) Reserva(std::max(num_ + n, capacidad_ * 3 / 2));
    std::copy(v, v + n, datos_.get() + num_);
    num_ += n;
}

TFlotantes TPuntosCelda::Cede()
{
    num_ = capacidad_ = 0;
    return std::move(datos_);
}

// --- TCeldaFastCreator ---

TCeldaFastCreator::TCeldaFastCreator(int columna_, int fila_, const TRectDouble& rect_)
    : columna(columna_), fila(fila_), rect(rect_)
{
    recorte.Rectangulo(rect);
}

void TCeldaFastCreator::Anyade_Registro(const TDatosF2& pieza, const TPuntoFloat* v, int n)
{
    const int primero = int(puntos.size());
    puntos.Anyade(v, size_t(n));
    TPolilineaFast& r = geometria.polilineas.Nuevo();
    r.Inicializa();
    r.id_capa = uint16_t(pieza.id_capa & 0x3FFF);
    r.num_puntos = uint16_t(n);
    r.sentido_unico = pieza.sentido_unico & 1;
    r.tipo = pieza.tipo & 3;
    r.camion = pieza.alto;
    r.flag7 = pieza.extra.c & 1;
    r.id_elemento = uint32_t(pieza.indice) & 0xFFFFFF;
    // Speeds past what 4 bits hold are written as the largest.
    r.clase_velocidad = uint8_t(std::clamp(pieza.extra.a / 10, 0, 15));
    const int cuenta = pieza.extra.lista ? int(pieza.extra.lista->size()) : pieza.extra.b;
    r.carriles = uint8_t(std::clamp(cuenta, 0, 7));
    r.primer_punto = primero;
    r.offset_nombre = -1;
    r.nombre = pieza.nombre;
}

void TCeldaFastCreator::Anyade_Linea(const TDatosF2& atributos, const TPuntoFloat* v, int n)
{
    if (n <= Max_Puntos_Polilinea_Fast) {
        if (n > 0) Anyade_Registro(atributos, v, n);
        return;
    }
    // Each further record starts at the last point of the one before.
    for (int desde = 0; desde < n - 1; desde += Max_Puntos_Polilinea_Fast - 1)
        Anyade_Registro(atributos, v + desde, std::min(Max_Puntos_Polilinea_Fast, n - desde));
}

void TCeldaFastCreator::Anyade_Polilinea(const TDatosF2& pieza)
{
    const int n = int(pieza.vertices.size());
    if (!pieza.Es_Poligono() || n <= Max_Puntos_Polilinea_Fast) {
        Anyade_Linea(pieza, pieza.vertices.data(), n);
        return;
    }
    Tgpc_polygon anillo, inferior, superior;
    const int m = n - 1; // the ring is stored closed
    anillo.Dimensiona(1, &m);
    for (int i = 0; i < m; i++) anillo.Pon_Vertice(0, i, vector2D(pieza.vertices[i].x, pieza.vertices[i].y));
    anillo.Divide(0, inferior, superior);
    for (const Tgpc_polygon* parte : {&inferior, &superior})
        for (int c = 0; c < parte->Num_Contornos(); c++) {
            const int k = parte->Num_Vertices(c);
            if (parte->Es_Agujero(c) || k < 3 || k >= m) continue;
            TDatosF2 trozo;
            trozo.Copia_Atributos(pieza);
            for (int i = 0; i < k; i++) {
                const vector2D v = parte->Vertice(c, i);
                trozo.vertices.push_back(TPuntoFloat{float(v.x), float(v.y)});
            }
            trozo.vertices.push_back(trozo.vertices.front());
            Anyade_Polilinea(trozo);
        }
}

void TCeldaFastCreator::Ordena_Por_Capas(const std::vector<int32_t>& orden)
{
    const int n = geometria.Num_Polilineas();
    if (orden.size() < 2 || n < 2) return;
    std::vector<int> indices;
    std::vector<bool> tomado(size_t(n), false);
    for (int32_t id : orden) {
        const size_t desde = indices.size();
        for (int i = 0; i < n; i++)
            if (!tomado[i] && geometria.Polilinea(i).id_capa == id) {
                indices.push_back(i);
                tomado[i] = true;
            }
        std::stable_sort(indices.begin() + long(desde), indices.end(), [&](int a, int b) {
            return std::strcmp(geometria.Polilinea(a).nombre.c_str(), geometria.Polilinea(b).nombre.c_str()) < 0;
        });
    }
    for (int i = 0; i < n; i++)
        if (!tomado[i]) indices.push_back(i);
    Vector<TPolilineaFast> registros{100, 100};
    TPuntosCelda nuevos;
    nuevos.Reserva(puntos.size());
    for (int i : indices) {
        TPolilineaFast& r = registros.Nuevo();
        r = geometria.Polilinea(i);
        const int primero = r.primer_punto;
        r.primer_punto = int32_t(nuevos.size());
        nuevos.Anyade(puntos.data() + primero, r.num_puntos);
    }
    geometria.polilineas.Vacia();
    for (int i = 0; i < registros.Num(); i++) geometria.polilineas.Nuevo() = registros.Elem(i);
    puntos = std::move(nuevos);
}

bool TCeldaFastCreator::Escribe(TFicheroULX& f, int modo, TCapasPolilineas* capas, int16_t version, int bits,
                                TEstadisticasCelda& e, DString& error)
{
    geometria.rectangulo = rect;
    const int n = int(puntos.size());
    geometria.Adopta_Flotantes(puntos.Cede(), n);
    if (!geometria.Escribe(f, modo, capas, version, bits, error)) return false;
    e = TEstadisticasCelda::De(geometria);
    return true;
}

// --- TNivelFastCreator ---

void TNivelFastCreator::Prepara_Celdas(const TRectDouble& ext, int cx, int cy, double escala_, int bits_, int n)
{
    extension = ext;
    columnas = std::max(cx, 1);
    filas = std::max(cy, 1);
    escala = escala_;
    bits = bits_;
    numero = n;
    celdas.clear();
    celdas.reserve(size_t(columnas) * size_t(filas));
    filas_rect.clear();
    filas_recorte.clear();
    const double w = (ext.right - ext.left) / columnas, h = (ext.top - ext.bottom) / filas;
    for (int r = 0; r < filas; r++) {
        const double y = ext.bottom + r * h;
        for (int c = 0; c < columnas; c++) {
            const double x = ext.left + c * w;
            celdas.push_back(std::make_unique<TCeldaFastCreator>(c, r, TRectDouble(x, x + w, y + h, y)));
        }
        filas_rect.emplace_back(ext.left, ext.right, y + h, y);
        filas_recorte.push_back(std::make_unique<Tgpc_polygon>());
        filas_recorte.back()->Rectangulo(filas_rect.back());
    }
}

void TNivelFastCreator::Rango_Celdas(const TRectDouble& caja, int& c1, int& c2, int& f1, int& f2) const
{
    const double ancho = extension.right - extension.left, alto = extension.top - extension.bottom;
    const auto tx = [&](double x) { return ancho > 0 ? (x - extension.left) * columnas / ancho : 0; };
    const auto ty = [&](double y) { return alto > 0 ? (y - extension.bottom) * filas / alto : 0; };
    // Clamped at both ends: a feature lying on the right or top border of the map
    // starts at the last column or row, not past it.
    const auto celda = [](double t, int n) { return int(std::clamp(t, 0.0, double(n - 1))); };
    c1 = celda(tx(caja.left), columnas);
    c2 = celda(tx(caja.right), columnas);
    f1 = celda(ty(caja.bottom), filas);
    f2 = celda(ty(caja.top), filas);
}

void TNivelFastCreator::Recorta_En_Celda(const TDatosF2& f, int columna, int fila)
{
    TCeldaFastCreator* celda = Celda(columna, fila);
    if (!celda) return;
    const TRectDouble holgado = Rect_Holgado(celda->rect);
    if (!TRectDouble::Intersecta(holgado, f.caja)) return;
    // A line with every point in the cell goes in as it is: clipping would give one
    // piece, a copy of it.
    if (!f.Es_Poligono() && f.caja.left >= holgado.left && f.caja.right <= holgado.right &&
        f.caja.bottom >= holgado.bottom && f.caja.top <= holgado.top &&
        std::all_of(f.vertices.begin(), f.vertices.end(),
                    [&](const TPuntoFloat& v) { return Dentro_Rect(holgado, v); })) {
        celda->Anyade_Polilinea(f);
        return;
    }
    if (!f.Es_Poligono()) {
        f.Recorta_Linea(celda->rect, piezas_);
        for (int k = 0; k < piezas_.Num(); k++) celda->Anyade_Linea(f, piezas_.Puntos(k), piezas_.Num_Puntos(k));
        return;
    }
    std::vector<std::unique_ptr<TDatosF2>> piezas;
    // A clipper failure drops the polygon from this cell only.
    if (!f.Recorta(celda->rect, celda->recorte, piezas, false)) return;
    for (const auto& p : piezas) celda->Anyade_Polilinea(*p);
}

void TNivelFastCreator::Reparte_Polilinea(const TDatosF2& f, int ventana1, int ventana2)
{
    if (f.vertices.empty()) return;
    int c1 = 0, c2 = 0, f1 = 0, f2 = 0;
    Rango_Celdas(f.caja, c1, c2, f1, f2);
    const bool por_filas = c2 - c1 > 2 && f2 - f1 > 2;
    if (ventana1 >= 0) {
        f1 = std::max(f1, ventana1);
        f2 = std::min(f2, ventana2);
    }
    for (int r = f1; r <= f2; r++) {
        if (!por_filas) {
            for (int c = c1; c <= c2; c++) Recorta_En_Celda(f, c, r);
            continue;
        }
        std::vector<std::unique_ptr<TDatosF2>> tiras;
        if (!f.Recorta(filas_rect[r], *filas_recorte[r], tiras, true)) continue;
        for (auto& t : tiras) {
            t->Calcula_Extremos();
            for (int c = c1; c <= c2; c++) Recorta_En_Celda(*t, c, r);
        }
    }
}

void TNivelFastCreator::Preve_Polilinea(const TDatosF2& f)
{
    const size_t n = f.vertices.size();
    if (f.Es_Poligono() || n == 0) return;
    int c1 = 0, c2 = 0, f1 = 0, f2 = 0;
    Rango_Celdas(f.caja, c1, c2, f1, f2);
    if (c1 == c2 && f1 == f2) {
        // A line past a record's points repeats the last point of each record.
        if (TCeldaFastCreator* celda = Celda(c1, f1)) celda->previstos += n + (n - 1) / (Max_Puntos_Polilinea_Fast - 1);
        return;
    }
    // Over several cells: each point in its cell, and the two crossings a segment
    // adds when it changes cell in the cells of its ends (those it only passes
    // through are left to the buffer's growth). An estimate: a point near a border
    // may count in the cell beside.
    const double ancho = extension.right - extension.left, alto = extension.top - extension.bottom;
    const double kx = ancho > 0 ? columnas / ancho : 0, ky = alto > 0 ? filas / alto : 0;
    const int ultima_columna = columnas - 1, ultima_fila = filas - 1;
    // Kept inside the grid (a NaN coordinate in the first column or row).
    const auto indice = [](double t, int ultimo) { return int(t > 0 ? (t < ultimo ? t : ultimo) : 0); };
    // The span of a column or row drawn in by far more than the rounding of the
    // index: the points within it have that index for sure, and are counted as a
    // run without working it out.
    const auto tramo = [](int c, int ultimo, double origen, double k, double margen, double& desde,
                          double& hasta) {
        const double infinito = std::numeric_limits<double>::infinity();
        desde = c == 0 || k <= 0 ? -infinito : origen + c / k + margen;
        hasta = c == ultimo || k <= 0 ? infinito : origen + (c + 1) / k - margen;
    };
    const double margen_x = 1e-9 * (std::abs(extension.left) + std::abs(extension.right));
    const double margen_y = 1e-9 * (std::abs(extension.top) + std::abs(extension.bottom));
    const std::vector<TPuntoFloat>& v = f.vertices;
    TCeldaFastCreator* previa = nullptr;
    for (size_t i = 0; i < n;) {
        const int columna = indice((v[i].x - extension.left) * kx, ultima_columna);
        const int fila = indice((v[i].y - extension.bottom) * ky, ultima_fila);
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        tramo(columna, ultima_columna, extension.left, kx, margen_x, x0, x1);
        tramo(fila, ultima_fila, extension.bottom, ky, margen_y, y0, y1);
        size_t j = i + 1;
        while (j < n && x0 <= v[j].x && v[j].x <= x1 && y0 <= v[j].y && v[j].y <= y1) j++;
        // A run cut short near a border goes on in the next when its cell is the same.
        TCeldaFastCreator* celda = Celda(columna, fila);
        if (celda) {
            celda->previstos += j - i;
            if (previa && celda != previa) {
                celda->previstos += 2;
                previa->previstos += 2;
            }
            previa = celda;
        }
        i = j;
    }
}

void TNivelFastCreator::Reserva_Celdas()
{
    for (const auto& celda : celdas)
        if (celda && celda->previstos > 0) celda->puntos.Reserva(celda->previstos);
}

void TNivelFastCreator::Escribe_Cabecera(TFicheroULX& f, int version)
{
    offset_cabecera = f.Retorna_Posicion();
    f << columnas << filas << escala;
    if (version >= 20) f << uint8_t(bits);
    inicio_tabla = f.Retorna_Posicion();
    const std::vector<char> ceros(size_t(columnas) * size_t(filas) * 8, 0);
    f.Escribe(ceros.data(), int64_t(ceros.size()));
}

void TNivelFastCreator::Filas_Ventana(int& fila1, int& fila2) const
{
    if (fila1 < 0) fila1 = 0;
    if (fila2 < 0 || fila2 >= filas) fila2 = filas - 1;
}

bool TNivelFastCreator::Escribe_Celdas(TFicheroULX& f, TMonitorProc* monitor, int fila1, int fila2, int modo,
                                       TCapasPolilineas* capas, int version, DString& error)
{
    Filas_Ventana(fila1, fila2);
    const int primera = fila1 * columnas, ultima = (fila2 + 1) * columnas - 1;
    if (monitor) monitor->Pon_Total(ultima - primera);
    const int16_t version_celda = Version_Celda_Escrita(version);
    // The offsets of a run of written cells go into the table at once when the run
    // ends, so that the cells' bytes follow each other in the file's write buffer.
    std::vector<int64_t> tramo;
    int primera_tramo = primera;
    const auto escribe_tramo = [&] {
        if (tramo.empty()) return true;
        const bool ok =
            Escribe_Offsets(f, inicio_tabla + int64_t(primera_tramo) * 8, tramo.data(), tramo.size()) &&
            !f.Hay_Fallo();
        tramo.clear();
        if (!ok) error = f.Error();
        return ok;
    };
    for (int i = primera; i <= ultima; i++) {
        TCeldaFastCreator* celda = celdas[size_t(i)].get();
        if (!celda) {
            if (!escribe_tramo()) return false;
            continue;
        }
        if (tramo.empty()) primera_tramo = i;
        const int64_t offset = f.Retorna_Posicion();
        TEstadisticasCelda e;
        if (!celda->Escribe(f, modo, capas, version_celda, bits, e, error)) return false;
        if (f.Hay_Fallo()) {
            error = f.Error();
            return false;
        }
        tramo.push_back(offset);
        estadisticas.Acumula(e);
        // A written cell is not needed again: its memory goes before the next is made.
        celdas[size_t(i)].reset();
        if (monitor) monitor->Avanza();
    }
    return escribe_tramo();
}

void TNivelFastCreator::Ordena_Celdas(TMonitorProc* monitor, int fila1, int fila2, const std::vector<int32_t>& orden)
{
    Filas_Ventana(fila1, fila2);
    for (int i = fila1 * columnas; i < (fila2 + 1) * columnas; i++) {
        if (celdas[size_t(i)]) celdas[size_t(i)]->Ordena_Por_Capas(orden);
        if (monitor) monitor->Avanza();
    }
}

void TNivelFastCreator::Texto_Estadisticas(int64_t fin_fichero, DString& texto) const
{
    DString l;
    l.Formatea("ncapa=%d\r\n  ncells=%d\r\n  ncellsx=%d  ncellsy=%d\r\n  escala=%f\r\n  disksize=%lld\r\n", int(numero),
               int(columnas * filas), int(columnas), int(filas), escala,
               static_cast<long long>(fin_fichero - offset_cabecera));
    texto += l;
    estadisticas.Texto(columnas * filas, texto);
}
