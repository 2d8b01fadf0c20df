#pragma once
// The state behind the main form's status bar, colours, full screen, track bars and
// held-command repeat, and the pieces of that behaviour that need no form: the
// track bar's zoom scale, the step of a held command and the drawing of a status
// panel.

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <functional>

class IDC_ZarvoGPS;
class QComboBox;
class QPainter;
class QSlider;
class QString;
class QWidget;

struct TEstadoBarras {
    // Held command (-1 none) and the control that holds the mouse for it.
    int Comanda_Pulsada = -1;
    QPointer<QWidget> Captura;
    bool Hay_Captura = false;
    // The mouse buttons now down (the pointer's real state; tests replace it).
    std::function<Qt::MouseButtons()> Botones_Raton;

    // Full screen and the placement saved on entering it.
    bool Pantalla_Completa = false;
    bool Era_Maximizada = false;
    QRect Rect_Normal;

    QPointer<QSlider> TrackBar_Zoom;
    QPointer<QSlider> TrackBar_Anim;
    QPointer<QComboBox> Combo_Flota;

    // The command-list kind of the last toolbar context menu.
    int Grupo_Barra = 0;
    // Set while a refresh caused by a progress report runs.
    bool Refrescando_Progreso = false;
    // Started when chart loading starts.
    QElapsedTimer Cronometro;

    TEstadoBarras();
};

// The zoom track bar (0 to 100) on a logarithmic scale from 0.00001 to 10, and back
// (0 for a zoom below 1e-7).
double Zoom_De_Posicion(int posicion);
int Posicion_De_Zoom(double zoom);

// One repeat step of a held command on the view: zoom in or out about the centre
// (101, 102) or pan up, down, left or right (132 to 135), by 0.8 and a fifth of the
// view after a slow paint, else by 0.95 and a twentieth; false for any other id.
bool Paso_Comanda_Pulsada(IDC_ZarvoGPS& vista, int id);


// The toolbar group of a toolbar by its name; another name keeps the last group.
int Grupo_Barra_Por_Nombre(const QString& nombre, int ultimo);

// Draws status panel `panel` in rect: panel 2 shows the loading bars (main
// percentage 1 to 98, second one from 0) under its text; the others are drawn
// only in the night scheme (white on dark grey). False when the panel keeps its
// usual drawing.
bool Pinta_Panel_Status(QPainter& p, const QRect& rect, int panel, const QString& texto, int porcentaje,
                        int porcentaje2, bool nocturno);
