/*
 * Builds a fast vector map from a base map and folders of DGN sheets, strip by strip for the
 * finest level and in one pass for the others. The entry function checks the datum, folders and
 * output log, then runs a job object that keeps the sheet list, the layers, the writer and the
 * Mercator projection between passes. A sheet is copied to a temporary folder, given its zone from
 * the list, read or taken from a cached copy, and its polylines are thinned, moved between layers
 * and handed to the writer. Within a level the order is fixed: append, sort the cells, then write
 * them. Fatal errors leave the job through one non-returning function and end in the log.
 */
#include "maps/production/Cnig_import.h"

#include "base/Diccionario_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Parada_fabrica.h"
#include "maps/production/Params_create_vect.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Shapes_dbf.h"
#include "maps/vector/Union_rios.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The resolution the map's header gives.
constexpr double Resolucion_Cnig = 1.0;

// Code after a call relies on this never returning: the job's error branches have no return or
// clean-up of their own.
[[noreturn]] void Para(const std::string& texto)
{
    Para_Fabrica(DString(texto));
}

std::string Mayusculas(std::string s)
{
    // The cast keeps accented bytes, negative where char is signed, out of toupper, whose argument
    // must fit an unsigned char.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The file name without folder and extension, from its second character.
std::string Codigo_Fichero(const std::string& fichero, size_t n)
{
    // The leading character is a prefix and not part of the sheet code: "p055912.d01.dgn" has the
    // stem "p055912.d01" and with n = 6 gives "055912". A stem of one character or none gives an
    // empty code.
    const std::string raiz = fs::path(fichero).stem().string();
    return raiz.size() > 1 ? raiz.substr(1, n) : std::string();
}

std::vector<std::string> Palabras(const std::string& linea)
{
    std::vector<std::string> w;
    std::stringstream s(linea);
    // Empty fields between two tabs are kept, so the field positions used by Lee_Hojas hold; an
    // empty field after a final tab is not produced.
    for (std::string p; std::getline(s, p, '\t');) w.push_back(p);
    return w;
}

} // namespace

// --- Sheet list ---

bool THusoHojasCnig::Lee_Hojas(const std::string& carpeta, DString& error)
{
    std::ifstream in(fs::path(carpeta) / "hojas.txt");
    if (!in) {
        error = "Error en hojas.txt";
        return false;
    }
    // The old list survives a file that can't be opened, but not a bad line further on: a failure
    // there leaves the sheets read so far.
    hojas.clear();
    for (std::string linea; std::getline(in, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        // The first empty line ends the list, and whatever follows it is ignored. The carriage
        // return is removed before this test so that files with Windows line ends stop here too.
        if (linea.empty()) break;
        const std::vector<std::string> w = Palabras(linea);
        if (w.size() < 2) {
            error = "Error!!!";
            return false;
        }
        THusoHojaCnig& h = hojas.emplace_back();
        // Six characters, the length Busca_Hoja takes from a file name. That search raises the
        // file's code to upper case but not this name, so letters in the list must already be in
        // upper case to match.
        h.nombre = DString(w[0].substr(0, 6));
        // One zone serves planimetry and contours unless the seventh field gives the contours
        // their own.
        h.huso_planim = h.huso_altim = std::atoi(w[1].c_str());
        if (w.size() >= 6) {
            h.lat_a = std::atof(w[2].c_str());
            h.lat_b = std::atof(w[3].c_str());
            h.lon_a = std::atof(w[4].c_str());
            h.lon_b = std::atof(w[5].c_str());
            // A first latitude of 1 degree or less, such as the 0 of an unfilled field, means the
            // extent isn't known; the sheet must then be opened to learn it.
            h.tiene_extension = h.lat_a > 1.0;
            // Sheets of the Canaries listed in the peninsula's zones.
            if ((h.lon_a < -11.0 || h.lon_b < -11.0) && h.huso_planim >= 29) {
                // The listed extent is dropped and the planimetry zone becomes 30, while the
                // contour zone stays as read. The zero latitude also keeps the sheet out of the
                // not-found report until Pon_Extension fills it.
                h.tiene_extension = false;
                h.huso_planim = 30;
                h.lat_a = h.lat_b = 0;
            }
        }
        if (w.size() >= 7) {
            // A value outside 27 to 31, including the 0 that atof gives for text, leaves the
            // contour zone equal to that of the second field.
            const int z = int(std::trunc(std::atof(w[6].c_str())));
            if (z >= 27 && z <= 31) h.huso_altim = z;
        }
    }
    return true;
}

// The first match wins when a code is listed twice, so a later duplicate is never marked or given
// an extent.
int THusoHojasCnig::Busca_Hoja(const std::string& fichero) const
{
    const std::string codigo = Mayusculas(Codigo_Fichero(fichero, 6));
    for (size_t i = 0; i < hojas.size(); i++)
        if (hojas[i].nombre.Vista() == codigo) return int(i);
    return -1;
}

// Besides returning the zone it records that the sheet's file exists, which Informe_No_Encontradas
// reads at the end. An unlisted sheet returns -1, which the job treats as having no zone.
int THusoHojasCnig::Marca_Hoja(const std::string& fichero, bool altimetria)
{
    const int i = Busca_Hoja(fichero);
    if (i < 0) return -1;
    THusoHojaCnig& h = hojas[size_t(i)];
    (altimetria ? h.en_altim : h.en_planim) = true;
    return altimetria ? h.huso_altim : h.huso_planim;
}

int THusoHojasCnig::Numero_Hoja(const std::string& fichero)
{
    // The conversion stops at the first character that isn't a digit and gives 0 when there is
    // none: "h1110a.dgn" gives 1110.
    return std::atoi(Codigo_Fichero(fichero, 4).c_str());
}

bool THusoHojasCnig::Tiene_Extension(const std::string& fichero) const
{
    const int i = Busca_Hoja(fichero);
    return i >= 0 && hojas[size_t(i)].tiene_extension;
}

bool THusoHojasCnig::Dentro(const std::string& fichero, double sur, double norte, double oeste, double este) const
{
    const int i = Busca_Hoja(fichero);
    if (i < 0) return false;
    const THusoHojaCnig& h = hojas[size_t(i)];
    // Closed intervals overlap when the larger start isn't beyond the smaller end; a and b may
    // come in either order. A sheet from 40.50 to 40.33 against a band of 40.0 to 40.4 compares
    // 40.33 <= 40.4 and is in. Touching edges count, so a sheet can belong to two strips. A band
    // given with its limits reversed matches nothing.
    const auto corta = [](double a, double b, double desde, double hasta) {
        return std::max(std::min(a, b), desde) <= std::min(std::max(a, b), hasta);
    };
    return corta(h.lat_a, h.lat_b, sur, norte) && corta(h.lon_a, h.lon_b, oeste, este);
}

// The extent measured from the opened sheet stays in the list for the rest of the job, so later
// strips and levels can reject the sheet without opening it.
void THusoHojasCnig::Pon_Extension(const std::string& fichero, const TRectCoord& rect)
{
    const int i = Busca_Hoja(fichero);
    if (i < 0) return;
    THusoHojaCnig& h = hojas[size_t(i)];
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    rect.Limites_Grados(lon1, lat1, lon2, lat2);
    h.lat_a = lat1;
    h.lat_b = lat2;
    h.lon_a = lon1;
    h.lon_b = lon2;
    h.tiene_extension = true;
}

void THusoHojasCnig::Informe_No_Encontradas(std::string& log) const
{
    for (bool altim : {false, true}) {
        std::string t = altim ? "Hojas no encontradas ALTIM: " : "Hojas no encontradas PLANIM: ";
        bool alguna = false;
        // Sheets whose extent is still unknown are left out, since their first latitude isn't
        // above 1.
        for (const THusoHojaCnig& h : hojas)
            if (!(altim ? h.en_altim : h.en_planim) && h.lat_a > 1.0) {
                t += h.nombre.Std() + ",";
                alguna = true;
            }
        if (alguna) log += t + "\r\n";
    }
}

bool Es_Archivo_DGN(const std::string& fichero)
{
    std::string e = fs::path(fichero).extension().string();
    for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* x : {".dgn", ".d01", ".d02", ".d03", ".d04", ".z01", ".z02", ".z03", ".z04"})
        if (e == x) return true;
    return false;
}

std::string Texto_IMP_Hoja(const std::string& dgn, int zona)
{
    const int numero = THusoHojasCnig::Numero_Hoja(dgn);
    // Abre_Hoja repeats this datum rule when it reads the sheet; the two must change together or
    // the calibration text and the reading would disagree.
    const bool wgs = zona < 29 || numero == 1110 || numero == 1111;
    const std::vector<std::string> lineas = {"ZarvoGPS MAP File",
                                             "<Header>",
                                             "Version=2",
                                             "VerZarvoGPS=6.4.f",
                                             "Projection=0,UTM," + std::to_string(zona) + ",N,",
                                             "Coordinates=1",
                                             std::string("Datum=") + (wgs ? "WGS84" : "European 1950"),
                                             "</Header>",
                                             "<Map>",
                                             "VectorMap=" + fs::path(dgn).filename().string(),
                                             "BitmapWidth=-1",
                                             "BitmapHeight=-1",
                                             "Type=6",
                                             "</Map>",
                                             "<Calibration>",
                                             "P0=-1.00000000,-1.00000000,A,200.00000000,0.00000000",
                                             "P1=-1.00000000,-1.00000000,A,200.00000000,0.00000000",
                                             "</Calibration>"};
    std::string t;
    for (const std::string& l : lineas) t += l + "\r\n";
    return t;
}

void Separa_Multipuntos(TCjtoPolilineasCoords& cjto)
{
    // The count is fixed before the loop because the new single points go at the end of the same
    // set and must not be visited.
    const int n = cjto.Num_Polilineas();
    for (int i = 0; i < n; i++) {
        if (!cjto.Existe(i) || cjto.Polilinea(i).id_capa != 318 || cjto.Polilinea(i).puntos.Num() < 2) continue;
        for (int k = 0; k < cjto.Polilinea(i).puntos.Num(); k++) {
            auto* p = new TPolilineaCoords(&cjto);
            p->Copia_Tramo(cjto.Polilinea(i), k, k);
            p->partes.reset();
            cjto.Anyade_Polilinea(p);
        }
    }
}

namespace {

// A label is a named point. A negative layer accepts any layer, and salta_k leaves out names
// beginning with "K.", such as "K.23".
bool Es_Etiqueta(const TPolilineaCoords& p, int capa, bool salta_k)
{
    return (p.tipo == Polilinea_Punto || p.puntos.Num() == 1) && p.puntos.Num() > 0 && !p.nombre.Es_Vacia() &&
           (capa < 0 || p.id_capa == capa) && !(salta_k && std::string_view(p.nombre.c_str()).starts_with("K."));
}

// With a distance of zero or less a vertex must have exactly the label's coordinates; otherwise
// being within the distance is enough, and a negative result from Distancia is not taken as a hit.
bool Toca(const TPolilineaCoords& p, const TPuntoCoord& c, double distancia)
{
    for (int k = 0; k < p.puntos.Num(); k++) {
        const TPuntoCoord& v = p.puntos[k];
        if (distancia <= 0) {
            if (v.longitud == c.longitud && v.latitud == c.latitud) return true;
        } else if (const double d = v.Distancia(c, 1); d >= 0 && d <= distancia) {
            return true;
        }
    }
    return false;
}

} // namespace

// Moves each label's name to the first unnamed polyline of the wanted layer that touches it and
// deletes the label; a label that touches none stays as a point. Named polylines are passed over,
// so when two labels touch the same line the later one in the set wins, the loop going backwards.
// An unnamed point can take a name as well.
void Asigna_Etiquetas(TCjtoPolilineasCoords& cjto, int capa, int capa_etiquetas, bool salta_k, double distancia)
{
    for (int i = cjto.Num_Polilineas() - 1; i >= 0; i--) {
        if (!cjto.Existe(i) || !Es_Etiqueta(cjto.Polilinea(i), capa_etiquetas, salta_k)) continue;
        const TPolilineaCoords& etiqueta = cjto.Polilinea(i);
        const TPuntoCoord c = etiqueta.puntos[0];
        for (int j = 0; j < cjto.Num_Polilineas(); j++) {
            if (j == i || !cjto.Existe(j)) continue;
            TPolilineaCoords& p = cjto.Polilinea(j);
            if (!p.nombre.Es_Vacia() || (capa >= 0 && p.id_capa != capa) || !Toca(p, c, distancia)) continue;
            // The name is copied before the deletion, since `etiqueta` refers to the polyline
            // being deleted.
            p.nombre = etiqueta.nombre;
            cjto.Borra_Polilinea(i);
            break;
        }
    }
}

// --- Transfer rules ---

namespace {

bool Es_Capa_Rio(int id)
{
    return id == 271 || id == 282 || id == 287;
}

// Thinned to the tolerance: false when the polyline is too short or vanished; a
// 2-point one of no length becomes a point.
bool Reduce_Cnig(TPolilineaCoords& p, double tolerancia, TProyeccion* proyeccion)
{
    // Written as a negation so that a NaN tolerance also means no thinning. Single points pass
    // untouched.
    if (!(tolerancia > 0) || p.puntos.Num() <= 1) return true;
    // A stored length below 1 is taken as not yet calculated, so really short lines are measured
    // again on each call.
    if (p.longitud < 1) p.Calcula_Longitud();
    // The thinning changes the polyline itself, so a set passed again starts from the already
    // thinned shape. Passes over the same set must therefore go from fine to coarse tolerance.
    if (tolerancia < p.longitud) return !p.Simplifica(proyeccion, tolerancia, tolerancia * tolerancia);
    if (p.puntos.Num() == 2 && p.longitud < 1e-6) {
        p.puntos.Borra(1);
        p.tipo = Polilinea_Punto;
        p.Marca_Modificado();
        return true;
    }
    return false;
}

} // namespace

void Transfiere_Vectores(TMapaVectorialFastCreator& escritor, TCjtoPolilineasCoords& cjto, int primer, int ultimo,
                         int fila1, int fila2, TMonitorProc* monitor, double tolerancia, TProyeccion* proyeccion,
                         bool curvas, bool rios)
{
    const int n = cjto.Num_Polilineas();
    const bool avisa = monitor && n > 30000;
    if (avisa) {
        monitor->Texto = "Guardando vectores";
        monitor->Pon_Total(n);
    }
    int32_t secuencia = 0;
    for (int i = 0; i < n; i++) {
        if (avisa) monitor->Avanza();
        if (!cjto.Existe(i)) continue;
        TPolilineaCoords& p = cjto.Polilinea(i);
        // Numbered before the filters below, so rejecting a polyline in one pass doesn't shift the
        // numbers of those after it, and the same set gives the same numbers in each strip.
        const int32_t id = secuencia++;
        bool entra = Reduce_Cnig(p, tolerancia, proyeccion);
        // The layer is changed below only for writing; it is put back at the end because the base
        // map's set is passed again for other strips and levels.
        const int32_t capa_antes = p.id_capa;
        bool segunda = false, tercera = false;
        const bool profundidad = !curvas && (p.id_capa == 278 || p.id_capa == 279);
        if (entra && p.atributos && (curvas || profundidad)) {
            // Truncation is towards zero, 99.7 giving 99, and the whole number also replaces the
            // polyline's name as its text.
            int h = int(std::trunc(p.atributos->nivel));
            if (profundidad) h = -h;
            p.atributos->nivel = float(h);
            p.nombre = DString(std::to_string(h));
            if (curvas) {
                // Contours are graded by height. A height of 1500 outside layer 61 goes to 1061
                // and is also written to 1062 and 1051; 1300 goes to 1061 and 1062; 1050 goes to
                // 63, or to 60 from layer 61; 1020 keeps its layer. In layer 61 a multiple of 100
                // stays there, with a copy in 1051 at multiples of 500. Height 0 isn't written.
                if (h == 0)
                    entra = false;
                else if (h % 100 == 0) {
                    segunda = p.id_capa != 61;
                    if (segunda) p.id_capa = 1061;
                    tercera = h % 500 == 0;
                } else if (h % 50 == 0)
                    p.id_capa = p.id_capa == 61 ? 60 : 63;
            }
        }
        // The caller turns rivers off when a separate river map was already written for the sheet,
        // which would otherwise have them twice.
        if (entra && !rios && Es_Capa_Rio(p.id_capa)) entra = false;
        if (entra && p.id_capa == 280) entra = false;
        if (entra) {
            // The attributes must exist before the limit is set, as a polyline may have none. A
            // height of 40 gives a maximum scale of 5.
            if (p.fuente) {
                p.Crea_Atributos();
                p.atributos->escala_max = float(p.fuente->altura / 8);
            }
            if (p.id_capa == 1050) p.id_capa = primer == 0 ? 1051 : 1052;
            TCapaPolilineas* capa = p.capa;
            // The number and the layer pointer are changed together, so the writer never gets a
            // polyline whose two layer fields disagree.
            const auto entrega = [&](int32_t c) {
                p.id_capa = c;
                p.capa = cjto.capas.Busca_Capa(c);
                escritor.Anyade_Polilinea(cjto, p, id, primer, ultimo, fila1, fila2, nullptr);
            };
            entrega(p.id_capa);
            if (segunda) entrega(1062);
            if (tercera) entrega(1051);
            p.capa = capa;
        }
        if (p.id_capa != capa_antes) {
            p.id_capa = capa_antes;
            p.capa = cjto.capas.Busca_Capa(capa_antes);
        }
    }
}

// --- Parameters ---

bool Lee_Parametros_CNIG(const char* fichero, TParametrosCnig& p, DString& error)
{
    // A reused structure keeps nothing from an earlier call, even when reading the file fails.
    p = TParametrosCnig();
    // Without a parameter file the folders are those of the settings' folder.
    const std::string casa = Retorna_Directorio_Exe().Std() + "/cnig/";
    p.planim = casa + "planim";
    p.levels = casa + "levels";
    p.rios = casa + "rios";
    p.temp = casa + "temp";
    p.aux = casa + "aux";
    p.output = casa + "output";
    if (!fichero || !*fichero) return true;
    TDiccionarioULX d;
    if (!d.Lee_Fichero(fichero, error)) return false;
    // Once a parameter file is read its folders replace all the defaults above: an empty value
    // leaves an empty path, which Crea_Mapa_CNIG then refuses as a missing folder. Relative paths
    // are resolved from the parameter file's own folder.
    const auto carpeta = [&d, fichero](const char* clave) {
        DString v = d.Valor(clave);
        v.Quita_Espacios_Tabs();
        v.Quita_Comillas();
        TStringNomFitx c(v.c_str());
        if (!v.Es_Vacia()) c.Hace_Absoluto((fs::path(fichero).parent_path().string() + "/").c_str());
        return std::string(c.c_str());
    };
    p.planim = carpeta("carpeta_planim");
    p.levels = carpeta("carpeta_levels");
    p.rios = carpeta("carpeta_rios");
    p.temp = carpeta("carpeta_temp");
    p.aux = carpeta("carpeta_aux");
    p.output = carpeta("carpeta_output");
    // The first latitude must be the southern one and the first longitude the western one: strips
    // are counted up from lat1, and Dentro finds nothing in a reversed range.
    p.lat1 = d.Valor("lat1").A_Double();
    p.lon1 = d.Valor("lon1").A_Double();
    p.lat2 = d.Valor("lat2").A_Double();
    p.lon2 = d.Valor("lon2").A_Double();
    // Strips below 1 are outside the model: one strip.
    p.pinceladas = std::max(1, int(d.Valor("pinceladas").A_Entero()));
    DString t = d.Valor("nom_output");
    t.Quita_Espacios_Tabs();
    p.nom_output = t.Std();
    t = d.Valor("mapa_base");
    t.Quita_Espacios_Tabs();
    p.mapa_base = t.Es_Vacia() ? "spain.mpv" : t.Std();
    // The last level whose cells receive planimetry sheets, so 0 becomes 1 and 9 becomes 4. Level
    // 0 gets them in any case.
    p.ncapas1 = std::clamp(int(d.Valor("ncapas1").A_Entero()), 1, 4);
    return true;
}

// --- The job ---

namespace {

// Ejecuta must fill the parameters, sheet list, layers, writer and projection before
// Procesa_Carpeta_Hojas runs, because that method uses them without checks. The log is held by
// reference and must outlive the object.
class TTrabajoCnig {
public:
    TTrabajoCnig(TMonitorProc* monitor, std::ofstream& log) : monitor_(monitor), log_(log) {}
    void Ejecuta(const TParametrosCnig& p, const std::string& salida);
    void Procesa_Carpeta_Hojas(const std::string& carpeta, int nivel, int fila1, int fila2, double sur, double norte,
                               double tolerancia, bool curvas);

private:
    bool Abre_Hoja(const fs::path& dgn, int zona, TMapaVectorial& mapa, DString& error);
    bool Abre_MPV(const fs::path& mpv, TMapaVectorial& mapa, DString& error);
    void Enlaza_Capas(TCjtoPolilineasCoords& cjto);
    // The step a sheet is at, after its name in the progress text.
    void Sufijo(const char* paso)
    {
        // Steps add up in the text, so the sheet loop sets the sheet's name again after reading,
        // before the first step is added.
        if (monitor_) monitor_->Texto = monitor_->Texto.Valor() + paso;
    }

    TMonitorProc* monitor_;
    std::ofstream& log_;
    TParametrosCnig p_;
    THusoHojasCnig hojas_;
    TCapasPolilineas capas_{nullptr, false};
    std::unique_ptr<TMapaVectorialFastCreator> escritor_;
    TProyeccion mercator_;
};

std::string Num(double v)
{
    // Six significant digits, enough for the log and progress text; the calculations don't use it.
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

void TTrabajoCnig::Enlaza_Capas(TCjtoPolilineasCoords& cjto)
{
    // The polylines point into their set's layer list, so after the list is replaced each pointer
    // has to be looked up again by layer number.
    cjto.capas.Copia_Capas(capas_);
    for (int i = 0; i < cjto.Num_Polilineas(); i++)
        if (cjto.Existe(i)) cjto.Polilinea(i).capa = cjto.capas.Busca_Capa(cjto.Polilinea(i).id_capa);
}

bool TTrabajoCnig::Abre_MPV(const fs::path& mpv, TMapaVectorial& mapa, DString& error)
{
    if (mapa.Abre(TStringNomFitx(mpv.c_str()), error, monitor_)) {
        Enlaza_Capas(mapa.polilineas);
        return true;
    }
    error += DString(" Error Abre_MPV ") + mpv.c_str();
    return false;
}

// A sheet read in its zone and datum: the code table beside the copy gives each DGN
// level its layer, contour heights become the lines' altitude.
bool TTrabajoCnig::Abre_Hoja(const fs::path& dgn, int zona, TMapaVectorial& mapa, DString& error)
{
    TProyeccion utm;
    utm.Set_Tipo(0);
    // The zone goes in as a byte with that value, not as digits: zone 30 is the character of code
    // 30 followed by N.
    const char huso[3] = {char(zona), 'N', 0};
    utm.Set_Zona_UTM(huso);
    const int numero = THusoHojasCnig::Numero_Hoja(dgn.string());
    const bool wgs = zona < 29 || numero == 1110 || numero == 1111;
    // A datum that isn't found gives a negative index, which the call below raises to 0, so the
    // sheet is then read in the first datum of the list.
    const int datum = wgs ? 0 : Lista_Datums().Busca_Datum("European 1950");
    if (!mapa.Abre_Con_Proyeccion(dgn.c_str(), utm, std::max(datum, 0), error, monitor_, 0)) return false;
    Enlaza_Capas(mapa.polilineas);
    return true;
}

// Brings the sheets of a folder that touch the latitude band into one level, within the row
// window. It runs again for each strip and level, so copies, calibration files, converted maps and
// measured extents are kept to make the later passes cheaper.
void TTrabajoCnig::Procesa_Carpeta_Hojas(const std::string& carpeta, int nivel, int fila1, int fila2, double sur,
                                         double norte, double tolerancia, bool curvas)
{
    const std::string mascara = (fs::path(carpeta) / "*.*").string();
    if (monitor_) monitor_->Pon_Total(8000);
    log_ << "L" << nivel << " lat1=" << Num(sur) << " lat2=" << Num(norte) << " alti=" << (curvas ? 1 : 0)
         << "\r\n"
         << "Tratando carpeta: " << mascara << "\r\n";
    std::vector<fs::path> entradas;
    std::error_code e;
    for (fs::directory_iterator i(carpeta, e), fin; !e && i != fin; i.increment(e))
        if (i->is_regular_file(e)) entradas.push_back(i->path());
    // Directory order is unspecified; sorting makes the sheets reach the writer in the same order
    // on each run.
    std::sort(entradas.begin(), entradas.end());
    int encontrados = 0, usables = 0, usados = 0;
    const fs::path temp(p_.temp);
    for (const fs::path& fuente : entradas) {
        encontrados++;
        const DString texto_hoja("L" + std::to_string(nivel) + "  " + fuente.filename().string() + "    " +
                                 Num(sur) + "-" + Num(norte));
        if (monitor_) {
            monitor_->Avanza();
            monitor_->Texto = texto_hoja;
        }
        if (!Es_Archivo_DGN(fuente.string())) continue;
        usables++;
        std::string nombre = fuente.filename().string();
        // The old extension stays inside the name, so "x.d01" and "x.d02" become "x.d01.dgn" and
        // "x.d02.dgn" and don't overwrite each other's copy, calibration file or cached map.
        if (!(fs::path(nombre).extension() == ".dgn")) nombre += ".dgn";
        const fs::path copia = temp / nombre;
        // A copy older than its sheet is made again.
        if (!fs::exists(copia, e) || fs::last_write_time(copia, e) < fs::last_write_time(fuente, e)) {
            fs::copy_file(fuente, copia, fs::copy_options::overwrite_existing, e);
            if (e) Para("Error copiando dgn");
        }
        // Marked before the band test, so a sheet that exists but lies outside this strip isn't
        // reported as not found.
        const int zona = hojas_.Marca_Hoja(copia.string(), curvas);
        bool dentro = true;
        // A sheet of unknown extent passes for now and is tested after it has been opened. With a
        // southern limit of 0 or less no band test is made.
        if (hojas_.Tiene_Extension(copia.string()) && sur > 0)
            dentro = hojas_.Dentro(copia.string(), sur, norte, p_.lon1, p_.lon2);
        // Catches the -1 of an unlisted sheet and the 0 of an unreadable zone.
        if (zona <= 1 || !dentro) continue;
        const fs::path imp = fs::path(copia).replace_extension(".imp");
        // An existing calibration file is kept as it is; a zone changed in the list doesn't
        // rewrite it.
        if (!fs::exists(imp, e)) {
            std::ofstream out(imp, std::ios::binary);
            if (!(out << Texto_IMP_Hoja(copia.string(), zona))) Para("Error creando achivo IMP");
        }
        const std::string stem = imp.stem().string() + ".mpv";
        const fs::path rios = fs::path(p_.rios) / stem, cache = temp / "mpv" / stem;
        bool con_rios = false;
        DString error;
        if (fs::exists(rios, e)) {
            TMapaVectorial r(nullptr);
            // A river map that can't be opened is only logged: con_rios stays false, so the
            // sheet's own river layers are written instead.
            if (!Abre_MPV(rios, r, error))
                log_ << "Error en archivo de rios: " << error.c_str() << "\r\n";
            else {
                log_ << "Tratando rios: " << rios.filename().string() << "\r\n";
                Transfiere_Vectores(*escritor_, r.polilineas, nivel, nivel, fila1, fila2, monitor_, tolerancia,
                                    &mercator_, curvas, true);
                con_rios = true;
            }
        }
        TMapaVectorial hoja(nullptr);
        // The converted map is used while it isn't older than the copy. The copy in turn is
        // renewed when its source is newer, so a changed sheet is converted again.
        bool nueva = !(fs::exists(cache, e) && fs::last_write_time(cache, e) >= fs::last_write_time(copia, e));
        // A converted map that won't open isn't fatal; the sheet is read again and the file
        // replaced.
        if (!nueva && !Abre_MPV(cache, hoja, error)) nueva = true;
        if (nueva && !Abre_Hoja(copia, zona, hoja, error)) {
            log_ << "ERROR GRAVE: " << error.c_str() << "\r\n";
            continue;
        }
        TCjtoPolilineasCoords& cjto = hoja.polilineas;
        // The reading left its own texts: the sheet's steps follow its name.
        if (monitor_) monitor_->Texto = texto_hoja;
        if (nueva) {
            // This work is done once, and its result reaches the other strips and levels through
            // the converted map saved below. Level 0 planimetry runs first in the job, so coarser
            // levels normally find it already done.
            if (!curvas && nivel == 0) {
                Sufijo(" (<<etiq)");
                Asigna_Etiquetas(cjto, -1, -1, true, 0);
                Separa_Multipuntos(cjto);
                if (!con_rios) {
                    Sufijo(" (<<rios)");
                    Une_Rios(cjto);
                }
            }
            Sufijo(" (<<MPV)");
            // Saved before the transfer, which thins the lines to this level's tolerance and
            // rewrites contour names; saving afterwards would pass that loss on to the other
            // passes.
            if (!hoja.Guarda_Como(TStringNomFitx(cache.c_str()), error, monitor_))
                Para(" error guardando " + cache.string() + " " + error.Std());
        }
        // The first opening supplies the extent missing from the list, and the band test skipped
        // earlier is made now. A sheet found to be outside has still left its converted map and
        // extent for later strips.
        if (!hojas_.Tiene_Extension(copia.string()) && sur > 0) {
            hojas_.Pon_Extension(copia.string(), hoja.extension);
            dentro = hojas_.Dentro(copia.string(), sur, norte, p_.lon1, p_.lon2);
        }
        if (!dentro) continue;
        usados++;
        log_ << "Tratando: " << (nueva ? copia : cache).filename().string() << "\r\n";
        Sufijo(" (<<VMAP)");
        Transfiere_Vectores(*escritor_, cjto, nivel, nivel, fila1, fila2, monitor_, tolerancia, &mercator_, curvas,
                            !con_rios);
    }
    // A folder with no files, or with none of the DGN extensions, stops the whole job, unlike a
    // band that merely touches no sheet.
    if (encontrados == 0) Para("No se han encotrado archivos en: " + mascara);
    if (usables == 0) Para("No se han encotrado archivos DGN en: " + mascara);
    // A strip over open water has no sheet: it is left to the base map.
    if (usados == 0)
        log_ << "No se han encotrado archivos útiles (dentro del RECT) DGN en: " << mascara << "\r\n";
    else
        log_ << "Resumen:  Archivos encontrados=" << encontrados << " Archivos usables=" << usables
             << "  Archivos guardados en mpvf=" << usados << "\r\n";
}

void TTrabajoCnig::Ejecuta(const TParametrosCnig& p, const std::string& salida)
{
    p_ = p;
    const fs::path aux(p.aux), temp(p.temp);
    std::error_code e;
    TMapaVectorial base(nullptr);
    DString error;
    const fs::path ruta_base = aux / p.mapa_base;
    if (!base.Abre_Cabecera(ruta_base.c_str(), error, monitor_, nullptr, false))
        Para(error.Es_Vacia() ? "Error 2 al abrir mapa MPV base" : error.Std());
    log_ << "Mapa base abierto: " << ruta_base.string() << "\r\n";
    // The layer and code tables go beside the sheet copies, where reading a sheet expects them.
    // The second copy runs only if the first succeeded, so one test of the error code covers both.
    fs::copy_file(aux / "default_cnig.vlay", temp / "default.vlay", fs::copy_options::overwrite_existing, e);
    if (!e) fs::copy_file(aux / "default.cod", temp / "default.cod", fs::copy_options::overwrite_existing, e);
    if (e) Para("Error CopyFile cod o vlay");
    if (!capas_.Abre(TStringNomFitx((temp / "default.vlay").c_str()), error, nullptr)) Para("eRROR");
    if (!hojas_.Lee_Hojas(p.aux, error)) Para(error.Std());
    fs::remove(fs::path(salida).replace_extension(".vlay"), e);
    TRectCoord rect;
    rect.Set_Grados(p.lon1, p.lat1, p.lon2, p.lat2);
    escritor_ = std::make_unique<TMapaVectorialFastCreator>(nullptr);
    escritor_->fuente_datos = "topo";
    escritor_->escala = Resolucion_Cnig;
    escritor_->fichero_embebido = (aux / "topo.zip").c_str();
    escritor_->capas.Copia_Capas(capas_);
    Enlaza_Capas(base.polilineas);
    // One cell for each 2000 metres, and at least one: a width of 900 km gives 450 columns.
    const int nx = std::max(1, int(rect.Ancho_Metros() * 0.0005)), ny = std::max(1, int(rect.Alto_Metros() * 0.0005));
    TParamsCreateVect params;
    static constexpr struct {
        double min, max;
        int division, bits;
    } Niveles[] = {{0, 12, 1, 11}, {12, 46, 9, 11}, {46, 150, 27, 12}, {150, 500, 81, 12}, {500, 1000, 250, 12}};
    // Coarser levels divide that grid in whole numbers: 450 columns become 450, 50, 16, 5 and 1.
    for (const auto& n : Niveles) params.Anyade_Nivel(n.min, n.max, nx / n.division, ny / n.division, n.bits);
    mercator_.Set_Tipo(2);
    if (!escritor_->Crea_Cabecera(salida.c_str(), rect, mercator_, error, params)) Para(error.Std());
    // The writer keeps a pointer to a local variable, so it must not use its parameters after this
    // method returns.
    escritor_->parametros = &params;
    Vector<int32_t> ids{1000, 1000};
    escritor_->capas.Lista_Ids(ids);
    std::vector<int32_t> orden;
    for (int i = 0; i < ids.Num(); i++) orden.push_back(ids.Elem(i));
    // Strips in Mercator northing between the job's latitudes.
    vector2D a(0, 0), b(0, 0);
    // Longitude 0 is enough, since northing in Mercator depends on the latitude alone.
    mercator_.Coord_a_XY(TPuntoCoord(0.0f, float(p.lat1)), a, -1);
    mercator_.Coord_a_XY(TPuntoCoord(0.0f, float(p.lat2)), b, -1);
    // The added row keeps the step above zero and the strips no more than asked for: 100 rows in 4
    // strips take 26 each, giving 0-25, 26-51, 52-77 and 78-99. With fewer rows than strips the
    // step is one row.
    const int filas_tira = ny / p.pinceladas + 1;
    const double alto = (b.y - a.y) / ny;
    for (int r0 = 0; r0 < ny; r0 += filas_tira) {
        if (monitor_ && monitor_->Cancelado()) Para("Cancelled");
        const int r1 = std::min(r0 + filas_tira - 1, ny - 1);
        TPuntoCoord sur, norte;
        mercator_.XY_a_Coord(vector2D(0, a.y + r0 * alto), sur, -1);
        // One row past r1, because the band ends at the northern edge of its last row; rows are
        // counted from the south.
        mercator_.XY_a_Coord(vector2D(0, a.y + (r1 + 1) * alto), norte, -1);
        // Base map, planimetry and contours must all be appended before the strip is sorted and
        // written, since writing frees its cells. The row window keeps pieces out of rows
        // belonging to other strips.
        Transfiere_Vectores(*escritor_, base.polilineas, 0, 0, r0, r1, monitor_, 2.0, &mercator_, false, true);
        Procesa_Carpeta_Hojas(p.planim, 0, r0, r1, sur.latitud, norte.latitud, 2.0, false);
        Procesa_Carpeta_Hojas(p.levels, 0, r0, r1, sur.latitud, norte.latitud, 2.2, true);
        escritor_->Ordena_Nivel(0, monitor_, r0, r1, orden);
        if (monitor_) monitor_->Texto = "Saving L0";
        if (!escritor_->Escribe_Nivel(0, monitor_, r0, r1, error)) Para(error.Std());
    }
    for (int nivel = 1; nivel < escritor_->Num_Niveles(); nivel++) {
        // Tolerance grows with the level: minimum scales of 12, 46, 150 and 500 give 60, 230, 750
        // and 2500. This rising order is required because the base map's lines are thinned in
        // place and carried to the next level.
        const double tolerancia = params.Nivel(nivel).escala_min * 5.0;
        Transfiere_Vectores(*escritor_, base.polilineas, nivel, nivel, -1, -1, monitor_, tolerancia, &mercator_, false,
                            true);
        // The -1 rows mean the whole grid, and the band is the job's full latitude range. Contour
        // sheets are not added above level 0.
        if (nivel <= p.ncapas1) Procesa_Carpeta_Hojas(p.planim, nivel, -1, -1, p.lat1, p.lat2, tolerancia, false);
        escritor_->Ordena_Nivel(nivel, monitor_, -1, -1, orden);
        if (monitor_) monitor_->Texto = DString("Saving L" + std::to_string(nivel));
        if (!escritor_->Escribe_Nivel(nivel, monitor_, -1, -1, error)) Para(error.Std());
    }
    if (!escritor_->Escribe_Mapa(monitor_, error)) Para(error.Std());
    std::string informe;
    // Asked for after the last level, when every pass over the folders has made its marks.
    hojas_.Informe_No_Encontradas(informe);
    log_ << informe;
}

} // namespace

// Checks whatever can fail cheaply before starting the job, returning false with a text in
// `error`. Failures inside the job come back the same way, and are also written to the log.
bool Crea_Mapa_CNIG(TMonitorProc* monitor, const char* parametros, DString& error, TResultadoFabrica* resultado)
{
    if (Lista_Datums().Indice_Actual() != 0) {
        error = "Error de datum, no está en WGS84";
        return false;
    }
    TParametrosCnig p;
    if (!Lee_Parametros_CNIG(parametros, p, error)) return false;
    std::error_code e;
    const std::pair<const std::string*, const char*> carpetas[] = {
        {&p.planim, "Carpeta planimetria no encontrada"}, {&p.levels, "Carpeta levels no encontrada"},
        {&p.temp, "Carpeta temp no encontrada"},           {&p.rios, "Carpeta rios no encontrada : "},
        {&p.aux, "Carpeta auxiliar no encontrada"},        {&p.output, "Carpeta output no encontrada"}};
    for (auto [carpeta, texto] : carpetas)
        if (!fs::is_directory(*carpeta, e)) {
            error = texto;
            // The address tells which entry of the table failed, because only the river message
            // ends with a colon and needs the path after it.
            if (carpeta == &p.rios) error += p.rios.c_str();
            return false;
        }
    const fs::path cache = fs::path(p.temp) / "mpv";
    if (!fs::is_directory(cache, e) && !fs::create_directory(cache, e)) {
        error = DString("Error creando carpeta: ") + cache.c_str();
        return false;
    }
    if (!fs::exists(fs::path(p.aux) / "topo.zip", e)) {
        error = DString("Archivo topo.zip no encontrado ") + (fs::path(p.aux) / "topo.zip").c_str();
        return false;
    }
    // Any extension in the given name is replaced, not added to: "mapa.v2" becomes "mapa.mpvf".
    // The log takes the same name with .txt and overwrites the one from an earlier run.
    const std::string salida = (fs::path(p.output) / fs::path(p.nom_output).replace_extension(".mpvf")).string();
    std::ofstream log(fs::path(salida).replace_extension(".txt"), std::ios::binary);
    if (!log) {
        error = "No puede abrir archivo output - txt";
        return false;
    }
    // The log is opened outside the protected call, so it is still open to receive the error after
    // the job object has been destroyed.
    const bool ok = Ejecuta_Protegido(error, [&] {
        TTrabajoCnig trabajo(monitor, log);
        trabajo.Ejecuta(p, salida);
        // Reached only when the job ran to its end, so a failed map is never listed as a result.
        // The caller may pass null when it doesn't want the list.
        if (resultado) resultado->mapas.push_back(salida);
        return true;
    });
    if (ok) return true;
    log << "PANIC: " << error.c_str() << "\r\n";
    return false;
}
