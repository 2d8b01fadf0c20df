#pragma once
// The reader of 3DS meshes: the chunk tree of a 3D Studio file, of which it keeps
// the triangle meshes (vertices, faces, texture coordinates, local axes), the
// materials' names and diffuse colours and the faces each material colours. Lights,
// cameras, key frames, material textures and smoothing groups are skipped. Every
// chunk must lie inside its parent, every index inside its array and every number
// be one within range, and the scene must hold a face; the first fault ends the load.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFicheroULX;

struct TCara3DS {
    uint16_t a = 0, b = 0, c = 0, flags = 0;
    int32_t color = 0xFFFFFF;
};

struct TMalla3DS {
    std::vector<TCara3DS> caras;
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<float, 2>> mapa;
    bool con_ejes = false;
    std::array<float, 12> ejes{};
    std::string nombre;
};

struct TEscena3DS {
    std::vector<TMalla3DS> mallas;
};

// The scene of the open file from its start; null with the reason when the file
// does not begin with the main chunk or any read fails.
std::unique_ptr<TEscena3DS> Lee_3DS(TFicheroULX& f, std::string& error);
