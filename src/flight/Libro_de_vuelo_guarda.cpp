// Storing tracks as new or updated flights, deleting flights, the flight numbers and
// the accumulated flying time, and the overlap and site checks of a new flight.

#include "flight/Libro_de_vuelo.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Reloj_tierra.h"
#include "flight/Basedatos_logbook.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

// Takes a track into the logbook, as a new flight or over the one it was read from, and deletes,
// renumbers and compares flights. A save fills the flight's record, turns the track into bytes,
// writes to the database or to the open book file, then renumbers and writes the index. A logbook
// with neither store takes no new tracks. The methods share the list of flights under a recursive
// lock, which lets one call another while holding it. Adding, updating and deleting first refuse a
// read-only logbook.
bool Refusa_Solo_Lectura(const TLibro_de_Vuelos& libro, DString& error)
{
    if (!libro.Es_Solo_Lectura()) return false;
    error = IdiomaVuelos.Texto(126);
    return true;
}

// The track's local start and end in seconds since 1970, as the flights' times
// are compared with it: taken once, not again for every flight.
std::pair<double, double> Intervalo_Track(TVolGPS& track)
{
    const double t0 = track.Retorna_Hora_Inicio_Local().A_Segundos_1970();
    return {t0, t0 + track.Retorna_Duracion().Segundos};
}

} // namespace

bool TLibro_de_Vuelos::Guarda_Vuelo(TVolGPS& track, DString& error, int& id, bool graba_indice, bool renumera)
{
    TRelojTierra reloj;
    if (!Asegura_Abierto(error)) return false;
    if (Refusa_Solo_Lectura(*this, error)) return false;
    const char* nombre = track.fichero.c_str();
    // The track belongs to this logbook only when its name has the prefix, an id and this book's
    // path, whatever the case of the letters. A flight of another logbook fails the last test and
    // is stored as new.
    const bool de_libro = strncasecmp(nombre, "FBK:", 4) == 0 && Id_De_Nombre(nombre) >= 0 &&
                          Compara_Sin_Mayusculas(Ruta_De_Nombre(nombre).c_str(), fichero.c_str()) == 0;
    if (de_libro) {
        std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
        const int i = Indice_Vuelo(Id_De_Nombre(nombre));
        if (i >= 0) {
            id = Vuelos.Elem(i).Id;
            return Actualiza_Vuelo(i, track, error, graba_indice, renumera);
        }
        // A flight named by the track but gone from the list is an error; it is not added again
        // under a new id.
        error = "Saving Track: Track not found in the logbook ";
        error << "nom=" << nombre;
        RegistroGPS().Escribe(error.c_str(), true);
        return false;
    }
    // Checked for new flights only, since a track read from this logbook would overlap its own
    // flight.
    if (Busca_Vuelo_Solapado(track) >= 0 && !Admite_Solapados()) {
        error = IdiomaVuelos.Texto(76);
        return false;
    }
    return Anyadir_Vuelo(track, error, id, nullptr, nullptr);
}

bool TLibro_de_Vuelos::Anyadir_Vuelo(TVolGPS& track, DString& error, int& id, const char* movil, const TTemps* dia)
{
    if (Refusa_Solo_Lectura(*this, error)) return false;
    TPuntoCoord primera;
    // Fixes are not required when movil is given or the track is only a summary.
    if (!movil && !track.Solo_Resumen && !track.Primera_Posicion_Valida(primera)) {
        error = "The track has no fixes: ";
        error += track.fichero.Nombre().c_str();
        return false;
    }
    if (!Base && !Fichero_FBK.Esta_Abierto()) {
        error = "An XML logbook does not store tracks: ";
        error += Nombre_Mostrado;
        return false;
    }
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    auto* v = new TCabeceraVol(this);
    id = Siguiente_Id();
    if (track.Despegue.Es_Vacia()) Busca_Sitio_Cercano(track);
    v->Rellena_De_Track(track, id, movil, dia);
    v->Fecha_Entrada.Ahora();
    v->Sin_Track = track.Solo_Resumen != 0;
    // Must come before the insertion, while the last flight is still the previous one. The block
    // starts where that one ends, or at 48 in an empty book, and has length 0, so
    // Redimensiona_Datos counts the whole track as growth and finds no later block to move.
    v->Posicion_Datos = Vuelos.Num() > 0 ? Vuelos.Elem(Vuelos.Num() - 1).Fin_Datos() : 48;
    v->Longitud_Datos = 0;
    Vuelos.Inserta(v, -1);
    // The row is filled once: filling it again from the same track gives the same row.
    if (Graba_Vuelo(Vuelos.Num() - 1, track, error, true, true)) return true;
    // Nothing of a flight that was not stored stays.
    Vuelos.Borra(Vuelos.Num() - 1);
    Id_Siguiente--;
    return false;
}

bool TLibro_de_Vuelos::Datos_Track(TVolGPS& track, int id, std::string& datos, DString& error)
{
    // An unedited track read from an IGC file is stored as the file's own bytes.
    if (Base && !track.Esta_Modificado() && track.fichero.Es_Extension("igc")) {
        // A file that cannot be opened, or read to its end, falls through to the text made from
        // the track in memory.
        if (FILE* f = std::fopen(track.fichero.c_str(), "rb")) {
            datos.clear();
            char bloque[65536];
            for (size_t n; (n = std::fread(bloque, 1, sizeof bloque, f)) > 0;) datos.append(bloque, n);
            const bool ok = !std::ferror(f);
            std::fclose(f);
            if (ok) return true;
        }
    }
    TFicheroULXdatos f(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO, 100000);
    bool ok;
    if (Base) {
        ok = track.Guarda_IGC(f, error, true, nullptr);
    } else {
        // A book block is the mark line, the track text and a closing F line; Comprueba_Datos_FBK
        // looks for that mark.
        Escribe_Marca_Inicio(f, id);
        ok = track.Escribe_TRK(f, error, nullptr);
        f << "F\r\n";
    }
    int32_t n = 0;
    std::unique_ptr<char[]> bloque(f.Extrae_Datos(n));
    datos.assign(bloque.get(), size_t(n));
    return ok;
}

bool TLibro_de_Vuelos::Actualiza_Vuelo(int indice, TVolGPS& track, DString& error, bool graba_indice, bool renumera)
{
    if (Refusa_Solo_Lectura(*this, error)) return false;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    Vuelos.Elem(indice).Rellena_De_Track(track, -1, nullptr, nullptr);
    return Graba_Vuelo(indice, track, error, graba_indice, renumera);
}

bool TLibro_de_Vuelos::Graba_Vuelo(int indice, TVolGPS& track, DString& error, bool graba_indice, bool renumera)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    TCabeceraVol& v = Vuelos.Elem(indice);
    // A year before 1980 counts as no entry date.
    if (v.Fecha_Entrada.Anyo < 1980) v.Fecha_Entrada.Ahora();
    std::string datos;
    // The bytes are made before anything is written, so a track that cannot be turned into bytes
    // leaves the stored flight as it was.
    if (!Datos_Track(track, v.Id, datos, error)) return false;
    // A track read from a file of its own stays that file's track: the logbook keeps
    // a copy of the flight, and the open track and its saves are the file's. Any
    // other track (a live track, a new one, one read from the logbook) is the
    // logbook's flight.
    if (!track.fichero.Existe()) v.Pon_Nombre_Track(track, fichero.c_str());
    bool ok = true;
    if (Base) {
        // The row and its track go in together: a failed track leaves no row.
        TCambioLogbook cambio(Base.get(), error);
        ok = cambio.Iniciado() && v.Graba_Registro(*Base, error) &&
             Base->Guarda_Fichero_Vuelo(v.Id, datos.data(), datos.size(), track.Id_Usuario.c_str(),
                                        track.Email.c_str(), error) &&
             cambio.Confirma(error);
    } else if (Fichero_FBK.Esta_Abierto()) {
        // The room is made first: when a block of 1000 bytes becomes 1200, the later ones move 200
        // on, and writing before that would run over the next block.
        ok = Redimensiona_Datos(indice, int(datos.size()), error) && Fichero_FBK.Escribe_En(v.Posicion_Datos,
                                                                                          datos.data(),
                                                                                          int64_t(datos.size()));
        if (!ok && error.Es_Vacia()) error = Fichero_FBK.Error();
    }
    // Runs before the index is written, so that the records go out with the current numbers. A
    // caller that passes graba_indice as false for a book has to write the index itself, since
    // positions and lengths have changed only in memory.
    if (renumera) Renumera_Vuelos(indice);
    if (ok && graba_indice && Fichero_FBK.Esta_Abierto()) ok = Graba_Indice(error);
    return ok;
}

bool TLibro_de_Vuelos::Borra_Vuelo(int indice, DString& error)
{
    TRelojTierra reloj;
    if (Refusa_Solo_Lectura(*this, error)) return false;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    if (!Vuelos.Existe(indice)) return false;
    // The gap is closed while the flight is still in the list, because the block is found by the
    // flight's index.
    if (Fichero_FBK.Esta_Abierto() && !Redimensiona_Datos(indice, 0, error)) return false;
    const int id = Vuelos.Elem(indice).Id;
    if (Base && !Base->Borra_Vuelo(id, error)) return false;
    Vuelos.Borra(indice);
    // The month nodes point to the flights.
    if (!Anys.empty()) Actualiza_Anys_Meses();
    Renumera_Vuelos(indice);
    return !Fichero_FBK.Esta_Abierto() || Graba_Indice(error);
}

int TLibro_de_Vuelos::Nuevo_Vuelo_Manual(DString& error)
{
    if (Refusa_Solo_Lectura(*this, error)) return 0;
    TVolGPS track(nullptr);
    TTempsUTC ahora;
    ahora.Ahora();
    track.Crea_Resumen(ahora, TDifTemps(300));
    int id = -1;
    return Anyadir_Vuelo(track, error, id, nullptr, nullptr) ? id : -1;
}

void TLibro_de_Vuelos::Renumera_Vuelos(int /*desde*/)
{
    // Take-off order over the whole logbook, ties by id; the sort settings and the
    // order of the flights vector stay as they are.
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    // Sorts indices and not the flights, and converts each take-off time once because the
    // comparison runs many times.
    std::vector<int> orden(size_t(Vuelos.Num()));
    std::iota(orden.begin(), orden.end(), 0);
    std::vector<double> despegue(orden.size());
    for (size_t i = 0; i < orden.size(); i++) despegue[i] = Vuelos.Elem(int(i)).Hora_Despegue.A_Segundos_1970();
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        if (despegue[size_t(a)] != despegue[size_t(b)]) return despegue[size_t(a)] < despegue[size_t(b)];
        return Vuelos.Elem(a).Id < Vuelos.Elem(b).Id;
    });
    double suma = 0;
    int numero = 0;
    for (int i : orden) {
        TCabeceraVol& v = Vuelos.Elem(i);
        // Durations of 600 and 1200 in take-off order give the numbers 1 and 2 and the totals 600
        // and 1800.
        suma += v.Duracion;
        v.Numero_Vuelo = ++numero;
        v.Tiempo_Acumulado = suma;
        if (v.Id >= Id_Siguiente) Id_Siguiente = v.Id + 1;
    }
}

bool TLibro_de_Vuelos::Graba_Indice(DString& error)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    if (Base) {
        TCambioLogbook cambio(Base.get(), error);
        if (!cambio.Iniciado()) return false;
        // The rows go in as one change, and a failed row returns before it is confirmed.
        for (int i = 0; i < Vuelos.Num(); i++)
            if (!Vuelos.Elem(i).Graba_Registro(*Base, error)) return false;
        return cambio.Confirma(error);
    }
    if (!Fichero_FBK.Esta_Abierto()) return true;
    // The index goes directly behind the last block, as a count, version 3 and the records. Bytes
    // of a longer earlier index may stay behind it; the count keeps Carga_FBK from reading them.
    const int p = Fin_Datos();
    TFicheroULXdatos indice(FITX_ULX_ESCRITURA | FITX_ULX_BINARIO, 10000);
    const int32_t cabecera[2] = {Vuelos.Num(), 3};
    indice.Escribe(cabecera, sizeof cabecera);
    for (int i = 0; i < Vuelos.Num(); i++) Vuelos.Elem(i).Graba_FBK(indice);
    // The position at byte 4 changes only after the index itself is written, as the second call is
    // skipped when the first fails.
    if (!Fichero_FBK.Escribe_En(p, indice.Datos(), indice.Longitud64()) || !Escribe_Posicion_Indice(p)) {
        error = Fichero_FBK.Error();
        return false;
    }
    return true;
}

int TLibro_de_Vuelos::Busca_Vuelo_Solapado(TVolGPS& track)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    const auto [t0, t1] = Intervalo_Track(track);
    for (int i = 0; i < Vuelos.Num(); i++)
        if (Vuelos.Elem(i).Solapa(t0, t1)) return i;
    return -1;
}

bool TLibro_de_Vuelos::Vuelo_Ya_Existe(TVolGPS& track, DString& mensaje)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    DString fecha;
    bool hay = false;
    const auto [t0, t1] = Intervalo_Track(track);
    for (int i = 0; i < Vuelos.Num(); i++)
        if (Vuelos.Elem(i).Solapa(t0, t1)) {
            // Emptied for each hit, so the message names the last flight that overlaps.
            fecha = "";
            Vuelos.Elem(i).Hora_Despegue.Texto_Fecha_Corta(fecha, "-");
            hay = true;
        }
    // Where overlaps are allowed the answer is false even with one found, and mensaje stays as it
    // was.
    if (!hay || Admite_Solapados()) return false;
    mensaje = Formatea_Seguro(IdiomaVuelos.Texto(103), {track.fichero.Nombre().c_str(), fecha.c_str()});
    return true;
}

bool TLibro_de_Vuelos::Busca_Sitio_Cercano(TVolGPS& track)
{
    if (track.Num() == 0) return false;
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Vuelos);
    const TPuntoCoord& p = track.Punto(0).Posicion;
    for (int i = 0; i < Vuelos.Num(); i++) {
        const TCabeceraVol& v = Vuelos.Elem(i);
        if (v.Sitio.Es_Vacia() || !v.Posicion_Despegue.Es_Valido()) continue;
        // The first flight in list order within 10 km of the track's first point gives the name,
        // even if a later one is nearer.
        if (v.Posicion_Despegue.Distancia(p, 1) < 10000.0) {
            track.Despegue = v.Sitio;
            return true;
        }
    }
    return false;
}
