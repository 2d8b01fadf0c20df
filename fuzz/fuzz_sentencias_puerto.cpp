// Bytes from a device port, as a line protocol reads them: written into a
// pseudo-terminal in pieces whose sizes the first byte chooses, taken out as
// sentences (split ones completed by later pieces) and interpreted into the
// current GPS data record with checksums not required. A sentence returned ends
// with the line end and is never longer than what was written.
#include "Entorno_fuzz_balizas.h"

#include "app/settings/Config.h"
#include "devices/Protocolo_nmea.h"
#include "tracks/Datos_gps_actual.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct TLinea {
    int maestro = -1;
    TPuertoCom puerto;
};

TLinea& Linea()
{
    static TLinea* l = [] {
        Prepara_Fuzz_Balizas();
        Crea_Config_Global();
        ConfigGPS->Use_Checksum_NMEA = false;
        auto* n = new TLinea;
        int esclavo = -1;
        char nombre[128];
        if (openpty(&n->maestro, &esclavo, nombre, nullptr, nullptr) != 0) std::abort();
        termios t{};
        tcgetattr(esclavo, &t);
        cfmakeraw(&t);
        tcsetattr(esclavo, TCSANOW, &t);
        n->puerto.Pon_Ruta(nombre);
        if (!n->puerto.TRscombase::Abre(0, 4800, true)) std::abort();
        n->puerto.Pon_Intervalo_Lectura(1);
        return n;
    }();
    return *l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    TLinea& l = Linea();
    // Bytes an earlier input left on the line, some still on their way, are no part
    // of this one: read until the line stays silent.
    for (std::string resto; l.puerto.Lee(5, resto, 4096, false) > 0;) {
    }
    l.puerto.Pendiente.clear();
    const size_t trozo = 1 + data[0] % 64;
    TProtocoloNMEA nmea;
    TDatosGPSActual r;
    int contador = 0;
    DString anterior;
    for (size_t i = 1; i < size; i += trozo) {
        const size_t n = std::min(trozo, size - i);
        if (::write(l.maestro, data + i, n) != ssize_t(n)) std::abort();
        for (;;) {
            DString linea;
            int32_t ms = 0;
            TErrorPr error;
            const int fin = nmea.Lee_Sentencia(l.puerto, linea, false, ms, error);
            if (fin < 0) break;
            if (linea.Longitud() != fin + 1 || size_t(linea.Longitud()) > size) std::abort();
            nmea.Interpreta(linea.c_str(), r, contador, anterior, l.puerto.Config, error);
        }
    }
    return 0;
}
