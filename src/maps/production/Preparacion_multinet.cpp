/*
 * Turns folders of gzip shapefiles and tables into one merged pair per theme, and writes and reads
 * the IMP text that leads to such a table. The steps pass their work on through files on disk,
 * found by name: unpacking comes first, then the simplified copies, then the merge, which looks
 * for those copies by their "r-" names. These three steps take an output that exists as finished,
 * so it is built under another name and renamed at the end, the file whose presence is tested
 * coming last. A failure ends the step at once with false and a text in `error`; what was finished
 * before it stays and is skipped on the next run.
 */
#include "maps/production/Preparacion_multinet.h"

#include "base/Bytes_le.h"
#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Ziper.h"
#include "coords/Proyeccion.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Parser_dbf.h"
#include "maps/vector/Shapes_dbf.h"
#include "routing/builders/Red_creator_teleatlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr int Cabecera_Shp = 100;
// Upper limit in bytes (16 MiB) for one read when table rows are copied, so memory use does not
// grow with the table.
constexpr size_t Trozo = 16777216;

// Shapefiles mix byte orders: the file code, the lengths and the record headers are big-endian and
// go through this pair of functions, while the shape type and the bounding box are little-endian.
uint32_t Lee_BE(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Pon_BE(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// The answer is false in every case, so a caller can set the text and fail in one expression, as
// in `!e || Falla(...)`.
bool Falla(DString& error, const std::string& texto)
{
    error = DString(texto);
    return false;
}

// A result takes its name only once written whole.
bool Renombra(const std::string& temporal, const std::string& final, DString& error)
{
    std::error_code e;
    fs::rename(temporal, final, e);
    return !e || Falla(error, "cannot write " + final);
}

std::string Temporal(const std::string& fichero)
{
    return fichero + ".tmp";
}

// zlib reads other files as they are: a ".gz" must start with the gzip signature.
bool Es_Gzip(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    char m[2] = {};
    // The casts matter: where char is signed, 0x8B would be read as a negative number and never
    // match. A file shorter than two bytes, or one that cannot be opened, answers false.
    return in.read(m, 2) && uint8_t(m[0]) == 0x1F && uint8_t(m[1]) == 0x8B;
}

} // namespace

const std::vector<std::string>& Temas_Multinet()
{
    // The "r-" entries match the names given by Simplifica_Temas, so its copies must exist before
    // these themes are merged. The list is built on the first call and the reference stays valid
    // afterwards.
    static const std::vector<std::string> temas = {"r-nw", "jc",   "mn",   "mp",   "pi",   "r-rr", "r-WA", "r-BU",
                                                   "r-LU", "r-AA", "r-LC", "00",   "01",   "02",   "03",   "04",
                                                   "SM",   "RS",   "SR",   "LL",   "LD",   "LF",   "LN",   "LP"};
    return temas;
}

const std::vector<std::string>& Temas_Areas_Multinet()
{
    static const std::vector<std::string> temas = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
    return temas;
}

const std::vector<std::string>& Temas_Simplificados()
{
    // Each name must have exactly two letters, because Simplifica_Temas places its "r-" two
    // characters before the end of the file name.
    static const std::vector<std::string> temas = {"a0", "nw", "rr", "WA", "BU", "LU", "AA", "LC"};
    return temas;
}

bool Es_Carpeta_Areas(const std::string& carpeta)
{
    // The test is on the last path component and is case-sensitive. The path must come without a
    // closing separator, since the component would then be empty and the answer false.
    const std::string n = fs::path(carpeta).filename().string();
    return n.size() >= 2 && n.compare(n.size() - 2, 2, "ax") == 0;
}

bool Descomprime_Fuentes(const std::vector<std::string>& carpetas, TMonitorProc* monitor, DString& error)
{
    for (const std::string& carpeta : carpetas) {
        std::error_code e;
        std::vector<fs::path> gz;
        for (fs::directory_iterator i(carpeta, e), fin; !e && i != fin; i.increment(e))
            if (i->path().extension() == ".gz" && i->is_regular_file(e)) gz.push_back(i->path());
        // Directory order is unspecified; sorting makes the order of work, and the file at which
        // an error stops it, the same on each run.
        std::sort(gz.begin(), gz.end());
        for (const fs::path& p : gz) {
            // Dropping the last extension gives the table's name: "x.shp.gz" unpacks to "x.shp" in
            // the same folder.
            const std::string destino = (p.parent_path() / p.stem()).string();
            if (fs::exists(destino, e)) continue;
            if (monitor) monitor->Texto = ("Desenzipando Archivo: " + p.filename().string()).c_str();
            if (!Es_Gzip(p) || !Descomprime_Archivo_GZ(p.string().c_str(), Temporal(destino).c_str())) {
                // A half-written temporary is removed, and the final name was never touched, so
                // the next run tries this archive again.
                fs::remove(Temporal(destino), e);
                return Falla(error, "Error desenzipando archivo " + p.string());
            }
            if (!Renombra(Temporal(destino), destino, error)) return false;
        }
    }
    return true;
}

namespace {

constexpr double Tolerancia_Simplificada = 5.0, Area_Minima_Simplificada = 25.0;

// The lines of the shapefile reduced and written as the copy; its table copied. The
// copy's ".shp" takes its name last, so a copy cut short is made again.
bool Copia_Simplificada(const fs::path& fuente, const fs::path& copia, TMonitorProc* monitor, DString& error)
{
    if (monitor) monitor->Texto = ("Simplificando " + fuente.filename().string()).c_str();
    TMapaVectorial mapa(nullptr);
    // When the reader fails without a text of its own, a general one is put in, so that false does
    // not come back with an empty error.
    if (!mapa.Abre_Cabecera(fuente.string().c_str(), error, monitor, nullptr, true) ||
        !mapa.Abre_Cabecera(fuente.string().c_str(), error, monitor, nullptr, false))
        return error.Es_Vacia() ? Falla(error, "Error reading " + fuente.string()) : false;
    TProyeccion mercator;
    mercator.Set_Tipo(2);
    TCjtoPolilineasCoords& lineas = mapa.polilineas;
    if (monitor) monitor->Pon_Total(lineas.Num_Polilineas());
    for (int i = 0; i < lineas.Num_Polilineas(); i++) {
        if (lineas.Existe(i)) lineas.Polilinea(i).Simplifica(&mercator, Tolerancia_Simplificada, Area_Minima_Simplificada);
        if (monitor) monitor->Avanza(1);
    }
    // For "x_r-nw.shp" this is "x_r-nw.parcial.shp". The last extension is still ".shp", so the
    // companion files are reached by swapping it, and the name does not end in "nw.shp", the
    // ending by which sources are searched.
    const fs::path parcial = fs::path(copia).replace_extension(".parcial.shp");
    std::error_code e;
    auto borra_parcial = [&] {
        // Removing a file that is not there is no error, so this serves after success and failure
        // alike. It overwrites `e`, so a result held there must be read before the call.
        for (const char* x : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) fs::remove(fs::path(parcial).replace_extension(x), e);
    };
    if (monitor) monitor->Texto = ("Guardando " + copia.filename().string()).c_str();
    const fs::path dbf = fs::path(copia).replace_extension(".dbf");
    if (!mapa.Guarda_Como(TStringNomFitx(parcial.string().c_str()), error, monitor)) {
        borra_parcial();
        return error.Es_Vacia() ? Falla(error, "cannot write " + copia.string()) : false;
    }
    // The table is taken from the source, not from the saved map; a ".dbf" written beside the
    // partial shapefile is deleted with the other leftovers.
    fs::copy_file(fs::path(fuente).replace_extension(".dbf"), Temporal(dbf.string()),
                  fs::copy_options::overwrite_existing, e);
    // Evaluated before borra_parcial reuses `e`. The chain stops at the first failure, so the
    // ".shp", whose presence marks the copy as done, appears only when the table and the index are
    // in place.
    const bool ok = !e && Renombra(Temporal(dbf.string()), dbf.string(), error) &&
                    Renombra(fs::path(parcial).replace_extension(".shx").string(),
                             fs::path(copia).replace_extension(".shx").string(), error) &&
                    Renombra(parcial.string(), copia.string(), error);
    borra_parcial();
    // A failed table copy sets only `e` and leaves the error text empty, so the text is supplied
    // here; Falla answers false, and the result is still that of `ok`.
    return ok || (error.Es_Vacia() && Falla(error, "cannot write " + dbf.string()));
}

} // namespace

bool Simplifica_Temas(const std::vector<std::string>& carpetas, TMonitorProc* monitor, DString& error)
{
    for (const std::string& carpeta : carpetas)
        for (const std::string& tema : Temas_Simplificados()) {
            std::string encontrado;
            // A folder without this theme is passed over and is not an error.
            if (!Busca_Fichero_Sufijo(carpeta, tema + ".shp", encontrado)) continue;
            const fs::path fuente(encontrado);
            std::string raiz = fuente.stem().string();
            // "x_nw" becomes "x_r-nw".
            raiz.insert(raiz.size() - 2, "r-");
            const fs::path copia = fuente.parent_path() / (raiz + ".shp");
            std::error_code e;
            if (fs::exists(copia, e)) continue;
            if (!Copia_Simplificada(fuente, copia, monitor, error)) return false;
        }
    return true;
}

bool Fusiona_Tablas(const std::vector<std::string>& carpetas, const std::string& trabajo,
                    const std::vector<std::string>& temas, bool areas, TMonitorProc* monitor, DString& error)
{
    for (const std::string& tema : temas)
        for (const char* extension : {"shp", "dbf"}) {
            std::vector<std::string> entradas;
            for (const std::string& carpeta : carpetas) {
                std::string f;
                // The inputs keep the order of `carpetas` for both extensions. A shape and its
                // table row are matched only by position, so when every folder holds both files,
                // record n of the merged shapefile still belongs to row n of the merged table.
                if (Es_Carpeta_Areas(carpeta) == areas && Busca_Fichero_Sufijo(carpeta, tema + "." + extension, f))
                    entradas.push_back(f);
            }
            // A theme found in no folder makes no output and no error. This also guarantees the
            // merge functions at least one input, which Fusiona_Shapefiles needs when it falls
            // back on the first one.
            if (entradas.empty()) continue;
            const std::string salida = (fs::path(trabajo) / (tema + "." + extension)).string();
            std::error_code e;
            // Tested for each extension apart: after a run that stopped between the two, the
            // shapefile is kept and only the table is made.
            if (fs::exists(salida, e)) continue;
            if (monitor) monitor->Texto = fs::path(salida).filename().string().c_str();
            const bool ok = extension[0] == 's' ? Fusiona_Shapefiles(entradas, salida, error)
                                                : Fusiona_DBF(entradas, salida, error);
            if (!ok) return false;
        }
    return true;
}

bool Fusiona_Shapefiles(const std::vector<std::string>& entradas, const std::string& salida, DString& error)
{
    const std::string shx = fs::path(salida).replace_extension(".shx").string();
    std::ofstream out(Temporal(salida), std::ios::binary), indice(Temporal(shx), std::ios::binary);
    if (!out || !indice) return Falla(error, "cannot write " + salida);
    uint8_t cabecera[Cabecera_Shp] = {};
    double caja[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    bool primera = true;
    int32_t tipo = 0;
    // The zeroed headers only hold the place. The lengths and the box are known after the last
    // record, and the real headers are then written over them.
    out.write(reinterpret_cast<const char*>(cabecera), Cabecera_Shp);
    indice.write(reinterpret_cast<const char*>(cabecera), Cabecera_Shp);
    uint32_t registro = 0;
    int64_t posicion = Cabecera_Shp;
    std::vector<char> contenido;
    for (const std::string& entrada : entradas) {
        std::ifstream in(entrada, std::ios::binary);
        uint8_t h[Cabecera_Shp];
        // 9994 is the file code that opens every shapefile.
        if (!in.read(reinterpret_cast<char*>(h), Cabecera_Shp) || Lee_BE(h) != 9994)
            return Falla(error, "not a shapefile: " + entrada);
        // Lengths in shapefiles count 16-bit words, so they are doubled on reading and halved on
        // writing.
        const int64_t largo = int64_t(Lee_BE(h + 24)) * 2;
        // A header without records adds nothing.
        if (largo <= Cabecera_Shp) continue;
        std::error_code e;
        if (largo > int64_t(fs::file_size(entrada, e)) || e) return Falla(error, "a shapefile cut short: " + entrada);
        // The first input with records supplies the header, the shape type and the starting box.
        // Starting from the zeros in `caja` would stretch the union to the origin.
        if (primera) {
            std::memcpy(cabecera, h, Cabecera_Shp);
            tipo = Lee_LE<int32_t>(h + 32);
            for (int k = 0; k < 8; k++) caja[k] = Lee_LE<double>(h + 36 + 8 * k);
            primera = false;
        } else {
            if (Lee_LE<int32_t>(h + 32) != tipo) return Falla(error, "the shapefiles hold other shapes: " + entrada);
            for (int k = 0; k < 8; k++) {
                const double v = Lee_LE<double>(h + 36 + 8 * k);
                // Xmin, Ymin, Xmax, Ymax, Zmin, Zmax, Mmin, Mmax.
                const bool minimo = k == 0 || k == 1 || k == 4 || k == 6;
                // Minimums shrink and maximums grow: Xmin 3 and 5 give 3, Xmax 7 and 9 give 9.
                caja[k] = minimo ? std::min(caja[k], v) : std::max(caja[k], v);
            }
        }
        for (int64_t p = Cabecera_Shp; p + 8 <= largo;) {
            uint8_t r[8];
            if (!in.read(reinterpret_cast<char*>(r), 8)) return Falla(error, "a shapefile cut short: " + entrada);
            const int64_t bytes = int64_t(Lee_BE(r + 4)) * 2;
            // Checked before the buffer is resized, so a damaged length cannot ask for more memory
            // than the file's stated size.
            if (p + 8 + bytes > largo) return Falla(error, "a shapefile cut short: " + entrada);
            contenido.resize(size_t(bytes));
            if (!in.read(contenido.data(), bytes)) return Falla(error, "a shapefile cut short: " + entrada);
            // Only the record number, the first four bytes, is replaced, as each input counts from
            // 1 again. The content length in the other four is kept and copied into the index
            // entry below.
            Pon_BE(r, ++registro);
            uint8_t x[8];
            // The index holds the record's offset in words. The first record lies at byte 100 and
            // gets 50; if its content takes 20 bytes, the next one lies at 128 and gets 64.
            Pon_BE(x, uint32_t(posicion / 2));
            std::memcpy(x + 4, r + 4, 4);
            out.write(reinterpret_cast<const char*>(r), 8);
            out.write(contenido.data(), bytes);
            indice.write(reinterpret_cast<const char*>(x), 8);
            posicion += 8 + bytes;
            p += 8 + bytes;
        }
    }
    if (primera) {
        // Only empty inputs: the first one's header stands.
        std::ifstream in(entradas.front(), std::ios::binary);
        in.read(reinterpret_cast<char*>(cabecera), Cabecera_Shp);
    } else
        for (int k = 0; k < 8; k++) std::memcpy(cabecera + 36 + 8 * k, &caja[k], 8);
    Pon_BE(cabecera + 24, uint32_t(posicion / 2));
    out.seekp(0);
    out.write(reinterpret_cast<const char*>(cabecera), Cabecera_Shp);
    // The index shares the header except for its length, 8 bytes per record after the header:
    // three records make 124 bytes, written as 62.
    Pon_BE(cabecera + 24, uint32_t((Cabecera_Shp + int64_t(registro) * 8) / 2));
    indice.seekp(0);
    indice.write(reinterpret_cast<const char*>(cabecera), Cabecera_Shp);
    // Closing before the test brings out write errors still held in the buffers, and the files are
    // no longer open when they are renamed.
    out.close();
    indice.close();
    if (!out || !indice) return Falla(error, "cannot write " + salida);
    // The index is renamed first, because Fusiona_Tablas takes the ".shp" as the sign that the
    // pair is complete.
    return Renombra(Temporal(shx), shx, error) && Renombra(Temporal(salida), salida, error);
}

bool Fusiona_DBF(const std::vector<std::string>& entradas, const std::string& salida, DString& error)
{
    std::ofstream out(Temporal(salida), std::ios::binary);
    if (!out) return Falla(error, "cannot write " + salida);
    std::vector<TCampoDBF> campos;
    std::vector<char> trozo;
    uint32_t total = 0;
    for (size_t i = 0; i < entradas.size(); i++) {
        TParserDBF t;
        if (!t.Abre(DString(entradas[i]), error)) return Falla(error, "Error abriendo dbf para unificar: " + entradas[i]);
        if (i == 0) {
            // The first table's fields are the reference for the rest. Rows are copied as raw
            // bytes under its header, so the other tables must agree in order, name, type, length
            // and decimals.
            for (int k = 0; k < t.campos.Num(); k++) campos.push_back(t.campos.Elem(k));
        } else {
            bool iguales = size_t(t.campos.Num()) == campos.size();
            for (int k = 0; iguales && k < t.campos.Num(); k++) {
                const TCampoDBF &a = t.campos.Elem(k), &b = campos[size_t(k)];
                iguales = a.nombre == b.nombre && a.tipo == b.tipo && a.longitud == b.longitud && a.decimales == b.decimales;
            }
            if (!iguales) return Falla(error, "the tables have different fields: " + entradas[i]);
        }
        std::ifstream in(entradas[i], std::ios::binary);
        if (i == 0) {
            // The first header is copied whole, with its own record count, which is corrected once
            // all rows are written.
            trozo.resize(size_t(t.Tam_Cabecera()));
            if (!in.read(trozo.data(), t.Tam_Cabecera())) return Falla(error, "a table cut short: " + entradas[i]);
            out.write(trozo.data(), t.Tam_Cabecera());
        }
        // Reading starts at the first row and ends after the counted ones, so the inputs' headers
        // and end marks do not get in between the rows.
        in.seekg(t.Tam_Cabecera());
        for (int64_t resto = int64_t(t.Num_Registros()) * t.Long_Registro(); resto > 0;) {
            // A table with 40 MiB of rows is copied in pieces of 16, 16 and 8 MiB.
            const size_t n = size_t(std::min<int64_t>(resto, int64_t(Trozo)));
            trozo.resize(n);
            if (!in.read(trozo.data(), int64_t(n))) return Falla(error, "a table cut short: " + entradas[i]);
            out.write(trozo.data(), int64_t(n));
            resto -= int64_t(n);
        }
        total += uint32_t(t.Num_Registros());
    }
    out.put(char(TParserDBF::Fin_Datos));
    // The count is stored with its lowest byte first: 300 rows give 44, 1, 0, 0.
    uint8_t cuenta[4] = {uint8_t(total), uint8_t(total >> 8), uint8_t(total >> 16), uint8_t(total >> 24)};
    out.seekp(TParserDBF::Posicion_Cuenta);
    out.write(reinterpret_cast<const char*>(cuenta), 4);
    out.close();
    if (!out) return Falla(error, "cannot write " + salida);
    return Renombra(Temporal(salida), salida, error);
}

namespace {

bool Escribe_Entero(const std::string& fichero, const std::string& texto, DString& error)
{
    {
        // The inner block closes the stream before the rename, and the flush makes a full disk
        // show as an error while the final name is still untouched.
        std::ofstream out(Temporal(fichero), std::ios::binary);
        if (!out.write(texto.data(), std::streamsize(texto.size())) || !out.flush())
            return Falla(error, "cannot write " + fichero);
    }
    return Renombra(Temporal(fichero), fichero, error);
}

// The text of the first "layers.vlay" 1 to 7 folders above the folder; false when none.
bool Lee_Capas_Arriba(const fs::path& carpeta, std::string& texto)
{
    // Made absolute so that a relative folder also has parents to climb.
    fs::path p = fs::absolute(carpeta);
    // The folder itself is not searched: from /a/b/c the first place is /a/b. The root is its own
    // parent, which ends the climb early.
    for (int nivel = 1; nivel <= 7 && p.has_parent_path() && p != p.parent_path(); nivel++) {
        p = p.parent_path();
        std::ifstream in(p / "layers.vlay", std::ios::binary);
        if (!in) continue;
        texto.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    return false;
}

} // namespace

bool Escribe_IMP_Vectorial(const std::string& imp, const std::string& tabla, DString& error)
{
    std::string capas;
    // Read before anything is written, so a missing layer file leaves no IMP behind.
    if (!Lee_Capas_Arriba(fs::path(imp).parent_path(), capas)) return Falla(error, "Error");
    std::string t;
    for (const char* linea :
         {"ZarvoGPS MAP File", "<Header>", "Version=2", "VerZarvoGPS=6.33.n", "Projection=1,Lat/Long,",
          "Coordinates=1", "Datum=WGS 84", "</Header>", "<Map>"})
        t += std::string(linea) + "\r\n";
    // This line must stand before the layers, because Abre_Tabla_IMP stops reading at "<Layers>".
    t += "VectorMap=" + tabla + "\r\n";
    for (const char* linea : {"BitmapWidth=-1", "BitmapHeight=-1", "</Map>", "<Calibration>",
                              "P0=-1.00000000,-1.00000000,A,0.00000000,0.00000000",
                              "P1=-1.00000000,-1.00000000,A,0.00000000,0.00000000", "</Calibration>"})
        t += std::string(linea) + "\r\n";
    t += capas + " ";
    return Escribe_Entero(imp, t, error);
}

bool Escribe_PRT(const std::string& fichero, const std::string& texto, DString& error)
{
    // One space is added after the text, as at the end of the IMP.
    return Escribe_Entero(fichero, texto + " ", error);
}

bool Abre_Tabla_IMP(const std::string& imp, TMapaVectorial& mapa, TMonitorProc* monitor, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(imp.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) return Falla(error, "Error reading " + imp);
    DString tabla, linea;
    while (f.Retorna_Posicion() < f.Longitud64()) {
        // The start of the line is kept because the layer reader is given the file placed at the
        // "<Layers>" line itself, which has already been read by then.
        const int64_t inicio = f.Retorna_Posicion();
        f.Lee_Linea(linea);
        // 10 is the length of "VectorMap=". If the line occurs twice, the later one counts.
        if (linea.Vista().starts_with("VectorMap=")) tabla = DString(linea.c_str() + 10);
        if (!(linea == "<Layers>")) continue;
        f.Seek(inicio);
        if (!mapa.Lee_Capas_Calibracion(f, error)) return false;
        break;
    }
    if (tabla.Es_Vacia()) return Falla(error, "The IMP file names no vector map: " + imp);
    // A polyline hook binds each record as its polyline is read.
    if (mapa.polilineas.gancho_lectura &&
        !mapa.Abre_DBF(fs::path(tabla.Std()).replace_extension(".dbf").c_str(), monitor))
        return Falla(error, "Error DBF!");
    // The layers were read from the IMP above, so they are already in the map when its polylines
    // are loaded.
    if (!mapa.Abre_Cabecera(tabla.c_str(), error, monitor, nullptr, false))
        return error.Es_Vacia() ? Falla(error, "Error reading " + tabla.Std()) : false;
    // The records are let go with the table, so that the factory may read and rewrite it.
    TCjtoPolilineasCoords& lineas = mapa.polilineas;
    for (int i = 0; i < lineas.Num_Polilineas(); i++)
        if (lineas.Existe(i)) lineas.Polilinea(i).datos_dbf.reset();
    lineas.dbf.reset();
    return true;
}
