#pragma once
// A document bound to no view, for tests, runners and benchmarks: every view effect
// is a no-op and message boxes are only counted (and printed on stderr when asked).

#include "app/view/Datos_zarvogps.h"

#include <cstdio>

class TDocumentoSinVista : public TDatos_ZarvoGPS {
public:
    explicit TDocumentoSinVista(bool imprime = false) : TDatos_ZarvoGPS(nullptr), imprime_(imprime) {}
    int Mensaje(const char* texto, const char*, int, int) override
    {
        mensajes++;
        if (imprime_) std::fprintf(stderr, "message: %s\n", texto ? texto : "");
        return 1;
    }
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}
    int mensajes = 0;

private:
    bool imprime_;
};
