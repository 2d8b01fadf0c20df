// Identification with the product request, the capabilities, live position, date,
// almanac and power off of Garmin receivers.
#include "devices/Header_garmin.h"

#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Registra.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "devices/Objeto_garmin.h"
#include "devices/Thread_comm.h"
#include "tracks/Datos_gps_actual.h"

#include <cmath>

namespace {

constexpr int Linea_General = 1;
constexpr int Linea_Cancelado = 8;
constexpr int Linea_Eco = 19;
constexpr int Linea_Respuestas_Malas = 20;
// Identifica_Serie does not ask this product for its serial number.
constexpr int Producto_Sin_Unidad = 96;
// Bounds both identification loops, so a unit that keeps sending other packets cannot hold them
// forever.
constexpr int Max_Paquetes_Identificacion = 100;

void Anyade_Linea(DString& extra, const DString& texto)
{
    extra << texto << "\r\n";
}

} // namespace

void TProtocoloGarmin::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString&)
{
    baudios.Anyadir(9600);
    defecto = 9600;
}

// The waypoint packet id depends on the link protocol in Caps.L0XX, so identification must have
// filled Caps first; a value other than 1 or 2 throws.
uint16_t TProtocoloGarmin::Pid_Wpt_Data() const
{
    if (Caps.L0XX == 1) return Pid_Wpt;
    if (Caps.L0XX == 2) return 43;
    Lanza_Error(1, "Error en L0XX en Pid_Wpt_Data()");
}

uint16_t TProtocoloGarmin::Pid_Rte_Wpt_Data() const
{
    if (Caps.L0XX == 1) return Pid_Rte_Wpt;
    if (Caps.L0XX == 2) return 39;
    Lanza_Error(1, "Error en L0XX en Pid_Rte_Wpt_Data()");
}

// Uses Producto as the key, so Lee_Producto sets that field before calling this.
void TProtocoloGarmin::Busca_Capacidades_Archivo()
{
    Lista_Prots_Garmin().Busca(Producto, Caps);
}

// The count travels in 16 bits, so n must lie between 0 and 65535; the progress message receives n
// before the cast.
void TProtocoloGarmin::Envia_Num_Registros(TEventoGPS* evento, TPuertoCom& puerto, int n)
{
    if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, n, 0);
    Envia_Con_ACK(puerto, TPaqueteDatosGarmin(Pid_Records, uint16_t(n)), false, 1);
}

// Must be called when the next packet due is the record count, because any other id is an error.
// The ACK goes out only on a serial link.
int TProtocoloGarmin::Recibe_Num_Registros(TEventoGPS* evento, TPuertoCom& puerto)
{
    TPaqueteRx rx;
    Recibe_Paquete(puerto, rx);
    if (rx.Id != Pid_Records) Falla_Paquete_Garmin("Error en la recepción del número de paquetes", rx);
    const int n = rx.Datos.U16(0);
    if (evento) evento->Envia_Mensaje(Msg_GPS_Fase, n, 0);
    if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(Pid_Records), true);
    return n;
}

void TProtocoloGarmin::Envia_Transfer_Complete(TPuertoCom& puerto, uint16_t orden)
{
    Envia_Con_ACK(puerto, TPaqueteXferCmplt(orden), false, 1);
}

// Reads the product number at byte 0 and a run of zero-terminated texts from byte 4: the first
// goes into modelo, the others become lines of extra. The "id=" prefix makes modelo non-empty,
// which is what the connection loops wait for.
void TProtocoloGarmin::Lee_Producto(const TPaqueteRx& p, DString& modelo, DString& extra)
{
    Producto = p.Datos.I16(0);
    modelo = "id=";
    modelo << int(Producto) << "  " << p.Datos.Texto(4);
    // The extra 1 steps over the terminator: a first text "ABC" at byte 4 puts the next one at 4 +
    // 3 + 1 = 8. An empty text still moves pos by 1, so the loop ends.
    for (int pos = 4 + p.Datos.Texto(4).Longitud() + 1; pos < p.Datos.Len();) {
        const DString t = p.Datos.Texto(pos);
        Anyade_Linea(extra, t);
        pos += t.Longitud() + 1;
    }
    Busca_Capacidades_Archivo();
}

// Replaces the capabilities looked up for the product by those the unit itself declares, and
// returns them as readable text. A packet of another kind throws before Caps is touched.
DString TProtocoloGarmin::Lee_Array_Protocolos(const TPaqueteRx& p)
{
    if (p.Id != Pid_Protocol_Array) Falla_Paquete_Garmin("Error en el Pid_Product_Array", p);
    // Inicializa resets the whole record, so the product number is carried across it.
    const int32_t producto = Caps.Producto;
    Caps.Inicializa();
    Caps.Producto = producto;
    DString texto;
    // Each entry is a tag byte and a 16-bit number: tag A with 100 gives "A100 " and tag D with 7
    // gives "D007 ". One or two bytes left at the end are ignored.
    for (int i = 0; i + 3 <= p.Datos.Len(); i += 3) {
        const char tag = char(p.Datos.U8(i));
        const int n = p.Datos.U16(i + 1);
        Caps.Actualiza(tag, n);
        DString e;
        e.Formatea("%c%03d ", tag, n);
        texto << e;
    }
    return texto;
}

void TProtocoloGarmin::Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto,
                                  TCancela* cancela, bool persistente, DString&, DString& texto3,
                                  DString& extra, int codigo)
{
    // A new connection must send the start command again, so Lee_PVT has to find this flag at 0.
    Tiempo_Real_Iniciado = 0;
    Conecta_USB(puerto, texto3);
    modelo = "";
    // Only a reader that waits for a device asks a silent unit again and again; any
    // other operation hears at once that nothing answered.
    if (puerto.Usb) Identifica_USB(puerto, modelo, extra);
    else
        Identifica_Serie(evento, puerto, modelo, cancela, persistente && Espera_Hasta_Cancelar(codigo),
                         texto3, extra);
    producto = Producto;
}

// Sends the product request and takes the product data first; the protocol array may come with it
// or later. Lee_Producto runs before any array is handled, so the array has the last word on Caps.
void TProtocoloGarmin::Identifica_USB(TPuertoCom& puerto, DString& modelo, DString& extra)
{
    Envia_Paquete(puerto, TPaqueteDatosGarmin(Pid_Product_Rqst, 0, nullptr), true);
    std::vector<TPaqueteRx> coleccion;
    TPaqueteRx rx;
    // Passes over the notices of the USB layer that data is available, until a packet of another
    // kind arrives.
    do {
        Recibe_Paquete(puerto, rx, 0, &coleccion);
    } while (rx.Capa_USB && rx.Id == Pid_Usb_Datos_Disponibles);
    if (rx.Id != Pid_Product_Data) Falla_Paquete_Garmin("Error en el Pid_Product_Data", rx);
    Lee_Producto(rx, modelo, extra);
    bool array = false;
    // Handles the extended product texts and the array and ignores other packets, so it can be
    // given whatever was received.
    auto trata = [&](const TPaqueteRx& p) {
        if (p.Id == Pid_Ext_Product) Anyade_Linea(extra, p.Datos.Texto(0));
        if (p.Id == Pid_Protocol_Array) {
            const DString t = Lee_Array_Protocolos(p);
            if (!extra.Es_Vacia()) extra << "\r\n";
            extra << t;
            array = true;
        }
    };
    for (const TPaqueteRx& p : coleccion) trata(p);
    // Devices that send the array in a reception of its own.
    for (int i = 0; !array && i < Max_Paquetes_Identificacion; i++) {
        Recibe_Paquete(puerto, rx, 0, &coleccion);
        trata(rx);
        for (const TPaqueteRx& p : coleccion) trata(p);
    }
}

// Works in three steps: repeat the request until the unit acknowledges it, collect the packets
// that follow, then read the serial number. Only the first step waits for a silent unit, and only
// when persistente is set.
void TProtocoloGarmin::Identifica_Serie(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                                        bool persistente, DString& texto3, DString& extra)
{
    const TPaqueteDatosGarmin peticion(Pid_Product_Rqst, 0, nullptr);
    const TPaqueteAck ack(Pid_Product_Rqst);
    int malas = 0;
    for (;;) {
        try {
            TPaqueteRx rx;
            Envia_y_Recibe(puerto, peticion, rx);
            // A packet equal to the request is its own echo, not an answer, so it gets a separate
            // error text.
            if (TPaqueteDatosGarmin::Es_Igual(rx, peticion))
                Lanza_Error(1, IdiomaComm.Texto(Linea_Eco), Descripcion_Paquete(rx).c_str());
            if (TPaqueteDatosGarmin::Es_Igual(rx, ack)) break;
            // A packet that is neither the echo nor the ACK counts as a bad answer, and the
            // request goes out again.
            malas++;
        } catch (const TErrorPr& e) {
            if (!persistente) throw;
            if (puerto.Estado_Tiempo_Real) *puerto.Estado_Tiempo_Real = 0;
            // Silence is not a bad answer, so it clears the count; an error that is not retryable
            // leaves even a persistent caller.
            if (e.No_Responde) malas = 0;
            else if (!e.Reintentar) throw;
            else malas++;
        }
        // The warning appears from the fourth bad answer on.
        if (malas > 3 && evento) evento->Envia_Texto(Msg_GPS_Estado, IdiomaComm.Texto(Linea_Respuestas_Malas));
        if (cancela && *cancela) Lanza_Error(0, IdiomaComm.Texto(Linea_Cancelado), "Garmin");
    }
    // The break on a good ACK jumps over the check at the end of the loop, so a cancel made
    // meanwhile is caught here.
    if (cancela && *cancela) Lanza_Error(0, IdiomaComm.Texto(Linea_Cancelado), "Garmin");
    Espera_Garmin(200);
    bool array = false;
    DString registro;
    try {
        TPaqueteRx rx;
        Recibe_Paquete(puerto, rx);
        bool abortado = false;
        TErrorPr error;
        for (int n = 0; !array && n < Max_Paquetes_Identificacion; n++) {
            // Keeps the ids received, separated by commas, for the log line written when no array
            // arrives.
            registro << unsigned(rx.Id) << ",";
            if (rx.Id == Pid_Ext_Product) Anyade_Linea(extra, rx.Datos.Texto(0));
            else if (rx.Id == Pid_Protocol_Array) {
                const DString t = Lee_Array_Protocolos(rx);
                if (!extra.Es_Vacia()) extra << "\r\n";
                extra << t;
                array = true;
            } else if (rx.Id == Pid_Product_Data) {
                Lee_Producto(rx, modelo, extra);
            } else if (!abortado) {
                // The first unexpected packet means the unit is busy with something else: abort it
                // once and repeat the request. The continue makes the next pass examine the reply
                // already in rx instead of reading another packet.
                abortado = true;
                Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Abort), true, 3);
                Envia_y_Recibe(puerto, peticion, rx);
                Espera_Garmin(300);
                continue;
            }
            Envia_Paquete(puerto, TPaqueteAck(rx.Id), true);
            if (array) break;
            // Not every unit sends an array, so running out of packets ends the collection without
            // an error.
            if (!Recibe(puerto, rx, error, 500)) break;
        }
    } catch (const TErrorPr&) {
    }
    if (Producto != Producto_Sin_Unidad) Lee_Numero_Serie(puerto, texto3);
    // A unit without an array is still accepted if its serial number could be read; it then works
    // with the capabilities Lee_Producto looked up. With "NA" as well, modelo is emptied and the
    // identification fails.
    if (!array) {
        DString linea("No caps found for Garmin ");
        linea << registro;
        RegistroGPS() << linea.c_str();
        if (texto3 == "NA") {
            modelo = "";
            Lanza_Error(0, linea.c_str(), "Garmin");
        }
    }
}

// A TErrorPr does not leave this method: it turns into the text "NA", which Identifica_Serie
// tests.
void TProtocoloGarmin::Lee_Numero_Serie(TPuertoCom& puerto, DString& texto3)
{
    try {
        Envia_Con_ACK(puerto, TPaqueteDatosGarmin(28, uint16_t(0)), false, 1);
        Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Unit_Id), false, 1);
        TPaqueteRx rx;
        Recibe_Paquete(puerto, rx);
        if (rx.Id != Pid_Unit_Id) Falla_Paquete_Garmin("Error en la recepción del número de serie", rx);
        texto3 = "";
        texto3 << unsigned(rx.Datos.U32(0));
        Envia_Paquete(puerto, TPaqueteAck(Pid_Unit_Id), true);
    } catch (const TErrorPr&) {
        Espera_Garmin(100);
        texto3 = "NA";
    }
}

// Fills the last element of datos, which must therefore not be empty. A retryable error still
// returns true, with the failure in error and Estado; any other is rethrown after the reading has
// been marked invalid.
bool TProtocoloGarmin::Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                                             bool, TErrorPr& error, TEventoGPS*)
{
    TDatosGPSActual& d = datos.Ultimo();
    try {
        // Units with the A800 protocol stream their position; the others are asked for position
        // and time on each call.
        if (Caps.A8XX >= 800) Lee_PVT(d, puerto, monitor);
        else Lee_Posicion_Hora(d, puerto);
        d.Estado = d.Posicion_Valida ? TDatosGPSActual::Estado_Datos : TDatosGPSActual::Estado_Error;
    } catch (const TErrorPr& e) {
        error = e;
        d.Posicion_Valida = false;
        d.Estado = TDatosGPSActual::Estado_Error;
        if (!e.Reintentar) throw;
    }
    return true;
}

// Returns after one satellite or position packet, so a single call may refresh only one of the
// two. The start command is sent once per connection.
bool TProtocoloGarmin::Lee_PVT(TDatosGPSActual& d, TPuertoCom& puerto, TMonitorProc* monitor)
{
    d.Textos[TDatosGPSActual::Texto_Fuente] = "PVT";
    const TPaqueteCommand inicio(Cmnd_Inicia_Pvt);
    if (!Tiempo_Real_Iniciado) {
        Envia_Con_ACK(puerto, inicio, false, 1);
        Tiempo_Real_Iniciado = 1;
    }
    for (int fallos = 0;;) {
        try {
            TPaqueteRx rx;
            Recibe_Paquete(puerto, rx, 1500);
            if (!puerto.Usb && rx.Id != Pid_Ack) Envia_Paquete(puerto, TPaqueteAck(rx.Id), false);
            if (rx.Id == Pid_Satelites) {
                TObjetoGarmin(TObjetoGarmin::Tipo_Satelites, rx.Datos).A_Datos_GPS_Actual(d);
                return true;
            }
            if (rx.Id == Pid_Pvt) {
                // A negative D80X means no declared format, so the packet is read as type 800.
                TObjetoGarmin(Caps.D80X < 0 ? 800 : Caps.D80X, rx.Datos).A_Datos_GPS_Actual(d);
                return true;
            }
            // An ACK is neither data nor a failure, so the wait goes on without counting it.
            if (rx.Id == Pid_Ack) continue;
            if (fallos >= 4) Lanza_Error(1, "Error, no se recibe paquete PVT (1)");
        } catch (const TErrorPr&) {
        }
        // The first failure repeats the start command, in case the unit stopped sending. This call
        // is outside the try, so its own error goes up to Pregunta_Datos_Actual.
        if (fallos == 0) Envia_Con_ACK(puerto, inicio, false, 1);
        // Failures one to four try again; the fifth makes the count 5 and ends with an invalid
        // position, not with an exception.
        if (++fallos > 4) {
            d.Posicion_Valida = false;
            return true;
        }
        if (monitor && monitor->Cancelado()) Lanza_Error(0, IdiomaComm.Texto(Linea_Cancelado), "Garmin");
    }
}

// Asks for position and then time, reading each answer before sending the next command.
// Posicion_Valida is set last, so a failure in either half does not produce a valid reading.
void TProtocoloGarmin::Lee_Posicion_Hora(TDatosGPSActual& d, TPuertoCom& puerto)
{
    // This exchange does not supply these values, and -1 marks them as unknown.
    d.Num_Satelites = -1;
    d.Velocidad = -1;
    d.Rumbo = -1;
    d.Rumbo_Proa = -1;
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Posicion), false, 1);
    TPaqueteRx rx;
    Recibe_Paquete(puerto, rx);
    if (rx.Id != Pid_Position) Falla_Paquete_Garmin("Error en el Pid, != L001::Pid_Position_Data", rx);
    if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(rx.Id), false);
    // The unit sends radians, latitude first and longitude at byte 8; 0.7854 becomes about 45
    // degrees.
    TPuntoGrados g(rx.Datos.F64(8) * 180 / M_PI, rx.Datos.F64(0) * 180 / M_PI);
    // Only the point 0, 0 is no position: the equator and the prime meridian are.
    if (std::fabs(g.y) < 0.00001 && std::fabs(g.x) < 0.00001)
        Lanza_Error(1, Texto_Comm(Linea_General).c_str(), "Latitud 0!");
    DString error;
    if (!Transforma_Grados_Datum(g, 0, -1, error)) Lanza_Error(1, error.c_str());
    d.Coord.Set_Grados(g);
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Hora), false, 1);
    Recibe_Paquete(puerto, rx);
    if (rx.Id != Pid_Date_Time) Lanza_Error(1, "Error en el Pid, != Pid_Date_Time_Data", Descripcion_Paquete(rx).c_str());
    if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(rx.Id), false);
    TObjetoGarmin(Caps.D60X, rx.Datos).A_Fecha(d.Hora);
    d.Posicion_Valida = true;
}

// Tries up to five times; a wrong reply counts like a lost one, and the fifth error goes to the
// caller. The date format comes from Caps.D60X, so identification must come first.
void TProtocoloGarmin::Envia_Fecha(TPuertoCom& puerto, const TTempsUTC& fecha)
{
    TObjetoGarmin r(Caps.D60X);
    r.Desde_Fecha(fecha);
    for (int intento = 1;; intento++) {
        try {
            TPaqueteRx rx;
            Envia_y_Recibe(puerto, TPaqueteDatosGarmin(Pid_Date_Time, r), rx);
            if (!TPaqueteDatosGarmin::Es_Igual(rx, TPaqueteAck(Pid_Date_Time)))
                Falla_Paquete_Garmin("No hay respuesta al enviar baliza", rx);
            return;
        } catch (const TErrorPr&) {
            if (intento >= 5) throw;
        }
    }
}

void TProtocoloGarmin::Recibe_Almanak(TEventoGPS* evento, TPuertoCom& puerto, TElementoGPS*, uint8_t cancela)
{
    Envia_Con_ACK(puerto, TPaqueteCommand(Cmnd_Almanac), true, 1);
    // The count only feeds the progress message; the transfer complete packet is what ends the
    // loop.
    Recibe_Num_Registros(evento, puerto);
    for (;;) {
        TPaqueteRx rx;
        Recibe_Paquete(puerto, rx);
        if (rx.Id == Pid_Xfer_Cmplt) return;
        if (rx.Id != Pid_Almanac) Falla_Paquete_Garmin("Error en un paquete, Bajar Balizas", rx);
        TObjetoGarmin(Caps.D50X, rx.Datos).A_Almanaque();
        if (!puerto.Usb) Envia_Paquete(puerto, TPaqueteAck(Pid_Almanac), true);
        if (evento) evento->Envia_Mensaje(Msg_GPS_Paso, 2, -1);
        if (cancela) Lanza_Error(0, IdiomaComm.Texto(Linea_Cancelado), "Garmin");
    }
}

// Uses the plain send, unlike the other commands here that go through Envia_Con_ACK.
void TProtocoloGarmin::Apaga(TPuertoCom& puerto)
{
    Envia_Paquete(puerto, TPaqueteCommand(Cmnd_Apagar), true);
}
