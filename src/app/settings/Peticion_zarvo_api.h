#pragma once
// The requests of the automation socket: one message, "letter|payload\n", per
// connection. The handshake and the fleet queries are answered here; every other
// request is relayed to the main window as window message 17698 and answered as soon
// as it is posted, before it has run.

#include "base/Dstring.h"

#include <cstddef>
#include <vector>

// The window message of the relayed requests, and the longest request read.
constexpr unsigned Mensaje_API = 17698;
constexpr size_t Tam_Max_Peticion_API = 1000;

// First parameter of message 17698: what the main window is asked to do.
enum TCodigoAPI : int {
    API_Moving_Map = 2,
    API_NMEA = 3,
    API_Abre_Ficheros = 6,
    API_Borra_Movil = 7,
    API_Comanda = 8,
    API_Exporta_Vista = 9,
    API_Tamanyo_Mapa = 10,
    API_Centra_Waypoint = 11,
    API_Nuevo_Waypoint = 12,
    API_Borra_Waypoint = 13,
    API_Centra_Coordenada = 14,
    API_Mueve_Waypoint = 16,
    API_Ir_A = 17,
    API_Muestra = 18,
    API_Minimiza = 19,
};
// True when the second parameter of the code is a heap DString that the receiver
// deletes; otherwise it is a number (codes 8 and 10) or 0.
bool Codigo_API_Lleva_Texto(int codigo);

// One moving object as the fleet query reports it.
struct TMovilAPI {
    double longitud = 0, latitud = 0, altitud = 0;
    DString nombre, texto;
};

// The fleet query of the document ("2": the number of mobiles; "3," and an index:
// that mobile), installed by the real-time subsystem; it runs on the server thread.
// Without one the fleet has no mobiles.
using TConsultaFlotaAPI = void (*)(void* documento, const char* peticion, DString& respuesta);
void Instala_Consulta_Flota_API(TConsultaFlotaAPI consulta);
// The answer of a fleet query over a list of mobiles: the count, or longitude,
// latitude (8 decimals), altitude (1 decimal), name and text separated by ",".
void Responde_Consulta_Flota(const char* peticion, const std::vector<TMovilAPI>& moviles, DString& respuesta);

// The script request ("X|" and a script text): runs the script in the program and
// answers its output, installed by the script forms; it is called on the server
// thread and waits for the run. Without one the request is not available.
using TScriptAPI = void (*)(void* ventana, const char* script, DString& respuesta);
void Instala_Script_API(TScriptAPI script);

// Serves one message of n bytes; truncado: the message was longer than
// Tam_Max_Peticion_API. Relays are posted to the registered window of ventana.
// Returns false when the request gets no reply (the connection is closed silently).
bool Atiende_Peticion_API(const char* mensaje, size_t n, bool truncado, void* ventana, void* documento,
                          DString& respuesta);
