// The drawing of a decoded fast-map cell, checked by its pixels: double roads in
// their two passes, the arrow and name along one-way roads, the highlight, the
// fills of the drawing modes and point symbols that the settings hide.

#include "Celda_prueba.h"

#include "app/settings/Config.h"
#include "common/Proyecciones_prueba.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Tdibigymask.h"
#include "drawing/Vista_imagen_prueba.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr double Este = 500000, Norte = 4600000;
constexpr uint32_t Rojo = 0x0000FF, Azul = 0xFF0000, Verde = 0x00FF00, Gris = 0x808080;
constexpr uint32_t Pluma = 0x804000, Segundo = 0x00C0FF;

// A cell of 400 x 400 m centred on the view (one pixel a metre), in local metres:
// the map-to-world translation is pushed while it draws, as the map does.
class DibujoCelda : public TVistaImagenPrueba {
protected:
    DibujoCelda() : TVistaImagenPrueba("celda"), capas(nullptr) {}
    void SetUp() override
    {
        Grados(); // the datum list on WGS 84
        TVistaImagenPrueba::SetUp();
        TPuntoCoord c;
        c.Set_UTM(TPuntoUTM(Este, Norte, 31, 'T'));
        v.Centra_Coord_Escala(c, 1);
        v.Borra(ColorIG_White());
    }
    TCapaPolilineas& Capa(int id, uint32_t pluma, int estilo = 0, float metros = -1)
    {
        TCapaPolilineas& c = capas.Anyade_Capa_Id(id);
        c.atributos.color_linea = pluma;
        c.atributos.color_relleno = Segundo;
        c.atributos.estilo_linea = int16_t(estilo);
        c.atributos.ancho_metros = metros;
        c.clase_routing = id == 5;
        return c;
    }
    // The elements written at version 12 and read back into `celda`.
    void Celda(const std::vector<TElementoPrueba>& e)
    {
        TDibVect d;
        Llena_Celda(d, e, TRectDouble(-200, 200, 200, -200));
        TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        DString error;
        ASSERT_TRUE(d.Escribe(f, 1, &capas, 12, 12, error)) << error.c_str();
        int32_t n = 0;
        std::unique_ptr<char[]> p(f.Extrae_Datos(n));
        TFicheroULXdatos g(FITX_ULX_LECTURA | FITX_ULX_BINARIO, p.get(), n);
        ASSERT_TRUE(celda.Lee(g, 1, &capas, 12, 12)) << celda.Error().c_str();
    }
    void Pinta(int pasada, int modo = 3)
    {
        v.Push_Matriz(Matriz_Traslacion(vector2D(Este, Norte)), false, true);
        celda.Pinta(v, TRect(0, 0, 400, 400), TRectDouble(-200, 200, 200, -200), pasada, modo, 1, 0);
        v.Pop_Matriz();
    }
    // Pixels of the colour in a column across a horizontal line at y = 0.
    int Columna(uint32_t color, int x = 200)
    {
        int n = 0;
        for (int y = 150; y < 250; y++) n += Pixel(x, y) == TColorIG(color);
        return n;
    }
    int Oscuros()
    {
        return Cuenta([](TColorIG c) { return c.Rojo() + c.Verde() + c.Azul() < 200; });
    }

    TCapasPolilineasMain capas;
    TDibVect celda;
};

} // namespace

// Double roads: the outer line in pass 0 at the full width made odd, the inner one
// in pass 1 narrower in the second colour, the name over it; below 3 pixels one
// plain line of the second colour in both passes and no name. The widths are
// measured away from the name, which sits at the middle.
TEST_F(DibujoCelda, CarreterasDobles)
{
    const struct {
        int estilo;
        float metros;
        int exterior, interior;
        uint32_t color_exterior;
    } casos[] = {
        {Linea_Doble, 20, 19, 15, Pluma},
        {Linea_Doble_Gruesa, 20, 19, 11, Pluma},
        {Linea_Doble, 2, 1, 1, Segundo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "estilo " << c.estilo << " metros " << c.metros);
        capas.Vacia();
        Capa(5, Pluma, c.estilo, c.metros);
        Celda({{{{-150, 0}, {150, 0}}, 5, Tipo_Fast_Linea, "Ronda"}});
        v.Borra(ColorIG_White());
        Pinta(0);
        EXPECT_EQ(Columna(c.color_exterior, 60), c.exterior);
        v.Borra(ColorIG_White());
        Pinta(1);
        EXPECT_EQ(Columna(Segundo, 60), c.interior);
        EXPECT_EQ(Oscuros() > 0, c.metros > 10);
    }
}

// A one-way road 12 pixels wide gets its arrow once its run spans more than 20
// pixels, its name only beyond 70.
TEST_F(DibujoCelda, FlechaYNombre)
{
    Capa(5, Gris, 0, 12);
    const struct {
        double largo;
        const char* nombre;
        bool flecha, texto;
    } casos[] = {
        {15, "Calle Mayor", false, false},
        {25, "Calle Mayor", true, false},
        {150, "", true, false},
        {150, "Calle Mayor", true, true},
    };
    int solo_flecha = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.largo << " " << c.nombre);
        TElementoPrueba e{{{-c.largo / 2, 0}, {c.largo / 2, 0}}, 5, Tipo_Fast_Linea, c.nombre, 7, true};
        Celda({e});
        v.Borra(ColorIG_White());
        Pinta(1);
        const int oscuros = Oscuros();
        EXPECT_EQ(oscuros > 0, c.flecha);
        if (c.largo == 150 && !c.texto) solo_flecha = oscuros;
        if (c.texto) {
            EXPECT_GT(oscuros, solo_flecha + 20);
        }
    }
}

// The highlight draws a road red, and a red one blue, a pixel wide.
TEST_F(DibujoCelda, Resaltado)
{
    for (uint32_t color : {Gris, Rojo}) {
        capas.Vacia();
        Capa(5, color, 0, 12);
        Celda({{{{-150, 0}, {150, 0}}, 5}});
        v.Borra(ColorIG_White());
        v.Push_Matriz(Matriz_Traslacion(vector2D(Este, Norte)), false, true);
        celda.Pinta_Polilinea(v, 0, true, 0);
        v.Pop_Matriz();
        EXPECT_EQ(Columna(color == Rojo ? Azul : Rojo), 1);
    }
}

// Drawing mode 1 draws areas only; mode 2 fills an area only when its layer asks.
TEST_F(DibujoCelda, ModosDeDibujo)
{
    Capa(5, Gris, 0, 4);
    const struct {
        int modo, relleno;
        bool area, linea;
    } casos[] = {{3, 0, true, true}, {2, 0, false, true}, {2, 1, true, true}, {1, 0, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << c.modo << " relleno " << c.relleno);
        capas.Vacia();
        Capa(5, Gris, 0, 4);
        Capa(1, Azul).relleno_poligono = c.relleno;
        Celda({{{{-150, 100}, {-50, 100}, {-50, 150}, {-150, 150}, {-150, 100}}, 1, Tipo_Fast_Area},
               {{{-150, 0}, {150, 0}}, 5}});
        v.Borra(ColorIG_White());
        Pinta(0, c.modo);
        Pinta(1, c.modo);
        EXPECT_EQ(Pixel(100, 75) == TColorIG(Segundo), c.area);
        EXPECT_EQ(Columna(Gris) > 0, c.linea);
    }
}

// A point with a symbol on a layer that hides names shows only while the setting
// "ShowPOIs_on_Map" is on; its name is never drawn.
TEST_F(DibujoCelda, SimbolosSegunAjuste)
{
    setenv("ZARVOGPS_HOME", testing::TempDir().c_str(), 1);
    Crea_Config_Global();
    TDibIGyMask icono;
    DString error;
    ASSERT_TRUE(icono.Lee_Fichero(ZARVO_SOURCE_DIR "/tests/maps/vector/datos/bandera.bmp", error)) << error.c_str();
    TCapaPolilineas& c = Capa(1, Gris);
    c.atributos.icono = &icono;
    c.mostrar_nombres = 0;
    Celda({{{{0, 0}}, 1, Tipo_Fast_Punto, "Fuente"}});
    for (bool mostrar : {true, false}) {
        ConfigGPS->ShowPOIs_on_Map.Pon(mostrar);
        v.Borra(ColorIG_White());
        Pinta(1);
        EXPECT_EQ(No_Blancos() > 0, mostrar);
    }
    Destruye_Config_Global();
}

// In perspective a road's width follows the pixels a metre of each row: 10 m are
// 45 pixels at the near end (row 350) and 15 at the far one (row 50), each end
// capped by a disc of a third of its width.
TEST_F(DibujoCelda, Perspectiva)
{
    Capa(5, Gris, 0, 10);
    Celda({{{{0, -150}, {0, 150}}, 5}});
    v.proyectivo = 1;
    v.pixels_metro_arriba = 1;
    v.gradiente_pixels_metro = 0.01;
    Pinta(1);
    v.proyectivo = 0;
    auto fila = [this](int y) {
        int n = 0;
        for (int x = 0; x < 400; x++) n += Pixel(x, y) == TColorIG(Gris);
        return n;
    };
    EXPECT_NEAR(fila(350), 31, 2);
    EXPECT_NEAR(fila(50), 11, 2);
}
