#pragma once
// Garmin packets: TPaqueteDatosGarmin (id, data, USB protocol-layer flag) with its
// serial frame (DLE, id, size, data, checksum, DLE ETX, 0x10 bytes doubled) and its
// USB form (12-byte header, then the data); TPaqueteRx decodes both.
// TErrorPrNoResponde: the error of a device that did not answer.

#include "devices/Datos_garmin.h"
#include "devices/Error_pr.h"

#include <cstdint>
#include <string>

class TObjetoGarmin;

constexpr uint8_t DLE = 0x10;
constexpr uint8_t ETX = 0x03;

enum : uint16_t {
    Pid_Ack = 6,
    Pid_Command = 10,
    Pid_Xfer_Cmplt = 12,
    Pid_Date_Time = 14,
    Pid_Position = 17,
    Pid_Nak = 21,
    Pid_Records = 27,
    Pid_Rte_Hdr = 29,
    Pid_Rte_Wpt = 30,
    Pid_Almanac = 31,
    Pid_Trk_Data = 34,
    Pid_Wpt = 35,
    Pid_Unit_Id = 38,
    Pid_Pvt = 51,
    Pid_Rte_Link = 98,
    Pid_Trk_Hdr = 99,
    Pid_Satelites = 114,
    Pid_Lap = 149,
    Pid_Ext_Product = 248,
    Pid_Protocol_Array = 253,
    Pid_Product_Rqst = 254,
    Pid_Product_Data = 255,
    Pid_Course = 1061,
    Pid_Course_Lap = 1062,
    Pid_Course_Point = 1063,
    Pid_Course_Trk_Hdr = 1064,
    Pid_Course_Trk_Data = 1065,
    Pid_Course_Limits = 1066,
    // USB protocol layer and its data-available notice.
    Pid_Usb_Datos_Disponibles = 2,
    Pid_Usb_Start_Session = 5,
    Pid_Usb_Session_Started = 6,
};

enum : uint16_t {
    Cmnd_Abort = 0,
    Cmnd_Almanac = 1,
    Cmnd_Posicion = 2,
    Cmnd_Rutas = 4,
    Cmnd_Hora = 5,
    Cmnd_Tracks = 6,
    Cmnd_Waypoints = 7,
    Cmnd_Apagar = 8,
    Cmnd_Unit_Id = 14,
    Cmnd_Inicia_Pvt = 49,
    Cmnd_Vueltas = 117,
    Cmnd_Cursos = 561,
    Cmnd_Vueltas_Curso = 562,
    Cmnd_Puntos_Curso = 563,
    Cmnd_Tracks_Curso = 564,
    Cmnd_Limites_Curso = 565,
};

class TPaqueteDatosGarmin {
public:
    TPaqueteDatosGarmin() = default;
    TPaqueteDatosGarmin(uint16_t id, int n, const uint8_t* bytes) : Id(id), Datos(bytes, n) {}
    // A 16-bit argument, low byte first.
    TPaqueteDatosGarmin(uint16_t id, uint16_t valor);
    TPaqueteDatosGarmin(uint16_t id, const TObjetoGarmin& registro);
    virtual ~TPaqueteDatosGarmin() = default;

    // The unstuffed serial frame.
    std::string Trama_Serie() const;
    std::string Trama_USB() const;
    static bool Es_Igual(const TPaqueteDatosGarmin& a, const TPaqueteDatosGarmin& b)
    {
        return a.Id == b.Id && a.Datos == b.Datos;
    }

    uint16_t Id = 0;
    TDatosLen Datos;
    bool Capa_USB = false;
};

struct TPaqueteAck : TPaqueteDatosGarmin {
    explicit TPaqueteAck(uint16_t id) : TPaqueteDatosGarmin(Pid_Ack, id) {}
};
struct TPaqueteCommand : TPaqueteDatosGarmin {
    explicit TPaqueteCommand(uint16_t orden) : TPaqueteDatosGarmin(Pid_Command, orden) {}
};
struct TPaqueteXferCmplt : TPaqueteDatosGarmin {
    explicit TPaqueteXferCmplt(uint16_t orden) : TPaqueteDatosGarmin(Pid_Xfer_Cmplt, orden) {}
};

class TPaqueteRx : public TPaqueteDatosGarmin {
public:
    // Checks and decodes an unstuffed serial frame; throws TErrorPr.
    void Lee_Trama_Serie(const uint8_t* b, int n);
    void Lee_Trama_USB(const uint8_t* b, int n);
};

// 0x10 bytes after the leading DLE and before the closing DLE ETX doubled.
std::string Dobla_DLE(const std::string& trama);
std::string Quita_DLE_Dobles(const std::string& trama);
// True when the still stuffed frame is complete; else false with the bytes still
// to read. Throws TErrorPr for a frame that cannot be one.
bool Trama_Completa(const std::string& trama, int& faltan);
DString Descripcion_Paquete(const TPaqueteDatosGarmin& p);

class TErrorPrNoResponde : public TErrorPr {
public:
    explicit TErrorPrNoResponde(const char* detalle = nullptr);
};
