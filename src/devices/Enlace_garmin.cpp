// The Garmin link: sending, acknowledging and receiving single packets over the
// serial line or the USB transport of the port.
#include "devices/Header_garmin.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int Trozo = 8;
// With chunks of 8 bytes, up to 160 bytes without a frame start are skipped; the next such chunk
// fails.
constexpr int Trozos_Ruido = 20;
constexpr int Max_USB = 4096;
constexpr int Trozo_Interrupcion = 64;
constexpr int Linea_Nak = 67;
// A unit may pause before it answers (its product data after a busy moment, a packet
// it sends only once the host's ACK of the one before has reached it): a reply is
// waited for at least this long, however short the read time-out is set.
constexpr int Espera_Minima_Respuesta = 2000;
// Sends of one packet that the device refuses with NAK before the send fails.
constexpr int Reenvios_Nak = 3;

int Timeout_Garmin()
{
    // A setting of 500 ms still waits 2000, and so does a missing configuration; only a longer
    // setting changes the wait.
    return std::max(ConfigGPS ? int(ConfigGPS->Comm_Timeout_Garmin.Valor()) : 0, Espera_Minima_Respuesta);
}

DString Texto_Bytes(const std::string& b)
{
    // Bytes in decimal for error details: 0x10 0x03 gives "L=2 16,3,".
    DString d("L=");
    d << int(b.size()) << " ";
    for (unsigned char c : b) d << int(c) << ",";
    return d;
}

// Up to maximo bytes within the time-out; a line that hung up ends the exchange.
std::string Lee_Serie(TPuertoCom& puerto, int maximo, int timeout)
{
    std::string leido;
    try {
        puerto.Lee(timeout, leido, maximo, true);
    } catch (const TXErrorRScom& e) {
        Lanza_Linea_Cerrada(e.Texto().c_str());
    }
    return leido;
}

// A serial NAK: Recibe hands it over as a failure with the packet filled.
bool Es_Nak(const TPaqueteRx& p)
{
    return p.Id == Pid_Nak && !p.Capa_USB;
}

} // namespace

void Espera_Garmin(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Falla_Paquete_Garmin(const char* detalle, const TPaqueteDatosGarmin& p)
{
    Lanza_Error(1, Texto_Comm(1).c_str(), detalle, Descripcion_Paquete(p).c_str());
}

void Comprueba_Cancelado_Garmin(TCancela* cancela)
{
    // A null pointer means the transfer cannot be cancelled.
    if (cancela && *cancela) Lanza_Error(0, IdiomaComm.Texto(8), "Garmin");
}

void TProtocoloGarmin::Envia_Paquete(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, bool purga)
{
    if (puerto.Usb) {
        // A new send ends any bulk reading in progress: the next receive starts at the interrupt
        // pipe again.
        puerto.Usb_Pendiente = 0;
        const std::string t = p.Trama_USB();
        if (!puerto.Usb->Escribe_Bulk(reinterpret_cast<const uint8_t*>(t.data()), int(t.size()), Timeout_Garmin()))
            Lanza_Error(1, "Error writing to the Garmin USB device", Descripcion_Paquete(p).c_str());
        return;
    }
    // DLE bytes are doubled after the frame is built, for the serial line only; Completa_Trama
    // undoes it on reception.
    const std::string t = Dobla_DLE(p.Trama_Serie());
    try {
        // An ACK never purges: what the device sent after the packet it acknowledges
        // is its next packet.
        if (purga && p.Id != Pid_Ack) puerto.Purga(true);
        puerto.Escribe(t.data(), int(t.size()));
    } catch (const TXErrorRScom& e) {
        Lanza_Error(0, e.Texto().c_str(), "TProtocoloGarmin::Envia_Paquete");
    }
}

// Sends a packet and waits for its ACK, up to intentos times, then throws the last failure. Over
// USB the packet is just written, as that link sends no ACK packets.
void TProtocoloGarmin::Envia_Con_ACK(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, bool tolera_uno, int intentos)
{
    if (puerto.Usb) {
        Envia_Paquete(puerto, p, true);
        return;
    }
    const TPaqueteAck esperado(p.Id);
    TErrorPr error;
    for (int i = 0, naks = 0; i < intentos; i++) {
        // The pause comes only after a failed attempt; a first attempt refused with NAK is
        // repeated at once.
        if (i > 0) Espera_Garmin(200);
        Envia_Paquete(puerto, p, true);
        TPaqueteRx rx;
        TErrorPr e;
        bool llego = Recibe(puerto, rx, e, 0);
        // With tolera_uno, one other packet may come before the ACK. It is dropped, and the next
        // one has to be the ACK.
        if (llego && !TPaqueteDatosGarmin::Es_Igual(rx, esperado) && tolera_uno) llego = Recibe(puerto, rx, e, 0);
        if (llego && TPaqueteDatosGarmin::Es_Igual(rx, esperado)) return;
        // A NAK asks for the packet again.
        if (Es_Nak(rx) && naks++ < Reenvios_Nak) {
            // Takes back the loop's increment, so a NAK uses up no attempt; naks bounds these
            // repeats instead. With intentos at 1, a packet can still go out four times.
            i--;
            continue;
        }
        // An error not marked for retry is thrown at once, whatever attempts remain.
        if (!e.Reintentar && !e.Mensaje.Es_Vacia()) Relanza_Error(e);
        DString d("No ACK for the packet sent: ");
        d << Descripcion_Paquete(p) << ", received: " << (llego ? Descripcion_Paquete(rx) : e.Detalle);
        error = TErrorPr(1, Texto_Comm(1).c_str(), d.c_str());
    }
    Relanza_Error(error);
}

// Reads one packet and turns a thrown TErrorPr into a false result with the error filled in, so
// that callers can decide on a retry. Recibe_Paquete is the same read for callers that want the
// exception.
bool TProtocoloGarmin::Recibe(TPuertoCom& puerto, TPaqueteRx& p, TErrorPr& error, int timeout,
                              std::vector<TPaqueteRx>* coleccion)
{
    if (timeout <= 0) timeout = Timeout_Garmin();
    // Cleared so that, after a failed read, Es_Nak does not see the id of an earlier packet.
    p.Id = 0;
    try {
        const bool ok = puerto.Usb ? Recibe_Por_USB(puerto, p, timeout, coleccion) : Recibe_Serie(puerto, p, timeout);
        // Caught just below, so a serial NAK returns false while p still holds it; Envia_Con_ACK
        // and Envia_y_Recibe rely on this to send again.
        if (ok && p.Id == Pid_Nak && !p.Capa_USB)
            Lanza_Error(1, IdiomaComm.Texto(Linea_Nak), Descripcion_Paquete(p).c_str());
        return ok;
    } catch (const TErrorPr& e) {
        error = e;
        return false;
    }
}

void TProtocoloGarmin::Recibe_Paquete(TPuertoCom& puerto, TPaqueteRx& p, int timeout,
                                      std::vector<TPaqueteRx>* coleccion)
{
    TErrorPr error;
    if (!Recibe(puerto, p, error, timeout, coleccion)) Relanza_Error(error);
}

// Sends a request whose answer is a data packet rather than an ACK. Only a NAK repeats it, for
// four sends at most; any other failure, a time-out included, is thrown at once.
void TProtocoloGarmin::Envia_y_Recibe(TPuertoCom& puerto, const TPaqueteDatosGarmin& p, TPaqueteRx& rx)
{
    for (int naks = 0;; naks++) {
        Envia_Paquete(puerto, p, true);
        TErrorPr error;
        if (Recibe(puerto, rx, error, 0)) return;
        if (!Es_Nak(rx) || naks >= Reenvios_Nak) Relanza_Error(error);
    }
}

// Looks for the DLE that starts a frame, skipping noise and the tail of an earlier frame, then
// reads the rest and decodes it. It either returns true or throws; Recibe turns the exception into
// a result.
bool TProtocoloGarmin::Recibe_Serie(TPuertoCom& puerto, TPaqueteRx& p, int timeout)
{
    int trozos = 0, descartados = 0;
    std::string trama;
    for (;;) {
        trama = Lee_Serie(puerto, Trozo, timeout);
        if (trama.empty()) {
            DString d("No response TProtocoloGarmin::Recibe 1 ");
            d << trozos << " " << descartados << " " << timeout;
            throw TErrorPrNoResponde(d.c_str());
        }
        if (trama.size() < 3) Lanza_Error(1, "Mensaje RX corto", Texto_Bytes(trama).c_str());
        size_t inicio = trama.find(char(DLE));
        // DLE ETX closes a frame, so this DLE is no start. For 10 03 10 in hex at the front of the
        // chunk, inicio moves from 0 to 2, where the next frame begins.
        if (inicio != std::string::npos && inicio + 1 < trama.size() && uint8_t(trama[inicio + 1]) == ETX) {
            // The end of an earlier frame: the next frame starts after it.
            inicio += 2;
            if (inicio < trama.size() && uint8_t(trama[inicio]) != DLE) inicio = trama.find(char(DLE), inicio);
        }
        if (inicio == 0) break;
        // No usable start in this chunk: it is dropped whole and the next one is read.
        if (inicio == std::string::npos || inicio >= trama.size()) {
            if (++trozos > Trozos_Ruido) Lanza_Error(1, "Wrong data received from the GPS", Texto_Bytes(trama).c_str());
            descartados += int(trama.size());
            continue;
        }
        // Reads just as many bytes as are cut from the front: with the start at 3 in a chunk of 8,
        // five bytes stay and three are added, so Completa_Trama gets a piece of the usual size.
        const std::string resto = Lee_Serie(puerto, int(inicio), timeout);
        if (resto.size() < inicio) throw TErrorPrNoResponde("No response TProtocoloGarmin::Recibe 2");
        trama = trama.substr(inicio) + resto;
        break;
    }
    Completa_Trama(puerto, trama, timeout);
    p.Lee_Trama_Serie(reinterpret_cast<const uint8_t*>(trama.data()), int(trama.size()));
    p.Capa_USB = false;
    return true;
}

// Reads on until the frame is complete, asking again after each read how many bytes are missing. A
// count of 0 on an unfinished frame ends the loop and leaves the frame to the decoder.
void TProtocoloGarmin::Completa_Trama(TPuertoCom& puerto, std::string& trama, int timeout)
{
    int faltan = 0;
    while (!Trama_Completa(trama, faltan)) {
        if (faltan == 0) break;
        const std::string mas = Lee_Serie(puerto, faltan, timeout);
        if (mas.empty()) Lanza_Error(1, "Mensaje RX corto, en bucle Transrec", Texto_Bytes(trama).c_str());
        trama += mas;
    }
    // Done once on the whole frame, since a doubled DLE can be split between two reads.
    trama = Quita_DLE_Dobles(trama);
}

// Acknowledges one packet and reads the next in a single step. Unlike Recibe_Serie it does not
// search for the start: the first byte must be DLE. Failures, a NAK among them, are thrown to the
// caller.
void TProtocoloGarmin::RecibeTrans(TPuertoCom& puerto, TPaqueteRx& p, const TPaqueteAck& ack)
{
    Envia_Paquete(puerto, ack, false);
    std::string trama = Lee_Serie(puerto, 7, Timeout_Garmin());
    if (trama.empty()) throw TErrorPrNoResponde("No response TProtocoloGarmin::RecibeTrans");
    if (trama.size() < 3) Lanza_Error(1, "Mensaje RX corto", Texto_Bytes(trama).c_str());
    if (uint8_t(trama[0]) != DLE)
        Lanza_Error(1, "Comunication error: A Garmin serial packet does not starts with DLE", Texto_Bytes(trama).c_str());
    Completa_Trama(puerto, trama, Timeout_Garmin());
    p.Lee_Trama_Serie(reinterpret_cast<const uint8_t*>(trama.data()), int(trama.size()));
    p.Capa_USB = false;
    if (p.Id == Pid_Nak) Lanza_Error(1, IdiomaComm.Texto(Linea_Nak), Descripcion_Paquete(p).c_str());
}

namespace {

// The interrupt-in answer: 64-byte pieces while a piece comes full, within the
// receive buffer; empty on time-out.
std::string Recibe_USB(TTransporteUSB& usb, int timeout)
{
    std::string r;
    uint8_t trozo[Trozo_Interrupcion];
    for (;;) {
        const int n = usb.Lee_Interrupcion(trozo, Trozo_Interrupcion, timeout);
        if (n < 0) Lanza_Error(1, "Error Recibe_USB");
        r.append(reinterpret_cast<const char*>(trozo), size_t(n));
        // A short piece ends the message: 64 and then 10 bytes make 74. One of exactly 64 bytes
        // needs another read, which brings nothing.
        if (n < Trozo_Interrupcion) return r;
        if (int(r.size()) + Trozo_Interrupcion > Max_USB) Lanza_Error(1, "Error Recibe_USB", "longer than 4096 bytes");
    }
}

std::string Lee_Bulk(TTransporteUSB& usb, int timeout)
{
    std::string r(size_t(Max_USB), '\0');
    // r is allocated at full size to serve as the read buffer, then cut to the bytes received; a
    // read of 0 bytes gives an empty string.
    const int n = usb.Lee_Bulk(reinterpret_cast<uint8_t*>(r.data()), Max_USB, timeout);
    if (n < 0) Lanza_Error(1, "Error reading the Garmin USB device");
    r.resize(size_t(n));
    return r;
}

void Decodifica_USB(const std::string& b, TPaqueteRx& p)
{
    p.Lee_Trama_USB(reinterpret_cast<const uint8_t*>(b.data()), int(b.size()));
}

} // namespace

// A packet comes either directly on the interrupt pipe or, after a data-available notice there, on
// the bulk pipe. Usb_Pendiente remembers between calls that bulk reading has begun, so the next
// call tries that pipe first.
bool TProtocoloGarmin::Recibe_Por_USB(TPuertoCom& puerto, TPaqueteRx& p, int timeout,
                                      std::vector<TPaqueteRx>* coleccion)
{
    TTransporteUSB& usb = *puerto.Usb;
    if (puerto.Usb_Pendiente) {
        const std::string b = Lee_Bulk(usb, timeout);
        // An empty bulk read means that the announced data has run out, and reading goes back to
        // the interrupt pipe.
        if (!b.empty()) {
            Decodifica_USB(b, p);
            return true;
        }
    }
    std::string b = Recibe_USB(usb, timeout);
    puerto.Usb_Pendiente = 0;
    if (b.empty()) throw TErrorPrNoResponde("No response TProtocoloGarmin::Recibe USB");
    Decodifica_USB(b, p);
    // Anything but the notice is itself the answer.
    if (p.Id != Pid_Usb_Datos_Disponibles || !p.Capa_USB) return true;
    b = Lee_Bulk(usb, timeout);
    // The notice came but the bulk pipe was empty: the interrupt pipe is read once more, and a
    // second empty bulk read after another notice is an error.
    if (b.empty()) {
        b = Recibe_USB(usb, timeout);
        if (b.empty()) throw TErrorPrNoResponde("No response TProtocoloGarmin::Recibe USB");
        Decodifica_USB(b, p);
        if (p.Id != Pid_Usb_Datos_Disponibles || !p.Capa_USB) return true;
        b = Lee_Bulk(usb, timeout);
        if (b.empty()) Lanza_Error(1, "usb error 02 null 2 times");
    }
    Decodifica_USB(b, p);
    // With a collection, the remaining packets are drained now, until an empty read, and p holds
    // only the first. Without one, they stay on the pipe for the following calls.
    if (coleccion) {
        coleccion->clear();
        for (std::string m = Lee_Bulk(usb, timeout); !m.empty(); m = Lee_Bulk(usb, timeout)) {
            coleccion->emplace_back();
            Decodifica_USB(m, coleccion->back());
        }
    } else {
        puerto.Usb_Pendiente = 1;
    }
    return true;
}

void TProtocoloGarmin::Conecta_USB(TPuertoCom& puerto, DString& unidad)
{
    if (puerto.Num_Puerto != Puerto_USB) return;
    // The old transport is let go before the device is opened again, so the two are never held at
    // once.
    puerto.Usb.reset();
    std::string error;
    puerto.Usb = Abre_USB_Garmin(error);
    if (!puerto.Usb) Lanza_Error(1, IdiomaComm.Texto(57), error.c_str());
    TPaqueteDatosGarmin inicio(Pid_Usb_Start_Session, 0, nullptr);
    // Marks the packet as one of the USB layer, whose ids are separate from those of the
    // application packets; the answer is checked for the same mark.
    inicio.Capa_USB = true;
    Envia_Paquete(puerto, inicio, true);
    TPaqueteRx rx;
    // Packets left from an earlier session come first; the answer is id 6.
    for (int i = 0; i < 100; i++) {
        Recibe_Paquete(puerto, rx);
        if (rx.Capa_USB && rx.Id == Pid_Usb_Session_Started) {
            // The first four bytes of the answer are the unit number, returned as unsigned decimal
            // text.
            unidad = "";
            unidad << unsigned(rx.Datos.U32(0));
            return;
        }
    }
    // Reached when 100 packets have come without the session answer; a read that fails earlier
    // throws from Recibe_Paquete.
    Lanza_Error(1, IdiomaComm.Texto(57), "no session start");
}
