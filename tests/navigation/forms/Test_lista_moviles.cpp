#include "navigation/forms/Unit_frame_lista_moviles.h"

#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/settings/Config.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Instala_navegacion.h"

#include "base/Config_base.h"
#include "common/Documento_sin_vista.h"
#include "common/Visor_sin_ventana.h"
#include "drawing/Vista_prueba.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

namespace {

TDatosGPSActual Fijo(const char* id, float lon)
{
    TDatosGPSActual d;
    d.Id = id;
    d.Coord = TPuntoCoord(lon, 42.0f);
    d.Posicion_Valida = true;
    d.Estado = TDatosGPSActual::Estado_Datos;
    d.Hora.Ahora();
    return d;
}

// The fleet of a viewer bound to no window, on a map view of UTM zone 31.
class ListaMovilesVisor : public ::testing::Test {
protected:
    void SetUp() override
    {
        Instala_Navegacion();
        ConfigGPS->GravarTrack_MovingMap = false;
        visor_ = std::make_unique<TVisorSinVentana>();
        Prepara_Vista_UTM(visor_->Vista, 31);
        flota = dynamic_cast<TControlFlota*>(visor_->Flota.get());
        ASSERT_TRUE(flota);
    }
    std::unique_ptr<TVisorSinVentana> visor_;
    TControlFlota* flota = nullptr;
};

// A row per visible mobile, the followed one selected; a click makes its row's
// mobile the followed one and the view's selection, and brings the view to it.
TEST_F(ListaMovilesVisor, RowsOfTheVisibleMobilesAndTheFollowedOne)
{
    TVisorSinVentana& documento = *visor_;
    TFrame_Lista_Moviles grid;
    grid.Inicializa(&documento);
    EXPECT_EQ(grid.Frame_Lista_PropMoviles->Campos.Num(), 8);   // the default columns
    // Each record makes its mobile, whether or not the mobile takes the position.
    for (const char* id : {"Bus1", "Bus2", "Bus3"}) flota->Anyade_Datos(0, Fijo(id, 1.5f));
    ASSERT_EQ(flota->Num_Moviles(), 4); // and the own GPS of the document
    flota->Atiende();
    flota->Movil(3)->Pon_Flag(Flag_Visible, false);
    flota->Pon_Movil_Seguido(2);
    grid.Actualiza();
    EXPECT_FALSE(grid.PanelStatusDescargas->isVisibleTo(&grid));
    EXPECT_FALSE(grid.ProgressBarProcesos->isVisibleTo(&grid));
    ASSERT_EQ(grid.Frame_Lista_PropMoviles->Elementos.Num(), 3);
    EXPECT_EQ(grid.Movil_Fila(), flota->Movil(2));
    int seleccionados = 0;
    grid.Al_Seleccionar = [&] { seleccionados++; };
    grid.Frame_Lista_PropMoviles->Pon_Fila(0);
    grid.StringGridClick();
    EXPECT_EQ(flota->Movil_Seguido(), 0);
    EXPECT_EQ(seleccionados, 1);
    EXPECT_EQ(documento.Seleccionado, flota->Movil(0));
    grid.Frame_Lista_PropMoviles->Pon_Fila(1);
    grid.StringGridClick();
    ASSERT_EQ(flota->Movil_Seguido(), 1);
    EXPECT_EQ(documento.Seleccionado, flota->Movil(1));
    TPuntoCoord movil, centro;
    ASSERT_TRUE(flota->Movil(1)->Retorna_Posicion(movil));
    ASSERT_TRUE(documento.Vista.Pixel_a_Coord(Rect_Centro(documento.Vista.GetRect()), centro));
    EXPECT_LT(centro.Distancia(movil, 1), 50);
    grid.Frame_Lista_PropMoviles->Pon_Fila(0);
    grid.StringGridClick();
    // A double click with more than one mobile follows it and does nothing more.
    int dobles = 0;
    grid.Al_Doble_Click = [&] { dobles++; };
    grid.StringGridDblClick();
    EXPECT_EQ(dobles, 0);
    grid.Frame_Lista_PropMoviles->Grid().resize(600, 120);
    grid.resize(600, 150);
    grid.grab().save("/tmp/zarvo_lista_moviles.png");
}

// The selected row reads as the others: a mobile's icon drawn in a cell leaves no
// opaque text background behind, so the texts of the cells after it keep the
// selection's colour between their letters (no white box over them).
TEST_F(ListaMovilesVisor, SelectedRowTextsAfterAnIconCell)
{
    const std::string bmp = testing::TempDir() + "icono_lista.bmp";
    QImage icono(12, 12, QImage::Format_RGB32);
    icono.fill(Qt::white);
    for (int y = 3; y < 9; y++)
        for (int x = 3; x < 9; x++) icono.setPixel(x, y, qRgb(255, 0, 0));
    ASSERT_TRUE(icono.save(QString::fromStdString(bmp), "BMP"));
    const DString columnas = ConfigGPS->Campos_Lista_MultiMovingMap.Valor();
    ConfigGPS->Campos_Lista_MultiMovingMap = "903,605";
    flota->Anyade_Datos(0, Fijo("WWWWWWWW", 1.5f));
    flota->Atiende();
    const int i = flota->Num_Moviles() - 1;
    auto* movil = dynamic_cast<TDatosMovilMovingMap*>(flota->Movil(i));
    ASSERT_TRUE(movil);
    movil->Pon_Valor_Campo(903, bmp.c_str(), 0);
    flota->Pon_Movil_Seguido(i);
    TFrame_Lista_Moviles lista;
    lista.Inicializa(visor_.get());
    lista.resize(400, 150);
    QTableWidget& grid = lista.Frame_Lista_PropMoviles->Grid();
    grid.setColumnWidth(1, 200);
    const int fila = lista.Frame_Lista_PropMoviles->Fila_Actual();
    ASSERT_GE(fila, 0);
    ASSERT_TRUE(grid.item(fila, 1));
    ASSERT_EQ(grid.item(fila, 1)->text().toStdString(), "WWWWWWWW");
    ASSERT_TRUE(grid.item(fila, 1)->isSelected());
    const QImage imagen = grid.viewport()->grab().toImage();
    const QRect celda = grid.visualItemRect(grid.item(fila, 1)).adjusted(1, 1, -2, -2);
    const QRgb fondo = imagen.pixel(celda.right() - 1, celda.center().y()); // past the text
    const int ancho_texto = grid.fontMetrics().horizontalAdvance("WWWWWWWW");
    // Over the lines that hold ink, the letters leave most pixels of the background.
    int libres = 0, total = 0;
    for (int y = celda.top(); y <= celda.bottom(); y++) {
        int tinta = 0;
        for (int x = celda.left() + 2; x < celda.left() + 2 + ancho_texto; x++) tinta += imagen.pixel(x, y) != fondo;
        if (tinta == 0) continue;
        total += ancho_texto;
        libres += ancho_texto - tinta;
    }
    ASSERT_GT(total, 0) << "no text drawn";
    EXPECT_GT(libres, total / 4) << libres << " of " << total << " pixels of the text's lines keep the row's colour";
    ConfigGPS->Campos_Lista_MultiMovingMap = columnas.c_str();
}

// A fleet reading its list from a server, as the grid's bottom bar sees it.
class FlotaLeyendo : public TInterfazFlota {
public:
    explicit FlotaLeyendo(TDatos_ZarvoGPS* d) : TInterfazFlota(d) {}
    bool Tiempo_Real_Activo() override { return true; }
    int Num_Moviles() override { return 1; }
    TInterfazMovil* Movil(int) override { return nullptr; }
    void Pinta(IDC_ZarvoGPS&) override {}
    void Para_Tiempo_Real(IDC_ZarvoGPS*) override {}
    void Estado_Lectura_Flota(bool& activo, int& posicion, int& total, DString& texto) override
    {
        activo = leyendo, posicion = 3, total = 10, texto = leyendo ? "Reading 3 of 10" : "";
    }
    bool leyendo = true;
};

class DocumentoRepintado : public TDocumentoSinVista {
public:
    void Repinta_Todo(TModoRepintado*) override { repintados++; }
    int repintados = 0;
};

int paginas_track = 0;

// The fleet reading shows its progress while it runs; the track options open their
// page and the view repaints with what the page stored.
TEST(ListaMoviles, FleetReadingProgressAndTrackOptions)
{
    DocumentoRepintado documento;
    auto flota = std::make_unique<FlotaLeyendo>(&documento);
    FlotaLeyendo& f = *flota;
    documento.Flota = std::move(flota);
    TFrame_Lista_Moviles grid;
    grid.Inicializa(&documento);
    EXPECT_TRUE(grid.PanelStatusDescargas->isVisibleTo(&grid));
    EXPECT_TRUE(grid.ProgressBarProcesos->isVisibleTo(&grid));
    EXPECT_EQ(grid.ProgressBarProcesos->maximum(), 10);
    EXPECT_EQ(grid.ProgressBarProcesos->value(), 3);
    EXPECT_EQ(grid.LabelProcesos->text().toStdString(), "Reading 3 of 10");
    f.leyendo = false;
    grid.Actualiza();
    EXPECT_FALSE(grid.PanelStatusDescargas->isVisibleTo(&grid));
    EXPECT_FALSE(grid.ProgressBarProcesos->isVisibleTo(&grid));

    EXPECT_EQ(grid.PopupTrackOptions->text().toStdString(), "Track options...");
    Instala_Opciones_Track_MovingMap([](QWidget*) { return ++paginas_track > 0; });
    grid.PopupTrackOptions->trigger();
    EXPECT_EQ(paginas_track, 1);
    EXPECT_EQ(documento.repintados, 1);
    Instala_Opciones_Track_MovingMap(nullptr);
}

// The grid's timer steps the delayed animation: with a display delay and a paint
// allowed, the view centres on the followed mobile's position in the centring modes
// 2 and 3 and only repaints in the others; without a delay, or right after a long
// paint, it does nothing.
TEST_F(ListaMovilesVisor, TimerStepsTheDelayedAnimation)
{
    TVisorSinVentana& visor = *visor_;
    flota->Anyade_Datos(0, Fijo("Bus1", 1.5f));
    flota->Atiende();
    const int i = flota->Num_Moviles() - 1;
    flota->Pon_Movil_Seguido(i);
    TPuntoCoord movil;
    ASSERT_TRUE(flota->Movil(i)->Retorna_Posicion(movil));
    TFrame_Lista_Moviles grid;
    grid.Inicializa(&visor);
    struct TCaso {
        double retardo;
        int modo;
        bool pintado_lento; // a paint of 1 s just ended
        bool centra, repinta;
    };
    const TCaso casos[] = {
        {5, 2, false, true, true},  {5, 3, false, true, true},   {5, 1, false, false, true},
        {5, 0, false, false, true}, {0.5, 2, false, false, false}, {5, 2, true, false, false},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.retardo << " s, mode " << c.modo << (c.pintado_lento ? ", slow paint" : ""));
        Config_Base().Animacion_Retardada.Pon(TDifTemps(c.retardo));
        ConfigGPS->CenterMode_MovingMap = c.modo;
        visor.Tiempos[0] = c.pintado_lento ? 1 : 0;
        if (c.pintado_lento) visor.Ultimo_Pintado.Ahora();
        else visor.Ultimo_Pintado = TTempsUTC();
        TPuntoCoord lejos(1.0f, 41.5f);
        visor.Vista.Centra_en_Punto(lejos, Rect_Centro(visor.Vista.GetRect()), nullptr);
        const int repintados = visor.Vista.Repintados;
        grid.TimerActuTimer();
        TPuntoCoord centro;
        ASSERT_TRUE(visor.Vista.Pixel_a_Coord(Rect_Centro(visor.Vista.GetRect()), centro));
        EXPECT_EQ(centro.Distancia(movil, 1) < 50, c.centra) << centro.Distancia(movil, 1);
        EXPECT_EQ(visor.Vista.Repintados > repintados, c.repinta);
    }
    Config_Base().Animacion_Retardada.Pon(TDifTemps(0));
    ConfigGPS->CenterMode_MovingMap = 2;
}

} // namespace
