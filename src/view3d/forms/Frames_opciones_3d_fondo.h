#pragma once
// Option pages of the 3-D scene around the terrain: the background (none, a
// gradient, a sky picture or night; the sea colour and the fog), written as the
// controls change, and the world globe of the space view, written on OK.

#include "platform/ui/Frame_opciones.h"
#include "view3d/forms/Frames_opciones_3d_terreno.h"

#include <QImage>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class TFrame_Boton_Color;
class TintConfig;

// Whether a picture can be the sky: square, with a side of 128 to 2048 in powers of two.
bool Es_Tamanyo_Fondo_3D(int ancho, int alto);

class TFrame_Opciones3D_Fondo : public TFrame_Opciones {
public:
    explicit TFrame_Opciones3D_Fondo(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override {}
    QString Titulo() override;
    void Ayuda() override;

    TNotifica_3D Notifica;
    // The colour, picture and message dialogs; replaced by tests.
    std::function<bool(uint32_t& color)> Elige_Color;
    std::function<bool(QString& fichero)> Elige_Fichero;
    std::function<void(const QString& texto)> Mensaje;

    QRadioButton* RadioButtonSinFondo;
    QRadioButton* RadioButtonDegradado;
    QRadioButton* RadioButtonFondoBMP;
    QRadioButton* RadioButtonNoche;
    QPushButton* BotColor;
    QPushButton* BotColorSuperior;
    QPushButton* BotColorInferior;
    QLineEdit* EditNomFondo;
    QPushButton* BotExplorarBMP;
    QWidget* PaintBoxFondo;
    TFrame_Boton_Color* Frame_Boton_Color_Mar;
    QCheckBox* CheckBoxNiebla;
    QSlider* TrackBarNiebla;

    // The preview of the chosen background at that size.
    QImage Vista_Previa(int ancho, int alto) const;
    bool Imagen_Leida() const { return leida_; }

private:
    void Tipo_Elegido(int tipo);
    void Habilita();
    void Edita_Color(TintConfig& ajuste);
    void Explora();
    // Reads the sky picture; with avisos, a failure or a wrong size is told.
    void Lee_Imagen(bool avisos);
    void Avisa(int codigo);

    QImage imagen_;
    bool leida_ = false;
    bool cargado_ = false;
};

class TFrame_Opciones3D_Mundial : public TFrame_Opciones {
public:
    // Without a context (no 3-D view open) the changes are only stored.
    explicit TFrame_Opciones3D_Mundial(TContexto_Opciones_3D* contexto, QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    // The picture dialog; replaced by tests.
    std::function<bool(QString& fichero)> Elige_Fichero;

    QCheckBox* CheckBoxEspacio;
    QLabel* LabelImagenMundial;
    QLineEdit* EditImagenMundial;
    QPushButton* BotExplorar;

private:
    TContexto_Opciones_3D* contexto_;
    bool cargado_ = false;
};
