// IGC task declarations: the first line read as the declaration record and every
// further line as a waypoint record; written again, the declaration reads back with
// the same date, time and task identifier.
#include "base/Fichero_ulx.h"
#include "data/Ruta.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entorno_fuzz_rutas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    const std::string texto(reinterpret_cast<const char*>(data), size);
    TRuta r(nullptr);
    size_t inicio = 0;
    for (bool primero = true; inicio <= texto.size(); primero = false) {
        size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        r.Lee_Registro_C(texto.substr(inicio, fin - inicio).c_str(), primero);
        inicio = fin + 1;
    }
    Comprueba_Ruta(r);

    static const std::string salida =
        (std::filesystem::temp_directory_path() / ("zarvo_fuzz_c_" + std::to_string(::getpid()))).string();
    {
        TFicheroULX f;
        if (!f.Abre(salida.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_TEXTO)) return 0;
        f.Pon_Separador(0);
        r.Escribe_Registros_C(f, TTempsUTC(2007, 8, 15, 0, 0, 0));
    }
    TFicheroULX f;
    if (!f.Abre(salida.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) return 0;
    DString linea;
    f.Lee_Linea(linea);
    TRuta s(nullptr);
    s.Lee_Registro_C(linea.c_str(), true);
    const TTempsUTC &a = r.fecha_declaracion, &b = s.fecha_declaracion;
    if (a.Dia != b.Dia || a.Mes != b.Mes || a.Anyo != b.Anyo || a.Hora != b.Hora || a.Minuto != b.Minuto ||
        a.Segundos != b.Segundos)
        std::abort();
    // A ";" starts a comment and a 0xFF byte ends the line for the line reader: such
    // an identifier is written as it is but does not read back whole.
    if (r.id_tarea.Longitud() == 4 && r.id_tarea.Busca_Caracter(';') < 0 &&
        r.id_tarea.Busca_Caracter('\xff') < 0 && s.id_tarea != r.id_tarea)
        std::abort();
    return 0;
}
