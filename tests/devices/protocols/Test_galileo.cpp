/*
 * Plays the device at the far end of a pseudo-terminal: the tests write sentences with Dispositivo
 * and check what the protocol object makes of them. Identification comes first where the firmware
 * version matters, because the object remembers it and numbers flights by it. The text helpers for
 * flow control and flight files are tested without a port.
 */
#include "app/settings/Config.h"
#include "data/Cjto_balizas.h"
#include "data/Comanda_nmea.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/Linea_pty.h"
#include "devices/protocols/Protocolo_galileo.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

std::string S(const std::string& cuerpo)
{
    return Sentencia_NMEA(cuerpo);
}

const std::string IGC = "AXXX001\r\nHFDTE120524\r\n"
                        "B1200004540000N00630000EA0100001100\r\n"
                        "B1200054540100N00630100EA0100501105\r\n";

class Galileo : public TLineaPty {
protected:
    void SetUp() override
    {
        TLineaPty::SetUp();
        ConfigGPS->Comm_NNEA_Timeout = 600;
        p.Pausa_Peticion_ms = 10;
        p.Pausa_Punto_Ruta_ms = 0;
    }
    DString Identifica(const std::string& respuesta)
    {
        // The reply is written before the request goes out, so it is already waiting when the
        // protocol reads.
        Dispositivo(S(respuesta));
        DString modelo, t2, t3, x;
        int32_t producto = 0;
        p.Identifica(nullptr, modelo, puerto, producto, nullptr, false, t2, t3, x, 4);
        serie = t2;
        piloto = t3;
        return modelo;
    }
    TProtocoloGalileo p;
    DString serie, piloto;
};

TEST_F(Galileo, IdentificationNamesTheModelAndKeepsSerialAndPilot)
{
    const std::pair<const char*, const char*> casos[] = {
        {"PBRSNP,GALILEO,Ana Pilot,4711,1.14", "Brauniger Compeo 1.14"},
        {"PBRSNP,5030,Ana Pilot,4711,2.0", "Flytech 5030 2.0"},
        {"PBRSNP,XC,Ana Pilot,4711,1.0", "XC 1.0"},
    };
    for (const auto& c : casos) EXPECT_STREQ(Identifica(c.first).c_str(), c.second);
    EXPECT_STREQ(serie.c_str(), "4711");
    EXPECT_STREQ(piloto.c_str(), "Ana Pilot");
    try {
        Identifica("PBRSNP,GALILEO,Ana");
        FAIL();
    } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.Mensaje.c_str(), "Error Galileo-2");
        EXPECT_TRUE(e.Reintentar);
    }
}

TEST_F(Galileo, FlightNumbersCountFromTheEndOnlyForTheFaultyFirmware)
{
    ConfigGPS->Fix_Competino_Bug_114 = true;
    // With 12 flights, index 0 becomes 12 - 1 - 0 = 11 for firmware 1.14. The case 1.145 shows
    // that the version is compared whole and not by its beginning.
    const std::pair<const char*, int> casos[] = {{"1.14", 11}, {"1.13", 0}, {"1.145", 0}, {"1.2", 0}};
    for (const auto& c : casos) {
        Identifica(std::string("PBRSNP,GALILEO,P,1,") + c.first);
        EXPECT_EQ(p.Numero_Pedido(0, 12), c.second) << c.first;
    }
    Identifica("PBRSNP,GALILEO,P,1,1.14");
    ConfigGPS->Fix_Competino_Bug_114 = false;
    EXPECT_EQ(p.Numero_Pedido(0, 12), 0);
    // ConfigGPS is shared with the other tests, so the flag is put back.
    ConfigGPS->Fix_Competino_Bug_114 = true;
}

TEST(GalileoTexto, EveryFlowControlByteIsRemoved)
{
    // The literals are split because a hex escape takes in the hex digits after it: C, E and F
    // would join the byte before them.
    EXPECT_EQ(Quita_Control_Flujo("AB\x13" "CD\x11" "E\x13\x11" "F"), "ABCDEF");
}

TEST(GalileoTexto, FlightsThatLostCharactersAreRefused)
{
    // The sample has 96 characters: 22 of header, then two B records of 37 with their line ends.
    // Cutting 10 leaves 27 characters of the second record, and offset 40 puts a stray byte 18
    // characters into the first. The last case has a header and no fixes.
    const std::pair<std::string, bool> casos[] = {
        {IGC, true},
        {IGC.substr(0, IGC.size() - 10), false},
        {IGC.substr(0, 40) + "\x15" + IGC.substr(40), false},
        {"AXXX001\r\nHFDTE120524\r\n", false},
    };
    for (const auto& c : casos) {
        TVolGPS t(nullptr);
        DString error;
        EXPECT_EQ(Lee_Vuelo_Galileo(c.first, t, nullptr, error), c.second) << c.first;
        if (c.second) EXPECT_EQ(t.Num(), 2);
        else EXPECT_FALSE(error.Es_Vacia());
    }
}

TEST_F(Galileo, CancelledFlightDownloadIsACancellationWhateverArrived)
{
    // More than 5000 characters arrive before the cancel, and more after it.
    std::thread dispositivo([this] {
        // 60 lines of 100 characters, 10 ms apart, take at least 600 ms, so a cancel after about
        // 400 ms falls within the stream.
        for (int i = 0; i < 60; i++) {
            Dispositivo(std::string(98, 'B') + "\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    TCancela cancela{0};
    VectorP<TVolGPS> tracks(1, 1, true);
    std::thread cancelador([&cancela] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        cancela = 1;
    });
    try {
        p.Recibe_Tracks(nullptr, tracks, puerto, &cancela, 1, 3);
        FAIL();
    } catch (const TErrorPr& e) {
        EXPECT_FALSE(e.Reintentar);
    }
    dispositivo.join();
    cancelador.join();
    EXPECT_TRUE(tracks.Num() == 0 || tracks.Elem(0).Num() == 0);
}

TEST_F(Galileo, RoutesTakeEveryWaypointOfTheNameAndEmptyRoutesAreDropped)
{
    std::string d;
    for (const char* w : {"PBRWPS,4540.000,N,00630.000,E,TOP,First,1000",
                          "PBRWPS,4541.000,N,00631.000,E,TOP,Second,1000",
                          "PBRWPS,4542.000,N,00632.000,E,END, ,0"})
        d += S(w);
    Dispositivo(d);
    // Waypoints and routes are received one after the other; the delay lets the waypoint reading
    // run out of input before the route sentences come.
    std::thread segundo([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        std::string r;
        // Route 01 lists TOP and END, and TOP matches two waypoints, so it ends with 2 + 1 = 3.
        // Route 02 has a heading and no points, so it is dropped.
        for (const char* s : {"PBRRTS,01,3,00,GOAL ,", "PBRRTS,01,3,01,TOP,", "PBRRTS,01,3,02,END,",
                              "PBRRTS,02,1,00,EMPTY,"})
            r += S(s);
        Dispositivo(r);
    });
    TVecRutas rutas;
    p.Recibe_Rutas(nullptr, rutas, puerto, nullptr);
    segundo.join();
    ASSERT_EQ(rutas.Num(), 1);
    EXPECT_STREQ(rutas.Ruta(0).Nombre_Ruta().c_str(), "GOAL");
    EXPECT_EQ(rutas.Ruta(0).Num_Balizas(), 3);
}

TEST_F(Galileo, UploadedNamesFollowTheSettingWithoutAccentsIn17Characters)
{
    TBaliza b(nullptr);
    b.nombre = "Col\xC3\xA9";
    b.descripcion = "pass";
    b.coord = TPuntoCoord(6.5f, 45.5f);
    // 0 joins name and description with a blank, 1 takes the name and 2 the description. "Cole
    // pass" has 9 characters and gets 8 blanks to make 17; the two bytes of the accented letter
    // become one plain e.
    const std::pair<int, const char*> casos[] = {{0, "Cole pass        "}, {1, "Cole             "}, {2, "pass             "}};
    for (const auto& c : casos) {
        TComandaNMEA_Tx_Galileo s("WPR");
        s.Escribe_Baliza_Galileo(b, c.first);
        EXPECT_STREQ(s.Campos.Elem(6).c_str(), c.second) << c.first;
    }
}

} // namespace
