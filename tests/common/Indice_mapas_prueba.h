#pragma once
// A map index for tests: no indexed maps of its own, and the given files listed at
// every position (those whose name holds the filter, when one is given).
#include "app/view/Servicio_mapas_raster.h"

#include <QString>

#include <vector>

class TIndiceMapasPrueba : public TInterfazIndiceMapas {
public:
    int Num_Mapas() override { return 0; }
    TInterfazMapa* Mapa(int) override { return nullptr; }
    void Anyade_Fichero(const char*) override {}
    int64_t Memoria_Estimada() override { return 0; }
    void Busca_Elementos(const TPuntoCoord&, const char* filtro, std::vector<TItemElemRectRet>& r) override
    {
        for (const TItemElemRectRet& i : items)
            if (!filtro || !*filtro || QString::fromUtf8(i.Fichero.c_str()).contains(filtro, Qt::CaseInsensitive))
                r.push_back(i);
    }
    std::vector<TItemElemRectRet> items;
};
