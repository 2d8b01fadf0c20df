#pragma once
// The reusable table of data elements: a row per element, a column per data field,
// sortable by a header click and with movable columns, optional up and down buttons
// that reorder the elements, colour swatches and icons drawn in cells, wheel moves
// of the current row and an HTML page of the table. Its users configure it through
// its members and refill it whenever their data change.

#include "base/Vectores_dg.h"
#include "data/Campos.h"

#include <QWidget>
#include <functional>
#include <memory>

class DString;
class QPainter;
class QPoint;
class QRect;
class QTableWidget;
class QStyleOptionViewItem;
class TboolConfig;
class TDatos_ZarvoGPS;
class TElementoGPS;
class TintConfig;

namespace Ui {
class TFrame_Lista_Elementos;
}

class TFrame_Lista_Elementos : public QWidget {
public:
    explicit TFrame_Lista_Elementos(QWidget* parent = nullptr);
    ~TFrame_Lista_Elementos() override;

    // Reads the sort from its settings; header clicks sort only after it.
    void Inicializa();
    void Pon_Columnas();
    // Fills every row and makes the element's row current.
    void Rellena(TElementoGPS* elemento);
    void Rellena_Indice(int indice);
    // Sorts by the sort field keeping the element (else the current one) current.
    void Ordena(TElementoGPS* elemento);
    int Num_Seleccionados() const;
    bool Esta_Seleccionado(TElementoGPS* elemento) const;
    TElementoGPS* Elemento_Actual() const;
    // The index of the current element, -1 past the elements.
    int Fila_Actual() const;
    void Pon_Fila(int indice);
    // The grid row under the last mouse position (0 the header row), -1 outside.
    int Fila_Raton() const;
    void Muestra_Botones();
    void Actualiza_Colores();
    // Asks for a file, writes the page and opens it; false when cancelled or not written.
    bool Exporta_HTML();
    // The page titled "List": a column per field, a row per element.
    bool Escribe_HTML(const char* fichero, DString& error);

    void BotSubirClick();
    void BotBajarClick();
    QTableWidget& Grid() const;

    // --- Set by the users ---
    int Campo_Orden = -1;
    int Sentido_Orden = 1; // 1 ascending, -1 descending
    bool Inicializado = false;
    // The columns: field id, parameter, width in usuario1 (0 or less: not set yet), text.
    TCampos Campos;
    bool Unidades_Cabecera = false;
    bool Ultimo_Click_Datos = false;
    // When set, an element the document no longer holds is neither filled nor drawn.
    TDatos_ZarvoGPS* Documento = nullptr;
    VectorP<TElementoGPS> Elementos{1000, 1000, false};
    TintConfig* Config_Campo_Orden = nullptr;
    TboolConfig* Config_Ascendente = nullptr;
    // After the up and down buttons: the old and new index of the moved element.
    std::function<void(TFrame_Lista_Elementos*, int, int)> Filas_Intercambiadas;
    // After a column was moved or resized.
    std::function<void(TFrame_Lista_Elementos*)> Columnas_Cambiadas;

    // --- Drawing, called by the grid ---
    void Pinta_Cabecera(QPainter& painter, const QRect& rect, int columna) const;
    // After the grid's own drawing of a data cell.
    void Pinta_Celda(QPainter& painter, const QStyleOptionViewItem& opcion, int fila, int columna) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool Vigente(TElementoGPS* e) const;
    // A value (in internal units) that goes before the best so far for the sort.
    bool Mejor(const TValCampo& candidato, const TValCampo& mejor) const;
    void Click_Cabecera(const QPoint& punto);
    void Columna_Movida(int visual_antes, int visual_despues);
    void Columna_Redimensionada(int columna, int ancho);
    void Mueve_Actual(int desplazamiento);
    void Intercambia(int desde, int hasta);

    std::unique_ptr<Ui::TFrame_Lista_Elementos> ui_;
    int raton_x_ = -1, raton_y_ = -1;
    bool pulsado_cabecera_ = false;
    int pulsado_x_ = 0, pulsado_y_ = 0;
    bool rellenando_ = false;
};
