/*
 * Holds the projection objects and finds them by type number or by name. Rellena adds the built-in
 * classes, then one object for each definition file that can be read, and the earth-centred
 * projection last. Searches walk the list in that order and return the first match, or null, which
 * is also their answer before Rellena has run.
 */
#include "coords/Lista_proyecciones.h"

#include "base/Config_base.h"
#include "base/Ficheros_sistema.h"
#include "base/Nom_fitx.h"
#include "base/Registra.h"
#include "coords/Proy_albers.h"
#include "coords/Proy_ecef.h"
#include "coords/Proy_lambert.h"
#include "coords/Proy_latlon.h"
#include "coords/Proy_polyconic.h"
#include "coords/Proy_suiza.h"
#include "coords/Proy_tm.h"
#include "coords/Proy_tm_file.h"
#include "coords/Proy_utm.h"

#include <memory>

TListaProyecciones ListaProyecciones;

namespace {

DString Plegado(const char* t)
{
    DString d(t);
    d.Quita_Acentos();
    d.Mayusculas(true);
    return d;
}

} // namespace

void TListaProyecciones::Rellena()
{
    Rellena(Retorna_Directorio_Exe().Std());
}

// Adds without clearing, so filling again needs Vacia first, or the projections would be listed
// twice.
void TListaProyecciones::Rellena(const std::string& carpeta_programa)
{
    TProyeccionVirtual* fijas[] = {new TProyeccionDefault,
                                   new TProyeccionUTM(0, true),
                                   new TProyeccionLatLon,
                                   new TProyeccionMercator,
                                   new TProyeccionTransversalMercator,
                                   new TProyeccionLambert_2SP,
                                   new TProyeccionLambert_1SP,
                                   new TProyeccion_TM_BNG,
                                   new TProyeccion_TM_Irish,
                                   new TProyeccionLambert_I,
                                   new TProyeccionLambert_II,
                                   new TProyeccionLambert_III,
                                   new TProyeccionLambert_IV,
                                   new TProyeccionLambert_II_etendu,
                                   new TProyeccionSuiza,
                                   new TProyeccionSuecia,
                                   new TProyeccionLambert_Alps,
                                   new TProyeccionHolanda,
                                   new TProyeccionPolyconic,
                                   new TProyeccionAlbers};
    for (TProyeccionVirtual* p : fijas) lista_.Inserta(p);
    // A file that fails to load uses up no number: of three files with the second unreadable, the
    // others get 100 and 101. The type of a definition therefore depends on which files load
    // before it.
    int tipo = 100;
    TIteradorFitx ficheros((carpeta_programa + "/projections/ZarvoTMProy_*.dat").c_str());
    while (ficheros.Siguiente()) {
        if (ficheros.Es_Directorio()) continue;
        const std::string f = ficheros.Ruta().Std();
        auto p = std::make_unique<TProyeccion_TM_File>(f, tipo);
        if (p->Lee()) {
            lista_.Inserta(p.release());
            tipo++;
        } else {
            DString linea("Error reading TM proy:  ");
            linea << f.c_str() << "\r\n";
            RegistroGPS().Escribe(linea, false);
        }
    }
    // Its position shifts with the number of definition files, so it is found by type 23 rather
    // than by index.
    lista_.Inserta(new TProyeccionECEF(23));
}

TProyeccionVirtual* TListaProyecciones::Busca_Tipo(int tipo) const
{
    for (int i = 0; i < Num(); i++)
        if (lista_.Existe(i) && lista_.Elem(i).tipo == tipo) return &lista_.Elem(i);
    return nullptr;
}

// Null when the setting holds a type that is not in the list, for example that of a definition
// file that is no longer there.
TProyeccionVirtual* TListaProyecciones::Proyeccion_Sistema() const
{
    return Busca_Tipo(Config_Base().Sistema.Valor());
}

// All names of one projection are tried before the next one, so another name of an early
// projection wins over the short name of a later one.
TProyeccionVirtual* TListaProyecciones::Busca_Nombre(const char* texto) const
{
    if (!texto) return nullptr;
    DString buscado = Plegado(texto);
    for (int i = 0; i < Num(); i++) {
        if (!lista_.Existe(i)) continue;
        TProyeccionVirtual& p = lista_.Elem(i);
        if (Compara_Sin_Mayusculas(texto, p.Nombre_Corto()) == 0 ||
            p.Nombre().Compara_Sin_Mayusculas(texto) == 0)
            return &p;
        // Other names are whole entries, each ended by ";".
        DString otros = Plegado(p.otros_nombres.c_str());
        Vector<DString> nombres;
        otros.Separa(";", nombres, 1000, false);
        // With the entries "A;BC", the text "B" finds nothing. The last test keeps empty text from
        // matching an empty entry.
        for (int j = 0; j < nombres.Num(); j++)
            if (nombres.Existe(j) && nombres.Elem(j) == buscado && !buscado.Es_Vacia()) return &p;
    }
    return nullptr;
}
