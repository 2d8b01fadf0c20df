#pragma once
// TFrame_Graficas_2005: the docked frame of the track graphs. A tool bar (3-D, zoom
// in, out and undo, move, magnifier, select, print, overlapped graphs, X by time or
// distance, the values under the pointer and the all-flights / active-flight
// choice), the chart painted by the graphs core and its context menu.

#include "app/mainwindow/Formularios_graficas.h"
#include "graphs/Graficas_2005.h"

#include <QTimer>

#include <functional>

class IDC;
class QAction;
class QWidget;

// Paints a chart into the widget through a drawing context of its size.
void Pinta_Chart_En(QWidget& widget, const std::function<void(IDC&)>& pinta);

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

class TFrame_Graficas_2005 : public TFrameGraficasBase, public TGraficas_2005 {
public:
    explicit TFrame_Graficas_2005(QWidget* padre = nullptr);
    ~TFrame_Graficas_2005() override;

    int Ancho_Preferido() override { return 500; }
    int Alto_Preferido() override { return 250; }
    bool Quiere_Ventana_Redimensionable() override { return true; }
    // The main form's hint: the graphs give none and answer, so that no frame asked
    // after them gives one.
    bool Texto_Ayuda(DString& texto, QWidget* control) override;

    bool Activa(TVolGPS* vol, TVisor_ZarvoGPS& visor) override;
    void Repintate() override { TGraficas_2005::Repintate(); }
    void Reinicia() override { TGraficas_2005::Reinicia(); }
    void Pon_Tiempo_Actual(const TTempsUTC& t) override { TGraficas_2005::Pon_Tiempo_Actual(t); }
    void Quita_Marca_Tiempo() override { TGraficas_2005::Quita_Marca_Tiempo(); }
    void Muestra_Punto_Senyalado(TElementoGPS* elemento, int indice) override;
    bool Pinta_En_Dib(TDibIG& dib, int ancho, int alto) override;

    // The core's requests to the window.
    void Repinta_Chart() override;
    void Pon_Botones() override;
    void Pon_Cursor_Chart(int cursor) override;
    void Pon_Etiquetas(const std::string& x, const std::string& y) override;
    void Mensaje(const char* texto, const char* titulo) override;
    // The field-selection dialog over the Y-axis fields.
    void MenuGraficasEjeY1Click();

    // Exports: image file by extension, SVG, the clipboard, print preview.
    bool Guarda_Imagen(const std::string& fichero, std::string& error);
    bool Guarda_Svg(const std::string& fichero);
    void Copia_Portapapeles();
    void Imprime();

    QWidget* Chart2 = nullptr;
    QMenu* PopupMenuGraficas = nullptr;
    QComboBox* ComboBox_Grafiques = nullptr;
    QLabel *LabelCoordX = nullptr, *LabelCoordY = nullptr, *LabelActivo = nullptr;
    QToolButton* Botones[7] = {};
    QToolButton *SpeedButton_ZoomIn = nullptr, *SpeedButton_ZoomOut = nullptr,
                *SpeedButton_ZoomUndo = nullptr, *SpeedButtonImprimir = nullptr;
    QAction *PlayAqui = nullptr, *AnalisisTramo = nullptr, *EliminarSubtrack = nullptr,
            *GuardarSubtrackComo = nullptr, *MenuGraficasZoomAqui = nullptr, *MenuGraficasPorTiempo = nullptr,
            *MenuGraficasPorDistancia = nullptr, *InsertarEje = nullptr, *Eliminarejes = nullptr,
            *NombrarPuntoAqu1 = nullptr, *Editarpunts = nullptr, *DesplaamentHoritzontal = nullptr,
            *DesplaamentVertical = nullptr, *Tancarmodeedicio1 = nullptr;
    QTimer Timer1;
    bool Zoom_In_Pulsado = false, Zoom_Out_Pulsado = false;

    // The context menu as it opens at a chart point (items enabled and shown).
    void Prepara_Popup(const QPoint& p);

private:
    void Crea_Barra();
    void Crea_Popup();
    void Timer1Timer();
};
