/*
 * Checks how the power state is read from a folder where each supply is a subfolder of small
 * attribute files. The fixture builds such a tree in the temporary folder and the tests hand its
 * path to the reader, so the result doesn't depend on the supplies of the machine that runs them.
 */
#include "platform/system/Estado_bateria.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A power-supply folder of the test: each supply a folder of one-line files.
class CarpetaEnergia : public ::testing::Test {
protected:
    // The process number keeps test programs that run at the same time out of each other's folder.
    fs::path carpeta = fs::temp_directory_path() / ("zarvo_power_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(carpeta); }
    void TearDown() override { fs::remove_all(carpeta); }
    void Fichero(const std::string& supply, const std::string& nombre, const std::string& texto)
    {
        fs::create_directories(carpeta / supply);
        std::ofstream(carpeta / supply / nombre) << texto << "\n";
    }
};

TEST_F(CarpetaEnergia, MainsAndBatteries)
{
    Fichero("AC", "type", "Mains");
    Fichero("AC", "online", "1");
    Fichero("BAT0", "type", "Battery");
    Fichero("BAT0", "capacity", "60");
    Fichero("BAT1", "type", "Battery");
    Fichero("BAT1", "capacity", "41");
    // A mouse's battery is not the machine's.
    Fichero("hid-mouse", "type", "Battery");
    Fichero("hid-mouse", "scope", "Device");
    Fichero("hid-mouse", "capacity", "5");
    platform::Estado_Energia e = platform::Lee_Estado_Energia(carpeta.string());
    EXPECT_TRUE(e.conocido);
    EXPECT_TRUE(e.en_red);
    // The mean of 60 and 41 is 50.5, expected as 50; counting the mouse's 5 would give 35.
    EXPECT_EQ(e.porcentaje, 50);
}

TEST_F(CarpetaEnergia, WithoutBatteryTheStatusIsUnknown)
{
    Fichero("AC", "type", "Mains");
    Fichero("AC", "online", "0");
    Fichero("BAT0", "type", "Battery");
    Fichero("BAT0", "capacity", "garbage");
    platform::Estado_Energia e = platform::Lee_Estado_Energia(carpeta.string());
    // The mains file was readable, but without a usable capacity the state still counts as
    // unknown.
    EXPECT_FALSE(e.conocido);
    EXPECT_FALSE(e.en_red);
    EXPECT_FALSE(platform::Lee_Estado_Energia((carpeta / "none").string()).conocido);
}

} // namespace
