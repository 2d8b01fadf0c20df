// The map server's page of an area: the keys in their order, the corners on WGS 84
// with six decimals, the host, language and identification from the settings.
#include "app/view/Url_servidor_mapas.h"

#include "app/settings/Config.h"
#include "app/settings/Version_zarvogps.h"
#include "base/Config_base.h"
#include "coords/Punto_proy.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Builds the address for one area from known settings, splits it back into pairs and compares them
// in order with a table. The four corner values are left blank in the table and checked apart as
// numbers. The settings are global, so the language goes back to 0 before the first check can end
// the test.
TEST(UrlServidorMapas, KeysInOrderWithTheCornersInSixDecimals)
{
    ConfigGPS->Map_Server_Host = "127.0.0.1:8123";
    ConfigGPS->Installation_Id = "A1B2";
    ConfigGPS->Publication = 7;
    Config_Base().num_idioma = 3;
    TRectCoord area;
    area.Set_Grados(1.5, 42.25, 1.75, 42.125);
    const std::string url = Url_Servidor_Mapas(area).Std();
    Config_Base().num_idioma = 0;
    const std::string inicio = "http://127.0.0.1:8123/mapserver/index.php?";
    ASSERT_EQ(url.rfind(inicio, 0), 0u) << url;
    std::vector<std::pair<std::string, std::string>> pares;
    for (size_t p = inicio.size(); p < url.size();) {
        // The last pair has no '&' after it: find gives npos, and min turns that into the end of
        // the text, so p then passes the size and the loop ends.
        const size_t fin = std::min(url.find('&', p), url.size()), igual = url.find('=', p);
        ASSERT_LT(igual, fin) << url;
        pares.emplace_back(url.substr(p, igual - p), url.substr(igual + 1, fin - igual - 1));
        p = fin + 1;
    }
    const std::vector<std::pair<std::string, std::string>> esperados = {
        {"lang", "3"},   {"zarvo", "1"},     {"lat1", ""},
        {"lon1", ""},    {"lat2", ""},       {"lon2", ""},
        {"vmprod", "1"}, {"instid", "A1B2"}, {"versionexe", std::to_string(Version_Numero())},
        {"publ", "7"}};
    ASSERT_EQ(pares.size(), esperados.size()) << url;
    const double grados[] = {42.25, 1.5, 42.125, 1.75};
    for (size_t i = 0; i < pares.size(); i++) {
        EXPECT_EQ(pares[i].first, esperados[i].first) << url;
        if (i < 2 || i > 5) {
            EXPECT_EQ(pares[i].second, esperados[i].second) << pares[i].first;
            continue;
        }
        const std::string& v = pares[i].second;
        // For "42.250000" the size is 9 and the point is at 2: 9 - 2 - 1 = 6 decimals.
        EXPECT_EQ(v.size() - v.find('.') - 1, 6u) << pares[i].first << "=" << v;
        EXPECT_NEAR(std::stod(v), grados[i - 2], 1e-5) << pares[i].first;
    }
}
