#include "navigation/forms/Unit_frame_lista_moviles.h"

#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Unit_frame_lista_elementos.h"
#include "app/settings/Config.h"
#include "navigation/Control_flota.h"
#include "navigation/Instala_navegacion.h"

#include "common/Documento_sin_vista.h"

#include <gtest/gtest.h>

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

// A row per visible mobile, the followed one selected; a click follows its row.
TEST(ListaMoviles, RowsOfTheVisibleMobilesAndTheFollowedOne)
{
    Instala_Navegacion();
    ConfigGPS->GravarTrack_MovingMap = false;
    TDocumentoSinVista documento;
    auto* flota = dynamic_cast<TControlFlota*>(documento.Flota.get());
    ASSERT_TRUE(flota);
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
    // A double click with more than one mobile follows it and does nothing more.
    int dobles = 0;
    grid.Al_Doble_Click = [&] { dobles++; };
    grid.StringGridDblClick();
    EXPECT_EQ(dobles, 0);
    grid.Frame_Lista_PropMoviles->Grid().resize(600, 120);
    grid.resize(600, 150);
    grid.grab().save("/tmp/zarvo_lista_moviles.png");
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

} // namespace
