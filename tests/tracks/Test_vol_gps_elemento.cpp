/*
 * Checks TVolGPS and its points as elements of the program: dropping waypoints and points on a
 * track, inserting and moving, field lists, context menu, drawing, signature state, nearest-point
 * search and saving. Each test builds its own track, mostly through Rellena, acts on it and reads
 * the result back from the points. Objects are made with new and handed over raw, so the answer of
 * Anyade_Elemento decides who owns them afterwards: true means the track took them, false leaves
 * them with the caller. The coordinate catalogue is loaded once, before the first test of the
 * suite.
 */
#include "base/Vector_comandas.h"
#include "coords/Catalogo_prueba.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Contenedor.h"
#include "data/Polilinea_coords.h"
#include "drawing/Colores_idc.h"
#include "drawing/Superficie_prueba.h"
#include "drawing/Vista_prueba.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

class TrackElemento : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Carga_Catalogo(); }

    // Points 100 m apart northwards from 45 N 6 E, one a minute.
    static void Rellena(TVolGPS& t, int n)
    {
        // The index becomes the minute of the hour, so n has to stay at 60 or below. One degree of
        // latitude counts as 111195 m: i = 2 gives 45 + 200 / 111195, about 45.0018.
        for (int i = 0; i < n; i++) {
            auto* p = new TPuntVol;
            p->Posicion = TPuntoCoord(6.0f, 45.0f + float(i) * 100.0f / 111195.0f);
            p->Hora = TTempsUTC(2024, 7, 3, 10, i, 0);
            t.Anyadir_Punto(p, -1, false);
        }
        // The extent is worked out once here, after the last point is in.
        t.Recalcula_Extension();
    }
    // A waypoint `este` metres east of 45 N 6 E.
    static TBaliza* Baliza(double este, float radio, const char* nombre)
    {
        auto* b = new TBaliza(nullptr);
        // A degree of longitude shrinks by cos 45 = 0.7071 at this latitude, to about 78626 m, so
        // 450 m east becomes 0.00572 degrees.
        b->coord = TPuntoCoord(float(6.0 + este / (111195.0 * 0.7071)), 45.0f);
        b->radio = radio;
        b->nombre = nombre;
        b->simbolo = "flag";
        return b;
    }
    static DString Marca(TVolGPS& t, int i)
    {
        DString nombre;
        t.Punto(i).Retorna_Nombre(nombre);
        return nombre;
    }
};

std::vector<int> Ids(const TCampos& c)
{
    std::vector<int> ids;
    for (int i = 0; i < c.Num(); i++) ids.push_back(c.Elem(i).id);
    return ids;
}

// Gives an empty list both when the group is absent and when it has no subfields. A caller that
// expects an empty list needs another check that the group exists.
std::vector<int> Subcampos(const TCampos& c, int grupo)
{
    const int i = c.Busca_Campo(grupo);
    return i >= 0 && c.Elem(i).Subcampos() ? Ids(*c.Elem(i).Subcampos()) : std::vector<int>{};
}

} // namespace

TEST_F(TrackElemento, UnaBalizaMarcaElPuntoCercanoDentroDeSuRadio)
{
    TVolGPS t(nullptr);
    Rellena(t, 5);
    DString error;
    // 450 m away with no radius of its own: beyond the 400 m reach.
    TBaliza* lejos = Baliza(450, 0, "Far");
    // Being droppable says nothing about distance: this waypoint is admitted here, yet adding it
    // below fails because it is too far away.
    EXPECT_TRUE(t.Admite_Soltar(lejos, true));
    EXPECT_FALSE(t.Admite_Soltar(lejos, false));
    EXPECT_FALSE(t.Anyade_Elemento(lejos, 0, error));
    // The refused drop must leave the point without even an empty container, and the waypoint is
    // still ours to change and offer again.
    EXPECT_EQ(t.Punto(0).Adjuntos, nullptr);
    // A radius of its own replaces the general reach: 450 m lies within 500.
    lejos->radio = 500;
    EXPECT_TRUE(t.Anyade_Elemento(lejos, 0, error)); // taken and deleted
    EXPECT_STREQ(Marca(t, 0).c_str(), "Far");
    EXPECT_TRUE(t.Esta_Modificado());

    // A set: the near waypoints mark points and leave it, the set is deleted.
    auto* cjto = new TBalizas(nullptr);
    cjto->Anyadir_Baliza(Baliza(100, 0, "Near"), -1, false);
    cjto->Anyadir_Baliza(Baliza(5000, 0, "Away"), -1, false);
    // Near is 100 m from point 0 and about 141 m from point 1, so point 0 gets the mark, and its
    // name replaces Far. Do not touch cjto after this call.
    EXPECT_TRUE(t.Anyade_Elemento(cjto, 0, error));
    EXPECT_STREQ(Marca(t, 0).c_str(), "Near");

    auto* nadie = new TBalizas(nullptr);
    nadie->Anyadir_Baliza(Baliza(5000, 0, "Away"), -1, false);
    // With no waypoint in reach the set comes back whole, still holding its one waypoint, and has
    // to be deleted here.
    EXPECT_FALSE(t.Anyade_Elemento(nadie, 0, error));
    EXPECT_EQ(nadie->Num_Balizas(), 1);
    delete nadie;
}

TEST_F(TrackElemento, UnPuntoSeInsertaPorSuHoraSoloConHorasValidas)
{
    TVolGPS t(nullptr);
    Rellena(t, 3);
    t.Sin_Hora = 0;
    DString error;
    auto* p = new TPuntVol;
    p->Posicion = TPuntoCoord(6.001f, 45.0f);
    // Half a minute after point 0 and half a minute before point 1, so its place by time is index
    // 1.
    p->Hora = TTempsUTC(2024, 7, 3, 10, 0, 30);
    t.Sin_Hora = 1;
    // The refusal must not consume p, since the same object is offered again below.
    EXPECT_FALSE(t.Anyade_Elemento(p, 0, error));
    t.Sin_Hora = 0;
    ASSERT_TRUE(t.Anyade_Elemento(p, 0, error));
    // Comparing addresses shows that the track keeps this very object, not a copy, which is why p
    // is not deleted here.
    EXPECT_EQ(&t.Punto(1), p);
    EXPECT_EQ(t.Num(), 4);
}

TEST_F(TrackElemento, InsertarMoverYPertenecer)
{
    TVolGPS t(nullptr);
    DString error;
    // An empty track inserts at 0 and answers false; later ones after the index.
    EXPECT_FALSE(t.Inserta_Punto(TPuntoCoord(6, 45), 7, -1, nullptr, error, 0));
    EXPECT_TRUE(t.Inserta_Punto(TPuntoCoord(6, 45.01f), 0, -1, nullptr, error, 0));
    EXPECT_TRUE(t.Inserta_Punto(TPuntoCoord(6, 45.005f), 0, -1, nullptr, error, 0));
    ASSERT_EQ(t.Num(), 3);
    // Both later insertions went after index 0, so the last one, 45.005, pushed 45.01 from index 1
    // to index 2.
    EXPECT_FLOAT_EQ(t.Punto(1).Posicion.latitud, 45.005f);
    t.Mueve_a(TPuntoCoord(6, 45.02f), 2);
    TPuntoCoord norte;
    t.Extension.Esquina_NE(norte);
    // Moving the point must widen the extent by itself. The old corner at 45.01 would miss by 0.01
    // degrees, far over the tolerance.
    EXPECT_NEAR(norte.latitud, 45.02, 1e-4);

    t.Punto(1).Pon_Icono("/x/flag.bmp", "Flag");
    // Tramo() has to come before the direct use of Datos_Tramo on the next line, which would
    // otherwise be null.
    t.Punto(2).Tramo().Adjuntos = new TContenedor(&t.Punto(2));
    TFitxCont& del_tramo = t.Punto(2).Datos_Tramo->Adjuntos->Anyadir_Fitx("/x/a.jpg", 0, "");
    TVolGPS otro(nullptr);
    Rellena(otro, 1);
    EXPECT_TRUE(t.Contiene(&t));
    EXPECT_TRUE(t.Contiene(&t.Punto(0)));
    EXPECT_TRUE(t.Contiene(&t.Punto(1).Adjuntos->Elem(0)));
    EXPECT_TRUE(t.Contiene(&del_tramo));
    // This point has the same coordinates as point 0 of t, so belonging goes by identity and not
    // by position.
    EXPECT_FALSE(t.Contiene(&otro.Punto(0)));

    // Children: the points with attachments; the marker is not a child of its point.
    EXPECT_EQ(t.Num_Hijos(), 1);
    EXPECT_EQ(t.Punto(1).Num_Hijos(), 0);
    // An unnamed segment gives an empty string, while an index past the last point gives null;
    // callers must tell the two apart.
    EXPECT_STREQ(t.Nombre_Tramo_Punto(2), "");
    EXPECT_EQ(t.Nombre_Tramo_Punto(3), nullptr);
}

TEST_F(TrackElemento, GruposDeCamposSegunElTrack)
{
    TVolGPS t(nullptr);
    TCampos c;
    t.Retorna_Campos(c);
    EXPECT_EQ(Ids(c), (std::vector<int>{188, 189, 190, 191, 192, 193, 195, 194, 196, 154, 140, 197}));
    EXPECT_EQ(Subcampos(c, 188), (std::vector<int>{100, 101, 106, 102, 173, 113, 185}));
    EXPECT_EQ(Subcampos(c, 191), (std::vector<int>{160, 172, 169, 175, 149, 170}));
    EXPECT_EQ(Subcampos(c, 194), (std::vector<int>{127, 126, 165}));
    EXPECT_EQ(Subcampos(c, 140), std::vector<int>{});

    // The file name, segment colour and two point fields are set together, then the groups are
    // read again. Against the empty track, 188 gains 184, 191 loses 169 and 175, and 194 gains 180
    // and 181.
    t.fichero = "book.mdb|3";
    Rellena(t, 1);
    t.Punto(0).Tramo().Color = 0x00FF00;
    t.Campos_Punto.Anyadir_Campo_IGC(94, 3);
    t.Campos_Punto.Anyadir_Campo_IGC(56, 3);
    TCampos d;
    t.Retorna_Campos(d);
    EXPECT_EQ(Subcampos(d, 188), (std::vector<int>{100, 184, 101, 106, 102, 173, 113, 185}));
    EXPECT_EQ(Subcampos(d, 191), (std::vector<int>{160, 172, 149, 170}));
    EXPECT_EQ(Subcampos(d, 194), (std::vector<int>{127, 126, 165, 180, 181}));
    EXPECT_EQ(Subcampos(d, 197), (std::vector<int>{178, 179, 174, 176, 177, 182, 183}));

    VectorP<TValCampo> estilos;
    // Field 175 still offers its values although group 191 no longer lists it for this track.
    ASSERT_TRUE(t.Retorna_Valores_Campo(nullptr, 175, estilos));
    EXPECT_EQ(estilos.Num(), 13);
    EXPECT_EQ(estilos.Elem(3).Entero(), 3);
}

TEST_F(TrackElemento, MenuConLosAdjuntosDelPunto)
{
    TVolGPS t(nullptr);
    Rellena(t, 3);
    auto* adjuntos = new TContenedor(&t.Punto(1));
    adjuntos->Anyadir_Fitx("/data/uno.jpg", 0, "");
    adjuntos->Anyadir_Fitx("/data/dos.mp3", 0, "");
    t.Punto(1).Adjuntos = adjuntos;
    // Finds the attachments submenu by its first command, 150, checking that it is not empty
    // before reading that entry. The result points into the menu passed in, so that menu must
    // outlive it.
    auto submenu = [](const TVectorComandas& m) -> const TVectorComandas* {
        for (int i = 0; i < m.Num(); i++)
            if (m.Elem(i).Submenu && m.Elem(i).Submenu->Num() > 0 && m.Elem(i).Submenu->Elem(0).Comanda == 150)
                return m.Elem(i).Submenu;
        return nullptr;
    };
    TVectorComandas m;
    ASSERT_TRUE(t.Menu_Contextual(m, 0, 1));
    EXPECT_EQ(m.Comanda_Defecto(), 751);
    const TVectorComandas* sub = submenu(m);
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->Num(), 2);
    EXPECT_STREQ(sub->Elem(0).Parametro.c_str(), "/data/uno.jpg");
    EXPECT_STREQ(sub->Elem(1).Parametro.c_str(), "/data/dos.mp3");

    // A point without attachments shows none; the tree's menu adds 786 and 123.
    TVectorComandas sin;
    // Point 0 is asked for here, so the files attached to point 1 must not show up.
    t.Menu_Contextual(sin, 2, 0);
    EXPECT_EQ(submenu(sin), nullptr);
    EXPECT_GE(sin.Busca_Comanda(786), 0);
    EXPECT_GE(sin.Busca_Comanda(123), 0);
    EXPECT_LT(sin.Busca_Comanda(711), 0);
}

TEST_F(TrackElemento, ResalteSoloPorDebajoDeDiezMilPuntos)
{
    // The two counts sit on either side of the limit: 9999 points still get the highlight, 10000
    // do not.
    for (int n : {9999, 10000}) {
        IDC_ZarvoGPS v;
        TImagenIG imagen;
        ASSERT_TRUE(imagen.Crea(400, 400, -1));
        v.SetHDC(imagen.Retorna_HDC());
        Prepara_Vista_UTM(v, 32);
        TVolGPS t(nullptr);
        for (int i = 0; i < n; i++) {
            auto* p = new TPuntVol;
            // All the points share the position on which the view is centred, so the drawing falls
            // on the middle pixel, 200, 200, of the 400 x 400 image.
            p->Posicion = TPuntoCoord(6.0f, 45.0f);
            t.Anyadir_Punto(p, -1, false);
        }
        v.Centra_Coord_Escala(TPuntoCoord(6.0f, 45.0f), 1.0);
        v.Borra(TColorIG(0xFFFFFF));
        t.Pinta(v, 2, 0, 0, nullptr);
        const bool negro = Superficie::Pixel_De(imagen, 200, 200) == TColorIG(0);
        EXPECT_EQ(negro, n < 10000) << n;
        // The image is declared after the view and so destroyed before it; the view has to let go
        // of the image's device context first.
        v.SetHDC(nullptr);
    }
}

TEST_F(TrackElemento, FirmaAnuladaSegunElModo)
{
    TVolGPS t(nullptr);
    t.Texto_G = "G1";
    t.Registro_A = "AXQM\r\n";
    t.Firmado_IGC = t.Firma_Propia_IGC = 1;
    EXPECT_TRUE(t.Anula_Seguridad(1));
    EXPECT_EQ(t.Estado_Seguridad(), 1); // signed again on the next save
    t.Firma_Propia_IGC = 0;
    t.Texto_Archivo_IGC = "AXYZ...";
    // With the own-signature flag cleared and the file's text held, the state is 2. The second
    // cancellation drops that text and Firmado_IGC, which brings the state to 0.
    EXPECT_EQ(t.Estado_Seguridad(), 2);
    EXPECT_TRUE(t.Anula_Seguridad(1));
    EXPECT_EQ(t.Estado_Seguridad(), 0);
    EXPECT_TRUE(t.Texto_Archivo_IGC.Es_Vacia());
    // The logger's record names the logger, signed or not: it stays.
    EXPECT_STREQ(t.Registro_A.c_str(), "AXQM\r\n");
    EXPECT_EQ(t.Firmado_IGC, 0);
}

TEST_F(TrackElemento, CamposDelPunto)
{
    TPuntVol p;
    TCampos c;
    p.Retorna_Campos(c);
    EXPECT_EQ(Ids(c), (std::vector<int>{24, 34, 35, 1, 2, 3, 4, 5, 6, 43, 44, 12, 36, 8, 9, 32, 33, 10, 11, 13, 14,
                                        15, 16, 38, 56, 94, 60, 97, 717}));
    // The time field cannot be edited while the point has no time; setting Hora opens it.
    EXPECT_FALSE(p.Campo_Editable(1));
    p.Hora = TTempsUTC(2024, 7, 3, 10, 20, 30);
    EXPECT_TRUE(p.Campo_Editable(1));

    struct Caso {
        const char* texto;
        int anyo, mes, dia, hora;
    };
    const Caso casos[] = {
        {"2023-05-06 11:12:13", 2023, 5, 6, 11}, // with the time of day
        {"2022-08-09", 2022, 8, 9, 10},          // the date alone keeps the time
        {"25/12/2021", 2021, 12, 25, 10},        // day first
        {"11/25/2021", 2021, 11, 25, 10},        // a month above 12 swaps
    };
    DString error;
    for (const Caso& k : casos) {
        // The time is reset for each case, so a date without a time must show hour 10 again and
        // not what the previous case left.
        p.Hora = TTempsUTC(2024, 7, 3, 10, 20, 30);
        // The number is 0 in all the cases, so the differing dates can come from the text alone.
        TValCampo v(0, k.texto, nullptr);
        ASSERT_TRUE(p.Asigna_Val_Campo(1, v, error));
        EXPECT_EQ(p.Hora.Anyo, k.anyo) << k.texto;
        EXPECT_EQ(p.Hora.Mes, k.mes) << k.texto;
        EXPECT_EQ(p.Hora.Dia, k.dia) << k.texto;
        EXPECT_EQ(p.Hora.Hora, k.hora) << k.texto;
    }

    TValCampo v;
    p.Satelites = -1;
    ASSERT_TRUE(p.Retorna_Val_Campo_Global(13, v, true, false));
    EXPECT_STREQ(v.texto.c_str(), "-");
    // An altitude this low is reported as -1000, not as stored.
    p.Altitud_GPS = -9000;
    ASSERT_TRUE(p.Retorna_Val_Campo_Global(43, v, true, false));
    EXPECT_EQ(v.valor, -1000);
    // A field neither the point nor a parent knows.
    EXPECT_FALSE(p.Retorna_Val_Campo_Global(3, v, true, false));
    // Unknown ids go to the extra values.
    ASSERT_TRUE(p.Asigna_Val_Campo(4000, TValCampo(7.5, "7.5", nullptr), error));
    ASSERT_NE(p.Extra_Campos(), nullptr);
}

TEST_F(TrackElemento, PuntoMasCercanoMiraTramosSoloSinPunto)
{
    TVolGPS t(nullptr);
    Rellena(t, 3);
    // Rellena leaves the distances unset, and the search reports the distance along the track from
    // them: 0, 100 and 200 m.
    for (int i = 0; i < 3; i++) t.Punto(i).Distancia = float(100 * i);
    auto* marca = new TBaliza(&t);
    marca->coord = t.Punto(0).Posicion;
    marca->indice_track = 0;
    t.Anyadir_Baliza(marca, -1, false);
    TProyeccion utm;
    ASSERT_TRUE(utm.Set_Nombre("UTM32N") && utm.Calcula());
    // 10 m east of the middle of the first leg: 51 m from either end.
    const TPuntoCoord cerca(float(6.0 + 10 / (111195.0 * 0.7071)), float(45.0 + 50 / 111195.0));
    // At 30 m neither end, 51 m away, is in reach, so the leg 10 m away answers with 50 m
    // travelled. At 60 m a vertex is in reach and the leg is passed over: the answer is vertex 1,
    // at 100 m.
    for (const auto& [radio, tramo, vertice] : {std::tuple{30.0, 0, -1}, std::tuple{60.0, -1, 1}}) {
        TDatosBuscaPolilinea d;
        d.proyeccion = &utm;
        d.opciones = Busca_Vertices | Busca_Segmentos_Sin_Vertice | Busca_Distancia_Recorrida;
        // The search takes the square of the radius: 30 m is given as 900.
        d.radio2 = radio * radio;
        ASSERT_TRUE(t.Punto_Mas_Cercano(0, cerca, d)) << radio;
        EXPECT_EQ(d.tramo, tramo) << radio;
        EXPECT_EQ(d.vertice_real, vertice) << radio;
        EXPECT_NEAR(d.distancia_recorrida, tramo == 0 ? 50 : 100, 1.5) << radio;
    }
    TDatosBuscaPolilinea lejos;
    lejos.proyeccion = &utm;
    lejos.opciones = Busca_Vertices;
    // This is a reach of 10 m, and legs are not asked for, so nothing is found.
    lejos.radio2 = 100;
    EXPECT_FALSE(t.Punto_Mas_Cercano(0, cerca, lejos));
}

TEST_F(TrackElemento, NoSeGuardaSobreUnaExportacion)
{
    TVolGPS t(nullptr);
    // The upper-case DXF shows that the extension is matched whatever its case.
    for (const auto& [nombre, guarda] : {std::pair{"a.shp", false}, {"a.DXF", false}, {"a.dgn", false},
                                          {"a.trk", true}, {"a.csv", true}}) {
        t.fichero = nombre;
        EXPECT_EQ(t.Admite_Guardar(), guarda) << nombre;
    }
    // The answer goes by the name passed in; the track's own file is still a.csv here.
    EXPECT_TRUE(t.Es_Formato_Exportacion(TStringNomFitx("x.dwg")));
    EXPECT_FALSE(t.Es_Formato_Exportacion(TStringNomFitx("x.trk")));
}

// Tracks the user opens take the basic colours in turn; a working track made in
// between (a buffer of points that no view shows) does not take one of them.
TEST_F(TrackElemento, UnTrackDeTrabajoNoGastaColor)
{
    // Two colours in turn: a working track that took one would give b a's colour.
    Pon_Colores_Basicos("000000,FF0000");
    // The order of these three declarations is the test itself: the working track has to be built
    // between the other two.
    const TVolGPS a(nullptr);
    const TVolGPS trabajo(nullptr, TVolGPS::TSinColor{});
    const TVolGPS b(nullptr);
    EXPECT_NE(uint32_t(a.Color), uint32_t(b.Color));
}
