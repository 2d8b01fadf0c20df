#pragma once
// TForm_Dialog_Coords: the modal dialog in which the user enters or corrects one
// position: an explaining text, an optional kilometre-point field and the
// coordinates frame. The caller's position changes only on OK.

#include "base/Dstring.h"
#include "coords/Punt_coords.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TFrame_Coordenadas;
class TVisor_ZarvoGPS;

class TForm_Dialog_Coords : public QDialog {
public:
    explicit TForm_Dialog_Coords(QWidget* padre = nullptr);

    // True on OK with the typed position in `posicion` (and the kilometre point in
    // `pk` when its field was shown: both titulo_pk and pk given); datum -1 is the
    // setting "Datum". With a viewer, "Address..." searches the addresses of its maps.
    bool Ejecuta(TPuntoCoord& posicion, const char* texto, int datum, bool foco_altura,
                 const char* titulo_pk = nullptr, DString* pk = nullptr, TVisor_ZarvoGPS* visor = nullptr);
    // What Ejecuta does before the dialog runs, for a caller that shows it itself;
    // Posicion() is the typed position once accepted.
    void Prepara(const TPuntoCoord& posicion, const char* texto, int datum, bool foco_altura,
                 const char* titulo_pk = nullptr, const DString* pk = nullptr, TVisor_ZarvoGPS* visor = nullptr);
    const TPuntoCoord& Posicion() const { return posicion_; }
    QString Pk() const;

    TFrame_Coordenadas* Frame() const { return frame_; }

private:
    void FormActivate();
    void BotOkClick();
    void BotGeoCodeToCoordsClick();

    QLabel* label_punto_;
    QLabel* label_pk_;
    QLineEdit* edit_pk_;
    QPushButton* bot_geocode_;
    TFrame_Coordenadas* frame_;
    QPushButton* bot_ok_;
    QPushButton* bot_cancel_;
    TPuntoCoord posicion_;
    QString texto_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    int datum_ = -1;
    bool foco_altura_ = false;
};
