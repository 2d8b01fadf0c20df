#include "navigation/Instala_navegacion.h"

#include "app/settings/Peticion_zarvo_api.h"
#include "app/view/Visor_zarvogps.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"

namespace {

TInterfazFlota* Crea_Flota(TDatos_ZarvoGPS* documento)
{
    return new TControlFlota(documento);
}

// The automation server's fleet query, on its own thread: the mobiles from the
// fleet's snapshot, each read under its hold. The document is the main viewer.
void Consulta_Flota(void* documento, const char* peticion, DString& respuesta)
{
    std::vector<TMovilAPI> lista;
    auto* visor = static_cast<TVisor_ZarvoGPS*>(documento);
    if (auto* flota = visor ? dynamic_cast<TControlFlota*>(visor->Flota.get()) : nullptr) {
        for (const auto& m : flota->Instantanea()) {
            const TDatosGPSActual d = m->Datos_Copia();
            const TPuntoCoord p = m->Posicion();
            TMovilAPI a;
            a.longitud = p.Es_Valido() ? p.longitud : 0;
            a.latitud = p.Es_Valido() ? p.latitud : 0;
            a.altitud = d.Hay_Altitud_GPS ? d.Altitud_GPS : 0;
            a.nombre = m->Nombre();
            a.texto = m->Texto_Linea2_Copia();
            lista.push_back(a);
        }
    }
    Responde_Consulta_Flota(peticion, lista, respuesta);
}

} // namespace

void Instala_Navegacion()
{
    TFabricaTiempoReal f;
    f.Crea_Flota = Crea_Flota;
    Instala_Fabrica_Tiempo_Real(f);
    Instala_Consulta_Flota_API(Consulta_Flota);
}
