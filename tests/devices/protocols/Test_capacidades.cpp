// The answers each protocol gives the device commands. For the MLR, logger and
// Magellan protocols the rows of their interface tables are read in the order of
// the base class's operations; the answers below are that reading.
#include "devices/protocols/Protocolo_brauniger.h"
#include "devices/protocols/Protocolo_galileo.h"
#include "devices/protocols/Protocolo_magellan.h"
#include "devices/protocols/Protocolos_logger.h"
#include "devices/protocols/Protocolos_nmea_simples.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Identify, real time, download tracks, upload tracks, upload waypoints, download
// waypoints, delete tracks, name, power off, upload routes, download routes, then
// the download of everything with waypoints: "1" or "0" each.
std::string Respuestas(TProtocolo& p)
{
    std::string r;
    for (bool b : {p.Puede_Identificar(), p.Puede_Tiempo_Real(), p.Puede_Recibir_Tracks(), p.Puede_Enviar_Tracks(),
                   p.Puede_Enviar_Waypoints(), p.Puede_Recibir_Waypoints(nullptr), p.Puede_Borrar_Track(),
                   p.Puede_Poner_Nombre(), p.Puede_Apagar(nullptr), p.Puede_Enviar_Rutas(), p.Puede_Recibir_Rutas(),
                   p.Recibe_Waypoints_con_Track()})
        r += b ? '1' : '0';
    return r;
}

TEST(Capacidades, EachProtocolOffersWhatItPerforms)
{
    struct Caso {
        std::unique_ptr<TProtocolo> p;
        const char* respuestas;
        int32_t baudios;
    };
    Caso casos[] = {
        {std::make_unique<TProtocolo_MLR_Nmea>(), "011110000000", 4800},
        {std::make_unique<TProtocoloMLR>(), "111111000001", 4800},
        {std::make_unique<TProtocolo_Log_It>(), "101110110001", 4800},
        {std::make_unique<TProtocolo_MuzzyLogger>(), "101110110001", 4800},
        {std::make_unique<TProtocolo_Tracklogger>(), "101110110001", 4800},
        {std::make_unique<TProtocolo_Renschler>(), "101110000001", 4800},
        {std::make_unique<TProtocoloMagellan>(), "111111100111", -1},
        {std::make_unique<TProtocoloGalileo>(), "111011000111", 57600},
        {std::make_unique<TProtocoloBrauniger>(), "001000000000", 9600},
        {std::make_unique<TProtocolo_Kenwood_Nmea>(), "010000000000", -1},
        {std::make_unique<TProtocoloSilva>(), "010000000001", -1},
    };
    for (Caso& c : casos) {
        EXPECT_EQ(Respuestas(*c.p), c.respuestas) << c.p->Nombre().c_str();
        EXPECT_EQ(c.p->Baudios_Operacion(nullptr, 2), c.baudios) << c.p->Nombre().c_str();
    }
}

TEST(Capacidades, PortExtrasAndRatesOffered)
{
    bool datum = false, elipsoidal = true;
    TProtocolo_Kenwood_Nmea().Extras_Puerto(datum, elipsoidal);
    EXPECT_TRUE(datum);
    EXPECT_FALSE(elipsoidal);
    TProtocolo_MLR_Nmea mlr;
    mlr.Consulta_Cuenta = 1;
    Vector<int32_t> b;
    int32_t defecto = 0;
    DString nota;
    mlr.Lista_Baudios(b, defecto, nota);
    EXPECT_EQ(b.Num(), 1);
    EXPECT_EQ(defecto, 4800);
    EXPECT_EQ(mlr.Consulta_Cuenta, 0);
    TProtocolo_Tracklogger().Lista_Baudios(b, defecto, nota);
    EXPECT_EQ(b.Num(), 5);
    EXPECT_EQ(defecto, 57600);
    EXPECT_TRUE(TProtocoloMagellan().Admite_USB());
    EXPECT_FALSE(TProtocoloMLR().Admite_USB());
}

} // namespace
