// The viewer's command levels over a viewer bound to no window: the order of the
// chain, its own commands, the context list with the tool modes and the clipboard
// entries, the commands on the multiple selection, the root list; the session
// commands through the file dialog, closing maps and elevation models; and the
// tracks of a device download.

#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Perfil.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_portapapeles.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Temps.h"
#include "base/Vector_comandas.h"
#include "common/Visor_sin_ventana.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Punt_vol.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Datos = ZARVO_TESTDATA;

// The file dialog answered from a queue: an empty queue is a cancel.
class TDialogoPrueba : public TServicioIntercambio {
public:
    std::deque<std::string> nombres;
    std::vector<std::pair<int, int>> pedidos; // kind and mode of every question
    std::vector<std::string> recientes;       // every file kept as recent
    void Guarda_Carpeta_Reciente(const char* fichero) override { recientes.emplace_back(fichero); }
    bool Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char*, Vector<DString>*,
                                 TPintorMiniatura*, bool*) override
    {
        pedidos.emplace_back(tipo, modo);
        if (nombres.empty()) return false;
        nombre = nombres.front().c_str();
        nombres.pop_front();
        return true;
    }
};

// A track of n points 157 m apart eastwards from (lon, 45), rising northwards, one
// every `paso` seconds from the start time.
TVolGPS* Track(int n, const TTempsUTC& inicio, double paso = 1, double lon = 6.0)
{
    auto* t = new TVolGPS(nullptr);
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol(t);
        p->Posicion = TPuntoCoord(lon + 0.002 * i, 45.0 + 0.0001 * i);
        p->Hora = inicio + TDifTemps(paso * i);
        p->Pon_Altitudes(800 + i);
        t->Anyadir_Punto(p, -1, false);
    }
    t->Recalculate();
    return t;
}

// Keeps what each copy was given: its kind, its points and its file name.
class TPortapapelesPrueba : public TServicioPortapapeles {
public:
    struct TCopia {
        int tipo;
        int puntos;
        std::string fichero;
    };
    std::vector<TCopia> copias;
    int Copia_Elemento(TElementoGPS& e, const char*) override
    {
        auto* t = dynamic_cast<TVolGPS*>(&e);
        copias.push_back({e.Tipo(), t ? t->Num_Puntos() : -1, e.fichero.c_str()});
        return Portapapeles_Propio | Portapapeles_Datos;
    }
};

std::vector<int> Ids(const TVectorComandas& lista)
{
    std::vector<int> r;
    for (int i = 0; i < lista.Num(); i++) r.push_back(lista.Elem(i).Submenu ? -1 : lista.Elem(i).Comanda);
    return r;
}

class ComandasVisor : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Instala_Mapas_Raster(); }
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_comandas_visor_" + std::to_string(::getpid()));
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_ / "backup");
        ConfigGPS->Backup_Tracks = (carpeta_ / "backup/").c_str();
        ConfigGPS->Use_Context_Menus = true;
        v = std::make_unique<TVisorSinVentana>();
        Instala_Servicio_Intercambio(&dialogo);
        Instala_Mensaje_Estilo(
            [](void* d, const char* texto, const char* titulo, int estilo, int flags) {
                return static_cast<TVisorSinVentana*>(d)->Mensaje(texto, titulo, estilo, flags);
            },
            v.get());
    }
    void TearDown() override
    {
        Instala_Mensaje_Estilo(nullptr, nullptr);
        Instala_Servicio_Intercambio(nullptr);
        Instala_Consulta_Cjto_Editado({});
        v.reset();
        fs::remove_all(carpeta_);
    }

    void Abre_Track()
    {
        ASSERT_NE(v->Abre_Archivo(TStringNomFitx((Datos + "/flights/tri.igc").c_str()), false, nullptr, nullptr,
                                  nullptr),
                  nullptr);
    }

    std::vector<std::string> Backups() const
    {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(carpeta_ / "backup")) r.push_back(e.path().filename());
        std::sort(r.begin(), r.end());
        return r;
    }

    static std::string Hoy()
    {
        TTempsLocal hoy;
        hoy.Ahora();
        DString s;
        s.Formatea("%04d-%02d-%02d", hoy.Anyo, hoy.Mes, hoy.Dia);
        return s.Std();
    }

    fs::path carpeta_;
    TDialogoPrueba dialogo;
    std::unique_ptr<TVisorSinVentana> v;
};

// --- The chain ---

TEST_F(ComandasVisor, UnknownIdsPassEveryLevelUnhandled)
{
    Abre_Track();
    for (int id : {0, 99, 9999, 2513}) {
        EXPECT_FALSE(v->Ejecuta_Comanda_Elemento(id, nullptr, 0, nullptr)) << id;
        EXPECT_FALSE(v->Ejecuta_Comanda_Elemento(id, &v->Vuelos.Vuelo(0), 0, nullptr)) << id;
    }
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
    EXPECT_EQ(v->Cjto_Charts->Num(), 1);
}

// The view's own commands answer false (no refresh by the form), the general ones
// true; placeholders of missing libraries are taken without effect at their level.
TEST_F(ComandasVisor, OwnLevelsAnswerAsTheFormExpects)
{
    Abre_Track();
    TVolGPS* track = &v->Vuelos.Vuelo(0);
    for (int id : {792, 2212, 790, 1906, 2201, 656})
        EXPECT_FALSE(v->Ejecuta_Comanda_Elemento(id, track, 0, nullptr)) << id;
    for (int id : {255, 1636, 103, 351, 1901}) EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(id, nullptr, 0, nullptr)) << id;
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
    EXPECT_EQ(track->Num_Puntos(), v->Vuelos.Vuelo(0).Num_Puntos());
    // A shared element command still runs below: 750 closes the given track.
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(750, track, 0, nullptr));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
}

TEST_F(ComandasVisor, GridTogglesSetTheirDefaultScaleWhenSwitchedOn)
{
    struct {
        int id;
        TboolConfig& pinta;
        TfloatConfig& escala;
        double defecto;
    } casos[] = {{113, Config_Base().Pinta_Rejilla_UTM, Config_Base().Escala_Rejilla_UTM, 25.0},
                 {114, Config_Base().Pinta_Rejilla_Grados, Config_Base().Escala_Rejilla_Grados, 1.0}};
    for (auto& c : casos) {
        c.pinta = false;
        c.escala = 0.0;
        const int refrescos = v->Cuenta("Actualiza_Estado_Comandas");
        EXPECT_FALSE(v->Ejecuta_Comanda_Elemento(c.id, nullptr, 0, nullptr));
        EXPECT_TRUE(c.pinta.Valor()) << c.id;
        EXPECT_DOUBLE_EQ(c.escala.Valor(), c.defecto) << c.id;
        EXPECT_EQ(v->Cuenta("Actualiza_Estado_Comandas"), refrescos + 1);
        c.escala = 3.0;
        v->Ejecuta_Comanda_Elemento(c.id, nullptr, 0, nullptr);
        EXPECT_FALSE(c.pinta.Valor());
        EXPECT_DOUBLE_EQ(c.escala.Valor(), 3.0) << "switching off keeps the scale";
    }
}

TEST_F(ComandasVisor, ReplaySendingModesToggleThroughOff)
{
    TintConfig& pos = ConfigGPS->Enviar_Pos_Animacion;
    pos = 0;
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(712, nullptr, 0, nullptr));
    EXPECT_EQ(pos.Valor(), 1);
    v->Ejecuta_Comanda_Elemento(730, nullptr, 0, nullptr);
    EXPECT_EQ(pos.Valor(), 0) << "any mode goes back to off";
    v->Ejecuta_Comanda_Elemento(730, nullptr, 0, nullptr);
    EXPECT_EQ(pos.Valor(), 2);
    // The handheld link is not there on Linux: 731 says so and stays off.
    ConfigGPS->Enviar_Pos_AnimacionPDA = 0;
    v->Ejecuta_Comanda_Elemento(731, nullptr, 0, nullptr);
    EXPECT_EQ(ConfigGPS->Enviar_Pos_AnimacionPDA.Valor(), 0);
    ASSERT_FALSE(v->Mensajes.empty());
    EXPECT_NE(v->Mensajes.back().texto.find("not available"), std::string::npos) << v->Mensajes.back().texto;
    pos = 0;
    ConfigGPS->Enviar_Pos_AnimacionPDA = 0;
}

// 353 closes the given element at the shared level; without one it reaches the
// viewer's chart closing, which closes the only chart.
TEST_F(ComandasVisor, CloseChartWithAndWithoutElement)
{
    Abre_Track();
    ASSERT_EQ(v->Cjto_Charts->Num(), 1);
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(353, nullptr, 0, nullptr));
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(353, v->Cjto_Charts->Retorna_Ultimo_Chart(), 0, nullptr));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1) << "closing charts keeps the data";
}

// Two copies of one calibrated chart in the test folder, opened or only named.
const fs::path Ozi = ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi";

void Copia_Charts(const fs::path& carpeta)
{
    fs::copy_file(Ozi / "cuatro_utm31.png", carpeta / "cuatro_utm31.png");
    for (const char* n : {"a.map", "b.map"}) fs::copy_file(Ozi / "cuatro_utm31.map", carpeta / n);
}

TInterfazMapa* Abre(TVisorSinVentana& v, const fs::path& fichero)
{
    TStringNomFitx nombre(fichero.c_str());
    return v.Abre_Mapa(nombre, 1, false, nullptr);
}

// 357 sends the element's chart to the back of the display order and 358 brings it
// to the front; an element of no chart changes nothing but is still answered.
TEST_F(ComandasVisor, DrawingOrderTakesTheElementsChartToEitherEnd)
{
    Copia_Charts(carpeta_);
    TInterfazMapa* a = Abre(*v, carpeta_ / "a.map");
    TInterfazMapa* b = Abre(*v, carpeta_ / "b.map");
    ASSERT_TRUE(a && b);
    TInterfazMapa* delante = v->Cjto_Charts->Retorna_Chart_Delante();
    TInterfazMapa* detras = delante == a ? b : a;
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(357, delante, 0, nullptr));
    EXPECT_EQ(v->Cjto_Charts->Retorna_Chart_Delante(), detras);
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(358, delante, 0, nullptr));
    EXPECT_EQ(v->Cjto_Charts->Retorna_Chart_Delante(), delante);
    Abre_Track();
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(357, &v->Vuelos.Vuelo(0), 0, nullptr));
    EXPECT_EQ(v->Cjto_Charts->Retorna_Chart_Delante(), delante);
}

// Every command of a list and of its submenus.
void Todos_Ids(const TVectorComandas& lista, std::vector<int>& ids)
{
    for (int i = 0; i < lista.Num(); i++) {
        ids.push_back(lista.Elem(i).Comanda);
        if (lista.Elem(i).Submenu) Todos_Ids(*lista.Elem(i).Submenu, ids);
    }
}

// The map view's context menu of a chart is its full menu: the calibration shift in
// its edit submenu, both drawing-order commands, the maps under the pointer.
TEST_F(ComandasVisor, ChartContextMenuOfTheViewOffersItsMapCommands)
{
    Copia_Charts(carpeta_);
    TInterfazMapa* a = Abre(*v, carpeta_ / "a.map");
    ASSERT_NE(a, nullptr);
    v->Pon_Objeto_Seleccionado(a);
    TVectorComandas lista;
    v->Popup_Comandas(lista, false, false, a);
    std::vector<int> ids;
    Todos_Ids(lista, ids);
    for (int id : {351, 356, 357, 358, 363, 365})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

// 351 opens the indexed map under the pointer and keeps its folder as the last map
// folder; an indexed map whose file is gone is forgotten and nothing opens.
TEST_F(ComandasVisor, FindTheMapsHereOpensTheIndexedMapUnderThePointer)
{
    Copia_Charts(carpeta_);
    ASSERT_NE(Abre(*v, carpeta_ / "a.map"), nullptr);
    v->Indice_Mapas->Anyade_Fichero((carpeta_ / "b.map").c_str());
    ASSERT_EQ(v->Indice_Mapas->Num_Mapas(), 1);
    v->Punto_Raton = TPointIG(v->IDC_Vista->rect_viewport.Width() / 2, v->IDC_Vista->rect_viewport.Height() / 2);
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(351, nullptr, 0, nullptr));
    ASSERT_EQ(v->Cjto_Charts->Num(), 2);
    EXPECT_EQ(fs::path(v->Cjto_Charts->Retorna_Ultimo_Chart()->fichero.c_str()).filename(), "b.map");
    EXPECT_EQ(dialogo.recientes, std::vector<std::string>{(carpeta_ / "b.map").string()});

    v->Cjto_Charts->Cierra_Chart(v->Cjto_Charts->Retorna_Ultimo_Chart());
    fs::remove(carpeta_ / "b.map");
    EXPECT_TRUE(v->Ejecuta_Comanda_Elemento(351, nullptr, 0, nullptr));
    EXPECT_EQ(v->Cjto_Charts->Num(), 1);
    EXPECT_EQ(v->Indice_Mapas->Num_Mapas(), 0);
}

TEST_F(ComandasVisor, SegmentDivisionsRemoved)
{
    TVolGPS* t = Track(8, TTempsUTC(2024, 5, 1, 10, 0, 0));
    v->Vuelos.Anyadir(t, -1);
    // A division at a copy of its point (0 m) and one 157 m on: the short one goes.
    t->Parte_Tramo(3);
    ASSERT_NE(t->Puntos.Elem(4).Datos_Tramo, nullptr);
    t->Puntos.Elem(6).Tramo();
    v->Ejecuta_Comanda_Elemento(797, t, 0, nullptr);
    EXPECT_EQ(t->Puntos.Elem(4).Datos_Tramo, nullptr);
    EXPECT_NE(t->Puntos.Elem(6).Datos_Tramo, nullptr);
    v->Ejecuta_Comanda_Elemento(793, t, 0, nullptr);
    for (int i = 1; i < t->Num_Puntos(); i++) EXPECT_EQ(t->Puntos.Elem(i).Datos_Tramo, nullptr) << i;
    // Not a track: nothing happens.
    TBalizas otro(nullptr);
    EXPECT_FALSE(v->Ejecuta_Comanda_Elemento(793, &otro, 0, nullptr));
}

// A segment joins the next one; the last segment has none to join.
TEST_F(ComandasVisor, SegmentJoinsTheNextOne)
{
    TVolGPS* t = Track(8, TTempsUTC(2024, 5, 1, 10, 0, 0));
    v->Vuelos.Anyadir(t, -1);
    t->Puntos.Elem(4).Tramo();
    t->Analiza_Segmentos();
    ASSERT_EQ(t->Retorna_Tramos().Num(), 2);
    v->Ejecuta_Comanda_Elemento(796, &t->Retorna_Tramos().Elem(t->Retorna_Tramos().Num() - 1), 0, nullptr);
    EXPECT_NE(t->Puntos.Elem(4).Datos_Tramo, nullptr) << "the last segment";
    v->Pon_Objeto_Seleccionado(&t->Retorna_Tramos().Elem(0));
    v->Ejecuta_Comanda_Elemento(796, &t->Retorna_Tramos().Elem(0), 0, nullptr);
    EXPECT_EQ(t->Puntos.Elem(4).Datos_Tramo, nullptr);
    EXPECT_EQ(v->Seleccionado, nullptr);
    EXPECT_TRUE(t->Esta_Modificado());
}

// --- Clipboard ---

// The selected track goes as its selected stretch when that holds two points or more;
// an element that is not the selection goes whole.
TEST_F(ComandasVisor, CopyOfTheSelectedTrackTakesItsSelectedStretch)
{
    TPortapapelesPrueba portapapeles;
    Instala_Servicio_Portapapeles(&portapapeles);
    const TTempsUTC inicio(2024, 5, 1, 10, 0, 0);
    TVolGPS* t = Track(10, inicio);
    t->fichero = TStringNomFitx("/d/vuelo.trk");
    v->Vuelos.Anyadir(t, -1);
    v->Pon_Objeto_Seleccionado(t);
    struct Caso {
        int desde, hasta, puntos;
    };
    for (const Caso& c : {Caso{2, 6, 5}, Caso{4, 4, 10}}) {
        v->Seleccion_Track.Hora_Inicio = inicio + TDifTemps(c.desde);
        v->Seleccion_Track.Hora_Final = inicio + TDifTemps(c.hasta);
        portapapeles.copias.clear();
        v->Ejecuta_Comanda_Elemento(1906, nullptr, 0, nullptr);
        ASSERT_EQ(portapapeles.copias.size(), 1u);
        EXPECT_EQ(portapapeles.copias[0].puntos, c.puntos) << c.desde << ".." << c.hasta;
    }
    EXPECT_EQ(portapapeles.copias[0].fichero, "/d/vuelo.trk") << "a one-point stretch copies the track itself";
    v->Seleccion_Track.Hora_Inicio = inicio + TDifTemps(2);
    v->Seleccion_Track.Hora_Final = inicio + TDifTemps(6);
    v->Pon_Objeto_Seleccionado(nullptr);
    portapapeles.copias.clear();
    v->Ejecuta_Comanda_Elemento(1906, t, 0, nullptr);
    ASSERT_EQ(portapapeles.copias.size(), 1u);
    EXPECT_EQ(portapapeles.copias[0].puntos, 10);
    EXPECT_EQ(t->Num_Puntos(), 10);
    Instala_Servicio_Portapapeles(nullptr);
}

// 789 copies the segment that holds the track point under the pointer, and nothing
// when no point is near it.
TEST_F(ComandasVisor, SegmentUnderThePointerIsCopied)
{
    TPortapapelesPrueba portapapeles;
    Instala_Servicio_Portapapeles(&portapapeles);
    Abre_Track();
    TVolGPS& t = v->Vuelos.Vuelo(0);
    const int n = t.Num_Puntos();
    ASSERT_GT(n, 100);
    t.Parte_Tramo(n / 2);
    t.Analiza_Segmentos();
    v->Ejecuta_Comanda_Elemento(791, &t, 0, nullptr);
    v->Punto_Raton_Popup = TPointIG(-500, -500);
    v->Ejecuta_Comanda_Elemento(789, nullptr, 0, nullptr);
    EXPECT_TRUE(portapapeles.copias.empty());
    int track = -1, punto = -1;
    ASSERT_TRUE(v->Vista.Coord_a_Pixel(t.Punto(n - 3).Posicion, v->Punto_Raton_Popup));
    ASSERT_GE(v->Busca_Punto_Track_Cercano(v->Punto_Raton_Popup, track, punto), 0);
    v->Ejecuta_Comanda_Elemento(789, nullptr, 0, nullptr);
    ASSERT_EQ(portapapeles.copias.size(), 1u);
    EXPECT_EQ(portapapeles.copias[0].tipo, Tipo_Track);
    const int esperados = punto > n / 2 ? n - n / 2 : n / 2 + 1;
    EXPECT_EQ(portapapeles.copias[0].puntos, esperados) << punto;
    EXPECT_NE(portapapeles.copias[0].fichero, std::string(t.fichero.c_str())) << "the file holds the whole track";
    EXPECT_EQ(t.Num_Puntos(), n + 1);
    Instala_Servicio_Portapapeles(nullptr);
}

// A paste the target refuses with a reason (a logbook that holds an overlapping
// flight) says it and lands nowhere; one refused without a reason goes to the
// document's tracks.
TEST_F(ComandasVisor, APasteTheTargetRefusesWithAReasonIsShownAndKeptNowhere)
{
    class TPega : public TPortapapelesPrueba {
    public:
        void Pega_Elemento(std::unique_ptr<TElementoGPS>& e, std::vector<TStringNomFitx>&) override
        {
            e.reset(Track(10, TTempsUTC(2024, 5, 1, 10, 0, 0)));
        }
    } portapapeles;
    class TDestino : public TElementoGPS {
    public:
        TDestino() : TElementoGPS(Tipo_Libro_Vuelos, nullptr) {}
        bool Anyade_Elemento(TElementoGPS*, int, DString& error) override
        {
            error = motivo.c_str();
            return false;
        }
        std::string motivo;
    } destino;
    Instala_Servicio_Portapapeles(&portapapeles);
    destino.motivo = "A flight of the logbook overlaps this track";
    v->Ejecuta_Comanda_Elemento(1908, &destino, 0, nullptr);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Mensajes[0].texto, destino.motivo);
    EXPECT_EQ(v->Mensajes[0].estilo, Estilo_Error);
    destino.motivo = "";
    v->Ejecuta_Comanda_Elemento(1908, &destino, 0, nullptr);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
    EXPECT_EQ(v->Mensajes.size(), 1u);
    Instala_Servicio_Portapapeles(nullptr);
}

// --- Context list ---

TEST_F(ComandasVisor, ContextListEndsWithTheSelectedElementsClipboardCommands)
{
    TVectorComandas lista;
    v->Popup_Comandas(lista, false, false, nullptr);
    EXPECT_EQ(lista.Num(), 0) << "no reference: no list, no clipboard entries";

    Abre_Track();
    v->Popup_Comandas(lista, false, false, nullptr);
    std::vector<int> ids = Ids(lista);
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(std::vector<int>(ids.end() - 2, ids.end()), (std::vector<int>{10, 1908})) << "root: paste only";

    v->Pon_Objeto_Seleccionado(&v->Vuelos.Vuelo(0));
    v->Popup_Comandas(lista, false, false, nullptr);
    ids = Ids(lista);
    EXPECT_EQ(std::vector<int>(ids.end() - 4, ids.end()), (std::vector<int>{10, 1906, 1907, 1908}));
    EXPECT_EQ(ids[1], 152);

    ConfigGPS->Use_Context_Menus = false;
    TVectorComandas vacia;
    for (int modo : {0, 14, 17, 19}) {
        v->Modo_Raton = modo;
        v->Popup_Comandas(vacia, false, false, nullptr);
        EXPECT_EQ(vacia.Num(), 0) << modo;
    }
    v->Modo_Raton = 0;
}

bool Con_Seleccion(TCjtoPolilineasCoords*)
{
    return true;
}

// With an edited set the tool mode picks the list: terrain-line and track editing
// give the editing list alone; vector-map editing adds the clipboard entries.
TEST_F(ComandasVisor, ToolModesGiveTheEditingList)
{
    Abre_Track();
    alignas(8) static char marca[8];
    v->Poligonos_Editados = reinterpret_cast<TCjtoPolilineasCoords*>(marca);
    const std::vector<int> sin_seleccion{1602, 1603, 1604, 1605, 1606, 1637, 1638, 1639, 10, 1601};
    for (int modo : {14, 17}) {
        TVectorComandas lista;
        v->Modo_Raton = modo;
        v->Popup_Comandas(lista, false, false, nullptr);
        EXPECT_EQ(Ids(lista), sin_seleccion) << modo;
    }
    TVectorComandas lista;
    v->Modo_Raton = 19;
    v->Popup_Comandas(lista, false, false, nullptr);
    std::vector<int> esperado = sin_seleccion;
    esperado.insert(esperado.end(), {10, 1908});
    EXPECT_EQ(Ids(lista), esperado);

    Instala_Consulta_Cjto_Editado({Con_Seleccion, nullptr});
    v->Modo_Raton = 17;
    TVectorComandas con_seleccion;
    v->Popup_Comandas(con_seleccion, false, false, nullptr);
    EXPECT_EQ(Ids(con_seleccion), (std::vector<int>{1610, 1607, 1609, 1611, 1612, 1631, 1641, 10, 1601}));

    // The reduced menu keeps the shared list.
    TVectorComandas reducida;
    v->Popup_Comandas(reducida, true, false, nullptr);
    EXPECT_EQ(Ids(reducida)[1], 152);
    v->Modo_Raton = 0;
    v->Poligonos_Editados = nullptr;
}

TEST_F(ComandasVisor, RootList)
{
    TVectorComandas lista;
    v->Comandas_Raiz(lista);
    EXPECT_EQ(Ids(lista), (std::vector<int>{151, 501, 502, 503}));
}

// --- Multiple selection ---

TEST_F(ComandasVisor, EmptySelectionTakesNoCommand)
{
    Abre_Track();
    for (int id : {123, 353, 452, 454, 605, 658, 750, 773, 786, 798, 852, 1})
        EXPECT_FALSE(v->Ejecuta_Comanda_Seleccion(id)) << id;
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
}

TEST_F(ComandasVisor, SelectionCommands)
{
    TVolGPS* a = Track(10, TTempsUTC(2024, 5, 1, 10, 0, 0));
    TVolGPS* b = Track(10, TTempsUTC(2024, 5, 2, 10, 0, 0), 1, 7.0);
    TVolGPS* c = Track(10, TTempsUTC(2024, 5, 3, 10, 0, 0));
    for (TVolGPS* t : {a, b, c}) v->Vuelos.Anyadir(t, -1);
    v->Reencuadra(true, nullptr);

    v->Seleccion.Inserta(b);
    EXPECT_FALSE(v->Ejecuta_Comanda_Seleccion(101)) << "not a selection command";
    EXPECT_TRUE(v->Ejecuta_Comanda_Seleccion(123));
    TPuntoCoord centro;
    ASSERT_TRUE(v->Vista.Pixel_a_Coord(Rect_Centro(v->Vista.GetRect()), centro));
    TRectCoord extension;
    ASSERT_TRUE(b->Calcula_Extension(extension));
    EXPECT_TRUE(extension.Contiene(centro)) << "the view is centred on the selected track";
    EXPECT_TRUE(v->Ejecuta_Comanda_Seleccion(786));
    ASSERT_EQ(v->Vuelos.Vuelos.Num(), 1) << "the others closed";
    EXPECT_EQ(&v->Vuelos.Vuelo(0), b);

    // Selected points of the track are deleted; the selection is emptied.
    v->Seleccion.Vacia();
    TPuntVol* p2 = &b->Puntos.Elem(2);
    TPuntVol* p5 = &b->Puntos.Elem(5);
    v->Seleccion.Inserta(p2);
    v->Seleccion.Inserta(p5);
    EXPECT_TRUE(v->Ejecuta_Comanda_Seleccion(773));
    EXPECT_EQ(b->Num_Puntos(), 8);
    EXPECT_EQ(v->Seleccion.Num(), 0);

    v->Seleccion.Inserta(b);
    EXPECT_FALSE(v->Ejecuta_Comanda_Seleccion(798)) << "the first selected is not a point";
    EXPECT_TRUE(v->Ejecuta_Comanda_Seleccion(750));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
    EXPECT_EQ(v->Seleccion.Num(), 0);
}

// --- Sessions and closing ---

TEST_F(ComandasVisor, SessionSavedAndOpenedThroughTheFileDialog)
{
    Abre_Track();
    const std::string sesion = (carpeta_ / "s.cjt").string();
    dialogo.nombres.push_back(sesion);
    v->Pide_Guardar_Sesion();
    ASSERT_TRUE(fs::exists(sesion));
    EXPECT_EQ(dialogo.pedidos.back(), (std::pair<int, int>{13, 3}));

    // A cancelled dialog changes nothing.
    v->Pide_Abrir_Sesion();
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);

    v->Vuelos.Vacia();
    dialogo.nombres.push_back(sesion);
    v->Pide_Abrir_Sesion();
    EXPECT_EQ(dialogo.pedidos.back(), (std::pair<int, int>{13, 0}));
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
}

// A logbook that is open when the session is saved names the profile's logbook line.
class TLibroPrueba : public TInterfazLibroVuelos {
public:
    bool abierto = false;
    bool Abierto() override { return abierto; }
    TVolGPS* Busca_Vuelo(TElementoGPS*) override { return nullptr; }
    bool Carga_Track(const char*, TVolGPS&) override { return false; }
    bool Contiene(TElementoGPS*) override { return false; }
    bool Calcula_Extension(TRectCoord&) override { return false; }
    void Pinta(IDC_ZarvoGPS&) override {}
    TStringNomFitx Fichero() override { return TStringNomFitx(abierto ? "/d/LOGBOOK.db" : ""); }
};

TEST_F(ComandasVisor, SessionNamesTheOpenLogbook)
{
    static TLibroPrueba libro;
    TFabricaLibroVuelos fabrica;
    fabrica.Libro_Vuelos = [] () -> TInterfazLibroVuelos* { return &libro; };
    Instala_Fabrica_Libro_Vuelos(fabrica);
    Abre_Track();
    for (bool abierto : {false, true}) {
        libro.abierto = abierto;
        const TStringNomFitx sesion((carpeta_ / "s.cjt").c_str());
        DString error;
        ASSERT_TRUE(v->Guarda_Sesion(sesion, error)) << error.c_str();
        TPerfil perfil;
        ASSERT_TRUE(perfil.Lee(sesion, error)) << error.c_str();
        EXPECT_STREQ(perfil.Libro.c_str(), abierto ? "/d/LOGBOOK.db" : "");
    }
    Instala_Fabrica_Libro_Vuelos({});
}

// A profile that cannot be read (a newer version) leaves the data open; a GPX
// session replaces them.
TEST_F(ComandasVisor, OpeningASessionReplacesTheDataOnlyWhenItReads)
{
    Abre_Track();
    const std::string malo = (carpeta_ / "malo.cjt").string();
    std::ofstream(malo) << "VOID\r\n0\r\n0\r\n9\r\n";
    dialogo.nombres.push_back(malo);
    v->Pide_Abrir_Sesion();
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);

    const std::string gpx = (carpeta_ / "s.gpx").string();
    DString error;
    ASSERT_TRUE(v->Guarda_Sesion(TStringNomFitx(gpx.c_str()), error)) << error.c_str();
    dialogo.nombres.push_back(gpx);
    v->Pide_Abrir_Sesion();
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1) << "the track of the session, not a second copy";
}

TEST_F(ComandasVisor, SavingASessionNeedsAView)
{
    dialogo.nombres.push_back((carpeta_ / "s.cjt").string());
    v->Pide_Guardar_Sesion();
    EXPECT_TRUE(dialogo.pedidos.empty()) << "no chart: no dialog";
}

TEST_F(ComandasVisor, ClosingMapsAndElevationModelsKeepsTheTracks)
{
    Abre_Track();
    v->Cierra_Mapas_Relieves();
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
    EXPECT_TRUE(v->Cierra_Todo_Al_Salir());
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
}

// The merge takes its file from the command's text, else from the dialog of elevation
// files; its failure is shown. (The merge itself is the set's, tested with it.)
TEST_F(ComandasVisor, MergingElevationModelsNamesTheFileAndShowsTheFailure)
{
    ASSERT_TRUE(v->Ejecuta_Comanda(660, 0, "merged.hdr,more"));
    EXPECT_TRUE(dialogo.pedidos.empty()) << "the text named the file";
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_EQ(v->Mensajes[0].texto, "Need 2 or more dems loaded to merge.");

    ASSERT_TRUE(v->Ejecuta_Comanda(660, 0, ""));
    EXPECT_EQ(dialogo.pedidos, (std::vector<std::pair<int, int>>{{23, 3}}));
    EXPECT_EQ(v->Mensajes.size(), 1u) << "a cancelled dialog merges nothing";
}

// --- Downloaded tracks ---

TEST_F(ComandasVisor, FailedDownloadAddsNothing)
{
    VectorP<TVolGPS> descarga(10, 10, true);
    descarga.Inserta(Track(10, TTempsUTC(2024, 5, 1, 10, 0, 0)));
    v->Anyade_Tracks_Descargados(false, descarga);
    EXPECT_EQ(descarga.Num(), 0);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 0);
    EXPECT_TRUE(Backups().empty());
}

// A track without points is dropped; one of a single point is backed up but not
// added. Three tracks of one day are numbered on; a backup name in use is skipped.
TEST_F(ComandasVisor, DownloadBackupsAndNames)
{
    const std::string hoy = Hoy();
    std::ofstream(carpeta_ / "backup" / (hoy + "-ZVO-xYYY-01.igc")) << "taken";
    VectorP<TVolGPS> descarga(10, 10, true);
    descarga.Inserta(new TVolGPS(nullptr));
    descarga.Inserta(Track(1, TTempsUTC(2024, 4, 30, 10, 0, 0)));
    for (int h : {9, 11, 13}) descarga.Inserta(Track(20, TTempsUTC(2024, 5, 1, h, 0, 0)));
    v->Anyade_Tracks_Descargados(true, descarga);
    EXPECT_EQ(descarga.Num(), 0);
    EXPECT_EQ(Backups().size(), 1u + 4u);
    EXPECT_EQ(Backups().back(), hoy + "-ZVO-xYYY-05.igc");
    ASSERT_EQ(v->Vuelos.Vuelos.Num(), 3);
    std::vector<std::string> nombres;
    for (int i = 0; i < 3; i++) nombres.push_back(v->Vuelos.Vuelo(i).fichero.Nombre_Sin_Ext().Std());
    EXPECT_EQ(nombres, (std::vector<std::string>{"2024-05-01-ZVO-xYYY-01", "2024-05-01-ZVO-xYYY-02",
                                                 "2024-05-01-ZVO-xYYY-03"}));
    for (int i = 0; i < 3; i++) EXPECT_TRUE(v->Vuelos.Vuelo(i).Tiene_Flag(Flag_Nuevo));
}

TEST_F(ComandasVisor, AllBackupNamesTakenStillAddsTheTrack)
{
    const std::string hoy = Hoy();
    for (int n = 1; n <= 98; n++) {
        char nombre[64];
        std::snprintf(nombre, sizeof nombre, "%s-ZVO-xYYY-%02d.igc", hoy.c_str(), n);
        std::ofstream(carpeta_ / "backup" / nombre) << "taken";
    }
    VectorP<TVolGPS> descarga(10, 10, true);
    descarga.Inserta(Track(20, TTempsUTC(2024, 5, 1, 10, 0, 0)));
    v->Anyade_Tracks_Descargados(true, descarga);
    EXPECT_EQ(Backups().size(), 98u);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
}

TEST_F(ComandasVisor, DownloadWithoutTimesIsNoticed)
{
    auto* t = new TVolGPS(nullptr);
    for (int i = 0; i < 10; i++) {
        auto* p = new TPuntVol(t);
        p->Posicion = TPuntoCoord(6.0 + 0.002 * i, 45.0);
        t->Anyadir_Punto(p, -1, false);
    }
    t->Recalculate();
    ASSERT_TRUE(t->Horas_No_Validas());
    VectorP<TVolGPS> descarga(10, 10, true);
    descarga.Inserta(t);
    v->Anyade_Tracks_Descargados(true, descarga);
    ASSERT_FALSE(v->Mensajes.empty());
    EXPECT_EQ(v->Mensajes[0].texto, IdiomaVuelos.Texto(224));
    EXPECT_EQ(v->Mensajes[0].estilo, Estilo_Informacion);
    EXPECT_EQ(v->Vuelos.Vuelos.Num(), 1);
}

// A pause of more than 600 s: split on Yes, whole on No.
TEST_F(ComandasVisor, DownloadSplitAtPausesOnRequest)
{
    for (int respuesta : {Respuesta_Si, Respuesta_No}) {
        v->Vuelos.Vacia();
        TVolGPS* t = Track(10, TTempsUTC(2024, 5, 1, 10, 0, 0));
        TVolGPS* despues = Track(10, TTempsUTC(2024, 5, 1, 11, 0, 0));
        t->Inserta_Puntos_Track(*despues, 0, 9, true, false);
        delete despues;
        t->Recalculate();
        ASSERT_TRUE(t->Tiene_Pausas());
        VectorP<TVolGPS> descarga(10, 10, true);
        descarga.Inserta(t);
        v->Mensajes.clear();
        v->Respuestas = {respuesta, Respuesta_No};
        v->Anyade_Tracks_Descargados(true, descarga);
        ASSERT_FALSE(v->Mensajes.empty());
        EXPECT_EQ(v->Mensajes[0].texto, IdiomaVuelos.Texto(53));
        EXPECT_EQ(v->Vuelos.Vuelos.Num(), respuesta == Respuesta_Si ? 2 : 1);
    }
}

} // namespace
