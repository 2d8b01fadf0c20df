#pragma once
// What the line protocols of devices share: pauses, the cancel test, progress
// messages to the wait dialog and reading one received line as a sentence.

#include "devices/Protocolo_terminal.h"

#include <initializer_list>

class TComandaNMEA;

namespace protocolos {

// The error text of a line the device hung up.
extern const char* const Texto_Puerto_Cerrado;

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
} // namespace protocolos
