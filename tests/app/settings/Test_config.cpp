#include "app/settings/Config.h"

#include "base/Config_test_home.h"

#include <cstdio>
#include <string>

namespace {

class Config : public Config_Test_Home {
protected:
    std::string Text(TConfig& c, const char* section, const char* key)
    {
        DString v;
        return c.Valor_Texto_Item(section, key, v) ? v.Std() : "<no item>";
    }
};

// The text an item gives for the table's default.
std::string Default_Text(const TItemTablaConfig& row)
{
    std::string kind = row.tipo;
    if (kind == "bool") return std::string(row.defecto) == "true" ? "1" : "0";
    if (kind == "real") {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.8lf", std::strtod(row.defecto, nullptr));
        return buf;
    }
    if (kind == "font" || kind == "datetime" || kind == "timespan") return "@";
    if (kind == "recent") return std::string(9, ',');
    return row.defecto;
}

TEST_F(Config, WithoutAFileEveryItemHasItsTableDefault)
{
    TConfig c;
    const auto& table = Tabla_Config();
    ASSERT_EQ(c.Num_Items(), int(table.size()));
    for (const TItemTablaConfig& row : table) {
        SCOPED_TRACE(std::string(row.seccion) + "/" + row.clave);
        EXPECT_NE(c.Busca_Item(row.seccion, row.clave), nullptr);
        EXPECT_EQ(Text(c, row.seccion, row.clave), Default_Text(row));
    }
}

// One or more items of every section, with the defaults copied from the item table.
TEST_F(Config, SampleOfEverySection)
{
    struct Row {
        const char *section, *key, *text;
    } rows[] = {
        {"General", "idc_driver", "-1"},
        {"General", "Preview_in_FileOpen", "1"},
        {"Play", "Velocidad", "10.00000000"},
        {"Balizas", "Simbolo", "Waypoint"},
        {"Balizas", "Circle_Thinkness", "1"},
        {"Mapa", "DGN_Seed_File", "seed2d.dgn"},
        {"Mapa", "Brightness_Night_Map", "-50.00000000"},
        {"Mapa", "Maximum_MegaRAM_Cache_Maps", "80"},
        {"Colores", "Color_Malla_Minutos", "4618390"},
        {"Colores", "Basic_Colors",
         "000000,FFFFFF,FF0000,00FF00,0000FF,FFFF00,FF00FF,00FFFF,770000,007700,000077,777700,770077,007777"},
        {"Coordenadas", "Default_Projection", "19,Automatic,0"},
        {"Coordenadas", "Sistema", "1"},
        {"Directorios", "IconosBalizas_Combo_2", "garmin.zip"},
        {"Directorios", "MaxCacheWebMaps", "100"},
        {"RadiosZarvo", "BalizaExterior", "1000"},
        {"Campos", "BarraStatus", "0,1,2,6,23,3,"},
        {"TiempoReal", "Campos_Status_MovingMap2_Virn", "21,41,22,19,64,65,59,313"},
        {"TiempoReal", "Tout_Reabrir_Puerto", "5000"},
        {"Zarvo", "Str_Baliza_Dorsal", "-"},
        {"Logbook", "Logbook_Movingmap_Name", "LogbookFleet.db"},
        {"Iconos", "Nom_Icono_Simulador_3D", "helicoptero.3di"},
        {"Graficas", "Background2", "12632256"},
        {"Fotos", "Segundos_Visualizar_Foto", "5"},
        {"Video", "Modo_compresion", "onthefly"},
        {"Windows", "Mostras_Aviso_Giros3D_2", "1"},
        {"Windows", "Search_Objects", "16777215"},
        {"Units", "Unidad_Energia", "-1"},
        {"_Default", "Masa_Objeto", "80.00000000"},
        {"Zonas", "Color_Extremo", "13132810"},
        {"Velta", "Velta_Region_Waypoints", "Kandahar"},
        {"Marcas", "Proporcion_Nivel_Zoom", "1.00000000"},
        {"FKeys", "F12", "208"},
        {"Rutas", "Params_Shortest_Route", "31"},
        {"Com", "Comm_GPS_time_difference", "13.00000000"},
        {"Com", "Num_Puerto_Extra", "-1"},
        {"Tracks", "Minumum_Altitude_Acumulation", "5.00000000"},
        {"Tracks", "Default_IGC_Name", "xYYY"},
        {"Internet", "Activate Broadcast", "0"},
        {"Vistas", "Pos_X_Lupa", "300"},
        {"Bitmaps", "Cache_ECW", "1"},
        {"Database", "DataBase_Mode2", "-1"},
        {"AutoOpen", "Marcas", ""},
        {"Polilines", "Magnet_EditPoliline", "1"},
        {"Files", "Unifying_Default_Raster_Type", "-1"},
        {"DEM", "DEM_Max_Size_Filtering", "3000000"},
        {"Navigation", "Short_Distance_Algorithm", "0"},
        {"GPRS", "GPRS_Sending_Id", "0000"},
        {"GPRS", "GPRS_Kbyte_reconnect", "500"},
        {"3D", "Minimum_Altitide_MovingMap", "5.00000000"},
        {"3D", "Continuous_Vert_Turn_Incr", "0.00200000"},
        {"3D", "Campos__Status_3D", "1705,1703,1704,10,3,6,"},
        {"3Dlights", "Proporcion_Luz_Maxima3D", "1.20000000"},
    };
    TConfig c;
    for (const Row& r : rows) EXPECT_EQ(Text(c, r.section, r.key), r.text) << r.section << "/" << r.key;

    // Typed access to members, including those whose key another section also uses.
    EXPECT_EQ(c.Colores_Rutas.Valor(), 16711680);
    EXPECT_STREQ(c.Directorios_Rutas.c_str(), ".");
    EXPECT_STREQ(c.Graficas_Fuente.LogFont().lfFaceName, "Arial");
    EXPECT_EQ(c.Balizas_Fuente.LogFont().lfHeight, 13);
    TTemps birth = c.Default_Birth_Date.Valor_Temps();
    EXPECT_TRUE(birth.Es_Nulo());
    EXPECT_EQ(c.Last_Search_New_Version.Valor_Temps().Anyo, 2000);
    EXPECT_DOUBLE_EQ(c.Scan_forMaps_Interval.Valor_Dif().Segundos, 86400.0);
    EXPECT_DOUBLE_EQ(c.Animacion_Retardada.Valor_Dif().Segundos, 0.0);
    EXPECT_EQ(c.Recent_Datums.Num_Entradas(), 10);
    EXPECT_FALSE(c.Ignorar_Nivel_Zoom_Marcas);
}

// The tracking hosts are the user's: a start neither writes nor replaces them.
TEST_F(Config, StartKeepsTheTrackingHosts)
{
    Put("gps.ini", "[GPRS]\r\nGPRS_Web_Host=other.host\r\n");
    {
        TConfig c;
        EXPECT_STREQ(c.GPRS_Web_Host.Valor().c_str(), "other.host");
        EXPECT_TRUE(c.GPRS_Sending_Host.Valor().Es_Vacia());
    }
    TConfiguracion file(DString(Ini().c_str()));
    DString sending;
    EXPECT_FALSE(file.Lee_Valor(sending, "GPRS", "GPRS_Sending_Host"));
}

TEST_F(Config, BasicColourPalette)
{
    struct Case {
        std::string stored;
        size_t count;
        uint32_t first;
    } cases[] = {{"", 14, 0},
                 {"FF0000", 1, 16711680},
                 {",00ff00,,", 1, 0xFF00},
                 {"1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,10,11,12,13,14", 16, 1}};
    for (const Case& k : cases) {
        Put("gps.ini", k.stored.empty() ? "" : "[Colores]\r\nBasic_Colors=" + k.stored + "\r\n");
        TConfig c;
        ASSERT_EQ(c.Colores_Basicos().size(), k.count) << k.stored;
        EXPECT_EQ(c.Colores_Basicos()[0], k.first) << k.stored;
    }
}

TEST_F(Config, ReadsTheFileIgnoringCaseAndLeavesOtherSectionsAlone)
{
    const std::string frames = "[FramePos]\r\nTFrame_Tree=10,20,300,400\r\n";
    Put("gps.ini", frames + "\r\n[coordenadas]\r\nDATUM=5\r\n");
    TConfig c;
    EXPECT_EQ(c.Datum.Valor(), 5);
    c.Datum = 6;
    c.Vision_Nocturna = true;
    c.Default_Projection = "0,UTM,0";
    std::string text = Get("gps.ini");
    EXPECT_EQ(text.substr(0, frames.size()), frames);
    EXPECT_NE(text.find("DATUM=6\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Windows]\r\nVision_Nocturna=1\r\n"), std::string::npos) << text;
}

TEST_F(Config, GlobalObjectIsTheSettingsOfTheLowerLibraries)
{
    Crea_Config_Global();
    ASSERT_NE(ConfigGPS, nullptr);
    EXPECT_EQ(static_cast<TConfigBase*>(ConfigGPS), &Config_Base());
    ConfigGPS->Sistema = 0;
    EXPECT_EQ(Config_Base().Sistema.Valor(), 0);
    Destruye_Config_Global();
    EXPECT_EQ(ConfigGPS, nullptr);
}

} // namespace
