#pragma once
// Test helper: small NTv2 grid files built in memory. Each sub-grid has bounds in
// seconds (longitude positive west) and shifts that grow linearly with row and column.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct TSubrejillaPrueba {
    const char* nombre;
    double sur, norte, este, oeste, inc;
    float desp_lat, desp_lon; // shift at the first node, seconds
    float paso = 0.0f;        // added per row (latitude) and per column (longitude)
    int32_t nodos = -1;       // -1: rows x columns
};

class TNtv2Prueba {
public:
    void Registro(const char* nombre, const void* valor)
    {
        char r[16];
        std::memset(r, ' ', 8);
        std::memcpy(r, nombre, std::strlen(nombre));
        std::memcpy(r + 8, valor, 8);
        datos.append(r, 16);
    }
    void Entero(const char* nombre, int32_t v)
    {
        uint8_t b[8] = {};
        std::memcpy(b, &v, 4);
        Registro(nombre, b);
    }
    void Real(const char* nombre, double v) { Registro(nombre, &v); }
    void Texto(const char* nombre, const char* t)
    {
        char b[8];
        std::memset(b, ' ', 8);
        std::memcpy(b, t, std::strlen(t));
        Registro(nombre, b);
    }
    void Cabecera(int32_t num_file, const char* desde = "ALPHA", const char* hasta = "WGS84",
                  const char* tipo = "SECONDS")
    {
        Entero("NUM_OREC", 11);
        Entero("NUM_SREC", 11);
        Entero("NUM_FILE", num_file);
        Texto("GS_TYPE", tipo);
        Texto("VERSION", "NTv2.0");
        Texto("SYSTEM_F", desde);
        Texto("SYSTEM_T", hasta);
        Real("MAJOR_F", 6378137);
        Real("MINOR_F", 6356752.314);
        Real("MAJOR_T", 6378137);
        Real("MINOR_T", 6356752.314);
    }
    void Subrejilla(const TSubrejillaPrueba& s)
    {
        // A step that is not positive gives one node (the reader must refuse the step).
        const bool paso_valido = s.inc > 0;
        int filas = paso_valido ? int((s.norte - s.sur) / s.inc + 1.1) : 1,
            columnas = paso_valido ? int((s.oeste - s.este) / s.inc + 1.1) : 1;
        Texto("SUB_NAME", s.nombre);
        Texto("PARENT", "NONE");
        Texto("CREATED", "");
        Texto("UPDATED", "");
        Real("S_LAT", s.sur);
        Real("N_LAT", s.norte);
        Real("E_LONG", s.este);
        Real("W_LONG", s.oeste);
        Real("LAT_INC", s.inc);
        Real("LONG_INC", s.inc);
        Entero("GS_COUNT", s.nodos < 0 ? filas * columnas : s.nodos);
        for (int r = 0; r < filas; r++)
            for (int c = 0; c < columnas; c++) {
                float n[4] = {s.desp_lat + s.paso * r, s.desp_lon + s.paso * c, 0.01f, 0.01f};
                datos.append(reinterpret_cast<const char*>(n), 16);
            }
    }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(datos.data()); }
    std::string datos;
};
