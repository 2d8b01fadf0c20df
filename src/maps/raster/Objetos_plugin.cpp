/*
 * Implements the functions behind the objects that a plug-in receives from the host. Each
 * constructor fills the plug-in's base structure with pointers to functions defined here, and
 * these cast the base back to the derived object to reach the host's state. A web fetch takes a
 * client from a list guarded by a mutex, runs without holding the lock, and gives the client back.
 * Separately, the text of display parameters is split into lines, and the known keys are stored in
 * their fields.
 */
#include "maps/raster/Objetos_plugin.h"

#include "base/Internet_ulx.h"
#include "base/Monitor_proc.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void Pon_Texto_Host(TStringPlugIn* self, const char* texto)
{
    static_cast<TStringPlugInPriv*>(self)->texto = texto ? texto : "";
}

// The cast holds only for objects built as TMonitorProcPlugInPriv. The result may be null, which
// callers must check.
TMonitorProc* Monitor_De(TMonitorProcPlugIn* self)
{
    return static_cast<TMonitorProcPlugInPriv*>(self)->monitor;
}

void Inicia(TMonitorProcPlugIn* self, int32_t n)
{
    if (TMonitorProc* m = Monitor_De(self)) {
        m->Inicializa();
        m->Pon_Total(n);
    }
}

void Avanza(TMonitorProcPlugIn* self, int32_t n)
{
    if (TMonitorProc* m = Monitor_De(self)) m->Avanza(n);
}

// Fills its place in the table so that a plug-in can call it, with no effect on the monitor.
void Nada(TMonitorProcPlugIn*) {}

// Without a monitor the answer is 0, so the work goes on.
uint8_t Cancelado(TMonitorProcPlugIn* self)
{
    TMonitorProc* m = Monitor_De(self);
    return m && m->Cancelado();
}

// The entries are matched by position, so their order must follow the fields of the table type.
// Every monitor object points to this one table.
constexpr TTablaMonitorPlugIn Tabla_Monitor = {Inicia, Avanza, Nada, Cancelado};

// Returns nonzero on success. Results and error text go into the request's own buffers, so the
// plug-in must provide them before the call.
uint8_t Descarga_Host(TInternetPlugIn* self, TPeticionInternetPlugIn* p)
{
    auto* yo = static_cast<TInternetPlugInPriv*>(self);
    // A request too short for its error field cannot be answered.
    if (!p || p->size < int32_t(sizeof(TPeticionInternetPlugIn)) || !p->url) return 0;
    TMonitorProc* monitor = p->monitor ? Monitor_De(p->monitor) : nullptr;
    std::unique_ptr<TInternetULX> cliente = yo->Toma_Cliente();
    DString error;
    bool ok;
    if (p->modo_fichero) {
        DString nombre, tipo;
        ok = p->fichero && cliente->Descarga_Fichero(p->url, p->fichero, error, monitor, &nombre, &tipo);
        if (ok) {
            // The 99 counts the terminator, so at most 98 characters are copied.
            Copia_Texto_Fijo(p->nombre_servidor, 99, nombre.c_str());
            Copia_Texto_Fijo(p->tipo_contenido, 99, tipo.c_str());
        }
    } else {
        DString texto;
        ok = p->texto && p->max_texto >= 0 && cliente->Descarga_Texto(p->url, texto, error, monitor);
        // max_texto leaves out the terminator, so the plug-in's buffer needs one byte more: 10
        // allows 10 characters and a NUL. Negative values were refused above, before this
        // conversion to size_t.
        if (ok) Copia_Texto_Fijo(p->texto, size_t(p->max_texto) + 1, texto.c_str());
    }
    // Given back after a failed fetch too, so the next one can reuse it.
    yo->Devuelve_Cliente(std::move(cliente));
    if (!ok) Copia_Texto_Fijo(p->error, sizeof p->error, error.c_str());
    return ok;
}

// Only a nonzero number counts as true: "1" and "-1" do, while the word "true" reads as 0.
bool Es_Verdad(const DString& v)
{
    return Entero_PlugIn(v.c_str()) != 0;
}

} // namespace

int32_t Entero_PlugIn(const char* texto)
{
    const long long v = std::strtoll(texto, nullptr, 10);
    // Clamped rather than wrapped: "3000000000" gives 2147483647. Trailing text is ignored, so
    // "12px" gives 12.
    return int32_t(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

void Copia_Texto_Fijo(char* destino, size_t n, const char* texto)
{
    // With n at 0 there is no room even for the terminator, and n - 1 would wrap round. With n at
    // 5, "abcdef" is stored as "abcd".
    if (n == 0) return;
    const size_t l = std::min(std::strlen(texto), n - 1);
    std::memcpy(destino, texto, l);
    destino[l] = '\0';
}

// The base keeps this object's address, so a copy would still refer to the original.
TStringPlugInPriv::TStringPlugInPriv() : TStringPlugIn{Pon_Texto_Host, this} {}

TMonitorProcPlugInPriv::TMonitorProcPlugInPriv(TMonitorProc* m)
    : TMonitorProcPlugIn{&Tabla_Monitor}, monitor(m)
{
}

TInternetPlugInPriv::TInternetPlugInPriv() : TInternetPlugIn{int32_t(sizeof(TInternetPlugIn)), Descarga_Host, this}
{
}

// Defined here because the header only declares TInternetULX, and destroying the list of clients
// needs the full type.
TInternetPlugInPriv::~TInternetPlugInPriv() = default;

// Reuses the client given back last, or makes one when none is free. The lock is released before
// making it, so other fetches need not wait. The list has no limit and grows to the largest number
// of clients out at once.
std::unique_ptr<TInternetULX> TInternetPlugInPriv::Toma_Cliente()
{
    {
        std::lock_guard l(bloqueo_);
        if (!libres_.empty()) {
            std::unique_ptr<TInternetULX> c = std::move(libres_.back());
            libres_.pop_back();
            return c;
        }
    }
    return std::make_unique<TInternetULX>();
}

void TInternetPlugInPriv::Devuelve_Cliente(std::unique_ptr<TInternetULX> cliente)
{
    std::lock_guard l(bloqueo_);
    libres_.push_back(std::move(cliente));
}

void TAdvancedDatosDibPlugIn::Lee(const DString& texto)
{
    if (texto.Es_Vacia()) return;
    // Other fields keep their values when their key is absent, but the scales are dropped by any
    // text that is not empty.
    escalas_capas.clear();
    std::string_view resto = texto.Vista();
    while (!resto.empty()) {
        // npos is the largest size_t, so the minimum picks whichever break comes first, or npos on
        // the last line. A CR LF pair yields an empty line between the two, which is skipped
        // below.
        const size_t fin = std::min(resto.find('\r'), resto.find('\n'));
        const std::string_view linea = resto.substr(0, fin);
        resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 1);
        // The search starts at 1 so that a key has at least one character: "cache_dx=256" splits
        // at 8, and "=256" is skipped.
        const size_t igual = linea.size() > 1 ? linea.find('=', 1) : std::string_view::npos;
        if (igual == std::string_view::npos) continue;
        const DString clave(linea.substr(0, igual)), valor(linea.substr(igual + 1));
        const int32_t entero = Entero_PlugIn(valor.c_str());
        if (clave == "cache_it")
            cache = Es_Verdad(valor);
        else if (clave == "cache_dx")
            ancho_celda = entero;
        else if (clave == "cache_dy")
            alto_celda = entero;
        else if (clave == "cache_quality")
            calidad = std::strtod(valor.c_str(), nullptr);
        else if (clave == "cache_multithread")
            threads = Es_Verdad(valor);
        else if (clave == "concurrent")
            concurrencia = entero;
        else if (clave == "bomba")
            bomba = Es_Verdad(valor);
        else if (clave == "reload")
            reload = Es_Verdad(valor);
        else if (clave == "barritas")
            barritas = Es_Verdad(valor);
        else if (clave == "cutsburder")
            bordes_recortados = Es_Verdad(valor);
        else if (clave == "cache_disk")
            cache_disco = Es_Verdad(valor);
        else if (clave == "pixelformat")
            formato_pixel = entero;
        else if (clave == "layer_scales") {
            std::string_view v = valor.Vista();
            while (!v.empty()) {
                const size_t coma = v.find(',');
                // An empty item reads as 0, so "1,,4" gives 1, 0 and 4, while a comma at the end
                // adds nothing. A repeated key appends to the list.
                escalas_capas.push_back(std::strtod(DString(v.substr(0, coma)).c_str(), nullptr));
                v = coma == std::string_view::npos ? std::string_view() : v.substr(coma + 1);
            }
        }
    }
}
