/*
 * Tells database files apart by their first bytes, and runs SQL over one SQLite connection with
 * values converted to and from TValorDB. Before a statement is stepped it passes Permite_Escribir,
 * which can hold back writes until the file has passed a content check. Nested transactions share
 * a single real one through a level counter, so an undo at an inner level undoes the whole.
 */
#include "platform/db/Sqlite_db.h"

#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace platform {

TTipoBaseDatos Tipo_Base_Datos(const std::string& ruta)
{
    FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) return TTipoBaseDatos::No_Existe;
    char cabecera[32] = {};
    const size_t n = std::fread(cabecera, 1, sizeof cabecera, f);
    std::fclose(f);
    if (n == 0) return TTipoBaseDatos::Vacio;
    // The 16 bytes are the 15 characters of the literal and its closing zero, which the file
    // header holds too.
    if (n >= 16 && std::memcmp(cabecera, "SQLite format 3", 16) == 0) return TTipoBaseDatos::Sqlite;
    // Jet 3/4 and ACE files: a page-0 signature and the engine's name at byte 4.
    if (n >= 19 && std::memcmp(cabecera, "\0\1\0\0", 4) == 0 &&
        (std::memcmp(cabecera + 4, "Standard Jet DB", 15) == 0 ||
         std::memcmp(cabecera + 4, "Standard ACE DB", 15) == 0))
        return TTipoBaseDatos::Jet;
    return TTipoBaseDatos::Otro;
}

// A real loses its fraction towards zero (-2.9 gives -2), a text gives its leading number ("12abc"
// gives 12, "abc" gives 0), and null or bytes give 0.
int64_t TValorDB::Como_Entero() const
{
    switch (tipo) {
    case Entero: return entero;
    case Real: return int64_t(real);
    case Texto: return std::strtoll(texto.c_str(), nullptr, 10);
    default: return 0;
    }
}

double TValorDB::Como_Real() const
{
    switch (tipo) {
    case Entero: return double(entero);
    case Real: return real;
    case Texto: return std::strtod(texto.c_str(), nullptr);
    default: return 0;
    }
}

std::string TValorDB::Como_Texto() const
{
    switch (tipo) {
    case Entero: return std::to_string(entero);
    case Real: {
        char t[40];
        // 17 significant digits bring the same double back when parsed; 0.1 is written as
        // 0.10000000000000001.
        std::snprintf(t, sizeof t, "%.17g", real);
        return t;
    }
    case Texto:
    case Bytes: return texto;
    default: return {};
    }
}

// --- Statements ---

TSentenciaSqlite::TSentenciaSqlite(TBaseSqlite& base, const std::string& sql) : base_(base)
{
    if (!base.Db()) {
        error_ = "the database is not open";
        return;
    }
    // Only the first statement of the text is prepared; what follows it is ignored.
    if (sqlite3_prepare_v2(base.Db(), sql.c_str(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        error_ = base.Mensaje();
        stmt_ = nullptr;
    }
}

TSentenciaSqlite::~TSentenciaSqlite()
{
    sqlite3_finalize(stmt_);
}

// SQLite takes bindings only before the first step or after Reinicia. SQLITE_TRANSIENT makes it
// copy the bytes, so v may go away before the statement runs.
void TSentenciaSqlite::Liga(int i, const TValorDB& v)
{
    switch (v.tipo) {
    case TValorDB::Entero: sqlite3_bind_int64(stmt_, i, v.entero); break;
    case TValorDB::Real: sqlite3_bind_double(stmt_, i, v.real); break;
    case TValorDB::Texto: sqlite3_bind_text(stmt_, i, v.texto.data(), int(v.texto.size()), SQLITE_TRANSIENT); break;
    case TValorDB::Bytes: sqlite3_bind_blob(stmt_, i, v.texto.data(), int(v.texto.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(stmt_, i);
    }
}

void TSentenciaSqlite::Liga_Entero(int i, int64_t v)
{
    sqlite3_bind_int64(stmt_, i, v);
}

void TSentenciaSqlite::Liga_Texto(int i, const std::string& v)
{
    sqlite3_bind_text(stmt_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

// False alone does not tell the end from a failure; Error() does. After the end, a further call
// starts the statement again.
bool TSentenciaSqlite::Paso()
{
    if (!stmt_) return false;
    if (!base_.Permite_Escribir(stmt_, error_)) return false;
    const int r = sqlite3_step(stmt_);
    if (r == SQLITE_ROW) return true;
    if (r != SQLITE_DONE) error_ = base_.Mensaje();
    return false;
}

bool TSentenciaSqlite::Ejecuta()
{
    if (!stmt_) return false;
    // Paso leaves an earlier error in place, and the result below rests on error_ being empty.
    error_.clear();
    while (Paso()) {
    }
    return error_.empty();
}

void TSentenciaSqlite::Reinicia()
{
    sqlite3_reset(stmt_);
    // A reset alone keeps the old values bound; after this each parameter is null until bound
    // again.
    sqlite3_clear_bindings(stmt_);
    error_.clear();
}

int TSentenciaSqlite::Columnas() const
{
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

std::string TSentenciaSqlite::Nombre_Columna(int i) const
{
    const char* n = sqlite3_column_name(stmt_, i);
    return n ? n : "";
}

// Columns count from 0, unlike the parameters of Liga. The values are copied, as SQLite's pointers
// hold only until the next step or reset.
TValorDB TSentenciaSqlite::Columna(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return TValorDB::De_Entero(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT: return TValorDB::De_Real(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return TValorDB::De_Texto(std::string(t, size_t(sqlite3_column_bytes(stmt_, i))));
    }
    case SQLITE_BLOB: {
        const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        return TValorDB::De_Bytes(b ? std::string(b, size_t(sqlite3_column_bytes(stmt_, i))) : std::string());
    }
    default: return {};
    }
}

// --- Connection ---

TBaseSqlite::~TBaseSqlite()
{
    Cierra();
}

bool TBaseSqlite::Abre(const std::string& ruta, bool crear, std::string& error)
{
    Cierra();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (crear ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(ruta.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and has to be closed
        // after it is read.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Cierra();
        return false;
    }
    // Another process writing the logbook makes a writer wait a while, not fail.
    sqlite3_busy_timeout(db_, 5000);
    return true;
}

void TBaseSqlite::Cierra()
{
    // With statements still alive, SQLite puts off the real close until the last one is finalized.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    nivel_ = 0;
    // The request for the check ends with the connection, so it has to be made again after each
    // Abre.
    comprobar_ = comprobada_ = false;
    danyada_.clear();
}

bool TBaseSqlite::Ejecuta(const std::string& sql, std::string& error)
{
    if (!db_) {
        error = "the database is not open";
        return false;
    }
    // One statement at a time, so that each write passes the check before it runs.
    const char* resto = sql.c_str();
    while (*resto) {
        sqlite3_stmt* stmt = nullptr;
        // resto moves past the statement just prepared. The next one is prepared only after this
        // one ran, so it can use a table created here; on an error the earlier statements stay
        // done unless a transaction undoes them.
        if (sqlite3_prepare_v2(db_, resto, -1, &stmt, &resto) != SQLITE_OK) {
            error = Mensaje();
            return false;
        }
        if (!stmt) continue; // only blanks or a comment
        const bool ok = Ejecuta_Una(stmt, error);
        sqlite3_finalize(stmt);
        if (!ok) return false;
    }
    return true;
}

bool TBaseSqlite::Ejecuta_Una(sqlite3_stmt* stmt, std::string& error)
{
    if (!Permite_Escribir(stmt, error)) return false;
    int r;
    while ((r = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (r == SQLITE_DONE) return true;
    error = Mensaje();
    return false;
}

bool TBaseSqlite::Comprueba(std::string& error)
{
    TSentenciaSqlite s(*this, "PRAGMA quick_check");
    if (!s.Valida()) {
        error = s.Error();
        return false;
    }
    if (!s.Paso()) {
        error = s.Error().empty() ? "the check gave no answer" : s.Error();
        return false;
    }
    const std::string r = s.Columna(0).Como_Texto();
    if (r == "ok") return true;
    error = r;
    return false;
}

void TBaseSqlite::Comprueba_Antes_De_Escribir()
{
    comprobar_ = true;
}

// comprobada_ records a pass and danyada_ a failure, so the check runs once either way and the
// first write pays for it.
bool TBaseSqlite::Permite_Escribir(sqlite3_stmt* stmt, std::string& error)
{
    // BEGIN, COMMIT and ROLLBACK count as reads: they write no page themselves.
    if (!comprobar_ || comprobada_ || sqlite3_stmt_readonly(stmt)) return true;
    if (danyada_.empty()) {
        std::string motivo;
        // The check itself is a read, and must not come back here.
        comprobar_ = false;
        const bool ok = Comprueba(motivo);
        comprobar_ = true;
        if (ok) {
            comprobada_ = true;
            return true;
        }
        danyada_ = motivo.empty() ? "the check failed" : motivo;
    }
    error = "the file is damaged (" + danyada_ + ")";
    return false;
}

bool TBaseSqlite::Existe_Tabla(const std::string& tabla)
{
    TSentenciaSqlite s(*this, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
    if (!s.Valida()) return false;
    s.Liga_Texto(1, tabla);
    return s.Paso();
}

std::vector<std::string> TBaseSqlite::Columnas_Tabla(const std::string& tabla)
{
    std::vector<std::string> nombres;
    TSentenciaSqlite s(*this, "SELECT name FROM pragma_table_info(?)");
    if (!s.Valida()) return nombres;
    s.Liga_Texto(1, tabla);
    while (s.Paso()) nombres.push_back(s.Columna(0).Como_Texto());
    return nombres;
}

// Taking the write lock at the start puts the wait for another writer here, before any work is
// done. On failure the level stays at 0.
bool TBaseSqlite::Inicia_Transaccion(std::string& error)
{
    if (nivel_ == 0) {
        if (!Ejecuta("BEGIN IMMEDIATE", error)) return false;
        anulada_ = false;
    }
    nivel_++;
    return true;
}

// Example: two Inicia_Transaccion calls bring the level to 2; an inner Anula sets anulada_ and
// lowers it to 1; the outer Confirma reaches 0, rolls back and returns false.
bool TBaseSqlite::Confirma(std::string& error)
{
    if (nivel_ == 0) return true;
    if (--nivel_ > 0) return !anulada_;
    if (anulada_) {
        std::string e;
        Ejecuta("ROLLBACK", e);
        error = "the change was undone";
        return false;
    }
    if (Ejecuta("COMMIT", error)) return true;
    // A COMMIT that fails can leave the transaction open, so it is ended here; the separate string
    // keeps the reason of the COMMIT in error.
    std::string e;
    Ejecuta("ROLLBACK", e);
    return false;
}

void TBaseSqlite::Anula()
{
    if (nivel_ == 0) return;
    anulada_ = true;
    if (--nivel_ > 0) return;
    std::string e;
    Ejecuta("ROLLBACK", e);
}

int64_t TBaseSqlite::Ultimo_Id() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int TBaseSqlite::Cambios() const
{
    return db_ ? sqlite3_changes(db_) : 0;
}

std::string TBaseSqlite::Mensaje() const
{
    return db_ ? sqlite3_errmsg(db_) : "the database is not open";
}

} // namespace platform
