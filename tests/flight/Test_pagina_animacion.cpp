// The replay web page: sampling spans and steps, pixel positions between points,
// texts in Latin-1 with markup kept as text, the player's images copied only after
// one question, and the pilot icons' fallbacks.
#include "app/settings/Config.h"
#include "base/Config_base.h"
#include "flight/Iconos_vuelos.h"
#include "flight/Pagina_animacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds small flights in memory and checks how the replay page samples, places and writes them.
// En turns an offset in seconds into a time on one fixed base, and Vuelo makes a flight from
// (offset, x) pairs, so each test can state its case in plain numbers. The tests of sampling,
// positions and texts need nothing else. Those on Carpeta also work with real files in a temporary
// folder, and the icon test changes the shared settings and puts them back before it ends.
TTemps En(double segundos)
{
    TTemps t;
    t.Desde_Segundos_1970(1.7e9 + segundos);
    return t;
}

std::unique_ptr<TVolAnimacioWeb> Vuelo(const std::vector<std::pair<double, int>>& tiempos_x)
{
    auto v = std::make_unique<TVolAnimacioWeb>("v", "");
    for (auto [t, x] : tiempos_x) {
        TPuntAnimacioWeb p(En(t));
        p.x = x;
        // With y at twice x, the expected y follows from the expected x, and swapped coordinates
        // would show up.
        p.y = 2 * x;
        v->Anyadir_Punto(p);
    }
    return v;
}

// Gives each test an output folder with a "web" subfolder that stands for the source of the
// player's images. Each source image holds the word "new", so reading a file in the output folder
// tells whether it was copied there.
class Carpeta : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart; the removal below
        // clears what an aborted run with the same id may have left.
        dir = fs::temp_directory_path() / ("zarvo_pagina_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "web");
        for (const char* s : {"p1.gif", "nod.gif", "att.gif", "ico_ff.gif", "ico_first.gif", "ico_last.gif",
                              "ico_pause.gif", "ico_play.gif", "ico_rew.gif", "ico_stop.gif", "ico_toggleloop.gif"})
            std::ofstream(dir / "web" / s) << "new";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the whole file byte by byte, or an empty string if it can't be opened.
    std::string Lee(const fs::path& f)
    {
        std::ifstream i(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(i), {});
    }
    fs::path dir;
};

} // namespace

// The span runs from the earliest start to the latest end of the flights of more
// than two points; past 3000 samples the step grows, truncated to whole seconds.
TEST(PaginaAnimacion, SamplingSpansAndSteps)
{
    // The step is 10 s until that would need more than 3000 samples. 95 s give 9 samples, the half
    // step being dropped. 30010 s would need 3001, so the count stays at 3000 and the step is
    // 30010 / 3000 = 10.003, cut to 10; 60000 s give 20.
    struct {
        double fin;
        int muestras, paso;
    } const casos[] = {{95, 9, 10}, {30009, 3000, 10}, {30010, 3000, 10}, {60000, 3000, 20}, {90005, 3000, 30}};
    for (const auto& c : casos) {
        TPaginaAnimacion p;
        p.Anyadir_Vuelo(Vuelo({{0, 0}, {c.fin / 2, 1}, {c.fin, 2}}));
        // Two points do not widen the span.
        p.Anyadir_Vuelo(Vuelo({{-500, 0}, {c.fin + 500, 1}}));
        p.Muestrea();
        EXPECT_EQ(p.Num_Muestras, c.muestras) << c.fin;
        EXPECT_EQ(p.Segundos_Muestras, c.paso) << c.fin;
        // The first sample is at 0, not at the -500 where the two-point flight starts.
        EXPECT_DOUBLE_EQ(p.Primera_Muestra.A_Segundos_1970(), En(0).A_Segundos_1970());
    }
    // With only a two-point flight there is no span at all, hence no samples.
    TPaginaAnimacion vacia;
    vacia.Anyadir_Vuelo(Vuelo({{0, 0}, {10, 1}}));
    vacia.Muestrea();
    EXPECT_EQ(vacia.Num_Muestras, 0);
}

TEST(PaginaAnimacion, PositionsAlongAFlight)
{
    // Both legs move 10 pixels a second, though they last 10 and 20 s. At 29 s the second leg
    // gives 100 + 200 * 19 / 20 = 290. Both ends belong to the flight; a time outside them gives
    // -1 for x and y.
    auto v = Vuelo({{0, 0}, {10, 100}, {30, 300}});
    struct {
        double t;
        int x;
    } const casos[] = {{-1, -1}, {0, 0}, {5, 50}, {10, 100}, {29, 290}, {30, 300}, {31, -1}};
    for (const auto& c : casos) {
        int32_t x, y;
        v->Posicion(En(c.t).A_Segundos_1970(), x, y);
        EXPECT_EQ(x, c.x) << c.t;
        EXPECT_EQ(y, c.x < 0 ? -1 : 2 * c.x) << c.t;
    }
    // One point is no flight.
    int32_t x, y;
    Vuelo({{0, 5}})->Posicion(En(0).A_Segundos_1970(), x, y);
    EXPECT_EQ(x, -1);
}

TEST(PaginaAnimacion, TextsInLatin1WithMarkupAsText)
{
    // A character that Latin-1 has becomes its single byte, as é does with E9. One beyond it
    // becomes a decimal reference: the euro sign, U+20AC, is 8364.
    struct {
        const char* utf8;
        std::string html;
    } const casos[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a&b \"c\" 'd'", "a&amp;b &quot;c&quot; &#39;d&#39;"},
        {"Jos\xC3\xA9", "Jos\xE9"},
        {"\xE2\x82\xAC \xF0\x9F\xAA\x82", "&#8364; &#129666;"},
    };
    for (const auto& c : casos) EXPECT_EQ(Texto_HTML_Latin1(c.utf8), c.html) << c.utf8;
}

TEST_F(Carpeta, PageNamesItsFilesAndKeepsPlayerImagesUnlessAsked)
{
    TPaginaAnimacion p;
    p.Origen_Simbolos = (dir / "web").c_str();
    p.Pon_Imagen((dir / "Vuelo.jpg").c_str());
    p.Anyadir_Vuelo(Vuelo({{0, 0}, {10, 100}, {30, 300}}));
    // A file already in the output folder with other content is what makes the page ask before
    // replacing.
    std::ofstream(dir / "ico_play.gif") << "mine";
    int preguntas = 0;
    bool respuesta = false;
    p.Pregunta_Reemplazar = [&] {
        preguntas++;
        return respuesta;
    };
    DString error;
    const TStringNomFitx pagina((dir / "Vuelo.html").c_str());
    ASSERT_TRUE(p.Escribe(pagina, error)) << error.c_str();
    // Answering no still lets the page be written: the existing image stays and the missing ones
    // are copied.
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(Lee(dir / "ico_play.gif"), "mine");
    EXPECT_EQ(Lee(dir / "ico_stop.gif"), "new");
    const std::string html = Lee(dir / "Vuelo.html");
    EXPECT_NE(html.find("src=\"Vuelo.jpg\""), std::string::npos);
    // The 30 s flight has 3 samples, at 0, 10 and 20 s, with x at 0, 100 and 200. The array holds
    // them between a leading 0 and a closing -1; the end point at 300 is not sampled.
    EXPECT_NE(html.find("x[0] = new Array (0,0,100,200,-1);"), std::string::npos);
    EXPECT_EQ(html.find("https://"), std::string::npos);
    // The callback captures this variable by reference, so the second writing gets yes as its
    // answer.
    respuesta = true;
    ASSERT_TRUE(p.Escribe(pagina, error));
    EXPECT_EQ(Lee(dir / "ico_play.gif"), "new");

    fs::remove(dir / "web" / "att.gif");
    EXPECT_FALSE(p.Escribe(pagina, error));
    EXPECT_NE(std::string(error.c_str()).find("No se encuentra el archivo"), std::string::npos);
    EXPECT_FALSE(p.Escribe(TStringNomFitx((dir / "no" / "x.html").c_str()), error));
}

TEST_F(Carpeta, PilotIconFallbacks)
{
    const DString antes = Config_Base().IconsPlay.Valor();
    Config_Base().IconsPlay = dir.c_str();
    const fs::path iconos = fs::path(Retorna_Directorio_Exe().c_str()) / "symbols/IconsPlay";
    fs::copy_file(iconos / "caido.ico", dir / "mio.ico");
    fs::copy_file(iconos / "parapente.ico", dir / "parapente.ico");
    fs::copy_file(iconos / "caido.ico", dir / "caido.ico");
    // The default icons are set up again after the folder changes, and once more at the end when
    // the old folder is back.
    Reinicia_Iconos_Defecto();
    TIconVuelo icono;
    // An empty name uses the default flying icon; a relative one the play-icons folder;
    // a full path that fails is tried there by its file name.
    struct {
        std::string nombre;
        bool propio;
    } const casos[] = {{"", false}, {"mio.ico", true}, {"/no/existe/mio.ico", true}, {"otro.ico", false}};
    for (const auto& c : casos) {
        icono.Carga(c.nombre.c_str());
        // Comparing addresses tells the shared default icon from one the flight loaded itself,
        // whatever their pictures look like.
        EXPECT_EQ(&icono.Icono_Actual() != &Icono_Defecto_Volando().Imagen(), c.propio) << c.nombre;
        EXPECT_FALSE(icono.Icono_Actual().Vacio()) << c.nombre;
    }
    icono.Carga("mio.ico");
    icono.Caido();
    // The same name in other capitals counts as no change, so the pilot stays fallen. A different
    // name, below, ends the fallen state.
    icono.Actualiza("MIO.ICO");
    EXPECT_EQ(&icono.Icono_Actual(), &Icono_Defecto_Caido().Imagen());
    icono.Actualiza("otro.ico");
    EXPECT_FALSE(icono.Es_Caido());
    Config_Base().IconsPlay = antes;
    Reinicia_Iconos_Defecto();
}
