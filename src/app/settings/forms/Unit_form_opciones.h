#pragma once
// TForm_Opciones: the options dialog. A tree of page titles on the left, the
// selected page on the right; it knows nothing of the settings: every page loads
// its controls when the dialog opens (TFrame_Opciones::Carga) and writes them back
// on OK (TFrame_Opciones::Guarda); Cancel tells the pages nothing. The full tree
// and the narrow calls take their pages from the page table
// (Paginas_opciones.cpp), where each page's class name has its factory; a page
// of the tree without a factory is left out.

#include "platform/ui/Frame_opciones.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

class QPushButton;
class QTabBar;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDatos_ZarvoGPS;
class TFrame_3D;
class TFrameGraficasBase;
struct TFramesOpciones;

// What the pages are made with: the viewer some pages repaint, the caller's flag
// that tells that the language was changed, the callback after the form font
// changed, and the caller's flag that a page sets when it changed the toolbars.
struct TEntorno_Opciones {
    TDatos_ZarvoGPS* visor = nullptr;
    // The open 3-D frame and graphs frame the pages act on, null when closed.
    TFrame_3D* frame_3d = nullptr;
    TFrameGraficasBase* graficas = nullptr;
    uint8_t* idioma_cambiado = nullptr;
    std::function<void()> fuente_cambiada;
    // The command-list editor: the flag it sets when a desktop list changed (null:
    // the dialog's own Barras_Cambiadas) and the list type it shows first.
    bool* barras_cambiadas = nullptr;
    int tipo_lista = 1;
};

// Makes the page of a class; `modo` is the page's variant where the tree gives
// one (the joystick and animation pages), else 0.
using TFabrica_Pagina = TFrame_Opciones* (*)(const TEntorno_Opciones& entorno, int modo);

// The factory of a page class from the page table; null when the page is not built.
TFabrica_Pagina Fabrica_Pagina(const char* clase);
// The class names of the page table, in its order.
std::vector<const char*> Clases_Paginas();

class TForm_Opciones : public QDialog {
public:
    explicit TForm_Opciones(QWidget* parent = nullptr);
    ~TForm_Opciones() override;

    // The full tree, shown modally; true when accepted. barras_cambiadas (when
    // given) is cleared and then set by a page that changed the toolbars.
    bool Ejecuta(TDatos_ZarvoGPS* visor, const TFramesOpciones& frames, uint8_t* idioma_cambiado = nullptr,
                 bool* barras_cambiadas = nullptr);
    // The narrow calls: only their page or group, the tree hidden (but for the 3-D
    // group, which shows it).
    bool Ejecuta_Comm();
    // The 3-D group on the page of that class (none: the group's first).
    bool Ejecuta_3D(TDatos_ZarvoGPS* visor, const TFramesOpciones& frames, const char* pagina = nullptr);
    // The command-list editor on the list type; barras_cambiadas (may be null) is
    // set when a desktop list changed and the bars must be rebuilt. Shown modeless,
    // the flag must outlive the dialog's pages.
    bool Ejecuta_Teclas(int tipo, bool* barras_cambiadas, bool modal);
    bool Ejecuta_Simulador();
    bool Ejecuta_Relieves(TDatos_ZarvoGPS* visor);
    bool Ejecuta_Track_MovingMap();

    // The building blocks of the calls, without showing the dialog.
    void Prepara_Completo(const TEntorno_Opciones& entorno);
    bool Prepara_Llamada(const char* llamada, const TEntorno_Opciones& entorno);

    // Adds a page under the page `padre` (none or one not in the tree: under the
    // root) and returns it; the dialog owns it. Null frame: nothing added.
    TFrame_Opciones* Anyadir_Pagina(TFrame_Opciones* padre, TFrame_Opciones* frame, bool selecciona);
    void Borra_Paginas();
    void Muestra_Arbol(bool muestra);
    // Selects the first page of that class with its tree node; another class
    // changes nothing.
    void Selecciona_Pagina(const char* clase);

    // What the buttons and the tree do. Applying has every page write its
    // settings, in list order; accepting (the OK button) applies, then closes.
    void Activa();
    void Aplica();
    void BotonOkClick() { accept(); }
    void accept() override;
    void BotHelpClick();

    const std::vector<TFrame_Opciones*>& Paginas() const { return paginas_; }
    TFrame_Opciones* Pagina_Activa() const;
    QTreeWidget* Arbol() const { return arbol_; }
    QTreeWidgetItem* Raiz() const { return raiz_; }
    QPushButton* Boton_Ok() const { return ok_; }
    QPushButton* Boton_Cancel() const { return cancel_; }

    // The tree as text: one title a line, two blanks a level, the root first.
    QString Texto_Arbol() const;

    // Set by the command-list editor of the last call when a desktop list changed:
    // the main window then rebuilds its menu and toolbars.
    bool Barras_Cambiadas = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Muestra_Modal();

    QTreeWidget* arbol_ = nullptr;
    QStackedWidget* paginas_stack_ = nullptr;
    // The pages' tabs, shown only while the tree is hidden.
    QTabBar* pestanyas_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTreeWidgetItem* raiz_ = nullptr;
    std::vector<TFrame_Opciones*> paginas_;
};
