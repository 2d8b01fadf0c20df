// Layer trees, their text and binary forms, the global layers and the polyline set.

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Vector_comandas.h"
#include "base/Ziper.h"
#include "data/Campos.h"
#include "drawing/Bmp_prueba.h"
#include "drawing/Cache_bmp.h"
#include "maps/vector/Polilineas.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Extrae_Datos hands over an array the caller must free, hence unique_ptr<char[]>. The string is
// built from the returned length and not up to a zero byte, which matters for the binary twin
// below.
std::string Texto(const TCapasPolilineas& capas)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    capas.Escribe_Texto(f, 0);
    int32_t n = 0;
    std::unique_ptr<char[]> d(f.Extrae_Datos(n));
    return std::string(d.get(), n);
}

// Reads from memory instead of a file. Reading replaces what the tree held: LecturaDeTexto reuses
// one tree and finds just the layers of the last text.
bool Lee_Texto(const std::string& s, TCapasPolilineas& capas, DString& error)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, s.data(), int32_t(s.size()));
    return capas.Lee_Texto(f, DString(), error);
}

// Here v is the format version to write. With 0 the type, the active layer and the sub-layers
// survive a round trip; with 9 they are lost.
std::string Binario(const TCapasPolilineas& capas, int v)
{
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    capas.Escribe_Binario(f, v);
    int32_t n = 0;
    std::unique_ptr<char[]> d(f.Extrae_Datos(n));
    return std::string(d.get(), n);
}

// As with the text form, the tree's earlier layers are replaced, so a test can read several blocks
// into the same one.
bool Lee_Binario(const std::string& s, TCapasPolilineas& capas, DString& error)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, s.data(), int32_t(s.size()));
    return capas.Lee_Binario(f, error, DString());
}

// Layers nested `n` deep in the text form.
std::string Anidadas(int n)
{
    // Each level has one layer whose id is its depth, so finding id n proves that level n was
    // read. For n = 2 the text opens layer 1, then layer 2 inside it, then closes twice.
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
    // A comma separates fields, so the one in the name has to be written as the byte AC and the
    // line keeps its field count.
    c.nombre = "Roads, main";
    c.atributos.estilo_relleno = -1;
    // The unset colours are written unsigned, 0xFFFFFFFF being 4294967295, while other unset
    // numbers appear as -1.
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
    // Each character is replaced singly, so the line break of two characters leaves two blanks.
    EXPECT_EQ(vuelta.Capa(0).nombre, DString("A  B C"));
    EXPECT_EQ(vuelta.Capa(0).nombre_icono, DString("x y"));
    EXPECT_EQ(vuelta.Capa(0).atributos.color_linea, 0xFFFFFFFFu);
    // Written as sixteen F digits in hexadecimal, which must come back with all 64 bits set.
    EXPECT_EQ(vuelta.Capa(0).localizador, ~uint64_t(0));
}

TEST(Capas, LecturaDeTexto)
{
    TCapasPolilineas capas(nullptr, false);
    DString error;
    // No opening line, ten fields, a name with blanks around it.
    ASSERT_TRUE(Lee_Texto("Layer0=7, Rivers ,255,65280,0,50.5,0.5,2,3,4.5\r\n</Layers>\r\n", capas, error));
    ASSERT_EQ(capas.Num(), 1);
    // Refers into the tree, so it is not to be used after the next read replaces the layers.
    const TCapaPolilineas& c = capas.Capa(0);
    EXPECT_EQ(c.id, 7);
    EXPECT_EQ(c.nombre, DString("Rivers"));
    EXPECT_EQ(c.atributos.color_relleno, 65280u);
    // The fifth field, 0, clears the visible flag.
    EXPECT_FALSE(c.Tiene_Flag(Flag_Visible));
    EXPECT_DOUBLE_EQ(c.escala_max, 50.5);
    EXPECT_EQ(c.atributos.ancho_pixels, 3);
    // Counting from 0, the last field given, 4.5, is field 9, so the lower scale limit keeps its
    // default.
    EXPECT_DOUBLE_EQ(c.escala_min, 0) << "field 10 needs 12 fields";
    EXPECT_EQ(c.tipo_global, -1);
    // Sub-layers nest; without the closing line the last layer line is still read.
    ASSERT_TRUE(Lee_Texto("<Layers>\r\nLayer0=1,A\r\n<Layers>\r\nLayer0=2,B\r\n</Layers>\r\nLayer1=3,C",
                          capas, error));
    // Num counts this level alone, layers 1 and 3, while Busca_Capa also goes down and finds layer
    // 2.
    ASSERT_EQ(capas.Num(), 2);
    ASSERT_TRUE(capas.Busca_Capa(2));
    EXPECT_EQ(capas.Capa(1).nombre, DString("C"));
    // Nesting: 32 levels read, 34 fail.
    EXPECT_TRUE(Lee_Texto(Anidadas(32), capas, error)) << error.c_str();
    EXPECT_TRUE(capas.Busca_Capa(32));
    EXPECT_FALSE(Lee_Texto(Anidadas(34), capas, error));
}

// A layer file as the program writes it, damaged: a line whose scale limit, opacity,
// width or speed is no number or out of range is refused by its line number; a file
// left without layers, an empty one and one of another kind fail.
TEST(Capas, FicheroConValoresImposibles)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::string dir = (std::filesystem::temp_directory_path() / ("zarvo_vlay_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    // Builds a full layer line in which three fields vary: counting from 0, the upper scale limit
    // is field 5, the lower one field 10 and the speed field 14. The layer gets id 3000 + id.
    auto linea = [](int id, const std::string& maximo, const std::string& minimo, const std::string& velocidad) {
        return "  Layer" + std::to_string(id) + "=" + std::to_string(3000 + id) + ",Roads,255,65280,1," + maximo +
               ",-1.0000,-1,1,0.0000," + minimo + ",,0,0," + velocidad + ",-1,1,0,1,FFFFFFFFFFFFFFFF,0\r\n";
    };
    const std::string bien = linea(0, "50.0000", "0.0000", "0.0000");
    struct Caso {
        std::string texto;
        int capas; // -1: the open fails
        std::vector<const char*> avisos;
    } casos[] = {
        {"<Layers>\r\n" + bien + linea(1, "nan", "0", "0") + linea(2, "inf", "0", "0") + linea(3, "1e308", "0", "0") +
             "<Layers>\r\n" + linea(4, "0", "-inf", "0") + "</Layers>\r\n" + linea(5, "0", "0", "nan") +
             linea(6, "1.5", "0.5", "30") + "</Layers>\r\n",
         2,
         {"line 3 refused: a value is no number", "line 4 refused", "line 5 refused", "line 7 refused",
          "line 9 refused"}},
        {"<Layers>\r\n" + linea(1, "nan", "0", "0") + "</Layers>\r\n", -1,
         {"No point of this file could be read; line 2 refused"}},
        {"", -1, {"is empty, cut short or not of its kind"}},
        {"Layer0=7,Rivers\r\n</Layers>\r\n", -1, {"is empty, cut short or not of its kind"}},
    };
    for (const Caso& c : casos) {
        const std::string fichero = dir + "/x.vlay";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // Abre reads it. Binary mode keeps the line ends as given.
        std::ofstream(fichero, std::ios::binary) << c.texto;
        TCapasPolilineas capas(nullptr, false);
        DString error;
        const bool ok = capas.Abre(TStringNomFitx(fichero.c_str()), error, nullptr);
        // An expected count of -1 means that the open must fail.
        EXPECT_EQ(ok, c.capas >= 0) << c.texto << error.c_str();
        if (ok) {
            int n = 0;
            // Counts the top level and one below it, which is as deep as these cases go. The
            // Tiene_Subcapas check comes first because a layer may have no sub-layer tree.
            for (int i = 0; i < capas.Num(); i++) n += 1 + (capas.Capa(i).Tiene_Subcapas() ? capas.Capa(i).subcapas->Num() : 0);
            EXPECT_EQ(n, c.capas) << c.texto;
        }
        // The warnings are fragments looked for inside the message, so its other words may change.
        for (const char* aviso : c.avisos) EXPECT_NE(std::string(error.c_str()).find(aviso), std::string::npos) << error.c_str();
    }
    std::filesystem::remove_all(dir);
}

TEST(Capas, BloqueBinario)
{
    TCapasPolilineas capas(nullptr, false);
    TCapaPolilineas& a = capas.Anyade_Capa_Id(5);
    // Too big for a signed byte: read as signed, 200 would come back as -56.
    a.atributos.ancho_pixels = 200;
    // Beyond one byte: it must be held at 255, where plain truncation would give 300 - 256 = 44.
    a.relleno_poligono = 300;
    a.tipo_global = 4;
    a.Subcapas().Anyade_Capa_Id(6).nombre = "sub";
    capas.Anyade_Capa_Id(7);
    capas.Pon_Capa_Activa(capas.Busca_Capa(7));
    TCapasPolilineas vuelta(nullptr, false);
    DString error;
    ASSERT_TRUE(Lee_Binario(Binario(capas, 0), vuelta, error));
    // Comparing the blocks also covers fields not checked one by one. It holds despite the 300,
    // since 255 is written both times.
    EXPECT_EQ(Binario(vuelta, 0), Binario(capas, 0));
    EXPECT_EQ(vuelta.Capa(0).atributos.ancho_pixels, 200) << "read unsigned";
    EXPECT_EQ(vuelta.Capa(0).relleno_poligono, 255) << "written clamped";
    EXPECT_EQ(vuelta.Capa_Activa(false, false), 7);
    // Same target tree as before, so the type, active layer and sub-layer checked next would show
    // if anything of the first read were left over.
    ASSERT_TRUE(Lee_Binario(Binario(capas, 9), vuelta, error));
    EXPECT_EQ(vuelta.Capa(0).tipo_global, -1);
    EXPECT_EQ(vuelta.Capa_Activa(false, false), -1);
    EXPECT_FALSE(vuelta.Busca_Capa(6)) << "no sub-layers before version 12";
    // Version 16 is refused; a cut block fails.
    std::string b = Binario(capas, 0);
    // The last six bytes are dropped, so the data ends before the block does.
    EXPECT_FALSE(Lee_Binario(b.substr(0, b.size() - 6), vuelta, error));
    // The first byte carries the version. The block is otherwise whole, so the version is what
    // gets it refused.
    b[0] = 16;
    EXPECT_FALSE(Lee_Binario(b, vuelta, error));
    // Busca gives -1 when the text is not found, so the error must contain this mark.
    EXPECT_NE(error.Busca("_c1"), -1);
}

TEST(Capas, BloqueBinarioDemasiadoAnidado)
{
    for (const auto& [niveles, bien] : std::vector<std::pair<int, bool>>{{32, true}, {40, false}}) {
        TCapasPolilineas capas(nullptr, false);
        TCapasPolilineas* nivel = &capas;
        // Subcapas makes the tree of a layer when it has none, so each turn goes one level down.
        for (int i = 0; i < niveles; i++) nivel = &nivel->Anyade_Capa_Id(i + 1).Subcapas();
        // Puts a layer in the innermost tree, so that it holds data: 32 turns give 33 levels of
        // layers, which are read, and 40 give 41, which are refused. The limit belongs to reading,
        // as Binario writes both.
        nivel->Anyade_Capa_Id(999);
        TCapasPolilineas vuelta(nullptr, false);
        DString error;
        EXPECT_EQ(Lee_Binario(Binario(capas, 0), vuelta, error), bien) << niveles;
    }
}

TEST(Capas, Busquedas)
{
    TCapasPolilineas capas(nullptr, false);
    // With the first argument true an empty tree answers 0; with false, as in the binary test, no
    // active layer gives -1.
    EXPECT_EQ(capas.Capa_Activa(true, false), 0);
    capas.Anyade_Capa_Id(1).Subcapas().Anyade_Capa_Id(2);
    capas.Anyade_Capa_Id(4);
    capas.Pon_Capa_Activa(capas.Busca_Capa(4));
    EXPECT_EQ(capas.Capa_Activa(false, true), 4);
    // Ids 1, 2 and 4 are taken, so 3 is the lowest gap. Layer 2 is a sub-layer, so the search must
    // cover the whole tree.
    EXPECT_EQ(capas.Id_Libre(), 3);
    DString nombre;
    capas.Capa(1).Retorna_Nombre(nombre);
    EXPECT_TRUE(nombre.Es_Vacia()) << "id 4 has no default name";
    capas.Anyade_Capa_Id(9000).Retorna_Nombre(nombre);
    EXPECT_EQ(nombre, IdiomaCapas.Texto(18));
    // The check above compares two texts of the same table and would also hold for a filler on
    // both sides; this one rules the filler out.
    EXPECT_NE(nombre, DString("_???_"));
}

TEST(Capas, GlobalesLeenElTextoSiElBinarioFalla)
{
    // The global layers are read from the user folder, so the test puts its files there.
    const std::filesystem::path carpeta(Retorna_Directorio_Usuario().c_str());
    // Damaged on purpose: Carga must go on to the text file and still report success.
    std::ofstream(carpeta / "global_layers.blay") << "not a layer block";
    std::ofstream(carpeta / "global_layers.vlay") << "<Layers>\r\nLayer0=42,Global\r\n</Layers>\r\n";
    TCapasPolilineasGlobal g;
    EXPECT_TRUE(g.Carga());
    EXPECT_TRUE(g.cargada);
    ASSERT_TRUE(g.Busca_Capa(42));
    // Both files are removed so that later tests which load the global layers do not find them.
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
        // The second coordinate is the latitude: its largest value comes from layer 4, which is
        // the lat_max of 4 expected below.
        p->puntos.Nuevo() = TPuntoCoord(3, float(capa));
        cjto.Anyade_Polilinea(p);
    }
    // Makes the layers that the ids ask for and counts their polylines: 3, 3 and 4 give two layers
    // holding 2 and 1.
    cjto.Asigna_Capas();
    ASSERT_EQ(cjto.capas.Num(), 2);
    EXPECT_EQ(cjto.capas.Capa(0).nombre, DString("Layer-3"));
    EXPECT_EQ(cjto.capas.Capa(0).num_elementos, 2);
    EXPECT_EQ(cjto.capas.Capa(1).num_elementos, 1);
    EXPECT_EQ(cjto.Polilinea(2).Retorna_Padre(), static_cast<TElementoGPS*>(&cjto));
    EXPECT_FLOAT_EQ(cjto.extremos.lat_max, 4);

    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    DString error;
    // Filters the polylines by layer 3 but writes the layer block whole, so the reader gets two
    // polylines and two layers.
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
    // Writes the layer block again just to learn its length, which gives the place of the polyline
    // count in the stream.
    const std::string bloque = [&] {
        TFicheroULXdatos b(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        cjto.capas.Escribe_Binario(b, 0);
        int32_t m = 0;
        std::unique_ptr<char[]> x(b.Extrae_Datos(m));
        return std::string(x.get(), m);
    }();
    // The count follows 4 leading bytes and the layer block. Setting its highest byte to 0x40
    // turns 2 into 0x40000002, over a thousand million polylines.
    s[4 + bloque.size() + 3] = 0x40;
    TFicheroULXdatos h(FITX_ULX_LECTURA | FITX_ULX_BINARIO, s.data(), int32_t(s.size()));
    EXPECT_FALSE(leido.Lee_Stream_Cjto(h, error));
}

TEST(Capas, AnyadePorNombre)
{
    TCapasPolilineas capas(nullptr, false);
    capas.Anyade_Capa_Id(1).nombre = "Roads";
    capas.Anyade_Capa_Id(2).Subcapas().Anyade_Capa_Id(4).nombre = "Paths";
    capas.Anyade_Capa_Id(3);
    const uint32_t rojo = 0x0000FF;
    // The name is found on a sub-level, so that layer's id is returned and the limits and colours
    // passed are not used to add another.
    EXPECT_EQ(capas.Anyade_Capa_Nombre("Paths", true, 0, nullptr, nullptr, 0.5f, 77), 4) << "found, not made";
    EXPECT_EQ(capas.Num(), 3);
    // Three layers on this level give id 3 + 1 = 4. Id_Libre, in contrast, also avoids the ids of
    // sub-layers.
    EXPECT_EQ(capas.Anyade_Capa_Nombre("Rivers", false, 50, &rojo, nullptr, 0.5f, -1), 4)
        << "the level's count plus one, though a sub-layer has it";
    ASSERT_EQ(capas.Num(), 4);
    // Taken by position, because id 4 now belongs to two layers and a search by id could give
    // Paths.
    const TCapaPolilineas& nueva = capas.Capa(3);
    EXPECT_EQ(nueva.atributos.color_linea, rojo);
    // A null colour pointer leaves that colour undefined.
    EXPECT_FALSE(TAttrLines::Color_Definido(nueva.atributos.color_relleno));
    EXPECT_FALSE(nueva.Tiene_Flag(Flag_Visible));
    EXPECT_EQ(nueva.escala_max, 50);
}

TEST(Capas, QuitaYEliminaVacias)
{
    TCapasPolilineas capas(nullptr, false);
    // 1: count 0, its only sub-layer empty; 2: count 0, a sub-layer with a polyline.
    capas.Anyade_Capa_Id(1).Subcapas().Anyade_Capa_Id(11);
    capas.Anyade_Capa_Id(2).Subcapas().Anyade_Capa_Id(21).num_elementos = 1;
    capas.Capa(1).subcapas->Anyade_Capa_Id(22);
    capas.Anyade_Capa_Id(3).num_elementos = 2;
    // A layer stays if it or a layer below it has polylines: 1 goes with 11, and 22 goes, while 2
    // stays for the sake of 21.
    capas.Elimina_Vacias();
    Vector<int32_t> ids(10, 10);
    // Lists each layer before its sub-layers, hence 2, 21, 3.
    capas.Lista_Ids(ids);
    ASSERT_EQ(ids.Num(), 3);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], 21);
    EXPECT_EQ(ids[2], 3);

    // Quita_Capa_Nivel looks at its own level only, whereas Quita_Capa, next, also reaches into
    // sub-levels.
    EXPECT_FALSE(capas.Quita_Capa_Nivel(capas.Busca_Capa(21))) << "not on this level";
    EXPECT_TRUE(capas.Quita_Capa(capas.Busca_Capa(21)));
    EXPECT_EQ(capas.Busca_Capa(21), nullptr);
    EXPECT_TRUE(capas.Quita_Capa_Nivel(capas.Busca_Capa(3)));
    EXPECT_EQ(capas.Num(), 1);
}

TEST(Capas, VisibilidadPorEscala)
{
    TCapasPolilineas capas(nullptr, false);
    TCapaPolilineas& c = capas.Anyade_Capa_Id(1);
    TCapaPolilineas& sub = c.Subcapas().Anyade_Capa_Id(2);
    c.escala_max = 50;
    // Both limits are inclusive: with a maximum of 50, 50 shows and 60 does not; with a minimum of
    // 2, 2 shows and 1.9 does not.
    const struct {
        double escala_min, metros_pixel;
        bool visible;
    } casos[] = {{0, 60, false}, {0, 50, true}, {2, 1.9, false}, {2, 2, true}, {2, 0, false}};
    for (const auto& k : casos) {
        c.escala_min = k.escala_min;
        EXPECT_EQ(c.Visible_Escala(k.metros_pixel), k.visible) << k.escala_min << " " << k.metros_pixel;
        // The sub-layer has no limits of its own set, so what hides it here comes from its parent.
        EXPECT_EQ(sub.Visible_Escala(k.metros_pixel), k.visible) << "the sub-layer follows";
    }
    c.escala_min = 0;
    TAttrLines estilo;
    // Starts with a colour other than the layer's, so that the 7 found afterwards must have come
    // from the layer.
    estilo.color_linea = 5;
    c.atributos.color_linea = 7;
    EXPECT_TRUE(capas.Estilo_Capa(10, 1, estilo));
    EXPECT_EQ(estilo.color_linea, 7u);
    EXPECT_FALSE(capas.Estilo_Capa(60, 1, estilo));
    EXPECT_TRUE(capas.Estilo_Capa(60, 2, estilo)) << "only the top level is looked at";
    // An id without a layer counts as visible at whatever scale, so its polylines are not hidden.
    EXPECT_TRUE(capas.Capa_Visible(60, 99));
}

TEST(Capas, CambiarElIdRenumeraLasPolilineasDelConjunto)
{
    TCjtoPolilineasCoords cjto, otro;
    for (int id : {5, 5, 6}) {
        auto* p = new TPolilineaCoords();
        p->id_capa = id;
        cjto.Anyade_Polilinea(p);
    }
    cjto.Asigna_Capas();
    // A second tree with the same id, to show that the change stays within the owning set.
    otro.capas.Anyade_Capa_Id(5);
    TCapaPolilineas& capa = *cjto.capas.Busca_Capa(5);
    EXPECT_EQ(capa.Conjunto_Propietario(), &cjto);
    TValCampo v;
    v.texto = "50";
    v.valor = 50;
    DString error;
    // Field 1101 is the layer id. Polylines refer to their layer by id, so those holding 5 have to
    // be renumbered along with it or they would lose their layer.
    ASSERT_TRUE(capa.Asigna_Val_Campo(1101, v, error));
    EXPECT_EQ(capa.id, 50);
    EXPECT_EQ(cjto.Polilinea(0).id_capa, 50);
    EXPECT_EQ(cjto.Polilinea(1).id_capa, 50);
    EXPECT_EQ(cjto.Polilinea(2).id_capa, 6);
    EXPECT_TRUE(otro.capas.Busca_Capa(5)) << "other trees keep the id";
    EXPECT_FALSE(capa.Asigna_Val_Campo(1115, v, error)) << "the count is not set";
    EXPECT_FALSE(capa.Asigna_Val_Campo(4242, v, error));
}

TEST(Capas, CamposDeLaCapa)
{
    TCapasPolilineas capas(nullptr, false), fijas(nullptr, true);
    TCapaPolilineas& c = capas.Anyade_Capa_Id(3000);
    auto ids = [](TCapaPolilineas& capa) {
        TCampos campos;
        capa.Retorna_Campos(campos);
        std::vector<int> r;
        for (int i = 0; i < campos.Num(); i++) r.push_back(campos[i].id);
        return r;
    };
    // A layer of a tree built with true lists just five fields.
    EXPECT_EQ(ids(fijas.Anyade_Capa_Id(1)), (std::vector<int>{1102, 1101, 1105, 1106, 1112}));
    EXPECT_EQ(ids(c), (std::vector<int>{1102, 1101, 1105, 1117, 1103, 1104, 1106, 1112, 1107, 1108, 1110,
                                        2319, 1111, 1109, 1114, 1115, 1118, 1120, 1121, 1122, 1123, 1124}));
    c.clase_routing = 2;
    // With the routing class above and this sub-layer, fields 1116 and 1119 join the list, once
    // each.
    c.Subcapas().Anyade_Capa_Id(1).num_elementos = 4;
    c.num_elementos = 1;
    const std::vector<int> con_rutas = ids(c);
    EXPECT_EQ(std::count(con_rutas.begin(), con_rutas.end(), 1116), 1);
    EXPECT_EQ(std::count(con_rutas.begin(), con_rutas.end(), 1119), 1);

    TValCampo v;
    ASSERT_TRUE(c.Retorna_Val_Campo_Global(1115, v, true, false));
    // Its own 1 plus the 4 of the sub-layer; num_elementos itself holds only the layer's own
    // count.
    EXPECT_EQ(v.valor, 5) << "its own and its sub-layers' polylines";
    c.atributos.estilo_relleno = 1;
    ASSERT_TRUE(c.Retorna_Val_Campo_Global(1110, v, true, false));
    EXPECT_EQ(v.texto, "bsClear");
    // Returns true with the text for no limit, unlike field 2307 of a polyline, which returns
    // false with the same text.
    ASSERT_TRUE(c.Retorna_Val_Campo_Global(1106, v, true, false));
    EXPECT_EQ(v.texto, IdiomaGPS.Texto(143)) << "no limit";
    // An unknown field returns false but still fills in the text, so callers that show it display
    // the error.
    EXPECT_FALSE(c.Retorna_Val_Campo_Global(4242, v, true, false));
    EXPECT_EQ(v.texto, "Internal Error");
    EXPECT_FALSE(c.Campo_Editable(1115));
    VectorP<TValCampo> clases(10, 10, true);
    ASSERT_TRUE(c.Retorna_Valores_Campo(nullptr, 1114, clases));
    EXPECT_EQ(clases.Num(), 8);
}

TEST(Capas, ImponePropiedadesConservaNombreEId)
{
    TCapasPolilineas capas(nullptr, false);
    TCapaPolilineas& c = capas.Anyade_Capa_Id(1);
    c.nombre = "Parent";
    c.atributos.color_linea = 0x123456;
    c.escala_max = 80;
    // Two levels down, so the test fails if the properties are passed on to direct sub-layers
    // only.
    TCapaPolilineas& nieta = c.Subcapas().Anyade_Capa_Id(2).Subcapas().Anyade_Capa_Id(3);
    nieta.nombre = "Grandchild";
    // Copies style and scale limits downwards, but id, name and the link to the parent must stay
    // each layer's own; copying those would break searches and the tree.
    c.Impone_Propiedades();
    EXPECT_EQ(nieta.atributos.color_linea, 0x123456u);
    EXPECT_EQ(nieta.escala_max, 80);
    EXPECT_EQ(nieta.id, 3);
    EXPECT_EQ(nieta.nombre, "Grandchild");
    EXPECT_EQ(nieta.Capa_Padre()->id, 2);
    EXPECT_TRUE(nieta.Pertenece_A_Capa(1));
    EXPECT_FALSE(c.Pertenece_A_Capa(3));
    // Climbs to the outermost tree and does not stop at the sub-layer tree that holds the layer.
    EXPECT_EQ(TCapasPolilineas::Raiz(&nieta), &capas);
}

TEST(Capas, MenusDeCapaYArbol)
{
    auto ids = [](TElementoGPS& e) {
        TVectorComandas comandas;
        // Commands are compared in menu order, so a moved entry fails as well.
        EXPECT_TRUE(e.Anyade_Comandas_Menu(comandas, 0));
        std::vector<int> r;
        for (int i = 0; i < comandas.Num(); i++) r.push_back(comandas[i].Comanda);
        return r;
    };
    TCapasPolilineas capas(nullptr, false), fijas(nullptr, true);
    TCapaPolilineas& c = capas.Anyade_Capa_Id(1);
    EXPECT_EQ(ids(c), (std::vector<int>{151, 372, 369, 379, 384, 1649, 382, 366}));
    c.Subcapas().Anyade_Capa_Id(2);
    // Having sub-layers adds 381 and 383, right after 384.
    EXPECT_EQ(ids(c), (std::vector<int>{151, 372, 369, 379, 384, 381, 383, 1649, 382, 366}));
    // In a fixed tree the layer menu lacks 372.
    EXPECT_EQ(ids(fijas.Anyade_Capa_Id(3)), (std::vector<int>{151, 369, 379, 384, 1649, 382, 366}));
    EXPECT_EQ(ids(capas), (std::vector<int>{366, 371, 376, 378, 370, 377}));
    EXPECT_EQ(c.Comandas_Extra(), 5);
    EXPECT_EQ(fijas.Capa(0).Comandas_Extra(), 0);
}

TEST(Capas, MoverYSoltarCapas)
{
    TCapasPolilineas capas(nullptr, false), fijas(nullptr, true);
    for (int id : {1, 2, 3}) capas.Anyade_Capa_Id(id);
    // A null child moves nothing: it asks whether the tree allows moving at all.
    EXPECT_TRUE(capas.Mueve_Hijo(nullptr, 0)) << "more than one layer";
    // Moves the first layer two places, leaving the order 2, 3, 1.
    EXPECT_TRUE(capas.Mueve_Hijo(&capas.Capa(0), 2));
    EXPECT_EQ(capas.Capa(2).id, 1);
    // The first layer cannot go further up.
    EXPECT_FALSE(capas.Mueve_Hijo(&capas.Capa(0), -1));
    EXPECT_FALSE(fijas.Mueve_Hijo(nullptr, 0));

    // A layer dropped on a layer becomes its sub-layer; never under itself.
    TCapaPolilineas& destino = capas.Capa(0);
    // After the move above, destino is layer 2 and movida layer 3. The pointer stays good through
    // the drop because the layer itself changes parent and is not copied.
    TCapaPolilineas* movida = &capas.Capa(1);
    DString error;
    EXPECT_TRUE(capas.Capa(0).Admite_Soltar(movida, false) == false) << "no vector map above either";
    ASSERT_TRUE(destino.Anyade_Elemento(movida, 0, error));
    EXPECT_EQ(capas.Num(), 2);
    EXPECT_EQ(movida->Capa_Padre(), &destino);
    // Movida is now under destino, so taking destino in would close a loop that searches through
    // the tree could never leave.
    EXPECT_FALSE(movida->Anyade_Elemento(&destino, 0, error)) << "a cycle";
    EXPECT_TRUE(capas.Contiene(movida));
    EXPECT_FALSE(fijas.Admite_Soltar(movida, true));
    EXPECT_FALSE(fijas.Anyade_Capa_Id(9).Admite_Soltar(movida, true));

    // A sub-layer tree dropped on a tree gives up its layers; its layer drops it.
    TCapasPolilineas* sub = destino.subcapas.get();
    EXPECT_FALSE(sub->Anyade_Elemento(&capas, 0, error)) << "a tree never goes under itself";
    ASSERT_TRUE(capas.Anyade_Elemento(sub, 0, error));
    EXPECT_EQ(destino.subcapas, nullptr);
    // Layers 2 and 1 were left on this level, and layer 3 comes back up as the last.
    ASSERT_EQ(capas.Num(), 3);
    EXPECT_EQ(capas.Capa(2).Retorna_Padre(), &capas);
    // The tree of a set stays with it, empty.
    TCjtoPolilineasCoords cjto;
    cjto.capas.Anyade_Capa_Id(40);
    // This tree is a member of the set, so the drop may only empty it and never delete it.
    ASSERT_TRUE(capas.Anyade_Elemento(&cjto.capas, 0, error));
    EXPECT_EQ(cjto.capas.Num(), 0);
    EXPECT_EQ(capas.Num(), 4);
    // The program's global tree gives up its layers and lives on.
    Capas_Globales().Anyade_Capa_Id(41);
    ASSERT_TRUE(capas.Anyade_Elemento(&Capas_Globales(), 0, error));
    EXPECT_EQ(Capas_Globales().Num(), 0);
    EXPECT_TRUE(capas.Busca_Capa(41));
}

TEST(Capas, SoltarUnTrackEnUnaCapaDelConjunto)
{
    TCjtoPolilineasCoords cjto;
    TCapaPolilineas& capa = cjto.capas.Anyade_Capa_Id(7);
    // Made with new because a successful drop deletes the track; a local object would be destroyed
    // twice.
    auto* track = new TVolGPS(nullptr);
    for (int i = 0; i < 5; i++) {
        TPuntVol& p = track->Puntos.Nuevo();
        p.Pon_Padre(track);
        p.Posicion = TPuntoCoord(float(1 + 0.1 * i), 2.0f);
    }
    // Splits the track in two segments, which the drop must turn into two polylines.
    track->Parte_Tramo(3);
    // Read after the split and before the drop, since the track no longer exists afterwards.
    const int puntos = track->Puntos.Num();
    EXPECT_TRUE(capa.Admite_Soltar(track, true));
    EXPECT_FALSE(capa.Admite_Soltar(track, false));
    DString error;
    ASSERT_TRUE(capa.Anyade_Elemento(track, 0, error)); // deletes the track
    ASSERT_EQ(cjto.Num_Polilineas(), 2) << "one polyline a segment";
    EXPECT_EQ(cjto.Polilinea(0).id_capa, 7);
    EXPECT_EQ(cjto.Polilinea(1).id_capa, 7);
    // No point may be lost or doubled at the cut between the segments.
    EXPECT_EQ(cjto.Polilinea(0).puntos.Num() + cjto.Polilinea(1).puntos.Num(), puntos);
}

TEST(Capas, LeerLasCapasDeUnMapaCargaLasGlobales)
{
    const std::filesystem::path carpeta(Retorna_Directorio_Usuario().c_str());
    std::ofstream(carpeta / "global_layers.vlay") << "<Layers>\r\nLayer0=43,Global\r\n</Layers>\r\n";
    TCapasPolilineas capas(nullptr, false);
    DString error;
    const std::string texto = "<Layers>\r\nLayer0=1,Map\r\n</Layers>\r\n";
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto.data(), int32_t(texto.size()));
    // Reading a map's layers also loads the global ones. There is one global tree for the whole
    // program and it loads once, so this needs no earlier map read in the same process.
    ASSERT_TRUE(capas.Lee_Texto_Mapa(f, DString(), error));
    EXPECT_TRUE(capas.Busca_Capa(1));
    EXPECT_TRUE(Capas_Globales().cargada);
    EXPECT_TRUE(Capas_Globales().Busca_Capa(43));
    // Loaded once: a later change of the file is not read.
    std::ofstream(carpeta / "global_layers.vlay") << "<Layers>\r\nLayer0=44,Other\r\n</Layers>\r\n";
    const std::string bloque = Binario(capas, 0);
    TFicheroULXdatos g(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bloque.data(), int32_t(bloque.size()));
    // The binary reader takes the same path: it finds the global layers already loaded and leaves
    // the file alone.
    ASSERT_TRUE(capas.Lee_Binario_Mapa(g, error, DString()));
    EXPECT_FALSE(Capas_Globales().Busca_Capa(44));
    std::filesystem::remove(carpeta / "global_layers.vlay");
}

TEST(Capas, LeerLasCapasDeUnMapaRegistraSuPaqueteDeSimbolos)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zarvo_vmap_simbolos_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A row of one 24-bit pixel takes 3 bytes, padded to 4, and there are 2 rows: 8 bytes.
    const std::string pixels(4 * 2, '\x7F');
    std::ofstream(dir / "road.bmp", std::ios::binary) << Bmp(1, 2, 24, 0, {}, pixels);
    Vector<DString> nombres, rutas;
    nombres.Anyadir(DString("ROAD.bmp"));
    rutas.Anyadir(DString((dir / "road.bmp").c_str()));
    ASSERT_TRUE(Comprime_Archivos_Zip((dir / "city.zip").c_str(), nombres, rutas));
    // With the loose image gone, the icon can only come from the pack.
    std::filesystem::remove(dir / "road.bmp");

    TCapasPolilineas origen(nullptr, false);
    origen.Anyade_Capa_Id(1);
    // Writes origen afresh at each call, so the icon name set between the two calls reaches the
    // second block.
    auto lee = [&](TCapasPolilineas& capas) {
        const std::string bloque = Binario(origen, 0);
        DString error;
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bloque.data(), int32_t(bloque.size()));
        // The path goes in without an extension, and city.zip beside it is the pack to be found.
        return capas.Lee_Binario_Mapa(f, error, (dir / "city").c_str());
    };
    // The cache is shared by the program, so the test counts the increase and not the total.
    const int antes = CacheBMP().Num_Entradas();
    TCapasPolilineas sin_iconos(nullptr, false);
    ASSERT_TRUE(lee(sin_iconos));
    EXPECT_EQ(CacheBMP().Num_Entradas(), antes + 1) << "the pack's image is in the cache";
    // The layer names the icon without the .bmp ending that the image has in the pack.
    origen.Capa(0).nombre_icono = "ROAD";
    TCapasPolilineas con_icono(nullptr, false);
    ASSERT_TRUE(lee(con_icono));
    ASSERT_NE(con_icono.Capa(0).atributos.icono, nullptr);
    // The height of 2 identifies the image as the one made above.
    EXPECT_EQ(con_icono.Capa(0).atributos.icono->Retorna_Alto(), 2);
    std::filesystem::remove_all(dir);
}
