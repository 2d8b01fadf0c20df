// The 2-D map frame with the viewer's window binding: coalesced repaints into the
// front buffer, the scroll-bar arithmetic, the hooks that post to the main window.
#include "platform/ui/Aplicacion_prueba.h"

#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Dialogos_visor.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "base/Window_ulx.h"
#include "drawing/Idc_coord.h"
#include "platform/ui/Mensajes_ventana.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

class Frame2D : public ::testing::Test {
protected:
    void SetUp() override
    {
        Crea_Config_Global();
        Instala_Posta_Mensajes(ui::Posta_Ventana);
        ventana = std::make_unique<ui::TReceptorMensajes>(
            [this](ui::TMensajeVentana& m) { recibidos.push_back({int(m.numero), m.param1, m.param2}); });
        visor = std::make_unique<TDatos_Ruvarovevov>(ventana.get());
        marco = std::make_unique<TFrame_2D>();
        marco->Inicializa(visor.get());
        marco->resize(400, 300);
        marco->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        marco.reset();
        visor.reset();
        ventana.reset();
        Instala_Posta_Mensajes(nullptr);
        Destruye_Config_Global();
    }
    // Lets the posted messages run.
    static void Procesa()
    {
        for (int i = 0; i < 5; i++) QApplication::processEvents();
    }

    struct TRecibido {
        int numero;
        intptr_t p1, p2;
    };
    std::vector<TRecibido> recibidos;
    std::unique_ptr<ui::TReceptorMensajes> ventana;
    std::unique_ptr<TDatos_Ruvarovevov> visor;
    std::unique_ptr<TFrame_2D> marco;
};

TEST_F(Frame2D, TenRepaintRequestsBeforeThePaintPaintOnce)
{
    Procesa();
    const int antes = marco->Pintados();
    for (int i = 0; i < 10; i++) visor->Repinta_Todo(i % 2 ? &Modo_Repintado_Total : nullptr);
    Procesa();
    EXPECT_EQ(marco->Pintados(), antes + 1);
    EXPECT_FALSE(marco->Repintado_Pedido);
    // A request after the paint paints again.
    visor->Repinta_Todo(nullptr);
    Procesa();
    EXPECT_EQ(marco->Pintados(), antes + 2);
}

TEST_F(Frame2D, TheFrontBufferHasThePaintBoxSizeAndIsWhatTheViewPainted)
{
    marco->resize(300, 200);
    Procesa();
    const QSize caja = marco->PaintBox()->size();
    EXPECT_EQ(marco->Buffer().size(), caja);
    int32_t w = 0, h = 0;
    visor->Interfaz().GetSize(w, h);
    EXPECT_EQ(QSize(w, h), caja);
    // An empty view paints its background over the whole buffer.
    const QRgb fondo = marco->Buffer().pixel(caja.width() / 2, caja.height() / 2);
    EXPECT_EQ(marco->Buffer().pixel(1, 1), fondo);
    EXPECT_EQ(marco->Errores_Pintado(), 0);
}

TEST_F(Frame2D, AResizeWithAPenBrushAndFontInUseReplacesTheBufferSafely)
{
    // The objects the view left selected go back to the old buffer before it goes.
    Procesa();
    for (const QSize tamano : {QSize(500, 350), QSize(320, 240)}) {
        visor->Interfaz().SetPen(TColorIG(0x0000FFu), 3, 0);
        visor->Interfaz().SetBrush(TColorIG(0xFF0000u));
        visor->Interfaz().SetFont("Sans", 12, 0, 0, 0, 400);
        marco->resize(tamano);
        Procesa();
        EXPECT_EQ(marco->Buffer().size(), marco->PaintBox()->size());
    }
}

TEST_F(Frame2D, APaintErrorIsCountedAndWrittenOnTheMapAndTheNextPaintRunsAgain)
{
    Procesa();
    const QImage limpio = marco->Buffer().copy();
    marco->Callbacks.Tras_Pintado = [] { throw std::runtime_error("broken overlay"); };
    visor->Repinta_Todo(nullptr);
    Procesa();
    EXPECT_EQ(marco->Errores_Pintado(), 1);
    EXPECT_FALSE(marco->Repintado_Pedido);
    // The report is drawn from (20, 20) on.
    EXPECT_NE(marco->Buffer().copy(20, 20, 200, 20), limpio.copy(20, 20, 200, 20));
    marco->Callbacks.Tras_Pintado = nullptr;
    visor->Repinta_Todo(nullptr);
    Procesa();
    EXPECT_EQ(marco->Errores_Pintado(), 1);
    EXPECT_EQ(marco->Buffer(), limpio);
}

TEST(BarraScroll, PageSmallChangeAndPositionFollowTheFractions)
{
    struct Caso {
        double posicion, pagina;
        int maximo;
        bool visible;
        int pagina_px, pequeno, valor;
    };
    const Caso casos[] = {
        {0.5, 0.25, 1000, true, 250, 25, 375},
        {0.5, 1.5, 1000, false, 0, 0, 0},
        {0.5, -0.1, 1000, false, 0, 0, 0},
        {0.0, 0.0, 1000, true, 1, 1, 0},
        {1.0, 1.0, 300000, true, 300000, 30000, 0},
        {1.0, 0.05, 100, true, 5, 1, 95},
    };
    for (const Caso& c : casos) {
        const TEstadoBarra e = Calcula_Barra(c.posicion, c.pagina, c.maximo);
        SCOPED_TRACE(c.pagina);
        EXPECT_EQ(e.visible, c.visible);
        if (!c.visible) continue;
        EXPECT_EQ(e.pagina, c.pagina_px);
        EXPECT_EQ(e.cambio_grande, c.pagina_px);
        EXPECT_EQ(e.cambio_pequeno, c.pequeno);
        EXPECT_EQ(e.posicion, c.valor);
    }
}

TEST_F(Frame2D, TheVerticalBarHidesOutsideZeroToOneAndReportsTheScrollEitherWay)
{
    int avisos = 0;
    marco->Callbacks.Scroll_Cambiado = [&] { ++avisos; };
    marco->Barra(true)->setMaximum(1000);
    visor->Interfaz().Barra_Vertical_Pon(0.5, 0.25);
    EXPECT_EQ(marco->Barra(true)->pageStep(), 250);
    EXPECT_EQ(marco->Barra(true)->singleStep(), 25);
    EXPECT_EQ(marco->Barra(true)->value(), 375);
    EXPECT_TRUE(marco->Barra(true)->isVisible());
    visor->Interfaz().Barra_Vertical_Pon(0.5, 1.5);
    EXPECT_FALSE(marco->Barra(true)->isVisible());
    EXPECT_EQ(avisos, 2);
    // The horizontal one reports nothing.
    visor->Interfaz().Barra_Horizontal_Pon(0.5, 0.25);
    EXPECT_EQ(avisos, 2);
}

TEST_F(Frame2D, RealTimeDataIsPostedUnchangedAndOtherCodesDoNothing)
{
    visor->Envia_Evento(5202, 7, 9);
    visor->Envia_Evento(1234, 1, 1);
    visor->Aviso_Datos_Cambiados();
    visor->Repinta_Lupa();
    Procesa();
    ASSERT_EQ(recibidos.size(), 3u);
    EXPECT_EQ(recibidos[0].numero, 5202);
    EXPECT_EQ(recibidos[0].p1, 7);
    EXPECT_EQ(recibidos[0].p2, 9);
    EXPECT_EQ(recibidos[1].numero, 17715);
    EXPECT_EQ(recibidos[2].numero, 17746);
}

TEST_F(Frame2D, HooksWithoutTheirEntryOrStatusBarChangeNothingAndAnswerTheDefault)
{
    visor->Texto_Status(TColorIG(), "x");
    EXPECT_TRUE(visor->Permite_Accion());
    EXPECT_FALSE(visor->Edita_Propiedades(nullptr, false, 0));
    EXPECT_EQ(visor->Video_Actual(), nullptr);
    EXPECT_TRUE(visor->Dialogo_Guardar_Todo(1));
    bool permiso_pedido = false;
    marco->Callbacks.Permiso = [&] {
        permiso_pedido = true;
        return false;
    };
    EXPECT_FALSE(visor->Permite_Accion());
    EXPECT_TRUE(permiso_pedido);
}

TEST(AnimaZoom, FramesMoveFromTheWindowTowardsTheZoomRectangle)
{
    const TRect ventana(0, 0, 400, 300), zoom(100, 75, 300, 225);
    const std::vector<TRect> marcos = Marcos_Anima_Zoom(zoom, ventana, 10);
    ASSERT_EQ(marcos.size(), 10u);
    EXPECT_EQ(marcos.front().left, 10);
    EXPECT_EQ(marcos.front().right, 390);
    EXPECT_EQ(marcos.back().left, zoom.left);
    EXPECT_EQ(marcos.back().bottom, zoom.bottom);
    // A zoom rectangle around the whole window (zooming out) has no frames.
    EXPECT_TRUE(Marcos_Anima_Zoom(TRect(-10, -10, 410, 310), ventana, 10).empty());
}

} // namespace

namespace {

// The save-changes dialog ticking every element; the other questions are not asked.
class TDialogosGuardaTodo : public TDialogosVisor {
public:
    bool Pregunta_Texto(const char*, const char*, DString&, const Vector<DString>*, bool, bool, bool) override
    {
        return false;
    }
    bool Pregunta_Radios(const Vector<DString>&, int&, const char*, const char*) override { return false; }
    int Mensaje_Check(const char*, const char*, int, bool&, bool) override { return 2; }
    int Mensaje(const char*, const char*, int) override { return 2; }
    bool Guardar_Cambios(VectorP<TElementoGPS>& elementos) override
    {
        ofrecidos += elementos.Num();
        return true;
    }
    bool Pregunta_Nombre_Archivo(int, DString&, int, const char*) override { return false; }
    int ofrecidos = 0;
};

// A waypoint file whose save only counts.
class TBalizasGuardadas : public TBalizas {
public:
    using TBalizas::TBalizas;
    bool Guarda_Como(const TStringNomFitx&, DString&, TMonitorProc*) override
    {
        guardados++;
        return true;
    }
    int guardados = 0;
};

} // namespace

// The modified files are saved and stay open: the list handed to the dialog does
// not own them.
TEST_F(Frame2D, SavingEverythingKeepsTheSavedElements)
{
    TDialogosGuardaTodo dialogos;
    visor->Dialogos = &dialogos;
    auto* balizas = new TBalizasGuardadas(&visor->Balizas);
    balizas->fichero = "/data/a.wpt";
    auto* b = new TBaliza(balizas);
    b->nombre = "A";
    balizas->Anyadir_Baliza(b, -1, true);
    visor->Balizas.balizas.Inserta(balizas);
    balizas->Marca_Modificado();

    EXPECT_TRUE(visor->Dialogo_Guardar_Todo(1));
    EXPECT_EQ(dialogos.ofrecidos, 1);
    EXPECT_FALSE(balizas->Esta_Modificado());
    EXPECT_EQ(balizas->Num_Balizas(), 1);
    EXPECT_EQ(balizas->guardados, 1);

    VectorP<TElementoGPS> lista(10, 10, false);
    lista.Inserta(balizas);
    EXPECT_TRUE(visor->Pregunta_Guardar_Lista(lista));
    EXPECT_EQ(dialogos.ofrecidos, 2);
    visor->Dialogos = nullptr;
    EXPECT_FALSE(visor->Pregunta_Guardar_Lista(lista));
}
