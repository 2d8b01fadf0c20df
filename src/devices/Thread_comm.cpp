/*
 * Carries out one device operation on its own thread: connect, run the protocol call chosen by the
 * code, optionally switch the device off, disconnect and report. Exceptions of the connection and
 * of the operation are turned into texts, so neither leaves Run. The outcome is kept in members
 * for whoever waits for the thread and is also posted when there is an event. Cancelling only sets
 * flags, which the protocol calls and the loops here look at, so the thread ends at their next
 * check.
 */
#include "devices/Thread_comm.h"

#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/Lista_protocolos.h"
#include "tracks/Datos_gps_actual.h"
#include "tracks/Vol_gps.h"

#include <chrono>
#include <exception>
#include <thread>

namespace {

constexpr int Linea_Cancelado = 8;
constexpr int Linea_Ok_Tiempo_Real = 48;
constexpr int Linea_Sin_Tiempo_Real = 49;
constexpr int Linea_Esperando_Posicion = 50;
constexpr int Linea_Lista_Tracks = 68;

// The failure text of an exception, by its kind: the connection's texts (paso 1)
// or the operation's (paso 2).
DString Texto_Excepcion(std::exception_ptr e, int paso)
{
    DString t;
    const bool conexion = paso == 1;
    try {
        // Rethrowing lets one list of handlers sort every kind of exception. The first match wins,
        // so the specific kinds must stay ahead of std::exception and the catch-all.
        std::rethrow_exception(e);
    } catch (const TErrorPr& x) {
        t = x.Mensaje;
    } catch (const TXErrorRScom& x) {
        t = conexion ? "Error TXErrorRScom 1 in TThreadComm::Run ()" : "TXErrorRScom error:";
        t += x.Texto().c_str();
    } catch (const TXErrorVectoresDG& x) {
        t = conexion ? "Error vectores_dg 1, in TThreadComm::Run ()  id=" : "Error vectores_dg, id=";
        t << int(x.Codigo());
    } catch (const char* x) {
        t = conexion ? "TThreadComm::Run () (1),=" : "TThreadComm::Run () (2),=";
        t += x;
    } catch (const DString& x) {
        t = conexion ? "TThreadComm::Run () (1),=" : "TThreadComm::Run () (2),=";
        t += x;
    } catch (const std::exception& x) {
        t = conexion ? "Error Exception 1 en TThreadComm::Run ()" : "Error Exception en TThreadComm::Run ()";
        t += x.what();
    } catch (...) {
        t = conexion ? "Undefined Error 1 (...) in TThreadComm::Run () " : "Error indeterminado 2 (...) ";
    }
    return t;
}

// The device description of a downloaded track.
void Pon_Descripcion_GPS(TVolGPS& t, const DString& largo, const DString& modelo, const DString& texto2,
                         const DString& texto3, const DString& corto)
{
    t.Serie_Logger = largo;
    // The assignment above starts the text afresh before this appends, so describing the same
    // track twice, as Recibe_Tracks does, does not double it.
    t.Serie_Logger << "  " << modelo;
    t.Texto_A = texto2;
    // A pilot already in the track survives when the device gave no text for it.
    if (!texto3.Es_Vacia()) t.Piloto = texto3;
    t.Fabricante_Logger = corto;
}

} // namespace

TThreadComm::TThreadComm(TEventoGPS* evento, int codigo, void* peticion, int indice_puerto)
    : TThreadULX("TThreadComm"), codigo_(codigo), peticion_(peticion), indice_puerto_(indice_puerto), evento_(evento)
{
}

TThreadComm::~TThreadComm()
{
    // The thread uses the port, the flags and the texts of this object, so it must have ended
    // before they are destroyed.
    Cancela();
    Espera_Fin();
}

void TThreadComm::Cancela()
{
    // Both are needed: the transfers receive the flag, while the real-time reads receive the
    // monitor.
    cancela_ = 1;
    monitor_.Cancela();
}

bool TThreadComm::Texto_Orden(DString& texto) const
{
    struct TTitulo {
        int codigo;
        TIdiomaSeccion* seccion;
        int linea;
        const char* fijo;
    };
    // Each row has either a language section with its line or a fixed text. Rows with a fixed text
    // have a null section, so the fixed text has to be tested first.
    static const TTitulo titulos[] = {
        {Op_Envia_Waypoints, &IdiomaMenu, 35, nullptr},
        {Op_Recibe_Tracks, &IdiomaMenu, 33, nullptr},
        {Op_Envia_Tracks, &IdiomaVuelos, 2, nullptr},
        {Op_Identifica, &IdiomaMenu, 37, nullptr},
        {Op_Recibe_Waypoints, &IdiomaMenu, 34, nullptr},
        {Op_Envia_Ruta, &IdiomaRutas, 4, nullptr},
        {Op_Recibe_Rutas, &IdiomaMenu, 36, nullptr},
        {Op_Test_Tiempo_Real, &IdiomaComm, 27, nullptr},
        {Op_Pon_Nombre, &IdiomaMenu, 72, nullptr},
        {Op_Borra_Track, &IdiomaMenu, 71, nullptr},
        {Op_Apaga, &IdiomaMenu, 73, nullptr},
        {Op_Programa_Intervalo, &IdiomaMenu, 75, nullptr},
        {Op_Espera_Satelites, &IdiomaComm, 42, nullptr},
        {Op_Envia_Almanak, nullptr, 0, "Enviar Almanak al GPS"},
        {Op_Recibe_Almanak, nullptr, 0, "Bajar Almanak del GPS"},
        {Op_Envia_Fecha, nullptr, 0, "Sending date to the GPS"},
        {Op_Borra_Waypoints, &IdiomaMenu, 122, nullptr},
        {Op_Borra_Rutas, &IdiomaMenu, 121, nullptr},
        {Op_Lee_Panel, nullptr, 0, "Read GPS Control Panel"},
        {Op_Guarda_Panel, nullptr, 0, "Save GPS Control Panel"},
    };
    for (const TTitulo& t : titulos) {
        if (t.codigo != codigo_) continue;
        texto = t.fijo ? t.fijo : t.seccion->Texto(t.linea);
        // An ampersand marks the shortcut key in menu texts and does not belong in a title.
        texto.Reemplaza("&", "", false);
        const TElementoGPS* con_fichero = nullptr;
        if (codigo_ == Op_Recibe_Tracks && peticion_) {
            auto* p = static_cast<TPeticionTracks*>(peticion_);
            if (p->Tracks && p->Tracks->Num() > 0) con_fichero = &p->Tracks->Elem(0);
        }
        // The request has no type of its own; the cast is valid only because the code was compared
        // first.
        if (codigo_ == Op_Recibe_Waypoints && peticion_) con_fichero = static_cast<TBalizas*>(peticion_);
        if (con_fichero && !con_fichero->fichero.Es_Vacia()) texto << ": " << con_fichero->fichero;
        return true;
    }
    return false;
}

void TThreadComm::Run()
{
    RegistroGPS().Nueva_Tanda_Comm();
    // Conecta_Paso has already closed the port and reported the failure, so Run must not report a
    // second end.
    if (!Conecta_Paso()) return;
    TProtocolo* p = Lista_Protocolos().Protocolo_Puerto(indice_puerto_);
    bool ok = true;
    DString texto;
    try {
        Ejecuta_Operacion(*p);
        // Only the real-time test fills this text; the other operations succeed with an empty one.
        texto = resultado_;
    } catch (...) {
        ok = false;
        texto = Texto_Excepcion(std::current_exception(), 2);
    }
    // The device is switched off after a failed operation too, and a failure to do so does not
    // change the result already decided.
    if (Apagar) {
        try {
            p->Apaga(puerto_);
        } catch (...) {
        }
    }
    try {
        // The protocol takes its leave while the port is still open, hence before Cierra.
        p->Desconecta(puerto_);
        puerto_.Cierra();
    } catch (...) {
    }
    Fin(ok, texto);
}

void TThreadComm::Fin(bool ok, const DString& texto)
{
    // The result is stored before the message goes out, so that a receiver that reads it on
    // arrival finds it complete.
    exito_ = ok;
    texto_final_ = texto;
    if (evento_) evento_->Envia_Texto(Msg_GPS_Fin, texto.c_str(), ok ? 1 : 0, 0);
}

bool TThreadComm::Conecta_Paso()
{
    TErrorPr error;
    try {
        if (Lista_Protocolos().Conecta(evento_, modelo_, &cancela_, producto_, codigo_, indice_puerto_, puerto_, true,
                                       texto2_, texto3_, extra_, error)) {
            if (evento_) evento_->Envia_Texto(Msg_GPS_Conectado, modelo_.c_str());
            return true;
        }
        // A refusal without exception brings its text in the error record; a thrown one is
        // translated below. Both end in the same report.
        No_Conectado(error.Mensaje);
    } catch (...) {
        No_Conectado(Texto_Excepcion(std::current_exception(), 1));
    }
    return false;
}

void TThreadComm::No_Conectado(const DString& texto)
{
    puerto_.Cierra();
    texto_final_ = texto;
    if (evento_) evento_->Envia_Texto(Msg_GPS_No_Conectado, texto.c_str());
}

int32_t TThreadComm::Elige_Track(TProtocolo& p)
{
    if (evento_) evento_->Envia_Texto(Msg_GPS_Estado_2, IdiomaComm.Texto(Linea_Lista_Tracks));
    TVectorTracksDisp lista;
    p.Lista_Tracks(puerto_, lista);
    // The result -1 stands for all tracks: it is used when the device offers no list and when
    // there is nobody to ask.
    if (lista.Num() == 0 || !evento_) return -1;
    // The answer lives on this stack and is written from another thread, hence the atomic. Its
    // start value -33 differs from both -2 (cancelled) and -1 (all), so the wait can tell that
    // nothing was chosen yet.
    TRespuestaTrack respuesta{Track_Sin_Respuesta};
    evento_->Envia_Mensaje(Msg_GPS_Elige_Track, reinterpret_cast<intptr_t>(&respuesta),
                           reinterpret_cast<intptr_t>(&lista));
    // The choice dialog holds both addresses until it answers, which it always does.
    while (respuesta == Track_Sin_Respuesta) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A cancellation is looked at only after the answer: leaving the loop earlier would destroy
    // the answer and the list while the dialog still holds their addresses.
    if (cancela_ || respuesta == Track_Cancelado) Lanza_Error(0, IdiomaComm.Texto(Linea_Cancelado), "Elige_Track");
    return respuesta;
}

void TThreadComm::Recibe_Tracks(TProtocolo& p)
{
    auto* peticion = static_cast<TPeticionTracks*>(peticion_);
    const int32_t eleccion = Elige_Track(p);
    VectorP<TVolGPS>& tracks = *peticion->Tracks;
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    const DString largo = p.Nombre_Largo(&puerto_), corto = p.Nombre_Corto(&puerto_);
    Pon_Descripcion_GPS(tracks.Elem(0), largo, modelo_, texto2_, texto3_, corto);
    p.Recibe_Tracks(evento_, tracks, puerto_, &cancela_, peticion->Flag, eleccion);
    // Every downloaded flight, also those the protocol added, carries the pilot's
    // defaults where the instrument gave nothing of its own.
    for (int i = 0; i < tracks.Num(); i++) {
        // Track 0 was described before the transfer; this second pass also covers the tracks added
        // during it, and overwrites the logger texts a protocol may have set.
        Pon_Descripcion_GPS(tracks.Elem(i), largo, modelo_, texto2_, texto3_, corto);
        tracks.Elem(i).Pon_Datos_Defecto(true);
    }
}

void TThreadComm::Test_Tiempo_Real(TProtocolo& p, DString& resultado)
{
    TVecDatosGPSActual datos;
    TErrorPr error;
    try {
        p.Pregunta_Datos_Actual(datos, puerto_, &monitor_, false, error, nullptr);
    } catch (...) {
        datos.Ultimo().Posicion_Valida = false;
    }
    // Only the position decides. The read's return value is ignored, and an exception was turned
    // into an invalid position above, so each failure gives the same text.
    if (!datos.Ultimo().Posicion_Valida) Lanza_Error(0, IdiomaComm.Texto(Linea_Sin_Tiempo_Real), "Test_Tiempo_Real");
    resultado = IdiomaComm.Texto(Linea_Ok_Tiempo_Real);
}

void TThreadComm::Espera_Satelites(TProtocolo& p)
{
    DString ultimo_error("GPS Error!");
    bool bien = true;
    bool fijo = false;
    // Each turn reads into a new record, so satellites or a position of an earlier poll cannot be
    // mistaken for current ones.
    while (!fijo && !cancela_) {
        TVecDatosGPSActual datos;
        if (evento_) evento_->Envia_Texto(Msg_GPS_Estado, bien ? IdiomaComm.Texto(Linea_Esperando_Posicion) : ultimo_error.c_str());
        TErrorPr error;
        bien = p.Pregunta_Datos_Actual(datos, puerto_, &monitor_, true, error, evento_);
        const TDatosGPSActual& d = datos.Ultimo();
        if (!bien) {
            // The error is not thrown; it becomes the status text of the next turn, and the first
            // good read brings the waiting text back.
            ultimo_error = error.Mensaje;
            continue;
        }
        fijo = d.Posicion_Valida;
        const DString& gsv = d.Textos[TDatosGPSActual::Texto_Satelites];
        const DString& gsa = d.Textos[TDatosGPSActual::Texto_Activos];
        // Satellite texts go out only while there is no fix, with the GSV text first and the GSA
        // text joined behind it.
        if (!fijo && (!gsv.Es_Vacia() || !gsa.Es_Vacia()) && evento_) {
            DString sats = gsv;
            sats += gsa;
            evento_->Envia_Texto(Msg_GPS_Satelites, sats.c_str(), 0, d.Estado != 0 ? 2 : 0);
        }
    }
    // Run disconnects once more after the operation, so a protocol's Desconecta has to accept two
    // calls in a row.
    p.Desconecta(puerto_);
    // The loop ends by a fix or by a cancellation, so a missing fix here means cancelled.
    if (!fijo) Lanza_Error(0, IdiomaComm.Texto(Linea_Cancelado), "Espera_Satelites");
}

void TThreadComm::Ejecuta_Operacion(TProtocolo& p)
{
    void* q = peticion_;
    // The code alone tells what the request points to. Each cast must match what TProtocolos
    // passes for that code; a change on one side needs the same change on the other.
    switch (codigo_) {
    case Op_Envia_Waypoints: p.Envia_Waypoints(evento_, *static_cast<TBalizas*>(q), puerto_, &cancela_); break;
    case Op_Recibe_Tracks: Recibe_Tracks(p); break;
    case Op_Envia_Tracks: p.Envia_Tracks(evento_, *static_cast<VectorP<TVolGPS>*>(q), puerto_, &cancela_); break;
    case Op_Identifica: {
        // Connecting may already have identified the device; it is asked again only when no model
        // came from that.
        if (modelo_.Es_Vacia())
            p.Identifica(evento_, modelo_, puerto_, producto_, &cancela_, false, texto2_, texto3_, extra_, codigo_);
        auto* id = static_cast<TPeticionIdentidad*>(q);
        id->Modelo = modelo_;
        id->Texto2 = texto2_;
        id->Texto3 = texto3_;
        id->Extra = extra_;
        id->Producto = producto_;
        id->Baudios = puerto_.Baudios();
        break;
    }
    case Op_Recibe_Waypoints: p.Recibe_Waypoints(evento_, *static_cast<TBalizas*>(q), puerto_, &cancela_); break;
    case Op_Envia_Ruta: p.Envia_Ruta(evento_, *static_cast<TRuta*>(q), puerto_, &cancela_); break;
    case Op_Recibe_Rutas: p.Recibe_Rutas(evento_, *static_cast<TVecRutas*>(q), puerto_, &cancela_); break;
    case Op_Test_Tiempo_Real: Test_Tiempo_Real(p, resultado_); break;
    case Op_Pon_Nombre: p.Pon_Nombre_GPS(static_cast<DString*>(q)->c_str(), puerto_); break;
    case Op_Borra_Track: p.Borra_Track(puerto_); break;
    case Op_Apaga: p.Apaga(puerto_); break;
    // Here the pointer is the value itself and not an address.
    case Op_Programa_Intervalo: p.Programa_Intervalo(puerto_, int32_t(reinterpret_cast<intptr_t>(q))); break;
    case Op_Espera_Satelites: Espera_Satelites(p); break;
    case Op_Envia_Almanak: p.Envia_Almanak(evento_, puerto_, static_cast<TElementoGPS*>(q), cancela_); break;
    case Op_Recibe_Almanak: p.Recibe_Almanak(evento_, puerto_, static_cast<TElementoGPS*>(q), cancela_); break;
    case Op_Envia_Fecha: p.Envia_Fecha(puerto_, *static_cast<TTempsUTC*>(q)); break;
    case Op_Borra_Waypoints: p.Borra_Waypoints(puerto_); break;
    case Op_Borra_Rutas: p.Borra_Rutas(puerto_); break;
    // The request is the address of the caller's panel pointer, so the protocol can put its own
    // panel there and get it back when saving.
    case Op_Lee_Panel: p.Lee_Panel_Control(puerto_, *static_cast<void**>(q), evento_, &cancela_); break;
    case Op_Guarda_Panel: p.Guarda_Panel_Control(puerto_, *static_cast<void**>(q), evento_, &cancela_); break;
    // Run catches this as a plain string and reports "TThreadComm::Run () (2),=NOP".
    default: throw "NOP";
    }
}
