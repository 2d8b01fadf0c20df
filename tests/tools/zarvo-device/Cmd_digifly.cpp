// zarvo-device digifly-image FILE [--separate] [--save OUT]: the flights of a
// Digifly memory image as the program writes it ("graviter.dat": "y", the end
// address, the image and its trailer), one line a flight: flight N points N start
// UTC; with --save each flight's track is written as OUT, OUT_1, ...
// zarvo-device panel [--factory] OPTIONS: the control panel read ("param NAME =
// VALUE" a row) and, with --factory, every row's factory value written back.
#include "Entorno_ajustes.h"
#include "Entorno_dispositivo.h"
#include "Runner.h"

#include "devices/Error_pr.h"
#include "devices/Protocolos.h"
#include "devices/protocols/Panel_graviter.h"
#include "devices/protocols/Protocolo_graviter.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Takes the flag out of the arguments; whether it was there.
bool Saca_Flag(runner::Args& args, const char* flag)
{
    const auto f = std::find(args.begin(), args.end(), std::string(flag));
    if (f == args.end()) return false;
    args.erase(f);
    return true;
}

int Digifly_Image(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, guardar;
    const bool separados = Saca_Flag(args, "--separate");
    if (!runner::Saca_Opcion(args, "--save", guardar, error) ||
        !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: digifly-image FILE [--separate] [--save OUT]");
    std::ifstream f(args[0], std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!f.good() && !f.eof()) return runner::Fail("cannot read " + args[0]);
    if (b.size() < 4 || b[0] != 'y') return runner::Fail("not a Digifly memory image: " + args[0]);
    const uint32_t fin = uint32_t(uint8_t(b[1])) << 16 | uint32_t(uint8_t(b[2])) << 8 | uint8_t(b[3]);
    VectorP<TVolGPS> tracks(4, 4, true);
    try {
        TProtocoloGraviter::Lee_Imagen(fin, b.substr(4), tracks, separados, nullptr, nullptr);
    } catch (const TErrorPr& e) {
        return runner::Fail((e.Mensaje + " " + e.Detalle).Std());
    }
    for (int i = 0; i < tracks.Num(); i++) {
        TVolGPS& t = tracks.Elem(i);
        DString inicio;
        if (t.Num() > 0) t.Punto(0).Hora.Fecha_Hora_A_Texto(inicio);
        std::printf("flight %d points %d start %s\n", i + 1, t.Num(), inicio.c_str());
        DString e;
        if (!guardar.empty() && !t.Guarda_Como(device_runner::Nombre_Enesimo(guardar, i), e, nullptr))
            return runner::Fail(e.Std());
    }
    return 0;
}

bool fabrica = false, leido = false;

// The panel "dialog" of the run: prints the rows and answers OK with the factory
// values when asked.
bool Editor_Runner(TDatosPanelGraviter& datos)
{
    leido = true;
    for (int i = 0; i < datos.Num(); i++)
        std::printf("param %s = %d\n", datos.Elem(i).Nombre.c_str(), datos.Elem(i).Valor);
    if (fabrica)
        for (int i = 0; i < datos.Num(); i++) datos.Elem(i).Valor = datos.Elem(i).Defecto;
    return fabrica;
}

int Panel(const runner::Args& dados)
{
    runner::Args args = dados;
    fabrica = Saca_Flag(args, "--factory");
    device_runner::TOpciones o;
    std::string error;
    if (!device_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail("usage: panel [--factory] OPTIONS");
    Instala_Editor_Panel_Graviter(Editor_Runner);
    Protocolos().Panel_Control();
    if (!leido) return device_runner::Falla_Operacion();
    return 0;
}

runner::Runner_Command c2("panel", "[--factory] OPTIONS  (param NAME = VALUE a row)", Panel);

runner::Runner_Command c("digifly-image", "FILE [--separate] [--save OUT]  (flight N points N start UTC)",
                         Digifly_Image);

} // namespace
