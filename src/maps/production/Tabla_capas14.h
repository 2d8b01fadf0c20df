#pragma once
// TTablaCapas14: the layer ids of a map being written that do not fit the 14 bits
// of a cell record, each given a free id from 12288 on. Each writer has its own.

#include <cstdint>
#include <vector>

class TCapasPolilineas;
class DString;

class TTablaCapas14 {
public:
    static constexpr int32_t Id_Maximo = 16383;
    static constexpr int32_t Primer_Id = 12288;

    void Reinicia();
    // Gives every layer of the tree (depth first) above 16383 a new id, in the tree.
    // False with the error when the free ids up to 16383 run out.
    bool Renumera(TCapasPolilineas& capas, DString& error);
    // A polyline's layer id as written: its new id, or the id unchanged.
    int32_t Traduce(int32_t id) const;

private:
    bool Renumera_Arbol(TCapasPolilineas& raiz, TCapasPolilineas& capas, DString& error);
    struct TItemCapa14Trans {
        int32_t anterior, nuevo;
    };
    std::vector<TItemCapa14Trans> pares;
    int32_t candidato = Primer_Id;
};
