// Delimited text from the input bytes: the first byte chooses the separators and
// the field order, the rest is imported as a track and as waypoints.

#include "Entorno_fuzz_balizas.h"

#include "coords/Proyeccion.h"
#include "data/Avisos_lectura.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "exchange/Importa_texto.h"
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One control byte sets the column order, separators and segment option, and the same text then
// passes through the track and the waypoint importer with shared options and one warnings
// collector, closed last with whether any waypoint came out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n)
{
    // The control byte and the n - 1 length below need at least one byte.
    if (n == 0) return 0;
    Prepara_Fuzz_Balizas();
    static TProyeccion grados;
    static const bool en_grados = [] {
        grados.Set_Tipo(1);
        grados.Set_Metros_LatLon(false);
        return true;
    }();
    (void)en_grados;
    const uint8_t o = datos[0];
    TCampos campos;
    const int ids[] = {Campo_Importa_X, Campo_Importa_Y, 701, 707, 1, 2, 43, -1};
    // Two bits pick each field, even positions from the first four ids and odd ones from the last
    // four: o = 6 gives 701, 2, Campo_Importa_X, 1.
    for (int i = 0; i < 4; i++) campos.Inserta(new TDatosCampo(ids[(o >> (2 * i) & 3) + (i & 1) * 4]));
    TOpcionesImportaTexto opciones;
    opciones.campos = &campos;
    opciones.separadores = (o & 1) ? ",;" : "\t,";
    opciones.secundarios = (o & 2) ? " " : "";
    opciones.corta_tramos = o & 4;
    opciones.proyeccion = &grados;
    const std::string texto(reinterpret_cast<const char*>(datos + 1), n - 1);
    TAvisosLectura avisos;
    TVolGPS vol(nullptr);
    Importa_Track_Texto("fuzz.txt", texto, opciones, vol, avisos);
    TBalizas set(nullptr);
    Importa_Balizas_Texto(texto, opciones, set, avisos);
    DString aviso;
    avisos.Termina(set.Num_Balizas() > 0, aviso);
    return 0;
}
