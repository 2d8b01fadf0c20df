/*
 * Stores the logbook in an SQLite file and works on an in-memory copy of its flights table.
 * Opening checks the tables and columns, reads the header for the layout version, then loads and
 * sorts the rows. Fields read and write through the table's cursor or its edit buffer, and a save
 * goes first to the file and then to the copy. Flight files stay out of that copy: they are read
 * and written one at a time, in the database or through the upload service. Changes can be grouped
 * in a transaction, and the rows are read again when it is undone.
 */
#include "flight/Basedatos_logbook.h"

#include "app/settings/Config.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_internet.h"
#include "base/Archivos_temporales.h"
#include "base/Internet_ulx.h"
#include "base/Procesos_lentos.h"
#include "base/Ziper.h"
#include "platform/db/Mdb_lectura.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <strings.h>

using platform::TValorDB;

namespace {

// Lines of the general section: the title of message boxes, a file that cannot be
// created.
constexpr int Linea_Titulo_Aplicacion = 1;
constexpr int Linea_No_Se_Escribe = 51;

// Indexed by TColumnaVuelos, so the names must stand in the order of that enum. FicheroVuelo has a
// name here but is in none of the selection lists below, so its field finds no column in the
// loaded rows; separate statements handle the flight file.
const char* const Nombres_Columnas[Num_Columnas_Vuelos] = {
    "Id", "IdVuelo", "lenf", "NumeroVuelo", "HoraDespegue", "Duracion", "HorasAcumuladas", "NombreSitio",
    "Comentario", "desnivel_desp_att", "desnivel_max_min", "ascension_acumulada", "ganancia_maxima",
    "altura_maxima", "altura_minima", "max_vario", "min_vario", "distancia_lineal", "distancia_total",
    "velocidad_maxima", "velocidad_media", "pasajero", "FormatoFicheroTexto", "FicheroVuelo", "UrlServer",
    "IGCReducido", "IGCReducido2", "PilotName", "GliderType", "GliderId", "IntroDate", "distancia_optimizada",
    "puntos_olc", "NecesitaRevision", "MobileID", "TiempoParado", "ShortName", "Category"};

// The main selection of every layout, then what each later layout adds.
const char* const Columnas_Base =
    "Id,IdVuelo,lenf,FormatoFicheroTexto,NumeroVuelo,HoraDespegue,Duracion,HorasAcumuladas,NombreSitio,"
    "Comentario,desnivel_desp_att,desnivel_max_min,ascension_acumulada,ganancia_maxima,altura_maxima,"
    "altura_minima,max_vario,min_vario,distancia_lineal,distancia_total,velocidad_maxima,velocidad_media,"
    "pasajero,UrlServer,IGCReducido,PilotName,GliderType,GliderId";
struct TAmpliacion {
    int version;
    const char* columnas;
};
// The number is the last layout that still lacks the columns beside it.
const TAmpliacion Ampliaciones[] = {{1, "IntroDate,distancia_optimizada,puntos_olc"},
                                    {2, "NecesitaRevision"},
                                    {3, "MobileID,TiempoParado"},
                                    {4, "IGCReducido2,ShortName,Category"}};

// The tables of a new logbook file, in its newest layout. The flight file comes last:
// reading the other columns of a row then never walks its overflow pages.
const char* const Esquema =
    "CREATE TABLE TablaCabecera (VersionLibroVuelo INTEGER, SaveTrackMode INTEGER, CamposTabla TEXT, url TEXT,"
    " Comment TEXT, TitleUrl TEXT);"
    "CREATE TABLE TablaVuelos (Id INTEGER PRIMARY KEY, IdVuelo INTEGER NOT NULL UNIQUE, lenf INTEGER,"
    " NumeroVuelo INTEGER, HoraDespegue TEXT, Duracion REAL, HorasAcumuladas REAL, NombreSitio TEXT,"
    " Comentario TEXT, desnivel_desp_att INTEGER, desnivel_max_min INTEGER, ascension_acumulada INTEGER,"
    " ganancia_maxima INTEGER, altura_maxima INTEGER, altura_minima INTEGER, max_vario REAL, min_vario REAL,"
    " distancia_lineal REAL, distancia_total REAL, velocidad_maxima REAL, velocidad_media REAL, pasajero TEXT,"
    " FormatoFicheroTexto TEXT, UrlServer TEXT, IGCReducido TEXT, IGCReducido2 TEXT,"
    " PilotName TEXT, GliderType TEXT, GliderId TEXT, IntroDate TEXT, distancia_optimizada REAL,"
    " puntos_olc REAL, NecesitaRevision INTEGER, MobileID TEXT, TiempoParado REAL, ShortName TEXT,"
    " Category INTEGER, FicheroVuelo BLOB);"
    "INSERT INTO TablaCabecera VALUES (5, 0, '130,109,110,108,102,112,143,148,', '', '', '');";

// Treats the closing zero like a comma, so the last name is kept too. Empty pieces are dropped:
// "a,,b" gives a and b. Blanks are not trimmed, so the lists must be written without them.
std::vector<std::string> Parte(const char* lista)
{
    std::vector<std::string> nombres;
    std::string actual;
    for (const char* p = lista;; p++) {
        if (*p == ',' || *p == 0) {
            if (!actual.empty()) nombres.push_back(actual);
            actual.clear();
            if (*p == 0) break;
        } else {
            actual += *p;
        }
    }
    return nombres;
}

DString Texto_Danyado(const TStringNomFitx& ruta, const std::string& motivo)
{
    DString e("The logbook file is damaged: ");
    e += ruta.Nombre().c_str();
    if (!motivo.empty()) {
        e += " (";
        e += motivo.c_str();
        e += ")";
    }
    return e;
}

// Nulls first, numbers by value, texts without regard to case.
int Compara(const TValorDB& a, const TValorDB& b)
{
    const bool na = a.tipo == TValorDB::Nulo, nb = b.tipo == TValorDB::Nulo;
    // With only a null the result is 0 - 1 = -1, so a comes first; with both null it is 0.
    if (na || nb) return int(nb) - int(na);
    const bool ta = a.tipo == TValorDB::Texto, tb = b.tipo == TValorDB::Texto;
    if (ta && tb) return strcasecmp(a.texto.c_str(), b.texto.c_str());
    // A number and a text have no common measure: the number goes first.
    if (ta != tb) return ta ? 1 : -1;
    const double x = a.Como_Real(), y = b.Como_Real();
    return x < y ? -1 : x > y ? 1 : 0;
}

// A stored time as the logbook writes it, "YYYY-MM-DD HH:MM:SS" with optional
// decimals of the second and nothing after, read without the general scan; false for
// any other text.
bool Lee_Fecha_Logbook(const std::string& t, int& a, int& m, int& d, int& h, int& mi, double& s)
{
    // A 9 in the mask stands for any digit and other characters must match as they are. The form
    // is 19 characters long without its closing zero. Only the shape is tested: month 13 passes
    // here and is rejected by Lee_Fecha.
    static constexpr char forma[] = "9999-99-99 99:99:99";
    const size_t n = sizeof forma - 1;
    if (t.size() < n) return false;
    for (size_t i = 0; i < n; i++)
        if (forma[i] == '9' ? t[i] < '0' || t[i] > '9' : t[i] != forma[i]) return false;
    // After the 19 characters the text must end or go on with a point and at least one more
    // character, which the next loop requires to be digits.
    if (t.size() > n && (t[n] != '.' || t.size() == n + 1)) return false;
    for (size_t i = n + 1; i < t.size(); i++)
        if (t[i] < '0' || t[i] > '9') return false;
    // Needs no checks of its own, since the mask has already proved that these places hold digits.
    // The outputs are written from here on, so a rejected text leaves them as they were.
    auto num = [&t](size_t i, size_t k) {
        int v = 0;
        for (size_t j = i; j < i + k; j++) v = v * 10 + (t[j] - '0');
        return v;
    };
    a = num(0, 4);
    m = num(5, 2);
    d = num(8, 2);
    h = num(11, 2);
    mi = num(14, 2);
    // The seconds as the scan converts them: the decimal text to the nearest double.
    s = t.size() == n ? double(num(17, 2)) : std::strtod(t.c_str() + 17, nullptr);
    return true;
}

} // namespace

const char* Nombre_Columna(TColumnaVuelos c)
{
    return Nombres_Columnas[c];
}

// --- Column descriptors ---

void TCampoLogbook::Busca()
{
    // A column that is not loaded leaves the index at -1. The field then reads as zero, empty or a
    // blank date, and writes to it are dropped, which lets the same code serve older layouts and
    // partial selections.
    if (indice_ < 0 && tabla_) indice_ = tabla_->Indice_Columna(nombre_.c_str());
}

// During an edit or an addition the value comes from the edit buffer, so a field read back shows
// what was just written, before Graba. Otherwise it is the cursor's row, or null past the end. The
// pointer is for immediate use: loading, sorting or saving can move or replace what it points to.
const TValorDB* TCampoLogbook::Valor() const
{
    if (indice_ < 0) return nullptr;
    const TTablaVuelos& t = *tabla_;
    if (t.editando_ || t.anyadiendo_) return &t.edicion_[size_t(indice_)];
    if (t.Fin()) return nullptr;
    return &t.filas_[t.cursor_][size_t(indice_)];
}

int TCampoLogbook::Lee_Int() const
{
    const TValorDB* v = Valor();
    return v ? int(v->Como_Entero()) : 0;
}

double TCampoLogbook::Lee_Double() const
{
    const TValorDB* v = Valor();
    return v ? v->Como_Real() : 0.0;
}

DString TCampoLogbook::Lee_Texto() const
{
    const TValorDB* v = Valor();
    if (!v) return DString();
    const std::string t = v->Como_Texto();
    return DString(t.c_str());
}

TTempsLocal TCampoLogbook::Lee_Fecha() const
{
    TTempsLocal t;
    const TValorDB* v = Valor();
    if (!v || v->tipo == TValorDB::Nulo) return t;
    if (v->tipo != TValorDB::Texto) {
        // A value that is not text is taken as a TDateTime number.
        t.Desde_TDateTime(TDateTime{v->Como_Real()});
        return t;
    }
    int a = 0, m = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    // The exact form is tried first; the scan takes looser texts, as long as year, month and day
    // are there. "2021-7-4" gives three numbers and the time stays 0:00.
    const bool leida = Lee_Fecha_Logbook(v->texto, a, m, d, h, mi, s) ||
                       std::sscanf(v->texto.c_str(), "%d-%d-%d %d:%d:%lf", &a, &m, &d, &h, &mi, &s) >= 3;
    // Only month and day are checked. If they are out of range, the time is returned as it was
    // constructed.
    if (leida && m >= 1 && m <= 12 && d >= 1 && d <= 31) {
        t.Anyo = a;
        t.Mes = m;
        t.Dia = d;
        t.Hora = h;
        t.Minuto = mi;
        t.Segundos = s;
    }
    return t;
}

// Without an open edit, or for a column that is not loaded, the value is dropped without notice.
// The mark in cambiadas_ is what makes Graba write the column, even when the new value equals the
// old one.
void TCampoLogbook::Escribe(TValorDB v)
{
    TTablaVuelos& t = *tabla_;
    if (indice_ < 0 || !(t.editando_ || t.anyadiendo_)) return;
    t.edicion_[size_t(indice_)] = std::move(v);
    t.cambiadas_[size_t(indice_)] = true;
}

void TCampoLogbook::Escribe_Int(int v)
{
    Escribe(TValorDB::De_Entero(v));
}

void TCampoLogbook::Escribe_Double(double v)
{
    // Infinity and NaN are stored as null, which Compara then sorts before the numbers.
    Escribe(std::isfinite(v) ? TValorDB::De_Real(v) : TValorDB());
}

void TCampoLogbook::Escribe_Texto(const char* v)
{
    Escribe(TValorDB::De_Texto(v ? v : ""));
}

void TCampoLogbook::Escribe_Fecha(const TTemps& v)
{
    if (v.Es_Nulo()) {
        Escribe(TValorDB());
        return;
    }
    char texto[48];
    // The upper limit keeps the rounding to three decimals below 60: 59.9996 would otherwise print
    // as "60.000", while the clamped value prints as "59.999".
    const double s = std::clamp(double(v.Segundos), 0.0, 59.999);
    // Whole seconds are written without decimals, 7 as "07" and 7.25 as "07.250". Both shapes are
    // accepted by Lee_Fecha_Logbook, and the zero padding makes the text order of Compara the
    // order in time for four-digit years.
    if (s == std::floor(s))
        std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", v.Anyo, v.Mes, v.Dia, v.Hora, v.Minuto,
                      int(s));
    else
        std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%06.3f", v.Anyo, v.Mes, v.Dia, v.Hora,
                      v.Minuto, s);
    Escribe(TValorDB::De_Texto(texto));
}

// --- The flights table ---

TTablaVuelos::TTablaVuelos(platform::TBaseSqlite& base, std::vector<std::string> columnas)
    : base_(base), columnas_(std::move(columnas))
{
    // A field is made for each known column, loaded or not. The fields keep a pointer to this
    // table, so it must not move once built; TBasedatosLogbook holds it by pointer.
    for (int c = 0; c < Num_Columnas_Vuelos; c++) {
        Campos[c] = TCampoLogbook(this, Nombres_Columnas[c]);
        Campos[c].Busca();
    }
}

bool TTablaVuelos::Carga(std::string& error)
{
    std::string sql = "SELECT ";
    for (size_t i = 0; i < columnas_.size(); i++) sql += (i ? "," : "") + columnas_[i];
    sql += " FROM TablaVuelos";
    // The rows come in the order of their flight ids. Read as they lie in the file
    // they mostly already are (each new flight takes the next id), and then they need
    // no walk of the id index with a seek per row; else they are read again by id.
    bool leidas = Lee_Filas(sql, error);
    const int id = Indice_Columna("IdVuelo");
    bool por_id = true;
    // The ids must be integers and strictly ascending; a null, a text or a repeated id causes the
    // second read. Ids 4, 7, 9 pass, while 4, 9, 7 do not. With no row or one row there is nothing
    // to compare.
    for (size_t i = 1; leidas && por_id && id >= 0 && i < filas_.size(); i++) {
        const TValorDB& a = filas_[i - 1][size_t(id)];
        const TValorDB& b = filas_[i][size_t(id)];
        por_id = a.tipo == TValorDB::Entero && b.tipo == TValorDB::Entero && a.entero < b.entero;
    }
    if (leidas && !por_id) leidas = Lee_Filas(sql + " ORDER BY IdVuelo", error);
    cursor_ = 0;
    return leidas;
}

// The old rows are cleared only after the statement proves valid, so a failed preparation leaves
// them in place. An error in the middle returns false with the rows read up to that point.
bool TTablaVuelos::Lee_Filas(const std::string& sql, std::string& error)
{
    platform::TSentenciaSqlite s(base_, sql);
    if (!s.Valida()) {
        error = s.Error();
        return false;
    }
    filas_.clear();
    while (s.Paso()) {
        std::vector<TValorDB> fila(columnas_.size());
        for (size_t i = 0; i < columnas_.size(); i++) fila[i] = s.Columna(int(i));
        filas_.push_back(std::move(fila));
    }
    error = s.Error();
    return error.empty();
}

int TTablaVuelos::Indice_Columna(const std::string& nombre) const
{
    auto p = std::find(columnas_.begin(), columnas_.end(), nombre);
    return p == columnas_.end() ? -1 : int(p - columnas_.begin());
}

// Works on a copy of the cursor's row: the row itself changes only after Graba has written the
// file. Past the end nothing is opened.
void TTablaVuelos::Edita()
{
    if (Fin()) return;
    editando_ = true;
    anyadiendo_ = false;
    edicion_ = filas_[cursor_];
    cambiadas_.assign(columnas_.size(), false);
}

// Starts from a row of nulls and leaves the cursor alone. The row joins the table, and the cursor
// moves to it, only when Graba succeeds.
void TTablaVuelos::Anyade()
{
    editando_ = false;
    anyadiendo_ = true;
    edicion_.assign(columnas_.size(), TValorDB());
    cambiadas_.assign(columnas_.size(), false);
}

// Statements are kept by their SQL text, so saves that change the same set of columns share a
// single preparation. Reinicia readies a kept statement for its next run. They belong to the table
// and use base_, so the table has to be destroyed before the database is.
platform::TSentenciaSqlite& TTablaVuelos::Sentencia(const std::string& sql)
{
    auto& s = sentencias_[sql];
    if (!s) s = std::make_unique<platform::TSentenciaSqlite>(base_, sql);
    s->Reinicia();
    return *s;
}

// Writes only the marked columns. A change to Comentario and pasajero becomes "UPDATE TablaVuelos
// SET Comentario=?,pasajero=? WHERE Id=?", with Id bound as the third parameter. If the statement
// fails, the edit stays open and the row in memory keeps its old values.
bool TTablaVuelos::Graba(std::string& error)
{
    if (!editando_ && !anyadiendo_) return true;
    std::vector<size_t> cols;
    for (size_t i = 0; i < columnas_.size(); i++)
        if (cambiadas_[i] && columnas_[i] != "Id") cols.push_back(i);
    std::string sql;
    if (anyadiendo_) {
        sql = "INSERT INTO TablaVuelos (";
        std::string valores;
        for (size_t k = 0; k < cols.size(); k++) {
            sql += (k ? "," : "") + columnas_[cols[k]];
            valores += k ? ",?" : "?";
        }
        sql += ") VALUES (" + valores + ")";
        // An empty pair of column lists is not valid SQLite, so a row with nothing set takes this
        // form.
        if (cols.empty()) sql = "INSERT INTO TablaVuelos DEFAULT VALUES";
    } else {
        if (cols.empty()) {
            editando_ = false;
            return true;
        }
        sql = "UPDATE TablaVuelos SET ";
        for (size_t k = 0; k < cols.size(); k++) sql += (k ? "," : "") + columnas_[cols[k]] + "=?";
        sql += " WHERE Id=?";
    }
    platform::TSentenciaSqlite& s = Sentencia(sql);
    if (!s.Valida()) {
        error = s.Error();
        return false;
    }
    for (size_t k = 0; k < cols.size(); k++) s.Liga(int(k) + 1, edicion_[cols[k]]);
    // Id is in the base list and Seleccionada keeps it, so this index is found in a table opened
    // by TBasedatosLogbook.
    const int id = Indice_Columna("Id");
    if (!anyadiendo_) s.Liga(int(cols.size()) + 1, edicion_[size_t(id)]);
    if (!s.Ejecuta()) {
        error = s.Error();
        return false;
    }
    if (anyadiendo_) {
        // The file assigns the row key, and a later edit or deletion of this row needs it. The row
        // goes to the end whatever the sort order, until the next Ordena.
        edicion_[size_t(id)] = TValorDB::De_Entero(base_.Ultimo_Id());
        filas_.push_back(edicion_);
        cursor_ = filas_.size() - 1;
    } else {
        filas_[cursor_] = edicion_;
    }
    editando_ = anyadiendo_ = false;
    return true;
}

bool TTablaVuelos::Borra(std::string& error)
{
    if (Fin()) return false;
    platform::TSentenciaSqlite& s = Sentencia("DELETE FROM TablaVuelos WHERE Id=?");
    s.Liga(1, filas_[cursor_][size_t(Indice_Columna("Id"))]);
    if (!s.Ejecuta()) {
        error = s.Error();
        return false;
    }
    // Removed from memory only after the file has let it go, so a failure leaves both alike. The
    // cursor then stands on the row that followed, or at the end.
    filas_.erase(filas_.begin() + long(cursor_));
    return true;
}

bool TTablaVuelos::Ordena(const std::string& columna, bool descendente)
{
    const int c = Indice_Columna(columna);
    if (c < 0) return false;
    const size_t k = size_t(c), id = size_t(Indice_Columna("IdVuelo"));
    // Reversing the result puts nulls last in a descending sort. Ties are broken by flight id,
    // ascending in both directions: flights 3 and 8 from the same site stay in that order either
    // way.
    auto antes = [&](const auto& a, const auto& b) {
        int r = Compara(a[k], b[k]);
        if (descendente) r = -r;
        return r != 0 ? r < 0 : Compara(a[id], b[id]) < 0;
    };
    // Rows already in order stay as they are: a logbook is sorted again after each
    // load and at each open, mostly in the order it has.
    if (!std::is_sorted(filas_.begin(), filas_.end(), antes)) std::stable_sort(filas_.begin(), filas_.end(), antes);
    cursor_ = 0;
    return true;
}

// --- Free functions ---

void Nombre_Columna_Campo(int campo, DString& columna)
{
    static const std::pair<int, TColumnaVuelos> tabla[] = {
        {101, Col_PilotName},         {102, Col_NombreSitio},         {104, Col_max_vario},
        {105, Col_min_vario},         {106, Col_pasajero},            {107, Col_distancia_lineal},
        {108, Col_Duracion},          {109, Col_HoraDespegue},        {110, Col_HoraDespegue},
        {112, Col_distancia_total},   {113, Col_Comentario},          {119, Col_altura_maxima},
        {121, Col_altura_minima},     {122, Col_desnivel_desp_att},   {123, Col_desnivel_max_min},
        {124, Col_ascension_acumulada}, {125, Col_ganancia_maxima},   {126, Col_velocidad_maxima},
        {127, Col_velocidad_media},   {128, Col_GliderType},          {129, Col_GliderId},
        // The flight number and the accumulated time follow the take-off order and
        // are never stored: their columns would sort empty values.
        {130, Col_HoraDespegue},      {131, Col_HoraDespegue},        {143, Col_distancia_optimizada},
        {148, Col_puntos_olc},        {605, Col_MobileID}};
    for (const auto& [id, c] : tabla)
        if (id == campo) {
            columna = Nombres_Columnas[c];
            return;
        }
    // Any field not in the table sorts by flight id, a column that belongs to the base layout, so
    // the caller gets a usable name for any number.
    columna = "IdVuelo";
}

// Appends to error, so a text already there stays in front, and the joined text also goes to the
// log.
void Error_Logbook(DString& error, const char* mensaje, const char* operacion)
{
    error += "Internal Error accesing LOGBOOK Database: ";
    error += " ";
    error += mensaje;
    error += "(";
    error += operacion;
    error += ")";
    RegistroGPS().Escribe(error.c_str(), true);
}

// --- The database ---

TBasedatosLogbook::TBasedatosLogbook() : columna_orden_("IdVuelo") {}

// Closing may still have an upload pending, so destroying the object can zip a file, use the
// network and show a message.
TBasedatosLogbook::~TBasedatosLogbook()
{
    Cierra();
}

bool TBasedatosLogbook::Crea(const TStringNomFitx& ruta, DString& error)
{
    // Any existing file is refused, whatever its type. This also means the removal further down
    // can only hit a file made by this call.
    if (platform::Tipo_Base_Datos(ruta.c_str()) != platform::TTipoBaseDatos::No_Existe) {
        error = "The logbook file already exists: ";
        error += ruta.c_str();
        return false;
    }
    platform::TBaseSqlite base;
    std::string e;
    // Tables and header row are created in one transaction. On failure the base is closed before
    // its file is removed, so no half-made logbook remains.
    if (!base.Abre(ruta.c_str(), true, e) || !base.Ejecuta(std::string("BEGIN;") + Esquema + "COMMIT;", e)) {
        base.Cierra();
        std::remove(ruta.c_str());
        error = "Error creating the new logbook: ";
        error += e.c_str();
        return false;
    }
    return true;
}

// The base columns plus those of the layouts passed. A version 3 file gets the additions marked 1
// and 2 but not 3 and 4; a new file, version 5, gets them all.
std::vector<std::string> TBasedatosLogbook::Lista_Columnas() const
{
    std::vector<std::string> lista = Parte(Columnas_Base);
    for (const auto& a : Ampliaciones)
        if (version_ > a.version)
            for (auto& c : Parte(a.columnas)) lista.push_back(c);
    return lista;
}

bool TBasedatosLogbook::Lee_Cabecera(std::string& error)
{
    platform::TSentenciaSqlite s(*base_, "SELECT * FROM TablaCabecera");
    if (!s.Valida()) {
        error = s.Error();
        return false;
    }
    // A header table without rows is accepted and changes nothing. If the step failed instead, the
    // error is stored and the comma expression gives false.
    if (!s.Paso()) return s.Error().empty() || (error = s.Error(), false);
    for (int i = 0; i < s.Columnas(); i++) {
        // Matched by name, so a header column that the file lacks leaves its member unchanged.
        // Only a url that is not empty replaces the default address and marks the logbook as a
        // server one.
        const std::string n = s.Nombre_Columna(i);
        const TValorDB v = s.Columna(i);
        if (n == "VersionLibroVuelo") version_ = int(v.Como_Entero());
        else if (n == "SaveTrackMode") modo_guardado_ = int(v.Como_Entero());
        else if (n == "CamposTabla") campos_ = v.Como_Texto().c_str();
        else if (n == "url" && !v.Como_Texto().empty()) {
            direccion_base_ = v.Como_Texto().c_str();
            servidor_ = true;
        } else if (n == "Comment") comentario_ = v.Como_Texto().c_str();
    }
    return true;
}

bool TBasedatosLogbook::Seleccionada(const std::string& columna) const
{
    // These columns are kept whatever the caller selected: Graba and Borra find the row by Id,
    // Busca_Vuelo compares IdVuelo, and the sort needs its own column.
    if (solo_.empty() || columna == "Id" || columna == "IdVuelo" || columna == columna_orden_.c_str()) return true;
    return std::any_of(solo_.begin(), solo_.end(), [&](TColumnaVuelos c) { return columna == Nombres_Columnas[c]; });
}

// Finds out what kind of file it is and opens only SQLite. The optional list limits the columns
// loaded, to which the key and sort columns are added. The lock is taken again by Cierra on the
// failure path, so it has to allow re-entry by the same thread.
bool TBasedatosLogbook::Abre(const TStringNomFitx& ruta, DString& error, const std::vector<TColumnaVuelos>* columnas)
{
    TCriticalSectionULXEntra guarda(&bloqueo_);
    envio_pendiente_ = servidor_ = es_mdb_ = false;
    ruta_ = ruta;
    solo_ = columnas ? *columnas : std::vector<TColumnaVuelos>();
    if (base_) {
        error = "Logbook database is already opened";
        return false;
    }
    const int campo = ConfigGPS->Logbook_Order_Field.Valor();
    if (campo > 0) Nombre_Columna_Campo(campo, columna_orden_);
    switch (platform::Tipo_Base_Datos(ruta.c_str())) {
    case platform::TTipoBaseDatos::No_Existe:
        error = Formatea_Seguro(IdiomaGPS.Texto(50), {ruta.c_str()});
        return false;
    case platform::TTipoBaseDatos::Jet:
        // Lets the caller tell an old logbook, which Importa_MDB can convert, from a damaged file.
        es_mdb_ = true;
        error = "The logbook file is an old MDB logbook; import it into a new logbook: ";
        error += ruta.Nombre().c_str();
        return false;
    case platform::TTipoBaseDatos::Sqlite: break;
    default: error = Texto_Danyado(ruta, "not a database"); return false;
    }
    if (Abre_Sqlite(error)) return true;
    // Frees what was already opened. No upload is pending at this point, so nothing is sent.
    Cierra();
    return false;
}

bool TBasedatosLogbook::Abre_Sqlite(DString& error)
{
    base_ = std::make_unique<platform::TBaseSqlite>();
    std::string e;
    if (!base_->Abre(ruta_.c_str(), false, e)) {
        error = Texto_Danyado(ruta_, e);
        return false;
    }
    // The whole-file check reads every page, the flight files' too: it runs before
    // the first write of the session, where a damaged file must be refused, and not
    // for the reads, which report the damage they meet themselves.
    base_->Comprueba_Antes_De_Escribir();
    for (const char* t : {"TablaCabecera", "TablaVuelos"})
        if (!base_->Existe_Tabla(t)) {
            error = Texto_Danyado(ruta_, std::string("no table ") + t);
            return false;
        }
    // Set before the header is read, so that a url stored in the file takes its place.
    direccion_base_ = Servicio_Internet().Direccion_Servicio();
    comentario_ = "";
    if (!Lee_Cabecera(e)) {
        error = Texto_Danyado(ruta_, e);
        return false;
    }
    std::vector<std::string> columnas = Lista_Columnas();
    const std::vector<std::string> existen = base_->Columnas_Tabla("TablaVuelos");
    // Checked for the whole layout, before the caller's selection shortens the list, so a missing
    // column is reported even when it was not asked for.
    for (const auto& c : columnas)
        if (std::find(existen.begin(), existen.end(), c) == existen.end()) {
            error = Texto_Danyado(ruta_, "no column " + c);
            return false;
        }
    // Must come before the selection below, which keeps the sort column. Sorting by
    // distancia_optimizada in a version 1 file, for instance, falls back to the flight id.
    if (std::find(columnas.begin(), columnas.end(), columna_orden_.c_str()) == columnas.end())
        columna_orden_ = "IdVuelo";
    std::erase_if(columnas, [this](const std::string& c) { return !Seleccionada(c); });
    tabla_ = std::make_unique<TTablaVuelos>(*base_, columnas);
    if (!tabla_->Carga(e)) {
        error = Texto_Danyado(ruta_, e);
        return false;
    }
    // Ascending whatever the direction setting; Ordena is the one that applies it.
    tabla_->Ordena(columna_orden_.c_str(), false);
    return true;
}

void TBasedatosLogbook::Cierra()
{
    TCriticalSectionULXEntra guarda(&bloqueo_);
    // The table goes first because it refers to the base and holds statements prepared on it. With
    // both gone, the file is closed before it is zipped below. A second call finds nothing open
    // and merely retries an upload whose zip could not be made.
    tabla_.reset();
    base_.reset();
    solo_.clear();
    if (!envio_pendiente_) return;
    // The whole logbook goes to the track-upload service zipped, under its own name;
    // when it cannot be zipped the upload stays pending.
    TStringNomFitx zip(ruta_);
    zip.Cambia_Extension("zip");
    if (!Comprime_Archivo_Zip(zip.c_str(), ruta_.Nombre().c_str(), ruta_.c_str())) return;
    // Cleared before sending, so a failed upload is shown to the user once and not repeated by a
    // later Cierra.
    envio_pendiente_ = false;
    DString error;
    if (!Servicio_Internet().Envia_Fichero_Servicio(zip.c_str(), zip.Nombre().c_str(), "", error))
        Mensaje_Estilo(error.c_str(), IdiomaGPS.Texto(Linea_Titulo_Aplicacion), Estilo_Error);
}

void TBasedatosLogbook::Ordena()
{
    if (!tabla_) return;
    const int campo = ConfigGPS->Logbook_Order_Field.Valor();
    if (campo > 0) Nombre_Columna_Campo(campo, columna_orden_);
    // The configured column may be missing from an older layout or from a partial selection.
    if (tabla_->Indice_Columna(columna_orden_.c_str()) < 0) columna_orden_ = "IdVuelo";
    tabla_->Ordena(columna_orden_.c_str(), ConfigGPS->Logbook_Order_Direction.Valor() < 0);
}

// Success leaves the cursor on the flight, and the callers here edit, delete or read that row
// right after. On failure the cursor ends on the last row. A table that is not open counts as not
// found, so true also means that tabla_ is set.
bool TBasedatosLogbook::Busca_Vuelo(int id)
{
    TCriticalSectionULXEntra guarda(&bloqueo_);
    if (!tabla_) return false;
    TTablaVuelos& t = *tabla_;
    // A new flight's row is the last one: looked at first.
    t.Ultimo();
    if (!t.Fin() && t.Campos[Col_IdVuelo].Lee_Int() == id) return true;
    for (t.Primero(); !t.Fin(); t.Siguiente())
        if (t.Campos[Col_IdVuelo].Lee_Int() == id) return true;
    t.Ultimo();
    return false;
}

bool TBasedatosLogbook::Borra_Vuelo(int id, DString& error)
{
    TCriticalSectionULXEntra guarda(&bloqueo_);
    // A flight that is not there, or a logbook that is not open, counts as deleted.
    if (!Busca_Vuelo(id)) return true;
    std::string e;
    if (tabla_->Borra(e)) return true;
    Error_Logbook(error, e.c_str(), "Delete");
    return false;
}

bool TBasedatosLogbook::Inicia_Cambio(DString& error)
{
    std::string e;
    if (base_ && base_->Inicia_Transaccion(e)) return true;
    Error_Logbook(error, base_ ? e.c_str() : "not open", "Begin");
    return false;
}

bool TBasedatosLogbook::Confirma_Cambio(DString& error)
{
    std::string e;
    if (base_ && base_->Confirma(e)) return true;
    Error_Logbook(error, e.c_str(), "Commit");
    // The rows in memory no longer match the file: read them again.
    if (tabla_) {
        // A string of its own, so an error of this reload does not mix with the commit's, already
        // reported. Carga leaves the rows in id order, hence the sort after it.
        std::string otro;
        tabla_->Carga(otro);
        Ordena();
    }
    return false;
}

void TBasedatosLogbook::Anula_Cambio()
{
    if (!base_) return;
    // The rows are read again only when this call ended the last open transaction. While an outer
    // one remains open, the rows in memory are left as they are.
    const bool exterior = base_->En_Transaccion();
    base_->Anula();
    if (exterior && !base_->En_Transaccion() && tabla_) {
        std::string e;
        tabla_->Carga(e);
        Ordena();
    }
}

// Builds the name from the logbook's own: flight 12 of "libro.db" with "igc" becomes "libro12.igc"
// in the same folder.
TStringNomFitx TBasedatosLogbook::Fichero_Junto(int id, const char* extension) const
{
    TStringNomFitx f(ruta_);
    DString nombre = f.Nombre_Sin_Ext();
    nombre << id << "." << extension;
    f.Cambia_Nombre(nombre.c_str());
    return f;
}

bool TBasedatosLogbook::Sube_Fichero_Vuelo(int id, const char* datos, size_t n, const char* email, DString& error)
{
    // The flight as a zipped IGC file beside the logbook file, kept there and
    // uploaded; the row names the zip file.
    const TStringNomFitx igc = Fichero_Junto(id, "igc"), zip = Fichero_Junto(id, "zip");
    FILE* f = std::fopen(igc.c_str(), "wb");
    const bool escrito = f && std::fwrite(datos, 1, n, f) == n;
    // Buffered data can still fail to reach the disk on closing. Setting f to null makes the test
    // below cover opening, writing, closing and zipping alike.
    if (f && std::fclose(f) != 0) f = nullptr;
    if (!escrito || !f || !Comprime_Archivo_Zip(zip.c_str(), igc.Nombre().c_str(), igc.c_str())) {
        std::remove(igc.c_str());
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_No_Se_Escribe), {zip.c_str()});
        return false;
    }
    std::remove(igc.c_str());
    // Sent before the row is changed, so the row names the zip only after the service has taken
    // it. A failed upload also removes the local zip.
    if (!Servicio_Internet().Envia_Fichero_Servicio(zip.c_str(), zip.Nombre().c_str(), email, error)) {
        std::remove(zip.c_str());
        return false;
    }
    std::string e;
    if (!Busca_Vuelo(id)) {
        Error_Logbook(error, "the flight has no row", "Open");
        return false;
    }
    tabla_->Edita();
    tabla_->Campos[Col_FormatoFicheroTexto].Escribe_Texto("IGC");
    tabla_->Campos[Col_UrlServer].Escribe_Texto(zip.Nombre().c_str());
    if (!tabla_->Graba(e)) {
        Error_Logbook(error, e.c_str(), "Open");
        return false;
    }
    // The row has changed, so the logbook itself must go to the service as well, which Cierra
    // does.
    envio_pendiente_ = true;
    return true;
}

// The save mode read from the header decides: the service mode uploads, the own mode stores the
// bytes in the row, and other modes report success without storing anything.
bool TBasedatosLogbook::Guarda_Fichero_Vuelo(int id, const char* datos, size_t n, const char* /*usuario*/,
                                             const char* email, DString& error)
{
    TCriticalSectionULXEntra guarda(&bloqueo_);
    if (!base_) return false;
    if (modo_guardado_ == Modo_Servicio) return Sube_Fichero_Vuelo(id, datos, n, email, error);
    // Any other mode but the own one keeps no flight files.
    if (modo_guardado_ != Modo_Base) return true;
    platform::TSentenciaSqlite s(*base_, "UPDATE TablaVuelos SET FicheroVuelo=?,FormatoFicheroTexto='IGC' WHERE IdVuelo=?");
    s.Liga(1, TValorDB::De_Bytes(std::string(datos, n)));
    s.Liga_Entero(2, id);
    // An UPDATE that matches no row is not an error in SQLite, so zero changed rows has to be
    // tested separately.
    if (!s.Valida() || !s.Ejecuta() || base_->Cambios() == 0) {
        Error_Logbook(error, s.Error().empty() ? "the flight has no row" : s.Error().c_str(), "Open");
        return false;
    }
    return true;
}

namespace {

// The download's arguments, passed as an untyped pointer through Ejecuta_Proceso_Lento.
// Descarga_Vuelo casts it back to this type, so the two must change together.
struct TDescargaVuelo {
    std::string url;
    TStringNomFitx destino;
};

bool Descarga_Vuelo(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& d = *static_cast<TDescargaVuelo*>(datos);
    TInternetULX red(ConfigGPS->Proxy_User.c_str(), ConfigGPS->Proxy_Password.c_str());
    return red.Descarga_Fichero(d.url.c_str(), d.destino.c_str(), error, monitor);
}

bool Lee_Todo(const char* fichero, std::string& datos)
{
    std::ifstream f(fichero, std::ios::binary);
    datos.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set and gives false. An empty file is a
    // success with empty data.
    return bool(f) || f.eof();
}

} // namespace

bool TBasedatosLogbook::Lee_Fichero_Servidor(const DString& servidor, std::string& datos, DString& formato,
                                             DString& error, const char* etiqueta)
{
    // The zip file kept beside the logbook when it was stored from here; else the
    // service's, downloaded behind the wait window.
    TStringNomFitx zip(ruta_);
    // Only the name part of the stored address is looked for beside the logbook; the download
    // further down uses the whole stored text after the base address.
    zip.Cambia_Nombre(TStringNomFitx(servidor).Nombre().c_str());
    // True while the file in hand is a temporary one to delete. The zip kept beside the logbook
    // must survive the reading, so it starts false.
    bool temporal = false;
    if (!zip.Existe()) {
        TDescargaVuelo d{std::string(direccion_base_.c_str()) + servidor.c_str(),
                         GestorTemporales.Nuevo_Archivo(TStringNomFitx(servidor).Retorna_Extension().c_str())};
        DString texto("Downloading track");
        if (etiqueta) texto << " " << etiqueta << "  " << d.url.c_str();
        if (!Ejecuta_Proceso_Lento(&Descarga_Vuelo, &d, error, texto.c_str(), IdiomaGPS.Texto(Linea_Titulo_Aplicacion),
                                   true, true, false)) {
            GestorTemporales.Borra_Archivo(d.destino.c_str());
            // A reason given by the download itself is kept; this text only fills an empty one.
            if (error.Es_Vacia()) error << "Error downloading the track " << d.url.c_str();
            return false;
        }
        zip = d.destino;
        temporal = true;
    }
    TStringNomFitx igc = zip;
    bool ok = true;
    if (zip.Es_Extension("zip")) {
        // The entry carries the zip's name with the igc extension, as Sube_Fichero_Vuelo packs it:
        // "libro12.zip" holds "libro12.igc".
        TStringNomFitx entrada(servidor);
        entrada.Cambia_Extension("igc");
        igc = GestorTemporales.Nuevo_Archivo("IGC");
        ok = Descomprime_Archivo_Zip(zip.c_str(), entrada.Nombre().c_str(), igc.c_str());
        if (temporal) GestorTemporales.Borra_Archivo(zip.c_str());
        // The file in hand is now the unpacked one, which is temporary even when the zip was the
        // kept one.
        temporal = true;
    }
    // After a failed unpacking the reading is skipped, but the temporary file is still deleted
    // below.
    ok = ok && Lee_Todo(igc.c_str(), datos);
    if (temporal) GestorTemporales.Borra_Archivo(igc.c_str());
    if (!ok) {
        error = "The track of this flight cannot be read from ";
        error += servidor;
        return false;
    }
    formato = "IGC";
    return true;
}

bool TBasedatosLogbook::Lee_Fichero_Vuelo(int id, std::string& datos, DString& formato, DString& error,
                                          const char* etiqueta)
{
    TCriticalSectionULXEntra guarda(&bloqueo_);
    datos.clear();
    if (!Busca_Vuelo(id)) {
        error = "Error searching the track in the MDB logbook ";
        error << "idVuelo=" << id;
        return false;
    }
    // A row that names a server file is read from there, and the FicheroVuelo column is not looked
    // at.
    if (const DString servidor = tabla_->Campos[Col_UrlServer].Lee_Texto(); !servidor.Es_Vacia())
        return Lee_Fichero_Servidor(servidor, datos, formato, error, etiqueta);
    platform::TSentenciaSqlite s(*base_, "SELECT FicheroVuelo,FormatoFicheroTexto FROM TablaVuelos WHERE IdVuelo=?");
    s.Liga_Entero(1, id);
    if (!s.Paso()) {
        error = "Error reading the track in the logbook: ";
        error += s.Error().empty() ? "no row" : s.Error().c_str();
        return false;
    }
    datos = s.Columna(0).Como_Texto();
    formato = s.Columna(1).Como_Texto().c_str();
    return true;
}

void TBasedatosLogbook::Marca_Para_Enviar()
{
    // Has an effect only when the header gave the logbook an address of its own; the upload then
    // waits for Cierra.
    if (servidor_) envio_pendiente_ = true;
}

// --- Import of MDB logbooks ---

bool TBasedatosLogbook::Importa_MDB(const TStringNomFitx& mdb, const TStringNomFitx& nueva, int& filas,
                                    DString& error)
{
    filas = 0;
    if (platform::Tipo_Base_Datos(mdb.c_str()) != platform::TTipoBaseDatos::Jet) {
        error = "Not an MDB logbook: ";
        error += mdb.Nombre().c_str();
        return false;
    }
    // Both tables are read into memory before the new file is created, so an unreadable source
    // leaves nothing behind.
    platform::TTablaMdb cabecera, vuelos;
    std::string e;
    if (!platform::Lee_Tabla_Mdb(mdb.c_str(), "TablaCabecera", {}, cabecera, e) ||
        !platform::Lee_Tabla_Mdb(mdb.c_str(), "TablaVuelos", {"FicheroVuelo"}, vuelos, e)) {
        error = Texto_Danyado(mdb, e);
        return false;
    }
    if (!Crea(nueva, error)) return false;
    platform::TBaseSqlite base;
    // Crea has put in a default header row. It is removed because Lee_Cabecera reads only the
    // first row, which has to be the imported one. The transaction opened here covers the whole
    // import.
    bool ok = base.Abre(nueva.c_str(), false, e) && base.Ejecuta("BEGIN IMMEDIATE; DELETE FROM TablaCabecera", e);
    const std::vector<std::string> nuestras = base.Columnas_Tabla("TablaVuelos");
    // Copies the columns whose names exist on both sides and skips the rest. With source columns
    // Id, IdVuelo and an unknown one, and Id not allowed, cols holds just 1 and the text is
    // "INSERT INTO TablaVuelos (IdVuelo) VALUES (?)". One prepared statement serves all the rows,
    // and the first failure ends the copy.
    auto copia = [&](const platform::TTablaMdb& t, const char* tabla, const std::vector<std::string>& validas) {
        std::vector<size_t> cols;
        std::string sql = std::string("INSERT INTO ") + tabla + " (", valores;
        for (size_t i = 0; i < t.columnas.size(); i++) {
            if (std::find(validas.begin(), validas.end(), t.columnas[i]) == validas.end()) continue;
            sql += (cols.empty() ? "" : ",") + t.columnas[i];
            valores += cols.empty() ? "?" : ",?";
            cols.push_back(i);
        }
        platform::TSentenciaSqlite s(base, sql + ") VALUES (" + valores + ")");
        for (const auto& fila : t.filas) {
            s.Reinicia();
            for (size_t k = 0; k < cols.size(); k++) s.Liga(int(k) + 1, fila[cols[k]]);
            if (!s.Valida() || !s.Ejecuta()) {
                e = s.Error();
                return false;
            }
        }
        return true;
    };
    ok = ok && copia(cabecera, "TablaCabecera", base.Columnas_Tabla("TablaCabecera"));
    // The old row key is the new file's own.
    std::vector<std::string> sin_id = nuestras;
    sin_id.erase(std::remove(sin_id.begin(), sin_id.end(), "Id"), sin_id.end());
    // IdVuelo is copied as it was and is UNIQUE in the new table, so a repeated or null id in the
    // source fails the whole import.
    ok = ok && copia(vuelos, "TablaVuelos", sin_id) && base.Ejecuta("COMMIT", e);
    base.Cierra();
    if (!ok) {
        // The file was made by the Crea call above, which refuses an existing path, so no earlier
        // logbook is lost here.
        std::remove(nueva.c_str());
        error = "Error importing the MDB logbook: ";
        error += e.c_str();
        return false;
    }
    filas = int(vuelos.filas.size());
    return true;
}

// --- Changes ---

TCambioLogbook::TCambioLogbook(TBasedatosLogbook* base, DString& error) : base_(base)
{
    // Without a logbook the change counts as started, so a caller can follow the same steps with
    // or without one.
    iniciado_ = !base_ || base_->Inicia_Cambio(error);
}

TCambioLogbook::~TCambioLogbook()
{
    // Runs when the owner leaves before calling Confirma, for instance by an early return on an
    // error, and undoes the change.
    if (base_ && iniciado_) base_->Anula_Cambio();
}

bool TCambioLogbook::Confirma(DString& error)
{
    if (!base_ || !iniciado_) return iniciado_;
    // Cleared before the commit, so the destructor does not undo anything afterwards. If the
    // commit fails, Confirma_Cambio itself reloads the rows. With a logbook, a second call returns
    // false.
    iniciado_ = false;
    return base_->Confirma_Cambio(error);
}
