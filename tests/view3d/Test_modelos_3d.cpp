// 3-D object models: the 3DI text format and its elements, placements, the model
// cache and the depth-ordered list.
#include "Visor_prueba.h"

#include "app/settings/Config.h"
#include "base/Fichero_ulx.h"
#include "drawing/Dib_ig.h"
#include "view3d/Cache_3di.h"
#include "view3d/Carpetas_modelos.h"
#include "view3d/Elementos_3d.h"
#include "view3d/Lista_objetos_z.h"
#include "view3d/Matriz_objeto_3d.h"
#include "view3d/Objetos_3d.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads a model from text in memory as if it were a file. The size is passed explicitly, so the
// whole string is read, and an empty one gives a file of zero bytes. The result is that of
// Lee_3DI, and mensaje receives what it reports, which can be text even when the read succeeds.
bool Lee(TObjeto3D& o, const std::string& texto, DString& mensaje)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, texto.data(), int32_t(texto.size()));
    return o.Lee_3DI(f, mensaje);
}

// Compares component by component with a tolerance of 1e-9, because rotations and divisions don't
// give exact doubles. The checks are non-fatal, so one wrong point reports all its bad components,
// and que tells which point it was.
void Cerca(const vector3D& a, const vector3D& b, const char* que)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << que;
    EXPECT_NEAR(a.y, b.y, 1e-9) << que;
    EXPECT_NEAR(a.z, b.z, 1e-9) << que;
}

// Gives each test its own empty folder. The process number in the name keeps test programs running
// at the same time apart, and whatever an earlier run left under the same name is deleted first.
// The caller removes the folder at its end; a failed ASSERT returns before that and leaves it
// behind.
fs::path Carpeta_Prueba(const char* nombre)
{
    const fs::path p = fs::temp_directory_path() / ("zarvo_modelos_" + std::string(nombre) + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Replaces the whole content of the file. The stream is a temporary, so it is flushed and closed
// at the end of the statement and the file can be read at once by the next one. Binary mode keeps
// the line ends exactly as given.
void Escribe(const fs::path& p, const std::string& texto)
{
    std::ofstream(p, std::ios::binary) << texto;
}

// One valid element without a line end, so callers add "\n" themselves when another line follows.
constexpr const char* Quad = "QUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]";

// Each row is a whole model text with the result, the element count and the message it must give.
// The three are checked separately because they are independent: a refused text can leave elements
// behind, and an accepted one can still carry a message.
TEST(Modelos3DI, LineasYSusErrores)
{
    const std::string largo(5000, 'x');
    const struct {
        // Command names are matched without regard to case, but a blank before the '=' counts as
        // part of the name: "quad=" is read and "QUAD =" is an undefined command.
        std::string texto;
        // True needs at least one element and no fatal error. The XTRUSION row with two fields
        // shows the difference: that element is refused with a message, yet the quad after it
        // makes the model valid.
        bool bien;
        // Elements held after the read, failed or not. Pushes and pops count too, so two pairs
        // make 4. In the BAD=1 row the read fails but goes on to the quad after the bad line,
        // which leaves 1.
        int elementos;
        const char* mensaje; // text the message holds; null: empty
    } casos[] = {
        {"quad=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]", true, 1, nullptr},
        {"QUAD =[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]", false, 0, "1: Undefined command:QUAD \r\n"},
        {"PUSHTRANS=[1,0,0]\nPOP\nPUSHSCALE=2\nPOP=", true, 4, nullptr},
        {"pop", false, 0, "1: '=' needed in line pop\r\n"},
        {"QUAD=", false, 0, "'=' needed in line QUAD="},
        {"#define W\n", false, 0, "'=' needed in line #define W"},
        {"#define W=10\nWW=3", false, 0, "2: Undefined command:WW"},
        {"CUBE=[0,0,0]:10\n" + std::string(Quad), false, 0, "1: Error reading CUBE\r\n"},
        {"PRISM=[0,0,0]:[1,2,3]:", false, 0, "Error reading Prism"},
        {"TRIANGLE=[0,0,0]:[1,0,0]", false, 0, "More parameter needed in Triangle"},
        {"PUSHTURN=[0,0,1]", false, 0, "Error PUSHTURN command"},
        {"COLOR=(1,2)", false, 0, "Error reading color"},
        {"PUSHTRANS=[1,0,0]", false, 1, "POPs needed!"},
        {"POP", false, 0, "1: Error invalid POP command"},
        {std::string(Quad) + "\nVOID\n" + Quad, true, 1, nullptr},
        {"SCALE=1\n\nBAD=1\n\n" + std::string(Quad), false, 1, "3: Undefined command:BAD"},
        {"XTRUSION=[0,0,0]|[0,0,0]:[1,0,0]\n" + std::string(Quad), true, 1, "XTRUSION: Needs three fields"},
        // A model whose elements were all refused is none.
        {"REVOLUTION=[0,0,0]|[0,0,1]|[1,0,0]", false, 0, "Error reading POLYLINE "},
        {"XTRUSION=[0,0,0]|[0,0,0]:[1,0,0]|[0,0,0]:1", false, 0, "Error reading POLYLINE Number "},
        // Numbers beyond what a model can hold end the read at their line; an empty
        // text is no model.
        {"QUAD=[0,0,0]:[1.8e308,0,0]:[1,1,0]:[0,1,0]", false, 0, "1: a value is out of range"},
        {std::string(Quad) + "\nSCALE=inf", false, 1, "2: a value is out of range"},
        {std::string(Quad) + "\nSPHERE=[0,0,0]:1e300", false, 1, "2: a value is out of range"},
        {"", false, 0, "is empty, cut short or not of its kind"},
        // A definition naming itself would substitute for ever; one that grows the
        // line past its limit, without bound.
        {"#define W=W+1\nCUBE=[0,0,0]:W:0", false, 0, "1: #define W names itself"},
        {"#define A=" + largo + "\nCUBE=[0,0,0]:A A A A A:0", false, 0, "2: Line too long"},
        {"#define W=W\nCUBE=[0,0,0]:1:0", true, 1, nullptr},
    };
    // A new object and message per row keep elements, definitions and errors of one text from
    // reaching the next.
    for (const auto& c : casos) {
        TObjeto3D o;
        DString mensaje;
        EXPECT_EQ(Lee(o, c.texto, mensaje), c.bien) << c.texto;
        EXPECT_EQ(o.Num_Elementos(), c.elementos) << c.texto;
        // Only a part of the message is looked for, so other errors may surround it; a null row
        // demands that nothing at all was reported.
        if (c.mensaje)
            EXPECT_NE(mensaje.Std().find(c.mensaje), std::string::npos) << c.texto << " -> " << mensaje.c_str();
        else
            EXPECT_TRUE(mensaje.Es_Vacia()) << c.texto << " -> " << mensaje.c_str();
    }
}

TEST(Modelos3DI, ValoresDefinicionesYComentarios)
{
    TObjeto3D o;
    DString mensaje;
    ASSERT_TRUE(Lee(o,
                    "#define W=10\nSCALE=2 ; a remark\nCOLOR=(300,2,3)\nLINEWIDTH=3.7\nCUBE=[0,0,0]:W:0\n"
                    "LINE=[1,2]:[1,0,0]+[0,2,0]\nLINE=[ 1 , 2 , 3 ]:[cos(0),2*3,(1+1)/2]\nRENDER=0",
                    mensaje))
        << mensaje.c_str();
    // SCALE and RENDER belong to the whole object, while COLOR and LINEWIDTH are state that the
    // elements after them take, which is why those are checked on the cube.
    EXPECT_EQ(o.escala, 2.0);
    EXPECT_FALSE(o.render);
    const TElementoObj3D& cubo = *o.Elemento(0);
    // W is replaced by 10 and the cube is centred on its point, so its first corner lies half an
    // edge away, at -5 on each axis.
    Cerca(cubo.puntos[0], {-5, -5, -5}, "cube edge from the definition");
    // Each colour component keeps only its low byte, so 300 becomes 300 - 256 = 44. The first
    // component goes in the lowest byte, the second is multiplied by 256 and the third by 65536.
    EXPECT_EQ(cubo.color.color, uint32_t(44 + 2 * 256 + 3 * 65536));
    // The width is cut to a whole number, not rounded: 3.7 gives 3.
    EXPECT_EQ(cubo.ancho_linea, 3);
    // A vector with two components is not an error: it reads as the zero vector, and not as
    // [1,2,0].
    Cerca(o.Elemento(1)->puntos[0], {0, 0, 0}, "[1,2]");
    Cerca(o.Elemento(1)->puntos[1], {1, 2, 0}, "sum of vectors");
    Cerca(o.Elemento(2)->puntos[0], {1, 2, 3}, "blanks");
    Cerca(o.Elemento(2)->puntos[1], {1, 6, 1}, "formulas");
    // A new read starts without the definitions of the last: W reads as 0.
    ASSERT_TRUE(Lee(o, "CUBE=[0,0,0]:W:0", mensaje));
    Cerca(o.Elemento(0)->puntos[0], {0, 0, 0}, "no definition left");
}

// Elements are taken by their position in the text, and each PUSH and POP takes one: the two pairs
// fill 3 to 6, so the ellipsoid is 7, the revolution 8 and the extrusions 9 to 11. A line inserted
// in the text shifts every index after it.
TEST(Elementos3D, GeometriaLeida)
{
    TObjeto3D o;
    DString mensaje;
    ASSERT_TRUE(Lee(o,
                    "CIRCLE=[0,0,0]:[0,0,1]:1\nCIRCLE=[5,5,5]:[0,0,0]:1\nPRISM=[0,0,0]:[2,4,6]:0\n"
                    "PUSHSCALE=0\nPOP\nPUSHTURN=[0,0,1]|90\nPOP\n"
                    "ELIPSOID=[0,0,0]:[0,1,0]:[0,0,1]:1:2:3\nREVOLUTION=[0,0,0]|[0,0,1]|[1,0,0]:[1,0,1]:[0.5,0,2]\n"
                    "XTRUSION=[0,0,0]|[0,0,0]:[1,0,0]|[0,0,0]:1:[0,0,1]:1:[0,0,2]:1\n"
                    "XTRUSION=[0,0,0]|[0,0,0]:[1,0,0]|[0,0,0]:1:[0,0,1]:1|1\n"
                    "XTRUSION=[0,0,0]|[0,0,0]:[1,0,0]|[0,0,0]:1:[0,0,1]:1|-1",
                    mensaje))
        << mensaje.c_str();
    // A cast to a reference throws if the element is of another type, so a wrong index fails the
    // test instead of reading another class's fields.
    const auto& c = dynamic_cast<const TElementoCircle&>(*o.Elemento(0));
    Cerca(c.puntos[0], {1, 0, 0}, "circle point 0");
    // The circle has 16 steps of 2 * pi / 16 = pi / 8, and point 16 repeats point 0 to close it.
    Cerca(c.puntos[1], {std::cos(std::numbers::pi / 8), std::sin(std::numbers::pi / 8), 0}, "counter-clockwise");
    Cerca(c.puntos[16], c.puntos[0], "closed");
    for (const vector3D& p : o.Elemento(1)->puntos) Cerca(p, {5, 5, 5}, "no normal: the centre");
    // The sizes 2, 4 and 6 are spread evenly around the centre, giving corners from -1, -2, -3 to
    // 1, 2, 3.
    Cerca(o.Elemento(2)->puntos[0], {-1, -2, -3}, "prism corner 1");
    Cerca(o.Elemento(2)->puntos[6], {1, 2, 3}, "prism corner 7");
    const auto& escala = dynamic_cast<const TElementoPush&>(*o.Elemento(3));
    Cerca(escala.matriz.Transforma({1, 2, 3}), {1, 2, 3}, "scale 0 is 1");
    const auto& giro = dynamic_cast<const TElementoPush&>(*o.Elemento(5));
    Cerca(giro.matriz.Transforma({1, 0, 0}), {0, 1, 0}, "quarter turn");
    const auto& e = dynamic_cast<const TElementoElipsoide3D&>(*o.Elemento(7));
    EXPECT_EQ(e.radios[0], 1);
    EXPECT_EQ(e.radios[2], 3);
    // A profile of three points has two segments, and each is turned through 16 steps: 32 quads.
    EXPECT_EQ(dynamic_cast<const TElementoQuads&>(*o.Elemento(8)).Num_Quads(), 16 * 2);
    const auto& x = dynamic_cast<const TElementoXtrusion&>(*o.Elemento(9));
    // The last field lists three stations along the path, so there are three rings. The section
    // has two points, one edge, and each of the two gaps between rings gives one quad.
    EXPECT_EQ(x.Num_Anillos(), 3);
    EXPECT_EQ(x.Num_Quads(), 2);
    // The sense field: 1 keeps the corner order's normals, -1 negates them.
    const auto& mas = dynamic_cast<const TElementoQuads&>(*o.Elemento(10));
    const auto& menos = dynamic_cast<const TElementoQuads&>(*o.Elemento(11));
    Cerca(mas.normales[0], -menos.normales[0], "sense flips the normals");
    EXPECT_NEAR(mas.normales[0].Modulo(), 1, 1e-9);
}

// Points are inserted where the value changes between neighbours, and both lists must grow
// together. Each segment changes by 0.75 and is cut into five parts, so four points are added to
// each: 3 + 4 + 4 = 11. The first lies at 10 / 5 = 2 with the value 1 - 0.75 / 5 = 0.85.
TEST(Elementos3D, DensificaDondeCambianLosValores)
{
    TElementoPolilinea p;
    p.puntos = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    std::vector<double> v = {1, 0.25, 1};
    Densifica(p, v);
    EXPECT_EQ(p.Num(), 11);
    ASSERT_EQ(v.size(), 11u);
    Cerca(p.puntos[1], {2, 0, 0}, "first inserted point");
    EXPECT_NEAR(v[1], 0.85, 1e-12);
    std::vector<double> iguales = {1, 1, 1};
    TElementoPolilinea q;
    q.puntos = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    Densifica(q, iguales);
    EXPECT_EQ(q.Num(), 3);
}

TEST(Modelos3DI, TexturasPorTamanyoYUnaVezPorNombre)
{
    const fs::path d = Carpeta_Prueba("texturas");
    // Writes a 24-bit bitmap of the given size beside the model. The pixels don't matter here,
    // only the dimensions: 32 by 1024 is accepted, while 48 by 64 and 2048 by 2048 are refused.
    auto imagen = [&](const char* nombre, int w, int h) {
        TDibIG dib;
        dib.Crea(w, h, 24, 0, nullptr);
        dib.Guarda_BMP((d / nombre).c_str());
    };
    imagen("a.bmp", 48, 64);
    imagen("b.bmp", 32, 1024);
    imagen("c.bmp", 2048, 2048);
    const struct {
        const char* lineas;
        bool bien;
        int texturas;
    } casos[] = {
        {"TEXTURET=a.bmp\n", false, 0},
        {"TEXTURET=\"b.bmp\",1\n", true, 1},
        {"TEXTURET=c.bmp\n", false, 0},
        {"TEXTURET=b.bmp\nTEXTURET=B.BMP,0\n", true, 1},
        {"TEXTURET=missing.bmp\n", false, 0},
    };
    // The quad is valid in each row, so a false result comes from the texture line alone. The row
    // naming b.bmp and B.BMP must end with one texture, not two.
    for (const auto& c : casos) {
        const fs::path f = d / "m.3di";
        Escribe(f, std::string(c.lineas) + "QUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n");
        TObjeto3D o;
        DString mensaje;
        EXPECT_EQ(o.Abre(f.c_str(), mensaje), c.bien) << c.lineas << mensaje.c_str();
        EXPECT_EQ(o.Texturas().Num(), c.texturas) << c.lineas;
        if (!c.bien) {
            EXPECT_FALSE(mensaje.Es_Vacia());
        }
    }
    TObjeto3D o;
    DString mensaje;
    Escribe(d / "m.3di", "TEXTURET=b.bmp,1\nQUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n");
    ASSERT_TRUE(o.Abre((d / "m.3di").c_str(), mensaje));
    // The 1 after the texture's name is what marks the model as having transparencies.
    EXPECT_TRUE(o.Tiene_Transparencias());
    o.Abre((d / "a.bmp").c_str(), mensaje);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // message begins with the text.
    EXPECT_EQ(mensaje.Std().rfind("Format unknown: ", 0), 0u);
    fs::remove_all(d);
}

TEST(Modelos3DI, TexturasHechasAntesDeLaListaYUnaSolaVez)
{
    const fs::path d = Carpeta_Prueba("lista");
    TDibIG dib;
    dib.Crea(64, 64, 24, 0, nullptr);
    dib.Guarda_BMP((d / "t.bmp").c_str());
    Escribe(d / "m.3di", "TEXTURET=t.bmp\nQUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\nDISK=[0,0,0]:[0,0,1]:1\n");
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    TObjeto3D o;
    DString mensaje;
    ASSERT_TRUE(o.Abre((d / "m.3di").c_str(), mensaje)) << mensaje.c_str();
    IDC_3D_Coords& dc = e.visor.Camara();
    // OpenGL calls act on the thread's current context, so it must be set before the model creates
    // its texture.
    ASSERT_TRUE(dc.MakeCurrent());
    // The counter is shared with other code, so the test compares it with its value before
    // painting rather than with zero.
    const int errores = Errores_Textura();
    o.Pinta({0, 0, 0}, dc, 0, 1, 0, 1, 0);
    const TTextura3Di& t = *o.Texturas().lista[0];
    EXPECT_TRUE(t.textura.Creada());
    // Once the texture exists in OpenGL, the image read from disk is no longer held.
    EXPECT_FALSE(t.imagen);
    const uint32_t id = t.textura.Id_GL();
    // Painting again at another angle must reuse the texture: the same identifier shows that it
    // was not created a second time.
    o.Pinta({0, 0, 0}, dc, 0, 1, -80 * std::numbers::pi / 180, 1, 0);
    EXPECT_EQ(t.textura.Id_GL(), id);
    EXPECT_EQ(Errores_Textura(), errores);
    fs::remove_all(d);
}

// A placement file has the model's full name plus ".matrix" and two leading lines before its
// transformations. The later line applies first: with trans 10 and then scale 2, the point 1,1,1
// is doubled to 2,2,2 and then moved to 12,2,2; the opposite order would give 22. A line with too
// few numbers or a capital in its name still counts, but as an unnamed transformation that changes
// nothing.
TEST(Colocacion3D, FicheroMatrix)
{
    const fs::path d = Carpeta_Prueba("matrix");
    const struct {
        const char* texto;
        int transformaciones;
        vector3D de, a;
        const char* nombre; // of the first transformation
    } casos[] = {
        {"v1\nheader\n", 0, {1, 2, 3}, {1, 2, 3}, nullptr},
        {"v1\nheader\ntrans,10,0,0,0\nscale,0,0,0,2\n", 2, {1, 1, 1}, {12, 2, 2}, "Desplazamiento"},
        {"v1\nheader\nturn,0,0,1,1.5707963267948966\n", 1, {1, 0, 0}, {0, 1, 0}, "Giro"},
        {"v1\nheader\ntrans,1,2,3\n", 1, {1, 1, 1}, {1, 1, 1}, ""},
        {"v1\nheader\nTrans,1,2,3,0\n", 1, {1, 1, 1}, {1, 1, 1}, ""},
    };
    for (const auto& c : casos) {
        Escribe(d / "box.3di.matrix", c.texto);
        TObjeto3Dmatrix m;
        ASSERT_TRUE(m.Lee((d / "box.3di").c_str()));
        ASSERT_EQ(m.Num(), c.transformaciones) << c.texto;
        Cerca(m.Matriz().Transforma(c.de), c.a, c.texto);
        // The row with a null name has no transformations, so there is no first one to ask for.
        if (c.nombre) {
            EXPECT_STREQ(m.Transformacion(0).Nombre(), c.nombre);
        }
        // The OpenGL matrix is the composed one column by column.
        TMatriz4 gl;
        gl.De_Columnas(m.Matriz_GL());
        Cerca(gl.Transforma(c.de), c.a, "column order");
    }
    Escribe(d / "box.3di", "QUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n");
    Escribe(d / "solo.3di", "QUAD=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n");
    TObjeto3D con, sin;
    DString mensaje;
    ASSERT_TRUE(con.Abre((d / "box.3di").c_str(), mensaje));
    ASSERT_TRUE(sin.Abre((d / "solo.3di").c_str(), mensaje));
    // box.3di.matrix is still there from the last row of the loop. Its only transformation changes
    // nothing, yet the model has a placement, because the file exists.
    ASSERT_NE(con.Colocacion(), nullptr);
    EXPECT_EQ(sin.Colocacion(), nullptr);
    TObjeto3Dmatrix nada;
    EXPECT_FALSE(nada.Lee((d / "solo.3di").c_str()));
    fs::remove_all(d);
}

TEST(Cache3DI, UnaLecturaPorNombreYRespaldoEnCarpetas)
{
    const fs::path d = Carpeta_Prueba("cache");
    fs::create_directories(d / "sub");
    ConfigGPS->IconosWaypoints_3D_2 = d.c_str();
    // The list of model folders is remembered apart from the setting, so it must be forgotten
    // after each change of the setting, here and when it is put back at the end.
    Olvida_Carpetas_Modelos();
    Escribe(d / "sub" / "Tower.3di", std::string(Quad) + "\n");
    const fs::path propio = d / "propio.3di";
    Escribe(propio, std::string(Quad) + "\n" + Quad + "\n");
    TCache3DI cache;
    TObjeto3D* a = cache.Busca(propio.c_str());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Num_Elementos(), 2);
    std::string mayusculas = propio.string();
    for (char& ch : mayusculas) ch = char(std::toupper(ch));
    // The same pointer, not just an equal model, shows that names are compared without regard to
    // case and that no second read took place.
    EXPECT_EQ(cache.Busca(mayusculas.c_str()), a);
    // Read once: a change of the file shows only after the cache is emptied.
    Escribe(propio, std::string(Quad) + "\n");
    EXPECT_EQ(cache.Busca(propio.c_str())->Num_Elementos(), 2);
    // A bare name, or a path that no longer exists, finds the model in the folders.
    TObjeto3D* t = cache.Busca("tower.3di");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache.Busca("C:\\old\\models\\TOWER.3di") != nullptr, true);
    // A name found nowhere is remembered: it stays null after the file appears.
    EXPECT_EQ(cache.Busca("nada.3di"), nullptr);
    Escribe(d / "nada.3di", std::string(Quad) + "\n");
    EXPECT_EQ(cache.Busca("nada.3di"), nullptr);
    // A file that fails to read falls back to the folders, then is remembered as failed.
    Escribe(d / "malo.3di", "BAD=1\n" + std::string(Quad) + "\n");
    EXPECT_EQ(cache.Busca((d / "malo.3di").c_str()), nullptr);
    cache.Vacia();
    EXPECT_EQ(cache.Busca(propio.c_str())->Num_Elementos(), 1);
    EXPECT_NE(cache.Busca("nada.3di"), nullptr);
    ConfigGPS->IconosWaypoints_3D_2 = ".";
    Olvida_Carpetas_Modelos();
    fs::remove_all(d);
}

// Opening a pipe for reading waits until something writes to it, and /dev/zero never ends. The
// kind of file must therefore be checked before it is opened; if that check were lost, this test
// would hang rather than fail.
TEST(Modelos3D, SoloFicherosRegularesComoModelos)
{
    const fs::path d = Carpeta_Prueba("fifo");
    const fs::path fifo = d / "pipe.3di";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TObjeto3D o;
    DString mensaje;
    EXPECT_FALSE(o.Abre(fifo.c_str(), mensaje));
    EXPECT_NE(mensaje.Std().find("not found"), std::string::npos);
    ASSERT_EQ(::mkfifo((d / "pipe.3ds").c_str(), 0600), 0);
    EXPECT_FALSE(o.Abre((d / "pipe.3ds").c_str(), mensaje));
    EXPECT_FALSE(Fichero_Modelo_Abrible("/dev/zero"));
    fs::remove_all(d);
}

// The list is kept in ascending key order at each insertion. The keys end as 0.1, 0.3, 0.5, 0.5,
// 0.9, and index 2 is the model added fourth, which is the only one that is b.
TEST(ListaObjetosZ, OrdenPorProfundidad)
{
    TListaObjetosZ l;
    TObjeto3D a, b;
    const double claves[] = {0.5, 0.1, 0.9, 0.5, 0.3};
    for (int i = 0; i < 5; ++i) l.Anyadir(i == 3 ? &b : &a, {double(i), 0, 0}, 0, 1, 0, claves[i], nullptr, "x");
    ASSERT_EQ(l.Num(), 5);
    for (int i = 1; i < l.Num(); ++i) EXPECT_LE(l.Elem(i - 1).clave, l.Elem(i).clave);
    // Of equal keys the later goes first; a label without an anchor is not kept.
    EXPECT_EQ(l.Elem(2).modelo, &b);
    EXPECT_TRUE(l.Elem(0).etiqueta.Es_Vacia());
    const vector3D ancla(1, 2, 3);
    // The key 0.0 is below the 0.1 at the front, so this entry becomes the first; having an
    // anchor, it keeps its label.
    l.Anyadir(&a, {0, 0, 0}, 0, 1, 0, 0.0, &ancla, "near");
    EXPECT_STREQ(l.Elem(0).etiqueta.c_str(), "near");
    l.Vacia();
    EXPECT_EQ(l.Num(), 0);
}

TEST(Visor3D, ModelosPropiosYCajaDeLaVistaPlana)
{
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    // The viewer's own models must already hold elements once the scene is open, since nothing
    // here loads them.
    for (auto m : {TVisor3D_ZarvoGPS::Modelo_Volando, TVisor3D_ZarvoGPS::Modelo_Waypoint,
                   TVisor3D_ZarvoGPS::Modelo_Simulador, TVisor3D_ZarvoGPS::Modelo_Caja,
                   TVisor3D_ZarvoGPS::Modelo_Brujula})
        EXPECT_GT(e.visor.Modelo(m).Num_Elementos(), 0) << m;
    // More than twenty models in the list: the paint draws twenty and the list
    // empties at the next repaint.
    for (int i = 0; i < 25; ++i)
        e.visor.Objetos_Z().Anyadir(&e.visor.Modelo(TVisor3D_ZarvoGPS::Modelo_Waypoint), {double(i), 0, 0}, 0, 1, 0,
                                    i / 25.0, nullptr, nullptr);
    // Painting is called directly and then followed by a full repaint, because it is the repaint
    // that is checked to leave the list empty.
    e.visor.Pinta_Objetos_Z(e.visor.Camara());
    e.visor.Repintate(false, false);
    EXPECT_EQ(e.visor.Objetos_Z().Num(), 0);
    EXPECT_TRUE(e.visor.Error_Repintado().Es_Vacia());
}

} // namespace
