// The terrain of the 3-D view: texture sizes, the chain's layout, the interpolation
// of a layer and the chain's altitude, the hand-over of a regenerated copy, the
// ground altitudes of tracks and the sky colour by height.

#include "Visor_prueba.h"

#include "app/settings/Config.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "drawing/Dib_ig.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"
#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Textura_coords.h"
#include "view3d/Thread_modelo3d.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>

namespace {

TEST(Terreno, TamanyoDeTexturaDeMapa)
{
    struct Caso {
        int deseado, limite, lado;
    };
    for (const Caso& c : {Caso{300, 2048, 512}, Caso{512, 2048, 1024}, Caso{5000, 2048, 2048},
                          Caso{2048, 2048, 2048}, Caso{10, 32, 32}, Caso{10, 2048, 64}, Caso{0, 1024, 64}})
        EXPECT_EQ(Tamanyo_Textura_Mapa(c.deseado, c.limite), c.lado) << c.deseado << " of " << c.limite;
}

TEST(Terreno, ParametrosDeLaCadena)
{
    // 30 m grids, 1000 triangles, 100 km: seven layers of 7 nodes; without grids the
    // spacing starts at 100 m; one layer ("Use_2004__3D_System" 1) covers the
    // extension.
    Instala_Terrenos();
    TDocumentoPrueba documento;
    TProyeccion mundo;
    ASSERT_TRUE(mundo.Set_Nombre("NUTM32"));
    TQuadsCapaTotal cadena(&mundo);
    TParamsCapas3D p;
    const TPuntoCoord centro(6.1f, 45.07f);
    ConfigGPS->Use_2004__3D_System = 2;
    cadena.Calcula_Parametros(centro, documento, nullptr, p, 0);
    EXPECT_DOUBLE_EQ(p.dx, 100);
    documento.Relieves->Anyade(Relieve_Plano(30, 200, 500));
    ASSERT_EQ(documento.Relieves->Num(), 1);
    EXPECT_NEAR(dynamic_cast<TRelieves&>(*documento.Relieves).Resolucion_Minima(), 30, 0.5);
    cadena.Calcula_Parametros(centro, documento, nullptr, p, 0);
    EXPECT_EQ(p.capas, 7);
    EXPECT_EQ(p.n, 7);
    EXPECT_NEAR(p.dx, 30, 0.5);
    EXPECT_EQ(p.ratio, 3);
    ConfigGPS->Use_2004__3D_System = 1;
    cadena.Calcula_Parametros(centro, documento, nullptr, p, 50000);
    EXPECT_EQ(p.capas, 1);
    EXPECT_GE(p.dx * (p.n - 1), 0.9 * 100000 * (p.n - 1) / std::sqrt(1000.0));
    ConfigGPS->Use_2004__3D_System = 2;
}

// A layer of n x n nodes of spacing 10 about the origin with z = x + 2 y + 100.
void Capa_Plano(TQuadsCapa& c, int n, double paso = 10, vector2D centro = {0, 0})
{
    c.Fija_Rejilla(centro, paso, paso, n);
    c.nodos.clear();
    for (int f = 0; f < n; ++f)
        for (int k = 0; k < n; ++k) {
            TQuadCap q;
            const vector2D p = c.Celda_a_XY(k, f);
            q.altura = float(p.x + 2 * p.y + 100);
            c.nodos.push_back(q);
        }
    c.valido = true;
}

TEST(Terreno, InterpolacionYAlturaDeLaCadena)
{
    TProyeccion mundo;
    ASSERT_TRUE(mundo.Set_Nombre("NUTM32"));
    TQuadsCapa cabeza(nullptr, &mundo);
    Capa_Plano(cabeza, 7);
    vector3D n;
    EXPECT_EQ(cabeza.extension.left, -30);
    EXPECT_EQ(cabeza.interior.right, 15);
    EXPECT_EQ(cabeza.nombre, DString("10.0-7"));
    for (int modo : {0, 3}) {
        EXPECT_NEAR(cabeza.Interpola(3.5, -7.25, n, -1, modo), 3.5 - 14.5 + 100, 1e-4) << modo;
        // The last column and row belong to no cell.
        EXPECT_EQ(cabeza.Interpola(30, 0, n, -1, modo), -1) << modo;
        EXPECT_EQ(cabeza.Interpola(0, 30, n, -1, modo), -1) << modo;
        EXPECT_EQ(cabeza.Interpola(-31, 0, n, -1, modo), -1) << modo;
    }
    // Mode 3 takes the higher diagonal plane of a cell that is not planar.
    cabeza.nodos[size_t(3 * 7 + 3)].altura += 8;
    // At (2.5, 2.5) of the cell (0 ... 10)²: the plane's 107.5 plus 0.75² of the
    // raised corner; the triangle of the raised corner, (0, 0), (10, 0), (10, 10), is
    // the higher plane: 108 + 0.25 · 2 + 0.25 · 20.
    const double bilineal = cabeza.Interpola(2.5, 2.5, n, -1, 0), alto = cabeza.Interpola(2.5, 2.5, n, -1, 3);
    EXPECT_NEAR(bilineal, 107.5 + 8 * 0.5625, 1e-4);
    EXPECT_NEAR(alto, 113.5, 1e-4);

    // A finer daughter over the middle answers where it lies, the head elsewhere, the
    // default outside both.
    auto hija = std::make_unique<TQuadsCapa>(&cabeza, &mundo);
    Capa_Plano(*hija, 5, 2);
    for (TQuadCap& q : hija->nodos) q.altura += 50;
    cabeza.hija_propia = std::move(hija);
    cabeza.hija = cabeza.hija_propia.get();
    vector3D centro;
    ASSERT_TRUE(mundo.Coord_a_Proy(TPuntoCoord(9, 45), centro, -1));
    TPuntoCoord dentro, fuera_hija, fuera;
    auto Coord = [&](double x, double y, TPuntoCoord& c) {
        ASSERT_TRUE(mundo.Proy_a_Coord(vector3D(x, y, 0), c, -1));
    };
    // Shift both layers to the projected point of a real position.
    for (TQuadsCapa* c : {&cabeza, cabeza.hija}) {
        c->extension = TRectDouble(c->extension.left + centro.x, c->extension.right + centro.x,
                                   c->extension.top + centro.y, c->extension.bottom + centro.y);
    }
    Coord(centro.x + 1, centro.y + 1, dentro);
    Coord(centro.x + 20, centro.y, fuera_hija);
    Coord(centro.x + 100, centro.y, fuera);
    // The positions are single floats: the plane's value where they really lie.
    auto Plano = [&](const TPuntoCoord& c, double extra) {
        vector3D p;
        EXPECT_TRUE(mundo.Coord_a_Proy(c, p, -1));
        return (p.x - centro.x) + 2 * (p.y - centro.y) + 100 + extra;
    };
    EXPECT_NEAR(cabeza.Altura(dentro, -9999), Plano(dentro, 50), 1e-3);
    EXPECT_NEAR(cabeza.Altura(fuera_hija, -9999), Plano(fuera_hija, 0), 1e-3);
    EXPECT_EQ(cabeza.Altura(fuera, -9999), -9999);
}

TEST(Terreno, UnaCopiaPendienteBloqueaLaOrden)
{
    // A second order for a layer whose copy still waits reports and builds nothing;
    // a copy being built is not adopted.
    TDocumentoPrueba documento;
    TProyeccion mundo;
    ASSERT_TRUE(mundo.Set_Nombre("NUTM32"));
    TQuadsCapa cabeza(nullptr, &mundo);
    Capa_Plano(cabeza, 7);
    DString informe;
    cabeza.callbacks->reporte = [&](const DString& t) { informe = t; };
    int avisos = 0;
    cabeza.callbacks->notifica = [&](int) { avisos++; };
    cabeza.capa_regen = std::make_unique<TQuadsCapa>(nullptr, &mundo);
    cabeza.capa_regen->construyendo = true;
    const auto t0 = std::chrono::steady_clock::now();
    cabeza.Orden_Regeneracion_Thread(vector2D(0, 0), documento, nullptr, nullptr, true);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(290));
    EXPECT_NE(std::string(informe.c_str()).find("CapaRegen existe"), std::string::npos) << informe.c_str();
    EXPECT_FALSE(cabeza.regenerada);
    EXPECT_EQ(avisos, 0);
    EXPECT_FALSE(Regeneracion_En_Curso());
    // The report keeps the last text only.
    cabeza.Reporta_Error("uno");
    cabeza.Reporta_Error("dos");
    EXPECT_EQ(cabeza.error_texto, DString("10.0-7 dos "));

    IDCOpenGL gl;
    cabeza.Valida_CapaRegen(gl);
    EXPECT_NE(std::string(informe.c_str()).find("capa bloqueada"), std::string::npos);
    EXPECT_TRUE(cabeza.capa_regen);
}

// The scene over a flat 500 m grid of 30 m cells, its chain of layers made (the
// terrain makers installed before the scene's document is made).
bool Abre_Plano_500(TEscenaPrueba& e)
{
    e.documento.Relieves->Anyade(Relieve_Plano(30, 300, 500));
    return e.Abre() && e.visor.Modelo().Cadena().valido;
}

TEST(Terreno, RegeneracionEnElHiloYAdopcion)
{
    // The chain over a flat 500 m grid: an order in the thread builds the copy, the
    // next paint adopts it (the old nodes freed only then), and the tracks get their
    // ground altitude on the interface thread only while they are in the document.
    Instala_Terrenos();
    TEscenaPrueba e;
    ASSERT_TRUE(Abre_Plano_500(e));
    TQuadsCapaTotal& cadena = e.visor.Modelo().Cadena();
    TQuadsCapa* ultima = cadena.Ultima_Capa();
    EXPECT_NEAR(e.visor.Modelo().Altura(TPuntoCoord(6.5f, 45.5f), -1), 500, 1e-3);
    auto* track = new TVolGPS(nullptr);
    for (int i = 0; i < 3; ++i) {
        auto* p = new TPuntVol(track);
        p->Posicion = TPuntoCoord(float(6.5 + 0.001 * i), 45.5f);
        p->Altitud_GPS = 800;
        track->Anyadir_Punto(p, -1, false);
    }
    e.documento.Vuelos.Anyadir(track, -1);
    int avisos = 0;
    cadena.callbacks->notifica = [&](int codigo) { avisos += codigo == 1; };
    const vector2D centro((ultima->extension.left + ultima->extension.right) / 2 + 3 * ultima->dx,
                          (ultima->extension.top + ultima->extension.bottom) / 2);
    const double izquierda = ultima->extension.left;
    TThreadModelo3D hilo;
    hilo.Empieza(ultima, centro, &e.documento);
    for (int i = 0; i < 1000 && (hilo.Ocupado() || !cadena.regenerada); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(cadena.regenerada);
    EXPECT_EQ(avisos, 1);
    ASSERT_TRUE(ultima->capa_regen);
    EXPECT_EQ(ultima->extension.left, izquierda);
    EXPECT_EQ(track->Punto(0).Altitud_Suelo, -1.0f);
    e.visor.Repintate(false, false);
    EXPECT_FALSE(ultima->capa_regen);
    EXPECT_FALSE(cadena.regenerada);
    EXPECT_NEAR(ultima->extension.left, izquierda + 3 * ultima->dx, 1e-6);
    EXPECT_TRUE(cadena.Escribe_Alturas_Tracks(e.documento));
    EXPECT_NEAR(track->Punto(0).Altitud_Suelo, 500, 1e-3);
    // Computed for a track closed before they arrive: nothing is written.
    cadena.Calcula_Alturas_Tracks(e.documento);
    e.documento.Vuelos.Vuelos.Borra(0);
    EXPECT_FALSE(cadena.Escribe_Alturas_Tracks(e.documento));
    hilo.Acabate();
}

TEST(Terreno, PosicionesEnElGloboYExageracion)
{
    // In the space view each node also sits on the globe at its altitude times the
    // exaggeration; a new exaggeration moves every layer's nodes (the daughters' too).
    struct TEspacio {
        TEspacio() { ConfigGPS->Space_3D_Enabled = true; }
        ~TEspacio()
        {
            ConfigGPS->Space_3D_Enabled = false;
            ConfigGPS->Proporcion_Z = 1.0;
        }
    } espacio;
    Instala_Terrenos();
    TEscenaPrueba e;
    ASSERT_TRUE(Abre_Plano_500(e));
    TQuadsCapaTotal& cadena = e.visor.Modelo().Cadena();
    const TQuadsCapa* capas[] = {&cadena, cadena.Ultima_Capa()};
    ASSERT_NE(capas[0], capas[1]);
    const double r = Lista_Datums().Datum(0).semieje_mayor;
    auto Altura_Globo = [&](const TQuadsCapa& c) { return c.nodos[c.nodos.size() / 2].globo.Modulo() - r; };
    for (const TQuadsCapa* c : capas) EXPECT_NEAR(Altura_Globo(*c), 500, 0.5);
    e.visor.Pon_Valor_Barra(1315, 3.0);
    for (const TQuadsCapa* c : capas) EXPECT_NEAR(Altura_Globo(*c), 1500, 0.5);
}

TEST(Terreno, TexturaGLUnaSolaVez)
{
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    TTexturaCoords t;
    DString error;
    EXPECT_FALSE(t.Crea_Textura_GL(e.visor.Camara(), error));
    EXPECT_EQ(error, DString("Crea_Textura_GL dib=NULL"));
    t.dib = std::make_unique<TDibIG>();
    ASSERT_TRUE(t.dib->Crea(64, 64, 24, 0, nullptr));
    EXPECT_TRUE(t.Crea_Textura_GL(e.visor.Camara(), error)) << error.c_str();
    EXPECT_TRUE(t.textura.Creada());
    EXPECT_FALSE(t.dib);
    EXPECT_FALSE(t.Crea_Textura_GL(e.visor.Camara(), error));
    EXPECT_EQ(error, DString("Crea_Textura_GL dib=NULL"));
}

TEST(Terreno, ColorDelCieloPorAltura)
{
    // The sky colour darkens by 20 % at 12 km and is black from 20 km.
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    e.visor.suelo = -19999;
    IDC_3D_Coords& c = e.visor.Camara();
    const TColorIG cielo(ConfigGPS->Color_Degradado_Abajo3.Valor());
    struct Caso {
        double altura;
        double factor;
    };
    for (const Caso& k : {Caso{0, 1}, Caso{12000, 0.8}, Caso{25000, 0}}) {
        c.Pon_Perspectiva();
        c.Cabeceo = std::numbers::pi / 2;
        c.Altitud_Referencia = 0;
        c.Pon_Distancia(std::max(k.altura, 100.0));
        ASSERT_TRUE(c.Actualiza());
        e.visor.Calcula_Color_Cielo();
        const TColorIG v = e.visor.Color_Limpiar();
        EXPECT_EQ(v.Rojo(), uint8_t(std::trunc(cielo.Rojo() * k.factor))) << k.altura;
        EXPECT_EQ(v.Verde(), uint8_t(std::trunc(cielo.Verde() * k.factor))) << k.altura;
        EXPECT_EQ(v.Azul(), uint8_t(std::trunc(cielo.Azul() * k.factor))) << k.altura;
    }
}

// The viewer that records where the simulator's shots hit and the sounds it plays.
class TVisorDisparos : public TVisor3D_Sin_Ventana {
public:
    void Impacto(const TPuntoCoord& c) override { impactos.push_back(c); }
    void Toca_Sonido(const char* nombre) override { sonidos.push_back(nombre); }
    std::vector<TPuntoCoord> impactos;
    std::vector<std::string> sonidos;
};

TEST(Terreno, ElPuntoDelSueloBajoUnPixelYElDisparoDelSimulador)
{
    // Over a flat 500 m grid.
    Instala_Terrenos();
    TEscenaCon<TVisorDisparos> e;
    e.documento.Relieves->Anyade(Relieve_Plano(30, 300, 500));
    ASSERT_TRUE(e.Abre());
    TVisorDisparos& v = e.visor;
    v.Repintate(false, false);
    IDC_3D_Coords& c = v.Camara();
    // A point on the ground seen at its pixel is found again there.
    const TPuntoCoord suelo(6.501f, 45.501f);
    TPuntoCoord hallado;
    ASSERT_TRUE(v.Punto_Terreno(Pixel_De(c, suelo, 500), hallado));
    EXPECT_LT(hallado.Distancia(suelo, 1), 10);
    // Above the horizon there is no ground.
    c.Cabeceo = 0.3;
    v.Repintate(false, false);
    EXPECT_FALSE(v.Punto_Terreno({200, 0}, hallado));
    // The simulator's laser: released, it marks the ground under the window centre
    // with a waypoint and a sound; only while the simulator is followed.
    ConfigGPS->Mostras_Aviso_Simulador_3D = false;
    v.Activa_Simulador();
    // The eye at the simulator, looking down.
    c.Cabeceo = 0.6;
    v.Repintate(false, false);
    TPuntoCoord centro;
    ASSERT_TRUE(v.Punto_Terreno({200, 150}, centro));
    v.Boton_Simulador(2, true);
    EXPECT_TRUE(v.apuntando);
    v.Boton_Simulador(2, false);
    ASSERT_EQ(v.impactos.size(), 1u);
    EXPECT_LT(v.impactos[0].Distancia(centro, 1), 1);
    EXPECT_EQ(v.sonidos, std::vector<std::string>{"LASER.WAV"});
    v.seguido = nullptr;
    v.Boton_Simulador(2, false);
    EXPECT_EQ(v.impactos.size(), 1u);
}

} // namespace
