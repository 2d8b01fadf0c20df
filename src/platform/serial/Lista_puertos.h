#pragma once
// TListaPuertosCOMM: the serial ports of the machine, code n being the n-th listed:
// /dev/ttyS* whose serial type the driver knows, then /dev/ttyUSB* and /dev/ttyACM*,
// each in number order. Descriptions come from udev (ID_MODEL, else ID_SERIAL),
// stable names from the links of /dev/serial/by-id. ZARVO_DISPOSITIVOS names
// another device folder in place of /dev.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct TDescPuertoSerie {
    int32_t Numero = 0;
    // The device node, e.g. "/dev/ttyUSB0".
    std::string Nombre;
    // Its link in serial/by-id, empty when it has none.
    std::string Nombre_Estable;
    std::string Descripcion;
    // The by-id link when there is one, else the node.
    const std::string& Ruta() const { return Nombre_Estable.empty() ? Nombre : Nombre_Estable; }
};

class TListaPuertosCOMM {
public:
    // Refills the list; false when the device folder cannot be read.
    bool Actualiza();
    void Anyade_Puerto(const std::string& nombre, const std::string& descripcion,
                       const std::string& nombre_estable = {});
    void Vacia();
    // The code when it is listed, else the first listed code, -1 when empty.
    int Puerto_Valido(int numero) const;
    // The code after it, wrapping to the first; the first when it is not listed;
    // -1 when empty.
    int Siguiente_Puerto(int numero) const;
    // The device of a code, empty when it is not listed.
    std::string Ruta(int numero) const;
    // The code of a device (its node or by-id link), -1 when it is not listed.
    int Numero(const std::string& ruta) const;
    std::vector<TDescPuertoSerie> Puertos() const;
    int Num() const;

private:
    mutable std::mutex bloqueo_;
    std::vector<TDescPuertoSerie> puertos_;
};

// The one list of the program, empty until it is first refilled.
TListaPuertosCOMM& Lista_Puertos_COMM();
// The device folder: ZARVO_DISPOSITIVOS when set, else "/dev".
std::string Carpeta_Dispositivos();
