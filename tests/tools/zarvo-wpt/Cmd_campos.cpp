// zarvo-wpt: the field catalogue, field values, field lists, the offered lists and
// the definition lines of registered fields.
#include "Entorno_wpt.h"
#include "Runner.h"

#include "base/Dstring.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Datos_extra_campos.h"
#include "data/Listas_campos.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using wpt_runner::Entero;

// Columns: id, unit type, unit, decimals, icon, column width, IGC code, long name, short name. A
// consumer reads them by position, so new ones belong at the end.
void Imprime_Campo(int id)
{
    DString largo, corto, igc;
    Retorna_Nombre_Campo(id, largo, false);
    Retorna_Nombre_Corto_Campo(id, corto);
    Codigo_IGC_de_Campo(id, igc);
    std::printf("%d\t%d\t%d\t%d\t%d\t%d\t%s\t%s\t%s\n", id, Retorna_Tipo_Unidad_Campo(id),
                Retorna_Unidad_Campo(id), Decimales_Campo(id), Retorna_Icono_Campo(id),
                Ancho_Columna_Campo(id), igc.c_str(), largo.c_str(), corto.c_str());
}

int Catalogo(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: catalogue");
    wpt_runner::Prepara();
    for (int id : Ids_Catalogo_Campos()) Imprime_Campo(id);
    return 0;
}

int Info_Campo(const runner::Args& args)
{
    int id;
    if (args.size() != 1 || !Entero(args[0], id)) return runner::Fail("usage: field-info ID");
    wpt_runner::Prepara();
    Imprime_Campo(id);
    return 0;
}

// Options are recognised only before the ID, so a negative value after it is not mistaken for one.
// "field --unit ID 10 20" prints two lines, one for each value.
int Valor_Campo(const runner::Args& args)
{
    bool base = false, unidad = false;
    size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--"); i++) {
        if (args[i] == "--base")
            base = true;
        else if (args[i] == "--unit")
            unidad = true;
        else
            return runner::Fail("unknown option " + args[i]);
    }
    int id;
    // Wants the ID and at least one value after the options.
    if (args.size() < i + 2 || !Entero(args[i], id))
        return runner::Fail("usage: field [--base] [--unit] ID VALUE...");
    wpt_runner::Prepara();
    // The first step moves past the ID. Each value gets a fresh TValCampo, so nothing carries over
    // from the one before.
    for (i++; i < args.size(); i++) {
        TValCampo v;
        v.valor = std::strtod(args[i].c_str(), nullptr);
        // Works on `v` in place; the number and unit printed next are those it holds after
        // formatting.
        Formatea_Val_Campo(id, v, base, unidad);
        std::printf("%s\t%.10g\t%d\n", v.texto.c_str(), v.valor, v.unidad);
    }
    return 0;
}

// Parses the list and writes it back from the parsed fields, so the output shows how TCampos
// understood the text.
int Lista_Campos(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: field-list TEXT");
    TCampos campos;
    campos.Lee_Texto(args[0].c_str());
    DString texto;
    campos.Retorna_Texto(texto);
    std::printf("%s\n", texto.c_str());
    return 0;
}

// Pairs a name typed by the user with the function that fills that list.
struct TListaOfrecida {
    const char* nombre;
    void (*llena)(TCampos&);
};

// The names are matched exactly, letter case included. A list added here is at once found by
// Ofrecidos and named in its error message.
const TListaOfrecida Listas[] = {
    {"Campos_Moving_Map", Campos_Moving_Map},
    {"Campos_Flota", Campos_Flota},
    {"Campos_Barra_Estado", Campos_Barra_Estado},
    {"Campos_Puntos_Track", Campos_Puntos_Track},
    {"Campos_Puntos_Track_Ext", Campos_Puntos_Track_Ext},
    {"Campos_Eje_Y", Campos_Eje_Y},
    {"Campos_Propiedades_Grafica", Campos_Propiedades_Grafica},
    {"Campos_Color_Variable", Campos_Color_Variable},
    {"Campos_Libro_Vuelos", Campos_Libro_Vuelos},
    {"Campos_Libro_Vuelos_Defecto", Campos_Libro_Vuelos_Defecto},
    {"Campos_Lista_Tracks", Campos_Lista_Tracks},
    {"Campos_Lista_Balizas", Campos_Lista_Balizas},
    {"Campos_Lista_Mapas", Campos_Lista_Mapas},
};

int Ofrecidos(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: offered NAME");
    for (const TListaOfrecida& l : Listas) {
        if (args[0] != l.nombre) continue;
        TCampos campos;
        l.llena(campos);
        // Every id but the first is preceded by a comma, so an empty list prints a blank line.
        for (int i = 0; i < campos.Num(); i++) std::printf(i ? ",%d" : "%d", campos.Elem(i).id);
        std::printf("\n");
        return 0;
    }
    // Reached only when no name matched; the error then names all the lists.
    std::string nombres;
    for (const TListaOfrecida& l : Listas) nombres += std::string(" ") + l.nombre;
    return runner::Fail("no list " + args[0] + "; the lists are" + nombres);
}

// Two forms told apart by the number of arguments: two with --read parse a definition line, three
// register a new field. Two arguments without --read end in the usage message.
int Linea_Campo(const runner::Args& args)
{
    wpt_runner::Prepara();
    TCamposRegistrados& registro = CamposRegistrados();
    if (args.size() == 2 && args[0] == "--read") {
        // A negative id means the line was not understood; any other is looked up in the same
        // registry to print what was stored.
        const int id = registro.Lee_Linea_Campo(args[1].c_str());
        if (id < 0) return runner::Fail("not a field definition line");
        DString etiqueta;
        registro.Etiqueta_Campo(id, etiqueta);
        std::printf("%d\t%s\t%s\t%d\n", id, registro.Nombre_Campo(id), etiqueta.c_str(),
                    Retorna_Tipo_Unidad_Campo(id));
        return 0;
    }
    int tipo;
    if (args.size() != 3 || !Entero(args[2], tipo))
        return runner::Fail("usage: field-line --read LINE | field-line NAME LABEL KIND");
    DString linea;
    // The field is registered first, and the id that gives is used to write its line, so the text
    // comes from the registry and not straight from the arguments.
    registro.Escribe_Linea_Campo(registro.Registra_Campo(args[0].c_str(), args[1].c_str(), tipo), linea);
    std::printf("%s\n", linea.c_str());
    return 0;
}

// The argument texts here are separate from the usage messages inside the functions, so a change
// to a command's arguments has to be made in both.
runner::Runner_Command catalogue_command("catalogue", "", Catalogo);
runner::Runner_Command field_info_command("field-info", "ID", Info_Campo);
runner::Runner_Command field_command("field", "[--base] [--unit] ID VALUE...", Valor_Campo);
runner::Runner_Command field_list_command("field-list", "TEXT", Lista_Campos);
runner::Runner_Command offered_command("offered", "NAME", Ofrecidos);
runner::Runner_Command field_line_command("field-line", "--read LINE | NAME LABEL KIND", Linea_Campo);

} // namespace
