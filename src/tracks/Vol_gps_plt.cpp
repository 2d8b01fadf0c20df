// OziExplorer track files (".PLT"): the six header lines and one point line per
// point, altitudes in feet, positions on the datum the second line names.

#include "tracks/Vol_gps.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "data/Avisos_lectura.h"
#include "data/Lineas_fichero.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int Texto_Datum_Desconocido = 56;
constexpr int Texto_Cancelado = 81;
constexpr const char* Error_Coordenadas = "Error reading coordinates";
// Written by Guarda_PLT. Version_PLT does not list it, so a file saved here reads back as version
// 0.
constexpr const char* Cabecera = "OziExplorer Track Point File Version 2.1";

int Version_PLT(const DString& linea)
{
    if (linea == "OziExplorer Track Point File Version 2.0") return 20;
    if (linea == "OziExplorer Track Point File Version 1.0") return 10;
    return 0;
}

} // namespace

// A failure part way leaves fichero and the points read so far in place; the caller gets false and
// the text in error.
bool TVolGPS::Abre_PLT(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    fichero = nombre;
    Pon_Flag(Flag_Nuevo, true);
    Hay_Zona_Horaria = 0;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    DString linea;
    f.Lee_Linea(linea);
    const int version = Version_PLT(linea);
    f.Lee_Linea(linea);
    const int datum = Lista_Datums().Busca_Datum(linea.c_str());
    if (datum < 0) {
        error = IdiomaGPS.Texto(Texto_Datum_Desconocido);
        if (error.Ultimo_Caracter() != ' ') error << ' ';
        error << linea;
        return false;
    }
    // Three reads to keep one line: the third and fourth are passed over, the fifth holds the
    // track's properties.
    f.Lee_Linea(linea);
    f.Lee_Linea(linea);
    f.Lee_Linea(linea);
    Vector<DString> p(10, 10);
    linea.Separa(",", p, -1, false);
    auto entero = [&](int i) { return int32_t(p.Elem(i).A_Entero()); };
    // Each field is taken only if the line reaches it, so a short line leaves the other members as
    // they were. From 0,2,255,Ridge,0,0,2,9 come width 2, colour 255, comment Ridge, type 0, fill
    // style 2 and fill colour 9.
    if (p.Num() > 1 && entero(1) >= 0) Ancho_Linea = entero(1);
    if (p.Num() > 2) Color = uint32_t(entero(2));
    if (p.Num() > 3) Comentario = p.Elem(3);
    if (p.Num() > 5) Tipo_Track_Ozi = entero(5);
    if (p.Num() > 6) Estilo_Relleno_Ozi = entero(6);
    if (p.Num() > 7) Color_Relleno_Ozi = entero(7);
    f.Lee_Linea(linea);
    // The count of the sixth line feeds the progress display alone; reading goes on to the first
    // empty line or one that starts with byte 0xFF.
    if (monitor) monitor->Pon_Total(int(std::max<long>(0, linea.A_Entero())));
    TAvisosLectura avisos;
    for (int numero = f.Lee_Linea(linea) + 1;
         !linea.Es_Vacia() && static_cast<unsigned char>(linea.Caracter(0)) != 0xFF;
         numero = f.Lee_Linea(linea) + 1) {
        TPuntVol& punto = Puntos.Nuevo();
        punto.Pon_Padre(this);
        bool fuera = false;
        // fuera tells a position out of range, which costs that point and a warning, from an
        // unreadable line, which ends the read. The point was added before parsing, so both cases
        // remove it first.
        if (!punto.Lee_Linea_PLT(linea.c_str(), true, datum, version, &fuera)) {
            Puntos.Borra(Puntos.Num() - 1);
            if (fuera) {
                avisos.Anyade(numero, Motivo_Aviso::Posicion);
                continue;
            }
            error = Error_Coordenadas;
            return false;
        }
        if (monitor) {
            monitor->Avanza(1);
            if (monitor->Cancelado()) {
                error = IdiomaGPS.Texto(Texto_Cancelado);
                return false;
            }
        }
    }
    return avisos.Termina(Puntos.Num() > 0, error);
}

bool TVolGPS::Guarda_PLT(DString& error)
{
    if (!fichero.Es_Extension("PLT")) fichero.Cambia_Extension("PLT");
    // The cleaning is done on a copy, so Comentario keeps its text. A line break here would shift
    // the header lines that follow.
    DString comentario(Comentario);
    // The comment is one value of a comma-separated line.
    for (char c : {'\r', '\n', ','}) comentario.Reemplaza_Caracter(c, ' ');
    return Graba_Fichero_Seguro(fichero, error, [&](TFicheroULX& f) {
        f.Pon_Separador(0);
        DString l;
        f << Cabecera << "\r\n" << Lista_Datums().Nombre_Actual() << "\r\n"
          << "Altitude is in Feet\r\nReserved 3\r\n";
        l.Formatea("0,%d,%u,%s,1,0,0,%d,0,0,%d\r\n%d\r\n", int(Ancho_Linea), unsigned(Color), comentario.c_str(),
                   int(Color_Relleno_Ozi), int(Color_Relleno_Ozi), Puntos.Num());
        f << l;
        // Stops at the first write error, and the false returned tells Graba_Fichero_Seguro that
        // the file is not complete.
        for (int i = 0; i < Puntos.Num() && !f.Hay_Fallo(); i++) {
            if (!Puntos.Existe(i)) continue;
            Puntos.Elem(i).Escribe_Linea_PLT(l);
            f << l;
        }
        return !f.Hay_Fallo();
    });
}
