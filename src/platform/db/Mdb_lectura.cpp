/*
 * Reads one table of an MDB file into typed values, and converts UTF-8 text to Windows-1252 bytes.
 * Each column is bound to a buffer of its own; a fetch refills the buffers, and they are turned
 * into values before the next fetch overwrites them. Text columns the caller named go through the
 * 1252 conversion and come out as bytes.
 */
#include "platform/db/Mdb_lectura.h"

#include "platform/system/Codepage.h"

#include <algorithm>
#include <mdbtools.h>

namespace platform {
namespace {

// Memos of whole flight files: far above the library's default cut.
constexpr size_t Tamanyo_Enlace = 8u << 20;
// Any other column: texts of at most 255 characters, numbers and dates.
constexpr size_t Tamanyo_Corto = 4096;

// The column type decides how the fetched buffer is parsed; dates fall to the default case and
// stay text. With no content, a text or memo column gives an empty text and other types a null.
TValorDB Valor_Columna(int tipo, const char* texto, int longitud, bool memo_1252)
{
    if (!texto || longitud <= 0) {
        if (tipo == MDB_TEXT || tipo == MDB_MEMO) return TValorDB::De_Texto({});
        return {};
    }
    std::string s(texto, size_t(longitud));
    switch (tipo) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return TValorDB::De_Entero(std::strtoll(s.c_str(), nullptr, 10));
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: return TValorDB::De_Real(std::strtod(s.c_str(), nullptr));
    case MDB_OLE:
    case MDB_BINARY: return TValorDB::De_Bytes(std::move(s));
    default: return memo_1252 ? TValorDB::De_Bytes(UTF8_a_1252(s)) : TValorDB::De_Texto(std::move(s));
    }
}

} // namespace

std::string UTF8_a_1252(const std::string& texto)
{
    // Entry i is the character of byte 0x80 + i, with 0 where the byte has none: U+2019 is entry
    // 18 and becomes 0x92.
    static const char16_t altos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string salida;
    salida.reserve(texto.size());
    for (char16_t c : Multibyte_a_Wide(texto, CodePage_UTF8)) {
        // Here code point and byte are equal: U+00E9 is written as 0xE9. U+0080 to U+009F are left
        // out and end as "?".
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            salida += char(c);
            continue;
        }
        const auto* p = std::find(altos, altos + 32, c);
        salida += p != altos + 32 && c != 0 ? char(0x80 + (p - altos)) : '?';
    }
    return salida;
}

bool Lee_Tabla_Mdb(const std::string& ruta, const std::string& tabla, const std::vector<std::string>& memos_1252,
                   TTablaMdb& resultado, std::string& error)
{
    resultado = {};
    MdbHandle* mdb = mdb_open(ruta.c_str(), MDB_NOFLAGS);
    if (!mdb) {
        error = "not a readable MDB file";
        return false;
    }
    mdb_set_bind_size(mdb, Tamanyo_Enlace);
    // Dates reach the result as text in this form, from year down to second, so sorting the text
    // sorts them by time.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    bool ok = false;
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        error = "the MDB file has no readable catalogue";
    } else if (MdbTableDef* t = mdb_read_table_by_name(mdb, const_cast<gchar*>(tabla.c_str()), MDB_TABLE)) {
        mdb_read_columns(t);
        mdb_rewind_table(t);
        const unsigned n = t->num_cols;
        // libmdb keeps the addresses bound below and writes through them on each fetch, so these
        // vectors must not be resized until the last row is read.
        std::vector<std::vector<char>> enlaces(n);
        std::vector<int> longitudes(n, 0), tipos(n, 0);
        std::vector<bool> memo(n, false);
        for (unsigned i = 0; i < n; i++) {
            auto* c = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
            resultado.columnas.push_back(c->name);
            tipos[i] = c->col_type;
            const bool largo = c->col_type == MDB_MEMO || c->col_type == MDB_OLE;
            enlaces[i].assign((largo ? Tamanyo_Enlace : Tamanyo_Corto) + 1, 0);
            memo[i] = std::find(memos_1252.begin(), memos_1252.end(), c->name) != memos_1252.end();
            // libmdb counts the columns to bind from 1.
            mdb_bind_column(t, int(i) + 1, enlaces[i].data(), &longitudes[i]);
        }
        while (mdb_fetch_row(t)) {
            std::vector<TValorDB> fila;
            for (unsigned i = 0; i < n; i++)
                fila.push_back(Valor_Columna(tipos[i], enlaces[i].data(), longitudes[i], memo[i]));
            resultado.filas.push_back(std::move(fila));
        }
        mdb_free_tabledef(t);
        ok = true;
    } else {
        error = "the MDB file has no table " + tabla;
    }
    mdb_close(mdb);
    return ok;
}

} // namespace platform
