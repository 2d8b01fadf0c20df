#pragma once
// IDC_ZarvoGPS: the drawing context of the 2-D map views. It owns the view state
// (zoom, rotations, tilt, offsets, extent, explicit viewport), builds the world-to-
// device matrix from it, measures pixels per metre, fits and centres the view and
// saves and restores whole views. TVistaIDZadu: a saved map view.

#include "base/Temps.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "drawing/Idc_coord.h"
#include "drawing/Zoom_scrolls.h"

class TVistaIDZadu : public TVistaIDC {
public:
    TRectCoord extension;
    double zoom = 1.0;
    double factor_escala = 1.0;
    double rotacion_usuario = 0;
    double rotacion = 0;
    double rotacion_referencia = 0;
    TProyeccion proyeccion;
    TRect rect_datos;
    vector2D desplazamiento{0, 0};
    vector2D pan{0, 0};
    vector2D centro_mundo{0, 0};
    TRect viewport;
    TRect rect_seleccion;
};

class IDC_ZarvoGPS : public IDCcoord, public TZoomScrolls {
public:
    IDC_ZarvoGPS();

    void GetSize(int32_t& ancho, int32_t& alto) override;
    TRect GetRect() override;
    double Retorna_Rotacion() override { return rotacion_usuario; }
    double Retorna_Escala() override { return escala_notificada; }
    void Asigna_Vista(const TVistaIDC& vista) override;
    void Retorna_Vista(TVistaIDC& vista) override;
    virtual void Set_Escala(double escala) { escala_notificada = escala; }

    // Navigation hooks.
    void Actualiza_Rect() override;
    void Calcula_Rect_Pantalla() override;
    void Zoom(double factor, TModoRepintado* modo) override;
    void Vista_Desplazada() override;
    void Rota(const vector2D& d) override;
    void Inclina(const vector2D& d) override;
    void Fin_Desplazamiento(bool repinta) override;
    void Dispositivo_a_Mundo(const TPointIG& p, vector2D& w) override { IDCcoord::Pixel_a_Mundo(p, w); }
    void Mundo_a_Dispositivo(const vector2D& w, TPointIG& p) override { IDCcoord::Mundo_a_Pixel(w, p); }
    void Mundo_a_Dispositivo(const vector2D& w, vector2D& p) override { IDCcoord::Mundo_a_Pixel(w, p); }
    using TZoomScrolls::Zoom;

    bool Calcula_Matrices();
    void Zoom_a_Rect(const TRectCoord& r, bool margen);
    void Centra_Coord_Escala(const TPuntoCoord& c, double escala);
    void Centra_en_Punto(const TPuntoCoord& c, const TPointIG& q, TModoRepintado* modo);
    bool Retorna_Centro(TPuntoCoord& c, double& escala);
    void Asegura_Visible(const TPuntoCoord& c);

    int32_t flags_visor = 0;
    TTempsUTC tiempo_visor;
    double zoom = 1.0;
    double factor_escala = 1.0;
    double rotacion_usuario = 0;
    double rotacion = 0;
    double rotacion_referencia = 0;
    // The perspective tilt in radians, at most Inclinacion_Maxima.
    static constexpr double Inclinacion_Maxima = 0.87;
    double inclinacion = Inclinacion_Maxima;
    vector2D pan{0, 0};
    uint8_t repintado_total = 1;
    uint8_t movimiento_incremental = 0;
    uint8_t limita_zoom = 1;
    TPointIG delta_movimiento;
    TRectCoord extension;
    uint8_t viewport_explicito = 0;
    TRect rect_viewport;
    double escala_notificada = 1.0;
    TMatriz3 matriz_base;

    // --- Painting state of the map view ---
    // The last base paint took more than 0.5 s: a finished drag shows the old base
    // shifted instead of repainting at once.
    bool pintado_lento = false;
    // The zoom and scroll arrows are drawn over the map.
    bool flechas_visibles = true;
    // Shows the whole seconds elapsed since tiempo_referencia.
    bool muestra_tiempo = false;
    TTempsUTC tiempo_referencia;

    // The recentre flag: the user has moved the view by hand (a drag, the keys, the
    // scroll bars) since it was last cleared. A running moving map then leaves the
    // view where the user put it until it is asked to recentre.
    bool centro_desplazado = false;

private:
    bool Rect_En_Plano(const TRectCoord& r, double& w, double& h, TPuntoCoord& centro);
    // The integer Coord_a_Pixel from (0, 0) and the offset corrected by p - q.
    TPointIG Corrige_Hacia(const TPuntoCoord& c, const TPointIG& q);
};
