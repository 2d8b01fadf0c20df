#include "app/settings/Config.h"
#include "devices/Lista_protocolos.h"
#include "devices/forms/Unit_frame_esperar_gps.h"
#include "platform/ui/Mensajes_ventana.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A device without a serial line whose track log is a script: the points of each
// track (a new track starts a new list entry), each followed by a step with new
// data; with bloquea it then waits until it is cancelled.
class TProtocoloDescarga : public TProtocolo {
public:
    TProtocoloDescarga() : TProtocolo("Descarga", "DES") {}
    std::vector<int> puntos;
    bool bloquea = false;

    void Identifica(TEventoGPS*, DString& modelo, TPuertoCom&, int32_t&, TCancela*, bool, DString&, DString&,
                    DString&, int) override
    {
        modelo = "Logger D";
    }
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom&, TCancela* cancela, uint8_t,
                       int32_t) override
    {
        for (size_t k = 0; k < puntos.size(); k++) {
            if (k > 0) tracks.Inserta(new TVolGPS(nullptr));
            TVolGPS& t = tracks.Elem(tracks.Num() - 1);
            for (int i = 0; i < puntos[k]; i++) {
                auto* p = new TPuntVol(&t);
                p->Posicion = TPuntoCoord(float(2 + 0.001 * i), float(41 + 0.001 * k));
                t.Anyadir_Punto(p, -1, false);
                evento->Envia_Mensaje(Msg_GPS_Paso, 3, -1);
                // A step without new data copies nothing.
                evento->Envia_Mensaje(Msg_GPS_Paso, 2, -1);
            }
        }
        while (bloquea && !*cancela) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (*cancela) Lanza_Error(0, "Cancelled", "Descarga");
    }
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Usa_Puerto_Serie() override { return false; }
    bool Recibe_Waypoints_con_Track() override { return false; }
};

// The main form's stand-in: notes the frame of 21846.
class TReceptor : public QObject {
public:
    QWidget* cerrado = nullptr;
    bool event(QEvent* e) override
    {
        if (ui::TMensajeVentana* m = ui::Mensaje_De_Evento(e)) {
            if (m->numero == 21846) cerrado = reinterpret_cast<QWidget*>(m->param1);
            return true;
        }
        return QObject::event(e);
    }
};

struct TVista {
    std::vector<int> dibujados;       // the count after each drawing
    std::vector<TPuntoCoord> ultimo;  // the points of the last track drawn
    const TVolGPS* dibujado = nullptr;
    int olvidos = 0;
    int resultado = -1;               // -1 none, 0 failed, 1 succeeded
    std::vector<int> recibidos;       // points of each track handed over
};

class FrameEsperarGps : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lista_Protocolos().Inicializa();
        if (Lista_Protocolos().Busca_Protocolo("Descarga") < 0) Lista_Protocolos().Anyade(new TProtocoloDescarga);
        protocolo_ = static_cast<TProtocoloDescarga*>(
            Lista_Protocolos().Protocolo(Lista_Protocolos().Busca_Protocolo("Descarga")));
        TConfigPuerto& c = ConfigGPS->Puertos.Puerto(0);
        c.Puerto = 1;
        c.Nombre_Protocolo = "Descarga";
        // Any failure box is answered.
        QObject::connect(&cajas_, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        cajas_.start(20);
    }

    TFrame_Esperar_GPS::TDestino Destino()
    {
        return {[this](TVolGPS& t, int& n) {
                    n = t.Num_Puntos();
                    vista_.dibujados.push_back(n);
                    vista_.dibujado = &t;
                    vista_.ultimo.clear();
                    for (int i = 0; i < n; i++) vista_.ultimo.push_back(t.Punto(i).Posicion);
                },
                [this] { vista_.olvidos++; },
                [this](bool ok, VectorP<TVolGPS>& tracks) {
                    vista_.resultado = ok;
                    for (int i = 0; i < tracks.Num(); i++) vista_.recibidos.push_back(tracks[i].Num_Puntos());
                    // The receiver keeps the first track.
                    if (tracks.Num() > 0) {
                        guardado_.reset(&tracks[0]);
                        tracks.Quita(0);
                    }
                }};
    }

    // A frame in the window downloading the script's tracks.
    TFrame_Esperar_GPS* Arranca(std::vector<int> puntos, bool bloquea)
    {
        protocolo_->puntos = std::move(puntos);
        protocolo_->bloquea = bloquea;
        auto* frame = new TFrame_Esperar_GPS(&ventana_, &receptor_);
        frame->Inicia_Descarga(Destino(), 0);
        frame->show();
        ventana_.show();
        return frame;
    }
    // Runs the events until the condition holds (at most 10 s).
    template <class F> void Espera(F hecho)
    {
        QElapsedTimer reloj;
        reloj.start();
        while (!hecho() && reloj.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void Espera_Cierre()
    {
        Espera([this] { return receptor_.cerrado != nullptr; });
    }

    TProtocoloDescarga* protocolo_ = nullptr;
    TReceptor receptor_;
    TVista vista_;
    std::unique_ptr<TVolGPS> guardado_;
    QTimer cajas_;
    QWidget ventana_;
};

TEST_F(FrameEsperarGps, DrawsACopyOfTheNewestTrackAndHandsTheTracksOver)
{
    struct Case {
        std::vector<int> puntos;
        int ultimo; // points of the track drawn last
    } cases[] = {{{30}, 30}, {{6, 12}, 12}};
    for (const Case& c : cases) {
        vista_ = {};
        receptor_.cerrado = nullptr;
        TFrame_Esperar_GPS* frame = Arranca(c.puntos, false);
        frame->Inicia_Descarga(Destino(), 0); // a second start while one runs changes nothing
        Espera_Cierre();
        ASSERT_EQ(receptor_.cerrado, frame);
        EXPECT_EQ(vista_.resultado, 1);
        EXPECT_EQ(vista_.recibidos, c.puntos);
        ASSERT_FALSE(vista_.dibujados.empty());
        EXPECT_EQ(vista_.dibujados.back(), c.ultimo);
        // The copy drawn is not the downloaded track.
        EXPECT_NE(vista_.dibujado, guardado_.get());
        ASSERT_EQ(int(vista_.ultimo.size()), c.ultimo);
        for (int i = 0; i < c.ultimo; i++) {
            EXPECT_FLOAT_EQ(float(vista_.ultimo[size_t(i)].longitud), float(2 + 0.001 * i));
            EXPECT_FLOAT_EQ(float(vista_.ultimo[size_t(i)].latitud), float(41 + 0.001 * (c.puntos.size() - 1)));
        }
        // The map forgot each copy it was given (a track that ended before the
        // first drawing got none).
        EXPECT_GE(vista_.olvidos, 1);
        EXPECT_LE(vista_.olvidos, int(c.puntos.size()));
        EXPECT_EQ(frame->Track_Dibujado(), nullptr);
        EXPECT_TRUE(frame->Puede_Cerrar());
        delete frame;
    }
}

TEST_F(FrameEsperarGps, CloseWhileRunningCancelsAndAddsNothing)
{
    TFrame_Esperar_GPS* frame = Arranca({8}, true);
    Espera([this] { return !vista_.dibujados.empty() && vista_.dibujados.back() == 8; });
    ASSERT_EQ(vista_.dibujados.back(), 8);
    EXPECT_FALSE(frame->Puede_Cerrar());
    Espera_Cierre();
    ASSERT_EQ(receptor_.cerrado, frame);
    EXPECT_EQ(vista_.resultado, 0);
    EXPECT_TRUE(frame->Puede_Cerrar());
    delete frame;
}

// Deleting the frame mid-download waits for the worker and makes the map forget
// the copy it draws.
TEST_F(FrameEsperarGps, DeletedWhileRunning)
{
    TFrame_Esperar_GPS* frame = Arranca({3}, true);
    Espera([this] { return !vista_.dibujados.empty(); });
    ASSERT_FALSE(vista_.dibujados.empty());
    delete frame;
    EXPECT_EQ(vista_.olvidos, 1);
    EXPECT_EQ(vista_.resultado, -1);
}

} // namespace
