// The main window's script runner: results and errors, the binding of an interpreter
// to the form, the element that Open answers, and the origin of the names that a
// script of a web page opens.
#include "common/Form_prueba.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_internet.h"
#include "base/Config_base.h"
#include "common/Visor_sin_ventana.h"
#include "data/Catalogo_campos.h"
#include "data/Cjto_balizas.h"
#include "script/Zarvoscript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Tri = std::string(ZARVO_TESTDATA) + "/flights/tri.igc";

// Runs the form against a viewer without a window, so each test reads the outcome from visor_,
// error_ and salida_. The form is built anew for each test and only borrows the viewer, which is a
// member of the fixture.
class FormScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        Instala_Catalogo_Campos();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        form_->Pon_Visor(&visor_);
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        dir_ = fs::path(Config_Base().Temporal.Valor().c_str()).parent_path() / ("script_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        // The borrowed viewer is taken back before the form goes, and the form goes while the
        // global configuration still exists.
        form_->Pon_Visor(nullptr);
        form_.reset();
        Destruye_Config_Global();
        // With an error code, remove_all reports a failed clean-up there instead of throwing out
        // of TearDown.
        std::error_code e;
        fs::remove_all(dir_, e);
    }
    // Clears both texts first, so after several calls they hold only the last run. The null
    // argument is the place for a caller's interpreter; descarga marks the script as one of a web
    // page.
    bool Ejecuta(const std::string& texto, bool descarga = false)
    {
        error_.Vacia();
        salida_.Vacia();
        return form_->Ejecuta_Script(texto.c_str(), error_, salida_, nullptr, descarga);
    }

    TVisorSinVentana visor_;
    std::unique_ptr<TAForm_Pentaloc> form_;
    fs::path dir_;
    DString error_, salida_;
};

TEST_F(FormScript, AnswersTheOutputOrTheErrorWithoutABox)
{
    EXPECT_TRUE(Ejecuta("ZarvoScript.Echo(\"a\"); ZarvoScript.Echo(\"b\");"));
    EXPECT_STREQ(salida_.c_str(), "ab");
    EXPECT_FALSE(Ejecuta("ZarvoScript.Echo(\"a\"); Foo();"));
    EXPECT_STREQ(error_.c_str(), "Alone Functions not allowed (line 1)");
    // The Echo before the bad call leaves no trace: a failed run gives an error and an empty
    // output.
    EXPECT_TRUE(salida_.Es_Vacia());
    EXPECT_TRUE(visor_.Mensajes.empty());
}

TEST_F(FormScript, OpenAnswersTheElementTheWindowOpened)
{
    // The test passes its own interpreter so that the variable t can still be read after the run.
    TZarvoScript s;
    DString error, salida;
    ASSERT_TRUE(form_->Ejecuta_Script(("t = ZarvoGPS.Open(\"" + Tri + "\"); n = t.Count();").c_str(), error, salida, &s))
        << error.c_str();
    ASSERT_EQ(visor_.Vuelos.Vuelos.Num(), 1);
    // Compares addresses: the script's variable must be the very flight the viewer holds, not an
    // equal copy.
    EXPECT_EQ(s.Valor_Variable("t"), &visor_.Vuelos.Vuelo(0));
}

TEST_F(FormScript, DownloadMapDownloadsTheEntryOfItsTextAndOpensTheFileItGives)
{
    // The record lives outside the service because the service is handed over by unique_ptr, while
    // the test still needs the texts and must change the file between runs.
    struct TDescargas {
        std::vector<std::string> textos;
        std::string fichero;
    } descargas;
    struct TServicio : TServicioInternet {
        explicit TServicio(TDescargas& d) : d_(d) {}
        DString Descarga_Directa(const char* texto, const TRectCoord&) override
        {
            d_.textos.emplace_back(texto);
            return d_.fichero.c_str();
        }
        TDescargas& d_;
    };
    Instala_Servicio_Internet(std::make_unique<TServicio>(descargas));
    // Nothing downloaded opens nothing; a downloaded file opens.
    const bool vacio = Ejecuta("ZarvoGPS.DownloadMap(\"Tipo=3|DLLDownload=P.so|DLLDownloadParam=a\");");
    // Counted between the two runs, so the 0 belongs to the empty download and the later 1 to the
    // file.
    const int vuelos = visor_.Vuelos.Vuelos.Num();
    descargas.fichero = Tri;
    const bool lleno = Ejecuta("ZarvoGPS.DownloadMap(\"Tipo=2\");");
    const bool mal = Ejecuta("ZarvoGPS.DownloadMap();");
    // The service refers to a local of this test, so it is removed before the checks. An ASSERT
    // placed above this line could return early and leave it installed with a dangling reference.
    Instala_Servicio_Internet(nullptr);
    EXPECT_TRUE(vacio && lleno) << error_.c_str();
    EXPECT_FALSE(mal) << "the text is required";
    EXPECT_EQ(descargas.textos, (std::vector<std::string>{"Tipo=3|DLLDownload=P.so|DLLDownloadParam=a", "Tipo=2"}));
    EXPECT_EQ(vuelos, 0);
    EXPECT_EQ(visor_.Vuelos.Vuelos.Num(), 1);
}

TEST_F(FormScript, BindingKeepsTheCallersRelaysAndSetsTheRest)
{
    TZarvoScript s;
    int comandas = 0;
    s.OnExecCommand = [&](void*, int, const char*, int) -> TElementoGPS* {
        ++comandas;
        return nullptr;
    };
    // Answers true to everything, so the false expected at the end cannot come from this handler.
    s.OnCreateView2D = [](TElementoGPS&, const char*, int, int, DString&) { return true; };
    form_->Vincula_Script(s);
    EXPECT_EQ(s.visor, &visor_);
    DString error, salida;
    EXPECT_TRUE(form_->Ejecuta_Script("ZarvoGPS.Exec(554);", error, salida, &s)) << error.c_str();
    EXPECT_EQ(comandas, 1);
    EXPECT_TRUE(s.OnRepaint2D && s.OnDownloadMap && s.OnConfigComm && s.OnConfigChanged && s.OnCreateGraph);
    // The form's own picture handler replaced the caller's.
    DString e;
    TBalizas vacio(nullptr);
    EXPECT_FALSE(s.OnCreateView2D(vacio, (dir_ / "v.png").c_str(), 10, 10, e));
}

TEST_F(FormScript, AScriptOfAPageOpensScriptFilesAsDownloadedNamesThatDoNotRun)
{
    const fs::path marca = dir_ / "ran.txt", otro = dir_ / "otro.vmq";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before anything opens it. If it runs, it leaves ran.txt as proof.
    std::ofstream(otro) << "x = \"1\"; x.SaveAs(\"" << marca.string() << "\");";
    const std::string abre = "ZarvoGPS.Open(\"" + otro.string() + "\");";
    // Opening succeeds in both modes and only the marker tells them apart. The page's run has to
    // come first, since the user's run leaves the marker behind.
    EXPECT_TRUE(Ejecuta(abre, true)) << error_.c_str();
    EXPECT_FALSE(fs::exists(marca));
    EXPECT_TRUE(Ejecuta(abre, false)) << error_.c_str();
    EXPECT_TRUE(fs::exists(marca)) << "a script the user ran opens script files as the user does";
}

} // namespace
