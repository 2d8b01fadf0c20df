// The data tree on gpsbabel's ozi.wpt, checked by gpsbabel itself: Alt+Down on the
// first waypoint swaps the first two in the saved GPX, and a waypoint Ctrl-dragged
// into a second open file gives that file one waypoint more.
#include "data/forms/Unit_frame_arbol_datos.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "common/Visor_sin_ventana.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/forms/Modelo_arbol_datos.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string Ozi = std::string(ZARVO_TESTDATA) + "/gpsbabel/ozi.wpt";

// The name of every waypoint that gpsbabel reads, in order.
std::vector<std::string> Lista_Gpsbabel(const char* formato, const std::string& fichero)
{
    // An empty list comes back when the pipe does not open, when the output has no Name column, or
    // when gpsbabel reads no waypoints; SetUp turns that into a failure.
    std::vector<std::string> r;
    // The CSV goes to standard output, where popen reads it. The single quotes keep a path with
    // spaces as one argument.
    const std::string orden = "gpsbabel -i " + std::string(formato) + " -f '" + fichero + "' -o unicsv -F - 2>/dev/null";
    std::FILE* p = ::popen(orden.c_str(), "r");
    if (!p) return r;
    char linea[4096];
    // Stays -1 until the header line has been read, so the first line picks the column and the
    // later ones give names.
    int columna = -1;
    while (std::fgets(linea, sizeof linea, p)) {
        std::vector<std::string> campos(1);
        // Splits at commas and drops the quotes: 1,45.2,6.5,"SRC" gives four fields, the last one
        // SRC.
        for (const char* c = linea; *c && *c != '\n' && *c != '\r'; c++) {
            if (*c == ',') campos.emplace_back();
            else if (*c != '"') campos.back() += *c;
        }
        if (columna < 0) {
            for (size_t i = 0; i < campos.size(); i++)
                if (campos[i] == "Name") columna = int(i);
            // break rather than return, so that pclose still runs.
            if (columna < 0) break;
        } else if (columna < int(campos.size())) {
            r.push_back(campos[size_t(columna)]);
        }
    }
    ::pclose(p);
    return r;
}

class ArbolGpsbabel : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("gpsbabel -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "gpsbabel is not installed";
        ConfigGPS->Multiples_WaypointFiles = true;
        // A folder of this run: parallel runs must not share the saved files.
        std::string plantilla = ::testing::TempDir() + "arbol_gpsbabel_XXXXXX";
        // mkdtemp writes the final name over the X's in the string's own buffer, so carpeta can
        // only be taken afterwards.
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        carpeta = plantilla;
        original = Lista_Gpsbabel("ozi", Ozi);
        // Guards the later use of esperado[0] and esperado[1]; a third waypoint also shows that
        // the swap leaves the rest in place.
        ASSERT_GE(original.size(), 3u);
    }
    void TearDown() override { std::filesystem::remove_all(carpeta); }

    // Loads the file before inserting it in the viewer's list. Both tests open their files before
    // calling Muestra.
    TBalizas& Abre(const std::string& fichero)
    {
        auto* f = new TBalizas(&visor.Balizas);
        DString error;
        EXPECT_TRUE(Abre_Elemento(*f, fichero.c_str(), error)) << fichero << ": " << error.c_str();
        visor.Balizas.balizas.Inserta(f);
        return *f;
    }
    // visualRect needs a view with a size that is on screen, and file nodes are only visible once
    // their parent is expanded.
    void Muestra()
    {
        frame.resize(300, 700);
        frame.Inicia(&visor, nullptr);
        frame.show();
        frame.TreeViewDatos()->expand(Indice(&visor.Balizas));
        QApplication::processEvents();
    }
    QModelIndex Indice(TElementoGPS* e) { return frame.Modelo().Indice(frame.Modelo().Busca_Nodo(e)); }
    std::string Guarda(TBalizas& f, const char* nombre)
    {
        const std::string salida = (carpeta / nombre).string();
        DString error;
        EXPECT_TRUE(f.Guarda_Como(TStringNomFitx(salida.c_str()), error, nullptr)) << error.c_str();
        return salida;
    }

    std::filesystem::path carpeta;
    std::vector<std::string> original;
    // Declared before frame, so it is destroyed after it: Muestra gives frame a pointer to this
    // viewer.
    TVisorSinVentana visor;
    TFrame_Arbol_Datos frame;
};

TEST_F(ArbolGpsbabel, AltAbajoEnLaPrimeraIntercambiaLasDosPrimeras)
{
    TBalizas& f = Abre(Ozi);
    Muestra();
    frame.TreeViewDatos()->expand(Indice(&f));
    // The key press acts on the current row, so it has to be set first.
    frame.TreeViewDatos()->setCurrentIndex(Indice(&f.Retorna_Baliza(0)));
    QTest::keyClick(frame.TreeViewDatos(), Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    std::vector<std::string> esperado = original;
    std::swap(esperado[0], esperado[1]);
    EXPECT_EQ(Lista_Gpsbabel("gpx", Guarda(f, "alt_abajo.gpx")), esperado);
}

TEST_F(ArbolGpsbabel, CtrlArrastrarAOtroFicheroDaUnaBalizaMas)
{
    TBalizas& uno = Abre(Ozi);
    const std::string copia = (carpeta / "segundo.wpt").string();
    // A copy under another name gives two sets with the same waypoints, hence the expected
    // original.size() + 1.
    std::filesystem::copy_file(Ozi, copia);
    TBalizas& dos = Abre(copia);
    Muestra();
    QTreeView& v = *frame.TreeViewDatos();
    v.expand(Indice(&uno));
    QApplication::processEvents();
    QWidget* vp = v.viewport();
    const QPoint a = v.visualRect(Indice(&uno.Retorna_Baliza(0))).center();
    const QPoint b = v.visualRect(Indice(&dos)).center();
    QTest::mousePress(vp, Qt::LeftButton, Qt::ControlModifier, a);
    // QTest::mouseMove takes no modifiers, so the moves are built by hand with Ctrl and the left
    // button held: a short step off the press point, then the jump to the other file's node.
    for (const QPoint& p : {a + QPoint(3, 3), b}) {
        QMouseEvent m(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(vp, &m);
    }
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::ControlModifier, b);
    QApplication::processEvents();
    const std::vector<std::string> leidas = Lista_Gpsbabel("gpx", Guarda(dos, "segundo.gpx"));
    ASSERT_EQ(leidas.size(), original.size() + 1);
    // The dropped waypoint lands after the existing ones.
    EXPECT_EQ(leidas.back(), original.front());
    // With Ctrl the drag copies: the source file keeps its full list in the same order.
    EXPECT_EQ(Lista_Gpsbabel("gpx", Guarda(uno, "primero.gpx")), original);
}

} // namespace
