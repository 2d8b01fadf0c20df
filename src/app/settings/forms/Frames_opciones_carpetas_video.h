#pragma once
// The data folders page (one row of caption, path and browse button per folder)
// and the video capture page.

#include "platform/ui/Frame_opciones.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TstringConfig;

class TFrame_Opciones_Carpetas : public TFrame_Opciones {
public:
    static constexpr int Num_Filas = 9;

    // One folder row: its caption, the setting it edits and its controls.
    struct TItemPathCarpetas {
        QString caption;
        TstringConfig* setting;
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        QPushButton* boton = nullptr;
    };

    explicit TFrame_Opciones_Carpetas(QWidget* parent = nullptr);
    ~TFrame_Opciones_Carpetas() override;
    void Carga() override;
    void Guarda() override;
    QString Titulo() override;
    void Ayuda() override;

    // The browse button of a row: the chosen folder goes into the row and every row
    // is written at once.
    void Examina(int fila);
    void LabelCarpetasMapasClick();
    // Registers the program's file types with this user's desktop; a failure is
    // shown in a message box. The page keeps the button hidden.
    void BotRegistrarClick();

    const std::vector<std::unique_ptr<TItemPathCarpetas>>& Filas() const { return filas_; }
    QLabel* LabelCarpetasMapas;
    QPushButton* BotRegistrar;

private:
    std::vector<std::unique_ptr<TItemPathCarpetas>> filas_;
};

class TFrame_Opciones_Video : public TFrame_Opciones {
public:
    explicit TFrame_Opciones_Video(QWidget* parent = nullptr);
    void Carga() override;
    void Guarda() override;
    QString Titulo() override { return QStringLiteral("Video"); }

    void Button1Click();

    QComboBox* CapturaVideoCombo;
    QComboBox* VideoInputsCombo;
    QComboBox* CapturaAudioCombo;
    QComboBox* CodecVideoCombo;
    QComboBox* CodecAudioCombo;
    QComboBox* ModoCompresCombo;
    QComboBox* CalidadCombo;
    QLineEdit* Edit3;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QCheckBox* CheckBox1;
    // The labels, in the order of the language lines 0 to 8.
    QLabel* Labels[9];

private:
    void Habilita_Compresion();
    bool cargando_ = false;
};

// The frame rate a text gives: its number, 15 when it is no number or not above 0.
int Frame_Rate_De(const QString& texto);
