// Device streams through the protocols' flight downloads, as an instrument sends
// them: the first byte picks the Brauniger Competition, the Aircotec XC Trainer or
// the Magellan download, the rest is written into a pseudo-terminal whose device
// side hangs up once the program has read all of it, so that no read waits out a
// silence. A download fails with a protocol or port error, or gives tracks whose
// points lie on the globe (where the protocol has positions) at times that never
// go back within a segment.
#include "Entorno_fuzz_balizas.h"

#include "app/settings/Config.h"
#include "devices/Puerto_com.h"
#include "devices/protocols/Protocolo_aircotec.h"
#include "devices/protocols/Protocolo_brauniger.h"
#include "devices/protocols/Protocolo_magellan.h"
#include "tracks/Vol_gps.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

// What the line holds without a reader: the device's bytes must fit.
constexpr size_t Maximo_Bytes = 3000;

// The device side: after a pause (for a protocol that first empties the line) it
// sends the bytes, throws away what the program sends, and hangs up once the
// program has read everything or has ended the download.
void Dispositivo(int maestro, int esclavo, const std::string& bytes, int pausa_ms, const std::atomic<bool>& fin)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(pausa_ms));
    if (!bytes.empty() && ::write(maestro, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::abort();
    ::fcntl(maestro, F_SETFL, ::fcntl(maestro, F_GETFL) | O_NONBLOCK);
    while (!fin) {
        char b[256];
        while (::read(maestro, b, sizeof b) > 0) {
        }
        int pendientes = 0;
        if (::ioctl(esclavo, FIONREAD, &pendientes) != 0 || pendientes == 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::close(maestro);
}

void Comprueba(const VectorP<TVolGPS>& tracks, bool con_posicion)
{
    for (int k = 0; k < tracks.Num(); k++) {
        const TVolGPS& t = tracks.Elem(k);
        for (int i = 0; i < t.Num(); i++) {
            const TPuntVol& p = t.Punto(i);
            if (con_posicion && !(std::fabs(p.Posicion.latitud) <= 90 && std::fabs(p.Posicion.longitud) <= 180))
                std::abort();
            if (i > 0 && p.Conectado && p.Hora < t.Punto(i - 1).Hora) std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > Maximo_Bytes + 1) return 0;
    static const bool preparado = [] {
        Prepara_Fuzz_Balizas();
        Crea_Config_Global();
        return true;
    }();
    (void)preparado;
    int maestro = -1, esclavo = -1;
    char nombre[128];
    if (openpty(&maestro, &esclavo, nombre, nullptr, nullptr) != 0) std::abort();
    termios t{};
    tcgetattr(esclavo, &t);
    cfmakeraw(&t);
    tcsetattr(esclavo, TCSANOW, &t);
    TPuertoCom puerto;
    puerto.Pon_Ruta(nombre);
    if (!puerto.TRscombase::Abre(0, 9600, true)) std::abort();
    const int cual = data[0] % 3;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The Competition's connection empties the line before it listens.
    std::atomic<bool> fin{false};
    std::thread dispositivo(Dispositivo, maestro, esclavo, std::cref(bytes), cual == 0 ? 20 : 0, std::cref(fin));
    VectorP<TVolGPS> tracks(4, 4, true);
    bool recibido = false;
    try {
        if (cual == 0) {
            TProtocoloBrauniger p;
            DString modelo, serie, piloto, extra;
            int32_t producto = 0;
            TErrorPr error;
            if (p.ConectaP(nullptr, puerto, modelo, nullptr, producto, 2, serie, piloto, extra, true, error)) {
                p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, -1);
                recibido = true;
            }
        } else if (cual == 1) {
            TProtocoloAircotec_XC_MXP p;
            p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, -1);
            recibido = true;
        } else {
            TProtocoloMagellan p;
            p.Recibe_Tracks(nullptr, tracks, puerto, nullptr, 0, -1);
            recibido = true;
        }
    } catch (const TErrorPr&) {
    } catch (const TXErrorRScom&) {
    }
    fin = true;
    dispositivo.join();
    puerto.TRscombase::Cierra();
    ::close(esclavo);
    if (recibido) Comprueba(tracks, cual != 0);
    return 0;
}
