// The stand-alone list widgets: the string-grid table, the icon list box, the
// colour button, the property table and the element list, driven
// offscreen. With ZARVO_CAPTURAS naming a folder, each widget is also saved there as
// a PNG to be looked at.

#include "app/mainwindow/Listbox_iconos.h"
#include "app/view/Pagina_web_tabla.h"
#include "app/mainwindow/Tabla_string_grid.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/mainwindow/Unit_frame_lista_mapas.h"
#include "app/mainwindow/Unit_form_seleccion_campos.h"
#include "app/mainwindow/Unit_frame_lista_propiedades.h"
#include "app/mainwindow/Unit_frame_seleccion_campos.h"
#include "app/settings/Config.h"
#include "common/Charts_prueba.h"
#include "data/Campos.h"
#include "drawing/Colores_idc.h"
#include "data/Elemento_gps.h"
#include "data/Listas_campos.h"
#include "platform/ui/Aplicacion_prueba.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Field ids of the catalogue by unit kind: a text (kind 0), an altitude (kind 2)
// and a colour (kind 14).
constexpr int Campo_Texto = 1;
constexpr int Campo_Altitud = 6;
constexpr int Campo_Color = 169;

// Without the environment variable nothing is drawn or written, so a normal run leaves no
// pictures. The result of save is not looked at: the pictures are for a person and decide no test.
void Captura(QWidget& w, const char* nombre)
{
    const char* carpeta = std::getenv("ZARVO_CAPTURAS");
    if (!carpeta) return;
    w.grab().save(QString::fromUtf8(carpeta) + "/" + nombre + ".png");
}

// Only builds the path; the caller creates the file and removes it. The process id in front keeps
// test programs running at the same time from writing over each other's file.
std::string Temporal(const char* nombre)
{
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + nombre)).string();
}

std::string Lee(const std::string& fichero)
{
    // Binary mode keeps each \r\n as written, which the HTML checks compare byte for byte. A file
    // that cannot be opened gives an empty string.
    std::ifstream f(fichero, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

size_t Cuenta(const std::string& texto, const std::string& trozo)
{
    size_t n = 0;
    // The search goes on one character after each hit, not after its end, so overlapping hits
    // count too: "aa" is found twice in "aaa".
    for (size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) n++;
    return n;
}

// An element that answers fixed field values: a text and a number per field.
class TElementoPrueba : public TElementoGPS {
public:
    // One number feeds both the altitude's value and its text: 1200 is stored as 1200.0 with "1200
    // m", the fraction cut off in the text only. Sorting can then be checked against the number
    // while the cells are checked against the text.
    TElementoPrueba(const char* texto, double numero = 0) : TElementoGPS(Tipo_Baliza, nullptr)
    {
        valores[Campo_Texto] = {numero, texto};
        valores[Campo_Altitud] = {numero, (std::to_string(int(numero)) + " m").c_str()};
        valores[Campo_Color] = {0, "255"};
    }
    // Both flags are ignored. A field outside the map gives false and leaves v as it came.
    bool Retorna_Val_Campo_Global(int id, TValCampo& v, bool, bool) override
    {
        const auto it = valores.find(id);
        if (it == valores.end()) return false;
        v.valor = it->second.first;
        v.texto = it->second.second.c_str();
        return true;
    }
    std::map<int, std::pair<double, std::string>> valores;
};

// --- String grid ---

TEST(TablaStringGrid, ColumnsRowsAndTheCurrentRow)
{
    QTableWidget grid;
    TTablaStringGrid t(&grid);
    EXPECT_EQ(t.Anyade_Columna("Name", 80), 0);
    // A table with a single field still has two grid columns. The second Anyade_Columna takes the
    // spare one, so the count stays at 2 while the returned index goes from 0 to 1.
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.columnWidth(0), 80);
    EXPECT_EQ(t.Anyade_Columna("Alt", 40), 1);
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Alt");
    t.Anyade_Columna("Time", 40);

    // Emptying leaves one blank row, which Num_Filas counts but Fila_Actual reports as -1. The
    // next Anyade_Fila fills that row and returns 0, so three additions end with 3 rows and not 4.
    t.Borra_Filas();
    EXPECT_EQ(t.Num_Filas(), 1);
    EXPECT_EQ(t.Fila_Actual(), -1);
    // Tabs separate the cells. The empty piece between the two tabs keeps its column, which is why
    // "c" lands in column 2.
    EXPECT_EQ(t.Anyade_Fila("a\t\tc"), 0);
    EXPECT_EQ(grid.item(0, 0)->text(), "a");
    EXPECT_EQ(grid.item(0, 1)->text(), "");
    EXPECT_EQ(grid.item(0, 2)->text(), "c");
    t.Anyade_Fila("b");
    t.Anyade_Fila("c");
    EXPECT_EQ(t.Num_Filas(), 3);

    // With rows 0 to 2, a request outside the range goes to the nearest end: 10 gives 2 and -4
    // gives 0. The returned row, the grid's current row and Fila_Actual must agree.
    struct {
        int pedida, elegida;
    } casos[] = {{10, 2}, {-4, 0}, {1, 1}};
    for (const auto& k : casos) {
        EXPECT_EQ(t.Selecciona_Fila(k.pedida), k.elegida);
        EXPECT_EQ(grid.currentRow(), k.elegida);
        EXPECT_EQ(t.Fila_Actual(), k.elegida);
    }
    t.Borra_Filas();
    // The blank row can be selected, so 5 is brought down to 0, but it holds no data and
    // Fila_Actual still answers -1.
    EXPECT_EQ(t.Selecciona_Fila(5), 0);
    EXPECT_EQ(t.Fila_Actual(), -1);
}

TEST(TablaStringGrid, TheSelectionIsReadFromItsTopRow)
{
    QTableWidget grid;
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    // setRangeSelected needs a selection mode that allows more than one item, and contiguous
    // selection does.
    grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
    TTablaStringGrid t(&grid);
    t.Anyade_Columna("N", 40);
    for (int i = 0; i < 8; i++) t.Anyade_Fila(std::to_string(i).c_str());
    // Rows 2 to 6 make five. The range runs over columns 0 and 1 because one added column gives a
    // grid of two.
    grid.setRangeSelected(QTableWidgetSelectionRange(2, 0, 6, 1), true);
    EXPECT_EQ(t.Num_Seleccionadas(), 5);
    // The -1 marks show how far the array is written: with a limit of 3, rows 2, 3 and 4 are
    // stored and the last two places stay as they were, although five rows are selected.
    int filas[5] = {-1, -1, -1, -1, -1};
    EXPECT_EQ(t.Seleccionadas(filas, 3), 3);
    EXPECT_EQ(std::vector<int>(filas, filas + 5), (std::vector<int>{2, 3, 4, -1, -1}));
}

// --- Icon list box ---

TEST(ListBoxIconos, ItemsAndLinesStayTogether)
{
    QListWidget lista;
    TListBoxIconos l(&lista, nullptr);
    // The first argument is the position, where -1 adds at the end and 0 puts the line in front.
    // The third is the icon, -1 for none, and the last is the value kept with the line.
    l.Anyadir(-1, "first", -1, 10);
    ASSERT_EQ(lista.count(), 1);
    // The widget's own item carries just a placeholder; the real text stays in the TListBoxIconos
    // and is read through Texto, which answers an empty string past the last line.
    EXPECT_EQ(lista.item(0)->text(), "---");
    EXPECT_STREQ(l.Texto(0).c_str(), "first");
    EXPECT_STREQ(l.Texto(1).c_str(), "");
    l.Anyadir(0, "zero", -1, 20);
    l.Anyadir(-1, "last", -1, 30);
    // The lines are now zero (20), first (10) and last (30). Value 10 at position 1 shows that a
    // line's value moved down along with its text.
    EXPECT_STREQ(l.Texto(0).c_str(), "zero");
    EXPECT_EQ(l.Item(1)->valor, 10);

    // Swapping a line with itself must not lose it. Swapping the ends then gives last, first,
    // zero, and removing position 1 leaves zero at position 1, with the widget's count in step.
    l.Intercambia(1, 1);
    EXPECT_STREQ(l.Texto(1).c_str(), "first");
    l.Intercambia(0, 2);
    EXPECT_STREQ(l.Texto(0).c_str(), "last");
    EXPECT_STREQ(l.Texto(2).c_str(), "zero");
    l.Borra(1);
    EXPECT_EQ(lista.count(), 2);
    EXPECT_STREQ(l.Texto(1).c_str(), "zero");
    l.Vacia();
    EXPECT_EQ(lista.count(), 0);
    EXPECT_EQ(l.Num(), 0);
}

// The leftmost dark pixel of a painted line, -1 when none.
int Primera_Columna_Oscura(const QImage& imagen)
{
    // Columns are the outer loop, so the first hit is the leftmost one whatever its row. A grey
    // level under 100 of 255 is asked for so that the pale edges of smoothed letters do not count.
    for (int x = 0; x < imagen.width(); x++)
        for (int y = 0; y < imagen.height(); y++)
            if (qGray(imagen.pixel(x, y)) < 100) return x;
    return -1;
}

TEST(ListBoxIconos, ALineIsPaintedWithItsTextAfterTheIconSpace)
{
    TListaImagenes iconos(20);
    QImage icono(20, 20, QImage::Format_RGB32);
    // An all-white icon adds no dark pixels, so the first dark column found belongs to the text.
    icono.fill(Qt::white);
    iconos.Anyade(icono);
    // No list widget is given: Pinta_Item draws straight into the test's image.
    TListBoxIconos l(nullptr, &iconos);
    l.Anyadir(-1, "Wide text", -1, 0);
    l.Anyadir(-1, "Wide text", 0, 0);
    struct {
        int posicion;
        int margen;
    } casos[] = {{0, TListBoxIconos::Margen_Sin_Icono}, {1, 20 + 3}};
    for (const auto& k : casos) {
        // The image starts with undefined pixels, so a white corner afterwards shows that
        // Pinta_Item fills the background itself.
        QImage imagen(200, 18, QImage::Format_RGB32);
        QPainter p(&imagen);
        l.Pinta_Item(k.posicion, p, imagen.rect(), QStyle::State_None);
        p.end();
        EXPECT_EQ(imagen.pixel(0, 0), qRgb(255, 255, 255));
        const int x = Primera_Columna_Oscura(imagen);
        EXPECT_GE(x, k.margen);
        EXPECT_LT(x, k.margen + 4);
    }
    QImage marcada(200, 18, QImage::Format_RGB32);
    QPainter p(&marcada);
    // The same line in the selected state gets a blue background in place of the white one.
    l.Pinta_Item(0, p, marcada.rect(), QStyle::State_Selected);
    p.end();
    EXPECT_EQ(marcada.pixel(0, 0), qRgb(0, 3, 238));
}

TEST(ListBoxIconos, TheListWidgetShowsTheItems)
{
    QListWidget lista;
    lista.resize(200, 80);
    TListBoxIconos l(&lista, nullptr);
    for (const char* t : {"Port COM1", "Port COM2", "USB"}) l.Anyadir(-1, t, -1, 0);
    // Making a row current also selects it in the widget's default single selection mode, so it is
    // painted as selected.
    lista.setCurrentRow(1);
    lista.show();
    Captura(lista, "listbox_iconos");
    const QImage imagen = lista.grab().toImage();
    // The selected line is filled blue; the placeholder text is never drawn.
    const QRect linea = lista.visualItemRect(lista.item(1));
    EXPECT_EQ(imagen.pixel(linea.left() + 2, linea.center().y()), qRgb(0, 3, 238));
}

// --- Colour button ---

class BotonColor : public ::testing::Test {
protected:
    // The configuration must exist before its colours can be read. The text is copied into a
    // std::string so that it outlives the changes each test makes to the setting.
    void SetUp() override
    {
        Crea_Config_Global();
        antes_ = ConfigGPS->Basic_Colors.Valor().c_str();
    }
    // The palette lives in two places, the setting and the active basic colours, and the tests can
    // change both. Both are put back so that the next test starts from the same palette.
    void TearDown() override
    {
        ConfigGPS->Basic_Colors = antes_.c_str();
        Pon_Colores_Basicos(antes_.c_str());
    }
    std::string antes_;
};

// The colour dialog answered by the test.
class TBotonColorPrueba : public TFrame_Boton_Color {
public:
    // Stands in for the user. The palette offered is recorded in either case; a refusal leaves
    // colour and palette alone, while an acceptance adds the chosen colour at the end, so a
    // palette of 16 goes back with 17 entries.
    bool Pide_Color(uint32_t& color, std::vector<uint32_t>& paleta) override
    {
        paleta_ofrecida = paleta;
        if (!acepta) return false;
        color = elegido;
        paleta.push_back(elegido);
        return true;
    }
    bool acepta = false;
    uint32_t elegido = 0;
    std::vector<uint32_t> paleta_ofrecida;
};

// Reads the swatch from the button's icon and not from the screen, so the frame need not be shown.
// It needs a button that has an icon, which a transparent one does not.
QRgb Pixel_Boton(TFrame_Boton_Color& f, int x, int y)
{
    QPushButton* boton = f.findChild<QPushButton*>("BotColor");
    const QImage imagen = boton->icon().pixmap(boton->iconSize()).toImage();
    return imagen.pixel(x, y);
}

TEST_F(BotonColor, TheSwatchOutlineIsWhiteOnlyForBlack)
{
    TFrame_Boton_Color f;
    // Colours keep red in the low byte, so 0x0000FF must give a centre of qRgb(255, 0, 0). Pixel
    // (0, 0) lies on the outline and (8, 8) inside the swatch.
    struct {
        uint32_t color;
        QRgb borde, centro;
    } casos[] = {{0x000000, qRgb(255, 255, 255), qRgb(0, 0, 0)},
                 {0x0000FF, qRgb(0, 0, 0), qRgb(255, 0, 0)},
                 {0xFFFFFF, qRgb(0, 0, 0), qRgb(255, 255, 255)}};
    for (const auto& k : casos) {
        f.Inicializa(k.color, false, "Track colour", true);
        EXPECT_EQ(Pixel_Boton(f, 0, 0), k.borde);
        EXPECT_EQ(Pixel_Boton(f, 8, 8), k.centro);
    }
    // A transparent colour shows no swatch at all, and with a null caption the button sits at x =
    // 3.
    f.Inicializa(0x00FF00, true, nullptr, true);
    EXPECT_TRUE(f.findChild<QPushButton*>("BotColor")->icon().isNull());
    EXPECT_EQ(f.findChild<QPushButton*>("BotColor")->x(), 3);
    f.Inicializa(0x00FF00, false, "Grid", false);
    f.show();
    Captura(f, "boton_color");
}

TEST_F(BotonColor, ThePaletteMenuSetsTheColourAndClearsTransparent)
{
    ConfigGPS->Basic_Colors = "000000,FFFFFF,FF0000";
    TFrame_Boton_Color f;
    f.Inicializa(0x123456, true, "Colour", true);
    int cambios = 0;
    // The handler is set after Inicializa, so the count covers just what the menu does.
    f.Cambiado = [&](TFrame_Boton_Color*) { cambios++; };
    // The call returns with the menu filled and no choice made yet, which lets the test trigger an
    // action itself.
    f.BotColorClick();
    QMenu& menu = f.Menu_Colores();
    // Three colours in the setting give three entries, and a fourth at the end opens the colour
    // dialog.
    ASSERT_EQ(menu.actions().size(), 4);
    // An entry's text is the character 0xAC followed by the colour in decimal, here 16711680 for
    // 0xFF0000.
    EXPECT_EQ(menu.actions()[2]->text(), QString(QChar(0xAC)) + QString::number(0xFF0000));
    QApplication::processEvents();
    Captura(menu, "menu_colores");
    menu.actions()[2]->trigger();
    EXPECT_EQ(f.Retorna_Color(), 0xFF0000u);
    EXPECT_FALSE(f.Transparente());
    EXPECT_EQ(cambios, 1);
}

TEST_F(BotonColor, TheOtherColourDialogKeepsAtMost16ColoursAndAlwaysClearsTransparent)
{
    std::string larga;
    // Writes 20 entries that run from 00000A to 00000F and start again; i % 6 keeps the last digit
    // a valid hexadecimal one.
    for (int i = 0; i < 20; i++) larga += (i ? "," : "") + std::string("00000") + char('A' + i % 6);
    ConfigGPS->Basic_Colors = larga.c_str();
    TBotonColorPrueba f;
    f.Inicializa(0x000011, true, "Colour", true);
    f.BotColorClick();
    f.Menu_Colores().actions().back()->trigger();
    // Of the 20 stored colours the dialog is offered 16. It is refused here, yet the transparent
    // mark is cleared all the same, while the colour stays 0x000011.
    EXPECT_EQ(f.paleta_ofrecida.size(), 16u);
    EXPECT_FALSE(f.Transparente());
    EXPECT_EQ(f.Retorna_Color(), 0x000011u);
    // A refused dialog saves nothing, so the setting keeps all 20 entries and not the 16 that were
    // offered.
    EXPECT_EQ(ConfigGPS->Basic_Colors.Valor().c_str(), larga);

    f.acepta = true;
    f.elegido = 0xABCDEF;
    f.Inicializa(0x000011, true, "Colour", true);
    f.BotColorClick();
    f.Menu_Colores().actions().back()->trigger();
    EXPECT_EQ(f.Retorna_Color(), 0xABCDEFu);
    EXPECT_FALSE(f.Transparente());
    // The accepted colour made the palette 17 long and 16 are saved. The first is still 00000A,
    // the head of the old list, so the front is not where entries are dropped.
    const std::vector<uint32_t> guardada = Lee_Colores_Basicos();
    EXPECT_EQ(guardada.size(), 16u);
    EXPECT_EQ(guardada.front(), 0x00000Au);
    DString activa;
    Retorna_Colores_Basicos(activa);
    // After saving, the active colours and the setting must hold the same text.
    EXPECT_STREQ(activa.c_str(), ConfigGPS->Basic_Colors.Valor().c_str());
}

// --- Property table ---

TEST(ListaPropiedades, OneElementFillsTheWidthAndSeveralAreNumbered)
{
    Crea_Config_Global();
    TCampos campos;
    campos.Anyadir_Campo(Campo_Texto);
    campos.Anyadir_Campo(Campo_Altitud);
    TElementoPrueba a("first", 1200), b("second", 800), c("third", 10);

    TFrame_Lista_Propiedades f;
    f.resize(500, 200);
    // With one element each field takes a row, its name on the left and its value on the right:
    // two fields give 2 rows by 2 columns.
    f.Asigna({&a}, &campos);
    f.Rellena();
    f.show();
    QTableWidget& g = f.Grid();
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.columnCount(), 2);
    EXPECT_EQ(g.item(1, 1)->text(), "1200 m");
    for (int ancho : {500, 700}) {
        f.resize(ancho, 200);
        // The resize event has to be handled before the widths are read. At either size the two
        // columns together fill the viewport.
        QApplication::processEvents();
        EXPECT_EQ(g.columnWidth(0) + g.columnWidth(1), g.viewport()->width());
    }

    // Several elements add a top row with their numbers, so the rows are 1 + 2 fields and the
    // columns 1 + 3 elements. The altitude of the second element is then at row 2, column 2.
    f.Asigna({&a, &b, &c}, &campos);
    f.Rellena();
    EXPECT_EQ(g.rowCount(), 3);
    ASSERT_EQ(g.columnCount(), 4);
    EXPECT_EQ(g.item(0, 1)->text(), "1");
    EXPECT_EQ(g.item(0, 3)->text(), "3");
    EXPECT_EQ(g.item(2, 2)->text(), "800 m");
    Captura(f, "lista_propiedades");

    const std::string fichero = Temporal("propiedades.html");
    ASSERT_TRUE(f.Exporta_HTML(fichero.c_str()));
    const std::string html = Lee(fichero);
    // Four columns share the page's width at 25% each, and the corner cell above the field names
    // is blank.
    EXPECT_NE(html.find("   <td width=\"25%\">&nbsp;</td>\r\n   <td width=\"25%\">&nbsp;1</td>"), std::string::npos);
    EXPECT_NE(html.find("&nbsp;1200 m</td>\r\n   <td width=\"25%\">&nbsp;800 m</td>\r\n   <td width=\"25%\">&nbsp;10 m</td>"),
              std::string::npos);
    // One table row for the numbers and one for each of the two fields, as in the grid.
    EXPECT_EQ(Cuenta(html, "<tr>"), 3u);
    std::filesystem::remove(fichero);
}

// --- Element list ---

class ListaElementos : public ::testing::Test {
protected:
    void SetUp() override
    {
        Crea_Config_Global();
        f.resize(400, 200);
        f.Campos.Anyadir_Campo(Campo_Texto);
        f.Campos.Anyadir_Campo(Campo_Altitud);
        f.Campos.Anyadir_Campo(Campo_Color);
    }
    // The list keeps pointers to the test's own elements, which is why the tests can compare
    // addresses later. The columns are laid out before the rows are filled, since the cells follow
    // the fields.
    void Pon(std::vector<TElementoPrueba*> elementos)
    {
        f.Elementos.Vacia();
        for (TElementoPrueba* e : elementos) f.Elementos.Inserta(e);
        f.Pon_Columnas();
        f.Rellena(nullptr);
    }
    // Reads a column from top to bottom as shown; a cell without an item counts as an empty text.
    std::vector<std::string> Columna(int c)
    {
        std::vector<std::string> textos;
        for (int r = 0; r < f.Grid().rowCount(); r++)
            textos.push_back(f.Grid().item(r, c) ? f.Grid().item(r, c)->text().toStdString() : "");
        return textos;
    }
    // Press and release on the header of a column, moving in between by dx.
    void Click_Cabecera(int columna, int dx = 0)
    {
        QHeaderView& h = *f.Grid().horizontalHeader();
        // The position is in the viewport's coordinates, so the events go to the viewport and not
        // to the header. Ten pixels in keeps the press off the column's edge, where a drag would
        // resize it.
        const QPoint p(h.sectionViewportPosition(columna) + 10, 5);
        QTest::mousePress(h.viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(h.viewport(), Qt::LeftButton, {}, p + QPoint(dx, 0));
    }

    TFrame_Lista_Elementos f;
};

TEST_F(ListaElementos, HeaderClicksSortAscendingThenDescendingAndDragsNever)
{
    TElementoPrueba a("beta", 300), b("Alpha", 100), c("alpha", 200);
    Pon({&a, &b, &c});
    f.Inicializa();
    f.show();
    // Four pixels between press and release already make it a drag: Campo_Orden stays at -1, no
    // field, and the rows keep their order.
    Click_Cabecera(0, 4);
    EXPECT_EQ(f.Campo_Orden, -1);
    EXPECT_EQ(Columna(0), (std::vector<std::string>{"beta", "Alpha", "alpha"}));

    Click_Cabecera(0);
    EXPECT_EQ(f.Campo_Orden, Campo_Texto);
    EXPECT_EQ(Columna(0), (std::vector<std::string>{"Alpha", "alpha", "beta"}));
    // A second click on the same header keeps the field and turns the direction round.
    Click_Cabecera(0);
    EXPECT_EQ(f.Sentido_Orden, -1);
    EXPECT_EQ(Columna(0), (std::vector<std::string>{"beta", "alpha", "Alpha"}));
    // A numeric field compares numbers, not texts.
    Click_Cabecera(1);
    // Another column starts ascending again, although the last click had left the direction at -1.
    EXPECT_EQ(f.Sentido_Orden, 1);
    EXPECT_EQ(Columna(1), (std::vector<std::string>{"100 m", "200 m", "300 m"}));
    Captura(f, "lista_elementos");
}

TEST_F(ListaElementos, TheSelectionSortKeepsTheEarlierOfEqualValuesAsBest)
{
    TElementoPrueba b1("B", 1), b2("B", 2), a("A", 3);
    Pon({&b1, &b2, &a});
    // Sets the sort field directly, as a header click would, so that Ordena can be tested alone.
    f.Campo_Orden = Campo_Texto;
    f.Pon_Fila(0);
    f.Ordena(nullptr);
    // Step 0 swaps A with the first B; the second B is then best and stays.
    EXPECT_EQ(&f.Elementos.Elem(0), &a);
    // Equal texts do not replace the best found so far, so b2 stays in place and ends ahead of b1,
    // although b1 came first. The sort does not keep the order of equal elements.
    EXPECT_EQ(&f.Elementos.Elem(1), &b2);
    EXPECT_EQ(&f.Elementos.Elem(2), &b1);
    // The current row follows its element and not its position: b1 was current at row 0 and still
    // is at row 2.
    EXPECT_EQ(f.Elemento_Actual(), &b1);
}

TEST_F(ListaElementos, TheUpAndDownButtonsSwapAndTellTheHandler)
{
    TElementoPrueba a("a"), b("b"), c("c");
    Pon({&a, &b, &c});
    std::vector<std::pair<int, int>> cambios;
    // The handler gets the row the element leaves and the row it goes to.
    f.Filas_Intercambiadas = [&](TFrame_Lista_Elementos*, int de, int a_) { cambios.emplace_back(de, a_); };
    f.Pon_Fila(0);
    // The first row has nothing above it, so neither the order changes nor the handler is called.
    f.BotSubirClick();
    EXPECT_TRUE(cambios.empty());
    f.Pon_Fila(1);
    f.BotSubirClick();
    EXPECT_EQ(cambios, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(Columna(0), (std::vector<std::string>{"b", "a", "c"}));
    // The selection goes with the moved element, from row 1 to row 0, so pressing the button again
    // would carry on with the same one.
    EXPECT_EQ(f.Fila_Actual(), 0);
    f.Pon_Fila(2);
    // The same holds at the other end: moving the last row down adds no second call.
    f.BotBajarClick();
    EXPECT_EQ(cambios.size(), 1u);
}

TEST_F(ListaElementos, TheWheelMovesTheCurrentRowWithinTheRows)
{
    TElementoPrueba a("a"), b("b"), c("c");
    Pon({&a, &b, &c});
    f.show();
    // Sends one wheel event straight to the grid's viewport. A positive delta moves down the rows
    // here: three steps of 120 from row 0 stop at row 2, the last, and -120 at row 0 stays there.
    auto rueda = [&](int delta) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(f.Grid().viewport(), &e);
    };
    f.Pon_Fila(0);
    rueda(-120);
    EXPECT_EQ(f.Fila_Actual(), 0);
    rueda(120);
    rueda(120);
    rueda(120);
    EXPECT_EQ(f.Fila_Actual(), 2);
    rueda(-120);
    EXPECT_EQ(f.Fila_Actual(), 1);
}

TEST_F(ListaElementos, AMovedColumnMovesItsField)
{
    TElementoPrueba a("a", 5);
    Pon({&a});
    int avisos = 0;
    f.Columnas_Cambiadas = [&](TFrame_Lista_Elementos*) { avisos++; };
    // moveSection alone changes just the visual order, and item() goes by logical column. Finding
    // "5 m" at column 0 therefore means that the fields were reordered and the cells filled again.
    // The handler is told once for the move.
    f.Grid().horizontalHeader()->moveSection(0, 1);
    EXPECT_EQ(f.Campos.Elem(0).id, Campo_Altitud);
    EXPECT_EQ(f.Campos.Elem(1).id, Campo_Texto);
    EXPECT_EQ(f.Grid().item(0, 0)->text(), "5 m");
    EXPECT_EQ(avisos, 1);
}

TEST_F(ListaElementos, TheHtmlPageHasARowPerElementAndOnlyItsHeadWhenEmpty)
{
    TElementoPrueba a("A<B", 5), b("C&D", 7);
    const std::string fichero = Temporal("lista.html");
    DString error;
    Pon({});
    // An empty list still shows one blank grid row, but that row must not reach the page, which
    // has no table row at all.
    EXPECT_EQ(f.Grid().rowCount(), 1);
    ASSERT_TRUE(f.Escribe_HTML(fichero.c_str(), error));
    EXPECT_EQ(Cuenta(Lee(fichero), "<tr>"), 0u);

    Pon({&a, &b});
    ASSERT_TRUE(f.Escribe_HTML(fichero.c_str(), error));
    const std::string html = Lee(fichero);
    // One row for the headings and one for each element.
    EXPECT_EQ(Cuenta(html, "<tr>"), 3u);
    EXPECT_NE(html.find("&nbsp;A&lt;B</td>"), std::string::npos);
    // Needs the xmllint program: without it the shell returns a non-zero status and the check
    // fails.
    EXPECT_EQ(std::system(("xmllint --html --noout " + fichero + " 2>/dev/null").c_str()), 0);
    std::filesystem::remove(fichero);
}

} // namespace

// --- Chart list ---

TEST(ListaMapas, TheChartsShowInDrawingOrderWithTallRowsAndReorderButtons)
{
    Crea_Config_Global();
    TCjtoChartsPrueba charts;
    charts.charts = {new TChartPrueba(0, nullptr), new TChartPrueba(1, nullptr), new TChartPrueba(2, nullptr)};
    // The drawing order differs from the order of loading on purpose: the rows must show charts 2,
    // 0 and 1.
    charts.orden = {charts.charts[2], charts.charts[0], charts.charts[1]};
    TCampos campos;
    Campos_Lista_Mapas(campos);
    TFrame_Lista_Mapas f;
    f.resize(500, 200);
    // isVisible on the button panel is true only if the frame around it is shown as well, so this
    // has to come before that check.
    f.show();
    f.Rellena(charts, campos, true, 1);
    TFrame_Lista_Elementos& lista = *f.Frame_Lista_ElemMapas;
    EXPECT_EQ(lista.Grid().rowCount(), 3);
    EXPECT_EQ(lista.Grid().rowHeight(0), TFrame_Lista_Mapas::Alto_Fila);
    EXPECT_EQ(lista.Grid().columnCount(), campos.Num());
    EXPECT_TRUE(lista.findChild<QWidget*>("PanelBotonesUpDown")->isVisible());
    EXPECT_EQ(f.Fila_Actual(), 1);
    EXPECT_EQ(&lista.Elementos.Elem(0), charts.charts[2]);
    EXPECT_EQ(&lista.Elementos.Elem(2), charts.charts[1]);
    std::vector<std::pair<int, int>> cambios;
    lista.Filas_Intercambiadas = [&](TFrame_Lista_Elementos*, int de, int a) { cambios.emplace_back(de, a); };
    // Chart 0 is at row 1 and changes places with chart 1 at row 2. The handler hears 1 to 2 and
    // the current row follows the chart.
    lista.BotBajarClick();
    EXPECT_EQ(cambios, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(&lista.Elementos.Elem(2), charts.charts[0]);
    EXPECT_EQ(f.Fila_Actual(), 2);
    Captura(f, "lista_mapas");
}

// --- Field selection ---

namespace {

// Lists the chosen fields in their present order, by the field id each line keeps as its value.
std::vector<int> Ids(const TFrame_Seleccion_Campos& f)
{
    std::vector<int> ids;
    for (int i = 0; i < f.Elegidos().Num(); i++) ids.push_back(f.Elegidos().Item(i)->valor);
    return ids;
}

// Clears first, because setSelected adds to what is already selected. Each row must exist, since
// item() gives null for one that does not.
void Marca(QListWidget& lista, std::initializer_list<int> filas)
{
    lista.clearSelection();
    for (int f : filas) lista.item(f)->setSelected(true);
}

TEST(SeleccionCampos, AddingKeepsTheOrderAndSkipsChosenFields)
{
    TCampos ofrecidos, elegidos;
    for (int id : {10, 11, 12, 13, 14}) ofrecidos.Anyadir_Campo(id);
    elegidos.Anyadir_Campo(11);
    elegidos.Anyadir_Campo(20);
    TFrame_Seleccion_Campos f;
    // Field 11 is both offered and chosen and stays in the list of available ones, which keeps all
    // 5. Field 20 is chosen without being offered and is kept.
    f.Carga(&elegidos, ofrecidos, true);
    EXPECT_EQ(f.Lista_Disponibles().count(), 5);

    // Row 1 is field 11, already chosen, so adding it changes nothing.
    Marca(f.Lista_Disponibles(), {1});
    f.BotSeleccionarClick();
    EXPECT_EQ(Ids(f), (std::vector<int>{11, 20}));
    // Three fields dropped before the second chosen one take its place, in order.
    Marca(f.Lista_Disponibles(), {0, 2, 4});
    f.Anyade_Marcados(1);
    EXPECT_EQ(Ids(f), (std::vector<int>{11, 10, 12, 14, 20}));

    // The first line cannot go up nor the last one down. Field 20 then goes from row 4 to row 3,
    // and the current row goes with it.
    f.Lista_Elegidos().setCurrentRow(0);
    f.BotArribaClick();
    EXPECT_EQ(Ids(f).front(), 11);
    f.Lista_Elegidos().setCurrentRow(4);
    f.BotAbajo2Click();
    EXPECT_EQ(Ids(f).back(), 20);
    f.BotArribaClick();
    EXPECT_EQ(Ids(f), (std::vector<int>{11, 10, 12, 20, 14}));
    EXPECT_EQ(f.Lista_Elegidos().currentRow(), 3);

    // Rows 0 and 3 hold fields 11 and 20, which are not next to each other; the Delete key removes
    // both at once.
    Marca(f.Lista_Elegidos(), {0, 3});
    QTest::keyClick(&f.Lista_Elegidos(), Qt::Key_Delete);
    EXPECT_EQ(Ids(f), (std::vector<int>{10, 12, 14}));
    // Lee_Seleccion is what writes the frame's choice into elegidos. In the text each id is
    // followed by a comma, the last one too.
    ASSERT_TRUE(f.Lee_Seleccion());
    DString texto;
    elegidos.Retorna_Texto(texto);
    EXPECT_STREQ(texto.c_str(), "10,12,14,");
    f.resize(600, 300);
    f.show();
    Captura(f, "seleccion_campos");

    // A required choice cannot be emptied.
    Marca(f.Lista_Elegidos(), {0, 1, 2});
    f.BotonDeseleccionarClick();
    EXPECT_FALSE(f.Lee_Seleccion());
    // The refused choice leaves elegidos with its three fields, although the frame's own list is
    // now empty.
    EXPECT_EQ(elegidos.Num(), 3);
}

TEST(SeleccionCampos, TheStatusBarChoiceIsEditedThroughItsSetting)
{
    Crea_Config_Global();
    ConfigGPS->BarraStatus = "";
    std::vector<int> al_abrir;
    bool vacio_rechazado = false;
    // The answer is set up before the call, because the modal form holds the call until it closes.
    // With an empty choice BotOkClick leaves the form open, so the handler has to press Cancel for
    // the test to go on.
    Al_Abrirse_Modal([&](QWidget* w) {
        auto& form = static_cast<TForm_Seleccion_Campos&>(*w);
        al_abrir = Ids(form.Frame());
        Marca(form.Frame().Lista_Elegidos(), {0});
        form.Frame().BotonDeseleccionarClick();
        form.BotOkClick();
        vacio_rechazado = form.isVisible();
        w->findChild<QPushButton*>("BotCancel")->click();
    });
    EXPECT_FALSE(TForm_Seleccion_Campos::Campos_Barra_Status());
    // An empty setting opens the form with field 3 already chosen. Cancelling does not store that
    // default: the setting stays empty.
    EXPECT_EQ(al_abrir, std::vector<int>{3});
    EXPECT_TRUE(vacio_rechazado);
    EXPECT_STREQ(ConfigGPS->BarraStatus.Valor().c_str(), "");

    Al_Abrirse_Modal([&](QWidget* w) {
        auto& form = static_cast<TForm_Seleccion_Campos&>(*w);
        Marca(form.Frame().Lista_Disponibles(), {0});
        form.Frame().BotSeleccionarClick();
        w->findChild<QPushButton*>("BotOk")->click();
    });
    EXPECT_TRUE(TForm_Seleccion_Campos::Campos_Barra_Status());
    TCampos ofrecidos;
    Campos_Barra_Estado(ofrecidos);
    // The default field 3 comes first and the added one after it, both written to the setting when
    // the form is accepted.
    const std::string esperado = "3," + std::to_string(ofrecidos.Elem(0).id) + ",";
    EXPECT_EQ(ConfigGPS->BarraStatus.Valor().c_str(), esperado);
}

} // namespace
