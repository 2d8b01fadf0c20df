// The printed waypoint list: as many pages as the rows need, and a page too low for
// any row ends the list instead of starting pages for ever.
#include "app/settings/Config.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "platform/gdi/Gdi_contexto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(ImprimeListaBalizas, RowsTakeAsManyPagesAsTheyNeed)
{
    Crea_Config_Global();
    const fs::path pdf = fs::path(Config_Base().Temporal.Valor().c_str()).parent_path() /
                         ("lista_" + std::to_string(::getpid()) + ".pdf");
    struct Caso {
        int balizas;
        double alto_mm;
        int minimo, maximo;
    };
    for (const Caso& c : {Caso{3, 297, 1, 1}, Caso{200, 297, 3, 40}, Caso{200, 8, 1, 1}}) {
        TBalizas balizas(nullptr);
        for (int i = 0; i < c.balizas; i++) {
            auto* b = new TBaliza(&balizas);
            b->nombre = ("WP" + std::to_string(i)).c_str();
            b->coord = TPuntoCoord(float(2 + i * 0.001), 41.5f);
            balizas.Anyadir_Baliza(b, -1, false);
        }
        gdi::Paginas papel(pdf.c_str(), 210, c.alto_mm, 150);
        const int paginas = Imprime_Lista_Balizas(balizas, papel);
        EXPECT_GE(paginas, c.minimo) << c.balizas << " rows, " << c.alto_mm << " mm";
        EXPECT_LE(paginas, c.maximo) << c.balizas << " rows, " << c.alto_mm << " mm";
        EXPECT_GT(fs::file_size(pdf), 0u);
    }
    fs::remove(pdf);
    Destruye_Config_Global();
}

} // namespace
