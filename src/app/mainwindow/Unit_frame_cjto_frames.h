#pragma once
// TFrame_Cjto_Frames: the frame that fills one docking panel of the main window.
// It holds the frames of its side as a single frame, as tabs, or stacked with
// splitters, under a thin header bar with minimise, maximise and close buttons and
// a menu; dragging the header floats the current frame. User commands go to the
// main form as posted docking messages.
#include "base/Dstring.h"

#include <QFrame>
#include <QPoint>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class TFormFlotante;
class TFrameAlojado;
struct TDatosFrame;

// The header's side: on the left (vertical) when w / h in integers is not 0, else
// at the top; a width below 16 puts it on the left, a height below 16 at the top
// (the height wins); either counts as minimised.
struct TOrientacionCabecera {
    bool vertical = false;
    bool minimizado = false;
};
TOrientacionCabecera Orientacion_Cabecera(int ancho, int alto);

// The stacked layout of n frames in a client area of that height under the header:
// each frame is (alto - cabecera) / n high; the first top is cabecera + 1, and each
// next one follows after a 7-pixel splitter.
struct TPosicionSplit {
    int top = 0;
    int alto = 0;
};
std::vector<TPosicionSplit> Reparto_Split(int alto_cliente, int alto_cabecera, int n);

// The panel size restored from minimised state: at least 50.
inline int Tamanyo_Restaurado(int guardado)
{
    return guardado < 50 ? 50 : guardado;
}

class TFrame_Cjto_Frames : public QFrame {
public:
    static constexpr int Alto_Cabecera = 15;
    static constexpr int Ancho_Splitter = 7;
    static constexpr int Tamanyo_Minimizado = 15;

    // kind: 0 bottom, 1 left, 2 right. Docking messages go to destino; placements
    // of the frames it holds go to graba (on every resize).
    TFrame_Cjto_Frames(QWidget* owner, int kind, QObject* destino,
                       std::function<void(const TDatosFrame&, const TFrameAlojado*)> graba);
    ~TFrame_Cjto_Frames() override;

    int Kind() const { return kind_; }
    // Adds a frame; ancho and alto below 1 are asked from the frame, then taken
    // from its current size.
    void Anyade_Frame(TFrameAlojado* frame, const DString& titulo, int& ancho, int& alto);
    void Anyade_Pestanya(TFrameAlojado* frame, const DString& titulo);
    // 0 for the single frame, the page index in tab mode, the position among the
    // stacked frames in split mode, else -1.
    int Indice_Frame(const QWidget* frame) const;
    void Activa_Pestanya(const QWidget* frame);
    bool Es_Activo(const QWidget* frame) const;
    // Releases the frame; the record (when given) gets the container's screen
    // position, size and the frame's title.
    bool Quita_Frame(TFrameAlojado* frame, TDatosFrame* datos);
    int Num_Frames() const;
    // The single frame, or the frame of the active page; null otherwise (also in
    // split mode).
    TFrameAlojado* Frame_Actual() const;
    void Actualiza_Colores();
    void Restaura_Tamanyo();
    std::vector<TFrameAlojado*> Lista_Frames() const;
    bool Contiene(const QWidget* frame) const;

    // Menu commands, also reached from the runner.
    void Divide();
    void Pestanyas();
    void Conmuta_Maximizado();
    void Conmuta_Minimizado();

    bool Maximizado() const { return maximizado_; }
    bool Minimizado() const { return minimizado_; }
    bool Modo_Split() const { return single_ == nullptr && !split_.empty(); }
    bool Cabecera_Vertical() const { return vertical_; }
    QWidget* Cabecera() const { return cabecera_; }
    QTabWidget* Pagina() const { return paginas_; }
    QMenu* Menu() const { return menu_; }
    // Routes a wheel event to the current frame when the point lies inside.
    bool Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla);
    // The caption of the single frame, or of a page.
    DString Titulo(const QWidget* frame) const;

    QAction* MenuMaximizar = nullptr;
    QAction* MenuMinimizar = nullptr;
    QAction* PopupMenuVertical = nullptr;
    QAction* PopupMenuDerecha = nullptr;
    QAction* PopupMenuHorizontal = nullptr;
    QAction* PopupMenuFloat = nullptr;
    QAction* PopupMenuTabs = nullptr;
    QAction* PopupMenuSplit = nullptr;
    QAction* PopupMenuCerrar = nullptr;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Crea_Controles();
    void Coloca_Cabecera(bool vertical);
    void Pinta_Cabecera();
    void Prepara_Menu();
    void Posta(unsigned numero, intptr_t param2);
    void Deja_Maximizado();
    void Quita_De_Split(TFrameAlojado* frame);
    void Vuelve_A_Single(TFrameAlojado* frame, const DString& titulo);
    void Mueve_Drag(const QPoint& pantalla);
    void Fin_Drag(const QPoint& pantalla);

    int kind_;
    QObject* destino_;
    std::function<void(const TDatosFrame&, const TFrameAlojado*)> graba_;
    TFrameAlojado* single_ = nullptr;
    DString titulo_single_;
    QPoint punto_pulsado_;
    TFormFlotante* drag_ = nullptr;
    bool maximizado_ = false;
    int ancho_guardado_ = 0, alto_guardado_ = 0;
    bool minimizado_ = false;
    bool vertical_ = false;

    QWidget* cabecera_ = nullptr;
    QWidget* caja_cabecera_ = nullptr;
    QWidget* panel_botones_ = nullptr;
    QToolButton* BotMinimizar = nullptr;
    QToolButton* BotMaximizar = nullptr;
    QToolButton* BotCerrar = nullptr;
    QTabWidget* paginas_ = nullptr;
    QSplitter* splitter_ = nullptr;
    std::vector<TFrameAlojado*> split_;
    std::vector<DString> titulos_split_;
    QMenu* menu_ = nullptr;
};
