#pragma once
// The print setup of the map: a small translucent window that stays on top while
// the map shows the pages that will be printed. It chooses the printer, fitting the
// area to one page or a scale 1:N over one or several pages, and the orientation;
// every change calls the change callback, and OK or Cancel the finish callback.

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

class TForm_Imprimir_Mapa : public QWidget {
public:
    static constexpr int Acepta = 1, Cancela = 2;

    explicit TForm_Imprimir_Mapa(QWidget* padre);

    // Called after every change of a setting; and with Acepta or Cancela.
    std::function<void()> Cambio;
    std::function<void(int)> Fin;
    // The denominator N of 1:N, or -1 to fit the page; the paper used wider than
    // high; several pages.
    double escala = -1;
    bool apaisado = true;
    bool varias = false;
    // The printer that the printer button chooses (null: the button does nothing).
    QPrinter* Impresora = nullptr;
    // Runs the print dialog for the printer; true when accepted. Tests replace it.
    std::function<bool(QPrinter&, QWidget*)> Dialogo;

    // Fills the controls from escala, fit to paper and one page chosen, and shows
    // the window without blocking.
    void Prepara();

    // A click on either scale choice (fit to paper or with scale).
    void RadioButtonEscalaClick();
    void ComboBoxScaleChange();
    void CheckBoxMultiplesPaginasClick();
    void RadioGroupOrientacionClick();
    void BotonSelectImpresoraClick();
    void BotOkClick();
    void BotCancelClick();

    QPushButton* BotonSelectImpresora;
    QRadioButton* RadioButtonFitToPaper;
    QRadioButton* RadioButtonWithScale;
    QLabel* LabelUnoDosPuntos;
    QComboBox* ComboBoxScale;
    QCheckBox* CheckBoxMultiplesPaginas;
    QLabel* LabelEscalaActual;
    QGroupBox* RadioGroupOrientacion;
    QRadioButton* Orientacion[2];
    QPushButton* BotOk;
    QPushButton* BotCancel;
    QPushButton* ButtonPreview;

protected:
    // The wheel does nothing over the window.
    void wheelEvent(QWheelEvent* evento) override;

private:
    void Lee_Escala();
    void Actualiza_Controles();
    void Avisa() const;
    QButtonGroup* grupo_escala_;
    QButtonGroup* grupo_orientacion_;
};

// The system's print dialog for the printer, owned by padre; true when accepted.
bool Dialogo_Impresora(QPrinter& impresora, QWidget* padre);
