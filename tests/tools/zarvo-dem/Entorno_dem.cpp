/*
 * Sets up a run and turns command-line text and files into the terrain objects that the
 * subcommands work on. Prepara comes first, since it fixes the datum and installs the terrains the
 * later calls rely on. The readers return false and leave the reason in the error string where
 * they take one, while a warning from a successful read goes to stderr and keeps stdout for
 * results. Zones and line files are parsed here, and grid and landscape files are handed to their
 * own classes.
 */
#include "Entorno_dem.h"

#include "Entorno_ajustes.h"
#include "Entrada_lineas.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "terrain/Relieves.h"
#include "terrain/Tin.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace dem_runner {

bool Prepara(runner::Args& args, std::string& error)
{
    if (!runner::Prepara_Ajustes(args, error)) return false;
    // Set after the settings are ready, so that preparing them cannot replace the datum chosen
    // here.
    Ajustes_Coord().Pon_Datum(Lista_Datums().Busca_Datum("WGS 84"));
    Instala_Terrenos();
    return true;
}

bool Abre(const std::string& fichero, bool con_datos, Tdem& dem, std::string& error)
{
    DString e;
    if (!dem.Lee2(TStringNomFitx(fichero.c_str()), e, con_datos, false, nullptr)) {
        error = e.Std();
        return false;
    }
    // Text left in e after a successful read is a warning and does not make the call fail.
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    return true;
}

bool Lee_Lista(const std::string& texto, double* v, int n)
{
    std::stringstream s(texto);
    std::string parte;
    int i = 0;
    while (std::getline(s, parte, ',')) {
        // The count is tested before v[i++] is evaluated, so a piece too many never writes past
        // the array. With n = 4, "1,2,3" fails at the final comparison and "1,2,3,4,5" fails here
        // at the fifth piece. On failure v may be partly filled.
        if (i >= n || !runner::Lee_Numero(parte, v[i++])) return false;
    }
    return i == n;
}

bool Lee_Zona(const std::string& texto, TRectCoord& zona)
{
    double v[4];
    if (!Lee_Lista(texto, v, 4)) return false;
    zona.Anyadir_Punto(TPuntoCoord(float(v[0]), float(v[1])), 0, true);
    zona.Anyadir_Punto(TPuntoCoord(float(v[2]), float(v[3])), 0, true);
    return true;
}

// Works as a small state machine: a "line KIND" row opens a new line and makes it the current one,
// and rows of numbers add points to it. The first row that fits neither form stops the reading,
// and the lines read until then stay in the landscape.
bool Lee_Lineas(const std::string& fichero, Ttin& tin, std::string& error)
{
    const int fd = open(fichero.c_str(), O_RDONLY);
    if (fd < 0) {
        error = "cannot open " + fichero;
        return false;
    }
    runner::Entrada_Lineas entrada(fd);
    std::string_view linea;
    TPolilineaCoords* actual = nullptr;
    int numero = 0;
    bool ok = true;
    while (ok && entrada.Siguiente(linea)) {
        numero++;
        const std::string texto(linea.substr(0, linea.find('#')));
        std::istringstream palabras(texto);
        std::string primera;
        // Blank and comment-only rows are skipped after being counted, so the number in the error
        // text matches the file.
        if (!(palabras >> primera)) continue;
        double v[3];
        int tipo = 0;
        if (primera == "line" && palabras >> tipo && tipo >= 0 && tipo <= 2) {
            actual = new TPolilineaCoords(&tin);
            actual->tipo = int8_t(tipo);
            tin.lineas.Inserta(actual);
        } else if (actual && runner::Numeros_Linea(texto, v, 3) == 3) {
            actual->puntos.Anyadir(new TPuntoCoord(float(v[0]), float(v[1])));
            // The altitude is set by index, so the point has to be appended first.
            actual->Pon_Altitud(actual->puntos.Num() - 1, v[2]);
        } else {
            ok = false;
        }
    }
    close(fd);
    if (!ok) {
        error = fichero + " line " + std::to_string(numero) + ": expected \"line KIND\" or \"LON LAT ALT\"";
        return false;
    }
    // Done once at the end, when each line has all its points.
    for (int i = 0; i < tin.lineas.Num(); i++) tin.lineas.Elem(i).Calcula_Extremos();
    return true;
}

bool Es_3DR(const std::string& fichero)
{
    return TStringNomFitx(fichero.c_str()).Es_Extension("3DR");
}

bool Abre_3DR(const std::string& fichero, Ttin& tin, std::string& error)
{
    DString e;
    if (!tin.Lee_3DR(TStringNomFitx(fichero.c_str()), e)) {
        error = e.Std();
        return false;
    }
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    return true;
}

void Escribe_Info(Tdem& dem)
{
    // Has to run before the minimum and maximum are printed below.
    dem.Calcula_Max_Min();
    DString proyeccion;
    dem.proyeccion.Escribe_Texto(proyeccion);
    std::printf("size %d %d\nbytes %d\norder %s\n", dem.columnas, dem.filas, dem.bytes_muestra,
                dem.orden_bytes ? "I" : "M");
    // 17 significant digits carry a double through text without loss.
    std::printf("nodes %.17g %.17g %.17g %.17g\n", dem.nodo_sup_izq.x, dem.nodo_sup_izq.y, dem.nodo_inf_der.x,
                dem.nodo_inf_der.y);
    std::printf("spacing %.17g %.17g\nnodata %d\noffsets %d %d\n", dem.dx, dem.dy, dem.sin_datos, dem.offset_columna,
                dem.offset_fila);
    // Paging is asked first, so "memory" means data held without paging and "header" means
    // neither.
    std::printf("state %s\n", dem.Es_Paginado() ? "paged" : dem.Datos() ? "memory" : "header");
    std::printf("minmax %d %d\ncell %.9g\nproj %s\n", dem.minimo, dem.maximo, dem.tamano_celda, proyeccion.c_str());
}

} // namespace dem_runner
