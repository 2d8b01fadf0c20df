// The decoded cell of a fast vector map: element headers, point access, names,
// the cell-unit transforms and the reading of the cell's data block. Every size
// and count taken from the block is checked against what is left of it before
// anything is allocated, so a damaged block fails its cell with an error.

#include "maps/vector/Tdibvect.h"

#include "base/Fichero_ulx.h"
#include "base/Warnings.h"
#include "base/Ziper.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Tdibvect_bloque.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <set>

namespace {

constexpr int Codigo_Capa_Desconocida = 23001;
// A zlib stream inflates to at most about 1032 times its length.
constexpr int64_t Razon_Maxima_Zlib = 1100;
// Far above any cell a map is made of: packed points of equal coordinates cost no
// bits, so the block's length alone does not bound a damaged count.
constexpr int32_t Max_Puntos_Celda = 1 << 22;
constexpr int32_t Max_Polilineas_Celda = 1 << 20;

// Reports a layer id missing from the tree once for the whole run.
void Aviso_Capa_Desconocida(int id)
{
    // Shared by all cells and threads of the run, hence the lock. It is released before the
    // warning is raised, so a callback that reads another cell cannot block on it.
    static std::mutex bloqueo;
    static std::set<int> avisadas;
    {
        std::lock_guard<std::mutex> l(bloqueo);
        if (!avisadas.insert(id).second) return;
    }
    DString texto("Capa desconocida: ");
    texto << id;
    CallbackWarnings().Aviso(Codigo_Capa_Desconocida, texto.c_str(), Aviso_Mensaje);
}

TCapaPolilineas* Capa_De(TCapasPolilineas* capas, int id)
{
    if (!capas) return nullptr;
    TCapaPolilineas* capa = capas->Busca_Capa(id);
    if (!capa && capas->Num() > 0) Aviso_Capa_Desconocida(id);
    return capa;
}

int16_t Unidad_Caja(double v)
{
    // A box of a damaged cell may not be a number: its side goes to 0.
    return std::isnan(v) ? 0 : int16_t(std::clamp(v, -32768.0, 32767.0));
}

// Sizes of the element records of cells of format 1 to 8 (0: no such format).
int Tamanyo_Registro(int version)
{
    static const int tamanyos[9] = {0, 22, 31, 0, 33, 34, 35, 35, 16};
    return version >= 0 && version <= 8 ? tamanyos[version] : 0;
}

int32_t Entero_En(const uint8_t* r, int pos)
{
    // Little-endian whatever the platform: bytes 05 C0 00 00 give 49157. The unsigned casts avoid
    // shifting the top byte into a sign bit, and the caller must ensure that four bytes follow
    // from pos.
    return int32_t(uint32_t(r[pos]) | uint32_t(r[pos + 1]) << 8 | uint32_t(r[pos + 2]) << 16 |
                   uint32_t(r[pos + 3]) << 24);
}

} // namespace

// --- TPolilineaFast ---

void TPolilineaFast::Inicializa()
{
    // -1 marks a first point not yet set; Acaba_Lectura refuses an element that still has it.
    primer_punto = -1;
    num_puntos = Max_Puntos_Polilinea_Fast;
    tipo = Tipo_Fast_Punto;
    id_capa = 0;
    id_elemento = Id_Elemento_Ninguno;
    modo_nombre = 0;
}

uint64_t TPolilineaFast::Cabecera() const
{
    // Packs the header into 63 bits: layer in 0 to 13, point count in 14 to 24, then flags, type
    // and name mode up to 31, element id in 32 to 55, and clase_velocidad and carriles above.
    // Layer 5 with 3 points and the rest at 0 gives 5 + 3 * 16384 = 49157. Masked values wider
    // than their field lose their high bits.
    return uint64_t(id_capa & 0x3FFF) | uint64_t(num_puntos & 0x7FF) << 14 | uint64_t(sentido_unico) << 25 |
           uint64_t(tipo & 3) << 26 | uint64_t(modo_nombre & 3) << 28 | uint64_t(camion) << 30 |
           uint64_t(flag7) << 31 | uint64_t(id_elemento & 0xFFFFFF) << 32 | uint64_t(clase_velocidad & 0xF) << 56 |
           uint64_t(carriles & 7) << 60;
}

void TPolilineaFast::Pon_Cabecera(uint64_t h)
{
    // The inverse of Cabecera, so both must change together: 49157 gives back layer 5 and 3
    // points.
    id_capa = uint16_t(h & 0x3FFF);
    num_puntos = uint16_t(h >> 14 & 0x7FF);
    sentido_unico = h >> 25 & 1;
    tipo = uint8_t(h >> 26 & 3);
    modo_nombre = uint8_t(h >> 28 & 3);
    camion = h >> 30 & 1;
    flag7 = h >> 31 & 1;
    id_elemento = uint32_t(h >> 32 & 0xFFFFFF);
    clase_velocidad = uint8_t(h >> 56 & 0xF);
    carriles = uint8_t(h >> 60 & 7);
}

// --- TDibVect: state and access ---

TDibVect::TDibVect() = default;
TDibVect::~TDibVect() = default;

void TDibVect::Borra()
{
    flotantes_.reset();
    empaquetados_.reset();
    nombres_.reset();
    tam_nombres_ = 0;
    num_puntos = 0;
    polilineas.Vacia();
    labels.Vacia();
}

void TDibVect::Pon_Bits(int bits)
{
    bits_ = bits;
    // Must be set before Prepara_Transformaciones, which spreads the cell's sides over maximo_ - 2
    // steps: 1020 for 10 bits, 2044 for 11.
    maximo_ = bits == 10 ? 1022 : bits == 11 ? 2046 : 4093;
}

int TDibVect::Memoria_Usada() const
{
    // An estimate, not a measurement: 1000 points in 10 elements without names count as 8000 + 360
    // + 286 = 8646 bytes, whether the points are packed or not.
    return tam_nombres_ + 36 * polilineas.Num() + 8 * num_puntos + 286;
}

const char* TDibVect::Nombre(int i) const
{
    const int offset = polilineas.Elem(i).offset_nombre;
    // Null stands for no name. The pointer leads into the names block, so it holds only until the
    // cell is cleared or read again.
    if (offset < 0 || !nombres_ || offset >= tam_nombres_) return nullptr;
    return nombres_.get() + offset;
}

vector2D TDibVect::Punto(int i) const
{
    // An index outside the cell gives (0, 0) and not an error. Floats win over packed points when
    // both are held.
    if (i < 0 || i >= num_puntos) return {0, 0};
    if (flotantes_) return {flotantes_[i].x, flotantes_[i].y};
    if (!empaquetados_) return {0, 0};
    return celda_a_mapa_.Transforma(vector2D(empaquetados_[i].X(), empaquetados_[i].Y()));
}

void TDibVect::Coords_Punto(int i, int& x, int& y) const
{
    x = y = 0;
    if (i < 0 || i >= num_puntos || !empaquetados_) return;
    x = empaquetados_[i].X();
    y = empaquetados_[i].Y();
}

namespace {

// n points set to zero (one at least, so that a cell of none still has its buffer).
TFlotantes Flotantes_A_Cero(int n)
{
    return TFlotantes(static_cast<TPuntoFloat*>(std::calloc(size_t(std::max(n, 1)), sizeof(TPuntoFloat))));
}

} // namespace

TPuntoFloat* TDibVect::Crea_Flotantes(int n)
{
    flotantes_ = Flotantes_A_Cero(n);
    // calloc reports a lack of memory with null, so it is turned into the exception that Lee
    // catches. num_puntos changes only after the buffer exists.
    if (!flotantes_) throw std::bad_alloc();
    num_puntos = n;
    return flotantes_.get();
}

void TDibVect::Adopta_Flotantes(TFlotantes puntos, int n)
{
    if (!puntos) {
        Crea_Flotantes(n);
        return;
    }
    flotantes_ = std::move(puntos);
    num_puntos = n;
}

void TDibVect::Desempaqueta_Coords()
{
    // The packed points are kept next to the floats: Punto then answers from the floats, while
    // Coords_Punto and Caja_Polilinea go on using the cell units.
    if (!empaquetados_) return;
    flotantes_ = Flotantes_A_Cero(num_puntos);
    if (!flotantes_) throw std::bad_alloc();
    for (int i = 0; i < num_puntos; i++) {
        const vector2D p = celda_a_mapa_.Transforma(vector2D(empaquetados_[i].X(), empaquetados_[i].Y()));
        flotantes_[i] = {float(p.x), float(p.y)};
    }
}

TRectDouble TDibVect::Rect_Polilinea(int i) const
{
    const TPolilineaFast& p = polilineas.Elem(i);
    return TRectDouble(celda_a_mapa_.Transforma(vector2D(p.caja_x1, p.caja_y1)),
                       celda_a_mapa_.Transforma(vector2D(p.caja_x2, p.caja_y2)));
}

int TDibVect::Busca_Capa(int id_capa) const
{
    for (int i = 0; i < polilineas.Num(); i++)
        if (polilineas.Elem(i).id_capa == id_capa) return i;
    return -1;
}

bool TDibVect::Falla(const char* why)
{
    error_ = why;
    return false;
}

// Cell unit 2 is the minimum and M the maximum on each axis; a cell without width
// (or height) maps every point to unit 2 on that axis.
void TDibVect::Prepara_Transformaciones()
{
    tolerancia = float((rectangulo.right - rectangulo.left) * 0.00025);
    // With 10 bits the span is 1020 steps. A cell from left 100 to right 1120 gets a step of 1 and
    // an offset of 98, so unit 2 maps to 100 and unit 1022 to 1120.
    const double span = maximo_ - 2;
    const double ax = (rectangulo.right - rectangulo.left) / span;
    const double ay = (rectangulo.top - rectangulo.bottom) / span;
    celda_a_mapa_.Identidad();
    celda_a_mapa_.m[0][0] = ax;
    celda_a_mapa_.m[0][2] = rectangulo.left - 2 * ax;
    celda_a_mapa_.m[1][1] = ay;
    celda_a_mapa_.m[1][2] = rectangulo.bottom - 2 * ay;
    mapa_a_celda_.Identidad();
    const double bx = ax != 0 ? 1 / ax : 0, by = ay != 0 ? 1 / ay : 0;
    mapa_a_celda_.m[0][0] = bx;
    mapa_a_celda_.m[0][2] = ax != 0 ? 2 - rectangulo.left * bx : 2;
    mapa_a_celda_.m[1][1] = by;
    mapa_a_celda_.m[1][2] = ay != 0 ? 2 - rectangulo.bottom * by : 2;
}

void TDibVect::Caja_Polilinea(TPolilineaFast& p) const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int k = 0; k < p.num_puntos; k++) {
        const int i = p.primer_punto + k;
        // The index must have been checked against the arrays beforehand, since the points are
        // read without a test. Packed points are already in cell units; floats go through the
        // inverse transform, which must be ready by then. An element of no points keeps a box of
        // zeros.
        vector2D c = empaquetados_ ? vector2D(empaquetados_[i].X(), empaquetados_[i].Y())
                                   : mapa_a_celda_.Transforma(vector2D(flotantes_[i].x, flotantes_[i].y));
        if (k == 0 || c.x < x1) x1 = c.x;
        if (k == 0 || c.x > x2) x2 = c.x;
        if (k == 0 || c.y < y1) y1 = c.y;
        if (k == 0 || c.y > y2) y2 = c.y;
    }
    p.caja_x1 = Unidad_Caja(x1);
    p.caja_y1 = Unidad_Caja(y1);
    p.caja_x2 = Unidad_Caja(x2);
    p.caja_y2 = Unidad_Caja(y2);
}

// Offsets from the name modes: mode 1 repeats the current name, mode 2 moves on to
// the next one; the walk stops at the end of the block.
void TDibVect::Asigna_Nombres(bool con_textos)
{
    int c = 0, k = 0;
    bool parada = false;
    for (int i = 0; i < polilineas.Num(); i++) {
        TPolilineaFast& p = polilineas.Elem(i);
        p.offset_nombre = -1;
        if (parada) continue;
        // The first name in use starts at 0, so only a later mode 2 moves on, past the text and 2
        // bytes more: after Norte at 0 the next name starts at 5 + 2 = 7. strnlen keeps the count
        // inside the block.
        if (p.modo_nombre == 2 && k > 0) c += int(strnlen(nombres_.get() + c, tam_nombres_ - c)) + 2;
        // Also taken at the first element when the block is empty, before nombres_ is touched.
        // From here on the elements are left without a name.
        if (c >= tam_nombres_) {
            parada = true;
            if (con_textos) p.nombre = "XXXXXX";
            continue;
        }
        if (p.modo_nombre == 1 || p.modo_nombre == 2) {
            p.offset_nombre = c;
            k++;
        }
        if (con_textos) p.nombre = p.offset_nombre >= 0 ? nombres_.get() + c : "";
    }
}

// --- Reading ---

bool TDibVect::Lee(TFicheroULX& f, int modo, TCapasPolilineas* capas, int16_t version, int bits)
{
    error_.Vacia();
    // Reading starts from an empty cell, but a failure midway can leave part of the new one, so
    // the result must be tested before the cell is used.
    Borra();
    // Covers the allocations of the steps below, so that a lack of memory fails the cell with a
    // text like other errors.
    try {
        if (modo == Celda_En_Claro) return Lee_Datos(f, capas, version, bits);
        if (modo == Celda_Comprimida) return Lee_Marco(f, capas, version, bits);
    } catch (const std::bad_alloc&) {
        return Falla("cell too large for the memory");
    }
    return Falla("unknown cell storage mode");
}

bool TDibVect::Lee_Marco(TFicheroULX& f, TCapasPolilineas* capas, int16_t version, int bits)
{
    TLectorBloque b(f);
    int32_t guardado_c = 0, guardado_d = 0;
    if (!b.I32(guardado_c) || !b.I32(guardado_d)) return Falla("cell frame cut");
    const int64_t comprimido = Tamanyo_Marco(guardado_c), descomprimido = Tamanyo_Marco(guardado_d);
    // Both sizes are checked before memory is taken for them: the first against the bytes left,
    // the second against the most that zlib can yield, so 1000 compressed bytes may declare up to
    // 1000 * 1100 + 1024 = 1101024.
    if (comprimido > b.Quedan()) return Falla("cell frame larger than the file");
    if (descomprimido > comprimido * Razon_Maxima_Zlib + 1024) return Falla("bad cell frame size");
    std::unique_ptr<uint8_t[]> datos(new uint8_t[comprimido + 20]);
    if (!b.Bytes(datos.get(), comprimido)) return Falla("cell frame cut");
    std::unique_ptr<uint8_t[]> cuerpo(new uint8_t[descomprimido + 20]);
    // Goes in as the room available and comes back as the bytes produced, which then bound the
    // block in place of the declared size.
    int64_t n = descomprimido + 20;
    if (!Descomprime_Memoria(datos.get(), comprimido, cuerpo.get(), n)) return Falla("cell frame does not inflate");
    TFicheroULXdatos memoria(FITX_ULX_LECTURA | FITX_ULX_BINARIO, cuerpo.get(), int32_t(n));
    return Lee_Datos(memoria, capas, version, bits);
}

bool TDibVect::Lee_Datos(TFicheroULX& f, TCapasPolilineas* capas, int16_t version, int bits)
{
    Pon_Bits(bits);
    if (version < 0 || version > 12) return Falla("unknown cell format version");
    TLectorBloque b(f);
    bool ok;
    // Under a map version up to 8 the block begins with its own version, which then decides the
    // reader: a map at 5 can hold a block marked 11, read as modern. From 9 on the map's version
    // holds for the block.
    if (version <= 8) {
        int16_t propia = 0;
        if (!b.I16(propia)) return Falla("cell block cut");
        if (propia <= 0 || propia == 3 || propia > 12) return Falla("unknown cell format version");
        version = propia;
        ok = version <= 8 ? Lee_Antiguo(b, version) : Lee_Moderno(b, version);
    } else {
        ok = Lee_Moderno(b, version);
    }
    return ok && Acaba_Lectura(capas);
}

bool TDibVect::Lee_Antiguo(TLectorBloque& b, int16_t version)
{
    double r[4];
    for (double& v : r)
        if (!b.F64(v)) return Falla("cell block cut");
    // The stored order is not the constructor's: numbers stored as 1, 2, 3, 4 are passed as 1, 3,
    // 4, 2.
    rectangulo = TRectDouble(r[0], r[2], r[3], r[1]);
    Prepara_Transformaciones();
    int32_t n = 0;
    if (!b.I32(n) || !b.Cabe(n, 8)) return Falla("bad point count");
    Crea_Flotantes(n);
    for (int i = 0; i < n; i++)
        if (!b.F32(flotantes_[i].x) || !b.F32(flotantes_[i].y)) return Falla("cell block cut");
    int32_t m = 0;
    const int tam = Tamanyo_Registro(version);
    if (!b.I32(m) || !b.Cabe(m, tam)) return Falla("bad polyline count");
    std::vector<uint8_t> registro(tam);
    // Name offsets wait here because the names block follows the records, and they can be checked
    // only once its size is known.
    std::vector<int32_t> offsets(m);
    for (int i = 0; i < m; i++) {
        if (!b.Bytes(registro.data(), tam)) return Falla("cell block cut");
        if (!Convierte_Registro(registro.data(), version, polilineas.Nuevo(), offsets[i]))
            return Falla("bad polyline record");
    }
    if (version >= 4 && !Lee_Bloque_Nombres(b, false)) return false;
    for (int i = 0; i < m; i++) {
        // In these formats offset 0 means no name, unlike the offsets of Asigna_Nombres, where 0
        // is the first name.
        if (offsets[i] != 0 && offsets[i] >= tam_nombres_) return Falla("name outside the names block");
        polilineas.Elem(i).offset_nombre = offsets[i] != 0 ? offsets[i] : -1;
    }
    // Records of format 8 carry no first point, so it is summed from the counts; the older ones
    // store it.
    if (version == 8) Acumula_Primeros();
    return Lee_Labels(b, version >= 7);
}

// One record of format 1 to 8 as a header; false for counts that the header
// cannot hold.
bool TDibVect::Convierte_Registro(const uint8_t* r, int version, TPolilineaFast& p, int32_t& offset)
{
    int32_t num;
    offset = 0;
    if (version == 8) {
        num = r[12] | r[13] << 8;
        p.id_elemento = uint32_t(Entero_En(r, 0)) & 0xFFFFFF;
        offset = Entero_En(r, 8);
        p.id_capa = uint16_t(Entero_En(r, 4) & 0x3FFF);
        p.tipo = r[15] & 3;
        p.sentido_unico = r[14] & 1;
    } else {
        p.primer_punto = Entero_En(r, 0);
        num = Entero_En(r, 4);
        if (version <= 2) {
            p.id_elemento = 0;
            p.tipo = r[17] & 3;
        } else {
            p.id_elemento = uint32_t(Entero_En(r, 16)) & 0xFFFFFF;
            offset = Entero_En(r, 20);
            p.id_capa = uint16_t(Entero_En(r, 24) & 0x3FFF);
            p.tipo = r[29] & 3;
            if (version >= 5) p.sentido_unico = r[33] & 1;
        }
    }
    // Tested before the narrowing to 16 bits, which would turn 65537 into a plausible 1.
    if (num < 0 || num > Max_Puntos_Polilinea_Fast || offset < 0) return false;
    p.num_puntos = uint16_t(num);
    return true;
}

bool TDibVect::Lee_Moderno(TLectorBloque& b, int16_t version)
{
    uint8_t lleno = 0;
    if (!b.U8(lleno)) return Falla("cell block cut");
    // An empty cell ends at this byte: it is valid, and has no points, elements or labels.
    if (!lleno) return true;
    float r[4];
    for (float& v : r)
        if (!b.F32(v)) return Falla("cell block cut");
    rectangulo = TRectDouble(r[0], r[2], r[3], r[1]);
    Prepara_Transformaciones();
    uint8_t empaquetado = 0;
    if (version >= 11 && !b.U8(empaquetado)) return Falla("cell block cut");
    int32_t n = 0;
    if (!b.I32(n) || n < 0 || n > Max_Puntos_Celda) return Falla("bad point count");
    num_puntos = n;
    TBufferBits puntos;
    if (empaquetado) {
        // The packed points come before the headers, but their count can be checked against the
        // elements only after those are read, so the stream is kept aside and decoded later.
        if (!Lee_Buffer_Bits(b, puntos, 4)) return Falla("bad point stream size");
    } else {
        if (!b.Cabe(n, 3)) return Falla("bad point count");
        empaquetados_.reset(new TTriplet[std::max(n, 1)]);
        if (!b.Bytes(empaquetados_.get(), int64_t(n) * 3)) return Falla("cell block cut");
    }
    int32_t m = 0;
    if (!b.I32(m) || m < 0 || m > Max_Polilineas_Celda) return Falla("bad polyline count");
    if (version == 12) {
        TBufferBits cabeceras;
        if (!Lee_Buffer_Bits(b, cabeceras, 8)) return Falla("bad header stream size");
        // Every header takes at least 5 bits.
        if (int64_t(m) * 5 > int64_t(cabeceras.bytes) * 8) return Falla("bad polyline count");
        if (!Decodifica_Cabeceras(cabeceras, m)) return Falla("bad polyline headers");
    } else {
        const int tam = version == 9 ? 7 : 8;
        if (!b.Cabe(m, tam)) return Falla("bad polyline count");
        for (int i = 0; i < m; i++) {
            // Format 9 stores 7 of the 8 bytes; the last stays 0, so clase_velocidad and carriles
            // read as 0.
            uint8_t h[8] = {};
            if (!b.Bytes(h, tam)) return Falla("cell block cut");
            uint64_t v = 0;
            for (int k = 7; k >= 0; k--) v = v << 8 | h[k];
            polilineas.Nuevo().Pon_Cabecera(v);
        }
    }
    if (!Lee_Bloque_Nombres(b, version == 12)) return false;
    Asigna_Nombres(false);
    Acumula_Primeros();
    if (empaquetado) {
        // The buffer below is sized by the declared count, so that must agree with the elements
        // before the decoder fills it.
        if (Suma_Puntos() != num_puntos) return Falla("point count differs from the elements'");
        empaquetados_.reset(new TTriplet[std::max(n, 1)]);
        if (!Decodifica_PacketBits(puntos, version, empaquetados_.get())) return Falla("bad point stream");
    }
    return Lee_Labels(b, true);
}

bool TDibVect::Lee_Buffer_Bits(TLectorBloque& b, TBufferBits& buffer, int holgura)
{
    int32_t s = 0;
    if (!b.I32(s) || s < 0 || s > b.Quedan()) return false;
    buffer.Reserva(s, holgura);
    if (!b.Bytes(buffer.palabras.get(), s)) return false;
    buffer.Desde_Bytes();
    return true;
}

// The names block; version 12 holds it zlib-compressed. The block always ends in
// a zero byte of its own, so no name runs past it.
bool TDibVect::Lee_Bloque_Nombres(TLectorBloque& b, bool comprimido)
{
    int32_t n = 0;
    if (!b.I32(n) || n < 0) return Falla("bad names size");
    nombres_.reset();
    tam_nombres_ = 0;
    if (n == 0) return true;
    if (!comprimido) {
        if (n > b.Quedan()) return Falla("bad names size");
        nombres_.reset(new char[n + 1]);
        if (!b.Bytes(nombres_.get(), n)) return Falla("cell block cut");
    } else {
        int32_t c = 0;
        if (!b.I32(c) || c < 0 || c > b.Quedan() || n > int64_t(c) * Razon_Maxima_Zlib + 1024)
            return Falla("bad names size");
        std::unique_ptr<uint8_t[]> z(new uint8_t[c + 1]);
        if (!b.Bytes(z.get(), c)) return Falla("cell block cut");
        nombres_.reset(new char[n + 1]);
        int64_t salida = n;
        // The stream must yield exactly the n bytes announced; a shorter result would leave part
        // of the block unset.
        if (!Descomprime_Memoria(z.get(), c, reinterpret_cast<uint8_t*>(nombres_.get()), salida) || salida != n) {
            Borra();
            return Falla("names block does not inflate");
        }
    }
    nombres_[n] = 0;
    tam_nombres_ = n;
    return true;
}

bool TDibVect::Lee_Labels(TLectorBloque& b, bool con_capa)
{
    int32_t n = 0;
    // The smallest label is two floats, a 2-byte length, no text and a closing byte, 4 + 4 + 2 + 1
    // = 11, plus 4 for a layer id.
    if (!b.I32(n) || !b.Cabe(n, con_capa ? 15 : 11)) return Falla("bad label count");
    for (int i = 0; i < n; i++) {
        TLabelFast& l = labels.Nuevo();
        uint16_t largo = 0;
        uint8_t cero = 0;
        if (!b.F32(l.x) || !b.F32(l.y) || !b.U16(largo) || largo > b.Quedan()) return Falla("cell block cut");
        std::string texto(largo, '\0');
        if (!b.Bytes(texto.data(), largo) || !b.U8(cero)) return Falla("cell block cut");
        // Going through c_str ends the text at the first zero byte inside it, whatever the stored
        // length.
        l.texto = DString(std::string_view(texto.c_str()));
        if (con_capa && !b.I32(l.id_capa)) return Falla("cell block cut");
    }
    return true;
}

void TDibVect::Acumula_Primeros()
{
    // Points lie in element order without gaps: counts of 3, 5 and 2 give first points 0, 3 and 8.
    int32_t suma = 0;
    for (int i = 0; i < polilineas.Num(); i++) {
        polilineas.Elem(i).primer_punto = suma;
        suma += polilineas.Elem(i).num_puntos;
    }
}

int64_t TDibVect::Suma_Puntos() const
{
    int64_t suma = 0;
    for (int i = 0; i < polilineas.Num(); i++) suma += polilineas.Elem(i).num_puntos;
    return suma;
}

// Points of every element inside the point arrays, then boxes and layers.
bool TDibVect::Acaba_Lectura(TCapasPolilineas* capas)
{
    for (int i = 0; i < polilineas.Num(); i++) {
        TPolilineaFast& p = polilineas.Elem(i);
        // The sum is made in 64 bits because formats 1 to 7 take primer_punto straight from the
        // file, where a value near the int32_t limit would overflow. Caja_Polilinea below relies
        // on this test.
        if (p.primer_punto < 0 || int64_t(p.primer_punto) + p.num_puntos > num_puntos)
            return Falla("element points outside the cell's points");
        if (p.num_puntos > 0 && !empaquetados_ && !flotantes_) return Falla("element points outside the cell's points");
        Caja_Polilinea(p);
        p.capa = Capa_De(capas, p.id_capa);
    }
    for (int i = 0; i < labels.Num(); i++) labels.Elem(i).capa = Capa_De(capas, labels.Elem(i).id_capa);
    return true;
}
