#pragma once
// TFrame_Opciones_Comm: the communication page of the options dialog: one GPS,
// edited in place, or several GPS (up to eight port settings) in a list with add,
// properties and remove buttons; and the fast Garmin transfers.

#include "app/mainwindow/Listbox_iconos.h"
#include "platform/ui/Frame_opciones.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class TFrame_Propiedades_Comm;

class TFrame_Opciones_Comm : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Comm(QWidget* padre = nullptr);

    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    void RadioButtonUnsoloGPSClick();
    void RadioButtonMultiplesClick();
    void BotonAnyadirCommClick();
    void BotonPropCommClick();
    void BotonEliminarPuertoClick();

    bool Varios() const { return varios_; }
    QListWidget* Lista() const { return lista_; }
    TFrame_Propiedades_Comm* Frame_Propiedades() const { return frame_; }

private:
    void Aplica_Modo();
    void Rellena_Lista();
    // Port settings kept in the settings file past the list (a one-GPS save keeps
    // them) come back into the list.
    void Recupera_Guardados();

    bool varios_ = false;
    bool cargado_ = false;
    QRadioButton* uno_;
    QRadioButton* muchos_;
    QWidget* panel_uno_;
    QWidget* panel_muchos_;
    TFrame_Propiedades_Comm* frame_;
    QListWidget* lista_;
    TListBoxIconos iconos_;
    QPushButton* anyadir_;
    QPushButton* propiedades_;
    QPushButton* eliminar_;
    QCheckBox* fast_garmin_;
};
