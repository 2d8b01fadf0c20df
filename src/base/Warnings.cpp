/*
 * Filters warnings on their way to one installed callback. Aviso takes a report from whichever
 * thread makes it, drops repeats and ignored codes, may stop an attached debugger, and passes the
 * rest on. The callback, the two code lists and the record of the last report share one lock, and
 * the break list is also kept in the settings file.
 */
#include "base/Warnings.h"

#include "base/Configuracion.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

double Segundos_Monotonos()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Contiene(const std::vector<int32_t>& list, int32_t code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

} // namespace

bool Depurador_Conectado()
{
    // Linux gives the tracing process in this line, 0 when there is none; the number follows the
    // 10 characters of the label, and atol passes over the blank before it.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0) return std::atol(line.c_str() + 10) != 0;
    return false;
}

TCallbackWarningsZarvoGPS::TCallbackWarningsZarvoGPS()
    : reloj_(Segundos_Monotonos),
      config_(std::make_unique<TConfiguracion>(Nombre_En_Carpeta_Config("gps.ini"), false)),
      texto_breaks_(std::make_unique<TstringConfig>(config_.get(), "Debug", "BreakpointWarnings", ""))
{
    ignorados_.reserve(10);
    breaks_.reserve(10);
    for (const DString& part : Separa_Comas(texto_breaks_->Valor().Vista(), SIZE_MAX))
        breaks_.push_back(int32_t(part.A_Entero()));
}

TCallbackWarningsZarvoGPS::~TCallbackWarningsZarvoGPS() = default;

void TCallbackWarningsZarvoGPS::Aviso(int32_t code, const char* text, int32_t kind)
{
    TFuncAviso function;
    void* object;
    {
        TCriticalSectionULXEntra lock(&bloqueo_);
        function = funcion_;
        object = objeto_;
        if (!function) return;
        double now = reloj_();
        if (kind == Aviso_Mensaje_Sin_Repetir || kind == Aviso_Registro_Sin_Repetir) {
            kind = kind == Aviso_Mensaje_Sin_Repetir ? Aviso_Mensaje : Aviso_Registro;
            // A dropped repeat returns before the time is stored, so the 10 seconds run from the
            // last report let through: with one code at 0, 6 and 12 s, the second is dropped and
            // the third passes.
            if (code == ultimo_codigo_ && now - ultimo_tiempo_ < 10.0) return;
        }
        ultimo_codigo_ = code;
        ultimo_tiempo_ = now;
        // The break list is tested first, so a code in both lists is still reported.
        if (Contiene(breaks_, code)) {
            // Only an attached debugger may be stopped: otherwise SIGTRAP would end the program.
            if (Depurador_Conectado()) std::raise(SIGTRAP);
        } else if (Contiene(ignorados_, code)) {
            return;
        }
    }
    // Called with the lock released, from copies taken under it, so a slow handler does not hold
    // up other reporting threads.
    function(object, code, text ? text : "", kind);
}

void TCallbackWarningsZarvoGPS::Ignora_Codigo(int32_t code)
{
    TCriticalSectionULXEntra lock(&bloqueo_);
    if (!Contiene(ignorados_, code)) ignorados_.push_back(code);
}

void TCallbackWarningsZarvoGPS::Cambia_Break(int32_t code)
{
    DString text;
    {
        TCriticalSectionULXEntra lock(&bloqueo_);
        auto it = std::find(breaks_.begin(), breaks_.end(), code);
        if (it != breaks_.end())
            breaks_.erase(it);
        else
            breaks_.push_back(code);
        for (int32_t c : breaks_) text << c << ',';
    }
    // Written outside the lock: a failed write reports to this sink.
    texto_breaks_->Pon(text);
}

void TCallbackWarningsZarvoGPS::Pon_Callback(TFuncAviso function, void* object)
{
    TCriticalSectionULXEntra lock(&bloqueo_);
    funcion_ = function;
    objeto_ = object;
}

std::vector<int32_t> TCallbackWarningsZarvoGPS::Lista_Break() const
{
    TCriticalSectionULXEntra lock(&bloqueo_);
    return breaks_;
}

void TCallbackWarningsZarvoGPS::Pon_Reloj(double (*seconds)())
{
    TCriticalSectionULXEntra lock(&bloqueo_);
    reloj_ = seconds ? seconds : Segundos_Monotonos;
}

TCallbackWarningsZarvoGPS& CallbackWarnings()
{
    static TCallbackWarningsZarvoGPS sink;
    return sink;
}
