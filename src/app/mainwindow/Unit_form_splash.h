#pragma once
// TForm_Splash: the frameless start-up window over the hidden main window. It shows
// the splash picture with the version and a web link. Once shown it hands the main
// window over (it shows itself beneath the splash); every 500 ms its timer counts
// time: at 2 s a first start asks the language, at 5 s the splash hides and tells
// the main window, which deletes it. Its close button ends the program.

#include "base/Dstring.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TLayeredULXWin;

// "Version x.y.z": the version label of the splash and of the about box.
DString Texto_Version_Programa();

class TForm_Splash : public QWidget {
public:
    // Activa shows the main window (once); Terminado asks it to delete the splash
    // (posted, so the splash may still run its handler); Cierra ends the program;
    // Pregunta_Idioma shows the language choice of a first start and tells whether
    // the language changed (the main window has then applied its texts).
    struct TEnlaces {
        std::function<void()> Activa;
        std::function<void()> Terminado;
        std::function<void()> Cierra;
        std::function<bool()> Pregunta_Idioma;
    };
    // A window of its own, deleted with the owner when it still exists then.
    explicit TForm_Splash(TEnlaces enlaces, QWidget* dueno = nullptr);
    ~TForm_Splash() override;

    // One timer period (500 ms of the splash's own clock).
    void TimerSplashTimer();
    // Whether the language was asked in this run (once per process).
    static bool Idioma_Preguntado();
    void Pon_Textos();
    // Reads the picture from the program folder; false when it does not load.
    bool Carga_Imagen(const char* nombre);
    void Termina();
    void InvalidateBlend();
    void BotBlendKKClick();

    bool Terminado() const { return terminado_; }
    double Tiempo_Ms() const { return tiempo_ms_; }
    QTimer& Timer() { return timer_; }
    const QImage& Imagen() const { return imagen_; }
    // The window as it looks (blended or plain), for pictures of it.
    QImage Captura();
    QLabel* LabelVersion2 = nullptr;
    QLabel* Label_WEB3 = nullptr;
    QLabel* ImageFondoZarvoGPS = nullptr;
    QPushButton* BotCerrar = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void FormActivate();
    void Activa_Principal();
    // At 2 s on a first start (no language chosen and the question on): the
    // language choice, the timer held while it is open.
    void Pregunta_Idioma();

    TEnlaces enlaces_;
    QTimer timer_;
    QImage imagen_;
    QLabel* ImageInferior = nullptr;
    QLabel* LabelTitulo = nullptr;
    QPushButton* BotBlendKK = nullptr;
    std::unique_ptr<TLayeredULXWin> blend_;
    DString web_;
    bool terminado_ = false;
    bool activado_ = false;
    bool principal_activada_ = false;
    int estado_lectura_ = 0;
    double tiempo_ms_ = 0;
};
