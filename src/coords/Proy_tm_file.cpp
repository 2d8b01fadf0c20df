/*
 * Fills a transverse Mercator from text made of KEY=value lines. Lee loads the whole file and
 * hands it to Lee_Texto, which cuts it into pairs for Aplica_Linea to store in params, the names
 * or the preferred datum. Calcula has to come last, because it judges the parameters the lines
 * have left. Lines are applied as they are met, so a read that fails half way keeps the earlier
 * ones.
 */
#include "coords/Proy_tm_file.h"

#include "base/Fichero_ulx.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"

TProyeccion_TM_File::TProyeccion_TM_File(const std::string& fichero, int tipo_id) : fichero(fichero)
{
    tipo = tipo_id;
    // Starting values for keys the text leaves out: without an FE line falso_este stays 155000.
    params.meridiano_central = 5.38763;
    params.latitud_origen = 0;
    params.falso_norte = -5316592;
    params.falso_este = 155000;
    params.factor_escala = 0.9999079;
}

bool TProyeccion_TM_File::Lee()
{
    TFicheroULX f;
    DString texto;
    DString error;
    if (!f.Abre(fichero.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO) || !Tamano_Fichero_Proyeccion(f, error) ||
        !f.Lee_Todo(texto))
        return false;
    return Lee_Texto(texto.Vista()) && Calcula();
}

bool TProyeccion_TM_File::Lee_Texto(std::string_view texto)
{
    bool vista = false;
    size_t i = 0;
    while (i < texto.size()) {
        size_t fin = texto.find_first_of("\r\n", i);
        if (fin == std::string_view::npos) fin = texto.size();
        std::string_view linea = texto.substr(i, fin - i);
        // Either character ends a line, so a CR LF pair gives an empty line, skipped below: in
        // "FE=1\r\nFN=2" the first cut is at 4 and the next at 5, with nothing between.
        i = fin + 1;
        if (linea.empty()) continue;
        size_t igual = linea.find('=');
        if (igual == std::string_view::npos || igual == 0) return false;
        DString clave(linea.substr(0, igual));
        DString valor(linea.substr(igual + 1));
        clave.Mayusculas(false);
        if (!Aplica_Linea(clave, valor, vista)) return false;
    }
    // False for an empty text and for one holding just PREFERED_DATUM or OTHER_NAMES lines, as
    // those two leave vista alone.
    return vista;
}

bool TProyeccion_TM_File::Aplica_Linea(const DString& clave, const DString& valor, bool& vista)
{
    struct TCampo {
        const char* clave;
        double* valor;
    };
    const TCampo numeros[] = {{"LON_ORIGIN", &params.meridiano_central},
                              {"LAT_ORIGIN", &params.latitud_origen},
                              {"SCALE_FACTOR", &params.factor_escala},
                              {"FN", &params.falso_norte},
                              {"FE", &params.falso_este}};
    for (const TCampo& c : numeros)
        if (clave == c.clave) {
            *c.valor = valor.A_Double(true);
            vista = true;
            return true;
        }
    if (clave == "VERSION") {
        vista = true;
        return valor.A_Entero() == 1;
    }
    if (clave == "PROJECTION") {
        vista = true;
        return valor == "Transveral Mercator";
    }
    if (clave == "NAME") {
        nombre = valor;
        vista = true;
        return true;
    }
    if (clave == "PREFERED_DATUM") {
        // A grid with a datum of its own is computed on it.
        Pon_Datum_Preferido(valor.c_str(), true);
        return true;
    }
    // The key may repeat: lines with A and then B append "A;B;".
    if (clave == "OTHER_NAMES") {
        otros_nombres += valor;
        otros_nombres += ";";
        return true;
    }
    return false;
}

TProyeccionVirtual* TProyeccion_TM_File::Clona() const
{
    TProyeccion_TM_File* p = new TProyeccion_TM_File(fichero, tipo);
    p->nombre = nombre;
    return Copia_TM(p);
}
