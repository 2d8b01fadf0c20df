#pragma once
// TFrame_Coordenadas: one position seen and typed in UTM with zone and hemisphere,
// in latitude/longitude in one of four degree formats or in any projected system of
// the projection registry, on a datum chosen in the frame, with an altitude in the
// user's altitude unit. Positions come and go on the caller's datum.

#include "coords/Punto_proy.h"

#include <QFrame>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrame_Coordenada_Angular;
class TPuntoCoord;

class TFrame_Coordenadas : public QFrame {
public:
    // Layout flags of Inicializa.
    static constexpr int Compacto = 1, Solo_XY = 2;

    explicit TFrame_Coordenadas(QWidget* padre = nullptr);

    // sistema < 0: the setting "Sistema"; datum < 0: the setting "Datum". zona: a
    // two-byte zone code (number, band) for points without a zone, or null; the
    // letters preselect the hemispheres of a point that is not set (0: none).
    void Inicializa(const TPuntoProy& punto, int sistema, bool foco_altura, int datum, int flags,
                    const char* zona = nullptr, char letra_lat = 0, char letra_lon = 0);
    // The point on the caller's datum shown in the system on the display datum.
    void Muestra(const TPuntoProy& punto, int sistema, int datum_display);
    // The typed position on the caller's datum; false (reported when `informa`)
    // when the fields hold none.
    bool Lee(TPuntoProy& punto, bool informa);
    // The same on the working datum.
    bool Lee_Coord(TPuntoCoord& c, bool informa);
    // The ground altitude in metres at a position (-9999 where unknown): the
    // elevation models behind the altitude button; empty hides the button.
    using TFuente_Altura = std::function<double(const TPuntoCoord& c)>;
    void Set_Relieves(TFuente_Altura relieves);
    int Retorna_Sistema() const { return sistema_; }
    int Datum_Display() const { return datum_display_; }
    void Muestra_Altura(double metros);

    std::function<void()> Al_Cambiar;
    std::function<void()> Al_Cambiar_Sistema;

private:
    static bool Punto_Puesto(const TPuntoProy& p);
    void Lee_Silencioso();
    void EditZonaChange();
    void ComboBoxNS_UTMChange();
    void ButtonAltsClick();
    void ComboBoxSistemaChange();
    void ComboBoxGGMMSSChange();
    void ComboBoxDatumsChange();
    bool Pega_Coord(const std::string& texto);
    void Cambiado();

    TFrame_Coordenada_Angular* fila_x_;
    TFrame_Coordenada_Angular* fila_y_;
    QLabel* label_altura_;
    QLineEdit* edit_altura_;
    QLabel* label_metros_z_;
    QPushButton* button_alts_;
    QLabel* st_zona_;
    QLineEdit* edit_zona_;
    QComboBox* ns_utm_;
    QLabel* label_datum_;
    QComboBox* datums_;
    QLabel* label_sistema_;
    QComboBox* sistemas_;
    QComboBox* ggmmss_;

    TPuntoProy punto_;
    int datum_caller_ = 0;
    int flags_ = 0;
    bool foco_altura_ = false;
    char zona_defecto_[2] = {0, 0};
    char letra_lat_ = 0, letra_lon_ = 0;
    int sistema_ = 1;
    int datum_display_ = 0;
    TFuente_Altura relieves_;
    bool usa_zona_ = false, usa_hemisferio_ = false;
    bool actualizando_ = true;
    // A field was typed in since the point was last shown.
    bool editado_ = false;
};
