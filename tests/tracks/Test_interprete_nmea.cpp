#include "tracks/Interprete_nmea.h"

#include "Sentencias_prueba.h"
#include "base/Config_test_home.h"
#include "tracks/Datos_gps_actual.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>

namespace {

const std::string GGA = "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
const std::string RMC = "GPRMC,123520,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
const std::string GLL = "GPGLL,4916.45,N,12311.12,W,225444,A";

class Interprete : public Config_Base_Test_Home {
protected:
    // The sentence with its checksum through the interpreter.
    bool Pasa(const std::string& cuerpo) { return Pasa_Texto(Sentencia(cuerpo)); }
    bool Pasa_Texto(const std::string& texto)
    {
        error = "";
        return interprete.Interpreta(texto.c_str(), r, contador, anterior, 0, error);
    }

    TInterpreteNMEA interprete;
    TDatosGPSActual r;
    int contador = 0;
    DString anterior, error;
};

} // namespace

TEST_F(Interprete, ChecksumSegunElAjuste)
{
    const std::string malo = "$" + GGA + "*00\r\n", sin = "$" + GGA + "\r\n";
    int n = 0;
    for (const std::string& t : {malo, sin}) {
        EXPECT_FALSE(Pasa_Texto(t)) << t;
        EXPECT_EQ(contador, ++n) << "counts toward the limit";
        EXPECT_EQ(anterior, "");
        EXPECT_FALSE(r.Posicion_Valida);
    }
    EXPECT_FALSE(Pasa_Texto("GPGGA,1,2"));
    EXPECT_EQ(error, "Wrong NMEA message. ($ symbol not found)");
    config_->Use_Checksum_NMEA = false;
    EXPECT_TRUE(Pasa_Texto(malo));
    EXPECT_TRUE(Pasa_Texto(sin));
    EXPECT_TRUE(r.Posicion_Valida);
    EXPECT_EQ(r.Estado, TDatosGPSActual::Estado_Datos);
}

TEST_F(Interprete, SentenciaDePosicionElegida)
{
    config_->Comanda_NMEA_MovingMap = "RMC";
    for (int i = 1; i <= 3; i++) {
        EXPECT_FALSE(Pasa(GGA));
        EXPECT_EQ(contador, i);
        EXPECT_EQ(anterior, "GGA");
    }
    EXPECT_TRUE(Pasa(RMC));
    EXPECT_EQ(contador, 3);
    // The RMC has ended GLL positions.
    config_->Comanda_NMEA_MovingMap = "GLL";
    EXPECT_FALSE(Pasa(RMC));
    EXPECT_FALSE(Pasa(GLL));
    EXPECT_EQ(contador, 5);
}

TEST_F(Interprete, GLLHastaElPrimerGGA)
{
    EXPECT_TRUE(Pasa(GLL));
    EXPECT_NEAR(r.Coord.latitud, 49.274167, 1e-5);
    EXPECT_TRUE(Pasa(GGA));
    EXPECT_FALSE(interprete.GLL_Permitido);
    EXPECT_FALSE(Pasa(GLL));
    EXPECT_EQ(contador, 1);
    EXPECT_NEAR(r.Coord.latitud, 48.1173, 1e-5);
}

TEST_F(Interprete, SatelitesSinPosicion)
{
    for (int i = 0; i < 11; i++) EXPECT_FALSE(Pasa("GPGSA,A,1,,,,,,,,,,,,,,,"));
    r.Posicion_Valida = true;
    r.Estado = TDatosGPSActual::Estado_Error;
    EXPECT_TRUE(Pasa("GPGSV,1,1,01,03,40,083,46"));
    EXPECT_FALSE(r.Posicion_Valida);
    EXPECT_EQ(r.Estado, TDatosGPSActual::Estado_Datos);
    EXPECT_EQ(r.Textos[TDatosGPSActual::Texto_Activos].Busca("$GPGSA,A,1"), 0);
    EXPECT_EQ(r.Textos[TDatosGPSActual::Texto_Satelites].Busca("$GPGSV,1,1,01"), 0);
}

TEST_F(Interprete, InstrumentosEntreSentencias)
{
    EXPECT_FALSE(Pasa("SDDBT,12.7,f,3.8,M"));
    EXPECT_TRUE(r.Hay_Profundidad);
    EXPECT_NEAR(r.Profundidad, 3.6576, 1e-9);
    EXPECT_FALSE(Pasa("IIVWR,90,L,10,N"));
    EXPECT_TRUE(r.Hay_Viento_Relativo);
    EXPECT_FALSE(Pasa("IIVWT,45,R,10,N"));
    EXPECT_TRUE(r.Hay_Viento);
    EXPECT_FALSE(Pasa("HEHDT,180,T"));
    EXPECT_TRUE(r.Hay_Rumbo_Proa);
    EXPECT_FALSE(Pasa("IIMTW,20,C"));
    EXPECT_TRUE(r.Hay_Temperatura_Agua);
    EXPECT_FALSE(Pasa("IIVHW,,T,,M,5.0,N,,K"));
    EXPECT_TRUE(r.Hay_Velocidad_Agua);
    EXPECT_FALSE(Pasa("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"));
    EXPECT_EQ(contador, 7);
    EXPECT_EQ(anterior, "VTG");
    // The last depth goes with every later position.
    r.Profundidad = 0;
    EXPECT_TRUE(Pasa(GGA));
    EXPECT_NEAR(r.Profundidad, 3.6576, 1e-9);
    EXPECT_EQ(contador, 7);
}

TEST_F(Interprete, InstrumentosDeVario)
{
    EXPECT_TRUE(Pasa("D,12,101325,3,36,20,6,72,8,18,90,11,54"));
    EXPECT_EQ(r.Estado, TDatosGPSActual::Estado_Datos);
    EXPECT_FALSE(Pasa("D,12,101325"));
    EXPECT_EQ(contador, 0) << "a short D sentence ends without counting";
    EXPECT_TRUE(Pasa("d,-15"));
    EXPECT_FALSE(Pasa("d,"));
    EXPECT_EQ(contador, 1);
    EXPECT_TRUE(Pasa("PBVABD,1,2,1500,4,2.5,6,7,8,12,10,15,12"));
}

TEST_F(Interprete, WPLSoloSiSeAdmite)
{
    const std::string wpl = "GPWPL,4917.16,N,12310.64,W,EC-XYZ";
    EXPECT_FALSE(Pasa(wpl));
    EXPECT_EQ(contador, 1);
    interprete.WPL_Permitido = true;
    EXPECT_TRUE(Pasa(wpl));
    EXPECT_TRUE(r.Posicion_Valida);
    EXPECT_EQ(r.Id, "EC-XYZ");
    EXPECT_TRUE(Pasa("GPWPL,4917,N,12310.64,W,EC-XYZ"));
    EXPECT_FALSE(r.Posicion_Valida);
}

// A receiver that sends RMC before the GGA of the same second: once the stream has
// shown that order, each fix closes with the altitude of its own second, never with
// the one of the second before; a stream of another order loses no fix.
TEST_F(Interprete, AltitudDelMismoSegundoQueLaPosicion)
{
    auto rmc = [](int s) {
        char t[96];
        std::snprintf(t, sizeof t, "GPRMC,1235%02d,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", s);
        return std::string(t);
    };
    auto gga = [](int s, double alt) {
        char t[96];
        std::snprintf(t, sizeof t, "GPGGA,1235%02d,4807.038,N,01131.000,E,1,08,0.9,%.1f,M,46.9,M,,", s, alt);
        return std::string(t);
    };
    EXPECT_TRUE(Pasa(gga(10, 500)));
    // The order is not known yet: the first RMC closes at once, its GGA after it
    // shows the order.
    EXPECT_TRUE(Pasa(rmc(11)));
    EXPECT_TRUE(Pasa(gga(11, 511)));
    EXPECT_DOUBLE_EQ(r.Altitud_GPS, 511);
    for (int s = 12; s < 15; s++) {
        EXPECT_FALSE(Pasa(rmc(s))) << "the RMC of " << s << " waits for its GGA";
        EXPECT_TRUE(Pasa(gga(s, 500 + s)));
        EXPECT_EQ(int(r.Hora.Segundos), s);
        EXPECT_TRUE(r.Hay_Altitud_GPS);
        EXPECT_DOUBLE_EQ(r.Altitud_GPS, 500 + s);
        EXPECT_NEAR(r.Rumbo, 84.4 * std::numbers::pi / 180, 1e-9) << "the RMC's course stays with the fix";
    }
    EXPECT_EQ(contador, 0) << "a waiting RMC is no failed sentence";
    // The GGA stops: the second RMC closes its fix, which has no altitude, and the
    // RMCs after it close at once.
    EXPECT_FALSE(Pasa(rmc(15)));
    EXPECT_TRUE(Pasa(rmc(16)));
    EXPECT_EQ(int(r.Hora.Segundos), 16);
    EXPECT_FALSE(r.Hay_Altitud_GPS);
    EXPECT_TRUE(Pasa(rmc(17)));
    // GGA before RMC: both close at once and keep the altitude.
    EXPECT_TRUE(Pasa(gga(18, 618)));
    EXPECT_TRUE(Pasa(rmc(18)));
    EXPECT_TRUE(r.Hay_Altitud_GPS);
    EXPECT_DOUBLE_EQ(r.Altitud_GPS, 618);
    // RMC and GGA of different seconds (a GGA every other second): every RMC is a fix.
    EXPECT_TRUE(Pasa(rmc(19)));
    EXPECT_TRUE(Pasa(gga(20, 620)));
    EXPECT_TRUE(Pasa(rmc(21)));
    EXPECT_EQ(int(r.Hora.Segundos), 21);
}

// Damaged position sentences leave the record as it was, count toward the poll's
// limit and say why; the reason of each is the one a log's warning gives.
TEST_F(Interprete, SentenciasDanyadasNoCambianElRegistroYCuentan)
{
    ASSERT_TRUE(Pasa(RMC));
    const TDatosGPSActual antes = r;
    const std::pair<std::string, Motivo_Aviso> casos[] = {
        {"GPGGA,123521,9999.9999,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", Motivo_Aviso::Posicion},
        {"GPGGA,123521,4807.038,N,01161.000,E,1,08,0.9,545.4,M,46.9,M,,", Motivo_Aviso::Posicion},
        {"GPGGA,123521,4807.038,N,01131.000,E,1,08,0.9,1e308,M,46.9,M,,", Motivo_Aviso::Rango},
        {"GPGGA,123521,4807.038,N,01131.000,E,1,08,0.9,nan,M,46.9,M,,", Motivo_Aviso::Rango},
        {"GPGGA,256199,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", Motivo_Aviso::Hora},
        {"GPRMC,123521,A,4807.038,N,01131.000,E,1e308,084.4,230394,003.1,W", Motivo_Aviso::Rango},
        {"GPRMC,123521,A,4807.038,N,01131.000,E,022.4,inf,230394,003.1,W", Motivo_Aviso::Rango},
        {"GPRMC,123521,A,4807.038,N,01131.000,E,022.4,084.4,000000,003.1,W", Motivo_Aviso::Hora},
        {"GPRMC,123521,A,9000.001,S,01131.000,E,022.4,084.4,230394,003.1,W", Motivo_Aviso::Posicion},
        {"GPGGA,123521,4807", Motivo_Aviso::Danyado},
    };
    int n = contador;
    for (const auto& [cuerpo, motivo] : casos) {
        EXPECT_FALSE(Pasa(cuerpo)) << cuerpo;
        EXPECT_TRUE(interprete.Rechazada) << cuerpo;
        EXPECT_EQ(interprete.Motivo_Rechazo, motivo) << cuerpo;
        EXPECT_STREQ(error.c_str(), Texto_Motivo(motivo)) << cuerpo;
        EXPECT_EQ(contador, ++n) << cuerpo;
        EXPECT_EQ(r.Coord.latitud, antes.Coord.latitud) << cuerpo;
        EXPECT_EQ(r.Hora, antes.Hora) << cuerpo;
        EXPECT_EQ(r.Velocidad, antes.Velocidad) << cuerpo;
        EXPECT_EQ(r.Rumbo, antes.Rumbo) << cuerpo;
    }
    // An empty altitude word is no altitude; the program's -9999 as well.
    EXPECT_TRUE(Pasa("GPGGA,123522,4807.038,N,01131.000,E,1,08,0.9,-9999,M,46.9,M,,"));
    EXPECT_FALSE(interprete.Rechazada);
    EXPECT_FALSE(r.Hay_Altitud_GPS);
}

// A GGA, without a date, takes the date of the RMC before it: a fresh record too,
// and the next day past midnight.
TEST_F(Interprete, GGAConLaFechaDelRMC)
{
    ASSERT_TRUE(Pasa("GPRMC,235959,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    r = TDatosGPSActual();
    ASSERT_TRUE(Pasa("GPGGA,235959,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    EXPECT_EQ(r.Hora, TTempsUTC(1994, 3, 23, 23, 59, 59));
    r = TDatosGPSActual();
    ASSERT_TRUE(Pasa("GPGGA,000001,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
    EXPECT_EQ(r.Hora, TTempsUTC(1994, 3, 24, 0, 0, 1));
}

// The device's own position is no station's: a WPL's name does not stay on it.
TEST_F(Interprete, EstacionDeUnWPLNoQuedaEnLaPosicionPropia)
{
    interprete.WPL_Permitido = true;
    ASSERT_TRUE(Pasa("GPWPL,4231.500,N,00131.250,E,EA3XYZ-9"));
    EXPECT_EQ(r.Id, "EA3XYZ-9");
    ASSERT_TRUE(Pasa(GGA));
    EXPECT_EQ(r.Id, "");
}
