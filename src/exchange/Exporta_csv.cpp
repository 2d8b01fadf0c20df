/*
 * Writes an element's chosen fields as tab-separated rows. Exporta_CSV takes the points of a track
 * or the children of any other element, has Fila_Punto or Fila_Hijo build each row as a string,
 * and writes it with its line end. Both row builders send positions through Escribe_Posicion and
 * other values through Texto_Celda_CSV.
 */
#include "exchange/Exporta_csv.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Matrix3.h"
#include "base/Vectores_dg.h"
#include "coords/Proyeccion.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Elemento_gps.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int Linea_Error_Crear = 51;
constexpr int Unidad_Posicion = 18;
constexpr int Campo_Posicion_Punto = 24;

void Escribe_Posicion(std::string& fila, const TPuntoCoord& posicion)
{
    // Works on a copy because Cambia_Datum converts in place, and the element's own position must
    // not move.
    TPuntoCoord c = posicion;
    c.Cambia_Datum(-1, DatumExport);
    vector2D p(0, 0);
    ProyeccionExport.Coord_a_XY(c, p, DatumExport);
    char b[96];
    std::snprintf(b, sizeof b, "%.7f\t%.7f\t", p.x, p.y);
    fila += b;
}

std::string Fila_Hijo(TElementoGPS& hijo, const TCampos& campos)
{
    std::string fila;
    for (int i = 0; i < campos.Num(); i++) {
        const int id = campos[i].id;
        TPuntoCoord* posicion = hijo.Retorna_Coord(0);
        if (Retorna_Tipo_Unidad_Campo(id) == Unidad_Posicion && posicion) {
            // The position text already ends in a tab, so the one below is skipped. A child
            // without a position falls through to the plain field text.
            Escribe_Posicion(fila, *posicion);
            continue;
        }
        TValCampo v;
        hijo.Retorna_Val_Campo_Global(id, v, false, false);
        fila += Texto_Celda_CSV(v.texto.c_str()).Std();
        fila += '\t';
    }
    return fila;
}

// A position in a track row is followed by the tab of every field, so it leaves an
// empty column after it.
std::string Fila_Punto(TVolGPS& vol, int indice, const TCampos& campos)
{
    std::string fila;
    for (int i = 0; i < campos.Num(); i++) {
        const int id = campos[i].id;
        if (id == Campo_Posicion_Punto) {
            Escribe_Posicion(fila, vol.Puntos.Elem(indice).Posicion);
        } else {
            TValCampo v;
            vol.Retorna_Val_Campo_Punto(id, indice, v, false, false);
            fila += Texto_Celda_CSV(v.texto.c_str()).Std();
        }
        fila += '\t';
    }
    return fila;
}

} // namespace

DString Texto_Celda_CSV(const char* texto)
{
    // Each character is replaced one for one, so "a,b" becomes "a b" and the length stays.
    std::string s(texto);
    for (char& c : s)
        if (c == ',' || c == '\t' || c == '\r' || c == '\n') c = ' ';
    return DString(s.c_str());
}

bool Exporta_CSV(const char* fichero, TElementoGPS& elemento, const TCampos& campos, DString& error)
{
    // Binary mode keeps the C library from turning the LF of CR LF into another CR LF on Windows.
    // The pointer closes the file on every return.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(fichero, "wb"), std::fclose);
    if (!f) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_Error_Crear), {fichero});
        return false;
    }
    auto escribe = [&](const std::string& fila) { std::fprintf(f.get(), "%s\r\n", fila.c_str()); };
    if (auto* vol = dynamic_cast<TVolGPS*>(&elemento)) {
        for (int i = 0; i < vol->Puntos.Num(); i++)
            if (vol->Puntos.Existe(i)) escribe(Fila_Punto(*vol, i, campos));
    } else {
        VectorP<TElementoGPS> hijos(20, 20, false);
        elemento.Retorna_Hijos(hijos);
        for (int i = hijos.Primero(); i < hijos.Num(); i++)
            if (hijos.Existe(i)) escribe(Fila_Hijo(hijos[i], campos));
    }
    // Rows may still sit in the buffer, so a full disk can show only at this flush.
    if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
        error = Formatea_Seguro(IdiomaGPS.Texto(Linea_Error_Crear), {fichero});
        return false;
    }
    return true;
}
