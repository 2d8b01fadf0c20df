/*
 * Checks the 3-D camera's numbers: window scaling, heading, timed flight, light direction and
 * height exaggeration. Most tests set fields on a bare IDC_3D_Coords and compare the results with
 * values worked out by hand; the last one takes its camera from an opened scene. The camera clock
 * and ConfigGPS outlive a single test, so a test that changes them sets them again at its end.
 */
#include "Visor_prueba.h"

#include "app/settings/Config.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

// Seconds reported by Reloj_Prueba; time passes in the flight test only when this is assigned.
double reloj_prueba = 0;
double Reloj_Prueba()
{
    return reloj_prueba;
}

TEST(Camara, NormalizacionDeVentanaPorVista)
{
    // The window normalisation of the orthographic and the perspective view at 400 x 300.
    struct Caso {
        bool perspectiva;
        // Orthographic scales each axis by its own side, 2/400 and 2/300; perspective uses 2/300
        // for both and mirrors x.
        double nx, ny, nz;
    } casos[] = {{false, 0.005, 1.0 / 150, 0.00005}, {true, -1.0 / 150, 1.0 / 150, 1.0 / 150}};
    for (const Caso& c : casos) {
        IDC_3D_Coords camara;
        camara.Ancho = 400;
        camara.Alto = 300;
        camara.Perspectiva = c.perspectiva;
        camara.Matriz_Vista.Identidad();
        camara.Escala_Ventana();
        EXPECT_NEAR(camara.Matriz_Vista.m[0][0], c.nx, 1e-15);
        EXPECT_NEAR(camara.Matriz_Vista.m[1][1], c.ny, 1e-15);
        EXPECT_NEAR(camara.Matriz_Vista.m[2][2], c.nz, 1e-15);
    }
}

TEST(Camara, VistaInicialYDistancia)
{
    IDC_3D_Coords c;
    c.Vista_Inicial();
    EXPECT_DOUBLE_EQ(c.Cabeceo, -0.7853981633974483);
    EXPECT_DOUBLE_EQ(c.Zoom, 0.05);
    EXPECT_FALSE(c.Perspectiva);
    c.Alabeo = 0.3;
    c.Pon_Distancia(0.5);
    EXPECT_DOUBLE_EQ(c.Alabeo, 0.3);
    c.Pon_Distancia(2);
    EXPECT_DOUBLE_EQ(c.Alabeo, 0);
    EXPECT_TRUE(c.Siguiendo);
    EXPECT_FALSE(c.Perspectiva); // only follow mode and distance change
}

TEST(Camara, RumboTomaElCaminoCorto)
{
    IDC_3D_Coords c;
    c.Rumbo = 350 * Pi / 180;
    c.Sigue_Rumbo(10 * Pi / 180);
    // The turn is +20 degrees, not -340, and the heading is left at 370 rather than wrapped to 10.
    EXPECT_NEAR(c.Rumbo, 370 * Pi / 180, 1e-12);
}

TEST(Camara, VueloAceleraFrenaYLlega)
{
    IDC_3D_Coords::Pon_Reloj(Reloj_Prueba);
    reloj_prueba = 1000;
    IDC_3D_Coords c;
    c.Coord_Referencia = TPuntoCoord(6.5f, 45.5f);
    const TPuntoCoord destino(6.52f, 45.5f);
    const double s = c.Coord_Referencia.Distancia(destino, 1);
    c.Inicia_Vuelo(destino, 300);
    ASSERT_TRUE(c.En_Vuelo);
    // Half the distance is covered in the first 3.5 s: s/2 = a * 3.5² / 2, so a = s / 12.25 = 4s /
    // 49.
    EXPECT_NEAR(c.Aceleracion, 4 * s / 49, 1e-9);
    // Accelerating while more than 3.5 s are left: v = a t.
    for (int i = 1; i <= 34; ++i) {
        reloj_prueba = 1000 + 0.1 * i;
        c.Paso_Vuelo(destino);
    }
    EXPECT_NEAR(c.Velocidad, c.Aceleracion * 3.4, 1e-6);
    // Braking arrives near the target; a step after the end snaps to it.
    for (int i = 35; i <= 69; ++i) {
        reloj_prueba = 1000 + 0.1 * i;
        c.Paso_Vuelo(destino);
    }
    EXPECT_LT(c.Coord_Referencia.Distancia(destino, 1), 0.05 * s);
    // 7.5 s after the start, past the 7 s that both halves take.
    reloj_prueba = 1007.5;
    c.Paso_Vuelo(destino);
    EXPECT_FALSE(c.En_Vuelo);
    EXPECT_TRUE(c.Coord_Referencia.Igual(destino));
    EXPECT_DOUBLE_EQ(c.Distancia, 300);
    EXPECT_TRUE(c.Siguiendo);
    IDC_3D_Coords::Pon_Reloj(nullptr);
}

TEST(Camara, LuzFijaALaCamaraSinSol)
{
    ConfigGPS->Usar_Sol_3D = false;
    IDC_3D_Coords c;
    c.Rumbo = 0.4;
    c.Cabeceo = -0.3;
    c.Calcula_Luz();
    // Without the sun the light depends on the camera alone: heading negated less a quarter turn,
    // and pitch negated as elevation.
    const double a = -0.4 - Pi / 2, e = 0.3;
    EXPECT_NEAR(c.Luz.direccion.x, std::cos(a) * std::cos(e), 1e-12);
    EXPECT_NEAR(c.Luz.direccion.y, std::sin(a) * std::cos(e), 1e-12);
    EXPECT_NEAR(c.Luz.direccion.z, std::sin(e), 1e-12);
    ConfigGPS->Usar_Sol_3D = true;
}

TEST(Camara, ExageracionEscalaLaAlturaDelMundo)
{
    // A point 100 m above the reference point lies 100 x Z above it in eye space.
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    IDC_3D_Coords& c = e.visor.Camara();
    c.Vista_Inicial();
    c.Cabeceo = 0;
    auto altura_ojo = [&](double z) {
        ConfigGPS->Proporcion_Z = z;
        c.Actualiza();
        const vector3D p = c.Matriz_Vista.Transforma(vector3D(0, 0, 100));
        const vector3D o = c.Matriz_Vista.Transforma(vector3D(0, 0, 0));
        // Subtracting the transformed origin cancels the translation, leaving only the scaled
        // height.
        return (p - o).Modulo();
    };
    EXPECT_NEAR(altura_ojo(2.0), 2 * altura_ojo(1.0), 1e-9);
    ConfigGPS->Proporcion_Z = 1.0;
}

} // namespace
