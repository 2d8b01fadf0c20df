/*
 * Checks how TControlFlota shows the state of the GPS ports, first as text and colour, then as
 * pixels. The first test builds records by hand and compares the label and colour each one yields.
 * The second paints on a white test image, so anything not white was drawn, once before and once
 * after a record has started real time.
 */
#include "navigation/Control_flota.h"

#include "drawing/Colores_idc.h"
#include "drawing/Vista_imagen_prueba.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TDatosGPSActual Registro(int estado, const char* fuente, int satelites, bool valida, bool dgps, bool vario)
{
    TDatosGPSActual r;
    r.Estado = estado;
    r.Textos[TDatosGPSActual::Texto_Fuente] = fuente;
    r.Num_Satelites = satelites;
    r.Posicion_Valida = valida;
    r.DGPS = dgps;
    r.Hay_Vario = vario;
    return r;
}

TEST(EstadoFlota, LabelAndColourOfAPort)
{
    // State 1 with a satellite count shortens the source and appends the count, led by D when dgps
    // is set or V when vario is: NMEA with 7 gives Dnme7. A count of -1 or another state keeps the
    // plain name. In state 1 a valid position is green and an invalid one yellow; state 2 is white
    // and state 0 red.
    const struct {
        TDatosGPSActual registro;
        const char* etiqueta;
        TColorIG color;
    } casos[] = {
        {Registro(1, "NMEA", 7, true, true, false), "Dnme7", ColorIG_Green()},
        {Registro(2, "NMEA", 7, false, false, false), "NMEA", ColorIG_White()}, // connecting
        {Registro(1, "Garmin", 0, false, false, true), "VGar0", ColorIG_Yellow()},
        {Registro(1, "SiRF", -1, true, false, false), "SiRF", ColorIG_Green()},
        {Registro(0, "NMEA", 5, true, false, false), "NMEA", ColorIG_Red()},
    };
    for (const auto& c : casos) {
        TColorIG color;
        EXPECT_EQ(std::string(TControlFlota::Etiqueta_Estado(c.registro, color).c_str()), c.etiqueta);
        EXPECT_EQ(color, c.color) << c.etiqueta;
    }
}

class PintaEstado : public TVistaImagenPrueba {
protected:
    PintaEstado() : TVistaImagenPrueba("estado_flota") {}
    void SetUp() override
    {
        TVistaImagenPrueba::SetUp();
        v.Borra(ColorIG_White());
    }
};

TEST_F(PintaEstado, BandsOnlyWhileRealTimeRuns)
{
    TControlFlota flota(nullptr);
    const TRect r(364, 0, 400, 28);
    flota.Pinta_Estado(v, r);
    EXPECT_EQ(No_Blancos(), 0);
    TDatosGPSActual d = Registro(1, "NMEA", 6, true, false, false);
    d.Coord = TPuntoCoord(1.5f, 42.0f);
    d.Hora.Ahora();
    ASSERT_TRUE(flota.Anyade_Datos(0, d));
    flota.Pon_Datos_Actuales(0, d);
    ASSERT_TRUE(flota.Tiempo_Real_Activo());
    flota.Pinta_Estado(v, r);
    // Without reading threads the fleet's record fills band 0 (rows 0 to 8) only.
    EXPECT_EQ(Pixel(399, 1), ColorIG_Green());
    EXPECT_EQ(Pixel(399, 12), ColorIG_White());
    EXPECT_EQ(Pixel(399, 22), ColorIG_White());
    // Row 22 was still white just before, so the red there comes from this call.
    TControlFlota::Icono_Texto(v, r, "wait", true);
    EXPECT_EQ(Pixel(399, 22), ColorIG_Red());
}

} // namespace
