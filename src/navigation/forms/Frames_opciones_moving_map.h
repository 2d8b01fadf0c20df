#pragma once
// The moving-map pages of the options dialog: the moving map itself and, under it,
// the drawing of the live tracks, the mobile's icon and auxiliary lines, the live
// track log and navigation along routes; and the vario-sound table of the 3-D
// pages. Distances show in the user's short-distance unit; a number box left as it
// was loaded stores the loaded value unchanged, and every number box reads a
// decimal comma as a point.

#include "platform/ui/Frame_opciones.h"

#include <QString>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class TFrame_Boton_Color;
class TPitidosVario;
class TfloatConfig;

// A distance box: the edit and its unit label, with the unit and text of the load.
class TCajaDistancia {
public:
    TCajaDistancia(QWidget* padre, const char* edit, const char* etiqueta);
    void Carga(double metros);
    // The metres typed; false when the text is not a number. Unchanged text gives
    // the loaded metres.
    bool Lee(double& metros) const;

    QLineEdit* Edit;
    QLabel* Unidad;

private:
    QString texto_;
    double metros_ = 0;
    int unidad_ = -1;
};

class TFrame_Opciones_MovingMap : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_MovingMap(QWidget* padre = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    QCheckBox *CheckBoxGirarMapa, *CheckBoxCambioPlanoAutomatico, *CheckBoxColorVariable,
        *CheckBoxCalcularRumboZarvoGPS, *CheckBoxFlechaViento, *CheckBoxAvisoVozGPS;
};

class TFrame_Opciones_MovingMap_Track : public TFrame_Opciones {
public:
    // rehace: rebuilds the graph frame's series after a change of the tracks drawn.
    explicit TFrame_Opciones_MovingMap_Track(std::function<void()> rehace = {}, QWidget* padre = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    QGroupBox* RadioGroupCualesPintarTrack;
    QButtonGroup* ItemsCualesPintarTrack;
    QButtonGroup* ModoPintar;
    QRadioButton *RadioButtonTodoElTrack, *RadioButtonParteFinal, *RadioButtonSoloPuntos, *RadioButtonNoMostrarTrack;
    QLabel* LabelLongitudCola;
    QTimeEdit* DateTimePickerCola;
    QCheckBox* CheckBoxDibujarLineaFinaEntre;

private:
    void Modo_Click(int modo);
    void Actualiza_Cola();
    std::function<void()> rehace_;
    bool cargando_ = false;
};

class TFrame_Opciones_MovingMap_TrackIcon : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_MovingMap_TrackIcon(QWidget* padre = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    QLabel* LabelAnilloFijo;
    TCajaDistancia Anillo;
    QLabel* LabelBuque;
    QComboBox* ComboBoxBuque;
    QLabel* LabelTamanyo;
    QLineEdit* EditTamanyoBuque;
    QLabel* LabelLineasAuxiliares;
    TFrame_Boton_Color* Frame_Boton_Color_Auxs;
    QLabel* LabelGrosor;
    QSpinBox* UpDownGrosor;

private:
    void Llena_Iconos();
    QString tamanyo_;
    bool cargando_ = false;
};

class TFrame_Opciones_MovingMap_TrackLog : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_MovingMap_TrackLog(QWidget* padre = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    QCheckBox* CheckBoxGravarTrack;
    QLabel* Label_IntervaloGravacion;
    QButtonGroup* Modos;
    QRadioButton *RadioButtonIntervTemps, *RadioButtonIntervDist, *RadioButtonAutomatic;
    QLineEdit* EditIntervaloMovingMapTemps;
    QLabel* Label_Segs;
    TCajaDistancia Distancia;
    QLabel* LabelGrosor;
    TCajaDistancia Grosor;

private:
    void Visibles();
    bool cargando_ = false;
};

class TFrame_Opciones_Navegacion : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Navegacion(QWidget* padre = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void ButtonExplorarClick();

    QGroupBox* RadioGroupRutas;
    QButtonGroup* ItemsRutas;
    QLabel* LabelRadioEntradaBaliza;
    TCajaDistancia Radio;
    QLabel* LabelNomSonido;
    QLineEdit* EditNomSonido;
    QPushButton* ButtonExplorar;

private:
    bool cargando_ = false;
};

class TFrame_Opciones3D_VarioSound : public TFrame_Opciones {
public:
    explicit TFrame_Opciones3D_VarioSound(QWidget* padre = nullptr);
    ~TFrame_Opciones3D_VarioSound() override;
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void BotTestClick();

    QLabel* LabelTipoSonido;
    QPlainTextEdit* MemoSonido;
    QLabel* LabelTest;
    QLineEdit* EditTest;
    QPushButton* BotTest;
    std::unique_ptr<TPitidosVario> Tabla;

private:
    QString cargado_;
    bool probando_ = false;
};
