// The map view over elevation models and maps of another projection: the map's
// background outside the models and through their voids, also with the models
// hidden; zoom to all taking in the shown models; a latitude/longitude map drawn
// into the view's own projection; and the elevation cut around the followed mobile.
#include "common/Datums_prueba.h"
#include "common/Indice_mapas_prueba.h"
#include "common/Visor_sin_ventana.h"

#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/mainwindow/Unit_frame_listas.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/gdi/Gdi_contexto.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"

#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Tri = std::string(ZARVO_TESTDATA) + "/flights/tri.igc";
constexpr uint32_t Blanco = 0xFFFFFF;
constexpr int Ancho = 400, Alto = 300;
constexpr int Proyeccion_LatLon = 1, Proyeccion_Mercator = 2;

// A header grid of 60 x 50 nodes of 100 m on UTM 31 N east of the flight tri.igc,
// heights 141 ... 547 m, with a void (-9999) of 10 x 10 nodes at columns and rows
// 20 ... 29.
std::string Rejilla(const QTemporaryDir& dir)
{
    const std::string base = dir.path().toStdString() + "/colinas";
    std::ofstream(base + ".hdr")
        << "BYTEORDER I\nNROWS 50\nNCOLS 60\nNBITS 16\nULXMAP 726000\nULYMAP 5025000\n"
           "XDIM 100\nYDIM 100\nNODATA -9999\n";
    std::ofstream(base + ".prj") << "Projection    UTM\r\nZone          31\r\nDatum         WGS 84\r\n";
    std::ofstream bil(base + ".bil", std::ios::binary);
    for (int r = 0; r < 50; r++)
        for (int c = 0; c < 60; c++) {
            const bool hueco = c >= 20 && c < 30 && r >= 20 && r < 30;
            const int16_t h = int16_t(hueco ? -9999 : 141 + (406 * (c + r)) / 108);
            bil.write(reinterpret_cast<const char*>(&h), 2);
        }
    return base + ".hdr";
}

// An OziExplorer map in latitude and longitude over the flight, a plain orange picture.
std::string Mapa_LatLon(const QTemporaryDir& dir)
{
    const std::string base = dir.path().toStdString() + "/latlon";
    QImage imagen(90, 80, QImage::Format_RGB32);
    imagen.fill(qRgb(250, 160, 40));
    imagen.save(QString::fromStdString(base + ".png"), "PNG");
    std::ofstream f(base + ".map");
    f << "OziExplorer Map Data File Version 2.2\r\nlatlon\r\nlatlon.png\r\n1 ,Map Code,\r\n"
         "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nReserved 1\r\nReserved 2\r\nMagnetic Variation,,,E\r\n"
         "Map Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n"
         "Point01,xy,    0,    0,in, deg,  45, 20.4000,N,   5, 49.2000,E, grid,   ,           ,           "
         ",N\r\n"
         "Point02,xy,   90,    0,in, deg,  45, 20.4000,N,   5, 57.0000,E, grid,   ,           ,           "
         ",N\r\n"
         "Point03,xy,   90,   80,in, deg,  45, 15.6000,N,   5, 57.0000,E, grid,   ,           ,           "
         ",N\r\n"
         "Point04,xy,    0,   80,in, deg,  45, 15.6000,N,   5, 49.2000,E, grid,   ,           ,           "
         ",N\r\n"
         "Projection Setup,,,,,,,,,,\r\nIWH,Map Image Width/Height,90,80\r\n";
    return base + ".map";
}

// A mobile at a position, and a fleet of one that counts the forecasts asked of it.
class TMovilQuieto : public TInterfazMovil {
public:
    explicit TMovilQuieto(const TPuntoCoord& c) : TInterfazMovil(nullptr), posicion_(c) {}
    TVolGPS* Track() override { return nullptr; }
    TBaliza* Baliza_Posicion() override { return nullptr; }
    bool Retorna_Posicion(TPuntoCoord& c) override
    {
        c = posicion_;
        return true;
    }

private:
    TPuntoCoord posicion_;
};

class TFlotaUno : public TInterfazFlota {
public:
    using TInterfazFlota::TInterfazFlota;
    bool Tiempo_Real_Activo() override { return false; }
    int Num_Moviles() override { return movil ? 1 : 0; }
    TInterfazMovil* Movil(int i) override { return i == 0 ? movil.get() : nullptr; }
    void Pinta(IDC_ZarvoGPS&) override {}
    int Movil_Seguido() override { return movil ? 0 : -1; }
    void Calcula_Prevision() override { previsiones++; }
    std::unique_ptr<TMovilQuieto> movil;
    int previsiones = 0;
};

// An index whose only elevation file is the one given, wherever it is asked.
class TIndiceUnRelieve : public TIndiceMapasPrueba {
public:
    bool Busca_Relieve_Rect(const TRectCoord&, DString& f) override
    {
        f = fichero.c_str();
        return !fichero.empty();
    }
    std::string fichero;
};

class VistaRelieves : public ::testing::Test {
protected:
    void SetUp() override
    {
        Crea_Config_Global();
        Instala_Mapas_Raster();
        Instala_Terrenos();
        Instala_Fabrica_Tiempo_Real({[](TDatos_ZarvoGPS* d) -> TInterfazFlota* { return new TFlotaUno(d); }});
        ConfigGPS->Color_Fondo_Mapa = Blanco;
        ConfigGPS->Vision_Nocturna = false;
        v = std::make_unique<TVisorSinVentana>(Ancho, Alto);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        v.reset();
        Instala_Fabrica_Tiempo_Real({});
        Instala_Fabrica_Relieves(relieves_antes);
        Instala_Fabrica_Mapas_Raster(mapas_antes);
        Destruye_Config_Global();
    }
    TElementoGPS* Abre(const std::string& f)
    {
        return v->Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr);
    }
    // The base of the view painted afresh, as a picture (0x00BBGGRR).
    QImage Pinta()
    {
        DString error;
        v->Imagen_Base.reset();
        EXPECT_TRUE(v->Pinta_Imagen_Vista(imagen, error)) << error.c_str();
        return imagen.bitmap.Imagen()->Qimage().copy();
    }
    static uint32_t Pixel(const QImage& i, const TPointIG& p)
    {
        const QRgb c = i.pixel(p.x, p.y);
        return uint32_t(qRed(c)) | uint32_t(qGreen(c)) << 8 | uint32_t(qBlue(c)) << 16;
    }
    // The view point of a node of the grid.
    TPointIG Nodo(Tdem& dem, int columna, int fila)
    {
        TPuntoCoord c;
        TPointIG p;
        EXPECT_TRUE(dem.Grid_a_Coord(columna, fila, c) && v->IDC_Vista->Coord_a_Pixel(c, p));
        return p;
    }
    int Tipo_Proyeccion_Vista()
    {
        const TProyeccion* p = v->IDC_Vista->Retorna_Proyeccion();
        return p ? p->Retorna_Tipo() : -1;
    }

    const TFabricaRelieves relieves_antes = Fabrica_Relieves();
    const TFabricaMapasRaster mapas_antes = Fabrica_Mapas_Raster();
    QTemporaryDir dir;
    TImagenIG imagen;
    std::unique_ptr<TVisorSinVentana> v;
};

TFlotaUno& Flota(TVisorSinVentana& v)
{
    return static_cast<TFlotaUno&>(*v.Flota);
}

// Outside the model, through its void and where a hidden model lies, the view shows
// the map's background: nothing paints there, so a base painted afresh was black.
TEST_F(VistaRelieves, TheBackgroundStaysTheMapsOutsideTheModelsAndThroughTheirVoids)
{
    auto* relieve = dynamic_cast<TRelieve*>(Abre(Rejilla(dir)));
    ASSERT_TRUE(relieve && relieve->Dem());
    v->IDC_Vista->Zoom(2.0, nullptr, false);
    Tdem& dem = *relieve->Dem();
    const TPointIG esquina(3, 3), hueco = Nodo(dem, 25, 25), dato = Nodo(dem, 5, 5);
    QImage vista = Pinta();
    EXPECT_EQ(Pixel(vista, esquina), Blanco) << "outside the model";
    EXPECT_EQ(Pixel(vista, hueco), Blanco) << "through the void";
    EXPECT_NE(Pixel(vista, dato), Blanco) << "the model itself";
    relieve->Pon_Flag(Flag_Visible, false);
    vista = Pinta();
    for (const TPointIG& p : {esquina, hueco, dato})
        EXPECT_EQ(Pixel(vista, p), Blanco) << "hidden, at " << p.x;
}

TEST_F(VistaRelieves, ZoomToAllTakesInTheShownModels)
{
    ASSERT_TRUE(Abre(Tri));
    TElementoGPS* relieve = Abre(Rejilla(dir));
    ASSERT_TRUE(relieve);
    TRectCoord modelo;
    ASSERT_TRUE(relieve->Calcula_Extension(modelo));
    double m[4], d[4];
    modelo.Limites_Grados(m[0], m[1], m[2], m[3]);
    for (const bool visible : {true, false}) {
        relieve->Pon_Flag(Flag_Visible, visible);
        TRectCoord datos;
        v->Calcula_Extension_Datos(&datos, true);
        datos.Limites_Grados(d[0], d[1], d[2], d[3]);
        EXPECT_EQ(d[2] >= m[2] - 1e-6 && d[1] <= m[1] + 1e-6, visible) << "the model's east and south edges";
    }
}

// A map in latitude and longitude leaves the view in its projection (as plate
// carrée it flattened the flight by the cosine of the latitude) and is drawn into it;
// opened first, it gives the view its own.
TEST_F(VistaRelieves, ALatitudeLongitudeMapIsDrawnIntoTheViewsProjection)
{
    ASSERT_TRUE(Abre(Tri));
    ASSERT_EQ(Tipo_Proyeccion_Vista(), Proyeccion_Mercator);
    const std::string mapa = Mapa_LatLon(dir);
    ASSERT_TRUE(Abre(mapa));
    EXPECT_EQ(Tipo_Proyeccion_Vista(), Proyeccion_Mercator);
    TPointIG centro;
    ASSERT_TRUE(v->IDC_Vista->Coord_a_Pixel(TPuntoCoord(5.89f, 45.3f), centro));
    EXPECT_EQ(Pixel(Pinta(), centro), 0x28A0FAu) << "the map's orange under the flight";

    v = std::make_unique<TVisorSinVentana>(Ancho, Alto);
    ASSERT_TRUE(Abre(mapa));
    EXPECT_EQ(Tipo_Proyeccion_Vista(), Proyeccion_LatLon);
}

// Every command id of a menu, those of its submenus too.
void Ids(const TVectorComandas& menu, std::vector<int>& ids)
{
    for (int i = 0; i < menu.Num(); i++) {
        const TItemComanda& item = menu.Elem(menu.Primero() + i);
        ids.push_back(item.Comanda);
        if (item.Submenu) Ids(*item.Submenu, ids);
    }
}

// The list of the models offers a model's own commands: the map's creation commands
// (new waypoint, route, track here) belong to the map.
TEST_F(VistaRelieves, TheModelListOffersTheModelsOwnCommands)
{
    ASSERT_TRUE(Abre(Rejilla(dir)));
    TFrame_Listas lista;
    lista.Inicializa(v->Relieves.get(), v.get(), nullptr);
    QTableWidget& grid = lista.Lista().Grid();
    grid.setCurrentCell(0, 0);
    grid.setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, grid.columnCount() - 1), true);
    lista.Aplica_Seleccion();
    ASSERT_EQ(v->Seleccionado, v->Relieves->Relieve(0));
    TVectorComandas menu;
    lista.Comandas_Menu(menu);
    std::vector<int> ids;
    Ids(menu, ids);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 650), ids.end()) << "the model's close";
    for (int mapa : {450, 868, 2214}) EXPECT_EQ(std::find(ids.begin(), ids.end(), mapa), ids.end()) << mapa;
}

// Command 236 loads the indexed model under the followed mobile when none is open
// and makes its terrain forecast again; without a mobile or a model it says why.
TEST_F(VistaRelieves, TheElevationCutFollowsTheMobile)
{
    const std::string rejilla = Rejilla(dir);
    auto* indice = new TIndiceUnRelieve;
    v->Indice_Mapas.reset(indice);
    ASSERT_TRUE(v->Ejecuta_Comanda_Elemento(236, nullptr, 0, nullptr));
    ASSERT_EQ(v->Mensajes.size(), 1u);
    EXPECT_FALSE(v->Mensajes.back().texto.empty());
    EXPECT_EQ(v->Mensajes.back().texto, IdiomaMovingmap.Texto(484));

    TProyeccion utm;
    TPuntoCoord posicion;
    ASSERT_TRUE(utm.Set_Nombre("NUTM31") && utm.XY_a_Coord(vector2D(729000, 5022500), posicion, -1));
    Flota(*v).movil = std::make_unique<TMovilQuieto>(posicion);
    ASSERT_TRUE(v->Ejecuta_Comanda_Elemento(236, nullptr, 0, nullptr));
    ASSERT_EQ(v->Mensajes.size(), 2u);
    EXPECT_EQ(v->Mensajes.back().texto, IdiomaMovingmap.Texto(485));
    EXPECT_EQ(Flota(*v).previsiones, 0);

    indice->fichero = rejilla;
    ASSERT_TRUE(v->Ejecuta_Comanda_Elemento(236, nullptr, 0, nullptr));
    EXPECT_EQ(v->Mensajes.size(), 2u);
    ASSERT_EQ(v->Relieves->Num(), 1);
    EXPECT_TRUE(v->Relieves->Relieve(0)->Contiene_Coord(posicion));
    EXPECT_EQ(Flota(*v).previsiones, 1);
    EXPECT_FALSE(v->Comanda_Pendiente(236, nullptr));
}

} // namespace
