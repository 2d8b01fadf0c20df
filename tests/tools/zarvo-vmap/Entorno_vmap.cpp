/*
 * Turns polylines to and from WKT text, and reads and writes whole polyline sets, choosing by file
 * extension between the set's binary stream and a CSV table. A CSV row passes through Campos_Csv
 * and then Lee_Wkt, with its Lector_Wkt reader, into a new polyline that is handed to the set;
 * writing goes back through Wkt and Campo_Csv. Once the rows are in, Lee_Capas_Vecinas looks for a
 * layer file beside the CSV. The remaining functions prepare the program's data, recognise and
 * open editable maps, and show progress texts. The loading and saving functions return false on
 * failure and leave the reason in `error`.
 */
#include "Entorno_vmap.h"

#include "Vista_mapa.h"

#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "data/Catalogo_campos.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Vector_map_loader.h"
#include "routing/Red_mapa.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace vmap_runner {

// The base class goes first here and in Avanza, so that Muestra looks at the monitor's state after
// the change.
void TMonitorPasos::Pon_Total(int n)
{
    TMonitorProc::Pon_Total(n);
    Muestra();
}

void TMonitorPasos::Avanza(int n)
{
    TMonitorProc::Avanza(n);
    Muestra();
}

// Compares with the last text shown only: a long run of Avanza calls under one text prints it
// once, but the texts A, B, A print three lines.
void TMonitorPasos::Muestra()
{
    const DString t = Texto.Valor();
    if (!(t == ultimo)) std::printf("%s\n", t.c_str());
    ultimo = t;
}

namespace {

constexpr const char* Cabecera_Csv = "ID,LAYER,KIND,NAME,WKT";

// Only the end of `s` is lowered before comparing, so `ext` must be given in lower case: "MAP.CSV"
// matches ".csv" but would not match ".CSV".
bool Termina_En(const std::string& s, const char* ext)
{
    const std::string e(ext);
    // Keeps the subtraction in the loop below from wrapping round when the name is shorter than
    // the extension.
    if (s.size() < e.size()) return false;
    for (size_t i = 0; i < e.size(); i++)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - e.size() + i])) != e[i]) return false;
    return true;
}

// Longitude goes first, as x: longitude 2.5 and latitude 41 give "2.5 41". With nine significant
// digits each number stays short enough for two of them and the space to fit in the buffer.
void Anyade_Punto(std::string& s, const TPuntoCoord& c)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.9g %.9g", double(c.longitud), double(c.latitud));
    s += b;
}

// The points first..first+n-1 as "(x y, x y, ...)".
void Anyade_Lista(std::string& s, const TPolilineaCoords& p, int primero, int n)
{
    s += "(";
    for (int i = 0; i < n; i++) {
        if (i) s += ", ";
        Anyade_Punto(s, p.puntos.Elem(primero + i));
    }
    s += ")";
}

// A small reader of the WKT text: numbers and brackets.
class Lector_Wkt {
public:
    // Keeps a view and not a copy, so the text must outlive the reader.
    explicit Lector_Wkt(std::string_view t) : t_(t) {}
    void Blancos()
    {
        while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) i_++;
    }
    // Blanks before the character are consumed even when it does not match; the character itself
    // is consumed only on a match, so the caller can go on to try another.
    bool Toma(char c)
    {
        Blancos();
        if (i_ < t_.size() && t_[i_] == c) {
            i_++;
            return true;
        }
        return false;
    }
    // Gives the word in capitals, which makes "Point" and "POINT" equal for Lee_Wkt; the result is
    // empty when the next character is not a letter.
    std::string Palabra()
    {
        Blancos();
        std::string w;
        while (i_ < t_.size() && std::isalpha(static_cast<unsigned char>(t_[i_])))
            w += static_cast<char>(std::toupper(static_cast<unsigned char>(t_[i_++])));
        return w;
    }
    // On failure the position stays at the first non-blank character, which lets Lista try for a
    // number that may not be there.
    bool Numero(double& v)
    {
        Blancos();
        // As strtod reads it, without a copy: a leading plus sign is allowed.
        const char* inicio = t_.data() + i_;
        const char* final = t_.data() + t_.size();
        // from_chars takes no plus sign, so it is stepped over here. "+-5" keeps its plus and is
        // therefore refused instead of being read as -5.
        if (inicio < final && *inicio == '+' && inicio + 1 < final && inicio[1] != '-') inicio++;
        const auto r = std::from_chars(inicio, final, v);
        if (r.ec == std::errc::invalid_argument) return false;
        // Out of range: the infinity or zero strtod gives.
        if (r.ec == std::errc::result_out_of_range) v = std::strtod(std::string(inicio, r.ptr).c_str(), nullptr);
        i_ = static_cast<size_t>(r.ptr - t_.data());
        return true;
    }
    // "(x y, x y ...)" appended to the polyline; the count of points read, -1 on error.
    int Lista(TPolilineaCoords& p)
    {
        if (!Toma('(')) return -1;
        int n = 0;
        do {
            double x = 0, y = 0;
            if (!Numero(x) || !Numero(y)) return -1;
            // A third number is read and dropped, and its absence is no error: "(1 2 30, 3 4)"
            // gives two points.
            double z = 0;
            Numero(z);
            p.puntos.Nuevo() = TPuntoCoord(Float_Acotado(x), Float_Acotado(y));
            n++;
        } while (Toma(','));
        // On an error the points already appended stay in the polyline; a caller that gets -1 must
        // not use them.
        return Toma(')') ? n : -1;
    }
    // Lets trailing blanks pass but nothing else, so text left after the geometry makes Lee_Wkt
    // fail.
    bool Fin()
    {
        Blancos();
        return i_ == t_.size();
    }

private:
    std::string_view t_;
    size_t i_ = 0;
};

// One CSV line into fields ("" doubles a quote inside a quoted field).
std::vector<std::string> Campos_Csv(const std::string& linea)
{
    std::vector<std::string> campos(1);
    bool comillas = false;
    for (size_t i = 0; i < linea.size(); i++) {
        const char c = linea[i];
        if (comillas) {
            if (c == '"' && i + 1 < linea.size() && linea[i + 1] == '"') {
                campos.back() += '"';
                // Steps over the second quote of the pair, which would otherwise be taken as the
                // closing one.
                i++;
            } else if (c == '"') {
                comillas = false;
            } else {
                campos.back() += c;
            }
        } else if (c == '"') {
            comillas = true;
        } else if (c == ',') {
            // Reached only outside quotes, so the commas inside a quoted WKT text do not split it.
            campos.emplace_back();
        } else if (c != '\r') {
            campos.back() += c;
        }
    }
    return campos;
}

// Quotes only what needs it: POINT (1 2) goes out as it is, a LINESTRING is quoted for its commas,
// and say "hi" becomes "say ""hi""".
std::string Campo_Csv(const std::string& s)
{
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Stops at the first bad row, and the polylines of the rows before it stay in the set.
bool Lee_Csv(const std::string& fichero, TCjtoPolilineasCoords& cjto, std::string& error)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in) {
        error = "cannot open " + fichero;
        return false;
    }
    std::string linea;
    // Both sides are compared as split fields, so a carriage return or quotes round the names make
    // no difference, while letter case and column order do.
    if (!std::getline(in, linea) || Campos_Csv(linea) != Campos_Csv(Cabecera_Csv)) {
        error = fichero + ": the first line is not " + Cabecera_Csv;
        return false;
    }
    for (int n = 2; std::getline(in, linea); n++) {
        if (linea.empty() || linea == "\r") continue;
        const std::vector<std::string> c = Campos_Csv(linea);
        if (c.size() != 5) {
            error = fichero + ":" + std::to_string(n) + ": 5 columns expected";
            return false;
        }
        // Owned here until the release at the end of the row, so an error return in between frees
        // it.
        auto p = std::make_unique<TPolilineaCoords>();
        double capa = 0, tipo = 0;
        if (!runner::Lee_Numero(c[1], capa) || !runner::Lee_Numero(c[2], tipo)) {
            error = fichero + ":" + std::to_string(n) + ": LAYER and KIND are numbers";
            return false;
        }
        // Must come before the other fields are set, since Lee_Wkt empties the polyline first. The
        // kind is not taken from the geometry because the KIND column decides it.
        if (!Lee_Wkt(c[4], *p, false, error)) {
            error = fichero + ":" + std::to_string(n) + ": " + error;
            return false;
        }
        p->id_capa = static_cast<int32_t>(capa);
        p->tipo = static_cast<int8_t>(tipo);
        double id = 0;
        // An ID that is not a number is no error; the polyline then keeps the external id it was
        // made with.
        if (runner::Lee_Numero(c[0], id)) p->id_externo = static_cast<int32_t>(id);
        p->nombre = c[3].c_str();
        p->Calcula_Partes();
        cjto.Anyade_Polilinea(p.release());
    }
    return Lee_Capas_Vecinas(fichero, cjto, error);
}

// The ID written is the polyline's index in the set, not its id_externo. Skipped indexes leave
// gaps: with 1 missing, the rows are 0, 2, 3.
bool Graba_Csv(const std::string& fichero, TCjtoPolilineasCoords& cjto, std::string& error)
{
    std::ofstream out(fichero, std::ios::binary);
    out << Cabecera_Csv << "\r\n";
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i)) continue;
        const TPolilineaCoords& p = cjto.Polilinea(i);
        out << i << ',' << p.id_capa << ',' << int(p.tipo) << ',' << Campo_Csv(p.nombre.c_str()) << ','
            << Campo_Csv(Wkt(p)) << "\r\n";
    }
    // One check covers everything: a stream that failed to open or to write stays failed, and so
    // does its flush.
    if (!out.flush()) {
        error = "cannot write " + fichero;
        return false;
    }
    return true;
}

} // namespace

// Without a ".vlay" file this still succeeds, and Asigna_Capas runs either way, after any layers
// have been read.
bool Lee_Capas_Vecinas(const std::string& fichero, TCjtoPolilineasCoords& cjto, std::string& error)
{
    TStringNomFitx capas(fichero.c_str());
    capas.Cambia_Extension("vlay");
    TFicheroULX f;
    DString e;
    if (capas.Existe() && (!f.Abre(capas.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO) ||
                           !cjto.capas.Lee_Texto(f, capas.Directorio(), e))) {
        // A failed open puts no text in `e`, so a general message is made for it; a failed read
        // may bring its own.
        error = e.Es_Vacia() ? "cannot read " + capas.Std() : e.Std();
        return false;
    }
    cjto.Asigna_Capas();
    return true;
}

// The emptiness test comes first, so t[0] is looked at only when there is a character. "***" is
// null in a type N or F field but plain text in others.
bool Es_Nulo(const TCampoDBF& c, const DString& t)
{
    const bool numero = c.tipo == 'N' || c.tipo == 'F';
    return t.Es_Vacia() || (numero && t[0] == '*') || (c.tipo == 'D' && t == "00000000");
}

// The program data come first: the last step finds WGS 84 by name in the datum list, which has to
// be loaded by then.
bool Instala(std::string& error)
{
    if (!runner::Prepara_Datos_Programa(error)) return false;
    Instala_Catalogo_Campos();
    Instala_Mapas_Raster();
    Instala_Mapas_Vectoriales();
    Instala_Redes_Routing();
    Ajustes_Coord().Pon_Datum(Lista_Datums().Busca_Datum("WGS 84"));
    return true;
}

std::string Wkt(const TPolilineaCoords& p)
{
    const int n = p.puntos.Num();
    std::string s;
    // A point kind with any other number of points falls through and is written as a line.
    if (p.tipo == Polilinea_Punto && n == 1) {
        s = "POINT (";
        Anyade_Punto(s, p.puntos.Elem(0));
        return s + ")";
    }
    const bool poligono = p.tipo == Polilinea_Poligono;
    // Without a part list all points form one ring or line. A polygon has brackets of its own
    // round the ring's, hence the extra pair.
    if (p.Num_Partes() == 0 || (!poligono && p.Num_Partes() == 1)) {
        s = poligono ? "POLYGON (" : "LINESTRING ";
        Anyade_Lista(s, p, 0, n);
        return poligono ? s + ")" : s;
    }
    s = poligono ? "POLYGON (" : "MULTILINESTRING (";
    int primero = 0;
    for (int k = 0; k < p.Num_Partes(); k++) {
        // Part sizes are held to the points that exist: with 10 points and sizes 6 and 6, the
        // second part is written with 4.
        const int m = std::min(p.partes->Tamano(k), n - primero);
        if (k) s += ", ";
        Anyade_Lista(s, p, primero, m);
        primero += m;
    }
    return s + ")";
}

// Whatever the polyline held is emptied before parsing, so a failed read does not bring its old
// points back. `tipo` is applied only on request; Lee_Csv leaves it out.
bool Lee_Wkt(std::string_view wkt, TPolilineaCoords& p, bool pon_tipo, std::string& error)
{
    Lector_Wkt l(wkt);
    const std::string clase = l.Palabra();
    p.Vacia();
    std::vector<int32_t> partes;
    bool ok = false;
    int8_t tipo = Polilinea_Linea;
    if (clase == "POINT") {
        tipo = Polilinea_Punto;
        ok = l.Lista(p) == 1;
    } else if (clase == "LINESTRING") {
        ok = l.Lista(p) >= 2;
    } else if (clase == "POLYGON" || clase == "MULTILINESTRING") {
        tipo = clase == "POLYGON" ? Polilinea_Poligono : Polilinea_Linea;
        ok = l.Toma('(');
        // One turn for each ring or line, of at least two points, going on while a comma follows.
        // Leaving at the missing comma keeps `ok` true, and the closing bracket is then required.
        while (ok) {
            const int m = l.Lista(p);
            ok = m >= 2;
            if (!ok) break;
            partes.push_back(m);
            if (!l.Toma(',')) break;
        }
        ok = ok && l.Toma(')');
    }
    if (!ok || !l.Fin()) {
        error = "bad WKT: " + std::string(wkt.substr(0, 80));
        return false;
    }
    // A part list is made only for two or more rings or lines: a polygon with rings of 5 and 4
    // points gets the sizes 5 and 4, in the order the points were appended.
    if (partes.size() > 1) {
        p.partes = std::make_unique<TPolyCounts>();
        p.partes->tamanos = partes;
        p.partes->explicita = 1;
    }
    if (pon_tipo) p.tipo = tipo;
    // Extent and length come from the points, so they are worked out once all of them are in.
    p.Calcula_Extremos();
    p.Calcula_Longitud();
    return true;
}

// Takes what follows the last dot: "a.b.SHP" gives "shp", and a name without a dot gives an empty
// text.
std::string Extension(const std::string& f)
{
    const size_t p = f.find_last_of('.');
    std::string e = p == std::string::npos ? "" : f.substr(p + 1);
    for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// As a chart opens it: the header read, then the whole map; the warnings of the
// read that gives them go to stderr as "warning: TEXT".
bool Abre_Editable(const std::string& fichero, TMapaVectorial& mapa, std::string& error)
{
    DString cabecera, e;
    if (!mapa.Abre_Cabecera(fichero.c_str(), cabecera, nullptr, nullptr, true)) {
        error = cabecera.Std();
        return false;
    }
    if (!mapa.Abre_Cabecera(fichero.c_str(), e, nullptr, nullptr, false)) {
        error = e.Std();
        return false;
    }
    // The second read's text wins and the header's only fills in for an empty one, so at most one
    // warning is printed.
    if (e.Es_Vacia()) e = cabecera;
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    return true;
}

// The extension settles the first three formats; the other two tests get the file name and are
// tried only when it does not.
bool Es_Mapa_Editable(const std::string& fichero)
{
    const std::string e = Extension(fichero);
    const TStringNomFitx n(fichero.c_str());
    return e == "zna" || e == "mpv" || e == "dwg" || TZonaMapa::Es_Formato_Texto(n) ||
           TGdalVectorMapLoader::Lee_Formato(n);
}

// The extension alone decides the format. Only the CSV branch looks for a ".vlay" file; a ".pls"
// is read wholly from its stream.
bool Lee_Cjto(const std::string& fichero, TCjtoPolilineasCoords& cjto, std::string& error)
{
    if (Termina_En(fichero, ".csv")) return Lee_Csv(fichero, cjto, error);
    if (!Termina_En(fichero, ".pls")) {
        error = "unknown polyline set format: " + fichero;
        return false;
    }
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) {
        error = "cannot open " + fichero;
        return false;
    }
    DString e;
    if (!cjto.Lee_Stream_Cjto(f, e)) {
        error = e.Std();
        return false;
    }
    return true;
}

bool Graba_Cjto(const std::string& fichero, TCjtoPolilineasCoords& cjto, std::string& error)
{
    if (Termina_En(fichero, ".csv")) return Graba_Csv(fichero, cjto, error);
    if (!Termina_En(fichero, ".pls")) {
        error = "unknown polyline set format: " + fichero;
        return false;
    }
    TFicheroULX f;
    DString e;
    // Closing is part of the test, so a failure reported only when the file closes still counts as
    // a failed write.
    if (!f.Abre(fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO) ||
        !cjto.GravaStream(f, nullptr, e, nullptr, 0) || !f.Cierra()) {
        error = "cannot write " + fichero;
        return false;
    }
    return true;
}

} // namespace vmap_runner
