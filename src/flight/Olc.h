#pragma once
// TDatosOLC: the contest claim of one flight: the pilot and glider data the online
// contest asks for, the contest rule and route kind, the claim route with the track
// point of each waypoint, the distances and points of the last scoring and the
// reason when the route does not qualify; its claim string and claim file; and the
// lists of claim servers and regions.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "flight/Calculos_rutas_tracks.h"
#include "tracks/Servicio_concurso.h"

#include <memory>
#include <string>
#include <vector>

class TElementoGPS;
class TMonitorProc;
class TRuta;
class TVolGPS;

// Contest rules.
enum : int { Regla_Olc_Parapente = 0, Regla_Olc_Veleros = 1, Regla_Cfd = 2, Num_Reglas_Concurso = 3 };

// The name of a route kind in the language file.
const char* Nombre_Tipo_Ruta_OLC(int tipo);
// The rule as the user picks it.
const char* Nombre_Regla_Concurso(int regla);
// "hh:mm:ss", "00:00:00" when unset.
DString Hora_Olc(const TTemps& t);
// Every byte but the unreserved ones (ASCII letters, digits, "-", ".", "_", "~")
// as "%XX".
void Codifica_URL(DString& texto);

// The indices of the track points a route's waypoints lie on, in flight order:
// true when every waypoint is a point of the flight (a claim made from it), false
// for a route the flight does not pass point by point (a task declared before it).
bool Indices_Ruta_En_Track(const TVolGPS& track, const TRuta& ruta, int* indices);

class TDatosOLC {
public:
    // Binds the claim to a track and a route and fills the pilot and flight data;
    // the data fields come from `fuente` (the track when null). A stored claim of
    // the flight becomes the claim route, scored as the kind of its waypoints that
    // scores most; a declared task stays the declared task and is not scored.
    void Inicializa(TVolGPS* track, TRuta* ruta, TElementoGPS* fuente);
    // The claim route holds the flight's stored claim (Inicializa found one).
    bool Tiene_Claim_Guardado() const;
    // Searches and scores one route kind; without a route found it scores 0. Given
    // the points of another kind (`mas` above 0), it finds only a route that can
    // score more: one that cannot is left unfound, as it would lose to that kind.
    // A preparation of the track spares making it again.
    void Optimiza(int tipo, TMonitorProc* monitor, double mas = -1, const TPreparacionRutas* preparada = nullptr);
    // Sets the rule and picks the route kind of the most points under it, the lower
    // kind code among equal points.
    void Optimiza_Automatico(int regla, TMonitorProc* monitor);
    void Calcula_Puntuacion();
    // The description for the user; false when the route does not qualify.
    bool Texto_Descripcion(DString& texto) const;
    void Guarda_En_Track(TVolGPS& track) const;
    static int Codigo_Clase(const char* nombre);
    DString Texto_Monitor() const;
    // What closes a course under the claim's rule.
    TCierreRuta Cierre_Regla() const;
    // Metres from route waypoint i to j along the route, in the claim's metric.
    double Distancia_Balizas(int i, int j) const;

    // Claim string, encoded.
    bool Compone_String_OLC(DString& texto) const;
    void Anyade_Coordenadas(int baliza, DString& texto) const;
    // The claim file: the claim string, then the flight as IGC.
    bool Obten_String_OLC(const TStringNomFitx& nombre, DString& error) const;
    // The waypoints of a claim file into the claim route.
    bool Lee_Fichero_OLC(const TStringNomFitx& nombre, DString& error);

    DString Nombre, Apellido;
    TTemps Fecha_Nacimiento;
    DString Tipo_Ala;
    int Dia_Vuelo = 0;
    DString Id_Competicion;
    int Indice = 0;
    int Planeador_Puro = 0;
    DString Clase;
    TStringNomFitx Fichero_IGC;
    TTempsUTC Hora_Despegue, Hora_Inicio, Hora_Fin, Hora_Aterrizaje;
    DString Despegue;
    DString Region;
    int Tipo_Ruta = 0;
    int Regla = Regla_Olc_Parapente;
    int Indices[Max_Indices_Ruta] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    TRuta* Ruta = nullptr;   // not owned
    TVolGPS* Track = nullptr; // not owned
    // The track's stored route when the flight did not fly it point by point: the
    // task declared in its file, shown as such (not owned).
    const TRuta* Tarea_Declarada = nullptr;
    DString Texto_Nula;
    double Distancia_Libre = 0;
    double Distancia_Puntuada = 0;
    double Puntos = 0;
    double Distancia_Recorrido = 0;
    double Distancia_Cierre = 0;
    double Ratio_Cierre = 0;
    std::vector<double> Tramos;
    bool No_Cerrado = false;
    // Every distance of the search and scoring on the ellipsoid (for comparisons).
    bool Elipsoide = false;

private:
    // A line naming the declared task and its length, when the flight has one.
    void Anyade_Tarea_Declarada(DString& texto) const;
};

// The flight's claim as the optimisation frame first shows it: its stored claim,
// else the kind of most points under the online contest of hang gliders and
// paragliders. The logbook and the track's fields keep the same claim.
void Claim_Del_Vuelo(TVolGPS& track, TRuta& ruta, TDatosOLC& claim, TMonitorProc* monitor);
// The claim's kind, rule, scored distance and points.
TClaimVuelo Resumen_Claim(const TDatosOLC& claim);
// The summary of Claim_Del_Vuelo; false under 2 points.
bool Puntua_Claim_Vuelo(TVolGPS& track, TClaimVuelo& resumen);
// Makes Puntua_Claim_Vuelo the tracks' contest scorer (Servicio_concurso.h).
void Instala_Claim_Vuelos();

// The waypoints of a claim file into a route (the route reader's "OLC" files).
bool Lee_Ruta_OLC(TRuta& ruta, const TStringNomFitx& nombre, DString& error);

// The class names of a rule's table, without their code prefix.
std::vector<DString> Nombres_Clases(int regla);

struct TServidorOLC {
    DString Nombre, Direccion;
    int Flag = 0;
};

// The claim servers for a contest rule: the built-in one of rule 0, else the lines
// of "olcservers.dat".
class TListaServidoresOLC : public std::vector<TServidorOLC> {
public:
    // `fichero` stands for "olcservers.dat" of the program folder (tests name others).
    void Carga(const TDatosOLC& claim, const char* fichero = nullptr);
};

// The entries "CODE - name" of a regions file; false when it does not open.
bool Lee_Regiones_OLC(const TStringNomFitx& fichero, std::vector<DString>& regiones);
