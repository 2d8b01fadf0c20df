#pragma once
// TForm_Notificaciones: the small always-on-top window that slides up in the
// bottom-right corner of the main window with a title, texts and links, stays for
// its duration and slides down again. TLabelHiper: its links; a click closes the
// window and hands the link text to the window's link callback.

#include "base/Dstring.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class TLabelHiper : public QLabel {
public:
    explicit TLabelHiper(QWidget* padre);
    DString Enlace;
    std::function<void(TLabelHiper*)> Al_Pulsar;

protected:
    // The press is taken, so that the release comes to the label.
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
};

class TForm_Notificaciones : public QWidget {
public:
    static constexpr int Paso_ms = 50;
    static constexpr int Paso_Alto = 10;
    static constexpr int Alto_Inicial = 20;
    static constexpr int Alto_Final = 150;
    static constexpr int Ancho = 225;

    // The window follows the corner of the main window (null: of the screen).
    explicit TForm_Notificaciones(QWidget* principal);

    void Limpia();
    void Anyade_Enlace(const char* texto, const char* enlace, bool derecha);
    void Anyade_Texto(const char* texto);
    void Muestra();
    void Coloca();
    void TimerTimer();

    double Duracion_s = 0;
    DString Titulo;
    std::function<void(const DString& enlace)> Al_Enlace;

    int Alto_Actual() const { return alto_; }
    // The main window moved or changed its size: a visible notice follows its corner.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool Cerrando() const { return cerrando_; }

private:
    void Enlace_Pulsado(TLabelHiper* label);

    QPointer<QWidget> principal_;
    QTimer Timer;
    int alto_ = 0;
    int alto_objetivo_ = 0;
    int siguiente_top_ = 0;
    bool cerrando_ = false;
    std::chrono::steady_clock::time_point abierta_;
};

// The program's notification window, made on first use over the main window.
TForm_Notificaciones& Form_Notificaciones(QWidget* principal);
