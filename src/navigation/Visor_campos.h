#pragma once
// The live data-field panel without its window: TVisorCampos reads the field list
// of the settings, keeps one TVisorCampo tile per field and packs the tiles into a
// grid; a tile asks the viewer for its field's value, checks the field's alarm and
// paints its title and value area (digital text, an analog dial, or a panel frame
// of a pseudo-field).

#include "app/view/Alarma_campo.h"
#include "base/Dstring.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Rect4_ig.h"

#include <functional>
#include <memory>
#include <vector>

class IDC;
class TBrujula;
class TDatos_ZarvoGPS;
class TDatosMovilMovingMap;
class TMapaSatelites;
class TValCampo;

// An analog dial: its scale and how it is drawn. Angles in radians,
// counter-clockwise from the right.
struct TRelojAnalogico {
    double Minimo = 0, Maximo = 0;
    double Paso_Mayor = 0, Paso_Menor = 0;
    // With sense -1 the minimum lies at angle A and the maximum at its own angle.
    double Angulo_A = 0, Angulo_Maximo = 0;
    double Sentido = 0;
    // Needle blue for values of 0 and above, red below; black when off.
    bool Color_Signo = false;
    int Decimales = 1;
    const char* Fuente = "Arial";
    int Tamanyo = 10;

    double Angulo(double valor) const;
    void Pinta(IDC& dc, const TRect& r, double valor) const;
};

// The fields shown as dials (speed, course, vertical speed).
bool Tiene_Reloj(int id);
// The dial of one of those fields for the value (the speed dial's range follows the
// value); false for another field.
bool Reloj_Campo(int id, double valor, TRelojAnalogico& reloj);

// Packs tiles into a grid of cells of the smallest tile's size inside a panel of
// the size, in list order, a wide or tall tile into the first free block that holds
// it; a tile that finds no place keeps its rectangle.
void Coloca_Campos(int ancho, int alto, std::vector<TRect>& campos);

// The clock of the panel, seconds (the system's UTC time by default).
using TRelojCampos = std::function<double()>;

class TVisorCampo {
public:
    static constexpr int Altura_Diseno = 57;

    explicit TVisorCampo(const TRelojCampos& reloj);
    ~TVisorCampo();

    // Binds the tile to the field: its name, alarm, size and stored mode; then
    // refreshes it.
    void Inicializa(TDatos_ZarvoGPS* visor, int id);
    // Reads the value again and checks the alarm; true when the tile is due for a
    // repaint (once a second, always for the position texts).
    bool Actualiza();
    // Paints the tile at (0, 0) of the context, in its own size.
    void Pinta(IDC& dc);
    // Digital (0) or dial (1) mode from the tile's menu, stored; false for a dial
    // asked of a field without one.
    bool Pon_Modo(int modo);
    // The odometer (64) or the trip distance (65) of the current mobile back to 0,
    // then a refresh; false for another field.
    static bool Tiene_Reinicio(int id) { return id == 64 || id == 65; }
    bool Reinicia_Valor();
    // True while the alarm fires.
    bool En_Alarma() const { return en_alarma_; }

    TAlarmaCampo Alarma{"Alarms"};
    double Ultimo_Pintado = 0;
    DString Nombre_Campo;
    DString Texto_Valor;
    int Modo = 0;
    // The number of the last value in the user's unit, and in the base unit.
    double Valor = 0, Valor_Base = 0;
    TColorIG Color_Fondo, Color_Texto;
    TDatos_ZarvoGPS* Visor = nullptr;
    int Id = 0;
    int Altura_Base = Altura_Diseno;
    int Ancho = 160, Alto = Altura_Diseno;
    // Set when the tile shows the field's 16-pixel icon at (2, 2) of its title: the
    // name is then written after the icon.
    bool Con_Icono = false;
    // The value of a field as the viewer gives it (user unit, with its abbreviation);
    // by default the viewer's field query.
    std::function<void(int id, TValCampo& valor)> Consulta;
    // Hands an alarm sound over; by default to the sound thread.
    std::function<void(const DString& fichero)> Suena;

private:
    void Comprueba_Alarma();
    void Colores_Normales();
    TDatosMovilMovingMap* Movil_Actual() const;
    void Pinta_Contenido(IDC& dc, const TRect& v);
    void Pinta_Flecha_Objetivo(IDC& dc, const TRect& v);
    void Pinta_Foto(IDC& dc, const TRect& v);
    void Pinta_Simbolo_Objetivo(IDC& dc, const TRect& v);
    void Pinta_Viento_Barco(IDC& dc, const TRect& v);

    TRelojCampos reloj_;
    std::unique_ptr<TBrujula> brujula_;
    std::unique_ptr<TMapaSatelites> satelites_;
    bool en_alarma_ = false;
};

class TVisorCampos {
public:
    TVisorCampos();

    // Makes one tile per field of the settings' list (never for field 42) and packs
    // them into the panel's size.
    void Inicializa(TDatos_ZarvoGPS* visor, int ancho, int alto);
    // Refreshes every tile; the indexes of those due for a repaint.
    std::vector<int> Actualiza();
    // A tick of the panel's timer: refreshes the tiles when more than 4 seconds
    // passed since the last timer refresh; false when nothing was refreshed.
    bool Tick(std::vector<int>& repintar);
    // Packs the tiles again into a new size.
    void Coloca(int ancho, int alto);
    // The whole panel, the tiles at their places (for pictures of it).
    void Pinta(IDC& dc, int ancho, int alto);

    struct TCasilla {
        std::unique_ptr<TVisorCampo> campo;
        TRect rect;
    };
    std::vector<TCasilla> Campos;
    TDatos_ZarvoGPS* Visor = nullptr;
    TRelojCampos Reloj;
    double Ultimo_Tick = 0;
    // Called on each new tile before it is bound (tests give their value query).
    std::function<void(TVisorCampo&)> Prepara_Campo;
};

// The panel's background: black under night colours, else the button face.
TColorIG Color_Fondo_Panel();
