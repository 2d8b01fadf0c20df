// Course transfers of Garmin fitness receivers: the device's courses come down with
// their laps, tracks and course points; tracks go up as courses, the kept ones again.
#include "devices/Header_garmin.h"

#include "base/Idioma_zarvogps.h"
#include "devices/Objeto_garmin.h"
#include "platform/ui/Caja_mensaje.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <string>
#include <vector>

namespace {

constexpr int Linea_Conservar = 214;
// Names are compared, and shown in the duplicate error, on this many characters.
constexpr int Largo_Nombre_Curso = 15;
// The mark of a course point: "garmintrack" and its point type, on both ways.
constexpr const char* Marca_Curso = "garmintrack";

// A course index with its name, kept until the tracks are down and can be matched by index.
struct TDatosCourses {
    int32_t Indice;
    DString Nombre;
};

// 1 keeps the device's courses, 0 drops them and -1 cancels the upload. The initial 1 stands when
// the question is not asked.
struct TPreguntaConservar {
    int respuesta = 1;
};

void Pregunta_Conservar_Cursos(void* datos)
{
    auto* p = static_cast<TPreguntaConservar*>(datos);
    const int r = ui::Caja_Mensaje(IdiomaGPS.Texto(Linea_Conservar), IdiomaGPS.Texto(1), 3 + 32);
    // A result other than yes or no counts as cancel, so closing the box cannot drop courses.
    p->respuesta = r == ui::Resultado_Si ? 1 : r == ui::Resultado_No ? 0 : -1;
}

DString Nombre_Marca(uint32_t tipo)
{
    // Type 3 gives "garmintrack3.bmp"; Tipo_Marca turns it back into 3.
    DString f(Marca_Curso);
    f << tipo << ".bmp";
    return f;
}

// The point type of a course mark, -1 when the point carries none.
int32_t Tipo_Marca(const TPuntVol& p, DString& nombre)
{
    DString fichero;
    if (!p.Icono(fichero, nombre)) return -1;
    TStringNomFitx f(fichero);
    const DString base = f.Nombre_Sin_Ext();
    // The mark may stand anywhere in the base name; the number is read from the text right after
    // it, so "garmintrack12" gives 12.
    const int k = base.Busca(Marca_Curso);
    if (k < 0) return -1;
    return int32_t(DString(base.c_str() + k + int(std::char_traits<char>::length(Marca_Curso))).A_Entero());
}

// The key of the duplicate check: names that differ only in case or after the 15th character give
// the same key.
DString Clave_Nombre(const TVolGPS& t)
{
    DString n = t.fichero.Nombre_Sin_Ext();
    if (n.Longitud() > Largo_Nombre_Curso) n.Asigna_N(n.c_str(), Largo_Nombre_Curso);
    n.Mayusculas(true);
    return n;
}

} // namespace

// Four transfers in a fixed order: courses, laps, tracks, course points. The points come last
// because each is attached to a track already received, and the course index links all of them.
void TProtocoloGarmin::Recibe_Cursos(TEventoGPS* evento, TPuertoCom& puerto, VectorP<TVolGPS>& tracks,
                                     TCancela* cancela, bool cabeceras)
{
    std::vector<TDatosCourses> lista;
    // Runs one transfer: sends the command, then hands each record to trata until the completion
    // packet arrives. On the serial line each packet is acknowledged, the completion included,
    // before the next is read; USB gets no ACK.
    auto lee_hasta_fin = [&](uint16_t orden, auto&& trata) {
        Envia_Con_ACK(puerto, TPaqueteCommand(orden), true, 1);
        Recibe_Num_Registros(evento, puerto);
        for (;;) {
            Comprueba_Cancelado_Garmin(cancela);
            TPaqueteRx rx;
            Recibe_Paquete(puerto, rx);
            if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(rx.Id), true);
            if (rx.Id == Pid_Xfer_Cmplt) return;
            trata(rx);
        }
    };
    lee_hasta_fin(Cmnd_Cursos, [&](const TPaqueteRx& rx) {
        if (rx.Id == Pid_Course) lista.push_back({rx.Datos.U16(0), rx.Datos.Texto(4)});
    });
    // The laps are read and thrown away; the transfer still has to be run to its end so that its
    // packets do not turn up in the next one.
    lee_hasta_fin(Cmnd_Vueltas_Curso, [](const TPaqueteRx&) {});
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Tracks_Curso), true, 1);
    Recibe_Num_Registros(evento, puerto);
    int llamadas = 0;
    for (bool hecho = false; !hecho;) {
        Comprueba_Cancelado_Garmin(cancela);
        Lee_Record_Track(evento, puerto, tracks, hecho, cabeceras);
        if (++llamadas % 100 == 0 && evento) evento->Envia_Mensaje(Msg_GPS_Paso, 2, llamadas);
    }
    lee_hasta_fin(Cmnd_Puntos_Curso, [&](const TPaqueteRx& rx) {
        // The last field used is the four-byte point type at offset 20, so a shorter record than
        // 24 bytes is skipped.
        if (rx.Id != Pid_Course_Point || rx.Datos.Len() < 24) return;
        TTempsUTC hora;
        Garmin_a_Temps(rx.Datos.U32(16), hora);
        const int indice = rx.Datos.I16(12);
        for (int k = 0; k < tracks.Num(); k++) {
            TVolGPS& t = tracks.Elem(k);
            if (t.Numero_Vuelo_Aparato != indice || t.Puntos.Num() == 0) continue;
            // Finds the first point not earlier than the mark, or the last point when all are
            // earlier. With points at 10, 20 and 30 s, a mark at 25 s goes to the one at 30 s.
            int i = 0;
            while (i + 1 < t.Puntos.Num() && t.Puntos.Elem(i).Hora < hora) i++;
            // i is 0 when the mark is not later than the first point or the track has a single
            // point; no icon is set then.
            if (i > 0) t.Puntos.Elem(i).Pon_Icono(Nombre_Marca(rx.Datos.U32(20)).c_str(), rx.Datos.Texto(0).c_str());
        }
    });
    // Envia_Cursos tells a real course by this name: a track whose index is in no course record
    // gets none here.
    for (int k = 0; k < tracks.Num(); k++) {
        TVolGPS& t = tracks.Elem(k);
        for (const TDatosCourses& c : lista)
            if (c.Indice == t.Numero_Vuelo_Aparato) t.Nombre_Dispositivo = c.Nombre;
    }
    Completa_Tracks(tracks);
}

// Sends the given tracks as courses together with those the user keeps. The time, name and
// capacity checks all come before the first course record goes out, so when one of them throws, no
// course has been sent yet.
void TProtocoloGarmin::Envia_Cursos(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                    TCancela* cancela)
{
    for (int k = 0; k < tracks.Num(); k++)
        if (tracks.Elem(k).Hora_Unica || tracks.Elem(k).Retorna_Duracion().Segundos < 1)
            Lanza_Error(1, "Tracks must have a correct time to be sent as a course");
    VectorP<TVolGPS> existentes(4, 4, true);
    Recibe_Cursos(evento, puerto, existentes, cancela, false);
    TPreguntaConservar pregunta;
    bool con_puntos = false;
    // The user is asked only when the device holds at least one named course with points.
    for (int k = 0; k < existentes.Num(); k++)
        con_puntos = con_puntos || (!existentes.Elem(k).Nombre_Dispositivo.Es_Vacia() && existentes.Elem(k).Puntos.Num() > 0);
    if (con_puntos) Pregunta_Usuario(evento, Pregunta_Conservar_Cursos, &pregunta);
    if (pregunta.respuesta < 0) return;
    // envio points to elements held by existentes and by the caller's tracks, so both must outlive
    // it.
    VectorP<TVolGPS> envio(8, 8, false);
    if (pregunta.respuesta == 1)
        for (int k = 0; k < existentes.Num(); k++) {
            TVolGPS& t = existentes.Elem(k);
            // Every kept course goes again, whatever its size: sending replaces them all.
            if (t.Nombre_Dispositivo.Es_Vacia() || t.Puntos.Num() == 0) continue;
            // The duplicate check reads the name from fichero, so a kept course must carry its
            // device name there.
            t.fichero = t.Nombre_Dispositivo;
            envio.Inserta(&t);
        }
    for (int k = 0; k < tracks.Num(); k++) envio.Inserta(&tracks.Elem(k));
    const int m = envio.Num();
    // Kept courses and new tracks are compared together, so a track whose course is already on the
    // device is refused while the old ones are kept.
    for (int a = 0; a < m; a++)
        for (int b = a + 1; b < m; b++)
            if (Clave_Nombre(envio.Elem(a)) == Clave_Nombre(envio.Elem(b))) {
                DString t("Error: Track cannot be sent, the track name is repeated: ");
                DString n = envio.Elem(a).fichero.Nombre_Sin_Ext();
                if (n.Longitud() > Largo_Nombre_Curso) n.Asigna_N(n.c_str(), Largo_Nombre_Curso);
                t << n;
                Lanza_Error(1, t.c_str());
            }
    int total = 0;
    for (int k = 0; k < m; k++) total += envio.Elem(k).Puntos.Num();
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Limites_Curso), true, 1);
    TPaqueteRx limites;
    Recibe_Paquete(puerto, limites);
    if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(limites.Id), true);
    // The device's limits are the number of courses at offset 0 and the track points of all
    // courses together at offset 12. Any other answer skips the check.
    if (limites.Id == Pid_Course_Limits && (uint32_t(m) > limites.Datos.U32(0) || uint32_t(total) > limites.Datos.U32(12)))
        Lanza_Error(1, "No more courses fit in the GPS. Please, first delete some courses");
    // Sends one record per course. Its position k in envio is the index used again for laps, track
    // headers and course points, so the order of envio must not change during the upload.
    auto envia_registros = [&](uint16_t pid, int tipo, uint16_t orden) {
        Envia_Num_Registros(evento, puerto, m);
        for (int k = 0; k < m; k++) {
            TObjetoGarmin r(tipo);
            r.Desde_Cabecera_Track(envio.Elem(k), k);
            Envia_Con_ACK(puerto, TPaqueteDatosGarmin(pid, r), false, 1);
        }
        Envia_Transfer_Complete(puerto, orden);
    };
    for (int k = 0; k < m; k++) envio.Elem(k).Recalculate();
    envia_registros(Pid_Course, 1006, Cmnd_Cursos);
    envia_registros(Pid_Course_Lap, 906, Cmnd_Vueltas_Curso);
    // The headers count as records too: two courses of 100 and 50 points announce 152.
    Envia_Num_Registros(evento, puerto, total + m);
    int contador = 0;
    for (int k = 0; k < m; k++) {
        TVolGPS& t = envio.Elem(k);
        TObjetoGarmin c(311);
        c.Desde_Cabecera_Track(t, k);
        Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Course_Trk_Hdr, c), false, 1);
        if (++contador % 5 == 0 && evento) evento->Envia_Mensaje(Msg_GPS_Paso, 2, contador);
        for (int i = 0; i < t.Puntos.Num(); i++) {
            Envia_Punto_Track(puerto, t.Puntos.Elem(i), Pid_Course_Trk_Data, 304);
            // Paces the upload: 1000 points take at least 20 s.
            Espera_Garmin(20);
            if (++contador % 5 == 0 && evento) evento->Envia_Mensaje(Msg_GPS_Paso, 2, contador);
            // There is no cancel check after a course's last point; a cancel made then takes
            // effect within the next course.
            if (i + 1 < t.Puntos.Num()) Comprueba_Cancelado_Garmin(cancela);
        }
    }
    Envia_Transfer_Complete(puerto, Cmnd_Tracks_Curso);
    // The marks are gathered first because their number must be announced before the first one is
    // sent. Each entry keeps its course index and a pointer into envio.
    std::vector<std::pair<int, const TPuntVol*>> marcados;
    for (int k = 0; k < m; k++)
        for (int i = 0; i < envio.Elem(k).Puntos.Num(); i++) {
            DString nombre;
            if (Tipo_Marca(envio.Elem(k).Puntos.Elem(i), nombre) >= 0) marcados.emplace_back(k, &envio.Elem(k).Puntos.Elem(i));
        }
    if (!marcados.empty()) {
        Envia_Num_Registros(evento, puerto, int(marcados.size()));
        for (const auto& [k, p] : marcados) {
            DString nombre;
            const int32_t tipo = Tipo_Marca(*p, nombre);
            TObjetoGarmin r(1012);
            r.Desde_Punto_Curso(k, p->Hora, uint32_t(tipo), nombre.c_str());
            Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Course_Point, r), false, 1);
        }
        Envia_Transfer_Complete(puerto, Cmnd_Puntos_Curso);
    }
    // The upload closes with an empty track transfer: a count of zero, then its completion.
    Envia_Num_Registros(evento, puerto, 0);
    Envia_Transfer_Complete(puerto, Cmnd_Tracks);
}
