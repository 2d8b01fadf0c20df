/*
 * Reads NTv2 grid files and shifts points between the grid's datum and WGS 84. Lee_Cabecera checks
 * only the overview header; the first Transforma or Carga opens the file again and reads header
 * and nodes through Lee_Rejillas. A failure on the way goes through Falla_Fichero or sets the same
 * flag and text, and the grid then refuses every point. Transforma turns degrees into seconds,
 * lets Busca_Subrejilla pick the sub-grid and has Interpola apply the shift. Once loaded, the
 * nodes are only read, so threads share them without the lock.
 */
#include "coords/Datum_ntv2.h"

#include "base/Fichero_ulx.h"
#include "base/Registra.h"
#include "coords/Punto_grados.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "NTv2 record values are decoded as little-endian");

namespace {

constexpr int64_t Tam_Registro = 16;
// Four 4-byte floats, as in TNodo; the checks on file size depend on this matching what Lee reads
// per node.
constexpr int64_t Tam_Nodo = 16;

// One 16-byte header record: an 8-character name and an 8-byte value that is an
// int32, a double or 8 characters by the record.
struct TRegistro {
    std::string nombre;
    uint8_t valor[8];

    int32_t Entero() const
    {
        int32_t v;
        // An integer fills only the first four of the eight value bytes.
        std::memcpy(&v, valor, 4);
        return v;
    }
    double Real() const
    {
        double v;
        std::memcpy(&v, valor, 8);
        return v;
    }
    DString Texto() const
    {
        std::string t(reinterpret_cast<const char*>(valor), 8);
        // The count of 2 makes the zero character part of the set, where a plain literal would end
        // at it. Trailing blanks and zeros go, so "SECONDS " becomes "SECONDS".
        size_t fin = t.find_last_not_of(" \0", std::string::npos, 2);
        t.erase(fin == std::string::npos ? 0 : fin + 1);
        size_t ini = t.find_first_not_of(' ');
        return DString(ini == std::string::npos ? std::string_view() : std::string_view(t).substr(ini));
    }
};

int64_t Restantes(TFicheroULX& f)
{
    return f.Longitud64() - f.Retorna_Posicion();
}

bool Lee_Registro(TFicheroULX& f, TRegistro& r)
{
    char b[Tam_Registro];
    if (Restantes(f) < Tam_Registro || !f.Lee(b, Tam_Registro)) return false;
    r.nombre.assign(b, 8);
    std::memcpy(r.valor, b + 8, 8);
    return true;
}

bool Falla(DString& error, const char* texto)
{
    // Returns false so that a caller can set the reason and leave in one statement.
    error = texto;
    return false;
}

} // namespace

bool TDatumSubRejilla::Lee(TFicheroULX& f, int num_registros, DString& error)
{
    // Cleared first, so a header without GS_COUNT is refused below even if the object held a grid
    // before.
    num_nodos = 0;
    for (int i = 0; i < num_registros; i++) {
        TRegistro r;
        if (!Lee_Registro(f, r)) return Falla(error, "NTv2 sub-grid header cut short");
        // Names are compared with their blanks, since Lee_Registro keeps all 8 characters.
        if (r.nombre == "SUB_NAME")
            nombre = r.Texto();
        else if (r.nombre == "S_LAT   ")
            sur = r.Real();
        else if (r.nombre == "N_LAT   ")
            norte = r.Real();
        else if (r.nombre == "E_LONG  ")
            este = r.Real();
        else if (r.nombre == "W_LONG  ")
            oeste = r.Real();
        else if (r.nombre == "LAT_INC ")
            inc_latitud = r.Real();
        else if (r.nombre == "LONG_INC")
            inc_longitud = r.Real();
        else if (r.nombre == "GS_COUNT")
            num_nodos = r.Entero();
    }
    if (num_nodos < 1) return Falla(error, "NTv2 sub-grid without nodes");
    for (double v : {sur, norte, este, oeste, inc_latitud, inc_longitud})
        if (!std::isfinite(v)) return Falla(error, "NTv2 sub-grid with invalid bounds");
    if (!(inc_latitud > 0) || !(inc_longitud > 0) || !(norte >= sur) || !(oeste >= este))
        return Falla(error, "NTv2 sub-grid with invalid bounds");
    // One more node than steps, plus 0.1 against rounding: a span of 3600 with steps of 900 gives
    // 4 + 1.1, so 5 rows, and still 5 if the quotient comes out as 3.9999.
    double nf = std::floor((norte - sur) / inc_latitud + 1.1),
           nc = std::floor((oeste - este) / inc_longitud + 1.1);
    // Multiplied as doubles so that absurd bounds cannot overflow. Both factors are at least 1, so
    // a match also proves that each fits the int32_t it is cast to.
    if (nf * nc != double(num_nodos))
        return Falla(error, "NTv2 sub-grid node count differs from rows x columns");
    filas = int32_t(nf);
    columnas = int32_t(nc);
    // Checked before the resize, so a false count cannot ask for more memory than the file has
    // data for.
    if (num_nodos > Restantes(f) / Tam_Nodo) return Falla(error, "NTv2 sub-grid nodes cut short");
    nodos.resize(size_t(num_nodos));
    for (TNodo& n : nodos)
        f >> n.desp_latitud >> n.desp_longitud >> n.precision_latitud >> n.precision_longitud;
    if (f.Hay_Fallo()) return Falla(error, "NTv2 sub-grid nodes cut short");
    // No datum shift reaches half the world: such a node is damage, not a shift.
    constexpr double Max_Desplazamiento = 180.0 * 3600;
    // Written as a negated "<=" so that NaN, which fails every comparison, is refused too.
    for (const TNodo& n : nodos)
        if (!(std::fabs(n.desp_latitud) <= Max_Desplazamiento &&
              std::fabs(n.desp_longitud) <= Max_Desplazamiento))
            return Falla(error, "NTv2 sub-grid with invalid node shifts");
    return true;
}

bool TDatumSubRejilla::Contiene(double x, double y) const
{
    // x grows to the west, so the east bound is the lower one.
    return este <= x && x <= oeste && sur <= y && y <= norte;
}

bool TDatumSubRejilla::Interpola(double& x, double& y, bool directa) const
{
    // p counts rows from the south and q columns from the east, both with fractions. The point
    // must have passed Contiene: int() cuts toward zero, so a p of -0.5 would pass for row 0.
    double p = (y - sur) / inc_latitud, q = (x - este) / inc_longitud;
    int r0 = int(p), r1 = r0 + 1, c0 = int(q), c1 = int(q + 1);
    // Both neighbours must exist: with 5 rows, a point on the north edge has p = 4 and r1 = 5, and
    // is refused although Contiene accepts it.
    if (r0 < 0 || c0 < 0 || r1 >= filas || c1 >= columnas) return false;
    auto nodo = [&](int r, int c) -> const TNodo& { return nodos[size_t(r) * columnas + c]; };
    auto fila = [&](int r, float TNodo::*campo) {
        // Each node weighs by its nearness: q = 2.25 takes 0.25 of column 3 and 0.75 of column 2.
        // The divisor equals c1 - c0, normally 1; it matters when q is so close under a whole
        // number that q + 1 rounds up and c1 lands two past c0.
        return (nodo(r, c1).*campo * (q - c0) + nodo(r, c0).*campo * (c1 - q)) / ((q - c0) + (c1 - q));
    };
    auto mezcla = [&](float TNodo::*campo) {
        return (fila(r1, campo) * (p - r0) + fila(r0, campo) * (r1 - p)) / ((p - r0) + (r1 - p));
    };
    double dlon = mezcla(&TNodo::desp_longitud), dlat = mezcla(&TNodo::desp_latitud);
    if (directa) {
        x += dlon;
        y += dlat;
    } else {
        x -= dlon;
        y -= dlat;
    }
    return true;
}

// Leaves the file just after the overview records, where Lee_Rejillas starts reading the first
// sub-grid.
bool TDatumFileNTV2::Lee_Cabecera_General(TFicheroULX& f, DString& error)
{
    TRegistro r;
    if (!Lee_Registro(f, r) || r.nombre != "NUM_OREC")
        return Falla(error, "Not an NTv2 file: NUM_OREC expected");
    int32_t num_orec = r.Entero();
    // NUM_OREC counts its own record, already read: a count of 11 leaves 10 to come.
    if (num_orec < 1 || num_orec - 1 > Restantes(f) / Tam_Registro)
        return Falla(error, "NTv2 header count too large");
    num_subrejillas_ = 0;
    for (int i = 1; i < num_orec; i++) {
        if (!Lee_Registro(f, r)) return Falla(error, "NTv2 header cut short");
        if (r.nombre == "NUM_SREC")
            num_registros_sub_ = r.Entero();
        else if (r.nombre == "NUM_FILE")
            num_subrejillas_ = r.Entero();
        else if (r.nombre == "GS_TYPE ")
            tipo_unidad_ = r.Texto();
        else if (r.nombre == "SYSTEM_F")
            sistema_origen_ = r.Texto();
        else if (r.nombre == "SYSTEM_T")
            sistema_destino_ = r.Texto();
    }
    // In the next test, 11 records per sub-grid mean at least 11 * 16 + 16 = 192 bytes each.
    // Dividing the remaining bytes by that avoids a product of two counts taken from the file.
    if (num_subrejillas_ <= 0) return Falla(error, "NTv2 file without sub-grids");
    // Every sub-grid needs its header records and at least one node after the overview.
    if (num_registros_sub_ <= 0 ||
        num_subrejillas_ > Restantes(f) / (int64_t(num_registros_sub_) * Tam_Registro + Tam_Nodo))
        return Falla(error, "NTv2 sub-grid count does not fit the file");
    // Shifts are taken in seconds of arc, the unit of the format.
    if (!tipo_unidad_.Es_Vacia() && tipo_unidad_ != "SECONDS")
        return Falla(error, "NTv2 grid units other than seconds");
    segundos_unidad_ = 3600;
    return true;
}

void Registra_Rejilla_No_Usada(const DString& error)
{
    DString traza("NTv2 grid not used: ");
    traza += error;
    RegistroGPS().Escribe(traza, true);
}

bool TDatumFileNTV2::Falla_Fichero(DString& error)
{
    // Grids read from memory have no file to name.
    if (!fichero_.Es_Vacia()) {
        // Copied because error is overwritten with the file name before the reason is appended.
        DString motivo = error;
        error = fichero_.c_str();
        error << ": " << motivo;
    }
    error_lectura_ = error;
    // Set after the text, so a thread that sees the flag finds the reason already in place.
    inutilizable_ = true;
    return false;
}

bool TDatumFileNTV2::Lee_Cabecera(const std::string& fichero, DString& error)
{
    inutilizable_ = false;
    error_lectura_.Vacia();
    fichero_ = fichero.c_str();
    TFicheroULX f;
    if (!f.Abre(fichero_, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = "Error opening ";
        error += fichero_.Nombre();
        error_lectura_ = error;
        inutilizable_ = true;
        return false;
    }
    // Falla_Fichero runs only when the header fails, and its false becomes the result.
    return Lee_Cabecera_General(f, error) || Falla_Fichero(error);
}

bool TDatumFileNTV2::Lee_Rejillas(TFicheroULX& f, DString& error)
{
    subrejillas_.Vacia();
    bool ok = Lee_Cabecera_General(f, error);
    // Sub-grids lie one after another, so each Lee starts where the last one ended, and the first
    // failure stops the loop.
    for (int i = 0; ok && i < num_subrejillas_; i++)
        ok = subrejillas_.Nuevo().Lee(f, num_registros_sub_, error);
    if (!ok) {
        subrejillas_.Vacia();
        Falla_Fichero(error);
    }
    // Set on failure too, so a damaged file is not read again, and set last, so a thread that
    // skips the lock in Carga finds the sub-grids complete.
    cargado_ = true;
    return ok;
}

bool TDatumFileNTV2::Lee_Datos(const uint8_t* datos, size_t tamanyo, DString& error)
{
    // The reader over memory takes its length as an int32_t.
    if (tamanyo > size_t(INT32_MAX)) {
        error = "NTv2 data too large";
        Falla_Fichero(error);
        cargado_ = true;
        return false;
    }
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, datos, int32_t(tamanyo));
    return Lee_Rejillas(f, error);
}

// A grid that fails here is a damaged file, not one that does not cover a point:
// the reason goes to the trace log once, and stays for the callers.
void TDatumFileNTV2::Carga_Fichero()
{
    DString error;
    TFicheroULX f;
    // The header already failed and its reason is stored, so the file is not opened again.
    if (inutilizable_) {
        cargado_ = true;
        return;
    }
    if (!f.Abre(fichero_, FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = "cannot open the file again";
        Falla_Fichero(error);
        cargado_ = true;
    } else if (Lee_Rejillas(f, error))
        return;
    Registra_Rejilla_No_Usada(error_lectura_);
}

bool TDatumFileNTV2::Carga(DString& error)
{
    if (!cargado_) {
        std::lock_guard<std::mutex> bloqueo(carga_);
        // Tested again under the lock: another thread may have finished loading while this one
        // waited.
        if (!cargado_) Carga_Fichero();
    }
    if (!inutilizable_) return true;
    error = error_lectura_;
    return false;
}

const TDatumSubRejilla* TDatumFileNTV2::Busca_Subrejilla(double x, double y) const
{
    const TDatumSubRejilla* mejor = nullptr;
    for (int i = 0; i < subrejillas_.Num(); i++) {
        const TDatumSubRejilla& s = subrejillas_[i];
        // A smaller cell wins: 150 x 150 seconds replaces 300 x 300. On equal areas the earlier
        // sub-grid stays.
        if (!s.Contiene(x, y) || (mejor && s.Area_Celda() >= mejor->Area_Celda())) continue;
        double px = x, py = y;
        // Tried on copies, so a point on the last row or column of a dense sub-grid can still be
        // served by a coarser one.
        if (s.Interpola(px, py, true)) mejor = &s;
    }
    return mejor;
}

bool TDatumFileNTV2::Transforma(TPuntoGrados& punto, bool directa)
{
    DString error;
    if (inutilizable_ || !Carga(error)) return false;
    // Degrees east become seconds west: a longitude of -3.5 gives x = 12600, and a latitude of 40
    // gives y = 144000.
    double x = -punto.x * segundos_unidad_, y = punto.y * segundos_unidad_;
    const TDatumSubRejilla* s = Busca_Subrejilla(x, y);
    if (!s) return false;
    if (directa) {
        s->Interpola(x, y, true);
    } else {
        // The shift belongs to the grid datum's position, not to the WGS 84 one: the
        // reverse is the point whose forward shift lands on the given one.
        const double objetivo_x = x, objetivo_y = y;
        // First guess: takes off the shift found at the target itself, which the loop then
        // refines.
        s->Interpola(x, y, false);
        for (int i = 0; i < 10; i++) {
            double fx = x, fy = y;
            // Searched anew each round, because a corrected guess may fall in another sub-grid.
            const TDatumSubRejilla* t = Busca_Subrejilla(x, y);
            // The guess has left the grid; the last one is kept and still counts as a result.
            if (!t) break;
            t->Interpola(fx, fy, true);
            // The miss is added to the guess: if 990 shifts to 1000.5 and the target is 1000, the
            // next guess is 989.5.
            double ex = objetivo_x - fx, ey = objetivo_y - fy;
            x += ex;
            y += ey;
            if (std::fabs(ex) < 1e-9 && std::fabs(ey) < 1e-9) break;
        }
    }
    punto.x = -x / segundos_unidad_;
    punto.y = y / segundos_unidad_;
    return true;
}
