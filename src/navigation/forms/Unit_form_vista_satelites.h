#pragma once
// TForm_Vista_Satelites: the satellite window of a device operation. The transfer
// wait dialog hands it each satellite report while it is open and visible; its
// "Sats" button opens the one window, which is then kept and reused.

#include "navigation/Mapa_satelites.h"

#include <QWidget>

class TForm_Vista_Satelites : public QWidget {
public:
    explicit TForm_Vista_Satelites(QWidget* padre = nullptr);

    // A report of joined sentences with the flags: bit 0 fix, bit 1 receiving.
    void Recibe(const char* texto, int banderas);
    TMapaSatelites Mapa;
    QWidget* PaintBoxSats;

    // The one window, made on first demand.
    static TForm_Vista_Satelites& Global();
    static bool Existe();
};

// Hooks the window to the wait dialog's "Sats" button and its satellite reports,
// and gives the main window its maker of the mobiles grid.
void Instala_Vista_Satelites();
