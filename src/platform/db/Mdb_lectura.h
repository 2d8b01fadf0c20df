#pragma once
// Reading the tables of an old Jet/ACE database file (MDB) through mdbtools' libmdb:
// every row of a table as typed values. The file is only read, never changed.

#include "platform/db/Sqlite_db.h"

#include <string>
#include <vector>

namespace platform {

struct TTablaMdb {
    std::vector<std::string> columnas;
    std::vector<std::vector<TValorDB>> filas;
};

// Texts come as UTF-8; memo columns named in `memos_1252` are given back as the
// Windows-1252 bytes they held. False with the reason when the file or the table
// cannot be read.
bool Lee_Tabla_Mdb(const std::string& ruta, const std::string& tabla, const std::vector<std::string>& memos_1252,
                   TTablaMdb& resultado, std::string& error);

// UTF-8 text to Windows-1252 bytes; code points without a byte there become "?".
std::string UTF8_a_1252(const std::string& texto);

} // namespace platform
