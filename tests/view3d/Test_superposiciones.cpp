#include "Visor_prueba.h"

#include "app/settings/Config.h"
#include "data/Catalogo_campos.h"
#include "drawing/Dib_ig.h"
#include "view3d/Simulador.h"
#include "view3d/Volante.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

TEST(Volante, ArrastresDeRuedaYBarras)
{
    // The wheel turns 0.18 degrees per pixel dragged left and steers by 0.01 rad
    // per degree and second; the bars add the drag above the start on every move.
    TSimulador s;
    s.altitud = 1000;
    s.velocidad_vertical = 1;
    TVolante v;
    v.Empieza(300, 200, TVolante::Modo_Volante, s);
    v.Arrastra(200, 200, TVolante::Modo_Volante, s);
    EXPECT_NEAR(v.angulo, 18, 1e-9);
    v.Aplica(s, 2);
    EXPECT_NEAR(s.rumbo, 0.36, 1e-9);
    v.Suelta();
    EXPECT_FALSE(v.arrastrando);
    v.Aplica(s, 2);
    EXPECT_NEAR(s.rumbo, 0.36, 1e-9);

    v.Empieza(300, 200, TVolante::Modo_Altitud, s);
    EXPECT_EQ(v.altitud_inicial, 1000);
    for (int i = 0; i < 3; ++i) v.Arrastra(300, 190, TVolante::Modo_Altitud, s);
    EXPECT_NEAR(s.altitud, 1030, 1e-9);
    v.Aplica(s, 5);
    EXPECT_NEAR(s.rumbo, 0.36, 1e-9);

    v.Empieza(300, 200, TVolante::Modo_Vertical, s);
    v.Arrastra(300, 300, TVolante::Modo_Vertical, s);
    EXPECT_NEAR(s.velocidad_vertical, 0.9, 1e-9);
}

TEST(Volante, ElSimuladorSeguidoTomaElRaton)
{
    TVisorPrueba v;
    v.Camara().Pon_Perspectiva();
    v.Activa_Simulador();
    ASSERT_TRUE(v.simulador);
    struct {
        TBotonesRaton b;
        int modo;
    } casos[] = {
        {{.izquierdo = true}, 3},
        {{.shift = true, .izquierdo = true}, 7},
        {{.ctrl = true, .izquierdo = true}, 1},
        {{.medio = true}, 5},
    };
    for (const auto& c : casos) EXPECT_EQ(v.Modo_Arrastre(c.b), c.modo);

    // With the wheel shown a left drag turns the wheel, not the camera.
    v.Muestra_Volante();
    ASSERT_TRUE(v.Volante_Activo());
    const double rumbo = v.Camara().Rumbo;
    v.Raton_Pulsado({300, 200}, {.izquierdo = true});
    v.Raton_Movido({200, 200}, {.izquierdo = true});
    EXPECT_NEAR(v.Volante().angulo, 18, 1e-9);
    EXPECT_EQ(v.Camara().Rumbo, rumbo);
    v.Raton_Soltado({200, 200});
    EXPECT_FALSE(v.Volante().arrastrando);
    EXPECT_EQ(v.Volante().angulo, 0);
    v.Activa_Simulador();
}

TEST(Visor, EstadoConLosCamposPorDefecto)
{
    // The default list reads frames per second, eye altitude, distance, vertical
    // speed, speed and altitude, each as its short name and its value.
    TVisorPrueba v;
    ConfigGPS->Campos__Status_3D = "1705,1703,1704,10,3,6,";
    v.Actualiza_Estado();
    const std::string t = v.Texto_Estado().c_str();
    size_t desde = 0;
    for (int id : {1705, 1703, 1704, 10, 3, 6}) {
        DString nombre;
        Retorna_Nombre_Corto_Campo(id, nombre);
        const size_t p = t.find(std::string(nombre.c_str()) + " ", desde);
        ASSERT_NE(p, std::string::npos) << id << " in " << t;
        desde = p + 1;
    }
    // An id the view does not answer is left out.
    ConfigGPS->Campos__Status_3D = "1705,999,";
    v.Actualiza_Estado();
    DString fps;
    Retorna_Nombre_Corto_Campo(1705, fps);
    EXPECT_EQ(std::string(v.Texto_Estado().c_str()), std::string(fps.c_str()) + " 0.0 ");
    ConfigGPS->Campos__Status_3D = "1705,1703,1704,10,3,6,";
}

// The frame of the scene as the viewer paints it, top row first.
QImage Cuadro(TEscenaPrueba& e)
{
    e.visor.Repintate(false, false);
    TDibIG d;
    EXPECT_TRUE(e.visor.Camara().MakeCurrent() && e.visor.Camara().Captura(d));
    QImage q(d.Retorna_Ancho(), d.Alto_Absoluto(), QImage::Format_RGB32);
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x) q.setPixel(x, q.height() - 1 - y, d.Retorna_Pixel(x, y).color);
    return q;
}

bool Iguales(const QImage& a, const QImage& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

TEST(Visor, SuperposicionesYPantallaCompleta)
{
    // The compass (lower left), the logo (upper right) and, while the terrain
    // textures are made in the background, the notice (upper left) are drawn over
    // the scene; the full-screen flag leaves every overlay out, and a logo that is
    // not a 32-bit picture is not loaded.
    QTemporaryDir carpeta;
    const QString logo24 = carpeta.filePath("logo.bmp");
    QImage l(64, 32, QImage::Format_RGB888);
    l.fill(Qt::red);
    ASSERT_TRUE(l.save(logo24));
    const QRect brujula(0, 200, 100, 100), esquina(270, 12, 130, 30), aviso(0, 15, 260, 25), resto(0, 40, 400, 260);

    ConfigGPS->Draw_Compass_3D = true;
    TEscenaPrueba e;
    ASSERT_TRUE(e.Abre());
    const QImage con = Cuadro(e);
    e.visor.Camara().Sin_Textos = true;
    const QImage sin = Cuadro(e);
    e.visor.Camara().Sin_Textos = false;
    EXPECT_FALSE(Iguales(con, sin, brujula));
    EXPECT_FALSE(Iguales(con, sin, esquina));

    ConfigGPS->Draw_Compass_3D = false;
    ConfigGPS->Logo_3D_Name = logo24.toUtf8().constData();
    TEscenaPrueba f;
    ASSERT_TRUE(f.Abre());
    EXPECT_FALSE(f.visor.Textura_Logo().Creada());
    const QImage solo_aviso = Cuadro(f);
    f.visor.Camara().Sin_Textos = true;
    const QImage nada = Cuadro(f);
    EXPECT_TRUE(Iguales(solo_aviso, nada, resto));
    EXPECT_TRUE(Iguales(solo_aviso, nada, esquina));
    if (f.visor.Regenerando()) {
        EXPECT_FALSE(Iguales(solo_aviso, nada, aviso));
    }
    ConfigGPS->Draw_Compass_3D = true;
    ConfigGPS->Logo_3D_Name = "";
}

TEST(Visor, FranjaDeGraficasTransparenteSobreElBlancoYSemiEnElRelleno)
{
    // (red, green, blue) -> alpha: white and near white vanish, the fill colour within
    // 5 is half seen, the rest is opaque.
    struct {
        int r, g, b;
        uint32_t alfa;
    } casos[] = {{255, 255, 255, 0}, {254, 254, 254, 0}, {253, 255, 255, 0xFF}, {130, 62, 3, 0x77},
                 {128, 64, 0, 0x77}, {134, 64, 0, 0xFF}, {0, 0, 0, 0xFF}};
    TDibIG dib;
    ASSERT_TRUE(dib.Crea(int(std::size(casos)), 1, 32, 0, nullptr));
    std::vector<uint32_t> fila;
    for (const auto& c : casos) fila.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b));
    dib.Escribe_Fila(0, fila.data());
    Transparencias_Graficas(dib);
    dib.Lee_Fila(0, fila.data());
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(fila[i] >> 24, casos[i].alfa) << casos[i].r << "," << casos[i].g << "," << casos[i].b;
        if (casos[i].alfa == 0) EXPECT_EQ(fila[i], 0x00FFFFFFu);
        else EXPECT_EQ(fila[i] & 0xFFFFFF, uint32_t(casos[i].r) << 16 | uint32_t(casos[i].g) << 8 | uint32_t(casos[i].b));
    }
}

} // namespace
