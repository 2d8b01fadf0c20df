// The 3DS reader on chunk trees built here: meshes, materials and their faces, and
// the faults that must end a load.
#include "Visor_prueba.h"

#include "base/Fichero_ulx.h"
#include "view3d/Elementos_3d.h"
#include "view3d/Objetos_3d.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace {

namespace fs = std::filesystem;

using Bytes = std::string;

Bytes U16(int v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF)};
}

Bytes U32(uint32_t v)
{
    return U16(int(v & 0xFFFF)) + U16(int(v >> 16));
}

Bytes F32(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return U32(u);
}

Bytes Trozo(int id, const Bytes& datos)
{
    return U16(id) + U32(uint32_t(6 + datos.size())) + datos;
}

Bytes Texto(const std::string& t)
{
    return t + '\0';
}

// A mesh of the given vertices and faces, with the face-material lists inside its
// face list.
Bytes Malla(const std::string& nombre, const std::vector<std::array<float, 3>>& v,
            const std::vector<std::array<int, 3>>& caras, const Bytes& materiales = "")
{
    Bytes vs = U16(int(v.size()));
    for (const auto& p : v) vs += F32(p[0]) + F32(p[1]) + F32(p[2]);
    Bytes cs = U16(int(caras.size()));
    for (const auto& c : caras) cs += U16(c[0]) + U16(c[1]) + U16(c[2]) + U16(0);
    return Trozo(0x4000, Texto(nombre) + Trozo(0x4100, Trozo(0x4110, vs) + Trozo(0x4120, cs + materiales)));
}

Bytes Caras_Material(const std::string& nombre, const std::vector<int>& caras)
{
    Bytes d = Texto(nombre) + U16(int(caras.size()));
    for (int c : caras) d += U16(c);
    return Trozo(0x4130, d);
}

Bytes Material(const std::string& nombre, int r, int g, int b, int tipo = 0x0011)
{
    const Bytes color = tipo == 0x0011 ? Trozo(0x0011, {char(r), char(g), char(b)}) : Trozo(0x0010, F32(1) + F32(0) + F32(0));
    return Trozo(0xAFFF, (nombre.empty() ? Bytes() : Trozo(0xA000, Texto(nombre))) + Trozo(0xA020, color));
}

Bytes Fichero(const Bytes& editor)
{
    return Trozo(0x4D4D, Trozo(0x0002, U32(3)) + Trozo(0x3D3D, editor));
}

const std::vector<std::array<float, 3>> Tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const std::vector<std::array<int, 3>> Una = {{0, 1, 2}};

// A model holding one quad, so that a failed load shows that it empties the model.
bool Lee_Texto_Quad(TObjeto3D& o)
{
    const std::string t = "QUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]";
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, t.data(), int32_t(t.size()));
    DString mensaje;
    return o.Lee_3DI(f, mensaje) && o.Num_Elementos() == 1;
}

bool Abre(const Bytes& b, TObjeto3D& o, DString& mensaje)
{
    const fs::path f = fs::temp_directory_path() / ("zarvo_3ds_" + std::to_string(::getpid()) + ".3ds");
    std::ofstream(f, std::ios::binary) << b;
    const bool r = o.Abre(f.c_str(), mensaje);
    fs::remove(f);
    return r;
}

TEST(Lector3DS, MallasYMateriales)
{
    const Bytes materiales = Material("rojo", 200, 10, 20) + Material("flotante", 0, 0, 0, 0x0010) +
                             Material("", 1, 2, 3);
    const std::vector<std::array<int, 3>> dos = {{0, 1, 2}, {2, 1, 0}};
    const Bytes f = Fichero(materiales +
                            Malla("primera", Tri, dos,
                                  Caras_Material("rojo", {1}) + Caras_Material("flotante", {0}) +
                                      Caras_Material("nadie", {0})) +
                            Malla("segunda", {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}}, Una));
    TObjeto3D o;
    DString mensaje;
    ASSERT_TRUE(Abre(f, o, mensaje)) << mensaje.c_str();
    ASSERT_EQ(o.Num_Elementos(), 3);
    // A coloured material colours its faces; a float colour, an unnamed material or
    // a name no material has leave them white.
    EXPECT_EQ(o.Elemento(0)->color.color, 0xFFFFFFu);
    EXPECT_EQ(o.Elemento(1)->color.color, uint32_t(200 + 10 * 256 + 20 * 65536));
    EXPECT_EQ(o.Elemento(2)->color.color, 0xFFFFFFu);
    // The meshes in file order, the first mesh's faces first.
    EXPECT_EQ(o.Elemento(2)->puntos[0].x, 5);
    EXPECT_EQ(o.Elemento(1)->puntos[0].y, 1);
    // A 3DS model is turned a quarter turn clockwise: x becomes -y.
    EXPECT_NEAR(o.giro_modelo, -std::numbers::pi / 2, 1e-12);
    const vector3D q = o.Punto_Modelo({1, 0, 0});
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, -1, 1e-12);
    EXPECT_TRUE(o.Fichero().Es_Vacia());
    EXPECT_EQ(o.Icono(), nullptr);
}

TEST(Lector3DS, FallosQueTerminanLaCarga)
{
    const Bytes bueno = Fichero(Malla("t", Tri, Una));
    Bytes corto = Fichero(Malla("t", Tri, Una));
    corto.resize(corto.size() - 20);
    Bytes largo = bueno;
    largo.replace(2, 4, U32(uint32_t(bueno.size() + 100)));
    Bytes dos = bueno;
    dos.replace(8, 4, U32(2));
    const struct {
        const char* que;
        Bytes datos;
    } casos[] = {
        {"not 4D 4D", "MN" + bueno.substr(2)},
        {"cut inside the vertex list", corto},
        {"main chunk longer than the file", largo},
        {"chunk of length 2", dos},
        {"face index 65535 in a 3-vertex mesh", Fichero(Malla("t", Tri, {{0, 1, 65535}}))},
        {"material face beyond the faces", Fichero(Material("m", 1, 2, 3) + Malla("t", Tri, Una, Caras_Material("m", {7})))},
        {"empty file", ""},
        // Vertices that are no numbers give a model without bounds.
        {"infinite vertex", Fichero(Malla("t", {{0, 0, 0}, {INFINITY, 0, 0}, {0, 1, 0}}, Una))},
        {"NaN vertex", Fichero(Malla("t", {{0, 0, NAN}, {1, 0, 0}, {0, 1, 0}}, Una))},
        {"huge vertex", Fichero(Malla("t", {{0, 0, 0}, {1, 3e38f, 0}, {0, 1, 0}}, Una))},
        // Damaged chunks that leave no face leave no model.
        {"an editor without objects", Fichero(Material("m", 1, 2, 3))},
        {"a mesh of vertices alone", Fichero(Trozo(0x4000, Texto("t") + Trozo(0x4100, Trozo(0x4110, U16(0)))))},
        {"an object chunk made unknown", [&bueno] {
             Bytes b = bueno;
             b.replace(b.find(U16(0x4100)), 2, U16(0x4F00));
             return b;
         }()},
    };
    for (const auto& c : casos) {
        TObjeto3D o;
        DString mensaje;
        ASSERT_TRUE(Lee_Texto_Quad(o)) << c.que;
        EXPECT_FALSE(Abre(c.datos, o, mensaje)) << c.que;
        EXPECT_EQ(o.Num_Elementos(), 0) << c.que;
        EXPECT_FALSE(mensaje.Es_Vacia()) << c.que;
    }
    TObjeto3D o;
    DString mensaje;
    EXPECT_TRUE(Abre(bueno, o, mensaje));
}

} // namespace
