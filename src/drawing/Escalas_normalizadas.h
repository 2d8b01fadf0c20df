#pragma once
// The normalized map scales offered for fields that hold a map scale (metres per
// screen pixel): the header entry, the given and the current scale, then the
// standard ratios from 1:5000000 down to 1:1000.

#include "base/Dstring.h"

#include <vector>

class TInterfaceGraficoCVAR;

// One choice of the list: the value in metres per pixel (0 for the header entry)
// and its text. The property grid copies them into its field values.
struct TEscalaNormalizada {
    double valor = 0;
    DString texto;
};

// The text of the ratio 1:N, its metres per pixel of a 0.1 mm pixel, and either the
// current-view label or a note comparing it with the current metres per pixel x.
void Texto_Escala(int N, DString& texto, double x, bool invierte, bool actual);

// Fills the list (emptied first) and sets the index of the entry to select.
void Lista_Escalas_Normalizadas(TInterfaceGraficoCVAR* vista, std::vector<TEscalaNormalizada>& lista,
                                int& indice, double s, bool invierte);
