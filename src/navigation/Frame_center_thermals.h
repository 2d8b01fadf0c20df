#pragma once
// TFrameCenterThermals: the thermal-centring picture of the data-field panel. A
// north-up ring of 16 sectors of 22.5 degrees, each coloured by the climb last
// measured while the pilot was on that side of the circle, the best and worst
// climbs beside their sectors, the pilot on the circle, a turn picture in the
// middle, and the vertical speed and altitude as text.

#include "base/Dstring.h"
#include "drawing/Color_variable.h"
#include "drawing/Rect4_ig.h"
#include "drawing/Tdibigymask.h"
#include "navigation/Frame_poliv.h"

#include <array>
#include <cstdint>
#include <memory>

class IDC;
class TDatos_ZarvoGPS;
class TVectorComandas;

struct TDatoSectorCirculo {
    double Subida = 0; // the vertical-speed number as the document gives it
    double Angulo = 0; // the pilot's place on the circle when stored, radians
    double Marca = 0;  // the accumulated turn when stored, radians
};

class TFrameCenterThermals : public TFramePoliv {
public:
    static constexpr int Num_Sectores = 16;
    static constexpr int Comanda_Conmuta = 241;

    // What one update reads of the current mobile and the document.
    struct TMuestra {
        bool hay_movil = false;
        double rumbo = 0;    // radians clockwise from north
        int sentido = 0;     // the mobile's turn sense: > 0 left, < 0 right
        double subida = 0;   // field 62's number
        DString texto_vario; // field 62 and 41 as shown
        DString texto_altura;
    };

    TFrameCenterThermals();
    ~TFrameCenterThermals() override;

    void Pon_Datos(TDatos_ZarvoGPS* documento) override { documento_ = documento; }
    // Takes a new sample from the document's current mobile.
    void Actualiza() override;
    void Actualiza(const TMuestra& m);
    // Draws into the rectangle through an off-screen image.
    void Pinta(IDC& dc, const TRect& r) override;
    int Valor_Entero() const { return conmutado_ ? 1000 : 100; }
    bool Amplia() { return false; }
    bool Reduce() { return false; }
    bool Valor_Booleano() const { return true; }
    void Anyade_Comandas(TVectorComandas& comandas);
    bool Ejecuta_Comanda(int id);

    // The pilot's place on the circle, counter-clockwise from east, in [0, 2 pi].
    double Angulo = 0;
    double Giro_Acumulado = 0;
    double Mejor_Subida = 0, Peor_Subida = 0;
    double Mejor_Angulo = -1.0, Peor_Angulo = -1.0;
    int Signo_Giro = 0;
    std::array<TDatoSectorCirculo, Num_Sectores> Sectores{};
    DString Texto_Vario, Texto_Altura;
    // Consecutive updates without turning (one count for the program).
    static inline int Rectas = 0;

private:
    void Pinta_Circulo(IDC& dc, const TRect& area);
    bool Carga_Dibujos();

    TDatos_ZarvoGPS* documento_ = nullptr;
    bool hay_movil_ = false;
    double rumbo_ = 0;
    TColorVariableParams escala_;
    std::unique_ptr<TDibIGyMask> izquierda_, derecha_;
    bool conmutado_ = false;
};

// Makes the picture the frame of the panel's thermal-centring field (67).
void Instala_Termicas_Panel();
