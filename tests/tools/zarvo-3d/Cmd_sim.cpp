// zarvo-3d sim CONTROLS [--wind DIR,SPEED] [--step S] [--set S/K=V] OUT.gpx: flies
// the simulator by a control file and records its track into OUT.gpx. Lines of the
// file, T in seconds from the start:
//   T start LON LAT ALT HEADING SPEED   (heading in compass degrees, speed m/s)
//   T key left|right|up|down            (heading ±10 degrees, altitude ±10 m)
//   T axis N VALUE                      (control input type N with its value)
//   T stop
// The simulator steps every S seconds (default 0.1) between the lines; after each
// line it prints "T pos LON LAT ALT HEADING SPEED RADIUS BANK" (degrees, metres),
// at the end "points N". --wind DIR,SPEED: the drift towards compass DIR in m/s.

#include "Entorno_3d.h"
#include "base/Nom_fitx.h"
#include "tracks/Vol_gps.h"
#include "view3d/Simulador.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

constexpr double Grado = std::numbers::pi / 180;

// Compass degrees to the simulator's angle (from east towards north) and back.
double A_Angulo(double brujula) { return (90 - brujula) * Grado; }
double A_Brujula(double angulo) { return std::fmod(720 + 90 - angulo / Grado, 360.0); }

TTempsUTC Hora_En(double segundos)
{
    TTempsUTC t;
    t.Desde_Segundos_1970(1.7e9 + segundos);
    return t;
}

void Imprime(double t, const TSimulador& s)
{
    double lon = 0, lat = 0;
    s.Grados(lon, lat);
    std::printf("%.3f pos %.8f %.8f %.3f %.4f %.4f %.4f %.4f\n", t, lon, lat, s.altitud, A_Brujula(s.rumbo),
                s.velocidad, s.radio_giro, s.alabeo / Grado);
}

bool Lee_Par(const std::string& t, double& a, double& b)
{
    const size_t coma = t.find(',');
    return coma != std::string::npos && runner::Lee_Numero(t.substr(0, coma), a) &&
           runner::Lee_Numero(t.substr(coma + 1), b);
}

int Sim(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, viento, paso_texto;
    if (!runner::Saca_Opcion(args, "--wind", viento, error) || !runner::Saca_Opcion(args, "--step", paso_texto, error))
        return runner::Fail(error);
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.size() < 2) return runner::Fail("usage: sim CONTROLS [--wind DIR,SPEED] [--step S] [FILE...] OUT.gpx");
    double dir = 0, fuerza = 0, paso = 0.1;
    if (!viento.empty() && !Lee_Par(viento, dir, fuerza)) return runner::Fail("--wind needs DIR,SPEED");
    if (!paso_texto.empty() && (!runner::Lee_Numero(paso_texto, paso) || paso <= 0)) return runner::Fail("--step needs S > 0");
    std::ifstream f(args.front());
    if (!f) return runner::Fail("cannot open " + args.front());
    TSimulador s;
    TVolGPS track(nullptr);
    bool iniciado = false;
    double ahora = 0;
    std::string linea;
    int numero = 0;
    while (std::getline(f, linea)) {
        ++numero;
        std::istringstream in(linea);
        double t = 0;
        std::string orden;
        if (!(in >> t >> orden)) continue;
        if (iniciado)
            for (; ahora + paso <= t + 1e-9; ahora += paso) s.Avanza(Hora_En(ahora + paso));
        ahora = std::max(ahora, t);
        if (orden == "start") {
            double lon = 0, lat = 0, alt = 0, rumbo = 0, v = 0;
            if (!(in >> lon >> lat >> alt >> rumbo >> v)) return runner::Fail("line " + std::to_string(numero) + ": start");
            s.Inicia(Hora_En(t), TPuntoCoord(float(lon), float(lat)), alt, A_Angulo(rumbo));
            s.velocidad = v;
            s.velocidad_viento = fuerza;
            s.direccion_viento = A_Angulo(dir);
            s.track = &track;
            s.graba = true;
            s.Avanza(Hora_En(t));
            iniciado = true;
        } else if (!iniciado) {
            return runner::Fail("line " + std::to_string(numero) + ": no start yet");
        } else if (orden == "key") {
            std::string k;
            in >> k;
            if (k == "left") s.rumbo += 10 * Grado;
            else if (k == "right") s.rumbo -= 10 * Grado;
            else if (k == "up") s.altitud += 10;
            else if (k == "down") s.altitud -= 10;
            else return runner::Fail("line " + std::to_string(numero) + ": unknown key " + k);
        } else if (orden == "axis") {
            int n = 0;
            double v = 0;
            if (!(in >> n >> v)) return runner::Fail("line " + std::to_string(numero) + ": axis");
            s.Aplica_Control(n, v);
        } else if (orden == "stop") {
            Imprime(t, s);
            break;
        } else {
            return runner::Fail("line " + std::to_string(numero) + ": unknown " + orden);
        }
        Imprime(t, s);
    }
    std::printf("points %d\n", track.Num());
    DString e;
    if (!track.Guarda_Como(TStringNomFitx(DString(args.back().c_str())), e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

runner::Runner_Command sim("sim", "CONTROLS [--wind DIR,SPEED] [--step S] [--set S/K=V] OUT.gpx", Sim);

} // namespace
