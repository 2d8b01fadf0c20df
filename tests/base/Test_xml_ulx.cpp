/*
 * Checks reading, writing and searching of XML trees, plus the stream writer that gives the same
 * text without a tree. Most tests work in memory: a string goes through Lee_Texto into a tree, or
 * a tree through Graba_Texto into a string, and Dibujo turns a tree into a short line that is easy
 * to compare. Reader and writer are also set against each other in a round trip. The last tests
 * use real files in a folder of their own, for backups, error places far into a file, and write
 * failures.
 */
#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Xml_ulx.h"

#include "Idioma_prueba_xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// Parses from memory with a state set up anew at each call, so no line count or other progress
// leaks from one text to the next. A monitor is optional; with null the reading goes on without
// one.
bool Lee_Texto(const std::string& xml, TItemXML& root, DString& error, TMonitorProc* monitor = nullptr)
{
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_TEXTO, xml.data(), static_cast<int32_t>(xml.size()));
    TEstadoXML state;
    Inicializa_Estado_XML(state);
    return Lee_XML(state, file, root, error, monitor);
}

// The length must go along with the data pointer, since the string is built from exactly that many
// bytes.
std::string Graba_Texto(TItemXML& root)
{
    TFicheroULXdatos file(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    EXPECT_TRUE(Graba_XML(file, root));
    return std::string(file.Datos(), static_cast<size_t>(file.Longitud64()));
}

const std::string Declaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n";

// name{attr=value,...}[value](children...) : a compact picture of a tree.
std::string Dibujo(const TItemXML& item)
{
    // Attributes and elements gather in separate strings, so the picture does not tell how they
    // were interleaved among the children. Order within each of the two groups does show.
    std::string out(item.Nombre.Vista()), attrs, elems;
    for (int i = 0; i < item.Num_Hijos(); i++) {
        const TItemXML& c = *item.Hijo(i);
        if (c.Es_Atributo())
            attrs.append(attrs.empty() ? "" : ",")
                .append(c.Nombre.Vista())
                .append("=")
                .append(c.Valor.Vista());
        else
            elems.append(elems.empty() ? "" : " ").append(Dibujo(c));
    }
    if (!attrs.empty()) out.append("{").append(attrs).append("}");
    // An empty value leaves no brackets, so <d></d> and <c/> give the same kind of picture. An
    // empty attribute still shows its equals sign.
    if (!item.Valor.Es_Vacia()) out.append("[").append(item.Valor.Vista()).append("]");
    if (!elems.empty()) out.append("(").append(elems).append(")");
    return out;
}

struct CasoLectura {
    const char* xml;
    const char* tree; // expected picture, or the error text when error is set
    bool error;
};

class LecturaXML : public testing::TestWithParam<CasoLectura> {};

// One body serves good and bad input: the flag of the case decides whether tree is compared with
// the picture or with the error message.
TEST_P(LecturaXML, ReadsTreeOrFailsWithCode)
{
    const CasoLectura& c = GetParam();
    TItemXML root;
    DString error;
    bool ok = Lee_Texto(c.xml, root, error);
    if (c.error) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error.Std(), c.tree);
    } else {
        ASSERT_TRUE(ok) << error.Std();
        EXPECT_EQ(Dibujo(root), c.tree);
    }
}

// Columns count from 1 and a CR LF pair ends one line. In <a x=1/> the error names column 4, where
// the attribute name begins; at an early end the column is one past the last character, so the 9
// characters of <a x="1/> give column 10. The quoted junk text shows two more rules: bytes that
// cannot be printed become question marks, and the text is cut after 24 characters with three dots
// added. Folding white space drops it at the start of a text but leaves one blank at the end, as
// in "one two ".
INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaXML,
    testing::Values(
        // attributes: spacing, quotes, entities and references decoded
        CasoLectura{"<a x = \"1\"/>", "a{x=1}", false},
        CasoLectura{"<a x= \"1\" y ='2 3'/>", "a{x=1,y=2 3}", false},
        CasoLectura{"<a x=\"a&amp;b\" y=\"&lt;&#233;&#xE9;\" z=\"p?q=1/2>\"/>", "a{x=a&b,y=<éé,z=p?q=1/2>}",
                    false},
        CasoLectura{"<a x=\"l1&#10;l2\" y=\"t\tu\"/>", "a{x=l1\nl2,y=t u}", false},
        // texts: white space folded, CDATA literal, entities and references
        CasoLectura{"<a>  one\r\n  two  </a>", "a[one two ]", false},
        CasoLectura{"<a><![CDATA[x<y &amp; ]]></a>", "a[x<y &amp; ]", false},
        CasoLectura{"<a>Mar&#237;a R&amp;D</a>", "a[María R&D]", false},
        CasoLectura{"<a>AT&T; x &unknown; &#0; &#xD800;</a>", "a[AT&T; x &unknown; &#0; &#xD800;]", false},
        CasoLectura{"<a>5\" screen? /path > x</a>", "a[5\" screen? /path > x]", false},
        CasoLectura{"<a>caf\xE9</a>", "a[café]", false},
        // structure: nesting, empty elements, prolog, comments, processing instructions
        CasoLectura{"<a><b k=\"v\">t</b><c/><d></d></a>", "a(b{k=v}[t] c d)", false},
        CasoLectura{"\xEF\xBB\xBF<?xml version=\"1.0\"?><r/>", "r", false},
        CasoLectura{"<?xml version=\"1.0\"?>\r\n<?xml-stylesheet href=\"s\"?>\r\n<!-- note > x -->\r\n<r/>",
                    "r", false},
        CasoLectura{"<!DOCTYPE r [ <!ENTITY e \"x\"> ]><r>t</r>", "r[t]", false},
        CasoLectura{"<r><!-- c <b> --><b/><?pi x <y> ?><c/></r>", "r(b c)", false},
        CasoLectura{"<?php echo 1 ?><r/>", "r", false},
        // errors: the code, the line and column, what was expected
        CasoLectura{"<a x=1/>", "Err8 at line 1, column 4: the value of 'x' must be in double or single quotes",
                    true},
        CasoLectura{"<a x/>", "Err7 at line 1, column 5: '=' and a value were expected after 'x'", true},
        CasoLectura{"<a x=\"1/>", "EOF at line 1, column 10: the file ends early, '\"' was expected", true},
        CasoLectura{"<a>\r\n <b/>\n</c>", "Err4 at line 3, column 3: </a> was expected, found the end tag 'c'",
                    true},
        CasoLectura{"<a></a x>", "Err5 at line 1, column 8: '>' was expected to close </a>", true},
        CasoLectura{"</a>", "Err1 at line 1, column 2: an element name was expected after '<'", true},
        CasoLectura{"< >", "Err1 at line 1, column 3: an element name was expected after '<'", true},
        CasoLectura{"<a /x>", "Err2 at line 1, column 5: '>' was expected after '/'", true},
        CasoLectura{"\n  text<a/>", "Err6 at line 2, column 3: a tag was expected, found the text 'text'", true},
        CasoLectura{"\x01\xFF junk that goes on and on<a/>",
                    "Err6 at line 1, column 1: a tag was expected, found the text '?? junk that goes on and...'",
                    true},
        CasoLectura{"<a><b>x</b>", "EOF at line 1, column 12: the file ends early, </a> was expected", true},
        CasoLectura{"<a>text", "EOF at line 1, column 8: the file ends early, </a> was expected", true},
        CasoLectura{"<!-- open", "EOF at line 1, column 10: the file ends early, '-->' was expected", true},
        CasoLectura{"<a><![CDATA[x", "EOF at line 1, column 14: the file ends early, ']]>' was expected", true},
        CasoLectura{"", "EOF at line 1, column 1: the file ends early, no element was found", true}));

TEST(EscrituraXML, FixedLayout)
{
    // Each build function fills a root named "a" that the loop makes anew, so no case sees the
    // children of another.
    struct Caso {
        const char* what;
        void (*build)(TItemXML&);
        const char* expected;
    };
    const Caso casos[] = {
        {"attribute", [](TItemXML& r) { r.Anyade_Hijo_Valor("lat", "45.5", true); }, "<a lat=\"45.5\"/>\r\n"},
        {"element with text", [](TItemXML& r) { r.Anyade_Hijo_Valor("lat", "45.5", false); },
         "<a>\r\n  <lat>45.5</lat>\r\n</a>\r\n"},
        {"empty", [](TItemXML&) {}, "<a></a>\r\n"},
        {"escaped text", [](TItemXML& r) { r.Valor = "a<b & \"c\" 'd'>"; },
         "<a>a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;</a>\r\n"},
        {"attribute and text",
         [](TItemXML& r) {
             r.Anyade_Hijo_Valor("k", "v", true);
             r.Valor = "t";
         },
         "<a k=\"v\">t</a>\r\n"},
        {"nesting",
         [](TItemXML& r) {
             TItemXML* b = r.Nuevo_Hijo("b");
             b->Anyade_Hijo_Valor("id", "1", true);
             TItemXML* c = b->Nuevo_Hijo("c");
             c->Valor = "x";
             // This node has a text and no children, so the flag is what makes it an element here.
             // Its parent b needs no such line, having children of its own.
             c->Atributo = false;
             // Added after the child b, yet it must come out in the start tag, because an
             // attribute has no other place in the text.
             r.Anyade_Hijo_Valor("n", "2", true);
         },
         "<a n=\"2\">\r\n  <b id=\"1\">\r\n    <c>x</c>\r\n  </b>\r\n</a>\r\n"},
        {"line ends kept as references", [](TItemXML& r) { r.Valor = "l1\r\nl2\tx"; },
         "<a>l1&#13;&#10;l2&#9;x</a>\r\n"},
        {"Windows-1252 byte written as UTF-8", [](TItemXML& r) { r.Valor = "caf\xE9"; }, "<a>café</a>\r\n"},
    };
    for (const Caso& c : casos) {
        TItemXML root("a");
        c.build(root);
        // The expected texts leave out the declaration, which the writer puts ahead of every tree.
        EXPECT_EQ(Graba_Texto(root), Declaracion + c.expected) << c.what;
    }
}

// The stream writer gives the tree's text: attributes only closed by "/>", an empty
// element, a text before children, escaping and UTF-8 repair, nesting, and a document
// longer than the blocks handed to the file.
TEST(EscrituraXML, StreamWritesTheTreeLayout)
{
    TItemXML root("gpx");
    root.Anyade_Hijo_Valor("v", "1 & 2", true);
    root.Valor = "t";
    // An element holding attributes only, to be closed by "/>" without an end tag.
    root.Nuevo_Hijo("wpt")->Anyade_Hijo_Valor("lat", "1", true);
    // An element with an empty value keeps both tags, unlike the one above.
    root.Anyade_Hijo_Valor("e", "", false);
    TItemXML* b = root.Nuevo_Hijo("b");
    b->Anyade_Hijo_Valor("k", "caf\xE9", true);
    // The reader folds white space, so blanks that would be lost are written as references: the
    // one at each end and the second of a pair. The single blank left between the words stays
    // plain.
    b->Anyade_Hijo_Valor("n", " two  blanks ", false);
    b->Nuevo_Hijo("c")->Anyade_Hijo_Valor("id", "x", true);
    const std::string tree = Graba_Texto(root);
    EXPECT_EQ(tree, Declaracion + "<gpx v=\"1 &amp; 2\">t\r\n"
                                  "  <wpt lat=\"1\"/>\r\n"
                                  "  <e></e>\r\n"
                                  "  <b k=\"café\">\r\n"
                                  "    <n>&#32;two &#32;blanks&#32;</n>\r\n"
                                  "    <c id=\"x\"/>\r\n"
                                  "  </b>\r\n"
                                  "</gpx>\r\n");

    // Makes the same document call by call. Attributes have to follow Abre at once, before a text
    // or a child, since the start tag is still open only then. With extra above zero, that many
    // <p> elements are added as the last children of the root.
    auto stream = [](int extra) {
        TFicheroULXdatos file(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
        TEscritorXML xml(file);
        xml.Declaracion();
        xml.Abre("gpx");
        xml.Atributo("v", "1 & 2");
        xml.Texto("t");
        xml.Abre("wpt");
        xml.Atributo("lat", "1");
        xml.Cierra();
        xml.Elemento("e", "");
        xml.Abre("b");
        xml.Atributo("k", "caf\xE9");
        xml.Elemento("n", " two  blanks ");
        xml.Abre("c");
        xml.Atributo("id", "x");
        // The three closings that follow end c, then b, and, after the extra elements, gpx. A
        // missing one would shift the later elements a level deeper.
        xml.Cierra();
        xml.Cierra();
        for (int i = 0; i < extra; i++) xml.Elemento("p", std::to_string(i));
        xml.Cierra();
        // The text is taken from the file only after this call; before it, the writer may still
        // hold the last block.
        EXPECT_TRUE(xml.Termina());
        return std::string(file.Datos(), static_cast<size_t>(file.Longitud64()));
    };
    EXPECT_EQ(stream(0), tree);

    // The new children come after b in the tree too, in the order the stream writes them. Each
    // takes 12 to 16 bytes with its indentation and line end, which adds about 309,000 bytes.
    for (int i = 0; i < 20000; i++) root.Anyade_Hijo_Valor("p", std::to_string(i).c_str(), false);
    EXPECT_EQ(stream(20000), Graba_Texto(root));
}

// Deep comparison that also depends on the order of children and tells an attribute from an
// element with the same name and value. Counts are compared first, so the loop never asks b for a
// child it lacks.
bool Iguales(const TItemXML& a, const TItemXML& b)
{
    if (a.Nombre != b.Nombre || a.Valor != b.Valor || a.Num_Hijos() != b.Num_Hijos() ||
        a.Es_Atributo() != b.Es_Atributo())
        return false;
    for (int i = 0; i < a.Num_Hijos(); i++)
        if (!Iguales(*a.Hijo(i), *b.Hijo(i))) return false;
    return true;
}

TEST(EscrituraXML, RoundTripKeepsEveryAttributeAndText)
{
    // Values that could be taken for markup, references or layout: an entity spelled out must come
    // back as those five characters and not as an ampersand, and line ends, tabs and outer or
    // double blanks must outlive the folding.
    const char* values[] = {
        "a&amp;b", "Müller & Söhne", "<tag attr=\"x\">", "it's",   "line1\r\nline2", "tab\there", "?>",
        "]]>",     "&#233;",         "x > y / z?",       "  lead", "a  b",           "trail  ",   " "};
    TItemXML root("gpx");
    for (const char* v : values) {
        TItemXML* wpt = root.Nuevo_Hijo("wpt");
        // Each value goes both ways, as attribute and as element text, because the reader treats
        // white space and markup differently in the two places.
        wpt->Anyade_Hijo_Valor("name", v, true);
        wpt->Anyade_Hijo_Valor("desc", v, false);
    }
    TItemXML* mixed = root.Nuevo_Hijo("trk");
    // The writer follows such a text with a line end and indentation before the first child. The
    // reader must not take that layout for part of the value.
    mixed->Valor = "text before children ";
    mixed->Nuevo_Hijo("trkseg")->Anyade_Hijo_Valor("n", "1", true);
    std::string text = Graba_Texto(root);
    TItemXML back;
    DString error;
    ASSERT_TRUE(Lee_Texto(text, back, error)) << error.Std();
    EXPECT_TRUE(Iguales(root, back)) << Dibujo(back);
}

TEST(LecturaXML, FileGoesOnRightAfterTheElement)
{
    // An element among the lines of a text format, as some formats hold one.
    std::string texto = "key=1\r\n<a x=\"1\">t<b/></a>\r\nnext=2\r\n";
    texto += std::string(70000, ' ') + "last\r\n"; // more than one block of the reader
    TFicheroULXdatos file(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto.data(), static_cast<int32_t>(texto.size()));
    DString linea, error;
    // Takes "key=1" away so that the parser starts at the tag; a text in front of the root element
    // is an error.
    file.Lee_Linea(linea);
    TItemXML root;
    TEstadoXML state;
    Inicializa_Estado_XML(state);
    // The reader may have fetched far more than the element from the file, and has to give the
    // rest back to the line reader.
    ASSERT_TRUE(Lee_XML(state, file, root, error, nullptr)) << error.c_str();
    EXPECT_EQ(Dibujo(root), "a{x=1}[t](b)");
    // The line end right behind </a> must not come back as an empty line.
    file.Lee_Linea(linea);
    EXPECT_EQ(linea, "next=2");
    file.Lee_Linea(linea);
    // The 70000 blanks ahead of the word do not show in the line that is returned.
    EXPECT_EQ(linea, "last");
}

TEST(LecturaXML, NestingDepthIsBounded)
{
    // Gives depth start tags followed by as many end tags, so the text is well formed at any depth
    // and only the bound can refuse it.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; i++) s += "<e>";
        for (int i = 0; i < depth; i++) s += "</e>";
        return s;
    };
    TItemXML root;
    DString error;
    // The root does not count as a level: 1001 elements inside one another pass and 1002 fail. The
    // 1001 accepted tags fill 3003 columns, the next '<' is at 3004, and the error points at the
    // name behind it, 3005.
    EXPECT_TRUE(Lee_Texto(nested(Max_Profundidad_XML + 1), root, error)) << error.Std();
    EXPECT_FALSE(Lee_Texto(nested(Max_Profundidad_XML + 2), root, error));
    EXPECT_EQ(error.Std(), "Err9 at line 1, column 3005: elements are nested deeper than 1000 levels");
    std::string open_only;
    for (int i = 0; i < 100000; i++) open_only += "<e>";
    // With no end tags this would otherwise run to the end of the text and fail as EOF. The Err9
    // shows that reading stops at the bound, whatever the length of the input.
    EXPECT_FALSE(Lee_Texto(open_only, root, error));
    EXPECT_TRUE(error.Std().starts_with("Err9 ")) << error.Std();
}

TEST(LecturaXML, ValueAsItStandsHasNoBlankEntityOrWideByte)
{
    // Every byte at every place of values long enough to be looked at by words,
    // alone and behind a byte that is refused.
    for (size_t largo = 1; largo <= 20; largo++) {
        for (size_t sitio = 0; sitio < largo; sitio++) {
            for (int b = 0; b < 256; b++) {
                std::string v(largo, 'a');
                v[sitio] = char(b);
                // The rule spelled out byte by byte: above the blank, below 0x80, and not an
                // ampersand. Quotes and angle brackets pass, as they need no decoding within a
                // value.
                const bool tal_cual = b > ' ' && b < 0x80 && b != '&';
                ASSERT_EQ(Valor_Tal_Cual_XML(v), tal_cual) << largo << " " << sitio << " " << b;
                // The first place has no byte before it to spoil.
                if (sitio == 0) continue;
                // One refused byte is enough, even when the byte after it would pass.
                v[sitio - 1] = ' ';
                ASSERT_FALSE(Valor_Tal_Cual_XML(v)) << largo << " " << sitio << " " << b;
            }
        }
    }
    // With no byte to refuse, an empty value counts as one to be taken as it stands.
    EXPECT_TRUE(Valor_Tal_Cual_XML(""));
}

TEST(LecturaXML, ByteSearchFindsTheFirstFromAnyPlace)
{
    // Texts of every length up to three words, the byte at every place (and twice),
    // searched from every start: as std::string_view::find.
    for (size_t largo = 0; largo <= 24; largo++) {
        // The last round, with sitio equal to largo, leaves a text without any match.
        for (size_t sitio = 0; sitio <= largo; sitio++) {
            std::string t(largo, '=');
            if (sitio < largo) t[sitio] = '<';
            if (sitio + 3 < largo) t[sitio + 3] = '<';
            // A byte one off, and one with the high bit, are no match.
            if (sitio + 1 < largo) t[sitio + 1] = char('<' + 1);
            if (sitio + 2 < largo) t[sitio + 2] = char('<' | 0x80);
            const std::string_view v(t);
            // Starts run to one past the end, where the answer must be npos as in the standard
            // search. With largo 8 and sitio 2 the matches are at 2 and 5, so a start of 3 gives 5
            // and a start of 6 gives npos.
            for (size_t desde = 0; desde <= largo + 1; desde++)
                ASSERT_EQ(Busca_Byte_XML(v, '<', desde), v.find('<', desde)) << largo << " " << sitio << " " << desde;
        }
    }
}

TEST(ArbolXML, SearchAndChildren)
{
    TItemXML root;
    DString error;
    ASSERT_TRUE(Lee_Texto("<gpx v=\"1\"><wpt><name>A</name></wpt><wpt><name>B</name><sym>s</sym></wpt></gpx>",
                          root, error));
    // The search begins with the node itself and then goes down; of the two names it returns the
    // first in document order, and upper and lower case differ.
    EXPECT_EQ(root.Busca_Item("gpx"), &root);
    ASSERT_NE(root.Busca_Item("name"), nullptr);
    EXPECT_EQ(root.Busca_Item("name")->Valor, "A");
    EXPECT_EQ(root.Busca_Item("sym")->Valor, "s");
    EXPECT_EQ(root.Busca_Item("Sym"), nullptr);
    EXPECT_EQ(root.Valor_Hijo("v"), "1");
    EXPECT_EQ(root.Valor_Hijo("name"), ""); // only direct children
    // The attribute counts as a child next to the two wpt elements, so 3 is the first index out of
    // range.
    EXPECT_EQ(root.Num_Hijos(), 3);
    EXPECT_FALSE(root.Existe_Hijo(3));
    EXPECT_THROW(root.Hijo(3), TXErrorVectoresDG);
    TItemXML leaf;
    EXPECT_THROW(leaf.Hijo(0), TXErrorVectoresDG);

    root.Valor = "kept";
    root.Declaracion = true;
    root.Atributo = false;
    // Resets name, children and both flags, but leaves the value alone. Code that uses a node
    // again has to clear Valor itself.
    root.Reinicia();
    EXPECT_EQ(root.Num_Hijos(), 0);
    EXPECT_TRUE(root.Nombre.Es_Vacia());
    EXPECT_EQ(root.Valor, "kept");
    EXPECT_TRUE(root.Atributo);
    EXPECT_FALSE(root.Declaracion);
}

// Cancels from inside the progress call, as a user would in the middle of a reading.
class MonitorQueCancela : public TMonitorProc {
public:
    void Avanza(int n) override
    {
        // The base class keeps the percentage, so it must still get the step.
        TMonitorProc::Avanza(n);
        // The 20th call falls well before the end of the 50 elements, when some children are
        // already in the tree.
        if (++llamadas == 20) Cancela();
    }
    int llamadas = 0;
};

TEST(LecturaXML, MonitorFollowsAndCancels)
{
    std::string xml = "<a>";
    for (int i = 0; i < 50; i++) xml += "<b x=\"1\">t</b>";
    xml += "</a>";
    TItemXML root;
    DString error;
    MonitorQueCancela monitor;
    EXPECT_FALSE(Lee_Texto(xml, root, error, &monitor));
    EXPECT_EQ(error, "Canceled!");
    EXPECT_GT(root.Num_Hijos(), 0); // what was read stays

    TMonitorProc plain;
    // The same root takes a second reading after the cancelled one.
    ASSERT_TRUE(Lee_Texto(xml, root, error, &plain));
    EXPECT_GE(plain.Porcentaje(), 90);
}

class FicherosXML : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name make the folder unique, so tests run side by side do not touch
        // each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("zarvo_xml_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Ruta(const char* name) { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(FicherosXML, WriteThenReadFile)
{
    TItemXML root("gpx");
    root.Anyade_Hijo_Valor("creator", "Zarvo & co", true);
    root.Nuevo_Hijo("wpt")->Anyade_Hijo_Valor("name", "Año", false);
    DString error;
    ASSERT_TRUE(Graba_Fichero_XML(Ruta("a.gpx").c_str(), root, error)) << error.Std();
    TItemXML back;
    TEstadoXML state;
    Inicializa_Estado_XML(state);
    ASSERT_TRUE(Lee_Fichero_XML(state, Ruta("a.gpx").c_str(), back, error)) << error.Std();
    EXPECT_EQ(Dibujo(back), "gpx{creator=Zarvo & co}(wpt(name[Año]))");

    // Saving again replaces the file whole and keeps the earlier version.
    TItemXML other("gpx");
    ASSERT_TRUE(Graba_Fichero_XML(Ruta("a.gpx").c_str(), other, error)) << error.Std();
    // The target already holds this tree. The unchanged picture after the reading shows that old
    // content is replaced, not added to.
    ASSERT_TRUE(Lee_Fichero_XML(state, Ruta("a.gpx.BAK").c_str(), back, error)) << error.Std();
    EXPECT_EQ(Dibujo(back), "gpx{creator=Zarvo & co}(wpt(name[Año]))");
}

TEST_F(FicherosXML, FailuresAreReported)
{
    ASSERT_TRUE(Carga_Idioma_Prueba());
    TItemXML root("a");
    DString error;
    TEstadoXML state;
    Inicializa_Estado_XML(state);
    std::string missing = Ruta("missing.xml");
    EXPECT_FALSE(Lee_Fichero_XML(state, missing.c_str(), root, error));
    EXPECT_NE(error.Std().find(missing), std::string::npos) << error.Std();

    // A damaged file read by name: its name and the place of the fault, also far
    // beyond the first block of the read.
    std::string cut = Ruta("cut.gpx");
    std::string body = "<gpx>\n";
    for (int i = 0; i < 20000; i++) body += "<wpt/>\n";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reader opens it.
    std::ofstream(cut, std::ios::binary) << body << "<wpt>\n  <name>A</nam>";
    EXPECT_FALSE(Lee_Fichero_XML(state, cut.c_str(), root, error));
    EXPECT_EQ(error.Std(), "Err4 in " + cut + " at line 20003, column 12: </name> was expected, found the end tag 'nam'");
    std::ofstream(cut, std::ios::binary) << body << "<wpt>\n  <name>A</name>";
    // The last line now holds 16 characters, hence column 17 for the early end.
    EXPECT_FALSE(Lee_Fichero_XML(state, cut.c_str(), root, error));
    EXPECT_EQ(error.Std(), "EOF in " + cut + " at line 20003, column 17: the file ends early, </wpt> was expected");

    std::string nofolder = Ruta("no/such/folder.xml");
    EXPECT_FALSE(Graba_Fichero_XML(nofolder.c_str(), root, error));
    EXPECT_NE(error.Std().find(nofolder), std::string::npos) << error.Std();

    // On Linux this device opens normally and refuses the data for lack of space, which tests a
    // failure while writing rather than at opening. Other systems lack it and skip the check.
    if (std::filesystem::exists("/dev/full")) {
        // The message of the previous failure is still in the string and would satisfy the check
        // below by itself.
        error.Vacia();
        EXPECT_FALSE(Graba_Fichero_XML("/dev/full", root, error));
        EXPECT_FALSE(error.Es_Vacia());
    }
}

} // namespace
