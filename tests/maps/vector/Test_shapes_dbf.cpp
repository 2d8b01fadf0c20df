/*
 * Checks how the columns of a dBase table become fields of map elements, through one list of
 * registered fields shared by all tables and keyed by column name. A small street table is written
 * to disk, usually with a .PRT description of the same base name, and opened by a
 * TShapesDBFParser. A TDatosShapeDBF is then bound to one record and reads, styles or writes it.
 * Further tests attach such records to polylines, save elements as a new table and ask for the
 * table's icon. The registered type of a column follows the table opened last, so the order of
 * opening matters.
 */
#include "Tabla_dbf_prueba.h"
#include "base/Temps.h"
#include "common/Proyecciones_prueba.h"
#include "data/Campos.h"
#include "data/Datos_extra_campos.h"
#include "maps/vector/Descripcion_capas.h"
#include "maps/vector/Parser_dbf.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Shapes_dbf.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace {

// Each field gives its name, type, width and, for HA, three decimals. The records fill only the
// first four columns; DAY and HA are left for the tests of changes. The third record is the plain
// case: no name, and a ROAD value of 7 that has no colour in the description.
TTablaPrueba Tabla_Calles()
{
    TTablaPrueba t;
    t.campos = {{"NAME", 'C', 10}, {"ROAD", 'N', 4}, {"DIR", 'C', 2},
                {"KIND", 'N', 2},  {"DAY", 'C', 10}, {"HA", 'N', 10, 3}};
    t.registros = {{"Main", "1", "FT", "2"}, {"Side", "2", "TF", "1"}, {"", "7", "N", "2"}};
    return t;
}

// DIR is translated to a direction of 1, -1 or 0, and the colour is chosen by the value of ROAD.
// KIND is a list whose codes 1 and 2 have the positions 0 and 1. NAME shows only where KIND is 2,
// DAY takes the date of a change and HA the area.
const char* Descripcion_Calles = "streets\n*.name=NAME\n*.oneway=DIR{FT=1,TF=-1,N=0}\nROAD.color.1=0000FF\n"
                                 "ROAD.color.2=00FF00\nKIND.item.1=Track\nKIND.item.2=Street\n"
                                 "NAME.visibleCond=(KIND=2)\nDAY.SaveDateChanged=\nHA.SaveAreaChanged=\n";

// Field numbers are given out at registration, so tests look them up by name. A table with the
// column must have been opened before.
int Id(const char* columna)
{
    return CamposRegistrados().Busca_Campo_Nombre((std::string("ShapesDBF::") + columna).c_str());
}

struct Calles {
    // Each test passes its own base name, so that a description left on disk by one does not
    // attach to the table of another. It must be written before Abre, which looks for it.
    explicit Calles(const char* nombre, bool con_descripcion = true)
    {
        ruta = Escribe_Fichero(std::string(nombre) + ".dbf", Tabla_Calles().Bytes());
        if (con_descripcion) Escribe_Fichero(std::string(nombre) + ".PRT", Descripcion_Calles);
        DString error;
        // A fatal check cannot be used in a constructor, so after a failed opening the test
        // continues and its own checks fail too.
        EXPECT_TRUE(lector.Abre(ruta.c_str(), error, nullptr)) << error.c_str();
    }
    // Reads the cell straight from the table, without the record object, so a test sees what was
    // really stored.
    std::string Texto(int registro, const char* columna)
    {
        DString t;
        lector.Tabla()->Lee_Valor(registro, lector.Indice_Campo(Id(columna)), t);
        return t.Std();
    }
    std::string ruta;
    TShapesDBFParser lector;
};

// Today in UTC as year-month-day: ten characters, the full width of DAY.
std::string Hoy()
{
    TTempsUTC t;
    t.Ahora();
    DString s;
    s.Formatea("%d-%02d-%02d", t.Anyo, t.Mes, t.Dia);
    return s.Std();
}

} // namespace

TEST(ShapesDBF, RegistersColumnsByName)
{
    Calles a("registro_a");
    TTablaPrueba otra;
    otra.campos = {{"NAME", 'C', 5}, {"KIND", 'N', 3}};
    TShapesDBFParser b;
    DString error;
    ASSERT_TRUE(b.Abre(Escribe_Fichero("registro_b.dbf", otra.Bytes()).c_str(), error, nullptr));
    // The field number depends on the name alone, although NAME is 10 wide in one table and 5 in
    // the other. The column index belongs to each table: HA is 5 in the first and -1 in the
    // second.
    EXPECT_EQ(a.lector.Campos()[0].id, b.Campos()[0].id);
    EXPECT_EQ(a.lector.Indice_Campo(Id("HA")), 5);
    EXPECT_EQ(b.Indice_Campo(Id("HA")), -1);
    int tipo = -1;
    // KIND of the first table has a list (20); the second table registered it last as a number.
    ASSERT_TRUE(CamposRegistrados().Tipo_Unidad_Campo(Id("KIND"), tipo));
    EXPECT_EQ(tipo, 21);
    // Opening a described table again registers KIND once more as a list, which brings its type
    // back to 20. ROAD has colours but no list items, so it stays a number.
    Calles c("registro_c");
    ASSERT_TRUE(CamposRegistrados().Tipo_Unidad_Campo(Id("KIND"), tipo));
    EXPECT_EQ(tipo, 20);
    ASSERT_TRUE(CamposRegistrados().Tipo_Unidad_Campo(Id("ROAD"), tipo));
    EXPECT_EQ(tipo, 21);
}

TEST(ShapesDBF, RecordAnswersFieldsAndStyles)
{
    Calles c("estilos");
    TDatosShapeDBF s;
    ASSERT_TRUE(c.lector.Vincula_Registro(0, s));
    TValCampo v;
    // Record 0 stores the code 2: the text is the item's name, and the whole number is its
    // position in the list, 1, not the code.
    ASSERT_TRUE(s.Retorna_Val_Campo_Global(Id("KIND"), v, true, false));
    EXPECT_EQ(v.texto, "Street");
    EXPECT_EQ(v.Entero(), 1);
    ASSERT_TRUE(s.Retorna_Val_Campo_Global(Id("ROAD"), v, true, false));
    EXPECT_EQ(v.valor, 1.0);
    EXPECT_FALSE(s.Retorna_Val_Campo_Global(99999, v, true, false));
    int32_t color = 0;
    ASSERT_TRUE(s.Retorna_Color(color, false));
    EXPECT_EQ(color, 0x0000FF);
    EXPECT_FALSE(s.Retorna_Color(color, true));
    const struct {
        int registro;
        int sentido;
        const char* nombre;
        bool nombre_visible;
    } casos[] = {{0, 1, "Main", true}, {1, -1, "Side", false}, {2, 0, "", true}};
    for (const auto& k : casos) {
        c.lector.Vincula_Registro(k.registro, s);
        // 9 and the "x" below are values no record gives, so a call that left its output untouched
        // would show. The empty name of record 2 still counts as an answer and replaces the "x".
        int sentido = 9;
        ASSERT_TRUE(s.Retorna_Sentido(sentido));
        EXPECT_EQ(sentido, k.sentido) << k.registro;
        DString nombre = "x";
        EXPECT_TRUE(s.Retorna_Nombre_DBF(nombre));
        EXPECT_EQ(nombre, k.nombre);
        TCampos campos;
        s.Retorna_Campos(campos);
        // Record 1 has KIND 1, which fails the condition on NAME, so 5 of the 6 columns are
        // listed.
        EXPECT_EQ(campos.Busca_Campo(Id("NAME")) >= 0, k.nombre_visible) << k.registro;
        EXPECT_EQ(campos.Num(), k.nombre_visible ? 6 : 5);
    }
    bool marca = false;
    EXPECT_FALSE(s.Retorna_Marca(marca));
}

TEST(ShapesDBF, WithoutDescriptionEverythingIsPlain)
{
    Calles c("sin_prt", false);
    EXPECT_EQ(c.lector.Descripcion(), nullptr);
    TDatosShapeDBF s;
    c.lector.Vincula_Registro(0, s);
    // Without a description no column is known to be the name, so the call fails and must leave
    // the caller's text as it was.
    DString nombre = "own";
    EXPECT_FALSE(s.Retorna_Nombre_DBF(nombre));
    EXPECT_EQ(nombre, "own");
    int32_t color;
    EXPECT_FALSE(s.Retorna_Color(color, false));
    EXPECT_TRUE(s.Campo_Editable(Id("NAME")));
    TCampos campos;
    s.Retorna_Campos(campos);
    EXPECT_EQ(campos.Num(), 6);
    // "default.PRT" beside the table is the fallback description.
    Escribe_Fichero("default.PRT", Descripcion_Calles);
    Calles d("con_default", false);
    EXPECT_NE(d.lector.Descripcion(), nullptr);
    // Removed because other tests open tables without a description in the same folder and would
    // pick this one up.
    std::filesystem::remove(Carpeta_Prueba() + "/default.PRT");
}

TEST(ShapesDBF, WritingTracksTheChange)
{
    Calles c("cambios");
    TDatosShapeDBF s;
    c.lector.Vincula_Registro(1, s);
    // For a list the last argument, the position, decides and the text is not used. KIND already
    // held "1" here, so the date is recorded even when the stored value stays the same.
    s.Asigna_Val_Campo_Texto(Id("KIND"), "", 0);
    EXPECT_EQ(c.Texto(1, "KIND"), "1"); // list index 0 stores the code "1"
    EXPECT_EQ(c.Texto(1, "DAY"), Hoy());
    // The area is passed in square metres and stored in hectares with the column's three decimals:
    // 25000 becomes 2.500.
    s.Guarda_Cambios(25000);
    EXPECT_EQ(c.Texto(1, "HA"), "2.500");
    // An unregistered field is ignored. Vacia then blanks the text column, while the list column
    // still holds one of its codes.
    s.Asigna_Val_Campo_Texto(99999, "x", 0);
    s.Vacia();
    EXPECT_EQ(c.Texto(1, "NAME"), "");
    EXPECT_EQ(c.Texto(1, "KIND"), "1");
}

TEST(ShapesDBF, BindingPastTheEndGrowsTheTable)
{
    Calles c("crece");
    TDatosShapeDBF s;
    // Binding far past the end adds just one row, 3 to 4, though the record keeps number 7. The
    // first write then extends the table to 8 rows, and the rows between stay blank.
    EXPECT_EQ(c.lector.Asigna_Registro(s, 7), 7);
    EXPECT_EQ(c.lector.Num_Registros(), 4);
    s.Asigna_Val_Campo_Texto(Id("NAME"), "Far", 0);
    EXPECT_EQ(c.lector.Num_Registros(), 8);
    EXPECT_EQ(c.Texto(7, "NAME"), "Far");
    EXPECT_EQ(c.Texto(5, "NAME"), "");
    EXPECT_EQ(c.lector.Asigna_Registro(s, -1), -1);
    TShapesDBFParser vacio;
    // A parser with no open table refuses the binding and reports -1 records, which differs from
    // an empty table's 0.
    EXPECT_EQ(vacio.Asigna_Registro(s, 0), -1);
    EXPECT_EQ(vacio.Num_Registros(), -1);
}

TEST(ShapesDBF, SearchByKey)
{
    Calles c("busca");
    // The same searches run first on the table as opened and then on one held in memory and sorted
    // by KIND, and both must agree. Records 0 and 2 have KIND 2; a search without a match also
    // empties the results of the one before.
    for (bool ordenado : {false, true}) {
        if (ordenado) {
            c.lector.Cache_To_Ram(nullptr, 0);
            c.lector.Ordena_Por_Campo(Id("KIND"), nullptr);
        }
        VectorP<TDatosShapeDBF> r;
        EXPECT_TRUE(c.lector.Busca_Registros(Id("KIND"), "2", r)) << ordenado;
        EXPECT_EQ(r.Num(), 2);
        EXPECT_FALSE(c.lector.Busca_Registros(Id("KIND"), "5", r)) << ordenado;
        EXPECT_EQ(r.Num(), 0);
        EXPECT_FALSE(c.lector.Busca_Registros(99999, "2", r));
    }
}

namespace {

// An element with a name, an elevation and two fields of long names.
class TElementoPrueba : public TElementoGPS {
public:
    // Keeps the bare pointers without copying the text, so the strings must outlive the element;
    // the test passes literals.
    TElementoPrueba(const char* n, const char* e)
        : TElementoGPS(Tipo_Baliza, nullptr), nombre(n), elevacion(e)
    {
    }
    // Answers true for every field, so an unknown one, such as 1 here, gives an empty cell instead
    // of a failure.
    bool Retorna_Val_Campo_Global(int id, TValCampo& v, bool, bool) override
    {
        v.texto = id == 701 ? nombre : id == 707 ? elevacion : id == 2 ? "two" : "";
        return true;
    }
    const char *nombre, *elevacion;
};

} // namespace

TEST(ShapesDBF, WritesElementsAsATable)
{
    VectorP<TElementoGPS> elementos(10, 10, true);
    elementos.Inserta(new TElementoPrueba("Peak", "1234.5"));
    elementos.Inserta(new TElementoPrueba("Pass", "987.25"));
    TCampos lista;
    lista.Anyadir_Campo(701);
    lista.Anyadir_Campo(707);
    // Fields 701 and 707 bring their own column names; these two take theirs from texto. Column
    // names hold at most 10 characters, so both would be cut to DESCRIPTIO, and the second becomes
    // DESCRIPT_1 to stay distinct.
    lista.Anyadir_Campo(1).texto = "DESCRIPTION_A";
    lista.Anyadir_Campo(2).texto = "DESCRIPTION_B";
    const std::string ruta = Carpeta_Prueba() + "/elementos.dbf";
    TShapesDBFParser escritor;
    DString error;
    ASSERT_TRUE(escritor.Guarda_DBF(ruta.c_str(), lista, elementos, error, nullptr)) << error.c_str();
    // Closed before the file is read back by a separate parser, so that the check sees what
    // reached the disk.
    escritor.Cierra();
    TParserDBF p;
    ASSERT_TRUE(p.Abre(ruta.c_str(), error));
    ASSERT_EQ(p.campos.Num(), 4);
    EXPECT_EQ(p.campos[0].nombre, "NAME");
    EXPECT_EQ(p.campos[1].nombre, "ELEVATION");
    EXPECT_EQ(p.campos[1].tipo, 'N');
    // The column takes the most decimals found among its values: one in 1234.5 and two in 987.25.
    EXPECT_EQ(p.campos[1].decimales, 2);
    EXPECT_EQ(p.campos[2].nombre, "DESCRIPTIO");
    EXPECT_EQ(p.campos[3].nombre, "DESCRIPT_1");
    EXPECT_EQ(p.Num_Registros(), 2);
    DString t;
    ASSERT_TRUE(p.Lee_Valor(1, 1, t));
    EXPECT_EQ(t, "987.25");
    ASSERT_TRUE(p.Lee_Valor(0, 3, t));
    EXPECT_EQ(t, "two");

    TShapesDBFParser fallido;
    EXPECT_FALSE(fallido.Guarda_DBF((Carpeta_Prueba() + "/no/such/dir.dbf").c_str(), lista, elementos, error,
                                    nullptr));
    EXPECT_EQ(fallido.Num_Registros(), -1);
}

TEST(ShapesDBF, PolylinesOfASetTakeTheirRecords)
{
    Grados(); // the datum catalogue, for the area in metres
    const std::string ruta = Escribe_Fichero("cjto.dbf", Tabla_Calles().Bytes());
    Escribe_Fichero("cjto.PRT", Descripcion_Calles);
    TCjtoPolilineasCoords cjto;
    // The table is opened before any polyline is added, so that each one is bound on entry to the
    // record with its own index.
    cjto.dbf = std::make_unique<TShapesDBFParser>();
    DString error;
    ASSERT_TRUE(cjto.dbf->Abre(ruta.c_str(), error, nullptr)) << error.c_str();
    auto texto = [&](int registro, const char* columna) {
        DString t;
        cjto.dbf->Tabla()->Lee_Valor(registro, cjto.dbf->Indice_Campo(Id(columna)), t);
        return t.Std();
    };
    for (int i = 0; i < 4; i++) {
        auto* p = new TPolilineaCoords();
        p->nombre = "own";
        // Starts as one-way so that record 2, with direction N, has something to switch off.
        p->sentido_unico = true;
        p->puntos.Nuevo() = TPuntoCoord(1, 1);
        p->puntos.Nuevo() = TPuntoCoord(2, 1);
        cjto.Anyade_Polilinea(p);
        ASSERT_TRUE(p->datos_dbf) << i;
        EXPECT_EQ(static_cast<TDatosShapeDBF&>(*p->datos_dbf).registro, i);
    }
    EXPECT_EQ(cjto.dbf->Num_Registros(), 4) << "the fourth polyline appends a record";

    const struct {
        int32_t relleno; // 0: none
        const char* nombre;
        bool sentido_unico, invertida;
    } casos[] = {{0x0000FF, "Main", true, false}, {0x00FF00, "Side", true, true}, {0, "own", false, false}};
    for (int i = 0; i < 3; i++) {
        TPolilineaCoords& p = cjto.Polilinea(i);
        // Direction 1 keeps the points in order; -1 also means one-way but reverses them, so
        // polyline 1 begins at longitude 2. Record 2 has no colour, so no attributes are created,
        // and its empty name does not replace "own".
        p.Aplica_Datos_DBF();
        const auto& k = casos[i];
        if (k.relleno) {
            ASSERT_TRUE(p.atributos) << i;
            EXPECT_EQ(p.atributos->color_relleno, uint32_t(k.relleno)) << i;
        } else {
            EXPECT_FALSE(p.atributos) << i;
        }
        EXPECT_EQ(p.nombre, k.nombre) << i;
        EXPECT_EQ(p.sentido_unico, k.sentido_unico) << i;
        EXPECT_EQ(p.puntos.Elem(0).longitud, k.invertida ? 2 : 1) << i;
        EXPECT_TRUE(p.Tiene_Flag(Flag_Visible)) << "the record gives no mark";
    }

    // The record's fields follow the polyline's own; setting one restyles it.
    TPolilineaCoords& p0 = cjto.Polilinea(0);
    TCampos campos;
    p0.Retorna_Campos(campos);
    EXPECT_GE(campos.Busca_Campo(Id("ROAD")), 0);
    // The new ROAD value reaches the fill colour at once, without another call to
    // Aplica_Datos_DBF.
    p0.Asigna_Val_Campo_Texto(Id("ROAD"), "2", 2);
    EXPECT_EQ(texto(0, "ROAD"), "2");
    EXPECT_EQ(p0.atributos->color_relleno, 0x00FF00u);
    TValCampo v;
    ASSERT_TRUE(p0.Retorna_Val_Campo_Global(Id("ROAD"), v, true, false));
    EXPECT_EQ(v.valor, 2);

    // A change of the polyline records the day and its area: 0.01 degrees on the
    // equator are 1113.2 m east-west and 1105.7 m north-south.
    cjto.dbf->Tabla()->Escribe_Valor(1, cjto.dbf->Indice_Campo(Id("DAY")), "");
    TPolilineaCoords& cuadrado = cjto.Polilinea(1);
    cuadrado.tipo = Polilinea_Poligono;
    cuadrado.puntos.Vacia();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, 0.01}, {0.01, 0.01}, {0.01, 0.0}, {0.0, 0.0}})
        cuadrado.puntos.Nuevo() = TPuntoCoord(10 + x, y);
    // The expected area is 1113.2 x 1105.7 = about 1230865 square metres, that is 123.09 hectares.
    // DAY was blanked before, so today's date can only come from this call.
    cuadrado.Marca_Modificado();
    EXPECT_EQ(texto(1, "DAY"), Hoy());
    EXPECT_NEAR(std::stod(texto(1, "HA")), 1113.2 * 1105.7 * 1e-4, 0.25);

    // Deleting polyline 0 deletes record 0: the others keep their own rows.
    cjto.Borra_Polilinea(0);
    EXPECT_EQ(cjto.dbf->Num_Registros(), 3);
    ASSERT_TRUE(cjto.Polilinea(0).Retorna_Val_Campo_Global(Id("NAME"), v, true, false));
    EXPECT_EQ(v.texto, "Side");
    EXPECT_EQ(static_cast<TDatosShapeDBF&>(*cjto.Polilinea(2).datos_dbf).registro, 2);
}

TEST(ShapesDBF, CopyingAPolylineCopiesItsRecordValues)
{
    Calles c("copia");
    TPolilineaCoords a, b;
    for (auto* p : {&a, &b}) p->datos_dbf = std::make_unique<TDatosShapeDBF>(p);
    c.lector.Vincula_Registro(0, static_cast<TDatosShapeDBF&>(*a.datos_dbf));
    c.lector.Vincula_Registro(2, static_cast<TDatosShapeDBF&>(*b.datos_dbf));
    // The values go into the record b is already bound to, not a shared one: in row 2, ROAD
    // changes from 7 to 1 and DIR from N to FT.
    b.Copia_Atributos(a);
    EXPECT_EQ(c.Texto(2, "ROAD"), "1");
    EXPECT_EQ(c.Texto(2, "DIR"), "FT");
}

TEST(ShapesDBF, TheTableIconIsABitmapBesideATemporaryName)
{
    Calles c("icono");
    int indice = 0;
    TStringNomFitx bmp;
    // No icon object or index is returned; the answer is the path left in bmp, named after the
    // table but in another folder.
    EXPECT_EQ(c.lector.Retorna_Icono(indice, bmp), nullptr);
    EXPECT_EQ(indice, -1);
    EXPECT_EQ(bmp.Nombre(), "icono.bmp");
    EXPECT_NE(bmp.Directorio(), TStringNomFitx(c.ruta.c_str()).Directorio()) << "not beside the table";
    // The file must already exist when the call returns. "BM" are the two bytes that open a
    // Windows bitmap.
    const std::string bytes = Lee_Fichero(bmp.c_str());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
}
