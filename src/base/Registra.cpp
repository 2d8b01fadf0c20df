/*
 * Appends entries to a log file and rotates it when it grows too large. Escribe settles the file
 * names on its first call, opens the file through Abre when it is closed, writes and flushes, then
 * closes it after text with a line feed or before Rota. An atomic pointer holds the current log,
 * to which Registra_Linea writes. The lock must be re-entrant, because the destructor and
 * Error_Comm call Escribe while holding it.
 */
#include "base/Registra.h"

#include "base/Configuracion.h"
#include "base/Warnings.h"

#include <atomic>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

std::atomic<TRegistra*> registro_actual{nullptr};

void Escribe_Texto(std::FILE* f, const char* text)
{
    std::fwrite(text, 1, std::strlen(text), f);
}

} // namespace

DString Fecha_Hora_Local()
{
    std::time_t t = std::time(nullptr);
    std::tm tm;
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return DString(buf);
}

TRegistra::TRegistra(const char* file_name) : nombre_base_(file_name)
{
    TRegistra* none = nullptr;
    // Succeeds just when no log is current, so a second plain log does not displace the first.
    registro_actual.compare_exchange_strong(none, this);
    DString start;
    start.Formatea("%s\r\n%s Start\r\n", std::string(64, '*').c_str(), Fecha_Hora_Local().c_str());
    Escribe(start, false);
}

TRegistra::~TRegistra()
{
    TRegistra* self = this;
    // Clears the pointer if this log holds it; an earlier log that it displaced does not become
    // current again.
    registro_actual.compare_exchange_strong(self, nullptr);
    TCriticalSectionULXEntra lock(&bloqueo_);
    if (!fichero_) return;
    Escribe("fin\r\n", true);
    if (fichero_) std::fclose(fichero_);
}

bool TRegistra::Abre()
{
    // "r+b" keeps the existing contents, and the marker is written at offset 0, so it replaces the
    // first seven bytes rather than adding to the file at each opening. The seek then makes
    // entries go to the end.
    fichero_ = std::fopen(nombre_.c_str(), "r+b");
    if (!fichero_) fichero_ = std::fopen(nombre_.c_str(), "w+b");
    if (!fichero_) return false;
    Escribe_Texto(fichero_, "\r\n*****");
    std::fseek(fichero_, 0, SEEK_END);
    return true;
}

bool TRegistra::Rota()
{
    std::remove(nombre_old_.c_str());
    // When the file cannot be moved aside it is kept as it is rather than emptied.
    if (std::rename(nombre_.c_str(), nombre_old_.c_str()) != 0) return true;
    std::FILE* f = std::fopen(nombre_.c_str(), "wb");
    if (!f) return false;
    Escribe_Texto(f, " ");
    return std::fclose(f) == 0;
}

void TRegistra::Escribe(const char* text, bool with_time)
{
    bool rotation_failed = false;
    {
        TCriticalSectionULXEntra lock(&bloqueo_);
        if (!nombres_listos_) {
            nombre_ = Nombre_En_Carpeta_Config(nombre_base_);
            std::string_view name = nombre_.Vista();
            size_t dot = name.rfind('.');
            // Strips the extension, but not a dot in a folder name or one that starts the file
            // name: "zarvogps.log" gives "zarvogps.OLD", while ".log" gives ".log.OLD". Without a
            // slash, rfind gives npos and npos + 1 wraps to 0.
            if (dot != std::string_view::npos && dot > name.rfind('/') + 1) name = name.substr(0, dot);
            nombre_old_ = name;
            nombre_old_ += ".OLD";
            nombres_listos_ = true;
        }
        if (!text) text = "";
        bool close = std::strchr(text, '\n') != nullptr;
        if (!fichero_ && !Abre()) return;
        Escribe_Texto(fichero_, "\r\n");
        if (with_time) {
            Escribe_Texto(fichero_, Fecha_Hora_Local());
            Escribe_Texto(fichero_, "  ");
        }
        Escribe_Texto(fichero_, text);
        std::fflush(fichero_);
        long size = std::ftell(fichero_);
        if (size > Tam_Maximo) close = true;
        if (close) {
            std::fclose(fichero_);
            fichero_ = nullptr;
            if (size > Tam_Maximo) rotation_failed = !Rota();
        }
    }
    // Reported outside the lock, since the warnings callback may write to this log.
    if (rotation_failed) {
        DString report;
        report.Formatea("Can't open the log file %s to write", nombre_.c_str());
        CallbackWarnings().Aviso(Aviso_Registro_No_Creado, report, Aviso_Mensaje_Sin_Repetir);
    }
}

TRegistraGPS::TRegistraGPS() : TRegistra("zarvogps.log")
{
    // Unlike the base constructor, this replaces a log that is already current.
    registro_actual = this;
}

void TRegistraGPS::Error_Comm(const char* text, const char* detail)
{
    TCriticalSectionULXEntra lock(&bloqueo_);
    // Repeats use up the count too: after 19 equal reports, one line has been written and a
    // different twentieth is dropped until Nueva_Tanda_Comm.
    if (++num_comm_ > 19) return;
    DString line;
    line << "COMM Error: " << (text ? text : "") << " " << (detail ? detail : "");
    if (line == ultima_comm_) return;
    Escribe(line, false);
    ultima_comm_ = line;
}

void TRegistraGPS::Nueva_Tanda_Comm()
{
    TCriticalSectionULXEntra lock(&bloqueo_);
    num_comm_ = 0;
    ultima_comm_.Vacia();
}

TRegistra* Registro_Actual()
{
    return registro_actual;
}

TRegistraGPS& RegistroGPS()
{
    static TRegistraGPS log;
    return log;
}

void Registra_Linea(const char* text)
{
    if (TRegistra* log = registro_actual) log->Escribe(text, false);
}
