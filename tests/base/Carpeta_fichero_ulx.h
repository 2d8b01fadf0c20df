#pragma once
// A temporary folder for the file tests, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct Carpeta_Temporal {
    std::filesystem::path dir;
    Carpeta_Temporal()
    {
        char tmpl[] = "/tmp/zarvo_fich_XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    ~Carpeta_Temporal() { std::filesystem::remove_all(dir); }
    Carpeta_Temporal(const Carpeta_Temporal&) = delete;
    Carpeta_Temporal& operator=(const Carpeta_Temporal&) = delete;

    std::string Ruta(const std::string& name) const { return (dir / name).string(); }
    // Writes the bytes into a new file of the folder and returns its path.
    std::string Crea(const std::string& name, const std::string& bytes) const
    {
        std::string p = Ruta(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string Lee(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
