#pragma once
// What the line protocols of devices share: pauses, the cancel test, progress
// messages to the wait dialog and reading one received line as a sentence.

#include "devices/Protocolo_terminal.h"

#include <initializer_list>
#include <string>
#include <string_view>

class TComandaNMEA;
class TPuntVol;
class TVolGPS;

namespace protocolos {

void Pausa(int32_t ms);
bool Cancelado(const TCancela* cancela);
// Line 8 of "Comunicaciones", thrown as a protocol error.
[[noreturn]] void Lanza_Cancelado(uint8_t reintentar);
void Fase(TEventoGPS* evento, int pasos);
// One step further (posicion -1) or to the position, repainting.
void Paso(TEventoGPS* evento, int posicion = -1);
void Estado(TEventoGPS* evento, const char* texto);
// A device that keeps sending sentences other than the answer to an identification
// request is no device of the protocol: an identification gives up after this many,
// unless it is the patient one of a reader that waits for a device.
constexpr int Max_Ajenas_Identificacion = 20;
// Throws line 1 of "Comunicaciones" without the retry flag after the sentence that
// makes too many others.
void Cuenta_Ajena_Identificacion(int& ajenas, bool paciente, const DString& linea);
// Parses the line; a malformed one throws the reader's text with the retry flag.
void Lee_Comanda(TComandaNMEA& s, const DString& linea);
// The sentence composed with its checksum and written to the port.
void Envia(TPuertoCom& puerto, const TComandaNMEA& s);
// An operation the device does not have: "NOP", no retry.
[[noreturn]] void Lanza_Nop();
// The rates a protocol offers, the default and no comment.
void Pon_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario, std::initializer_list<int32_t> lista,
                 int32_t por_defecto);
// Up to n bytes within the time budget; a failing read throws.
std::string Lee_Bytes(TPuertoCom& puerto, int32_t ms, int n);

// Whether the text holds bytes that no device text has and line noise brings:
// control bytes, DEL and the C1 codes, 0xFF (a run of which also leaves a
// sentence's exclusive-or checksum as it was).
bool Bytes_De_Ruido(std::string_view texto);
// A transfer that brought a record it cannot use is a damaged one: a retriable
// error "Damaged transfer, record N: REASON" with the record's bytes as detail.
[[noreturn]] void Lanza_Danyado(int registro, const std::string& razon, const std::string& detalle = {});
// What a protocol's points carry, for Comprueba_Punto.
enum : int { Punto_Posicion = 1, Punto_Hora = 2 };
// The checks every point of a flight download passes before it joins the track:
// a position on the globe and a time between 1990 and a day after the computer's
// clock (when the point carries them, `datos`) that does not go back within a
// segment, altitudes a flight can have (-1000 to 20000 m). Damage names record
// N + 1 of a track of N points.
void Comprueba_Punto(const TVolGPS& track, const TPuntVol& p, int datos, const std::string& detalle = {});
} // namespace protocolos
