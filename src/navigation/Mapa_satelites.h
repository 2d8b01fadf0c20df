#pragma once
// TMapaSatelites: the satellites a GPS reports (NMEA GSV and GSA sentences of any
// talker, or the program's own SiRF satellite sentence) and their picture: a status
// box with the fix kind and PDOP, a signal bar for each of the first 12 satellites
// and a sky plot of all of them.

#include "base/Dstring.h"
#include "drawing/Dibig_format.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>
#include <vector>

class IDC;

struct TInfoSatelite {
    int32_t PRN = 0;
    double Elevacion = 0; // degrees above the horizon
    double Azimut = 0;    // degrees clockwise from north
    double Senyal = 0;    // bar height, 0 ... 100
    double SNR = 0;       // dB as the sentence gave it (the own sentence: its signal)
    bool Usado = false;   // takes part in the fix
};

class TMapaSatelites {
public:
    // Replaces the list and the flags from a text of one or more sentences.
    void Lee_Sentencias(const char* texto, bool fijo, bool recibiendo);
    // Draws the three panes into the rectangle.
    void Pinta(IDC& dc, const TRect& r);

    std::vector<TInfoSatelite> Satelites;
    bool Recibiendo = false;
    bool Fijo = false; // 2-D or better
    bool Fijo_3D = false;
    double PDOP = 0; // kept from the last report that had a GSA sentence
    double HDOP = 0;
    // The text held a satellite sentence; the satellite records (and dilutions)
    // refused for values beyond what they can be.
    bool Con_Sentencias = false;
    int Rechazados = 0;

private:
    void Lee_SiRF(const char* texto);
    void Lee_GSV(const char* texto);
    void Lee_GSA(const char* texto);
    void Pinta_Estado(IDC& dc, const TRect& r);
    void Pinta_Barras(IDC& dc, const TRect& r);
    void Pinta_Cielo(IDC& dc, const TRect& r);

    // The sky-plot background, loaded once; a failure is not tried again.
    TDibIGformat fondo_;
    bool fondo_leido_ = false;
    bool fondo_fallido_ = false;
};
