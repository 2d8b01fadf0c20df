/*
 * Checks colour ramps: how stops are placed over a range, how a value becomes a colour by the
 * exact and the table-based lookup, how ramps are saved and read, and how a legend is drawn. A
 * ramp's stops are either fixed to a value or free to move when the range is set, and most cases
 * compare the resulting stop values or colours. The fast lookup needs its tables prepared first,
 * and changing the range discards them. The legend cases draw on an off-screen surface and inspect
 * its pixels.
 */
#include "base/Config_base.h"
#include "base/Configuracion.h"
#include "base/Fichero_ulx.h"
#include "drawing/Color_variable.h"
#include "drawing/Info_campos.h"
#include "drawing/Superficie_prueba.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Collects the current value of each stop, in order, so that a whole ramp is compared in one
// expectation.
std::vector<double> Valores(TColorVariableParams& r)
{
    std::vector<double> v;
    for (int i = 0; i < r.colores.Num(); i++) v.push_back(r.colores[i].Valor());
    return v;
}

std::string Fichero(const char* nombre)
{
    return (std::filesystem::temp_directory_path() / nombre).string();
}

void Escribe(const std::string& f, const std::vector<uint8_t>& bytes)
{
    std::ofstream(f, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Appends the bytes of v in the machine's own order. The type of the argument sets the field
// width, which is why the callers cast to int32_t or write 0.0 instead of 0.
template <class T> void Pon(std::vector<uint8_t>& b, T v)
{
    uint8_t t[sizeof v];
    std::memcpy(t, &v, sizeof v);
    b.insert(b.end(), t, t + sizeof v);
}

TEST(ColorVariable, FreeStopsSpreadOverTheRangeInEitherOrder)
{
    TColorVariableParams r;
    // The limits come swapped and are put in order. The default ramp has six stops, so 10 / 5 puts
    // them 2 apart.
    r.Pon_Rango(10, 0);
    EXPECT_EQ(r.min, 0);
    EXPECT_EQ(r.max, 10);
    EXPECT_EQ(Valores(r), (std::vector<double>{0, 2, 4, 6, 8, 10}));
    // Free stops between fixed anchors share the gap evenly.
    r.colores[2].fijo = true;
    // Stop 2 is pinned at 8. Stop 1 then halves the gap from 0 to 8, and stops 3 and 4 cut 8 to 20
    // into thirds, which is 4 per step on both sides.
    r.colores[2].valor_fijo = r.colores[2].valor = 8;
    r.Pon_Rango(0, 20);
    EXPECT_EQ(Valores(r), (std::vector<double>{0, 4, 8, 12, 16, 20}));
}

TEST(ColorVariable, FewerThanTwoStopsAreBlackInBothLookups)
{
    TColorVariableParams r;
    r.colores.Vacia();
    r.Prepara_Tablas();
    EXPECT_EQ(r.Retorna_Color(3), TColorIG(0));
    EXPECT_EQ(r.Retorna_Color_Rapido(3), TColorIG(0));
    r.colores.Inserta(new TColorDeg(Color_RGB(9, 9, 9), 1, true));
    // The tables made for the empty ramp are dropped before they are built again for one stop.
    r.Libera_Tablas();
    r.Prepara_Tablas();
    EXPECT_EQ(r.Retorna_Color(1), TColorIG(0));
    EXPECT_EQ(r.Retorna_Color_Rapido(1), TColorIG(0));
}

TEST(ColorVariable, StopsAndEndsGiveTheirOwnColour)
{
    TColorVariableParams r;
    r.Pon_Rango(0, 10);
    // Values outside the range take the colour of the nearer end, as 99 does further down.
    EXPECT_EQ(r.Retorna_Color(-5), Color_RGB(0, 0, 255));
    EXPECT_EQ(r.Retorna_Color(4), Color_RGB(0, 255, 0));
    EXPECT_EQ(r.Retorna_Color(10), Color_RGB(255, 0, 0));
    EXPECT_EQ(r.Retorna_Color(99), Color_RGB(255, 0, 0));
    // Half way: weights 128/128.
    EXPECT_EQ(r.Retorna_Color(1), Color_RGB(0, 127, 255));
    r.Prepara_Tablas();
    EXPECT_EQ(r.Retorna_Color_Rapido(4), Color_RGB(0, 255, 0));
    EXPECT_EQ(r.Retorna_Color_Rapido(10), Color_RGB(255, 0, 0));
    EXPECT_EQ(r.Retorna_Color_Rapido(-1), Color_RGB(0, 0, 255));
}

TEST(ColorVariable, ThermalRampChangesHardAtZero)
{
    TColorVariableParams r;
    r.Inicia_Termicas();
    r.Pon_Rango(-3, 3);
    EXPECT_EQ(r.Retorna_Color(-3), Color_RGB(0, 0, 255));
    // Just below zero the colour is still almost cyan, while zero itself is already yellow, so
    // there is no blend between the two halves.
    EXPECT_EQ(r.Retorna_Color(-0.001), Color_RGB(0, 254, 255));
    EXPECT_EQ(r.Retorna_Color(0), Color_RGB(255, 255, 0));
    EXPECT_EQ(r.Retorna_Color(3), Color_RGB(255, 0, 0));
}

TEST(ColorVariable, HypsometricFastLookupSumsPastTwoToThe31)
{
    TColorVariableParams r;
    r.Inicia_Hipsometrico(true);
    r.Prepara_Tablas();
    // 1 and 1.001 truncate alike: 1 falls into the green-to-yellow segment (factor 65),
    // whose weighted sum of green is above 2^31.
    EXPECT_EQ(r.Retorna_Color_Rapido(1), Color_RGB(0, 252, 0));
    // The exact lookup still separates the stops at 1 and 1.001. 1.0005 is half way between them,
    // so its colour carries blue, unlike the pure green the fast lookup gave at 1.
    const TColorIG mezcla = r.Retorna_Color(1.0005);
    EXPECT_EQ(mezcla.Rojo(), 0);
    EXPECT_GT(mezcla.Verde(), 100);
    EXPECT_GT(mezcla.Azul(), 100);
    // Changing the stops drops the tables.
    r.Pon_Rango(0, 4000);
    EXPECT_FALSE(r.Tablas_Preparadas());
}

TEST(ColorVariable, CopyTakesStopsButNotRange)
{
    TColorVariableParams a, b;
    a.Inicia_Paleta(7);
    a.Pon_Rango(-5, 5);
    b.Pon_Rango(100, 200);
    b.Copia_Colores(a);
    // The stop values come across as they are, not rescaled to the 100 to 200 range of b.
    EXPECT_EQ(Valores(b), Valores(a));
    EXPECT_EQ(b.colores[20].color, a.colores[20].color);
    EXPECT_EQ(b.min, 100);
    ASSERT_EQ(a.colores.Num(), 21);
    for (int i = 10; i < 21; i++) {
        // Stops 10 to 20 sit at 9 to 19 although the range was set to end at 5, so these stops do
        // not follow Pon_Rango.
        EXPECT_EQ(a.colores[i].Valor(), i - 1);
        EXPECT_LT(a.colores[i].color.Rojo(), 255);
    }
}

// The land stops of the hypsometric ramp (1.001 ... 4000) move onto the heights of
// a relief, so that a 141-547 m one shows every tint; the sea stops stay.
TEST(ColorVariable, StretchingTheLandOverAReliefKeepsTheSea)
{
    const std::vector<double> mar = {-10000, -5000, -10, 1};
    const double tierra[] = {1.001, 1000, 2000, 3000, 4000};
    // desde is where the first land stop should land: the lowest height of the relief, but not
    // under 1.001, so that land stops stay above the last sea stop at 1.
    struct {
        double minimo, maximo, desde;
    } casos[] = {{141, 547, 141}, {-20, 3000, 1.001}, {200, 8000, 200}};
    for (const auto& c : casos) {
        TColorVariableParams r;
        // Stretching changes the stops in place, so each case starts from a fresh ramp.
        r.Inicia_Hipsometrico(true);
        r.Estira_Tierra(c.minimo, c.maximo);
        const std::vector<double> v = Valores(r);
        ASSERT_EQ(v.size(), 9u);
        EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + 4), mar);
        // Scale from the old land span to the new one. For 141 to 547 it is 406 / 3998.999, about
        // 0.1015, which moves the stop at 1000 to about 242.4.
        const double k = (c.maximo - c.desde) / (4000 - 1.001);
        for (size_t i = 0; i < 5; i++)
            EXPECT_NEAR(v[4 + i], c.desde + (tierra[i] - 1.001) * k, 1e-6)
                << c.minimo << ".." << c.maximo << " stop " << i;
        EXPECT_EQ(r.Retorna_Color(c.maximo), Color_RGB(0, 255, 255)) << "the top tint at the top";
    }
    // A flat relief, or a ramp of one land stop, keeps the ramp as it is.
    TColorVariableParams llano, referencia;
    llano.Inicia_Hipsometrico(true);
    referencia.Inicia_Hipsometrico(true);
    // Half a metre of relief counts as flat.
    llano.Estira_Tierra(300, 300.5);
    EXPECT_EQ(Valores(llano), Valores(referencia));
    TColorVariableParams termica;
    termica.Inicia_Termicas();
    const std::vector<double> antes = Valores(termica);
    termica.Estira_Tierra(100, 500);
    EXPECT_EQ(Valores(termica), antes);
}

TEST(ColorVariable, FileRoundTripKeepsStopsAndRange)
{
    const std::string f = Fichero("zarvo_ramp_round.dat");
    TColorVariableParams a, b;
    a.Inicia_Termicas();
    a.Pon_Rango(-2, 6);
    DString e;
    ASSERT_TRUE(a.Graba(TStringNomFitx(f.c_str()), e));
    // The header is a 4-byte version, two 8-byte limits and a 4-byte count, 24 bytes in total.
    // Four stops of 21 bytes follow.
    EXPECT_EQ(std::filesystem::file_size(f), 24u + 21u * 4u);
    ASSERT_TRUE(b.Lee(TStringNomFitx(f.c_str()), e)) << e.c_str();
    EXPECT_EQ(b.min, -2);
    EXPECT_EQ(b.max, 6);
    EXPECT_EQ(Valores(b), Valores(a));
    // The fixed flag has to survive as well, because it decides which stops a later Pon_Rango may
    // move.
    for (int i = 0; i < 4; i++) EXPECT_EQ(b.colores[i].fijo, a.colores[i].fijo);
    std::filesystem::remove(f);
}

TEST(ColorVariable, BadFilesFailAndLeaveNoStops)
{
    const std::string f = Fichero("zarvo_ramp_bad.dat");
    struct Caso {
        const char* que;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> version2, truncado, negativo;
    Pon(version2, int32_t(2));
    Pon(truncado, int32_t(1));
    Pon(truncado, 0.0);
    Pon(truncado, 9.0);
    Pon(truncado, int32_t(3));
    // Adds zero bytes for two stops where the count just written promises three.
    truncado.resize(truncado.size() + 21 * 2);
    Pon(negativo, int32_t(1));
    Pon(negativo, 0.0);
    Pon(negativo, 9.0);
    Pon(negativo, int32_t(-1));
    for (const Caso& c : {Caso{"version 2", version2}, Caso{"two of three stops", truncado},
                          Caso{"negative count", negativo}, Caso{"empty", {}}}) {
        Escribe(f, c.bytes);
        TColorVariableParams r;
        // A range unlike the 0 to 9 in the bad files shows that a failed read empties the stops
        // but leaves the old limits.
        r.Pon_Rango(1, 2);
        // The text already in e must survive, as the reader appends its message to it.
        DString e = "x: ";
        EXPECT_FALSE(r.Lee(TStringNomFitx(f.c_str()), e)) << c.que;
        EXPECT_EQ(std::string(e.c_str()), "x: Version error in " + f) << c.que;
        EXPECT_EQ(r.colores.Num(), 0) << c.que;
        EXPECT_EQ(r.min, 1) << c.que;
    }
    // With the file gone, opening it fails, which gives a different message from bad contents.
    std::filesystem::remove(f);
    TColorVariableParams r;
    DString e;
    EXPECT_FALSE(r.Lee(TStringNomFitx(f.c_str()), e));
    EXPECT_EQ(std::string(e.c_str()), "Error opening " + f);
}

TEST(ColorVariable, HypsometricRampReadsSettingsFolderThenProgramFolder)
{
    TColorVariableHipsometrico defecto;
    EXPECT_EQ(defecto.colores.Num(), 9);
    EXPECT_EQ(defecto.max, 4000);
    // A saved default goes to the settings folder and is read back from there.
    defecto.Inicia_Termicas();
    defecto.Pon_Rango(-1, 1);
    DString e;
    ASSERT_TRUE(defecto.Graba_Defecto(e));
    const DString guardado = Nombre_En_Carpeta_Config(TColorVariableHipsometrico::Nombre_Fichero);
    ASSERT_TRUE(TStringNomFitx(guardado).Existe());
    TColorVariableHipsometrico leido;
    EXPECT_EQ(leido.colores.Num(), 4);
    EXPECT_EQ(leido.min, -1);
    // Left behind, this file would be picked up by the next default ramp, and the nine stops
    // expected at the start of this test would not be found.
    std::filesystem::remove(guardado.c_str());
}

// Field texts of a legend without the data library's catalogue.
class TInfoPrueba : public TInfoCamposDibujo {
public:
    void Nombre_Campo(int, DString& t) const override { t = "Altitude"; }
    void Nombre_Unidad_Campo(int, DString& t) const override { t = "m"; }
    int Tipo_Unidad_Campo(int) const override { return 1; }
    int Decimales_Campo(int) const override { return 0; }
};

TEST(ColorVariable, LegendDrawsBarTicksAndTexts)
{
    TInfoPrueba info;
    Instala_Info_Campos_Dibujo(&info);
    // This is a shared setting, fixed here so that the expected colours do not depend on its
    // earlier state.
    Config_Base().Vision_Nocturna.Pon(false);
    TColorVariableParams r;
    r.Pon_Rango(5, 105);
    Superficie s(120, 200);
    s.dc.SetBkMode(Fondo_Transparente);
    const TRect caja(0, 0, 100, 200);
    r.Dibuja_Leyenda(s.dc, caja, 10);
    // The bar runs from row H - 33 up over H - 66 rows, blue at the bottom.
    EXPECT_EQ(s.Pixel(20, 200 - 33), Color_RGB(0, 0, 255));
    EXPECT_EQ(s.Pixel(20, 200 - 33 - 133).Rojo(), 255);
    // 55 is 50 above the minimum in a span of 100, so it stands 67 rows up the bar: 200 - (67 +
    // 33) = 100.
    EXPECT_EQ(r.Retorna_Y_Leyenda(caja, 55), 200 - (50 * 134 / 100 + 33));
    // 8 ticks of 12.5 round up to a step of 100: one tick, at 100, in black to x = 40.
    const int y = r.Retorna_Y_Leyenda(caja, 100);
    EXPECT_EQ(s.Pixel(35, y), TColorIG(0));
    // The white neighbours below and to the right show a tick one pixel thick that stops at x =
    // 40.
    EXPECT_EQ(s.Pixel(35, y + 1), TColorIG(0xFFFFFF));
    EXPECT_EQ(s.Pixel(41, y), TColorIG(0xFFFFFF));
    EXPECT_LT(s.Tinta().right, 100);
    EXPECT_GT(s.Tinta().right, 60);
    // A legend too low for its scale shows only the name and the unit.
    Superficie baja(120, 75);
    r.Dibuja_Leyenda(baja.dc, TRect(0, 0, 100, 75), 10);
    EXPECT_EQ(baja.Cuenta(Color_RGB(0, 0, 255)), 0);
    EXPECT_GT(baja.Tinta().bottom, 75 - 33);
    // info is a local of this test, so it is uninstalled before it goes out of scope.
    Instala_Info_Campos_Dibujo(nullptr);
}

TEST(ColorVariable, LegendTextsEndInsideTheBox)
{
    TInfoPrueba info;
    Instala_Info_Campos_Dibujo(&info);
    TColorVariableParams r;
    r.Pon_Rango(-3, 3);
    // Rows below the box are what a legend panel of that height cuts off.
    Superficie s(120, 240);
    s.dc.SetBkMode(Fondo_Transparente);
    // The context comes with a large font of its own (a window's).
    s.dc.SetFont("DejaVu Sans", 22, 0, 0, 0, 400);
    r.Dibuja_Leyenda(s.dc, TRect(0, 0, 100, 200), 10);
    EXPECT_LT(s.Tinta().bottom, 200);
    // The lower bound also keeps a legend that drew nothing from passing.
    EXPECT_GT(s.Tinta().bottom, 200 - 8) << "the unit row at the bottom";
    Instala_Info_Campos_Dibujo(nullptr);
}

TEST(ColorVariable, LegendOfFarValuesEnds)
{
    TColorVariableParams r;
    // The step is below the spacing of doubles this far out.
    r.Pon_Rango(1e20, 1e20 + 100000);
    Superficie s(120, 300);
    r.Dibuja_Leyenda(s.dc, TRect(0, 0, 100, 300), 10);
    SUCCEED();
}

} // namespace
