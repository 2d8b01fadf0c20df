#pragma once
// TTransporteUSB: the three pipes of a Garmin USB receiver: interrupt-in (the device
// says data is waiting), bulk-in and bulk-out. The program's form is libusb-1.0
// (vendor 0x091E, product 0x0003, the kernel driver detached); tests install a
// simulated transport in its place.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TTransporteUSB {
public:
    virtual ~TTransporteUSB() = default;
    // Each read waits at most timeout_ms and answers the bytes read (0 on time-out),
    // -1 when the device failed; the write answers false unless every byte went.
    virtual int Lee_Interrupcion(uint8_t* buffer, int maximo, int timeout_ms) = 0;
    virtual int Lee_Bulk(uint8_t* buffer, int maximo, int timeout_ms) = 0;
    virtual bool Escribe_Bulk(const uint8_t* bytes, int n, int timeout_ms) = 0;
};

using TFabricaUSB = std::function<std::unique_ptr<TTransporteUSB>(std::string& error)>;

// The first Garmin USB receiver, opened through the installed factory (libusb when
// none); null with the error text when there is none or it cannot be opened.
std::unique_ptr<TTransporteUSB> Abre_USB_Garmin(std::string& error);
// The Garmin USB receivers present ("usb:BUS-ADDRESS" each); false when none.
bool Lista_USB_Garmin(std::vector<std::string>& rutas);
// Replaces the libusb form (an empty factory restores it).
void Instala_Fabrica_USB(TFabricaUSB fabrica);
