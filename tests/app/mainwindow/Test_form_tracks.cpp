// The main form's commands on the open tracks and routes: joining (729), closing all
// tracks (709) and closing the selected route (852), with their save questions.
#include "common/Form_prueba.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punt_coords.h"
#include "data/Ruta.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Answers the save questions: Cancel for the files named, Yes-without-saving (true)
// for the others; records who was asked.
class TIntercambioPrueba : public TServicioIntercambio {
public:
    std::set<std::string> Cancela;
    std::vector<std::string> Preguntados;
    bool Pregunta_Guardar_Elemento(TElementoGPS& e, bool) override
    {
        Preguntados.push_back(e.fichero.c_str());
        return !Cancela.count(e.fichero.c_str());
    }
};

std::vector<std::string> mensajes;

int Anota_Mensaje(void*, const char* texto, const char*, int, int)
{
    mensajes.push_back(texto ? texto : "");
    return Respuesta_OK;
}

class FormTracks : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        Instala_Servicio_Intercambio(&intercambio_);
        Instala_Mensaje_Estilo(Anota_Mensaje, nullptr);
        mensajes.clear();
    }
    void TearDown() override
    {
        Instala_Mensaje_Estilo(nullptr, nullptr);
        Instala_Servicio_Intercambio(nullptr);
        form_.reset();
        Destruye_Config_Global();
    }
    TVisor_ZarvoGPS& V() { return *form_->Visor(); }
    TVolGPS& Nuevo_Track(const char* nombre, int puntos)
    {
        auto* t = new TVolGPS(&V().Vuelos);
        t->fichero = nombre;
        for (int i = 0; i < puntos; i++) {
            auto* p = new TPuntVol(t);
            p->Posicion = TPuntoCoord(2.0 + i * 0.01, 41.0);
            t->Anyadir_Punto(p, -1, false);
        }
        t->Sin_Hora = true;
        V().Vuelos.Anyadir(t, -1);
        return *t;
    }
    std::vector<std::string> Abiertos()
    {
        std::vector<std::string> r;
        for (int i = 0; i < V().Vuelos.Vuelos.Num(); i++)
            if (V().Vuelos.Vuelos.Existe(i)) r.push_back(V().Vuelos.Vuelo(i).fichero.c_str());
        return r;
    }

    TIntercambioPrueba intercambio_;
    std::unique_ptr<TAForm_Pentaloc> form_;
};

TEST_F(FormTracks, SavingAllTheTracksAsksInOrderAndStopsAtTheFirstCancel)
{
    Nuevo_Track("/v/a.trk", 2);
    Nuevo_Track("/v/b.trk", 2);
    Nuevo_Track("/v/c.trk", 2);
    intercambio_.Cancela = {"/v/b.trk"};
    form_->Ejecuta_Comanda(713, nullptr, 0);
    EXPECT_EQ(intercambio_.Preguntados, (std::vector<std::string>{"/v/a.trk", "/v/b.trk"}));
    EXPECT_EQ(Abiertos().size(), 3u) << "saving closes nothing";
}

TEST_F(FormTracks, JoiningNeedsTwoTracksWithPoints)
{
    Nuevo_Track("/v/a.trk", 3);
    form_->Ejecuta_Comanda(729, nullptr, 0);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], IdiomaVuelos.Texto(243));
    EXPECT_EQ(Abiertos(), std::vector<std::string>{"/v/a.trk"});

    Nuevo_Track("/v/vacio.trk", 0);
    mensajes.clear();
    form_->Ejecuta_Comanda(729, nullptr, 0);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("vacio"), std::string::npos) << mensajes[0];
    EXPECT_EQ(Abiertos().size(), 2u) << "a failed join closes nothing";
    EXPECT_TRUE(intercambio_.Preguntados.empty());
}

TEST_F(FormTracks, JoiningClosesTheOthersUnlessTheirQuestionIsCancelled)
{
    Nuevo_Track("/v/a.trk", 3);
    Nuevo_Track("/v/b.trk", 2);
    Nuevo_Track("/v/c.trk", 4);
    intercambio_.Cancela = {"/v/b.trk"};
    form_->Ejecuta_Comanda(729, nullptr, 0);
    EXPECT_TRUE(mensajes.empty());
    // Asked last first; the cancelled one stays and the last is still closed.
    EXPECT_EQ(intercambio_.Preguntados, (std::vector<std::string>{"/v/c.trk", "/v/b.trk"}));
    const std::vector<std::string> abiertos = Abiertos();
    ASSERT_EQ(abiertos.size(), 2u);
    EXPECT_EQ(abiertos[0], "/v/a_unified.trk");
    EXPECT_EQ(abiertos[1], "/v/b.trk");
    EXPECT_EQ(V().Vuelos.Vuelo(V().Vuelos.Busca("/v/a_unified.trk")).Num(), 9);
}

TEST_F(FormTracks, ClosingAllTracksStopsAtCancel)
{
    Nuevo_Track("/v/a.trk", 1).Marca_Modificado();
    Nuevo_Track("/v/b.trk", 1);
    intercambio_.Cancela = {"/v/a.trk"};
    form_->Ejecuta_Comanda(709, nullptr, 0);
    EXPECT_EQ(Abiertos().size(), 2u);
    intercambio_.Cancela.clear();
    form_->Ejecuta_Comanda(709, nullptr, 0);
    EXPECT_TRUE(Abiertos().empty());
}

TEST_F(FormTracks, ClosingTheSelectedRouteStopsAtCancel)
{
    auto nueva = [this](const char* nombre) {
        auto* r = new TRuta(&V().Rutas);
        r->fichero = nombre;
        r->Anyade_Punto(TPuntoCoord(2, 41), "A");
        r->Anyade_Punto(TPuntoCoord(3, 42), "B");
        V().Rutas.Anyadir_Ruta(r, -1);
        return r;
    };
    TRuta* otra = nueva("/v/otra.rte");
    TRuta* ruta = nueva("/v/ruta.rte");
    intercambio_.Cancela = {"/v/ruta.rte"};
    V().Pon_Objeto_Seleccionado(ruta);
    form_->Ejecuta_Comanda(852, nullptr, 0);
    EXPECT_TRUE(V().Contiene_Elemento(ruta)) << "Cancel keeps the route";
    intercambio_.Cancela.clear();
    form_->Ejecuta_Comanda(852, nullptr, 0);
    EXPECT_FALSE(V().Contiene_Elemento(ruta));
    EXPECT_TRUE(V().Contiene_Elemento(otra)) << "only the selected route is closed";
    // Without a selected route the command does nothing.
    form_->Ejecuta_Comanda(852, nullptr, 0);
    EXPECT_TRUE(V().Contiene_Elemento(otra));
}

} // namespace
