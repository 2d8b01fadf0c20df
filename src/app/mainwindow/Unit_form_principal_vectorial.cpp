// The main form's vector-map editing commands: editing of a chart's vector part on
// and off (318, 362), a new polygon or line in the edited set (1605, 1606) and the
// deletion of the selected points (1609), carried out by the view's vector-map
// editing; the cursor and the command states follow.
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Visor_zarvogps.h"

namespace {

void Edicion_Vectorial(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    f.Termina_Herramienta();
    Servicio_Edicion_Vectorial().Ejecuta_Comanda(v, c.Id, v.Seleccionado, c.Parametro);
    v.Actualiza_Cursor();
    v.Actualiza_Estado_Comandas();
}

} // namespace

void Registra_Comandas_Vectorial(TTablaComandasForm& t)
{
    Registra(t, {318, 362, 1605, 1606, 1609}, Edicion_Vectorial);
}
