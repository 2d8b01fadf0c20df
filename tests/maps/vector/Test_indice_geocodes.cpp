// The address index: areas and streets placed by their paths, city and street
// searches with their next letters, the section of a house number, the section
// written and read back (whole and on demand, an old version too), damaged
// sections refused, and the address record's text forms.

#include "base/Fichero_ulx.h"
#include "coords/Punto_proy.h"
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every area in these tests gets this same rectangle, so its centre is (1.5, 1.5), a point at
// (1.5, 1.5) lies inside all of them and one at (3, 3) inside none. Changing it breaks the
// expected positions further down.
const float Rect_Ciudad[4] = {1, 1, 2, 2};
// Country ES, then the street path of a city code: its first and ninth fields.
std::string Ruta(const char* ciudad)
{
    // Eight separators make nine fields: "C0" gives ES, seven empty fields, then C0. One separator
    // fewer and Anyade_Calle refuses the path.
    return std::string("ES") + std::string(8, '\\') + ciudad;
}

// A country with the cities as its municipalities, codes C0, C1, ...
void Anyade_Ciudades(TIndiceGeoCodesMPVF& i, const std::vector<std::string>& ciudades)
{
    // An ASSERT here leaves this helper but not the test that called it; the test goes on with a
    // half-filled index. The country goes in first because the cities name it as their parent.
    ASSERT_TRUE(i.Anyade_Area(0, "España", "ES", "", Rect_Ciudad));
    // A city's code is its position in the list, so Ruta("C1") means the second name given.
    for (size_t k = 0; k < ciudades.size(); k++)
        ASSERT_TRUE(
            i.Anyade_Area(8, ciudades[k].c_str(), ("C" + std::to_string(k)).c_str(), "ES", Rect_Ciudad));
}

std::vector<std::string> Nombres(const VectorP<TGeoCode>& r, bool calles)
{
    std::vector<std::string> n;
    // The order of the results is kept, so comparing with a list of names also checks how the
    // search sorts them.
    for (int k = 0; k < r.Num(); k++) n.push_back((calles ? r.Elem(k).street : r.Elem(k).city).Std());
    return n;
}

int Busca(TIndiceGeoCodesMPVF& i, const char* ciudad, const char* calle, VectorP<TGeoCode>& r,
          DString& letras, int numero = 0)
{
    TGeoCode q;
    q.city = ciudad;
    q.street = calle;
    q.streetnum = numero;
    // At most 20 results are asked for. A return of 1 does not promise any: too many matches
    // without an exact one also give 1, with r empty.
    return i.Busca(q, r, 0, 20, letras);
}

// The index of Madrid (streets Mayor in two sections, d'Alcalá, Gran Vía) and
// Malaga, compiled.
void Indice_Calles(TIndiceGeoCodesMPVF& i)
{
    Anyade_Ciudades(i, {"Madrid", "Malaga"});
    // After the path come the element's id (101), another value, and the first and last house
    // numbers of the section (1 to 20).
    ASSERT_TRUE(i.Anyade_Calle("Mayor", "Calle", "", Ruta("C0").c_str(), 101, 7, 1, 20));
    // Name, prefix, suffix and city equal those of the line above, so this becomes a second
    // section of the same street and not a second street.
    ASSERT_TRUE(i.Anyade_Calle("Mayor", "Calle", "", Ruta("C0").c_str(), 102, 8, 21, 40));
    ASSERT_TRUE(i.Anyade_Calle("Alcalá", "d'", "", Ruta("C0").c_str(), 103, 9, 1, 99));
    ASSERT_TRUE(i.Anyade_Calle("Gran Vía", "", "Norte", Ruta("C0").c_str(), 104, 10, 2, 8));
    ASSERT_TRUE(i.Anyade_Calle("Larios", "Calle", "", Ruta("C1").c_str(), 201, 11, 1, 9));
    DString error;
    // Compiling comes after the last area and street and before any search or write; the tests
    // that fill an index themselves keep the same order.
    ASSERT_TRUE(i.Compila(error));
}

std::string Fichero_Temporal(const char* nombre)
{
    // The process number keeps test programs running at the same time off each other's files.
    // Within one process the same name gives the same file again.
    return (std::filesystem::temp_directory_path() / (std::string(nombre) + std::to_string(::getpid())))
        .string();
}

// The section written to a file; its bytes.
std::vector<uint8_t> Seccion(TIndiceGeoCodesMPVF& i)
{
    const std::string f = Fichero_Temporal("indice_geocodes_");
    TFicheroULX w;
    // EXPECT and not ASSERT: the function returns a value, and a failing ASSERT needs a void one.
    EXPECT_TRUE(w.Abre(f.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO));
    EXPECT_TRUE(i.Escribe(w, 1));
    // Closed before the size is taken, so that everything written is counted. The section starts
    // at byte 0 of the file, hence offsets in the returned bytes are offsets in the section.
    w.Cierra();
    std::vector<uint8_t> b(std::filesystem::file_size(f));
    TFicheroULX r;
    r.Abre(f.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO);
    r.Lee(b.data(), int64_t(b.size()));
    std::filesystem::remove(f);
    return b;
}

// The bytes read back into a new index, which keeps the file open.
struct TLeido {
    // With an index read on demand the searches still take group data from this file, so the
    // TLeido has to outlive them.
    TFicheroThreaded f;
    TIndiceGeoCodesMPVF indice{nullptr, 0};
    // The counter tells apart two objects alive in the same test, which the process number alone
    // would not.
    std::string nombre = Fichero_Temporal(("indice_leido_" + std::to_string(Siguiente())).c_str());
    static int Siguiente()
    {
        static int n = 0;
        return n++;
    }
    bool Lee(const std::vector<uint8_t>& b, bool bajo_demanda)
    {
        TFicheroULX w;
        w.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        w.Escribe(b.data(), int64_t(b.size()));
        w.Cierra();
        f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO);
        // The section is said to start at 0 and to be as long as the bytes given, so a shortened
        // vector is also a shortened section.
        return indice.Lee(f, bajo_demanda, 0, int64_t(b.size()));
    }
    ~TLeido()
    {
        f.Cierra();
        std::filesystem::remove(nombre);
    }
};

void Pon32(std::vector<uint8_t>& b, size_t pos, int32_t v)
{
    // Copies the four bytes in the machine's own order, at any alignment. The caller makes sure
    // that pos + 4 is within the vector.
    std::memcpy(b.data() + pos, &v, 4);
}

} // namespace

TEST(IndiceGeoCodes, TwoLettersFindCitiesAnywhereInTheNameWithTheLettersThatFollow)
{
    TIndiceGeoCodesMPVF i(nullptr, 0);
    Anyade_Ciudades(i, {"Madrid", "Malaga", "Almansa", "Toledo"});
    DString error;
    ASSERT_TRUE(i.Compila(error));
    VectorP<TGeoCode> r;
    DString letras;
    EXPECT_EQ(Busca(i, "ma", "", r, letras), 1);
    EXPECT_EQ(Nombres(r, false), (std::vector<std::string>{"Madrid", "Malaga", "Almansa"}));
    // One letter for each match: maD, maL, and almaN from the middle of Almansa. Toledo lacks "ma"
    // and adds nothing.
    EXPECT_STREQ(letras.c_str(), "dln");
    // The centre of the area when no place finder answers.
    EXPECT_FLOAT_EQ(r.Elem(0).position.longitud, 1.5f);

    VectorP<TGeoCode> nada;
    EXPECT_EQ(Busca(i, "xq", "", nada, letras), 0);
    EXPECT_EQ(nada.Num(), 0);
}

TEST(IndiceGeoCodes, MoreMatchesThanTheMaximumKeepOnlyAnExactOne)
{
    for (bool con_exacta : {false, true}) {
        SCOPED_TRACE(con_exacta);
        std::vector<std::string> ciudades;
        // Villaax to Villayx: 25 names holding "Villa", five more than a search may return.
        for (int k = 0; k < 25; k++) ciudades.push_back("Villa" + std::string(1, char('a' + k)) + "x");
        // Takes the place of Villamx, so there are still 25 matches and the limit is still passed.
        if (con_exacta) ciudades[12] = "Villa";
        TIndiceGeoCodesMPVF i(nullptr, 0);
        Anyade_Ciudades(i, ciudades);
        DString error, letras;
        ASSERT_TRUE(i.Compila(error));
        VectorP<TGeoCode> r;
        // The answer is 1 even when the list comes back empty, which tells "too many" from the 0
        // of "none".
        EXPECT_EQ(Busca(i, "VILLA", "", r, letras), 1);
        EXPECT_EQ(Nombres(r, false),
                  con_exacta ? std::vector<std::string>{"Villa"} : std::vector<std::string>{});
    }
}

TEST(IndiceGeoCodes, StreetSearchJoinsPrefixAndSuffixAndChoosesTheSectionOfTheNumber)
{
    TIndiceGeoCodesMPVF i(nullptr, 0);
    Indice_Calles(i);
    // Mayor's two sections share one record; the street names come sorted by length.
    VectorP<TGeoCode> r;
    DString letras;
    EXPECT_EQ(Busca(i, "madrid", "a", r, letras), 1);
    // Lengths 8, 11 and 14. A prefix ending in an apostrophe joins the name directly, the others
    // with a space.
    EXPECT_EQ(Nombres(r, true), (std::vector<std::string>{"d'Alcalá", "Calle Mayor", "Gran Vía Norte"}));
    // The letters are sorted, not in the order of the results: Alcalá gives l, Mayor y and Gran n.
    EXPECT_STREQ(letras.c_str(), "lny");
    EXPECT_STREQ(r.Elem(0).street_short.c_str(), "Alcalá");
    EXPECT_STREQ(r.Elem(2).suffix.c_str(), "Norte");

    // Mayor has 1 to 20 in element 101 and 21 to 40 in 102. Number 0 asks for none and gets the
    // first section, 20 shows that the end is included, and 50, past both, gets the last.
    struct {
        int numero;
        int32_t elemento;
    } casos[] = {{0, 101}, {5, 101}, {25, 102}, {50, 102}, {20, 101}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.numero);
        VectorP<TGeoCode> m;
        ASSERT_EQ(Busca(i, "Madrid", "Mayor", m, letras, k.numero), 1);
        ASSERT_EQ(m.Num(), 1);
        EXPECT_EQ(m.Elem(0).element_id, k.elemento);
        EXPECT_STREQ(m.Elem(0).city.c_str(), "Madrid");
    }
    // The city must be named exactly; street_short wins over street; an unknown
    // prefix does not filter, a known one does.
    VectorP<TGeoCode> m;
    EXPECT_EQ(Busca(i, "Madr", "Mayor", m, letras), 0);
    TGeoCode q;
    q.city = "Malaga";
    q.street = "Mayor";
    q.street_short = "Lar";
    q.prefix = "Ronda";
    // Malaga has no Mayor, so finding Larios shows that "Lar" was the text searched. No street has
    // the prefix "Ronda", so it is ignored.
    EXPECT_EQ(i.Busca(q, m, 0, 20, letras), 1);
    EXPECT_EQ(Nombres(m, true), std::vector<std::string>{"Calle Larios"});
    // This prefix exists, on Alcalá, so it does filter: Larios has "Calle" and drops out.
    q.prefix = "d'";
    VectorP<TGeoCode> filtrado;
    EXPECT_EQ(i.Busca(q, filtrado, 0, 20, letras), 0);
}

TEST(IndiceGeoCodes, AreasAndStreetsArePlacedByTheirPaths)
{
    TIndiceGeoCodesMPVF i(nullptr, 0);
    const float* r = Rect_Ciudad;
    ASSERT_TRUE(i.Anyade_Area(0, "España", "ES", "", r));
    ASSERT_TRUE(i.Anyade_Area(0, "France", "FR", "", r));
    ASSERT_TRUE(i.Anyade_Area(1, "Andalucía", "AN", "ES", r));
    ASSERT_TRUE(i.Anyade_Area(1, "Occitanie", "OC", "FR", r));
    EXPECT_TRUE(i.Anyade_Area(7, "Málaga", "MA", "ES\\AN", r));
    // OC exists, but below FR: each step of the path must be a child of the one before.
    EXPECT_FALSE(i.Anyade_Area(7, "Toulouse", "TL", "ES\\OC", r));
    ASSERT_TRUE(i.Anyade_Area(8, "Ronda", "RO", "ES\\AN\\MA", r));
    // Eight fields fail; with the second to eighth empty the city is found anywhere
    // below the country.
    EXPECT_FALSE(i.Anyade_Calle("Real", "", "", "ES\\\\\\\\\\\\\\RO", 1, 1, 1, 9));
    // Nine fields this time, but the country is empty, and that is refused too.
    EXPECT_FALSE(i.Anyade_Calle("Real", "", "", "\\\\\\\\\\\\\\\\RO", 1, 1, 1, 9));
    EXPECT_TRUE(i.Anyade_Calle("Real", "", "", Ruta("RO").c_str(), 1, 1, 1, 9));
    DString error, letras;
    ASSERT_TRUE(i.Compila(error));
    // Six areas were accepted and a root is added. They are stored depth first: root, España,
    // Andalucía, Málaga, Ronda, France, Occitanie; so index 6 is Occitanie, and Málaga at 3 has
    // Andalucía at 2 as its parent.
    EXPECT_EQ(i.num_areas, 7);
    EXPECT_EQ(i.areas[6].nombre, "Occitanie");
    EXPECT_EQ(i.areas[3].padre, 2);
    VectorP<TGeoCode> m;
    EXPECT_EQ(Busca(i, "Ronda", "real", m, letras), 1);
    EXPECT_EQ(m.Num(), 1);
}

TEST(IndiceGeoCodes, TheSectionReadsBackWholeOnDemandAndInVersionTwo)
{
    TIndiceGeoCodesMPVF i(nullptr, 0);
    Indice_Calles(i);
    const std::vector<uint8_t> b = Seccion(i);
    for (bool demanda : {false, true}) {
        SCOPED_TRACE(demanda);
        TLeido l;
        ASSERT_TRUE(l.Lee(b, demanda));
        VectorP<TGeoCode> r;
        DString letras;
        EXPECT_EQ(Busca(l.indice, "madrid", "a", r, letras), 1);
        EXPECT_EQ(Nombres(r, true), (std::vector<std::string>{"d'Alcalá", "Calle Mayor", "Gran Vía Norte"}));
        EXPECT_STREQ(letras.c_str(), "lny");
    }
    // Version 2: no suffix count (bytes 29..32) and no suffix texts after the
    // prefix texts ("Calle", "d'", "").
    size_t fin_prefijos = 49;
    for (int k = 0; k < 3; k++) {
        uint16_t n = 0;
        std::memcpy(&n, b.data() + fin_prefijos, 2);
        fin_prefijos += 2 + n + 1;
    }
    // Two suffix texts follow, "" and "Norte", of 3 and 8 bytes.
    const size_t fin_sufijos = fin_prefijos + (2 + 0 + 1) + (2 + 5 + 1);
    std::vector<uint8_t> v2(b.begin(), b.begin() + 29);
    v2.insert(v2.end(), b.begin() + 33, b.begin() + long(fin_prefijos));
    v2.insert(v2.end(), b.begin() + long(fin_sufijos), b.end());
    Pon32(v2, 0, 2);
    TLeido l;
    ASSERT_TRUE(l.Lee(v2, true));
    EXPECT_TRUE(l.indice.sufijos.empty());
    VectorP<TGeoCode> r;
    DString letras;
    EXPECT_EQ(Busca(l.indice, "Madrid", "Gran", r, letras), 1);
    // The street data was copied unchanged, but without suffix texts the name comes out without
    // "Norte".
    EXPECT_EQ(Nombres(r, true), std::vector<std::string>{"Gran Vía"});
}

TEST(IndiceGeoCodes, AnEightCharacterNameReadsBackWithoutATerminator)
{
    TIndiceGeoCodesMPVF i(nullptr, 0);
    Anyade_Ciudades(i, {"Ronda"});
    ASSERT_TRUE(i.Anyade_Calle("Ocho1234", "", "", Ruta("C0").c_str(), 1, 1, 1, 9));
    ASSERT_TRUE(i.Anyade_Calle("Ocho12", "", "", Ruta("C0").c_str(), 2, 1, 1, 9));
    DString error, letras;
    ASSERT_TRUE(i.Compila(error));
    // Both names take 8 bytes: Ocho1234 fills them with no room for a closing zero, and Ocho12 is
    // padded. A reader looking for a zero would run past the first.
    EXPECT_EQ(i.tam_calles, 2 * (16 + 12 + 8));
    TLeido l;
    ASSERT_TRUE(l.Lee(Seccion(i), true));
    VectorP<TGeoCode> r;
    EXPECT_EQ(Busca(l.indice, "Ronda", "ocho", r, letras), 1);
    // Shorter name first, the reverse of the order they were added in. Both go on with 1, which is
    // listed once.
    EXPECT_EQ(Nombres(r, true), (std::vector<std::string>{"Ocho12", "Ocho1234"}));
    EXPECT_STREQ(letras.c_str(), "1");
}

TEST(IndiceGeoCodes, AnEmptyIndexHasOneEmptyGroupAndNoGroupData)
{
    TIndiceGeoCodesMPVF i(nullptr, 0);
    Anyade_Ciudades(i, {"Ronda"});
    DString error, letras;
    ASSERT_TRUE(i.Compila(error));
    ASSERT_EQ(i.num_grupos, 1);
    EXPECT_EQ(i.grupos[0].registros, 0);
    const std::vector<uint8_t> b = Seccion(i);
    // Header, three areas of 100 bytes (root, España, Ronda) and one group record of 36: 385
    // bytes, with no prefix or suffix texts and no street data.
    EXPECT_EQ(b.size(), 49u + 3 * 100 + 36);
    TLeido l;
    ASSERT_TRUE(l.Lee(b, false));
    VectorP<TGeoCode> r;
    EXPECT_EQ(Busca(l.indice, "Ronda", "x", r, letras), 0);
}

TEST(IndiceGeoCodes, DamagedSectionsAreRefused)
{
    TIndiceGeoCodesMPVF i(nullptr, 0);
    Indice_Calles(i);
    const std::vector<uint8_t> b = Seccion(i);
    // Positions are counted back from the end, where the group's compressed data lies, after its
    // 36-byte record and the area records. This holds while the index has a single group.
    const size_t grupos = b.size() - size_t(i.grupos[0].tam_comprimido) - 36;
    const size_t areas = grupos - 100 * size_t(i.num_areas);
    struct {
        const char* que;
        size_t pos;
        int32_t valor;
        int bytes;
    } casos[] = {{"version 4", 0, 4, 4},
                 {"group record size", 12, 35, 4},
                 {"marker", 20, 5, 1},
                 {"area count past the section", 33, 0x7fffffff, 4},
                 {"street data beyond any inflation", 45, 0x7ffffff0, 4},
                 {"a parent after its area", areas + 100 + 82, 3, 2},
                 {"the root with a parent", areas + 82, 0, 2},
                 {"group data past the section", grupos + 28, 100000, 4},
                 {"group records past the street data", grupos + 24, 5000, 4},
                 {"damaged group data", b.size() - 3, 0x55, 1}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        std::vector<uint8_t> d = b;
        // Copies the first k.bytes bytes of the value, the low ones on a little-endian machine, so
        // the neighbouring fields stay intact.
        std::memcpy(d.data() + k.pos, &k.valor, size_t(k.bytes));
        TLeido l;
        // Read whole, so that the group data is unpacked at once and its damage shows here; on
        // demand it would show at the first search.
        EXPECT_FALSE(l.Lee(d, false));
    }
    // Cut short: the section ends before its tables.
    TLeido corto;
    // The cut falls 50 bytes into the first area record. The areas are needed at opening, so
    // reading on demand refuses it as well.
    EXPECT_FALSE(corto.Lee(std::vector<uint8_t>(b.begin(), b.begin() + long(areas) + 50), true));
    // On demand a damaged group is found at the search: it gives no streets.
    std::vector<uint8_t> d = b;
    // The exclusive or changes the byte whatever its value was.
    d[b.size() - 3] ^= 0x55;
    TLeido l;
    ASSERT_TRUE(l.Lee(d, true));
    VectorP<TGeoCode> r;
    DString letras;
    EXPECT_EQ(Busca(l.indice, "Madrid", "a", r, letras), 0);
    EXPECT_EQ(r.Num(), 0);
}

TEST(IndiceGeoCodes, ThePointOfAnElementGetsItsCityCountryAndInterpolatedNumber)
{
    TIndiceGeoCodesMPVF i(nullptr, 0);
    Indice_Calles(i);
    // Element 104 runs from 2 to 8: halfway is 2 + 0.5 * 6 = 5, and positions outside 0 to 1 stop
    // at the ends. For 102, 21 + 0.5 * 19 = 30.5 gives 30. No street has element 999.
    struct {
        int32_t elemento;
        double t;
        bool hallada;
        int numero;
    } casos[] = {{104, 0.5, true, 5},
                 {104, -1, true, 2},
                 {104, 2, true, 8},
                 {102, 0.5, true, 30},
                 {999, 0.5, false, -1}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.elemento);
        TGeoCode g;
        EXPECT_EQ(i.Direccion_De_Punto(TPuntoCoord(1.5f, 1.5f), k.elemento, k.t, DString(), g), k.hallada);
        EXPECT_EQ(g.streetnum, k.numero);
        EXPECT_STREQ(g.city.c_str(), k.hallada ? "Madrid" : "");
        EXPECT_STREQ(g.country.c_str(), k.hallada ? "España" : "");
    }
    TGeoCode fuera;
    // Element 101 exists, but the point is outside every area, so no address is given.
    EXPECT_FALSE(i.Direccion_De_Punto(TPuntoCoord(3, 3), 101, 0.5, DString(), fuera));
}

TEST(GeoCode, TheRecordReadsFromKeysAndValuesWhateverTheDecimalMark)
{
    // Fields may be parted by a semicolon or a line end, with or without a carriage return. The
    // kilometre loses its decimals after a comma or a point alike. A missing pk reads as -1, and a
    // missing or unreadable number as 0.
    struct {
        const char* texto;
        int32_t pk, numero;
        const char* linea;
    } casos[] = {{"street=Mayor;streetnum=5", -1, 5, "Mayor  5  "},
                 {"city=Ronda\r\nstreet=N-340\npk=12,7", 12, 0, "Ronda  N-340  12+000"},
                 {"pk=12.7;country=España", 12, 0, "España  "},
                 {"streetnum=x;city=Ronda", -1, 0, "Ronda  "}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        TGeoCode g;
        // Reading has to clear what the record held: the first case gives no country, and its line
        // must not show this one.
        g.country = "stale";
        g.Lee_Texto(k.texto);
        EXPECT_EQ(g.pk, k.pk);
        EXPECT_EQ(g.streetnum, k.numero);
        EXPECT_TRUE(g.postcode.Es_Vacia() && g.place.Es_Vacia());
        DString t;
        g.Texto(t);
        // A number of 0 is left out of the line, and so is the kilometre in the third case, which
        // has no street.
        EXPECT_STREQ(t.c_str(), k.linea);
    }
}
