#pragma once
// TGraficasBarras: a bar chart of one data field, one bar per category, with a
// value axis in the user's unit of the field, a label under each bar, an optional
// text above each bar, a title at the top and a second title under the labels.

#include "drawing/Escala_grafica.h"
#include "graphs/Graficas_gps2.h"

#include <string>
#include <vector>

// What a bar chart shows, filled by whoever computes the bars.
class TValoresBarras {
public:
    // By bar index; an empty or missing entry draws nothing.
    std::vector<std::string> Etiquetas;
    std::vector<std::string> Textos_Valor;
    // In base units of Campo; Valores2 is an accumulator of the filler, not drawn.
    std::vector<double> Valores, Valores2;
    int Num_Barras = -1;
    std::string Titulo, Titulo_X = "!!!!";
    int Campo = 0;

    // n bars of value 0 of the field.
    void Inicializa_Barras(int campo, int n);
};

class TGraficasBarras : public TValoresBarras {
public:
    // Its owner sets Ancho, Alto and the context before each paint.
    IDCgraficas Superficie;
    // The extremes of the values, clipped to +-1e12; false without bars.
    bool Extremos(double& maximo, double& minimo) const;
    void Pinta();

    // Layout of the last paint, for its owner's tests and tools.
    TRect Plot;
    struct TBarra {
        int Centro = 0, X0 = 0, X1 = 0;
        double Fila_Valor = 0, Fila_Cero = 0;
    };
    std::vector<TBarra> Barras;
    TEscalaGrafica Escala;
};
