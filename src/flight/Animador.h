#pragma once
// TAnimador: the replay of the document's visible flights. Each flight is drawn as
// its pilot icon moving along its track on a replay clock: one common clock (real
// time) or one offset from every flight's start (same start), at a multiple of real
// time, with fast forward, rewind, pause and jumps between the sections of a single
// flight. Icons move by save-under; the viewer steps it from its play timer.

#include "app/view/Servicio_libro_vuelos.h"
#include "base/Temps.h"
#include "coords/Punt_coords.h"
#include "drawing/Grabador.h"
#include "flight/Iconos_vuelos.h"

#include <chrono>
#include <memory>
#include <vector>

class TVecVuelos;

// One flight's replay state.
class TDadesAuxVol2 {
public:
    TGrabador Fondo;
    TIconVuelo Icono;
    TPuntoCoord Posicion;
    bool Con_Posicion = false;
    TContenedor* Adjuntos = nullptr; // the last attached files reported, not owned
};

class TAnimador : public TInterfazAnimador {
public:
    // Where a flight is at its replay time.
    enum class TSituacion { Sin_Posicion, Esperando, Volando, Aterrizado };

    TAnimador();
    ~TAnimador() override;

    bool Activo() override { return activo_; }
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    void Asigna_Vuelos(TVecVuelos* vuelos) override;
    bool Inicia() override;
    void Inicia_En_Tiempo(const TTempsUTC& tiempo, int seguido);
    void Inicia_Relativo(double offset, int seguido);
    void Pausa() override;
    bool Avance_Rapido() override;
    bool Retrocede() override;
    bool Tramo_Anterior() override { return Salta_Tramo(-1); }
    bool Tramo_Siguiente() override { return Salta_Tramo(1); }
    void Paso(IDC_ZarvoGPS& dc, double milisegundos) override { Avanza(dc, true, milisegundos); }
    // One step: the clock moves by the elapsed time (below 0: measured, at most
    // 1 s) times the speed, the followed flight is kept in sight and the positions
    // are sent.
    void Avanza(IDC_ZarvoGPS& dc, bool avanza, double milisegundos);
    void Pon_Tiempo(const TTempsUTC& tiempo, int indice) override { Inicia_En_Tiempo(tiempo, indice); }
    void Para(IDC_ZarvoGPS& dc) override;
    TTempsUTC Tiempo_Actual() override { return Tiempo_Vuelo(seguido_); }
    int Estado() override;
    double Factor_Velocidad() override;
    void Pinta(IDC_ZarvoGPS& dc) override;
    bool Tiempo_Track(TVolGPS* track, TTempsUTC& tiempo) override;

    // The replay time of flight i: the clock, or its start plus the offset.
    TTempsUTC Tiempo_Vuelo(int i);
    // The restart check: restarts when every visible flight has ended and the
    // setting asks for it.
    bool Comprueba_Final();
    // Flight i at its replay time, with its position.
    TSituacion Situacion(int i, TPuntoCoord& posicion);
    int Seguido() const override { return seguido_; }
    // The replay state of flight i once drawn, else null.
    const TDadesAuxVol2* Estado_Vuelo(int i) const
    {
        return i >= 0 && i < int(estados_.size()) ? estados_[size_t(i)].get() : nullptr;
    }

private:
    bool Es_Mismo_Inicio() const;
    bool Visible(int i) const;
    bool Salta_Tramo(int sentido);
    void Borra_Estados();
    void Sigue_Vuelo(IDC_ZarvoGPS& dc);
    void Envia_Posiciones();
    // The second pass of the draw for one flight; false when it has not ended.
    bool Dibuja_Vuelo(IDC_ZarvoGPS& dc, int i, bool parpadeo_visible);

    bool activo_ = false;
    bool pausado_ = false;
    bool avance_rapido_ = false;
    bool retroceso_ = false;
    TTempsUTC reloj_;
    double offset_ = 0;
    std::vector<std::unique_ptr<TDadesAuxVol2>> estados_;
    TVecVuelos* vuelos_ = nullptr;
    int seguido_ = 0;
    std::chrono::steady_clock::time_point ultimo_envio_;
    std::chrono::steady_clock::time_point ultimo_paso_;
};
