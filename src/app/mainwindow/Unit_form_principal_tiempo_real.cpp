// The real-time commands of the main window: the first GPS on or off (201, and 237
// as well), the second GPS (242), a named mark at the GPS position (229) and the
// removal of the selected mobile (281). The live panel opens with a reading and closes
// when the last one stops.
#include "app/mainwindow/Formularios_visor_campos.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"

namespace {

constexpr int Linea_Marca_Con_Nombre = 88; // "MovingMap": the caption of 229

bool Tiempo_Real(TVisor_ZarvoGPS& v)
{
    return v.Flota && v.Flota->Tiempo_Real_Activo();
}

// Reading on the port stops when it runs (true); with none left the live panel and
// the grid close.
bool Para_Puerto(TAForm_Pentaloc& f, TVisor_ZarvoGPS& v, int puerto)
{
    if (!v.Flota->Tiempo_Real_En_Puerto(puerto)) return false;
    v.Activa_Tiempo_Real(false, puerto);
    if (!Tiempo_Real(v)) Cierra_Marcos_Tiempo_Real(f);
    f.Actualiza_Inhibicion_Suspension();
    v.Repinta(&Modo_Repintado_Total);
    return true;
}

// Reading on the port starts, and then the live panel (without the grid) opens; a
// start that fails changes nothing on the form.
bool Arranca_Puerto(TAForm_Pentaloc& f, TVisor_ZarvoGPS& v, int puerto)
{
    if (!v.Activa_Tiempo_Real(true, puerto)) return false;
    Abre_Marcos_Tiempo_Real(f, false);
    f.Actualiza_Inhibicion_Suspension();
    v.Repinta(&Modo_Repintado_Total);
    return true;
}

// 201, 237: the first GPS port; a started reading shows live positions at once (no
// replay delay).
void Conmuta_Tiempo_Real(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !v->Flota) return;
    f.Termina_Herramienta();
    if (!Para_Puerto(f, *v, Puerto_Primero) && Arranca_Puerto(f, *v, Puerto_Primero)) f.Pon_Retardo(0);
    v->Actualiza_Estado_Comandas();
}

// 242: the second GPS port, which must be configured.
void Segunda_Conexion(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !v->Flota) return;
    f.Termina_Herramienta();
    if (!Para_Puerto(f, *v, Puerto_Segundo)) {
        if (!ConfigGPS || !ConfigGPS->Puertos.Existe(Puerto_Segundo)) {
            Mensaje_Estilo("You need to confugurate a second serial conection", IdiomaGPS.Texto(1),
                           Estilo_Error);
            return;
        }
        Arranca_Puerto(f, *v, Puerto_Segundo);
    }
    v->Actualiza_Estado_Comandas();
}

// 229: a waypoint at the GPS position, named by the user first; a cancelled
// question marks nothing.
void Marca_Con_Nombre(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return;
    TBalizas* balizas = nullptr;
    std::unique_ptr<TBaliza> baliza = Marca_Movil(*v, balizas);
    if (!baliza) return;
    DString pregunta(IdiomaMovingmap.Texto(Linea_Marca_Con_Nombre));
    pregunta.Reemplaza("&", "", false);
    pregunta.Reemplaza("...", "", false);
    DString nombre = baliza->nombre;
    if (!Pregunta_Texto(pregunta.c_str(), IdiomaGPS.Texto(1), nombre) || nombre.Es_Vacia()) return;
    baliza->nombre = nombre;
    balizas->Anyadir_Baliza(baliza.release(), -1, true);
    v->Repinta(&Modo_Repintado_Total);
}

// 281: the selected mobile leaves the fleet.
void Quita_Movil_Seleccionado(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    auto* movil = v ? dynamic_cast<TInterfazMovil*>(v->Seleccionado) : nullptr;
    if (!movil || !v->Flota) return;
    v->Pon_Objeto_Seleccionado(nullptr);
    v->Quita_Movil(movil);
}

} // namespace

void Registra_Comandas_Tiempo_Real(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {201, 237}, Conmuta_Tiempo_Real);
    Registra<TAForm_Pentaloc>(t, {242}, Segunda_Conexion);
    Registra<TAForm_Pentaloc>(t, {229}, Marca_Con_Nombre);
    Registra<TAForm_Pentaloc>(t, {281}, Quita_Movil_Seleccionado);
}
