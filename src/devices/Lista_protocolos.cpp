/*
 * Keeps the ordered list of device protocols and uses it to open a port and find the receiver on
 * it. Inicializa builds the list from fixed names, external protocols and a closing group; makers
 * must be registered before it runs, since entries are created at once. Conecta then takes the
 * port's settings and protocol, opens the line and lets the protocol identify the device. With an
 * automatic port it repeats this port by port, collecting the silent ones so that the final error
 * can name them.
 */
#include "devices/Lista_protocolos.h"

#include "app/settings/Config.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "devices/Header_garmin.h"
#include "devices/Protocolo_global.h"
#include "devices/Protocolo_nmea.h"
#include "devices/Thread_comm.h"
#include "platform/serial/Lista_puertos.h"
#include "platform/serial/Transporte_usb.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace {

constexpr int Linea_No_Abre = 5;
constexpr int Linea_Probando = 12;
constexpr int Linea_Sin_Puertos = 63;
constexpr int Linea_Sin_Respuesta = 74;
constexpr int32_t Baudios_Defecto = 4800;

// A protocol whose body comes with a later part of the program: it is known by its
// names and offers nothing yet.
class TProtocoloPendiente : public TProtocolo {
public:
    using TProtocolo::TProtocolo;
    // No rate of its own: Conecta then takes the port's configured rate, and 4800 if that is -1
    // too. A port set to 9600 thus opens at 9600.
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Recibe_Waypoints_con_Track() override { return false; }
};

struct TNombres {
    const char* largo;
    const char* corto;
};

// Order matters: port settings may hold a position in this list, and position 0 is the fallback of
// Protocolo_Puerto, so Auto-Detect must stay first.
constexpr TNombres Protocolos_Fijos[] = {
    {"Auto-Detect", "Auto"},
    {"Garmin", "GAR"},
    {"MLR", "MLR"},
    {"Magellan", "MAG"},
    {"Suunto X9", nullptr},
    {"NMEA", "NMEA"},
    {"Sirf", "Sirf"},
    {"Muzzy Logger", "MLR"},
    {"GPS Tracklogger", "MLR"},
    {"Aircotec TOP Navigator TNCOM", "ATN"},
    {"Aircotec Top Navigator PWC", "ATN"},
    {"Aircotec XC Trainer MXP", "ATN"},
    {"Log_It", "MLR"},
    {"Renschler SOL", "MLR"},
    {"Brauniger IQ-Compeo", "BRA"},
    {"Flytech 5030", "BRA"},
    {"Digifly", "DGR"},
    {"APRS", nullptr},
    {"MLR nmea mode", "MLR"},
    {"Kenwood nmea", "NMEA"},
    {"Brauniger Competition/IQ Vario", "BRA"},
};

// These stay at the end of the list; Anyade_Externos counts this table to find where external
// protocols go in.
constexpr TNombres Protocolos_Finales[] = {
    {"Silva", "SIL"},
    {"Zarvo-Friends", "Friends"},
    {"Zarvo-Broadcast", "Brod"},
};

// How the user knows a port: its device, else "COM" and its number from 1.
DString Nombre_Puerto(int32_t num_puerto, const TConfigPuerto& config)
{
    // The configured device path belongs only to the configured port; other ports met during a
    // search are named from the port list.
    if (num_puerto == config.Puerto && !config.Ruta_Dispositivo.Es_Vacia()) return config.Ruta_Dispositivo;
    const std::string ruta = Lista_Puertos_COMM().Ruta(num_puerto);
    if (!ruta.empty()) return DString(ruta.c_str());
    DString com("COM");
    // Port numbers start at 0, so number 2 reads as COM3.
    com << (num_puerto + 1);
    return com;
}

DString Texto_No_Abre(int32_t num_puerto, const TConfigPuerto& config)
{
    return Texto_Comm(Linea_No_Abre, Nombre_Puerto(num_puerto, config).c_str());
}

// Notes a port where no device identified itself and the protocols tried there.
void Anota_Sin_Respuesta(std::vector<std::string>& puertos, std::vector<std::string>& probados,
                         const DString& puerto, const std::vector<std::string>& tried)
{
    // Keeps the order of first appearance and drops repeats, because a search that goes round the
    // ports several times would otherwise list the same names again.
    auto anota = [](std::vector<std::string>& v, const std::string& x) {
        if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    };
    anota(puertos, puerto.Std());
    for (const std::string& p : tried) anota(probados, p);
}

// "No GPS answered on PORTS (tried PROTOCOLS)".
TErrorPr Sin_Respuesta(const std::vector<std::string>& puertos, const std::vector<std::string>& probados)
{
    auto une = [](const std::vector<std::string>& v) {
        std::string t;
        // The separator goes before each name except the first: COM1 and COM3 give "COM1, COM3".
        for (const std::string& x : v) t += (t.empty() ? "" : ", ") + x;
        return t;
    };
    const std::string p = une(puertos), q = une(probados);
    TErrorPr e(1, Formatea_Seguro(IdiomaComm.Texto(Linea_Sin_Respuesta), {p.c_str(), q.c_str()}).c_str(),
               "Conecta");
    e.No_Responde = 1;
    return e;
}

std::map<std::string, TFabricaProtocolo>& Fabricas()
{
    // Created at first use, so a maker can register during static initialisation whatever the
    // order of the source files.
    static std::map<std::string, TFabricaProtocolo> fabricas;
    return fabricas;
}

// The entry of that name: its maker's object, else a pending protocol.
TProtocolo* Crea_Protocolo(const TNombres& n)
{
    // The long name is the key, since several entries share a short one such as "MLR".
    const auto f = Fabricas().find(n.largo);
    return f != Fabricas().end() ? f->second() : new TProtocoloPendiente(n.largo, n.corto);
}

TFabricaExternos& Fabrica_Externos()
{
    static TFabricaExternos fabrica = nullptr;
    return fabrica;
}

} // namespace

void Registra_Protocolos_Externos(TFabricaExternos fabrica)
{
    Fabrica_Externos() = fabrica;
}

void Registra_Protocolo(const char* nombre, TFabricaProtocolo fabrica)
{
    // A second registration under the same name replaces the first, but does not change list
    // entries already created.
    Fabricas()[nombre] = fabrica;
}

TConfigPuerto Config_Puerto(int indice_puerto)
{
    if (ConfigGPS && ConfigGPS->Puertos.Existe(indice_puerto)) return ConfigGPS->Puertos.Puerto(indice_puerto);
    // Reached for an unknown port and also when ConfigGPS is null, which is passed on as it is.
    return TConfigPuerto(ConfigGPS);
}

void TListaProtocolos::Inicializa()
{
    // A filled list is left alone, so repeated calls neither duplicate entries nor invalidate
    // protocol pointers already given out.
    if (lista_.Num() > 0) return;
    Registra_Candidato("Garmin", [] () -> TProtocolo* { return new TProtocoloGarmin; });
    Registra_Candidato("NMEA", [] () -> TProtocolo* { return new TProtocoloNMEA; });
    for (const TNombres& n : Protocolos_Fijos) {
        if (::strcmp(n.largo, "Garmin") == 0) lista_.Inserta(new TProtocoloGarmin);
        else if (::strcmp(n.largo, "NMEA") == 0) lista_.Inserta(new TProtocoloNMEA);
        else if (::strcmp(n.largo, "Auto-Detect") == 0) lista_.Inserta(new TProtocoloGlobal);
        else lista_.Inserta(Crea_Protocolo(n));
    }
    // con_finales_ is still false here, so external protocols are appended; the closing group
    // follows them.
    Anyade_Externos();
    for (const TNombres& n : Protocolos_Finales) lista_.Inserta(Crea_Protocolo(n));
    con_finales_ = true;
}

void TListaProtocolos::Anyade_Externos()
{
    if (!Fabrica_Externos()) return;
    std::vector<TProtocolo*> externos;
    Fabrica_Externos()(externos);
    // Later calls insert ahead of the closing group. With 21 fixed and 3 closing entries, 24 in
    // all, the first external goes to position 21 and the next to 22.
    int pos = lista_.Num() - (con_finales_ ? int(std::size(Protocolos_Finales)) : 0);
    for (TProtocolo* p : externos) {
        // The maker hands over its objects: one whose name is already listed is deleted, the
        // others go into the list. Calling again therefore adds only new names.
        if (Busca_Protocolo(p->Nombre().c_str()) >= 0) delete p;
        else lista_.Inserta(p, pos++);
    }
}

TProtocolo* TListaProtocolos::Protocolo_Puerto(int indice_puerto) const
{
    int indice = 0;
    if (ConfigGPS && ConfigGPS->Puertos.Existe(indice_puerto)) {
        const TConfigPuerto& c = ConfigGPS->Puertos.Puerto(indice_puerto);
        // The stored name wins over the stored position, because inserting external protocols
        // shifts the entries behind them.
        indice = c.Nombre_Protocolo.Es_Vacia() ? c.Protocolo : Busca_Protocolo(c.Nombre_Protocolo.c_str());
    }
    // A name no longer listed gives -1, which like any position without an entry ends at protocol
    // 0. The result is null only if that is missing too.
    if (TProtocolo* p = Protocolo(indice)) return p;
    return Protocolo(0);
}

int TListaProtocolos::Busca_Protocolo(const char* nombre) const
{
    // Case is ignored and a null name is treated as empty; with equal names the first entry wins.
    for (int i = 0; i < lista_.Num(); i++)
        if (::strcasecmp(lista_.Elem(i).Nombre().c_str(), nombre ? nombre : "") == 0) return i;
    return -1;
}

bool TListaProtocolos::Abre_Puerto(int32_t baudios, int32_t num_puerto, TPuertoCom& puerto, int32_t baudios_config,
                                   TErrorPr& error, const TConfigPuerto& config)
{
    try {
        if (puerto.Abre(baudios, num_puerto, baudios_config, error, config)) return true;
    } catch (const TErrorPr& e) {
        // An exception from the port is turned into the text the user knows, with the original
        // message in brackets, and stays marked as worth retrying.
        DString texto = Texto_No_Abre(num_puerto, config);
        if (!e.Mensaje.Es_Vacia()) texto << " (" << e.Mensaje << ")";
        throw TErrorPr(1, texto.c_str(), "Abre_Puerto");
    }
    // Replaces whatever the port left in error, so a plain refusal reads the same as one that came
    // as an exception.
    error = TErrorPr(1, Texto_No_Abre(num_puerto, config).c_str(), "Abre_Puerto");
    return false;
}

bool TListaProtocolos::Lista_Dispositivos_USB_Garmin(std::vector<std::string>& rutas)
{
    return Lista_USB_Garmin(rutas);
}

// Returns true once the port is ready, identified if that was asked for. With a fixed port an
// exception passes through to the caller after disconnecting; during a search it only ends the
// attempt on that port, unless the user has cancelled.
bool TListaProtocolos::Conecta(TEventoGPS* evento, DString& modelo, TCancela* cancela, int32_t& producto, int codigo,
                               int indice_puerto, TPuertoCom& puerto, bool identifica, DString& texto2,
                               DString& texto3, DString& extra, TErrorPr& error) const
{
    const TConfigPuerto config = Config_Puerto(indice_puerto);
    TProtocolo* protocolo = Protocolo_Puerto(indice_puerto);
    if (!protocolo) {
        error = TErrorPr(0, "No protocol", "Conecta");
        return false;
    }
    // A protocol that cannot run here says why, before any port opens.
    if (DString motivo; !protocolo->Disponible(motivo)) {
        error = TErrorPr(0, motivo.c_str(), "Conecta");
        return false;
    }
    auto cancelado = [cancela] { return cancela && *cancela != 0; };
    int32_t baudios = protocolo->Baudios_Operacion(&puerto, codigo);
    int32_t actual = config.Puerto;
    bool persistente = true;
    const bool busca = config.Puerto == Puerto_Auto;
    TListaPuertosCOMM& lista = Lista_Puertos_COMM();
    puerto.Puerto_Encontrado = -1;
    if (busca) {
        lista.Actualiza();
        // The remembered device, when it is still listed, else the remembered code.
        const int32_t recordado = lista.Numero(config.Ruta_Dispositivo.c_str());
        // Port numbers can change between sessions, so the device path is looked up first and the
        // last number serves only when the path is not listed.
        actual = lista.Puerto_Valido(recordado >= 0 ? recordado : config.Ultimo_Puerto_Auto);
        // Clears the flag that lets an empty model pass below: on a port picked by the search,
        // only a device that gives its model counts as found.
        if (actual >= 0) persistente = false;
        identifica = true;
        std::vector<std::string> usb;
        // A listed USB receiver is tried before any serial port; having neither is an error at
        // once.
        if (protocolo->Admite_USB() && Lista_Dispositivos_USB_Garmin(usb)) actual = Puerto_USB;
        else if (actual < 0) {
            error = TErrorPr(0, IdiomaComm.Texto(Linea_Sin_Puertos), "Conecta");
            return false;
        }
    }
    // The protocol's rate comes first, then the port's, then the default.
    if (baudios == -1) baudios = config.Baudios;
    if (baudios == -1) baudios = Baudios_Defecto;
    // Where nobody answered, and what was tried there: an operation that does not
    // wait for a device is told so after one round of the ports.
    std::vector<std::string> mudos, probados;
    // -2 means that no serial port has been tried yet; the first one is noted later to recognise a
    // full round.
    int32_t primero = -2;
    for (;;) {
        bool hecho = false;
        try {
            if (actual == Puerto_USB && !protocolo->Admite_USB()) {
                error = TErrorPr(0, "This protocol does not admit USB connections. Try a serial COM port connection.",
                                 "Conecta");
                protocolo->Desconecta(puerto);
                return false;
            }
            bool abierto = true;
            if (protocolo->Usa_Puerto_Serie()) {
                abierto = Abre_Puerto(baudios, actual, puerto, config.Baudios, error, config);
            } else {
                // Nothing is opened for such a protocol; it only learns the port number.
                puerto.Num_Puerto = config.Puerto;
            }
            // Only a fixed port can end here, since a search forces identification.
            if (abierto && !identifica) return true;
            if (abierto) {
                // Set before the attempt, so the list of protocols tried is ready even if ConectaP
                // throws.
                puerto.Probados = {protocolo->Nombre_Largo(nullptr).Std()};
                if (protocolo->ConectaP(evento, puerto, modelo, cancela, producto, codigo, texto2, texto3,
                                        extra, persistente, error) &&
                    (!modelo.Es_Vacia() || persistente)) {
                    puerto.Identificacion = modelo;
                    if (busca) puerto.Puerto_Encontrado = actual;
                    hecho = true;
                } else if (!cancelado() && protocolo->Usa_Puerto_Serie()) {
                    Anota_Sin_Respuesta(mudos, probados, Nombre_Puerto(actual, config), puerto.Probados);
                }
            }
        } catch (...) {
            protocolo->Desconecta(puerto);
            if (!busca || cancelado()) throw;
            if (protocolo->Usa_Puerto_Serie())
                Anota_Sin_Respuesta(mudos, probados, Nombre_Puerto(actual, config), puerto.Probados);
        }
        if (hecho) return true;
        protocolo->Desconecta(puerto);
        if (!busca) {
            // Ports that stayed silent give a better message than the last error; if none was
            // noted, error keeps what the attempt left.
            if (!mudos.empty()) error = Sin_Respuesta(mudos, probados);
            return false;
        }
        const int32_t siguiente = actual == Puerto_USB ? lista.Puerto_Valido(-1) : lista.Siguiente_Puerto(actual);
        if (siguiente < 0) {
            error = TErrorPr(0, IdiomaComm.Texto(Linea_Sin_Puertos), "Conecta");
            return false;
        }
        // USB is left out of the round, which is measured between serial ports only.
        if (primero == -2 && actual != Puerto_USB) primero = actual;
        // One round is enough unless the operation waits for a device. If port 2 is followed by 0
        // and 0 by 2, a search from 2 tries 2, then 0, and stops as 2 comes up again. A single
        // port that follows itself is tried once.
        if (!Espera_Hasta_Cancelar(codigo) && siguiente == primero) {
            if (!mudos.empty()) error = Sin_Respuesta(mudos, probados);
            return false;
        }
        actual = siguiente;
        // The old line is closed before the next port is opened on the same object.
        puerto.Cierra();
        if (evento)
            evento->Envia_Texto(Msg_GPS_Estado_2, Texto_Comm(Linea_Probando, Nombre_Puerto(actual, config).c_str()).c_str());
        if (cancelado()) break;
    }
    // Reached only by cancelling between two ports; the error is marked as not worth retrying.
    protocolo->Desconecta(puerto);
    error = TErrorPr(0, IdiomaComm.Texto(8), "Conecta");
    return false;
}

TListaProtocolos& Lista_Protocolos()
{
    // Starts empty: Inicializa must run before protocols can be looked up.
    static TListaProtocolos lista;
    return lista;
}
