// The track editor: a track edited as the one line of a polyline set (tool mode 17),
// each change of the line written into the track, and the track's end continued by
// another track.

#include "app/settings/Config.h"
#include "common/Proyecciones_prueba.h"
#include "common/Visor_sin_ventana.h"
#include "drawing/Vista_prueba.h"
#include "maps/vector/Edicion_track.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "maps/vector/Polilineas.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

namespace {

// A track along the equator, one point every 0.01 degree, a minute apart, at 100 m
// and more.
TVolGPS* Track(TElementoGPS* padre, int n, double lon0 = 0)
{
    auto* t = new TVolGPS(padre, TVolGPS::TSinColor{});
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol(t);
        p->Posicion = TPuntoCoord(float(lon0 + 0.01 * i), 0.0f);
        p->Hora = TTempsUTC(2026, 6, 1, 10, i, 0);
        p->Pon_Altitudes(100 + i);
        t->Anyadir_Punto(p, -1, false);
    }
    t->Recalculate();
    return t;
}

class EdicionTrack : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ConfigGPS) Crea_Config_Global();
        Instala_Mapas_Vectoriales();
        Grados();
        Prepara_Vista_UTM_Centrada(v.Vista, 0.01);
        track = Track(&v.Vuelos, 4);
        v.Vuelos.Anyadir(track, -1);
    }
    TPolilineaCoords& Linea() { return v.Poligonos_Editados->Polilinea(0); }

    TVisorSinVentana v;
    TVolGPS* track = nullptr;
};

} // namespace

TEST_F(EdicionTrack, TheLineMirrorsTheTrackFromTheVertexAndEndsWithIt)
{
    v.Empieza_Edicion_Track(track, 2);
    ASSERT_EQ(v.Track_Editado(), track);
    EXPECT_EQ(v.Modo_Raton, TVisor_ZarvoGPS::Modo_Edita_Track);
    ASSERT_NE(v.Poligonos_Editados, nullptr);
    ASSERT_EQ(v.Poligonos_Editados->Num_Polilineas(), 1);
    EXPECT_EQ(Linea().puntos.Num(), 4);
    EXPECT_EQ(v.Poligonos_Editados->punto_sel, 2);
    EXPECT_EQ(v.Seleccionado, track);
    EXPECT_NEAR(Linea().Altitud(3), 103, 1e-3);
    EXPECT_FALSE(track->Esta_Modificado());

    v.Acaba_Edicion_Track();
    EXPECT_EQ(v.Track_Editado(), nullptr);
    EXPECT_EQ(v.Poligonos_Editados, nullptr);
    EXPECT_EQ(track->Num(), 4);
}

TEST_F(EdicionTrack, EditsOfTheLineBecomeTheTracksPoints)
{
    v.Empieza_Edicion_Track(track, 0);
    // A vertex between the first two: a point without time at the line's altitude.
    TPolilineaCoords& l = Linea();
    l.puntos.Anyadir(new TPuntoCoord(0.005f, 0.001f), 1);
    l.Pon_Altitud(1, 250);
    l.Marca_Modificado();
    ASSERT_EQ(track->Num(), 5);
    EXPECT_TRUE(track->Esta_Modificado());
    EXPECT_TRUE(track->Punto(1).Hora.Es_Nulo());
    EXPECT_NEAR(track->Punto(1).Retorna_Altitud(), 250, 1e-3);
    // The fourth vertex moved and the last deleted: the kept points keep their time
    // and altitude.
    l.puntos.Elem(3) = TPuntoCoord(0.02f, 0.003f);
    l.puntos.Borra(4);
    l.Marca_Modificado();
    ASSERT_EQ(track->Num(), 4);
    EXPECT_EQ(track->Punto(0).Hora.Minuto, 0);
    EXPECT_EQ(track->Punto(2).Hora.Minuto, 1);
    EXPECT_NEAR(track->Punto(2).Retorna_Altitud(), 101, 1e-3);
    EXPECT_NEAR(track->Punto(3).Posicion.latitud, 0.003, 1e-6);
    EXPECT_TRUE(track->Punto(3).Hora.Es_Nulo());
}

TEST_F(EdicionTrack, ClosingTheEditedTrackEndsTheEditing)
{
    v.Empieza_Edicion_Track(track, 0);
    EXPECT_TRUE(v.Cierra_Elemento(track));
    EXPECT_EQ(v.Track_Editado(), nullptr);
    EXPECT_EQ(v.Poligonos_Editados, nullptr);
    EXPECT_FALSE(v.Vuelos.Hay_Vuelos());
}

TEST(EditTrack, AnotherTrackContinuesTheEndWithoutDoublingItsStartAndOnlyTheEditedIsReleased)
{
    TVolGPS* a = Track(nullptr, 3);
    TVolGPS* b = Track(nullptr, 3, 0.02);
    TEditTrack editor;
    editor.Inicia_Edicion(*a);
    editor.Anyade_Track(*b);
    EXPECT_EQ(a->Num(), 5);
    EXPECT_EQ(editor.Polilineas().Polilinea(0).puntos.Num(), 5);
    EXPECT_TRUE(a->Esta_Modificado());
    EXPECT_FALSE(editor.Suelta_Track(b));
    EXPECT_EQ(editor.Track(), a);
    EXPECT_TRUE(editor.Suelta_Track(a));
    EXPECT_EQ(editor.Track(), nullptr);
    delete a;
    delete b;
}
