/*
 * Drives an MLR receiver over a serial line with text sentences: "$PMLR" commands to identify it
 * and query it, and WPL and RTE sentences to move waypoints, routes and track points. Downloads
 * send no request for data; they listen to a list the receiver repeats and stop when its beginning
 * comes round again. Uploads go the other way, one sentence at a time with a pause after each, and
 * all end in the same few senders. Vuelve_A_NMEA brackets identification and precedes a track
 * download, so that reading starts at a known rate with no stale input. Errors, and cancellation
 * during downloads, leave by exception.
 */
#include "devices/protocols/Protocolo_mlr_nmea.h"

#include "base/Idioma_zarvogps.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Comanda_nmea.h"
#include "data/Ruta.h"
#include "devices/Thread_comm.h"
#include "devices/protocols/Comun_protocolos.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "maps/vector/Polilineas.h"
#include "tracks/Comanda_nmea_gps.h"
#include "tracks/Vol_gps.h"

#include <memory>

using namespace protocolos;

namespace {

constexpr int Intentos_Lectura = 8;
// A repeating list does not announce its length, so downloads declare this fixed number of
// progress steps instead of a real total.
constexpr int Pasos_Descarga = 1000;
constexpr int Max_WPL_Ajenos = 10;
constexpr int Pasos_Mapa = 333;
// Must agree with the number of names Escribe_RTE_MLR puts in a sentence, since that method is
// given only the total and the index.
constexpr int Nombres_Por_RTE = 5;
// Num_Puntos_Track answers with these two figures when it cannot ask: the first when the count
// query is off, the second when there is no port.
constexpr int Sin_Cuenta = 8000;
constexpr int Sin_Puerto = 32000;

// Both commands carry their checksum ready made. The sum covers everything before it, including
// the "$" and the last comma: here the bytes add up to 825, which is 0339 in hexadecimal.
const char* const Identifica_MLR = "$PMLR,26,01,01,0339\r\n";
const char* const Modo_NMEA = "$PMLR,06,00,02A9\r\n";

bool Empieza_TR(const DString& nombre)
{
    return nombre.Longitud() >= 2 && nombre[0] == 'T' && nombre[1] == 'R';
}

} // namespace

TProtocolo_MLR_Nmea::TProtocolo_MLR_Nmea(const char* nombre_largo) : TProtocoloNMEA(nombre_largo, "MLR") {}

// The text must already end in its comma, because that comma is part of the sum and nothing is
// inserted before the digits. "$PMLR,58,00," adds up to 688 and so gains 02B0.
DString TProtocolo_MLR_Nmea::Suma_Control_MLR(const char* texto)
{
    int suma = 0;
    // Bytes are added as signed values, so one above 0x7F lowers the sum; the mask below keeps the
    // result to four digits even if it is negative.
    for (const char* p = texto; *p; p++) suma += static_cast<signed char>(*p);
    DString r(texto);
    DString cifras;
    cifras.Formatea("%04X\r\n", unsigned(suma) & 0xFFFF);
    r << cifras;
    return r;
}

void TProtocolo_MLR_Nmea::Vuelve_A_NMEA(TPuertoCom& puerto)
{
    const int32_t baudios = Baudios_Operacion(&puerto, 0);
    // A port already at the working rate is not reopened. After a reopening DTR is raised again
    // and the line gets 100 ms to settle before the command goes out.
    if (baudios != puerto.Baudios() && puerto.Abierto()) {
        puerto.Reabre(baudios, true);
        puerto.Funcion_Escape(TRscombase::Set_DTR);
        Pausa(100);
    }
    Escribe_Sentencia(puerto, Modo_NMEA);
    // The wait comes before the purge so that what the receiver was still sending arrives and is
    // dropped too; Pendiente is emptied as well, or the next read could begin with old bytes.
    Pausa(150);
    puerto.Purga(false);
    puerto.Pendiente.clear();
}

void TProtocolo_MLR_Nmea::Lee(TPuertoCom& puerto, TComandaNMEA& s, DString& linea, int intentos)
{
    // Lee_Linea takes the repetitions after the first attempt, hence one less: intentos of 1
    // passes 0.
    Lee_Linea(puerto, linea, true, true, intentos - 1);
    Lee_Comanda(s, linea);
}

bool TProtocolo_MLR_Nmea::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                                   int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                                   bool persistente, TErrorPr& error)
{
    // Calls the TProtocolo version by name, passing over any that TProtocoloNMEA may have.
    return TProtocolo::ConectaP(evento, puerto, modelo, cancela, producto, codigo, texto2, texto3, extra, persistente,
                                error);
}

// Sends the identification command and reads until a PMLR sentence arrives, letting the ordinary
// NMEA output go by. Cancelling ends the loop without an exception, so modelo then keeps the value
// it came with and the receiver is still returned to NMEA.
void TProtocolo_MLR_Nmea::Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t&,
                                     TCancela* cancela, bool persistente, DString& texto2, DString& texto3,
                                     DString&, int codigo)
{
    puerto.Funcion_Escape(TRscombase::Set_DTR);
    Vuelve_A_NMEA(puerto);
    Escribe_Sentencia(puerto, Identifica_MLR);
    for (int otras = 0; !Cancelado(cancela);) {
        TComandaNMEA s;
        DString linea;
        Lee(puerto, s, linea, persistente ? Intentos_Lectura : 1);
        if (s.Id != "PMLR") {
            // Every sentence that is not PMLR goes through this shared count, which starts at zero
            // for each identification; the status text changes once it passes 20.
            Cuenta_Ajena_Identificacion(otras, persistente && Espera_Hasta_Cancelar(codigo), linea);
            Estado(evento, IdiomaComm.Texto(otras <= 20 ? 4 : 17));
            continue;
        }
        if (DString(s.Palabra(1)) != "IDGPS") Lanza_Error(1, "Error MLR-16", linea.c_str());
        const int campos = s.Num_Palabras();
        if (campos < 4) Lanza_Error(1, (DString("Error MLR-18 > ") << campos).c_str(), linea.c_str());
        modelo = s.Palabra(3);
        // Fields 6 and 7 are optional and are joined to the model name only if the sentence is
        // long enough.
        for (int i : {6, 7})
            if (campos > i) modelo << " " << s.Palabra(i);
        texto2 = s.Palabra(5);
        texto3 = s.Palabra(4);
        // A field that begins with byte 0xFF is treated as empty.
        if (static_cast<unsigned char>(texto3.c_str()[0]) == 0xFF) texto3 = "";
        break;
    }
    Vuelve_A_NMEA(puerto);
}

void TProtocolo_MLR_Nmea::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                        TCancela* cancela, uint8_t, int32_t)
{
    Vuelve_A_NMEA(puerto);
    // The download fills only the first track, created here if the list is empty and cleared if it
    // is not.
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TVolGPS& track = tracks.Elem(0);
    track.Puntos.Vacia();
    Fase(evento, Pasos_Descarga);
    Estado(evento, "Waiting for paquete TR0000");
    bool empezado = false;
    for (int ajenos = 0; !Cancelado(cancela);) {
        TComandaNMEA_GPS s;
        DString linea;
        Lee(puerto, s, linea, Intentos_Lectura);
        // Other NMEA sentences are skipped without counting towards any limit.
        if (s.Nombre != "WPL") continue;
        // Listening may begin in the middle of the list. Names starting with TR are passed over
        // freely until TR0000, while other waypoints are counted and the eleventh gives up. The
        // TR0000 sentence itself falls through and is stored as the first point.
        if (!empezado) {
            TBaliza b(nullptr);
            DString error;
            if (!s.Lee_WPL_MLR(b, error)) Lanza_Error(1, error.c_str(), linea.c_str());
            if (b.nombre == "TR0000") empezado = true;
            else if (!Empieza_TR(b.nombre) && ++ajenos > Max_WPL_Ajenos)
                Lanza_Error(1, "No TR points received.", linea.c_str());
            if (!empezado) continue;
        }
        auto p = std::make_unique<TPuntVol>(&track);
        int numero = 0;
        DString error;
        if (!s.Lee_Punto_MLR(*p, numero, error)) Lanza_Error(1, error.c_str(), linea.c_str());
        // Number 0 for the second time means the list has wrapped and the track is complete: after
        // points 0 to 41, the next 0 returns with 42 points. This test must precede the sequence
        // check, which would reject that 0.
        if (numero == 0 && track.Num() > 0) return;
        // Each number must equal the count of points already stored, so a lost or repeated
        // sentence stops the download rather than leaving a gap.
        if (numero != track.Num()) Lanza_Error(1, "Error en el número de punto del track", linea.c_str());
        p->Conectado = DString(s.Palabra(5))[7] == 'A' ? 1 : 0;
        track.Anyadir_Punto_Bloqueado(p.release(), false, false);
        Paso(evento);
    }
    Lanza_Cancelado(1);
}

void TProtocolo_MLR_Nmea::Lee_Balizas_WPL(TEventoGPS* evento, TBalizasBase& balizas, TPuertoCom& puerto,
                                          TCancela* cancela)
{
    Fase(evento, Pasos_Descarga);
    while (!Cancelado(cancela)) {
        TComandaNMEA s;
        DString linea;
        Lee(puerto, s, linea, Intentos_Lectura);
        if (s.Nombre != "WPL") continue;
        auto b = std::make_unique<TBaliza>(&balizas);
        DString error;
        if (!s.Lee_WPL_MLR(*b, error)) Lanza_Error(1, error.c_str(), linea.c_str());
        // The first name already in the set marks the end of the cycle, and that repeated waypoint
        // is freed. The set therefore has to be empty at the start, or an old name would end the
        // download early; Recibe_Waypoints clears it for this.
        if (balizas.Busca_Baliza_Nombre(b->nombre.c_str()) >= 0) return;
        balizas.Anyadir_Baliza(b.release(), -1, false);
        Paso(evento);
    }
    Lanza_Cancelado(0);
}

void TProtocolo_MLR_Nmea::Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto,
                                           TCancela* cancela)
{
    balizas.Vacia();
    Lee_Balizas_WPL(evento, balizas, puerto, cancela);
}

void TProtocolo_MLR_Nmea::Envia_Baliza_MLR(TPuertoCom& puerto, const TBaliza& baliza)
{
    TComandaNMEA_Tx s("WPL");
    s.Escribe_WPL_MLR(baliza);
    Envia(puerto, s);
}

void TProtocolo_MLR_Nmea::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto,
                                          TCancela* cancela)
{
    Fase(evento, balizas.Num_Balizas());
    Envia_Balizas_MLR(evento, balizas, puerto, cancela);
}

// Does not open a progress phase: the caller does, since a route counts its RTE sentences in the
// same phase. Empty positions are skipped.
void TProtocolo_MLR_Nmea::Envia_Balizas_MLR(TEventoGPS* evento, const TBalizasBase& balizas, TPuertoCom& puerto,
                                            TCancela* cancela)
{
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++) {
        if (!balizas.Existe_Baliza(i)) continue;
        Envia_Baliza_MLR(puerto, balizas.Retorna_Baliza(i));
        Pausa(Pausa_Waypoint_ms);
        Paso(evento);
        if (Cancelado(cancela)) Lanza_Cancelado(0);
    }
}

void TProtocolo_MLR_Nmea::Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela)
{
    int n = 0;
    for (int i = ruta.Primera_Baliza(); i < ruta.Num_Balizas(); i++) n += ruta.Existe_Baliza(i) ? 1 : 0;
    // Rounds up to whole sentences: 10 waypoints need 9 / 5 + 1 = 2, and 11 need 10 / 5 + 1 = 3.
    // Zero is handled apart, because the formula would give 1.
    const int sentencias = n > 0 ? (n - 1) / Nombres_Por_RTE + 1 : 0;
    Fase(evento, n + sentencias);
    // The waypoints go before the RTE sentences that list them.
    Envia_Balizas_MLR(evento, ruta, puerto, cancela);
    for (int k = 0; k < sentencias; k++) {
        TComandaNMEA_Tx s("RTE");
        s.Escribe_RTE_MLR(ruta, sentencias, k);
        Envia(puerto, s);
        Pausa(Pausa_Waypoint_ms);
        Paso(evento);
    }
}

void TProtocolo_MLR_Nmea::Envia_Puntos_MLR(TEventoGPS* evento, const std::vector<TPuntoCoord>& puntos,
                                           TPuertoCom& puerto, TCancela* cancela)
{
    for (size_t i = 0; i < puntos.size(); i++) {
        TComandaNMEA_Tx s("WPL");
        // Only the first position opens a new line, so each call draws one separate line; an empty
        // vector sends nothing.
        s.Escribe_Punto_MLR(puntos[i], i == 0);
        Envia(puerto, s);
        Pausa(Pausa_Waypoint_ms);
        Paso(evento);
        if (Cancelado(cancela)) Lanza_Cancelado(0);
    }
}

void TProtocolo_MLR_Nmea::Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                       TCancela* cancela)
{
    for (int t = 0; t < tracks.Num(); t++) {
        const TVolGPS& track = tracks.Elem(t);
        Fase(evento, track.Num());
        std::vector<TPuntoCoord> linea;
        for (int i = 0; i < track.Num(); i++) {
            // An unconnected point closes the line gathered so far and begins the next. With five
            // points and the fourth unconnected, points 1 to 3 go as one line and 4 to 5 as
            // another, sent after the loop. The first point is exempt, as there is nothing before
            // it to close.
            if (i > 0 && !track.Punto(i).Conectado) {
                Envia_Puntos_MLR(evento, linea, puerto, cancela);
                linea.clear();
            }
            linea.push_back(track.Punto(i).Posicion);
        }
        Envia_Puntos_MLR(evento, linea, puerto, cancela);
    }
}

void TProtocolo_MLR_Nmea::Envia_Mapa_Vectorial(TEventoGPS* evento, TPuertoCom& puerto, TMapaVectorialBase* mapa,
                                               TCancela* cancela)
{
    Fase(evento, Pasos_Mapa);
    TCjtoPolilineasCoords* lineas = mapa ? mapa->Polilineas() : nullptr;
    if (!lineas) return;
    for (int i = 0; i < lineas->Num_Polilineas(); i++) {
        const TPolilineaCoords& l = lineas->Polilinea(i);
        std::vector<TPuntoCoord> puntos;
        for (int k = 0; k < l.puntos.Num(); k++) puntos.push_back(l.puntos.Elem(k));
        Envia_Puntos_MLR(evento, puntos, puerto, cancela);
    }
}

void TProtocolo_MLR_Nmea::Extras_Puerto(bool& datum, bool& altura_elipsoidal)
{
    datum = true;
    altura_elipsoidal = false;
}

void TProtocolo_MLR_Nmea::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    baudios.Vacia();
    baudios.Anyadir(4800);
    defecto = 4800;
    comentario = "";
    // Besides listing the rate, this switches the count query off, so Num_Puntos_Track returns
    // 8000 until Consulta_Cuenta is set again.
    Consulta_Cuenta = 0;
}

bool TProtocolo_MLR_Nmea::Texto_Ayuda(TPuertoCom*, int codigo, DString& texto)
{
    texto = IdiomaComm.Texto(codigo == 3 || codigo == 16 ? 44 : codigo == 7 ? 36 : 47);
    return true;
}

bool TProtocolo_MLR_Nmea::Aviso_Previo(TPuertoCom*, int codigo, DString& texto)
{
    // Only codes 3 and 16 have a notice, the same text Texto_Ayuda gives them; for others texto is
    // left untouched.
    if (codigo != 3 && codigo != 16) return false;
    texto = IdiomaComm.Texto(44);
    return true;
}

int32_t TProtocolo_MLR_Nmea::Num_Puntos_Track(TPuertoCom* puerto, int32_t track)
{
    if (!Consulta_Cuenta) return Sin_Cuenta;
    if (!puerto) return Sin_Puerto;
    if (track < 1) {
        Escribe_Sentencia(*puerto, Suma_Control_MLR("$PMLR,58,00,"));
        // Other sentences may come before the answer and are skipped; the loop ends with the
        // answer or with an exception.
        for (;;) {
            TComandaNMEA s;
            DString linea;
            Lee(*puerto, s, linea, 1);
            if (s.Id != "PMLR") continue;
            if (DString(s.Palabra(1)) != "NUMTRACKPOINTS") Lanza_Error(1, "Error MLR-76", linea.c_str());
            const int campos = s.Num_Palabras();
            if (campos < 3) Lanza_Error(1, (DString("Error MLR-78 > ") << campos).c_str(), linea.c_str());
            const int32_t n = int32_t(DString(s.Palabra(2)).A_Entero());
            Vuelve_A_NMEA(*puerto);
            return n;
        }
    }
    DString pregunta;
    // Track 7 is asked for as "$PMLR,58,02,0007,", with the checksum added after the comma.
    pregunta.Formatea("$PMLR,58,02,%04d,", int(track));
    Escribe_Sentencia(*puerto, Suma_Control_MLR(pregunta.c_str()));
    TComandaNMEA s;
    DString linea;
    // Unlike the whole-memory query, this one reads a single line and accepts nothing else as the
    // answer; the count is in field 3 here, not 2.
    Lee_Linea(*puerto, linea, true, false, 0);
    DString error;
    if (s.Lee(linea.c_str(), error) && s.Id == "PMLR" && s.Num_Palabras() > 4)
        return int32_t(DString(s.Palabra(3)).A_Entero());
    Lanza_Error(1, "Error MLR-79", linea.c_str());
}
