#include "app/settings/Config.h"
#include "app/settings/Config_carpetas.h"

#include "base/Config_test_home.h"
#include "base/Nom_fitx.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A settings folder and a program folder of the test's own.
class Carpetas : public Program_Test_Home {
protected:
    void TearDown() override
    {
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) ::unsetenv(v);
        Program_Test_Home::TearDown();
    }
    std::string In(const fs::path& dir, const char* sub) const { return (dir / sub).string() + "/"; }
    std::string Log() const { return Get("zarvogps.log"); }
};

TEST_F(Carpetas, FirstStartCompletesEveryFolderAndASecondChangesNothing)
{
    // The program ships its 3-D symbols; the other symbol folders are the user's.
    fs::create_directories(programa_ / "symbols/3D");
    {
        TConfig c;
        c.Crea_Carpetas_Datos();
        EXPECT_EQ(c.Directorios_Mapas.Valor().Std(), In(home_, "maps"));
        EXPECT_EQ(c.Relieves.Valor().Std(), In(home_, "maps"));
        EXPECT_EQ(c.Vuelos.Valor().Std(), In(home_, "tracks"));
        EXPECT_EQ(c.Balizas.Valor().Std(), In(home_, "waypoints"));
        EXPECT_EQ(c.dir_downloads.Valor().Std(), In(home_, "downloads"));
        EXPECT_EQ(c.Temporal.Valor().Std(), In(home_, "temp"));
        EXPECT_EQ(c.CacheWebMaps.Valor().Std(), In(home_, "temp/cache"));
        // A shipped symbol folder is used in the program folder; one the program does
        // not ship is made in the data folder, the program folder left as it is.
        EXPECT_EQ(c.IconosWaypoints_3D_2.Valor().Std(), In(programa_, "symbols/3D"));
        EXPECT_EQ(c.IconsPlay.Valor().Std(), In(home_, "symbols/IconsPlay"));
        EXPECT_EQ(c.IconosBalizas_Tot_2.Valor().Std(), In(programa_, "symbols"));
        EXPECT_EQ(c.Sky3D.Valor().Std(), In(home_, "symbols/sky"));
        EXPECT_TRUE(fs::is_directory(home_ / "symbols/IconsPlay"));
        EXPECT_FALSE(fs::exists(programa_ / "symbols/IconsPlay"));
        EXPECT_TRUE(fs::is_directory(home_ / "temp/cache"));
        EXPECT_EQ(c.Nom_Icono_Volando.Valor().Std(), In(home_, "symbols/IconsPlay") + "HG.ico");
        EXPECT_EQ(c.Nom_Icono_Parado.Valor().Std(), In(home_, "symbols/IconsPlay") + "caido.ico");
        // Settings that are not completed here stay unchosen.
        EXPECT_EQ(c.Fotos.Valor().Std(), ".");
        EXPECT_EQ(c.Dir_Mapas.Num(), 1);
        EXPECT_EQ(c.Dir_Mapas.Maps2.Valor().Std(), In(home_, "maps"));
    }
    const std::string first = Get("gps.ini");
    const ino_t inode = Inode();
    {
        TConfig c;
        c.Crea_Carpetas_Datos();
    }
    EXPECT_EQ(Get("gps.ini"), first);
    EXPECT_EQ(Inode(), inode) << "the second start rewrote gps.ini";
}

TEST_F(Carpetas, IconNamesGoIntoTheIconsPlayFolderUnlessFullPaths)
{
    Put("gps.ini", "[Iconos]\r\nNom_Icono_Volando=old\\dir\\glider.ico\r\nNom_Icono_Parado=/usr/share/landed.ico\r\n");
    TConfig c;
    c.Crea_Carpetas_Datos();
    EXPECT_EQ(c.Nom_Icono_Volando.Valor().Std(), In(home_, "symbols/IconsPlay") + "glider.ico");
    EXPECT_EQ(c.Nom_Icono_Parado.Valor().Std(), "/usr/share/landed.ico");
}

TEST_F(Carpetas, DeletedTemporaryFolderIsResetToTheDefault)
{
    Put("gps.ini", "[Directorios]\r\nTemporal=" + (home_ / "gone/").string() + "\r\n");
    TConfig c;
    c.Crea_Carpetas_Datos();
    EXPECT_EQ(c.Temporal.Valor().Std(), In(home_, "temp"));
}

TEST_F(Carpetas, FolderThatCannotBeMadeStaysUnchosenAndIsRetried)
{
    // A file where the symbols folder should be: nothing can be made below it.
    std::ofstream(home_ / "symbols") << "not a folder";
    {
        TConfig c;
        c.Crea_Carpetas_Datos();
        EXPECT_EQ(c.IconsPlay.Valor().Std(), ".");
        EXPECT_EQ(c.IconosBalizas_Tot_2.Valor().Std(), ".");
        EXPECT_TRUE(c.Nom_Icono_Volando.Valor().Es_Vacia()) << "no icon in a folder that is not there";
        EXPECT_EQ(c.Vuelos.Valor().Std(), In(home_, "tracks"));
    }
    EXPECT_NE(Log().find("Cannot make the folder " + In(home_, "symbols/IconsPlay")), std::string::npos);
    fs::remove(home_ / "symbols");
    TConfig c;
    c.Crea_Carpetas_Datos();
    EXPECT_EQ(c.IconsPlay.Valor().Std(), In(home_, "symbols/IconsPlay"));
    EXPECT_EQ(c.Nom_Icono_Volando.Valor().Std(), In(home_, "symbols/IconsPlay") + "HG.ico");
}

TEST_F(Carpetas, OutsideAFolderOfItsOwnDataAndCacheFollowXdg)
{
    ::unsetenv("ZARVOGPS_HOME");
    const fs::path xdg = home_ / "xdg";
    ::setenv("XDG_CONFIG_HOME", (xdg / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (xdg / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (xdg / "cache").c_str(), 1);
    // Without a folder of its own the settings go to the XDG folder, chosen anew.
    Inicia_Directorio_Programa(programa_.c_str());
    ASSERT_EQ(Retorna_Directorio_Usuario().Std(), (xdg / "config/zarvogps").string());
    TConfig c;
    c.Crea_Carpetas_Datos();
    EXPECT_EQ(c.Directorios_Mapas.Valor().Std(), In(xdg / "data/zarvogps", "maps"));
    EXPECT_EQ(c.Temporal.Valor().Std(), In(xdg / "cache/zarvogps", "temp"));
    EXPECT_EQ(c.CacheWebMaps.Valor().Std(), In(xdg / "cache/zarvogps", "temp/cache"));
    EXPECT_TRUE(fs::is_directory(xdg / "data/zarvogps/tracks"));
    EXPECT_TRUE(fs::exists(xdg / "config/zarvogps/gps.ini"));
}

TEST_F(Carpetas, InstallerMapFoldersJoinTheListOnce)
{
    Put("gps.ini", "[Directorios]\r\nMaps2=/maps/a;;/maps/b;\r\ndir_maps_inst1=/opt/maps\r\n"
                   "dir_maps_inst2=E:\\install\\data\r\n");
    {
        TConfig c;
        ASSERT_EQ(c.Dir_Mapas.Num(), 2);
        c.Crea_Carpetas_Datos();
        EXPECT_EQ(c.Dir_Mapas.Maps2.Valor().Std(), "/maps/a;/maps/b;/opt/maps;E:/maps");
        EXPECT_TRUE(c.dir_maps_inst1.Valor().Es_Vacia());
        EXPECT_TRUE(c.dir_maps_inst2.Valor().Es_Vacia());
    }
    TConfig c;
    c.Crea_Carpetas_Datos();
    EXPECT_EQ(c.Dir_Mapas.Num(), 4);
}

TEST_F(Carpetas, CreaDirectorioMakesParentsAndAcceptsExistingFolders)
{
    EXPECT_TRUE(Crea_Directorio((home_ / "a/b/c").c_str()));
    EXPECT_TRUE(Crea_Directorio((home_ / "a/b/c").c_str()));
    std::ofstream(home_ / "file") << "x";
    EXPECT_FALSE(Crea_Directorio((home_ / "file").c_str()));
}

TEST_F(Carpetas, RecentFilesByKind)
{
    TConfig c;
    const std::string temp = In(home_, "temp");
    c.Temporal = temp.c_str();
    struct Case {
        std::string name;
        bool listed;
        const char* last; // the Last_* key it sets, or none
        TConfigRecent* kind;
        bool kind_listed;
    } cases[] = {
        {"/f/flight.igc", true, nullptr, &c.Recent_Tracks, true},
        {"/f/track.TRK", true, "Last_Track", nullptr, false},
        {"/f/other.trk", true, "Last_Track", nullptr, false},
        {"/f/marks.mrk", true, "Last_Marks", nullptr, false},
        {"/f/chart.Imp", true, "Last_Maps", &c.Recent_Maps, true},
        {"/f/photo.JPG", false, nullptr, nullptr, false},
        {"/f/noextension", false, nullptr, nullptr, false},
        // Not a data file of the general list, but one of its kind's.
        {"/f/model.3DS", false, nullptr, &c.Recent_Dems, true},
        {temp + "copy.trk", false, nullptr, &c.Recent_Tracks, false},
        // Listed it would read back as two names; it is still the last track.
        {"/f/a,b.trk", false, "Last_Track", &c.Recent_Tracks, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DString before_last_track = c.Recent.Last_Track.Valor();
        c.Recent.Anyade(k.name.c_str(), k.kind);
        EXPECT_EQ(c.Recent.Entrada(0).Std() == k.name, k.listed);
        if (k.kind) {
            EXPECT_EQ(k.kind->Entrada(0).Std() == k.name, k.kind_listed);
        }
        if (k.last) {
            DString v;
            c.Valor_Texto_Item("Files", k.last, v);
            EXPECT_EQ(v.Std(), k.name);
        } else {
            EXPECT_EQ(c.Recent.Last_Track.Valor(), before_last_track);
        }
    }
    c.Recent.Anyade("/f/FLIGHT.IGC");
    EXPECT_EQ(c.Recent.Entrada(0).Std(), "/f/flight.igc") << "a name already present moves to the top";
    EXPECT_EQ(c.Recent.Entrada(5).Std(), "");
}

} // namespace
