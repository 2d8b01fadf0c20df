/*
 * Copies a live record into a track point, skipping optional values the record lacks, and manages
 * a list of records that starts with one, can be cut back to it, and has its newest record per
 * identifier flagged.
 */
#include "tracks/Datos_gps_actual.h"

#include "tracks/Punt_vol.h"

#include <algorithm>
#include <vector>

namespace {

// The newest record found so far for one identifier.
struct TPuntId {
    DString Id;
    int32_t Indice;
    TTempsUTC Hora;
};

// The barometric altitude of a point without one.
constexpr float Sin_Altitud_Baro = -1000.0f;

} // namespace

void TDatosGPSActual::A_Punto_Vol(TPuntVol& p) const
{
    p.Posicion = Coord;
    p.Hora = Hora;
    // Clamped before the narrowing cast, which would wrap: 300 becomes 127, not 44.
    p.Satelites = int8_t(std::clamp(Num_Satelites, -128, 127));
    p.Velocidad = Float_Acotado(Velocidad);
    if (Hay_Altitud_GPS) p.Altitud_GPS = Float_Acotado(Altitud_GPS);
    p.Altitud_Baro = Sin_Altitud_Baro;
    // A negative course leaves the point's own value untouched.
    if (Rumbo >= 0) p.Rumbo = Float_Acotado(Rumbo);
    if (Hay_Vario) p.Vario = Float_Acotado(Vario);
    if (Hay_Velocidad_Aire) p.Velocidad_Aire = Float_Acotado(Velocidad_Aire);
    if (Hay_Altitud_Baro) p.Altitud_Baro = Float_Acotado(Altitud_Baro);
    if (Hay_Temperatura) p.Pon_Temperatura(Float_Acotado(Temperatura));
}

TVecDatosGPSActual::TVecDatosGPSActual() : VectorP<TDatosGPSActual>(20, 1000)
{
    Inserta(new TDatosGPSActual);
}

void TVecDatosGPSActual::Deja_Primero()
{
    // Going backwards keeps the indexes still to visit valid.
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
        // The scan runs from the end and only a strictly later time replaces an entry, so with
        // times 5, 9, 9 index 2 stays.
        if (!par)
            ultimos.push_back({r.Id, i, r.Hora});
        else if (par->Hora < r.Hora)
            *par = {r.Id, i, r.Hora};
    }
    for (const TPuntId& p : ultimos) Elem(p.Indice).Ultimo_Del_Id = true;
}
