#pragma once
// TConfigPuerto, TConfigPuertos: the device connections of the settings, one record
// per port position, stored in section "Com" as the keys config0, config1, … with
// eleven fields each (ten in older settings); the eleventh, the device path, wins
// over the port code.

#include "base/Configuracion.h"
#include "base/Vectores_dg.h"

// The device link's protocol registry as the port settings see it: the name at a
// position and the position of a name. The device library installs it; until then
// names are empty and every name is at position 0.
class TRegistroProtocolos {
public:
    virtual ~TRegistroProtocolos() = default;
    virtual DString Nombre(int posicion) const = 0;
    virtual int Posicion(const char* nombre) const = 0;
};
void Instala_Registro_Protocolos(const TRegistroProtocolos* registro);

// Port codes other than a serial port index (n >= 0 is COM n+1).
enum : int32_t {
    Puerto_Ninguno = -2,
    Puerto_Mailslot = -100,
    Puerto_Auto = -101,
    Puerto_USB = -102,
    Puerto_Internet = -103,
};

class TConfigPuerto {
public:
    explicit TConfigPuerto(TConfiguracion* owner = nullptr) : Owner(owner) {}

    // Reads entry config<position>; false when it is missing, empty or short.
    bool Lee(int position);
    // Reads a record from its stored text (ten or eleven fields).
    bool Lee_Texto(const char* text);
    void Guarda(int position);
    // The text of the record as it is stored.
    DString Texto() const;
    // The protocol and the port, as the wait window and the port list show them.
    DString Descripcion() const;

    TConfiguracion* Owner;
    int32_t Puerto = 0;
    int32_t Protocolo = 0;
    int32_t Ultimo_Puerto_Auto = -1;
    int32_t Baudios = -1;
    int32_t Puerto_Aux_Entrada = Puerto_Ninguno;
    int32_t Puerto_Aux_Salida = Puerto_Ninguno;
    int32_t Datum_GPS = 0;
    double Ajuste_Vertical = 0;
    DString Nombre_Protocolo;
    bool Altura_Elipsoidal = false;
    // The device of the port ("/dev/ttyUSB0"); empty: the port code's listed port.
    DString Ruta_Dispositivo;
};

class TConfigPuertos {
public:
    explicit TConfigPuertos(TConfiguracion* owner);
    TConfigPuertos(const TConfigPuertos&) = delete;
    TConfigPuertos& operator=(const TConfigPuertos&) = delete;

    // Throws the container error (7 out of range, 8 empty) for a position without record.
    TConfigPuerto& Puerto(int position) const { return lista_.Elem(position); }
    bool Existe(int position) const { return lista_.Existe(position); }
    int Num_Puertos() { return total_puertos; }
    // The positions of the list, empty ones included.
    int Num_Posiciones() const { return lista_.Num(); }

    // Takes the record; position -1 appends. Returns the position used.
    int Inserta(TConfigPuerto* record, int position);
    void Elimina(int position);
    void Reemplaza_Todos(const TConfigPuerto& record);
    // Sets the record at the position from a port text ("COM3", "USB"), then saves.
    void Pon_Puerto(int position, const char* port_text, const char* protocol, int baud);
    void Guarda();

    // The port code of a port text: COMn gives n-1, USB -102, anything else 0.
    static int32_t Codigo_Puerto(const char* port_text);

    TintConfig Num_Puerto_Extra;
    TboolConfig ActivateMovingMap_at_Start;
    TConfiguracion* Owner;
    TintConfig total_puertos;

private:
    void Carga();
    VectorP<TConfigPuerto> lista_{10, 10, true};
};
