#pragma once
// Files that hold a secret of the user (private keys): read only while no other user
// may read them, and made with mode 0600 so that they never are readable by others,
// not even for a moment.

#include <string>
#include <string_view>

namespace platform {

enum class TLecturaPrivada {
    Leido,     // contents holds the file
    No_Existe, // there is no such file
    Rechazado, // the file exists but cannot be used; error says why
};

// Largest private file read (a key is a few kilobytes).
constexpr size_t Max_Archivo_Privado = 1 << 16;

// Reads the whole file; refuses a file that group or others may read, one that is
// not a regular file, and one larger than Max_Archivo_Privado.
TLecturaPrivada Lee_Archivo_Privado(const std::string& path, std::string& contents, std::string& error);

// Makes the file with mode 0600 and the contents, written whole before the name
// appears. False when the file exists already (existe set) or cannot be made (error).
bool Crea_Archivo_Privado(const std::string& path, std::string_view contents, bool& existe, std::string& error);

// A file of the user's settings: made empty with mode 0600 when it is missing; one of
// this user that group or others may reach is narrowed to 0600.
void Asegura_Archivo_Privado(const std::string& path);

} // namespace platform
