/*
 * Talks to a position-sharing service: it logs in, polls positions and messages, relays the user's
 * own positions, manages contacts and downloads tracks by day. Abre_Sesion() obtains the session
 * id that the queries carry; Sondea() then asks for state and positions through
 * Consulta_Servidor(), and Lee_Respuesta() turns the answer lines into records. hora_servidor_
 * links one poll to the next as the start time of the following query. Own positions take another
 * path: they collect in a buffer shared by the instances until Releva() sends them as MLP frames
 * over TCP. The broadcast class differs in its login text and in thinning out old records after a
 * poll.
 */
#include "net/Protocolo_dud.h"

#include "app/settings/Config.h"
#include "app/settings/Version_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Internet_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Registra.h"
#include "base/Socket_ulx.h"
#include "devices/Lista_protocolos.h"
#include "flight/Olc.h"
#include "navigation/Datos_movil_moving_map.h"
#include "net/Parser_mlp2.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Unix time of 2000-01-01 00:00:00 UTC. The service counts its seconds from there, so this is
// subtracted from times on the way out and added to times on the way in.
constexpr int64_t Segundos_2000 = 946684800;
// Id that Sondea() gives to the one record it leaves in the list. If that record is still there
// alone after a query, the answer brought no records.
constexpr const char* Marcador = "XXXXXXXXXXXXXXXXXXXX";
constexpr int Linea_Fallo_Login = 35;
// Texts of the moving-map section: the client's errors, then the server's codes.
constexpr int Linea_Login_Ilegible = 486;
constexpr int Linea_Sin_Sesion = 487;
constexpr int Linea_Respuesta_Vacia = 488;
constexpr int Linea_Error_Conexion = 489;
constexpr int Linea_Falta_F = 490;
constexpr int Linea_Sin_Login = 491;
constexpr int Linea_Sin_Puntos = 492;
constexpr int Linea_Imei_Vacio = 493;
constexpr int Linea_Sin_Imei = 494;
// The language line of each server error code.
constexpr std::pair<int, int> Lineas_Codigos[] = {{404, 495}, {405, 496}, {406, 497}, {407, 498},
                                                  {408, 499}, {409, 500}, {411, 501}, {420, 502}};
// The general section's text of a task the user cancelled.
constexpr int Linea_Cancelado = 81;

const char* Texto_DUD(int linea)
{
    return IdiomaMovingmap.Texto(linea);
}
constexpr unsigned Puerto_MLP = 8082;
constexpr int Espera_Socket_ms = 10000;

// Counts polls across the protocol instances, so the state query on each tenth poll is shared out
// between them rather than counted for each one.
std::atomic<uint32_t> sondeos{0};

void Duerme(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int64_t Ahora_2000()
{
    return int64_t(std::time(nullptr)) - Segundos_2000;
}

// Decimal integer after optional blanks and sign, up to the first non-digit.
long long Numero(const std::string& t, size_t desde = 0, size_t n = std::string::npos)
{
    // A start beyond the end gives an empty text, and so 0, where substr() alone would throw.
    // Short answer lines therefore read as 0 in their missing fields.
    const std::string s = desde < t.size() ? t.substr(desde, n) : std::string();
    return std::strtoll(s.c_str(), nullptr, 10);
}

std::string Recorta(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Session ids out of a logged address.
std::string Oculta_Sesion(std::string texto)
{
    // The id runs up to the next "&" or line end, or to the end of the text: "sid=ab12&fecha=0"
    // becomes "sid=***&fecha=0". The search goes on after the replaced key, so the loop always
    // moves forward.
    for (size_t p = texto.find("sid="); p != std::string::npos; p = texto.find("sid=", p + 4)) {
        const size_t fin = texto.find_first_of("&\r\n", p + 4);
        texto.replace(p + 4, (fin == std::string::npos ? texto.size() : fin) - p - 4, "***");
    }
    return texto;
}

void Traza(const std::string& texto)
{
    RegistroGPS().Escribe(Oculta_Sesion(texto).c_str(), true);
}

// "host:port" of a setting, with the port by default.
void Host_Puerto(const DString& texto, std::string& host, unsigned& puerto, unsigned defecto)
{
    host = texto.Std();
    puerto = defecto;
    const size_t dos = host.rfind(':');
    // Only a single colon separates a port: "relay:9000" gives host "relay" and port 9000. A text
    // with several colons, such as a bare IPv6 address, stays whole and takes the default port.
    if (dos != std::string::npos && host.find(':') == dos) {
        puerto = unsigned(std::strtoul(host.c_str() + dos + 1, nullptr, 10));
        host.resize(dos);
    }
}

// Before the answer's first record, the list's lone record (the poll's placeholder)
// goes, even when that record is then refused.
void Quita_Marcador(TVecDatosGPSActual& datos, bool& primero)
{
    // The flag is cleared at the first call, so a list that later holds one real record is not
    // emptied by the next line of the same answer.
    if (primero && datos.Num() == 1) datos.Vacia();
    primero = false;
}

// A socket to the MLP receiver of "GPRS_Sending_Host"; false when no host is set.
bool Socket_MLP(TSocketULX& socket, int espera_ms)
{
    std::string host;
    unsigned puerto;
    Host_Puerto(ConfigGPS->GPRS_Sending_Host.Valor(), host, puerto, Puerto_MLP);
    socket.host = host.c_str();
    socket.port = puerto;
    socket.Pon_Tiempo_Espera(espera_ms);
    return !host.empty();
}

TDatosGPSActual& Nuevo_Registro(TVecDatosGPSActual& datos, bool& primero)
{
    Quita_Marcador(datos, primero);
    datos.Inserta(new TDatosGPSActual);
    return datos.Ultimo();
}

// The relay buffer shared by every instance.
struct TBufferRelevo {
    // Positions waiting for the next Releva(), of one or more mobiles mixed.
    std::vector<TDatosGPSActual> registros;
    // Start of the last Releva(), null before the first one; Envia_Punto() measures its sending
    // interval from here.
    TTempsUTC ultimo;
    // Failed sends since the last one that worked. Releva() raises the error from the eleventh on,
    // so short network gaps pass quietly.
    int fallos = 0;
};
TBufferRelevo& Relevo()
{
    static TBufferRelevo buffer;
    return buffer;
}

int64_t Medianoche_Local_2000()
{
    const std::time_t ahora = std::time(nullptr);
    std::tm t{};
    localtime_r(&ahora, &t);
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    // With -1 mktime() works out for itself whether daylight saving holds at midnight. On a
    // changeover day the flag of the present hour could put the result an hour off.
    t.tm_isdst = -1;
    return int64_t(std::mktime(&t)) - Segundos_2000;
}

TTempsUTC Hora_2000(int64_t segundos)
{
    TTempsUTC h;
    h.Desde_Segundos_1970(double(segundos + Segundos_2000));
    return h;
}

} // namespace

std::vector<std::string> Corta_Lineas_DUD(const std::string& respuesta, bool solo_ampersand)
{
    std::vector<std::string> lineas;
    const char* separadores = solo_ampersand ? "&" : "&\r\n";
    size_t p = 0;
    // A separator at the very end makes p equal to the size; the search then finds nothing, the
    // empty piece is dropped and the loop ends.
    while (p <= respuesta.size()) {
        const size_t fin = respuesta.find_first_of(separadores, p);
        const std::string trozo = respuesta.substr(p, fin == std::string::npos ? std::string::npos : fin - p);
        // Empty pieces go, so "\r\n" counts as one break: "STATUS=OK\r\nA12&F99" gives three
        // pieces. Lee_Respuesta() relies on this when it reads the first letter of a line
        // unchecked.
        if (!trozo.empty()) lineas.push_back(trozo);
        if (fin == std::string::npos) break;
        p = fin + 1;
    }
    return lineas;
}

bool Separa_Clave_DUD(const std::string& linea, std::string& clave, std::string& valor)
{
    const std::string l = Recorta(linea);
    // The first "=" separates, so a value may hold more of them: "X=1=2" gives key "X" and value
    // "1=2". A line without "=" or with nothing before it fails and leaves both results empty.
    const size_t igual = l.find('=');
    clave.clear();
    valor.clear();
    if (igual == std::string::npos || igual == 0) return false;
    clave = l.substr(0, igual);
    valor = l.substr(igual + 1);
    return true;
}

// Two upper-case digits for each byte, high half first: "Az" becomes "417A". The result needs no
// URL encoding.
std::string Hex_DUD(const std::string& texto)
{
    static const char digitos[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char c : texto) {
        hex += digitos[c >> 4];
        hex += digitos[c & 15];
    }
    return hex;
}

std::string Url_Servicio_DUD(const std::string& host, const std::string& pagina)
{
    static std::mutex bloqueo;
    // The scheme found for each host, kept as long as the process runs, so a host is normally
    // probed once and not before each request.
    static std::map<std::string, bool> con_https;
    {
        std::lock_guard<std::mutex> g(bloqueo);
        const auto visto = con_https.find(host);
        if (visto != con_https.end()) return (visto->second ? "https://" : "http://") + host + pagina;
    }
    // Any reply over https, an error status too, shows that the host speaks it.
    TInternetULX prueba("", "");
    // The probe runs without the lock, so a slow host does not hold up threads that ask for
    // another one. Two threads may then probe the same host at once; each stores its result under
    // the lock. An empty host is not probed.
    prueba.Pon_Tiempos_Espera(3000, 3000);
    DString texto, error;
    const bool https = !host.empty() && (prueba.Descarga_Texto(("https://" + host + "/").c_str(), texto, error) ||
                                         error.Compara_N("Error HTTP ", 11) == 0);
    std::lock_guard<std::mutex> g(bloqueo);
    con_https[host] = https;
    return (https ? "https://" : "http://") + host + pagina;
}

std::string Codifica_DUD(const char* texto)
{
    DString t(texto ? texto : "");
    Codifica_URL(t);
    return t.Std();
}

uint32_t Id_MLP_Movil(const char* nombre)
{
    // Counts down from the constant by the number at the start of the name: "5" gives 4294967275,
    // and a name without leading digits, or a null one, gives 4294967280 itself. The arithmetic is
    // unsigned, so larger numbers wrap round modulo 2^32.
    return 4294967280u - uint32_t(std::strtoul(nombre ? nombre : "", nullptr, 10));
}

std::string Base32_DUD(const std::string& texto)
{
    static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    std::string salida;
    uint32_t bits = 0;
    int n = 0;
    for (const unsigned char c : texto) {
        // Older bits may fall off the top of the 32 without harm: at most 4 are still waiting when
        // 8 new ones arrive, and only the lowest n bits are used.
        bits = (bits << 8) | c;
        n += 8;
        while (n >= 5) {
            salida += alfabeto[(bits >> (n - 5)) & 31];
            n -= 5;
        }
    }
    // The last bits are filled up with zeros on the right, and no "=" padding follows. "A" is
    // 01000001: the first five bits give "I", and the remaining 001 becomes 00100, which gives
    // "E".
    if (n > 0) salida += alfabeto[(bits << (5 - n)) & 31];
    return salida;
}

// --- Session ---

TProtocolo_DUD::TProtocolo_DUD(const char* nombre_largo, const char* nombre_corto)
    : TProtocolo(nombre_largo, nombre_corto),
      intervalo_(uint32_t(std::max<int32_t>(0, ConfigGPS->GPRS_Sending_Timing.Valor()))),
      intervalo_minimo_(intervalo_)
{
}

TProtocolo_DUD::~TProtocolo_DUD() = default;

DString TProtocolo_DUD::Texto_Login()
{
    return DString(("?login=" + Codifica_DUD(ConfigGPS->GPRS_User_Name.c_str())).c_str());
}

TInternetULX& TProtocolo_DUD::Conexion()
{
    // Created at the first request and then reused for the requests made through Descarga(). The
    // friends' pages use a connection object of their own.
    if (!conexion_) conexion_ = std::make_unique<TInternetULX>("", "");
    return *conexion_;
}

std::string TProtocolo_DUD::Url(const char* pagina) const
{
    return Url_Servicio_DUD(ConfigGPS->GPRS_Web_Host.Valor().Std(), pagina);
}

bool TProtocolo_DUD::Descarga(const std::string& url, std::string& respuesta, DString& error, TMonitorProc* monitor)
{
    DString texto;
    const bool ok = Conexion().Descarga_Texto(url.c_str(), texto, error, monitor);
    // The answer is copied even when the transfer failed, since the callers log whatever arrived
    // next to the error.
    respuesta = texto.Std();
    return ok;
}

void TProtocolo_DUD::Registra_Error_MLP(int codigo, const std::string& url, const std::string& respuesta,
                                        const char* descr)
{
    Traza("MLPErr:errcode=" + std::to_string(codigo) + " tx=" + url + "  rx=" + respuesta + "  descr=" + descr);
}

void TProtocolo_DUD::Registra_Intercambio(const char* entrada, const std::string& url, const std::string& respuesta)
{
    if (!ConfigGPS->GPRS_Trace.Valor()) return;
    static std::mutex bloqueo;
    static std::unique_ptr<TRegistra> registro;
    std::lock_guard<std::mutex> l(bloqueo);
    // The log is opened at the first traced exchange, under the lock, and shared by the instances
    // of the process. Mode 0600 leaves it readable to its owner alone, because the answers hold
    // positions.
    if (!registro) {
        registro = std::make_unique<TRegistra>("regInterMLP.log");
        registro->Escribe("", false);
        ::chmod(registro->Nombre_Fichero().c_str(), 0600);
    }
    const std::string texto = std::string(entrada) + ": tx=" + url + "\r\nrx=" + respuesta + "\r\n" +
                              Fecha_Hora_Local().Std() + "\r\n";
    registro->Escribe(Oculta_Sesion(texto).c_str(), false);
}

void TProtocolo_DUD::Informa_Error(const std::string& url, const char* error, size_t longitud)
{
    // Address and error travel as hexadecimal digits, so their own "&" and "=" cannot break up the
    // report's query. The request goes straight to Descarga(), without the retries of
    // Consulta_Servidor(), and its outcome is ignored: a failed report must not hide the error
    // being reported.
    const std::string informe = Url("/regerror.php") + "?sid=" + sesion_.Std() + "&urlerr=" + Hex_DUD(url) +
                                "&err=" + Hex_DUD(error) + "&rxlen=" + std::to_string(longitud);
    std::string respuesta;
    DString e;
    Descarga(informe, respuesta, e, nullptr);
    Traza(informe);
    Traza(error);
}

DString TProtocolo_DUD::Texto_Error(const char* codigo)
{
    // Null or a text without a leading number counts as 0 and ends as "Unknown error: 0". Known
    // codes take their text from the language file; 500 has a fixed one.
    const long n = std::strtol(codigo ? codigo : "", nullptr, 10);
    for (const auto& [codigo_servidor, linea] : Lineas_Codigos)
        if (n == codigo_servidor) return Texto_DUD(linea);
    switch (n) {
    case 500: return "500 Internal server error";
    default: {
        DString t("Unknown error: ");
        t << n;
        return t;
    }
    }
}

bool TProtocolo_DUD::Conecta(DString& error)
{
    // Cleared even when the session below is reused, so that the next Sondea() starts with a state
    // query and works out its start time again.
    hora_servidor_ = 0;
    if (!sesion_.Es_Vacia() && !ultimo_login_.Es_Nulo() &&
        TTemps::Diferencia_Hasta_Ahora(ultimo_login_).Segundos < 60)
        return true;
    // Without a last query time the first poll after a login goes out at once. When the session is
    // reused the time stays, and the poll interval still applies.
    ultima_consulta_ = TTempsUTC();
    TMonitorProc monitor;
    if (!Abre_Sesion(error, &monitor)) return false;
    Duerme(Pausa_ms);
    // Noted only after a login made here. A login by Abre_Sesion() from another method does not
    // extend the 60 seconds during which Conecta() reuses the session.
    ultimo_login_.Ahora();
    return true;
}

bool TProtocolo_DUD::ConectaP(TEventoGPS*, TPuertoCom&, DString& modelo, TCancela*, int32_t&, int, DString&,
                              DString&, DString&, bool, TErrorPr& error)
{
    // Must be read before Conecta(), which fills the session. It decides whether a model name that
    // the caller already has is kept.
    const bool reciente = !sesion_.Es_Vacia();
    DString e;
    if (!Conecta(e)) {
        error = TErrorPr(1, e.c_str(), "");
        return false;
    }
    if (!reciente || modelo.Es_Vacia()) modelo = "ZarvoGPS DUD";
    return true;
}

bool TProtocolo_DUD::Abre_Sesion(DString& error, TMonitorProc* monitor)
{
    // Opens a session from an answer such as "SESSION_ID=abc&...". The parsing is strict: one
    // piece without a key makes the whole login fail, and so does an ERROR piece or an answer
    // without a session id.
    const std::string url = Url("/login.php") + Texto_Login().Std() + "&version=" + std::to_string(Version_Numero());
    std::string respuesta;
    DString e;
    if (!Descarga(url, respuesta, e, monitor)) {
        Registra_Error_MLP(1003, url, respuesta, e.c_str());
        // The transfer's own reason (a time-out, an answer too long) says why.
        error = IdiomaMapas.Texto(Linea_Fallo_Login);
        if (!e.Es_Vacia()) error << ": " << e.c_str();
        return false;
    }
    // The old session goes only now, after an answer has arrived; a failed transfer leaves it as
    // it was.
    sesion_.Vacia();
    hora_servidor_ = 0;
    for (const std::string& trozo : Corta_Lineas_DUD(respuesta, true)) {
        std::string clave, valor;
        if (!Separa_Clave_DUD(trozo, clave, valor)) {
            error = Texto_DUD(Linea_Login_Ilegible);
            return false;
        }
        if (clave == "ERROR") {
            Registra_Error_MLP(1001, url, respuesta, "");
            error = Texto_Error(valor.c_str());
            return false;
        }
        if (clave == "SESSION_ID") sesion_ = valor.c_str();
    }
    if (sesion_.Es_Vacia()) {
        error = Texto_DUD(Linea_Sin_Sesion);
        return false;
    }
    return true;
}

bool TProtocolo_DUD::Consulta_Servidor(const std::string& url, std::string& respuesta,
                                       std::vector<std::string>& lineas, TMonitorProc* monitor, DString& error)
{
    // Counts the cost of failures, not requests. A failed or empty transfer costs 2 and an answer
    // without STATUS costs 1, and another try is allowed while the sum is under 3. That makes
    // three requests in a row for a dead connection (0, 2, 4) and four for unreadable answers (0,
    // 1, 2, 3).
    int intentos = 0;
    for (;;) {
        DString e;
        bool ok = Descarga(url, respuesta, e, monitor);
        if (ok && respuesta.empty()) {
            ok = false;
            error = Texto_DUD(Linea_Respuesta_Vacia);
        }
        if (!ok) {
            if (intentos < 3) {
                intentos += 2;
                continue;
            }
            Registra_Error_MLP(1004, url, respuesta, e.c_str());
            error = Formatea_Seguro(Texto_DUD(Linea_Error_Conexion), {e.c_str()});
            return false;
        }
        // From here the first line decides: "STATUS=OK" is the one form that returns true. The
        // lines stay with the caller, status line included.
        lineas = Corta_Lineas_DUD(respuesta);
        std::string clave, valor;
        Separa_Clave_DUD(lineas.empty() ? std::string() : lineas[0], clave, valor);
        const std::string primera = lineas.empty() ? std::string() : lineas[0];
        if (clave == "ERROR") {
            if (std::strtol(valor.c_str(), nullptr, 10) == 420 && intentos < 3) {
                Borra_Sesion();
                if (!Abre_Sesion(error, monitor)) return false;
                intentos++;
                continue;
            }
            error = Texto_Error(valor.c_str());
            return false;
        }
        if (clave != "STATUS") {
            if (intentos < 3) {
                intentos++;
                continue;
            }
            // The server's first line itself becomes the error text, since there is no code to
            // translate.
            error = primera.c_str();
            return false;
        }
        if (valor != "OK") {
            error = primera.c_str();
            return false;
        }
        return true;
    }
}

// --- Polling ---

bool TProtocolo_DUD::Consulta_Estado(TVecDatosGPSActual& datos, TMonitorProc* monitor, DString& error,
                                     bool contactos)
{
    // Asks for the state of the mobiles. A channel or user set by Pon_Extra() switches to the
    // broadcast page; an empty one uses the user's own. With contactos each named mobile also gets
    // a record, even without a position.
    const std::string url = Url(canal_.Es_Vacia() ? "/getstatee.php" : "/getstatebroad.php") +
                            "?sid=" + sesion_.Std() + "&channel=" + Codifica_DUD(canal_.c_str());
    std::string respuesta;
    std::vector<std::string> lineas;
    if (!Consulta_Servidor(url, respuesta, lineas, monitor, error)) return false;
    Registra_Intercambio("getstatee", url, respuesta);
    return Lee_Respuesta(lineas, datos, error, contactos);
}

bool TProtocolo_DUD::Consulta_Posiciones(TVecDatosGPSActual& datos, TMonitorProc* monitor, DString& error,
                                         int64_t desde, int64_t hasta, const char* movil, bool gps)
{
    // Asks for positions from a start time on. A negative desde means "go on from hora_servidor_",
    // which is how Sondea() calls it; Descarga_Dia() gives a fixed day instead. A hasta of 0
    // leaves the end open, and a null movil asks for the mobiles without a filter.
    std::string url = Url(canal_.Es_Vacia() ? "/gete.php" : "/getbroad.php") + "?sid=" + sesion_.Std() +
                      "&fecha=" + std::to_string(desde < 0 ? int64_t(hora_servidor_) : desde);
    if (hasta > 0) url += "&fechaf=" + std::to_string(hasta);
    if (movil) url += "&imei=" + Codifica_DUD(movil);
    url += "&channel=" + Codifica_DUD(canal_.c_str());
    if (gps) url += "&fgps=1";
    std::string respuesta;
    std::vector<std::string> lineas;
    bool ok = Consulta_Servidor(url, respuesta, lineas, monitor, error);
    if (ok) {
        Registra_Intercambio("gete", url, respuesta);
        ok = Lee_Respuesta(lineas, datos, error, false);
    }
    // Covers a failed query as well as an answer that Lee_Respuesta() refused; the answer's length
    // goes along with the report.
    if (!ok) Informa_Error(url, error.c_str(), respuesta.size());
    return ok;
}

bool TProtocolo_DUD::Lee_Respuesta(const std::vector<std::string>& lineas, TVecDatosGPSActual& datos,
                                   DString& error, bool contactos)
{
    DString movil;
    bool completa = false, primero = true;
    const DString corto = Nombre_Corto(nullptr);
    // Adds a record that carries text instead of a position, under the mobile named by the last
    // "A" line. It serves the line kinds C, M, X and Y.
    auto mensaje = [&](const char* mlp, const char* texto) {
        TDatosGPSActual& r = Nuevo_Registro(datos, primero);
        r.Id = movil;
        r.Textos[Texto_Protocolo_DUD] = corto;
        r.Posicion_Valida = true;
        r.Estado = TDatosGPSActual::Estado_Datos;
        // Longitude 200 lies outside -180 to 180, so the record points to no place on the map.
        r.Coord = TPuntoCoord(200, 0);
        if (mlp) r.Textos[Texto_MLP_DUD] = mlp;
        if (texto) r.Textos[Texto_Mensaje_DUD] = texto;
    };
    for (size_t i = 1; i < lineas.size(); i++) {
        const std::string& l = lineas[i];
        const std::string texto = l.substr(1);
        switch (l[0]) {
        case 'A':
            movil = texto.c_str();
            if (contactos && !texto.empty()) {
                TDatosGPSActual& r = Nuevo_Registro(datos, primero);
                r.Id = movil;
                r.Textos[Texto_Protocolo_DUD] = corto;
                r.Estado = TDatosGPSActual::Estado_Error;
            }
            break;
        case 'B': {
            Quita_Marcador(datos, primero);
            // Layout after the "B": 10 characters that are not read here, 10 digits of time, N or
            // S with 7 digits, E or W with 8 digits, then the altitude. Shorter lines and other
            // hemisphere letters are skipped, so the fixed offsets below stay inside the text.
            if (l.size() < 41 || (l[29] != 'E' && l[29] != 'W') || (l[21] != 'N' && l[21] != 'S')) break;
            const std::string b = l.substr(0, 43);
            // Hundred-thousandths of a degree: "N4112345" gives 41.12345, and "W00212345" gives
            // 2.12345, made negative by the next line.
            double lon = double(Numero(b, 30, 8)) * 0.00001, lat = double(Numero(b, 22, 7)) * 0.00001;
            if (b[29] != 'E') lon = -lon;
            if (b[21] != 'N') lat = -lat;
            TPuntoCoord p{float(lon), float(lat)};
            // Releva() makes the same call with its two arguments swapped before it sends
            // positions.
            p.Cambia_Datum(0, -1);
            const TTempsUTC hora = Hora_2000(Numero(b, 11, 10));
            // A bad position or time costs just this line; the rest of the answer is still read.
            if (!p.Es_Valido() || !hora.Es_Valido()) break;
            TDatosGPSActual& r = Nuevo_Registro(datos, primero);
            r.Coord = p;
            r.Hora = hora;
            r.Posicion_Valida = true;
            r.Estado = TDatosGPSActual::Estado_Datos;
            r.Id = movil;
            r.Textos[Texto_Protocolo_DUD] = corto;
            break;
        }
        // Stored in the form of an X907 item, so Lee_Contactos() finds the contact's name in the
        // same way as an item sent by an X line.
        case 'C': mensaje(("PRMLP:X907=" + texto).c_str(), nullptr); break;
        case 'D':
            // Two digits of code, then a value, added to the last record in the list: "D000001"
            // gives "VevIriDUD::Panic=1". Without a record to hold it the event is dropped, as are
            // other codes than 0 and 1.
            if (l.size() >= 7 && datos.Num() > 0) {
                const long long codigo = Numero(l, 1, 2);
                const char* nombre = codigo == 0 ? "VevIriDUD::Panic" : codigo == 1 ? "VevIriDUD::Puerta" : nullptr;
                if (nombre)
                    datos.Ultimo().Textos[Texto_Evento_DUD] =
                        (std::string(nombre) + "=" + std::to_string(Numero(l, 3))).c_str();
            }
            break;
        case 'E':
            if (l.size() >= 7 && datos.Num() > 0) {
                const long long codigo = Numero(l, 1, 2);
                // Here the code itself is the state: 01 gives Motor=1 and 00 gives Motor=0. What
                // follows it is not read.
                if (codigo == 0 || codigo == 1)
                    datos.Ultimo().Textos[Texto_Evento_DUD] = codigo ? "VevIriDUD::Motor=1" : "VevIriDUD::Motor=0";
            }
            break;
        case 'F':
            // The server's time becomes the start of the next position query. This line also
            // proves that the answer arrived whole, and its absence makes the reading fail at the
            // end.
            hora_servidor_ = uint32_t(Numero(texto));
            completa = true;
            break;
        // The server may slow the polling down but not push it below the user's setting: with a
        // minimum of 30, "G10" gives 30 and "G60" gives 60.
        case 'G': intervalo_ = std::max(uint32_t(Numero(texto)), intervalo_minimo_); break;
        case 'M': mensaje(nullptr, texto.c_str()); break;
        case 'U': cuenta_servidor_ = int32_t(Numero(texto)); break;
        case 'X':
        // The line keeps its letter, so "X904=abc" is stored as "PRMLP:X904=abc".
        case 'Y': mensaje(("PRMLP:" + l).c_str(), nullptr); break;
        default: break;
        }
    }
    // The records read so far stay in the list, so a caller must go by the result and not by the
    // list's size.
    if (!completa) {
        error = Texto_DUD(Linea_Falta_F);
        return false;
    }
    return true;
}

bool TProtocolo_DUD::Sondea(TVecDatosGPSActual& datos, TMonitorProc* monitor, TErrorPr& error)
{
    auto falla = [&](const char* texto) {
        error = TErrorPr(1, texto, "");
        return false;
    };
    auto cancelado = [&] { return monitor && monitor->Cancelado(); };
    // Waits until an answer brings at least one record, then returns. It can also end with an
    // error from the server, a missing session or a cancel, and each of these leaves its text in
    // error.
    if (sesion_.Es_Vacia()) return falla(Texto_DUD(Linea_Sin_Login));
    // The list must hold at least one record on entry: the first is kept and turned into the
    // placeholder that Quita_Marcador() removes when the first real record comes.
    datos.Deja_Primero();
    datos.Elem(0).Id = Marcador;
    for (;;) {
        // Edited mobile states go out between the polls; after a failed send, again at
        // the next poll.
        bool enviar = Envia_Estados_Pendientes();
        // At least the poll interval between two requests, whatever the server's time.
        while (!ultima_consulta_.Es_Nulo() &&
               double(intervalo_) > TTemps::Diferencia_Hasta_Ahora(ultima_consulta_).Segundos) {
            // Sleeps a second at most, so a cancel is noticed soon even within a long interval.
            Duerme(std::min(Pausa_ms, 1000));
            if (cancelado()) return falla(IdiomaGPS.Texto(Linea_Cancelado));
            // States edited during the wait go out at once. After a failure the flag stays false
            // until the next round, so a dead connection is not tried again at each step.
            if (enviar) enviar = Envia_Estados_Pendientes();
        }
        DString e;
        // A state query opens a fresh session and then comes back on each tenth poll. The counter
        // does not move while the time is 0, because the first condition already decides.
        if (hora_servidor_ == 0 || ++sondeos % 10 == 0) {
            if (!Consulta_Estado(datos, monitor, e, false)) return falla(e.c_str());
            // The start is the latest of three times: the last one saved, local midnight, and an
            // hour before the server's time. With midnight M and the server at M+10000, a saved
            // M+9000 gives M+9000, while a saved M+2000 gives M+6400.
            int64_t inicio = std::max<int64_t>(ConfigGPS->GPRS_Last_Time.Valor(), Medianoche_Local_2000());
            if (int64_t(hora_servidor_) - 3600 > inicio) inicio = int64_t(hora_servidor_) - 3600;
            // The state answer has just moved hora_servidor_ to the server's present time. Taking
            // the smaller value goes back to the last position query, so positions that arrived in
            // between are not skipped. Under 2 there is no usable server time, and the computed
            // start serves alone.
            hora_servidor_ = hora_servidor_ < 2 ? uint32_t(inicio) : std::min(hora_servidor_, uint32_t(inicio));
        }
        if (!Consulta_Posiciones(datos, monitor, e, -1, 0, nullptr, false)) return falla(e.c_str());
        // Saved after each successful position query and read back above as a lower limit for the
        // start, so a later session does not fetch the same positions again.
        ConfigGPS->GPRS_Last_Time = int32_t(hora_servidor_);
        ultima_consulta_.Ahora();
        const bool solo_marcador = datos.Num() == 1 && datos.Elem(0).Id == Marcador;
        // Nothing new yet: the loop goes round again and the interval above spaces the requests.
        if (solo_marcador && !cancelado()) continue;
        if (cancelado()) return falla(IdiomaGPS.Texto(Linea_Cancelado));
        if (datos.Num() == 0 || solo_marcador) return falla(Texto_DUD(Linea_Sin_Puntos));
        return true;
    }
}

bool TProtocolo_DUD::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom&, TMonitorProc* monitor,
                                           bool persistente, TErrorPr& error, TEventoGPS*)
{
    try {
        // Ultimo() is used without a check, so the caller must pass a list with at least one
        // record.
        datos.Ultimo().Textos[Texto_Protocolo_DUD] = Nombre_Corto(nullptr);
        // In this mode no request is made; the caller's record is marked valid as it stands.
        if (persistente) {
            datos.Ultimo().Posicion_Valida = true;
            return true;
        }
        return Sondea(datos, monitor, error);
    } catch (...) {
        error = TErrorPr(1, "Exception in TProtocolo_DUD::Pregunta_Datos_Actual", "");
        return false;
    }
}

// --- Sending ---

void TProtocolo_DUD::Envia_Estado_Movil(const char* estado)
{
    const std::string url = Url("/putstatee.php") + "?sid=" + sesion_.Std() + "&datos=" + Codifica_DUD(estado);
    std::string respuesta;
    DString e;
    // Raises an error that Envia_Estados_Pendientes() catches to put the state back in its queue.
    // Only the transfer decides, as the answer's text is not read.
    if (!Descarga(url, respuesta, e, nullptr))
        Lanza_Error(1, ("Error en putstatee.php " + Oculta_Sesion(url)).c_str());
}

void TProtocolo_DUD::Actualiza_Movil(TDatosMovilMovingMap* movil, TPuertoCom&)
{
    if (!movil) return;
    DString texto;
    // Builds the text outside the lock and sends nothing here. The queue is emptied by Sondea(),
    // so an edit does not wait for the network.
    movil->Texto_Propiedades(texto);
    const std::string nombre = movil->Nombre().Std();
    std::lock_guard<std::mutex> l(pendientes_mutex_);
    auto igual = [&](const auto& p) { return p.first == nombre; };
    // One entry for each mobile name: an older state that is still waiting is replaced, and the
    // new one goes to the end.
    pendientes_.erase(std::remove_if(pendientes_.begin(), pendientes_.end(), igual), pendientes_.end());
    pendientes_.emplace_back(nombre, texto.Std());
}

bool TProtocolo_DUD::Envia_Estados_Pendientes()
{
    // Without a session the entries stay in the queue and the result is true, since nothing has
    // failed.
    while (!sesion_.Es_Vacia()) {
        std::pair<std::string, std::string> estado;
        {
            std::lock_guard<std::mutex> l(pendientes_mutex_);
            if (pendientes_.empty()) return true;
            // The entry leaves the queue under the lock but is sent without it, so
            // Actualiza_Movil() can add states while the request runs.
            estado = std::move(pendientes_.front());
            pendientes_.erase(pendientes_.begin());
        }
        try {
            Envia_Estado_Movil(estado.second.c_str());
        } catch (const TErrorPr& e) {
            Traza(e.Mensaje.Std());
            std::lock_guard<std::mutex> l(pendientes_mutex_);
            auto igual = [&](const auto& p) { return p.first == estado.first; };
            // A failed state goes back to the front to keep its turn, unless a newer one for the
            // same mobile was added during the request. Putting it back then would let old data
            // follow new.
            if (std::none_of(pendientes_.begin(), pendientes_.end(), igual))
                pendientes_.insert(pendientes_.begin(), std::move(estado));
            return false;
        }
    }
    return true;
}

bool Envia_Trama_MLP_TCP(const TRegistroMLP* registros, int num, uint32_t id, DString& error, int espera_ms)
{
    std::vector<uint8_t> trama;
    int longitud = 0;
    try {
        if (!genera_trama_MLP(registros, num, id, trama, longitud, 2, error)) return false;
    } catch (...) {
        error = "Undef Error in genera_trama_MLP";
        return false;
    }
    TSocketULX socket;
    Socket_MLP(socket, espera_ms);
    DString respuesta;
    int total = 0;
    // The chain stops at the first step that fails, so error keeps that step's reason. The socket
    // is closed afterwards in either case.
    const bool ok = socket.Conecta(error) && socket.Envia(trama.data(), longitud, error) &&
                    socket.RecibeTodo(respuesta, total, error);
    socket.Cierra();
    // The receiver has to send something back: a connection that ends without a byte counts as a
    // failed send. The content of the reply is not examined.
    if (ok && total == 0) {
        error = "socket error: buf=0";
        return false;
    }
    return ok;
}

bool TProtocolo_DUD::Envia_Trama_MLP(const TRegistroMLP* registros, int num, uint32_t id, DString& error)
{
    return Envia_Trama_MLP_TCP(registros, num, id, error, Espera_Socket_ms);
}

void Anyade_Relevo_DUD(const TDatosGPSActual& dato)
{
    Relevo().registros.push_back(dato);
}

std::vector<std::pair<uint32_t, int>> TProtocolo_DUD::Releva()
{
    TBufferRelevo& b = Relevo();
    // Set before the sends, so that after a failure too the next attempt waits for the full
    // interval.
    b.ultimo.Ahora();
    std::vector<DString> nombres;
    // Collects the mobile names in order of first appearance. Each mobile gets a frame of its own,
    // because a frame carries a single id.
    for (const TDatosGPSActual& r : b.registros)
        if (std::find(nombres.begin(), nombres.end(), r.Id) == nombres.end()) nombres.push_back(r.Id);
    std::vector<std::pair<uint32_t, int>> enviados;
    DString fallo;
    for (const DString& nombre : nombres) {
        std::vector<const TDatosGPSActual*> grupo;
        for (const TDatosGPSActual& r : b.registros)
            if (r.Id == nombre) grupo.push_back(&r);
        // At most five positions, spread over the group.
        const size_t paso = std::max<size_t>(1, grupo.size() / 5);
        // The index i * paso cannot leave the group: 12 positions give a step of 2 and the indices
        // 0, 2, 4, 6 and 8, while 3 positions give a step of 1 and the indices 0 to 2.
        const size_t n = std::min<size_t>(5, grupo.size());
        std::vector<TRegistroMLP> mlp(n);
        for (size_t i = 0; i < n; i++) {
            const TDatosGPSActual& r = *grupo[i * paso];
            // A copy, because the change of datum must not touch the record in the shared buffer.
            TPuntoCoord p = r.Coord;
            p.Cambia_Datum(-1, 0);
            mlp[i].Hora = uint32_t(int64_t(r.Hora.A_Segundos_1970()) - Segundos_2000);
            mlp[i].Latitud = Grados_a_MLP(p.latitud);
            mlp[i].Longitud = Grados_a_MLP(p.longitud);
        }
        DString e;
        const uint32_t id = Id_MLP_Movil(nombre.c_str());
        if (Envia_Trama_MLP(mlp.data(), int(n), id, e)) {
            // One success for any mobile clears the count, so it measures failures in a row across
            // the whole relay.
            b.fallos = 0;
            enviados.emplace_back(id, int(n));
        } else if (++b.fallos > 10)
            fallo = e;
    }
    // Emptied before the error is raised, which would otherwise skip this step. Positions that
    // failed are dropped and not sent again, so the buffer does not grow while the server is away.
    b.registros.clear();
    if (!fallo.Es_Vacia()) Lanza_Error(0, fallo.c_str());
    return enviados;
}

int TProtocolo_DUD::Fallos_Relevo()
{
    return Relevo().fallos;
}

bool TProtocolo_DUD::Envia_Punto(TPuertoCom&, const TDatosGPSActual& dato, uint8_t)
{
    Anyade_Relevo_DUD(dato);
    // Each call stores its point; the network is used only at the first call or when the sending
    // interval has passed. A lasting failure reaches the caller as the error that Releva() raises,
    // not as a false result.
    const TTempsUTC& ultimo = Relevo().ultimo;
    if (!ultimo.Es_Nulo() &&
        TTemps::Diferencia_Hasta_Ahora(ultimo).Segundos < double(ConfigGPS->GPRS_Sending_Timing.Valor()))
        return true;
    Releva();
    return true;
}

void TProtocolo_DUD::Lista_Tracks_Disponibles(std::vector<TTracksDispDUD>& lista)
{
    std::vector<DString> contactos;
    DString e;
    if (!Lee_Contactos(contactos, e)) Lanza_Error(0, e.c_str());
    lista.clear();
    // Integer division drops the time of day: 800000000 becomes 799977600, the start of that day
    // in UTC.
    const int64_t hoy = Ahora_2000() / 86400 * 86400;
    for (int dia = 0; dia < 7; dia++)
        for (const DString& c : contactos) {
            TTracksDispDUD t;
            t.Dia = Hora_2000(hoy - int64_t(dia) * 86400);
            DString fecha;
            t.Dia.Fecha_ISO(fecha);
            t.Nombre = fecha + " -- " + c;
            // The number encodes day and contact as day x contacts + position. With 3 contacts,
            // day 2 and position 1 it is 7, and Descarga_Dia() takes it apart with 7 % 3 = 1 and 7
            // / 3 = 2. Both methods must therefore see the same contacts in the same order.
            t.Numero = int32_t(lista.size());
            t.Contacto = c;
            lista.push_back(t);
        }
}

void TProtocolo_DUD::Lista_Tracks(TPuertoCom&, TVectorTracksDisp& lista)
{
    std::vector<TTracksDispDUD> dias;
    // Logs in and queries the server for the contacts, so listing takes a network round trip and
    // can raise an error.
    Lista_Tracks_Disponibles(dias);
    lista.Vacia();
    for (const TTracksDispDUD& d : dias) {
        lista.Inserta(new TTracksDisp{d.Nombre, d.Numero});
    }
}

void TProtocolo_DUD::Descarga_Dia(VectorP<TVolGPS>& tracks, int32_t entrada)
{
    // A negative number would give a wrong index in the unsigned remainder below.
    if (entrada < 0) Lanza_Error(0, "nvol<0");
    std::vector<DString> contactos;
    DString e;
    if (!Lee_Contactos(contactos, e)) Lanza_Error(0, e.c_str());
    if (contactos.empty()) Lanza_Error(0, "No contacts to download");
    std::string contacto = contactos[size_t(entrada) % contactos.size()].Std();
    // Keeps the name up to its first blank, or whole when it has none; this is what the server
    // gets as the filter.
    contacto = contacto.substr(0, contacto.find(' '));
    const int64_t desde = Ahora_2000() / 86400 * 86400 - int64_t(entrada / int32_t(contactos.size())) * 86400;
    TMonitorProc monitor;
    // A new login is needed here, since Lee_Contactos() closes its own session before it returns.
    if (!Abre_Sesion(e, &monitor)) Lanza_Error(0, e.c_str());
    TVecDatosGPSActual datos;
    if (!Consulta_Posiciones(datos, &monitor, e, desde, desde + 86400, contacto.c_str(), false))
        Lanza_Error(0, e.c_str());
    // A track already in the list is used as the first one, so points may be added to it.
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TVolGPS* vuelo = &tracks.Elem(0);
    for (int i = 0; i < datos.Num(); i++) {
        const TDatosGPSActual& r = datos.Elem(i);
        if (!r.Coord.Es_Valido()) continue;
        // Sorts the points by mobile. An unnamed track takes the name of the first record;
        // otherwise the track with that name is looked up, and a new one with the next colour is
        // made when there is none. Records of mixed mobiles may thus come in any order.
        if (r.Id != vuelo->Piloto) {
            if (vuelo->Piloto.Es_Vacia())
                vuelo->Piloto = r.Id;
            else {
                vuelo = nullptr;
                for (int k = 0; k < tracks.Num() && !vuelo; k++)
                    if (tracks.Elem(k).Piloto == r.Id) vuelo = &tracks.Elem(k);
                if (!vuelo) {
                    vuelo = new TVolGPS(nullptr);
                    vuelo->Piloto = r.Id;
                    vuelo->Asigna_Color_Siguiente();
                    tracks.Inserta(vuelo);
                }
            }
        }
        TPuntVol& p = vuelo->Puntos.Nuevo();
        p.Posicion = r.Coord;
        p.Hora = r.Hora;
    }
    // Runs once after the last point, over the whole list, because any of the tracks may have
    // received points.
    for (int k = 0; k < tracks.Num(); k++) tracks.Elem(k).Recalculate();
}

void TProtocolo_DUD::Recibe_Tracks(TEventoGPS*, VectorP<TVolGPS>& tracks, TPuertoCom&, TCancela*, uint8_t,
                                   int32_t track)
{
    Descarga_Dia(tracks, track);
}

// --- Friends ---

bool TProtocolo_DUD::Login_Amigos(DString& error, uint32_t& id)
{
    // Signs the account in for sending and receives the numeric id under which it is known. The
    // account name goes as hexadecimal digits, the login and address URL-encoded.
    const std::string url = Url_Servicio_DUD(ConfigGPS->GPRS_Friends_Host.Valor().Std(),
                                             "/regedit/friends_login.php?login=") +
                            Codifica_DUD(ConfigGPS->GPRS_Account_Login.c_str()) +
                            "&username=" + Hex_DUD(ConfigGPS->GPRS_Account_Name.Valor().Std()) +
                            "&email=" + Codifica_DUD(ConfigGPS->GPRS_Sending_Email.c_str());
    TInternetULX internet("", "");
    DString texto;
    if (!internet.Descarga_Texto(url.c_str(), texto, error)) return false;
    const std::string respuesta = texto.Std();
    id = 0;
    for (const std::string& l : Corta_Lineas_DUD(respuesta)) {
        std::string clave, valor;
        // Lines without a key are passed over here, unlike in Abre_Sesion(), where they end the
        // login.
        if (!Separa_Clave_DUD(l, clave, valor)) continue;
        if (clave == "ERROR") {
            error = valor.c_str();
            Traza(url);
            Traza(respuesta);
            return false;
        }
        if (clave == "imei") {
            id = uint32_t(std::strtoull(valor.c_str(), nullptr, 10));
            // Zero also stands for a value that is not a number. Such a value is then taken as the
            // server's message, and an empty one gets a text of its own.
            if (id == 0) {
                error = valor.empty() ? DString(Texto_DUD(Linea_Imei_Vacio)) : DString(valor.c_str());
                Registra_Error_MLP(1002, url, respuesta, error.c_str());
                return false;
            }
        }
    }
    if (id == 0) {
        error = Texto_DUD(Linea_Sin_Imei);
        Registra_Error_MLP(1002, url, respuesta, error.c_str());
        return false;
    }
    // The id becomes the user name that Texto_Login() sends and that the friend pages receive as
    // "myimei", so this login has to come before those calls.
    ConfigGPS->GPRS_User_Name = std::to_string(id).c_str();
    Traza("Fin de Login para enviar:");
    Traza(respuesta);
    return true;
}

bool TProtocolo_DUD::Envia_Amigo(const char* pagina, const char* nick, DString& error)
{
    // Sends one change to the contact list. The page must already end in "?", as the first
    // parameter follows directly.
    const std::string url = Url_Servicio_DUD(ConfigGPS->GPRS_Friends_Host.Valor().Std(), pagina) +
                            "myimei=" + Codifica_DUD(ConfigGPS->GPRS_User_Name.c_str()) +
                            "&myemail=" + Codifica_DUD(ConfigGPS->GPRS_Sending_Email.c_str()) +
                            "&contactemail=" + Codifica_DUD(nick);
    TInternetULX internet("", "");
    DString texto;
    if (!internet.Descarga_Texto(url.c_str(), texto, error)) return false;
    const std::string respuesta = texto.Std();
    Traza(url);
    Traza(respuesta);
    // The session and its time are dropped once the server has answered, even with an error. The
    // next Conecta() then logs in again instead of reusing a session from before the change.
    Borra_Sesion();
    hora_servidor_ = 0;
    bool hallado = false;
    for (const std::string& l : Corta_Lineas_DUD(respuesta)) {
        std::string clave, valor;
        if (!Separa_Clave_DUD(l, clave, valor)) continue;
        if (clave == "ERROR") {
            error = valor.c_str();
            return false;
        }
        // Success needs this key somewhere in the answer. An answer with neither it nor ERROR is
        // returned whole as the error text.
        if (clave == "contactimei") hallado = true;
    }
    if (hallado) return true;
    error = ("Error in rx: " + respuesta).c_str();
    Traza(url);
    Traza(respuesta);
    return false;
}

bool TProtocolo_DUD::Agrega_Amigo(const char* nick, DString& error)
{
    return Envia_Amigo("/regedit/friends_add.php?", nick, error);
}

bool TProtocolo_DUD::Borra_Amigo(const char* nick, DString& error)
{
    return Envia_Amigo("/regedit/friends_delete.php?", nick, error);
}

bool TProtocolo_DUD::Lee_Contactos(std::vector<DString>& nicks, DString& error)
{
    TMonitorProc monitor;
    // Uses a session of its own, with a pause before the query, and closes it after a successful
    // one; a caller that goes on querying has to log in again.
    if (!Abre_Sesion(error, &monitor)) return false;
    Duerme(Pausa_ms);
    TVecDatosGPSActual datos;
    if (!Consulta_Estado(datos, &monitor, error, true)) return false;
    Borra_Sesion();
    struct TContacto {
        DString movil, nick, item904;
    };
    std::vector<TContacto> contactos;
    for (int i = 0; i < datos.Num(); i++) {
        const TDatosGPSActual& r = datos.Elem(i);
        if (r.Id.Es_Vacia()) continue;
        // Several records of one mobile merge into one contact, in the order of the answer.
        auto c = std::find_if(contactos.begin(), contactos.end(), [&](const TContacto& k) { return k.movil == r.Id; });
        if (c == contactos.end()) c = contactos.insert(contactos.end(), TContacto{r.Id, {}, {}});
        const std::string mlp = r.Textos[Texto_MLP_DUD].Std();
        if (mlp.size() < 7) continue;
        // Cuts off the seven characters of "PRMLP:X": from "PRMLP:X907=abc" remain the code 907
        // and the value "abc". Shorter texts are skipped above, where substr() could go past the
        // end.
        const std::string resto = mlp.substr(7);
        const size_t igual = resto.find('=');
        const long codigo = std::strtol(resto.substr(0, igual).c_str(), nullptr, 10);
        const std::string valor = igual == std::string::npos ? std::string() : resto.substr(igual + 1);
        if (codigo == 907) c->nick = valor.c_str();
        if (codigo == 904) c->item904 = valor.c_str();
    }
    nicks.clear();
    // A contact without a name item stays in the list as an empty text.
    for (const TContacto& c : contactos) nicks.push_back(c.nick);
    return true;
}

bool TProtocolo_DUD::Comprueba_Servidor(DString& error)
{
    DString http, tcp;
    DString texto;
    bool ok_http = Conexion().Descarga_Texto(
        Url_Servicio_DUD(ConfigGPS->GPRS_Friends_Host.Valor().Std(), "/ok.php").c_str(), texto, http);
    // The page must answer exactly "ok"; another page delivered without an error, such as a
    // provider's login page, does not count.
    if (ok_http && texto != "ok") {
        ok_http = false;
        http = DString("Wrong server response rx=") + texto;
    }
    // The MLP receiver must accept a connection within 5 s.
    TSocketULX socket;
    // This test runs even after the HTTP one has failed, so the message can report both, each on
    // its own line.
    const bool hay_host = Socket_MLP(socket, 5000);
    const bool ok_tcp = hay_host && socket.Conecta(tcp);
    if (!hay_host) tcp = "no MLP host";
    socket.Cierra();
    error.Vacia();
    if (!ok_http) error = DString("HTTP error: ") + http;
    if (!error.Es_Vacia()) error += "\r\n";
    if (!ok_tcp) error += DString("TCP error: ") + tcp;
    if (ok_http && ok_tcp) error.Vacia();
    return ok_http && ok_tcp;
}

// --- Broadcast ---

DString TProtocolo_DUD_Broadcast::Texto_Login()
{
    // Puts the account's data into one Base32 text behind the fixed login BROADCAST. That alphabet
    // has only letters and digits, so the "&" and "=" inside need no further encoding.
    const std::string identidad = "login=" + ConfigGPS->GPRS_Account_Login.Valor().Std() +
                                  "&user=" + ConfigGPS->GPRS_User_Name.Valor().Std() + "&version=" + Version_Texto();
    return DString(("?login=BROADCAST&register=" + Base32_DUD(identidad)).c_str());
}

void TProtocolo_DUD::Pon_Extra(const char* clave, const char* valor)
{
    // Channel and user share this one field, so the later call replaces the earlier: "abc" as a
    // channel gives "X611=abc". Null or an empty name clears it and returns the queries to the
    // user's own pages.
    canal_ = valor && *valor ? DString(clave) + valor : DString();
}

void TProtocolo_DUD_Broadcast::Pon_Canal(const char* nombre)
{
    Pon_Extra("X611=", nombre);
}

void TProtocolo_DUD::Pon_Usuario(const char* nombre)
{
    Pon_Extra("Q393=", nombre);
}

void Aclara_Registros_Broadcast(TVecDatosGPSActual& datos, const TTempsUTC& limite)
{
    std::vector<TDatosGPSActual> aparte;
    // Runs from the end so that a removal does not shift the records still to be visited. It stops
    // when one record is left, so a list that had records does not become empty, even if the last
    // one is old.
    for (int i = datos.Num() - 1; i >= 0 && datos.Num() >= 2; i--)
        if (datos.Elem(i).Hora < limite) {
            aparte.push_back(datos.Elem(i));
            datos.Borra(i);
        }
    std::vector<TDatosGPSActual> guardados;
    for (const TDatosGPSActual& r : aparte) {
        // Old records without an item or a message are plain positions and go for good.
        if (r.Textos[Texto_MLP_DUD].Es_Vacia() && r.Textos[Texto_Mensaje_DUD].Es_Vacia()) continue;
        bool visto = false;
        // An old text is kept only while its mobile still has a record in the list. Those kept
        // wait in a separate vector, so a record put back cannot serve as proof for another one.
        for (int k = 0; k < datos.Num() && !visto; k++) visto = datos.Elem(k).Id == r.Id;
        if (visto) guardados.push_back(r);
    }
    for (const TDatosGPSActual& r : guardados) datos.Inserta(new TDatosGPSActual(r));
}

bool TProtocolo_DUD_Broadcast::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto,
                                                     TMonitorProc* monitor, bool persistente, TErrorPr& error,
                                                     TEventoGPS* evento)
{
    try {
        if (!TProtocolo_DUD::Pregunta_Datos_Actual(datos, puerto, monitor, persistente, error, evento)) return false;
        if (persistente) return true;
        TTempsUTC limite;
        limite.Ahora();
        // Records older than one hour count as old. A persistent call has returned before this, as
        // it brought no new records.
        limite -= TDifTemps(3600);
        Aclara_Registros_Broadcast(datos, limite);
        // A cancel during the work turns a good answer into false, without an error text.
        return !(monitor && monitor->Cancelado());
    } catch (...) {
        error = TErrorPr(1, "Exception in TProtocolo_DUD_Broadcast::Pregunta_Datos_Actual", "");
        return false;
    }
}

TProtocolo_DUD_Broadcast* Protocolo_DUD_Actual()
{
    const int i = Lista_Protocolos().Busca_Protocolo("Zarvo-Broadcast");
    // The name must match the one registered in Instala_Protocolos_DUD(). If the entry found is of
    // another class, the cast gives null, so callers have to check the result.
    return dynamic_cast<TProtocolo_DUD_Broadcast*>(Lista_Protocolos().Protocolo(i));
}

void Instala_Protocolos_DUD()
{
    // Registers a factory for each name; a protocol object is created when its factory is called,
    // not here.
    Registra_Protocolo("Zarvo-Friends", []() -> TProtocolo* { return new TProtocolo_DUD; });
    Registra_Protocolo("Zarvo-Broadcast", []() -> TProtocolo* { return new TProtocolo_DUD_Broadcast; });
}
