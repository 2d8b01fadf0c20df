/*
 * Moves the map catalogue between the server's zip, a database table and a list in memory.
 * Descarga_Servidor unpacks the zip and gives the table to Carga, which turns each row into an
 * entry through TFila and De_Fila; Guarda_Proto writes the entries marked modificado back in one
 * transaction. Traduce, Calcula_Visibles and Carga_Iconos work on the loaded entries in place.
 * Carga appends, so a caller that wants a fresh list calls Vacia first.
 */
#include "net/Lista_mapas_descargar.h"

#include "base/Archivos_temporales.h"
#include "base/Diccionario_ulx.h"
#include "base/Internet_ulx.h"
#include "base/Registra.h"
#include "base/Ziper.h"
#include "platform/db/Mdb_lectura.h"
#include "platform/db/Sqlite_db.h"

#include <QDir>
#include <QFile>

#include <cctype>
#include <array>

namespace {

using platform::TValorDB;

// The columns read, in the order of the entry's fields.
enum TCampo {
    C_Proto, C_IdMapa, C_Tipo, C_Nombre, C_Escala, C_Descripcion, C_Precio, C_URL, C_URLprivate, C_URLicon,
    C_URLexample, C_DLLDownload, C_DLLDownloadVersion, C_DLLDownloadParam, C_DLLMap, C_DLLMapVersion,
    C_VersionZarvo, C_Lat1, C_Lon1, C_Lat2, C_Lon2, C_LocalName, Num_Campos
};
// Indexed by TCampo, so a name added here needs its constant at the same place in the enum.
const char* const Campos[Num_Campos] = {"Proto", "IdMapa", "Tipo", "Nombre", "Escala", "Descripcion", "Precio",
                                        "URL", "URLprivate", "URLicon", "URLexample", "DLLDownload",
                                        "DLLDownloadVersion", "DLLDownloadParam", "DLLMap", "DLLMapVersion",
                                        "VersionZarvo", "Lat1", "Lon1", "Lat2", "Lon2", "LocalName"};

// Columns written back, in the order of the UPDATE and INSERT statements.
const char* const Columnas_Escritas[] = {"Nombre",     "Descripcion",      "Precio",       "URL",
                                         "URLprivate", "URLicon",          "URLexample",   "DLLDownload",
                                         "DLLDownloadVersion", "DLLDownloadParam", "DLLMap", "DLLMapVersion",
                                         "VersionZarvo", "LocalName",      "Lat1",         "Lon1",
                                         "Lat2",       "Lon2",             "Escala"};

// Where each field's column stands in the table's rows (-1: missing), found once.
using TPosiciones = std::array<int, Num_Campos>;

// Names are compared exactly and the first match wins. A table with just the columns IdMapa and
// Nombre gives 0 and 1 for these two and -1 for the rest, whose fields then read as zero or empty.
TPosiciones Posiciones(const std::vector<std::string>& columnas)
{
    TPosiciones p;
    p.fill(-1);
    for (int c = 0; c < Num_Campos; c++)
        for (size_t i = 0; i < columnas.size(); i++)
            if (columnas[i] == Campos[c]) {
                p[size_t(c)] = int(i);
                break;
            }
    return p;
}

// One row: its values by column position.
class TFila {
public:
    // Only references are kept: the positions and the row must outlive this object. Carga fills
    // one buffer again for each SQLite row, so what is wanted must be copied out before the next
    // row, as De_Fila does.
    TFila(const TPosiciones& p, const std::vector<TValorDB>& v) : p_(p), v_(v) {}
    const TValorDB* Valor(TCampo c) const
    {
        const int i = p_[size_t(c)];
        return i < 0 || size_t(i) >= v_.size() ? nullptr : &v_[size_t(i)];
    }
    int Entero(TCampo c) const { return Valor(c) ? int(Valor(c)->Como_Entero()) : 0; }
    double Real(TCampo c) const { return Valor(c) ? Valor(c)->Como_Real() : 0; }
    DString Texto(TCampo c) const
    {
        const TValorDB* v = Valor(c);
        return !v || v->tipo == TValorDB::Nulo ? DString() : DString(v->Como_Texto().c_str());
    }

private:
    const TPosiciones& p_;
    const std::vector<TValorDB>& v_;
};

std::unique_ptr<TMapaDownload> De_Fila(const TFila& f)
{
    auto m = std::make_unique<TMapaDownload>();
    m->Proto = f.Entero(C_Proto) != 0;
    m->IdMapa = f.Entero(C_IdMapa);
    m->Tipo = f.Entero(C_Tipo);
    m->Nombre = f.Texto(C_Nombre);
    m->Escala = f.Real(C_Escala);
    m->Descripcion = f.Texto(C_Descripcion);
    m->Precio = f.Texto(C_Precio);
    m->URL = f.Texto(C_URL);
    m->URLprivate = f.Texto(C_URLprivate);
    m->URLicon = f.Texto(C_URLicon);
    m->URLexample = f.Texto(C_URLexample);
    m->DLLDownload = f.Texto(C_DLLDownload);
    m->DLLDownloadVersion = f.Entero(C_DLLDownloadVersion);
    m->DLLDownloadParam = f.Texto(C_DLLDownloadParam);
    m->DLLMap = f.Texto(C_DLLMap);
    m->DLLMapVersion = f.Entero(C_DLLMapVersion);
    m->VersionZarvo = f.Entero(C_VersionZarvo);
    m->Lat1 = f.Real(C_Lat1);
    m->Lon1 = f.Real(C_Lon1);
    m->Lat2 = f.Real(C_Lat2);
    m->Lon2 = f.Real(C_Lon2);
    m->LocalName = f.Texto(C_LocalName);
    return m;
}

// Binds the parameters 1 to 19 in the order of Columnas_Escritas: eight texts first, 9 to 14 from
// DLLDownloadVersion to LocalName, 15 to 19 for the corners and the scale. A column added there
// needs its binding at the same place here, or the values after it land in the wrong columns.
void Liga_Entrada(platform::TSentenciaSqlite& s, const TMapaDownload& m)
{
    int i = 1;
    for (const DString* t : {&m.Nombre, &m.Descripcion, &m.Precio, &m.URL, &m.URLprivate, &m.URLicon, &m.URLexample,
                             &m.DLLDownload})
        s.Liga_Texto(i++, t->Std());
    s.Liga_Entero(i++, m.DLLDownloadVersion);
    s.Liga_Texto(i++, m.DLLDownloadParam.Std());
    s.Liga_Texto(i++, m.DLLMap.Std());
    s.Liga_Entero(i++, m.DLLMapVersion);
    s.Liga_Entero(i++, m.VersionZarvo);
    s.Liga_Texto(i++, m.LocalName.Std());
    for (double v : {m.Lat1, m.Lon1, m.Lat2, m.Lon2, m.Escala}) s.Liga(i++, TValorDB::De_Real(v));
}

bool Es_Espacio(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

bool TMapaDownload::Lee_De_Texto(const char* texto)
{
    TDiccionarioULX d;
    d.Lee_De_Texto(texto, "|");
    d.Limpia_Valores();
    // Keys may carry blanks too.
    for (int i = 0; i < d.Num(); i++) {
        // Both ends of the key are trimmed so that "Tipo =2" is found under "Tipo".
        std::string k = d[i].Clave.Std();
        while (!k.empty() && Es_Espacio(k.back())) k.pop_back();
        size_t a = 0;
        while (a < k.size() && Es_Espacio(k[a])) a++;
        d[i].Clave = k.substr(a).c_str();
    }
    Tipo = int(d.Valor("Tipo").A_Entero());
    DLLDownload = d.Valor("DLLDownload");
    DLLDownloadParam = d.Valor("DLLDownloadParam");
    DLLMap = d.Valor("DLLMap");
    URLprivate = d.Valor("URLprivate");
    DLLDownloadVersion = int(d.Valor("DLLDownloadVersion").A_Entero());
    DLLMapVersion = int(d.Valor("DLLMapVersion").A_Entero());
    VersionZarvo = int(d.Valor("VersionZarvo").A_Entero());
    if (VersionZarvo == 0) VersionZarvo = 633;
    return true;
}

// The text "|0=Map|1=Mapa" is cut into an empty piece, which is skipped, "0=Map" and "1=Mapa".
// Language 1 returns "Mapa"; language 5 finds no piece of its own and gets "Map", kept in reserva.
// Without a piece for language 0 either, the result is empty.
DString Texto_Idioma(const char* texto, int idioma)
{
    const std::string t = texto ? texto : "";
    if (t.find('|') == std::string::npos) return DString(t.c_str());
    std::string reserva;
    size_t a = 0;
    while (a <= t.size()) {
        size_t b = t.find('|', a);
        if (b == std::string::npos) b = t.size();
        const std::string pieza = t.substr(a, b - a);
        a = b + 1;
        if (pieza.empty()) continue;
        const size_t igual = pieza.find('=');
        const int numero = igual == std::string::npos ? 0 : int(DString(pieza.substr(0, igual).c_str()).A_Entero());
        const std::string valor = igual == std::string::npos ? std::string() : pieza.substr(igual + 1);
        if (numero == idioma) return DString(valor.c_str());
        if (numero == 0) reserva = valor;
    }
    return DString(reserva.c_str());
}

void Error_Base_Mapas(DString& error, const char* mensaje, const char* lugar)
{
    error << "Internal Error accesing MAPLIST Database: " << " " << (mensaje ? mensaje : "...") << "(" << lugar << ")";
    RegistroGPS().Escribe(error.c_str(), true);
}

DString Nombre_Cache_Seguro(const char* nombre)
{
    std::string n = nombre ? nombre : "";
    const size_t barra = n.find_last_of("/\\");
    if (barra != std::string::npos) n = n.substr(barra + 1);
    std::string r;
    for (unsigned char c : n)
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') r += char(c);
    // This catches an empty name as well as "." and "..", which would name a folder.
    if (r.find_first_not_of('.') == std::string::npos) return DString();
    return DString(r.c_str());
}

// The numbers match those in the multilingual texts, such as 1 for Spanish and 8 for Catalan; a
// number without a case gives English.
const char* Codigo_Idioma(int idioma)
{
    switch (idioma) {
    case 1: return "es";
    case 2: return "fr";
    case 3: return "it";
    case 4: return "de";
    case 8: return "ca";
    default: return "en";
    }
}

bool TListaMapaDownload::Carga(const char* ruta, DString& error)
{
    if (!ruta || !QFile::exists(QString::fromUtf8(ruta))) {
        error = "File Maps not found";
        return false;
    }
    std::string e;
    // Runs over the rows of either kind of file, so the rest of Carga need not know which one it
    // got. A Jet table is read whole before its first row is passed on, so a failed read adds no
    // entry; SQLite rows are passed on as they come.
    auto filas = [&](auto&& cada) -> bool {
        if (platform::Tipo_Base_Datos(ruta) == platform::TTipoBaseDatos::Jet) {
            platform::TTablaMdb t;
            if (!platform::Lee_Tabla_Mdb(ruta, Tabla, {}, t, e)) return false;
            const TPosiciones p = Posiciones(t.columnas);
            for (const auto& valores : t.filas) cada(TFila(p, valores));
            return true;
        }
        platform::TBaseSqlite db;
        if (!db.Abre(ruta, false, e)) return false;
        platform::TSentenciaSqlite s(db, std::string("SELECT * FROM ") + Tabla);
        if (!s.Valida()) {
            e = db.Mensaje();
            return false;
        }
        std::vector<std::string> columnas;
        for (int c = 0; c < s.Columnas(); c++) columnas.push_back(s.Nombre_Columna(c));
        const TPosiciones p = Posiciones(columnas);
        std::vector<TValorDB> valores(columnas.size());
        while (s.Paso()) {
            for (size_t c = 0; c < columnas.size(); c++) valores[c] = s.Columna(int(c));
            cada(TFila(p, valores));
        }
        // The loop ends alike after the last row and on an error; only this text tells them apart.
        e = s.Error();
        return e.empty();
    };
    if (!filas([this](const TFila& f) { mapas_.push_back(De_Fila(f)); })) {
        Error_Base_Mapas(error, e.c_str(), "Open");
        return false;
    }
    return true;
}

// The chosen language replaces the multilingual text, so another language needs a new load, and
// Guarda_Proto would store a translated entry with that one language only.
void TListaMapaDownload::Traduce(int idioma)
{
    for (auto& m : mapas_) {
        m->Nombre = Texto_Idioma(m->Nombre, idioma);
        m->Descripcion = Texto_Idioma(m->Descripcion, idioma);
        m->Precio = Texto_Idioma(m->Precio, idioma);
    }
}

bool TListaMapaDownload::Guarda_Proto(const char* ruta, DString& error)
{
    std::string e;
    platform::TBaseSqlite db;
    std::string columnas, marcas, asignaciones;
    for (const char* c : Columnas_Escritas) {
        columnas += std::string(columnas.empty() ? "" : ",") + c;
        marcas += marcas.empty() ? "?" : ",?";
        asignaciones += std::string(asignaciones.empty() ? "" : ",") + c + "=?";
    }
    auto falla = [&](const std::string& m) {
        Error_Base_Mapas(error, m.c_str(), "Guarda_Proto");
        return false;
    };
    if (!db.Abre(ruta, false, e)) return falla(e);
    if (!db.Inicia_Transaccion(e)) return falla(e);
    platform::TSentenciaSqlite nueva(db, std::string("INSERT INTO ") + Tabla + " (" + columnas +
                                             ",Tipo,Proto) VALUES (" + marcas + ",?,?)");
    platform::TSentenciaSqlite cambia(db, std::string("UPDATE ") + Tabla + " SET " + asignaciones + " WHERE IdMapa=?");
    if (!nueva.Valida() || !cambia.Valida()) {
        db.Anula();
        return falla(db.Mensaje());
    }
    // n is 19, and the parameters outside the shared list follow it: 20 and 21 for Tipo and Proto
    // in the INSERT, 20 for IdMapa in the UPDATE.
    const int n = int(std::size(Columnas_Escritas));
    // Written entries wait here with their keys until the commit, since a rollback must leave them
    // modified and the new ones with their negative key. The pointers hold because mapas_ does not
    // change meanwhile.
    std::vector<std::pair<TMapaDownload*, int64_t>> hechos;
    for (auto& m : mapas_) {
        if (!m->modificado) continue;
        platform::TSentenciaSqlite& s = m->IdMapa < 0 ? nueva : cambia;
        // Both statements serve many entries, and SQLite refuses new bindings on a statement that
        // has run until it is reset.
        s.Reinicia();
        Liga_Entrada(s, *m);
        // A new row takes its kind and prototype mark; an edited row keeps them.
        if (m->IdMapa < 0) {
            s.Liga_Entero(n + 1, m->Tipo);
            s.Liga_Entero(n + 2, m->Proto ? 1 : 0);
        } else {
            s.Liga_Entero(n + 1, m->IdMapa);
        }
        if (!s.Ejecuta()) {
            db.Anula();
            return falla(s.Error());
        }
        // Ultimo_Id has to be asked before the next INSERT replaces it. An UPDATE whose row is
        // gone succeeds with no change counted, and its entry is left out of hechos.
        if (m->IdMapa < 0)
            hechos.emplace_back(m.get(), db.Ultimo_Id());
        else if (db.Cambios() > 0)
            hechos.emplace_back(m.get(), m->IdMapa);
    }
    if (!db.Confirma(e)) return falla(e);
    // Only written entries lose their mark, and new ones learn their key.
    for (auto& [m, id] : hechos) {
        m->modificado = false;
        m->IdMapa = int(id);
    }
    return true;
}

bool TListaMapaDownload::Descarga_Servidor(const char* base, const TDescargaFichero& descarga, DString& error)
{
    const DString zip = GestorTemporales.Nombre_Temporal("MapasDescargar.zip");
    const DString tabla = GestorTemporales.Nombre_Temporal("MapasDescargar.db");
    const DString url = DString(base) + Ruta_Zip;
    if (!descarga(url.c_str(), zip.c_str(), "Downloading map index")) return false;
    // The SQLite member is tried first and the Jet one only if that fails. Both land under the
    // same file name, and Carga finds out the kind through Tipo_Base_Datos.
    bool ok = Descomprime_Archivo_Zip(zip.c_str(), Miembro_Sqlite, tabla.c_str()) ||
              Descomprime_Archivo_Zip(zip.c_str(), Miembro_Mdb, tabla.c_str());
    if (!ok)
        error = "Error unziping the map list";
    else
        ok = Carga(tabla.c_str(), error);
    QFile::remove(QString::fromUtf8(zip.c_str()));
    QFile::remove(QString::fromUtf8(tabla.c_str()));
    return ok;
}

void TListaMapaDownload::Calcula_Visibles(const TRectCoord& vista)
{
    for (auto& m : mapas_) {
        TRectCoord r;
        r.Set_Grados(m->Lon1, m->Lat1, m->Lon2, m->Lat2);
        m->visible = vista.Es_Valido() && r.Es_Valido() && r.Intersecta(vista);
    }
}

void TListaMapaDownload::Carga_Iconos(const char* carpeta, const TDescargaFichero& descarga)
{
    QDir().mkpath(QString::fromUtf8(carpeta));
    for (auto& m : mapas_) {
        // Cleared first, so that an entry whose icon cannot be had does not keep an older path.
        m->icono.Vacia();
        if (m->URLicon.Es_Vacia()) continue;
        DString url = m->URLicon;
        if (url.Compara_N("http://", 7) != 0 && url.Compara_N("https://", 8) != 0) url = DString("http://") + url.c_str();
        const DString nombre = Nombre_Cache_Seguro(url.c_str());
        if (nombre.Es_Vacia()) continue;
        const QString local = QString::fromUtf8(carpeta) + "/" + QString::fromUtf8(nombre.c_str());
        const QByteArray ruta = local.toUtf8();
        // A file already in the cache is used without a request. After a download that fails or
        // brings an error page the file is removed, so that it is not taken for an icon below and
        // the next call tries again.
        if (!QFile::exists(local) &&
            (!descarga(url.c_str(), ruta.constData(), "Downloading Icon...") ||
             TInternetULX::Es_Pagina_Error(ruta.constData())))
            QFile::remove(local);
        if (QFile::exists(local)) m->icono = ruta.constData();
    }
}
