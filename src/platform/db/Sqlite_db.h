#pragma once
// The single-file database of the program over SQLite: a connection, prepared
// statements with bound values, transactions that take the write lock at once, and
// the content checks that tell a database from a damaged or foreign file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// What a file's first bytes say it is.
enum class TTipoBaseDatos { No_Existe, Vacio, Sqlite, Jet, Otro };
TTipoBaseDatos Tipo_Base_Datos(const std::string& ruta);

// One value of a row: null, integer, real, text or bytes.
struct TValorDB {
    enum Tipo : uint8_t { Nulo, Entero, Real, Texto, Bytes } tipo = Nulo;
    int64_t entero = 0;
    double real = 0;
    std::string texto; // text or bytes

    static TValorDB De_Entero(int64_t v) { return {Entero, v, 0, {}}; }
    static TValorDB De_Real(double v) { return {Real, 0, v, {}}; }
    static TValorDB De_Texto(std::string v) { return {Texto, 0, 0, std::move(v)}; }
    static TValorDB De_Bytes(std::string v) { return {Bytes, 0, 0, std::move(v)}; }
    int64_t Como_Entero() const;
    double Como_Real() const;
    std::string Como_Texto() const;
};

class TBaseSqlite;

// A prepared statement; values are bound by position from 1.
class TSentenciaSqlite {
public:
    TSentenciaSqlite(TBaseSqlite& base, const std::string& sql);
    ~TSentenciaSqlite();
    TSentenciaSqlite(const TSentenciaSqlite&) = delete;
    TSentenciaSqlite& operator=(const TSentenciaSqlite&) = delete;

    bool Valida() const { return stmt_ != nullptr; }
    void Liga(int i, const TValorDB& v);
    void Liga_Entero(int i, int64_t v);
    void Liga_Texto(int i, const std::string& v);
    // True while a row comes; false at the end or on an error (Error() then says).
    bool Paso();
    // Runs to the end; false on an error.
    bool Ejecuta();
    void Reinicia();
    int Columnas() const;
    std::string Nombre_Columna(int i) const;
    TValorDB Columna(int i) const;
    const std::string& Error() const { return error_; }

private:
    TBaseSqlite& base_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string error_;
};

class TBaseSqlite {
public:
    TBaseSqlite() = default;
    ~TBaseSqlite();
    TBaseSqlite(const TBaseSqlite&) = delete;
    TBaseSqlite& operator=(const TBaseSqlite&) = delete;

    // Opens an existing file (`crear`: makes it when absent); false with SQLite's text.
    bool Abre(const std::string& ruta, bool crear, std::string& error);
    void Cierra();
    bool Abierta() const { return db_ != nullptr; }
    // Statements without results; false with SQLite's text.
    bool Ejecuta(const std::string& sql, std::string& error);
    // "ok", else the first problem SQLite's quick check names.
    bool Comprueba(std::string& error);
    // From now on the quick check runs once, before the first statement of the
    // connection that writes; a damaged file then refuses that write and every later
    // one. Reads never wait for it.
    void Comprueba_Antes_De_Escribir();
    // False with the reason when a write may not go on (the check failed).
    bool Permite_Escribir(sqlite3_stmt* stmt, std::string& error);
    bool Existe_Tabla(const std::string& tabla);
    // The column names of a table, in their order.
    std::vector<std::string> Columnas_Tabla(const std::string& tabla);
    // BEGIN IMMEDIATE at the outer level; nested calls only count.
    bool Inicia_Transaccion(std::string& error);
    bool Confirma(std::string& error);
    void Anula();
    bool En_Transaccion() const { return nivel_ > 0; }
    int64_t Ultimo_Id() const;
    // Rows the last statement changed.
    int Cambios() const;
    std::string Mensaje() const;
    sqlite3* Db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    // Runs one statement to its end; false with SQLite's text.
    bool Ejecuta_Una(sqlite3_stmt* stmt, std::string& error);

    int nivel_ = 0;
    bool anulada_ = false;
    // The check before the first write: asked for, passed, or failed with its reason.
    bool comprobar_ = false, comprobada_ = false;
    std::string danyada_;
};

} // namespace platform
