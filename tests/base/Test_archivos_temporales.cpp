/*
 * Checks how TGestorArchivosTemporales names, creates, renames and deletes files in the folder
 * that the settings give as Temporal. Names draw their number from num_temp, which moves on with
 * each new file. The manager deletes the files it has registered when it is destroyed, so several
 * tests put it in an inner block and look at the folder after that block.
 */
#include "base/Archivos_temporales.h"
#include "base/Config_base.h"

#include "Config_test_home.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Each test has its settings file and its temporary folder in a fresh settings folder.
class ArchivosTemporales : public Config_Base_Test_Home {
protected:
    void SetUp() override
    {
        // The base call comes first, because it creates home_ and config_, which the next lines
        // use.
        Config_Base_Test_Home::SetUp();
        fs::create_directory(home_ / "tmp");
        config_->Temporal = Path("tmp").c_str();
    }
    std::string Tmp(const std::string& name) const { return (home_ / "tmp" / name).string(); }
};

// Starting at 7, TEMP7.gpx and temp8-abcdef.GPX block their numbers, the second despite its letter
// case and suffix. TEMP9.txt has another extension and blocks nothing, so the first name gets 9
// and the counter is left at 10.
TEST_F(ArchivosTemporales, NewNamesSkipNumbersInUseAndAreCreatedPrivately)
{
    config_->num_temp = 7;
    std::ofstream(Tmp("TEMP7.gpx")) << "old";
    std::ofstream(Tmp("temp8-abcdef.GPX")) << "old";
    std::ofstream(Tmp("TEMP9.txt")) << "other extension";
    TStringNomFitx nombre;
    {
        TGestorArchivosTemporales gestor;
        nombre = gestor.Nuevo_Archivo("gpx");
        EXPECT_EQ(nombre.Directorio(), Path("tmp").c_str());
        const std::string n = nombre.Nombre().Std();
        // "TEMP9-" is 6 characters, the varying part 6 and ".gpx" 4, which makes 16.
        EXPECT_EQ(n.size(), 16u) << n;
        EXPECT_EQ(n.substr(0, 6), "TEMP9-");
        EXPECT_EQ(n.substr(12), ".gpx");
        EXPECT_EQ(config_->num_temp.Valor(), 10);
        EXPECT_NE(Get("gps.ini").find("num_temp=10"), std::string::npos);
        // The file exists already, empty and for this user only.
        struct stat st;
        ASSERT_EQ(::stat(nombre.c_str(), &st), 0);
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        const TStringNomFitx otro = gestor.Nuevo_Archivo(".gpx");
        EXPECT_EQ(otro.Nombre().Vista().substr(0, 7), "TEMP10-");
        EXPECT_TRUE(otro.Existe());
        EXPECT_EQ(gestor.Nuevo_Archivo("").Nombre().Vista().substr(0, 7), "TEMP11-");
        EXPECT_EQ(config_->num_temp.Valor(), 12);
    }
    // The manager's end deletes what it handed out, and only that.
    EXPECT_FALSE(nombre.Existe());
    // The three files left are the ones the test wrote itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(home_ / "tmp"), fs::directory_iterator()), 3);
}

TEST_F(ArchivosTemporales, ExtensionCannotLeaveTheFolder)
{
    TGestorArchivosTemporales gestor;
    const TStringNomFitx n = gestor.Nuevo_Archivo("../../x");
    EXPECT_EQ(n.Directorio(), Path("tmp").c_str());
    EXPECT_TRUE(n.Existe());
    // Only the last part of the path is kept. Where that part is "..", "." or empty, the name
    // becomes plain TEMP.
    const TStringNomFitx m = gestor.Nombre_Temporal("/etc/../secret/name.bmp");
    EXPECT_EQ(m, Tmp("name.bmp").c_str());
    for (const char* sin_nombre : {"/a/b/..", "x/.", ""})
        EXPECT_EQ(gestor.Nombre_Temporal(sin_nombre), Tmp("TEMP").c_str()) << sin_nombre;
}

TEST_F(ArchivosTemporales, UnusableFolderGivesThePlainNameThere)
{
    config_->Temporal = Path("missing").c_str();
    config_->num_temp = 3;
    TGestorArchivosTemporales gestor;
    // With no folder to create the file in, the name has no varying part after the number, yet the
    // counter still moves from 3 to 4.
    EXPECT_EQ(gestor.Nuevo_Archivo("gpx"), (home_ / "missing" / "TEMP3.gpx").string().c_str());
    EXPECT_EQ(config_->num_temp.Valor(), 4);
}

TEST_F(ArchivosTemporales, DeleteRenameAndRegisteredNames)
{
    const std::string ajeno = Tmp("keep.txt");
    std::ofstream(ajeno) << "not ours";
    TStringNomFitx renombrado(Tmp("moved.gpx").c_str());
    TStringNomFitx registrado;
    {
        TGestorArchivosTemporales gestor;
        const TStringNomFitx a = gestor.Nuevo_Archivo("gpx");
        const TStringNomFitx b = gestor.Nuevo_Archivo("gpx");
        // A file that the manager did not hand out is left alone, both here and in the rename to
        // stolen.txt below.
        gestor.Borra_Archivo(ajeno.c_str());
        EXPECT_TRUE(fs::exists(ajeno));
        gestor.Borra_Archivo(a);
        EXPECT_FALSE(a.Existe());
        // Forgotten: a file made again under that name survives the manager.
        std::ofstream(a.c_str()) << "new";

        // The registration follows the file to its new name, which is why renombrado is gone after
        // the block.
        gestor.Renombra_Archivo(b, renombrado);
        EXPECT_FALSE(b.Existe());
        EXPECT_TRUE(renombrado.Existe());
        gestor.Renombra_Archivo(ajeno.c_str(), Tmp("stolen.txt").c_str());
        EXPECT_TRUE(fs::exists(ajeno));

        // Registers the name without creating a file. What the test writes there later is still
        // deleted with the manager.
        registrado = gestor.Nombre_Temporal("photos/icon.bmp");
        EXPECT_EQ(registrado, Tmp("icon.bmp").c_str());
        EXPECT_FALSE(registrado.Existe());
        std::ofstream(registrado.c_str()) << "icon";
        EXPECT_TRUE(a.Existe());
    }
    EXPECT_FALSE(renombrado.Existe());
    EXPECT_FALSE(registrado.Existe());
    EXPECT_TRUE(fs::exists(ajeno));
}
