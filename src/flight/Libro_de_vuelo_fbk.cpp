// The flight book: one file of track blocks followed by the index of flight
// records; every position, length and count is checked against the file's size.

#include "flight/Libro_de_vuelo.h"

#include "data/Avisos_lectura.h"
#include "tracks/Vol_gps.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Loads, resizes and checks the binary flight book. Bytes 4 to 7 hold the position of the index,
// the track blocks start at byte 48, and the index has a count, a version and the records. Loading
// follows that position to the index and fills the list of flights. Resizing a block shifts the
// blocks behind it in the file but updates positions and lengths in memory only, so the index and
// its position have to be written afterwards. Each non-empty block must open with a mark line.
constexpr int Inicio_Datos = 48;

DString Danyado(const TStringNomFitx& fichero)
{
    DString e("Damaged flight book: ");
    e += fichero.Nombre().c_str();
    return e;
}

} // namespace

bool TLibro_de_Vuelos::Carga_FBK(DString& error)
{
    TFicheroULX& f = Fichero_FBK;
    const int64_t tamanyo = f.Longitud64();
    int32_t posicion = 0, num = 0, version = 0;
    // Each value is checked before the next read uses it, and sums and products are in 64 bits so
    // that a large value cannot wrap. With 1000 bytes from the index on, at most 20 records pass,
    // as 21 * 48 is 1008.
    if (tamanyo < Inicio_Datos + 8 || f.Seek(4) < 0 || !f.Lee(&posicion, 4) || posicion < Inicio_Datos ||
        int64_t(posicion) + 8 > tamanyo || f.Seek(posicion) < 0 || !f.Lee(&num, 4) || !f.Lee(&version, 4) || num < 0 ||
        version < 1 || version > 3 || int64_t(num) * 48 > tamanyo - posicion) {
        error = Danyado(fichero);
        return false;
    }
    TAvisosLectura avisos;
    for (int i = 0; i < num; i++) {
        auto v = std::make_unique<TCabeceraVol>(this);
        if (!v->Lee_FBK(f, version) || v->Posicion_Datos < Inicio_Datos || v->Longitud_Datos < 0 ||
            int64_t(v->Posicion_Datos) + v->Longitud_Datos > posicion) {
            error = Danyado(fichero);
            return false;
        }
        v->Limita_Valores(avisos);
        if (v->Id >= Id_Siguiente) Id_Siguiente = v->Id + 1;
        // The list takes ownership only of a record that passed the checks; a refused one is freed
        // with v.
        Vuelos.Inserta(v.release(), -1);
    }
    avisos.Escribe(error);
    if (version == 1) {
        for (int i = 0; i < Vuelos.Num(); i++) {
            TVolGPS track(nullptr);
            DString e;
            // A version 1 flight whose track does not open keeps the values read from its record.
            if (Abre_Vuelo(i, track, e, nullptr)) Vuelos.Elem(i).Rellena_De_Track(track, -1, nullptr, nullptr);
        }
    }
    return true;
}

int TLibro_de_Vuelos::Fin_Datos() const
{
    // Takes the last flight in the list as the last block, so the list of a book must stay in file
    // order.
    return Vuelos.Num() > 0 ? Vuelos.Elem(Vuelos.Num() - 1).Fin_Datos() : Inicio_Datos;
}

bool TLibro_de_Vuelos::Escribe_Posicion_Indice(int posicion)
{
    const int32_t p = posicion;
    return Fichero_FBK.Escribe_En(4, &p, 4);
}

bool TLibro_de_Vuelos::Redimensiona_Datos(int indice, int longitud, DString& error)
{
    if (Base || !Vuelos.Existe(indice)) return true;
    TCabeceraVol& v = Vuelos.Elem(indice);
    const int delta = longitud - v.Longitud_Datos;
    if (delta == 0) return true;
    if (indice + 1 < Vuelos.Num()) {
        // The following blocks go through a copy in memory, so a move onto itself
        // never reads what it has just written.
        const int desde = Vuelos.Elem(indice + 1).Posicion_Datos, hasta = Fin_Datos();
        std::string copia(size_t(hasta - desde), '\0');
        if (hasta > Fichero_FBK.Longitud64() || Fichero_FBK.Seek(desde) < 0 ||
            !Fichero_FBK.Lee(copia.data(), int64_t(copia.size())) ||
            !Fichero_FBK.Escribe_En(desde + delta, copia.data(), int64_t(copia.size()))) {
            error = Danyado(fichero);
            return false;
        }
        // Positions change only once the bytes are written. A first block growing from 1000 to
        // 1200 sends the next one from 1048 to 1248.
        for (int i = indice + 1; i < Vuelos.Num(); i++) Vuelos.Elem(i).Posicion_Datos += delta;
    }
    v.Longitud_Datos = longitud;
    return true;
}

void TLibro_de_Vuelos::Escribe_Marca_Inicio(TFicheroULX& f, int id)
{
    f << "INITRACK" << id << "\r\n";
}

bool TLibro_de_Vuelos::Comprueba_Marca_Inicio(TFicheroULX& f, DString& error)
{
    DString linea;
    while (linea.Es_Vacia() && !f.Fin_Fichero()) {
        f.Lee_Linea(linea);
        linea.Quita_Espacios();
    }
    // Only the first 8 characters count, so the id behind the mark is not compared. Text with
    // nothing but blank lines fails here.
    if (std::strncmp(linea.c_str(), "INITRACK", 8) == 0) return true;
    error = "Error 4 in FlightBook";
    return false;
}

bool TLibro_de_Vuelos::Comprueba_Datos_FBK(DString& error)
{
    for (int i = 0; i < Vuelos.Num(); i++) {
        const TCabeceraVol& v = Vuelos.Elem(i);
        std::string bloque(size_t(std::min(v.Longitud_Datos, 256)), '\0');
        if (Fichero_FBK.Seek(v.Posicion_Datos) < 0 || !Fichero_FBK.Lee(bloque.data(), int64_t(bloque.size()))) {
            error = Danyado(fichero);
            return false;
        }
        TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, bloque.data(), int32_t(bloque.size()));
        if (v.Longitud_Datos > 0 && !Comprueba_Marca_Inicio(f, error)) return false;
    }
    return true;
}
