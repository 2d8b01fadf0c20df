#pragma once
// TFrame_Contenedor: the files attached to a data element (pictures, sounds, 3-D
// objects, any file) with the desktop's icons: adding them through the file dialog
// or by dropping them, removing them, opening them and editing their comments.

#include <QWidget>

#include <memory>

class QDragMoveEvent;
class QMenu;
class TContenedor;
class TElementoGPS;
class TFitxCont;

namespace Ui {
class TFrame_Contenedor;
}

class TFrame_Contenedor : public QWidget {
public:
    explicit TFrame_Contenedor(QWidget* padre = nullptr);
    ~TFrame_Contenedor() override;

    // Binds the frame to the element and the address of its container pointer (a
    // container is made and stored there for an element that has none); without an
    // address the element's own container is used.
    void Asigna_Contenedor(TElementoGPS* elemento, TContenedor** direccion);
    void Anyade_Fichero(const char* ruta);
    // Removes the attachment of the row; nothing for a row that does not exist.
    void Quita_Fichero(int fila);
    // Opens the attachment of the row with the desktop's program.
    void Ejecuta_Fichero(int fila);
    TContenedor* Contenedor() const { return contenedor_; }
    // Set when a file was added or removed since binding.
    bool Modificado = false;

    QMenu* PopupMenuFicheros;
    QMenu* PopupMenuBotAdd;

protected:
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Files dragged from the desktop are taken.
    static void Acepta_Arrastre(QDragMoveEvent& evento);
    void Rellena_Lista();
    void Pregunta_Anyadir(int tipo_dialogo);
    void Menu_Contextual(const QPoint& punto);
    void Edita_Comentario();
    TFitxCont* Fitx_Fila(int fila) const;
    TFitxCont* Enfocado() const;
    int Fila_Enfocada() const;

    std::unique_ptr<Ui::TFrame_Contenedor> ui_;
    TElementoGPS* elemento_ = nullptr;
    TContenedor** direccion_ = nullptr;
    TContenedor* contenedor_ = nullptr;
    QAction* MenuRun;
    QAction* MenuEditPos;
    QAction* MenuEditComment;
    QAction* MenuRemove;
};
