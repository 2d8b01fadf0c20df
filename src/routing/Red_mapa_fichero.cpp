// The road-network section of fast vector map and zone map files: the set header,
// one block per network (header fields, cell records, the cells' zlib blocks), and
// the temporary file through which a built network reaches the map writer.

#include "routing/Red_mapa.h"

#include "base/Archivos_temporales.h"
#include "base/Monitor_proc.h"
#include "base/Ziper.h"
#include "base/Fichero_ulx.h"
#include "base/Thread_ulx.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Registro_Corto = 40;
constexpr int Registro_Largo = 52;
// zlib never inflates more than about 1032 times.
constexpr int64_t Max_Inflado = 1100;

// Bytes left from the current position to the end. The readers compare counts and sizes from the
// file with it before they allocate or skip.
int64_t Resto(TFicheroULX& f)
{
    return f.Longitud64() - f.Retorna_Posicion();
}

// Moves forward n bytes, refusing a negative n or one past the end; n equal to the remaining bytes
// is accepted and lands exactly on the end.
bool Salta(TFicheroULX& f, int64_t n)
{
    if (n < 0 || n > Resto(f)) return false;
    return f.Seek(f.Retorna_Posicion() + n) >= 0;
}

} // namespace

// Reads header, border nodes and cell table in that order, checking each before it is used. With
// on-demand loading and more than one cell it stops there; otherwise it also inflates every cell.
// On success the file stands after the last block, where the next network or the section's tail
// begins.
bool TRedMapa::Lee_Red(TFicheroULX& f, TCriticalSectionULX* seccion, bool bajo_demanda, int datum, TMonitorProc* monitor)
{
    datum_guardado = datum_actual = datum;
    Vacia();
    char v = 0;
    f >> v;
    if (f.Hay_Fallo() || v < '4' || v > '8') return false;
    version = v;
    con_uniones = v >= '7';
    unidad_velocidad = v < '6' ? 2.0 : 2.7777777777777777;
    int32_t num_celdas = 0;
    uint8_t ignorado = 0;
    f >> numnodes >> memused >> num_celdas >> ignorado;
    if (v >= '5') {
        int32_t cero = 0;
        f >> tolerancia >> cero;
        tolerancia2 = tolerancia * tolerancia;
        // The squared tolerance has a floor: 4.5e-6 squared is 2.025e-11, so it is raised to
        // 9e-11. The negated test also catches a NaN from the file.
        if (!(tolerancia2 >= 9e-11)) tolerancia2 = 9e-11;
    }
    if (v >= '6') f >> compresion;
    if (v >= '8') {
        int32_t m = 0, s = 0;
        f >> m >> s;
        // Each record starts with a 4-byte node number, hence the minimum size; the product is
        // taken in 64 bits so that large counts cannot wrap.
        if (f.Hay_Fallo() || m < 0 || s < 0 || (m > 0 && s < 4) || int64_t(m) * s > Resto(f)) return false;
        // The nodes where the network meets the next map's.
        externos.clear();
        for (int32_t k = 0; k < m; k++) {
            TNodoMapaEx e;
            f >> e.nodo;
            // Whatever follows the node number in a record is skipped, so records of other sizes
            // can be read: 8 bytes for the 12-byte ones Escribe_Red writes.
            if (f.Hay_Fallo() || e.nodo < 0 || e.nodo >= numnodes || !Salta(f, s - 4)) return false;
            externos.push_back(e);
        }
    }
    const int r = v >= '7' ? Registro_Largo : Registro_Corto;
    if (f.Hay_Fallo() || numnodes < 1 || num_celdas < 1 || num_celdas > numnodes ||
        int64_t(num_celdas) * r > Resto(f))
        return false;
    posicion_celdas = f.Retorna_Posicion();
    if (monitor) monitor->Pon_Total(num_celdas);
    std::vector<uint8_t> registros(size_t(num_celdas) * size_t(r));
    if (!f.Lee(registros.data(), int64_t(registros.size()))) return false;
    const int64_t longitud = f.Longitud64();
    int64_t comprimidos = 0;
    int32_t siguiente = 0;
    for (int32_t i = 0; i < num_celdas; i++) {
        auto c = std::make_unique<TCeldaNodos>();
        c->Lee_Registro(&registros[size_t(i) * size_t(r)], r == Registro_Largo);
        // Cells hold consecutive node ranges from 0 to the last node; blocks lie in the file.
        if (c->primero != siguiente || c->ultimo < c->primero || c->ultimo >= numnodes || c->tam_datos <= 0 ||
            c->tam_comprimido <= 0 || int64_t(c->tam_datos) > int64_t(c->tam_comprimido) * Max_Inflado ||
            c->offset < 0 || c->offset > longitud - c->tam_comprimido || c->num_uniones < 0 ||
            c->offset_uniones < 0 || c->offset_uniones > c->tam_datos || c->offset_extra > c->tam_datos)
            return false;
        // Ranges must join without gaps: after cells 0-99 and 100-249 this is 250, which has to
        // equal numnodes once the loop ends.
        siguiente = c->ultimo + 1;
        comprimidos += c->tam_comprimido;
        celdas.push_back(std::move(c));
    }
    if (siguiente != numnodes) return false;
    // The pointer outlives this call when cells load on demand, so the file must stay open as long
    // as the network uses it.
    fichero = &f;
    seccion_fichero = seccion;
    // The blocks are taken to follow the table without gaps, so the sum of their compressed sizes
    // leads to the end of the network.
    if (!Salta(f, comprimidos)) return false;
    reloj = 1;
    ultima_usada = -1;
    cargadas = 0;
    if (bajo_demanda && num_celdas > 1) return true;
    int32_t reloj_lectura = 0;
    for (auto& c : celdas) {
        if (!c->Carga(f, seccion, reloj_lectura, cargadas, version, numnodes)) return false;
        if (monitor) monitor->Avanza();
    }
    // Reading moved the file: it is left after the block again.
    f.Seek(posicion_celdas + int64_t(num_celdas) * r + comprimidos);
    fichero = nullptr;
    return !f.Hay_Fallo();
}

// Works in two passes, because a block's compressed size and offset are known only once it is
// written: a zeroed table holds the place, the blocks follow, then the real records overwrite the
// zeros. The field order must match Lee_Red.
void TRedMapa::Escribe_Red(TFicheroULX& f, int metodo)
{
    compresion = metodo;
    const int32_t num_celdas = int32_t(celdas.size());
    f << version << numnodes << memused << num_celdas << uint8_t(2) << tolerancia << int32_t(0) << compresion;
    if (version >= '8') {
        f << int32_t(externos.size()) << int32_t(12);
        for (const TNodoMapaEx& e : externos) f << e.nodo << int32_t(0) << int32_t(0);
    }
    const bool largo = version >= '7';
    const int r = largo ? Registro_Largo : Registro_Corto;
    posicion_celdas = f.Retorna_Posicion();
    const std::vector<char> ceros(size_t(num_celdas) * size_t(r), 0);
    f.Escribe(ceros.data(), int64_t(ceros.size()));
    for (int i = 0; i < num_celdas; i++) {
        TCeldaNodos& c = Celda_Cargada(i);
        int64_t n = 0;
        auto comprimido = Comprime_Memoria(c.bloque.data(), c.tam_datos, n);
        if (!comprimido) {
            // Nothing is written from a missing buffer: the file is marked failed.
            f.Abandona();
            return;
        }
        c.tam_comprimido = int32_t(n);
        // Taken before the write, so that it is the start of the block.
        c.offset = f.Retorna_Posicion();
        f.Escribe(comprimido.get(), n);
    }
    const int64_t fin = f.Retorna_Posicion();
    f.Seek(posicion_celdas);
    for (const auto& c : celdas) c->Escribe_Registro(f, largo);
    // Back to the end, so that the next network is written after the blocks and not over them.
    f.Seek(fin);
}

// Writes the network to a temporary file and empties it from memory, leaving the file name and the
// statistics text for Graba_Red.
bool TRedMapa::Vuelca_Temporal(int metodo)
{
    temporal = GestorTemporales.Nuevo_Archivo("dat");
    TFicheroULX f;
    if (!f.Abre(temporal.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) {
        temporal = TStringNomFitx();
        return false;
    }
    Escribe_Red(f, metodo);
    DString texto;
    // The text is made while the cells are still there; it and the name wait in locals while Vacia
    // runs.
    Estadisticas(texto);
    const bool bien = !f.Hay_Fallo() && f.Cierra();
    const TStringNomFitx nombre = temporal;
    Vacia();
    estadisticas_guardadas = texto;
    temporal = bien ? nombre : TStringNomFitx();
    return bien;
}

// Without a temporary file the network is written directly. Otherwise the file is copied byte for
// byte and only its cell table is rewritten, as its offsets count from the start of the temporary
// file.
void TRedMapa::Graba_Red(TFicheroULX& f, int metodo)
{
    if (temporal.Es_Vacia()) {
        Escribe_Red(f, metodo);
        return;
    }
    const int64_t base = f.Retorna_Posicion();
    TFicheroULX t;
    if (!t.Abre(temporal.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) throw "ERROR!!!";
    const TStringNomFitx nombre = temporal;
    const DString texto = estadisticas_guardadas;
    // Run for the cell records and posicion_celdas, which the correction below needs.
    if (!Lee_Red(t, nullptr, true, datum_guardado, nullptr)) throw "ERROR!!!";
    // The file is local to this function, so the network must not keep a pointer to it.
    fichero = nullptr;
    t.Seek(0);
    const int64_t total = t.Longitud64();
    // Copies in pieces of at most 16 MiB: 40,000,000 bytes take two full pieces and one of
    // 6,445,568.
    std::vector<uint8_t> trozo(size_t(std::min<int64_t>(total, 16777216)));
    for (int64_t hecho = 0; hecho < total;) {
        const int64_t n = std::min<int64_t>(total - hecho, int64_t(trozo.size()));
        if (!t.Lee(trozo.data(), n) || !f.Escribe(trozo.data(), n)) throw "ERROR!!!";
        hecho += n;
    }
    t.Cierra();
    GestorTemporales.Borra_Archivo(nombre.c_str());
    temporal = TStringNomFitx();
    const int64_t fin = f.Retorna_Posicion();
    f.Seek(base + posicion_celdas);
    for (auto& c : celdas) {
        // With the network starting at 5000, a block at 700 in the temporary file lies at 5700
        // here.
        c->offset += base;
        c->Escribe_Registro(f, version >= '7');
    }
    f.Seek(fin);
    celdas.clear();
    estadisticas_guardadas = texto;
}

bool TRedesMapa::Lee(TFicheroULX& f, TCriticalSectionULX* seccion, bool bajo_demanda, int datum, TMonitorProc* monitor)
{
    Vacia();
    uint32_t marca = 0;
    int32_t version = 0, n = 0;
    f >> marca >> version >> n;
    if (f.Hay_Fallo() || marca != Marca || version < 0 || version > 2 || n < 0 || n > 2) return false;
    if (n >= 1) {
        if (!primera) primera = Nueva_Red(true);
        if (!primera->Lee_Red(f, seccion, bajo_demanda && n > 1, datum, monitor)) return false;
    }
    if (n == 2) {
        if (!segunda) segunda = Nueva_Red(false);
        if (!segunda->Lee_Red(f, seccion, bajo_demanda, datum, monitor)) return false;
        // Set after reading, since Lee_Red computes this value from the file's tolerance.
        segunda->tolerancia2 = 1e-5;
    }
    // From version 2 a length and that many bytes close the section; they are skipped unread.
    // Escribe writes version 1, which has no such tail.
    if (version >= 2) {
        int32_t resto = 0;
        f >> resto;
        if (f.Hay_Fallo() || !Salta(f, resto)) return false;
    }
    return !f.Hay_Fallo();
}

bool TRedesMapa::Escribe(TFicheroULX& f, int compresion)
{
    // A set without a first network writes no network block.
    const bool hay_primera = primera && (!primera->celdas.empty() || primera->Tiene_Datos());
    // The second network counts only beside a first one; with none, just the 12-byte header is
    // written, which Lee accepts.
    const int32_t n = !hay_primera ? 0 : segunda && segunda->Tiene_Datos() ? 2 : 1;
    f << Marca << int32_t(1) << n;
    if (n >= 1) primera->Graba_Red(f, compresion);
    if (n == 2) segunda->Graba_Red(f, compresion);
    return !f.Hay_Fallo();
}
