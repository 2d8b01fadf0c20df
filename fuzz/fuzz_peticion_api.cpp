// Fuzz target of the automation socket's request reader: any bytes as one message
// (longer than the limit: a cut one), served with a window that takes every relay and
// a fleet of two mobiles; the reply must be one of the protocol's.
#include "app/settings/Peticion_zarvo_api.h"
#include "base/Window_ulx.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool Toma(void*, unsigned, intptr_t codigo, intptr_t parametro)
{
    if (Codigo_API_Lleva_Texto(int(codigo))) delete reinterpret_cast<DString*>(parametro);
    return true;
}

void Flota(void*, const char* peticion, DString& respuesta)
{
    static const std::vector<TMovilAPI> moviles = {{-3.5, 40.25, 650, "a", "b"}, {1, 2, 3, "c", ""}};
    Responde_Consulta_Flota(peticion, moviles, respuesta);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int marca = 0;
    static TWindowULX ventana(&marca);
    static const bool instalado = (Instala_Posta_Mensajes(Toma), Instala_Consulta_Flota_API(Flota), true);
    (void)instalado;
    const bool truncado = size > Tam_Max_Peticion_API;
    DString respuesta;
    if (Atiende_Peticion_API(reinterpret_cast<const char*>(data), truncado ? Tam_Max_Peticion_API : size, truncado,
                             &marca, nullptr, respuesta)) {
        const char* r = respuesta.c_str();
        if (std::strcmp(r, "A|\n") != 0 && std::strncmp(r, "G|", 2) != 0 && std::strcmp(r, "B|11") != 0 &&
            std::strcmp(r, "B|12") != 0)
            std::abort();
    }
    return 0;
}
