#pragma once
// TRegistra: an append-only text log in the settings folder that rotates to a copy
// with the extension ".OLD" when it grows past about half a megabyte. TRegistraGPS:
// the program's trace log "zarvogps.log", which also filters device communication
// errors.

#include "base/Dstring.h"
#include "base/Thread_ulx.h"

#include <cstdint>
#include <cstdio>

// Warning code reported when a rotated log cannot be started again.
constexpr int Aviso_Registro_No_Creado = 24002;

class TRegistra {
public:
    // Size in bytes past which the log rotates after an entry.
    static constexpr long Tam_Maximo = 499997;

    // file_name: a bare name, put into the settings folder.
    explicit TRegistra(const char* file_name);
    virtual ~TRegistra();
    TRegistra(const TRegistra&) = delete;
    TRegistra& operator=(const TRegistra&) = delete;

    // Appends CR LF, the local date and time and two blanks when with_time, and text.
    // Never throws: an entry that cannot be written is lost.
    void Escribe(const char* text, bool with_time);
    TRegistra& operator<<(const char* text)
    {
        Escribe(text, false);
        return *this;
    }
    const DString& Nombre_Fichero() const { return nombre_; }
    const DString& Nombre_Fichero_Old() const { return nombre_old_; }

protected:
    TCriticalSectionULX bloqueo_;

private:
    bool Abre();
    // Moves the full log to the ".OLD" file and starts an empty one; false when the
    // new file cannot be created.
    bool Rota();

    std::FILE* fichero_ = nullptr;
    bool nombres_listos_ = false;
    DString nombre_base_;
    DString nombre_;
    DString nombre_old_;
};

class TRegistraGPS : public TRegistra {
public:
    TRegistraGPS();
    // Writes "COMM Error: " + text + " " + detail, once for consecutive repeats and only
    // for the first 19 reports of a storm.
    void Error_Comm(const char* text, const char* detail);
    // A new storm begins (each device operation starts one): reports are written again.
    void Nueva_Tanda_Comm();

private:
    DString ultima_comm_;
    int32_t num_comm_ = 0;
};

// The current log: the trace log once it exists, else the first log constructed.
TRegistra* Registro_Actual();
// The trace log, created on first use.
TRegistraGPS& RegistroGPS();
// Appends text without time to the current log, when there is one.
void Registra_Linea(const char* text);
// The local date and time as "yyyy-mm-dd hh:mm:ss".
DString Fecha_Hora_Local();
