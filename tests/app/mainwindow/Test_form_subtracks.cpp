// The main form's commands on the subtrack and the segments of the track under
// the mouse: deleting the subtrack (777) with its two questions, the segment
// dialog (767) at the nearest point, the route cut (863), the roadbook (2217) and
// its points (2216), and the thermals as waypoints (771).
#include "common/Form_prueba.h"
#include "Vuelo_de_cerca.h"

#include "app/mainwindow/Formularios_tracks.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "tracks/Punt_vol.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

std::deque<int> respuestas;
std::vector<std::string> preguntas;

int Responde(void*, const char* texto, const char*, int, int)
{
    preguntas.push_back(texto ? texto : "");
    if (respuestas.empty()) return Respuesta_No;
    const int r = respuestas.front();
    respuestas.pop_front();
    return r;
}

// The viewer asks through its own message box: answered from the same queue.
void Contesta_Cajas()
{
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja || !caja->isVisible()) return;
    preguntas.push_back(caja->text().toStdString());
    const int r = respuestas.empty() ? Respuesta_No : respuestas.front();
    if (!respuestas.empty()) respuestas.pop_front();
    const QMessageBox::ButtonRole papel = r == Respuesta_Si         ? QMessageBox::YesRole
                                          : r == Respuesta_Cancelar ? QMessageBox::RejectRole
                                                                    : QMessageBox::NoRole;
    for (QAbstractButton* b : caja->buttons())
        if (caja->buttonRole(b) == papel) {
            b->click();
            return;
        }
    caja->reject();
}

// A point table that records what it was asked to show.
class TListaPrueba : public TFrameListaPuntosBase {
public:
    void Muestra_Track(TVolGPS* t, TVisor_ZarvoGPS*, bool, int, bool r) override
    {
        track = t;
        roadbook = r;
    }
    void Selecciona_Punto(int p) override { punto = p; }
    void Refresca() override {}
    TVolGPS* Track_Listado() const override { return track; }
    TVolGPS* track = nullptr;
    bool roadbook = false;
    int punto = -1;
};

// Records what the commands hand to the forms.
class TFormulariosPrueba : public TFormulariosTracks {
public:
    TFrameListaPuntosBase* Crea_Lista_Puntos() override { return new TListaPrueba; }
    void Muestra_Propiedades_Subtrack(TVisor_ZarvoGPS&) override {}
    void Recalcula_Propiedades_Subtrack() override { recalculos++; }
    void Propiedades_Tracks(VectorP<TVolGPS>& tracks) override { partes = tracks.Num(); }
    bool Propiedades_Tramo(TVolGPS& track, int punto) override
    {
        tramo = &track;
        punto_tramo = punto;
        return true;
    }
    bool Edita_Punto_Track(TPuntVol&, TElementoGPS*, TVisor_ZarvoGPS&) override { return false; }

    int recalculos = 0;
    int partes = -1;
    TVolGPS* tramo = nullptr;
    int punto_tramo = -1;
};

class FormSubtracks : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepara_Form_Prueba();
        form_ = std::make_unique<TAForm_Pentaloc>();
        ASSERT_EQ(form_->FormCreate(), TAForm_Pentaloc::Creacion_Completa);
        Instala_Mensaje_Estilo(Responde, nullptr);
        Instala_Formularios_Tracks(&formularios_);
        respuestas.clear();
        preguntas.clear();
        QObject::connect(&reloj_, &QTimer::timeout, &Contesta_Cajas);
        reloj_.start(5);
        track_ = Abre_Vuelo_De_Cerca(V(), 150);
        ASSERT_NE(track_, nullptr);
        // Points 100 to 200 selected.
        V().Seleccion_Track.Hora_Inicio = track_->Punto(100).Hora;
        V().Seleccion_Track.Hora_Final = track_->Punto(200).Hora;
        puntos_ = track_->Num();
        for (int i = 0; i < puntos_; i++) seleccionados_ += track_->Punto_En_Seleccion(i, V().Seleccion_Track);
    }
    void TearDown() override
    {
        Instala_Formularios_Tracks(nullptr);
        Instala_Mensaje_Estilo(nullptr, nullptr);
        form_.reset();
        Destruye_Config_Global();
    }
    TVisor_ZarvoGPS& V() { return *form_->Visor(); }
    void Ejecuta(int id) { form_->Ejecuta_Comanda(id, nullptr, 0); }

    std::unique_ptr<TAForm_Pentaloc> form_;
    TFormulariosPrueba formularios_;
    QTimer reloj_;
    TVolGPS* track_ = nullptr;
    int puntos_ = 0, seleccionados_ = 0;
};

TEST_F(FormSubtracks, DeletingFromASignedTrackAsksTwiceAndTheSecondNoKeepsIt)
{
    track_->Texto_G = "G0123456789";
    track_->Firma_Propia_IGC = 0;
    respuestas = {Respuesta_Si, Respuesta_No};
    Ejecuta(777);
    EXPECT_EQ(preguntas.size(), 2u);
    EXPECT_EQ(track_->Num(), puntos_);

    respuestas = {Respuesta_Si, Respuesta_Si};
    preguntas.clear();
    Ejecuta(777);
    EXPECT_EQ(preguntas.size(), 2u);
    ASSERT_GE(seleccionados_, 101);
    EXPECT_EQ(track_->Num(), puntos_ - seleccionados_);
    EXPECT_TRUE(V().Seleccion_Track.Es_Vacia()) << "the selection is cleared";
    EXPECT_GT(formularios_.recalculos, 0);
}

TEST_F(FormSubtracks, AnUnsignedTrackAsksOnceAndNoStops)
{
    respuestas = {Respuesta_No};
    Ejecuta(777);
    EXPECT_EQ(preguntas.size(), 1u);
    EXPECT_NE(preguntas[0].find("tri.igc"), std::string::npos);
    EXPECT_EQ(track_->Num(), puntos_);
}

TEST_F(FormSubtracks, TheSegmentDialogGetsTheNearestPoint)
{
    Ejecuta(767);
    EXPECT_EQ(formularios_.tramo, track_);
    EXPECT_EQ(formularios_.punto_tramo, 150);
}

// Save As of a segment: what would be saved, without a dialog.
class TGuardaTramo : public TServicioIntercambio {
public:
    bool Guarda_Elemento_Como(TElementoGPS& e, int) override
    {
        auto& t = static_cast<TVolGPS&>(e);
        nombre = t.fichero.Nombre().c_str();
        puntos = t.Num();
        return true;
    }
    std::string nombre;
    int puntos = -1;
};

// 768 starts a segment at the clicked point (a signed flight asks first); 788
// offers that segment under the subtrack name; 769 deletes it after Yes only.
TEST_F(FormSubtracks, SegmentCommandsSplitSaveAndDeleteTheClickedSegment)
{
    // The track's context menu, opened at point 150.
    auto menu = [&](int id) { V().Ejecuta_Comanda_Elemento(id, track_, 0, nullptr); };
    // The flight is signed: No to the question changes nothing.
    menu(768);
    EXPECT_EQ(track_->Num(), puntos_);
    respuestas = {Respuesta_Si};
    menu(768);
    ASSERT_EQ(track_->Num(), puntos_ + 1);
    EXPECT_EQ(track_->Busca_Inicio_Tramo(151), 151);
    EXPECT_EQ(track_->Busca_Fin_Tramo(150), 150);
    TGuardaTramo guarda;
    Instala_Servicio_Intercambio(&guarda);
    menu(788);
    Instala_Servicio_Intercambio(nullptr);
    EXPECT_EQ(guarda.nombre, "tri_subtrack.TRK");
    EXPECT_EQ(guarda.puntos, 151);
    respuestas = {Respuesta_No};
    menu(769);
    EXPECT_EQ(track_->Num(), puntos_ + 1);
    respuestas = {Respuesta_Si};
    preguntas.clear();
    menu(769);
    ASSERT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(preguntas[0], "Delete this segment of the track?");
    EXPECT_EQ(track_->Num(), puntos_ + 1 - 151);
}

TEST_F(FormSubtracks, ARouteCutWithNoTrackNearShowsAnEmptyList)
{
    auto* r = new TRuta(&V().Rutas);
    r->fichero = "/v/lejos.rte";
    r->Anyade_Punto(TPuntoCoord(20, 60), "A");
    r->Anyade_Punto(TPuntoCoord(21, 61), "B");
    V().Rutas.Anyadir_Ruta(r, -1);
    V().Pon_Objeto_Seleccionado(r);
    Ejecuta(863);
    EXPECT_EQ(formularios_.partes, 0);
}

// The roadbook docks once at the bottom with the selected track, and a second
// call reuses it.
TEST_F(FormSubtracks, TheRoadbookShowsTheSelectedTrackInOneDockedTable)
{
    Ejecuta(2217);
    EXPECT_EQ(form_->Lista_Puntos(), nullptr) << "nothing selected";
    V().Pon_Objeto_Seleccionado(track_);
    Ejecuta(2217);
    auto* lista = dynamic_cast<TListaPrueba*>(form_->Lista_Puntos());
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->track, track_);
    EXPECT_TRUE(lista->roadbook);
    Ejecuta(2217);
    EXPECT_EQ(form_->Lista_Puntos(), lista);
    form_->Cierra_Lista_Puntos();
    EXPECT_EQ(form_->Lista_Puntos(), nullptr);
}

// The point under the click joins the roadbook once, with a numbered marker, and
// the roadbook opens on it; a signed track refused keeps the point as it was.
TEST_F(FormSubtracks, ARoadbookPointMarksThePointUnderTheClickOnce)
{
    track_->Texto_G = "G0123456789";
    track_->Firma_Propia_IGC = 0;
    respuestas = {Respuesta_No};
    Ejecuta(2216);
    EXPECT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(track_->Punto(150).Adjuntos, nullptr);
    EXPECT_EQ(form_->Lista_Puntos(), nullptr);

    respuestas = {Respuesta_Si};
    Ejecuta(2216);
    ASSERT_NE(track_->Punto(150).Adjuntos, nullptr);
    DString nombre;
    track_->Punto(150).Retorna_Nombre(nombre);
    EXPECT_EQ(nombre.Std(), "Roadbook 1");
    EXPECT_TRUE(track_->Esta_Modificado());
    EXPECT_TRUE(track_->Texto_G.Es_Vacia()) << "the signature no longer holds";
    auto* lista = dynamic_cast<TListaPrueba*>(form_->Lista_Puntos());
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->track, track_);
    EXPECT_TRUE(lista->roadbook);
    EXPECT_EQ(V().Indice_Seleccion[0], 150);

    Ejecuta(2216);
    int marcados = 0;
    for (int i = 0; i < track_->Num(); i++) marcados += track_->Punto(i).Adjuntos != nullptr;
    EXPECT_EQ(marcados, 1) << "a roadbook point is not marked twice";
}

// The thermals of the clicked track go to the active waypoint file, or to a new
// file on No; Cancel leaves everything. The report comes last.
struct CasoTermicas {
    int respuesta;
    int balizas_abiertas; // waypoints of the open file before the command
    const char* fichero;  // the name of the file that ends active
    bool anyadidas;
};

class FormTermicas : public FormSubtracks, public ::testing::WithParamInterface<CasoTermicas> {};

TEST_P(FormTermicas, GoWhereTheAnswerSays)
{
    const CasoTermicas& k = GetParam();
    const int termicas = track_->Retorna_Tramos().Num_Termicas();
    ASSERT_GT(termicas, 0);
    TBalizas* abierto = V().Balizas_Activas();
    abierto->fichero = TStringNomFitx("/w/kept.wpt");
    for (int i = 0; i < k.balizas_abiertas; i++) {
        auto* b = new TBaliza(abierto);
        b->coord = TPuntoCoord(6, 45 + i);
        abierto->Anyadir_Baliza(b, -1, false);
    }
    respuestas = {k.respuesta};
    Ejecuta(771);
    TBalizas* activo = V().Balizas_Activas();
    EXPECT_EQ(activo->fichero.Nombre().Std(), k.fichero);
    const int esperadas = (activo == abierto ? k.balizas_abiertas : 0) + (k.anyadidas ? termicas : 0);
    EXPECT_EQ(activo->Num_Balizas(), esperadas);
    ASSERT_FALSE(preguntas.empty());
    EXPECT_EQ(preguntas.size(), k.balizas_abiertas > 0 && k.anyadidas ? 2u : 1u);
    if (k.anyadidas) {
        EXPECT_NE(preguntas.back().find(std::to_string(termicas)), std::string::npos) << preguntas.back();
    }
}

INSTANTIATE_TEST_SUITE_P(Respuestas, FormTermicas,
                         ::testing::Values(CasoTermicas{Respuesta_Si, 0, "kept.wpt", true},
                                           CasoTermicas{Respuesta_Si, 2, "kept.wpt", true},
                                           CasoTermicas{Respuesta_No, 2, "ThermalWaypoints.WPT", true},
                                           CasoTermicas{Respuesta_Cancelar, 2, "kept.wpt", false}));

} // namespace
