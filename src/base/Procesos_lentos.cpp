#include "base/Procesos_lentos.h"

#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Reloj_tierra.h"

#include <chrono>
#include <exception>
#include <thread>

namespace {

constexpr int Linea_Cancelado = 81;
constexpr const char* Texto_Otro_Proceso = "Cannot start a new process because there is an other one on.";
constexpr const char* Texto_No_Responde = "The thread does not respond";

// Tasks in the worker thread are started only from the thread that started the
// program, the user-interface thread.
const std::thread::id hilo_interfaz = std::this_thread::get_id();

// Without a window: a modal wait polls the monitor until the operation ends; a
// background task is left to run.
class TEsperaSinVentana : public TVentanaEsperaProceso {
public:
    void Muestra(TMonitorProcLento& monitor, const char*, const char*, bool&, bool modal) override
    {
        while (modal && !monitor.Terminado()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
};

std::atomic<TCreaVentanaEspera> crea_ventana{nullptr};

TVentanaEsperaProceso* Nueva_Ventana()
{
    const TCreaVentanaEspera crea = crea_ventana.load();
    TVentanaEsperaProceso* v = crea ? crea() : nullptr;
    return v ? v : new TEsperaSinVentana;
}

// One slow task: its thread, its monitor and its window while they exist.
struct TDatosProcLentos {
    std::unique_ptr<TTareaProcesosLentos> hilo;
    std::shared_ptr<TMonitorProcLento> monitor;
    TVentanaEsperaProceso* ventana = nullptr;

    void Arranca(TFuncionProcesoLento funcion, void* datos)
    {
        monitor = std::make_shared<TMonitorProcLento>();
        hilo = std::make_unique<TTareaProcesosLentos>(funcion, datos, monitor);
        hilo->Arranca_Thread();
    }
};

// The background slot and the count of waited tasks running (a modal window may
// start another one); both used on the user-interface thread only.
TDatosProcLentos fondo;
int esperando = 0;

bool Es_Hilo_Interfaz()
{
    return std::this_thread::get_id() == hilo_interfaz;
}

// Frees the background slot once its task has ended.
void Fin_En_Fondo(void* ventana)
{
    if (!fondo.hilo || ventana != fondo.ventana) return;
    fondo.hilo.reset();
    fondo.monitor.reset();
    TVentanaEsperaProceso* v = fondo.ventana;
    fondo.ventana = nullptr;
    v->Pon_Al_Terminar(nullptr, nullptr);
    v->Libera();
}

bool En_Fondo(TFuncionProcesoLento funcion, void* datos, DString& error, const char* descripcion,
              const char* titulo)
{
    if (fondo.hilo) {
        error = Texto_Otro_Proceso;
        return false;
    }
    fondo.Arranca(funcion, datos);
    fondo.ventana = Nueva_Ventana();
    fondo.ventana->Pon_Al_Terminar(Fin_En_Fondo, fondo.ventana);
    bool no_responde = false;
    fondo.ventana->Muestra(*fondo.monitor, descripcion, titulo, no_responde, false);
    return true;
}

bool Esperado(TFuncionProcesoLento funcion, void* datos, DString& error, const char* descripcion,
              const char* titulo, bool ventana_rapida)
{
    struct Espera {
        Espera() { esperando++; }
        ~Espera() { esperando--; }
    } espera;
    TDatosProcLentos tarea;
    tarea.Arranca(funcion, datos);
    if (!ventana_rapida) {
        TRelojTierra reloj(true);
        tarea.hilo->Espera_Proceso(300);
    }
    if (!tarea.hilo->Terminado_Proceso()) {
        std::unique_ptr<TVentanaEsperaProceso> ventana(Nueva_Ventana());
        bool no_responde = false;
        ventana->Muestra(*tarea.monitor, descripcion, titulo, no_responde, true);
        ventana.reset();
        if (no_responde && tarea.hilo->Abandona()) {
            // The thread deletes itself if it ever ends; it shares the monitor.
            static_cast<void>(tarea.hilo.release());
            error = Texto_No_Responde;
            RegistroGPS().Escribe(error, true);
            return false;
        }
    }
    const bool resultado = tarea.hilo->Resultado();
    error = tarea.hilo->Error();
    tarea.hilo.reset();
    if (!resultado && error.Es_Vacia() && tarea.monitor->Cancelado())
        error = IdiomaGPS.Texto(Linea_Cancelado);
    return resultado;
}

} // namespace

void Instala_Ventana_Espera(TCreaVentanaEspera crea)
{
    crea_ventana = crea;
}

TTareaProcesosLentos::TTareaProcesosLentos(TFuncionProcesoLento funcion, void* datos,
                                           std::shared_ptr<TMonitorProcLento> monitor)
    : TThreadULX("TTareaProcesosLentos"), funcion_(funcion), datos_(datos), monitor_(std::move(monitor))
{
}

TTareaProcesosLentos::~TTareaProcesosLentos()
{
    Espera_Fin();
}

void TTareaProcesosLentos::Run()
{
    bool resultado = false;
    DString error;
    try {
        resultado = funcion_(datos_, error, monitor_.get());
    } catch (const DString& e) {
        error = "Exception TTareaProcesosLentos::Execute " + e;
    } catch (const char* e) {
        error = DString("Exception TTareaProcesosLentos::Execute ") + e;
    } catch (const std::exception& e) {
        error = DString("Exception TTareaProcesosLentos::Execute ") + e.what();
    } catch (...) {
        error = "Undefined error in TTareaProcesosLentos::Execute";
    }
    std::lock_guard<std::mutex> l(bloqueo_);
    resultado_ = resultado;
    error_ = error;
    terminado_ = true;
    monitor_->Pon_Terminado(true);
    fin_.notify_all();
}

bool TTareaProcesosLentos::Terminado_Proceso() const
{
    std::lock_guard<std::mutex> l(bloqueo_);
    return terminado_;
}

bool TTareaProcesosLentos::Espera_Proceso(int ms)
{
    std::unique_lock<std::mutex> l(bloqueo_);
    return fin_.wait_for(l, std::chrono::milliseconds(ms), [this] { return terminado_; });
}

bool TTareaProcesosLentos::Abandona()
{
    std::lock_guard<std::mutex> l(bloqueo_);
    if (terminado_) return false;
    Pon_Libera_Al_Terminar(true);
    return true;
}

bool Ejecuta_Proceso_Lento(TFuncionProcesoLento funcion, void* datos, DString& error, const char* descripcion,
                           const char* titulo, bool en_thread, bool esperar, bool ventana_rapida)
{
    if (!en_thread || !Es_Hilo_Interfaz()) {
        TMonitorProcLento monitor;
        return funcion(datos, error, &monitor);
    }
    Comprueba_Proceso_Lento();
    if (esperar) return Esperado(funcion, datos, error, descripcion, titulo, ventana_rapida);
    return En_Fondo(funcion, datos, error, descripcion, titulo);
}

bool Hay_Proceso_Lento()
{
    Comprueba_Proceso_Lento();
    return esperando > 0 || fondo.hilo;
}

void Comprueba_Proceso_Lento()
{
    if (Es_Hilo_Interfaz() && fondo.hilo && fondo.monitor->Terminado()) Fin_En_Fondo(fondo.ventana);
}
