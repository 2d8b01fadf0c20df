/*
 * Summarises the machine's power supplies from a folder with one subfolder per supply, each
 * described by small text files. Each supply's type decides what is read next: the online flag of
 * a mains or USB supply, or the charge of a battery.
 */
#include "platform/system/Estado_bateria.h"

#include <filesystem>
#include <fstream>

namespace platform {

namespace {

// A missing or unreadable file gives an empty line, which callers treat as no value.
std::string Lee_Linea(const std::filesystem::path& fichero)
{
    std::ifstream f(fichero);
    std::string linea;
    std::getline(f, linea);
    return linea;
}

bool Lee_Entero(const std::filesystem::path& fichero, long& valor)
{
    const std::string texto = Lee_Linea(fichero);
    if (texto.empty()) return false;
    try {
        size_t fin = 0;
        valor = std::stol(texto, &fin);
        // The whole line must be a number: "85" passes, "85%" stops at 2 of 3 characters and
        // fails. stol throws on text without digits or out of range.
        return fin == texto.size();
    } catch (...) {
        return false;
    }
}

} // namespace

Estado_Energia Lee_Estado_Energia(const std::string& carpeta)
{
    Estado_Energia estado;
    std::error_code ec;
    long suma = 0;
    int baterias = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta, ec)) {
        const std::filesystem::path& p = entrada.path();
        const std::string tipo = Lee_Linea(p / "type");
        long valor = 0;
        if (tipo == "Mains" || tipo == "USB") {
            if (Lee_Entero(p / "online", valor) && valor == 1) estado.en_red = true;
        } else if (tipo == "Battery") {
            // Batteries of devices (a mouse, a headset) are not the machine's.
            if (Lee_Linea(p / "scope") == "Device") continue;
            // A battery without a usable charge enters neither sum nor count, so it does not lower
            // the average.
            if (Lee_Entero(p / "capacity", valor) && valor >= 0 && valor <= 100) {
                suma += valor;
                baterias++;
            }
        }
    }
    // Guards the division. Charges of 80 and 45 give 125 / 2 = 62, rounded down.
    if (baterias > 0) {
        estado.conocido = true;
        estado.porcentaje = int(suma / baterias);
    }
    return estado;
}

} // namespace platform
