#pragma once
// TFiltroDib: a filter that turns one bitmap into another, run by a bitmap over
// itself or by an image viewer over every zone it reads.

class TDibIG;
class TMonitorProc;
template <class T> class VectorP;

class TFiltroDib {
public:
    virtual ~TFiltroDib() = default;
    // Whether the filter wants the four neighbouring tiles.
    virtual bool Necesita_Vecinos() { return false; }
    // Fills destino from origen; vecinos holds up to four tiles (before the first
    // stored row, after the last, left, right) or is null.
    virtual bool Aplica(TDibIG& origen, TDibIG& destino, VectorP<TDibIG>* vecinos, double escala,
                        TMonitorProc* monitor) = 0;
    // Depth of the output; 0 means the filter does nothing.
    virtual int Bits_Salida() = 0;
};
