// The magnifier's render on its thread: a request during a render cancels it and
// the picture comes from the second request; the clock or the crossed white box
// while no picture is ready; a close waits for a running render.
#include "app/settings/Config.h"
#include "common/Visor_sin_ventana.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Repintado_lupa.h"
#include "platform/gdi/Gdi_contexto.h"

#include <gtest/gtest.h>

#include <QImage>
#include <condition_variable>
#include <mutex>

namespace {

// A viewer whose first magnifier render waits until the test lets it go.
class VisorLupaRetenida : public TVisorSinVentana {
public:
    VisorLupaRetenida() : TVisorSinVentana(200, 100) {}
    void Repinta_En_Segundo_Plano(uint8_t modo, TMonitorProc& monitor) override
    {
        {
            std::unique_lock<std::mutex> l(m);
            empezado = true;
            cambio.notify_all();
            cambio.wait(l, [this] { return suelta; });
        }
        TVisorSinVentana::Repinta_En_Segundo_Plano(modo, monitor);
    }
    void Espera_Inicio()
    {
        std::unique_lock<std::mutex> l(m);
        cambio.wait(l, [this] { return empezado; });
    }
    void Suelta()
    {
        std::lock_guard<std::mutex> l(m);
        suelta = true;
        cambio.notify_all();
    }
    std::mutex m;
    std::condition_variable cambio;
    bool empezado = false, suelta = false;
};

QImage Pinta_Marco(TVisor_ZarvoGPS& v, int lado)
{
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    gdi::Contexto contexto(&imagen);
    IDCdir dc;
    dc.Push_HDC(&contexto);
    v.Pinta_Lupa(TPointIG(10, 10), TRect(0, 0, lado, lado), dc);
    dc.Pop_HDC();
    contexto.Termina();
    return imagen;
}

TEST(VisorLupa, ARequestDuringARenderCancelsItAndTheSecondViewIsRendered)
{
    VisorLupaRetenida v;
    v.Hilo_Lupa->Pide_Repintado(&v, 1);
    v.Espera_Inicio();
    // The view changes size, then a new request overtakes the running render.
    v.Vista.Fija_Tamano(300, 150);
    v.Hilo_Lupa->Pide_Repintado(&v, 1);
    v.Suelta();
    v.Hilo_Lupa->Espera();
    EXPECT_EQ(v.Hilo_Lupa->Pasadas(), 2);
    EXPECT_EQ(v.Lupas_Canceladas, 1);
    EXPECT_TRUE(v.Hilo_Lupa->Terminado());
    EXPECT_EQ(v.Imagen_Lupa.Ancho(), 600);
    EXPECT_EQ(v.Imagen_Lupa.Alto(), 300);
}

TEST(VisorLupa, NoPictureReadyShowsTheClockOrTheCrossedBox)
{
    TVisorSinVentana v(200, 100);
    const QImage marco = Pinta_Marco(v, 64);
    const QRgb esquina = marco.pixel(5, 1);
    // The clock on light grey when its bitmap is found, else a white box with its
    // diagonals.
    if (esquina == qRgb(192, 192, 192)) {
        EXPECT_NE(marco.pixel(32, 32), qRgb(192, 192, 192));
    } else {
        EXPECT_EQ(esquina, qRgb(255, 255, 255));
        EXPECT_EQ(marco.pixel(20, 20), qRgb(0, 0, 0));
    }
}

TEST(VisorLupa, StoppingWaitsForTheRunningRender)
{
    VisorLupaRetenida v;
    v.Hilo_Lupa->Pide_Repintado(&v, 1);
    v.Espera_Inicio();
    v.Hilo_Lupa->Pide_Repintado(&v, 1);
    v.Suelta();
    v.Para_Render_Lupa();
    // The repetition was dropped and nothing runs any more.
    EXPECT_TRUE(v.Hilo_Lupa->Libre());
    EXPECT_EQ(v.Hilo_Lupa->Pasadas(), 1);
    EXPECT_EQ(v.Lupas_Canceladas, 1);
}

// A selection change skips the magnifier render of the next base paint only: the one
// after it renders the magnifier again.
TEST(VisorLupa, AfterASelectionChangeTheSecondBasePaintRendersTheMagnifierAgain)
{
    Crea_Config_Global();
    ConfigGPS->Ver_Vista_Lupa = true;
    ConfigGPS->Pintar_en_BitmapBase = true;
    TVisorSinVentana v(200, 100);
    v.Pon_Objeto_Seleccionado(&v.Rutas);
    TImagenIG ventana;
    ventana.Crea(200, 100, 32);
    v.IDC_Vista->SetHDC(ventana.Retorna_HDC());
    for (int i = 0; i < 2; i++) {
        v.IDC_Vista->repintado_total = 1;
        v.Pinta();
    }
    v.Hilo_Lupa->Espera();
    EXPECT_EQ(v.Hilo_Lupa->Pasadas(), 1);
    ConfigGPS->Ver_Vista_Lupa = false;
}

} // namespace
