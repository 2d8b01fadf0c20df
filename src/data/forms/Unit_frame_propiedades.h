#pragma once
// TFrame_Propiedades: the property grid of one element. A two-column table of field
// name and value asked of the element (its field list, values, editable fields and
// set-value operation), field groups that expand and collapse, steps to the
// previous or next sibling, in-place editors over the value cell and a small popup
// menu. Used as the docked properties panel and inside the modal element-properties
// window; it never owns the element.
#include "app/mainwindow/Frame_propiedades_base.h"
#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "data/Campos.h"

#include <QFont>
#include <QPoint>

#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QSlider;
class QTableView;
class QToolButton;
class QWidget;
class TDibIGyMask;
class TPuntoCoord;
class TModeloPropiedades;
class TEditoresPropiedades;
class TVisor_ZarvoGPS;

class TFrame_Propiedades : public TFramePropiedadesBase {
public:
    explicit TFrame_Propiedades(QWidget* padre = nullptr);
    ~TFrame_Propiedades() override;

    // --- What the main window asks ---
    void Pon_Elemento(TElementoGPS* elemento, TVisor_ZarvoGPS* visor, bool externo) override;
    void Cambia_Elemento(TElementoGPS* elemento) override;
    void Actualiza() override;
    void Edita_Campo_Id(int id, bool foco) override;
    bool Texto_Ayuda(DString& texto, QWidget* control) override;
    TElementoGPS* Elemento() const override { return elemento_; }
    void Olvida_Elemento() override;

    // --- Docking messages as the frame base asks them ---
    int Ancho_Preferido() override { return 300; }
    int Alto_Preferido() override { return 0; }
    // Shown or recoloured: day or night colours.
    void Recoloca() override;
    // The modal window's OK: 0 when the element's data are valid.
    int Acepta_OK() override;
    // The floating window switched its layered look: white panels.
    void Recolorea(bool colores_planos) override;
    void Al_Salir() override;

    // --- Rows ---
    // Refills every row from the element; fila >= 0 becomes the current row.
    void Rellena(int fila);
    int Num_Filas() const;
    // The first row of the field, -1 when none.
    int Fila_Campo(int id) const;
    int Campo_Fila(int fila) const;
    // Name and value texts of a row as the grid shows them.
    DString Nombre_Fila(int fila) const;
    DString Valor_Fila(int fila) const;
    // The row's height; 0 for the rows of a collapsed group.
    int Altura_Visible(int fila) const;
    int Fila_Actual() const;
    void Pon_Fila_Actual(int fila);
    void Expande_Fila(int fila);
    void Contrae_Fila(int fila);
    void Muestra_Fila(int fila);
    // The height a visible row of the field gets.
    int Altura_Fila(int id) const;

    // --- Name bar and navigation ---
    DString Texto_Nombre() const;
    DString Texto_Navegacion() const;
    bool Navegacion_Visible() const;
    void BotIzqClick();
    void BotDerClick();
    void PanelNavClick();

    // --- Name column width and the divider drag ---
    int Ancho_Nombres() const;
    void Ajusta_Ancho_Nombres();
    // Mouse handling on the grid's viewport (also driven by tests).
    void Raton_Pulsado(const QPoint& punto, Qt::MouseButton boton);
    void Raton_Movido(const QPoint& punto, Qt::MouseButtons botones);
    void Raton_Soltado();

    // --- Write-back and editing ---
    // Stores a value (number in the user's units, and text) into the shown element:
    // the old value goes to the undo history when the text changes; a failure shows
    // the element's error text.
    void Guarda_Valor(int id, TValCampo& valor);
    // Moves the element's own position behind a position field, marks the element
    // modified; false when the field holds no position.
    bool Guarda_Posicion(int id, const TPuntoCoord& posicion);
    // Whether the row's field may be changed now: editable, and for a track signed
    // by another logger only once the user confirmed (the signature is dropped).
    bool Permiso_Edicion(int id);
    // Opens the row's editor: typed by a letter or digit key with its character.
    void Edita_Campo(int fila, bool tecleado, QChar caracter, bool foco);
    // The open in-place editor, null when none.
    QWidget* Editor_Abierto() const;
    void Oculta_Editores();

    // --- Popup menu ---
    void Prepara_Menu();
    QMenu* Menu() const { return menu_; }
    void MenuCopyClick();
    void MenuPasteClick();
    void MenuPredeterninarClick();
    void MenuViewExplorerClick();
    void MenuExportWEBClick();
    // The page of every field, groups indented; false with the error when the file
    // cannot be written.
    bool Exporta_Web(const char* fichero, DString& error);

    // --- Colours ---
    void Aplica_Colores();

    // The controls, named as the form's.
    QTableView* Grid() const { return grid_; }
    QLineEdit* EditProp() const { return edit_; }
    QComboBox* ComboBoxText() const { return combo_texto_; }
    QComboBox* ComboBoxIcons() const { return combo_iconos_; }
    QDateEdit* DateTimePicker() const { return fecha_; }
    QSlider* TrackBarProp() const { return deslizador_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    friend class TEditoresPropiedades;
    void Rellena_Filas(int nivel, const TCampos& campos, bool visible);
    void Navegacion();
    void Ajusta_Altura();
    void Coloca_Editores();
    void Ve_A_Hijo(TElementoGPS* hijo);
    void Hijos_Padre(VectorP<TElementoGPS>& hijos);
    void Tecla_Grid(QKeyEvent* evento);
    bool Elemento_Existe();
    void Pon_Altura(int fila, int altura);

    bool inicializado_ = false;
    bool externo_ = false;
    TCampos campos_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    bool redimensionando_ = false;
    QPoint posicion_raton_;
    TDibIGyMask* marca_modificable_ = nullptr;
    TElementoGPS* elemento_ = nullptr;
    // The height of every row; 0 hides it.
    std::vector<int> alturas_;
    QFont negrita_;

    QWidget* panel_nom_ = nullptr;
    QLabel* nombre_ = nullptr;
    QLabel* panel_nav_ = nullptr;
    QToolButton* bot_izq_ = nullptr;
    QToolButton* bot_der_ = nullptr;
    QTableView* grid_ = nullptr;
    TModeloPropiedades* modelo_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QComboBox* combo_texto_ = nullptr;
    QComboBox* combo_iconos_ = nullptr;
    QDateEdit* fecha_ = nullptr;
    QSlider* deslizador_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* menu_export_web_ = nullptr;
    QAction* menu_predeterminar_ = nullptr;
    QAction* menu_view_explorer_ = nullptr;
    QAction* menu_copy_ = nullptr;
    QAction* menu_paste_ = nullptr;
    std::unique_ptr<TEditoresPropiedades> editores_;
};
