// Navigation of the followed mobile from the viewer: straight to a waypoint, to a
// position under a name, and the automation interface's go-to request.

#include "app/view/Navegacion_flota.h"

#include "app/view/Datos_zarvogps.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "app/view/Visor_zarvogps_comun.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "data/Baliza.h"

#include <cstdlib>

namespace {

constexpr int Campos_Ir_A = 5; // longitude, latitude, two unused fields, name

} // namespace

TNavegacionFlota* Navegacion_Flota(TVisor_ZarvoGPS_Comun& v)
{
    return v.Visor ? dynamic_cast<TNavegacionFlota*>(v.Visor->Flota.get()) : nullptr;
}

void Navega_a_Baliza(TVisor_ZarvoGPS_Comun& v, const TBaliza& baliza)
{
    if (TNavegacionFlota* n = Navegacion_Flota(v)) n->Pon_Destino(baliza);
}

void Moving_Map_Goto_Waypoint(TVisor_ZarvoGPS_Comun& v, const TBaliza& baliza)
{
    try {
        if (!v.Visor || !v.Visor->Flota || v.Visor->Flota->Num_Moviles() == 0) return;
        if (!baliza.coord.Grados_Validos()) {
            Mensaje_Estilo("Wrong Coordinates!", IdiomaGPS.Texto(1), Estilo_Error);
            return;
        }
        Navega_a_Baliza(v, baliza);
        v.Repinta(nullptr);
    } catch (...) {
        Registra_Linea("Undef. Exception: TVisor_ZarvoGPS_Comun::Moving_Map_Goto_Waypoint");
        throw;
    }
}

void Navega_a_Coordenada(TVisor_ZarvoGPS_Comun& v, const TPuntoCoord& posicion, const char* nombre)
{
    TNavegacionFlota* n = Navegacion_Flota(v);
    if (!n) return;
    n->Anyade_Historico(posicion, nombre);
    if (const TBaliza* b = n->Ultimo_Historico()) Moving_Map_Goto_Waypoint(v, *b);
}

bool Orden_Navegacion(TVisor_ZarvoGPS_Comun& v, int codigo, const DString& texto)
{
    if (codigo != 17) return true;
    Vector<DString> campos(10, 10);
    texto.Separa(",", campos, -1, true);
    const int p = campos.Primero();
    if (campos.Num() - p < Campos_Ir_A) return true;
    char* fin_lon = nullptr;
    char* fin_lat = nullptr;
    const double lon = std::strtod(campos.Elem(p).c_str(), &fin_lon);
    const double lat = std::strtod(campos.Elem(p + 1).c_str(), &fin_lat);
    // A field that is no number is no position.
    if (fin_lon == campos.Elem(p).c_str() || fin_lat == campos.Elem(p + 1).c_str()) return true;
    TPuntoCoord c(static_cast<float>(lon), static_cast<float>(lat));
    if (!c.Grados_Validos()) return true;
    c.Cambia_Datum(0, -1);
    Navega_a_Coordenada(v, c, campos.Elem(p + 4).c_str());
    return true;
}
