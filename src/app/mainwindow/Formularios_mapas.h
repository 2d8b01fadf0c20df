#pragma once
// The map forms as the main window reaches them: the calibration wizard it docks,
// the transparency dialog, the TOP50 map list, the maps of a zone and the address
// search. The map forms install them at start; until then the commands that need
// them do nothing.
#include <functional>

class QPoint;
class QWidget;
class TFrameAlojado;
class TGeoCode;
class TInterfazMapa;
class TPuntoCoord;
class TStringNomFitx;
class TVisor_ZarvoGPS;

struct TFormulariosMapas {
    // A calibration wizard owned by the parent, bound to the chart (the last chart
    // of the viewer's set), calling cambio_pagina after each change of page.
    std::function<TFrameAlojado*(QWidget* padre, TVisor_ZarvoGPS& visor, TInterfazMapa& chart,
                                 std::function<void()> cambio_pagina)>
        Crea_Calibracion;
    // Shows the transparency dialog for the chart at the screen position (a negative
    // x keeps its place).
    std::function<void(const QPoint& posicion, TVisor_ZarvoGPS& visor, TInterfazMapa& chart)> Transparencia;
    // The TOP50 map list: true with the map file to open.
    std::function<bool(QWidget* padre, TStringNomFitx& fichero)> Lista_TOP50;
    // The indexed maps that hold both corners (the map search of a rectangle): true
    // with the map file to open.
    std::function<bool(const TPuntoCoord& esquina1, const TPuntoCoord& esquina2, TVisor_ZarvoGPS& visor,
                       TStringNomFitx& fichero)>
        Lista_Mapas_Zona;
    // The address search of the open vector maps (the vector map forms): true with
    // the address the user chose.
    std::function<bool(QWidget* padre, TVisor_ZarvoGPS& visor, TGeoCode& direccion)> Busca_Direccion;
};

void Instala_Formularios_Mapas(const TFormulariosMapas& formularios);
const TFormulariosMapas& Formularios_Mapas();
