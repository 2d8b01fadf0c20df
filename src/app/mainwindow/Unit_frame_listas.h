#pragma once
// The data lists panel docked at the bottom of the main form: the points of one
// track, the waypoints of one waypoint file, the charts, the tracks, the routes or
// the elevation models in a grid, with a title, a count, a column of command buttons
// and a context menu. Selecting rows selects the elements in the map view; the
// commands run on them here or through the main form.

#include "app/mainwindow/Frame_alojado.h"

#include <QPushButton>
#include <memory>
#include <vector>

class QMenu;
class TCampos;
class TElementoGPS;
class TFrame_Lista_Elementos;
class TFrame_Lista_Mapas;
class TMenuItemZarvo;
class TVectorComandas;
class TVisor_ZarvoGPS;

namespace Ui {
class TFrame_Listas;
}

// A button of the panel that runs a command.
class TButtonGlobs : public QPushButton {
public:
    TButtonGlobs(int comanda, QWidget* padre) : QPushButton(padre), Comanda(comanda) {}
    int Comanda;
};

class TFrame_Listas : public TFrameAlojado {
public:
    static constexpr int Alto = 250;

    explicit TFrame_Listas(QWidget* parent = nullptr);
    ~TFrame_Listas() override;

    // The listed element (its type code is the kind), the viewer and the window that
    // receives the posted commands: columns, rows, buttons and title.
    void Inicializa(TElementoGPS* elemento, TVisor_ZarvoGPS* visor, void* ventana);
    void Rellena(TElementoGPS* seleccionar);
    void Selecciona_Elemento(TElementoGPS* elemento);

    // --- What the docking manager asks ---
    int Alto_Preferido() override { return Alto; }
    void Recolorea(bool colores_planos) override;
    bool Tiene_Rueda() const override { return true; }
    bool Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla) override;

    // --- Commands ---
    // A command of a button (the current row's element selected first) or of the
    // context menu.
    void Click_Boton(int id);
    void Ejecuta_Comanda(int id);
    // The commands of the context menu as the selection makes them.
    void Comandas_Menu(TVectorComandas& lista);
    // Builds the context menu and opens it at the screen point; nothing when empty.
    void Menu_Contextual(const QPoint& pantalla);
    // The grid's selected rows into the viewer's selection.
    void Aplica_Seleccion();

    // --- What it shows ---
    QString Titulo() const;
    QString Status() const;
    std::vector<int> Botones() const;
    TFrame_Lista_Elementos& Lista() const;
    QMenu& PopupMenuNew() { return *popup_; }

    int Tipo = -1;
    TElementoGPS* Elemento = nullptr;
    TVisor_ZarvoGPS* Visor = nullptr;
    void* Ventana = nullptr;

private:
    void Pon_Columnas();
    void Pon_Botones();
    void Pon_Titulo();
    // The setting that keeps the columns of the kind, or null.
    class TstringConfig* Setting_Columnas() const;
    void Elige_Columnas();
    void Edita_Balizas();
    void Importa_Balizas();
    void Exporta_Balizas();
    void Une_Tracks();
    void Ayuda();
    std::vector<TElementoGPS*> Seleccionados() const;
    static void Click_Menu(void* datos, TMenuItemZarvo* item);

    std::unique_ptr<Ui::TFrame_Listas> ui_;
    std::unique_ptr<QMenu> popup_;
};
