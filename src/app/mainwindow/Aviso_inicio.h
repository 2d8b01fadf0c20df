#pragma once
// TAviso_Inicio: the hint over an empty map: what to do first (open a flight, a map
// or the logbook), each a button that runs its command. The main window shows it
// while nothing is open.

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

class TAviso_Inicio : public QFrame {
public:
    // The commands of the buttons, in order: open a track, open a map, the logbook.
    static constexpr int Comandas[3] = {701, 301, 704};

    // Lies over the map widget, centred in it; ejecuta runs a button's command id.
    TAviso_Inicio(QWidget* mapa, std::function<void(int)> ejecuta);

    // The texts of the language and of the command catalogue.
    void Pon_Textos();
    // Shown while the document is empty, at the centre of the map.
    void Actualiza(bool documento_vacio);

    QLabel* Titulo = nullptr;
    QLabel* Texto = nullptr;
    QPushButton* Botones[3] = {};

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Centra();
};
