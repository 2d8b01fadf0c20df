#include "platform/net/Transferencia_red.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>

namespace platform {

std::string Codifica_Porcentaje(const std::string& texto, const char* quedan)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : texto) {
        if ((c < 0x80 && std::isalnum(c)) || (c && std::strchr("-._~", c)) || (c && std::strchr(quedan, c))) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {

constexpr int Max_Redirecciones = 10;

// libcurl is opened by the first transfer, not linked: a program that makes none
// neither maps it nor the two dozen libraries it brings (about 5 MiB resident).
// These pointers take the names of its functions, so the calls below read as the
// library's own.
decltype(&::curl_global_init) curl_global_init = nullptr;
decltype(&::curl_easy_init) curl_easy_init = nullptr;
decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
decltype(&::curl_easy_reset) curl_easy_reset = nullptr;
decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
decltype(&::curl_easy_perform) curl_easy_perform = nullptr;
decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
decltype(&::curl_strnequal) curl_strnequal = nullptr;
decltype(&::curl_free) curl_free = nullptr;
decltype(&::curl_url) curl_url = nullptr;
decltype(&::curl_url_set) curl_url_set = nullptr;
decltype(&::curl_url_get) curl_url_get = nullptr;
decltype(&::curl_url_cleanup) curl_url_cleanup = nullptr;

// All the functions, or false with none set.
bool Carga_Biblioteca()
{
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) return false;
    bool ok = true;
    auto carga = [&](auto& f, const char* nombre) {
        f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, nombre));
        ok = ok && f;
    };
    carga(curl_global_init, "curl_global_init");
    carga(curl_easy_init, "curl_easy_init");
    carga(curl_easy_cleanup, "curl_easy_cleanup");
    carga(curl_easy_reset, "curl_easy_reset");
    carga(curl_easy_setopt, "curl_easy_setopt");
    carga(curl_easy_getinfo, "curl_easy_getinfo");
    carga(curl_easy_perform, "curl_easy_perform");
    carga(curl_easy_strerror, "curl_easy_strerror");
    carga(curl_strnequal, "curl_strnequal");
    carga(curl_free, "curl_free");
    carga(curl_url, "curl_url");
    carga(curl_url_set, "curl_url_set");
    carga(curl_url_get, "curl_url_get");
    carga(curl_url_cleanup, "curl_url_cleanup");
    return ok;
}

bool Inicia_Biblioteca()
{
    static std::once_flag una_vez;
    static bool ok = false;
    std::call_once(una_vez, [] { ok = Carga_Biblioteca() && curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

CURL* Handle(void* p)
{
    return static_cast<CURL*>(p);
}

bool Empieza_Por(const std::string& s, const char* prefijo)
{
    const size_t n = std::strlen(prefijo);
    return s.size() >= n && curl_strnequal(s.c_str(), prefijo, n);
}

// One part of a URL as the URL parser gives it (decoded); empty when absent.
std::string Parte_De(const std::string& url, CURLUPart parte)
{
    std::string texto;
    CURLU* u = curl_url();
    char* p = nullptr;
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, parte, &p, CURLU_URLDECODE) == CURLUE_OK)
        texto = p;
    curl_free(p);
    curl_url_cleanup(u);
    return texto;
}

// Host of a URL, lower-cased; empty when it does not parse.
std::string Host_De(const std::string& url)
{
    std::string host = Parte_De(url, CURLUPART_HOST);
    for (char& c : host) c = char(std::tolower((unsigned char)c));
    return host;
}

// Percent-encodes every byte of a remote path except unreserved ones and "/"; a
// control character fails.
bool Codifica_Ruta(const std::string& ruta, std::string& out)
{
    for (unsigned char c : ruta)
        if (c < 0x20 || c == 0x7F) return false;
    out += Codifica_Porcentaje(ruta, "/");
    return true;
}

bool Servidor_Valido(const std::string& s)
{
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && !std::strchr(".-:[]", c)) return false;
    return true;
}

} // namespace

// What the callbacks of one transfer share.
struct Transferencia_Red::Contexto {
    CURL* curl = nullptr;
    const Sumidero_Red* sumidero = nullptr;
    const Progreso_Red* progreso = nullptr;
    const Fuente_Red* fuente = nullptr;
    Resultado_Red* r = nullptr;
    bool http = false;
    bool escritura_fallida = false;
    bool lectura_fallida = false;
    // The body's limit, fixed at its first bytes (-1: none).
    int64_t maximo = -1;
    bool por_declarada = false;
    bool limite_fijado = false;
    int64_t limite = -1;
    bool excedido = false;
};

namespace {

// Fixes the body's limit at its first bytes: the declared length when that decides,
// else the largest allowed; a declared length beyond that fails before any byte is
// kept.
bool Fija_Limite(Transferencia_Red::Contexto& c)
{
    c.limite_fijado = true;
    curl_off_t declarada = -1;
    if (curl_easy_getinfo(c.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declarada) != CURLE_OK) declarada = -1;
    c.limite = declarada >= 0 && c.por_declarada ? declarada : c.maximo;
    return c.limite < 0 || declarada <= c.limite;
}

size_t Al_Escribir(char* data, size_t, size_t n, void* p)
{
    Transferencia_Red::Contexto& c = *static_cast<Transferencia_Red::Contexto*>(p);
    if (c.http) {
        long estado = 0;
        curl_easy_getinfo(c.curl, CURLINFO_RESPONSE_CODE, &estado);
        if (estado < 200 || estado >= 300) return n; // redirect or error page: not data
    }
    if ((!c.limite_fijado && !Fija_Limite(c)) || (c.limite >= 0 && c.r->bytes + int64_t(n) > c.limite)) {
        c.excedido = true;
        return 0;
    }
    if (c.sumidero && *c.sumidero && !(*c.sumidero)(data, n)) {
        c.escritura_fallida = true;
        return 0;
    }
    c.r->bytes += int64_t(n);
    return n;
}

size_t Al_Leer(char* data, size_t, size_t n, void* p)
{
    Transferencia_Red::Contexto& c = *static_cast<Transferencia_Red::Contexto*>(p);
    const long leidos = (*c.fuente)(data, n);
    if (leidos < 0) {
        c.lectura_fallida = true;
        return CURL_READFUNC_ABORT;
    }
    c.r->bytes += leidos;
    return size_t(leidos);
}

size_t Al_Cabecera(char* data, size_t, size_t n, void* p)
{
    Transferencia_Red::Contexto& c = *static_cast<Transferencia_Red::Contexto*>(p);
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) c.r->cabeceras.clear();
    c.r->cabeceras.append(data, n);
    return n;
}

int Al_Progresar(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    Transferencia_Red::Contexto& c = *static_cast<Transferencia_Red::Contexto*>(p);
    if (!c.progreso || !*c.progreso) return 0;
    const bool subida = c.fuente != nullptr;
    return (*c.progreso)(subida ? ulnow : dlnow, subida ? ultotal : dltotal) ? 0 : 1;
}

Fallo_Red Clasifica(CURLcode e)
{
    switch (e) {
    case CURLE_OK:
        return Fallo_Red::Ninguno;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Fallo_Red::Resolver;
    case CURLE_COULDNT_CONNECT:
        return Fallo_Red::Conectar;
    case CURLE_OPERATION_TIMEDOUT:
        return Fallo_Red::Tiempo;
    case CURLE_ABORTED_BY_CALLBACK:
        return Fallo_Red::Cancelado;
    case CURLE_TOO_MANY_REDIRECTS:
        return Fallo_Red::Redireccion;
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        return Fallo_Red::Datos;
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_QUOTE_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return Fallo_Red::Remoto;
    case CURLE_USE_SSL_FAILED:
        return Fallo_Red::Sin_Tls;
    default:
        return Fallo_Red::Otro;
    }
}

void Falla(Resultado_Red& r, Fallo_Red f, const std::string& texto)
{
    r.fallo = f;
    r.codigo = 0;
    r.texto = texto;
}

} // namespace

Transferencia_Red::Transferencia_Red() : curl_(Inicia_Biblioteca() ? curl_easy_init() : nullptr) {}

Transferencia_Red::~Transferencia_Red()
{
    if (curl_) curl_easy_cleanup(Handle(curl_));
}

void Transferencia_Red::Pon_Tiempos(long conexion_ms, long inactividad_ms, long total_ms, long velocidad)
{
    conexion_ms_ = conexion_ms;
    inactividad_ms_ = inactividad_ms;
    total_ms_ = total_ms;
    velocidad_ = velocidad < 1 ? 1 : velocidad;
}

void Transferencia_Red::Pon_Maximo_Cuerpo(int64_t maximo, bool por_declarada)
{
    maximo_cuerpo_ = maximo;
    por_declarada_ = por_declarada;
}

namespace {

// The hosts reached without the environment's proxy: its own list (no_proxy) and
// this machine's loopback names, which a proxy elsewhere cannot reach (a local
// server asked through it failed as "no connection").
std::string Sin_Proxy()
{
    const char* entorno = std::getenv("no_proxy");
    if (!entorno || !*entorno) entorno = std::getenv("NO_PROXY");
    const std::string propia = entorno ? entorno : "";
    if (propia == "*") return propia;
    return propia + (propia.empty() ? "" : ",") + "localhost,127.0.0.1,::1";
}

} // namespace

void Transferencia_Red::Prepara_Ftp(const std::string& url, Resultado_Red& r)
{
    Prepara(url, r);
    CURL* c = Handle(curl_);
    curl_easy_setopt(c, CURLOPT_USERNAME, ftp_usuario_.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, ftp_clave_.c_str());
    if (!ftp_pasivo_) curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(ftp_tls_ ? CURLUSESSL_ALL : CURLUSESSL_NONE));
}

void Transferencia_Red::Prepara(const std::string& url, Resultado_Red& r)
{
    CURL* c = Handle(curl_);
    curl_easy_reset(c);
    r = Resultado_Red();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (!agente_.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, agente_.c_str());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, conexion_ms_);
    // Low speed: slower than that many bytes a second for that long ends the transfer.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, velocidad_);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, inactividad_ms_ < 1000 ? 1L : inactividad_ms_ / 1000);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, total_ms_ > 0 ? total_ms_ : 0L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Al_Progresar);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Al_Cabecera);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Al_Escribir);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, Sin_Proxy().c_str());
}

// Runs the prepared transfer with ctx as the callbacks' data; on failure fills r.
bool Transferencia_Red::Realiza(Contexto& ctx, Resultado_Red& r)
{
    CURL* c = Handle(curl_);
    ctx.curl = c;
    ctx.r = &r;
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &ctx);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &ctx);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &ctx);
    curl_easy_setopt(c, CURLOPT_READDATA, &ctx);
    char detalle[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detalle);
    const CURLcode e = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    if (e == CURLE_OK) return true;
    r.fallo = ctx.excedido                                   ? Fallo_Red::Tamano
              : ctx.escritura_fallida || ctx.lectura_fallida ? Fallo_Red::Datos
                                                             : Clasifica(e);
    r.codigo = int(e);
    r.texto = *detalle ? detalle : curl_easy_strerror(e);
    return false;
}

bool Transferencia_Red::Descarga(const std::string& url_inicial, const Credenciales_Red* proxy,
                                 const Sumidero_Red& sumidero, const Progreso_Red& progreso, Resultado_Red& r)
{
    const auto inicio = std::chrono::steady_clock::now();
    r = Resultado_Red();
    if (!curl_) {
        Falla(r, Fallo_Red::Inicio, "the network library could not be started");
        return false;
    }
    // The user and password written in the URL are that host's: a redirect to
    // another host goes without them.
    const std::string host = Host_De(url_inicial);
    const std::string usuario = Parte_De(url_inicial, CURLUPART_USER);
    const std::string clave = Parte_De(url_inicial, CURLUPART_PASSWORD);
    std::string url = url_inicial;
    for (int salto = 0;; salto++) {
        Prepara(url, r);
        CURL* c = Handle(curl_);
        Contexto ctx;
        ctx.sumidero = &sumidero;
        ctx.progreso = &progreso;
        ctx.http = Empieza_Por(url, "http");
        ctx.maximo = maximo_cuerpo_;
        ctx.por_declarada = por_declarada_;
        if (!usuario.empty() && Host_De(url) == host) {
            curl_easy_setopt(c, CURLOPT_USERNAME, usuario.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, clave.c_str());
        }
        // The proxy's credentials serve every hop through it; no server gets them.
        if (proxy && !proxy->usuario.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxy->usuario.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxy->clave.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
        }
        const bool ok = Realiza(ctx, r);
        r.milisegundos = long(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio)
                .count());
        if (!ok) return false;
        if (!ctx.http) return true;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.estado);
        char* destino = nullptr;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &destino);
        if (r.estado < 300 || r.estado >= 400 || !destino) return r.estado < 300;
        if (salto >= Max_Redirecciones) {
            Falla(r, Fallo_Red::Redireccion, "too many redirects");
            return false;
        }
        const std::string siguiente = destino;
        if (Empieza_Por(url, "https:") && !Empieza_Por(siguiente, "https:")) {
            Falla(r, Fallo_Red::Redireccion, "redirect from https to " + siguiente + " refused");
            return false;
        }
        if (!Empieza_Por(siguiente, "http:") && !Empieza_Por(siguiente, "https:")) {
            Falla(r, Fallo_Red::Redireccion, "redirect to " + siguiente + " refused");
            return false;
        }
        url = siguiente;
    }
}

bool Transferencia_Red::Ftp_Conecta(const std::string& servidor, const std::string& usuario,
                                    const std::string& clave, bool pasivo, bool tls_obligatorio,
                                    Resultado_Red& r)
{
    r = Resultado_Red();
    if (!curl_) {
        Falla(r, Fallo_Red::Inicio, "the network library could not be started");
        return false;
    }
    if (!Servidor_Valido(servidor)) {
        Falla(r, Fallo_Red::Otro, "invalid server name");
        return false;
    }
    ftp_base_ = "ftp://" + servidor + "/";
    ftp_usuario_ = usuario;
    ftp_clave_ = clave;
    ftp_pasivo_ = pasivo;
    // TLS first; plain text only after the server said it has none.
    for (bool tls : {true, false}) {
        ftp_tls_ = tls;
        Prepara_Ftp(ftp_base_, r);
        curl_easy_setopt(Handle(curl_), CURLOPT_NOBODY, 1L);
        Contexto ctx;
        if (Realiza(ctx, r)) return true;
        if (r.fallo != Fallo_Red::Sin_Tls || tls_obligatorio) break;
    }
    ftp_base_.clear();
    ftp_tls_ = false;
    return false;
}

bool Transferencia_Red::Ftp_Envia(const std::string& remoto, int64_t total, const Fuente_Red& fuente,
                                  const Progreso_Red& progreso, Resultado_Red& r)
{
    r = Resultado_Red();
    std::string ruta;
    if (ftp_base_.empty() || !curl_) {
        Falla(r, Fallo_Red::Conectar, "not connected");
        return false;
    }
    if (remoto.empty() || !Codifica_Ruta(remoto, ruta)) {
        Falla(r, Fallo_Red::Remoto, "invalid remote file name");
        return false;
    }
    Prepara_Ftp(ftp_base_ + ruta, r);
    CURL* c = Handle(curl_);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(total));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, Al_Leer);
    Contexto ctx;
    ctx.progreso = &progreso;
    ctx.fuente = &fuente;
    return Realiza(ctx, r);
}

} // namespace platform
