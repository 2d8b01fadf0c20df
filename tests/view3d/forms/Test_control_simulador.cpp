// The flight simulator's control bar: the levers' steps and limits, typing a value,
// heading steps, recording into one track, and the bar in the 3-D frame.
#include "app/mainwindow/Dialogos_opciones.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "base/Vector_comandas.h"
#include "common/Documento_sin_vista.h"
#include "coords/Unidades.h"
#include "data/Catalogo_campos.h"
#include "tracks/Vol_gps.h"
#include "view3d/Simulador.h"
#include "view3d/forms/Unit_frame_3d.h"
#include "view3d/forms/Unit_frame_control_simulador.h"

#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double Grado = std::numbers::pi / 180;

// Holds the lever `dy` pixels from where it was pressed for `ticks` timer ticks.
void Sostiene(TFrame_Control_Parametro_Sim& p, int dy, int ticks)
{
    const QPoint inicio(50, 14);
    QTest::mousePress(&p, Qt::LeftButton, {}, inicio);
    QTest::mouseMove(&p, inicio + QPoint(0, dy));
    // Qt's test move carries no button state; the lever reads the position alone.
    QMouseEvent mueve(QEvent::MouseMove, QPointF(inicio + QPoint(0, dy)), p.mapToGlobal(QPointF(inicio + QPoint(0, dy))),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &mueve);
    EXPECT_TRUE(p.TimerSim->isActive());
    for (int i = 0; i < ticks; i++) p.Paso();
    QTest::mouseRelease(&p, Qt::LeftButton, {}, inicio + QPoint(0, dy));
    EXPECT_FALSE(p.TimerSim->isActive());
}

TEST(ControlSimulador, LeversStepByTheHeldDistanceWithinTheirLimits)
{
    struct Caso {
        int campo;
        double inicio;
        int dy, ticks;
        double final_;
    } casos[] = {
        {21, 10, -30, 20, 12},    // 30 px above for a second: +20 × 30 / 300
        {21, 10, 30, 20, 2},      // below: four times as fast
        {21, 1, 30, 20, 0},       // never below 0
        {21, 10, 0, 20, 10},      // held still
        {62, 0, -40, 20, 0.4},    // 20 × 40 × 0.0005
        {62, 49.9, -300, 20, 50}, // never above 50
        {62, -49, 300, 20, -50},  // never below -50
    };
    for (const Caso& c : casos) {
        TFrame_Control_Parametro_Sim p;
        p.show();
        double v = c.inicio;
        p.Asigna(c.campo, &v);
        Sostiene(p, c.dy, c.ticks);
        EXPECT_NEAR(v, c.final_, 1e-9) << c.campo << " " << c.dy;
    }
    // A float is bound alike; a lever of an unknown field, or none, changes nothing.
    TFrame_Control_Parametro_Sim p;
    p.show();
    float f = 10;
    p.Asigna(21, &f);
    Sostiene(p, -30, 20);
    EXPECT_NEAR(f, 12, 1e-5);
    double otro = 5;
    p.Asigna(999, &otro);
    Sostiene(p, -30, 20);
    EXPECT_EQ(otro, 5);
    p.Asigna(21, static_cast<double*>(nullptr));
    EXPECT_FALSE(p.Asignado());
    p.Paso();
}

TEST(ControlSimulador, TypedValueIsReadInTheUsersUnitOnEnterEscapeOrLeaving)
{
    ASSERT_STREQ(TUnidades::Retorna_Nombre_Usuario(Retorna_Tipo_Unidad_Campo(21)), "Km/h");
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Escape), 0}) {
        TFrame_Control_Parametro_Sim p;
        p.show();
        double v = 10; // 36 km/h
        p.Asigna(21, &v);
        QTest::mouseDClick(&p, Qt::LeftButton, {}, QPoint(50, 14));
        ASSERT_TRUE(p.EditValor->isVisible());
        EXPECT_EQ(p.EditValor->text().toStdString(), "36");
        EXPECT_EQ(p.EditValor->selectedText(), p.EditValor->text());
        p.EditValor->setText("72,5");
        QFocusEvent salida(QEvent::FocusOut);
        if (tecla) QTest::keyClick(p.EditValor, Qt::Key(tecla));
        else QApplication::sendEvent(p.EditValor, &salida);
        EXPECT_FALSE(p.EditValor->isVisible()) << tecla;
        EXPECT_NEAR(v, 72.5 / 3.6, 1e-9) << tecla;
    }
    // A text that is no number keeps the value.
    TFrame_Control_Parametro_Sim p;
    p.show();
    double v = 10;
    p.Asigna(21, &v);
    QTest::mouseDClick(&p, Qt::LeftButton, {}, QPoint(50, 14));
    p.EditValor->setText("fast");
    QTest::keyClick(p.EditValor, Qt::Key_Return);
    EXPECT_EQ(v, 10);
}

class BarraSimulador : public ::testing::Test {
protected:
    void SetUp() override
    {
        ConfigGPS->ModoSimulador3D = 1;
        barra.show();
        TTempsUTC t;
        t.Desde_Segundos_1970(1.7e9);
        s.Inicia(t, TPuntoCoord(6.5f, 45.5f), 1000, 0);
        s.velocidad = 10;
        barra.Asigna(&s, &documento);
    }
    // Steps the simulator by seconds; true when it recorded a point.
    bool Avanza(double segundos)
    {
        TTempsUTC t;
        t.Desde_Segundos_1970(s.hora.A_Segundos_1970() + segundos);
        return s.Avanza(t);
    }
    TDocumentoSinVista documento;
    TSimulador s;
    TFrame_Control_Simulador barra;
};

TEST_F(BarraSimulador, HeadingStepsModeAndJoystickLabel)
{
    QTest::mouseClick(barra.BotIzquierda, Qt::LeftButton);
    EXPECT_NEAR(s.rumbo, 10 * Grado, 1e-12);
    QTest::mouseClick(barra.BotDerecha, Qt::LeftButton);
    QTest::mouseClick(barra.BotDerecha, Qt::LeftButton);
    EXPECT_NEAR(s.rumbo, -10 * Grado, 1e-12);
    QTest::mouseClick(barra.CheckBoxSimCoches, Qt::LeftButton);
    EXPECT_EQ(ConfigGPS->ModoSimulador3D.Valor(), 2);
    QTest::mouseClick(barra.CheckBoxSimCoches, Qt::LeftButton);
    EXPECT_EQ(ConfigGPS->ModoSimulador3D.Valor(), 1);
    EXPECT_FALSE(barra.LabelJoystick->isVisible());
    s.hay_joystick = true;
    barra.Actualiza();
    EXPECT_TRUE(barra.LabelJoystick->isVisible());
    // Customize opens the options on the simulator's page.
    static int opciones = 0;
    Instala_Opciones_Simulador([](QWidget*) { return ++opciones > 0; });
    ASSERT_EQ(barra.PopupMenuCustomize->actions().size(), 1);
    EXPECT_EQ(barra.PopupMenuCustomize->actions().front()->text().toStdString(), "Customize...");
    barra.PopupMenuCustomize->actions().front()->trigger();
    EXPECT_EQ(opciones, 1);
    Instala_Opciones_Simulador(nullptr);
    // The speed and vario levers are bound, the altitude one stays blank.
    EXPECT_TRUE(barra.Frame_Control_Parametro_Sim_Speed->Asignado());
    EXPECT_TRUE(barra.Frame_Control_Parametro_Vario->Asignado());
    EXPECT_FALSE(barra.Frame_Control_Parametro_Sim_Altura->Asignado());
}

TEST_F(BarraSimulador, RecordingPausesAndResumesIntoOneTrackUntilTheTrackIsDeleted)
{
    EXPECT_FALSE(Avanza(5));
    QTest::mouseClick(barra.CheckBoxCrearTrack, Qt::LeftButton);
    ASSERT_TRUE(s.track);
    EXPECT_TRUE(s.graba);
    ASSERT_EQ(documento.Vuelos.Vuelos.Num(), 1);
    TVolGPS* track = &documento.Vuelos.Vuelo(0);
    EXPECT_EQ(s.track, track);
    EXPECT_STREQ(track->fichero.Nombre().c_str(), "simulated3D");
    EXPECT_EQ(track->Num(), 0);
    EXPECT_TRUE(Avanza(5));
    EXPECT_TRUE(Avanza(5));
    // Unchecked: paused; checked again: the same track goes on.
    QTest::mouseClick(barra.CheckBoxCrearTrack, Qt::LeftButton);
    EXPECT_FALSE(s.graba);
    EXPECT_FALSE(Avanza(5));
    QTest::mouseClick(barra.CheckBoxCrearTrack, Qt::LeftButton);
    EXPECT_TRUE(s.graba);
    EXPECT_TRUE(Avanza(5));
    EXPECT_EQ(documento.Vuelos.Vuelos.Num(), 1);
    EXPECT_EQ(track->Num(), 3);
    // The track deleted from the document: recording stops before the next step.
    documento.Vuelos.Vuelos.Borra(0);
    barra.Comprueba_Track();
    EXPECT_EQ(s.track, nullptr);
    EXPECT_FALSE(s.graba);
    EXPECT_FALSE(barra.CheckBoxCrearTrack->isChecked());
    EXPECT_FALSE(Avanza(5));
    // Checking again makes a new track.
    QTest::mouseClick(barra.CheckBoxCrearTrack, Qt::LeftButton);
    EXPECT_EQ(documento.Vuelos.Vuelos.Num(), 1);
    EXPECT_TRUE(s.track && s.graba);
}

TEST(ControlSimuladorFrame, TheSimulatorCommandShowsTheBarBoundToTheSimulator)
{
    ConfigGPS->Mostras_Aviso_Simulador_3D = false;
    ConfigGPS->Enviar_Pos_Animacion = 0;
    Lista_Comandas_Tipo(3)->Vacia();
    TDocumentoSinVista documento;
    TFrame_3D f;
    TRectCoord area;
    area.Set_Grados(6.49, 45.49, 6.51, 45.51);
    f.Inicializa(&documento, area, false, 500);
    f.show();
    TFrame_Control_Simulador& barra = *f.Control_Simulador();
    EXPECT_FALSE(barra.isVisible());
    f.Ejecuta_Comanda(1307, false);
    ASSERT_TRUE(f.Visor().simulador);
    EXPECT_TRUE(barra.isVisible());
    // 50 km/h on the speed lever, and its clicks turn the viewer's simulator.
    EXPECT_EQ(std::string(barra.Frame_Control_Parametro_Sim_Speed->Texto(false).c_str()), "50");
    const double rumbo = f.Visor().Simulador().rumbo;
    QTest::mouseClick(barra.BotIzquierda, Qt::LeftButton);
    EXPECT_NEAR(f.Visor().Simulador().rumbo - rumbo, 10 * Grado, 1e-12);
    f.Ejecuta_Comanda(1307, false);
    EXPECT_FALSE(f.Visor().simulador);
    EXPECT_FALSE(barra.isVisible());
}

} // namespace
