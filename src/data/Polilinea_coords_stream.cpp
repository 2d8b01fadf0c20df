// The binary record of a coordinate polyline inside the files that hold polylines,
// whose layout follows the container's version, and the standalone element stream.

#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"
#include "data/Polilinea_coords.h"
#include "drawing/Cache_bmp.h"

#include <algorithm>

namespace {

// The version GravaStream writes. Being below 23, it selects the older layout in Graba, so a
// standalone stream has no flags byte and carries neither categoria, the font nor the part sizes.
constexpr int Version_Stream = 22;
constexpr uint8_t Con_Atributos = 1, Con_Fuente = 2, Con_Partes = 4;
// Bytes of one point record: three doubles, or the UTM form (three doubles, zone
// and band bytes).
constexpr int64_t Bytes_Punto_Grados = 24, Bytes_Punto_UTM = 24 + 2;

// Bounds every count read from the file before memory is reserved for it. With 100 bytes left,
// Lee_Puntos accepts at most 4 points in degrees (100 / 24) or 3 in UTM form (100 / 26).
int64_t Bytes_Restantes(TFicheroULX& f)
{
    return f.Longitud64() - f.Retorna_Posicion();
}

// A width or style stored in one byte: 0..255, so that 200 stays 200.
uint8_t Byte_Acotado(int32_t v)
{
    return static_cast<uint8_t>(std::clamp<int32_t>(v, 0, 255));
}

bool Es_Gpx(const char* formato)
{
    return formato && Compara_Sin_Mayusculas(formato, "GPX") == 0;
}

} // namespace

// The layout depends only on v and the flags byte, with no field tags, so Lee has to take the same
// fields in the same order and widths. A change here needs its twin there.
void TPolilineaCoords::Graba(TFicheroULX& f, bool grados, int v) const
{
    const TAttrLines defecto;
    const TAttrLines& a = atributos ? *atributos : defecto;
    // The older layout has no way to say that attributes are absent, so a polyline without them
    // writes the defaults. Scale, opacity and level go out as doubles and the fill style as 32
    // bits.
    if (v < 23) {
        f << a.color_linea << a.color_relleno << int32_t(a.estilo_relleno);
        if (v >= 11) f << a.ancho_pixels << id_capa << double(a.escala_max) << nombre;
        if (v >= 15) f << double(a.opacidad) << sentido_unico;
        if (v >= 16) f << double(a.nivel) << a.altura;
        if (v >= 18) f << a.estilo_linea;
    } else {
        // Only explicit part sizes are stored; for any others Lee relies on its closing call to
        // Calcula_Partes.
        const bool con_partes = v >= 26 && partes && partes->explicita;
        const uint8_t flags =
            (atributos ? Con_Atributos : 0) | (fuente ? Con_Fuente : 0) | (con_partes ? Con_Partes : 0);
        f << flags << id_capa << nombre << sentido_unico << categoria;
        if (atributos)
            f << a.color_linea << a.color_relleno << a.estilo_relleno << Byte_Acotado(a.ancho_pixels)
              << a.escala_max << a.opacidad << a.nivel << a.altura << int8_t(a.estilo_linea);
        if (fuente) f << fuente->altura << fuente->angulo;
        if (con_partes) {
            f << int32_t(partes->Num());
            for (int32_t t : partes->tamanos) f << t;
        }
    }
    // Version 20 has one extra double here, which Lee reads and discards to stay aligned.
    if (v == 20) f << 0.0;
    if (v >= 21) f << tipo_dato_aux;
    if (v >= 22) {
        // The icon is stored by its name in the bitmap cache, since the handle means nothing
        // outside this run. An unnamed or missing icon writes a 0 byte and no string.
        const DString icono =
            atributos && atributos->icono ? CacheBMP().Nombre_Imagen(atributos->icono) : DString();
        f << uint8_t(icono.Es_Vacia() ? 0 : 1);
        if (!icono.Es_Vacia()) f << icono;
    }
    Graba_Puntos(f, grados);
}

bool TPolilineaCoords::Lee(TFicheroULX& f, bool grados, int v)
{
    if (v < 23) {
        Crea_Atributos();
        TAttrLines& a = *atributos;
        int32_t relleno = 0;
        f >> a.color_linea >> a.color_relleno >> relleno;
        a.estilo_relleno = static_cast<int8_t>(relleno);
        if (v >= 11) {
            double escala = 0;
            f >> a.ancho_pixels >> id_capa >> escala >> nombre;
            a.escala_max = Float_Acotado(escala);
        }
        if (v >= 15) {
            double opacidad = 0;
            f >> opacidad >> sentido_unico;
            a.opacidad = Float_Acotado(opacidad);
        }
        if (v >= 16) {
            double nivel = 0;
            f >> nivel >> a.altura;
            a.nivel = Float_Acotado(nivel);
        }
        if (v >= 18) f >> a.estilo_linea;
    } else {
        // The flags tell which groups follow, so the old ones are dropped first: a group absent
        // from the record must end as null, not as what the polyline held before.
        atributos.reset();
        fuente.reset();
        partes.reset();
        uint8_t flags = 0;
        f >> flags >> id_capa >> nombre >> sentido_unico >> categoria;
        if (flags & Con_Atributos) {
            atributos = std::make_unique<TAttrLines>();
            TAttrLines& a = *atributos;
            // Width and line style take one byte each in this layout. Reading them through
            // one-byte locals keeps the stream aligned, whatever the width of the fields they end
            // in.
            uint8_t ancho = 0;
            int8_t estilo = 0;
            f >> a.color_linea >> a.color_relleno >> a.estilo_relleno >> ancho >> a.escala_max >>
                a.opacidad >> a.nivel >> a.altura >> estilo;
            a.ancho_pixels = ancho;
            a.estilo_linea = estilo;
        }
        if (flags & Con_Fuente) {
            fuente = std::make_unique<TAttrFont>();
            f >> fuente->altura >> fuente->angulo;
        }
        if ((flags & Con_Partes) && v >= 26) {
            int32_t n = 0;
            f >> n;
            // Each size takes 4 bytes, so with 10 bytes left a count of 3 is refused before the
            // resize can ask for memory.
            if (f.Hay_Fallo() || n < 0 || n > Bytes_Restantes(f) / 4) return false;
            partes = std::make_unique<TPolyCounts>();
            partes->explicita = 1;
            partes->tamanos.resize(n);
            for (int32_t& t : partes->tamanos) {
                f >> t;
                if (t < 0) return false;
            }
        }
    }
    if (v == 20) {
        double reservado = 0;
        f >> reservado;
    }
    if (v >= 21) f >> tipo_dato_aux;
    if (v >= 22) {
        uint8_t con_icono = 0;
        f >> con_icono;
        if (con_icono == 1) {
            DString icono;
            f >> icono;
            // An icon without attributes to hold it is read over and dropped.
            if (atributos) atributos->icono = CacheBMP().Busca_Simbolo(icono.c_str());
        }
    }
    if (f.Hay_Fallo() || !Lee_Puntos(f, grados)) return false;
    // Part sizes must cover the points exactly: parts of 5 and 3 need 8 points. This can only be
    // tested once Lee_Puntos has filled the list.
    if (partes && partes->Suma() != puntos.Num()) return false;
    Calcula_Partes();
    return true;
}

void TPolilineaCoords::Graba_Puntos(TFicheroULX& f, bool grados) const
{
    f << tipo << int32_t(puntos.Num());
    for (int i = 0; i < puntos.Num(); i++) puntos.Elem(i).Graba(f, grados);
}

bool TPolilineaCoords::Lee_Puntos(TFicheroULX& f, bool grados)
{
    int32_t n = 0;
    f >> tipo >> n;
    const int64_t bytes = grados ? Bytes_Punto_Grados : Bytes_Punto_UTM;
    if (f.Hay_Fallo() || n < 0 || n > Bytes_Restantes(f) / bytes) return false;
    // The old points go only after the count has passed its test. Altitudes and projected points
    // run parallel to them and would be stale, so they go too. If a point then fails to read, the
    // list stays partly filled and the false answer must be heeded.
    puntos.Vacia();
    altitudes.clear();
    Borra_Proyectados();
    puntos.Reserva(n, true);
    for (int i = 0; i < n; i++)
        if (!puntos.Nuevo().Lee(f, grados)) return false;
    // Extent and length are not in the record, so they are worked out from the points just read.
    Calcula_Extremos();
    Calcula_Longitud();
    return true;
}

bool TPolilineaCoords::GravaStream(TFicheroULX& f, const char* formato, DString&, TMonitorProc*, int)
{
    if (Es_Gpx(formato)) return false;
    // Writes the version and makes it the stream's.
    f.Pon_Version(Version_Stream);
    Graba(f, true, Version_Stream);
    return !f.Hay_Fallo();
}

bool TPolilineaCoords::LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc*)
{
    // GPX is refused before the first byte is written; LeeStream does the same before reading.
    if (Es_Gpx(formato)) return false;
    int32_t v = 0;
    f >> v;
    if (v != 18 && v != 22) {
        error = "Error in version in TPolilineaCoords::LeeStream";
        return false;
    }
    return Lee(f, true, v);
}
