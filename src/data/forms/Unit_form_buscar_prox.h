#pragma once
// TForm_Buscar_Prox: the proximity search. It lists what the map index knows at a
// position (maps, remote maps, elevation grids, tracks, routes, waypoint files),
// filtered by kind and name and sortable by column; the user confirms the files to
// open, or asks to search for maps on the internet instead.

#include "app/view/Servicio_mapas_raster.h"
#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "coords/Punt_coords.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class TForm_Buscar_Prox;
}
class QAction;
class QMenu;
class TVisor_ZarvoGPS;

class TForm_Buscar_Prox : public QDialog {
public:
    // Bits of the kind filter (setting Windows/Search_Objects).
    enum : int {
        Filtro_Mapas = 1, Filtro_Tracks = 2, Filtro_Relieves = 4, Filtro_Waypoints = 8, Filtro_Rutas = 16,
        Filtro_Fotos = 32, Filtro_Mapas_Internet = 64
    };

    explicit TForm_Buscar_Prox(QWidget* padre = nullptr);
    ~TForm_Buscar_Prox() override;

    // Runs the dialog modally: true on OK with the selected files appended to the
    // list; internet tells whether the user asked for the internet search.
    bool Ejecuta(TVisor_ZarvoGPS& visor, const TPuntoCoord& posicion, Vector<DString>& ficheros, bool& internet);
    // Ejecuta on a dialog of its own (the main form's hook).
    static bool Busca(TVisor_ZarvoGPS& visor, const TPuntoCoord& posicion, Vector<DString>& ficheros, bool& internet);

    // The dialog filled but not run (Ejecuta's first steps), and its answer after
    // it closed; for callers that run it themselves.
    void Prepara(TVisor_ZarvoGPS& visor, const TPuntoCoord& posicion);
    void Respuesta(Vector<DString>& ficheros) const;
    bool Buscar_Internet() const { return buscar_internet_; }

    // Whether the filter shows a result.
    static bool Filtro_Muestra(int filtro, const TItemElemRectRet& item);
    // The list's order of two results by column (0 name, 1 full name, 2 resolution),
    // a strict order: true when a goes before b.
    static bool Antes(const TItemElemRectRet& a, const TItemElemRectRet& b, int columna, bool descendente);
    // The row image of a kind.
    static int Imagen_Tipo(const TItemElemRectRet& item);

    // --- Handlers ---
    void Busca();
    void CheckBoxObjectsClick();
    void ListViewObjsColumnClick(int columna);
    void BotOkClick();
    void BotBuscarInternetClick();
    void PopupOpenMapFolderClick();
    void PopupMapDeleteClick();
    void PopupTodosCarpetaClick();

    int Columna_Orden() const { return columna_; }
    bool Descendente() const { return descendente_; }
    std::vector<TItemElemRectRet> Resultados;

private:
    void Pon_Textos();
    void Rellena(int preseleccion);
    int Filtro_Checks() const;
    // The result index of each selected row, in list order.
    std::vector<int> Seleccionados() const;

    std::unique_ptr<Ui::TForm_Buscar_Prox> ui_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    TPuntoCoord posicion_;
    int filtro_ = 0xFFFFFF;
    int columna_ = 0;
    bool descendente_ = false;
    bool buscar_internet_ = false;
    // Files chosen by "all the maps of this folder", answered instead of the rows.
    std::vector<DString> carpeta_;
    QMenu* popup_ = nullptr;
};
