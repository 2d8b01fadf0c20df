// The logbook window over a logbook file: its rows and header sorting, the printed
// page, the calendar's day cells and the statistics chart.

#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "base/Idioma_zarvogps.h"
#include "common/Visor_sin_ventana.h"
#include "flight/Basedatos_logbook.h"
#include "flight/Libro_de_vuelo.h"
#include "flight/forms/Unit_frame_libro_vuelo.h"
#include "platform/system/Nombres_fecha.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FrameLibro : public ::testing::Test {
protected:
    void SetUp() override
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_frame_libro_" + std::to_string(::getpid()));
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
        ConfigGPS->Logbook_Order_Field = 110;
        ConfigGPS->Logbook_Order_Direction = 1;
        ConfigGPS->LibroVuelo = "";
        const std::string db = (carpeta_ / "LOGBOOK.db").string();
        DString e;
        ASSERT_TRUE(TBasedatosLogbook::Crea(TStringNomFitx(db.c_str()), e)) << e.c_str();
        TLibro_de_Vuelos& libro = Libro_Vuelos_Global();
        libro.Cierra();
        ASSERT_TRUE(libro.Abre_Libro(TStringNomFitx(db.c_str()), e)) << e.c_str();
        ConfigGPS->Logbook_Name = db.c_str();
        // Four flights a day apart, each far from the others' take-offs.
        const char* sitios[] = {"Bravo", "<script>", "alpha", "Charlie"};
        for (int i = 0; i < 4; i++) {
            TVolGPS t(nullptr);
            t.Pon_Zona_Horaria(TDifTemps(0));
            for (int s = 0; s <= 60; s++) {
                auto* p = new TPuntVol(&t);
                p->Posicion = TPuntoCoord(float(6.0 + i), float(45.0 + 0.0005 * s));
                p->Hora = TTempsUTC(2024, 5, 10 + i, 10, 0, 0) + TDifTemps(double(s));
                p->Pon_Altitudes(1000 + s);
                t.Anyadir_Punto(p, -1, false);
            }
            t.Recalculate();
            t.Despegue = sitios[i];
            int id = -1;
            ASSERT_TRUE(libro.Guarda_Vuelo(t, e, id, true, true)) << e.c_str();
        }
    }
    void TearDown() override
    {
        Libro_Vuelos_Global().Cierra();
        fs::remove_all(carpeta_);
    }
    // The texts of a column, top row first.
    static std::vector<std::string> Columna(const TFrame_Libro_Vuelo& f, int c)
    {
        std::vector<std::string> v;
        for (int r = 0; r < f.StringGridVuelos->rowCount(); r++)
            if (auto* it = f.StringGridVuelos->item(r, c); it && !it->text().isEmpty())
                v.push_back(it->text().toStdString());
        return v;
    }
    fs::path carpeta_;
};

TEST_F(FrameLibro, HeaderClicksSortAndTurnTheDirection)
{
    TFrame_Libro_Vuelo f;
    DString e;
    ASSERT_TRUE(f.Inicia(nullptr, e)) << e.c_str();
    const int sitio = f.Libro.Campos_Lista.Busca_Campo(102);
    ASSERT_GE(sitio, 0);
    // A header cell's hint is its whole title, cut in a narrow column.
    for (int c = 0; c < f.StringGridVuelos->columnCount(); c++) {
        const QTableWidgetItem* h = f.StringGridVuelos->horizontalHeaderItem(c);
        ASSERT_NE(h, nullptr);
        EXPECT_FALSE(h->toolTip().isEmpty());
        EXPECT_EQ(h->toolTip(), h->text());
    }
    EXPECT_EQ(Columna(f, sitio), (std::vector<std::string>{"Bravo", "<script>", "alpha", "Charlie"}));
    f.Ordena_Por_Columna(sitio);
    EXPECT_EQ(ConfigGPS->Logbook_Order_Field.Valor(), 102);
    EXPECT_EQ(ConfigGPS->Logbook_Order_Direction.Valor(), 1);
    EXPECT_EQ(Columna(f, sitio), (std::vector<std::string>{"<script>", "alpha", "Bravo", "Charlie"}));
    // The sort column again turns the direction; another keeps it.
    f.Ordena_Por_Columna(sitio);
    EXPECT_EQ(ConfigGPS->Logbook_Order_Direction.Valor(), -1);
    EXPECT_EQ(Columna(f, sitio), (std::vector<std::string>{"Charlie", "Bravo", "alpha", "<script>"}));
    f.Ordena_Por_Columna(f.Libro.Campos_Lista.Busca_Campo(109));
    EXPECT_EQ(ConfigGPS->Logbook_Order_Field.Valor(), 109);
    EXPECT_EQ(ConfigGPS->Logbook_Order_Direction.Valor(), -1);
    EXPECT_EQ(Columna(f, sitio).front(), "Charlie");
}

TEST_F(FrameLibro, PrintedPageEscapesEveryCell)
{
    TFrame_Libro_Vuelo f;
    DString e;
    ASSERT_TRUE(f.Inicia(nullptr, e)) << e.c_str();
    const std::string pagina = (carpeta_ / "libro.html").string();
    ASSERT_TRUE(f.Imprime_Libro_En(pagina.c_str(), e)) << e.c_str();
    std::stringstream texto;
    texto << std::ifstream(pagina).rdbuf();
    EXPECT_NE(texto.str().find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(texto.str().find("<script>"), std::string::npos);
}

TEST_F(FrameLibro, CalendarAndStatisticsOfTheMonth)
{
    TFrame_Libro_Vuelo f;
    DString e;
    ASSERT_TRUE(f.Inicia(nullptr, e)) << e.c_str();
    f.Mes_Mostrado = TTempsLocal(2024, 5, 1, 0, 0, 0);
    f.Pinta_Calendario(true, nullptr);
    ASSERT_EQ(f.Dias.size(), 31u);
    // Month navigation wraps the year.
    f.Cambia_Mes(-5);
    EXPECT_EQ(f.Mes_Mostrado.Anyo, 2023);
    EXPECT_EQ(f.Mes_Mostrado.Mes, 12);
    EXPECT_EQ(f.Dias.size(), 31u);
    // The chart's first dates are the first take-off and today: one bar per month.
    ASSERT_GT(f.Barras->Num_Barras, 0);
    EXPECT_EQ(f.Barras->Etiquetas.front(), "05-24");
    EXPECT_EQ(f.Barras->Valores.front(), 4);
}

// The calendar opens on the month of the latest flight, Monday to Sunday named
// above its columns, and steps a year at a time as well as a month.
TEST_F(FrameLibro, TheCalendarOpensOnTheLatestFlightWithWeekdaysAndYearSteps)
{
    TFrame_Libro_Vuelo f;
    DString e;
    ASSERT_TRUE(f.Inicia(nullptr, e)) << e.c_str();
    f.resize(900, 500);
    f.PageControlLibro->setCurrentIndex(1);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Mes_Mostrado.Anyo, 2024);
    EXPECT_EQ(f.Mes_Mostrado.Mes, 5);
    ASSERT_EQ(f.Dias.size(), 31u);
    for (int d = 0; d < 7; d++) {
        EXPECT_EQ(f.Dias_Semana[d]->text().toStdString(), platform::Nombre_Dia_Sistema(d + 1));
        EXPECT_FALSE(f.Dias_Semana[d]->text().isEmpty());
    }
    // 10 May 2024, the first flight, was a Friday: its cell lies under "Fri".
    const QWidget* dia = f.PanelCalendario->findChild<QWidget*>("PanelDia10");
    ASSERT_NE(dia, nullptr);
    const QRect viernes = f.Dias_Semana[4]->geometry();
    EXPECT_EQ(dia->geometry().left(), viernes.left());
    EXPECT_GE(dia->geometry().top(), viernes.bottom());
    f.BotDerAnyo->click();
    EXPECT_EQ(f.Mes_Mostrado.Anyo, 2025);
    EXPECT_EQ(f.Mes_Mostrado.Mes, 5);
    f.BotIzqAnyo->click();
    f.BotIzqAnyo->click();
    EXPECT_EQ(f.Mes_Mostrado.Anyo, 2023);
    EXPECT_EQ(f.Mes_Mostrado.Mes, 5);
}

// No column title of the flight list is cut, bold as the header draws the titles
// of a selected row.
TEST_F(FrameLibro, NoColumnTitleIsCut)
{
    TFrame_Libro_Vuelo f;
    DString e;
    ASSERT_TRUE(f.Inicia(nullptr, e)) << e.c_str();
    QHeaderView* h = f.StringGridVuelos->horizontalHeader();
    QFont negrita = h->font();
    negrita.setBold(true);
    const QFontMetrics fm(negrita);
    for (int c = 0; c < f.StringGridVuelos->columnCount(); c++) {
        const QString titulo = f.StringGridVuelos->horizontalHeaderItem(c)->text();
        EXPECT_GT(h->sectionSize(c), fm.horizontalAdvance(titulo)) << titulo.toStdString();
    }
}

// A track opened from a file and stored in the logbook stays the file's track; the
// flight opened from the logbook comes beside it under a name a pilot reads.
TEST_F(FrameLibro, AFlightOpensBesideTheTrackItWasStoredFrom)
{
    const fs::path igc = carpeta_ / "tri.igc";
    fs::copy_file(fs::path(ZARVO_TESTDATA) / "flights/tri.igc", igc);
    TVisorSinVentana visor;
    TVolGPS* track = visor.Anyadir_Vuelo_GPS(TStringNomFitx(igc.c_str()), nullptr);
    ASSERT_NE(track, nullptr);
    DString e;
    int id = -1;
    ASSERT_TRUE(Libro_Vuelos_Global().Guarda_Vuelo(*track, e, id, true, true)) << e.c_str();
    EXPECT_STREQ(track->fichero.c_str(), igc.c_str()) << "storing renamed the open track";
    TFrame_Libro_Vuelo f;
    ASSERT_TRUE(f.Inicia(&visor, e)) << e.c_str();
    f.Abre_Vuelo_Mapa(Libro_Vuelos_Global().Indice_Vuelo(id));
    std::vector<std::string> nombres;
    for (int i = 0; i < visor.Vuelos.Vuelos.Num(); i++) {
        DString n;
        visor.Vuelos.Vuelo(i).Retorna_Nombre(n);
        nombres.push_back(n.Std());
    }
    EXPECT_EQ(nombres, (std::vector<std::string>{"tri.igc",
                                                 "Logbook flight " + std::to_string(id) + " (LOGBOOK.db)"}));
}

// Answers Yes and keeps the texts it was shown.
std::vector<std::string> preguntas;
int Responde_Si(void*, const char* texto, const char*, int, int)
{
    preguntas.push_back(texto ? texto : "");
    return Respuesta_Si;
}

// Opening a flight book offers its migration; on Yes it runs as the slow task and
// the logbook, its setting and the list are the new database's, the book kept as
// ".BAK".
TEST_F(FrameLibro, AFlightBookMigratesOnOpening)
{
    const std::string fbk = (carpeta_ / "FLYBOOK.FBK").string();
    {
        // An empty book: the header, no blocks, an index of version 3 without records.
        const int32_t cabecera[2] = {1, 48}, indice[2] = {0, 3};
        std::ofstream f(fbk, std::ios::binary);
        f.write(reinterpret_cast<const char*>(cabecera), sizeof cabecera);
        f.write(std::string(40, '\0').data(), 40);
        f.write(reinterpret_cast<const char*>(indice), sizeof indice);
    }
    Libro_Vuelos_Global().Cierra();
    ConfigGPS->Logbook_Name = fbk.c_str();
    preguntas.clear();
    Instala_Mensaje_Estilo(Responde_Si, nullptr);
    TFrame_Libro_Vuelo f;
    DString e;
    const bool abierto = f.Inicia(nullptr, e);
    Instala_Mensaje_Estilo(nullptr, nullptr);
    ASSERT_TRUE(abierto) << e.c_str();
    ASSERT_EQ(preguntas.size(), 2u);
    EXPECT_EQ(preguntas[0], IdiomaTrazium.Texto(7));
    EXPECT_NE(preguntas[1].find((carpeta_ / "FLYBOOK.db").string()), std::string::npos) << preguntas[1];
    EXPECT_TRUE(f.Libro.Es_Base_Datos());
    EXPECT_FALSE(f.Libro.Es_Libro_FBK());
    EXPECT_EQ(std::string(ConfigGPS->Logbook_Name.c_str()), (carpeta_ / "FLYBOOK.db").string());
    EXPECT_TRUE(fs::exists(fbk + ".BAK"));
    EXPECT_FALSE(fs::exists(fbk));
}

} // namespace
