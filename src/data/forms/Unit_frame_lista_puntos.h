#pragma once
// TFrame_Lista_Puntos: the docked table of one track's points, one row per point
// and one column per chosen field. Clicking rows highlights the points on the map;
// the popup edits, deletes, zooms to and exports points and chooses the columns.
// The roadbook layout lists only the points with attachments, in taller rows that
// show the note text and icons.

#include "app/mainwindow/Formularios_tracks.h"
#include "coords/Punt_coords.h"
#include "data/Campos.h"
#include "data/forms/Editor_memo_celda.h"

#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTableView;
class TModeloListaPuntos;
class TRectCoord;
class TstringConfig;

class TFrame_Lista_Puntos : public TFrameListaPuntosBase {
public:
    static constexpr int Alto_Fila = 18, Alto_Fila_Roadbook = 54;

    explicit TFrame_Lista_Puntos(QWidget* padre = nullptr);
    ~TFrame_Lista_Puntos() override;

    void Muestra_Track(TVolGPS* track, TVisor_ZarvoGPS* visor, bool muestra_nombre, int punto,
                       bool roadbook) override;
    void Selecciona_Punto(int punto) override;
    void Refresca() override;
    TVolGPS* Track_Listado() const override { return Track; }

    // --- Handlers ---
    void StringGridPuntosClick();
    void PopupPuntsEditClick();
    void PopupPuntsDeleteClick();
    void PopupPuntsZoomToItClick();
    void PopupPuntsExportCSVClick();
    void PopupPuntsSeleccionarCamposClick();
    void PopupPuntsRoadbookClick();
    // The current row one row up (delta > 0) or down, kept among the data rows.
    bool Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla) override;
    bool Tiene_Rueda() const override { return true; }
    int Ancho_Preferido() override { return 300; }
    int Alto_Preferido() override { return 150; }

    // The points of the selected rows, ascending.
    std::vector<int> Puntos_Seleccionados() const;
    // Writes the page of every point; false with the error when not written.
    bool Escribe_HTML(const char* fichero, DString& error) const;
    // The header and the rows, cells separated by tabs.
    std::vector<std::string> Lineas_Tabla() const;

    QTableView& StringGridPuntos() const { return *grid_; }
    TModeloListaPuntos& Modelo() const { return *modelo_; }
    QMenu& PopupMenuPunts() const { return *popup_; }

    TCampos Campos;
    TEditorMemoCelda Editor_Memo;
    bool Columna_Zona = false;
    bool Hay_Posicion = false;
    bool Modo_Roadbook = false;
    TVolGPS* Track = nullptr;
    TVisor_ZarvoGPS* Visor = nullptr;
    int Columna_Raton = -1;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TstringConfig& Setting_Campos() const;
    void Pon_Alturas();
    void Pon_Columnas();
    void Rellena();
    void Pon_Textos();
    void Selecciona_Fila(int fila);
    // Stores the changed widths in the field list and the setting, unless the
    // position is listed.
    void Guarda_Anchos();

    QLabel* panel_nom_;
    QTableView* grid_;
    TModeloListaPuntos* modelo_;
    QMenu* popup_;
    QAction* edit_;
    QAction* seleccionar_campos_;
    QAction* delete_;
    QAction* zoom_;
    QAction* export_;
    QAction* roadbook_;
};

// The rectangle the zoom shows for those points of the track: their extent, one
// point enlarged by 100 m; false when none of them has a position.
bool Rect_Puntos_Zoom(const TVolGPS& track, const std::vector<int>& puntos, TRectCoord& rect);
