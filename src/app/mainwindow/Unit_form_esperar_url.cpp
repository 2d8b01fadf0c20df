#include "app/mainwindow/Unit_form_esperar_url.h"

#include "base/Idioma_zarvogps.h"
#include "base/Internet_ulx.h"
#include "base/Procesos_lentos.h"
#include "platform/ui/Caja_mensaje.h"

namespace {

constexpr int Estilo_Error = 16;

struct TDescarga {
    const char* url;
    const char* fichero;
    DString nombre;
};

bool Tarea_Descarga(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& d = *static_cast<TDescarga*>(datos);
    TInternetULX internet;
    return internet.Descarga_Fichero(d.url, d.fichero, error, monitor, &d.nombre);
}

} // namespace

bool TForm_Esperar_URL::Descarga(const char* url, const char* fichero, DString& nombre_servidor, QWidget* padre)
{
    TDescarga d{url, fichero, DString()};
    DString error;
    const bool ok = Ejecuta_Proceso_Lento(&Tarea_Descarga, &d, error, url, "Downloading...", true, true, true);
    nombre_servidor = ok ? d.nombre : DString();
    if (!ok) ui::Caja_Mensaje(error.Es_Vacia() ? url : error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, padre);
    return ok;
}
