#include "tracks/Datos_gps_actual.h"

#include <vector>

namespace {

// The newest record found so far for one identifier.
struct TPuntId {
    DString Id;
    int32_t Indice;
    TTempsUTC Hora;
};

} // namespace

TVecDatosGPSActual::TVecDatosGPSActual() : VectorP<TDatosGPSActual>(20, 1000)
{
    Inserta(new TDatosGPSActual);
}

void TVecDatosGPSActual::Deja_Primero()
{
    for (int i = Num() - 1; i > 0; i--) Borra(i);
}

void TVecDatosGPSActual::Marca_Ultimos_Por_Id()
{
    std::vector<TPuntId> ultimos;
    for (int i = Num() - 1; i >= 0; i--) {
        TDatosGPSActual& r = Elem(i);
        r.Ultimo_Del_Id = false;
        if (!r.Participa_Id) continue;
        TPuntId* par = nullptr;
        for (TPuntId& p : ultimos)
            if (p.Id.Compara(r.Id.c_str()) == 0) par = &p;
        if (!par)
            ultimos.push_back({r.Id, i, r.Hora});
        else if (par->Hora < r.Hora)
            *par = {r.Id, i, r.Hora};
    }
    for (const TPuntId& p : ultimos) Elem(p.Indice).Ultimo_Del_Id = true;
}
