// zarvo-track edit and live: a track file changed as a whole and saved, and a
// track file fed point by point into a live track log.
//   edit OP IN OUT [ARG...]: OP one of reverse, clean, split-pauses, split-pieces N,
//     subtrack FROM TO (UTC times; prints the subtrack's own name and its points),
//     reduce N, times-from-speed START SPEED, cut INDEX, fill-gaps, trim (the
//     stationary start and end). An OP that makes several tracks writes OUT with
//     -1, -2, ... before its extension and prints "NAME POINTS" for each.
//   live IN OUT --keep K --every N: each point of IN is merged into the last one or
//     inserted by time; every N points and at the end the log is written; prints
//     "memory=M dropped=D". An IGC log replacing an older file keeps it as ".bak".

#include "Runner.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "data/Gpx_documento.h"
#include "Vista_mapa.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Track_vivo.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// With `diferido` the recalculation's last pass and the flight analysis wait until
// something asks for them.
bool Abre_Track(TVolGPS& track, const std::string& nombre, std::string& error, bool diferido = false)
{
    Crea_Config_Global();
    if (!runner::Prepara_Datos_Programa(error)) return false;
    DString e;
    if (!track.Abre_Ex(TStringNomFitx(DString(nombre.c_str())), e, nullptr, diferido ? 2 : 0, nullptr)) {
        error = e.Std();
        return false;
    }
    return true;
}

bool Guarda(TVolGPS& track, const std::string& nombre, std::string& error)
{
    DString e;
    if (track.Guarda_Como(TStringNomFitx(DString(nombre.c_str())), e, nullptr)) return true;
    error = e.Std();
    return false;
}

bool Entero(const std::string& texto, int& v)
{
    double d;
    if (!runner::Lee_Numero(texto, d) || d != std::floor(d) || std::fabs(d) > 2e9) return false;
    v = int(d);
    return true;
}

bool Hora(const std::string& texto, TTempsUTC& t)
{
    return Lee_Tiempo_GPX(texto.c_str(), t);
}

// OUT with "-k" before its extension.
std::string Nombre_Pieza(const std::string& salida, int k)
{
    const size_t punto = salida.find_last_of('.');
    const size_t barra = salida.find_last_of('/');
    const bool con_extension = punto != std::string::npos && (barra == std::string::npos || punto > barra);
    const std::string base = con_extension ? salida.substr(0, punto) : salida;
    return base + "-" + std::to_string(k) + (con_extension ? salida.substr(punto) : "");
}

int Guarda_Piezas(const std::vector<TVolGPS*>& piezas, const std::string& salida)
{
    std::string error;
    for (size_t k = 0; k < piezas.size(); k++) {
        const std::string nombre = Nombre_Pieza(salida, int(k) + 1);
        if (!Guarda(*piezas[k], nombre, error)) return runner::Fail(error);
        std::printf("%s %d\n", nombre.c_str(), piezas[k]->Num());
    }
    return 0;
}

int Guarda_Piezas(VectorP<TVolGPS>& piezas, const std::string& salida)
{
    std::vector<TVolGPS*> v;
    for (int k = 0; k < piezas.Num(); k++) v.push_back(&piezas.Elem(k));
    return Guarda_Piezas(v, salida);
}

int Edita(const runner::Args& args)
{
    const char* uso = "usage: edit OP IN OUT [ARG...]";
    if (args.size() < 3) return runner::Fail(uso);
    const std::string& op = args[0];
    const std::string& salida = args[2];
    const size_t extra = args.size() - 3;
    auto arg = [&](size_t i) { return args[3 + i]; };
    TVolGPS track(nullptr);
    std::string error;
    // A reduction keeps only the wind estimate of the whole track.
    if (!Abre_Track(track, args[1], error, op == "reduce")) return runner::Fail(error);
    int n = 0;
    if (op == "reverse" && extra == 0) {
        track.Invierte();
    } else if (op == "clean" && extra == 0) {
        track.Quita_Puntos_Erroneos();
    } else if (op == "fill-gaps" && extra == 0) {
        track.Interpola_Huecos();
    } else if (op == "split-pauses" && extra == 0) {
        VectorP<TVolGPS> piezas(10, 10, true);
        track.Divide(0, piezas, 0);
        return Guarda_Piezas(piezas, salida);
    } else if (op == "split-pieces" && extra == 1 && Entero(arg(0), n)) {
        VectorP<TVolGPS> piezas(10, 10, true);
        track.Divide(1, piezas, n);
        return Guarda_Piezas(piezas, salida);
    } else if (op == "cut" && extra == 1 && Entero(arg(0), n)) {
        if (n < 0 || n >= track.Num()) return runner::Fail("cut: INDEX outside the track");
        TVolGPS resto(nullptr);
        track.Corta_Track(n, resto);
        return Guarda_Piezas({&track, &resto}, salida);
    } else if (op == "reduce" && extra == 1 && Entero(arg(0), n)) {
        Fuente_Reduccion fuente;
        fuente.Track = &track;
        TReductorPuntosTrack(fuente).Reduce(n);
    } else if (op == "subtrack" && extra == 2) {
        TSeleccionTrack seleccion;
        if (!Hora(arg(0), seleccion.Hora_Inicio) || !Hora(arg(1), seleccion.Hora_Final))
            return runner::Fail("subtrack: FROM and TO are UTC times");
        TVolGPS sub(nullptr);
        track.Crea_Subtrack(sub, seleccion);
        std::printf("%s %d\n", sub.fichero.Nombre().c_str(), sub.Num());
        return Guarda(sub, salida, error) ? 0 : runner::Fail(error);
    } else if (op == "trim" && extra == 0) {
        track.Recorta_Parado(false);
    } else if (op == "times-from-speed" && extra == 2) {
        TTempsUTC inicio;
        double v;
        if (!Hora(arg(0), inicio) || !runner::Lee_Numero(arg(1), v))
            return runner::Fail("times-from-speed: START is a UTC time, SPEED in m/s");
        track.Asigna_Tiempos_Velocidad(inicio, v);
    } else {
        return runner::Fail(std::string(uso) + " (unknown OP or wrong arguments: " + op + ")");
    }
    return Guarda(track, salida, error) ? 0 : runner::Fail(error);
}

int Vivo(const runner::Args& args)
{
    const char* uso = "usage: live IN OUT --keep K --every N";
    int conservar = 0, cada = 0;
    if (args.size() != 6 || args[2] != "--keep" || !Entero(args[3], conservar) || args[4] != "--every" ||
        !Entero(args[5], cada) || conservar < 1 || cada < 1)
        return runner::Fail(uso);
    TVolGPS entrada(nullptr);
    std::string error;
    if (!Abre_Track(entrada, args[0], error)) return runner::Fail(error);
    // The log takes the input's header; its points come one at a time.
    TVolGPS vivo(nullptr);
    entrada.Copia_Tramo(vivo, 0, -1);
    vivo.Puntos.Vacia();
    vivo.fichero = TStringNomFitx(DString(args[1].c_str()));
    vivo.Track_Vivo = 1;
    DString e;
    for (int i = 0; i < entrada.Num(); i++) {
        auto* p = new TPuntVol(&vivo, entrada.Punto(i));
        if (vivo.Funde_Punto_Igual_Hora(*p) || vivo.Anyadir_Punto_Vivo(p, 0) < 0) delete p;
        if ((i + 1) % cada == 0 && !GravateAppendReduciendo(vivo, e, conservar)) return runner::Fail(e.Std());
    }
    if (!GravateAppendReduciendo(vivo, e, conservar)) return runner::Fail(e.Std());
    std::printf("memory=%d dropped=%d\n", vivo.Num(), vivo.Puntos_Descartados);
    return 0;
}

runner::Runner_Command edit_command("edit", "OP IN OUT [ARG...]", Edita);
runner::Runner_Command live_command("live", "IN OUT --keep K --every N", Vivo);

} // namespace
