// The binary chart record that the map index keeps for every chart it has seen, so
// that charts are listed, searched and outlined without opening their calibrations.

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "data/Atributos_lineas.h"
#include "maps/raster/Mapa.h"
#include "maps/raster/Submapas.h"

#include <memory>

namespace {

// The number heads each record and tells the reader which fields follow: outline from 2, pixel
// depth from 3, image name from 4, vector name from 5, remote flag from 6, layers from 7 and map
// type from 8. A new field needs a higher number and its own test in Lee_IMP_Binario.
constexpr int32_t Version_Registro = 8;
constexpr int32_t Max_Puntos_Registro = 1000;
constexpr int32_t Max_Submapas_Registro = 1000;
// A record read at this level may have no layers of its own, which bounds the recursion of
// Lee_IMP_Binario on a damaged file.
constexpr int Max_Anidamiento_Registro = 8;
// The outline goes in the polyline record of the first stream version: style,
// kind, point count and points.
constexpr int Polilinea_Lineas = 6;

void Escribe_Contorno(TFicheroULX& f, const TPolilineaCoords& poligono, bool grados)
{
    // A polygon without attributes is written with default ones, so the layout stays the same for
    // the reader.
    const TAttrLines defecto;
    const TAttrLines& a = poligono.atributos ? *poligono.atributos : defecto;
    f << a.color_linea << a.color_relleno << int32_t(a.estilo_relleno) << int8_t(poligono.tipo);
    f << int32_t(poligono.puntos.Num() - poligono.puntos.Primero());
    for (int i = poligono.puntos.Primero(); i < poligono.puntos.Num(); i++) poligono.puntos[i].Graba(f, grados);
}

// The point count is bounded by what is left of the file: a point takes at least 24 bytes.
bool Lee_Contorno(TFicheroULX& f, TPolilineaCoords& poligono, bool grados)
{
    // Colours, fill style and kind are read only to move past them; the points alone reach the
    // polygon.
    uint32_t linea = 0, relleno = 0;
    int32_t estilo = 0, n = 0;
    int8_t tipo = 0;
    f >> linea >> relleno >> estilo >> tipo >> n;
    // The product is made in 64 bits: a count of 100000000 needs 2400000000 bytes, more than a
    // signed 32-bit value holds.
    if (f.Hay_Fallo() || n < 0 || int64_t(n) * 24 > f.Longitud64() - f.Retorna_Posicion()) return false;
    for (int i = 0; i < n; i++) {
        TPuntoCoord p;
        if (!p.Lee(f, grados)) return false;
        poligono.puntos.Nuevo() = p;
    }
    return true;
}

} // namespace

bool TMapa::Escribe_IMP_Binario(TFicheroULX& f, DString& error)
{
    const int primero = puntos.Primero();
    // The first point decides for the whole record: system 0 stores outline and points as UTM, any
    // other as degrees. A chart without points counts as 0.
    const int32_t sistema = puntos.Num() > primero ? puntos[primero].coordenada.sistema : 0;
    const bool grados = sistema != 0;
    DString nombre_datum, texto_proyeccion;
    Lista_Datums().Nombre(datum, nombre_datum);
    proyeccion.Escribe_Texto(texto_proyeccion);
    f << Version_Registro << ancho << alto << nombre_datum << texto_proyeccion << sistema << int8_t(0);
    const bool con_contorno = poligono.puntos.Num() > poligono.puntos.Primero();
    f << int32_t(con_contorno ? 1 : 0);
    if (con_contorno) Escribe_Contorno(f, poligono, grados);
    f << bits_pixel << nombre_imagen << nombre_vectorial << bool(remoto);
    Actualiza_Tipo();
    f << tipo_mapa;
    // The chart layers, each as a whole record; element layers have none.
    const int32_t capas = submapas ? int32_t(submapas->mapas.Num() - submapas->mapas.Primero()) : 0;
    f << capas;
    for (int i = 0; i < capas; i++)
        if (!submapas->mapas[submapas->mapas.Primero() + i].Escribe_IMP_Binario(f, error)) return false;
    f << int32_t(puntos.Num() - primero);
    // Converting the points needs a datum index, so a chart with none uses the list's current one.
    const int datum_puntos = datum >= 0 ? datum : Lista_Datums().Indice_Actual();
    for (int i = primero; i < puntos.Num(); i++) puntos[i].Escribe_Binario(f, grados, datum_puntos);
    if (!f.Hay_Fallo()) return true;
    error = f.Error();
    return false;
}

// Reads the fields in the order Escribe_IMP_Binario writes them, skipping those newer than the
// record's version. On false the chart may be partly filled.
bool TMapa::Lee_IMP_Binario(TFicheroULX& f, DString& error, int nivel)
{
    int32_t version = 0;
    f >> version;
    DString nombre_datum, texto_proyeccion;
    f >> ancho >> alto >> nombre_datum;
    if (f.Hay_Fallo()) return false;
    // The datum is stored by name and looked up here; a name not in the list ends the read with
    // that name in the error.
    datum = Lista_Datums().Busca_Datum(nombre_datum.c_str());
    if (datum < 0) {
        error = DString(IdiomaGPS.Texto(56)) + nombre_datum;
        return false;
    }
    f >> texto_proyeccion;
    if (f.Hay_Fallo() || !proyeccion.Lee_IMP(texto_proyeccion.c_str(), error)) return false;
    int32_t sistema = 0;
    int8_t reservado = 0;
    f >> sistema >> reservado;
    const bool grados = sistema != 0;
    // Emptied first, because Lee_Contorno appends its points.
    poligono.Vacia();
    if (version > 1) {
        int32_t contornos = 0;
        f >> contornos;
        if (contornos > 1) {
            error = "Error in Lee_IMP_Binario zona_util";
            return false;
        }
        if (contornos == 1) {
            if (!Lee_Contorno(f, poligono, grados)) return false;
            poligono.Calcula_Extremos();
            poligono.tipo = Polilinea_Lineas;
        }
    }
    if (version > 2) f >> bits_pixel;
    if (version > 3) f >> nombre_imagen;
    if (version > 4) f >> nombre_vectorial;
    if (version > 5) {
        bool r = false;
        f >> r;
        remoto = r ? 1 : 0;
    }
    // The type is tested before the layers although it came in a later version, because that is
    // its place in the stream.
    if (version > 7) f >> tipo_mapa;
    if (version > 6) {
        int32_t n = 0;
        f >> n;
        if (f.Hay_Fallo() || n > Max_Submapas_Registro || (n > 0 && nivel >= Max_Anidamiento_Registro)) return false;
        if (n > 0) Submapas().mapas.Vacia();
        for (int i = 0; i < n; i++) {
            // The layer stays in the smart pointer until it is read whole, so a failed one is
            // deleted and never enters the list.
            auto submapa = std::make_unique<TMapa>(this);
            if (!submapa->Lee_IMP_Binario(f, error, nivel + 1)) return false;
            submapas->mapas.Inserta(submapa.release());
        }
    }
    // Starts negative so that a read that stores nothing is refused below.
    int32_t n = -1;
    f >> n;
    if (f.Hay_Fallo() || n < 0 || n > Max_Puntos_Registro) return false;
    const int primero = puntos.Primero();
    // Points already in the list are overwritten and only the lacking ones are added: with two
    // present and n = 3, one is inserted.
    for (int i = 0; i < n; i++) {
        while (puntos.Num() <= primero + i) puntos.Inserta(new TPuntoUnion());
        puntos[primero + i].Lee_Binario(f, grados);
    }
    if (!f.Hay_Fallo()) return true;
    error = f.Error();
    return false;
}
