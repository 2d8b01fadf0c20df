#pragma once
// The profile cell of the live data-field panel: TFrameGraficasInferior holds an
// off-screen image of a compact graph and redraws it only when the graphed element
// changes, never sooner than five times the last redraw's duration after it;
// TFrameGraficasInferior_Ruta graphs the followed mobile's route, else its live
// track, else the document's first route, and draws the mobile's marker, glide and
// target over the kept image at every paint.

#include "drawing/Imagen_ig.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Rect4_ig.h"
#include "graphs/Graficas_gps2.h"
#include "navigation/Frame_poliv.h"

#include <functional>
#include <memory>
#include <string>

class IDC;
class TDatos_ZarvoGPS;
class TTrackRutaBase;

// What the profile reads of the followed mobile. Distances in metres, -1 none;
// altitudes in the display unit of the graph's first series.
struct TMovilPerfil {
    TTrackRutaBase* Ruta = nullptr;
    TTrackRutaBase* Track = nullptr;
    double Distancia_Track = -1, Distancia_Ruta = -1;
    double Altitud = 0;
    // Glide estimate: two distances ahead and the glide ratio.
    bool Con_Planeo = false;
    double Planeo1 = 0, Planeo2 = 0, Ratio = 0;
    bool Con_Destino = false;
    double Distancia_Destino = 0, Altitud_Destino = 0;
    std::string Nombre_Destino;
};

class TFrameGraficasInferior : public TFramePoliv {
public:
    ~TFrameGraficasInferior() override;

    void Actualiza() override;
    void Pinta(IDC& dc, const TRect& r) override;
    void Pon_Datos(TDatos_ZarvoGPS* visor) override { Visor = visor; }
    // True when a new graph was made.
    virtual bool Elige_Elemento() = 0;
    virtual void Pinta_Sobre_Imagen(IDC& dc) { (void)dc; }
    virtual void Prepara() {}

    TDatos_ZarvoGPS* Visor = nullptr;
    TColorIG Color_Fondo;
    TRect Rect_Frame, Rect_Imagen;
    TTrackRutaBase* Elemento = nullptr;
    int Num_Puntos = 0;
    std::unique_ptr<TGraficasGPS2> Grafica;
    std::pair<TTemps, TTemps> Seleccion_Tiempos;
    TImagenIG Imagen;
    TRect Rect_Pintado;
    bool Al_Inicio = false, Al_Final = false;
    double Distancia_Total = 0;
    double Zoom = 1.0;
    double Distancia_Actual = 0;
    // Milliseconds of the clock at the end of the last redraw (0: never) and its duration.
    unsigned Ultimo_Pintado = 0, Duracion_Pintado = 0;
    // The millisecond clock (the system's by default; tests give their own).
    std::function<unsigned()> Reloj;

protected:
    TFrameGraficasInferior();
    void Redibuja_Imagen(const TRect& r);
    // A graph made but not yet drawn into the image.
    bool Pendiente = false;
};

class TFrameGraficasInferior_Ruta : public TFrameGraficasInferior {
public:
    TFrameGraficasInferior_Ruta();

    bool Elige_Elemento() override;
    void Pinta_Sobre_Imagen(IDC& dc) override;
    void Prepara() override;

    // The followed mobile; false when none is followed. By default the document's
    // fleet: the followed mobile's live track, at its end.
    std::function<bool(TMovilPerfil&)> Lee_Movil;

private:
    bool Movil_Fleet(TMovilPerfil& m);
    TMovilPerfil Movil;
    bool Hay_Movil = false;
};

// The profile as the frame of the panel's altitude-profile field (66).
void Instala_Perfil_Panel();
