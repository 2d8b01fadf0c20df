/*
 * Holds the road network in cells of consecutive nodes that are read from a file when first needed
 * and dropped again when too many are loaded. A request for a node goes first to the temporary
 * overlay, then to the cell, which is decompressed, checked and indexed once per load; TVistaNodo
 * then decodes its links, compact or full, into the same values. A clock stamped on cells at use
 * decides which one is unloaded, so pointers into a cell last only until a later load removes it.
 * Search marks live beside the cell data and survive unloading. TRedesMapa groups up to two such
 * networks.
 */
#include "routing/Red_mapa.h"

#include "routing/Alternativas_ruta.h"

#include "routing/Pseudo_red.h"
#include "routing/builders/Creador_redes_mapa.h"

#include "base/Ziper.h"
#include "drawing/Idc_coord.h"
#include "base/Fichero_ulx.h"
#include "base/Thread_ulx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

// --- Unions ---

void TUnionRed::Pon_Longitud(float metros)
{
    // The length is stored as 16 bits plus a count of halvings: 100001 m becomes 50000 with count
    // 1, losing the odd metre. Up to 524287 m three halvings suffice, which is the most the two
    // bits can hold. Zero and negative lengths store 0.
    uint32_t m = metros > 0 ? uint32_t(metros) : 0;
    int e = 0;
    while (m > 65535) {
        m >>= 1;
        e++;
    }
    b[4] = uint8_t(m);
    b[5] = uint8_t(m >> 8);
    // The remaining bits of this byte are flags, such as the truck bit, and must be kept.
    b[6] = uint8_t((b[6] & ~3) | std::min(e, 3));
}

void TUnionRed::Pon_Carretera(int32_t id)
{
    // Road numbers take 24 bits, low byte first, so an id has to fit in them.
    b[1] = uint8_t(id);
    b[2] = uint8_t(id >> 8);
    b[3] = uint8_t(id >> 16);
}

// --- Quantizer ---

void TCuantizadorCelda::Eje(double minimo, double maximo, int32_t base, double& pendiente, double& offset)
{
    // Dividing by a range this small would give a useless slope; slope 0 also serves Cuanto as the
    // sign of such an axis.
    if (std::fabs((1.0 - base) * (minimo - maximo)) < 0.00001) {
        // A degenerate axis decodes every quantum to its minimum.
        pendiente = 0;
        offset = minimo;
        return;
    }
    // Quanta run from 1 to base, not from 0: with minimum 10, maximum 12 and base 5 the slope is
    // 0.5 and the offset 9.5, so 1 decodes to 10 and 5 to 12.
    pendiente = (maximo - minimo) / (base - 1);
    offset = minimo - pendiente;
}

void TCuantizadorCelda::Inicializa(float minimo_lon, float minimo_lat, float maximo_lon, float maximo_lat, bool con_extra)
{
    extra = con_extra;
    const int32_t base = extra ? Base_Extra : Base;
    Eje(minimo_lon, maximo_lon, base, pendiente_lon, offset_lon);
    Eje(minimo_lat, maximo_lat, base, pendiente_lat, offset_lat);
}

int64_t TCuantizadorCelda::Cuanto(double v, double pendiente, double offset)
{
    // A degenerate axis encodes as the quantum that decodes to its minimum.
    if (pendiente == 0) return 1;
    // The fraction is cut off, not rounded, so a value just under a quantum falls to the one
    // below.
    return int64_t((v - offset) / pendiente);
}

void TCuantizadorCelda::Cuantiza(const TPuntoCoord& c, uint32_t& q_lon, uint32_t& q_lat, uint8_t& extra_lon,
                                 uint8_t& extra_lat) const
{
    const int32_t base = extra ? Base_Extra : Base;
    // Points on or slightly outside the cell's border are pulled into 1..base, which keeps the
    // result within its bit field.
    const int64_t a = std::clamp<int64_t>(Cuanto(c.longitud, pendiente_lon, offset_lon), 1, base);
    const int64_t b = std::clamp<int64_t>(Cuanto(c.latitud, pendiente_lat, offset_lat), 1, base);
    // With extra precision the low eight bits travel in a separate byte: 1000 is split into 3 and
    // 232, and Decodifica joins them as 3 * 256 + 232. Both sides must therefore use the same
    // con_extra.
    if (extra) {
        extra_lon = uint8_t(a & 255);
        extra_lat = uint8_t(b & 255);
        q_lon = uint32_t(a >> 8);
        q_lat = uint32_t(b >> 8);
    } else {
        extra_lon = extra_lat = 0;
        q_lon = uint32_t(a);
        q_lat = uint32_t(b);
    }
}

TPuntoCoord TCuantizadorCelda::Decodifica(uint32_t q_lon, uint32_t q_lat, uint8_t extra_lon, uint8_t extra_lat) const
{
    const double a = extra ? double(q_lon) * 256 + extra_lon : double(q_lon);
    const double b = extra ? double(q_lat) * 256 + extra_lat : double(q_lat);
    return {float(pendiente_lon * a + offset_lon), float(pendiente_lat * b + offset_lat)};
}

void TBitsUsados::Reserva(int n)
{
    try {
        // One byte more than n / 8 covers the remainder: 20 nodes need 3 bytes.
        bits.assign(size_t(n) / 8 + 1, 0);
    } catch (const std::bad_alloc&) {
        // Lack of memory is turned into the routing error, so a search has a single exception type
        // to handle.
        throw TXErrorRouting();
    }
}

// --- Node views ---

const TUnionRed* TVistaNodo::Union(int k) const
{
    // The index is not tested here; Indexa checks it when the cell is loaded.
    return uniones ? uniones + Union_Enlace(k) : nullptr;
}

int32_t TVistaNodo::Destino_Enlace(int k) const
{
    const uint32_t v = red::Lee32(Enlace(k));
    if (!Compacto()) return int32_t(v);
    // A compact link stores an 18-bit signed difference from its own node, so the view's nodo must
    // be set: 0x3FFFF is 262143 - 262144 = -1, the node before. Targets can lie from 131072 below
    // to 131071 above.
    const int32_t d = int32_t(v & 0x3FFFF);
    return nodo + (d & 0x20000 ? d - 0x40000 : d);
}

int32_t TVistaNodo::Union_Enlace(int k) const
{
    // A compact link has its union in bits 18 to 29 of its single word, which limits the index to
    // 4095; a full link has a whole word for it.
    const uint32_t v = red::Lee32(Enlace(k) + (Compacto() ? 0 : 4));
    return Compacto() ? int32_t((v >> 18) & 0xFFF) : int32_t(v);
}

int32_t TVistaNodo::Carretera_Enlace(int k) const
{
    // In a network without unions a full link stores the road number where the union index would
    // be.
    if (!Compacto() && !con_uniones) return Union_Enlace(k);
    const TUnionRed* u = Union(k);
    return u ? u->Carretera() : -1;
}

float TVistaNodo::Longitud_Enlace(int k) const
{
    if (Compacto()) {
        const TUnionRed* u = Union(k);
        return u ? float(u->Longitud()) : 0.0f;
    }
    float f;
    std::memcpy(&f, Enlace(k) + 8, 4);
    return f;
}

int TVistaNodo::Velocidad_Enlace(int k) const
{
    if (!Compacto()) return Enlace(k)[12] & 31;
    const TUnionRed* u = Union(k);
    // Bit 30 of a compact link says whether it is open in this direction. The union's speed
    // applies to both directions, so a closed one has to read as 0 here.
    return (red::Lee32(Enlace(k)) >> 30) & 1 && u ? u->Velocidad() : 0;
}

int TVistaNodo::Categoria_Enlace(int k) const
{
    if (!Compacto()) return Enlace(k)[12] >> 5;
    const TUnionRed* u = Union(k);
    return u ? u->Categoria() : 0;
}

uint16_t TVistaNodo::Giros_Enlace(int k) const
{
    // Compact links carry no turn data; a mask full of ones gives code 3 for each entry, which
    // forbids nothing.
    if (Compacto()) return 0xFFFF;
    return uint16_t(Enlace(k)[13] | (Enlace(k)[14] << 8));
}

int TVistaNodo::Bloqueo_Enlace(int k) const
{
    return Compacto() ? 0 : Enlace(k)[15] & 15;
}

bool TVistaNodo::Camiones_Enlace(int k) const
{
    // A full link without unions has no truck data and counts as open to trucks.
    if (!Compacto() && !con_uniones) return true;
    const TUnionRed* u = Union(k);
    return u && u->Camiones();
}

bool TVistaNodo::Principal_Enlace(int k) const
{
    // Without this test the union field of a full link could be a road number and would be used as
    // an index.
    const TUnionRed* u = con_uniones || Compacto() ? Union(k) : nullptr;
    return u && u->Principal();
}

int TVistaNodo::Conector_Enlace(int k) const
{
    const TUnionRed* u = con_uniones || Compacto() ? Union(k) : nullptr;
    return u ? u->Conector() : 0;
}

uint32_t TVistaNodo::Atributos_Enlace(int k) const
{
    if (!Compacto()) return red::Lee32(Enlace(k) + 12);
    const TUnionRed* u = Union(k);
    const uint32_t b0 = uint32_t(Velocidad_Enlace(k) + Categoria_Enlace(k) * 32);
    // Puts a compact link's values in the positions of a full link's attribute word, so that
    // copies can use them directly. The toll flag lands in bit 28, just above the four block bits.
    return b0 | 0xFFFF00u | (uint32_t(u && u->Peaje() ? 16 : 0) << 24);
}

int TVistaNodo::Enlace_Hacia(int32_t destino) const
{
    for (int k = 0; k < Num_Enlaces(); k++)
        if (Destino_Enlace(k) == destino) return k;
    return -1;
}

int TVistaNodo::Enlace_Hacia(int32_t destino, int32_t carretera) const
{
    for (int k = 0; k < Num_Enlaces(); k++)
        if (Destino_Enlace(k) == destino && Carretera_Enlace(k) == carretera) return k;
    return -1;
}

int TVistaNodo::Num_Enlaces_Abiertos() const
{
    int n = 0;
    for (int k = 0; k < Num_Enlaces(); k++)
        if (Velocidad_Enlace(k) > 0) n++;
    return n;
}

int TVistaNodo::Giro(int k, int i) const
{
    // The mask belongs to the outgoing link i and is indexed by the entry link k, two bits apiece,
    // so k must lie in 0..7.
    return (Giros_Enlace(i) >> (2 * k)) & 3;
}

// --- Cells ---

const TUnionRed* TCeldaNodos::Uniones() const
{
    // Loose unions take precedence over those inside the block. An offset of 0 means that the
    // block has none.
    if (!uniones_sueltas.empty()) return uniones_sueltas.data();
    if (offset_uniones <= 0 || bloque.empty()) return nullptr;
    return reinterpret_cast<const TUnionRed*>(bloque.data() + offset_uniones);
}

void TCeldaNodos::Descarga()
{
    // Swapping with an empty vector gives the memory back, whereas clear would keep the capacity.
    // Marks stay in place, so a search still knows its visited nodes after the cell has gone.
    std::vector<uint8_t>().swap(bloque);
    std::vector<uint32_t>().swap(punteros);
    std::vector<TPuntoCoord>().swap(coords);
}

void TCeldaNodos::Borra_Marcas()
{
    usados.Libera();
    std::vector<uint8_t>().swap(marcas_enlace);
    // The load count restarts with the marks, so Media_Cargas describes the time since the last
    // clearing.
    cargas = 0;
}

bool TCeldaNodos::Carga(TFicheroULX& f, TCriticalSectionULX* seccion, int32_t& reloj, int32_t& cargadas, char version, int32_t num_nodos_red)
{
    if (!bloque.empty() && !punteros.empty()) {
        // The clock advances only if another cell was used since, so repeated use of one cell does
        // not run it up.
        if (sello != reloj) sello = ++reloj;
        return true;
    }
    Descarga();
    // The lock covers both seek and read, because another user of the same file could move its
    // position between them. It is taken only if a section was given.
    TCriticalSectionULXEntra bloqueo(seccion, seccion != nullptr);
    try {
        std::vector<uint8_t> comprimido(static_cast<size_t>(tam_comprimido));
        bloque.resize(size_t(tam_datos));
        int64_t n = tam_datos;
        // A load counts only if the seek, the read and the decompression succeed and the result
        // has exactly the recorded size.
        if (f.Seek(offset) != offset || !f.Lee(comprimido.data(), tam_comprimido) ||
            !Descomprime_Memoria(comprimido.data(), tam_comprimido, bloque.data(), n) || n != tam_datos) {
            // Clearing the file's error state lets later cells be read after this failure.
            f.Limpia_Fallo();
            Descarga();
            return false;
        }
    } catch (const std::bad_alloc&) {
        Descarga();
        return false;
    }
    // A block that does not pass the checks is dropped whole, so a loaded cell has valid pointers
    // and links.
    if (!Indexa(version, num_nodos_red)) {
        Descarga();
        return false;
    }
    sello = ++reloj;
    cargas++;
    // The network's count rises only on success and must be lowered wherever a loaded cell is
    // unloaded, as Descarga_Antigua does.
    cargadas++;
    return true;
}

bool TCeldaNodos::Convierte_Antiguo(int32_t n)
{
    // Old records: float lon, float lat, link count, compact bit, 2 unused, links.
    std::vector<uint8_t> nuevo;
    nuevo.reserve(bloque.size());
    coords.resize(size_t(n));
    size_t p = 0;
    for (int32_t i = 0; i < n; i++) {
        // Both this test and the one after the header are needed: the link count can be read only
        // if the 12 header bytes exist, and the links only if they fit.
        if (p + 12 > bloque.size()) return false;
        std::memcpy(&coords[size_t(i)].longitud, &bloque[p], 4);
        std::memcpy(&coords[size_t(i)].latitud, &bloque[p + 4], 4);
        const int enlaces = bloque[p + 8];
        const bool compacto = bloque[p + 9] & 1;
        const size_t tam = compacto ? 4 : 16;
        if (p + 12 + enlaces * tam > bloque.size()) return false;
        // The new header counts up to seven links; surplus ones are left out but still skipped in
        // the source. A record with 9 compact links shrinks from 48 bytes to 32.
        const int guardados = std::min(enlaces, 7);
        uint8_t cabecera[4];
        red::Pon32(cabecera, (uint32_t(guardados) << 28) | (compacto ? 0x80000000u : 0));
        nuevo.insert(nuevo.end(), cabecera, cabecera + 4);
        nuevo.insert(nuevo.end(), bloque.begin() + ptrdiff_t(p + 12), bloque.begin() + ptrdiff_t(p + 12 + guardados * tam));
        p += 12 + enlaces * tam;
    }
    bloque = std::move(nuevo);
    return true;
}

// Checks a freshly read block and prepares it for direct access. The order matters: old records
// are converted first, then sizes are tested, pointers set, links checked and positions decoded.
// On false the members may be half filled, and Carga discards them.
bool TCeldaNodos::Indexa(char version, int32_t num_nodos_red)
{
    const int32_t n = Num_Nodos();
    if (n <= 0) return false;
    const bool antiguo = version < '6';
    if (antiguo && !Convierte_Antiguo(n)) return false;
    // Node records must end where the unions begin, so the walk below cannot take union bytes for
    // nodes.
    const size_t fin_nodos = !antiguo && offset_uniones > 0 ? size_t(offset_uniones) : bloque.size();
    const size_t tam = bloque.size();
    if (num_uniones < 0 || offset_uniones < 0 ||
        (offset_uniones > 0 && (size_t(offset_uniones) > tam || (tam - size_t(offset_uniones)) / 8 < size_t(num_uniones))))
        return false;
    const bool con_extra = offset_extra > 0;
    if (con_extra && (size_t(offset_extra) > tam || (tam - size_t(offset_extra)) / 2 < size_t(n))) return false;
    punteros.resize(size_t(n));
    size_t p = 0;
    for (int32_t i = 0; i < n; i++) {
        // The size is computed from the header, so its four bytes must lie inside the block before
        // Tamanyo_Nodo reads them.
        if (p + 4 > fin_nodos || p + size_t(red::Tamanyo_Nodo(&bloque[p])) > fin_nodos) return false;
        punteros[size_t(i)] = uint32_t(p);
        p += size_t(red::Tamanyo_Nodo(&bloque[p]));
    }
    // Every link leads to a node of the network and names a union of the cell.
    TVistaNodo vista;
    vista.uniones = Uniones();
    vista.con_uniones = version >= '7';
    for (int32_t i = 0; i < n; i++) {
        vista.registro = &bloque[punteros[size_t(i)]];
        vista.nodo = primero + i;
        for (int k = 0; k < vista.Num_Enlaces(); k++) {
            const int32_t d = vista.Destino_Enlace(k);
            if (d < 0 || d >= num_nodos_red) return false;
            if ((vista.con_uniones || vista.Compacto()) && (vista.Union_Enlace(k) < 0 || vista.Union_Enlace(k) >= num_uniones))
                return false;
        }
    }
    // Old records brought their coordinates as floats, and the conversion has already stored them.
    if (antiguo) return true;
    TCuantizadorCelda q;
    q.Inicializa(lon_min, lat_min, lon_max, lat_max, con_extra);
    coords.resize(size_t(n));
    for (int32_t i = 0; i < n; i++) {
        const uint32_t h = red::Lee32(&bloque[punteros[size_t(i)]]);
        const uint8_t* e = con_extra ? &bloque[size_t(offset_extra) + 2 * size_t(i)] : nullptr;
        // The header holds longitude in bits 0 to 13, latitude in 14 to 27 and the link count
        // above: 0x10008001 gives longitude quantum 1, latitude quantum 2 and one link.
        coords[size_t(i)] = q.Decodifica(h & 0x3FFF, (h >> 14) & 0x3FFF, e ? e[0] : 0, e ? e[1] : 0);
    }
    return true;
}

void TCeldaNodos::Escribe_Registro(TFicheroULX& f, bool largo) const
{
    // Order and sizes must match the offsets in Lee_Registro: 40 bytes in the short form and 52 in
    // the long one.
    f << lon_min << lat_min << lon_max << lat_max << primero << ultimo << tam_datos << tam_comprimido << offset;
    if (largo) f << num_uniones << offset_uniones << offset_extra;
}

bool TCeldaNodos::Lee_Registro(const uint8_t* p, bool largo)
{
    // The caller must supply 40 bytes, or 52 for the long form, as the length is not checked here.
    // In the short form the union and extra fields become 0, which means absent.
    std::memcpy(&lon_min, p, 4);
    std::memcpy(&lat_min, p + 4, 4);
    std::memcpy(&lon_max, p + 8, 4);
    std::memcpy(&lat_max, p + 12, 4);
    primero = int32_t(red::Lee32(p + 16));
    ultimo = int32_t(red::Lee32(p + 20));
    tam_datos = int32_t(red::Lee32(p + 24));
    tam_comprimido = int32_t(red::Lee32(p + 28));
    offset = int64_t(uint64_t(red::Lee32(p + 32)) | (uint64_t(red::Lee32(p + 36)) << 32));
    num_uniones = largo ? int32_t(red::Lee32(p + 40)) : 0;
    offset_uniones = largo ? int32_t(red::Lee32(p + 44)) : 0;
    offset_extra = largo ? int32_t(red::Lee32(p + 48)) : 0;
    return true;
}

// --- Networks ---

TRedMapa::TRedMapa(bool marcas) : marcas_enlace(marcas), pseudo(std::make_unique<TPseudoRed>())
{
    celdas.reserve(100);
}

TRedMapa::~TRedMapa()
{
    Vacia();
}

void TRedMapa::Vacia()
{
    numnodes = memused = 0;
    fichero = nullptr;
    reloj = 0;
    celdas.clear();
    cargadas = 0;
    // Both are indexes into celdas and would point at nothing once the list is empty.
    ultima_usada = ultima_encontrada = -1;
    version = '8';
    // The factor from a stored speed to m/s: 2.78 m/s is 10 km/h, so a speed of 9 means 90 km/h.
    unidad_velocidad = 2.7777777777777777;
}

int TRedMapa::Celda_De_Nodo(int32_t nodo)
{
    const int n = int(celdas.size());
    // Neighbouring nodes are mostly requested in a row, so the last cell found is tried before the
    // search.
    if (ultima_encontrada >= 0 && ultima_encontrada < n && nodo >= celdas[size_t(ultima_encontrada)]->primero &&
        nodo <= celdas[size_t(ultima_encontrada)]->ultimo)
        return ultima_encontrada;
    int bajo = 0, alto = n - 1, hallada = -1;
    // The binary search requires cells sorted by node number whose ranges do not overlap. A miss
    // stores -1, which disables the shortcut until the next hit.
    while (bajo <= alto) {
        const int medio = (bajo + alto) / 2;
        const TCeldaNodos& c = *celdas[size_t(medio)];
        if (nodo < c.primero) alto = medio - 1;
        else if (nodo > c.ultimo) bajo = medio + 1;
        else {
            hallada = medio;
            break;
        }
    }
    ultima_encontrada = hallada;
    return hallada;
}

int TRedMapa::Celda_De_Punto(float lon, float lat) const
{
    for (size_t i = 0; i < celdas.size(); i++)
        if (celdas[i]->Contiene(lon, lat)) return int(i);
    return -1;
}

TCeldaNodos& TRedMapa::Celda_Cargada(int c)
{
    TCeldaNodos& celda = *celdas[size_t(c)];
    if (celda.Cargada()) {
        if (celda.sello != reloj) celda.sello = ++reloj;
        return celda;
    }
    if (!fichero || !celda.Carga(*fichero, seccion_fichero, reloj, cargadas, version, numnodes)) throw TXErrorRouting();
    // The old cell is sought after the new one has been stamped, so the new one is the youngest.
    // References to other cells may become invalid at this point.
    ultima_usada = c;
    Descarga_Antigua();
    return celda;
}

void TRedMapa::Descarga_Antigua()
{
    // Without a file a dropped cell could not be read again, so nothing is unloaded. One cell per
    // call is enough, since a load adds one.
    if (cargadas <= Max_Celdas_Cargadas || !fichero) return;
    int vieja = -1;
    for (size_t i = 0; i < celdas.size(); i++)
        if (celdas[i]->Cargada() && (vieja < 0 || celdas[i]->sello < celdas[size_t(vieja)]->sello)) vieja = int(i);
    if (vieja < 0) return;
    celdas[size_t(vieja)]->Descarga();
    cargadas--;
}

const uint8_t* TRedMapa::Nodo(int32_t nodo, const TUnionRed** uniones)
{
    // While the overlay is active, ordinary nodes may have an altered copy and are looked up there
    // too; otherwise just the negative, temporary ids are. What it does not know falls through to
    // the cells.
    if (pseudo->Activa() || nodo < 0)
        if (const uint8_t* r = pseudo->Nodo(nodo, uniones)) return r;
    const int c = Celda_De_Nodo(nodo);
    if (c < 0) throw TXErrorRouting();
    TCeldaNodos& celda = Celda_Cargada(c);
    if (uniones) *uniones = celda.Uniones();
    // The pointer goes straight into the cell's block and is valid until that cell is unloaded.
    return &celda.bloque[celda.punteros[size_t(nodo - celda.primero)]];
}

void TRedMapa::Vista_Nodo(int32_t nodo, TVistaNodo& vista)
{
    vista.registro = Nodo(nodo, &vista.uniones);
    vista.nodo = nodo;
    vista.red = this;
    vista.con_uniones = con_uniones;
}

TPuntoCoord TRedMapa::Posicion_Nodo(int32_t nodo)
{
    TPuntoCoord temporal;
    // The same precedence as in Nodo, so record and position come from the same source.
    if ((pseudo->Activa() || nodo < 0) && pseudo->Posicion(nodo, temporal)) return temporal;
    const int c = Celda_De_Nodo(nodo);
    if (c < 0) throw TXErrorRouting();
    TCeldaNodos& celda = Celda_Cargada(c);
    return celda.coords[size_t(nodo - celda.primero)];
}

int64_t TRedMapa::Num_Enlaces()
{
    int64_t n = 0;
    TVistaNodo v;
    // Walks through the stored nodes, which can load each cell of the network in turn.
    for (int32_t i = 0; i < numnodes; i++) {
        Vista_Nodo(i, v);
        n += v.Num_Enlaces();
    }
    return n;
}

bool TRedMapa::Esta_Usado(int32_t nodo, int32_t desde, int k)
{
    // The temporary start counts as visited so that a search does not return to it, while other
    // temporary nodes remain open.
    if (nodo == Nodo_Inicio_Temporal) return true;
    if (nodo < 0) return false;
    if (desde >= 0 && marcas_enlace && k >= 0 && k <= 7) {
        const int c = Celda_De_Nodo(desde);
        if (c >= 0) {
            const TCeldaNodos& cd = *celdas[size_t(c)];
            // Marks per link are one byte for each node, with bit k for its link k. A link mark or
            // a mark on the target node is enough.
            if (!cd.marcas_enlace.empty() && (cd.marcas_enlace[size_t(desde - cd.primero)] >> k) & 1) return true;
        }
    }
    const int c = Celda_De_Nodo(nodo);
    if (c < 0) return false;
    const TCeldaNodos& celda = *celdas[size_t(c)];
    return celda.usados.Bit(nodo - celda.primero);
}

void TRedMapa::Marca_Usado(int32_t nodo, int32_t desde, int k)
{
    if (nodo < 0) return;
    if (desde >= 0 && marcas_enlace && k >= 0 && k <= 7) {
        const int c = Celda_De_Nodo(desde);
        if (c >= 0) {
            TCeldaNodos& cd = *celdas[size_t(c)];
            bool hay = true;
            if (cd.marcas_enlace.empty()) try {
                    cd.marcas_enlace.assign(size_t(cd.Num_Nodos()), 0);
                } catch (const std::bad_alloc&) {
                    // If there is no memory for link marks, the code below marks the whole node
                    // instead, which is coarser but keeps the search going.
                    hay = false;
                }
            if (hay) {
                cd.marcas_enlace[size_t(desde - cd.primero)] |= uint8_t(1 << k);
                // With the link marked, the node itself stays free and can still be reached by
                // another link.
                return;
            }
        }
    }
    const int c = Celda_De_Nodo(nodo);
    if (c < 0) return;
    TCeldaNodos& celda = *celdas[size_t(c)];
    // Marks are allocated at the first one, so cells that a search does not touch cost nothing.
    if (!celda.usados.Hay()) celda.usados.Reserva(celda.Num_Nodos());
    celda.usados.Pon(nodo - celda.primero);
}

void TRedMapa::Borra_Marcas()
{
    for (auto& c : celdas) c->Borra_Marcas();
}

int64_t TRedMapa::Memoria_Marcas() const
{
    int64_t n = 0;
    for (const auto& c : celdas) {
        // Link marks take a byte per node, node marks a bit.
        if (!c->marcas_enlace.empty()) n += c->Num_Nodos();
        if (c->usados.Hay()) n += c->Num_Nodos() / 8;
    }
    return n;
}

double TRedMapa::Media_Cargas() const
{
    int64_t suma = 0, n = 0;
    // Cells that were not loaded are left out of the mean; with none loaded the result is 0.
    for (const auto& c : celdas)
        if (c->cargas > 0) {
            suma += c->cargas;
            n++;
        }
    return n ? double(suma) / double(n) : 0.0;
}

void TRedMapa::Cambia_Datum(int origen, int destino)
{
    for (auto& c : celdas)
        for (TPuntoCoord& p : c->coords) p.Cambia_Datum(origen, destino);
    datum_actual = destino;
}

int64_t TRedMapa::Memoria() const
{
    int64_t n = 0;
    // Counts the blocks held at this moment, so the figure changes as cells come and go; pointers
    // and coordinates are not included.
    for (const auto& c : celdas) n += int64_t(sizeof(TCeldaNodos)) + int64_t(c->bloque.size());
    return n;
}

int64_t TRedMapa::Tamanyo_Disco() const
{
    int64_t n = 0;
    for (const auto& c : celdas) n += c->tam_comprimido;
    return n;
}

void TRedMapa::Estadisticas(DString& texto) const
{
    // A stored text takes the place of the computed figures.
    if (!estadisticas_guardadas.Es_Vacia()) {
        texto += estadisticas_guardadas;
        return;
    }
    texto += DString("  memused:  ") + DString(std::to_string(memused)) + "\r\n";
    texto += DString("  numnodes: ") + DString(std::to_string(numnodes)) + "\r\n";
    texto += DString("  numcells: ") + DString(std::to_string(celdas.size())) + "\r\n";
    texto += DString("  disksize: ") + DString(std::to_string(Tamanyo_Disco())) + "\r\n";
}

void TRedMapa::Dibuja_Debug(IDCcoord& dc)
{
    dc.SetFont("Arial", 12, 0, 0, 0, 400);
    dc.SetTextColor(0x000000);
    dc.SetBkColor(0xFFFFFF);
    for (size_t c = 0; c < celdas.size(); c++) {
        TCeldaNodos& celda = *celdas[c];
        TPointIG a, b;
        dc.SetPen(0x000000, 1, 0);
        // The corners can come out in either order on screen, hence the minimum and maximum for
        // each axis.
        if (dc.Coord_a_Pixel(TPuntoCoord(celda.lon_min, celda.lat_min), a) &&
            dc.Coord_a_Pixel(TPuntoCoord(celda.lon_max, celda.lat_max), b))
            dc.Marco_Rect(TRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
        // Drawing does not load cells, so it shows what is in memory and leaves the cache as it
        // is. That is also why one view can serve the whole cell.
        if (!celda.Cargada()) continue;
        int32_t ancho = 0, alto = 0;
        dc.GetSize(ancho, alto);
        TVistaNodo v;
        v.uniones = celda.Uniones();
        v.red = this;
        v.con_uniones = con_uniones;
        for (int i = 0; i < celda.Num_Nodos(); i++) {
            const TPuntoCoord& p = celda.coords[size_t(i)];
            TPointIG pp;
            if (!dc.Coord_a_Pixel(p, pp) || pp.x < 0 || pp.y < 0 || pp.x > ancho || pp.y > alto) continue;
            v.registro = &celda.bloque[celda.punteros[size_t(i)]];
            v.nodo = celda.primero + i;
            for (int k = 0; k < v.Num_Enlaces(); k++) {
                const int32_t d = v.Destino_Enlace(k);
                const int cd = Celda_De_Nodo(d);
                TPointIG qq;
                // A link into an unloaded cell is skipped, because its end position is not in
                // memory.
                if (cd < 0 || !celdas[size_t(cd)]->Cargada() ||
                    !dc.Coord_a_Pixel(celdas[size_t(cd)]->coords[size_t(d - celdas[size_t(cd)]->primero)], qq))
                    continue;
                dc.SetPen(v.Camiones_Enlace(k) ? 0xFF0000 : 0x0000FF, 1, 0);
                dc.Linea(pp, qq);
                // Short lines get no label, since the text would cover them.
                if (std::hypot(qq.x - pp.x, qq.y - pp.y) > 20) {
                    char t[64];
                    std::snprintf(t, sizeof t, "%d %.1f", v.Velocidad_Enlace(k) * 10, double(v.Longitud_Enlace(k)));
                    dc.TextOut((pp.x + qq.x) / 2, (pp.y + qq.y) / 2, t);
                }
            }
            dc.SetPen(0x0000FF, 1, 0);
            dc.Circunferencia(pp, 3);
            dc.TextOut(pp.x + 4, pp.y, DString(std::to_string(v.nodo)).c_str());
        }
    }
}

// --- Sets ---

void TRedesMapa::Vacia()
{
    if (primera) primera->Vacia();
    if (segunda) segunda->Vacia();
}

void TRedesMapa::Cambia_Datum(int origen, int destino)
{
    if (primera) primera->Cambia_Datum(origen, destino);
    if (segunda) segunda->Cambia_Datum(origen, destino);
}

int64_t TRedesMapa::Memoria() const
{
    return (primera ? primera->Memoria() : 0) + (segunda ? segunda->Memoria() : 0);
}

void TRedesMapa::Dibuja_Debug(IDCcoord& dc)
{
    // The second network is drawn first so that the first ends up on top.
    if (segunda && segunda->Tiene_Datos()) segunda->Dibuja_Debug(dc);
    if (primera) primera->Dibuja_Debug(dc);
}

void TRedesMapa::Estadisticas(DString& texto) const
{
    if (primera) {
        texto += "Red 0:\r\n";
        primera->Estadisticas(texto);
    }
    if (segunda && segunda->Tiene_Datos()) {
        texto += "Red 1:\r\n";
        segunda->Estadisticas(texto);
    }
}

bool TRedesMapa::Posicion_Nodo(int32_t nodo, TPuntoCoord& c)
{
    if (!primera || nodo < 0 || nodo >= primera->numnodes) return false;
    try {
        c = primera->Posicion_Nodo(nodo);
    } catch (const TXErrorRouting&) {
        // A cell that cannot be read becomes a plain false with c unchanged, so callers need not
        // handle the routing exception.
        return false;
    }
    return true;
}

void Instala_Redes_Routing()
{
    // The factory hands out TRedesMapa objects as TSeccionRedes, so code that creates them needs
    // to know just the base type.
    Instala_Fabrica_Redes({[]() -> TSeccionRedes* { return new TRedesMapa(); }});
    Instala_Alternativas_Ruta();
    Instala_Creador_Redes_Mapa();
}
