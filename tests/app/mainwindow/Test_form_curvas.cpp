// The main form's contour editing: 606 turns the editing of the only landscape's
// lines on and off (a new landscape when maps are open without a model, a message
// otherwise), and 1602-1604 start new lines in it, at the context menu's point when
// they come from that menu. Offscreen.
#include "app/mainwindow/Form_mapas_prueba.h"

#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "data/Atributos_lineas.h"
#include "drawing/Idc_zarvogps.h"
#include "terrain/Relieve.h"
#include "terrain/Relieves.h"
#include "terrain/Tin.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int Modo_Curvas = TVisor_ZarvoGPS::Modo_Lineas_Relieve;

std::vector<std::string> mensajes;

int Anota_Mensaje(void*, const char* texto, const char*, int, int)
{
    mensajes.emplace_back(texto ? texto : "");
    return 1;
}

// The answer to the altitude question; null cancels it.
const char* altitud = nullptr;
std::string pregunta;
// Whether the view marked a point while the question was up.
bool punto_marcado = false;

bool Responde_Altitud(void* visor, const char* texto, const char*, DString& respuesta)
{
    pregunta = texto ? texto : "";
    punto_marcado = static_cast<TVisor_ZarvoGPS*>(visor)->Marca_Popup.Visible;
    if (!altitud) return false;
    respuesta = altitud;
    return true;
}

class FormCurvas : public FormMapas {
protected:
    void SetUp() override
    {
        FormMapas::SetUp();
        if (HasFatalFailure()) return;
        mensajes.clear();
        Instala_Mensaje_Estilo(Anota_Mensaje, nullptr);
        Instala_Pregunta_Texto(Responde_Altitud, form_->Visor());
    }
    // Shown, enabled and checked, as the menus take them.
    std::tuple<bool, bool, bool> Estado(int id)
    {
        int tipo = 0;
        bool marcado = false, visible = false, habilitado = false;
        QMenu* desplegable = nullptr;
        form_->Estado_Comanda_Ppal(id, tipo, marcado, desplegable, visible, habilitado, nullptr);
        return {visible, habilitado, marcado};
    }
    TRelieve& Paisaje(int i) { return *static_cast<TRelieve*>(V().Relieves->Relieve(i)); }
    // An empty landscape added to the models.
    TRelieve& Anyade_Paisaje()
    {
        auto* r = static_cast<TRelieve*>(Fabrica_Relieves().Crea_Relieve(V().Relieves.get()));
        V().Relieves->Anyade(r);
        return *r;
    }
};

TEST_F(FormCurvas, WithMapsAndNoModelANewLandscapeIsEditedUntilTheCommandAgain)
{
    Abre_Mapa();
    EXPECT_FALSE(std::get<0>(Estado(1602))) << "no new contour line outside contour editing";
    form_->Ejecuta_Comanda(606, nullptr, 0);
    ASSERT_EQ(V().Relieves->Num(), 1);
    EXPECT_EQ(Estado(606), std::make_tuple(true, true, true));
    EXPECT_EQ(Estado(1602), std::make_tuple(true, true, false));
    TRelieve& r = Paisaje(0);
    EXPECT_STREQ(r.fichero.c_str(), "New Landscape.3dr");
    EXPECT_TRUE(r.Esta_Modificado());
    EXPECT_EQ(V().Modo_Raton, Modo_Curvas);
    EXPECT_EQ(V().Poligonos_Editados, &r.Paisaje().lineas);
    EXPECT_TRUE(mensajes.empty());

    form_->Ejecuta_Comanda(606, nullptr, 0);
    EXPECT_EQ(V().Modo_Raton, TVisor_ZarvoGPS::Modo_Normal);
    EXPECT_EQ(V().Poligonos_Editados, nullptr);
    EXPECT_EQ(V().Relieves->Num(), 1) << "ending keeps the model";
    form_->Ejecuta_Comanda(606, nullptr, 0);
    EXPECT_EQ(V().Modo_Raton, Modo_Curvas) << "the model's lines are edited again";
}

TEST_F(FormCurvas, WithoutTheOnlyContourModelTheCommandTellsWhyAndEndsTheEditing)
{
    struct Caso {
        const char* nombre;
        bool mapa;
        int paisajes;
        bool antiguo; // the only landscape is of the old format, which is not regenerated
        int linea;    // the text shown: application section 66, relief section 37 or 38
    };
    for (const Caso& c : {Caso{"NoMap", false, 0, false, 66}, Caso{"Several", true, 2, false, 37},
                          Caso{"NotFromLines", true, 1, true, 38}}) {
        SCOPED_TRACE(c.nombre);
        if (c.mapa && V().Cjto_Charts->Num() == 0) Abre_Mapa();
        V().Relieves->Vacia();
        for (int i = 0; i < c.paisajes; i++) Anyade_Paisaje().Paisaje().formato_antiguo = c.antiguo;
        V().Modo_Raton = Modo_Curvas;
        mensajes.clear();
        form_->Ejecuta_Comanda(606, nullptr, 0);
        ASSERT_EQ(mensajes.size(), 1u);
        const char* esperado = c.linea == 66 ? IdiomaGPS.Texto(66) : IdiomaRelieves.Texto(c.linea);
        EXPECT_EQ(mensajes[0], esperado);
        EXPECT_EQ(V().Modo_Raton, TVisor_ZarvoGPS::Modo_Normal);
        EXPECT_EQ(V().Relieves->Num(), c.paisajes) << "no model is made or closed";
    }
}

TEST_F(FormCurvas, NewLinesTakeTheirKindAndStartAtTheContextMenuPoint)
{
    Abre_Mapa();
    form_->Ejecuta_Comanda(606, nullptr, 0);
    TLineasNivel& lineas = Paisaje(0).Paisaje().lineas;
    V().Punto_Raton_Popup = TPointIG{40, 30};
    TPuntoCoord punto;
    ASSERT_TRUE(V().IDC_Vista->Pixel_a_Coord(V().Punto_Raton_Popup, punto));
    // Altitudes are asked in the user's unit, feet here, and kept in metres.
    ConfigGPS->Unidad_Alturas = 4;
    altitud = "1000";
    form_->Ejecuta_Comanda(1602, nullptr, 1);
    ASSERT_EQ(lineas.Num(), 1);
    EXPECT_NE(pregunta.find(IdiomaRelieves.Texto(36)), std::string::npos);
    EXPECT_NE(pregunta.find("\n(ft)"), std::string::npos) << pregunta;
    EXPECT_TRUE(punto_marcado) << "the point is marked while the altitude is asked";
    EXPECT_FALSE(V().Marca_Popup.Visible);
    const TPolilineaCoords& nivel = lineas.Elem(0);
    EXPECT_EQ(nivel.tipo, Polilinea_Nivel);
    ASSERT_TRUE(nivel.atributos);
    EXPECT_NEAR(nivel.atributos->nivel, 304.8, 0.01);
    ASSERT_EQ(nivel.puntos.Num(), 1);
    EXPECT_TRUE(nivel.puntos.Elem(0).Igual(punto));
    EXPECT_EQ(lineas.linea_sel, 0) << "the new line is the current one";

    // A key gives an empty line; a ridge and a river ask nothing.
    pregunta.clear();
    form_->Ejecuta_Comanda(1603, nullptr, 0);
    form_->Ejecuta_Comanda(1604, nullptr, 0);
    ASSERT_EQ(lineas.Num(), 3);
    EXPECT_TRUE(pregunta.empty());
    EXPECT_EQ(lineas.Elem(1).tipo, Polilinea_Arista);
    EXPECT_EQ(lineas.Elem(2).tipo, Polilinea_Rio);
    EXPECT_EQ(lineas.Elem(2).puntos.Num(), 0);
    EXPECT_EQ(lineas.linea_sel, 2);
    EXPECT_TRUE(Paisaje(0).Paisaje_Pendiente() || Paisaje(0).Paisaje().lineas_cambiadas)
        << "new lines leave the network to be regenerated";

    // Cancelling or a text that is no number starts nothing; outside contour editing
    // the commands do nothing.
    for (const char* respuesta : {static_cast<const char*>(nullptr), "high"}) {
        altitud = respuesta;
        form_->Ejecuta_Comanda(1602, nullptr, 1);
    }
    form_->Ejecuta_Comanda(606, nullptr, 0);
    form_->Ejecuta_Comanda(1603, nullptr, 0);
    EXPECT_EQ(lineas.Num(), 3);
    altitud = nullptr;
}

} // namespace
