#pragma once
// Test helper: compares a picture, or the PNG a runner's subcommand writes, with
// its golden copy (a path from the source root) within a tolerance for
// anti-aliasing; ZARVO_UPDATE_GOLDEN=1 rewrites the golden copy on purpose.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Compares a picture with its golden copy (a path from the source root) within a
// tolerance for anti-aliasing; ZARVO_UPDATE_GOLDEN=1 rewrites the golden copy.
inline void Compara_Imagen_Con_Referencia(QImage got, const std::string& referencia)
{
    const std::string golden = std::string(ZARVO_SOURCE_DIR) + "/" + referencia;
    if (const char* update = std::getenv("ZARVO_UPDATE_GOLDEN"); update && std::string(update) == "1")
        got.save(QString::fromStdString(golden));
    QImage want(QString::fromStdString(golden));
    ASSERT_FALSE(want.isNull()) << golden;
    ASSERT_EQ(got.size(), want.size());
    got = got.convertToFormat(QImage::Format_RGB32);
    want = want.convertToFormat(QImage::Format_RGB32);
    // Anti-aliased text may differ slightly between font renderers: allow small
    // differences per channel and a handful of pixels that differ more, fewer than
    // the shortest label covers (about 50), so that a missing label fails.
    constexpr int Max_Distintos = 8;
    int far = 0;
    for (int y = 0; y < got.height(); y++) {
        for (int x = 0; x < got.width(); x++) {
            QRgb a = got.pixel(x, y), b = want.pixel(x, y);
            int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
            if (d > 48) far++;
        }
    }
    EXPECT_LE(far, Max_Distintos) << "pixels that differ from " << golden;
}

inline void Compara_Con_Referencia(const std::string& runner, const std::string& subcomando,
                                   const std::string& referencia)
{
    const auto out =
        std::filesystem::temp_directory_path() /
        ("zarvo-" + std::to_string(getpid()) + "-" + std::filesystem::path(referencia).filename().string());
    const std::string cmd = std::string(ZARVO_BIN_DIR) + "/" + runner + " " + subcomando + " " +
                            out.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    QImage got(QString::fromStdString(out.string()));
    std::filesystem::remove(out);
    Compara_Imagen_Con_Referencia(got, referencia);
}
