#include "navigation/forms/Unit_frame_visor_campos.h"

#include "app/settings/Config.h"
#include "navigation/Control_flota.h"
#include "navigation/Instala_navegacion.h"
#include "navigation/Registro_prueba.h"

#include "common/Documento_sin_vista.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

// Only the odometer tiles offer the reset; each resets its own value of the followed
// mobile (the odometer with its setting) and shows the 0 at once.
TEST(FrameVisorCampos, ResetItemOfTheOdometerTiles)
{
    Instala_Navegacion();
    ConfigGPS->GravarTrack_MovingMap = false;
    ConfigGPS->Total_Odometer = 7000.0;
    TDocumentoSinVista documento;
    auto* flota = dynamic_cast<TControlFlota*>(documento.Flota.get());
    ASSERT_TRUE(flota);
    // The own GPS flies north at 10 m/s.
    for (int s = 0; s < 6; s++) ASSERT_TRUE(flota->Anyade_Datos(0, Registro(10.0 * s, 0, s)));
    flota->Atiende();
    flota->Pon_Movil_Seguido(0);
    TVisorCampo velocidad(nullptr), odometro(nullptr), parcial(nullptr);
    velocidad.Inicializa(&documento, 21);
    odometro.Inicializa(&documento, 64);
    parcial.Inicializa(&documento, 65);
    TFrame_Visor_Campo tile_velocidad(velocidad, nullptr), tile_odometro(odometro, nullptr), tile_parcial(parcial, nullptr);
    EXPECT_FALSE(tile_velocidad.MenuVisorResetearValor->isVisible());
    EXPECT_TRUE(tile_odometro.MenuVisorResetearValor->isVisible());
    EXPECT_TRUE(tile_parcial.MenuVisorResetearValor->isVisible());
    EXPECT_EQ(tile_parcial.MenuVisorResetearValor->text().toStdString(), "Reset the trip counter");
    ASSERT_GT(parcial.Valor, 0);
    const double odometro_antes = odometro.Valor;
    ASSERT_GT(odometro_antes, parcial.Valor);

    tile_parcial.MenuVisorResetearValor->trigger();
    EXPECT_EQ(parcial.Valor, 0);
    EXPECT_EQ(parcial.Texto_Valor.Std().find('0'), 0u) << parcial.Texto_Valor.c_str();
    odometro.Actualiza();
    EXPECT_EQ(odometro.Valor, odometro_antes);
    EXPECT_EQ(ConfigGPS->Total_Odometer.Valor(), 7000);

    tile_odometro.MenuVisorResetearValor->trigger();
    EXPECT_EQ(odometro.Valor, 0);
    EXPECT_EQ(ConfigGPS->Total_Odometer.Valor(), 0);
    // The next position counts from 0.
    ASSERT_TRUE(flota->Anyade_Datos(0, Registro(60, 0, 6)));
    odometro.Actualiza();
    parcial.Actualiza();
    EXPECT_GT(parcial.Valor, 0);
    EXPECT_NEAR(odometro.Valor, parcial.Valor, 1e-9);
}

} // namespace
