/*
 * Checks the attachments that a GPS element carries: pictures, sounds, documents and icons kept in
 * a container. Text items are parsed into attachments, their paths are resolved against the file
 * of the owning element, and the result is written back in several line formats or searched by
 * extension, kind and use. The fixture shares one waypoint and one container within a test, so the
 * indexes and counts expected later in a test depend on the items added before. Other containers
 * are made where a fresh owner or an empty list is needed.
 */
#include "base/Archivos_temporales.h"
#include "base/Config_test_home.h"
#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Contenedor.h"
#include "drawing/Tdibigymask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class Adjuntos : public Config_Base_Test_Home {
protected:
    // The parent folders are made first because ofstream does not create them. The stream is a
    // temporary, so the file is closed when its statement ends and is there for the lookups that
    // follow.
    std::string Crea(const std::string& relativo)
    {
        const fs::path p = home_ / relativo;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        return p.string();
    }
    static std::string Item(const TFitxCont& f)
    {
        DString t;
        f.Escribe_Item(t);
        return t.Std();
    }

    // The container holds the address of baliza as owner of its items, so baliza must stay
    // declared first: members are built in this order and destroyed in reverse.
    TElementoGPS baliza{Tipo_Baliza, nullptr};
    TContenedor c{&baliza};
};

TEST_F(Adjuntos, ItemsWrittenAndReadBack)
{
    // An item is path, flag, kind, use and description. With a flag of 0, or one that is not a
    // number, the rest is ignored: x.avi,0,7,3,lost keeps the path alone. The description takes
    // all that is left, commas included. The short form path,0 is written when the kind is 0 and
    // the description empty.
    struct Caso {
        const char* item;
        const char* ruta;
        int tipo, uso;
        const char* descripcion;
        const char* escrito;
    };
    const Caso casos[] = {
        {"pic.jpg,0", "pic.jpg", 0, 0, "", "pic.jpg,0"},
        {"alarm.wav,1,1,0,Alarm", "alarm.wav", 1, 0, "Alarm", "alarm.wav,1,1,0,Alarm"},
        {"n.htm,1,6,2,Notes, second part", "n.htm", 6, 2, "Notes, second part",
         "n.htm,1,6,2,Notes, second part"},
        {"  spaced.gif  ,0", "spaced.gif", 0, 0, "", "spaced.gif,0"},
        {"x.avi,1,7", "x.avi", 7, 0, "", "x.avi,1,7,0,"},
        {"x.avi,0,7,3,lost", "x.avi", 0, 0, "", "x.avi,0"},
        {"x.doc,abc,4", "x.doc", 0, 0, "", "x.doc,0"},
        {",0", "", 0, 0, "", ",0"},
        {"", "", 0, 0, "", ",0"},
        {"usage.jpg,1,0,5,", "usage.jpg", 0, 5, "", "usage.jpg,0"}, // usage alone is not written
    };
    for (const Caso& k : casos) {
        TContenedor un(&baliza);
        TFitxCont& f = un.Lee_Item(k.item);
        EXPECT_STREQ(f.fichero.c_str(), k.ruta) << k.item;
        EXPECT_EQ(f.tipo, k.tipo) << k.item;
        EXPECT_EQ(f.uso, k.uso) << k.item;
        EXPECT_STREQ(f.descripcion.c_str(), k.descripcion) << k.item;
        EXPECT_EQ(Item(f), k.escrito) << k.item;
        EXPECT_EQ(f.Retorna_Padre(), &baliza);
        EXPECT_EQ(f.contenedor, &un);
    }
}

TEST_F(Adjuntos, LinesOfTrackIgcAndWaypointFiles)
{
    TFicheroULX fichero;
    ASSERT_TRUE(fichero.Abre(ZARVO_SOURCE_DIR "/tests/data/fixtures/pista_adjuntos.txt", 9));
    int aceptadas = 0, rechazadas = 0;
    // The comma operator reads a line and then tests it, so the loop ends at the first empty line.
    // A blank line between the fixture's records would hide those after it.
    for (DString linea; fichero.Lee_Linea(linea), !linea.Es_Vacia();)
        (c.Lee_Linea(linea) ? aceptadas : rechazadas)++;
    EXPECT_EQ(aceptadas, 7);
    EXPECT_EQ(rechazadas, 4);
    // The count equals the accepted lines, so a rejected line must leave no half-read item behind.
    ASSERT_EQ(c.Num(), 7);
    EXPECT_STREQ(c.Elem(0).fichero.c_str(), "photos\\summit.jpg");
    EXPECT_STREQ(c.Elem(2).descripcion.c_str(), "Segment notes, second part");
    EXPECT_EQ(c.Elem(3).tipo, Fitx_Icono_Dispositivo);
    EXPECT_STREQ(c.Elem(5).fichero.c_str(), "old.3ds");
    EXPECT_TRUE(c.Elem(6).fichero.Es_Vacia());

    EXPECT_TRUE(c.Lee_Linea("a last.jpg,0\r\n"));
    EXPECT_STREQ(c.Elem(7).fichero.c_str(), "last.jpg");
    EXPECT_FALSE(c.Lee_Linea("LXQM     TRX,0"));
    EXPECT_FALSE(c.Lee_Linea("a"));
    EXPECT_FALSE(c.Lee_Linea(nullptr));
    EXPECT_EQ(c.Num(), 8);
    // Lee_Linea_a takes the lower-case letter and refuses the capital one, which
    // Escribe_Lineas_Texto writes when its flag is true.
    EXPECT_TRUE(c.Lee_Linea_a("a wpt.jpg,0"));
    EXPECT_FALSE(c.Lee_Linea_a("A wpt.jpg,0"));
    EXPECT_FALSE(c.Lee_Linea_a(""));
    EXPECT_EQ(c.Num(), 9);

    TContenedor dos(&baliza);
    dos.Lee_Item("a.jpg,0");
    dos.Lee_Item("b.wav,1,1,0,Bell");
    DString texto;
    // This form writes the path and 0 alone, so the kind and description of b.wav are dropped;
    // Escribe_Lineas_Texto below keeps them.
    dos.Lineas_Baliza(texto);
    EXPECT_STREQ(texto.c_str(), "a a.jpg,0\r\na b.wav,0\r\n");
    texto = "";
    dos.Escribe_Lineas_Texto(texto, false);
    dos.Escribe_Lineas_Texto(texto, true);
    EXPECT_STREQ(texto.c_str(), "a a.jpg,0\r\na b.wav,1,1,0,Bell\r\nA a.jpg,0\r\nA b.wav,1,1,0,Bell\r\n");
    texto = "";
    dos.Escribe_Registros_IGC(texto, true);
    EXPECT_STREQ(texto.c_str(), "LXQM     TTAa.jpg,0\r\nLXQM     TTAb.wav,1,1,0,Bell");

    const std::string ruta = home_ / "wpt.txt";
    TFicheroULX salida;
    ASSERT_TRUE(salida.Abre(ruta.c_str(), 10));
    salida.Pon_Separador(0);
    ASSERT_TRUE(dos.Escribe_Lineas_Baliza(salida));
    salida.Cierra();
    EXPECT_EQ(Get("wpt.txt"), "a a.jpg,0\r\na b.wav,0\r\n");
}

TEST_F(Adjuntos, PathsResolvedBesideTheOwnersFileAndInThe3DFolder)
{
    // The waypoint file moved together with its picture: the relative name, even
    // with backslashes, is found beside it.
    Crea("moved/pics/summit.jpg");
    // The owner's file is set after the container was built, and route.wpt itself is not created:
    // the lookup goes through the owner when an item is read and needs just the folder.
    baliza.fichero = (home_ / "moved" / "route.wpt").c_str();
    TFitxCont& f = c.Lee_Item("pics\\summit.jpg,0");
    EXPECT_STREQ(f.fichero.c_str(), (home_ / "moved/pics/summit.jpg").c_str());
    // An absolute path that no longer exists: its name beside the file.
    Crea("moved/old.png");
    EXPECT_STREQ(c.Lee_Item("/gone/folder/old.png,0").fichero.c_str(), (home_ / "moved/old.png").c_str());
    // Not found anywhere: kept as written.
    EXPECT_STREQ(c.Lee_Item("missing\\x.jpg,0").fichero.c_str(), "missing\\x.jpg");
    // A bitmap of a shipped symbol's name is the symbol cache's; a picture of that
    // name is not.
    const std::string garmin = std::string(Retorna_Directorio_Exe().c_str()) + "/symbols/garmin.zip";
    EXPECT_STREQ(c.Lee_Item("icons\\summit.BMP,0").fichero.c_str(), (garmin + "/Summit.bmp").c_str());
    EXPECT_STREQ(c.Lee_Item("Summit.jpg,0").fichero.c_str(), "Summit.jpg");

    // A track point has no file: its track's folder is used.
    TElementoGPS track(Tipo_Track, nullptr), punto(Tipo_Punto_Track, &track);
    track.fichero = (home_ / "moved" / "flight.trk").c_str();
    TContenedor del_punto(&punto);
    EXPECT_STREQ(del_punto.Lee_Item("old.png,0").fichero.c_str(), (home_ / "moved/old.png").c_str());

    // The file lies one folder below the configured one, so the search must go into subfolders.
    // From the Windows path only the name tower.3ds is used.
    const std::string objeto = Crea("objects/deep/tower.3ds");
    config_->IconosWaypoints_3D_2.Pon((home_ / "objects").c_str());
    EXPECT_STREQ(c.Lee_Item("C:\\models\\tower.3ds,0").fichero.c_str(), objeto.c_str());
}

TEST_F(Adjuntos, SearchesByExtensionKindAndUse)
{
    c.Anyadir_Fitx("b.BMP", 0, nullptr);
    c.Anyadir_Fitx("a.jpg", 0, nullptr);
    c.Anyadir_Fitx("garmintrack/7.bmp", Fitx_Icono_Dispositivo, "Seven");
    c.Anyadir_Fitx("s.OGG", 0, "Bell");
    // The result is a.jpg although b.BMP comes first in the container.
    EXPECT_STREQ(c.Fichero_Por_Extensiones("jpg;bmp;gif;png").c_str(), "a.jpg");
    EXPECT_EQ(c.Busca_Por_Extensiones("tif;zip"), nullptr);
    EXPECT_EQ(c.Elem(0).Tipo_Por_Extension(), Fitx_Documento); // a bmp gives no picture kind
    EXPECT_EQ(c.Elem(1).Tipo_Por_Extension(), Fitx_Imagen);
    EXPECT_EQ(c.Busca_Fitx_Tipo(Fitx_Imagen), &c.Elem(1));
    // A bitmap search finds b.BMP even though its extension gives the document kind, and the
    // document search below still returns null. The sound is found by its extension, since it was
    // added with kind 0.
    EXPECT_EQ(c.Busca_Fitx_Tipo(Fitx_Bitmap), &c.Elem(0));
    EXPECT_EQ(c.Busca_Fitx_Tipo(Fitx_Icono_Dispositivo), &c.Elem(2));
    EXPECT_EQ(c.Busca_Fitx_Tipo(Fitx_Documento), nullptr);
    EXPECT_EQ(c.Busca_Fitx_Tipo(Fitx_Sonido), &c.Elem(3));
    EXPECT_STREQ(c.Fichero_Tipo(Fitx_Sonido).c_str(), "s.OGG");
    EXPECT_TRUE(c.Fichero_Tipo(Fitx_Icono_Dispositivo).Es_Vacia());
    // The test sets no use on these items, so the answers come from what the files are: the sound
    // for use 3, a bitmap for 10 and 5, nothing for 4.
    EXPECT_STREQ(c.Fichero_Tipo_Uso(3).c_str(), "s.OGG");
    EXPECT_STREQ(c.Fichero_Tipo_Uso(10).c_str(), "b.BMP");
    EXPECT_STREQ(c.Fichero_Tipo_Uso(5).c_str(), "b.BMP");
    EXPECT_TRUE(c.Fichero_Tipo_Uso(4).Es_Vacia());
    EXPECT_EQ(c.Busca_Fitx("A.JPG"), &c.Elem(1));
    EXPECT_EQ(c.Busca_Fitx("c.jpg"), nullptr);
    EXPECT_STREQ(c.Texto_Nombres().c_str(), "b.BMP, a.jpg, 7.bmp, s.OGG");
    EXPECT_STREQ(c.Texto_Descripcion().c_str(), "Seven");
    int numero = 0;
    DString descripcion;
    // The icon number is taken from the file name: garmintrack/7.bmp gives 7.
    EXPECT_TRUE(c.Busca_Icono_Garmin(numero, descripcion));
    EXPECT_EQ(numero, 7);
    EXPECT_STREQ(descripcion.c_str(), "Seven");
    TContenedor vacio(&baliza);
    EXPECT_FALSE(vacio.Busca_Icono_Garmin(numero, descripcion));
    EXPECT_STREQ(vacio.Texto_Descripcion().c_str(), "");
}

TEST_F(Adjuntos, CopiesBelongToTheReceivingOwner)
{
    c.Anyadir_Fitx("a.jpg", 2, "Summit").uso = 5;
    TElementoGPS otra(Tipo_Baliza, nullptr);
    TContenedor copia(&otra);
    // This item is here to be lost: Copia replaces what the receiver held, so one item remains and
    // not two.
    copia.Anyadir_Fitx("old.jpg", 0, nullptr);
    copia.Copia(c);
    ASSERT_EQ(copia.Num(), 1);
    TFitxCont& f = copia.Elem(0);
    EXPECT_EQ(Item(f), "a.jpg,1,2,5,Summit");
    EXPECT_EQ(f.Retorna_Padre(), &otra);
    EXPECT_EQ(f.contenedor, &copia);
    DString error;
    // Editing the copy marks its own owner as modified and leaves the source item and the source's
    // owner untouched, which a copy sharing items or parent would not do.
    EXPECT_TRUE(f.Asigna_Val_Campo(2702, TValCampo(0, "Top", nullptr), error));
    EXPECT_TRUE(otra.Esta_Modificado());
    EXPECT_FALSE(baliza.Esta_Modificado());
    EXPECT_STREQ(c.Elem(0).descripcion.c_str(), "Summit");
}

TEST_F(Adjuntos, AttachmentAsAnElement)
{
    TFitxCont& f = c.Anyadir_Fitx("/data/photos/summit.jpg", 0, nullptr);
    DString nombre;
    // Without a description the name is the file name without its folder; once field 2702 holds
    // Top, that becomes the name.
    f.Retorna_Nombre(nombre);
    EXPECT_STREQ(nombre.c_str(), "summit.jpg");
    TValCampo v;
    EXPECT_TRUE(f.Retorna_Val_Campo_Global(2701, v, false, true));
    EXPECT_STREQ(v.texto.c_str(), "/data/photos/summit.jpg");
    EXPECT_TRUE(f.Retorna_Val_Campo_Global(2801, v, false, true));
    EXPECT_STREQ(v.texto.c_str(), "!!!!!!");
    EXPECT_FALSE(f.Retorna_Val_Campo_Global(2703, v, false, true));
    TCampos campos;
    f.Retorna_Campos(campos);
    ASSERT_EQ(campos.Num(), 2);
    EXPECT_EQ(campos.Elem(1).id, 2702);
    EXPECT_TRUE(f.Campo_Editable(2702));
    EXPECT_FALSE(f.Campo_Editable(2701));
    DString error;
    EXPECT_FALSE(f.Asigna_Val_Campo(2701, TValCampo(0, "x", nullptr), error));
    EXPECT_TRUE(f.Asigna_Val_Campo(2702, TValCampo(0, "Top", nullptr), error));
    f.Retorna_Nombre(nombre);
    EXPECT_STREQ(nombre.c_str(), "Top");
    TVectorComandas comandas;
    EXPECT_TRUE(f.Anyade_Comandas_Menu(comandas, 0));
    ASSERT_EQ(comandas.Num(), 3);
    EXPECT_EQ(comandas.Elem(2).Comanda, 2001);

    struct Caso {
        const char* ruta;
        int tipo, indice;
        const char* icono;
    };
    // An icon is given either as an index or as a file: -1 means that icono holds the path. The
    // kind decides for a.bmp, which gets index 8 with kind 2 and its own path with kind 3.
    const Caso casos[] = {{"a.mp3", 0, 22, ""},
                          {"a.png", 0, 8, ""},
                          {"a.3di", 0, 21, ""},
                          {"a.bmp", 2, 8, ""},
                          {"a.bmp", 3, -1, "a.bmp"}};
    for (const Caso& k : casos) {
        TFitxCont& g = c.Anyadir_Fitx(k.ruta, k.tipo, nullptr);
        int indice = 0;
        TStringNomFitx icono;
        EXPECT_EQ(g.Retorna_Icono(indice, icono), nullptr);
        EXPECT_EQ(indice, k.indice) << k.ruta;
        EXPECT_STREQ(icono.c_str(), k.icono) << k.ruta;
    }
    // Other files show the desktop's icon, drawn into a bitmap of their name in the
    // temporary folder, magenta where it is transparent.
    TFitxCont& documento = c.Anyadir_Fitx("docs/report.pdf", 0, nullptr);
    // Starting at 0 makes sure that the -1 expected below was set by the call.
    int indice = 0;
    TStringNomFitx icono;
    EXPECT_EQ(documento.Retorna_Icono(indice, icono), nullptr);
    EXPECT_EQ(indice, -1);
    EXPECT_STREQ(icono.c_str(), GestorTemporales.Nombre_Temporal("report.bmp").c_str());
    TDibIGyMask bitmap;
    ASSERT_TRUE(bitmap.Lee_Fichero(icono.c_str(), error)) << icono.c_str();
    EXPECT_EQ(bitmap.Retorna_Ancho(), 16);
    EXPECT_EQ(bitmap.Imagen().Retorna_Bits_Pixel(), 24);
    EXPECT_EQ(bitmap.color_transparente, Color_RGB(255, 0, 255));
}

TEST_F(Adjuntos, OziExplorerWordsAndProximityNumbers)
{
    Vector<DString> palabras;
    for (int i = 0; i < 24; i++) palabras.Anyadir(DString(""));
    EXPECT_FALSE(c.Anyade_Campos_OziExplorer(palabras));
    // Word 21 is added after word 23, so pic.jpg comes first and the item from word 21 second,
    // with use 5. The list needs 24 words for index 23 to exist; the one-word list further down is
    // refused.
    palabras[21] = "file.txt";
    palabras[23] = "pic.jpg";
    EXPECT_TRUE(c.Anyade_Campos_OziExplorer(palabras));
    ASSERT_EQ(c.Num(), 2);
    EXPECT_STREQ(c.Elem(0).fichero.c_str(), "pic.jpg");
    EXPECT_EQ(c.Elem(1).uso, 5);
    Vector<DString> cortas;
    cortas.Anyadir(DString("W"));
    TContenedor otro(&baliza);
    EXPECT_FALSE(otro.Anyade_Campos_OziExplorer(cortas));

    EXPECT_FALSE(c.Quita_Superados(1));
    for (double x : {9.0, 7.0, 3.0, 8.0}) c.numeros.Anyadir(x);
    // Numbers are dropped from the front until one is below the limit: 9 and 7 go, 3 stops the
    // removal, and 8 stays behind it although it is above 5. The next call finds 3 in front and
    // returns false.
    EXPECT_TRUE(c.Quita_Superados(5));
    ASSERT_EQ(c.numeros.Num(), 2);
    EXPECT_EQ(c.numeros[0], 3.0);
    EXPECT_FALSE(c.Quita_Superados(5));
}

} // namespace
