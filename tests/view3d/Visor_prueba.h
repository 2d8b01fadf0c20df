#pragma once
// The 3-D suite's fixtures: a viewer whose host operations are counted, a document
// without a view, a headless context and a context that cannot be made current.

#include "Visor_sin_ventana_3d.h"
#include "common/Documento_sin_vista.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "drawing/Rect4_ig.h"
#include "platform/gl/Contexto_gl.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// The suite's viewer: on a flat ground at 0 unless a test sets another.
class TVisorPrueba : public TVisor3D_Sin_Ventana {
public:
    TVisorPrueba() { suelo = 0; }
};
using TDocumentoPrueba = TDocumentoSinVista;

// A context that exists but can never be made current.
class TContextoRoto : public gl::TContextoGL {
public:
    bool Haz_Actual() override { return false; }
    int Ancho() const override { return 400; }
    int Alto() const override { return 300; }
    unsigned Framebuffer() const override { return 0; }
    void Presenta() override {}
};

// A viewer over a 2 km square in the Alps, started on a headless 400 x 300 context.
template <class TVisor>
struct TEscenaCon {
    std::unique_ptr<gl::TContextoGL> contexto;
    TDocumentoPrueba documento;
    TVisor visor;
    bool Abre(int ancho = 400, int alto = 300)
    {
        std::string error;
        contexto = gl::Crea_Contexto_EGL(ancho, alto, error);
        if (!contexto) return false;
        TRectCoord area;
        area.Set_Grados(6.49, 45.49, 6.51, 45.51);
        visor.Inicializa(&documento, area, false, 500);
        return visor.Inicia_3D(4, true, TRect(0, 0, ancho, alto), contexto.get());
    }
};
using TEscenaPrueba = TEscenaCon<TVisorPrueba>;

// A relief layer of a flat grid of the cell on UTM 32 N centred on the position.
inline TRelieve* Relieve_Plano(double celda, int lado, double altura, TPuntoCoord centro = TPuntoCoord(6.5f, 45.5f))
{
    auto* r = new TRelieve(nullptr);
    auto dem = std::make_unique<Tdem>(nullptr, nullptr);
    TProyeccion p;
    EXPECT_TRUE(p.Set_Nombre("NUTM32"));
    vector3D c;
    EXPECT_TRUE(p.Coord_a_Proy(centro, c, -1));
    const double x0 = c.x - lado * celda / 2, y0 = c.y - lado * celda / 2;
    dem->datum = Lista_Datums().Busca_Datum("WGS 84");
    dem->Crea_Grid(p, x0, y0, x0 + lado * celda, y0 + lado * celda, celda, celda);
    for (int f = 0; f < lado; ++f)
        for (int c = 0; c < lado; ++c) dem->Pon_Altura_Nodo(c, f, altura);
    dem->Calcula_Max_Min();
    r->Pon_Dem(std::move(dem));
    return r;
}

// The window pixel (y down) of a position at an altitude in the camera's last frame.
inline TPuntoRaton Pixel_De(IDC_3D_Coords& c, const TPuntoCoord& p, double altitud)
{
    vector3D m;
    EXPECT_TRUE(c.Coord_a_Mundo(p, altitud, m));
    vector2D s;
    bool visible = false;
    c.Proyecta_2D(m, s, visible, true);
    return {int(std::lround(s.x)), int(std::lround(s.y))};
}
