/*
 * Exercises the script debugger from its document up to a live run: a script file opened and saved
 * byte for byte, breakpoints rebuilt from a parsed tree, and a debugger driving a fake window. The
 * debugger tests start a run and then call Procesa until a condition holds, while the window's
 * callbacks note the pauses in local variables that those conditions read.
 */
#include "script/Zarvoscript_debug.h"
#include "tools/zarvo-script/Ventana_falsa.h"

#include "base/Idioma_zarvogps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

TEST(DatosScript, OpensAndSavesTheExactTextAndNamesTheFileOnFailure)
{
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const auto carpeta = std::filesystem::temp_directory_path() / ("depurador_" + std::to_string(getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string a = (carpeta / "a.vmq").string(), b = (carpeta / "b.vmq").string();
    // The CRLF and the two-byte UTF-8 letter would show a conversion of line ends or encoding. The
    // temporary stream closes at the end of the statement, so the file is complete before Abre
    // reads it.
    std::ofstream(a, std::ios::binary) << "x = 1;\r\ny = \"\xC3\xA9\";";
    TDatosScript d;
    DString error;
    ASSERT_TRUE(d.Abre(TStringNomFitx(a.c_str()), error, nullptr));
    EXPECT_STREQ(d.texto.c_str(), "x = 1;\r\ny = \"\xC3\xA9\";");
    EXPECT_STREQ(d.fichero.c_str(), a.c_str());
    // Marked by hand so that the save has a modified state to clear.
    d.Marca_Modificado();
    ASSERT_TRUE(d.Guarda_Como(TStringNomFitx(b.c_str()), error, nullptr));
    EXPECT_FALSE(d.Esta_Modificado());
    std::stringstream leido;
    leido << std::ifstream(b, std::ios::binary).rdbuf();
    EXPECT_EQ(leido.str(), "x = 1;\r\ny = \"\xC3\xA9\";");

    // The folder "none" is never created, so both opening and creating a file in it fail.
    const std::string falta = (carpeta / "none" / "c.vmq").string();
    EXPECT_FALSE(d.Abre(TStringNomFitx(falta.c_str()), error, nullptr));
    EXPECT_EQ(error, IdiomaGPS.Error_Abrir(falta.c_str()));
    // The save moved the document's name from a to b, and the failed opening leaves it there.
    EXPECT_STREQ(d.fichero.c_str(), b.c_str());
    EXPECT_FALSE(d.Guarda_Como(TStringNomFitx(falta.c_str()), error, nullptr));
    EXPECT_EQ(error, IdiomaGPS.Error_Crear(falta.c_str()));
    std::filesystem::remove_all(carpeta);
}

TEST(Breakpoints, RebuildClearsThemAndAStatementHitsInsideItsSpan)
{
    // "if" 0-29 holds "a = 1" at 11 and "b = 2" at 18 (a block statement); "c = 3" at 32.
    TTokenCS arbol;
    Analiza_Script("if (1) { a = 1; b = 2; } else c = 3;", arbol);
    TDatosLineasBreakpoints b;
    b.Actualiza_Breakpoints(arbol);
    const std::vector<int32_t> inicios = b.Inicios();
    ASSERT_FALSE(inicios.empty());
    EXPECT_EQ(inicios.front(), 0);
    // No statement starts at offset 1, so the breakpoint is refused; the "if" at 0 takes one.
    EXPECT_FALSE(b.Alterna(1));
    ASSERT_TRUE(b.Alterna(0));
    // Offset 9 is the "a" inside the braces, within the span of the "if"; 200 lies past the end of
    // the script.
    TTokenCS dentro(TK_Palabra, "a", 9, 9), fuera(TK_Palabra, "z", 200, 200);
    EXPECT_TRUE(b.Acierta(dentro));
    EXPECT_FALSE(b.Acierta(fuera));
    // Alterna answers true when it removes a breakpoint too: the answer tells that the place is
    // valid, not that a breakpoint is now set.
    ASSERT_TRUE(b.Alterna(0));
    EXPECT_FALSE(b.Hay_Breakpoints());
    ASSERT_TRUE(b.Alterna(0));
    // The same tree is given again, so it is the rebuild itself that clears the breakpoint, not a
    // change in the script.
    b.Actualiza_Breakpoints(arbol);
    EXPECT_FALSE(b.Tiene_Breakpoint(0));
    EXPECT_FALSE(b.Hay_Breakpoints());
}

TEST(Depurador, DestroyedWhilePausedEndsTheRunWithoutWaitingForever)
{
    TVentanaFalsa ventana;
    bool pausado = false;
    ventana.al_pausar = [&](int32_t, int32_t) { pausado = true; };
    auto depurador = std::make_unique<TDepuradorScript>(ventana);
    // The loop has no end of its own, so only the destruction can finish this run.
    depurador->Step("i = 0; while (1) { i++; };");
    ASSERT_TRUE(ventana.Procesa([&] { return pausado; }));
    EXPECT_TRUE(depurador->Ejecutando());
    depurador.reset();
    // The end posted by the thread finds the debugger gone and does nothing.
    ventana.Procesa([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(ventana.terminado);
}

TEST(Depurador, AResumeBeforeAPauseDoesNotLetItPass)
{
    TVentanaFalsa ventana;
    TDepuradorScript depurador(ventana);
    int pausas = 0;
    ventana.al_pausar = [&](int32_t, int32_t) { pausas++; };
    // Long enough for the pause to be asked for while the loop is still going.
    depurador.Run("i = 0; while (i < 100000) { i++; };");
    // Run pressed again while running sets the event; the pause after it still waits.
    depurador.Run(nullptr);
    depurador.Pause();
    ASSERT_TRUE(ventana.Procesa([&] { return pausas == 1; }));
    ventana.Procesa([] { return false; }, std::chrono::milliseconds(100));
    // The window was served for another 100 ms; a leftover resume would have let the script leave
    // its pause in that time.
    EXPECT_EQ(pausas, 1);
    EXPECT_TRUE(depurador.Esperando());
    depurador.Stop();
    ASSERT_TRUE(ventana.Procesa([&] { return ventana.terminado; }));
    // A stopped run ends with an error text, not as a success.
    EXPECT_EQ(ventana.error_fin, "Debug End");
}

} // namespace
