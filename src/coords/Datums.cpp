/*
 * Keeps the datum list: each datum stores its defining values, and Calcula derives the ellipsoid
 * constants and the split alias list from them. Reading goes from the built-in file to the user
 * file and then to the grids; num_fijos_ marks where the user's datums begin, which is the part
 * Guarda writes back. The rest of the program refers to datums by index, so their order matters.
 * Name lookups go through Busca_Datum, which evens out spellings before comparing. After a change
 * to the defining values or the alias text, Calcula has to run again, or the constants and
 * Tiene_Nombre answer from the old ones.
 */
#include "coords/Datums.h"

#include "base/Fichero_ulx.h"
#include "base/Ficheros_sistema.h"
#include "base/Formato_seguro.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datum_ntv2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lee_Fichero accepts versions 0 to 2, so raising this number means raising that check too, or the
// program refuses the files it has just written.
constexpr int Version_Escrita = 2;
// Limit on the count read from a file, so that a corrupt count is refused before the record loop
// starts.
constexpr int Max_Datums_Fichero = 1000;

} // namespace

TDatum::TDatum()
    : num_dispositivo(-1), inv_aplanamiento(0), semieje_mayor(0), dx(0), dy(0), dz(0), semieje_menor(0),
      e2_segunda(0), excentricidad(0), e1(0), e2(0), a2_b(0)
{
}

TDatum::TDatum(const TDatum& otro) : TDatum()
{
    Copia_Definicion(otro);
}

TDatum& TDatum::operator=(const TDatum& otro)
{
    if (this != &otro) Copia_Definicion(otro);
    return *this;
}

TDatum::~TDatum() = default;

// Copies the defining values and derives the rest again. The grid stays behind because its
// unique_ptr has a single owner, so a copy-constructed datum starts without one.
void TDatum::Copia_Definicion(const TDatum& otro)
{
    nombre = otro.nombre;
    nombre_ecw = otro.nombre_ecw;
    inv_aplanamiento = otro.inv_aplanamiento;
    semieje_mayor = otro.semieje_mayor;
    dx = otro.dx;
    dy = otro.dy;
    dz = otro.dz;
    num_dispositivo = otro.num_dispositivo;
    alias = otro.alias;
    Calcula();
}

// With inv_aplanamiento 298.257223563 and semieje_mayor 6378137, f is 0.00335281 and r is
// 0.00669438; raiz equals 1 - f, semieje_menor comes to 6356752.3 and e1 to 0.00167922.
void TDatum::Calcula()
{
    double f = 1.0 / inv_aplanamiento;
    double r = 2 * f - f * f;
    // r is f(2 - f), so it also turns negative when f exceeds 2. The thrown value is a plain C
    // string: a handler must catch const char*.
    if (f < 0 || r < 0) throw "Error de sqrt en TDatum::Calcula()";
    excentricidad = std::sqrt(r);
    e2 = excentricidad * excentricidad;
    e2_segunda = e2 / (1.0 - e2);
    double raiz = std::sqrt(1.0 - e2);
    semieje_menor = semieje_mayor * raiz;
    a2_b = semieje_menor > 0 ? semieje_mayor * semieje_mayor / semieje_menor : 0.0;
    e1 = (1.0 - raiz) / (1.0 + raiz);
    Vector<DString> partes;
    alias.Separa(";", partes, -1, true);
    lista_alias.Vacia();
    for (int i = 0; i < partes.Num(); i++)
        if (!partes[i].Es_Vacia()) lista_alias.Anyadir(partes[i]);
}

// The field order must match Escribe. Nothing is derived here: Lee_Fichero checks the record first
// and calls Calcula afterwards.
bool TDatum::Lee(TFicheroULX& f, int version)
{
    f >> nombre >> num_dispositivo >> inv_aplanamiento >> semieje_mayor >> dx >> dy >> dz >> alias;
    if (version > 1) f >> nombre_ecw;
    return !f.Hay_Fallo();
}

void TDatum::Escribe(TFicheroULX& f) const
{
    f << nombre << num_dispositivo << inv_aplanamiento << semieje_mayor << dx << dy << dz << alias
      << nombre_ecw;
}

DString TDatum::Nombre_ECW() const
{
    if (!nombre_ecw.Es_Vacia()) return nombre_ecw;
    return Sub_Texto_N(nombre, 0, 15);
}

bool TDatum::Tiene_Nombre(const char* n) const
{
    if (nombre.Compara_Sin_Mayusculas(n) == 0) return true;
    for (int i = 0; i < lista_alias.Num(); i++)
        if (lista_alias[i].Compara_Sin_Mayusculas(n) == 0) return true;
    return false;
}

TListaDatums::TListaDatums()
{
    // The catalogue and the grids are shipped data; the user's datums are written
    // where the program may write (the program folder when writable).
    fichero_fijos_ = "datumsb.dat";
    fichero_fijos_.Pon_Dir_Programa();
    fichero_usuario_ = "datumsbp.dat";
    fichero_usuario_.Cambia_Directorio(Retorna_Directorio_Usuario());
    carpeta_rejillas_ = Retorna_Directorio_Exe();
    carpeta_rejillas_ += "/datumgrids";
}

TListaDatums::~TListaDatums() = default;

void TListaDatums::Pon_Ficheros(const std::string& fijos, const std::string& usuario,
                                const std::string& carpeta_rejillas)
{
    fichero_fijos_ = DString(fijos);
    fichero_usuario_ = DString(usuario);
    carpeta_rejillas_ = DString(carpeta_rejillas);
}

// Appends to what the list already holds, so a second reading needs Vacia first, as in Guarda.
// Trouble in the user file only leaves its message in `error` while the result stays true; failure
// of the built-in file returns false.
bool TListaDatums::Lee(DString& error)
{
    DString interno;
    if (!Lee_Fichero(fichero_fijos_.Std(), interno)) {
        error = "Error reading file DATUMSB.DAT ";
        error += interno;
        return false;
    }
    // Taken between the two reads, while the list holds only the built-in datums; any later and
    // the user's datums would count as fixed and not be saved.
    num_fijos_ = Num_Datums();
    if (fichero_usuario_.Existe() && !Lee_Fichero(fichero_usuario_.Std(), interno)) error = interno;
    Une_Rejillas();
    return true;
}

// Reads just the header of each grid. A grid is attached when its source system names a listed
// datum and its target resolves to index 0, WGS 84. It runs after both files so that a user datum
// can get a grid too.
void TListaDatums::Une_Rejillas()
{
    // The iterator yields the files in name order, so a later grid for the same datum
    // wins the same way on every machine.
    TIteradorFitx ficheros(carpeta_rejillas_ + "/*.gsb");
    while (ficheros.Siguiente()) {
        if (ficheros.Es_Directorio()) continue;
        auto rejilla = std::make_unique<TDatumFileNTV2>();
        DString error;
        if (!rejilla->Lee_Cabecera(ficheros.Ruta().Std(), error)) {
            Registra_Rejilla_No_Usada(error);
            continue;
        }
        int origen = Busca_Datum(rejilla->Sistema_Origen().c_str());
        if (origen >= 0 && Busca_Datum(rejilla->Sistema_Destino().c_str()) == 0)
            datums_.Elem(origen).rejilla = std::move(rejilla);
    }
}

bool TListaDatums::Lee_Fichero(const std::string& fichero, DString& error)
{
    const DString nombre = TStringNomFitx(fichero.c_str()).Nombre();
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO | FITX_ULX_LEE_VERSION)) {
        error = "Error opening ";
        error += nombre;
        return false;
    }
    const int32_t version = f.Version();
    if (f.Hay_Fallo() || version >= 3 || version < 0) {
        error = "Version error in datumsb.dat";
        return false;
    }
    int32_t n = 0;
    f >> n;
    if (f.Hay_Fallo() || n < 0 || n > Max_Datums_Fichero) {
        error = "n error in datumsb.dat";
        return false;
    }
    for (int i = 0; i < n; i++) {
        auto d = std::make_unique<TDatum>();
        if (!d->Lee(f, version)) {
            error =
                Formatea_Seguro("Truncated datum file %s: record %d of %d is incomplete", {nombre, i + 1, n});
            return false;
        }
        // A damaged record would give a datum without an ellipsoid (a = 0).
        if (!std::isfinite(d->semieje_mayor) || d->semieje_mayor < 1000.0 ||
            !std::isfinite(d->inv_aplanamiento) || d->inv_aplanamiento <= 1.0 || !std::isfinite(d->dx) ||
            !std::isfinite(d->dy) || !std::isfinite(d->dz)) {
            error = Formatea_Seguro("Damaged datum file %s: record %d (%s) has no valid ellipsoid",
                                    {nombre, i + 1, d->nombre});
            return false;
        }
        // The test above leaves f between 0 and 1, which makes r positive, so a record that passed
        // it cannot trigger Calcula's flattening error.
        d->Calcula();
        datums_.Inserta(d.release());
    }
    return true;
}

// Both ends are included. With 120 built-in and 3 user datums, Guarda asks for 120..122 and the
// count written is 3; with no user datums the range is empty and a file with count 0 results.
bool TListaDatums::Escribe_Fichero(const std::string& fichero, int primero, int ultimo) const
{
    // Every datum is looked up before the file is touched: a bad index raises the
    // containers' error and leaves the old file as it was.
    std::vector<const TDatum*> escritos;
    for (int i = primero; i <= ultimo; i++) escritos.push_back(&Datum(i));
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) return false;
    f.Pon_Version(Version_Escrita);
    f << int32_t(escritos.size());
    for (const TDatum* d : escritos) d->Escribe(f);
    return f.Cierra();
}

bool TListaDatums::Guarda()
{
    try {
        // Re-reading after a failed write would drop the user's edits.
        if (!Escribe_Fichero(fichero_usuario_.Std(), num_fijos_, Num_Datums() - 1)) return false;
        // The reread destroys the old TDatum objects, so references obtained from Datum before
        // Guarda must not be used after it.
        Vacia();
        DString error;
        return Lee(error);
    } catch (...) {
        return false;
    }
}

TDatum& TListaDatums::Datum(int indice) const
{
    return datums_.Elem(indice < 0 ? Indice_Actual() : indice);
}

// Although const, this can change the settings: an index outside the list is replaced there by 0.
// On an empty list it still returns 0, which Datum then rejects with the containers' error.
int TListaDatums::Indice_Actual() const
{
    TAjustesCoord& ajustes = Ajustes_Coord();
    int i = ajustes.Datum();
    if (i < 0 || i >= Num_Datums()) {
        i = 0;
        ajustes.Pon_Datum(0);
    }
    return i;
}

void TListaDatums::Nombre(int indice, DString& nombre) const
{
    nombre = Datum(indice).nombre;
}

DString TListaDatums::Nombre_Actual() const
{
    return Datum(-1).nombre;
}

// Blank text is refused before any comparison, so it cannot match a datum without a name. "WGS_84"
// becomes "WGS 84" through the underscore replacement, "WGS84" through the fixed spellings.
int TListaDatums::Busca_Datum(const char* nombre_buscado) const
{
    DString n(nombre_buscado);
    n.Quita_Espacios_Tabs();
    n.Quita_Saltos();
    if (n.Es_Vacia()) return -1;
    n.Reemplaza_Caracter('_', ' ');
    if (n == "Europeo 1979") n = "European 1979";
    if (n == "WGS84" || n == "WGS-84" || n == "World Geodetic System 1984") n = "WGS 84";
    if (n.Compara_N("Auto Shift", 10) == 0) return Indice_Actual();
    for (int i = 0; i < Num_Datums(); i++)
        if (datums_.Elem(i).Tiene_Nombre(n)) return i;
    // A separate pass, so that the ECW name of an early datum cannot win over the proper name or
    // alias of a later one.
    for (int i = 0; i < Num_Datums(); i++)
        if (const DString& ecw = datums_.Elem(i).nombre_ecw;
            !ecw.Es_Vacia() && ecw.Compara_Sin_Mayusculas(n) == 0)
            return i;
    return -1;
}

// The prefixes contain underscores, so they are cut before underscores turn into blanks:
// "GCS_WGS_1984" is looked up as "WGS 1984". "European_Datum_1950" is tried as "European Datum
// 1950" and, if that finds nothing, as "European 1950".
int TListaDatums::Busca_Datum_WKT(const char* nombre_wkt) const
{
    DString n(nombre_wkt);
    if (n.Compara_N("GCS_", 4) == 0) n.Quita_Inicio(4);
    if (n.Compara_N("Datum_", 6) == 0) n.Quita_Inicio(6);
    n.Reemplaza_Caracter('_', ' ');
    const int i = Busca_Datum(n);
    // WKT spells out the word the list leaves out: "European Datum 1950".
    if (i >= 0 || n.Reemplaza(" Datum ", " ", false) == 0) return i;
    return Busca_Datum(n);
}

int TListaDatums::Busca_Num_Dispositivo(int numero) const
{
    for (int i = 0; i < Num_Datums(); i++)
        if (datums_.Elem(i).num_dispositivo == numero) return i;
    return -1;
}

// The copy also keeps the alias, device number and ECW name of datum 0. Searches by those still
// answer 0, because they stop at the first match.
void TListaDatums::Anyade(const char* nombre)
{
    auto d = std::make_unique<TDatum>(Datum(0));
    d->nombre = nombre;
    datums_.Inserta(d.release());
}

void TListaDatums::Elimina(int indice, bool repara)
{
    if (indice <= 0 || indice >= Num_Datums()) return;
    datums_.Borra(indice);
    if (repara) Ajustes_Coord().Datum_Eliminado(indice);
}

void TListaDatums::Vacia()
{
    datums_.Vacia();
    num_fijos_ = 0;
}

void TListaDatums::Llena_Lista(Vector<DString>& entradas, int indice, int& seleccion) const
{
    entradas.Vacia();
    seleccion = -1;
    // The index is tested here instead of going through Datum, where a negative one would pick the
    // working datum; in this list it means no selection.
    const DString elegido = indice >= 0 && indice < Num_Datums() ? datums_.Elem(indice).nombre : DString();
    TConfigRecent& recientes = Ajustes_Coord().Datums_Recientes();
    for (int i = 0; i < recientes.Num_Entradas(); i++)
        if (recientes.Existe_Reciente(i)) entradas.Anyadir(recientes.Entrada(i));
    if (entradas.Num() > 0) entradas.Anyadir(DString("-----------"));
    std::vector<DString> nombres;
    for (int i = 0; i < Num_Datums(); i++) nombres.push_back(datums_.Elem(i).nombre);
    std::sort(nombres.begin(), nombres.end());
    for (const DString& n : nombres) entradas.Anyadir(n);
    if (elegido.Es_Vacia()) return;
    for (int i = 0; i < entradas.Num() && seleccion < 0; i++)
        if (entradas[i] == elegido) seleccion = i;
}

int TListaDatums::Lee_Lista(const char* elegido) const
{
    if (!elegido || !*elegido) return -1;
    int indice = Busca_Datum(elegido);
    if (indice >= 0) Ajustes_Coord().Datums_Recientes().Anyade_Reciente(elegido);
    return indice;
}

void TListaDatums::Escribe_Linea_G(TFicheroULX& f) const
{
    f << "G  " << Nombre_Actual() << "\r\n";
}

// Built on first use with only its paths set; the datums arrive when Lee is called.
TListaDatums& Lista_Datums()
{
    static TListaDatums lista;
    return lista;
}
