// Waypoint, route and track transfers of Garmin receivers.
#include "devices/Header_garmin.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/Objeto_garmin.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"


namespace {

constexpr int Linea_General = 1;
// Attempts per waypoint, counted from 1, so the fifth failure is passed on.
constexpr int Intentos_Baliza = 5;
constexpr int Intentos_Punto = 10;
// Failed reads tolerated within one call of Lee_Record_Track; the third is thrown.
constexpr int Fallos_Track = 2;
constexpr const char* Log_Activo_Garmin = "ACTIVE LOG";

void Paso(TEventoGPS* evento, int flags = 2, int posicion = -1)
{
    if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, flags, posicion);
}

bool Modo_Rapido(const TPuertoCom& puerto)
{
    // The fast mode exists only on serial lines, and is on when no settings are loaded.
    return !puerto.Usb && (!ConfigGPS || ConfigGPS->Comm_Fast_Garmin.Valor());
}

// A new track behind the current one that keeps its header data but no points.
TVolGPS& Nuevo_Track(VectorP<TVolGPS>& tracks)
{
    // Three cases: an empty vector gets its first track; a last track with points gets a
    // successor; a last track without points is used again, so that the empty one inserted before
    // the download, or two headers in a row, leave no empty track behind.
    if (tracks.Num() == 0) {
        tracks.Inserta(new TVolGPS(nullptr));
    } else if (tracks.Elem(tracks.Num() - 1).Puntos.Num() > 0) {
        const TVolGPS& actual = tracks.Elem(tracks.Num() - 1);
        auto* t = new TVolGPS(nullptr);
        t->fichero = actual.fichero;
        t->Nombre_Dispositivo = actual.Nombre_Dispositivo;
        t->Color = actual.Color;
        tracks.Inserta(t);
    }
    TVolGPS& t = tracks.Elem(tracks.Num() - 1);
    t.Sin_Hora = 0;
    return t;
}

} // namespace

void TProtocoloGarmin::Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto,
                                        TCancela* cancela)
{
    // The command asks the device to send; the packets that follow are read one record at a time
    // until the count is zero or the completion packet comes.
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Waypoints), true, 1);
    for (bool hecho = false; !hecho;) {
        Comprueba_Cancelado_Garmin(cancela);
        // The waypoint is created before it is known whether a record follows. The unique_ptr
        // frees it at the end of the transfer or on an exception, and only a filled one is
        // released to the list.
        auto b = std::make_unique<TBaliza>(&balizas);
        Lee_Record_Baliza(evento, puerto, *b, hecho);
        if (hecho) break;
        balizas.Anyadir_Baliza(b.release(), -1, false);
        balizas.Pon_Flag(Flag_Modificado, true);
        Paso(evento);
    }
}

void TProtocoloGarmin::Lee_Record_Baliza(TEventoGPS* evento, TPuertoCom& puerto, TBaliza& b, bool& hecho)
{
    TPaqueteRx rx;
    Recibe_Paquete(puerto, rx);
    // The count packet does not use up a call: the packet behind it is read at once. With 3
    // records the first call takes the count and waypoint 1, the next two take waypoints 2 and 3,
    // and the fourth meets the completion and sets hecho.
    if (rx.Id == Pid_Records) {
        if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, rx.Datos.U16(0), 0);
        if (rx.Datos.U16(0) < 1) {
            hecho = true;
            return;
        }
        if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(Pid_Records), true);
        Recibe_Paquete(puerto, rx);
    }
    hecho = rx.Id == Pid_Xfer_Cmplt;
    if (hecho) return;
    if (rx.Id != Pid_Wpt) Falla_Paquete_Garmin("Error en un paquete, Bajar Balizas", rx);
    TObjetoGarmin(Caps.D1XX, rx.Datos).A_Baliza(b);
    // The acknowledgement follows the decoding, so a record that could not be decoded is not
    // confirmed. USB transfers need none.
    if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(Pid_Wpt), true);
}

void TProtocoloGarmin::Envia_Baliza(TPuertoCom& puerto, const TBaliza& b, bool de_ruta)
{
    TObjetoGarmin r(Caps.D1XX);
    r.Desde_Baliza(b);
    const TPaqueteDatosGarmin p(de_ruta ? Pid_Rte_Wpt_Data() : Pid_Wpt_Data(), r);
    // The packet is built once and sent again unchanged. Errors not marked as retriable leave at
    // the first attempt.
    for (int intento = 1;; intento++) {
        try {
            Envia_Con_ACK(puerto, p, true, 1);
            return;
        } catch (const TErrorPr& e) {
            if (intento >= Intentos_Baliza || !e.Reintentar) throw;
        }
    }
}

void TProtocoloGarmin::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    Envia_Num_Registros(evento, puerto, balizas.Num_Balizas());
    for (int i = 0; i < balizas.Num_Balizas(); i++) {
        if (balizas.Existe_Baliza(i)) Envia_Baliza(puerto, balizas.Retorna_Baliza(i), false);
        // No cancellation is checked after the last waypoint, so a transfer that got this far
        // still sends its completion.
        if (i + 1 < balizas.Num_Balizas()) Comprueba_Cancelado_Garmin(cancela);
        Paso(evento);
    }
    Envia_Transfer_Complete(puerto, Cmnd_Waypoints);
}

void TProtocoloGarmin::Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela)
{
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Rutas), true, 1);
    // This points to the route received last, which the list holds. Waypoints belong to the header
    // before them, so one arriving while this is null is an error.
    TRuta* actual = nullptr;
    for (;;) {
        Comprueba_Cancelado_Garmin(cancela);
        TPaqueteRx rx;
        Recibe_Paquete(puerto, rx);
        bool fin = false;
        switch (rx.Id) {
        case Pid_Records:
            if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, rx.Datos.U16(0), 0);
            if (rx.Datos.U16(0) < 1) return;
            break;
        case Pid_Rte_Hdr:
            actual = new TRuta(&rutas);
            rutas.Anyadir_Ruta(actual, -1);
            TObjetoGarmin(Caps.D20X, rx.Datos).A_Ruta(*actual);
            break;
        case Pid_Rte_Wpt: {
            if (!actual) Falla_Paquete_Garmin("Error en Pid al recibir paquete de ruta", rx);
            auto b = std::make_unique<TBaliza>(actual);
            TObjetoGarmin(Caps.D1XX, rx.Datos).A_Baliza(*b);
            actual->Anyadir_Baliza(b.release(), -1, false);
            break;
        }
        // Links carry nothing that is kept, but they still count as a step and are acknowledged
        // like the other packets.
        case Pid_Rte_Link: break;
        case Pid_Xfer_Cmplt: fin = true; break;
        default: Falla_Paquete_Garmin("Error en Pid al recibir paquete de ruta", rx);
        }
        Paso(evento);
        // The completion packet is acknowledged too, which is why fin is tested only afterwards.
        if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(rx.Id), true);
        if (fin) return;
    }
}

void TProtocoloGarmin::Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela)
{
    const int n = ruta.Num_Balizas();
    const bool enlaces = Caps.A2XX == 201;
    // Protocol A201 sends a link after each waypoint. A route of 3 waypoints announces 3 + 1
    // header + 3 links = 7 records with links and 4 without.
    Envia_Num_Registros(evento, puerto, n + 1 + (enlaces ? n : 0));
    TObjetoGarmin cabecera(Caps.D20X);
    cabecera.Desde_Ruta(ruta, 1);
    Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Rte_Hdr, cabecera), false, 1);
    Paso(evento);
    for (int i = 0; i < n; i++) {
        if (ruta.Existe_Baliza(i)) Envia_Baliza(puerto, ruta.Retorna_Baliza(i), true);
        if (enlaces) {
            // A device that announced no link format gets type 210.
            TObjetoGarmin enlace(Caps.D21X < 0 ? 210 : Caps.D21X);
            enlace.Desde_Enlace_Ruta();
            Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Rte_Link, enlace), false, 1);
        }
        Paso(evento);
        if (i + 1 < n) Comprueba_Cancelado_Garmin(cancela);
    }
    Envia_Transfer_Complete(puerto, Cmnd_Rutas);
}

void TProtocoloGarmin::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                     TCancela* cancela, uint8_t flag, int32_t)
{
    VectorP<TVolGPS> cursos(4, 4, true);
    // Courses are fetched before the tracks and only over USB. They wait in their own vector, so
    // that the track records below do not land in the last course.
    if (Caps.Tiene_Cursos() && puerto.Usb) {
        cursos.Inserta(new TVolGPS(nullptr));
        Recibe_Cursos(evento, puerto, cursos, cancela, true);
    }
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Tracks), true, 1);
    int llamadas = 0;
    for (bool hecho = false; !hecho;) {
        Comprueba_Cancelado_Garmin(cancela);
        // The flag decides whether track headers are used; without it they are skipped and open no
        // new track.
        Lee_Record_Track(evento, puerto, tracks, hecho, flag != 0);
        llamadas++;
        // Progress is shown every 100 records over USB and every 5 over serial. The count is of
        // calls, so the record count and the headers are included.
        if (puerto.Usb ? llamadas % 100 == 0 : llamadas % 5 == 0) Paso(evento, puerto.Usb ? 2 : 3, llamadas);
    }
    Completa_Tracks(tracks);
    // The courses join after Completa_Tracks and so are not interpolated or recalculated here.
    // Taking the first one each time keeps their order.
    while (cursos.Num() > 0) {
        tracks.Inserta(&cursos.Elem(0));
        cursos.Quita(0);
    }
    // Laps come last because they are matched against the times of the points already received.
    if (Caps.Tiene_Vueltas()) Lee_Vueltas(evento, puerto, tracks, cancela);
}

void TProtocoloGarmin::Lee_Vueltas(TEventoGPS* evento, TPuertoCom& puerto, VectorP<TVolGPS>& tracks, TCancela* cancela)
{
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Vueltas), true, 1);
    for (;;) {
        Comprueba_Cancelado_Garmin(cancela);
        TPaqueteRx rx;
        TErrorPr error;
        // A receive that returns false ends the laps without an error, and the tracks already
        // downloaded stay.
        if (!Recibe(puerto, rx, error, 0)) return;
        if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(rx.Id), true);
        if (rx.Id == Pid_Xfer_Cmplt) return;
        if (rx.Id == Pid_Records) {
            if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, rx.Datos.U16(0), 0);
            if (rx.Datos.U16(0) < 1) return;
        }
        // The last field read is the 16-bit number at offset 36, so a lap needs at least 38 bytes.
        // Packets of other kinds are passed over after their acknowledgement.
        if (rx.Id != Pid_Lap || rx.Datos.Len() < 38) continue;
        TTempsUTC hora;
        Garmin_a_Temps(rx.Datos.U32(4), hora);
        // Kilocalories to joules: 100 gives 100 * 1000 * 4.186 = 418600.
        const double julios = rx.Datos.U16(36) * 1000.0 * 4.186;
        for (int k = 0; k < tracks.Num(); k++) {
            TVolGPS& t = tracks.Elem(k);
            const int n = t.Puntos.Num();
            // Only a track whose time span contains the lap is touched. The upper limit also
            // guarantees that the search below stops at an existing point.
            if (n == 0 || hora < t.Puntos.Elem(0).Hora || hora > t.Puntos.Elem(n - 1).Hora) continue;
            int i = 0;
            while (i < n && t.Puntos.Elem(i).Hora < hora) i++;
            // The track is cut at the first point not earlier than the lap. With points at 10, 20
            // and 30 s and a lap at 15 s, the point at 20 s loses its link to the one before.
            // Point 0 has no predecessor to be cut from.
            if (i > 0) t.Puntos.Elem(i).Conectado = 0;
            // A negative stored energy counts as zero, so it does not reduce the sum; further laps
            // in the same track add up.
            t.Energia_Fija = float(std::max(0.0f, t.Energia_Fija) + julios);
        }
    }
}

void TProtocoloGarmin::Lee_Record_Track(TEventoGPS* evento, TPuertoCom& puerto, VectorP<TVolGPS>& tracks,
                                        bool& hecho, bool cabeceras)
{
    const bool rapido = Modo_Rapido(puerto);
    const TPaqueteAck ack(Pid_Trk_Data);
    hecho = false;
    // One call delivers one record, one header or the end. Failed reads and skipped packets stay
    // inside the loop, and the failure count starts again with the next call.
    for (int fallos = 0;;) {
        TPaqueteRx rx;
        DString texto_error;
        bool fallo = false;
        // In fast mode the acknowledgement was handed to RecibeTrans, so starting as confirmed
        // keeps the code below from sending another.
        bool confirmado = rapido;
        try {
            if (rapido) RecibeTrans(puerto, rx, ack);
            else Recibe_Paquete(puerto, rx);
        } catch (const TErrorPr& e) {
            if (!e.Reintentar) throw;
            fallo = true;
            texto_error = e.Mensaje;
            texto_error << " " << e.Detalle;
        }
        if (!fallo) {
            switch (rx.Id) {
            case Pid_Xfer_Cmplt: hecho = true; return;
            case Pid_Records:
                if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, rx.Datos.U16(0), 0);
                if (rx.Datos.U16(0) < 1) {
                    hecho = true;
                    return;
                }
                break;
            case Pid_Trk_Data:
            case Pid_Course_Trk_Data: {
                if (!puerto.Usb && !confirmado) {
                    // The acknowledgement leaves before the point is decoded, so the device need
                    // not wait for that work; the flag prevents a second one at the end.
                    Envia_Paquete(puerto, ack, false);
                    confirmado = true;
                }
                if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
                TVolGPS& t = tracks.Elem(tracks.Num() - 1);
                auto p = std::make_unique<TPuntVol>(&t);
                try {
                    // Course points use format 304 whatever track format the device announced.
                    TObjetoGarmin(rx.Id == Pid_Course_Trk_Data ? 304 : Caps.D30X, rx.Datos).A_Punto_Track(*p);
                    // Garmin devices count time from 31 December 1989, so a point with no time
                    // falls before this limit. One such point marks the whole track as having no
                    // times.
                    if (p->Hora < TTempsUTC(1990, 1, 1, 0, 0, 0)) t.Sin_Hora = 1;
                    t.Anyadir_Punto(p.release(), -1, false);
                } catch (const TErrorPr& e) {
                    fallo = true;
                    texto_error = e.Mensaje;
                }
                break;
            }
            case Pid_Trk_Hdr:
                if (!cabeceras) continue;
                TObjetoGarmin(Caps.D31X < 0 ? 310 : Caps.D31X, rx.Datos).A_Cabecera_Track(Nuevo_Track(tracks));
                break;
            case Pid_Course_Trk_Hdr: Nuevo_Track(tracks).Numero_Vuelo_Aparato = rx.Datos.U16(0); break;
            default:
                // An unexpected packet is confirmed so that a serial device goes on, then the next
                // one is read; it does not count as a failure.
                if (!puerto.Usb && !confirmado) Envia_Paquete(puerto, TPaqueteAck(rx.Id), false);
                continue;
            }
        }
        if (fallo) {
            // Over USB the first failure is final. On a serial line two are forgiven, and the
            // third is thrown with a description of the packet.
            if (++fallos > Fallos_Track || puerto.Usb) {
                DString d(texto_error);
                d << " " << Descripcion_Paquete(rx);
                Lanza_Error(1, Texto_Comm(Linea_General).c_str(), d.c_str());
            }
            // The negative acknowledgement asks for the record again. It is sent only in the
            // normal serial mode.
            if (!puerto.Usb && !rapido) Envia_Paquete(puerto, TPaqueteDatosGarmin(Pid_Nak, Pid_Trk_Data), true);
            continue;
        }
        if (!puerto.Usb && !confirmado) Envia_Paquete(puerto, TPaqueteAck(rx.Id), false);
        return;
    }
}

void TProtocoloGarmin::Completa_Tracks(VectorP<TVolGPS>& tracks)
{
    for (int k = 0; k < tracks.Num(); k++) {
        TVolGPS& t = tracks.Elem(k);
        // Gaps are filled first, so that the search for data and the recalculation see the
        // finished points.
        t.Interpola_Huecos();
        bool pulso = false, cadencia = false, distancia = false;
        for (int i = 0; i < t.Puntos.Num(); i++) {
            const TPuntVol& p = t.Puntos.Elem(i);
            pulso = pulso || p.Pulso() > 0;
            // A cadence of 0 is a real reading and only a negative one means none, whereas a pulse
            // must be above 0 to count.
            cadencia = cadencia || p.RPM() > -0.5f;
            distancia = distancia || p.Distancia > 0.5f;
        }
        // A column is added only when the device's format can carry the value and at least one
        // point has it. All this precedes Recalculate, which works on the completed track.
        if ((Caps.D30X == 303 || Caps.D30X == 304) && pulso) t.Campos_Punto.Anyadir_Campo_IGC(56, 3);
        if (Caps.D30X == 304 && cadencia) t.Campos_Punto.Anyadir_Campo_IGC(94, 3);
        if (Caps.D30X == 304 && distancia) {
            t.Distancias_Del_Fichero = 1;
            t.Campos_Punto.Anyadir_Campo_IGC(14, 7);
        }
        t.Recalculate();
    }
}

// The forms can install the question here; without it Pregunta_Modo chooses the saved track.
int (*TProtocoloGarmin::Pregunta_Modo_Envio)() = nullptr;

namespace {

struct TRespuestaModo {
    // Nothing is sent unless an answer replaces this start value.
    int modo = TProtocoloGarmin::Envio_Nada;
};

void Pregunta_Modo(void* datos)
{
    auto* r = static_cast<TRespuestaModo*>(datos);
    r->modo = TProtocoloGarmin::Pregunta_Modo_Envio ? TProtocoloGarmin::Pregunta_Modo_Envio()
                                                    : TProtocoloGarmin::Envio_Guardado;
}

} // namespace

int TProtocoloGarmin::Modo_Envio_Track(TEventoGPS* evento, VectorP<TVolGPS>&, DString& nombre)
{
    // A forced mode comes before the device's abilities and the question. A forced course on a
    // device without courses is sent as the active log.
    if (Modo_Forzado >= 0) {
        nombre = Modo_Forzado == Envio_Activo ? DString(Log_Activo_Garmin) : DString();
        return Modo_Forzado == Envio_Curso && !Caps.Tiene_Cursos() ? Envio_Activo : Modo_Forzado;
    }
    // Without a track header format there is no way to send a name, so only the active log is
    // possible.
    if (Caps.D31X < 0) {
        nombre = Log_Activo_Garmin;
        return Envio_Activo;
    }
    if (Caps.Tiene_Cursos()) return Envio_Curso;
    // A question nobody took is withdrawn: nothing is sent.
    TRespuestaModo respuesta;
    if (!Pregunta_Usuario(evento, Pregunta_Modo, &respuesta)) return Envio_Nada;
    // An empty name tells Envia_Tracks to leave each track its own.
    nombre = respuesta.modo == Envio_Activo ? Log_Activo_Garmin : "";
    return respuesta.modo;
}

void TProtocoloGarmin::Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                    TCancela* cancela)
{
    DString nombre;
    // With no tracks the user is not even asked.
    const int modo = tracks.Num() > 0 ? Modo_Envio_Track(evento, tracks, nombre) : Envio_Nada;
    if (modo == Envio_Nada) return;
    if (modo == Envio_Curso) {
        Envia_Cursos(evento, tracks, puerto, cancela);
        return;
    }
    for (int k = 0; k < tracks.Num(); k++) {
        TVolGPS& t = tracks.Elem(k);
        const bool cabecera = Caps.D31X >= 0;
        // The header counts as a record: 120 points are announced as 121 with it and as 120
        // without.
        Envia_Num_Registros(evento, puerto, t.Puntos.Num() + (cabecera ? 1 : 0));
        if (cabecera) {
            // A saved track keeps its own name; the active log is named so.
            const TStringNomFitx propio = t.fichero;
            // The header takes its name from the track, so the name is exchanged just for building
            // it and put back right after; the caller's track keeps its file name.
            if (!nombre.Es_Vacia()) t.fichero = nombre;
            TObjetoGarmin c(Caps.D31X);
            c.Desde_Cabecera_Track(t, k);
            t.fichero = propio;
            Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Trk_Hdr, c), false, 1);
        }
        for (int i = 0; i < t.Puntos.Num(); i++) {
            Envia_Punto_Track(puerto, t.Puntos.Elem(i), Pid_Trk_Data, Caps.D30X);
            if (i % 5 == 0) Paso(evento, 2, i);
            // A cancellation can stop the transfer between two points but not after the last one,
            // when only the completion is left.
            if (i + 1 < t.Puntos.Num()) Comprueba_Cancelado_Garmin(cancela);
        }
        Espera_Garmin(20);
        Envia_Transfer_Complete(puerto, Cmnd_Tracks);
    }
}

void TProtocoloGarmin::Envia_Punto_Track(TPuertoCom& puerto, const TPuntVol& p, uint16_t pid, int tipo)
{
    TObjetoGarmin r(tipo);
    r.Desde_Punto_Track(p);
    const TPaqueteDatosGarmin paquete(pid, r);
    for (int intento = 0;; intento++) {
        try {
            Envia_Con_ACK(puerto, paquete, false, 1);
            return;
        } catch (const TErrorPr& e) {
            // Attempts count from 0 here, so the tenth failure, with intento at 9, is thrown.
            // Earlier ones wait briefly and are logged with the number of the attempt that failed.
            if (!e.Reintentar || intento + 1 >= Intentos_Punto) throw;
            Espera_Garmin(20);
            DString t("Reintento Envio Punto track ");
            t << intento;
            RegistroGPS() << t.c_str();
        }
    }
}
