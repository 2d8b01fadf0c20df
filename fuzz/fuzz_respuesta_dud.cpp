// Answers of the tracking and friends servers: the answer is cut into lines and
// read as a poll (with or without contacts, by the first byte); every record keeps
// a position that is either none or valid, and a complete answer has had its F line.
#include "app/settings/Config.h"
#include "net/Protocolo_dud.h"
#include "tracks/Datos_gps_actual.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536) return 0;
    Crea_Config_Global();
    static TProtocolo_DUD protocolo;
    const std::string texto(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> lineas = Corta_Lineas_DUD(texto);
    for (const std::string& l : lineas) {
        std::string clave, valor;
        if (Separa_Clave_DUD(l, clave, valor) && (clave.empty() || clave.size() + valor.size() + 1 > l.size()))
            std::abort();
    }
    TVecDatosGPSActual datos;
    DString error;
    const bool completa = protocolo.Lee_Respuesta(lineas, datos, error, data[0] & 1);
    if (completa != error.Es_Vacia()) std::abort();
    for (int i = 0; i < datos.Num(); i++) {
        const TPuntoCoord& p = datos.Elem(i).Coord;
        if (p.longitud < 190 && !p.Es_Valido()) std::abort();
    }
    return 0;
}
