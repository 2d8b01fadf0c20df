// The document's save prompts, modified elements and the signed-track confirmation.
#include "Documento_prueba.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// File exchange that records the elements asked about or saved and refuses one.
class TIntercambioPrueba : public TServicioIntercambio {
public:
    bool Pregunta_Guardar_Elemento(TElementoGPS& e, bool con_cancelar) override
    {
        preguntados.push_back(e.fichero.Std());
        cancelar_visto = con_cancelar;
        return e.fichero != rechazado;
    }
    bool Guarda_Elemento(TElementoGPS& e) override
    {
        guardados.push_back(e.fichero.Std());
        return e.fichero != rechazado;
    }
    std::vector<std::string> preguntados, guardados;
    DString rechazado;
    bool cancelar_visto = false;
};

class DatosGuardar : public ::testing::Test {
protected:
    void SetUp() override
    {
        Instala_Servicio_Intercambio(&intercambio);
        auto* b = new TBalizas(&d.Balizas);
        b->fichero = "b.wpt";
        b->Anyadir_Baliza(new TBaliza(nullptr), -1, false);
        d.Balizas.balizas.Inserta(b);
        for (const char* nombre : {"t1.trk", "t2.trk"}) {
            auto* t = new TVolGPS(nullptr);
            t->fichero = nombre;
            d.Vuelos.Anyadir(t, -1);
        }
        auto* r = new TRuta(&d.Rutas);
        r->fichero = "r.rte";
        d.Rutas.Anyadir_Ruta(r, -1);
    }
    void TearDown() override { Instala_Servicio_Intercambio(nullptr); }

    TIntercambioPrueba intercambio;
    TDocumentoPrueba d;
};

} // namespace

TEST_F(DatosGuardar, PreguntaPorCadaConjuntoEnOrdenHastaElPrimerRechazo)
{
    EXPECT_TRUE(d.Pregunta_Guardar_Todo(true));
    EXPECT_EQ(intercambio.preguntados, (std::vector<std::string>{"b.wpt", "t1.trk", "t2.trk", "r.rte"}));
    EXPECT_TRUE(intercambio.cancelar_visto);

    intercambio.preguntados.clear();
    intercambio.rechazado = "t1.trk";
    EXPECT_FALSE(d.Pregunta_Guardar_Todo(false));
    EXPECT_EQ(intercambio.preguntados, (std::vector<std::string>{"b.wpt", "t1.trk"}));
    EXPECT_FALSE(intercambio.cancelar_visto);

    intercambio.preguntados.clear();
    EXPECT_TRUE(d.Pregunta_Guardar_Rutas(true));
    EXPECT_EQ(intercambio.preguntados, (std::vector<std::string>{"r.rte"}));
    // No chart or elevation model is open.
    EXPECT_TRUE(d.Pregunta_Guardar_Charts(true));
    EXPECT_TRUE(d.Pregunta_Guardar_Relieves(true));
}

TEST_F(DatosGuardar, ModificadosYGuardadoHastaElPrimerFallo)
{
    d.Vuelos.Vuelo(1).Marca_Modificado();
    d.Rutas.Ruta(0).Marca_Modificado();
    d.Balizas.Balizas(0).Marca_Modificado();
    VectorP<TElementoGPS> lista(4, 4, false);
    d.Elementos_Modificados(&lista);
    ASSERT_EQ(lista.Num(), 3);
    EXPECT_EQ(&lista.Elem(0), &d.Balizas.Balizas(0));
    EXPECT_EQ(&lista.Elem(1), &d.Vuelos.Vuelo(1));
    EXPECT_EQ(&lista.Elem(2), &d.Rutas.Ruta(0));

    intercambio.rechazado = "t2.trk";
    EXPECT_FALSE(d.Guarda_Elementos(&lista));
    EXPECT_EQ(intercambio.guardados, (std::vector<std::string>{"b.wpt", "t2.trk"}));
}

TEST(DatosFirma, ConfirmacionAntesDeEditarUnTrackFirmado)
{
    TDocumentoPrueba d;
    TVolGPS t(nullptr);
    t.fichero = "vuelo.igc";
    EXPECT_TRUE(d.Confirma_Modificar_Firmado(&t, true)); // unsigned: never asks
    EXPECT_TRUE(d.mostrados.empty());

    // Signed by this program, the flag clear: true without asking, nothing changed.
    t.Texto_G = "GABCDEF";
    t.Firma_Propia_IGC = 1;
    EXPECT_TRUE(d.Confirma_Modificar_Firmado(&t, false));
    EXPECT_TRUE(d.mostrados.empty());
    EXPECT_EQ(t.Estado_Seguridad(), 1);

    // With the flag the question comes; Yes keeps an own signature to renew it.
    d.respuestas = {Respuesta_Si};
    EXPECT_TRUE(d.Confirma_Modificar_Firmado(&t, true));
    ASSERT_EQ(d.mostrados.size(), 1u);
    EXPECT_EQ(d.mostrados[0].texto, std::string("vuelo.igc: ") + IdiomaVuelos.Texto(124));
    EXPECT_EQ(d.mostrados[0].estilo, Estilo_Si_No);
    EXPECT_EQ(t.Estado_Seguridad(), 1);

    // Another logger's signature: No refuses and keeps it; Yes drops it in either mode.
    for (bool flag : {true, false}) {
        t.Texto_G = "GABCDEF";
        t.Firma_Propia_IGC = 0;
        d.respuestas = {Respuesta_No, Respuesta_Si};
        EXPECT_FALSE(d.Confirma_Modificar_Firmado(&t, flag));
        EXPECT_EQ(t.Estado_Seguridad(), 2);
        EXPECT_TRUE(d.Confirma_Modificar_Firmado(&t, flag));
        EXPECT_EQ(t.Estado_Seguridad(), 0);
    }
}

// One waypoint file at a time: the file replaced is offered for saving first, and a
// cancel keeps it and adds nothing.
TEST_F(DatosGuardar, AnyadirBalizasPreguntaAntesDeReemplazar)
{
    ASSERT_FALSE(Config_Base().Multiples_WaypointFiles);
    auto nuevas = std::make_unique<TBalizas>(nullptr);
    nuevas->fichero = "n.wpt";
    intercambio.rechazado = "b.wpt";
    const bool anyadida = d.Anyadir_Balizas(nuevas.get());
    if (anyadida) nuevas.release(); // the set owns it now
    EXPECT_FALSE(anyadida);
    EXPECT_EQ(intercambio.preguntados, (std::vector<std::string>{"b.wpt"}));
    EXPECT_TRUE(intercambio.cancelar_visto);
    ASSERT_EQ(d.Balizas.Num(), 1);
    EXPECT_EQ(d.Balizas.Balizas(0).fichero, DString("b.wpt"));
    EXPECT_EQ(d.Balizas.Balizas(0).Num_Balizas(), 1);

    intercambio.rechazado = "";
    EXPECT_TRUE(d.Anyadir_Balizas(nuevas.get()));
    ASSERT_EQ(d.Balizas.Num(), 1);
    EXPECT_EQ(&d.Balizas.Balizas(0), nuevas.release());
}
