#pragma once
// TCallbackWarningsZarvoGPS: the one sink of warnings that are not the answer to a
// user's request. It drops repeats and ignored codes, stops an attached debugger on
// chosen codes, and hands the rest to the callback that the main window installs.

#include "base/Thread_ulx.h"

#include <cstdint>
#include <memory>
#include <vector>

class TConfiguracion;
class TstringConfig;

// Kinds of a report. The repeat kinds pass as Aviso_Mensaje and Aviso_Registro, but are
// dropped when they repeat the previous report's code within 10 seconds.
enum TTipoAviso : int32_t {
    Aviso_Mensaje = 0,
    Aviso_Registro = 1,
    Aviso_Diagnostico = 2,
    Aviso_Mensaje_Sin_Repetir = 3,
    Aviso_Registro_Sin_Repetir = 4,
};

// The main window's handler: called on the reporting thread with (object, code, text,
// kind 0-2); it copies what it keeps of the text.
using TFuncAviso = void (*)(void* object, int32_t code, const char* text, int32_t kind);

class TCallbackWarningsZarvoGPS {
public:
    // Loads the break list from "BreakpointWarnings" of section "Debug" of "gps.ini".
    TCallbackWarningsZarvoGPS();
    ~TCallbackWarningsZarvoGPS();

    // Callable from any thread; the text is only read during the call.
    void Aviso(int32_t code, const char* text, int32_t kind);
    void Ignora_Codigo(int32_t code);
    // Toggles the code in the break list and stores the list.
    void Cambia_Break(int32_t code);
    void Pon_Callback(TFuncAviso function, void* object);

    std::vector<int32_t> Lista_Break() const;
    // The clock of the repeat test, in seconds (a monotonic clock unless replaced).
    void Pon_Reloj(double (*seconds)());

private:
    mutable TCriticalSectionULX bloqueo_;
    TFuncAviso funcion_ = nullptr;
    void* objeto_ = nullptr;
    std::vector<int32_t> ignorados_;
    std::vector<int32_t> breaks_;
    int32_t ultimo_codigo_ = -1;
    double ultimo_tiempo_ = 0;
    double (*reloj_)();
    std::unique_ptr<TConfiguracion> config_;
    std::unique_ptr<TstringConfig> texto_breaks_;
};

// The global sink, created on first use.
TCallbackWarningsZarvoGPS& CallbackWarnings();

// True when a debugger is attached to this process.
bool Depurador_Conectado();
