// The document's part of the root element's field values and the extent of the open
// data.

#include "app/view/Datos_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "coords/Punto_proy.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "platform/system/Estado_bateria.h"
#include "platform/system/Memoria_fisica.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <cstdio>

namespace {

// The power status, read again only when the last reading is 10 s old.
const platform::Estado_Energia& Energia()
{
    using reloj = std::chrono::steady_clock;
    static platform::Estado_Energia estado;
    static reloj::time_point leido;
    static bool hay = false;
    const reloj::time_point ahora = reloj::now();
    if (!hay || ahora - leido >= std::chrono::seconds(10)) {
        estado = platform::Lee_Estado_Energia();
        leido = ahora;
        hay = true;
    }
    return estado;
}

void Texto_Numero(TValCampo& valor, double numero, const char* formato, const char* sufijo)
{
    char texto[64];
    std::snprintf(texto, sizeof texto, formato, numero);
    valor.texto = texto;
    valor.texto += sufijo;
    valor.valor = numero;
}

} // namespace

bool TDatos_ZarvoGPS::Retorna_Val_Campo_Global(int id, TValCampo* valor, int unidades_base, int con_unidad)
{
    switch (id) {
    case 80: {
        platform::Estado_Memoria memoria;
        platform::Lee_Estado_Memoria(memoria);
        Texto_Numero(*valor, double(memoria.disponible / 1024), "%.0f", " Kb");
        return true;
    }
    case 98: {
        const platform::Estado_Energia& e = Energia();
        if (!e.conocido) {
            valor->texto = "--";
            valor->valor = 0;
            return true;
        }
        Texto_Numero(*valor, e.porcentaje, "%.0f", "%");
        if (e.en_red) {
            valor->texto.Inserta_En(0, "AC ");
            valor->valor = -e.porcentaje;
        }
        return true;
    }
    case 603:
    case 604: Protocolos_GPS().Texto_Campo(id, valor->texto); return true;
    case 824:
    case 838: Cjto_Charts->Retorna_Val_Campo_Global(id, *valor, unidades_base, con_unidad); return true;
    case 1502: Texto_Numero(*valor, Indicador_Porcentaje() * 100, "%g", "%"); return true;
    case 1503: Texto_Numero(*valor, Indicador_Valor(), "%g", ""); return true;
    default: break;
    }
    if (Flota->Retorna_Val_Campo_Global(id, *valor, unidades_base, con_unidad)) return true;
    // The document's own position answers what the fleet does not.
    if (!Coord_Datos.Es_Valido()) return true;
    if (id == 0 || id == 19) {
        Coord_Datos.Texto(valor->texto, false);
    } else if (id == 23 || id == 41) {
        const double altura = Altura(Coord_Datos, -20000);
        if (altura > -1000) {
            valor->valor = altura;
            Formatea_Val_Campo(id, *valor, unidades_base, con_unidad);
        }
    }
    return true;
}

void TDatos_ZarvoGPS::Calcula_Extension_Datos(TRectCoord* rect, bool con_ajustes)
{
    if (!con_ajustes || ConfigGPS->Centrar_Tracks)
        for (int i = Vuelos.Vuelos.Primero(); Vuelos.Vuelos.Existe(i); i++)
            if (Vuelos.Vuelo(i).Tiene_Flag(Flag_Visible)) Vuelos.Vuelo(i).Calcula_Extension(*rect);
    if (!con_ajustes || ConfigGPS->Centrar_Waypoints) {
        for (int i = Balizas.Primero(); Balizas.Existe(i); i++)
            if (Balizas.Balizas(i).Tiene_Flag(Flag_Visible)) Balizas.Balizas(i).Calcula_Extension(*rect);
        for (int i = Rutas.Primero(); Rutas.Existe(i); i++)
            if (Rutas.Ruta(i).Tiene_Flag(Flag_Visible)) Rutas.Ruta(i).Calcula_Extension(*rect);
    }
    if (!con_ajustes || ConfigGPS->Centrar_Mapas) {
        Cjto_Charts->Calcula_Extension(*rect);
        // The shown elevation models count as maps.
        for (int i = 0; i < Relieves->Num(); i++)
            if (TInterfazRelieve* r = Relieves->Relieve(i); r && r->Tiene_Flag(Flag_Visible))
                r->Calcula_Extension(*rect);
    }
    Cjto_Fotos->Calcula_Extension(*rect);
    Flota->Calcula_Extension(*rect);
    Libro_Vuelos().Calcula_Extension(*rect);
    // The settings may leave out everything there is: then everything counts.
    if (con_ajustes && !rect->Es_Valido()) return Calcula_Extension_Datos(rect, false);
    if (!rect->Es_Valido()) Relieves->Calcula_Extension(*rect);
    if (rect->Es_Pequeno()) rect->Amplia(5000);
}
