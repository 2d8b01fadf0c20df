/*
 * Talks to a flight instrument in NMEA-style sentences to identify it, list and download flights,
 * and exchange waypoints and routes. Requests go out through Pide or Envia_Galileo, and a reply
 * made of sentences is read until an empty line marks its end. A flight arrives as raw IGC text
 * instead, collected in blocks and handed to Lee_Vuelo_Galileo. Two pieces of state link the
 * calls: Identifica stores the version and Lista_Tracks the number of flights, and Numero_Pedido
 * needs both to choose the number to ask for.
 */
#include "devices/protocols/Protocolo_galileo.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Comanda_nmea.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/Thread_comm.h"
#include "devices/protocols/Comun_protocolos.h"
#include "tracks/Vol_gps.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace protocolos;

namespace {

// Flow control bytes that travel among the data: Envia_Galileo waits on them after sending, and
// Quita_Control_Flujo removes them from what is received.
constexpr char XON = 0x11;
constexpr char XOFF = 0x13;
constexpr int32_t Espera_XON_ms = 5000;
constexpr int32_t Espera_Bloque_ms = 1000;
constexpr int Bytes_Bloque = 200;
constexpr size_t Minimo_Cancelado = 5000;
constexpr int Largo_Nombre = 17;
constexpr int Pasos_Rutas = 100;

// Flights found by the latest complete listing, -1 before the first. It is shared by all objects
// of the class, hence atomic.
std::atomic<int> tracks_listados{-1};

// A cancel flag watched by the IGC reader of a long flight.
class TMonitorProcEvent : public TMonitorProc {
public:
    TMonitorProcEvent(TEventoGPS* evento, TCancela* cancela) : evento_(evento), cancela_(cancela) {}
    void Comprueba() override
    {
        // The namespace is spelled out because the inherited Cancelado would hide the function
        // that tests the flag. The second test avoids cancelling a monitor that is already
        // cancelled.
        if (protocolos::Cancelado(cancela_) && !TMonitorProc::Cancelado()) Cancela();
    }

private:
    [[maybe_unused]] TEventoGPS* evento_;
    TCancela* cancela_;
};

// Makes a fixed-width field: with n = 5, "ABC" gains two spaces and "ABCDEFG" is cut to "ABCDE".
DString Ajusta(const DString& texto, int n)
{
    DString t = Sub_Texto_N(texto, 0, n);
    while (t.Longitud() < n) t << ' ';
    return t;
}

// Two is the least width, not the greatest: 7 gives "07", but 100 gives "100".
DString Dos_Cifras(int n)
{
    DString t;
    t.Formatea("%02d", n);
    return t;
}

int Modo_Nombres()
{
    return ConfigGPS ? int(ConfigGPS->Mode_Sending_Names.Valor()) : 0;
}

} // namespace

// Must run before Lee_Vuelo_Galileo, which takes any leftover XON or XOFF for damage.
std::string Quita_Control_Flujo(const std::string& bloque)
{
    std::string r;
    r.reserve(bloque.size());
    for (char c : bloque)
        if (c != XON && c != XOFF) r += c;
    return r;
}

// Refuses text that shows signs of a broken transfer before parsing it: an unfinished last line,
// or a control byte other than CR, LF and tab. This also rules out zero bytes, at which the c_str
// conversion below would cut the text short.
bool Lee_Vuelo_Galileo(const std::string& texto, TVolGPS& track, TMonitorProc* monitor, DString& error)
{
    const char* const Perdidos = "Error Downloading the track. Some characters have been lost. Please retry";
    bool danyado = texto.empty() || texto.back() != '\n';
    for (char c : texto)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\t') danyado = true;
    if (danyado) {
        error = Perdidos;
        return false;
    }
    if (!track.Lee_IGC_Texto(DString(texto.c_str()), error, monitor)) return false;
    // Text that parses but holds no points is reported as lost characters too.
    if (track.Num() == 0) {
        error = Perdidos;
        return false;
    }
    track.Recalcular = 1;
    track.Recalculate();
    return true;
}

int Num_Tracks_Listados()
{
    return tracks_listados;
}

TProtocoloGalileo::TProtocoloGalileo(const char* nombre_largo) : TProtocolo_Terminal(nombre_largo, '$', 500, "BRA") {}

bool TProtocoloGalileo::ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                                 int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                                 bool persistente, TErrorPr& error)
{
    // The qualified call goes directly to TProtocolo and so bypasses any connection steps of
    // TProtocolo_Terminal.
    return TProtocolo::ConectaP(evento, puerto, modelo, cancela, producto, codigo, texto2, texto3, extra, persistente,
                                error);
}

// With control set, one byte is awaited after the sentence. XOFF means the device is busy, so a
// further byte, normally XON, is awaited for up to 5 seconds. Silence or another byte lets sending
// go on at once, so the configured wait also paces devices that do not answer.
void TProtocoloGalileo::Envia_Galileo(TPuertoCom& puerto, const TComandaNMEA& s, bool control)
{
    Envia(puerto, s);
    if (!control) return;
    const int32_t espera = ConfigGPS ? int32_t(ConfigGPS->Comm_TimeWait_Galileo.Valor()) : 800;
    const std::string b = Lee_Bytes(puerto, espera, 1);
    if (!b.empty() && b[0] == XOFF) Lee_Bytes(puerto, Espera_XON_ms, 1);
}

// Sends a request with one empty field. Control stays off because the wait in Envia_Galileo would
// swallow the first byte of the reply.
void TProtocoloGalileo::Pide(TPuertoCom& puerto, const char* nombre)
{
    TComandaNMEA_Tx_Galileo peticion(nombre);
    peticion.Campos.Anyadir(DString());
    Envia_Galileo(puerto, peticion, false);
}

// False means an empty line, which callers take as the end of the reply. Sentences of other kinds
// still return true, so callers must check s.Id.
bool TProtocoloGalileo::Lee_Siguiente(TPuertoCom& puerto, TComandaNMEA& s, DString& linea, bool sin_dolar)
{
    Lee_Linea(puerto, linea, sin_dolar, false, 1);
    if (linea.Es_Vacia()) return false;
    Lee_Comanda(s, linea);
    return true;
}

void TProtocoloGalileo::Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t&,
                                   TCancela* cancela, bool persistente, DString& texto2, DString& texto3,
                                   DString&, int codigo)
{
    Pide(puerto, "SNP");
    // ajenas lives across the passes so that Cuenta_Ajena_Identificacion can count the foreign
    // lines received while waiting for the answer.
    for (int ajenas = 0; !Cancelado(cancela);) {
        DString linea;
        Lee_Linea(puerto, linea, true, true, persistente ? 7 : 0);
        TComandaNMEA s;
        Lee_Comanda(s, linea);
        if (s.Id != "PBRSNP") {
            Cuenta_Ajena_Identificacion(ajenas, persistente && Espera_Hasta_Cancelar(codigo), linea);
            Estado(evento, IdiomaComm.Texto(4));
            continue;
        }
        // The word count includes the sentence's own name, hence the minus one; fields 1 to 4 are
        // read below.
        if (s.Num_Palabras() - 1 < 4) Lanza_Error(1, "Error Galileo-2", linea.c_str());
        const DString tipo(s.Palabra(1));
        modelo = tipo == "GALILEO" ? DString("Brauniger Compeo ") : tipo == "5030" ? DString("Flytech 5030 ")
                                                                                   : DString(tipo) << " ";
        texto2 = s.Palabra(3);
        texto3 = s.Palabra(2);
        // Kept for Numero_Pedido as well as for the model text: an unlisted type "X" with version
        // "1.14" gives the model "X 1.14".
        version_ = s.Palabra(4);
        modelo << version_;
        return;
    }
}

void TProtocoloGalileo::Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista)
{
    lista.Vacia();
    Pide(puerto, "TL");
    for (;;) {
        DString linea;
        Lee_Linea(puerto, linea, true, false, 1);
        // Stripped before the test for an empty line, so that a line holding nothing but flow
        // control bytes also ends the list.
        linea = Quita_Control_Flujo(linea.Std()).c_str();
        if (linea.Es_Vacia()) break;
        TComandaNMEA s;
        Lee_Comanda(s, linea);
        if (s.Id != "PBRTL") continue;
        const int campos = s.Num_Palabras() - 1;
        // The fifth field is optional and is added to the name when present; fewer than four stops
        // the listing with an error.
        if (campos < 4) Lanza_Error(1, "Error Galileo-5", linea.c_str());
        auto* t = new TTracksDisp;
        t->Nombre = s.Palabra(3);
        t->Nombre << "   " << s.Palabra(4);
        if (campos >= 5) t->Nombre << "    " << s.Palabra(5);
        t->Numero = int32_t(std::atoi(s.Palabra(2)));
        lista.Inserta(t);
    }
    // Stored after the loop, so a listing that throws leaves the earlier count in place.
    tracks_listados = lista.Num();
}

// For versions between 1.13 and 1.145, such as 1.14, the number is counted from the other end of
// the list: with 5 flights listed, 0 becomes 4 and 3 becomes 1. The correction applies unless the
// configuration turns it off. The range avoids comparing a floating-point version for equality.
int TProtocoloGalileo::Numero_Pedido(int numero, int listados) const
{
    const double v = std::atof(version_.c_str());
    const bool corrige = !ConfigGPS || ConfigGPS->Fix_Competino_Bug_114.Valor();
    if (v > 1.13 && v < 1.145 && corrige) return listados - numero - 1;
    return numero;
}

// A number from 0 up asks for that flight with TR; a negative one sends IGC and waits for whatever
// flight the device delivers. The bytes are gathered until the line falls silent, copied to a
// temporary file, then parsed into the first track.
void TProtocoloGalileo::Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto,
                                      TCancela* cancela, uint8_t, int32_t numero)
{
    Fase(evento, -1);
    DString nombre = numero >= 0 ? DString("TR") : DString("IGC");
    TComandaNMEA_Tx_Galileo peticion(nombre.c_str());
    peticion.Campos.Anyadir(numero >= 0 ? Dos_Cifras(Numero_Pedido(numero, Num_Tracks_Listados())) : DString());
    Envia_Galileo(puerto, peticion, false);
    Pausa(Pausa_Peticion_ms);
    Estado(evento, IdiomaComm.Texto(9));
    std::string recibido;
    bool cancelado = false;
    for (;;) {
        if (Cancelado(cancela)) {
            cancelado = true;
            break;
        }
        const std::string bloque = Quita_Control_Flujo(Lee_Bytes(puerto, Espera_Bloque_ms, Bytes_Bloque));
        if (!bloque.empty()) {
            recibido += bloque;
            Paso(evento);
            continue;
        }
        // Silence ends the transfer once something has arrived, or at once when a given flight was
        // asked for. Otherwise the request is repeated until data comes or the user cancels.
        if (!recibido.empty() || numero >= 0) break;
        Pausa(Pausa_Peticion_ms);
        Envia_Galileo(puerto, peticion, false);
    }
    // A cancelled download is a cancellation, whatever arrived before it.
    if (cancelado) Lanza_Cancelado(0);
    Estado(evento, "Finished. Reading the IGC data...");
    if (ConfigGPS) {
        // The copy is written before the text is checked, so it exists for a damaged transfer too.
        // Binary mode keeps the line ends as received, and a file that cannot be opened does not
        // stop the download.
        const std::string copia = std::string(ConfigGPS->Temporal.Valor().c_str()) + "/galileo.igc";
        if (FILE* f = std::fopen(copia.c_str(), "wb")) {
            std::fwrite(recibido.data(), 1, recibido.size(), f);
            std::fclose(f);
        }
    }
    if (recibido.size() < 5) Lanza_Error(0, IdiomaComm.Texto(9), "");
    // An existing first track is filled in place; one is created only for an empty vector.
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TVolGPS& track = tracks.Elem(0);
    // Lets a cancel also interrupt the parsing, not just the transfer.
    TMonitorProcEvent monitor(evento, cancela);
    DString error;
    if (!Lee_Vuelo_Galileo(recibido, track, &monitor, error)) Lanza_Error(1, error.c_str(), "");
}

void TProtocoloGalileo::Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto,
                                        TCancela*)
{
    Fase(evento, balizas.Num_Balizas());
    for (int i = balizas.Primera_Baliza(); i < balizas.Num_Balizas(); i++) {
        // Indexes in the set can have gaps, so each one is tested before use.
        if (!balizas.Existe_Baliza(i)) continue;
        TComandaNMEA_Tx_Galileo s("WPR");
        s.Escribe_Baliza_Galileo(balizas.Retorna_Baliza(i), Modo_Nombres());
        // Control is on here, so the device can hold back the next waypoint while it deals with
        // this one.
        Envia_Galileo(puerto, s, true);
        Paso(evento);
    }
}

void TProtocoloGalileo::Envia_Tracks(TEventoGPS*, VectorP<TVolGPS>&, TPuertoCom&, TCancela*)
{
    Lanza_Error(1, "It is not possible to send tracks to this GPS.", "");
}

// The normal way out is the return on an empty line; leaving the loop means a cancel, which is
// thrown. Waypoints read before that stay in the set.
void TProtocoloGalileo::Lee_Balizas(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela)
{
    while (!Cancelado(cancela)) {
        TComandaNMEA s;
        DString linea;
        if (!Lee_Siguiente(puerto, s, linea, false)) return;
        if (s.Id != "PBRWPS") continue;
        // Held by a smart pointer so that the throw for an unreadable sentence frees it.
        auto b = std::make_unique<TBaliza>(&balizas);
        DString error;
        if (!s.Lee_WPR_Galileo(*b, error)) Lanza_Error(1, error.c_str(), linea.c_str());
        b->descripcion.Quita_Espacios();
        balizas.Anyadir_Baliza(b.release(), -1, false);
        Paso(evento);
    }
    Lanza_Cancelado(0);
}

void TProtocoloGalileo::Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto,
                                         TCancela* cancela)
{
    Fase(evento, -1);
    Pide(puerto, "WPS");
    Lee_Balizas(evento, balizas, puerto, cancela);
}

// Sends the route's waypoints first, then a header sentence, then one sentence a point that refers
// to its waypoint by name.
void TProtocoloGalileo::Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela*)
{
    std::vector<const TBaliza*> puntos;
    for (int i = ruta.Primera_Baliza(); i < ruta.Num_Balizas(); i++)
        if (ruta.Existe_Baliza(i)) puntos.push_back(&ruta.Retorna_Baliza(i));
    const int n = int(puntos.size());
    // For 3 points that makes 7 steps: 3 waypoints, the header and 3 route points.
    Fase(evento, 2 * n + 1);
    for (const TBaliza* b : puntos) {
        TComandaNMEA_Tx_Galileo s("WPR");
        s.Escribe_Baliza_Galileo(*b, Modo_Nombres());
        Envia_Galileo(puerto, s, true);
        Paso(evento);
    }
    const DString numero = Dos_Cifras(int(ruta.num_ruta));
    TComandaNMEA_Tx_Galileo cabecera("RTR");
    // The header counts as a sentence: a route of 3 points announces "04", with the header
    // numbered "00" and the points "01" to "03".
    for (const DString& c : {numero, Dos_Cifras(n + 1), DString("00"),
                             Ajusta(TComandaNMEA_Base::Campo_Texto(ruta.Nombre_Ruta()), Largo_Nombre)})
        cabecera.Campos.Anyadir(c);
    Envia_Galileo(puerto, cabecera, true);
    Paso(evento);
    for (int i = 0; i < n; i++) {
        TComandaNMEA_Tx_Galileo s("RTR");
        // Uses the same name mode as the waypoints sent above, since the name is what ties a route
        // point to its waypoint.
        const DString nombre = Ajusta(TComandaNMEA_Base::Campo_Texto(TComandaNMEA::Nombre_Envio(*puntos[size_t(i)],
                                                                                                Modo_Nombres())),
                                      Largo_Nombre);
        for (const DString& c : {numero, Dos_Cifras(n + 1), Dos_Cifras(i + 1), DString(), nombre}) s.Campos.Anyadir(c);
        Envia_Galileo(puerto, s, true);
        Paso(evento);
        Pausa(Pausa_Punto_Ruta_ms);
    }
}

// Route sentences carry waypoint names without positions, so the device's waypoints are first
// downloaded into a temporary set and looked up there.
void TProtocoloGalileo::Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela)
{
    TBalizas temporales(nullptr);
    Recibe_Waypoints(evento, temporales, puerto, cancela);
    Fase(evento, Pasos_Rutas);
    Pide(puerto, "RTS");
    TRuta* actual = nullptr;
    for (;;) {
        if (Cancelado(cancela)) Lanza_Cancelado(0);
        TComandaNMEA s;
        DString linea;
        if (!Lee_Siguiente(puerto, s, linea, true)) break;
        if (s.Id != "PBRRTS") continue;
        if (s.Num_Palabras() - 1 < 4) Lanza_Error(1, "Error Galileo-4", linea.c_str());
        // Sentence number 0 opens a new route; the others add to the latest one. Points that
        // arrive before any header are ignored.
        if (std::atoi(s.Palabra(3)) == 0) {
            auto ruta = std::make_unique<TRuta>(nullptr);
            DString nombre(s.Palabra(4));
            nombre.Quita_Espacios();
            ruta->fichero = TStringNomFitx(nombre.c_str());
            ruta->num_ruta = std::atoi(s.Palabra(1));
            // The plain pointer is taken before release gives the route to rutas, and later
            // sentences add their points through it.
            actual = ruta.get();
            rutas.Anyadir_Ruta(ruta.release(), -1);
        } else if (actual) {
            for (int i = temporales.Primera_Baliza(); i < temporales.Num_Balizas(); i++) {
                if (!temporales.Existe_Baliza(i) || temporales.Retorna_Baliza(i).nombre != s.Palabra(4)) continue;
                // The route gets its own copy because temporales is destroyed when this method
                // returns. A name not found there adds nothing.
                auto b = std::make_unique<TBaliza>(actual);
                b->Copia(temporales.Retorna_Baliza(i));
                actual->Anyadir_Baliza(b.release(), -1, false);
            }
        }
        Paso(evento);
    }
    // Removes routes left without points. Going backwards keeps a deletion from shifting the
    // indexes still to be visited.
    for (int i = rutas.Num() - 1; i >= 0; i--)
        if (rutas.Existe(i) && rutas.Ruta(i).Num_Balizas() == 0) rutas.rutas.Borra(i);
}

void TProtocoloGalileo::Apaga(TPuertoCom&)
{
    // Throws a plain string, which a handler for TErrorPr does not catch.
    throw "NOP";
}

// Shared by the waypoint and route deletions. The line that follows the command is read and
// dropped so that it is not taken for the reply to the next request.
void TProtocoloGalileo::Borra(TPuertoCom& puerto, const char* nombre)
{
    TComandaNMEA_Tx_Galileo s(nombre);
    s.Campos.Anyadir(DString());
    s.Campos.Anyadir(DString());
    Envia_Galileo(puerto, s, true);
    DString linea;
    Lee_Linea(puerto, linea, false, false, 1);
}

void TProtocoloGalileo::Borra_Waypoints(TPuertoCom& puerto)
{
    Borra(puerto, "WPX");
}

void TProtocoloGalileo::Borra_Rutas(TPuertoCom& puerto)
{
    Borra(puerto, "RTX");
}

// Offers a single speed, which is also the default; any earlier content of the list is cleared.
void TProtocoloGalileo::Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario)
{
    baudios.Vacia();
    baudios.Anyadir(57600);
    defecto = 57600;
    comentario = "";
}

bool TProtocoloGalileo::Texto_Ayuda(TPuertoCom*, int codigo, DString& texto)
{
    texto = IdiomaComm.Texto(10);
    // Only codes 2 and 20 get the second help text; the others get the first alone.
    if (codigo == 2 || codigo == 20) texto << "\r\n" << IdiomaComm.Texto(11);
    return true;
}
