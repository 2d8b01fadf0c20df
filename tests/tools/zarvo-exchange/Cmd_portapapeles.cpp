// zarvo-exchange clip-copy FILE [--hold S]: places the first element of FILE on the
// system clipboard and prints the bits placed ("bits N file text own gpx data"); it
// then serves the clipboard until another program takes it or S seconds (30) pass.
// zarvo-exchange clip-paste: "element TYPE NAME COUNT new=0|1" for the pasted
// element and "file NAME" per listed file.
#include "Datos_runner.h"
#include "Entorno_ajustes.h"
#include "Runner.h"

#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "exchange/forms/Clipboard_zarvo.h"
#include "tracks/Vol_gps.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

int Argc = 1;
char Nombre_Programa[] = "zarvo-exchange";
char* Argv[] = {Nombre_Programa, nullptr};

int Cuenta(TElementoGPS& e)
{
    if (auto* b = dynamic_cast<TBalizasBase*>(&e)) return b->Num_Balizas();
    if (auto* v = dynamic_cast<TVolGPS*>(&e)) return v->Puntos.Num();
    return 0;
}

const char* Tipo(TElementoGPS& e)
{
    switch (e.Tipo()) {
    case Tipo_Track: return "track";
    case Tipo_Ruta: return "route";
    case Tipo_Baliza: return "wpt";
    default: return "wpts";
    }
}

int Copia(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, espera;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--hold", espera, error))
        return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: clip-copy FILE [--hold S]");
    QApplication app(Argc, Argv);
    VectorP<TElementoGPS> elementos(10, 10, true);
    if (!runner::Lee_Elementos(args[0], elementos, error)) return runner::Fail(error);
    TClipboardZarvo clipboard;
    const int bits = clipboard.Copia_Elemento(elementos[0], nullptr);
    std::printf("bits %d%s%s%s%s%s\n", bits, bits & Portapapeles_Fichero ? " file" : "",
                bits & Portapapeles_Texto ? " text" : "", bits & Portapapeles_Propio ? " own" : "",
                bits & Portapapeles_GPX ? " gpx" : "", bits & Portapapeles_Datos ? " data" : "");
    std::fflush(stdout);
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, &app, &QApplication::quit);
    QTimer::singleShot((espera.empty() ? 30 : std::atoi(espera.c_str())) * 1000, &app, &QApplication::quit);
    app.exec();
    return 0;
}

int Pega(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail("usage: clip-paste");
    QApplication app(Argc, Argv);
    TClipboardZarvo clipboard;
    std::unique_ptr<TElementoGPS> e;
    std::vector<TStringNomFitx> ficheros;
    clipboard.Pega_Elemento(e, ficheros);
    if (e)
        std::printf("element %s %s %d new=%d\n", Tipo(*e), e->fichero.Nombre().c_str(), Cuenta(*e),
                    e->Tiene_Flag(Flag_Nuevo) ? 1 : 0);
    for (const TStringNomFitx& f : ficheros) std::printf("file %s\n", f.c_str());
    return 0;
}

runner::Runner_Command copia("clip-copy", "FILE [--hold S]", Copia);
runner::Runner_Command pega("clip-paste", "", Pega);

} // namespace
