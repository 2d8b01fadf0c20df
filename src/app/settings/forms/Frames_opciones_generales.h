#pragma once
// The general option pages: general, international, night view, 2-D view and the
// empty 3-D view page that the 3-D pages hang under.

#include "platform/ui/Frame_opciones.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class TDatos_ZarvoGPS;
class TFrame_Boton_Color;

class TFrame_Opciones_Generales : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Generales(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    void BotonStatusClick();

    QCheckBox* CheckBoxMaximizado;
    QCheckBox* CheckBoxCargarAnteriores;
    QPushButton* BotonStatus;
    QCheckBox* CheckBoxSearchNewVersion;
};

class TFrame_Opciones_Internacional : public TFrame_Opciones {
public:
    static constexpr int Num_Unidades = 10;

    // `idioma_cambiado` (may be null) is set to 1 when the language choice changes;
    // `fuente_cambiada` is called after the form font changed.
    TFrame_Opciones_Internacional(uint8_t* idioma_cambiado, std::function<void()> fuente_cambiada,
                                  QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    void BotonFuentesFormsClick();

    QLabel* LabelIdioma;
    QComboBox* ComboBoxIdiomas;
    // In the order Distancia, Alturas, Velocidad, Vario, Temperatura, Anillo,
    // Acel, Escalas, Areas, Energia.
    QLabel* Labels[Num_Unidades];
    QComboBox* Combos[Num_Unidades];
    QPushButton* BotonFuentesForms;

protected:
    // The font dialog on the font; true with the chosen font on OK.
    virtual bool Pide_Fuente(QFont& fuente);

private:
    uint8_t* idioma_cambiado_;
    std::function<void()> fuente_cambiada_;
    bool cargando_ = false;
};

class TFrame_Opciones_Vis_Nocturna : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Vis_Nocturna(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override {}
    QString Titulo() override;

    void RadioGroupModoNocturnoClick(int item);
    void TrackBarBrilloChange(int posicion);

    QRadioButton* Modos[3];
    QSlider* TrackBarBrillo;

private:
    bool cargando_ = false;
};

class TFrame_Opciones_Vista_2D : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Vista_2D(TDatos_ZarvoGPS* visor, QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    void CheckBoxScrollsClick();

    TFrame_Boton_Color* Frame_Boton_Color_Fondo;
    QCheckBox* CheckBoxScrolls;
    QCheckBox* CheckBoxFlechasPanBordeMouse;
    QCheckBox* CheckBoxIdentificacion;
    QLabel* ImageScrolls;
    QLabel* ImageArrows;
    QLabel* ImageHint;

private:
    TDatos_ZarvoGPS* visor_;
    bool cargado_ = false;
};

class TFrame_Opciones_Vista_3D : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Vista_3D(QWidget* parent = nullptr) : TFrame_Opciones("TFrame_Opciones_Vista_3D", parent) {}
    void Carga() override {}
    void Guarda() override {}
    QString Titulo() override { return QStringLiteral("3D"); }
};
