// The sound files and the vario table the program reads: WAV data and the lines of
// "variosound.dat".

#include "navigation/Thread_pitidos.h"
#include "platform/media/Salida_audio.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    media::TPcm pcm;
    std::string error;
    media::Lee_WAV_Memoria(datos, n, pcm, error);
    TPitidosVario tabla(DString("/nonexistent/variosound.dat"));
    tabla.Texto = std::string(reinterpret_cast<const char*>(datos), n).c_str();
    tabla.Lee_Texto();
    int f, d, p;
    for (double v : {-1.0, 0.5, 1.0, 3.3, 100.0}) tabla.Interpola(v, f, d, p);
    return 0;
}
