#pragma once
// TForm_Graficas: the tool window of the profile graphs: the graph of a subtrack,
// of a route or of a polyline's altitude profile, with properties, zoom and print
// buttons. One window is made on first use and shown modally for each request.

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QStatusBar;
class QToolBar;
class QToolButton;
class TFrame_Graficas_Old;
class TPolilineaCoords;
class TRuta;
class TTrackRutaBase;
class TVisor_ZarvoGPS;

class TForm_Graficas : public QDialog {
public:
    explicit TForm_Graficas(QWidget* padre = nullptr);
    ~TForm_Graficas() override;

    // Each prepares the window; Muestra runs it modally.
    void Prepara_Grafica(TTrackRutaBase* elemento, TVisor_ZarvoGPS* visor);
    void Prepara_Grafica_Ruta(TRuta* ruta, TVisor_ZarvoGPS* visor);
    void Prepara_Altimetria_Linea(const TPolilineaCoords& polilinea, TVisor_ZarvoGPS* visor);
    void Muestra_Grafica(TTrackRutaBase* elemento, TVisor_ZarvoGPS* visor);
    void Muestra_Grafica_Ruta(TRuta* ruta, TVisor_ZarvoGPS* visor);
    void Muestra_Altimetria_Linea(const TPolilineaCoords& polilinea, TVisor_ZarvoGPS* visor);

    void ToolButtonPropsClick();
    void ToolButtonPrintClick();

    TFrame_Graficas_Old* Frame_Graficas1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton *ToolButtonProps = nullptr, *ToolButtonZoomDins = nullptr, *ToolButtonZoomFora = nullptr,
                *ToolButtonPrint = nullptr, *BotCerrar = nullptr;
    QStatusBar* StatusBarGraficas = nullptr;

private:
    void Prepara_Ventana();
    // The temporary track of a route's graph.
    std::unique_ptr<class TVolGPS> track_ruta_;
    std::vector<QAction*> acciones_;
};

// The one tool window, made on first use.
TForm_Graficas& Form_Graficas(QWidget* padre);
