// zarvo-net track-poll --host H:P --user U [--polls N] [--connects N] [--channel C]:
// the tracking server as the real-time thread polls it: "login SID" per connect,
// then per poll "rec MOBILE LON LAT UTC EVENT" (UTC in seconds since 2000, "-" for
// no event) and "poll N RECORDS", or "error TEXT".
// zarvo-net track-send --mlp H:P POINTS.csv [--id N] [--web --host H:P]: positions
// "MOBILE,LON,LAT,UTC" per line; without --id relayed as the tracking protocol does
// ("frame ID RECORDS" per message), with --id queued to the sending worker.
// zarvo-net day-tracks --host H:P [--entry K OUT.gpx]: "entry K DATE MOBILE" lines,
// with --entry that day's flights written as GPX ("flight PILOT POINTS").
// zarvo-net mlp TYPE ID [KIND:]LON,LAT,ALT,UTC[,EXTRA]...: "hex BYTES" and, for
// types 2 and 8, "text T"; or "error TEXT".
// zarvo-net friends --host H:P [--web H:P] [--mlp H:P] [--name USER] login|add NICK|remove NICK|list|check.
// zarvo-net upload-index FILE [--all] [--lang N]: "node DEPTH TITLE NAME", "news TEXT".
// zarvo-net upload FLIGHT --save OUT.igc --ftp H:P --user U --password P --notify H:P
// [--email E] [--cancel-after S] [--tls-required]: the flight saved as the upload
// dialog saves it, then uploaded: "remote NAME", "plain link" when the server
// offered no TLS, "notified" or "error TEXT".
#include "Entorno_ajustes.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "base/Monitor_proc.h"
#include "net/Index_trazium.h"
#include "net/Parser_mlp2.h"
#include "net/Protocolo_dud.h"
#include "net/Thread_envio_puntos_mlp.h"
#include "net/Trazium.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Takes out the first match only, so the flag is not counted among the file names and commands
// later; a second copy of it stays in args.
bool Bandera(runner::Args& args, const char* nombre)
{
    for (auto i = args.begin(); i != args.end(); ++i)
        if (*i == nombre) {
            args.erase(i);
            return true;
        }
    return false;
}

// Takes the named options; false with the error.
bool Opciones(runner::Args& args, std::initializer_list<std::pair<const char*, std::string*>> opciones,
              std::string& error)
{
    // Stops at the first option that cannot be taken. The callers write their hosts into ConfigGPS
    // only after this returns, on top of the settings prepared here.
    for (const auto& o : opciones)
        if (!runner::Saca_Opcion(args, o.first, *o.second, error)) return false;
    return runner::Prepara_Ajustes(args, error);
}

// An option that was not given is an empty string and takes the default. Text that is not a number
// gives 0 through atoi, so "--polls x" makes no poll at all.
int Entero(const std::string& t, int defecto)
{
    return t.empty() ? defecto : std::atoi(t.c_str());
}

// Reports a failure of the operation itself as a line of the output and gives exit code 1, so a
// caller can return it directly; wrong arguments go through runner::Fail instead.
int Error(const DString& e)
{
    std::printf("error %s\n", e.c_str());
    return 1;
}

// One protocol object serves the logins and then the polls: "--connects 3 --polls 2" logs in three
// times in a row before the first of two polls.
int Track_Poll(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string host, user, polls, connects, canal, error;
    if (!Opciones(args, {{"--host", &host}, {"--user", &user}, {"--polls", &polls}, {"--connects", &connects},
                         {"--channel", &canal}},
                  error))
        return runner::Fail(error);
    if (host.empty() || !args.empty()) return runner::Fail("usage: track-poll --host H:P --user U [--polls N]");
    ConfigGPS->GPRS_Web_Host = host.c_str();
    ConfigGPS->GPRS_User_Name = user.c_str();
    TProtocolo_DUD_Broadcast broadcast;
    TProtocolo_DUD plano;
    // Both objects are built and the reference picks one: giving a channel selects the broadcast
    // protocol, whose channel is set before the first connect.
    TProtocolo_DUD& p = canal.empty() ? plano : broadcast;
    if (!canal.empty()) broadcast.Pon_Canal(canal.c_str());
    p.Pausa_ms = 50;
    for (int i = 0; i < Entero(connects, 1); i++) {
        DString e;
        if (!p.Conecta(e)) return Error(e);
        std::printf("login %s\n", p.Sesion().c_str());
    }
    TPuertoCom puerto;
    TMonitorProc monitor;
    for (int n = 0; n < Entero(polls, 1); n++) {
        // New for each poll, so the count printed below is that poll's records and not a running
        // total.
        TVecDatosGPSActual datos;
        TErrorPr e;
        if (!p.Pregunta_Datos_Actual(datos, puerto, &monitor, false, e, nullptr)) return Error(e.Mensaje);
        for (int i = 0; i < datos.Num(); i++) {
            const TDatosGPSActual& r = datos.Elem(i);
            const DString& evento = r.Textos[Texto_Evento_DUD];
            // 946684800 is the Unix time of 2000-01-01 00:00 UTC, so a record at 946684860 prints
            // 60. An empty id or event prints as "-" to keep the number of fields.
            std::printf("rec %s %.6f %.6f %lld %s\n", r.Id.Es_Vacia() ? "-" : r.Id.c_str(), double(r.Coord.longitud),
                        double(r.Coord.latitud), static_cast<long long>(r.Hora.A_Segundos_1970()) - 946684800LL,
                        evento.Es_Vacia() ? "-" : evento.c_str());
        }
        std::printf("poll %d %d\n", n + 1, datos.Num());
        // Without the flush a reader at the other end of a pipe would get the polls in blocks, not
        // as each one ends.
        std::fflush(stdout);
    }
    return 0;
}

// One bad line rejects the whole file: fewer than four fields, a blank line included, returns
// false. A file that cannot be opened or has no lines gives no points and is also false. Fields
// after the fourth are ignored.
bool Lee_Puntos(const std::string& fichero, std::vector<TDatosGPSActual>& puntos)
{
    std::ifstream in(fichero);
    std::string linea;
    while (std::getline(in, linea)) {
        std::istringstream l(linea);
        std::string movil, lon, lat, utc;
        if (!std::getline(l, movil, ',') || !std::getline(l, lon, ',') || !std::getline(l, lat, ',') ||
            !std::getline(l, utc, ','))
            return false;
        TDatosGPSActual r;
        r.Id = movil.c_str();
        r.Coord = TPuntoCoord(float(std::atof(lon.c_str())), float(std::atof(lat.c_str())));
        // The file counts seconds from 2000 and the time type from 1970, so a UTC of 60 is stored
        // as 946684860.
        r.Hora.Desde_Segundos_1970(std::atof(utc.c_str()) + 946684800.0);
        puntos.push_back(r);
    }
    return !puntos.empty();
}

// The same points can leave in two ways. Without an id each keeps the mobile read from the file
// and is relayed in this thread; with one they all go out under that id through the worker, and
// the mobiles of the file are not used.
int Track_Send(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string host, mlp, id, espera, error;
    const bool web = Bandera(args, "--web");
    if (!Opciones(args, {{"--host", &host}, {"--mlp", &mlp}, {"--id", &id}, {"--timeout-ms", &espera}}, error))
        return runner::Fail(error);
    std::vector<TDatosGPSActual> puntos;
    if (args.size() != 1 || !Lee_Puntos(args[0], puntos)) return runner::Fail("usage: track-send --mlp H:P POINTS.csv");
    ConfigGPS->GPRS_Sending_Host = mlp.c_str();
    ConfigGPS->GPRS_Web_Host = host.c_str();
    ConfigGPS->GPRS_Envia_por_web = web ? 1 : 0;
    if (id.empty()) {
        TProtocolo_DUD p;
        // The points are handed over through a free function and not through p, so all of them
        // have to be added before Releva is called.
        for (const TDatosGPSActual& r : puntos) Anyade_Relevo_DUD(r);
        try {
            for (const auto& [ident, n] : p.Releva()) std::printf("frame %u %d\n", ident, n);
        } catch (const TErrorPr& e) {
            return Error(e.Mensaje);
        }
        // Reached only when the relay did not throw; the count is asked of the class, not of p.
        std::printf("failures %d\n", TProtocolo_DUD::Fallos_Relevo());
        return 0;
    }
    // The id reaches the worker through the user name setting, not as an argument of Envia, so it
    // is set before the worker is built.
    ConfigGPS->GPRS_User_Name = id.c_str();
    TEnvioPuntosMLP hilo;
    hilo.Espera_ms = Entero(espera, 10000);
    std::vector<TRegistroMLP> registros(puntos.size());
    for (size_t i = 0; i < puntos.size(); i++) {
        // The reverse of the shift made in Lee_Puntos: 946684860 goes back to 60. Only time and
        // position are filled in; the other fields stay as a new record has them.
        registros[i].Hora = uint32_t(puntos[i].Hora.A_Segundos_1970() - 946684800.0);
        registros[i].Longitud = Grados_a_MLP(puntos[i].Coord.longitud);
        registros[i].Latitud = Grados_a_MLP(puntos[i].Coord.latitud);
    }
    const int n = int(registros.size());
    hilo.Envia(registros.data(), n);
    // The worker reports Ok or Err when its send has ended.
    for (int i = 0; i < 6000; i++) {
        // At most 6000 looks 10 ms apart, about a minute; any other text counts as still sending.
        const DString estado = hilo.Texto_Detalle();
        if (estado == "Ok" || estado == "Err") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Read again because the loop's copy is gone. Anything but "Ok" gives exit code 1, a wait that
    // ran out included.
    const DString estado = hilo.Texto_Detalle();
    std::printf("status %s queued %d socket %d\n", estado.c_str(), hilo.Encolados(), hilo.Socket_Creado() ? 1 : 0);
    // Written in the form the relay uses, so both ways of sending can be compared by their frame
    // lines.
    if (estado == "Ok") std::printf("frame %s %d\n", id.c_str(), n);
    return estado == "Ok" ? 0 : 1;
}

int Day_Tracks(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string host, k, error;
    if (!Opciones(args, {{"--host", &host}, {"--entry", &k}}, error)) return runner::Fail(error);
    // With an entry exactly one argument must remain, the output file; without it there must be
    // none.
    if (host.empty() || args.size() != (k.empty() ? 0u : 1u))
        return runner::Fail("usage: day-tracks --host H:P [--entry K OUT.gpx]");
    ConfigGPS->GPRS_Web_Host = host.c_str();
    TProtocolo_DUD p;
    p.Pausa_ms = 0;
    // These protocol calls tell of a failure by throwing TErrorPr, so the listing and the download
    // share one handler.
    try {
        if (k.empty()) {
            std::vector<TTracksDispDUD> lista;
            p.Lista_Tracks_Disponibles(lista);
            for (const TTracksDispDUD& t : lista) {
                DString fecha;
                t.Dia.Fecha_ISO(fecha);
                std::printf("entry %d %s %s\n", t.Numero, fecha.c_str(), t.Contacto.c_str());
            }
            return 0;
        }
        VectorP<TVolGPS> vuelos;
        p.Descarga_Dia(vuelos, Entero(k, -1));
        for (int i = 0; i < vuelos.Num(); i++) {
            TVolGPS& v = vuelos.Elem(i);
            std::printf("flight %s %d\n", v.Piloto.c_str(), v.Num());
            DString e;
            // Each flight is listed, but only the first is saved, as there is a single output
            // name. A failed save ends the listing there.
            if (i == 0 && !v.Guarda_Como(TStringNomFitx(DString(args[0].c_str())), e, nullptr)) return Error(e);
        }
    } catch (const TErrorPr& e) {
        return Error(e.Mensaje);
    }
    return 0;
}

// Needs no server and prepares no settings: the records come from the arguments and the frame is
// printed as bytes. Two arguments are enough, so a frame without records can be asked for.
int Mlp(const runner::Args& entrada)
{
    runner::Args args = entrada;
    if (args.size() < 2) return runner::Fail("usage: mlp TYPE ID [KIND:]LON,LAT,ALT,UTC[,EXTRA]...");
    const int tipo = std::atoi(args[0].c_str());
    const uint32_t id = uint32_t(std::strtoul(args[1].c_str(), nullptr, 10));
    std::vector<TRegistroMLP> registros;
    for (size_t i = 2; i < args.size(); i++) {
        std::string t = args[i];
        TRegistroMLP r;
        r.Tipo = uint8_t(tipo);
        // A number before a colon gives this record a type of its own while the frame keeps TYPE.
        // With TYPE 2, "3:-3.5,40.1,900,60,7" becomes a record of type 3 with extra 7, inside a
        // frame still generated as type 2.
        const size_t dos = t.find(':');
        if (dos != std::string::npos) {
            r.Tipo = uint8_t(std::atoi(t.substr(0, dos).c_str()));
            t = t.substr(dos + 1);
        }
        std::istringstream in(t);
        std::string lon, lat, alt, utc, extra;
        if (!std::getline(in, lon, ',') || !std::getline(in, lat, ',') || !std::getline(in, alt, ',') ||
            !std::getline(in, utc, ','))
            return runner::Fail("bad record " + args[i]);
        // Read without a delimiter, so the rest is taken whole and a text may hold commas. When it
        // is missing extra stays empty, which the numeric conversions below turn into 0.
        std::getline(in, extra);
        r.Longitud = Grados_a_MLP(std::atof(lon.c_str()));
        r.Latitud = Grados_a_MLP(std::atof(lat.c_str()));
        r.Altitud = int16_t(std::atoi(alt.c_str()));
        r.Hora = uint32_t(std::strtoul(utc.c_str(), nullptr, 10));
        if (r.Tipo == 3) r.Extra = uint8_t(std::atoi(extra.c_str()));
        if (r.Tipo == 8) {
            // Hexadecimal, split into three bytes with the highest first: 0A1B2C gives 0A, 1B and
            // 2C. Bits above the lowest 24 are dropped.
            const unsigned v = unsigned(std::strtoul(extra.c_str(), nullptr, 16));
            r.Es[0] = uint8_t(v >> 16), r.Es[1] = uint8_t(v >> 8), r.Es[2] = uint8_t(v);
        }
        // A text too long for the field is cut to fit, with its closing zero kept.
        if (r.Tipo == 9) std::snprintf(r.Texto, sizeof r.Texto, "%s", extra.c_str());
        registros.push_back(r);
    }
    std::vector<uint8_t> trama;
    int longitud = 0;
    DString e;
    // A refusal may come without a text of its own, and then a fixed one is printed so that the
    // error line is not empty.
    if (!genera_trama_MLP(registros.data(), int(registros.size()), id, trama, longitud, tipo, e))
        return Error(e.Es_Vacia() ? DString("frame refused") : e);
    std::printf("hex ");
    for (int i = 0; i < longitud; i++) std::printf("%02x", trama[size_t(i)]);
    std::printf("\n");
    DString texto;
    // No text for a type is not an error: the line is left out and the command still ends with 0.
    if (genera_texto_MLP(registros.data(), int(registros.size()), id, texto, tipo)) std::printf("text %s\n", texto.c_str());
    return 0;
}

int Friends(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string host, web, mlp, nombre, error;
    if (!Opciones(args, {{"--host", &host}, {"--web", &web}, {"--mlp", &mlp}, {"--name", &nombre}}, error))
        return runner::Fail(error);
    if (host.empty() || args.empty()) return runner::Fail("usage: friends --host H:P login|add NICK|remove NICK|list|check");
    ConfigGPS->GPRS_Friends_Host = host.c_str();
    // Without --web the friends host serves as the web host too, so one address is enough when a
    // single server answers both.
    ConfigGPS->GPRS_Web_Host = (web.empty() ? host : web).c_str();
    ConfigGPS->GPRS_Sending_Host = mlp.c_str();
    ConfigGPS->GPRS_Account_Name = nombre.c_str();
    TProtocolo_DUD p;
    p.Pausa_ms = 0;
    DString e;
    const std::string& orden = args[0];
    if (orden == "login") {
        uint32_t id = 0;
        if (!p.Login_Amigos(e, id)) return Error(e);
        // The user printed is the one in the settings after the login, not the --name value, which
        // was stored as the account name.
        std::printf("id %u user %s\n", id, ConfigGPS->GPRS_User_Name.c_str());
    } else if ((orden == "add" || orden == "remove") && args.size() == 2) {
        // Only reached with exactly one nick; any other number of arguments fails the condition
        // and ends as an unknown command.
        if (!(orden == "add" ? p.Agrega_Amigo(args[1].c_str(), e) : p.Borra_Amigo(args[1].c_str(), e))) return Error(e);
        std::printf("ok\n");
    } else if (orden == "list") {
        std::vector<DString> nicks;
        if (!p.Lee_Contactos(nicks, e)) return Error(e);
        for (const DString& n : nicks) std::printf("nick %s\n", n.c_str());
    } else if (orden == "check") {
        if (!p.Comprueba_Servidor(e)) return Error(e);
        std::printf("ok\n");
    } else
        return runner::Fail("unknown friends command " + orden);
    return 0;
}

// Goes depth first and prints an entry before its children, so the order of lines and the levels
// are enough to rebuild the tree: 1, 2, 2, 1 is a node with two children followed by its sibling.
void Lista_Nodos(const TIndexTrazium& indice, int nivel, bool todos)
{
    for (const auto& e : indice.Entradas) {
        // Skipping a hidden entry skips its whole branch, children that are not hidden included.
        if (e->Oculto && !todos) continue;
        std::printf("node %d %s %s\n", nivel, e->Titulo.c_str(), e->Nombre.Es_Vacia() ? "-" : e->Nombre.c_str());
        if (e->Hijos) Lista_Nodos(*e->Hijos, nivel + 1, todos);
    }
}

int Upload_Index(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string idioma, error;
    const bool todos = Bandera(args, "--all");
    if (!runner::Saca_Opcion(args, "--lang", idioma, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: upload-index FILE [--all] [--lang N]");
    TIndexTrazium indice;
    if (!indice.Lee_Fichero(args[0].c_str())) return Error("index not read");
    Lista_Nodos(indice, 1, todos);
    DString noticia;
    if (indice.Texto_Noticia(Entero(idioma, 0), noticia)) std::printf("news %s\n", noticia.c_str());
    return 0;
}

// The flight is opened, saved again under the --save name, and that saved copy is what gets sent,
// not the file given. The settings are filled in before the transfer, which is given no host or
// password as an argument.
int Upload(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string ftp, user, clave, notify, email, guardado, cancela, error;
    const auto tls = std::find(args.begin(), args.end(), "--tls-required");
    // Kept as a bool before the erase, which invalidates the iterator.
    const bool tls_obligatorio = tls != args.end();
    if (tls_obligatorio) args.erase(tls);
    if (!Opciones(args, {{"--ftp", &ftp}, {"--user", &user}, {"--password", &clave}, {"--notify", &notify},
                         {"--email", &email}, {"--save", &guardado}, {"--cancel-after", &cancela}},
                  error) ||
        !runner::Prepara_Datos_Programa(error))
        return runner::Fail(error);
    if (args.size() != 1 || ftp.empty() || guardado.empty())
        return runner::Fail("usage: upload FLIGHT --save OUT.igc --ftp H:P --notify H:P");
    TVolGPS vuelo(nullptr);
    DString e;
    if (!vuelo.Abre_Fichero(TStringNomFitx(DString(args[0].c_str())), e, nullptr, false)) return Error(e);
    if (!Guarda_IGC_Trazium(vuelo, guardado.c_str(), e)) return Error(e);
    ConfigGPS->Trazium_FTP_Host = ftp.c_str();
    ConfigGPS->Trazium_FTP_User = user.c_str();
    ConfigGPS->Trazium_FTP_Password = clave.c_str();
    ConfigGPS->Trazium_Host = notify.c_str();
    ConfigGPS->Trazium_FTP_TLS_Required = tls_obligatorio;
    // Derived from the saved copy's name and printed before sending, so the line is there even
    // when the upload fails.
    const DString remoto = Nombre_Remoto_Trazium(guardado.c_str());
    std::printf("remote %s\n", remoto.c_str());
    // Cancelled as the dialog's Cancel does, through the upload's monitor.
    TMonitorProc monitor;
    // Stays empty without --cancel-after, which is why joinable is asked before the join.
    std::thread cancelador;
    if (!cancela.empty())
        cancelador = std::thread([&monitor, ms = int(std::atof(cancela.c_str()) * 1000)] {
            // The option takes fractions of a second: 0.25 waits 250 ms. The wait starts with the
            // thread, just before the upload.
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            monitor.Cancela();
        });
    std::atomic<bool> sin_cifrar{false};
    const bool ok = Envia_Fichero_Trazium(guardado.c_str(), remoto.c_str(), email.c_str(), &monitor, e, &sin_cifrar);
    // The thread uses the local monitor, and destroying a thread not yet joined would end the
    // program, so it is waited for even when the upload finishes first: with 5 seconds asked and
    // an upload of 1, the command lasts about 5.
    if (cancelador.joinable()) cancelador.join();
    // Told before the result is looked at, so a failed upload reports it as well.
    if (sin_cifrar) std::printf("plain link\n");
    if (!ok) return Error(e);
    std::printf("notified\n");
    return 0;
}

// These globals are built at start-up, each tying a command name and its usage text to a function
// above; a new subcommand needs one of its own.
const runner::Runner_Command poll("track-poll", "--host H:P --user U [--polls N] [--connects N] [--channel C]",
                                  Track_Poll);
const runner::Runner_Command send("track-send", "--mlp H:P POINTS.csv [--id N] [--web --host H:P]", Track_Send);
const runner::Runner_Command dias("day-tracks", "--host H:P [--entry K OUT.gpx]", Day_Tracks);
const runner::Runner_Command mlp("mlp", "TYPE ID [KIND:]LON,LAT,ALT,UTC[,EXTRA]...", Mlp);
const runner::Runner_Command amigos("friends", "--host H:P login|add NICK|remove NICK|list|check", Friends);
const runner::Runner_Command indice("upload-index", "FILE [--all] [--lang N]", Upload_Index);
const runner::Runner_Command subida("upload",
                                    "FLIGHT --save OUT.igc --ftp H:P --notify H:P [--email E] [--tls-required]",
                                    Upload);

} // namespace
