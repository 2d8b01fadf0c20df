#pragma once
// TFrame_Esperar_GPS: the docked progress of a live track download. Its body is the
// transfer wait dialog; the points that arrive are copied on the worker's thread
// right after the worker added them, so the map draws a copy the worker never
// touches while it still writes the downloaded tracks.

#include "app/mainwindow/Frame_alojado.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "devices/Thread_comm.h"
#include "devices/forms/Unit_form_esperar_gps.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TVolGPS;

// The frame's sink: a step with new data (bit 0 of 5688) copies the points added
// since the last step from the newest track of the request.
class TEventoGPSFrame : public TEventoGPSVentana {
public:
    explicit TEventoGPSFrame(const TPeticionTracks& peticion) : peticion_(peticion) {}
    void Envia_Mensaje(unsigned codigo, intptr_t p1, intptr_t p2, std::unique_ptr<ui::TCargaMensaje> carga) override;
    // The positions copied since the last call; reinicia: they start a new track.
    std::vector<TPuntoCoord> Toma_Nuevos(bool& reinicia);

private:
    const TPeticionTracks& peticion_;
    std::mutex mutex_;
    std::vector<TPuntoCoord> nuevos_;
    bool reinicia_ = false;
    // Worker thread only: the track copied from and its points copied.
    const TVolGPS* origen_ = nullptr;
    int copiados_ = 0;
};

class TFrame_Esperar_GPS : public TFrameAlojado {
public:
    // Where the download goes.
    struct TDestino {
        // Shows the arriving track (track, points shown so far in/out).
        std::function<void(TVolGPS&, int&)> Pinta;
        // The drawn track is going: the map stops drawing it.
        std::function<void()> Olvida;
        // The outcome: the receiver keeps the tracks it wants out of the list.
        std::function<void(bool, VectorP<TVolGPS>&)> Termina;
    };

    // form_principal receives 21846 with the frame once the download ended.
    TFrame_Esperar_GPS(QWidget* padre, QObject* form_principal);
    ~TFrame_Esperar_GPS() override;

    // Starts the live download of tracks on the port; nothing while one runs.
    void Inicia_Descarga(TDestino destino, int indice_puerto);
    // False while the worker runs (Cancel is pressed for the caller).
    bool Puede_Cerrar() override;
    // Draws the track being downloaded; after each repaint of the map.
    void Pinta_Tracks();
    void Tras_Pintado_Mapa() override { Pinta_Tracks(); }
    int Ancho_Preferido() override { return 250; }
    int Alto_Preferido() override { return 120; }

    TForm_Esperar_GPS* Cuerpo() const { return cuerpo_; }
    TVolGPS* Track_Dibujado() const { return vista_.get(); }

private:
    void Paso_Nuevo();
    void Termina(int resultado);

    QObject* form_;
    TDestino destino_;
    VectorP<TVolGPS> tracks_{1, 1, true};
    TPeticionTracks peticion_;
    TEventoGPSFrame evento_{peticion_};
    std::unique_ptr<TThreadComm> worker_;
    TForm_Esperar_GPS* cuerpo_ = nullptr;
    std::unique_ptr<TVolGPS> vista_;
    int dibujados_ = 0;
    bool terminado_ = false;
};
