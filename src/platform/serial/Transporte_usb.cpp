/*
 * Finds a receiver by its USB vendor and product ids and moves bytes over its pipes through
 * libusb, unless an installed factory supplies another transport. Abre_USB_Garmin hands over a
 * TTransporteLibusb only after its Abre has succeeded, so the transfer methods can count on an
 * open handle and found endpoints. The caller owns the result, and destroying it releases the
 * device. The installed factory is shared by the functions at the end and kept under one mutex.
 */
#include "platform/serial/Transporte_usb.h"

#include <libusb.h>

#include <mutex>

namespace {

constexpr uint16_t Vendedor_Garmin = 0x091E;
constexpr uint16_t Producto_Garmin = 0x0003;

// Guards fabrica_instalada. It is not recursive and is held while the factory runs, so a factory
// must not call the functions below that take it.
std::mutex bloqueo_fabrica;
TFabricaUSB fabrica_instalada;

bool Es_Garmin(libusb_device* d)
{
    libusb_device_descriptor desc{};
    return libusb_get_device_descriptor(d, &desc) == 0 && desc.idVendor == Vendedor_Garmin &&
           desc.idProduct == Producto_Garmin;
}

class TTransporteLibusb : public TTransporteUSB {
public:
    // Also cleans up after an Abre that stopped halfway: the null checks skip what was not opened,
    // and the context goes last because the handle belongs to it.
    ~TTransporteLibusb() override
    {
        if (h_) {
            libusb_release_interface(h_, 0);
            libusb_close(h_);
        }
        if (ctx_) libusb_exit(ctx_);
    }

    bool Abre(std::string& error)
    {
        if (libusb_init(&ctx_) != 0) {
            ctx_ = nullptr;
            error = "libusb cannot start";
            return false;
        }
        libusb_device** lista = nullptr;
        const ssize_t n = libusb_get_device_list(ctx_, &lista);
        libusb_device* garmin = nullptr;
        for (ssize_t i = 0; i < n && !garmin; i++)
            if (Es_Garmin(lista[i])) garmin = lista[i];
        int r = garmin ? libusb_open(garmin, &h_) : LIBUSB_ERROR_NO_DEVICE;
        // garmin is used before the list is freed, as that drops the list's reference to it; the
        // open handle holds its own.
        if (r == 0) Busca_Extremos(garmin);
        libusb_free_device_list(lista, 1);
        if (r != 0) {
            h_ = nullptr;
            error = std::string("No Garmin USB device: ") + libusb_error_name(r);
            return false;
        }
        // This has to come before the claim, which is when libusb detaches the kernel driver; the
        // driver is attached again on release.
        libusb_set_auto_detach_kernel_driver(h_, 1);
        r = libusb_claim_interface(h_, 0);
        if (r != 0 || !in_int_ || !in_bulk_ || !out_bulk_) {
            error = std::string("The Garmin USB device cannot be claimed: ") + libusb_error_name(r);
            return false;
        }
        return true;
    }

    int Lee_Interrupcion(uint8_t* buffer, int maximo, int timeout_ms) override
    {
        int n = 0;
        const int r = libusb_interrupt_transfer(h_, in_int_, buffer, maximo, &n, unsigned(timeout_ms));
        return Resultado(r, n);
    }

    int Lee_Bulk(uint8_t* buffer, int maximo, int timeout_ms) override
    {
        int n = 0;
        const int r = libusb_bulk_transfer(h_, in_bulk_, buffer, maximo, &n, unsigned(timeout_ms));
        return Resultado(r, n);
    }

    bool Escribe_Bulk(const uint8_t* bytes, int n, int timeout_ms) override
    {
        int hechos = 0;
        const int r =
            libusb_bulk_transfer(h_, out_bulk_, const_cast<uint8_t*>(bytes), n, &hechos, unsigned(timeout_ms));
        return r == 0 && hechos == n;
    }

private:
    // Turns a libusb result into a byte count: a time-out after 20 bytes gives 20, one with none
    // gives 0, and another error gives -1 even if bytes came. A successful empty transfer also
    // gives 0.
    static int Resultado(int r, int n)
    {
        if (r == 0 || (r == LIBUSB_ERROR_TIMEOUT && n > 0)) return n;
        return r == LIBUSB_ERROR_TIMEOUT ? 0 : -1;
    }

    // The interrupt-in, bulk-in and bulk-out endpoints of interface 0.
    void Busca_Extremos(libusb_device* d)
    {
        libusb_config_descriptor* conf = nullptr;
        if (libusb_get_active_config_descriptor(d, &conf) != 0 || !conf) return;
        if (conf->bNumInterfaces > 0 && conf->interface[0].num_altsetting > 0) {
            const libusb_interface_descriptor& i = conf->interface[0].altsetting[0];
            for (int e = 0; e < i.bNumEndpoints; e++) {
                const uint8_t dir = i.endpoint[e].bEndpointAddress;
                const uint8_t tipo = i.endpoint[e].bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
                // The top bit of the address is the direction: 0x81 is an input, 0x02 an output.
                const bool entrada = dir & LIBUSB_ENDPOINT_IN;
                if (tipo == LIBUSB_TRANSFER_TYPE_INTERRUPT && entrada) in_int_ = dir;
                if (tipo == LIBUSB_TRANSFER_TYPE_BULK && entrada) in_bulk_ = dir;
                if (tipo == LIBUSB_TRANSFER_TYPE_BULK && !entrada) out_bulk_ = dir;
            }
        }
        libusb_free_config_descriptor(conf);
    }

    libusb_context* ctx_ = nullptr;
    libusb_device_handle* h_ = nullptr;
    // Endpoint addresses, where 0 means not found: endpoint 0 is the control pipe and cannot be
    // one of these.
    uint8_t in_int_ = 0, in_bulk_ = 0, out_bulk_ = 0;
};

} // namespace

std::unique_ptr<TTransporteUSB> Abre_USB_Garmin(std::string& error)
{
    {
        const std::lock_guard<std::mutex> g(bloqueo_fabrica);
        if (fabrica_instalada) return fabrica_instalada(error);
    }
    auto t = std::make_unique<TTransporteLibusb>();
    if (!t->Abre(error)) return nullptr;
    return t;
}

bool Lista_USB_Garmin(std::vector<std::string>& rutas)
{
    rutas.clear();
    {
        const std::lock_guard<std::mutex> g(bloqueo_fabrica);
        if (fabrica_instalada) {
            rutas.push_back("usb:simulated");
            return true;
        }
    }
    libusb_context* ctx = nullptr;
    if (libusb_init(&ctx) != 0) return false;
    libusb_device** lista = nullptr;
    const ssize_t n = libusb_get_device_list(ctx, &lista);
    // Receivers are named without being opened: bus 1, address 7 gives "usb:1-7". A negative n, a
    // failed listing, skips the loop.
    for (ssize_t i = 0; i < n; i++)
        if (Es_Garmin(lista[i]))
            rutas.push_back("usb:" + std::to_string(libusb_get_bus_number(lista[i])) + "-" +
                            std::to_string(libusb_get_device_address(lista[i])));
    if (n >= 0) libusb_free_device_list(lista, 1);
    libusb_exit(ctx);
    return !rutas.empty();
}

void Instala_Fabrica_USB(TFabricaUSB fabrica)
{
    const std::lock_guard<std::mutex> g(bloqueo_fabrica);
    fabrica_instalada = std::move(fabrica);
}
