// The main form's layer manager of the edited vector map (322) or of the selected
// chart (364), the view repainted after it; the vector map made from a folder of
// tracks and waypoints (321); the properties of the selected line's layer (1644).
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "drawing/Idc_coord.h"

namespace {

void Gestor_Capas(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    f.Termina_Herramienta();
    TInterfazMapa* chart = nullptr;
    if (c.Id == 364) chart = dynamic_cast<TInterfazMapa*>(v.Seleccionado);
    else if (v.Modo_Raton == TVisor_ZarvoGPS::Modo_Edita_Vectorial && v.Cjto_Charts->Num() == 1)
        chart = v.Cjto_Charts->Chart(0);
    if (!chart || !chart->Retorna_Mapa_Vectorial()) return;
    Muestra_Dialogo_Capas(v, chart->Retorna_Mapa_Vectorial());
    v.Repinta(&Modo_Repintado_Total);
}

void Vector_Carpeta(TAForm_Pentaloc& f, const TComandaComun& c)
{
    f.Termina_Herramienta();
    Servicio_Edicion_Vectorial().Ejecuta_Comanda(*f.Visor(), c.Id, nullptr, c.Parametro);
}

void Capa_de_Linea(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TElementoGPS* antes = v.Seleccionado;
    Servicio_Edicion_Vectorial().Ejecuta_Comanda(v, c.Id, nullptr, c.Parametro);
    if (v.Seleccionado && v.Seleccionado != antes) f.Propiedades_Seleccion();
}

} // namespace

void Registra_Comandas_Vectorial(TTablaComandasForm& t)
{
    Registra(t, {322, 364}, Gestor_Capas);
    Registra(t, {321}, Vector_Carpeta);
    Registra(t, {1644}, Capa_de_Linea);
}
