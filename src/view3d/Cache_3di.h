#pragma once
// TCache3DI: the program's models by file name, each file read once; names that
// could not be read are remembered so that no paint tries them again. Used on the
// user-interface thread only (models hold OpenGL objects of the view's context).

#include "base/Nom_fitx.h"
#include "view3d/Textura_ig.h"

#include <memory>
#include <vector>

class TObjeto3D;

class TCache3DI {
public:
    TCache3DI();
    ~TCache3DI();
    // The model of that file (not owned by the caller), read on the first request:
    // the file as named when it is a model file that reads, else the file of that
    // name in the model folders; null when neither reads.
    TObjeto3D* Busca(const char* fichero);
    // Drops every model; later requests read their files again.
    void Vacia();
    void Suma_Estadisticas_Texturas(TEstadisticaTexturas& e) const;
    int Num() const { return int(entradas_.size()); }

private:
    struct TElemCache3DI {
        TStringNomFitx fichero;
        std::unique_ptr<TObjeto3D> modelo;
        bool fallido = false;
    };
    std::vector<TElemCache3DI> entradas_;
};

TCache3DI& Cache_3DI();
