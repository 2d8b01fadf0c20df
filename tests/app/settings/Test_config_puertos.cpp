#include "app/settings/Config_puertos.h"

#include "base/Config_test_home.h"

#include <string>
#include <vector>

namespace {

class Puertos : public Config_Test_Home {
protected:
    // The list over a gps.ini holding the given "Com" section.
    std::unique_ptr<TConfigPuertos> Load(const std::string& com)
    {
        if (!com.empty()) Put("gps.ini", "[Com]\r\n" + com);
        store_ = std::make_unique<TConfiguracion>(DString(Ini()));
        return std::make_unique<TConfigPuertos>(store_.get());
    }
    // Every position as its stored text, or "empty".
    static std::vector<std::string> Positions(const TConfigPuertos& p)
    {
        std::vector<std::string> out;
        for (int i = 0; i < p.Num_Posiciones(); i++) out.push_back(p.Existe(i) ? p.Puerto(i).Texto().Std() : "empty");
        return out;
    }
    std::unique_ptr<TConfiguracion> store_;
};

const std::string Default_Entry = "1,0,0,-1,-2,-2,0,0.000000,,0";

TEST_F(Puertos, NoComSectionGivesOneDefaultRecordAndWritesNothing)
{
    auto p = Load("");
    EXPECT_EQ(p->Num_Puertos(), 1);
    EXPECT_EQ(Positions(*p), std::vector<std::string>{Default_Entry});
    EXPECT_EQ(p->Puerto(0).Puerto, 0);
    EXPECT_EQ(p->Puerto(0).Baudios, -1);
    EXPECT_EQ(p->Puerto(0).Ultimo_Puerto_Auto, -1);
    EXPECT_FALSE(std::filesystem::exists(Ini()));
    EXPECT_THROW(p->Puerto(1), TXErrorVectoresDG);
}

// How one entry reads: port, protocol position, baud, protocol name, ellipsoidal.
TEST_F(Puertos, EntryForms)
{
    struct Case {
        const char* entry;
        bool read;
        int port, protocol, baud;
        const char* name;
        bool ellipsoidal;
    } cases[] = {
        // The protocol named: found by name only.
        {"1,2,5,4800,-2,-2,3,1.5,Garmin,1", true, 2, 0, 4800, "Garmin", true},
        // Older forms of 8 and 9 fields keep the protocol position.
        {"1,2,5,4800,-2,-2,3,1.5", true, 2, 5, 4800, "", false},
        {"1,2,5,4800,-2,-2,3,1.5,1", true, 2, 5, 4800, "", false},
        // Ten fields with an empty name are read by position: the flag after it stays.
        {"1,2,5,4800,-2,-2,3,1.5,,1", true, 2, 5, 4800, "", true},
        // Fewer than 8 fields (empty ones not counted) fail.
        {"1,2,5,4800,-2,-2,3", false, 0, 0, -1, "", false},
        {"1,2,,,5,4800,-2", false, 0, 0, -1, "", false},
        {"", false, 0, 0, -1, "", false},
        // A non-number reads as 0.
        {"1,x,5,4800,-2,-2,3,1.5", true, 0, 5, 4800, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TConfigPuerto r;
        EXPECT_EQ(r.Lee_Texto(c.entry), c.read);
        if (!c.read) continue;
        EXPECT_EQ(r.Puerto, c.port);
        EXPECT_EQ(r.Ultimo_Puerto_Auto, c.port);
        EXPECT_EQ(r.Protocolo, c.protocol);
        EXPECT_EQ(r.Baudios, c.baud);
        EXPECT_EQ(r.Nombre_Protocolo.Std(), c.name);
        EXPECT_EQ(r.Altura_Elipsoidal, c.ellipsoidal);
        EXPECT_EQ(r.Datum_GPS, 3);
        EXPECT_DOUBLE_EQ(r.Ajuste_Vertical, 1.5);
    }
}

TEST_F(Puertos, WrittenRecordReadsBackTheSame)
{
    TConfigPuerto r;
    r.Puerto = Puerto_USB;
    r.Protocolo = 7;
    r.Baudios = 9600;
    r.Datum_GPS = 12;
    r.Ajuste_Vertical = -3.25;
    r.Altura_Elipsoidal = true;
    TConfigPuerto back;
    ASSERT_TRUE(back.Lee_Texto(r.Texto()));
    EXPECT_EQ(back.Texto().Std(), r.Texto().Std());
    EXPECT_EQ(back.Protocolo, 7);
    EXPECT_TRUE(back.Altura_Elipsoidal);
}

TEST_F(Puertos, EleventhFieldIsTheDevicePath)
{
    TConfigPuerto r;
    ASSERT_TRUE(r.Lee_Texto("1,0,0,4800,-2,-2,3,1.5,Garmin,0,/dev/ttyUSB1"));
    EXPECT_EQ(r.Ruta_Dispositivo.Std(), "/dev/ttyUSB1");
    EXPECT_EQ(r.Nombre_Protocolo.Std(), "Garmin");
    TConfigPuerto back;
    ASSERT_TRUE(back.Lee_Texto(r.Texto()));
    EXPECT_EQ(back.Ruta_Dispositivo.Std(), "/dev/ttyUSB1");
    // Ten fields have no device; a record without one is written with ten.
    ASSERT_TRUE(back.Lee_Texto("1,0,0,4800,-2,-2,3,1.5,Garmin,0"));
    EXPECT_TRUE(back.Ruta_Dispositivo.Es_Vacia());
    EXPECT_EQ(back.Texto().Std().find("/dev"), std::string::npos);
}

TEST_F(Puertos, UnreadablePositionStaysEmptyAndIsNotRewritten)
{
    auto p = Load("total_puertos=3\r\nconfig0=1,1,0,-1,-2,-2,0,0.0\r\nconfig1=broken\r\nconfig2=1,4,0,-1,-2,-2,0,0.0\r\n");
    EXPECT_EQ(Positions(*p), (std::vector<std::string>{"1,1,0,-1,-2,-2,0,0.000000,,0", "empty",
                                                        "1,4,0,-1,-2,-2,0,0.000000,,0"}));
    p->Guarda();
    const std::string ini = Get("gps.ini");
    EXPECT_NE(ini.find("total_puertos=3"), std::string::npos);
    EXPECT_NE(ini.find("config1=broken"), std::string::npos);
}

TEST_F(Puertos, DeletingMovesLaterRecordsDown)
{
    auto p = Load("total_puertos=3\r\nconfig0=1,1,0,-1,-2,-2,0,0.0\r\nconfig1=1,2,0,-1,-2,-2,0,0.0\r\n"
                  "config2=1,3,0,-1,-2,-2,0,0.0\r\n");
    p->Elimina(1);
    EXPECT_EQ(p->Num_Puertos(), 2);
    auto again = Load("");
    EXPECT_EQ(Positions(*again),
              (std::vector<std::string>{"1,1,0,-1,-2,-2,0,0.000000,,0", "1,3,0,-1,-2,-2,0,0.000000,,0"}));
    // The old entry of position 2 stays in the file, no longer read.
    EXPECT_NE(Get("gps.ini").find("config2=1,3,"), std::string::npos);
}

TEST_F(Puertos, ARecordDeletedBeforeAnEmptyPositionStaysDeleted)
{
    auto p = Load("total_puertos=4\r\nconfig0=1,1,0,-1,-2,-2,0,0.0\r\nconfig1=1,2,0,-1,-2,-2,0,0.0\r\n"
                  "config2=broken\r\nconfig3=1,4,0,-1,-2,-2,0,0.0\r\n");
    p->Elimina(1); // the empty position 2 moves to 1
    auto again = Load("");
    EXPECT_EQ(Positions(*again), (std::vector<std::string>{"1,1,0,-1,-2,-2,0,0.000000,,0", "empty",
                                                            "1,4,0,-1,-2,-2,0,0.000000,,0"}));
}

TEST_F(Puertos, InsertionShiftsFillsOrGrows)
{
    auto p = Load("");
    auto make = [&](int port) {
        auto* r = new TConfigPuerto;
        r->Puerto = port;
        return r;
    };
    EXPECT_EQ(p->Inserta(make(5), 3), 3); // beyond the end: 1 and 2 stay empty
    EXPECT_EQ(p->Inserta(make(1), 1), 1); // empty: filled
    EXPECT_EQ(p->Inserta(make(9), 0), 0); // taken: the others move up
    EXPECT_EQ(p->Inserta(make(7), -1), 5);
    std::vector<int> ports;
    for (int i = 0; i < p->Num_Posiciones(); i++) ports.push_back(p->Existe(i) ? p->Puerto(i).Puerto : -99);
    EXPECT_EQ(ports, (std::vector<int>{9, 0, 1, -99, 5, 7}));
    EXPECT_EQ(p->Num_Puertos(), 6);
    EXPECT_EQ(p->Puerto(0).Owner, store_.get());

    TConfigPuerto only;
    only.Puerto = 4;
    p->Reemplaza_Todos(only);
    EXPECT_EQ(p->Num_Puertos(), 1);
    EXPECT_EQ(p->Puerto(0).Puerto, 4);
}

TEST_F(Puertos, PortTextsAndProtocolNames)
{
    struct Registro : TRegistroProtocolos {
        DString Nombre(int posicion) const override { return posicion == 3 ? "NMEA" : ""; }
        int Posicion(const char* nombre) const override { return DString(nombre) == "NMEA" ? 3 : -1; }
    } registro;
    Instala_Registro_Protocolos(&registro);
    auto p = Load("");
    for (auto [text, code] : std::vector<std::pair<const char*, int>>{
             {"COM12", 11}, {"com1", 0}, {"Usb", Puerto_USB}, {"bluetooth", 0}, {"", 0}}) {
        p->Pon_Puerto(0, text, "NMEA", 4800);
        EXPECT_EQ(p->Puerto(0).Puerto, code) << text;
    }
    EXPECT_EQ(p->Puerto(0).Protocolo, 3);
    EXPECT_EQ(p->Puerto(0).Baudios, 4800);
    EXPECT_NE(Get("gps.ini").find("config0=1,0,3,4800,-2,-2,0,0.000000,NMEA,0"), std::string::npos);

    // The description names the protocol (by position when the record names none).
    TConfigPuerto r;
    r.Protocolo = 3;
    r.Puerto = 2;
    EXPECT_EQ(r.Descripcion().Std(), "NMEA on COM3");
    r.Nombre_Protocolo = "Garmin";
    r.Puerto = Puerto_USB;
    EXPECT_EQ(r.Descripcion().Std(), "Garmin on USB");
    r.Puerto = Puerto_Auto;
    EXPECT_EQ(r.Descripcion().Std(), "Garmin on automatic search");
    r.Puerto = Puerto_Internet;
    EXPECT_EQ(r.Descripcion().Std(), "Garmin on Internet");
    r.Puerto = Puerto_Mailslot;
    EXPECT_EQ(r.Descripcion().Std(), "Garmin on other programs (local feed)");
    Instala_Registro_Protocolos(nullptr);
}

} // namespace
