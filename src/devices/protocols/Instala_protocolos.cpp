/*
 * Fills the device registry from one constant table that pairs protocol names with factory
 * functions. Installation hands over the callback for plug-in protocols first, then the table
 * rows, then the Auto-Detect candidates, and last the almanac factory. The registry receives
 * functions here, not finished objects.
 */
#include "devices/protocols/Instala_protocolos.h"

#include "devices/Instala_dispositivos.h"
#include "devices/Lista_protocolos.h"
#include "devices/Protocolo_global.h"
#include "devices/protocols/Almanaque.h"
#include "devices/protocols/Protocolo_aircotec.h"
#include "devices/protocols/Protocolo_aprs.h"
#include "devices/protocols/Protocolo_brauniger.h"
#include "devices/protocols/Protocolo_externo.h"
#include "devices/protocols/Protocolo_galileo.h"
#include "devices/protocols/Protocolo_graviter.h"
#include "devices/protocols/Protocolo_magellan.h"
#include "devices/protocols/Protocolo_sirf.h"
#include "devices/protocols/Protocolo_suunto.h"
#include "devices/protocols/Protocolos_logger.h"
#include "devices/protocols/Protocolos_nmea_simples.h"

#include <string>
#include <vector>

namespace {

// Gives each protocol class a plain function whose address fits the table; whoever calls it owns
// the new object.
template <class T> TProtocolo* Crea()
{
    return new T;
}

struct TEntrada {
    const char* nombre;
    TFabricaProtocolo fabrica;
};

// The candidate loop below finds rows by exact text. Renaming a row here without renaming it there
// drops it from Auto-Detect without any error.
constexpr TEntrada Entradas[] = {
    {"MLR", Crea<TProtocoloMLR>},
    {"Magellan", Crea<TProtocoloMagellan>},
    {"Muzzy Logger", Crea<TProtocolo_MuzzyLogger>},
    {"GPS Tracklogger", Crea<TProtocolo_Tracklogger>},
    {"Log_It", Crea<TProtocolo_Log_It>},
    {"Renschler SOL", Crea<TProtocolo_Renschler>},
    {"Aircotec TOP Navigator TNCOM", Crea<TProtocoloTOP>},
    {"Aircotec Top Navigator PWC", Crea<TProtocoloTOP_Rapido>},
    {"Aircotec XC Trainer MXP", Crea<TProtocoloAircotec_XC_MXP>},
    {"Brauniger IQ-Compeo", Crea<TProtocoloGalileo>},
    {"Flytech 5030", Crea<TProtocoloFlytech5030>},
    {"Digifly", Crea<TProtocoloGraviter>},
    {"MLR nmea mode", Crea<TProtocolo_MLR_Nmea>},
    {"Kenwood nmea", Crea<TProtocolo_Kenwood_Nmea>},
    {"Brauniger Competition/IQ Vario", Crea<TProtocoloBrauniger>},
    {"Silva", Crea<TProtocoloSilva>},
    {"Sirf", Crea<TProtocolo_Sirf>},
    {"APRS", Crea<TProtocolo_APRS>},
    {"Suunto X9", Crea<TProtocolo_Suunto>},
};

// One protocol per GPS protocol a loaded plug-in declares.
void Crea_Externos(std::vector<TProtocolo*>& protocolos)
{
    // The declarations are asked for when the callback runs, not when it is installed.
    std::vector<DString> declaraciones;
    ListaMapasPlugIn().Lista_Protocolos_GPS(declaraciones);
    for (const DString& d : declaraciones) protocolos.push_back(new TProtocolo_Externo(d.c_str()));
}

} // namespace

void Instala_Protocolos_Dispositivos()
{
    Registra_Protocolos_Externos(Crea_Externos);
    for (const TEntrada& e : Entradas) Registra_Protocolo(e.nombre, e.fabrica);
    // Auto-Detect tries these by name.
    for (const char* nombre : {"MLR", "Magellan", "Brauniger IQ-Compeo", "Sirf", "Suunto X9"})
        for (const TEntrada& e : Entradas)
            if (std::string(e.nombre) == nombre) Registra_Candidato(nombre, e.fabrica);
    // Registered directly because the table lists this class as "Digifly", so a search for the
    // candidate name would find no row.
    Registra_Candidato("Graviter", Crea<TProtocoloGraviter>);
    Instala_Fabrica_Almanaque([]() -> TElementoGPS* { return new TAlmanac; });
}
