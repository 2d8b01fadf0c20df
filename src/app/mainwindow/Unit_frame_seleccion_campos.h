#pragma once
// The editor of an ordered choice of data fields: the offered fields on the left,
// the chosen ones on the right; buttons, drag and drop and the Delete key move
// fields across, arrows order the chosen ones.

#include "app/mainwindow/Listbox_iconos.h"

#include <QWidget>
#include <memory>

class QListWidget;
class TCampos;

namespace Ui {
class TFrame_Seleccion_Campos;
}

class TFrame_Seleccion_Campos : public QWidget {
public:
    explicit TFrame_Seleccion_Campos(QWidget* parent = nullptr);
    ~TFrame_Seleccion_Campos() override;

    // The choice being edited (kept, written by Lee_Seleccion) and the offered ids.
    void Carga(TCampos* elegidos, const TCampos& ofrecidos, bool requerido);
    // Writes the chosen list back; false, leaving the choice alone, when a choice
    // is required and none was made.
    bool Lee_Seleccion();

    void BotSeleccionarClick();
    void BotonDeseleccionarClick();
    void BotArribaClick();
    void BotAbajo2Click();
    // The marked offered fields not yet chosen, in their order, from the position
    // on (appended when it is -1).
    void Anyade_Marcados(int posicion);
    void Quita_Marcados();

    QListWidget& Lista_Disponibles() const;
    QListWidget& Lista_Elegidos() const;
    const TListBoxIconos& Elegidos() const { return elegidos_; }
    // The field icons, shared by every field list.
    const TListaImagenes* Iconos_Campos = &Form_Recursos().ImageListCampos16;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool Elegido(int id) const;
    // A drop on one of the lists: what was dragged from the other moves across.
    bool Suelta(QListWidget& destino, class QDropEvent& e);

    std::unique_ptr<Ui::TFrame_Seleccion_Campos> ui_;
    TListBoxIconos disponibles_;
    TListBoxIconos elegidos_;
    TCampos* campos_ = nullptr;
    bool requerido_ = false;
};
