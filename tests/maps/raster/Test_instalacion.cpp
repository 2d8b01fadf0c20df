// With the raster maps installed, the document's set of charts and the charts it
// makes are this library's, and a blank chart leaves the document empty.

#include "Prueba_charts.h"

#include "app/view/Datos_zarvogps.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Instala_mapas_raster.h"

#include <gtest/gtest.h>

namespace {

class TDocumentoPrueba : public TDatos_ZarvoGPS {
public:
    TDocumentoPrueba() : TDatos_ZarvoGPS(nullptr) {}
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}
};

TEST(InstalaMapasRaster, DocumentTakesTheChartsOfTheLibrary)
{
    Instala_Mapas_Raster();
    TDocumentoPrueba documento;
    auto* charts = dynamic_cast<TCjtoCharts*>(documento.Cjto_Charts.get());
    ASSERT_NE(charts, nullptr);
    EXPECT_EQ(charts->Tipo(), Tipo_Cjto_Mapas);

    TElementoGPS* elemento = documento.Crea_Elemento(Tipo_Mapa, charts);
    auto* mapa = dynamic_cast<TMapa*>(elemento);
    ASSERT_NE(mapa, nullptr);
    ASSERT_TRUE(mapa->Calibra_Rectangulo(Rect_Grados(1, 41, 3, 42), 800, 600, nullptr));
    DString error;
    bool falta = false;
    ASSERT_TRUE(charts->Anyade_Chart(mapa, 1, error, falta, nullptr)) << error.c_str();
    EXPECT_EQ(documento.Cjto_Charts->Num(), 1);
    EXPECT_TRUE(documento.Cjto_Charts->Solo_Chart_Nuevo());
    // The blank chart adds nothing to the extent of the data.
    TRectCoord r;
    documento.Calcula_Extension_Datos(&r, false);
    EXPECT_FALSE(r.Es_Valido());

    Instala_Fabrica_Mapas_Raster(TFabricaMapasRaster{});
    EXPECT_EQ(Fabrica_Mapas_Raster().Crea_Mapa(nullptr), nullptr);
}

} // namespace
