// The data tree over a viewer without a window: children made on first expansion,
// updates in place or by rebuilding, the modified mark, the visibility check boxes,
// reordering by drag and drop and with Alt and the arrows, and moves that become
// copies.
#include "data/forms/Modelo_arbol_datos.h"
#include "data/forms/Unit_frame_arbol_datos.h"

#include "app/settings/Config.h"
#include "base/Ziper.h"
#include "common/Visor_sin_ventana.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using TNodo = TModeloArbolDatos::TNodo;

// Tests fill the viewer first and call Inicia afterwards, so the tree is built from data already
// there. Elements are then found by their address, through Nodo and Indice, and mouse actions are
// aimed at the rows on screen.
class ArbolDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigGPS->Multiples_WaypointFiles = true;
        // The rows need real room in the view, because the mouse tests aim at their rectangles.
        frame.resize(300, 600);
    }

    TVolGPS& Nuevo_Track(const char* nombre, bool visible = true)
    {
        auto* t = new TVolGPS(&visor.Vuelos);
        t->fichero = nombre;
        t->Pon_Flag(Flag_Visible, visible);
        for (int i = 0; i < 3; i++) {
            auto* p = new TPuntVol(t);
            p->Posicion = TPuntoCoord(0.001f * float(i), 0.0f);
            t->Anyadir_Punto(p, -1, false);
        }
        visor.Vuelos.Anyadir(t, -1);
        return *t;
    }
    TBalizas& Nuevo_Fichero(const char* nombre, std::vector<const char*> balizas)
    {
        auto* f = new TBalizas(&visor.Balizas);
        f->fichero = nombre;
        for (const char* n : balizas) {
            auto* b = new TBaliza(f);
            b->nombre = n;
            b->coord = TPuntoCoord(0.001f, 0.001f);
            f->Anyadir_Baliza(b, -1, false);
        }
        // Done after the waypoints are added, so that the file starts as saved whatever adding
        // them marked.
        f->Marca_Guardado();
        visor.Balizas.balizas.Inserta(f);
        return *f;
    }
    // The tree shown with the sets of tracks and waypoint files expanded.
    void Inicia()
    {
        frame.Inicia(&visor, nullptr);
        frame.show();
        Procesa();
        // Nodes below a set are made when it is expanded, so the tests that look up a file or a
        // track rely on these two calls.
        Expande(&visor.Vuelos);
        Expande(&visor.Balizas);
    }
    static void Procesa()
    {
        // Handling one event can post another, so a single round might leave work undone.
        for (int i = 0; i < 3; i++) QApplication::processEvents();
    }
    TModeloArbolDatos& Modelo() { return frame.Modelo(); }
    QTreeView& Vista() { return *frame.TreeViewDatos(); }
    // Looked up afresh on each call, because a rebuild replaces the nodes and an index kept from
    // before would be stale.
    QModelIndex Indice(TElementoGPS* e) { return Modelo().Indice(Modelo().Busca_Nodo(e)); }
    TNodo* Nodo(TElementoGPS* e) { return Modelo().Busca_Nodo(e); }
    void Expande(TElementoGPS* e)
    {
        Vista().expand(Indice(e));
        Procesa();
    }
    // Only meaningful while the row is shown: a row under a collapsed parent has an empty
    // rectangle. Expand the parent first.
    QPoint Centro(TElementoGPS* e) { return Vista().visualRect(Indice(e)).center(); }
    std::vector<std::string> Nombres(TBalizas& f)
    {
        std::vector<std::string> r;
        for (int i = 0; i < f.Num_Balizas(); i++) r.push_back(f.Retorna_Baliza(i).nombre.c_str());
        return r;
    }
    // A press on one node, moves with the button held, and the release on the other.
    void Arrastra(TElementoGPS* desde, TElementoGPS* hasta, Qt::KeyboardModifiers teclas, bool suelta = true)
    {
        QWidget* v = Vista().viewport();
        // Both points are taken before the press, while the rows are still where the test left
        // them.
        const QPoint a = Centro(desde), b = Centro(hasta);
        QTest::mousePress(v, Qt::LeftButton, teclas, a);
        for (const QPoint& p : {a + QPoint(2, 2), b}) {
            // A move names no changed button but lists the left one as held, which is how Qt
            // describes a move during a drag.
            QMouseEvent m(QEvent::MouseMove, p, v->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, teclas);
            QApplication::sendEvent(v, &m);
        }
        // With suelta false the button stays down, so a test can look at the state in mid-drag and
        // then has to send the release itself.
        if (suelta) QTest::mouseRelease(v, Qt::LeftButton, teclas, b);
        Procesa();
    }

    // Declared before the frame and therefore destroyed after it, since the frame is given a
    // pointer to it.
    TVisorSinVentana visor;
    TFrame_Arbol_Datos frame;
};

TEST_F(ArbolDatos, LosHijosSeHacenAlExpandirUnaVezYVuelvenExpandidosTrasReconstruir)
{
    TBalizas& f = Nuevo_Fichero("/d/a.wpt", {"A", "B"});
    Inicia();
    TNodo* nodo = Nodo(&f);
    ASSERT_NE(nodo, nullptr);
    EXPECT_TRUE(nodo->Pendiente);
    EXPECT_TRUE(nodo->Hijos.empty());
    // The node claims children before any is made, so that the view offers to expand it.
    EXPECT_TRUE(Modelo().hasChildren(Indice(&f)));

    Expande(&f);
    ASSERT_EQ(nodo->Hijos.size(), 2u);
    EXPECT_TRUE(f.Tiene_Flag(Flag_Expandido));
    // The address is kept to show that a second expansion reuses the same nodes instead of making
    // them again.
    const TNodo* primero = nodo->Hijos[0].get();
    Vista().collapse(Indice(&f));
    EXPECT_FALSE(f.Tiene_Flag(Flag_Expandido));
    Expande(&f);
    ASSERT_EQ(nodo->Hijos.size(), 2u);
    EXPECT_EQ(nodo->Hijos[0].get(), primero);

    // The rebuild makes new nodes, so nodo and primero are not used after it. The expanded state
    // survives because its flag is kept in the element.
    frame.Reconstruye();
    Procesa();
    ASSERT_NE(Nodo(&f), nullptr);
    EXPECT_EQ(Nodo(&f)->Hijos.size(), 2u);
    EXPECT_TRUE(Vista().isExpanded(Indice(&f)));
}

TEST_F(ArbolDatos, MasDeMilHijosSeMuestranPorLotes)
{
    // Sized at once, so the strings never move and the pointers taken from them below stay good.
    std::vector<std::string> nombres(2500);
    std::vector<const char*> punteros;
    for (size_t i = 0; i < nombres.size(); i++) {
        nombres[i] = "W" + std::to_string(i);
        punteros.push_back(nombres[i].c_str());
    }
    TBalizas& f = Nuevo_Fichero("/d/grande.wpt", punteros);
    Inicia();
    // The model makes a batch at a time...
    TNodo* nodo = Nodo(&f);
    const QModelIndex i = Indice(&f);
    Modelo().fetchMore(i);
    EXPECT_EQ(nodo->Hijos.size(), size_t(TModeloArbolDatos::Lote_Hijos));
    ASSERT_TRUE(Modelo().canFetchMore(i));
    // Children still waiting for their batch do not count as a difference, so the node is in step
    // with its file though only partly filled.
    EXPECT_TRUE(Modelo().Sincroniza_Nodo(nodo));
    // ...and the expanded node shows every child.
    Expande(&f);
    while (Modelo().canFetchMore(i)) Modelo().fetchMore(i);
    EXPECT_EQ(nodo->Hijos.size(), 2500u);
    EXPECT_EQ(Modelo().rowCount(i), 2500);
    EXPECT_EQ(nodo->Hijos[2499]->Texto, QStringLiteral("W2499"));
    EXPECT_TRUE(Modelo().Sincroniza_Nodo(nodo));
}

TEST_F(ArbolDatos, ActualizaEnSitioOReconstruye)
{
    TBalizas& f = Nuevo_Fichero("/d/a.wpt", {"A", "B"});
    Inicia();
    Expande(&f);
    // Kept to compare addresses: the same node afterwards means the tree was updated in place.
    TNodo* antes = Nodo(&f);
    // A rename changes the caption in place, the nodes stay.
    f.Retorna_Baliza(0).nombre = "A2";
    frame.Actualiza(&f.Retorna_Baliza(0));
    EXPECT_EQ(Nodo(&f), antes);
    EXPECT_EQ(antes->Hijos[0]->Texto, QStringLiteral("A2"));
    // A new waypoint is no child of the node: the tree is rebuilt, still expanded.
    auto* c = new TBaliza(&f);
    c->nombre = "C";
    f.Anyadir_Baliza(c, -1, false);
    frame.Actualiza(&f);
    // Found again after the rebuild; antes may point to a node that no longer exists.
    TNodo* despues = Nodo(&f);
    ASSERT_NE(despues, nullptr);
    ASSERT_EQ(despues->Hijos.size(), 3u);
    EXPECT_EQ(despues->Hijos[2]->Elemento, c);
}

// A set or a moving object never shows the modified mark; files and their elements do.
class ElementoTipo : public TElementoGPS {
public:
    // Takes any type number, so the caption can be tested for each type without building a real
    // set, map or track.
    explicit ElementoTipo(uint8_t tipo) : TElementoGPS(tipo, nullptr) { fichero = "x"; }
    void Retorna_Nombre(DString& t) override { t = "x"; }
};

TEST(ArbolDatosTexto, MarcaDeModificadoNuncaEnConjuntosNiMoviles)
{
    struct Caso {
        uint8_t tipo;
        const char* esperado;
    };
    const Caso casos[] = {{Tipo_Track, "x *"},      {Tipo_Balizas, "x *"},    {Tipo_Baliza, "x *"},
                          {Tipo_Movil, "x"},        {Tipo_Visor, "x"},        {Tipo_Cjto_Mapas, "x"},
                          {Tipo_Vec_Vuelos, "x"},   {Tipo_Vec_Balizas, "x"},  {Tipo_Vec_Rutas, "x"},
                          {Tipo_Relieves, "x"},     {Tipo_Flota, "x *"}};
    for (const Caso& c : casos) {
        ElementoTipo e(c.tipo);
        e.Marca_Modificado();
        // The type is printed as an int, because a uint8_t would come out as a character.
        EXPECT_EQ(TModeloArbolDatos::Texto_Nodo(e).toStdString(), c.esperado) << int(c.tipo);
    }
}

TEST_F(ArbolDatos, CtrlClicHaceVisiblesTodosOSoloUno)
{
    TVolGPS& a = Nuevo_Track("/d/a.igc", true);
    TVolGPS& b = Nuevo_Track("/d/b.igc", false);
    TVolGPS& c = Nuevo_Track("/d/c.igc", false);
    Inicia();
    Expande(&visor.Vuelos);
    // Ctrl on the only visible one: every sibling visible.
    frame.TreeViewDatosClick(Indice(&a), true);
    // With a already the only visible track, showing it alone would change nothing, so Ctrl shows
    // them all instead.
    EXPECT_TRUE(a.Tiene_Flag(Flag_Visible) && b.Tiene_Flag(Flag_Visible) && c.Tiene_Flag(Flag_Visible));
    EXPECT_EQ(Indice(&b).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Again: only that one stays visible.
    frame.TreeViewDatosClick(Indice(&a), true);
    EXPECT_TRUE(a.Tiene_Flag(Flag_Visible));
    EXPECT_FALSE(b.Tiene_Flag(Flag_Visible) || c.Tiene_Flag(Flag_Visible));
    EXPECT_EQ(Indice(&c).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Without Ctrl the box toggles alone.
    frame.TreeViewDatosClick(Indice(&b), false);
    // Only the clicked box changes: b goes from hidden to visible while c stays hidden.
    EXPECT_TRUE(b.Tiene_Flag(Flag_Visible));
    EXPECT_FALSE(c.Tiene_Flag(Flag_Visible));
}

TEST_F(ArbolDatos, ArrastrarEntreHermanosMarcaLaInsercionYReordena)
{
    TBalizas& f = Nuevo_Fichero("/d/a.wpt", {"A", "B", "C"});
    Inicia();
    Expande(&f);
    TBaliza& a = f.Retorna_Baliza(0);
    TBaliza& b = f.Retorna_Baliza(1);
    TBaliza& c = f.Retorna_Baliza(2);
    // Taken before the press, as the picture without any mark to compare the rows with.
    const QImage sin_marca = Vista().viewport()->grab().toImage();
    Arrastra(&a, &c, Qt::NoModifier, false);
    EXPECT_EQ(QModelIndex(frame.Nodo_Destino_Orden), Indice(&c));
    // The mark shows on the target's row only.
    const QImage con_marca = Vista().viewport()->grab().toImage();
    const QRect fila = Vista().visualRect(Indice(&c));
    const QRect otra = Vista().visualRect(Indice(&b));
    EXPECT_NE(sin_marca.copy(fila), con_marca.copy(fila));
    EXPECT_EQ(sin_marca.copy(otra), con_marca.copy(otra));
    QTest::mouseRelease(Vista().viewport(), Qt::LeftButton, Qt::NoModifier, Centro(&c));
    Procesa();
    // Dragged downwards, A takes the place of C and the ones between move up: from 0, 1, 2 to B,
    // C, A.
    EXPECT_EQ(Nombres(f), (std::vector<std::string>{"B", "C", "A"}));
    // The release must clear the target, or the mark would stay painted on its row.
    EXPECT_FALSE(frame.Nodo_Destino_Orden.isValid());
    ASSERT_NE(Nodo(&f), nullptr);
    EXPECT_EQ(Nodo(&f)->Hijos[2]->Elemento, &a);
}

TEST_F(ArbolDatos, ConAltLaAceptacionDelDestinoDecideSola)
{
    TBalizas& f = Nuevo_Fichero("/d/a.wpt", {"A", "B"});
    Inicia();
    Expande(&f);
    TBaliza& a = f.Retorna_Baliza(0);
    TBaliza& b = f.Retorna_Baliza(1);
    // Alt turns off the reordering between siblings, leaving only the question whether B itself
    // takes a waypoint. It does not, so nothing is marked and the release changes nothing.
    Arrastra(&a, &b, Qt::AltModifier, false);
    EXPECT_FALSE(frame.Nodo_Destino_Orden.isValid());
    EXPECT_FALSE(frame.TreeViewDatosDragOver2(Centro(&b), Qt::AltModifier));
    QTest::mouseRelease(Vista().viewport(), Qt::LeftButton, Qt::AltModifier, Centro(&b));
    Procesa();
    EXPECT_EQ(Nombres(f), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ArbolDatos, AltFlechasReordenanYElUltimoNoBaja)
{
    TBalizas& f = Nuevo_Fichero("/d/a.wpt", {"A", "B", "C"});
    Inicia();
    Expande(&f);
    struct Caso {
        int fila;
        Qt::Key tecla;
        std::vector<std::string> esperado;
    };
    // The cases run one after another on the same file: A goes down from row 0, then C in the last
    // row cannot go down, then C goes up from row 2 past A.
    const Caso casos[] = {{0, Qt::Key_Down, {"B", "A", "C"}},
                          {2, Qt::Key_Down, {"B", "A", "C"}},
                          {2, Qt::Key_Up, {"B", "C", "A"}}};
    for (const Caso& c : casos) {
        // The reference follows the waypoint and not the row, so after the move it still names the
        // one whose node must be current.
        TBaliza& b = f.Retorna_Baliza(c.fila);
        Vista().setCurrentIndex(Indice(&b));
        QTest::keyClick(&Vista(), c.tecla, Qt::AltModifier);
        Procesa();
        EXPECT_EQ(Nombres(f), c.esperado) << c.fila;
        // The moved waypoint stays the selected node; the selection itself never moved.
        EXPECT_EQ(Vista().currentIndex(), Indice(&b));
    }
}

TEST_F(ArbolDatos, UnDestinoQueSoloAdmiteCopiasConvierteElMovimientoEnCopia)
{
    TBalizas& f = Nuevo_Fichero("/d/a.wpt", {"A"});
    TVolGPS& t = Nuevo_Track("/d/t.igc");
    Inicia();
    Expande(&f);
    Expande(&visor.Vuelos);
    TBaliza& a = f.Retorna_Baliza(0);
    Arrastra(&a, &t, Qt::NoModifier, false);
    // No Ctrl was held, so the user asked for a move; it is the target that makes the drop a copy,
    // and the two are told apart.
    EXPECT_FALSE(frame.Copiando);
    EXPECT_TRUE(frame.Copia_Al_Soltar());
    QTest::mouseRelease(Vista().viewport(), Qt::LeftButton, Qt::NoModifier, Centro(&t));
    Procesa();
    // The waypoint stays in its file; the track took a copy (a mark on its nearest point).
    ASSERT_EQ(f.Num_Balizas(), 1);
    EXPECT_EQ(&f.Retorna_Baliza(0), &a);
    // The waypoint at longitude 0.001 lies nearest to point 1 of the track, whose points are at 0,
    // 0.001 and 0.002; point 0 is accepted as well.
    EXPECT_TRUE(t.Punto(1).Adjuntos != nullptr || t.Punto(0).Adjuntos != nullptr);
}

TEST_F(ArbolDatos, CtrlArrastrarCopiaAOtroFicheroYSinCtrlMueve)
{
    TBalizas& uno = Nuevo_Fichero("/d/1.wpt", {"A", "B"});
    TBalizas& dos = Nuevo_Fichero("/d/2.wpt", {"X"});
    Inicia();
    Expande(&uno);
    Arrastra(&uno.Retorna_Baliza(0), &dos, Qt::ControlModifier);
    EXPECT_EQ(Nombres(uno), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Nombres(dos), (std::vector<std::string>{"X", "A"}));
    // The names match but the addresses differ, so the drop made a new waypoint and did not share
    // the old one.
    EXPECT_NE(&dos.Retorna_Baliza(1), &uno.Retorna_Baliza(0));
    // The copy ends selected, in the tree and in the viewer.
    EXPECT_EQ(visor.Seleccionado, &dos.Retorna_Baliza(1));
    EXPECT_EQ(Vista().currentIndex(), Indice(&dos.Retorna_Baliza(1)));

    // The first drop can rebuild the tree, so the rows of this file are made sure to be on screen
    // before the next drag measures them.
    Expande(&uno);
    Arrastra(&uno.Retorna_Baliza(1), &dos, Qt::NoModifier);
    EXPECT_EQ(Nombres(uno), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Nombres(dos), (std::vector<std::string>{"X", "A", "B"}));
}

TEST(ArbolDatosIconos, IconoDeZipSoloPorNombreDesnudo)
{
    const std::string carpeta = ::testing::TempDir() + "iconos_arbol";
    std::filesystem::create_directories(carpeta);
    const std::string bmp = carpeta + "/flag.bmp";
    QImage(16, 16, QImage::Format_RGB32).save(QString::fromStdString(bmp), "BMP");
    Vector<DString> nombres, ficheros;
    // The entry is stored under its bare name, while the file it is read from is given with its
    // full path.
    nombres.Anyadir(DString("flag.bmp"));
    ficheros.Anyadir(DString(bmp.c_str()));
    ASSERT_TRUE(Comprime_Archivos_Zip((carpeta + "/simbolos.zip").c_str(), nombres, ficheros));
    // The loose picture goes away so that only the archive can supply it.
    std::filesystem::remove(bmp);

    struct Caso {
        std::string ruta;
        bool hallado;
    };
    // The last folder of the path names the archive, with or without ".zip", and the rest is the
    // entry. The first case looks for "flag.BMP" and finds "flag.bmp", so letter case does not
    // matter.
    const Caso casos[] = {{carpeta + "/simbolos/flag", true},       // no extension: ".BMP" added
                          {carpeta + "/simbolos.zip/flag.bmp", true},
                          {carpeta + "/simbolos/../../flag.bmp", false}, // folder "..": no zip named so
                          {carpeta + "/simbolos/nada.bmp", false},
                          {carpeta, false}};                            // a folder is no icon file
    for (const Caso& c : casos) {
        // The name goes in as the icon's path and, when the icon is found, comes back as the path
        // of the extracted picture.
        TStringNomFitx f(c.ruta.c_str());
        bool temporal = false;
        EXPECT_EQ(TFrame_Arbol_Datos::Busca_Icono_Zip(f, temporal), c.hallado) << c.ruta;
        if (!c.hallado) continue;
        EXPECT_TRUE(temporal);
        EXPECT_FALSE(QImage(QString::fromUtf8(f.c_str())).isNull()) << f.c_str();
        // The extracted picture lies outside the archive's folder, so looking up an icon leaves
        // nothing beside the user's files.
        EXPECT_EQ(std::string(f.c_str()).find(carpeta), std::string::npos);
    }
    std::filesystem::remove_all(carpeta);
}

} // namespace
