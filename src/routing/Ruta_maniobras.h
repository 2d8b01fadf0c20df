#pragma once
// A found path made into the route the user follows: one waypoint per network node,
// named start and end waypoints with straight off-road legs where the positions lie
// away from the network, each leg's road geometry and name, and a manoeuvre code in
// every waypoint's symbol number. Manoeuvres are computed in batches; waypoints that
// need no instruction are removed, roundabout entries get their exit number and
// junctions of short connector links count as one node.

#include <cstdint>

class TPolilineaCoords;
class TPuntoCoord;
class TRedMapa;
class TRuta;
struct TDadesCamiCurt;

// Manoeuvre codes the builder writes.
enum : int32_t {
    Maniobra_Ninguna = 0,
    Maniobra_Por_Calcular = 1,
    Maniobra_Inicio = 401,
    Maniobra_Llegada = 402,
    Maniobra_Rotonda_Sin_Salida = 403,
    Maniobra_Entra_Rotonda = 501,
    Maniobra_Pasa_Salida = 502,
    Maniobra_Sale_Rotonda = 504,
    Maniobra_Inicio_Fuera = 801,
    Maniobra_Llegada_Fuera = 802,
    Maniobra_Entra_Conector = 1600,
    Maniobra_Sale_Conector = 1601,
    Maniobra_En_Conector = 1602,
};

// The request's route from its on-road route; mode 2 makes plain waypoints only.
void Construye_Ruta(TRedMapa& red, TDadesCamiCurt& datos, int modo);
// The next manoeuvre batch of a followed route as the moving map asks for it: when
// the waypoint being approached is within 5 of the last computed one, the
// manoeuvres up to 10 past it (at most the last waypoint). True when a batch ran.
bool Calcula_Lote_Maniobras(TRuta& ruta, int aproximada);
// The route "Start" to "End", with the leg's geometry when given (taken).
void Ruta_Directa(TRuta& ruta, const TPuntoCoord& inicio, const TPuntoCoord& fin, TPolilineaCoords* geometria);
// The waypoints of the request's on-road route.
void Crea_Balizas(TRedMapa& red, TDadesCamiCurt& datos);
// Legs and manoeuvres of the waypoints up to `ultima`, raised so that a batch does
// not end inside a roundabout or connector chain and lowered by removed waypoints.
void Calcula_Maniobras(TRedMapa& red, TRuta& ruta, int& ultima);
// The code at node a reached from p and left toward n (p or n -1 for none).
int32_t Codigo_Maniobra(TRedMapa& red, int32_t a, int32_t p, int32_t n, bool llega_rotonda, bool sale_rotonda,
                        bool llega_conector, bool sale_conector);
void Resuelve_Conectores(TRedMapa& red, TRuta& ruta, int primera, int ultima);
void Numera_Rotondas(TRuta& ruta, int primera, int ultima);
// Deletes the waypoints between the ends that give no instruction, their legs joined
// to the previous leg and their on-road points merged; `ultima` goes down with them.
void Quita_Balizas_Sin_Maniobra(TRuta& ruta, int primera, int& ultima);
void Asigna_Simbolos_Voz(TRuta& ruta, int primera, int ultima);
// Leg i as the straight segment from waypoint i to waypoint j.
void Tramo_Recto(TRuta& ruta, int i, int j);
