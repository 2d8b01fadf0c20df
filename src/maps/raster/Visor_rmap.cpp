/*
 * Opens tiled, multi-resolution raster files, checks their headers and serves pixels from the zoom
 * layer that suits the reduction asked for. Abre runs Lee_Cabecera, which builds the list of
 * layers that Lee_Zona and the pixel queries choose from. Tiles are kept in one cache shared by
 * these viewers; on a miss it asks the viewer for the tile's position and reads the record. The
 * cache has one lock and each viewer another for its file, and Busca_o_Crea takes them in turn,
 * not nested. A large file sits behind a second, cached viewer, for which Lee_Zona hands out
 * single tiles directly.
 */
#include "maps/raster/Visor_rmap.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "platform/system/Memoria_fisica.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using rmap::Lee32;
using rmap::Lee64;

namespace {

// The lower bound matters as much as the upper one: tile sides are divisors when a pixel is turned
// into a tile column or row.
bool Lado_Celda_Valido(int32_t v)
{
    return v >= 1 && v <= TVisorZarvoGPSFormat_BASE::Maximo_Lado_Celda;
}

bool Bits_Validos(int32_t b)
{
    return b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
}

DString Fichero_Malo(const char* nombre)
{
    return DString("Bad tiled raster file: ") + nombre;
}

} // namespace

// ---- Layers and tiles

TCapaRaster::TCapaRaster(TVisorZarvoGPSFormat* v, int32_t i, int64_t pos) : TCapaRaster_BASE(v), pos_cabecera(pos), indice(i)
{
    nivel = i;
    // Each layer halves the one before, so a pixel of layer 3 stands for 2^3 = 8 full-resolution
    // pixels per side.
    escala = std::ldexp(1.0, i);
}

void TCapaRaster::Vacia()
{
    TCapaRaster_BASE::Vacia();
    ultima_fila = -1;
}

bool TCeldaRaster::Lee(TVisorZarvoGPSFormat& v, int64_t pos)
{
    imagen.Libera();
    // A position of 0 in the tile table means that the tile was not stored, so the file is not
    // touched for it.
    valida = pos > 0 && rmap::Lee_Celda(v, imagen, pos) ? 1 : 0;
    return valida;
}

// ---- The tile cache

TCacheCeldas& Cache_Celdas_RMAP()
{
    // Built on first use. The viewer's constructor calls this, so the cache is complete before any
    // viewer is and outlives even a static one.
    static TCacheCeldas cache;
    return cache;
}

TCacheCeldas::~TCacheCeldas() = default;

// Multiplying between fields makes their order count, so row 1, column 2 and row 2, column 1 do
// not simply cancel out to the same hash.
size_t TCacheCeldas::THashClave::operator()(const TClave& k) const
{
    size_t h = std::hash<const void*>()(k.capa);
    for (int32_t v : {k.serie, k.fila, k.columna}) h = h * 1000003u ^ std::hash<int32_t>()(v);
    return h;
}

// Constant-time removal, with the cache's lock held by the caller. The key is erased while the
// entry is still intact; then the last entry moves into the hole and its index is corrected.
// Removing entry 2 of 5 moves entry 4 to place 2. Places of entries are therefore not stable
// across a call.
void TCacheCeldas::Quita(size_t i)
{
    indice_.erase(Clave(entradas_[i]));
    if (i + 1 < entradas_.size()) {
        entradas_[i] = std::move(entradas_.back());
        indice_[Clave(entradas_[i])] = i;
    }
    entradas_.pop_back();
}

void TCacheCeldas::VaciaCapa(TCapaRaster_BASE* capa)
{
    TCriticalSectionULXEntra g(Lock());
    // Runs backwards because Quita fills the hole with the last entry, which this loop has then
    // already examined.
    for (size_t i = entradas_.size(); i-- > 0;)
        if (entradas_[i].capa == capa && entradas_[i].serie == capa->serie) Quita(i);
}

// Takes no lock itself: Busca_o_Crea calls it with the cache's lock held. The tile is pinned
// before its pointer is handed out, so an eviction in another thread cannot free it, and its use
// stamp is renewed, which makes it the last candidate for eviction.
TCeldaRaster_BASE* TCacheCeldas::Busca(TCapaRaster_BASE* capa, int32_t fila, int32_t columna, TBlockerCelda& pin)
{
    const auto it = indice_.find({capa, capa->serie, fila, columna});
    if (it == indice_.end()) return nullptr;
    TElemCeldaCache& e = entradas_[it->second];
    pin.Block(e.celda.get());
    e.uso = contador_uso_++;
    return e.celda.get();
}

// Works in three steps: a lookup under the cache's lock, the file read under the viewer's lock,
// and the insertion under the cache's lock again. The slow read and decoding thus leave the cache
// free for other threads. The result stays usable while the pin holds it; null means that the tile
// is outside the layer, not stored or unreadable.
TCeldaRaster_BASE* TCacheCeldas::Busca_o_Crea(TCapaRaster_BASE* capa, int32_t fila, int32_t columna,
                                              TParamsSubTDib&, TBlockerCelda& pin)
{
    {
        TCriticalSectionULXEntra g(Lock());
        if (TCeldaRaster_BASE* c = Busca(capa, fila, columna, pin)) return c;
    }
    if (!capa || fila < 0 || columna < 0 || fila >= capa->filas || columna >= capa->columnas) return nullptr;
    // Makes room before the read. A miss drops at most one tile and adds at most one, so a cache
    // far over budget shrinks only through repeated Descarga_Una calls.
    Descarga_Antiguo();
    auto& visor = static_cast<TVisorZarvoGPSFormat&>(*capa->visor);
    auto celda = std::make_unique<TCeldaRaster>();
    celda->visor = &visor;
    celda->capa = capa;
    celda->columna = columna;
    celda->fila = fila;
    {
        // The table lookup and the record read both move the file's single position, so one lock
        // has to cover the pair.
        TCriticalSectionULXEntra g(&visor.lock);
        const int64_t pos = visor.Posicion_Celda(static_cast<TCapaRaster&>(*capa), fila, columna);
        if (!celda->Lee(visor, pos)) return nullptr;
    }
    TCriticalSectionULXEntra g(Lock());
    // Another thread may have read the same tile meanwhile: one copy is kept.
    if (TCeldaRaster_BASE* c = Busca(capa, fila, columna, pin)) return c;
    // Pinned before it enters the list, so it is never there as an evictable tile. The list owns
    // the tile through a pointer, so its address survives when entries move or the vector grows.
    pin.Block(celda.get());
    entradas_.push_back({std::move(celda), capa, capa->serie, columna, fila, contador_uso_++});
    indice_[Clave(entradas_.back())] = entradas_.size() - 1;
    return entradas_.back().celda.get();
}

void TCacheCeldas::Invalida_Filtradas(TVisorZarvoGPSFormat_BASE* visor)
{
    TCriticalSectionULXEntra g(Lock());
    for (auto& e : entradas_)
        if (e.celda->visor == visor) Invalida_Filtrada(*e.celda);
}

// Fetches the neighbours in the order row before, row after, column before, column after, each
// with its own pin. For tile (0, 0) the first and third fall outside the layer, Busca_o_Crea
// returns null and their image slots are left as they were.
void TCacheCeldas::Vecinas(TCeldaRaster_BASE& celda, TVecinas& v)
{
    v.falta = false;
    const int32_t df[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
    TParamsSubTDib p;
    for (int i = 0; i < 4; i++) {
        TCeldaRaster_BASE* c = Busca_o_Crea(celda.capa, celda.fila + df[i], celda.columna + dc[i], p, v.pins[i]);
        if (c) v.imagenes[i] = &c->imagen;
    }
}

int64_t TCacheCeldas::Memoria()
{
    TCriticalSectionULXEntra g(Lock());
    int64_t total = 0;
    for (const auto& e : entradas_) total += ::Memoria(*e.celda);
    return total;
}

size_t TCacheCeldas::Numero_Celdas()
{
    TCriticalSectionULXEntra g(Lock());
    return entradas_.size();
}

void TCacheCeldas::Descarga_Antiguo()
{
    Descarga_Una();
}

// Compares the cache with its budget and drops one tile at most. It takes the lock itself, so
// callers can repeat it and let other threads in between.
bool TCacheCeldas::Descarga_Una()
{
    TCriticalSectionULXEntra g(Lock());
    // The last tile stays whatever its size; this also keeps the division below from meeting an
    // empty list.
    if (entradas_.size() <= 1) return false;
    int64_t total = 0;
    for (const auto& e : entradas_) total += ::Memoria(*e.celda);
    // One average tile is left out of the count. With a setting of 80 MB the budget is 40: five
    // tiles of 10 MB count as 40 and stay, six count as 50 and one goes.
    const int64_t bytes = total - total / int64_t(entradas_.size());
    const int64_t usados = bytes / 1048576;
    // A value set by hand wins, even 0; then comes the user's setting, and 80 serves when no
    // configuration exists.
    const double mb = memoria_mb_ >= 0 ? memoria_mb_
                      : ConfigGPS   ? double(ConfigGPS->Maximum_MegaRAM_Cache_Maps.Valor())
                                    : 80.0;
    if (double(usados) <= mb / 2 && entradas_.size() <= Maximo_Celdas) return false;
    // While the bytes fit the live reservations, neither the memory budget nor the tile cap
    // applies.
    if (bytes <= reservado_) return false;
    // The list's size stands for "none found yet". If every tile is pinned it stays so, and the
    // cache remains over budget for now.
    size_t victima = entradas_.size();
    for (size_t i = 0; i < entradas_.size(); i++)
        if (entradas_[i].celda->blocked_use == 0 && (victima == entradas_.size() || entradas_[i].uso < entradas_[victima].uso))
            victima = i;
    if (victima == entradas_.size()) return false;
    Quita(victima);
    return true;
}

TReservaCacheCeldas::TReservaCacheCeldas(TCacheCeldas& cache, int64_t bytes) : cache_(cache), bytes_(std::max<int64_t>(bytes, 0))
{
    platform::Estado_Memoria memoria;
    // With 800 MB available, a request for 600 MB becomes 400. If the memory state cannot be read
    // nothing is reserved and the cache keeps its normal budget. Bytes() tells what was granted.
    bytes_ = platform::Lee_Estado_Memoria(memoria) ? std::min(bytes_, int64_t(memoria.disponible / 2)) : 0;
    TCriticalSectionULXEntra g(cache_.Lock());
    cache_.reservado_ += bytes_;
}

TReservaCacheCeldas::~TReservaCacheCeldas()
{
    {
        // Subtracts exactly what the constructor added, so several reservations can overlap. The
        // lock is released before the loop below, where each eviction takes it anew.
        TCriticalSectionULXEntra g(cache_.Lock());
        cache_.reservado_ -= bytes_;
    }
    // Back within the cache's own budget.
    while (cache_.Descarga_Una()) {
    }
}

// ---- The viewer: opening and reading

TVisorZarvoGPSFormat::TVisorZarvoGPSFormat()
{
    // Only a starting value: opening a file replaces it with the tile size in the header.
    ancho_celda = alto_celda = 128;
    cache_celdas = &Cache_Celdas_RMAP();
}

TVisorZarvoGPSFormat::~TVisorZarvoGPSFormat()
{
    // A file still being written at this point is incomplete, so it is ended as failed and does
    // not get its final name.
    if (escribiendo_) {
        DString e;
        Termina_Escritura(false, e);
    }
    Cierra();
}

void TVisorZarvoGPSFormat::Cierra()
{
    // Destroys the layers, so pointers obtained from Capa or Capas_De_Escala must not be used
    // after this.
    capas_.clear();
    capas = 0;
    if (fichero.Esta_Abierto()) fichero.Cierra();
    paleta.reset();
    colores_paleta = 0;
    elevacion_antigua = 0;
    pos_datos_extra = pos_campo_extra = pos_tabla_capas = 0;
}

bool TVisorZarvoGPSFormat::Abre(const char* nombre, DString& error, uint8_t solo)
{
    if (fichero.Esta_Abierto()) {
        error = "File already opened!";
        return false;
    }
    // Update access is tried first unless solo is set. A file that refuses it is opened for
    // reading, and solo_lectura records which of the two happened.
    solo_lectura = 0;
    if (solo || !fichero.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_ACTUALIZA | FITX_ULX_BINARIO)) {
        if (!fichero.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
            error = DString("File Not Found: ") + nombre;
            return false;
        }
        solo_lectura = 1;
    }
    nombre_origen = nombre;
    // The name's extension, not the header, marks an elevation grid. It must be known before the
    // header is read, because the sign rule for version 4 depends on it.
    elevacion = nombre_origen.Es_Extension("VDEM");
    if (Lee_Cabecera(nombre, error)) return true;
    // Without this the viewer would keep the bad file and refuse the next Abre as already opened.
    Cierra();
    return false;
}

bool TVisorZarvoGPSFormat::Lee_Cabecera(const char* nombre, DString& error)
{
    // Taken first, since the checks of positions and tables below are made against it.
    longitud = fichero.Longitud64();
    char magica[Longitud_Magica + 1] = {};
    if (!fichero.Lee(magica, Longitud_Magica) || std::memcmp(magica, Magica, Longitud_Magica) != 0) {
        error = DString("Wrong File Header ") + magica;
        return false;
    }
    if (!Lee32(fichero, version)) {
        error = Fichero_Malo(nombre);
        return false;
    }
    if (version < 4) {
        error = "Old mmap version! ";
        error << version;
        return false;
    }
    if (version > 9) {
        error = DString(nombre) + " " + IdiomaGPS.Texto(49);
        return false;
    }
    int32_t reservado = 0, h = 0, n = 0;
    bool ok = true;
    // Holds for versions before 6, whose header has no encoding field.
    codificacion = 2;
    if (version >= 6) ok = Lee32(fichero, codificacion);
    if (ok && version >= 7) ok = Lee32(fichero, reservado);
    ok = ok && Lee32(fichero, ancho) && Lee32(fichero, h) && Lee32(fichero, bits_pixel) && Lee32(fichero, reservado) &&
         Lee32(fichero, ancho_celda) && Lee32(fichero, alto_celda) && Lee64(fichero, pos_datos_extra) &&
         Lee32(fichero, n);
    // Offset of the extra data's position, needed to rewrite it in place. The 19 magic bytes and
    // the version end at 23; six 32-bit fields follow, giving 47. Version 6 adds the encoding (51)
    // and version 7 one more field (55).
    pos_campo_extra = version >= 7 ? 55 : version == 6 ? 51 : 47;
    // Everything is checked against the file before anything is made from it.
    ok = ok && ancho > 0 && h != 0 && h != INT_MIN && Bits_Validos(bits_pixel) && Lado_Celda_Valido(ancho_celda) &&
         Lado_Celda_Valido(alto_celda) && n >= 0 && n <= 256 && pos_datos_extra >= 0 && pos_datos_extra <= longitud &&
         fichero.Retorna_Posicion() + 4 * int64_t(n) + 4 <= longitud;
    // Old elevation files store a positive height; it is negated here to match the top-down
    // convention, and the flag makes Lee_Cabecera_Capa do the same for each layer. INT_MIN was
    // refused above, so the negation fits.
    if (ok && elevacion && version == 4 && h > 0) {
        h = -h;
        elevacion_antigua = 1;
    }
    alto = h;
    // Rows stored bottom-up are written by no writer of these files.
    ok = ok && alto < 0;
    if (ok && n > 0) {
        paleta = std::make_unique<uint32_t[]>(size_t(n));
        for (int32_t i = 0; i < n && ok; i++) ok = Lee32(fichero, reinterpret_cast<int32_t&>(paleta[size_t(i)]));
        colores_paleta = n;
    }
    int32_t L = 0;
    // At most 31 layers keeps each index at 30 or below, a valid shift for the 32-bit coordinates
    // in Color_Pixel and Valor_Pixel.
    ok = ok && Lee32(fichero, L) && L >= 0 && L <= 31 && fichero.Retorna_Posicion() + 8 * int64_t(L) <= longitud;
    pos_tabla_capas = fichero.Retorna_Posicion();
    capas_.clear();
    std::vector<int64_t> posiciones(ok ? size_t(L) : 0);
    for (auto& p : posiciones) ok = ok && Lee64(fichero, p);
    capas = L;
    for (int32_t i = 0; i < L && ok; i++) {
        // An empty entry is a layer that was not stored. The others keep their table index, so an
        // index is not a place in capas_; look layers up with Capa.
        if (posiciones[size_t(i)] <= 0) continue;
        auto c = std::make_unique<TCapaRaster>(this, i, posiciones[size_t(i)]);
        ok = Lee_Cabecera_Capa(*c);
        // Links go between layers that are present: with 0 and 2 stored, the finer neighbour of 2
        // is 0.
        if (!capas_.empty()) {
            c->mas_fina = capas_.back().get();
            capas_.back()->mas_gruesa = c.get();
        }
        capas_.push_back(std::move(c));
    }
    // An open file has at least one layer, which the fallback to the coarsest layer relies on.
    ok = ok && !capas_.empty();
    if (!ok) error = Fichero_Malo(nombre);
    return ok;
}

bool TVisorZarvoGPSFormat::Lee_Cabecera_Capa(TCapaRaster& c)
{
    int32_t w, h, across, down;
    if (c.pos_cabecera + 16 > longitud || fichero.Seek(c.pos_cabecera) != c.pos_cabecera || !Lee32(fichero, w) ||
        !Lee32(fichero, h) || !Lee32(fichero, across) || !Lee32(fichero, down))
        return false;
    if (alto < 0 && elevacion_antigua) h = -std::abs(h);
    // No layer may exceed the full image. The heights are negative, and the full one is widened to
    // 64 bits before its sign changes.
    if (w <= 0 || h >= 0 || h == INT_MIN || w > ancho || -h > -int64_t(alto)) return false;
    // The stored counts must agree with the layer's size, as they set the row length of the tile
    // table.
    if (across != Numero_Celdas(w, ancho_celda) || down != Numero_Celdas(-int64_t(h), alto_celda)) return false;
    c.pos_tabla = c.pos_cabecera + 16;
    // The whole table must lie inside the file: 3 columns by 2 rows take 48 bytes. Posicion_Celda
    // then needs no check of its own for a tile within the layer.
    if (c.pos_tabla + 8 * int64_t(across) * down > longitud) return false;
    c.ancho = w;
    c.alto = h;
    c.columnas = across;
    c.filas = down;
    return true;
}

// The table runs row by row with 8 bytes per tile: in a layer of 3 columns, row 2, column 1 is
// entry 7, at byte 56. The caller checks the range. A failed read gives 0, the same as a tile not
// stored.
int64_t TVisorZarvoGPSFormat::Posicion_Celda(const TCapaRaster& capa, int32_t fila, int32_t columna)
{
    const int64_t entrada = capa.pos_tabla + 8 * (int64_t(columna) + int64_t(fila) * capa.columnas);
    int64_t pos = 0;
    if (fichero.Seek(entrada) != entrada || !Lee64(fichero, pos)) return 0;
    return pos;
}

TCapaRaster* TVisorZarvoGPSFormat::Capa(int32_t indice) const
{
    for (const auto& c : capas_)
        if (c->indice == indice) return c.get();
    return nullptr;
}

TCapaRaster* TVisorZarvoGPSFormat::Capa_De_Escala(double escala) const
{
    if (capas_.empty()) return nullptr;
    // The sum is log2(escala) + 0.24, cut to a whole number, so a layer is used from somewhat
    // before its exact reduction: 1.6 gives 0.92 and layer 0, 1.7 gives 1.01 and layer 1. Zero or
    // negative scales use layer 0.
    const int32_t i = escala > 0 ? std::max(int32_t(std::log2(escala) - 0.75 - 0.01 + 1.0), 0) : 0;
    TCapaRaster* c = Capa(i);
    // An index that is not stored falls back to the coarsest layer.
    return c ? c : capas_.back().get();
}

// Counts the halvings of the factor: 5 goes to 2 and then 1, so layer 2. Factors below 2 give
// layer 0. Callers shift by the returned layer's own index, which may differ after the fallback.
TCapaRaster* TVisorZarvoGPSFormat::Capa_De_Factor(int32_t factor) const
{
    int32_t i = 0;
    for (; factor >= 2; factor /= 2) i++;
    TCapaRaster* c = Capa(i);
    return c ? c : capas_.empty() ? nullptr : capas_.back().get();
}

bool TVisorZarvoGPSFormat::Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params)
{
    if (capas_.empty() || destino.Width() < 1) return false;
    const int32_t H = -alto;
    // The right and bottom edges are inclusive, but a zone ending exactly at the image's size is
    // accepted too. In an image 1000 wide, 0 to 1000 becomes 0 to 999; drawn 500 wide that is a
    // scale of 2, read from layer 1.
    const int32_t derecha = origen.right == ancho ? ancho - 1 : origen.right;
    const int32_t abajo = origen.bottom == H ? H - 1 : origen.bottom;
    double escala = (double(derecha) + 1 - origen.left) / destino.Width();
    if (params.proyectivo && params.matriz) escala = Escala_Proyectiva(*this, escala, params);
    TCapaRaster& capa = *Capa_De_Escala(escala);
    const double s = capa.escala;
    if (teselado)
        return capa.Lee_Zona_Ex(origen.left / s, origen.top / s, (double(derecha) + 1) / s, (double(abajo) + 1) / s,
                                destino, params);
    if (!params.destino) return false;
    // Behind the cached viewer: the one tile at the zone's top-left corner.
    const int32_t columna = int32_t(origen.left / s) / ancho_celda, fila = int32_t(origen.top / s) / alto_celda;
    if (columna < 0 || fila < 0 || columna >= capa.columnas || fila >= capa.filas) return false;
    TCeldaRaster celda;
    TCriticalSectionULXEntra g(&lock);
    if (!celda.Lee(*this, Posicion_Celda(capa, fila, columna))) return false;
    // The tile is decoded into a local object and swapped into the caller's image whole, at the
    // tile's own size. It does not enter the shared cache, as the cached viewer in front keeps its
    // own.
    params.destino->Intercambia(celda.imagen);
    params.resultado = 1;
    return true;
}

bool TVisorZarvoGPSFormat::Se_Puede_Cargar_Entero()
{
    // Up to 1999 pixels a side counts as small. Crea_Visor_RMAP uses this same answer to choose
    // between the plain and the cached viewer.
    return !elevacion && ancho <= 1999 && -int64_t(alto) <= 1999;
}

TColorIG TVisorZarvoGPSFormat::Color_Pixel(int32_t x, int32_t y, int32_t factor)
{
    TCapaRaster* c = Capa_De_Factor(factor);
    if (!c) return TColorIG(0);
    const int32_t d = c->indice;
    // Full-resolution coordinates are shifted down to the layer's: at layer 2, x = 13 reads pixel
    // 3.
    return Color_Pixel_Capa(c, x >> d, y >> d);
}

// Finds the pixel as Color_Pixel does; in a 16-bit file a stored 65526 comes back as -10.
int32_t TVisorZarvoGPSFormat::Valor_Pixel(int32_t x, int32_t y, int32_t factor)
{
    TCapaRaster* c = Capa_De_Factor(factor);
    if (!c) return 0;
    const int32_t d = c->indice;
    const int32_t v = Valor_Pixel_Capa(c, x >> d, y >> d);
    // Heights are signed.
    return bits_pixel == 16 ? int32_t(int16_t(uint16_t(v))) : v;
}

TTablaColores TVisorZarvoGPSFormat::Retorna_Paleta(int& cuenta)
{
    cuenta = 0;
    if (!paleta || colores_paleta <= 0) return nullptr;
    cuenta = colores_paleta;
    // The caller gets its own copy, which stays valid after Cierra frees the file's palette.
    TTablaColores t(new uint32_t[size_t(cuenta)]);
    std::copy(paleta.get(), paleta.get() + cuenta, t.get());
    return t;
}

bool TVisorZarvoGPSFormat::Escalas_Capas(std::vector<double>& escalas)
{
    escalas.clear();
    for (const auto& c : capas_) escalas.push_back(c->escala);
    return !escalas.empty();
}

// ---- Extra data and the file's access

bool TVisorZarvoGPSFormat::Lee_Datos_Extra(DString& texto, DString& error)
{
    if (pos_datos_extra <= 0 || pos_datos_extra + 8 > longitud) {
        error = "This image has no exta data section";
        return false;
    }
    TCriticalSectionULXEntra g(&lock);
    int32_t tipo = 0, n = 0;
    // The section is a type, which must be 1, a byte count and the text, all of it inside the
    // file.
    if (fichero.Seek(pos_datos_extra) != pos_datos_extra || !Lee32(fichero, tipo) || !Lee32(fichero, n) || tipo != 1 ||
        n < 0 || pos_datos_extra + 8 + n > longitud) {
        error = "Error in the extra data section";
        return false;
    }
    std::string datos(size_t(n), '\0');
    if (n > 0 && !fichero.Lee(datos.data(), n)) {
        error = "Error in the extra data section";
        return false;
    }
    // Stops at the first zero byte, which drops the terminator that the writer counts in the
    // length: "abc" is stored as 4 bytes and returned as 3.
    texto = std::string_view(datos.c_str());
    return true;
}

bool TVisorZarvoGPSFormat::Graba_Datos_Extra(const char* texto, int32_t n, DString& error)
{
    // Noted beforehand, because a successful Abre_Escritura clears the flag. The read-only state
    // is restored even when the write fails.
    const bool era_lectura = solo_lectura;
    const bool ok = Escribe_Datos_Extra(texto, n, error);
    // Back to read-only: a file open for writing is locked against other readers.
    if (era_lectura) Abre_Solo_Lectura();
    return ok;
}

bool TVisorZarvoGPSFormat::Escribe_Datos_Extra(const char* texto, int32_t n, DString& error)
{
    if (solo_lectura && !Abre_Escritura()) return false;
    // Tested again because Abre_Escritura also returns true when it could only reopen the file for
    // reading.
    if (solo_lectura) {
        error = "Cannot save map, it is read-only";
        return false;
    }
    if (pos_datos_extra <= 0) {
        error = "Internal errir, no pos_extra_data defined";
        return false;
    }
    if (n < 0) n = int32_t(std::strlen(texto));
    uint8_t cabeza[8];
    // The count includes the closing zero. For a text of 3 bytes the head is 1, 0, 0, 0, 4, 0, 0,
    // 0, low byte first.
    const int32_t v[2] = {1, n + 1};
    for (int i = 0; i < 8; i++) cabeza[i] = uint8_t(uint32_t(v[i / 4]) >> (8 * (i % 4)));
    TCriticalSectionULXEntra g(&lock);
    // The extra data has to be the last thing in the file: it is overwritten in place and the file
    // is then cut, so nothing of a longer earlier text remains.
    bool ok = fichero.Seek(pos_datos_extra) == pos_datos_extra && fichero.Escribe(cabeza, 8) &&
              fichero.Escribe(texto, n) && fichero.Escribe("", 1) && fichero.Trunca();
    uint8_t pos[8];
    for (int i = 0; i < 8; i++) pos[i] = uint8_t(uint64_t(pos_datos_extra) >> (8 * i));
    // The header is pointed at the section only after the section itself was written.
    ok = ok && fichero.Escribe_En(pos_campo_extra, pos, 8);
    // Lee_Datos_Extra checks against this length, so it must follow the new size.
    longitud = fichero.Longitud64();
    if (!ok) error = DString("Could not write the extra data of ") + nombre_origen;
    return ok;
}

// True means that the file is open again, not that it can be written; solo_lectura tells that. The
// lock keeps tile reads out while the file is closed between the two modes.
bool TVisorZarvoGPSFormat::Abre_Escritura()
{
    if (!solo_lectura) return true;
    TCriticalSectionULXEntra g(&lock);
    fichero.Cierra();
    if (fichero.Abre(nombre_origen.c_str(), FITX_ULX_LECTURA | FITX_ULX_ACTUALIZA | FITX_ULX_BINARIO)) {
        solo_lectura = 0;
        return true;
    }
    return fichero.Abre(nombre_origen.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO);
}

bool TVisorZarvoGPSFormat::Abre_Solo_Lectura()
{
    TCriticalSectionULXEntra g(&lock);
    if (!solo_lectura) {
        fichero.Cierra();
        fichero.Abre(nombre_origen.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO);
    }
    solo_lectura = 1;
    return fichero.Esta_Abierto();
}

bool TVisorZarvoGPSFormat::Copia_A(const char* nombre, DString& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const TStringNomFitx origen = nombre_origen;
    fs::copy_file(origen.c_str(), nombre, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error.Formatea(IdiomaGPS.Texto(51), nombre);
        return false;
    }
    // Abre refuses a viewer with an open file. From here on the viewer shows the copy; if the
    // copying failed above, it still has the original open.
    Cierra();
    // The copy's extra data may be rewritten later.
    fs::permissions(nombre, fs::perms::owner_write, fs::perm_options::add, ec);
    return Abre(nombre, error, true);
}

TVisorZarvoGPSFormat* Visor_RMAP_De(TVisorGrandesBitmaps* visor)
{
    // The direct case goes first, since this viewer also derives from the base class tried next. A
    // null pointer passes through both casts and gives null.
    if (auto* v = dynamic_cast<TVisorZarvoGPSFormat*>(visor)) return v;
    if (auto* b = dynamic_cast<TVisorZarvoGPSFormat_BASE*>(visor))
        return dynamic_cast<TVisorZarvoGPSFormat*>(b->visor_origen.get());
    return nullptr;
}

// ---- Behind the cached viewer

std::unique_ptr<TVisorGrandesBitmaps> Crea_Visor_RMAP(const char* nombre)
{
    // A trial opening, read-only, just to learn the size and tile sides; it closes on return. The
    // viewer handed back is not open yet, and a missing or unreadable file gets the plain one.
    TVisorZarvoGPSFormat prueba;
    DString error;
    if (!TStringNomFitx(nombre).Existe() || !prueba.Abre(nombre, error, true) || prueba.Se_Puede_Cargar_Entero())
        return std::make_unique<TVisorZarvoGPSFormat>();
    TVisorZarvoGPSFormat_Cache::TOpciones o;
    o.ancho_celda = prueba.ancho_celda;
    o.alto_celda = prueba.alto_celda;
    auto v = std::make_unique<TVisorZarvoGPSFormat>();
    // Makes Lee_Zona return one raw tile per call; with the same tile size in the options, each
    // tile of the cache matches one of the file.
    v->teselado = 0;
    return std::make_unique<TVisorZarvoGPSFormat_Cache_RMAP>(std::move(v), o);
}

std::vector<TVisorZarvoGPSFormat_Cache::TTamanoCapa> TVisorZarvoGPSFormat_Cache_RMAP::Tamanos_Capas() const
{
    const auto* v = dynamic_cast<const TVisorZarvoGPSFormat*>(visor_origen.get());
    std::vector<TTamanoCapa> tamanos;
    // Stops at the first gap: with layers 0, 1 and 3 stored only 0 and 1 are listed. Heights turn
    // positive here. With no layer 0, or no file open, the base class's sizes are used.
    for (int32_t i = 0; v && v->Capa(i); i++) tamanos.push_back({v->Capa(i)->ancho, -v->Capa(i)->alto});
    return tamanos.empty() ? TVisorZarvoGPSFormat_Cache::Tamanos_Capas() : tamanos;
}

bool TVisorZarvoGPSFormat_Cache_RMAP::Crea_Fichero(const char* nombre, int32_t w, int32_t h, int& bits, int cuenta,
                                                   const uint32_t* tabla, TParamsEscritura& extra, DString& error)
{
    // Writing goes to a separate viewer, so the file being shown is left alone. A new call
    // replaces the previous writer, whose destructor ends any unfinished file. The other writing
    // calls return false until this one has been made.
    escritor_ = std::make_unique<TVisorZarvoGPSFormat>();
    return escritor_->Crea_Fichero(nombre, w, h, bits, cuenta, tabla, extra, error);
}

bool TVisorZarvoGPSFormat_Cache_RMAP::Anyade_Lineas(TDibIG& tira, DString& error, TMonitorProc* monitor)
{
    return escritor_ && escritor_->Anyade_Lineas(tira, error, monitor);
}

bool TVisorZarvoGPSFormat_Cache_RMAP::Siguiente_Capa(int flag, DString& error, TMonitorProcHijo* monitor)
{
    return escritor_ && escritor_->Siguiente_Capa(flag, error, monitor);
}

bool TVisorZarvoGPSFormat_Cache_RMAP::Cierra_Fichero(bool para, DString& error, TMonitorProc* monitor)
{
    return escritor_ && escritor_->Cierra_Fichero(para, error, monitor);
}
