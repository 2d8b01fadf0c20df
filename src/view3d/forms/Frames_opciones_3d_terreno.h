#pragma once
// Option pages of the 3-D terrain: the light (on or off, its direction, ambient
// and maximum proportions, smooth shading), written as the controls move, and the
// terrain mesh (extent, triangle budget, layers, regeneration, walls, surface
// colour, render mode, texture size), written on OK. The terrain page raises the
// change level of the 3-D options context so that the open 3-D view rebuilds what
// the change needs once the dialog closes.

#include "base/Dstring.h"
#include "platform/ui/Frame_opciones.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class TFrame_Boton_Color;

// What the options dialog and the 3-D view share while the dialog is open: a text
// about the current terrain and how much of the view must be made again when the
// dialog closes.
struct TContexto_Opciones_3D {
    enum : int { Nada = 0, Texturas = 2, Colores = 3, Capas = 4 };
    DString info;
    // Only rises while the dialog is open.
    int nivel = Nada;
    // The world page's request: the globe's picture or the space mode changed.
    int refresco = Nada;
    void Sube(int n)
    {
        if (n > nivel) nivel = n;
    }
    // Asks the view to make again what the change needs (set by the view).
    std::function<void()> aplica;
    void Pide_Aplicar()
    {
        if (aplica && (nivel != Nada || refresco != Nada)) aplica();
    }
};

// Asks the 3-D view that the options dialog was handed to refresh: 0 repaint, 1
// rebuild the tracks or the lights, 2 reload the background and textures. Empty
// when no 3-D view is open.
using TNotifica_3D = std::function<void(int codigo)>;

class TFrame_Opciones3D_Luces : public TFrame_Opciones {
public:
    explicit TFrame_Opciones3D_Luces(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override {}
    QString Titulo() override;

    TNotifica_3D Notifica;

    QRadioButton* RadioButtonNoLuz;
    QRadioButton* RadioButtonLuzSolar;
    QSlider* TrackBarHorizontal;
    QLabel* LabelHorizontal;
    QSlider* TrackBarVertical;
    QLabel* LabelVertical;
    QPushButton* BotHoraSolar;
    QLabel* LabelLuzAmbiente;
    QSlider* TrackBarAmbient;
    QLabel* LabelLuzTotal;
    QSlider* TrackBarLuzMaxima;
    QCheckBox* CheckBoxShadeSuave;

private:
    void Pon_Barras_Angulos();
    void Rotula();
    void Avisa();
    bool cargado_ = false;
};

class TFrame_Opciones3D_Montanyas : public TFrame_Opciones {
public:
    // Without a context (no 3-D view open) the changes are only stored.
    explicit TFrame_Opciones3D_Montanyas(TContexto_Opciones_3D* contexto, QWidget* parent = nullptr);
    // The dialog closes, accepted or not: a colour chosen already counts.
    ~TFrame_Opciones3D_Montanyas() override;
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;

    TNotifica_3D Notifica;

    QLabel* ImageExtension;
    QLabel* LabelExtension;
    QLineEdit* EditExtension;
    QLabel* LabelUnidadDistancia;
    QLabel* LabelInfoActual;
    QLabel* LabelNumMaxTriangulos;
    QLineEdit* EditNumTriang;
    QCheckBox* CheckBoxMultiResolucion;
    QCheckBox* CheckBoxMipMapping;
    QCheckBox* CheckBoxRegen;
    QCheckBox* CheckBoxParedes;
    QLabel* LabelModoRender;
    QComboBox* ComboBoxModoRender;
    QLabel* LabelTamanyoTexturas;
    QComboBox* ComboBoxTamTexturas;
    TFrame_Boton_Color* Frame_Boton_Color_Quads;

    // The colour button's change: stored at once with an open 3-D view.
    void Color_Cambiado();

private:
    TContexto_Opciones_3D* contexto_;
    int triangulos_ = 0, textura_ = 0;
    bool mipmap_ = false;
    bool cargando_ = true;
};
