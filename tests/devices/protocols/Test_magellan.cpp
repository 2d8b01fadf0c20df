/*
 * Imitates receivers mounted as USB disks with folders under the temporary directory, and runs the
 * disk protocol on them. Disco builds a disk, Pon_Volumenes tells the protocol which volumes to
 * look at, and Conecta then picks one and reads its identity and folder names. Uploads and
 * downloads come after that, because they work in the folders found while connecting.
 */
#include "app/settings/Config_puertos.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "devices/protocols/Protocolo_magellan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class DiscoMagellan : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps simultaneous runs apart. The folder is cleared first because an
        // earlier run with the same number may have left one behind.
        raiz = fs::temp_directory_path() / ("zarvo_magellan_" + std::to_string(::getpid()));
        fs::remove_all(raiz);
        puerto.Num_Puerto = Puerto_USB;
    }
    void TearDown() override
    {
        // The volume list is static, so without this it would still name deleted folders when the
        // next test starts.
        TProtocoloMagellan::Pon_Volumenes({});
        fs::remove_all(raiz);
    }
    // A receiver's disk: USBTRANS/UNIT_ID.DAT (names in the case the disk gives) and,
    // when given, its language.dat.
    std::string Disco(const char* nombre, const char* modelo, const char* idioma = nullptr)
    {
        const fs::path d = raiz / nombre;
        fs::create_directories(d / "USBTRANS");
        std::ofstream(d / "USBTRANS" / "UNIT_ID.DAT")
            << "Model=" << modelo << "\r\nSW Version=1.5\r\nSerial Number=SN42\r\nUSB Device=Disk\r\n";
        if (idioma) std::ofstream(d / "USBTRANS" / "language.dat") << idioma;
        return d.string();
    }
    bool Conecta(DString& modelo)
    {
        DString t2, t3, x;
        int32_t producto = 0;
        const bool ok = p.ConectaP(nullptr, puerto, modelo, nullptr, producto, 5, t2, t3, x, true, error);
        serie = t2;
        return ok;
    }

    fs::path raiz;
    TProtocoloMagellan p;
    TPuertoCom puerto;
    TErrorPr error;
    DString serie;
};

TEST_F(DiscoMagellan, TheLastListedDiskWithUnitIdIsTheReceiver)
{
    const std::string a = Disco("a", "eXplorist 400"), b = Disco("b", "eXplorist 600");
    fs::create_directories(raiz / "c");
    // The list ends with c, which has no UNIT_ID.DAT: the protocol has to pass over it and take b,
    // not a.
    TProtocoloMagellan::Pon_Volumenes({a, b, (raiz / "c").string()});
    DString modelo;
    ASSERT_TRUE(Conecta(modelo)) << error.Mensaje.c_str();
    EXPECT_STREQ(modelo.c_str(), "eXplorist 600 1.5 Disk");
    EXPECT_STREQ(serie.c_str(), "SN42");
    EXPECT_EQ(p.Carpeta_Tracks(), (fs::path(b) / "Track Logs").string());
    TProtocoloMagellan::Pon_Volumenes({(raiz / "c").string()});
    EXPECT_FALSE(Conecta(modelo));
    EXPECT_STREQ(error.Mensaje.c_str(), "ZarvoGPS did not detect a Magellan GPS connected as a USB disk.");
}

TEST_F(DiscoMagellan, LanguageFoldersStayInsideTheDisk)
{
    // One folder that leaves the disk, by an absolute path, by climbing or by a drive letter,
    // makes the whole connection fail.
    const std::pair<const char*, bool> casos[] = {
        {"Routes=Rutas\r\nMyPOIs=Puntos\r\n", true},
        {"Routes=/etc\r\nTrackLogs=T\r\nMyPOIs=P\r\n", false},
        {"Routes=R\r\nTrackLogs=../../x\r\nMyPOIs=P\r\n", false},
        {"Routes=R\r\nTrackLogs=T\r\nMyPOIs=C:\\Windows\r\n", false},
    };
    for (const auto& c : casos) {
        const std::string d = Disco("d", "eXplorist", c.first);
        TProtocoloMagellan::Pon_Volumenes({d});
        DString modelo;
        EXPECT_EQ(Conecta(modelo), c.second) << c.first;
        if (c.second) {
            // Without "TrackLogs" the tracks folder is the disk root.
            EXPECT_EQ(p.Carpeta_Tracks(), d);
            EXPECT_EQ(p.Carpeta_Puntos(), (fs::path(d) / "Puntos").string());
        }
        fs::remove_all(d);
    }
}

TEST_F(DiscoMagellan, UploadsAreNumberedWhileTheNameExists)
{
    const std::string d = Disco("d", "eXplorist");
    // Disco creates USBTRANS alone, so the folder that receives the uploads has to be added here.
    fs::create_directories(fs::path(d) / "My POIs");
    TProtocoloMagellan::Pon_Volumenes({d});
    DString modelo;
    ASSERT_TRUE(Conecta(modelo));
    TBalizas balizas(nullptr);
    auto* b = new TBaliza(&balizas);
    b->nombre = "CUMBRE";
    b->coord = TPuntoCoord(1.5f, 42.5f);
    balizas.Anyadir_Baliza(b, -1, false);
    // The directories in this path must not affect where the upload lands: just the stem is used,
    // so Picos.wpt becomes Picos.upt in the waypoint folder.
    balizas.fichero = TStringNomFitx("/elsewhere/../../Picos.wpt");
    for (int i = 0; i < 3; i++) p.Envia_Waypoints(nullptr, balizas, puerto, nullptr);
    for (const char* f : {"Picos.upt", "Picos1.upt", "Picos2.upt"})
        EXPECT_TRUE(fs::exists(fs::path(d) / "My POIs" / f)) << f;
    EXPECT_STREQ(balizas.fichero.c_str(), "/elsewhere/../../Picos.wpt");
    TBalizas leidas(nullptr);
    p.Recibe_Waypoints(nullptr, leidas, puerto, nullptr);
    // Each upload wrote one waypoint to its own file. Reading gathers the three files and keeps
    // the equal names as separate waypoints.
    EXPECT_EQ(leidas.Num_Balizas(), 3);
    EXPECT_STREQ(leidas.Retorna_Baliza(leidas.Primera_Baliza()).nombre.c_str(), "CUMBRE");
}

} // namespace
