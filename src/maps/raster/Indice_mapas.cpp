// The map index's entries, its lookups by name and its queries by position.

#include "maps/raster/Indice_mapas.h"

#include "app/view/Servicio_gps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Memoria_mapas.h"
#include "base/Modo_prototipo.h"
#include "base/Vector_comandas.h"
#include "coords/Datums.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Submapas.h"
#include "platform/gdal/Gdal_raster.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

constexpr int Texto_Mapas_Titulo = 104; // maps section
// A flat charge for each elevation entry in Memoria_Estimada; map entries report their own figure
// instead.
constexpr int64_t Memoria_Entrada_Dem = 344;
// The share of its extent by which a chart's box in degrees is widened each side.
constexpr double Margen_Caja = 0.05;
// Below this difference two resolutions count as equal in modes 3 and 4.
constexpr double Margen_Resolucion = 0.0001;

bool Es_Una_De(const TStringNomFitx& f, std::initializer_list<const char*> extensiones)
{
    for (const char* e : extensiones)
        if (f.Es_Extension(e)) return true;
    return false;
}

// The extension alone sends a file down the image path of Abre_Indice, where calibration comes
// from companion files; other names go to the chart's own open.
bool Es_Imagen_Mundo(const TStringNomFitx& f)
{
    return Es_Una_De(f, {"TIF", "TIFF", "JPG", "JPEG", "PNG", "GIF", "BMP"});
}

// The name filter: empty passes all; otherwise the file name without folder contains
// the text, ignoring case and accents.
class TFiltroNombre {
public:
    // A null filter counts as empty. The text is put in upper case without accents once here, so
    // that Pasa has to convert just the file name it is given.
    explicit TFiltroNombre(const char* filtro) : texto_(filtro ? filtro : "")
    {
        texto_.Mayusculas(true);
        texto_.Quita_Acentos();
    }
    bool Pasa(const TStringNomFitx& fichero) const
    {
        if (texto_.Es_Vacia()) return true;
        DString nombre = fichero.Nombre();
        nombre.Mayusculas(true);
        nombre.Quita_Acentos();
        // Busca gives a position, so a match at the very start is 0 and must count as found.
        return nombre.Busca(texto_.c_str()) >= 0;
    }

private:
    DString texto_;
};

// Ignores letter case but not the kind of separator, so "a/b" and "a\b" differ here. Misma_Ruta
// works the other way round: separators match each other and case matters.
bool Mismo_Nombre(const DString& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// The entry's element or image file names, without folder, equal the name.
bool Nombre_Sin_Carpeta(const TChartIndex& m, const char* nombre)
{
    return Mismo_Nombre(m.fichero.Nombre(), nombre) ||
           (!m.nombre_imagen.Es_Vacia() && Mismo_Nombre(m.nombre_imagen.Nombre(), nombre));
}

// Inserts the index after every entry of equal or higher value.
void Inserta_Por_Valor(std::vector<int>& lista, std::vector<double>& valores, int indice, double valor)
{
    // valores runs from high to low, hence std::greater. With values 5, 3, 3 a new 4 goes to
    // position 1 and a new 3 to position 3, so equal values keep the order in which they were
    // added. Both vectors must start empty and grow only through this function, or their positions
    // stop matching.
    auto pos = std::upper_bound(valores.begin(), valores.end(), valor, std::greater<double>());
    // The offset is taken while pos is still valid; inserting into valores invalidates it, so that
    // insertion comes last.
    lista.insert(lista.begin() + (pos - valores.begin()), indice);
    valores.insert(pos, valor);
}

} // namespace

bool Misma_Ruta(const char* a, const char* b)
{
    auto separador = [](char c) { return c == '/' || c == '\\'; };
    for (; *a && *b; a++, b++)
        if (*a != *b && !(separador(*a) && separador(*b))) return false;
    // The loop ends when either text ends, and the paths are equal only if both ended together:
    // "maps/a" against "maps/ab" stops at the end of the first and gives false.
    return *a == *b;
}

bool Es_Fichero_Mapa_Indice(const TStringNomFitx& nombre)
{
    // An elevation model with the extension "TIF" passes this test as well as
    // Es_Fichero_Dem_Indice, so code that sorts files into the two lists has to ask about
    // elevation first.
    return Es_Una_De(nombre, {"IMP", "MAP", "TIF", "ECW", "MPV", "MPR", "KAP", "DBX", "RMAP", "MPVF", "HMAP", "VMAP"});
}

bool Es_Fichero_Dem_Indice(const TStringNomFitx& nombre)
{
    // The extensions are tried first; Es_Tiff_Elevacion may have to open the file, which is worth
    // doing only when they do not settle it.
    return Es_Una_De(nombre, {"HDR", "VDEM"}) || Es_Tiff_Elevacion(nombre);
}

bool Es_Tiff_Elevacion(const TStringNomFitx& nombre)
{
    if (!Es_Una_De(nombre, {"TIF", "TIFF"})) return false;
    gdal::Info_Raster info;
    std::string error;
    // A TIFF whose header cannot be read gives false, so it is not taken for an elevation model.
    // The reader's error text is dropped.
    return gdal::Lee_Info_Tiff(nombre.c_str(), info, error) && info.bandas == 1 && info.bits >= 16 && !info.paleta;
}

// --- TChartIndex ---

bool TChartIndex::Abre_Indice(const TStringNomFitx& nombre, DString& error)
{
    if (!Es_Imagen_Mundo(nombre)) {
        if (!Abre(nombre, error, nullptr)) return false;
        fichero = nombre;
        // The index keeps calibrations: the chart layers, not the element layers.
        if (submapas) submapas->elementos.Vacia();
        return true;
    }
    // An image: the projection from its ".prj", the calibration from its world file.
    TStringNomFitx prj(nombre);
    // The projection is looked for under the image's own name: "area.tif" needs "area.prj" in the
    // same folder.
    prj.Cambia_Extension("prj");
    int datum_prj = -1;
    // datum_prj starts at -1 so that a projection file that sets no datum can be told apart below.
    // When the file is missing Lee_PRJ is not called, error is still empty if the caller passed it
    // so, and the general message is used; a more exact text from Lee_PRJ is kept.
    if (!prj.Existe() || !proyeccion.Lee_PRJ(prj.c_str(), error, datum_prj)) {
        if (error.Es_Vacia()) error = DString("No projection file beside ") + nombre;
        return false;
    }
    // Set before steps that can still fail, so a false return from here on leaves the entry partly
    // filled.
    fichero = nombre;
    datum = datum_prj >= 0 ? datum_prj : Lista_Datums().Indice_Actual();
    bool calibrado = false;
    if (!Lee_Georreferencia(nombre, error, calibrado)) return false;
    // A negative width or height means the size is still unknown; only then is the image file
    // asked for it.
    if ((ancho < 0 || alto < 0) && !Lee_Tamano_Imagen(nombre.c_str(), ancho, alto)) {
        error = DString("Cannot read the size of the image ") + nombre;
        return false;
    }
    // The control points come either in projected or in geographic coordinates, and
    // puntos_en_proyeccion says which. The missing form is worked out from the other, and this
    // must succeed before the calibration matrix is attempted.
    const bool puntos_ok = puntos_en_proyeccion ? Calcula_Coordenadas_Puntos(error) : Calcula_Puntos_Proyectados(error);
    if (!puntos_ok || !Calcula_Matriz_Calibracion()) {
        if (error.Es_Vacia()) error = "Error creating transformation matrix for this map";
        return false;
    }
    // The outline, the world flag and the type are worked out last, once projection, size and
    // matrix are all in place.
    Construye_Poligono();
    Calcula_Mundial();
    Actualiza_Tipo();
    return true;
}

TPolilineaCoords* TChartIndex::Retorna_Contorno()
{
    // Num() not above Primero() means the outline has no points yet, so it is built on demand. If
    // building adds none the caller gets null. The pointer is to a member and lasts no longer than
    // the entry.
    if (poligono.puntos.Num() <= poligono.puntos.Primero()) Construye_Poligono();
    return poligono.puntos.Num() > poligono.puntos.Primero() ? &poligono : nullptr;
}

bool TChartIndex::Esquinas_Calibradas(TPuntoCoord* esquinas4)
{
    TPuntoProy c[4];
    // esquinas4 must have room for four points. The conversion stops at the first corner that
    // fails, and the array may then be partly written.
    if (!Esquinas(c[0], c[1], c[2], c[3])) return false;
    for (int i = 0; i < 4; i++)
        if (!c[i].A_Coord(esquinas4[i], -1)) return false;
    return true;
}

bool TChartIndex::Contiene_Posicion(const TPuntoCoord& c)
{
    // The flag is set before the box is worked out, so a chart without a usable extent is not
    // tried again at every query; it goes straight to the full test until Olvida_Caja clears the
    // flag.
    if (!caja_hecha_) {
        caja_hecha_ = true;
        TRectCoord r;
        double& lon1 = caja_[0], &lat1 = caja_[1], &lon2 = caja_[2], &lat2 = caja_[3];
        // A multi-layer chart has its extent in its layers.
        caja_valida_ = !Tiene_Capas_Chart() && Calcula_Extension(r) && r.Es_Valido();
        if (caja_valida_) r.Limites_Grados(lon1, lat1, lon2, lat2);
        // An extent across the 180th meridian is left to the full test.
        caja_valida_ = caja_valida_ && lon1 <= lon2 && lat1 <= lat2;
        // A box from 10 to 12 degrees gets a margin of 2 * 0.05 + 0.000001 and becomes 9.899999 to
        // 12.100001. The small constant keeps a box of no width or height from having no margin at
        // all.
        const double mx = (lon2 - lon1) * Margen_Caja + 1e-6, my = (lat2 - lat1) * Margen_Caja + 1e-6;
        lon1 -= mx, lon2 += mx, lat1 -= my, lat2 += my;
    }
    // The box can only reject. A position inside it still needs the exact test, since the widened
    // box covers ground outside the chart.
    if (caja_valida_ &&
        (c.longitud < caja_[0] || c.longitud > caja_[2] || c.latitud < caja_[1] || c.latitud > caja_[3]))
        return false;
    return Contiene_Coord(c, nullptr);
}

const TStringNomFitx& TChartIndex::Imagen_Completa()
{
    // The path is worked out again when the image name differs from the one it was made for, or
    // when the stored path is empty. The result is a reference to the member, so a later call
    // after a change of name alters what the caller holds.
    if (!(imagen_de_ == nombre_imagen.c_str()) || imagen_completa_.Es_Vacia()) {
        imagen_de_ = nombre_imagen.c_str();
        imagen_completa_ = Ruta_Absoluta(nombre_imagen);
    }
    return imagen_completa_;
}

bool TChartIndex::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    DString titulo(IdiomaMapas.Texto(Texto_Mapas_Titulo));
    titulo << ": \"" << fichero.Nombre() << "\"";
    comandas.Anyadir_Comanda(361, false, titulo.c_str());
    comandas.Anyadir_Comanda(339);
    if (Modo_Prototipo()) comandas.Anyadir_Comanda(367);
    comandas.Anyadir_Comanda(329);
    return true;
}

// --- TIndexElemRect ---

namespace {

// An empty element of the data-file type; null for types without an extent reader.
std::unique_ptr<TElementoGPS> Elemento_Datos(int tipo)
{
    if (tipo == Tipo_Track) return std::make_unique<TVolGPS>(nullptr);
    if (tipo == Tipo_Ruta) return std::make_unique<TRuta>(nullptr);
    if (tipo == Tipo_Balizas) return std::make_unique<TBalizas>(nullptr);
    return nullptr;
}

// The extent of the file read with the option (1: the header only); a header
// extent of four zeros is the unset one.
bool Extension_Datos(int tipo, const TStringNomFitx& nombre, int opcion, TRectCoord& extension)
{
    std::unique_ptr<TElementoGPS> elemento = Elemento_Datos(tipo);
    DString error;
    if (!elemento || !elemento->Abre_Ex(nombre, error, nullptr, opcion, nullptr)) return false;
    TRectCoord rect;
    if (!elemento->Calcula_Extension(rect) || !rect.Es_Valido()) return false;
    double lon1, lat1, lon2, lat2;
    rect.Limites_Grados(lon1, lat1, lon2, lat2);
    // All four limits must be zero to be refused: a box from 0, 0 to 1, 1 is accepted.
    if (lon1 == 0 && lat1 == 0 && lon2 == 0 && lat2 == 0) return false;
    // Written only on success, so a failed header attempt leaves the caller's extent as it was for
    // the second attempt with the whole file.
    extension = rect;
    return true;
}

} // namespace

bool TIndexElemRect::Lee_Extension(const TStringNomFitx& nombre)
{
    const int t = Tipo_Elemento_Extension(nombre.c_str());
    // A file whose header holds no extent is read whole for it.
    if (!Extension_Datos(t, nombre, 1, extension) && !Extension_Datos(t, nombre, 0, extension)) return false;
    // Type and name are set only once an extent was read, so on failure the entry keeps its former
    // contents.
    tipo = t;
    fichero = nombre;
    return true;
}

// --- TIndiceMapas: lists and lookups ---

TIndiceMapas::TIndiceMapas(const char* nombre)
{
    // The constructor only settles the name of the index file; the lists stay empty until
    // something reads or adds entries.
    if (nombre) {
        fichero_indice = nombre;
        return;
    }
    fichero_indice.Pon_Dir_Nombre(Retorna_Directorio_Datos().c_str(), "indexmap.dat");
}

TIndiceMapas::~TIndiceMapas() = default;

void TIndiceMapas::Inserta_Mapa(std::unique_ptr<TChartIndex> mapa)
{
    // The list must already be in Menor_Nombre order, and an equal name goes after those present.
    // Inserting shifts the indexes handed out by earlier queries, while pointers to entries stay
    // good. Registering the entry's image for a running scan is left to the caller.
    auto pos = std::upper_bound(mapas.begin(), mapas.end(), mapa,
                                [](const auto& a, const auto& b) { return a->Menor_Nombre(*b); });
    mapas.insert(pos, std::move(mapa));
}

void TIndiceMapas::Inserta_Dem(std::unique_ptr<TDemIndice> dem)
{
    // This is byte order with case counting, unlike the comparison in Busca_Dem, which therefore
    // walks the list instead of halving it.
    auto pos = std::upper_bound(dems.begin(), dems.end(), dem, [](const auto& a, const auto& b) {
        return std::strcmp(a->fichero.c_str(), b->fichero.c_str()) < 0;
    });
    dems.insert(pos, std::move(dem));
}

TChartIndex* TIndiceMapas::Busca_Mapa(const char* nombre)
{
    for (auto& m : mapas)
        if (Mismo_Nombre(m->fichero, nombre)) return m.get();
    return nullptr;
}

TChartIndex* TIndiceMapas::Busca_Mapa_Bitmap(const char* nombre)
{
    // Two matches count: the image's full path equals the name given, or the entry's image name as
    // stored equals its file-name part. An entry storing just "a.jpg" thus matches "maps/a.jpg" by
    // the second.
    const DString solo = TStringNomFitx(nombre).Nombre();
    // An image name relative to its calibration is taken in the calibration's folder.
    auto usa = [&](TChartIndex& m) {
        return !m.nombre_imagen.Es_Vacia() &&
               (Misma_Ruta(m.Imagen_Completa().c_str(), nombre) || Misma_Ruta(m.nombre_imagen.c_str(), solo.c_str()));
    };
    if (con_imagenes_) {
        // During a scan only entries under the same file name are compared. A miss is final, with
        // no walk through the list, so every entry with an image must have been registered for
        // this to find it.
        auto [desde, hasta] = imagenes_.equal_range(solo.c_str());
        for (auto it = desde; it != hasta; ++it)
            if (usa(*it->second)) return it->second;
        return nullptr;
    }
    for (auto& m : mapas)
        if (usa(*m)) return m.get();
    return nullptr;
}

void TIndiceMapas::Registra_Imagen(TChartIndex* mapa, bool alta)
{
    if (!con_imagenes_ || mapa->nombre_imagen.Es_Vacia()) return;
    // The key comes from the image name as it is now. An entry must therefore be unregistered
    // before its image name changes or it is destroyed; afterwards the old key would not be found
    // and its pointer would stay in the table.
    const std::string clave = mapa->Imagen_Completa().Nombre().c_str();
    if (alta) {
        imagenes_.emplace(clave, mapa);
        return;
    }
    // Several maps may share an image file name, so the pair to drop is picked by the entry's
    // address and the others under that key remain.
    auto [desde, hasta] = imagenes_.equal_range(clave);
    for (auto it = desde; it != hasta; ++it)
        if (it->second == mapa) {
            imagenes_.erase(it);
            return;
        }
}

void TIndiceMapas::Prepara_Imagenes(bool activa)
{
    // Cleared on switching off as well as on, so the table keeps no plain pointers to entries once
    // the scan is over.
    imagenes_.clear();
    // Must be set before the loop, because Registra_Imagen returns at once while it is false.
    con_imagenes_ = activa;
    if (activa)
        for (auto& m : mapas) Registra_Imagen(m.get(), true);
}

TDemIndice* TIndiceMapas::Busca_Dem(const char* nombre)
{
    for (auto& d : dems)
        if (Mismo_Nombre(d->fichero, nombre)) return d.get();
    return nullptr;
}

TIndexElemRect* TIndiceMapas::Busca_Datos(const char* nombre)
{
    for (auto& e : datos)
        if (Mismo_Nombre(e->fichero, nombre)) return e.get();
    return nullptr;
}

bool TIndiceMapas::Busca_Por_Nombre(TStringNomFitx& nombre)
{
    // The name must come without a folder. On success it is replaced by the element file of the
    // first matching entry; otherwise it is left alone.
    for (auto& m : mapas)
        if (Nombre_Sin_Carpeta(*m, nombre.c_str())) {
            nombre = m->fichero;
            return true;
        }
    return false;
}

void TIndiceMapas::Marca_Repetidos(std::vector<DString>& nombres)
{
    std::vector<const TChartIndex*> reclamados;
    for (DString& nombre : nombres) {
        if (nombre.Es_Vacia()) continue;
        const TChartIndex* hallado = nullptr;
        for (auto& m : mapas)
            if (Nombre_Sin_Carpeta(*m, nombre.c_str())) {
                hallado = m.get();
                break;
            }
        if (!hallado) continue;
        // The first name to reach an entry claims it; a later one reaching the same entry has its
        // first character replaced. If one map has "alpha.map" as element and "alpha.jpg" as
        // image, the list "alpha.map", "alpha.jpg" becomes "alpha.map", "*lpha.jpg". Empty names
        // were skipped above, so there is a character to replace.
        if (std::find(reclamados.begin(), reclamados.end(), hallado) != reclamados.end())
            nombre = DString("*") + (nombre.c_str() + 1);
        else
            reclamados.push_back(hallado);
    }
}

bool TIndiceMapas::Contiene_Elemento(const TElementoGPS* elemento) const
{
    // Compares addresses only, and only with the map entries; elevation and data entries do not
    // count.
    return std::any_of(mapas.begin(), mapas.end(), [&](const auto& m) { return m.get() == elemento; });
}

TInterfazMapa* TIndiceMapas::Mapa(int indice)
{
    return indice >= 0 && indice < int(mapas.size()) ? mapas[size_t(indice)].get() : nullptr;
}

int64_t TIndiceMapas::Memoria_Estimada()
{
    int64_t total = Memoria_Entrada_Dem * int64_t(dems.size());
    for (auto& m : mapas) total += m->Retorna_Memoria(false);
    return total;
}

void TIndiceMapas::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    for (auto& m : mapas) {
        m->Cambia_Datum(datum_anterior, datum_nuevo);
        // The stored box holds degrees from before the change; kept, it could reject positions
        // that the map now contains.
        m->Olvida_Caja();
    }
}

// --- Queries ---

void TIndiceMapas::Mapas_En_Punto(const TPuntoCoord& c, std::vector<int>& lista, bool remotos, const char* filtro,
                                  bool sin_posicion)
{
    const TFiltroNombre f(filtro);
    std::vector<double> valores;
    lista.clear();
    for (size_t i = 0; i < mapas.size(); i++) {
        TChartIndex& m = *mapas[i];
        // The cheap tests come before the position test, which may have to project the point. With
        // sin_posicion the position is ignored and the filter and the remote flag alone decide.
        if ((!remotos && m.remoto) || !f.Pasa(m.fichero)) continue;
        if (!sin_posicion && !m.Contiene_Posicion(c)) continue;
        Inserta_Por_Valor(lista, valores, int(i), m.Resolucion());
    }
}

void TIndiceMapas::Mapas_En_Dos_Puntos(const TPuntoCoord& a, const TPuntoCoord& b, std::vector<int>& lista)
{
    std::vector<double> valores;
    lista.clear();
    for (size_t i = 0; i < mapas.size(); i++) {
        TChartIndex& m = *mapas[i];
        if (!m.remoto && m.Contiene_Posicion(a) && m.Contiene_Posicion(b))
            Inserta_Por_Valor(lista, valores, int(i), m.Resolucion());
    }
}

bool TIndiceMapas::Es_Candidato(TChartIndex& m, bool sin_excluidos, int mascara)
{
    if ((sin_excluidos && m.excluido_moving_map) || m.remoto) return false;
    // A mask of -1 accepts any type; otherwise one shared bit is enough. Type 4 passes mask 6, as
    // 4 & 6 is 4, and fails mask 3, as 4 & 3 is 0.
    if (mascara != -1 && !(m.tipo_mapa & mascara)) return false;
    return Memoria_Disponible(m.Memoria_Bitmap());
}

int TIndiceMapas::Mejor_Mapa_Dos_Puntos(const TPuntoCoord& a, const TPuntoCoord& b, bool sin_excluidos)
{
    int mejor = -1;
    // Starting at 0 with a strict comparison leaves out maps whose resolution is not positive, and
    // among equals the first in the list wins.
    double v_mejor = 0;
    for (size_t i = 0; i < mapas.size(); i++) {
        // The try block is inside the loop so that an exception costs only the map that raised it
        // and the search goes on.
        try {
            TChartIndex& m = *mapas[i];
            if (!m.Contiene_Posicion(a) || !m.Contiene_Posicion(b) || !Es_Candidato(m, sin_excluidos, -1))
                continue;
            const double v = m.Resolucion();
            if (v > v_mejor) v_mejor = v, mejor = int(i);
        } catch (...) {
            // A map that cannot be tested is left out.
        }
    }
    return mejor;
}

int TIndiceMapas::Mejor_Mapa_En_Punto(const TPuntoCoord& c, bool sin_excluidos, double x, int modo, int mascara)
{
    int mejor = -1;
    double valor_mejor = 0;
    for (size_t i = 0; i < mapas.size(); i++) {
        try {
            TChartIndex& m = *mapas[i];
            if (!m.Contiene_Posicion(c) || !Es_Candidato(m, sin_excluidos, mascara)) continue;
            const double v = m.Resolucion();
            // Each mode as a value to maximise; a map outside the mode's range has none.
            double valor = 0;
            bool vale = false;
            // With x = 2 and maps of 1.5, 2.5 and 4: mode 2 takes the nearest, where 1.5 and 2.5
            // tie at -0.5 and the earlier in the list wins; mode 3 takes 4, the highest above x;
            // mode 4 takes 1.5, the closest below x. Any other mode ignores x and takes the
            // highest, 4.
            switch (modo) {
            case 2: valor = -std::fabs(x - v), vale = true; break;
            case 3: valor = v - x, vale = v > x + Margen_Resolucion; break;
            case 4: valor = v - x, vale = v < x - Margen_Resolucion; break;
            default: valor = v, vale = v > 0; break;
            }
            // The first map that qualifies is taken whatever its value, because modes 2 and 4 give
            // values of zero or less, which could not beat the starting 0.
            if (vale && (mejor < 0 || valor > valor_mejor)) valor_mejor = valor, mejor = int(i);
        } catch (...) {
            // A map that cannot be tested is left out.
        }
    }
    return mejor;
}

int TIndiceMapas::Dem_En_Punto(const TPuntoCoord& c)
{
    int mejor = -1;
    double celda = 0, celdas = 0;
    for (size_t i = 0; i < dems.size(); i++) {
        const TDemIndice& d = *dems[i];
        if (!d.Contiene(c)) continue;
        // The ratio of this model's cell to the best so far; 0 for the first one, which makes it
        // accepted. Against a best cell of 30, a cell of 25 gives 0.83 and wins as finer; 28 gives
        // 0.93, close enough to count as equal, and wins only with fewer cells in total; 33 or
        // more loses.
        const double r = mejor < 0 ? 0 : d.Tam_Celda() / celda;
        if (r < 0.9 || (r < 1.1 && d.Celdas() < celdas)) {
            mejor = int(i);
            celda = d.Tam_Celda();
            celdas = d.Celdas();
        }
    }
    return mejor;
}

int TIndiceMapas::Dem_En_Centro(const TRectCoord& r)
{
    TPuntoCoord c;
    return r.Centro(c) ? Dem_En_Punto(c) : -1;
}

bool TIndiceMapas::Mapa_Dos_Puntos(const TPuntoCoord& a, const TPuntoCoord& b, TStringNomFitx& nombre)
{
    // Maps marked as excluded from the moving map take part here, since sin_excluidos is false.
    // When no map qualifies nombre is left as it was.
    const int i = Mejor_Mapa_Dos_Puntos(a, b, false);
    if (i >= 0) nombre = mapas[size_t(i)]->fichero;
    return i >= 0;
}

bool TIndiceMapas::Mapa_Resolucion(const TPuntoCoord& c, double referencia, int modo, int mascara,
                                   TStringNomFitx& nombre)
{
    const int i = Mejor_Mapa_En_Punto(c, false, referencia, modo, mascara);
    if (i >= 0) nombre = mapas[size_t(i)]->fichero;
    return i >= 0;
}

bool TIndiceMapas::Busca_Relieve_Rect(const TRectCoord& rect, DString& nombre)
{
    // Only the centre of the rectangle is tested, so the model found need not cover all of it.
    const int i = Dem_En_Centro(rect);
    if (i < 0) return false;
    nombre = dems[size_t(i)]->fichero;
    return true;
}

void TIndiceMapas::Dems_En_Punto(const TPuntoCoord& c, std::vector<int>& lista, const char* filtro)
{
    const TFiltroNombre f(filtro);
    std::vector<double> valores;
    lista.clear();
    // Listed from the highest resolution down: cells of 30 and 90 give 1/30 and 1/90, so the finer
    // model comes first.
    for (size_t i = 0; i < dems.size(); i++)
        if (dems[i]->Contiene(c) && f.Pasa(dems[i]->fichero))
            Inserta_Por_Valor(lista, valores, int(i), dems[i]->Resolucion());
}

void TIndiceMapas::Ficheros_En_Punto(const TPuntoCoord& c, const char* filtro, std::vector<int>& lista)
{
    const TFiltroNombre f(filtro);
    lista.clear();
    // Data files have no resolution to sort by and keep the order of the list. The extent is
    // checked for validity before it is asked about the point.
    for (size_t i = 0; i < datos.size(); i++)
        if (datos[i]->extension.Es_Valido() && datos[i]->extension.Contiene(c) && f.Pasa(datos[i]->fichero))
            lista.push_back(int(i));
}

void TIndiceMapas::Elementos_En_Punto(const TPuntoCoord& c, const char* filtro,
                                      std::vector<TItemElemRectRet>& resultados)
{
    std::vector<int> m, d, f;
    // Remote maps are included here, unlike in the searches for a single best map.
    Mapas_En_Punto(c, m, true, filtro, false);
    Dems_En_Punto(c, d, filtro);
    Ficheros_En_Punto(c, filtro, f);
    // Results are added after whatever the caller's vector already holds: maps, then elevation
    // models, then data files, each group in its own query's order. Data files carry a resolution
    // of 0, and the last field is 1 only for maps whose Tipo_Origen is not 0.
    for (int i : m) {
        TChartIndex& mapa = *mapas[size_t(i)];
        resultados.push_back({mapa.fichero, Tipo_Indice_Mapas, mapa.Resolucion(), uint8_t(mapa.Tipo_Origen() != 0)});
    }
    for (int i : d) resultados.push_back({dems[size_t(i)]->fichero, Tipo_Dem, dems[size_t(i)]->Resolucion(), 0});
    for (int i : f) resultados.push_back({datos[size_t(i)]->fichero, datos[size_t(i)]->tipo, 0, 0});
}
