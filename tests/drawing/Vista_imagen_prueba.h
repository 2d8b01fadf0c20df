#pragma once
// A test fixture for drawing map elements: a 400 x 400 view of UTM zone 31 over a
// white picture of its own; a failing test leaves its picture in
// /tmp/zarvo_<prefix>_<test>.png to look at.

#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include "drawing/Superficie_prueba.h"
#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class TVistaImagenPrueba : public ::testing::Test {
protected:
    explicit TVistaImagenPrueba(const char* prefijo) : prefijo_(prefijo) {}
    void SetUp() override
    {
        gdi::Pon_Familia_Fija("DejaVu Sans");
        imagen.Crea(400, 400, -1);
        v.SetHDC(imagen.Retorna_HDC());
        Prepara_Vista_UTM(v, 31);
    }
    void TearDown() override
    {
        if (::testing::Test::HasFailure())
            imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(
                "/tmp/zarvo_" + prefijo_ + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                ".png"));
        v.SetHDC(nullptr);
    }
    TColorIG Pixel(int x, int y) { return Superficie::Pixel_De(imagen, x, y); }
    // Pixels of the picture that answer yes.
    int Cuenta(const std::function<bool(TColorIG)>& que)
    {
        int n = 0;
        for (int y = 0; y < imagen.Alto(); y++)
            for (int x = 0; x < imagen.Ancho(); x++) n += que(Pixel(x, y));
        return n;
    }
    int No_Blancos()
    {
        return Cuenta([](TColorIG c) { return c != ColorIG_White(); });
    }

    TImagenIG imagen;
    IDC_ZarvoGPS v;

private:
    std::string prefijo_;
};
