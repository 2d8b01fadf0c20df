#include "base/Vector_comandas.h"

#include "base/Config_test_home.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int32_t Version_Prueba = 651;

// A catalogue for the tests: captions "cmd ID", a short vector-editing group.
class TCatalogoPrueba : public TCatalogoComandas {
public:
    DString Nombre(int32_t id) const override
    {
        DString s("cmd ");
        s << id;
        return s;
    }
    void Grupo_EditPol(Vector<int32_t>& ids) const override
    {
        for (int32_t id : {1601, 10, 1634}) ids.Anyadir(id);
    }
    int32_t Version_Programa() const override { return Version_Prueba; }
};

// Little-endian bytes of a command file, written field by field.
struct Bytes {
    std::string data;
    Bytes& I(int32_t v)
    {
        for (int i = 0; i < 4; i++) data += char((uint32_t(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& B(bool v)
    {
        data += char(v ? 1 : 0);
        return *this;
    }
    Bytes& S(const std::string& t)
    {
        data += char(t.size() & 0xFF);
        data += char(t.size() >> 8);
        data += t;
        data += '\0';
        return *this;
    }
};

// Every field of a list and its submenus, as one text.
std::string Describe(const TVectorComandas& list)
{
    std::string out;
    for (int i = 0; i < list.Num(); i++) {
        const TItemComanda& it = list.Elem(i);
        out += std::to_string(it.Comanda) + "/" + std::to_string(it.Tecla) + "/" + it.Nombre.Std() + "/" +
               it.Parametro.Std() + "/" + std::to_string(it.Por_Defecto) + "/" + std::to_string(it.Version_Novedad) +
               "/" + it.Archivo_Icono.Std();
        if (it.Submenu) out += "{" + Describe(*it.Submenu) + "}";
        out += ";";
    }
    return out;
}

class Comandas : public Program_Test_Home {
protected:
    void SetUp() override
    {
        Program_Test_Home::SetUp();
        Instala_Catalogo_Comandas(&catalogo_);
    }
    void TearDown() override
    {
        Instala_Catalogo_Comandas(nullptr);
        Program_Test_Home::TearDown();
    }
    // A list of every kind of item: key, texts, default mark, tag, icon, submenus.
    static void Llena(TVectorComandas& l)
    {
        l.Anyadir_Comanda(101, false, "Zoom", "p1", "zoom.png");
        l.Elem(0).Tecla = 0x4041;
        l.Elem(0).Version_Novedad = 650;
        auto* sub = new TVectorComandas;
        sub->Anyadir_Comanda(10);
        sub->Anyadir_Comanda(301, true);
        auto* inner = new TVectorComandas;
        inner->Anyadir_Comanda(506, false, "Open\ttab", "a\\b");
        sub->Anyadir_Submenu("Deeper", inner);
        l.Anyadir_Submenu("Maps", sub);
        l.Anyadir_Comanda(1906);
    }
    std::string Write(const char* name, const std::string& bytes) const
    {
        Put(name, bytes);
        return Path(name);
    }

    TCatalogoPrueba catalogo_;
};

TEST_F(Comandas, EveryFormatVersionReadsWhatItHolds)
{
    // One item 101 (key 7, parameter "p", no submenu), laid out for each version.
    struct Case {
        int32_t version;
        std::string expected;
    } cases[] = {
        {1, "101/7//p/0/0/;"},
        {2, "101/7/Cap/p/0/0/;"},
        {3, "101/7/Cap/p/1/0/;"},
        {4, "101/7/Cap/p/1/652/;"},
        {5, "101/7/Cap/p/1/652/;"},
        {6, "101/7/Cap/p/1/652/ico;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes b;
        b.I(c.version);
        if (c.version >= 5) b.I(640);
        b.I(1).I(101).I(7).S("p").B(false);
        if (c.version >= 2) b.S("Cap");
        if (c.version >= 3) b.B(true);
        if (c.version >= 4) b.I(652);
        if (c.version >= 6) b.S("ico");
        TVectorComandas l;
        l.Version_Programa = 123;
        l.Modificado = true;
        DString error;
        ASSERT_TRUE(l.Lee(Write("v.zvo", b.data).c_str(), error)) << error.c_str();
        EXPECT_EQ(Describe(l), c.expected);
        EXPECT_EQ(l.Version_Programa, c.version >= 5 ? 640 : 123);
        EXPECT_FALSE(l.Modificado);
        EXPECT_EQ(l.Comanda_Defecto(), c.version >= 3 ? 101 : -1);
    }
}

TEST_F(Comandas, FailuresKeepWhatTheyShould)
{
    TVectorComandas l;
    l.Anyadir_Comanda(5);
    DString error;
    // A newer format names the file.
    const std::string v7 = Write("v7.zvo", Bytes().I(7).I(700).I(0).data);
    EXPECT_FALSE(l.Lee(v7.c_str(), error));
    EXPECT_EQ(error.Std(), v7 + " v1 " + IdiomaGPS.Texto(49));
    // A count out of range keeps the former items.
    EXPECT_FALSE(l.Lee(Write("big.zvo", Bytes().I(6).I(651).I(1001).data).c_str(), error));
    EXPECT_EQ(error.Std(), "Undef Err. TVectorComandas::Lee ");
    EXPECT_EQ(Describe(l), "5/0///0/0/;");
    EXPECT_FALSE(l.Lee(Write("neg.zvo", Bytes().I(6).I(651).I(-1).data).c_str(), error));
    EXPECT_EQ(l.Num(), 1);
    // Items read before a failure stay.
    EXPECT_FALSE(l.Lee(Write("cut.zvo", Bytes().I(1).I(2).I(101).I(0).S("").B(false).I(102).data).c_str(), error));
    EXPECT_EQ(error.Std(), "Undef Err. TVectorComandas::Lee ");
    EXPECT_EQ(l.Num(), 2);
    EXPECT_EQ(l.Elem(0).Comanda, 101);
    // A file that is not there.
    EXPECT_FALSE(l.Lee(Path("none.zvo").c_str(), error));
    EXPECT_EQ(error.Std(), IdiomaGPS.Error_Abrir(Path("none.zvo").c_str()).Std());
}

TEST_F(Comandas, WrittenFileReadsBackEqualAndEveryTruncationFails)
{
    TVectorComandas l;
    Llena(l);
    DString error;
    ASSERT_TRUE(l.Graba(Path("all.zvo").c_str(), error)) << error.c_str();
    EXPECT_EQ(l.Version_Programa, Version_Prueba);
    TVectorComandas back;
    ASSERT_TRUE(back.Lee(Path("all.zvo").c_str(), error));
    EXPECT_EQ(Describe(back), Describe(l));
    EXPECT_EQ(back.Version_Programa, Version_Prueba);

    const std::string bytes = Get("all.zvo");
    for (size_t n = 0; n < bytes.size(); n++) {
        TVectorComandas cut;
        EXPECT_FALSE(cut.Lee(Write("cut.zvo", bytes.substr(0, n)).c_str(), error)) << n;
    }
}

TEST_F(Comandas, SubmenusNestAtMostSixteenDeep)
{
    for (int depth : {16, 17}) {
        // depth levels of submenu below the top list.
        Bytes b;
        b.I(1).I(1);
        for (int i = 0; i < depth; i++) b.I(-1).I(0).S("").B(true).I(1);
        b.I(101).I(0).S("").B(false);
        TVectorComandas l;
        DString error;
        EXPECT_EQ(l.Lee(Write("deep.zvo", b.data).c_str(), error), depth <= TVectorComandas::Max_Profundidad) << depth;
    }
}

TEST_F(Comandas, LoadingFallsBackToTheDefaultCopies)
{
    TVectorComandas shipped;
    shipped.Anyadir_Comanda(301);
    DString error;
    ASSERT_TRUE(shipped.Graba((programa_ / "buttonsL.zvd").c_str(), error));

    TVectorComandas l("buttons.zvo", false);
    EXPECT_EQ(l.Nombre_Archivo.Std(), "buttonsL.zvo");
    ASSERT_TRUE(l.Carga(error)) << error.c_str();
    EXPECT_EQ(l.Nombre_Archivo.Std(), Path("buttonsL.zvo"));
    EXPECT_EQ(Describe(l), "301/0///0/0/;");

    // The user's own default copy comes before the shipped one, and restoring saves.
    TVectorComandas own;
    own.Anyadir_Comanda(302);
    ASSERT_TRUE(own.Graba(Path("buttonsL.zvd").c_str(), error));
    ASSERT_TRUE(l.Carga_Defecto(error));
    EXPECT_EQ(Describe(l), "302/0///0/0/;");
    TVectorComandas saved;
    ASSERT_TRUE(saved.Lee(Path("buttonsL.zvo").c_str(), error));
    EXPECT_EQ(Describe(saved), "302/0///0/0/;");

    // Restoring a list that was never loaded writes it in the settings folder too.
    TVectorComandas fresh("buttons.zvo", false);
    ASSERT_TRUE(fresh.Carga_Defecto(error));
    EXPECT_EQ(fresh.Nombre_Archivo.Std(), Path("buttonsL.zvo"));

    // Handheld lists keep their base names; with no copy at all the load fails.
    TVectorComandas ppc("MenuPPC.zvo", true);
    EXPECT_FALSE(ppc.Carga(error));
    EXPECT_EQ(error.Std(), IdiomaGPS.Error_Abrir((programa_ / "MenuPPC.zvd").c_str()).Std());
}

TEST_F(Comandas, AdditionsNewerThanTheFileMergeOnce)
{
    DString error;
    TVectorComandas list;
    list.Anyadir_Comanda(101);
    list.Graba(Path("keysL.zvo").c_str(), error);
    // The list's file says 651.
    std::string bytes = Get("keysL.zvo");
    std::memcpy(&bytes[4], Bytes().I(651).data.data(), 4);
    Put("keysL.zvo", bytes);

    TVectorComandas additions;
    for (int32_t tag : {650, 651, 652}) {
        additions.Anyadir_Comanda(tag);
        additions.Elem(additions.Num() - 1).Version_Novedad = tag;
    }
    ASSERT_TRUE(additions.Graba(Path("keysL.zvn").c_str(), error));

    TVectorComandas l("keys.zvo", false);
    int merged = -1;
    ASSERT_TRUE(l.Carga(error, &merged)) << error.c_str();
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(Describe(l), "101/0///0/0/;652/0///0/652/;");
    EXPECT_FALSE(fs::exists(Path("keysL.zvn")));
    TVectorComandas saved;
    ASSERT_TRUE(saved.Lee(Path("keysL.zvo").c_str(), error));
    EXPECT_EQ(saved.Version_Programa, Version_Prueba);
    EXPECT_EQ(saved.Num(), 2);

    // An item exported as an addition merges like any other.
    l.Elem(1).Version_Novedad = Version_Prueba + 1;
    ASSERT_TRUE(l.Exporta_Novedad(1, error));
    EXPECT_FALSE(l.Exporta_Novedad(5, error));
    TVectorComandas again("keys.zvo", false);
    ASSERT_TRUE(again.Carga(error, &merged));
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(again.Num(), 3);
}

TEST_F(Comandas, ShippedAdditionsStayAndTheVersionStopsASecondMerge)
{
    DString error;
    TVectorComandas shipped;
    shipped.Anyadir_Comanda(201);
    shipped.Elem(0).Version_Novedad = Version_Prueba;
    ASSERT_TRUE(shipped.Graba((programa_ / "leftL.zvn").c_str(), error));
    TVectorComandas defaults;
    defaults.Anyadir_Comanda(101);
    defaults.Version_Programa = 0;
    ASSERT_TRUE(defaults.Graba((programa_ / "leftL.zvd").c_str(), error));
    // The shipped default copy records an older program.
    std::string bytes = Get("program/leftL.zvd");
    std::memcpy(&bytes[4], Bytes().I(600).data.data(), 4);
    Put("program/leftL.zvd", bytes);

    int merged = -1;
    TVectorComandas first("left.zvo", false);
    ASSERT_TRUE(first.Carga(error, &merged));
    EXPECT_EQ(merged, 1);
    EXPECT_TRUE(fs::exists(programa_ / "leftL.zvn"));
    TVectorComandas second("left.zvo", false);
    ASSERT_TRUE(second.Carga(error, &merged));
    EXPECT_EQ(merged, 0);
    EXPECT_EQ(Describe(second), "101/0///0/0/;201/0///0/651/;");
}

TEST_F(Comandas, AdditionsStayWhenTheMergedListCannotBeSaved)
{
    DString error;
    TVectorComandas defaults, additions;
    defaults.Anyadir_Comanda(101);
    ASSERT_TRUE(defaults.Graba(Path("mainL.zvd").c_str(), error));
    std::string bytes = Get("mainL.zvd");
    std::memcpy(&bytes[4], Bytes().I(600).data.data(), 4);
    Put("mainL.zvd", bytes);
    additions.Anyadir_Comanda(102);
    additions.Elem(0).Version_Novedad = 640;
    ASSERT_TRUE(additions.Graba(Path("mainL.zvn").c_str(), error));
    // A folder where the list's file should be: it can be neither read nor replaced.
    fs::create_directories(Path("mainL.zvo"));
    TVectorComandas l("main.zvo", false);
    int merged = 0;
    ASSERT_TRUE(l.Carga(error, &merged));
    EXPECT_EQ(merged, 1);
    EXPECT_TRUE(fs::exists(Path("mainL.zvn")));
    EXPECT_FALSE(l.Guarda(error));
    EXPECT_FALSE(error.Es_Vacia());
}

TEST_F(Comandas, KeyRuleAndKeyCheck)
{
    struct Case {
        int32_t key;
        bool valid;
    } cases[] = {{0x41, false},  {0x2041, false}, {0x4041, true}, {0x8041, true}, {0x70, false},
                 {0x2070, false}, {0x71, true},   {0, true},       {0x30, false}, {0x39, false},
                 {0x5A, false},  {0x60, false},   {0x69, false},  {0x6A, true},  {0x2B, true}};
    for (const Case& c : cases) EXPECT_EQ(Tecla_Rapida_Valida(c.key), c.valid) << std::hex << c.key;

    TVectorComandas keys;
    DString message;
    keys.Anyadir_Comanda(101);
    keys.Elem(0).Tecla = 0x6B;
    EXPECT_TRUE(keys.Verifica_Teclas(message));
    for (auto [id, key] : std::vector<std::pair<int32_t, int32_t>>{{102, 0x41}, {103, 0x4041}, {104, 0x2035}}) {
        keys.Anyadir_Comanda(id);
        keys.Elem(keys.Num() - 1).Tecla = key;
    }
    EXPECT_FALSE(keys.Verifica_Teclas(message));
    EXPECT_EQ(message.Std(), "Fast Key file with error, in this command:cmd 104");
}

TEST_F(Comandas, ListOperations)
{
    TVectorComandas l;
    l.Anyadir_Comanda(101, true);
    l.Anyadir_Comanda(102, true, "two");
    EXPECT_FALSE(l.Elem(0).Por_Defecto);
    EXPECT_EQ(l.Comanda_Defecto(), 102);
    EXPECT_EQ(l.Busca_Comanda(102), 1);
    EXPECT_EQ(l.Busca_Comanda(999), -1);
    l.Elem(1).Tecla = 0x4041;
    EXPECT_EQ(l.Tecla_Comanda(102), 0x4041);
    EXPECT_EQ(l.Tecla_Comanda(999), 0);
    EXPECT_EQ(l.Elem(0).Retorna_Nombre().Std(), "cmd 101");
    EXPECT_EQ(l.Elem(1).Retorna_Nombre().Std(), "two");
    l.Borra(0);
    EXPECT_EQ(l.Num(), 1);

    TVectorComandas src("keys.zvo", false);
    Llena(src);
    src.Version_Programa = 77;
    src.Modificado = true;
    TVectorComandas copy;
    copy.Copia(src);
    EXPECT_EQ(Describe(copy), Describe(src));
    EXPECT_EQ(copy.Nombre_Archivo.Std(), "keysL.zvo");
    EXPECT_TRUE(copy.Modificado);
    EXPECT_EQ(copy.Version_Programa, 77);
    EXPECT_NE(copy.Elem(1).Submenu, src.Elem(1).Submenu) << "submenus are copied deeply";

    l.Llena_EditPol();
    EXPECT_EQ(Describe(l), "1601/0///0/0/;10/0///0/0/;1634/0///0/0/;");
}

TEST_F(Comandas, XmlFormRoundTripsAndReadsLeniently)
{
    TVectorComandas l;
    Llena(l);
    TFicheroULX out;
    ASSERT_TRUE(out.Abre(Path("menu.xml").c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO));
    ASSERT_TRUE(l.Graba_XML(out));
    ASSERT_TRUE(out.Cierra());
    const std::string xml = Get("menu.xml");
    EXPECT_NE(xml.find("<name>Zoom</name>"), std::string::npos);
    EXPECT_NE(xml.find("<icon>zoom.png</icon>"), std::string::npos);
    EXPECT_EQ(xml.find("<icon></icon>"), std::string::npos) << "an empty icon is left out";

    TVectorComandas back;
    back.Anyadir_Comanda(5);
    TFicheroULX in;
    ASSERT_TRUE(in.Abre(Path("menu.xml").c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO));
    DString error;
    ASSERT_TRUE(back.Lee_XML(in, error)) << error.c_str();
    // Keys, default marks and tags are not part of the XML form; items are appended.
    EXPECT_EQ(Describe(back), "5/0///0/0/;101/0/Zoom/p1/0/0/zoom.png;-1/0/Maps//0/0/{10/0///0/0/;301/0///0/0/;-1/0/"
                              "Deeper//0/0/{506/0/Open\ttab/a\\b/0/0/;};};1906/0///0/0/;");

    // Children in any order, unknown ones ignored, a missing command reads as 0.
    Put("odd.xml", "<Menu><Other/><Item><param>x</param><zz>1</zz></Item><Item><command>7</command>"
                   "<Submenu><Item><name>in</name></Item></Submenu></Item></Menu>");
    TVectorComandas odd;
    TFicheroULX f;
    ASSERT_TRUE(f.Abre(Path("odd.xml").c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO));
    ASSERT_TRUE(odd.Lee_XML(f, error));
    EXPECT_EQ(Describe(odd), "0/0//x/0/0/;7/0///0/0/{0/0/in//0/0/;};");

    Put("bad.xml", "<Menu><Item><name>a</Item></Menu>");
    TFicheroULX bad;
    ASSERT_TRUE(bad.Abre(Path("bad.xml").c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO));
    EXPECT_FALSE(odd.Lee_XML(bad, error));
    EXPECT_FALSE(error.Es_Vacia());

    // Submenus deeper than sixteen levels are refused; the item is still appended.
    std::string deep = "<Menu>";
    for (int i = 0; i < 18; i++) deep += "<Item><Submenu>";
    for (int i = 0; i < 18; i++) deep += "</Submenu></Item>";
    Put("deep.xml", deep + "</Menu>");
    TVectorComandas d;
    TFicheroULX df;
    ASSERT_TRUE(df.Abre(Path("deep.xml").c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO));
    EXPECT_FALSE(d.Lee_XML(df, error));
    EXPECT_EQ(d.Num(), 1);
}

} // namespace
