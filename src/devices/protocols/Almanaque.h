#pragma once
// TAlmanac: the data element of the almanac commands. It holds no data: reading
// and writing it in a file fail, and an almanac record handed to it is dropped.

#include "data/Elemento_gps.h"

class TAlmanac : public TElementoGPS {
public:
    explicit TAlmanac(TElementoGPS* padre = nullptr);
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // A record received from a device: not kept.
    void Anyade_Registro(const void* datos, int longitud);
};
