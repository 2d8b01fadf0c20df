/*
 * Loads, describes and saves the port connections of the settings. Each TConfigPuerto turns one
 * comma-separated entry into fields and back, and TConfigPuertos holds the records by position,
 * position 0 belonging to key config0. The constructor loads them through Carga; Inserta, Elimina,
 * Reemplaza_Todos and Pon_Puerto end in Guarda, which goes through the whole list, whereas a
 * change made through Puerto() is stored only by a later Guarda. Protocol names and numbers are
 * matched through the installed registry.
 */
#include "app/settings/Config_puertos.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"

#include <memory>
#include <strings.h>

namespace {

// Not owned, so the registry must outlive its use here; null until installed, which each reader
// checks.
const TRegistroProtocolos* registro_protocolos = nullptr;

constexpr int Linea_Descripcion_Puerto = 25; // "Comunicaciones": protocol and port
constexpr int Linea_Busqueda_Auto = 100;     // "Pentaloc": the word for automatic search
constexpr int Linea_Puerto_Mailslot = 75;    // "Comunicaciones": the pseudo-port of other programs
constexpr int Campos_Entrada = 10;

DString Clave_Puerto(int position)
{
    DString key("config");
    key << position;
    return key;
}

int32_t Entero(const Vector<DString>& fields, int i)
{
    return int32_t(fields.Elem(i).A_Entero());
}

} // namespace

void Instala_Registro_Protocolos(const TRegistroProtocolos* registro)
{
    registro_protocolos = registro;
}

// --- TConfigPuerto ---

bool TConfigPuerto::Lee(int position)
{
    if (!Owner) return false;
    DString text;
    if (!Owner->Lee_Valor(text, "Com", Clave_Puerto(position))) return false;
    return Lee_Texto(text);
}

bool TConfigPuerto::Lee_Texto(const char* text)
{
    DString entry(text);
    if (entry.Es_Vacia()) return false;
    // The ten or eleven fields of the current forms are taken by position, so an
    // empty protocol name keeps the fields after it; other entries (older forms)
    // drop their empty fields.
    Vector<DString> fields(12, 10);
    entry.Separa(",", fields, -1, true);
    // The text "1,0,5,4800,-2,-2,0,0.0,,0" counts ten with its empty name; dropping that would
    // leave nine and move the last field into the name's place.
    const bool by_position = fields.Num() == Campos_Entrada || fields.Num() == Campos_Entrada + 1;
    if (!by_position) {
        fields.Vacia();
        entry.Separa(",", fields, -1, false);
    }
    // Nothing is assigned before this test, so a short entry leaves the record as it was.
    if (fields.Num() < 8) return false;
    Puerto = Entero(fields, 1);
    Protocolo = Entero(fields, 2);
    Baudios = Entero(fields, 3);
    Puerto_Aux_Entrada = Entero(fields, 4);
    Puerto_Aux_Salida = Entero(fields, 5);
    Datum_GPS = Entero(fields, 6);
    Ultimo_Puerto_Auto = Puerto;
    Ajuste_Vertical = fields.Elem(7).A_Double();
    if (fields.Num() >= Campos_Entrada) {
        Nombre_Protocolo = fields.Elem(8);
        Altura_Elipsoidal = fields.Elem(9).A_Entero() != 0;
        // A record that names its protocol is found by name only.
        if (!Nombre_Protocolo.Es_Vacia()) Protocolo = 0;
    }
    // Cleared for any other form, so a reused record keeps no device from an earlier read.
    Ruta_Dispositivo = by_position && fields.Num() > Campos_Entrada ? fields.Elem(Campos_Entrada) : DString();
    return true;
}

DString TConfigPuerto::Texto() const
{
    DString text;
    // The leading 1 is field 0, which Lee_Texto skips, so Puerto is field 1; the order here must
    // match the indexes there.
    text.Formatea("1,%d,%d,%d,%d,%d,%d,%lf,%s,%d", Puerto, Protocolo, Baudios, Puerto_Aux_Entrada,
                  Puerto_Aux_Salida, Datum_GPS, Ajuste_Vertical, Nombre_Protocolo.c_str(), Altura_Elipsoidal ? 1 : 0);
    if (!Ruta_Dispositivo.Es_Vacia()) text << "," << Ruta_Dispositivo;
    return text;
}

void TConfigPuerto::Guarda(int position)
{
    if (Owner) Owner->Escribe_Valor("Com", Clave_Puerto(position), Texto());
}

DString TConfigPuerto::Descripcion() const
{
    DString protocol = Nombre_Protocolo;
    // The stored name decides; the number is looked up only for a record without one.
    if (protocol.Es_Vacia() && registro_protocolos) protocol = registro_protocolos->Nombre(Protocolo);
    DString text = Formatea_Seguro(IdiomaComm.Texto(Linea_Descripcion_Puerto), {protocol});
    text += " ";
    switch (Puerto) {
    case Puerto_USB: text += "USB"; break;
    case Puerto_Auto: text += IdiomaGPS.Texto(Linea_Busqueda_Auto); break;
    case Puerto_Internet: text += "Internet"; break;
    case Puerto_Mailslot:
        text += IdiomaComm.Texto(Linea_Puerto_Mailslot);
        break;
    default:
        // Code 2 shows "COM3" unless the record has a device path, which is then shown instead.
        if (!Ruta_Dispositivo.Es_Vacia()) text += Ruta_Dispositivo;
        else text << "COM" << (Puerto + 1);
    }
    return text;
}

// --- TConfigPuertos ---

TConfigPuertos::TConfigPuertos(TConfiguracion* owner)
    : Num_Puerto_Extra(owner, "Com", "Num_Puerto_Extra", -1),
      ActivateMovingMap_at_Start(owner, "Com", "ActivateMovingMap_at_Start", false), Owner(owner),
      total_puertos(owner, "Com", "total_puertos", 1)
{
    Carga();
}

void TConfigPuertos::Carga()
{
    const int total = total_puertos;
    for (int i = 0; i < total; i++) {
        auto record = std::make_unique<TConfigPuerto>(Owner);
        // An entry that cannot be read leaves its position without a record, so the others keep
        // the number of their key; release hands the record to the list.
        if (record->Lee(i)) lista_.Inserta(record.release(), i);
    }
    // Position 0 thus has a record after loading, even with empty settings.
    if (!Existe(0)) lista_.Inserta(new TConfigPuerto(Owner), 0);
}

int TConfigPuertos::Inserta(TConfigPuerto* record, int position)
{
    int used = lista_.Inserta(record, position);
    Guarda();
    return used;
}

void TConfigPuertos::Elimina(int position)
{
    lista_.Borra(position);
    Guarda();
}

void TConfigPuertos::Reemplaza_Todos(const TConfigPuerto& record)
{
    // The copy comes first because the argument may be a record of this very list, which is
    // emptied below.
    auto copy = std::make_unique<TConfigPuerto>(record);
    copy->Owner = Owner;
    lista_.Vacia();
    lista_.Inserta(copy.release());
    total_puertos = 1;
    Guarda();
}

int32_t TConfigPuertos::Codigo_Puerto(const char* port_text)
{
    if (::strncasecmp(port_text, "com", 3) == 0) return int32_t(DString(port_text + 3).A_Entero()) - 1;
    if (::strcasecmp(port_text, "usb") == 0) return Puerto_USB;
    return 0;
}

void TConfigPuertos::Pon_Puerto(int position, const char* port_text, const char* protocol, int baud)
{
    if (Existe(position)) {
        TConfigPuerto& record = Puerto(position);
        record.Nombre_Protocolo = protocol;
        record.Puerto = Codigo_Puerto(port_text);
        record.Baudios = baud;
        record.Protocolo = registro_protocolos ? registro_protocolos->Posicion(protocol) : 0;
    }
    Guarda();
}

void TConfigPuertos::Guarda()
{
    // Counts empty positions too: records at 0 and 2 give 3, so that Carga reaches config2.
    total_puertos = lista_.Num();
    for (int i = 0; i < lista_.Num(); i++) {
        if (!Existe(i)) {
            // A record moved away from here (a deletion) must not come back at the
            // next start; an entry that never read is left as it is.
            if (TConfigPuerto(Owner).Lee(i)) Owner->Escribe_Valor("Com", Clave_Puerto(i), "");
            continue;
        }
        TConfigPuerto& record = Puerto(i);
        // A record without Owner writes nothing in its own Guarda, and one passed to Inserta may
        // come without it.
        record.Owner = Owner;
        record.Guarda(i);
    }
}
