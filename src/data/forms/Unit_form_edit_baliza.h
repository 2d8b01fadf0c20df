#pragma once
// TForm_Edit_Baliza: the waypoint dialog: names and what the map shows of them,
// symbol, colours and label place, the position, the zoom limit and the radius. OK
// stores the fields through the waypoint's set-value operation. Edita_Baliza and
// Nueva_Baliza launch it for an existing waypoint or a new one.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TBaliza;
class TBalizas;
class TDatos_ZarvoGPS;
class TElementoGPS;
class TFrame_Boton_Color;
class TFrame_Coordenadas;
class TPuntoCoord;
class TVisor_ZarvoGPS;

class TForm_Edit_Baliza : public QDialog {
public:
    explicit TForm_Edit_Baliza(QWidget* padre = nullptr);

    // What the launchers hand over (modo 0 for an existing waypoint).
    TBaliza* Baliza = nullptr;
    TElementoGPS* Elemento = nullptr;
    TDatos_ZarvoGPS* Datos = nullptr;
    TVisor_ZarvoGPS* Visor = nullptr;
    bool Edicion = false;
    bool Flag2 = false;
    int Modo = 0;

    // Loads the waypoint into the controls (on show).
    void FormActivate();
    // Stores the controls into the waypoint and closes; a position that does not
    // read keeps the dialog open.
    void BotonOkClick();
    void BotHelpClick();

    QTabWidget* PageControlBaliza;
    QLineEdit* EditNomCurt;
    QLineEdit* EditNomLlarg;
    QCheckBox* CheckBoxVerNombre;
    QCheckBox* CheckBoxVerDescrip;
    QCheckBox* CheckBoxVerAltura;
    QComboBox* ComboBoxIcono;
    QComboBox* ComboBoxPosTexto;
    TFrame_Boton_Color* Frame_Boton_Color_Letras;
    TFrame_Boton_Color* Frame_Boton_Color_Fondo;
    TFrame_Coordenadas* Frame_Coordenadas1;
    QLineEdit* EditNivelZoom;
    QLineEdit* EditRadio;

protected:
    void showEvent(QShowEvent* evento) override;
};

// Shows the dialog on the waypoint (mode 0); true when it closed with OK.
bool Edita_Baliza(TForm_Edit_Baliza& dialogo, TBaliza* baliza, bool edicion, TVisor_ZarvoGPS* visor, bool flag2,
                  TDatos_ZarvoGPS* datos, TElementoGPS* elemento);
// A new waypoint of the set at the position (mode 2: the default name); on OK it is
// appended, the set sorted by name and the waypoint selected (true); on cancel it is
// destroyed (false).
bool Nueva_Baliza(TForm_Edit_Baliza& dialogo, TBalizas* balizas, const TPuntoCoord& posicion, int modo,
                  TVisor_ZarvoGPS* visor, TDatos_ZarvoGPS* datos);
// The program's dialog, made on first use over the main window.
TForm_Edit_Baliza& Form_Edit_Baliza();
