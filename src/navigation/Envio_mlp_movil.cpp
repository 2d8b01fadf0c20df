// Upload of the own GPS to the tracking service: at each real-time message the new
// position goes to the position-sending worker, with up to the packet size of the
// recorded points since the last send spread before it.

#include "navigation/Datos_movil_moving_map.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_envio_posiciones.h"
#include "data/Thread_block_elem.h"

#include <algorithm>

namespace {

constexpr double Segundos_1970_a_2000 = 946684800;

TPosicionEnvio Posicion_Envio(const TPuntVol& p)
{
    TPosicionEnvio e;
    e.Longitud = p.Posicion.longitud;
    e.Latitud = p.Posicion.latitud;
    // The fix's altitude, 0 when it has none.
    e.Altitud = p.Retorna_Altitud();
    e.Hora = uint32_t(std::max(0.0, p.Hora.A_Segundos_1970() - Segundos_1970_a_2000));
    return e;
}

} // namespace

void TDatosMovilMovingMap::Envia_Puntos_MLP()
{
    if (!ConfigGPS->GPRS_Sending_Enabled.Valor() || !Es_GPS_Propio() || Puerto_ != 0 || !Tiene_Datos_) return;
    TPuntVol nuevo;
    {
        TThreadBlockElem hold(&Track_Corto, false);
        if (Track_Corto.Num() == 0) return;
        nuevo = Track_Corto.Punto(Track_Corto.Num() - 1);
    }
    // Each position goes once, however many messages come after it.
    if (!Hora_Ultimo_Envio.Es_Nulo() && !(Hora_Ultimo_Envio < nuevo.Hora)) return;
    TThreadEnvioPuntosMLP* hilo = Servicio_Envio_Posiciones().Crea_Hilo();
    if (!hilo || !hilo->Listo()) return;
    std::vector<TPosicionEnvio> posiciones;
    TTempsUTC ultima = nuevo.Hora;
    if (TVolGPS* t = Track_Grabado) {
        TThreadBlockElem hold(t, false);
        const int n = t->Num();
        // The recorded points after the last send and before the new position wait;
        // up to a packet of them, evenly spread, go before it.
        int m = n - 1;
        while (m >= 0 && !(t->Punto(m).Hora < nuevo.Hora)) m--;
        int f = m;
        while (f >= 0 && !Hora_Ultimo_Envio.Es_Nulo() && Hora_Ultimo_Envio < t->Punto(f).Hora) f--;
        if (Hora_Ultimo_Envio.Es_Nulo()) f = -1;
        const int esperando = m - f;
        const int por_paquete = std::max(1, int(ConfigGPS->GPRS_Sending_PointsPerPacket.Valor()));
        const int paso = std::max(1, esperando / por_paquete);
        for (int i = 1; i <= std::min(esperando, por_paquete); i++) posiciones.push_back(Posicion_Envio(t->Punto(f + i * paso)));
        if (n > 0 && nuevo.Hora < t->Punto(n - 1).Hora) ultima = t->Punto(n - 1).Hora;
    }
    posiciones.push_back(Posicion_Envio(nuevo));
    Hora_Ultimo_Envio = ultima;
    hilo->Envia_Posiciones(posiciones);
}
