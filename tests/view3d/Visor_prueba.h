#pragma once
// The 3-D suite's fixtures: a viewer whose host operations are counted, a document
// without a view, a headless context and a context that cannot be made current.

#include "app/view/Datos_zarvogps.h"
#include "coords/Punto_proy.h"
#include "drawing/Rect4_ig.h"
#include "platform/gl/Contexto_gl.h"
#include "view3d/Visor3d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TDocumentoPrueba : public TDatos_ZarvoGPS {
public:
    TDocumentoPrueba() : TDatos_ZarvoGPS(nullptr) {}
    int Mensaje(const char*, const char*, int, int) override
    {
        mensajes++;
        return 1;
    }
    void Actualiza_Vista(int, void*) override {}
    void Repinta_Todo(TModoRepintado*) override {}
    void Repinta(TModoRepintado*) override {}
    int mensajes = 0;
};

class TVisorPrueba : public TVisor3D_ZarvoGPS {
public:
    void Inicia_Bucle() override {}
    void Actualiza_Botones() override { botones++; }
    void Pide_Repintado() override { repintados++; }
    void Reinicia_3D(int, bool) override {}
    void Recoloca() override {}
    void Caption_Cambiado() override {}
    void Estado_Cambiado() override {}
    void Pon_Texto_Estado(const char* t) override { estado = t; }
    void Notifica_Capa_Regenerada(int, int) override {}
    // A flat ground at this altitude everywhere (-19999: no terrain).
    double Altura_Terreno(const TPuntoCoord&, double defecto) override
    {
        return suelo <= -19999 ? defecto : suelo;
    }
    int botones = 0, repintados = 0;
    double suelo = 0;
    std::string estado;
};

// A context that exists but can never be made current.
class TContextoRoto : public gl::TContextoGL {
public:
    bool Haz_Actual() override { return false; }
    int Ancho() const override { return 400; }
    int Alto() const override { return 300; }
    unsigned Framebuffer() const override { return 0; }
    void Presenta() override {}
};

// A viewer over a 2 km square in the Alps, started on a headless 400 x 300 context.
struct TEscenaPrueba {
    std::unique_ptr<gl::TContextoGL> contexto;
    TDocumentoPrueba documento;
    TVisorPrueba visor;
    bool Abre(int ancho = 400, int alto = 300)
    {
        std::string error;
        contexto = gl::Crea_Contexto_EGL(ancho, alto, error);
        if (!contexto) return false;
        TRectCoord area;
        area.Set_Grados(6.49, 45.49, 6.51, 45.51);
        visor.Inicializa(&documento, area, false, 500);
        return visor.Inicia_3D(4, true, TRect(0, 0, ancho, alto), contexto.get());
    }
};
