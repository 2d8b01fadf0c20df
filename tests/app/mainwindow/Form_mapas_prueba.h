#pragma once
// The main form made as the program makes it, with the raster, vector and terrain
// libraries installed, for the tests of its map commands; the messages and text
// questions go to the test's hooks, which each suite installs after this SetUp.
#include "common/Form_prueba.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Visor_zarvogps.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"

#include <gtest/gtest.h>

#include <memory>

class FormMapas : public ::testing::Test {
protected:
    void SetUp() override
    {
        Instala_Terrenos();
        Instala_Mapas_Vectoriales();
        Instala_Mapas_Raster();
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
    }
    void TearDown() override
    {
        Instala_Pregunta_Texto(nullptr, nullptr);
        Instala_Mensaje_Estilo(nullptr, nullptr);
        form_.reset();
        Destruye_Config_Global();
    }
    TVisor_ZarvoGPS& V() { return *form_->Visor(); }
    // A raster map of four tiles on UTM 31, the only chart.
    void Abre_Mapa()
    {
        const TStringNomFitx mapa(ZARVO_SOURCE_DIR "/tests/maps/raster/data/ozi/cuatro_utm31.map");
        ASSERT_NE(V().Abre_Archivo(mapa, false, nullptr, nullptr, nullptr), nullptr);
        ASSERT_EQ(V().Cjto_Charts->Num(), 1);
    }
    std::unique_ptr<TAForm_Pentaloc> form_;
};
