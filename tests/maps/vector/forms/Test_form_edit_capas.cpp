// The layer manager: top-level layers only, the visible cell toggling, the zoom-out
// limit taken from the view.

#include "common/Visor_sin_ventana.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/forms/Unit_form_edit_capas.h"

#include <gtest/gtest.h>

namespace {

// The column of the visible flag: id, name, line colour, fill colour, visible.
constexpr int Columna_Visible = 4;

} // namespace

TEST(FormEditCapas, CapasDePrimerNivelYVisibilidad)
{
    TVisorSinVentana visor;
    TMapaVectorial mapa(nullptr);
    TCapaPolilineas& uno = mapa.polilineas.capas.Anyade_Capa_Id(1);
    uno.Subcapas().Anyade_Capa_Id(2);
    mapa.polilineas.capas.Anyade_Capa_Id(3);
    TForm_Edit_Capas form;
    form.Muestra(mapa, &visor, false);
    ASSERT_EQ(form.Num_Filas(), 2);
    EXPECT_EQ(form.Capa_Fila(0)->id, 1);
    EXPECT_EQ(form.Capa_Fila(1)->id, 3);

    form.Pon_Fila(1);
    const int repintados = visor.Vista.Repintados;
    ASSERT_TRUE(form.Capa_Fila(1)->Tiene_Flag(Flag_Visible));
    form.MenuEditCapaClick(Columna_Visible);
    EXPECT_FALSE(mapa.polilineas.capas.Busca_Capa(3)->Tiene_Flag(Flag_Visible));
    EXPECT_GT(visor.Vista.Repintados, repintados);
    form.MenuEditCapaClick(Columna_Visible);
    EXPECT_TRUE(mapa.polilineas.capas.Busca_Capa(3)->Tiene_Flag(Flag_Visible));
}

TEST(FormEditCapas, LimiteDeZoomDeLaVista)
{
    TVisorSinVentana visor;
    TMapaVectorial mapa(nullptr);
    mapa.polilineas.capas.Anyade_Capa_Id(5);
    TForm_Edit_Capas form;
    form.Muestra(mapa, &visor, false);
    form.Pon_Fila(0);
    visor.Vista.Set_Escala(0.5);
    form.MenuSetZoomLevelNowClick();
    EXPECT_DOUBLE_EQ(mapa.polilineas.capas.Busca_Capa(5)->escala_max, 2);
    // At a scale of 1e-7 pixels a metre or below nothing changes.
    visor.Vista.Set_Escala(1e-8);
    form.MenuSetZoomLevelNowClick();
    EXPECT_DOUBLE_EQ(mapa.polilineas.capas.Busca_Capa(5)->escala_max, 2);
}
