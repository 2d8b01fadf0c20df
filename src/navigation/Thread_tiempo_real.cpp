/*
 * Runs one port's thread in one of two modes. In reading mode it connects through the port's
 * protocol, then repeats a cycle: read a batch with retries, hand valid positions to the fleet,
 * publish the last record for other threads, and post a message or play a state sound. In sender
 * mode it sleeps until a caller queues a batch, then sends it through port 0. Inicia or
 * Inicia_Envios picks the mode before the thread starts, and Parate blocks until Run marks the end
 * in acabado_.
 */
#include "navigation/Thread_tiempo_real.h"

#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Registra.h"
#include "devices/Lista_protocolos.h"
#include "navigation/Control_flota.h"
#include "navigation/Thread_pitidos.h"
#include "platform/media/Salida_audio.h"
#include "platform/serial/Rscombase.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Ports whose settings name the same protocol share its object, which keeps the
// state of the sentence being read: their threads connect, read and disconnect in
// turn.
std::mutex& Turno_Protocolo(const TProtocolo& protocolo)
{
    static std::mutex guarda;
    static std::map<const TProtocolo*, std::mutex> turnos;
    std::lock_guard<std::mutex> l(guarda);
    // References to map elements stay valid as others are added, and none is removed, so the mutex
    // can be used after guarda is released.
    return turnos[&protocolo];
}

constexpr int Codigo_Tiempo_Real = 14;
constexpr double Lectura_Larga = 20; // seconds before a read counts as active

void Duerme(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

TThreadTiempoReal::TThreadTiempoReal(int puerto, TControlFlota* flota)
    : TThreadULX("TThreadTiempoReal"), puerto_(puerto), flota_(flota)
{
}

TThreadTiempoReal::~TThreadTiempoReal()
{
    Parate();
    Espera_Fin();
}

bool TThreadTiempoReal::Inicia(TEventoGPS* evento)
{
    Registra_Linea(DString("Orden MovingMap thread Inicia ") << Fecha_Hora_Local());
    parar_ = false;
    monitor_.Inicializa();
    // Cleared before the thread starts: left true from an earlier run, it would let Parate return
    // while the new one still works.
    acabado_ = false;
    modo_envios_ = false;
    evento_ = evento;
    iniciado_ = true;
    return Arranca_Thread();
}

void TThreadTiempoReal::Solicita_Parada()
{
    parar_ = true;
    monitor_.Cancela();
}

void TThreadTiempoReal::Parate()
{
    Registra_Linea("Orden MovingMap thread Parate");
    Solicita_Parada();
    evento_envios_.Activa();
    // Without a start no Run would ever set acabado_, and the loop below could wait forever.
    if (!iniciado_) return;
    while (!acabado_) {
        Duerme(100);
        parar_ = true;
        // Sender mode waits on this event without a limit, so each round signals it again until
        // the thread has seen parar_.
        evento_envios_.Activa();
    }
}

TDatosGPSActual TThreadTiempoReal::Datos_Actuales_Copia() const
{
    std::lock_guard<std::mutex> l(datos_mutex_);
    return datos_actuales_;
}

// A stored error comes first and counts as active. While records are handed out (phase 1) the text
// ends in the progress, such as 2/8 after two of eight; while reading (phase 2) activity shows
// only once the current attempt has lasted over 20 seconds.
void TThreadTiempoReal::Estado_Lectura(bool& activo, int& posicion, int& total, DString& texto)
{
    {
        std::lock_guard<std::mutex> l(datos_mutex_);
        if (!ultimo_error_.Es_Vacia()) {
            activo = true;
            texto = ultimo_error_;
            posicion = total = 0;
            return;
        }
    }
    const int fase = fase_;
    activo = fase == 1;
    posicion = total = 0;
    texto = "";
    if (fase == 2) {
        texto = IdiomaMovingmap.Texto(95);
        std::lock_guard<std::mutex> l(datos_mutex_);
        activo = TTemps::Diferencia_Hasta_Ahora(hora_lectura_).Segundos > Lectura_Larga;
    } else if (fase == 1) {
        posicion = posicion_;
        total = total_;
        texto = IdiomaMovingmap.Texto(96);
        texto << " " << int32_t(posicion) << "/" << int32_t(total);
    }
}

void TThreadTiempoReal::Marca_Hora_Lectura()
{
    std::lock_guard<std::mutex> l(datos_mutex_);
    hora_lectura_.Ahora();
}

void TThreadTiempoReal::Pon_Datos_Actuales(const TDatosGPSActual& d)
{
    {
        std::lock_guard<std::mutex> l(datos_mutex_);
        datos_actuales_ = d;
    }
    // Called after the lock is released, so fleet code that asks for Datos_Actuales_Copia cannot
    // deadlock on it.
    if (flota_) flota_->Pon_Datos_Actuales(puerto_, d);
}

void TThreadTiempoReal::Post_Nuevos_Datos()
{
    if (evento_) evento_->Envia_Mensaje_Unico(Msg_Tiempo_Real, Nuevos_Datos, 0);
}

// Each report is a copy of its own: the port and the text travel in the message,
// and the fleet keeps the port's last text for the status display.
void TThreadTiempoReal::Avisa_Error(const DString& texto)
{
    if (flota_) flota_->Pon_Error_Puerto(puerto_, texto);
    if (evento_) evento_->Envia_Texto(Msg_Tiempo_Real, texto.c_str(), Error_Puerto, puerto_);
}

// Each way out, error or not, sets acabado_; a new one must do the same or Parate never returns.
void TThreadTiempoReal::Run()
{
    if (modo_envios_) {
        Run_Envios();
        acabado_ = true;
        return;
    }
    try {
        Registra_Linea("MovingMap thread starts");
        TProtocolo* protocolo = Lista_Protocolos().Protocolo_Puerto(puerto_);
        if (!protocolo) throw DString("No protocol for the port");
        TVecDatosGPSActual datos;
        datos.Ultimo().Estado = TDatosGPSActual::Estado_Conectando;
        datos.Ultimo().Textos[TDatosGPSActual::Texto_Fuente] = protocolo->Nombre_Largo(nullptr);
        Pon_Datos_Actuales(datos.Ultimo());
        Post_Nuevos_Datos();
        DString modelo, texto2, texto3, extra;
        int32_t producto = 0;
        TCancela cancela{0};
        TErrorPr error;
        puerto_com_.Estado_Tiempo_Real = &estado_conexion_;
        std::atomic<bool> conectando{true};
        // Conecta blocks this thread and is given cancela, not parar_, so a helper copies the stop
        // request across every 50 ms. It uses locals by reference and must be joined before they
        // go.
        std::thread vigia([&] {
            while (conectando) {
                if (parar_) cancela = 1;
                Duerme(50);
            }
        });
        bool conectado = false;
        try {
            std::lock_guard<std::mutex> turno(Turno_Protocolo(*protocolo));
            conectado = Lista_Protocolos().Conecta(evento_, modelo, &cancela, producto, Codigo_Tiempo_Real, puerto_,
                                                   puerto_com_, true, texto2, texto3, extra, error);
        } catch (...) {
            // Destroying a thread that was not joined ends the program, so the helper is stopped
            // before the exception goes on.
            conectando = false;
            vigia.join();
            puerto_com_.Estado_Tiempo_Real = nullptr;
            throw;
        }
        conectando = false;
        vigia.join();
        puerto_com_.Estado_Tiempo_Real = nullptr;
        if (!conectado) {
            Avisa_Error(error.Mensaje);
            TDatosGPSActual d = datos.Ultimo();
            d.Estado = TDatosGPSActual::Estado_Error;
            Pon_Datos_Actuales(d);
            puerto_com_.Cierra();
            acabado_ = true;
            return;
        }
        TDatosGPSActual& ultimo = datos.Ultimo();
        if (!puerto_com_.Identificacion.Es_Vacia()) ultimo.Textos[TDatosGPSActual::Texto_Fuente] = puerto_com_.Identificacion;
        ultimo.Velocidad = ultimo.Rumbo = ultimo.Rumbo_Proa = -1;
        Registra_Linea("Thread Connected");
        while (!parar_) {
            datos.Deja_Primero();
            fase_ = 2;
            Marca_Hora_Lectura();
            const bool ok = Ciclo_Lectura(*protocolo, datos);
            fase_ = 0;
            if (!ok) {
                acabado_ = true;
                return;
            }
            Distribuye(datos);
        }
        Registra_Linea("Fin bucle ppal MovingMap thread");
        {
            std::lock_guard<std::mutex> turno(Turno_Protocolo(*protocolo));
            protocolo->Desconecta(puerto_com_);
        }
        puerto_com_.Cierra();
        Registra_Linea("EndThread3");
    } catch (const DString& e) {
        Avisa_Error(e);
        puerto_com_.Cierra();
    } catch (...) {
        Avisa_Error("Undefined error 2 in TThreadTiempoReal::Run");
        puerto_com_.Cierra();
    }
    acabado_ = true;
}

// Returns true with a batch read or a stop requested, false once the error has been reported.
// Serial sources retry at once, up to Intentos_Serie; network ones wait 2 seconds after a read
// without data or 1 after a TErrorPr, up to Intentos_Red.
bool TThreadTiempoReal::Ciclo_Lectura(TProtocolo& protocolo, TVecDatosGPSActual& datos)
{
    int intentos = 0, limite = Intentos_Serie;
    DString error_ultimo;
    {
        std::lock_guard<std::mutex> l(datos_mutex_);
        ultimo_error_ = "";
    }
    bool exito = false;
    while (true) {
        int espera = 0;
        Marca_Hora_Lectura();
        TErrorPr error;
        try {
            // The persistent flag only for serial sources (they read on through empty
            // lines): a network source takes it as "check only" and would never poll.
            std::unique_lock<std::mutex> turno(Turno_Protocolo(protocolo));
            const bool leido = protocolo.Pregunta_Datos_Actual(datos, puerto_com_, &monitor_,
                                                               protocolo.Usa_Puerto_Serie(), error, evento_);
            // Released before any wait; an exception frees it too, so a port in trouble does not
            // keep others of the same protocol out.
            turno.unlock();
            if (leido) {
                datos.Ultimo().Estado = TDatosGPSActual::Estado_Datos;
                exito = true;
            } else {
                espera = 2000;
            }
        } catch (const TErrorPr& e) {
            error = e;
            espera = 1000;
        } catch (const TXErrorRScom& e) {
            Avisa_Error(DString(e.Texto().c_str()));
            return false;
        }
        if (exito) break;
        error_ultimo = error.Mensaje;
        {
            std::lock_guard<std::mutex> l(datos_mutex_);
            ultimo_error_ = error.Mensaje;
        }
        datos.Ultimo().Estado = TDatosGPSActual::Estado_Error;
        Pon_Datos_Actuales(datos.Ultimo());
        // During a stop the failure may come from the cancelled read, so it is not reported and
        // the loop ends below.
        if (!error.Reintentar && !parar_) {
            Avisa_Error(error_ultimo);
            return false;
        }
        // intentos is 0 at the first failure, so the beep and the message begin at the third.
        if (intentos > 1) {
            media::Pitido_Mensaje();
            Post_Nuevos_Datos();
        }
        intentos++;
        if (!protocolo.Usa_Puerto_Serie()) {
            limite = Intentos_Red;
            // Sliced so that a stop is noticed within about 100 ms instead of after the full wait.
            for (int t = 0; t < espera && !parar_; t += 100) Duerme(100);
        }
        if (intentos >= limite || parar_) break;
    }
    if (!exito && !parar_) {
        Avisa_Error(error_ultimo);
        return false;
    }
    // A stop counts as success, which lets Run leave its loop and disconnect in the normal way.
    return exito || parar_;
}

void TThreadTiempoReal::Distribuye(TVecDatosGPSActual& datos)
{
    datos.Marca_Ultimos_Por_Id();
    fase_ = 1;
    total_ = datos.Num();
    posicion_ = 0;
    bool tomado = false;
    for (int i = 0; i < datos.Num(); i++) {
        TDatosGPSActual& r = datos.Elem(i);
        // The call stands left of the ||, so valid records go on reaching the fleet after one was
        // taken.
        if (r.Posicion_Valida && flota_) tomado = flota_->Anyade_Datos(puerto_, r) || tomado;
        if (parar_) {
            fase_ = 0;
            return;
        }
        posicion_++;
    }
    fase_ = 0;
    const TDatosGPSActual antes = Datos_Actuales_Copia();
    const TDatosGPSActual& nuevo = datos.Ultimo();
    Pon_Datos_Actuales(nuevo);
    // A valid position that the fleet did not take brings no message; a missing position or a
    // state other than data does.
    if (tomado || !nuevo.Posicion_Valida || nuevo.Estado != TDatosGPSActual::Estado_Datos) Post_Nuevos_Datos();
    if (!nuevo.Id.Es_Vacia() || !Sonidos_Conexion_Activos()) return;
    const bool estado_antes = antes.Estado == TDatosGPSActual::Estado_Datos;
    const bool estado_ahora = nuevo.Estado == TDatosGPSActual::Estado_Datos;
    // The first match wins, so one batch plays one sound at most: first data that already holds a
    // position gives only the connected one. Failed attempts publish the error state, so data
    // after a retry sounds as connected again.
    if (!estado_antes && estado_ahora)
        Sonidos().Pon_Sonido(TThreadPitidos::Sonido_Conectado);
    else if (!antes.Posicion_Valida && nuevo.Posicion_Valida)
        Sonidos().Pon_Sonido(TThreadPitidos::Sonido_Posicion);
    else if (estado_antes && !estado_ahora)
        Sonidos().Pon_Sonido(TThreadPitidos::Sonido_Desconectado);
    else if (antes.Posicion_Valida && !nuevo.Posicion_Valida)
        Sonidos().Pon_Sonido(TThreadPitidos::Sonido_Sin_Posicion);
}

// --- Sender mode ---

bool TThreadTiempoReal::Inicia_Envios()
{
    modo_envios_ = true;
    parar_ = false;
    enviando_ = false;
    envio_pendiente_ = false;
    iniciado_ = true;
    return Arranca_Thread();
}

// Sending happens later in the thread, so a failure is told by a later call, which clears it and
// does not queue its own data. While a batch is being sent the answer is false with texto
// untouched. A batch still waiting is replaced by the new one.
bool TThreadTiempoReal::Envia_Datos(const Vector<TDatosGPSActual>& datos, DString& texto, uint8_t opcion)
{
    std::lock_guard<std::mutex> l(envios_mutex_);
    // Tested before acabado_, so the cause of a dead thread is given once before the general text.
    if (!error_envios_.Es_Vacia()) {
        texto = error_envios_;
        error_envios_ = "";
        return false;
    }
    if (acabado_) {
        texto = "Thread envios acabada!";
        media::Pitido_Mensaje();
        return false;
    }
    if (enviando_) return false;
    envio_pendiente_ = true;
    opcion_envio_ = opcion;
    cola_envios_.Vacia();
    for (int i = 0; i < datos.Num(); i++) cola_envios_.Anyadir(datos.Elem(i));
    evento_envios_.Activa();
    return true;
}

void TThreadTiempoReal::Run_Envios()
{
    try {
        DString modelo, texto2, texto3, extra;
        int32_t producto = 0;
        TCancela cancela{0};
        TErrorPr error;
        if (!Lista_Protocolos().Conecta(evento_, modelo, &cancela, producto, -1, 0, puerto_com_, true, texto2, texto3,
                                        extra, error)) {
            std::lock_guard<std::mutex> l(envios_mutex_);
            error_envios_ = error.Mensaje;
        } else {
            TProtocolo* protocolo = Lista_Protocolos().Protocolo_Puerto(0);
            bool seguir = protocolo != nullptr;
            while (seguir && !parar_) {
                evento_envios_.Espera(TEventULX::Infinito);
                // A wake without a batch, as Parate causes, goes back to the loop condition, which
                // ends on parar_.
                if (parar_ || !envio_pendiente_) continue;
                Vector<TDatosGPSActual> cola;
                uint8_t opcion;
                {
                    // The queue is copied so that points go out without the lock; meanwhile
                    // Envia_Datos returns at once, as enviando_ is set.
                    std::lock_guard<std::mutex> l(envios_mutex_);
                    enviando_ = true;
                    envio_pendiente_ = false;
                    for (int i = 0; i < cola_envios_.Num(); i++) cola.Anyadir(cola_envios_.Elem(i));
                    opcion = opcion_envio_;
                }
                bool ok = true;
                for (int i = 0; i < cola.Num(); i++) ok = protocolo->Envia_Punto(puerto_com_, cola.Elem(i), opcion);
                std::lock_guard<std::mutex> l(envios_mutex_);
                enviando_ = false;
                error_envios_ = ok ? "" : "Error prot.Envia_Punto";
                seguir = ok;
            }
        }
    } catch (const TErrorPr& e) {
        std::lock_guard<std::mutex> l(envios_mutex_);
        error_envios_ = e.Mensaje;
    } catch (...) {
        std::lock_guard<std::mutex> l(envios_mutex_);
        error_envios_ = "Udef error in TThreadTiempoReal::Run_Envios()";
    }
    // Run calls this method outside its try block, so an exception from closing must stop here or
    // acabado_ would stay unset.
    try {
        puerto_com_.Cierra();
    } catch (...) {
    }
}
