/*
 * Checks the conversions between tracks and polylines and the joining of several tracks into one.
 * Tracks are built in memory with positions, altitudes and times that can be worked out from the
 * point's index, so the expected results can be told by hand. Une_Tracks takes a list and leaves
 * the result in its first element: tracks with times are sorted and joined by time, tracks without
 * them by their nearest ends. The flight state of a track, which the join by time also looks at,
 * has tests of its own.
 */
#include "base/Idioma_zarvogps.h"
#include "data/Polilinea_coords.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A track of n points eastwards from (lon, lat), one a minute from the time given
// (no time: a track without times), with altitudes.
std::unique_ptr<TVolGPS> Track(const char* nombre, int n, float lon, float lat, int hora = -1, int minuto = 0)
{
    // The altitude 1000 + i makes a track with times count as flight data, and Sin_Hora has to be
    // set by hand because the points are added directly. With hora 10 and minuto 2 the points fall
    // at 10:02, 10:03 and so on.
    auto t = std::make_unique<TVolGPS>(nullptr);
    t->fichero = nombre;
    for (int i = 0; i < n; i++) {
        auto* p = new TPuntVol(t.get());
        p->Posicion = TPuntoCoord(lon + 0.001f * i, lat);
        p->Pon_Altitudes(1000 + i);
        if (hora >= 0) p->Hora = TTempsUTC(2024, 6, 1, hora, 0, 0) + TDifTemps(60.0 * (minuto + i));
        t->Anyadir_Punto(p, -1, false);
    }
    t->Sin_Hora = hora < 0;
    return t;
}

std::unique_ptr<VectorP<TVolGPS>> Lista(std::initializer_list<TVolGPS*> tracks)
{
    // The callers release their tracks from unique_ptr before passing them, so from here on the
    // list is what holds them.
    auto v = std::make_unique<VectorP<TVolGPS>>(4, 4, true);
    for (TVolGPS* t : tracks) v->Inserta(t);
    return v;
}

} // namespace

TEST(ConversionesTracks, AtributosDeTrackYDeTramo)
{
    auto t = Track("/data/vuelos/sierra.trk", 12, 2, 41);
    t->Color = 0x0000FF;
    t->Ancho_Linea = 3;
    // Conectado 0 makes point 5 the start of a second segment, and Tramo gives that segment its
    // own colour and width. The 12 points so divide into 0 to 4 and 5 to 11.
    t->Punto(5).Conectado = 0;
    t->Punto(5).Tramo().Color = 0x00FF00;
    t->Punto(5).Tramo().Ancho_Linea = 7;
    TPolilineaCoords l;
    // Both ends are included, hence 5 points. The first segment has no data of its own, so the
    // style is the track's, and the name is the file's without folder or extension.
    Convierte_Tramo_Track_a_Polilinea(*t, l, 0, 4);
    EXPECT_EQ(l.puntos.Num(), 5);
    EXPECT_EQ(l.tipo, Polilinea_Linea);
    EXPECT_EQ(l.nombre, DString("sierra"));
    EXPECT_EQ(l.atributos->color_linea, 0x0000FFu);
    EXPECT_EQ(l.atributos->ancho_pixels, 3);

    // A segment's data with an empty comment gives an empty name.
    TPolilineaCoords s;
    // An end of -1 runs on to the last point: 5 to 11 makes 7. The segment's data takes precedence
    // over the track's, even where its name is empty.
    Convierte_Tramo_Track_a_Polilinea(*t, s, 5, -1);
    EXPECT_EQ(s.puntos.Num(), 7);
    EXPECT_TRUE(s.nombre.Es_Vacia());
    EXPECT_EQ(s.atributos->color_linea, 0x00FF00u);
    EXPECT_EQ(s.atributos->ancho_pixels, 7);

    // An alarm zone becomes a polygon with the track's fill.
    t->Tipo_Track_Ozi = 20;
    // The bit above the low byte does not reach the polyline: 0x103 arrives as 3.
    t->Estilo_Relleno_Ozi = 0x103;
    t->Color_Relleno_Ozi = 0x123456;
    TPolilineaCoords z;
    Copia_Atributos_Track_a_Polilinea(*t, 0, z);
    EXPECT_EQ(z.tipo, Polilinea_Poligono);
    EXPECT_EQ(z.atributos->estilo_relleno, 3);
    EXPECT_EQ(z.atributos->color_relleno, 0x123456u);
}

TEST(ConversionesTracks, PolilineaComoTramoNuevoOComoTrack)
{
    TPolilineaCoords l;
    l.nombre = "camino";
    l.Crea_Atributos();
    l.atributos->ancho_pixels = 0x10004;
    for (int i = 0; i < 3; i++) l.puntos.Nuevo() = TPuntoCoord(1 + 0.01f * i, 40);
    auto t = Track("base.trk", 2, 0, 40);
    // The track already has 2 points, so the polyline's 3 become points 2 to 4. Point 2 opens the
    // segment and carries its data; the later ones are merely connected.
    Anyade_Polilinea_a_Track(l, 0x00AA00u, *t, true, true);
    ASSERT_EQ(t->Num(), 5);
    const TPuntVol& p = t->Punto(2);
    EXPECT_EQ(p.Conectado, 0);
    ASSERT_NE(p.Datos_Tramo, nullptr);
    EXPECT_EQ(p.Datos_Tramo->Color, 0x00AA00u) << "the layer's colour fills a missing one";
    EXPECT_EQ(p.Datos_Tramo->Ancho_Linea, 4) << "the low 16 bits of the width";
    EXPECT_EQ(p.Datos_Tramo->Nombre, DString("camino"));
    EXPECT_EQ(t->Punto(3).Conectado, 1);
    EXPECT_EQ(t->Punto(3).Datos_Tramo, nullptr);
    EXPECT_TRUE(t->Tiene_Flag(Flag_Nuevo));

    // Without a new segment the track takes the polyline's style and name; no
    // colour becomes black.
    TVolGPS u(nullptr);
    Anyade_Polilinea_a_Track(l, std::nullopt, u, false, false);
    EXPECT_EQ(u.Num(), 3);
    EXPECT_EQ(u.fichero, DString("camino"));
    EXPECT_EQ(u.Color, 0u);
    // A whole track receives the width unmasked, whereas a segment received 4 from the same value.
    EXPECT_EQ(u.Ancho_Linea, 0x10004);
}

TEST(ConversionesTracks, UnionPorHoraEnOrdenYNombre)
{
    // Given in the wrong order; b ends 10 minutes before a... a starts after b.
    auto lista = Lista({Track("/v/b.igc", 3, 2.1f, 41, 11).release(), Track("/v/a.igc", 4, 2, 41, 10).release()});
    // Element 1 is a.igc, the earlier track, which sorting moves to element 0. The signed text is
    // put there so that the joined track would still have it if the join did not clear it.
    lista->Elem(1).Texto_Archivo_IGC = "AXXX foreign logger file";
    lista->Elem(1).Firmado_IGC = 1;
    DString error;
    ASSERT_TRUE(Une_Tracks(*lista, error)) << error.c_str();
    TVolGPS& u = lista->Elem(0);
    EXPECT_EQ(u.fichero, DString("/v/a_unified.igc"));
    ASSERT_EQ(u.Num(), 7);
    for (int i = 1; i < u.Num(); i++) EXPECT_TRUE(u.Punto(i - 1).Hora < u.Punto(i).Hora) << i;
    // The earlier track has 4 points, 0 to 3, so point 4 is the first one of b.igc.
    EXPECT_EQ(u.Punto(4).Conectado, 0) << "the second track starts a segment";
    EXPECT_TRUE(u.Texto_Archivo_IGC.Es_Vacia()) << "a join drops the kept foreign-signed file";
    EXPECT_EQ(u.Firmado_IGC, 0);
    EXPECT_TRUE(u.Tiene_Flag(Flag_Nuevo));
    EXPECT_EQ(lista->Elem(1).fichero, DString("/v/b.igc")) << "the others stay";

    auto sin_ext = Lista({Track("log", 2, 0, 0, 8).release(), Track("otro", 2, 0, 0, 9).release()});
    ASSERT_TRUE(Une_Tracks(*sin_ext, error));
    EXPECT_EQ(sin_ext->Elem(0).fichero, DString("log_unified."));
}

TEST(ConversionesTracks, UnionPorHoraErroresYVuelo)
{
    DString error;
    auto uno = Lista({Track("a.trk", 3, 0, 0, 10).release()});
    EXPECT_FALSE(Une_Tracks(*uno, error));
    EXPECT_EQ(error, DString(IdiomaVuelos.Texto(243)));
    // Guards the comparison above, which two empty texts would also pass.
    EXPECT_FALSE(error.Es_Vacia());

    auto vacio = Lista({Track("a.trk", 3, 0, 0, 10).release(), Track("/x/nada.trk", 0, 0, 0).release()});
    EXPECT_FALSE(Une_Tracks(*vacio, error));
    EXPECT_EQ(error, DString("El tracks nada.trk no tiene puntos. Este track no puede unirse."));

    // One second of overlap: the earlier track is named first, the list stays sorted.
    auto tarde = Track("tarde.trk", 3, 0, 0, 10, 2);
    // The late track would start at 10:02:00, just when the other ends. One second less makes it
    // start at 10:01:59, inside the other.
    for (int i = 0; i < 3; i++) tarde->Punto(i).Hora = tarde->Punto(i).Hora + TDifTemps(-1);
    auto solapan = Lista({tarde.release(), Track("pronto.trk", 3, 0, 0, 10).release()});
    EXPECT_FALSE(Une_Tracks(*solapan, error));
    EXPECT_EQ(error, DString("The tracks pronto.trk and tarde.trk overlap in time and cannot be joined."));
    // The list was passed in the wrong order, so the sort has taken place although the join was
    // refused.
    EXPECT_EQ(solapan->Elem(0).fichero, DString("pronto.trk"));
}

// The state is 0 without flight data, 2 with flight data that is not marked, and 1 once it is
// marked.
TEST(ConversionesTracks, EstadoDeVuelo)
{
    // Flight data needs times and some altitude; the mark tells 1 from 2.
    auto sin_horas = Track("a.trk", 3, 0, 0);
    EXPECT_EQ(sin_horas->Estado_Vuelo(), 0);
    auto sin_altitudes = Track("b.trk", 3, 0, 0, 10);
    for (int i = 0; i < 3; i++) sin_altitudes->Punto(i).Pon_Altitudes(Altitud_Ausente);
    EXPECT_EQ(sin_altitudes->Estado_Vuelo(), 0);
    // One barometric altitude on a single point is enough to turn the track into flight data.
    sin_altitudes->Punto(1).Altitud_Baro = 850;
    EXPECT_EQ(sin_altitudes->Estado_Vuelo(), 2);
    auto vuelo = Track("c.igc", 3, 0, 0, 10);
    EXPECT_EQ(vuelo->Estado_Vuelo(), 2);
    vuelo->Marca_Vuelo();
    EXPECT_EQ(vuelo->Estado_Vuelo(), 1);
    vuelo->Sin_Hora = 1;
    EXPECT_EQ(vuelo->Estado_Vuelo(), 0) << "the mark alone is no flight data";
}

namespace {

// A track whose flight state says a marked flight.
class TVueloPrueba : public TVolGPS {
public:
    TVueloPrueba() : TVolGPS(nullptr) {}
    int Estado_Vuelo() const override { return 1; }
};

} // namespace

TEST(ConversionesTracks, VueloSiLosHuecosNoPasanDe600s)
{
    // The limit itself still counts as the same flight: the second track starts 600 s after the
    // end of the first and the result is marked, while at 601 s it is not.
    for (int hueco : {600, 601}) {
        auto lista = Lista({new TVueloPrueba, new TVueloPrueba});
        for (int k = 0; k < 2; k++) {
            auto modelo = Track("v.igc", 3, 0, 0, 10);
            lista->Elem(k).fichero = "v.igc";
            for (int i = 0; i < 3; i++) {
                // Copied with the new track as its owner, because modelo goes away at the end of
                // each turn.
                auto* p = new TPuntVol(&lista->Elem(k), modelo->Punto(i));
                if (k == 1) p->Hora = lista->Elem(0).Punto(2).Hora + TDifTemps(hueco + 60.0 * i);
                lista->Elem(k).Anyadir_Punto(p, -1, false);
            }
        }
        DString error;
        ASSERT_TRUE(Une_Tracks(*lista, error)) << error.c_str();
        EXPECT_EQ(lista->Elem(0).Num(), 6);
        EXPECT_EQ(lista->Elem(0).Vuelo_Marcado, hueco == 600 ? 1 : 0) << hueco;
    }
}

TEST(ConversionesTracks, UnionPorExtremosSinHoras)
{
    // The base runs east from (0, 0); one candidate ends where the base ends and is
    // appended reversed; of two candidates at equal distance the earlier goes first.
    auto base = Track("base.trk", 3, 0, 0);
    auto fin = std::make_unique<TVolGPS>(nullptr);
    for (float lon : {0.010f, 0.005f, 0.002f}) {
        auto* p = new TPuntVol(fin.get());
        p->Posicion = TPuntoCoord(lon, 0.01f);
        fin->Anyadir_Punto(p, -1, false);
    }
    // The last point is placed exactly on the base's end, so the distance there is zero and that
    // pair of ends wins over the others.
    fin->Punto(2).Posicion = base->Punto(2).Posicion;
    fin->Sin_Hora = 1;
    auto lista = Lista({base.release(), fin.release()});
    DString error;
    ASSERT_TRUE(Une_Tracks(*lista, error));
    TVolGPS& u = lista->Elem(0);
    ASSERT_EQ(u.Num(), 6);
    EXPECT_EQ(u.Punto(3).Posicion.longitud, u.Punto(2).Posicion.longitud);
    // Reversed, the candidate runs 0.002, 0.005, 0.010, so its former first point closes the
    // joined track.
    EXPECT_EQ(u.Punto(5).Posicion.longitud, 0.010f);
    EXPECT_EQ(u.fichero, DString("base_unified.trk"));

    // North and south candidates as far from the base's end: the first listed
    // (north) joins that end, the south one then the base's start, reversed.
    auto b2 = Track("b.trk", 2, 0, 0);
    auto norte = Track("n.trk", 1, 0.001f, 0.005f);
    auto sur = Track("s.trk", 1, 0.001f, -0.005f);
    for (auto [t, lat] : {std::pair{norte.get(), 0.006f}, {sur.get(), -0.006f}}) {
        auto* p = new TPuntVol(t);
        p->Posicion = TPuntoCoord(0.001f, lat);
        t->Anyadir_Punto(p, -1, false);
    }
    auto lista2 = Lista({b2.release(), norte.release(), sur.release()});
    ASSERT_TRUE(Une_Tracks(*lista2, error));
    TVolGPS& v = lista2->Elem(0);
    ASSERT_EQ(v.Num(), 6);
    // South reversed, the two base points on the equator, then north as it was.
    const float latitudes[] = {-0.006f, -0.005f, 0, 0, 0.005f, 0.006f};
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(v.Punto(i).Posicion.latitud, latitudes[i]) << i;
}

TEST(ConversionesTracks, UnionPorParDeExtremos)
{
    // Each pairing of ends and where the other's points go.
    struct Caso {
        int emparejamiento;
        float primero, ultimo;
    } casos[] = {{0, 1.002f, 0.002f}, {1, 1.0f, 0.002f}, {2, 0.0f, 1.0f}, {3, 0.0f, 1.002f}};
    for (const Caso& c : casos) {
        auto base = Track("b.trk", 3, 0, 0);
        auto otro = Track("o.trk", 3, 1, 0);
        Une_Track_por_Extremos(*base, *otro, c.emparejamiento);
        ASSERT_EQ(base->Num(), 6);
        EXPECT_FLOAT_EQ(base->Punto(0).Posicion.longitud, c.primero) << c.emparejamiento;
        EXPECT_FLOAT_EQ(base->Punto(5).Posicion.longitud, c.ultimo) << c.emparejamiento;
    }
    auto base = Track("b.trk", 3, 0, 0);
    // A pairing outside 0 to 3 adds nothing, and the base keeps its 3 points.
    Une_Track_por_Extremos(*base, *Track("o.trk", 3, 1, 0), 4);
    EXPECT_EQ(base->Num(), 3);
}
