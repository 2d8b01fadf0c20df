#pragma once
// Little-endian reading and writing of the fields of the binary coordinate files
// (datum files, NTv2 grids) over bytes held in memory: every read is checked against
// the end of the data, so a short or damaged file is seen instead of read past.

#include <cstdint>
#include <string>
#include <vector>

class DString;

class TLectorBytes {
public:
    TLectorBytes(const uint8_t* datos, size_t tamanyo) : datos_(datos), tamanyo_(tamanyo) {}
    explicit TLectorBytes(const std::vector<uint8_t>& datos) : TLectorBytes(datos.data(), datos.size()) {}

    bool Lee_Int32(int32_t& v);
    bool Lee_Float(float& v);
    bool Lee_Double(double& v);
    // The binary string form: 16-bit length n, n characters, a zero byte.
    bool Lee_Cadena(DString& t);
    // n raw characters (for fixed-width names).
    bool Lee_Texto_Fijo(std::string& t, size_t n);
    bool Salta(size_t n);

    size_t Posicion() const { return pos_; }
    size_t Restantes() const { return tamanyo_ - pos_; }

private:
    bool Lee_Bytes(void* destino, size_t n);
    const uint8_t* datos_;
    size_t tamanyo_;
    size_t pos_ = 0;
};

class TEscritorBytes {
public:
    void Escribe_Int32(int32_t v);
    void Escribe_Double(double v);
    void Escribe_Cadena(const char* t);
    const std::string& Datos() const { return datos_; }

private:
    void Escribe_Bytes(const void* origen, size_t n);
    std::string datos_;
};

// Reads a whole file; false with "Error opening " and the file's name part.
bool Lee_Fichero_Bytes(const std::string& ruta, std::vector<uint8_t>& datos, DString& error);
// The characters after the last '/' or '\'.
std::string Nombre_Fichero(const std::string& ruta);
