#pragma once
// The map catalogue's table as the server ships it, for the tests: made in an
// SQLite file with the rows of the SQL statements given.

#include "platform/db/Sqlite_db.h"

#include <gtest/gtest.h>

#include <string>

inline void Crea_Tabla_Mapas(const std::string& ruta, const std::string& filas)
{
    platform::TBaseSqlite db;
    std::string e;
    ASSERT_TRUE(db.Abre(ruta, true, e)) << e;
    ASSERT_TRUE(db.Ejecuta("CREATE TABLE Mapas (IdMapa INTEGER PRIMARY KEY, Tipo INTEGER, Nombre TEXT, Escala REAL,"
                           " Descripcion TEXT, Precio TEXT, URL TEXT, URLprivate TEXT, URLicon TEXT, URLexample TEXT,"
                           " DLLDownload TEXT, DLLDownloadVersion INTEGER, DLLDownloadParam TEXT, DLLMap TEXT,"
                           " DLLMapVersion INTEGER, Proto INTEGER, VersionZarvo INTEGER, Lat1 REAL, Lon1 REAL,"
                           " Lat2 REAL, Lon2 REAL, LocalName TEXT);" + filas,
                           e))
        << e;
}
