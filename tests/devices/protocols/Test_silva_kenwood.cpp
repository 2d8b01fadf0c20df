/*
 * Tests simple NMEA protocols and the almanac placeholder. The pseudo-terminal tests queue the
 * device's sentences first, then call the protocol and look at both its result and the request it
 * sent. Reintentar separates a reply that did not come in time from one that was not found among
 * the lines read.
 */
#include "app/settings/Config.h"
#include "data/Comanda_nmea.h"
#include "devices/Linea_pty.h"
#include "devices/protocols/Almanaque.h"
#include "devices/protocols/Protocolos_nmea_simples.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string S(const std::string& cuerpo)
{
    return Sentencia_NMEA(cuerpo);
}

class SilvaPty : public TLineaPty {
protected:
    void SetUp() override
    {
        TLineaPty::SetUp();
        ConfigGPS->Comm_NNEA_Timeout = 600;
    }
    DString Identifica(int ajenas, const std::string& respuesta)
    {
        std::string d;
        // With 19 foreign sentences the answer is the twentieth line and is accepted; with 20 it
        // is the twenty-first and comes too late.
        for (int i = 0; i < ajenas; i++) d += S("GPGSA,A,3");
        Dispositivo(d + S(respuesta));
        DString modelo, t2, t3, x;
        int32_t producto = 0;
        p.Identifica(nullptr, modelo, puerto, producto, nullptr, true, t2, t3, x, 4);
        return modelo;
    }
    TProtocoloSilva p;
};

TEST_F(SilvaPty, TheAnswerNeedsTwoFieldsWithinTwentyLines)
{
    const std::string respuesta = S("PSILDID,Silva,2.1");
    // The model is the whole answer as received, without its final carriage return and line feed.
    EXPECT_EQ(Identifica(19, "PSILDID,Silva,2.1").c_str(), respuesta.substr(0, respuesta.size() - 2));
    EXPECT_NE(Enviado().find(S("PSILSID")), std::string::npos);
    try {
        Identifica(0, "PSILDID,Silva");
        FAIL();
    } catch (const TErrorPr& e) {
        // A one-field answer is read past; the lines that follow are missing.
        EXPECT_TRUE(e.Reintentar);
    }
    // Input left over from the failed attempt would count towards the twenty lines of the next
    // one.
    puerto.Pendiente.clear();
    try {
        Identifica(20, "PSILDID,Silva,2.1");
        FAIL();
    } catch (const TErrorPr& e) {
        EXPECT_STREQ(e.Mensaje.c_str(), "Silva: Not reveived PSILDID packet");
        EXPECT_FALSE(e.Reintentar);
    }
}

TEST_F(SilvaPty, TransfersItDoesNotPerformFail)
{
    VectorP<TVolGPS> tracks(1, 1, true);
    EXPECT_THROW(p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 1, -1), TErrorPr);
    // The request does go out before the download fails, so the exception is not a refusal at the
    // start.
    EXPECT_NE(Enviado().find(S("PSILNPP,")), std::string::npos);
    EXPECT_THROW(p.Envia_Tracks(nullptr, tracks, puerto, nullptr), TErrorPr);
}

TEST(Kenwood, OnlyTheKenwoodProtocolReadsStationReports)
{
    // Fresh objects are enough here: the permission is set on construction, without a port or an
    // identification.
    EXPECT_TRUE(TProtocolo_Kenwood_Nmea().Interprete.WPL_Permitido);
    EXPECT_FALSE(TProtocoloNMEA().Interprete.WPL_Permitido);
}

TEST(Almanaque, HasNoFileFormat)
{
    TAlmanac a;
    DString error;
    EXPECT_FALSE(a.Abre(TStringNomFitx("/tmp/x.alm"), error, nullptr));
    EXPECT_STREQ(error.c_str(), "NOP, TAlmanac");
    // Cleared so that the second check cannot pass on the text left by Abre.
    error = "";
    EXPECT_FALSE(a.Guarda_Como(TStringNomFitx("/tmp/x.alm"), error, nullptr));
    EXPECT_STREQ(error.c_str(), "NOP, TAlmanac");
}

} // namespace
