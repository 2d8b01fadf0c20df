#pragma once
// TVolante: the simulator's on-screen mouse control. A drag from a start point turns
// a steering wheel (mode 3), raises the altitude (mode 5) or sets the vertical-speed
// control (mode 7); the control is drawn where the drag began.

#include <cstdint>

class IDCOpenGL;
class TSimulador;
class TTexturaIG;

class TVolante {
public:
    enum TModo { Modo_Volante = 3, Modo_Altitud = 5, Modo_Vertical = 7 };

    void Empieza(int x, int y, int modo, const TSimulador& s);
    void Arrastra(int x, int y, int modo, TSimulador& s);
    void Suelta();
    // The wheel's turn over dt seconds.
    void Aplica(TSimulador& s, double dt) const;
    // Drawn in overlay space (x and y from -1 to 1 across the window).
    void Pinta(IDCOpenGL& dc, const TSimulador& s, const TTexturaIG& textura) const;

    bool visible = false;
    int32_t x0 = 0, y0 = 0;
    int32_t modo = Modo_Volante;
    bool arrastrando = false;
    double angulo = 0; // degrees
    double altitud_inicial = 0;
    double vertical_inicial = 0;

private:
    // A vertical scale of the range lo..hi with a tick at the start value and one
    // at the current value, in overlay units about the start point.
    static void Pinta_Barra(IDCOpenGL& dc, double inicio, double actual, double lo, double hi);
};
