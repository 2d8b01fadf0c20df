#include "navigation/forms/Unit_frame_visor_campos.h"

#include "app/mainwindow/Unit_form_recursos.h"
#include "app/settings/Config.h"
#include "data/Catalogo_campos.h"
#include "navigation/Control_flota.h"
#include "navigation/Instala_navegacion.h"
#include "navigation/Registro_prueba.h"

#include "common/Documento_sin_vista.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>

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

// The leftmost column of the title's text (dark pixels inside the title bar), -1 without.
int Inicio_Texto_Titulo(const QImage& imagen)
{
    for (int x = 1; x < imagen.width() - 1; x++)
        for (int y = 3; y < 18; y++)
            if (qGray(imagen.pixel(x, y)) < 100 && qRed(imagen.pixel(x, y)) < 100) return x;
    return -1;
}

// The program's field icons: one 16-pixel picture per icon number of the catalogue,
// 1 to 26, their magenta made transparent. A tile shows its field's icon at (2, 2)
// of its title and writes the name after it; a field without an icon has its name
// from the left.
TEST(FrameVisorCampos, FieldIconOverTheTitle)
{
    Instala_Navegacion();
    TListaImagenes& iconos = Form_Recursos().ImageListCampos16;
    ASSERT_EQ(iconos.Num(), 27);
    const int indice = Retorna_Icono_Campo(21);
    ASSERT_GT(indice, 0);
    const QImage programa = iconos.Imagen(indice).toImage();
    EXPECT_EQ(programa.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(programa.pixel(0, 15)), 0);
    EXPECT_EQ(programa.pixel(7, 10) | 0xFF000000, qRgb(20, 20, 20)); // the speedometer's hub
    ASSERT_LE(Retorna_Icono_Campo(41), 0);
    QImage rojo(16, 16, QImage::Format_RGB32), verde(16, 16, QImage::Format_RGB32);
    rojo.fill(Qt::red);
    verde.fill(Qt::green);
    iconos.Vacia();
    for (int i = 0; i <= indice; i++) iconos.Anyade(i == indice ? rojo : verde);
    TDocumentoSinVista documento;
    TVisorCampo velocidad(nullptr), altitud(nullptr);
    velocidad.Inicializa(&documento, 21);
    altitud.Inicializa(&documento, 41);
    TFrame_Visor_Campo tile_velocidad(velocidad, nullptr), tile_altitud(altitud, nullptr);
    iconos.Vacia();
    const QImage con = tile_velocidad.grab().toImage(), sin = tile_altitud.grab().toImage();
    QRect rojos;
    for (int y = 0; y < con.height(); y++)
        for (int x = 0; x < con.width(); x++)
            if (con.pixel(x, y) == QColor(Qt::red).rgb()) rojos |= QRect(x, y, 1, 1);
    EXPECT_EQ(rojos, QRect(2, 2, 16, 16));
    EXPECT_GE(Inicio_Texto_Titulo(con), 2 + 16 + 1);
    const int inicio = Inicio_Texto_Titulo(sin);
    EXPECT_GE(inicio, 2);
    EXPECT_LT(inicio, 2 + 16);
    for (int y = 0; y < sin.height(); y++)
        for (int x = 0; x < sin.width(); x++) ASSERT_NE(sin.pixel(x, y), QColor(Qt::green).rgb()) << x << "," << y;
}

} // namespace
