// Addresses from lists and settings: only web pages are handed to the desktop, and
// a watched hand-off reports the opener's failure.

#include "platform/shell/Escritorio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

TEST(Escritorio, SoloDireccionesWeb)
{
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "no address", ""}) {
        std::string error;
        EXPECT_FALSE(platform::Abre_Direccion_Web(url, error)) << url;
        EXPECT_NE(error.find("http"), std::string::npos) << url;
    }
}

// A hand-off the opener reports as failed within its watch (the browser refused to
// run) reaches the caller with the opener's words; one that ends well says nothing.
TEST(Escritorio, EntregaVigiladaDeUnaDireccionWeb)
{
    namespace fs = std::filesystem;
    const fs::path carpeta = fs::temp_directory_path() / ("zarvo_xdg_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const std::string path_antes = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (carpeta.string() + ":" + path_antes).c_str(), 1);
    int argc = 1;
    char nombre[] = "test";
    char* argv[] = {nombre, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    for (const bool falla : {true, false}) {
        {
            std::ofstream f(carpeta / "xdg-open");
            f << "#!/bin/sh\n"
              << (falla ? "echo 'Running as root without --no-sandbox is not supported.' >&2\nexit 1\n" : "exit 0\n");
        }
        fs::permissions(carpeta / "xdg-open", fs::perms::owner_all);
        std::string error, motivo;
        bool avisado = false;
        ASSERT_TRUE(platform::Entrega_Direccion_Web("https://example.org/claim", error, [&](const std::string& m) {
            motivo = m;
            avisado = true;
        })) << error;
        QElapsedTimer reloj;
        reloj.start();
        while (!avisado && reloj.elapsed() < (falla ? 10000 : 2000)) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(avisado, falla);
        if (falla) {
            EXPECT_NE(motivo.find("https://example.org/claim"), std::string::npos) << motivo;
            EXPECT_NE(motivo.find("Running as root without --no-sandbox"), std::string::npos) << motivo;
            EXPECT_NE(motivo.find("status 1"), std::string::npos) << motivo;
        }
    }
    std::string error;
    EXPECT_FALSE(platform::Entrega_Direccion_Web("file:///etc/passwd", error, [](const std::string&) {}));
    setenv("PATH", path_antes.c_str(), 1);
    fs::remove_all(carpeta);
}
