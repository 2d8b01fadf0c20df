#pragma once
// TFrame_Opciones_Teclas: the options page that composes the command lists (menus,
// toolbars, key maps and context menus of the program and of the handheld). The
// left list offers the catalogue commands of the chosen list type, the right list
// shows the items of the edited list; changes go straight into the global list in
// memory, which is written to its file on apply or when another list is chosen.

#include "app/mainwindow/Listbox_iconos.h"
#include "app/settings/Catalogo_comandas.h"
#include "base/Nom_fitx.h"
#include "platform/ui/Frame_opciones.h"

#include <QPoint>

#include <string>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class TItemComanda;
class TVectorComandas;
class TVectorComandas;

// The text of a stored key code (virtual key + 0x2000 Shift, 0x4000 Ctrl, 0x8000
// Alt) as the platform writes shortcuts; the handheld buttons 0xC1 to 0xC6 are
// "VK_APP1" to "VK_APP6". Empty for a code without a key.
QString Texto_Tecla_Lista(int codigo);

class TFrame_Opciones_Teclas : public TFrame_Opciones {
public:
    // barras_cambiadas: the options dialog's flag, set by every change of a desktop
    // list so that the main window rebuilds its bars (may be null).
    TFrame_Opciones_Teclas(bool* barras_cambiadas, int tipo_inicial, QWidget* parent = nullptr);
    ~TFrame_Opciones_Teclas() override;

    static bool Es_Lista_Teclas(int tipo) { return tipo == 1 || tipo == 4 || tipo == 12; }
    static bool Es_Lista_Menu(int tipo);
    static bool Es_Lista_PPC(int tipo) { return tipo >= 7 && tipo <= 12; }

    void Carga() override { Carga_Pagina(); }
    void Guarda() override { Guarda_Lista(); }
    QString Titulo() override;

    void Carga_Pagina();
    void Guarda_Lista();
    // Edits the submenu of the item (made when it has none) with the catalogue of the
    // parent list's type; the list chooser is hidden.
    void Edita_Submenu(TItemComanda* item, int tipo);

    // Takes the global list of the type as the edited one.
    void Selecciona_Lista(int tipo);
    void Llena_Disponibles();
    // Refills the right list and selects the row (past the end: the last; -1: none).
    void Llena_Lista(int seleccion);
    void Actualiza_Menu_Config();
    void Verifica_Teclas();
    void Habilita();

    // Inserts the picked catalogue command at the index (-1: at the end).
    void Anyade_Comanda(int indice);
    // Removes the first item of that command id (1 or more).
    void Quita_Comanda(int id);
    void Quita_Seleccionada();
    void Mueve_Seleccionada(int paso);
    void Cambia_Tecla();
    // A drop of a drag that started in `origen` at the point of `destino`'s viewport.
    void Soltar(QListWidget* origen, QListWidget* destino, const QPoint& punto);

    void ComboBoxBotonesChange(int indice);
    void ListBoxBotonesDblClick();
    void ListBoxBotonesContextPopup();
    void BotLoadDefaultClick();
    void BotSetThisAsDefaultClick();
    void ButtonExportarClick();
    void ButtonExportar16Click();
    void MenuCrearSubmenuClick();
    void MenuEditarSubmenuClick();
    void MenuCambiarNombreClick();
    void MenuExportar_ZVNClick();
    void MenuDefaultClick();
    void MenuSetNovedadVersionClick();
    void MenuParamsClick();
    void MenuIconoClick();
    void MenuExportXMLClick();
    void MenuImportXMLClick();
    void MenuCambiarIdClick();
    void MenuCopiarClick();
    void MenuPegarClick();

    // Writes the icon page "botones.htm" with the PNG icons, or the 16-pixel strip,
    // into the folder; false with the error when a file cannot be written.
    static bool Exporta_Pagina_Iconos(const std::string& carpeta, DString& error);
    static bool Exporta_Tira_16(const std::string& carpeta, DString& error);

    int Tipo() const { return tipo_; }
    TVectorComandas* Lista() const { return lista_; }
    int Id_Elegido() const { return id_elegido_; }
    // The text a row of the right list shows.
    QString Texto_Fila(int fila) const { return QString::fromUtf8(iconos_lista_.Texto(fila).c_str()); }

    QWidget* PanelIzquierda = nullptr;
    QWidget* PanelDerecha = nullptr;
    QWidget* PanelInferior = nullptr;
    QLabel* LabelTodos = nullptr;
    QLabel* LabelDescripcion = nullptr;
    QListWidget* ListBoxDisponibles = nullptr;
    QListWidget* ListBoxBotones = nullptr;
    QComboBox* ComboBoxBotones = nullptr;
    QPushButton* BotDeseleccionar = nullptr;
    QPushButton* BotSeleccionar = nullptr;
    QPushButton* BotSubir = nullptr;
    QPushButton* BotBajar = nullptr;
    QPushButton* BotLoadDefault = nullptr;
    QPushButton* BotSetThisAsDefault = nullptr;
    QPushButton* ButtonExportar = nullptr;
    QPushButton* ButtonExportar16 = nullptr;
    QPushButton* BotTestIconMenu = nullptr;
    QMenu* PopupMenuConfig = nullptr;
    QAction* MenuCrearSubmenu = nullptr;
    QAction* MenuEditarSubmenu = nullptr;
    QAction* MenuCambiarNombre = nullptr;
    QAction* MenuExportar_ZVN = nullptr;
    QAction* MenuDefault = nullptr;
    QAction* MenuSetNovedadVersion = nullptr;
    QAction* MenuParams = nullptr;
    QAction* MenuIcono = nullptr;
    QAction* MenuExportXML = nullptr;
    QAction* MenuImportXML = nullptr;
    QAction* MenuCambiarId = nullptr;
    QAction* MenuCopiar = nullptr;
    QAction* MenuPegar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // The selected item of the right list, or null.
    TItemComanda* Item_Seleccionado() const;
    // Marks the list changed, and the dialog's flag for a desktop list.
    void Marca_Cambiada();
    // After a change: marks it, then refills the right list selecting the row.
    void Cambio(int seleccion);
    // The text question on a number field of the selected item.
    void Edita_Numero(const char* pregunta, int32_t TItemComanda::*campo);
    bool Pide_Tecla(const char* caption, int& tecla, const TItemComanda* excepto);
    bool Pregunta(const char* pregunta, DString& respuesta, bool acepta_vacio);
    void Error(const char* texto);
    TStringNomFitx Nombre_XML() const;

    bool* barras_cambiadas_;
    int tipo_inicial_;
    int tipo_ = -1;
    TVectorComandas* lista_ = nullptr;
    TListaTodasComandas comandas_;
    int id_elegido_ = 0;
    bool submenu_ = false;
    TListBoxIconos iconos_disponibles_;
    TListBoxIconos iconos_lista_;
    // The drag in progress: its list and where it started.
    QListWidget* arrastre_ = nullptr;
    QPoint inicio_arrastre_;
    bool arrastrando_ = false;
};
