// zarvo-device position --count N: live positions read through port 0's protocol,
// as a reading thread does, and the name Auto-Detect found.

#include "Entorno_dispositivo.h"

#include "devices/Lista_protocolos.h"
#include "devices/Protocolo_global.h"
#include "devices/Thread_comm.h"
#include "tracks/Datos_gps_actual.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace device_runner {

void Informa_Deteccion()
{
    auto* global = dynamic_cast<TProtocoloGlobal*>(Lista_Protocolos().Protocolo_Actual());
    if (global && !global->Largo_Detectado().Es_Vacia()) std::printf("detected %s\n", global->Largo_Detectado().c_str());
}

namespace {

std::string Valor(bool hay, double v, const char* formato)
{
    if (!hay) return "-";
    char t[64];
    std::snprintf(t, sizeof t, formato, v);
    return t;
}

void Escribe_Fijo(const TDatosGPSActual& d)
{
    const TTempsUTC& h = d.Hora;
    std::printf("fix %04d-%02d-%02dT%02d:%02d:%06.3fZ %.7f %.7f %s %s %s %s\n", h.Anyo, h.Mes, h.Dia, h.Hora,
                h.Minuto, double(h.Segundos), d.Coord.latitud, d.Coord.longitud,
                Valor(d.Hay_Altitud_GPS, d.Altitud_GPS, "%.1f").c_str(), Valor(d.Velocidad >= 0, d.Velocidad, "%.2f").c_str(),
                Valor(d.Rumbo >= 0, d.Rumbo * 180 / M_PI, "%.1f").c_str(),
                Valor(d.Num_Satelites >= 0, d.Num_Satelites, "%.0f").c_str());
}

} // namespace

int Lee_Posiciones(int n, bool completo)
{
    TPuertoCom puerto;
    DString modelo, texto2, texto3, extra;
    int32_t producto = 0;
    TCancela cancela{0};
    TErrorPr error;
    TProtocolo* p = Lista_Protocolos().Protocolo_Actual();
    try {
        if (!Lista_Protocolos().Conecta(nullptr, modelo, &cancela, producto, Op_Espera_Satelites, 0, puerto, true,
                                        texto2, texto3, extra, error))
            return runner::Fail(error.Mensaje.Std());
        Informa_Deteccion();
        // One record for every poll, as the reading thread keeps it: a sentence that
        // carries no date (GGA) keeps the date that an earlier one (RMC) gave.
        TVecDatosGPSActual datos;
        for (int leidas = 0; leidas < n;) {
            datos.Deja_Primero();
            if (!p->Pregunta_Datos_Actual(datos, puerto, nullptr, !completo, error, nullptr))
                return runner::Fail(error.Mensaje.Std());
            const TDatosGPSActual& d = datos.Ultimo();
            if (!d.Posicion_Valida) continue;
            if (completo) Escribe_Fijo(d);
            else
                std::printf("fix %.7f %.7f %02d:%02d:%02d\n", d.Coord.latitud, d.Coord.longitud, d.Hora.Hora,
                            d.Hora.Minuto, int(d.Hora.Segundos));
            std::fflush(stdout);
            leidas++;
        }
    } catch (const TErrorPr& e) {
        return runner::Fail(e.Mensaje.Std());
    }
    return 0;
}

} // namespace device_runner
