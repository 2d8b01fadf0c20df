// The client functions of zarvogpsport.h: each request is one connection to the
// socket of the runtime folder, one message "letter|payload\n" and one reply.
#include "app/settings/zarvogpsport.h"

#include "app/settings/Cliente_zarvo_api.h"
#include "platform/ipc/Carpeta_ejecucion.h"
#include "platform/ipc/Socket_local.h"
#include "platform/system/Codepage.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Room for the reply to a plain command, which is "A|" or "B|" and a code.
constexpr int Tam_Respuesta = 1000;
// Counts the whole message of the file-opening call: letter, bar, names and line end.
constexpr size_t Tam_Max_Peticion = 1000;
// Twelve failed tries with a 20 ms pause between them wait at least 220 ms before a request gives
// up with 5.
constexpr int Intentos_Conexion = 12;
constexpr int No_Disponible = 11;
// Returned before anything is sent, when an argument cannot go into a message.
constexpr int Campo_Erroneo = 12;
// The integer forms of the calls carry degrees times 360000, so 900000 means 2.5 degrees.
constexpr double Unidades_Grado = 360000.0;
// The largest reply a caller's buffer size asks for (a message never comes longer).
constexpr int Tam_Max_Respuesta = 1 << 20;

// Init found the running program (the handle the other functions need).
std::atomic<bool> programa_encontrado{false};

// A null text counts as an empty one, so the request functions pass the caller's pointers on
// without tests of their own.
std::string_view Texto(const char* t)
{
    return t ? std::string_view(t) : std::string_view();
}

std::string Texto(const char16_t* w)
{
    return w ? platform::Wide_a_Multibyte(std::u16string_view(w)) : std::string();
}

// A real with a fixed number of decimals, always with a decimal point whatever the
// caller's locale.
std::string Real(double v, int decimales)
{
    // Holds the longest finite double: 309 digits before the point, the sign, the point and the
    // six or seven decimals that the callers ask for.
    char b[400];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimales);
    return r.ec == std::errc() ? std::string(b, r.ptr) : std::string("nan");
}

// Copies a text into a caller's buffer of tam bytes, cut to fit, NUL-terminated.
void Copia(std::string_view t, char* buffer, int tam)
{
    // A null buffer or a size below 1 leaves the caller's memory untouched. With tam 5, "Madrid"
    // is stored as "Madr" and the NUL.
    if (!buffer || tam <= 0) return;
    const size_t n = std::min(t.size(), size_t(tam - 1));
    std::memcpy(buffer, t.data(), n);
    buffer[n] = '\0';
}

// A connection to the server of our own user (the folder and the peer checked), or -1.
int Conecta_Servidor()
{
    std::string error;
    const std::string carpeta = platform::Ruta_Carpeta_Ejecucion();
    if (!platform::Comprueba_Carpeta_Ejecucion(carpeta, false, error)) return -1;
    const int fd = platform::Conecta_Local(carpeta + "/api2", error);
    platform::TCredencialesPar par;
    // The descriptor is closed here when the peer is refused; once it is returned, closing it is
    // the caller's task.
    if (fd >= 0 && (!platform::Lee_Credenciales_Par(fd, par) || !platform::Par_Autorizado(par, ::geteuid()))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One request and its reply (at most tam bytes): 0, or 5, 6 or 9.
int Intercambia_Paquete(const char* letra, std::string_view datos, std::string& respuesta, size_t tam)
{
    // Letter "T" with data "18" makes the packet "T|18\n"; a null letter sends the data alone. The
    // result tells the stage that failed: 5 no connection, 6 a packet not sent whole, 9 no byte of
    // reply.
    std::string paquete;
    if (letra) paquete = std::string(letra) + "|";
    paquete += datos;
    paquete += '\n';
    int fd = -1;
    for (int intento = 0; intento < Intentos_Conexion && fd < 0; intento++) {
        if (intento > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fd = Conecta_Servidor();
    }
    if (fd < 0) return 5;
    // MSG_NOSIGNAL turns a connection closed by the other side into an error result; without it
    // SIGPIPE would by default end the program that uses this library.
    if (::send(fd, paquete.data(), paquete.size(), MSG_NOSIGNAL) != ssize_t(paquete.size())) {
        ::close(fd);
        return 6;
    }
    // At least one byte of room, because a recv into an empty buffer could not tell a reply from a
    // closed connection.
    respuesta.resize(std::max<size_t>(tam, 1));
    const ssize_t n = ::recv(fd, respuesta.data(), respuesta.size(), 0);
    ::close(fd);
    if (n <= 0) return 9;
    // Shrunk to the bytes that came, so callers can test size() and never see the filler. A result
    // of 0 therefore means at least one byte.
    respuesta.resize(size_t(n));
    return 0;
}

// A request answered "A|" (0) or "B|" and a code.
int Envia_Peticion(const char* letra, std::string_view datos)
{
    std::string r;
    if (const int c = Intercambia_Paquete(letra, datos, r, Tam_Respuesta)) return c;
    if (r.size() < 2) return 8;
    if (r[0] == 'A') return 0;
    // The code starts after the letter and the bar: "B|7" returns 7.
    if (r[0] == 'B' && r.size() >= 3) return std::atoi(r.c_str() + 2);
    return 9;
}

// A relative file name from the caller is taken in the caller's current folder;
// absolute names, web addresses and the program's own name forms stay.
std::string Nombre_Absoluto(std::string_view nombre)
{
    // An empty name also stays as it is; joined to the current folder it would turn into the
    // folder itself.
    if (nombre.empty() || nombre[0] == '/' || nombre[0] == '$' || nombre[0] == '|' || nombre[0] == '"' ||
        nombre.find("://") != std::string_view::npos)
        return std::string(nombre);
    std::error_code e;
    const std::filesystem::path cwd = std::filesystem::current_path(e);
    if (e) return std::string(nombre);
    // Works on the text alone, without reading the disk or following links: "../maps/a.map" taken
    // in /data gives "/maps/a.map".
    return (cwd / std::filesystem::path(std::string(nombre))).lexically_normal().string();
}

// The installed program: <prefix>/bin/zarvogps when this library lies in
// <prefix>/lib (a package or an install puts both under one prefix, whichever it
// is), else the program of the prefix the library was built for.
std::string Programa_Instalado()
{
    Dl_info info;
    // dladdr tells which file on disk holds this very function, that is, where the library was
    // loaded from. Only an absolute path is of use for finding the prefix.
    if (::dladdr(reinterpret_cast<void*>(&Programa_Instalado), &info) && info.dli_fname &&
        info.dli_fname[0] == '/') {
        const std::string carpeta = std::filesystem::path(info.dli_fname).parent_path().string();
        const std::string lib = "/" ZARVO_INSTALL_LIBDIR;
        // The folder must be longer than the suffix, so a library directly in the suffix folder,
        // with nothing before it, falls through to the built-in path. With "lib" and "bin" as the
        // two folder names, /opt/z/lib gives /opt/z/bin/zarvogps.
        if (carpeta.size() > lib.size() && carpeta.compare(carpeta.size() - lib.size(), lib.size(), lib) == 0)
            return carpeta.substr(0, carpeta.size() - lib.size()) + "/" ZARVO_INSTALL_BINDIR "/zarvogps";
    }
    return ZARVO_PROGRAMA_INSTALADO;
}

// Starts the program: the executable that the running server named in "exe" when it
// is safe to start, else the installed one.
bool Arranca_Programa(const std::string& carpeta)
{
    std::string ruta, error;
    if (platform::Lee_Fichero_Ejecucion(carpeta, "exe", ruta, error)) {
        while (!ruta.empty() && (ruta.back() == '\n' || ruta.back() == '\r')) ruta.pop_back();
        if (ruta.empty() || ruta[0] != '/' || !platform::Es_Ejecutable_Seguro(ruta)) ruta.clear();
    }
    if (ruta.empty()) ruta = Programa_Instalado();
    // The installed path has to pass the same check as the named one; if it fails, nothing is
    // started.
    if (!platform::Es_Ejecutable_Seguro(ruta)) return false;
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    // A session of its own detaches the program from the caller's terminal, so an interrupt typed
    // there or its hang-up does not reach it.
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID);
    char* argv[] = {ruta.data(), nullptr};
    pid_t pid;
    const int e = posix_spawn(&pid, ruta.c_str(), nullptr, &atributos, argv, environ);
    posix_spawnattr_destroy(&atributos);
    // Success means only that the process was created. Init polls the socket afterwards to learn
    // whether the program answers.
    return e == 0;
}

// Numbers that the sentence's integer parts can hold.
bool Coordenadas_Validas(double lon, double lat, double alt)
{
    // The limit keeps the later conversions to int in range, and isfinite refuses NaN and the
    // infinities, for which such a conversion is undefined.
    for (double v : {lon, lat, alt})
        if (!std::isfinite(v) || std::fabs(v) >= 1e9) return false;
    return true;
}

// Degrees as degrees, two-digit minutes and three-digit thousandths of a minute,
// each truncated.
std::string Grados_Minutos(double v)
{
    // Expects v without a sign, which Frase_Posicion has already turned into a letter. 41.5 gives
    // 41 degrees and 30 minutes, written "4130.000"; 2.25 gives "215.000".
    const int grados = int(v);
    const double minutos = (v - grados) * 60;
    const int enteros = int(minutos);
    const int milesimas = int((minutos - enteros) * 1000);
    char b[32];
    std::snprintf(b, sizeof b, "%d%02d.%.03d", grados, enteros, milesimas);
    return b;
}

// XOR of all the bytes, so their order does not matter: "AB" gives 0x41 ^ 0x42 = 0x03.
unsigned char Checksum_NMEA(std::string_view texto)
{
    unsigned char x = 0;
    for (char c : texto) x ^= (unsigned char)c;
    return x;
}

// The position sentence of a mobile: fields 2 to 5 the position, 9 the altitude,
// 17 the name, 18 the second text, 19 the date-time, 20 the number.
std::string Frase_Posicion(double lon, double lat, double alt, std::string_view nombre, std::string_view texto,
                           double fecha, int n)
{
    char ns = 'N', ew = 'E';
    // The sign moves into the hemisphere letter, for the latitude here and the longitude below:
    // -41.5 becomes "4130.000,S".
    if (!(lat >= 0)) {
        lat = -lat;
        ns = 'S';
    }
    if (!(lon >= 0)) {
        lon = -lon;
        ew = 'W';
    }
    // The latitude goes before the longitude, the reverse of the argument order. The empty fields
    // keep the later ones at their numbers, so none of the commas can be dropped.
    std::string f = "$AAGGAM,," + Grados_Minutos(lat) + "," + ns + "," + Grados_Minutos(lon) + "," + ew +
                    ",1,5,0," + std::to_string(int(alt)) + ",m,,,,,,," + std::string(nombre) + "," +
                    std::string(texto) + "," + Real(fecha, 6) + "," + std::to_string(n);
    char suma[8];
    // The checksum covers the text between "$" and "*", hence the substr(1).
    std::snprintf(suma, sizeof suma, "*%02X\r\n", Checksum_NMEA(std::string_view(f).substr(1)));
    return f + suma;
}

// The number must fill the whole text: "12" is read, while "12x", " 12" and an empty text are
// refused.
bool Lee_Entero(std::string_view t, long& v)
{
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty();
}

// Reads the number at the start, with a decimal point in any locale. A text that does not start
// with a number gives 0.
double Lee_Real(std::string_view t)
{
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

} // namespace

// A connection that passes the checks counts as an answer; it is closed again without sending a
// request.
bool Instancia_Zarvo_Responde()
{
    const int fd = Conecta_Servidor();
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

extern "C" {

int ZarvoGPSPort_Version(void)
{
    return 3;
}

// Gives 4 when the runtime folder exists but fails its check, 1 when the program cannot be started
// or does not answer in time, and otherwise the result of a first greeting request.
int ZarvoGPSPort_Init(void)
{
    const std::string carpeta = platform::Ruta_Carpeta_Ejecucion();
    std::string error;
    struct stat st;
    // Only an existing folder is checked: a missing one is no error here and leads on to starting
    // the program.
    if (::lstat(carpeta.c_str(), &st) == 0 && !platform::Comprueba_Carpeta_Ejecucion(carpeta, false, error))
        return 4;
    if (!Instancia_Zarvo_Responde()) {
        if (!Arranca_Programa(carpeta)) return 1;
        bool responde = false;
        // A hundred tries with 100 ms after each failure give a newly started program at least ten
        // seconds to open its socket.
        for (int i = 0; i < 100 && !(responde = Instancia_Zarvo_Responde()); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!responde) return 1;
    }
    // Must be set before the greeting: GetString calls Init while this is false, so the two would
    // otherwise call each other without end.
    programa_encontrado = true;
    char saludo[20];
    return ZarvoGPSPort_GetString("0", sizeof saludo, saludo);
}

int ZarvoGPSPort_CeInit(void)
{
    // The handheld-device mode has no counterpart here.
    return 1;
}

int ZarvoGPSPort_GetString(const char* selector, int n, char* texto)
{
    if (!programa_encontrado)
        if (const int c = ZarvoGPSPort_Init()) return c;
    std::string r;
    // Two bytes beyond the caller's size make room for the "G|" before the text, so n = 20 asks
    // for up to 22. The clamp turns a negative n into 0 and keeps a huge one from reserving that
    // much memory.
    if (const int c = Intercambia_Paquete("F", Texto(selector), r, size_t(std::clamp(n, 0, Tam_Max_Respuesta)) + 2)) return c;
    if (r[0] != 'G') return 9;
    const size_t barra = r.find('|');
    if (barra == std::string::npos) return 10;
    // Texto ends up cut to n - 1 bytes and a NUL; 10 above means that the reply had no bar.
    Copia(std::string_view(r).substr(barra + 1), texto, n);
    return 0;
}

int ZarvoGPSPort_StringProtocolW(const char16_t*, const char16_t*, int)
{
    return 0;
}

int ZarvoGPSPort_MovingMapInit(void)
{
    if (!programa_encontrado)
        if (const int c = ZarvoGPSPort_Init()) return c;
    return Envia_Peticion("T", "2");
}

int ZarvoGPSPort_Show(void)
{
    // Showing and minimising never start the program: before a successful search for it they give
    // 6.
    return programa_encontrado ? Envia_Peticion("T", "18") : 6;
}

int ZarvoGPSPort_Minimize(void)
{
    return programa_encontrado ? Envia_Peticion("T", "19") : 6;
}

int ZarvoGPSPort_OpenFile(const char* nombres)
{
    const std::string_view t = Texto(nombres);
    // A line break ends a message, so names that contain one are refused before anything is sent.
    if (t.find('\n') != std::string_view::npos) return Campo_Erroneo;
    // Every name absolute and followed by ";", in as few requests of at most 1000
    // bytes as they fit.
    const size_t cabida = Tam_Max_Peticion - std::strlen("D|\n");
    // There is a batch from the start, so even an empty list sends one "D|" request.
    std::vector<std::string> lotes(1);
    for (size_t inicio = 0; inicio < t.size();) {
        // Without a further ";" find gives npos, the largest size, and min makes that the end of
        // the text.
        const size_t fin = std::min(t.find(';', inicio), t.size());
        const std::string_view nombre = t.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (nombre.empty()) continue;
        const std::string entrada = Nombre_Absoluto(nombre) + ";";
        // The sending starts only after this loop, so one name that is too long keeps the whole
        // list from going out.
        if (entrada.size() > cabida) return Campo_Erroneo;
        // Entries of 600, 300 and 200 bytes make a batch of 900 and one of 200, since 1100 would
        // pass 997. A name is never split between requests.
        if (lotes.back().size() + entrada.size() > cabida) lotes.emplace_back();
        lotes.back() += entrada;
    }
    // The first batch that fails ends the call; those before it have already been sent.
    for (const std::string& lote : lotes)
        if (const int c = Envia_Peticion("D", lote)) return c;
    return 0;
}

int ZarvoGPSPort_OpenFileW(const char16_t* nombres)
{
    return ZarvoGPSPort_OpenFile(Texto(nombres).c_str());
}

int ZarvoGPSPort_NewPoint_nmea(const char* frase, const char*)
{
    return Envia_Peticion("E", Texto(frase));
}

int ZarvoGPSPort_NewPoint_nmeaW(const char16_t* frase, const char16_t*)
{
    return Envia_Peticion("E", Texto(frase));
}

int ZarvoGPSPort_NewPoint(double lon, double lat, double alt, const char* nombre, const char* texto, double fecha,
                          int n)
{
    if (!Coordenadas_Validas(lon, lat, alt)) return Campo_Erroneo;
    return Envia_Peticion("E", Frase_Posicion(lon, lat, alt, Texto(nombre), Texto(texto), fecha, n));
}

int ZarvoGPSPort_NewPointW(int lon, int lat, int alt, const char16_t* nombre, const char16_t* texto, int fecha,
                           int n)
{
    // Only longitude and latitude are scaled; the altitude goes on as the number it is.
    return ZarvoGPSPort_NewPoint(lon / Unidades_Grado, lat / Unidades_Grado, alt, Texto(nombre).c_str(),
                                 Texto(texto).c_str(), fecha, n);
}

int ZarvoGPSPort_Goto(double lon, double lat, const char* nombre)
{
    // A call with 2.5, 41.5 and "A" sends "S|2.5000000,41.5000000,,,A".
    return Envia_Peticion("S", Real(lon, 7) + "," + Real(lat, 7) + ",,," + std::string(Texto(nombre)));
}

int ZarvoGPSPort_GotoW(int lon, int lat, const char16_t* nombre)
{
    return ZarvoGPSPort_Goto(lon / Unidades_Grado, lat / Unidades_Grado, Texto(nombre).c_str());
}

int ZarvoGPSPort_Goto_GeoCodeW(const char16_t* direccion)
{
    return Envia_Peticion("V", Texto(direccion));
}

int ZarvoGPSPort_Center_GeoCodeW(const char16_t* direccion)
{
    return Envia_Peticion("W", Texto(direccion));
}

int ZarvoGPSPort_DeleteMobile(const char* nombre)
{
    return Envia_Peticion("H", Texto(nombre));
}

int ZarvoGPSPort_ExecCommand(int comanda)
{
    return Envia_Peticion("I", std::to_string(comanda));
}

int ZarvoGPSPort_SetViewportLen(int ancho, int alto)
{
    return Envia_Peticion("K", std::to_string(ancho) + "," + std::to_string(alto));
}

int ZarvoGPSPort_CenterWaypoint(const char* nombre, double escala)
{
    return Envia_Peticion("L", std::string(Texto(nombre)) + "," + Real(escala, 6));
}

int ZarvoGPSPort_CenterCoordinate(double lon, double lat, double escala)
{
    return Envia_Peticion("O", Real(lon, 6) + "," + Real(lat, 6) + "," + Real(escala, 6));
}

int ZarvoGPSPort_ExportViewFile(const char* fichero)
{
    // Made absolute because the program that writes the file can have another current folder than
    // the caller.
    return Envia_Peticion("J", Nombre_Absoluto(Texto(fichero)));
}

int ZarvoGPSPort_New_Waypoint(const char* nombre, const char* texto, double lon, double lat, double alt,
                              const char* texto3)
{
    return Envia_Peticion("M", std::string(Texto(nombre)) + "," + std::string(Texto(texto)) + "," + Real(lon, 6) +
                                   "," + Real(lat, 6) + "," + Real(alt, 6) + "," + std::string(Texto(texto3)));
}

int ZarvoGPSPort_New_WaypointW(const char16_t* nombre, const char16_t* texto, int lon, int lat, int alt,
                               const char16_t* texto3)
{
    return ZarvoGPSPort_New_Waypoint(Texto(nombre).c_str(), Texto(texto).c_str(), lon / Unidades_Grado,
                                     lat / Unidades_Grado, alt, Texto(texto3).c_str());
}

int ZarvoGPSPort_Move_Waypoint(const char* nombre, double lon, double lat, double alt)
{
    return Envia_Peticion("P", std::string(Texto(nombre)) + "," + Real(lon, 6) + "," + Real(lat, 6) + "," +
                                   Real(alt, 6));
}

int ZarvoGPSPort_Delete_Waypoint(const char* nombre)
{
    return Envia_Peticion("N", Texto(nombre));
}

int ZarvoGPSPort_Get_WaypointCount(int*)
{
    return No_Disponible;
}

int ZarvoGPSPort_Get_Waypoint(int, char*, char*, double*, double*, double*, char*)
{
    return No_Disponible;
}

int ZarvoGPSPort_Get_WaypointW(int, char16_t*, char16_t*, int*, int*, int*, char16_t*)
{
    return No_Disponible;
}

int ZarvoGPSPort_GetMovingMapCount(void)
{
    char r[100];
    long n;
    // Every failure gives -1: a failed request, a reply that is not wholly a number, or one
    // outside 0 to INT32_MAX.
    if (ZarvoGPSPort_GetString("2", sizeof r, r) != 0 || !Lee_Entero(r, n) || n < 0 || n > INT32_MAX) return -1;
    return int(n);
}

int ZarvoGPSPort_GetMovingMapPosition(int indice, char* nombre, int tam_nombre, double* lat, double* lon,
                                      double* alt, int n, char* texto)
{
    // The 100 bytes beyond the text leave room for the fields before it, and they keep the buffer
    // from being empty when n is 0 or negative.
    const int tam = std::clamp(n, 0, Tam_Max_Respuesta) + 100;
    std::vector<char> r(static_cast<size_t>(tam));
    if (const int c = ZarvoGPSPort_GetString(("3," + std::to_string(indice)).c_str(), tam, r.data())) return c;
    // Longitude, latitude, altitude, name and text, separated by ",".
    std::string_view a(r.data());
    double* numeros[] = {lon, lat, alt};
    for (int campo = 0; campo < 4; campo++) {
        const size_t coma = a.find(',');
        // The code tells which comma is missing, from 5 after the longitude to 8 after the name.
        // The outputs before that point are already written.
        if (coma == std::string_view::npos) return 5 + campo;
        // A null pointer skips its number, but the field is still passed over below so that the
        // next one lines up.
        if (campo < 3 && numeros[campo])
            *numeros[campo] = Lee_Real(a.substr(0, coma));
        else if (campo == 3)
            Copia(a.substr(0, coma), nombre, tam_nombre);
        a = a.substr(coma + 1);
    }
    Copia(a.substr(0, a.find(',')), texto, n);
    return 0;
}

int ZarvoGPSPort_SendNMEA(const char* texto)
{
    return Envia_Peticion("Q", Texto(texto));
}

int ZarvoGPSPort_CloseZarvoGPS(void)
{
    const int c = Envia_Peticion("R", "0");
    // Forgotten only when the program accepted the request; the next GetString or MovingMapInit
    // then runs Init again, which starts the program if it is gone.
    if (c == 0) programa_encontrado = false;
    return c;
}

} // extern "C"
