#include "tracks/Track_vivo.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "data/Lineas_fichero.h"
#include "data/Thread_block_elem.h"
#include "tracks/Vol_gps.h"

#include <vector>

namespace {

constexpr const char* Error_Nombre = "Error name in GravateAppendReduciendo";
constexpr const char* Error_Fichero_Perdido = "The file of this reduced track no longer exists: ";

// Appends the text whole; on a failure the file is cut back to its old length.
bool Anyade_Texto(const TStringNomFitx& nombre, const DString& texto, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ANYADIR | FITX_ULX_BINARIO)) {
        error = IdiomaGPS.Error_Crear(nombre.c_str(), f.Motivo());
        return false;
    }
    const int64_t longitud = f.Longitud64();
    const bool escrito = f.Escribe(texto.c_str(), texto.Longitud());
    if (f.Cierra() && escrito) return true;
    error = IdiomaGPS.Error_Crear(nombre.c_str(), f.Motivo());
    TFicheroULX g;
    if (g.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_ACTUALIZA | FITX_ULX_BINARIO) && g.Seek(longitud) == longitud) g.Trunca();
    return false;
}

// The point lines of the points from `primero` on.
void Lineas_TRK(TVolGPS& track, int primero, DString& texto)
{
    const int sistema = Sistema_Guardar();
    DString linea;
    for (int i = primero; i < track.Num(); i++) {
        track.Punto(i).Escribe_Linea_TRK(linea, sistema);
        texto << linea;
    }
}

// The B records (and date records) of the points from `primero` on, dated on from
// the last point written; false, with the index of the point, when one cannot be
// made, and then nothing is appended. The log is unsigned, so its records may
// follow the closing lines of the first save.
bool Registros_IGC(TVolGPS& track, int primero, DString& texto, DString& error)
{
    TTemps fecha = track.Hora_Ultimo_Guardado;
    DString registros;
    for (int i = primero; i < track.Num(); i++) {
        if (!track.Punto(i).Guarda_IGC(registros, track.Campos_Punto, fecha, error)) {
            error << " >>np=" << int32_t(i);
            return false;
        }
        texto << registros;
    }
    return true;
}

} // namespace

bool GravateAppendReduciendo(TVolGPS& track, DString& error, int conservar)
{
    TThreadBlockElem hold(&track, true);
    const TStringNomFitx nombre = track.fichero;
    const bool igc = nombre.Es_Extension("IGC");
    if (!igc && !nombre.Es_Extension("TRK") && !nombre.Es_Extension("PLE")) {
        if (track.Puntos_Descartados > 0) {
            error = Error_Nombre;
            return false;
        }
        return track.Guarda_Como(nombre, error, nullptr);
    }
    const int n = track.Num();
    if (n == 0) return true;
    if (!nombre.Existe() || track.Hora_Ultimo_Guardado.Es_Nulo()) {
        // A save of a reduced track would come back here: the points already
        // dropped cannot be written again.
        if (track.Puntos_Descartados > 0) {
            error = Error_Fichero_Perdido;
            error << nombre;
            return false;
        }
        track.Firmado_IGC = 0;
        if (!track.Guarda_Como(nombre, error, nullptr)) return false;
    } else {
        int primero = track.Busca_Punto_Hora(track.Hora_Ultimo_Guardado, true);
        if (primero < 0) primero = n;
        while (primero < n && track.Punto(primero).Hora <= track.Hora_Ultimo_Guardado) primero++;
        DString texto;
        if (!igc)
            Lineas_TRK(track, primero, texto);
        else if (!Registros_IGC(track, primero, texto, error))
            return false;
        if (!texto.Es_Vacia() && !Anyade_Texto(nombre, texto, error)) return false;
    }
    if (!track.Hora_Primer_Punto.Es_Valido()) track.Hora_Primer_Punto = track.Punto(0).Hora;
    track.Hora_Ultimo_Guardado = track.Punto(n - 1).Hora;
    if (n > conservar) {
        std::vector<char> borrar(n, 0);
        for (int i = 0; i < n - conservar; i++) borrar[i] = 1;
        track.Quita_Puntos(borrar);
        track.Puntos_Descartados += n - conservar;
    }
    return true;
}
