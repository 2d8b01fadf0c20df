/*
 * Writes small objects as text and as binary, reads them back and checks values, identities,
 * references between objects and the errors on damaged input. Each test class lists its members in
 * Propiedades, and that one list drives both reading and writing. Reading gathers references in a
 * TInfoRefs and Resuelve_Referencias fills them afterwards, so it has to run once the whole object
 * is read. The text tests go through two helpers that do these steps in memory, and the last
 * fixture repeats the reading from real files.
 */
#include "base/Fichero_ulx.h"
#include "base/Objeto_ulx.h"

#include "Idioma_prueba_xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// Test classes live outside any namespace: their class names are their tags.
class TCapsPrueba : public TObjetoULX {
public:
    // The properties are tied to the members themselves, so reading through them changes the
    // object. Inserting at -1 appends, and the order here is the order of the attributes in the
    // written text.
    void Propiedades(TVecProps& props, int) override
    {
        props.Inserta(new TPropT<int>(a, "a"), -1);
        props.Inserta(new TPropT<int>(b, "b"), -1);
    }
    int a = 0;
    // Starts at a value other than zero so that a test can see whether the input set it: 7 after a
    // read means that b was never reached.
    int b = 7;
};

// A root with a sub-object, a vector of objects and a vector of references to them.
class TListaPrueba : public TObjetoULX {
public:
    // Keep refs last: the binary test patches its count by position from the end of the data.
    void Propiedades(TVecProps& props, int) override
    {
        props.Inserta(new TPropT<int>(n, "n"), -1);
        props.Inserta(new TPropObjetoULX(&sub, "sub"), -1);
        props.Inserta(new TPropVectorP<TCapsPrueba>(false, items, "items"), -1);
        // With true the vector stores just the identities of its objects, as ref entries, while
        // items above stores the objects whole.
        props.Inserta(new TPropVectorP<TCapsPrueba>(true, refs, "refs"), -1);
    }
    int n = 0;
    TCapsPrueba sub;
    // The tests put the same pointers into items and refs, so at most one of the two vectors may
    // delete them. The last argument is where they differ.
    VectorP<TCapsPrueba> items{10, 10, true};
    VectorP<TCapsPrueba> refs{10, 10, false};
};

namespace {

class ObjetoULX : public testing::Test {
protected:
    // The items are created from the class name found in the text, so the class must be registered
    // before the first read. The derived fixture inherits this and runs it again for its own
    // tests.
    static void SetUpTestSuite() { Registra_Clase_ULX<TCapsPrueba>(); }
};

// Reads text into the object with a fresh reference list; returns the list's error.
std::string Lee_Texto(TObjetoULX& object, const std::string& text, DString* tag = nullptr,
                      int* unresolved = nullptr)
{
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_TEXTO, text.data(), static_cast<int32_t>(text.size()));
    TInfoRefs refs;
    DString t;
    Lee(object, file, refs, t);
    // Runs after the complete read, because a reference may stand before the object it names.
    // Returns how many found no target.
    int left = Resuelve_Referencias(refs);
    if (unresolved) *unresolved = left;
    if (tag) *tag = t;
    return refs.Error.Std();
}

std::string Escribe_Texto(TObjetoULX& object, const char* tag, int flags)
{
    TFicheroULXdatos file(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    Escribe(object, file, tag, flags);
    // Copies by length and so does not rely on a closing zero.
    return std::string(file.Datos(), static_cast<size_t>(file.Longitud64()));
}

TEST_F(ObjetoULX, ReadsAttributesAndIdentity)
{
    // Attributes may come in any order and unknown ones are skipped, as zz shows. A number ends at
    // the first character that does not belong to it: "2 9" gives 2. After an error the values
    // already read stay, so the unclosed root still holds 1 and 3, while a=1 without quotes fails
    // before anything is set.
    struct Caso {
        const char* text;
        int a, b;
        uint32_t id;
        bool error; // the object's read ended early
    } casos[] = {
        {"<Caps IDptr=\"5\" a=\"1\"/>", 1, 7, 5, false},
        {"<Caps zz=\"3\" b=\"2 9\" a=\"-4\"></Caps>", -4, 2, 0, false},
        {"  <Caps\r\n a=\"1\"\tb=\"2\"\r\n/>", 1, 2, 0, false},
        {"<Caps a=1 b=\"2\"/>", 0, 7, 0, true},       // value without quotes
        {"<Caps a=\"1\"><x/></Caps>", 1, 7, 0, true}, // unknown child element
        {"<Caps a=\"1\" b=\"3\"", 1, 3, 0, true},     // root not closed: what it holds stays
        {"Caps a=\"1\"/>", 0, 7, 0, true},            // no start tag
        {"<Caps a=\"1/>", 0, 7, 0, true},             // quote never closed
    };
    for (const Caso& c : casos) {
        TCapsPrueba caps;
        DString tag;
        std::string error = Lee_Texto(caps, c.text, &tag);
        EXPECT_EQ(caps.a, c.a) << c.text;
        EXPECT_EQ(caps.b, c.b) << c.text;
        EXPECT_EQ(caps.Id_Guardado, c.id) << c.text;
        EXPECT_EQ(!error.empty(), c.error) << c.text << " -> " << error;
    }
}

TEST_F(ObjetoULX, WritesTextForm)
{
    TCapsPrueba caps;
    caps.a = 12;
    EXPECT_EQ(Escribe_Texto(caps, "Caps", 0), "<Caps a=\"12\" b=\"7\"/>\r\n");
    // The flag adds the object's serial number as its first attribute. Serial numbers depend on
    // the objects made before, so the expected text is built at run time.
    EXPECT_EQ(Escribe_Texto(caps, "Caps", ESCRIBE_ULX_ID),
              "<Caps IDptr=\"" + std::to_string(caps.Num_Serie()) + "\" a=\"12\" b=\"7\"/>\r\n");

    TListaPrueba list;
    list.n = 2;
    auto* item = new TCapsPrueba;
    list.items.Inserta(item, -1);
    list.refs.Inserta(item, -1);
    std::string s = std::to_string(item->Num_Serie());
    // The reference carries the serial number even without the flag, but the item then has no
    // IDptr for it to match. Text that is to be read back needs ESCRIBE_ULX_ID.
    EXPECT_EQ(Escribe_Texto(list, "Lista", 0), "<Lista n=\"2\"   >\r\n"
                                               "<sub a=\"0\" b=\"7\"/>\r\n"
                                               "<items>\r\n"
                                               "<TCapsPrueba a=\"0\" b=\"7\"/>\r\n"
                                               "</items>\r\n"
                                               "<refs>\r\n ref=\"" +
                                                   s +
                                                   "\"\r\n</refs>\r\n"
                                                   "</Lista>\r\n");
}

TEST_F(ObjetoULX, RoundTripResolvesReferences)
{
    TListaPrueba list;
    list.n = 3;
    list.sub.a = 9;
    for (int i = 0; i < 3; i++) {
        auto* item = new TCapsPrueba;
        item->a = 10 + i;
        list.items.Inserta(item, -1);
    }
    // Item 2 goes before item 0, so a reader that filled the references in the order of the items
    // would be caught.
    list.refs.Inserta(&list.items[2], -1);
    list.refs.Inserta(&list.items[0], -1);
    std::string text = Escribe_Texto(list, "Lista", ESCRIBE_ULX_ID);

    TListaPrueba back;
    DString tag;
    // Starts at a count that cannot occur, so the 0 checked below must come from the read.
    int unresolved = -1;
    EXPECT_EQ(Lee_Texto(back, text, &tag, &unresolved), "");
    EXPECT_EQ(tag, "Lista");
    EXPECT_EQ(unresolved, 0);
    EXPECT_EQ(back.n, 3);
    EXPECT_EQ(back.sub.a, 9);
    ASSERT_EQ(back.items.Num(), 3);
    EXPECT_EQ(back.items[1].a, 11);
    ASSERT_EQ(back.refs.Num(), 2);
    // Compares addresses: the reference has to lead to the object that back itself holds, not to
    // an equal copy or to the one in list.
    EXPECT_EQ(&back.refs[0], &back.items[2]);
    EXPECT_EQ(&back.refs[1], &back.items[0]);

    // References given before their targets resolve as well.
    TListaPrueba early;
    EXPECT_EQ(
        Lee_Texto(early,
                  "<L><refs> ref=\"41\" ref=\"40\"</refs>"
                  "<items><TCapsPrueba IDptr=\"40\" a=\"1\"/><TCapsPrueba IDptr=\"41\" a=\"2\"/></items></L>",
                  nullptr, &unresolved),
        "");
    EXPECT_EQ(unresolved, 0);
    ASSERT_EQ(early.refs.Num(), 2);
    // The first reference names 41, whose a is 2, although that object is the second in the
    // vector.
    EXPECT_EQ(early.refs[0].a, 2);
    EXPECT_EQ(early.refs[1].a, 1);

    // A vector given twice is an error, and the objects of the first stay valid.
    TListaPrueba twice;
    EXPECT_NE(Lee_Texto(twice,
                        "<L><items><TCapsPrueba IDptr=\"40\"/></items><items><TCapsPrueba/></items>"
                        "<refs> ref=\"40\"</refs></L>",
                        nullptr, &unresolved),
              "");
    EXPECT_EQ(twice.items.Num(), 1);
}

TEST_F(ObjetoULX, BinaryRoundTripAndChangedLayout)
{
    TListaPrueba list;
    list.n = -5;
    auto* item = new TCapsPrueba;
    item->b = 123456;
    list.items.Inserta(item, -1);
    list.refs.Inserta(item, -1);
    TFicheroULXdatos out(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
    Escribe(list, out, "Lista", 0);
    // The binary data can hold zero bytes, so the length has to be given.
    std::string bytes(out.Datos(), static_cast<size_t>(out.Longitud64()));

    TFicheroULXdatos in(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bytes.data(),
                        static_cast<int32_t>(bytes.size()));
    TListaPrueba back;
    TInfoRefs refs;
    DString tag;
    Lee(back, in, refs, tag);
    EXPECT_EQ(refs.Error, "");
    // The binary form carries the writer's serial numbers as identities.
    EXPECT_EQ(back.items[0].Id_Guardado, item->Num_Serie());
    // Before this call the references are still pending, and back.refs can be used only after it.
    EXPECT_EQ(Resuelve_Referencias(refs), 0);
    EXPECT_EQ(back.n, -5);
    ASSERT_EQ(back.items.Num(), 1);
    EXPECT_EQ(back.items[0].b, 123456);
    EXPECT_EQ(&back.refs[0], &back.items[0]);

    // A layout that differs from the reader's is refused.
    TFicheroULXdatos other(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bytes.data(),
                           static_cast<int32_t>(bytes.size()));
    TCapsPrueba caps;
    TInfoRefs refs2;
    // The data describes a list with four properties and the reader has two, so the read must stop
    // with a message before taking the bytes as its own.
    Lee(caps, other, refs2, tag);
    EXPECT_NE(refs2.Error.Std().find("versiones cambiadas"), std::string::npos) << refs2.Error.Std();

    // A vector count beyond the end of the file (the references vector comes last:
    // its count, then one identity) stops at the end with an error.
    const int32_t too_many = 1000;
    // The last 8 bytes are the count, here 1, and one identity of 4 bytes. Overwriting the first 4
    // of them claims 1000 references where one follows.
    bytes.replace(bytes.size() - 8, 4, reinterpret_cast<const char*>(&too_many), 4);
    TFicheroULXdatos cut(FITX_ULX_LECTURA | FITX_ULX_BINARIO, bytes.data(), static_cast<int32_t>(bytes.size()));
    TListaPrueba damaged;
    TInfoRefs refs3;
    Lee(damaged, cut, refs3, tag);
    EXPECT_NE(refs3.Error, "");
    // The one identity that was really there is kept as pending, and the 999 missing ones add
    // nothing.
    EXPECT_EQ(refs3.Pendientes.Num(), 1);
}

TEST_F(ObjetoULX, LayoutSignature)
{
    // The property at position i, counted from 0, adds 1 plus i times the code of the last letter
    // in these two-letter names. For xy, ab, cd that is 1 + (1 + 98) + (1 + 2 * 100) = 301. The
    // first name therefore has no effect, and ab alone gives the same 1 as zzzz.
    struct Caso {
        const char* names[3];
        int32_t signature;
    } casos[] = {
        {{"ab", nullptr, nullptr}, 1},
        {{"zzzz", nullptr, nullptr}, 1},
        {{"ab", "cd", nullptr}, 1 + 1 + 'd'},
        {{"xy", "ab", "cd"}, 1 + (1 + 'b') + (1 + 2 * 'd')},
        {{"a", "\xE9\xE9", nullptr}, 1 + (1 + static_cast<signed char>('\xE9'))},
    };
    for (const Caso& c : casos) {
        TVecProps props;
        // One int serves all the properties, as the cases differ in names alone.
        int dummy = 0;
        for (const char* name : c.names)
            if (name) props.Inserta(new TPropT<int>(dummy, name), -1);
        EXPECT_EQ(Firma_Propiedades(props), c.signature) << c.names[0];
    }
}

TEST_F(ObjetoULX, ClassList)
{
    // The caller owns the created object, and the unique_ptr deletes it through the base class.
    std::unique_ptr<TObjetoULX> object(Crea_Objeto_Clase("TCapsPrueba"));
    ASSERT_NE(dynamic_cast<TCapsPrueba*>(object.get()), nullptr);
    EXPECT_STREQ(object->Nombre_Clase(), "TCapsPrueba");
    try {
        Crea_Objeto_Clase("TNoSuch");
        FAIL() << "no exception";
    } catch (const DString& e) {
        // The exception is a DString thrown by value, not a standard exception, so a handler for
        // std::exception would miss it.
        EXPECT_EQ(e, "Error: clase no encontrada en DEFINE_LISTA_CLASES: TNoSuch");
    }
    // Every construction takes a new serial number.
    TCapsPrueba a, b(a);
    // The copy takes a number of its own instead of a's. If it were copied, two objects would
    // share one identity and a reference could not tell them apart.
    EXPECT_GT(b.Num_Serie(), a.Num_Serie());
}

class FicheroObjetoULX : public ObjetoULX {
protected:
    std::string Escribe_Fichero(const std::string& text)
    {
        // The process number keeps test programs running at the same time apart. A second call in
        // one test overwrites the same file.
        path_ =
            (std::filesystem::temp_directory_path() / ("zarvo_obj_" + std::to_string(::getpid()))).string();
        std::ofstream(path_, std::ios::binary) << text;
        return path_;
    }
    // Removing a file that is already gone is no error, which FileErrors relies on after deleting
    // it itself.
    void TearDown() override { std::filesystem::remove(path_); }
    std::string path_;
};

TEST_F(FicheroObjetoULX, UnresolvedReferencesFailTheRead)
{
    TListaPrueba list;
    DString error;
    std::string path = Escribe_Fichero("<L><items><TCapsPrueba IDptr=\"40\"/></items>"
                                       "<refs> ref=\"40\" ref=\"99\" ref=\"40\"</refs></L>");
    EXPECT_FALSE(Lee_Fichero_Texto(list, path.c_str(), error));
    // No object has the identity 99, and the message must name it.
    EXPECT_NE(error.Std().find("99"), std::string::npos) << error.Std();
    // The unfilled place is gone: only the resolved references stay, no empty slot.
    ASSERT_EQ(list.refs.Num(), 2);
    EXPECT_TRUE(list.refs.Existe(0) && list.refs.Existe(1));
    EXPECT_EQ(&list.refs[0], &list.items[0]);
}

TEST_F(FicheroObjetoULX, FileErrors)
{
    ASSERT_TRUE(Carga_Idioma_Prueba());
    TListaPrueba list;
    DString error;
    // The temporary path string lives until the end of the whole expression, so its c_str stays
    // valid during the read.
    EXPECT_TRUE(Lee_Fichero_Texto(list, Escribe_Fichero("<L n=\"4\"/>").c_str(), error)) << error.Std();
    EXPECT_EQ(list.n, 4);
    EXPECT_FALSE(
        Lee_Fichero_Texto(list, Escribe_Fichero("<L n=\"4\"><items><TNoSuch/></items></L>").c_str(), error));
    EXPECT_NE(error.Std().find("TNoSuch"), std::string::npos) << error.Std();
    std::filesystem::remove(path_);
    // The path is still known after the removal, so this read is sure to meet a missing file, and
    // the message must name it.
    EXPECT_FALSE(Lee_Fichero_Texto(list, path_.c_str(), error));
    EXPECT_NE(error.Std().find(path_), std::string::npos) << error.Std();
}

} // namespace
