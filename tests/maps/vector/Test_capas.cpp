// Layer trees, their text and binary forms, the global layers and the polyline set.

#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "maps/vector/Polilineas.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Texto(const TCapasPolilineas& capas)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    capas.Escribe_Texto(f, 0);
    int32_t n = 0;
    std::unique_ptr<char[]> d(f.Extrae_Datos(n));
    return std::string(d.get(), n);
}

bool Lee_Texto(const std::string& s, TCapasPolilineas& capas, DString& error)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, s.data(), int32_t(s.size()));
    return capas.Lee_Texto(f, DString(), error);
}

std::string Binario(const TCapasPolilineas& capas, int v)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    capas.Escribe_Binario(f, v);
    int32_t n = 0;
    std::unique_ptr<char[]> d(f.Extrae_Datos(n));
    return std::string(d.get(), n);
}

bool Lee_Binario(const std::string& s, TCapasPolilineas& capas, DString& error)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, s.data(), int32_t(s.size()));
    return capas.Lee_Binario(f, error, DString());
}

// Layers nested `n` deep in the text form.
std::string Anidadas(int n)
{
    std::string s;
    for (int i = 0; i < n; i++) s += "<Layers>\r\nLayer0=" + std::to_string(i + 1) + ",L\r\n";
    for (int i = 0; i < n; i++) s += "</Layers>\r\n";
    return s;
}

} // namespace

TEST(Capas, LineaDeTexto)
{
    TCapasPolilineas capas(nullptr, false);
    TCapaPolilineas& c = capas.Anyade_Capa_Id(3000);
    c.nombre = "Roads, main";
    c.atributos.estilo_relleno = -1;
    EXPECT_EQ(Texto(capas),
              "<Layers>\r\n  Layer0=3000,Roads\xAC main,4294967295,4294967295,1,0.0000,-1.0000,-1,1,"
              "0.0000,0.0000,,0,0,0.0000,-1,1,0,1,FFFFFFFFFFFFFFFF,0\r\n</Layers>\r\n");
    // Line breaks and the comment mark of names and icon names become blanks.
    c.nombre = "A\r\nB;C";
    c.nombre_icono = "x,y";
    TCapasPolilineas vuelta(nullptr, false);
    DString error;
    ASSERT_TRUE(Lee_Texto(Texto(capas), vuelta, error));
    ASSERT_EQ(vuelta.Num(), 1);
    EXPECT_EQ(vuelta.Capa(0).nombre, DString("A  B C"));
    EXPECT_EQ(vuelta.Capa(0).nombre_icono, DString("x y"));
    EXPECT_EQ(vuelta.Capa(0).atributos.color_linea, 0xFFFFFFFFu);
    EXPECT_EQ(vuelta.Capa(0).localizador, ~uint64_t(0));
}

TEST(Capas, LecturaDeTexto)
{
    TCapasPolilineas capas(nullptr, false);
    DString error;
    // No opening line, ten fields, a name with blanks around it.
    ASSERT_TRUE(Lee_Texto("Layer0=7, Rivers ,255,65280,0,50.5,0.5,2,3,4.5\r\n</Layers>\r\n", capas, error));
    ASSERT_EQ(capas.Num(), 1);
    const TCapaPolilineas& c = capas.Capa(0);
    EXPECT_EQ(c.id, 7);
    EXPECT_EQ(c.nombre, DString("Rivers"));
    EXPECT_EQ(c.atributos.color_relleno, 65280u);
    EXPECT_FALSE(c.Tiene_Flag(Flag_Visible));
    EXPECT_DOUBLE_EQ(c.escala_max, 50.5);
    EXPECT_EQ(c.atributos.ancho_pixels, 3);
    EXPECT_DOUBLE_EQ(c.escala_min, 0) << "field 10 needs 12 fields";
    EXPECT_EQ(c.tipo_global, -1);
    // Sub-layers nest; without the closing line the last layer line is still read.
    ASSERT_TRUE(Lee_Texto("<Layers>\r\nLayer0=1,A\r\n<Layers>\r\nLayer0=2,B\r\n</Layers>\r\nLayer1=3,C",
                          capas, error));
    ASSERT_EQ(capas.Num(), 2);
    ASSERT_TRUE(capas.Busca_Capa(2));
    EXPECT_EQ(capas.Capa(1).nombre, DString("C"));
    // Nesting: 32 levels read, 34 fail.
    EXPECT_TRUE(Lee_Texto(Anidadas(32), capas, error)) << error.c_str();
    EXPECT_TRUE(capas.Busca_Capa(32));
    EXPECT_FALSE(Lee_Texto(Anidadas(34), capas, error));
}

TEST(Capas, BloqueBinario)
{
    TCapasPolilineas capas(nullptr, false);
    TCapaPolilineas& a = capas.Anyade_Capa_Id(5);
    a.atributos.ancho_pixels = 200;
    a.relleno_poligono = 300;
    a.tipo_global = 4;
    a.Subcapas().Anyade_Capa_Id(6).nombre = "sub";
    capas.Anyade_Capa_Id(7);
    capas.Pon_Capa_Activa(capas.Busca_Capa(7));
    TCapasPolilineas vuelta(nullptr, false);
    DString error;
    ASSERT_TRUE(Lee_Binario(Binario(capas, 0), vuelta, error));
    EXPECT_EQ(Binario(vuelta, 0), Binario(capas, 0));
    EXPECT_EQ(vuelta.Capa(0).atributos.ancho_pixels, 200) << "read unsigned";
    EXPECT_EQ(vuelta.Capa(0).relleno_poligono, 255) << "written clamped";
    EXPECT_EQ(vuelta.Capa_Activa(false, false), 7);
    ASSERT_TRUE(Lee_Binario(Binario(capas, 9), vuelta, error));
    EXPECT_EQ(vuelta.Capa(0).tipo_global, -1);
    EXPECT_EQ(vuelta.Capa_Activa(false, false), -1);
    EXPECT_FALSE(vuelta.Busca_Capa(6)) << "no sub-layers before version 12";
    // Version 16 is refused; a cut block fails.
    std::string b = Binario(capas, 0);
    EXPECT_FALSE(Lee_Binario(b.substr(0, b.size() - 6), vuelta, error));
    b[0] = 16;
    EXPECT_FALSE(Lee_Binario(b, vuelta, error));
    EXPECT_NE(error.Busca("_c1"), -1);
}

TEST(Capas, BloqueBinarioDemasiadoAnidado)
{
    for (const auto& [niveles, bien] : std::vector<std::pair<int, bool>>{{32, true}, {40, false}}) {
        TCapasPolilineas capas(nullptr, false);
        TCapasPolilineas* nivel = &capas;
        for (int i = 0; i < niveles; i++) nivel = &nivel->Anyade_Capa_Id(i + 1).Subcapas();
        nivel->Anyade_Capa_Id(999);
        TCapasPolilineas vuelta(nullptr, false);
        DString error;
        EXPECT_EQ(Lee_Binario(Binario(capas, 0), vuelta, error), bien) << niveles;
    }
}

TEST(Capas, Busquedas)
{
    TCapasPolilineas capas(nullptr, false);
    EXPECT_EQ(capas.Capa_Activa(true, false), 0);
    capas.Anyade_Capa_Id(1).Subcapas().Anyade_Capa_Id(2);
    capas.Anyade_Capa_Id(4);
    capas.Pon_Capa_Activa(capas.Busca_Capa(4));
    EXPECT_EQ(capas.Capa_Activa(false, true), 4);
    EXPECT_EQ(capas.Id_Libre(), 3);
    DString nombre;
    capas.Capa(1).Retorna_Nombre(nombre);
    EXPECT_TRUE(nombre.Es_Vacia()) << "id 4 has no default name";
}

TEST(Capas, GlobalesLeenElTextoSiElBinarioFalla)
{
    const std::filesystem::path carpeta(Retorna_Directorio_Usuario().c_str());
    std::ofstream(carpeta / "global_layers.blay") << "not a layer block";
    std::ofstream(carpeta / "global_layers.vlay") << "<Layers>\r\nLayer0=42,Global\r\n</Layers>\r\n";
    TCapasPolilineasGlobal g;
    EXPECT_TRUE(g.Carga());
    EXPECT_TRUE(g.cargada);
    ASSERT_TRUE(g.Busca_Capa(42));
    std::filesystem::remove(carpeta / "global_layers.blay");
    std::filesystem::remove(carpeta / "global_layers.vlay");
}

TEST(CjtoPolilineas, CapasYStream)
{
    TCjtoPolilineasCoords cjto;
    for (int capa : {3, 3, 4}) {
        auto* p = new TPolilineaCoords();
        p->tipo = Polilinea_Linea;
        p->id_capa = capa;
        p->puntos.Nuevo() = TPuntoCoord(1, 2);
        p->puntos.Nuevo() = TPuntoCoord(3, float(capa));
        cjto.Anyade_Polilinea(p);
    }
    cjto.Asigna_Capas();
    ASSERT_EQ(cjto.capas.Num(), 2);
    EXPECT_EQ(cjto.capas.Capa(0).nombre, DString("Layer-3"));
    EXPECT_EQ(cjto.capas.Capa(0).num_elementos, 2);
    EXPECT_EQ(cjto.capas.Capa(1).num_elementos, 1);
    EXPECT_EQ(cjto.Polilinea(2).Retorna_Padre(), static_cast<TElementoGPS*>(&cjto));
    EXPECT_FLOAT_EQ(cjto.extremos.lat_max, 4);

    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    DString error;
    ASSERT_TRUE(cjto.Graba_Stream_Capa(f, 3, error, nullptr));
    int32_t n = 0;
    std::unique_ptr<char[]> d(f.Extrae_Datos(n));
    TFicheroULXdatos g(FITX_ULX_LECTURA | FITX_ULX_BINARIO, d.get(), n);
    TCjtoPolilineasCoords leido;
    ASSERT_TRUE(leido.Lee_Stream_Cjto(g, error)) << error.c_str();
    EXPECT_EQ(leido.Num_Polilineas(), 2) << "the layer filter";
    EXPECT_EQ(leido.capas.Num(), 2) << "the whole layer block";
    // A count beyond the bytes left fails before reserving.
    std::string s(d.get(), n);
    const std::string bloque = [&] {
        TFicheroULXdatos b(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        cjto.capas.Escribe_Binario(b, 0);
        int32_t m = 0;
        std::unique_ptr<char[]> x(b.Extrae_Datos(m));
        return std::string(x.get(), m);
    }();
    s[4 + bloque.size() + 3] = 0x40;
    TFicheroULXdatos h(FITX_ULX_LECTURA | FITX_ULX_BINARIO, s.data(), int32_t(s.size()));
    EXPECT_FALSE(leido.Lee_Stream_Cjto(h, error));
}
