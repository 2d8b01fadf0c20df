#include "app/settings/Ayuda_zarvogps.h"
#include "app/settings/Tipos_archivo.h"
#include "base/Nom_fitx.h"

#include "Config_global_prueba.h"

#include <gtest/gtest.h>

namespace {

using AyudaZarvo = Config_Global_Test_Home;

TEST_F(AyudaZarvo, HelpFilesFollowTheLanguage)
{
    struct Case {
        int idioma;
        const char *general, *contexto, *concurso;
    } cases[] = {
        {0, "ZarvoHelp_en.chm", "ZarvoHelp_uk.chm", "zarvoHELP_Competition_uk.chm"},
        {1, "ZarvoHelp_es.chm", "ZarvoHelp_es.chm", "zarvoHELP_Competition_es.chm"},
        {2, "ZarvoHelp_fr.chm", "ZarvoHelp_fr.chm", "zarvoHELP_Competition_uk.chm"},
        {3, "ZarvoHelp_it.chm", "ZarvoHelp_it.chm", "zarvoHELP_Competition_uk.chm"},
        {4, "ZarvoHelp_de.chm", "ZarvoHelp_uk.chm", "zarvoHELP_Competition_uk.chm"},
        {8, "ZarvoHelp_es.chm", "ZarvoHelp_es.chm", "zarvoHELP_Competition_es.chm"},
        {5, "ZarvoHelp_en.chm", "ZarvoHelp_uk.chm", "zarvoHELP_Competition_uk.chm"},
    };
    for (const Case& c : cases) {
        ConfigGPS->num_idioma = c.idioma;
        EXPECT_EQ(Fichero_Ayuda_General(), c.general) << c.idioma;
        EXPECT_EQ(Fichero_Ayuda_Contexto(), c.contexto) << c.idioma;
        EXPECT_EQ(Fichero_Ayuda_Concurso(), c.concurso) << c.idioma;
    }
    const DString help = Retorna_Directorio_Exe() + "/help/";
    EXPECT_EQ(Pagina_Ayuda("ZarvoHelp_uk.chm", 214), help + "ZarvoHelp_uk/214.html");
    EXPECT_EQ(Pagina_Ayuda("ZarvoHelp_en.chm", -1), help + "ZarvoHelp_en/index.html");
}

TEST_F(AyudaZarvo, MissingLanguagePagesOpenTheEnglishOnes)
{
    const DString help = Retorna_Directorio_Exe() + "/help/";
    ConfigGPS->num_idioma = 2; // French pages are not shipped
    EXPECT_EQ(Pagina_A_Abrir(TLibroAyuda::General, -1), help + "ZarvoHelp_en/index.html");
    EXPECT_EQ(Pagina_A_Abrir(TLibroAyuda::Contexto, 214), help + "ZarvoHelp_uk/214.html");
    EXPECT_EQ(Pagina_A_Abrir(TLibroAyuda::Concurso, -1), help + "zarvoHELP_Competition_uk/index.html");
}

TEST(TiposArchivo, MimeTypesOfTheTypeKeys)
{
    EXPECT_EQ(Tipo_Mime("ZarvoGPS.track.2"), "application/x-zarvogps-track-2");
    EXPECT_EQ(Tipo_Mime("ZarvoGPS.relieve.1"), "application/x-zarvogps-relieve-1");
    EXPECT_EQ(Tipos_Archivo_Zarvo().size(), 9u);
}

} // namespace
