// German text maps (".dbx") read into a zone: the "[DEF]" header with the map's
// limits, places that become labels, and lines and areas given as a start point
// and the differences to each next point.

#include "maps/vector/Zonas_mapa.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"
#include "data/Avisos_lectura.h"
#include "maps/vector/Zonas_mapa_texto.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Turns a German text map into the labels and polylines of a zone. Lee_DBX opens the file and
// picks a reader by the heading held in the line buffer; the reader takes records up to the next
// heading and leaves it in that buffer for the main loop. One TLecturaDBX goes through the readers
// and gathers the line number, the warnings and whether anything was stored. Positions pass
// through Lee_Punto_DBX or Lee_Delta_DBX, and record codes become layer ids in the two Capa
// functions. Once the sections are done, the layers are added and Termina_Lectura_Texto finishes
// the zone.
enum class TSeccionDBX { Ninguna, Def, Punkte, Orte, Linien, Flaechen };

// The match is exact, quotes and case included; any other line gives Ninguna, which the main loop
// steps over.
TSeccionDBX Seccion(std::string_view linea)
{
    if (linea == "\"[DEF]\"") return TSeccionDBX::Def;
    if (linea == "\"[Punkte]\"") return TSeccionDBX::Punkte;
    if (linea == "\"[Orte]\"") return TSeccionDBX::Orte;
    if (linea == "\"[Linien]\"") return TSeccionDBX::Linien;
    if (linea == "\"[Flaechen]\"") return TSeccionDBX::Flaechen;
    return TSeccionDBX::Ninguna;
}

// What a read keeps over the sections: the line number, what was refused, and
// whether anything was read.
struct TLecturaDBX {
    // The line a warning is filed under; Siguiente_Registro leaves it as it was when the file
    // ends.
    int linea = 0;
    TAvisosLectura avisos;
    // Set when a label or a polyline is stored. A discarded [Punkte] record does not set it.
    bool leido = false;
};

// The next record of the section into `linea`; false at the end of the file or at
// the line that begins the next section, which `linea` then holds.
bool Siguiente_Registro(TFicheroULX& f, DString& linea, TLecturaDBX& l)
{
    const int n = Lee_Linea_Mapa_Texto(f, linea);
    if (n > 0) l.linea = n;
    // A heading has its quote at 0 and the bracket at 1, as in "[Orte]" with its quotes. A
    // bracketed heading that Seccion does not know ends the section too, and the main loop then
    // skips its records.
    return n > 0 && !(linea.Longitud() > 1 && linea.c_str()[1] == '[');
}

// A field that does not begin with a number gives NAN rather than 0, so it cannot pass for a point
// on the equator or the zero meridian.
double Coordenada(std::string_view campo)
{
    double v = 0;
    return Lee_Numero_Inicio(campo, v) ? v / Divisor_DBX : NAN;
}

// Comparisons with NAN are false, so an unreadable coordinate is refused here without a flag of
// its own. The bounds 90 and 180 themselves are accepted.
bool Es_Posicion(const TPuntoGrados& p)
{
    return std::fabs(p.y) <= 90 && std::fabs(p.x) <= 180;
}

// x is the longitude and y the latitude, and TPuntoCoord takes the longitude first.
TPuntoCoord Coord(const TPuntoGrados& p)
{
    return TPuntoCoord(float(p.x), float(p.y));
}

// A corner of the header's limits, from the file's datum to the working datum.
TPuntoCoord Esquina(double lon, double lat)
{
    TPuntoCoord c(static_cast<float>(lon), static_cast<float>(lat));
    c.Cambia_Datum(0, Lista_Datums().Indice_Actual());
    return c;
}

DString Sin_Comillas(std::string_view campo)
{
    // A string_view need not end in a null, so the text goes through a std::string before c_str()
    // is used.
    DString t(std::string(campo).c_str());
    t.Quita_Comillas();
    return t;
}

// Ties a key, with quotes and spacing as they stand in the file, to the variable it fills. The
// space in "Max Ost =" is part of the match.
struct TLimiteDBX {
    const char* clave;
    double* valor;
};

// Gathers the limits first, in whatever order they come, and sets up the zone after the last
// record. A limit that does not appear stays 0; one that is out of range ends the whole read with
// an error naming its key.
bool Lee_Seccion_DEF(TFicheroULX& f, DString& linea, DString& error, TZonaMapa& zona, TLecturaDBX& lectura)
{
    double norte = 0, sur = 0, este = 0, oeste = 0;
    const TLimiteDBX limites[] = {
        {"\"Max Nord=\"", &norte}, {"\"Max Sued=\"", &sur}, {"\"Max Ost =\"", &este}, {"\"Max West=\"", &oeste}};
    while (Siguiente_Registro(f, linea, lectura)) {
        const auto campos = Corta(linea.Vista(), ',');
        // Other header lines pass without a warning, as do two-field lines with a key not in the
        // table.
        if (campos.size() != 2) continue;
        // The limits are degrees on the globe; one that is not places no map.
        for (const TLimiteDBX& l : limites)
            if (Recorta(campos[0]) == l.clave &&
                !Lee_Valor_En_Rango(campos[1], l.valor == &norte || l.valor == &sur ? -90 : -180,
                                    l.valor == &norte || l.valor == &sur ? 90 : 180, *l.valor)) {
                DString campo(std::string(Recorta(campos[0])).c_str());
                campo.Quita_Comillas();
                error = Error_Campo(campo.c_str());
                return false;
            }
    }
    // Points of the later sections are stored as the file gives them; Termina_Lectura_Texto
    // changes them if the working datum is not this one.
    zona.datum = 0;
    // a is the north-east corner and b the south-west one; the rectangle takes the south-west
    // corner first.
    const TPuntoCoord a = Esquina(este, norte), b = Esquina(oeste, sur);
    zona.extension = TRectCoord(b, a);
    // Emptied first, so that a second [DEF] replaces the box instead of widening it.
    zona.polilineas.extremos.Vacia();
    zona.polilineas.extremos.Anyadir_Punto(a);
    zona.polilineas.extremos.Anyadir_Punto(b);
    zona.memoria = 0;
    zona.escala_inversa = 0.1;
    zona.contorno.Vacia();
    // The outline runs clockwise from the north-west corner, and the first corner is not repeated
    // at the end.
    for (const TPuntoCoord& c : {Esquina(oeste, norte), Esquina(este, norte), Esquina(este, sur), Esquina(oeste, sur)})
        zona.contorno.puntos.Nuevo() = c;
    zona.contorno.Calcula_Extremos();
    zona.polilineas.proyeccion.Set_Tipo(2);
    return true;
}

// With descarta the records are still checked, so damaged ones are reported, but no label is made.
bool Lee_Seccion_Puntos(TFicheroULX& f, DString& linea, TZonaMapa& zona, bool descarta, TLecturaDBX& l)
{
    while (Siguiente_Registro(f, linea, l)) {
        const auto campos = Corta(linea.Vista(), ',');
        // Seven fields are needed because the altitude is taken from campos[3] and the text from
        // campos[6].
        if (campos.size() < 7) {
            l.avisos.Anyade(l.linea, Motivo_Aviso::Danyado);
            continue;
        }
        TPuntoGrados p;
        if (!Lee_Punto_DBX(campos[1], campos[2], &campos[3], p)) {
            l.avisos.Anyade(l.linea, Motivo_Aviso::Posicion);
            continue;
        }
        if (descarta) continue;
        TLabelCoord etiqueta;
        etiqueta.posicion = Coord(p);
        etiqueta.texto = Sin_Comillas(campos[6]);
        zona.polilineas.Anyade_Etiqueta(etiqueta);
        l.leido = true;
    }
    return true;
}

// Works as a small state machine: an L or F record opens a polyline, the D records after it add
// points, and the polyline is stored when the next start record or the end of the section closes
// it.
bool Lee_Seccion_Lineas(TFicheroULX& f, DString& linea, TZonaMapa& zona, TLecturaDBX& l)
{
    std::unique_ptr<TPolilineaCoords> actual;
    // Kept apart from l.linea, which has moved on to a later record by the time the polyline is
    // closed.
    int linea_actual = 0;
    // The absolute position reached so far; each accepted D record moves it on.
    TPuntoGrados posicion(0, 0);
    // A line of one point is no line: it is refused by the line of its first record.
    auto cierra = [&] {
        if (!actual) return;
        if (actual->puntos.Num() < 2) {
            l.avisos.Anyade(linea_actual, Motivo_Aviso::Danyado);
            actual.reset();
            return;
        }
        // Ownership passes to the zone and actual becomes null, so a second call to cierra does
        // nothing.
        zona.polilineas.Anyade_Polilinea(actual.release());
        l.leido = true;
    };
    while (Siguiente_Registro(f, linea, l)) {
        const auto campos = Corta(linea.Vista(), ',');
        const std::string_view clave = campos.empty() ? std::string_view() : Recorta(campos[0]);
        // The key is quoted, so its letter is at index 1. A shorter key gives 0, which matches no
        // record type.
        const char tipo = clave.size() > 1 ? clave[1] : 0;
        if (campos.size() < 3 || ((tipo == 'L' || tipo == 'F') && campos.size() < 4)) {
            // A cut start record leaves its points to none: they are dropped with it.
            if (tipo == 'L' || tipo == 'F') cierra();
            l.avisos.Anyade(l.linea, Motivo_Aviso::Danyado);
            continue;
        }
        if (tipo == 'L' || tipo == 'F') {
            // Closed before the new start is checked: if that start is refused, its D records find
            // no open polyline and are reported, instead of being joined to the line before.
            cierra();
            if (!Lee_Punto_DBX(campos[1], campos[2], nullptr, posicion)) {
                l.avisos.Anyade(l.linea, Motivo_Aviso::Posicion);
                continue;
            }
            linea_actual = l.linea;
            actual = std::make_unique<TPolilineaCoords>(&zona);
            actual->puntos.Nuevo() = Coord(posicion);
            // Text that is not a number gives 0, a code for which neither Capa function sets a
            // layer.
            const int codigo = std::atoi(std::string(Recorta(campos[3])).c_str());
            actual->tipo = tipo == 'L' ? Polilinea_Linea : Polilinea_Poligono;
            if (tipo == 'L')
                Capa_Linea_DBX(*actual, codigo);
            else
                Capa_Area_DBX(*actual, codigo);
            if (campos.size() >= 7) actual->nombre = Sin_Comillas(campos[6]);
        } else if (tipo == 'D' && actual) {
            // A refused difference leaves posicion as it was, so the next one is counted from the
            // last accepted point.
            if (Lee_Delta_DBX(campos[1], campos[2], posicion))
                actual->puntos.Nuevo() = Coord(posicion);
            else
                l.avisos.Anyade(l.linea, Motivo_Aviso::Posicion);
        } else if (tipo == 'D') {
            l.avisos.Anyade(l.linea, Motivo_Aviso::Danyado);
        }
    }
    // The last polyline has no start record after it to close it.
    cierra();
    return true;
}

} // namespace

// punto is written only when the position is valid. An altitude that cannot be read does not
// refuse the point, and line starts pass nullptr because they take none.
bool Lee_Punto_DBX(std::string_view latitud, std::string_view longitud, const std::string_view* altitud,
                   TPuntoGrados& punto)
{
    TPuntoGrados p(Coordenada(longitud), Coordenada(latitud));
    if (altitud) Lee_Numero_Inicio(*altitud, p.altitud);
    if (!Es_Posicion(p)) return false;
    punto = p;
    return true;
}

// The differences use the same divisor as positions: from longitude 10, a difference of half
// Divisor_DBX gives 10.5. On failure punto is unchanged; on success its altitude is kept.
bool Lee_Delta_DBX(std::string_view latitud, std::string_view longitud, TPuntoGrados& punto)
{
    const TPuntoGrados p(punto.x + Coordenada(longitud), punto.y + Coordenada(latitud));
    if (!Es_Posicion(p)) return false;
    punto.x = p.x;
    punto.y = p.y;
    return true;
}

// Only the low six bits choose the layer, so code 66 counts as 2 and gives 3002. A code that is
// not listed leaves id_capa as it was.
void Capa_Linea_DBX(TPolilineaCoords& p, int codigo)
{
    switch (codigo & 0x3F) {
    case 1:
    case 2: p.id_capa = 3002; break;
    case 3: p.id_capa = 3010; break;
    case 4: p.id_capa = 3020; break;
    case 5: p.id_capa = 3030; break;
    case 6: p.id_capa = 3040; break;
    case 7: p.id_capa = 7000; break;
    case 8:
    case 9:
    case 11: p.id_capa = 3090; break;
    case 10: p.id_capa = 3050; break;
    case 12: p.id_capa = 3070; break;
    case 20: p.id_capa = 4000; break;
    case 21:
    case 22:
    case 39: p.id_capa = 6000; break;
    case 24:
    case 31: p.id_capa = 8001; break;
    case 28:
    case 29:
    case 30: p.id_capa = 16000; break;
    case 32:
    case 33:
    case 34: p.id_capa = 5000; break;
    default: break;
    }
}

// Here the low seven bits count: code 130 becomes 2 and gives 101. Codes in the gaps, such as 27,
// leave id_capa as it was.
void Capa_Area_DBX(TPolilineaCoords& p, int codigo)
{
    const int c = codigo & 0x7F;
    if (c >= 1 && c <= 3) p.id_capa = 101;
    else if (c >= 4 && c <= 13) p.id_capa = 6000;
    else if (c == 14) p.id_capa = 13000;
    else if ((c >= 20 && c <= 26) || (c >= 30 && c <= 32)) p.id_capa = 11000;
    else if (c == 40) p.id_capa = 12000;
    else if (c >= 60 && c <= 73) p.id_capa = 8001;
    else if (c == 75) p.id_capa = 15000;
}

// The zone is emptied before the file is opened, so a failed open leaves none of its former
// contents.
bool TZonaMapa::Lee_DBX(const DString& nombre, DString& error, bool solo_cabecera, TMonitorProc* monitor)
{
    Vacia();
    fichero = nombre.c_str();
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    DString linea;
    TLecturaDBX lectura;
    bool con_def = false;
    lectura.linea = Lee_Linea_Mapa_Texto(f, linea);
    // A section reader comes back with the next heading already in linea, so the loop goes round
    // without reading; another read there would lose that heading.
    while (!linea.Es_Vacia()) {
        const TSeccionDBX s = Seccion(linea.Vista());
        if (s == TSeccionDBX::Ninguna) {
            lectura.linea = Lee_Linea_Mapa_Texto(f, linea);
            continue;
        }
        if (s == TSeccionDBX::Def) {
            if (!Lee_Seccion_DEF(f, linea, error, *this, lectura)) return false;
            con_def = true;
            if (solo_cabecera) return true;
            continue;
        }
        // A header-only read needs [DEF] before any other known section, while a full read takes
        // it in any place.
        if (solo_cabecera) {
            error = DString("German text map without its [DEF] section first: ") + nombre;
            return false;
        }
        // Both sections share one reader, because the letter of each record, not the section,
        // tells a line from an area.
        if (s == TSeccionDBX::Linien || s == TSeccionDBX::Flaechen)
            Lee_Seccion_Lineas(f, linea, *this, lectura);
        else
            Lee_Seccion_Puntos(f, linea, *this, s == TSeccionDBX::Punkte, lectura);
    }
    // A map without its header or anything to show is damaged or of another kind.
    if (!con_def || (!lectura.leido && !lectura.avisos.Hay())) {
        error = Error_Fichero_Danyado(nombre.c_str());
        return false;
    }
    // A file whose records were all refused gets this far on its warnings, and its result is
    // settled here.
    if (!lectura.avisos.Termina(lectura.leido, error)) return false;
    const uint32_t negro = Color_RGB(0, 0, 0), gris = Color_RGB(64, 64, 64), azul = Color_RGB(0, 0, 255),
                   rojo = Color_RGB(255, 0, 0);
    // The ids are ones that Capa_Linea_DBX and Capa_Area_DBX write to id_capa.
    Anyade_Capas_Fijas(polilineas.capas,
                       {{15000, Color_RGB(255, 255, 230), 0},
                        {101, Color_RGB(230, 230, 230), 1000},
                        {6000, Color_RGB(255, 255, 255), 0},
                        {13000, Color_RGB(128, 128, 128), 0},
                        {11000, Color_RGB(156, 243, 189), 0},
                        {12000, Color_RGB(106, 181, 255), 0},
                        {8001, azul, 0},
                        {3002, azul, 0},
                        {3010, rojo, 1000},
                        {3020, negro, 500},
                        {3030, negro, 200},
                        {3040, gris, 100},
                        {3050, gris, 100},
                        {3090, gris, 100},
                        {3070, negro, 100},
                        {4000, negro, 2000},
                        {5000, Color_RGB(128, 64, 0), 100},
                        {16000, rojo, 0}},
                       1.0f);
    Termina_Lectura_Texto(monitor);
    return true;
}
