// A landscape rebuilt from its lines: the triangles in the landscape's own form,
// and the failures that leave its triangles as they were (a fault in a line with
// its position, an abort, an old file, no plane); the relief layer's regeneration
// as the main window runs it.

#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Proyeccion.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Tin.h"
#include "terrain/Tin_construccion.h"

#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr float Lon = 2.0f, Lat = 42.5f;
// About 200 m east and north.
constexpr float Dlon = 0.0024f, Dlat = 0.0018f;

void Linea(Ttin& tin, int tipo, const std::vector<std::pair<int, int>>& esquinas, double altura)
{
    auto* l = new TPolilineaCoords(&tin);
    l->tipo = int8_t(tipo);
    for (auto [i, j] : esquinas) {
        l->puntos.Anyadir(new TPuntoCoord(Lon + i * Dlon, Lat + j * Dlat));
        l->Pon_Altitud(l->puntos.Num() - 1, altura);
    }
    l->Calcula_Extremos();
    tin.lineas.Inserta(l);
}

// Four ridges end to end around a square: one cell, two triangles.
void Cuadrado(Ttin& tin)
{
    Linea(tin, 1, {{0, 0}, {1, 0}}, 100);
    Linea(tin, 1, {{1, 0}, {1, 1}}, 100);
    Linea(tin, 1, {{1, 1}, {0, 1}}, 100);
    Linea(tin, 1, {{0, 1}, {0, 0}}, 100);
}

struct Plano {
    TProyeccion p;
    Plano()
    {
        p.Set_Tipo(0);
        const char zona[2] = {31, 'T'};
        p.Set_Zona_UTM(zona);
        p.Calcula();
    }
};

TEST(TinConstruccion, CuadradoDeCrestas)
{
    Ttin tin;
    Cuadrado(tin);
    tin.lineas_cambiadas = true;
    Plano plano;
    TCjtoContornos contornos;
    TCuentas_Tin cuentas;
    TMonitorProc monitor;
    Regenera_Tin(tin, plano.p, contornos, &monitor, &cuentas);
    EXPECT_EQ(cuentas.cruces, 4);
    EXPECT_EQ(cuentas.contornos, 1);
    EXPECT_EQ(cuentas.triangulos, 2);
    ASSERT_EQ(tin.triangulos.Num(), 2);
    EXPECT_EQ(cuentas.primer_triangulo, std::vector<int>{0});
    EXPECT_TRUE(tin.triangulado);
    EXPECT_FALSE(tin.lineas_cambiadas);
    EXPECT_DOUBLE_EQ(monitor.Porcentaje(), 100); // one step a cell
    for (int i = 0; i < 2; i++)
        for (int l = 0; l < 3; l++) {
            EXPECT_FLOAT_EQ(tin.triangulos.Elem(i).vertices[l].altitud, 100);
            EXPECT_EQ(tin.triangulos.Elem(i).vertices[l].zona, 31);
            EXPECT_NEAR(tin.triangulos.Elem(i).normales[l].z, 1, 1e-9);
        }
    EXPECT_DOUBLE_EQ(tin.Altura(TPuntoCoord(Lon + Dlon / 2, Lat + Dlat / 3), -9999), 100);
}

TEST(TinConstruccion, EnUnHiloDeTrabajo)
{
    // Nothing of the construction needs the user-interface thread's events.
    Ttin tin;
    Cuadrado(tin);
    Plano plano;
    TCjtoContornos contornos;
    std::thread hilo([&] { Regenera_Tin(tin, plano.p, contornos, nullptr); });
    hilo.join();
    EXPECT_EQ(tin.triangulos.Num(), 2);
}

TEST(TinConstruccion, FallosConservanLosTriangulos)
{
    Plano plano;
    auto previo = [](Ttin& tin) { tin.triangulos.Inserta(new TTriangulo); };
    {
        // A line crossing itself: the text, and the crossing as the error position.
        Ttin tin;
        Cuadrado(tin);
        Linea(tin, 1, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 100);
        previo(tin);
        TCjtoContornos contornos;
        try {
            Regenera_Tin(tin, plano.p, contornos, nullptr);
            FAIL() << "no error";
        } catch (const DString& e) {
            EXPECT_STREQ(e.c_str(), IdiomaRelieves.Texto(58));
        }
        EXPECT_TRUE(tin.error_mostrado);
        EXPECT_NEAR(tin.posicion_error.longitud, Lon + Dlon / 2, 2e-5);
        EXPECT_NEAR(tin.posicion_error.latitud, Lat + Dlat / 2, 2e-5);
        EXPECT_EQ(tin.triangulos.Num(), 1);
    }
    {
        // A cancelled monitor aborts with the stopper's text, no error position.
        Ttin tin;
        Cuadrado(tin);
        previo(tin);
        TCjtoContornos contornos;
        TMonitorProc monitor;
        monitor.Cancela();
        EXPECT_THROW(
            try { Regenera_Tin(tin, plano.p, contornos, &monitor); } catch (const DString& e) {
                EXPECT_STREQ(e.c_str(), "Regeneracion abortada tras pulsar ESC");
                throw;
            },
            DString);
        Stopper_Relieve().Reinicia();
        EXPECT_FALSE(tin.error_mostrado);
        EXPECT_EQ(tin.triangulos.Num(), 1);
    }
    {
        // An old file's landscape, or no plane: nothing happens.
        Ttin viejo;
        Cuadrado(viejo);
        viejo.formato_antiguo = true;
        TCjtoContornos contornos;
        Regenera_Tin(viejo, plano.p, contornos, nullptr);
        EXPECT_FALSE(viejo.triangulado);
        Ttin tin;
        Cuadrado(tin);
        TProyeccion ninguna;
        Regenera_Tin(tin, ninguna, contornos, nullptr);
        EXPECT_EQ(tin.triangulos.Num(), 0);
    }
}

TEST(TinConstruccion, RegeneracionDeLaCapa)
{
    Plano plano;
    TRelieve capa(nullptr);
    TInterfazRelieve& relieve = capa;
    Cuadrado(capa.Paisaje());
    capa.Paisaje().lineas.linea_sel = 2;
    ASSERT_TRUE(relieve.Regenerable());
    EXPECT_EQ(relieve.Linea_Seleccionada(), 2);
    // A whole run leaves the selected line selected.
    relieve.Regenera(plano.p, false);
    EXPECT_EQ(capa.Paisaje().triangulos.Num(), 2);
    EXPECT_EQ(capa.Paisaje().lineas.linea_sel, 2);
    EXPECT_EQ(capa.Paisaje().contornos.contornos.Num(), 1);
    // The window's Abort raises the flag: the stopper's text, the triangles kept,
    // the selection too.
    capa.Paisaje().lineas_cambiadas = true;
    std::atomic<bool>* parada = relieve.Parada_Regeneracion();
    ASSERT_NE(parada, nullptr);
    *parada = true;
    try {
        relieve.Regenera(plano.p, false);
        ADD_FAILURE() << "no abort";
    } catch (const DString& e) {
        EXPECT_STREQ(e.c_str(), "Regeneracion abortada tras pulsar ESC");
    }
    Stopper_Relieve().Reinicia();
    EXPECT_EQ(capa.Paisaje().triangulos.Num(), 2);
    EXPECT_TRUE(capa.Paisaje().lineas_cambiadas);
    EXPECT_EQ(capa.Paisaje().lineas.linea_sel, 2);
}

} // namespace
