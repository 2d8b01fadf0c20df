#pragma once
// The 3-D viewer bound to no frame, for tests, the runner and the benchmark: host
// operations are counted (a repaint request paints at once when asked), and the
// ground may be set flat for the whole world.

#include "view3d/Visor3d.h"

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

class TVisor3D_Sin_Ventana : public TVisor3D_ZarvoGPS {
public:
    ~TVisor3D_Sin_Ventana() override { Para_Thread_Terreno(); }
    void Inicia_Bucle() override {}
    void Actualiza_Botones() override { botones++; }
    void Pide_Repintado() override
    {
        repintados++;
        if (repinta_al_pedir) Repintate(false, false);
    }
    void Reinicia_3D(int, bool) override {}
    void Recoloca() override {}
    void Caption_Cambiado() override {}
    void Estado_Cambiado() override {}
    void Pon_Texto_Estado(const char* t) override { estado = t; }
    // Called by the terrain thread.
    void Notifica_Capa_Regenerada(int codigo, int) override
    {
        std::lock_guard<std::mutex> g(bloqueo_notificados);
        notificados.push_back(codigo);
    }
    void Comanda_Documento(int id) override { comandas_documento.push_back(id); }
    // A flat ground at suelo when it is set (-19999: no terrain anywhere), else the
    // document's.
    double Altura_Terreno(const TPuntoCoord& c, double defecto) override
    {
        if (std::isnan(suelo)) return TVisor3D_ZarvoGPS::Altura_Terreno(c, defecto);
        return suelo <= -19999 ? defecto : suelo;
    }
    int botones = 0, repintados = 0;
    bool repinta_al_pedir = false;
    double suelo = NAN;
    std::string estado;
    std::vector<int> notificados, comandas_documento;
    std::mutex bloqueo_notificados;
};
