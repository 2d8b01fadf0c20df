/*
 * Lays out a dBase table in memory from lists of fields and records, and stores or loads whole
 * files in a test folder. The layout is returned as a string, so a test can alter bytes before
 * Escribe_Fichero saves them. That function returns the full path, which Lee_Fichero can take to
 * read the file back.
 */
#pragma once
// Small dBase tables made byte by byte for the tests: fields, records and the header
// quirks a test needs (version byte, stored header length, padding).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct TCampoPrueba {
    std::string nombre;
    char tipo;
    int longitud;
    int decimales = 0;
};

struct TTablaPrueba {
    std::vector<TCampoPrueba> campos;
    std::vector<std::vector<std::string>> registros;
    uint8_t version = 3;
    int relleno_cabecera = 0;   // bytes reserved after the terminator
    int cabecera_guardada = -1; // -1: the real length

    std::string Bytes() const
    {
        // Starts at 1 for the mark byte ahead of each record: fields of 10 and 5 give 16.
        int long_registro = 1;
        for (const auto& c : campos) long_registro += c.longitud;
        const int cabecera = 32 + 32 * int(campos.size()) + 1 + relleno_cabecera;
        // Changes only the stored number; the bytes still follow the real length.
        const int guardada = cabecera_guardada < 0 ? cabecera : cabecera_guardada;
        std::string b(32, '\0');
        b[0] = char(version);
        const uint32_t n = uint32_t(registros.size());
        // Low byte first on any machine: 300 records give 44, 1, 0, 0.
        for (int i = 0; i < 4; i++) b[size_t(4 + i)] = char(n >> (8 * i));
        b[8] = char(guardada), b[9] = char(guardada >> 8);
        b[10] = char(long_registro), b[11] = char(long_registro >> 8);
        for (const auto& c : campos) {
            std::string d(32, '\0');
            // Overwrites in place, keeping zeros after the name, which must end before the type at
            // byte 11.
            d.replace(0, c.nombre.size(), c.nombre);
            d[11] = c.tipo;
            d[16] = char(c.longitud);
            d[17] = char(c.decimales);
            b += d;
        }
        b += '\r';
        b += std::string(size_t(relleno_cabecera), '\0');
        for (const auto& r : registros) {
            b += ' ';
            for (size_t j = 0; j < campos.size(); j++) {
                std::string v = j < r.size() ? r[j] : "";
                // Pads or cuts to the field's width, so every record keeps the stored length.
                v.resize(size_t(campos[j].longitud), ' ');
                b += v;
            }
        }
        b += '\x1a';
        return b;
    }
};

// Inside the test program's settings folder, which its environment removes.
inline std::string Carpeta_Prueba()
{
    const char* home = std::getenv("ZARVOGPS_HOME");
    const auto d =
        std::filesystem::path(home ? home : std::filesystem::temp_directory_path().c_str()) / "tablas";
    std::filesystem::create_directories(d);
    return d.string();
}

inline std::string Escribe_Fichero(const std::string& nombre, const std::string& bytes)
{
    const std::string ruta = Carpeta_Prueba() + "/" + nombre;
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
    return ruta;
}

inline std::string Lee_Fichero(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
