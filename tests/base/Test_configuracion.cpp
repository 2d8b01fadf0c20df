/*
 * Drives the settings store through a real ini file in a test home, checking when the file is
 * read, when it is written and in what text form. Typed items attach to a store by section and
 * key, load their text once and write a changed value at once. Many tests therefore open a second
 * store over the same path: its items hold nothing yet, so what they return comes from the file.
 * Warnings arrive through a shared callback, which a test sets before the failure and clears
 * before its Reports object dies.
 */
#include "base/Configuracion.h"
#include "base/Warnings.h"

#include "Config_test_home.h"

#include <filesystem>
#include <vector>

namespace {

class Configuracion : public Config_Test_Home {
protected:
    // A new store for each call makes the answer come from the file and not from a value that an
    // item already holds. The text <missing> tells an absent key from one stored empty.
    std::string Read(const char* section, const char* key)
    {
        TConfiguracion store(DString(Ini().c_str()));
        DString v;
        return store.Lee_Valor(v, section, key) ? v.Std() : "<missing>";
    }
};

TEST_F(Configuracion, MissingKeyKeepsDefaultAndIsReadOnlyOnce)
{
    TConfiguracion store(DString(Ini().c_str()));
    TintConfig n(&store, "General", "num_idioma", 4);
    TstringConfig t(&store, "General", "Path", "x");
    EXPECT_EQ(n.Valor(), 4);
    EXPECT_STREQ(t.c_str(), "x");
    EXPECT_FALSE(std::filesystem::exists(Ini())); // reading created nothing
    Put("gps.ini", "[General]\r\nnum_idioma=9\r\n");
    EXPECT_EQ(n.Valor(), 4); // the file is consulted once only
    // A new item has not read yet, so it sees the 9 on disk; section and key are matched to the
    // file without regard to letter case.
    TintConfig fresh(&store, "general", "NUM_IDIOMA", 4);
    EXPECT_EQ(fresh.Valor(), 9);
}

TEST_F(Configuracion, StoredTextsParseByKind)
{
    const std::string long_text(100, 'z');
    Put("gps.ini", "[S]\r\ni=-12\r\nbad=abc\r\nb=2\r\nf=0.25x\r\nt=" + long_text + "\r\nabsent=vuzi_noE\r\n");
    TConfiguracion store(DString(Ini().c_str()));
    TintConfig i(&store, "S", "i", 0), bad(&store, "S", "bad", 5), absent(&store, "S", "absent", 3);
    TboolConfig b(&store, "S", "b", false);
    TfloatConfig f(&store, "S", "f", 1.0);
    TstringConfig t(&store, "S", "t", "");
    EXPECT_EQ(i.Valor(), -12);
    // Text with no number in it reads as 0, not as the default 5, whereas the marker text stored
    // under absent gives its default 3. For f the number ends at the first character that does not
    // belong to it, so 0.25x reads as 0.25.
    EXPECT_EQ(bad.Valor(), 0);
    EXPECT_EQ(absent.Valor(), 3);
    EXPECT_TRUE(b.Valor());
    EXPECT_DOUBLE_EQ(f.Valor(), 0.25);
    EXPECT_EQ(t.Valor().Std(), long_text);
}

TEST_F(Configuracion, SetWritesOnlyChangesAndAtOnce)
{
    TConfiguracion store(DString(Ini().c_str()));
    TintConfig n(&store, "Coordenadas", "Datum", 0);
    n = 0; // equal to the value held: nothing written
    EXPECT_FALSE(std::filesystem::exists(Ini()));
    n = 7;
    EXPECT_EQ(Read("Coordenadas", "Datum"), "7");
    // The inode is compared because the content alone could not show a rewrite with the same
    // value.
    ino_t before = Inode();
    n = 7;
    EXPECT_EQ(Inode(), before);

    // An item not read yet reads the file before a set, so setting it back to its
    // default is not lost.
    TConfiguracion other(DString(Ini().c_str()));
    TintConfig m(&other, "Coordenadas", "Datum", 0);
    m = 0;
    EXPECT_EQ(Read("Coordenadas", "Datum"), "0");
}

TEST_F(Configuracion, StoredValueIsRewrittenInItsOwnFormOnlyWhenItDiffers)
{
    Put("gps.ini", "[S]\r\na=007\r\nb=7\r\n");
    TConfiguracion store(DString(Ini().c_str()));
    TintConfig b(&store, "S", "b", 0);
    ino_t before = Inode();
    EXPECT_EQ(b.Valor(), 7);
    EXPECT_EQ(Inode(), before);
    TintConfig a(&store, "S", "a", 0);
    // 007 parses to 7, whose own text is 7, so reading a replaces the stored text; b already
    // matches, and reading it leaves the file alone.
    EXPECT_EQ(a.Valor(), 7);
    EXPECT_EQ(Get("gps.ini"), "[S]\r\na=7\r\nb=7\r\n");
}

TEST_F(Configuracion, TextFormsOfEveryKind)
{
    TConfiguracion store(DString(Ini().c_str()));
    TfloatConfig f(&store, "S", "f", 0);
    TboolConfig b(&store, "S", "b", false);
    TstringConfig t(&store, "S", "t", "");
    f = 0.1;
    b = true;
    t = "line 1\r\nline 2";
    EXPECT_EQ(Read("S", "f"), "0.100000");
    EXPECT_EQ(Read("S", "b"), "1");
    // A CR LF pair would end the line in the ini file, so it is stored as the two bytes FE FF and
    // turned back on reading.
    EXPECT_EQ(Read("S", "t"), "line 1\xFE\xFFline 2");
    DString v;
    f.Valor_Texto(v);
    // The text given to callers has eight decimals, the one in the file six.
    EXPECT_STREQ(v.c_str(), "0.10000000");

    // Line breaks come back as they were set.
    TConfiguracion again(DString(Ini().c_str()));
    TstringConfig t2(&again, "S", "t", "");
    EXPECT_STREQ(t2.c_str(), "line 1\r\nline 2");
}

TEST_F(Configuracion, FontTextForms)
{
    // After the quoted face name come the height, the weight and the italic flag, with pitch and
    // family as the last number. The short form stops after the height.
    Put("gps.ini", "[W]\r\nF=\"Tahoma\"-13 700 1 0 0 34\xFF\r\nShort=\"Courier New\"10\r\n");
    TConfiguracion store(DString(Ini().c_str()));
    TFontConfig font(&store, "W", "F"), short_form(&store, "W", "Short"), def(&store, "W", "None");
    TLogFont lf = font.LogFont();
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 34);
    EXPECT_STREQ(short_form.LogFont().lfFaceName, "Courier New");
    EXPECT_EQ(short_form.LogFont().lfHeight, 10);
    // Numbers absent from the stored text read as 0, not as the values of the default font.
    EXPECT_EQ(short_form.LogFont().lfWeight, 0);
    EXPECT_STREQ(def.LogFont().lfFaceName, "Arial");
    EXPECT_EQ(def.LogFont().lfHeight, 13);
    EXPECT_EQ(def.LogFont().lfWeight, 0);

    lf.lfWeight = 400;
    lf.lfItalic = 0;
    // lf still holds the Tahoma font read above, so def takes over its name and height along with
    // the changed weight and italic flag.
    def.Pon(lf);
    EXPECT_EQ(Read("W", "None"), "\"Tahoma\"-13 400 0 0 0 34\xFF");
    EXPECT_EQ(def.LogFont().lfWeight, 400);
}

TEST_F(Configuracion, ListOfTextsInOneKey)
{
    // Empty pieces are skipped on reading, so y lands at index 1 and the entries after it are
    // empty. A key that is present but holds just a comma gives empty entries; the default d is
    // for a missing key.
    Put("gps.ini", "[Files]\r\nL=x,,y\r\nC=,\r\n");
    TConfiguracion store(DString(Ini().c_str()));
    TVecConfig<DString> l(&store, "Files", "L", 4, "d"), c(&store, "Files", "C", 3, "d"),
        m(&store, "Files", "M", 2, "d");
    EXPECT_STREQ(l.Entrada(0).c_str(), "x");
    EXPECT_STREQ(l.Entrada(1).c_str(), "y");
    EXPECT_TRUE(l.Entrada(2).Es_Vacia());
    EXPECT_TRUE(c.Entrada(0).Es_Vacia());
    EXPECT_STREQ(m.Entrada(1).c_str(), "d");
    l.Pon(3, "z");
    // Writing keeps the place of the empty entry 2, hence the two commas before z.
    EXPECT_EQ(Read("Files", "L"), "x,y,,z");
}

std::vector<std::string> Entries(const TConfigRecent& r)
{
    // Empty entries at the end are dropped, so that a partly filled list compares by the names it
    // holds.
    std::vector<std::string> out;
    for (int i = 0; i < r.Num_Entradas(); i++) out.push_back(r.Entrada(i).Std());
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

TEST_F(Configuracion, RecentListMovesAddsAndRemoves)
{
    using V = std::vector<std::string>;
    // Every op runs on the list a,b,c. Adding c moves it to the front and shifts a and b down,
    // adding d puts it before the other three, and removing an absent name changes nothing.
    struct Case {
        const char* op;
        const char* name;
        V expected;
    } cases[] = {{"add", "B", {"b", "a", "c"}}, // equal ignoring case: moves up, keeps its text
                 {"add", "c", {"c", "a", "b"}},
                 {"add", "d", {"d", "a", "b", "c"}},
                 {"remove", "a", {"b", "c"}},
                 {"remove", "q", {"a", "b", "c"}}};
    for (const Case& c : cases) {
        // The file is put back for each case, since adding and removing write to it.
        Put("gps.ini", "[Files]\r\nR=a,b,c\r\n");
        TConfiguracion store(DString(Ini().c_str()));
        TConfigRecent r(&store, "R");
        if (std::string(c.op) == "add")
            r.Anyade_Reciente(c.name);
        else
            r.Quita_Reciente(c.name);
        const V& expected = c.expected;
        EXPECT_EQ(Entries(r), expected) << c.op << " " << c.name;
        TConfiguracion reread(DString(Ini().c_str()));
        TConfigRecent r2(&reread, "R");
        EXPECT_EQ(Entries(r2), expected) << c.op << " " << c.name;
    }
}

TEST_F(Configuracion, RecentListKeepsTenAndFillsAMenu)
{
    // Records what the list sends to a menu: captions by child index, and whether the parent is
    // visible. shown adds up over refreshes, so it is not the number of entries on view.
    struct Menu : TMenuRecientes {
        std::vector<std::string> captions = std::vector<std::string>(20);
        int shown = 0;
        bool parent = false;
        void Pon_Hijo(int index, const char* caption, bool visible) override
        {
            captions[size_t(index)] = caption;
            shown += visible;
        }
        void Pon_Visible(bool visible) override { parent = visible; }
    } menu;
    TConfiguracion store(DString(Ini().c_str()));
    TConfigRecent r(&store, "R");
    // Entries start at child index 3, so entry 0 goes to caption 3 and entry 9 to caption 12. The
    // list is still empty, which hides the parent.
    r.Pon_Menu(&menu, 3);
    EXPECT_FALSE(menu.parent);
    // Twelve names go into ten places: f0 and f1 fall off the end, leaving f11 first and f2 last.
    for (int i = 0; i < 12; i++) r.Anyade_Reciente(("f" + std::to_string(i)).c_str());
    EXPECT_EQ(Entries(r).size(), 10u);
    EXPECT_EQ(r.Entrada(0).Std(), "f11");
    EXPECT_EQ(r.Entrada(9).Std(), "f2");
    EXPECT_TRUE(menu.parent);
    EXPECT_EQ(menu.captions[3], "&1 f11");
    EXPECT_EQ(menu.captions[12], "&10 f2");
    r.Quita_Reciente("f11");
    EXPECT_EQ(menu.captions[3], "&1 f11"); // removing does not refresh the menu
    // Nine entries are left at indexes 0 to 8, so index 9 holds nothing.
    EXPECT_FALSE(r.Existe_Reciente(9));
}

TEST_F(Configuracion, ItemsByNameAndTheirRegistration)
{
    TConfiguracion store(DString(Ini().c_str()));
    TintConfig a(&store, "S", "a", 1);
    {
        // The item joins the store when it is built and leaves it when it is destroyed, so the
        // count falls at the closing brace.
        TintConfig temp(&store, "S", "temp", 1);
        EXPECT_EQ(store.Num_Items(), 2);
    }
    EXPECT_EQ(store.Num_Items(), 1);
    EXPECT_TRUE(store.Asigna_Texto_Item("S", "a", "42"));
    EXPECT_EQ(a.Valor(), 42);
    EXPECT_FALSE(store.Asigna_Texto_Item("s", "a", "5")); // letter case counts here
    DString v;
    EXPECT_TRUE(store.Valor_Texto_Item("S", "a", v));
    EXPECT_STREQ(v.c_str(), "42");
    // An item built with just a default belongs to no store: it takes a value but does not raise
    // the count.
    TintConfig plain(8);
    plain = 9;
    EXPECT_EQ(plain.Valor(), 9);
    EXPECT_EQ(store.Num_Items(), 1);
}

// Collects warnings for a test. Receive is static because the callback is a plain function
// pointer; the object to fill arrives in self and has to live as long as the callback is set.
struct Reports {
    std::vector<std::pair<int, std::string>> list;
    static void Receive(void* self, int32_t code, const char* text, int32_t)
    {
        static_cast<Reports*>(self)->list.emplace_back(code, text);
    }
};

TEST_F(Configuracion, FailedWriteIsReportedWithoutTheValue)
{
    Reports reports;
    CallbackWarnings().Pon_Callback(Reports::Receive, &reports);
    // The path lies in a folder that the test does not create, so the write fails.
    TConfiguracion store(DString(Path("missing/gps.ini").c_str()));
    TstringConfig secret(&store, "Internet", "Proxy_Password", "");
    secret = "hunter2";
    // Cleared before ASSERT_EQ, which can leave the function early while the callback still points
    // at the local reports.
    CallbackWarnings().Pon_Callback(nullptr, nullptr);
    ASSERT_EQ(reports.list.size(), 1u);
    EXPECT_EQ(reports.list[0].first, Aviso_Config_No_Escrita);
    EXPECT_NE(reports.list[0].second.find("Internet/Proxy_Password"), std::string::npos);
    EXPECT_EQ(reports.list[0].second.find("hunter2"), std::string::npos);
}

TEST_F(Configuracion, UnreadableFileKeepsDefaultsAndIsReportedOnce)
{
    // A folder where the file should be (a file of mode 000 is read by root alike).
    std::filesystem::create_directory(Ini());
    Reports reports;
    CallbackWarnings().Pon_Callback(Reports::Receive, &reports);
    {
        TConfiguracion store(DString(Ini().c_str()));
        TintConfig n(&store, "General", "num_idioma", 4);
        TstringConfig t(&store, "General", "Path", "x");
        EXPECT_EQ(n.Valor(), 4);
        EXPECT_STREQ(t.c_str(), "x");
        // Each of the two items failed its own read, and both are counted although one warning
        // goes out for the file.
        EXPECT_EQ(store.Num_Fallos_Lectura(), 2);
        // Another store over the same file reads it again without a second report.
        TConfiguracion other(DString(Ini().c_str()));
        TintConfig m(&other, "General", "Datum", 7);
        EXPECT_EQ(m.Valor(), 7);
    }
    CallbackWarnings().Pon_Callback(nullptr, nullptr);
    ASSERT_EQ(reports.list.size(), 1u);
    EXPECT_EQ(reports.list[0].first, Aviso_Config_Ilegible);
    EXPECT_EQ(reports.list[0].second,
              "Cannot read the settings file: cannot read " + Ini() + ": it is a folder; the defaults are used");
}

TEST_F(Configuracion, PasswordsAreStoredProtected)
{
    Put("gps.ini", "[Internet]\r\nProxy_Password=plain old\r\n");
    TConfiguracion store(DString(Ini().c_str()));
    TPasswordConfig old(&store, "Internet", "Proxy_Password", ""), fresh(&store, "GPRS", "Pw", "");
    ino_t before = Inode();
    EXPECT_STREQ(old.c_str(), "plain old"); // a plain text still reads
    EXPECT_EQ(Inode(), before);             // and stays until the next change
    old = "new one";
    fresh = "two\r\nlines";
    std::string text = Get("gps.ini");
    EXPECT_EQ(text.find("plain old"), std::string::npos);
    EXPECT_EQ(text.find("new one"), std::string::npos);
    // The prefix marks the protected form, so a stored text can be told from a plain one, which is
    // read as it stands.
    EXPECT_NE(text.find("Proxy_Password=PROT1:"), std::string::npos) << text;

    TConfiguracion again(DString(Ini().c_str()));
    TPasswordConfig old2(&again, "Internet", "Proxy_Password", ""), fresh2(&again, "GPRS", "Pw", "");
    EXPECT_STREQ(old2.c_str(), "new one");
    EXPECT_STREQ(fresh2.c_str(), "two\r\nlines");
    before = Inode();
    DString v;
    fresh2.Valor_Texto(v);
    EXPECT_STREQ(v.c_str(), "two\r\nlines");
    EXPECT_EQ(Inode(), before); // reading a protected value writes nothing
}

TEST_F(Configuracion, PasswordsThatCannotBeReadOrProtectedAreReported)
{
    Reports reports;
    CallbackWarnings().Pon_Callback(Reports::Receive, &reports);
    {
        TConfiguracion store(DString(Ini().c_str()));
        TPasswordConfig pw(&store, "GPRS", "Pw", "");
        pw = "secret";
    }
    std::filesystem::remove(Path("user.key")); // another user's key, in effect
    TConfiguracion store(DString(Ini().c_str()));
    TPasswordConfig pw(&store, "GPRS", "Pw", "");
    // Without the key it was protected with, the stored text cannot be opened, so the item falls
    // back to its default.
    EXPECT_STREQ(pw.c_str(), "");
    ::chmod(Path("user.key").c_str(), 0644);
    std::string before = Get("gps.ini");
    pw = "not stored in the clear";
    // When a new value cannot be protected, the file has to stay byte for byte as it was instead
    // of receiving the password as plain text.
    EXPECT_EQ(Get("gps.ini"), before);
    CallbackWarnings().Pon_Callback(nullptr, nullptr);
    ASSERT_EQ(reports.list.size(), 1u); // the second report repeats the code within 10 s
    EXPECT_EQ(reports.list[0].first, Aviso_Config_Clave_Ilegible);
    EXPECT_NE(reports.list[0].second.find("GPRS/Pw"), std::string::npos);
}

} // namespace
