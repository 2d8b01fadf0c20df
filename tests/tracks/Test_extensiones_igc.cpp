// IGC files of other loggers as they are written: the B-record extensions read in
// their units and implied decimals, kept as read when the track is saved after an
// edit, speeds that agree with the fixes (also for fixes of one time), and the
// header records a pilot sees (time zone, comment, which maximum altitude).

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "common/Entorno_prueba.h"
#include "data/Campos.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Vuelo_LX = std::string(ZARVO_TESTDATA) + "/gpsbabel/27GLQKF3.igc";
const std::string Logger_2Hz = std::string(ZARVO_SOURCE_DIR) + "/tests/data/fixtures/logger_2hz.igc";

fs::path Carpeta()
{
    static const fs::path c = [] {
        fs::path p = fs::temp_directory_path() / ("zarvo_ext_igc_" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return c;
}

std::string Lee(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Escribe(const std::string& nombre, const std::string& texto)
{
    const fs::path p = Carpeta() / nombre;
    std::ofstream(p, std::ios::binary) << texto;
    return p.string();
}

std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> l;
    std::istringstream s(texto);
    for (std::string linea; std::getline(s, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        l.push_back(linea);
    }
    return l;
}

std::vector<std::string> Registros(const std::string& texto, char tipo)
{
    std::vector<std::string> r;
    for (const std::string& l : Lineas(texto))
        if (!l.empty() && l[0] == tipo) r.push_back(l);
    return r;
}

void Abre(TVolGPS& v, const std::string& ruta)
{
    DString error;
    ASSERT_TRUE(v.Abre(TStringNomFitx(DString(ruta.c_str())), error, nullptr)) << ruta << ": " << error.c_str();
    v.Recalculate();
}

std::string Guarda(TVolGPS& v, const std::string& nombre)
{
    const std::string ruta = (Carpeta() / nombre).string();
    DString error;
    EXPECT_TRUE(v.Guarda_Como(TStringNomFitx(DString(ruta.c_str())), error, nullptr)) << error.c_str();
    return Lee(ruta);
}

std::string Texto_Campo(TVolGPS& v, int id)
{
    TValCampo c;
    EXPECT_TRUE(v.Retorna_Val_Campo_Global(id, c, false, true)) << id;
    return c.texto.Std();
}

double Maxima_Kmh(TVolGPS& v)
{
    TValCampo c;
    EXPECT_TRUE(v.Retorna_Val_Campo_Global(126, c, true, false));
    return c.valor * 3.6;
}

// The real flight with its ground speed written as a wider logger writes it:
// two implied decimals after the three digits of km/h.
std::string Vuelo_LX_Con_Decimales()
{
    std::string salida;
    for (std::string l : Lineas(Lee(Vuelo_LX))) {
        if (l.rfind("I05", 0) == 0) l = "I053638FXA3940SIU4145GSP4648ENL4951GFO";
        if (l.size() > 43 && l[0] == 'B') l.insert(43, "00");
        salida += l + "\r\n";
    }
    return salida;
}

} // namespace

TEST(ExtensionesIGC, UnidadesYDecimalesDeCadaCodigo)
{
    // One fix per case: the I record, the extension columns and what the point holds.
    struct Caso {
        const char* registro_i;
        const char* columnas;
        int campo;
        double valor; // base units: m/s, radians, m, C
    };
    const double kmh = 1 / 3.6, grado = M_PI / 180;
    const Caso casos[] = {
        {"I013638GSP", "085", 3, 85 * kmh},
        {"I013640GSP", "07525", 3, 75.25 * kmh},
        {"I013639TAS", "0805", 4, 80.5 * kmh},
        {"I013638IAS", "112", 4, 112 * kmh},
        {"I013638VAT", "-25", 10, -2.5},
        {"I013639VAR", "+012", 10, 1.2},
        {"I013638OAT", "-05", 11, -5},
        {"I013639OAT", "0215", 11, 21.5},
        {"I013638HDT", "270", 16, 270 * grado},
        {"I013640TRT", "12345", 16, 123.45 * grado},
        {"I013637SIU", "09", 13, 9},
        {"I013638WSP", "036", 8, 36 * kmh},
        // The first code of a field fills it; a second one is kept as read only.
        {"I023638IAS3941TAS", "090100", 4, 90 * kmh},
    };
    for (const Caso& c : casos) {
        TVolGPS v(nullptr);
        Abre(v, Escribe("caso.igc", std::string("AXYZ001\r\nHFDTE150723\r\n") + c.registro_i +
                                        "\r\nB1030004618000N00730000EA0150001548" + c.columnas + "\r\n"));
        ASSERT_EQ(v.Num(), 1) << c.registro_i;
        double valor = 0;
        ASSERT_TRUE(v.Punto(0).Valor_Campo_IGC(c.campo, valor)) << c.registro_i;
        EXPECT_NEAR(valor, c.valor, 1e-4 * std::max(1.0, std::fabs(c.valor))) << c.registro_i << " " << c.columnas;
    }

    // Tenths of a second make two fixes of one written second two times.
    TVolGPS d(nullptr);
    Abre(d, Escribe("tds.igc", "AXYZ001\r\nHFDTE150723\r\nI013636TDS\r\n"
                               "B1030004618000N00730000EA01500015480\r\nB1030004618007N00730004EA01500015485\r\n"));
    ASSERT_EQ(d.Num(), 2);
    EXPECT_NEAR(TTemps::Diferencia(d.Punto(1).Hora, d.Punto(0).Hora).Segundos, 0.5, 1e-3);
}

TEST(ExtensionesIGC, VelocidadesDelVueloReal)
{
    // The ground speed of each fix agrees with the fixes, and the maximum is the
    // file's highest ground speed (186 km/h), whatever the width it is written in.
    for (const bool decimales : {false, true}) {
        TVolGPS v(nullptr);
        Abre(v, decimales ? Escribe("lx_decimales.igc", Vuelo_LX_Con_Decimales()) : Vuelo_LX);
        ASSERT_EQ(v.Num(), 1070);
        EXPECT_NEAR(Maxima_Kmh(v), 186, 0.01) << decimales;
        std::vector<double> razones;
        for (int i = 1; i + 1 < v.Num(); i++) {
            const double fijos = v.Calcula_Velocidad(i, 1);
            if (fijos > 10) razones.push_back(v.Punto(i).Velocidad / fijos);
        }
        ASSERT_GT(razones.size(), 500u);
        std::nth_element(razones.begin(), razones.begin() + razones.size() / 2, razones.end());
        EXPECT_NEAR(razones[razones.size() / 2], 1, 0.1) << decimales;
    }

    // Speeds stored in a wrong scale (a track saved when the extension was read
    // without its decimals) are not shown: the fixes give the speeds then.
    TVolGPS v(nullptr);
    Abre(v, Vuelo_LX);
    double de_fijos = 0;
    for (int i = 0; i < v.Num(); i++) {
        v.Punto(i).Velocidad *= 100;
        de_fijos = std::max(de_fijos, v.Calcula_Velocidad(i, 1));
    }
    v.Marca_Modificado();
    v.Recalculate();
    EXPECT_NEAR(Maxima_Kmh(v), de_fijos * 3.6, 0.01);
    EXPECT_LT(Maxima_Kmh(v), 250);
}

TEST(ExtensionesIGC, EditadoGuardaLoQueNoCambio)
{
    // An edited flight of another logger: its logger record, I record and every
    // extension value as read, but for the value the user changed, which is written
    // in the file's unit and decimals.
    const std::string original = Vuelo_LX_Con_Decimales();
    TVolGPS v(nullptr);
    Abre(v, Escribe("lx_editar.igc", original));
    v.Punto(100).Altitud_GPS = 1234;
    v.Punto(200).Velocidad = float(123.45 / 3.6);
    v.Actualiza_Firma_Tras_Edicion();
    v.Marca_Modificado();
    const std::string guardado = Guarda(v, "lx_editado.igc");
    EXPECT_EQ(Registros(guardado, 'A'), Registros(original, 'A'));
    EXPECT_EQ(Registros(guardado, 'I'), Registros(original, 'I'));
    EXPECT_TRUE(Registros(guardado, 'G').empty()) << "the other logger's signature no longer holds";
    const std::vector<std::string> antes = Registros(original, 'B'), despues = Registros(guardado, 'B');
    ASSERT_EQ(despues.size(), antes.size());
    for (size_t i = 0; i < antes.size(); i++) {
        std::string esperado = antes[i];
        if (i == 100) esperado.replace(30, 5, "01234");
        if (i == 200) esperado.replace(40, 5, "12345");
        EXPECT_EQ(despues[i], esperado) << i;
    }

    // A field the program adds lays the points out anew: the I record follows the
    // table and keeps the file's codes, and the values as read keep their columns.
    v.Campos_Punto.Anyadir_Campo_IGC(8, 3);
    v.Marca_Modificado();
    const std::string ampliado = Guarda(v, "lx_ampliado.igc");
    ASSERT_EQ(Registros(ampliado, 'I').size(), 1u);
    EXPECT_EQ(Registros(ampliado, 'I')[0], "I063638FXA3940SIU4145GSP4648ENL4951GFO5254WVE");
    EXPECT_EQ(Registros(ampliado, 'B')[7].substr(0, 51), antes[7]);
}

TEST(ExtensionesIGC, FijosDeUnMismoSegundo)
{
    // A logger writing two fixes a second with whole-second times, one of them late
    // (three fixes in one written second): every fix flies about 105 km/h.
    TVolGPS v(nullptr);
    Abre(v, Logger_2Hz);
    ASSERT_EQ(v.Num(), 120);
    double minima = 1e9, maxima = 0;
    for (int i = 0; i < v.Num(); i++) {
        TValCampo c;
        ASSERT_TRUE(v.Retorna_Val_Campo_Punto(3, i, c, true, false));
        // The fix after the late one covers 1.05 s of flight in 2 written seconds.
        if (i != 43) minima = std::min(minima, c.valor * 3.6);
        maxima = std::max(maxima, c.valor * 3.6);
    }
    EXPECT_GT(minima, 95);
    EXPECT_LT(maxima, 115);
    EXPECT_NEAR(Maxima_Kmh(v), maxima, 1e-6);
}

TEST(ExtensionesIGC, CabeceraDeOtroLogger)
{
    // What a pilot reads of the flight: its zone from HFTZN, the pilot's comment
    // without the logger's own L records, and which altitude the maximum is.
    TVolGPS v(nullptr);
    Abre(v, Logger_2Hz);
    EXPECT_TRUE(v.Hay_Zona_Horaria);
    EXPECT_DOUBLE_EQ(v.Zona_Horaria.Segundos, -7200);
    EXPECT_EQ(Texto_Campo(v, 103), "UTC+02:00:00");
    EXPECT_EQ(Texto_Campo(v, 113), "Good thermals over the ridge");
    EXPECT_EQ(Texto_Campo(v, 119), "1500 m (barometric), GPS 1548 m");
    EXPECT_EQ(Texto_Campo(v, 121), "1441 m (barometric)");
    Config_Base().Altitude_Mode_Baro_GPS = 1;
    v.Marca_Modificado();
    v.Recalculate();
    EXPECT_EQ(Texto_Campo(v, 119), "1548 m (GPS), barometric 1500 m");
    Config_Base().Altitude_Mode_Baro_GPS = 0;

    // Saved after an edit, the logger's L records come back unchanged: those of the
    // header after the comment, the others after their fixes.
    v.Punto(0).Altitud_Baro = 1501;
    v.Marca_Modificado();
    const std::string original = Lee(Logger_2Hz), guardado = Guarda(v, "logger_2hz.igc");
    const std::vector<std::string> l = Lineas(guardado);
    auto despues_de = [&](const std::string& linea) {
        const auto i = std::find(l.begin(), l.end(), linea);
        return i == l.end() || i + 1 == l.end() ? std::string() : *(i + 1);
    };
    for (const char* r : {"LPLTGood thermals over the ridge", "LXYZSENSOR baro:internal gps:internal rate:2Hz",
                          "LXYZACTIVITY FLYING 97", "LXYZACTIVITY FLYING 99", "LXYZSUMMARY;MAX:106;DIST:1.7"})
        EXPECT_EQ(std::count(l.begin(), l.end(), r), 1) << r << "\n" << guardado;
    EXPECT_EQ(despues_de("LXYZSENSOR baro:internal gps:internal rate:2Hz"), "LXYZACTIVITY FLYING 97");
    EXPECT_EQ(despues_de(Registros(original, 'B')[60]), "LXYZACTIVITY FLYING 99");
    EXPECT_EQ(despues_de(Registros(original, 'B')[119]), "LXYZSUMMARY;MAX:106;DIST:1.7");
    EXPECT_NE(guardado.find("\r\nHFTZOTimezone:2\r\n"), std::string::npos);
    TVolGPS leido(nullptr);
    Abre(leido, (Carpeta() / "logger_2hz.igc").string());
    EXPECT_EQ(Texto_Campo(leido, 113), "Good thermals over the ridge");
    EXPECT_DOUBLE_EQ(leido.Zona_Horaria.Segundos, -7200);
    EXPECT_FALSE(leido.Hay_Tramos_Con_Nombre());
}

TEST(ExtensionesIGC, ZonaComoLaNombraElPiloto)
{
    // The zone is shown and typed as local minus universal time, as HFTZN gives it.
    TVolGPS v(nullptr);
    Abre(v, Logger_2Hz);
    for (const char* texto : {"UTC-03:30:00", "UTC+05:45:00", "UTC+00:00:00"}) {
        v.Asigna_Val_Campo_Texto(103, texto, 0);
        EXPECT_EQ(Texto_Campo(v, 103), texto);
    }
    v.Asigna_Val_Campo_Texto(103, "-03:30:00", 0);
    EXPECT_DOUBLE_EQ(v.Zona_Horaria.Segundos, 12600);
    TVolGPS sin_zona(nullptr);
    Abre(sin_zona, Vuelo_LX);
    EXPECT_NE(Texto_Campo(sin_zona, 103).find(":UTC"), std::string::npos) << Texto_Campo(sin_zona, 103);
}

TEST(ExtensionesIGC, ZonaHFTZN)
{
    // HFTZN carries hours with decimals or minutes; a value of no zone is none.
    struct Caso {
        const char* valor;
        bool zona;
        double segundos;
    };
    const Caso casos[] = {{"+2", true, -7200},      {"+1.00", true, -3600}, {"5.5", true, -19800},
                          {"-03:30", true, 12600},  {"-9.50", true, 34200}, {"abc", false, 0},
                          {"+2h", false, 0},        {"15", false, 0}};
    for (const Caso& c : casos) {
        TVolGPS v(nullptr);
        Abre(v, Escribe("tzn.igc", std::string("AXYZ001\r\nHFDTE150723\r\nHFTZNTIMEZONE:") + c.valor +
                                       "\r\nI00\r\nB1030004618000N00730000EA0150001548\r\n"));
        EXPECT_EQ(bool(v.Hay_Zona_Horaria), c.zona) << c.valor;
        if (c.zona) {
            EXPECT_DOUBLE_EQ(v.Zona_Horaria.Segundos, c.segundos) << c.valor;
        }
        EXPECT_TRUE(v.Registros_H_Otros.Es_Vacia()) << c.valor;
    }
}
