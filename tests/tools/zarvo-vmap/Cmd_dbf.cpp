// zarvo-vmap dbf: a dBase table dumped as CSV (the columns typed as GIS tools type
// them), one field set, a record appended or deleted, and the attribute fields and
// style of one record as a shape sees them through its layer description.

#include "Entorno_ajustes.h"
#include "Entorno_vmap.h"
#include "Runner.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Polilinea_coords.h"
#include "maps/vector/Parser_dbf.h"
#include "maps/vector/Shapes_dbf.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* Uso =
    "dump FILE.dbf | set FILE RECORD FIELD VALUE | append FILE | delete FILE RECORD | "
    "fields FILE RECORD [--prt F.PRT]";
// Tables up to this size are read whole before a dump.
constexpr int64_t Limite_Copia = int64_t(1) << 30;

bool Lee_Registro(const std::string& texto, int& registro)
{
    char* fin = nullptr;
    const long v = std::strtol(texto.c_str(), &fin, 10);
    if (texto.empty() || *fin || v < 0 || v > INT32_MAX) return false;
    registro = int(v);
    return true;
}

// A text that CSV readers would take for a number (quoted so that it stays a text):
// an optional sign, digits with at most one point, and an exponent letter (e or d)
// after a digit, followed by a sign or a digit. A lone sign or point counts too.
bool Parece_Numero(const char* s)
{
    if (*s == '+' || *s == '-') s++;
    bool mantisa = false, punto = false, exponente = false, tras_exponente = false;
    for (; *s; s++) {
        const char c = *s;
        if (c >= '0' && c <= '9') {
            mantisa = true;
            tras_exponente = false;
        } else if (c == '+' || c == '-') {
            if (!tras_exponente) return false;
            tras_exponente = false;
        } else if (c == '.') {
            if (punto || exponente) return false;
            punto = true;
            tras_exponente = false;
        } else if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
            const char n = s[1];
            if (!mantisa || exponente || !(n == '+' || n == '-' || (n >= '0' && n <= '9'))) return false;
            exponente = tras_exponente = true;
        } else {
            return false;
        }
    }
    return true;
}

void Escribe_Entre_Comillas(const char* s)
{
    std::putchar('"');
    for (; *s; s++) {
        if (*s == '"') std::putchar('"');
        std::putchar(*s);
    }
    std::putchar('"');
}

// A text cell: quoted when it holds a separator, a quote, a tab or a line end, or would read
// as a number.
void Escribe_Texto(const char* s)
{
    if (std::strpbrk(s, ",\"\t\r\n") || Parece_Numero(s))
        Escribe_Entre_Comillas(s);
    else
        std::fputs(s, stdout);
}

// One cell by the column's type: whole numbers quoted, reals with the column's
// decimals, dates as YYYY/MM/DD, anything else as text; no value is an empty cell.
void Escribe_Celda(const TCampoDBF& c, const DString& t)
{
    if (vmap_runner::Es_Nulo(c, t)) return;
    if (c.tipo == 'N' || c.tipo == 'F') {
        if (c.decimales == 0 && c.longitud < 19) {
            std::printf("\"%lld\"", std::strtoll(t.c_str(), nullptr, 10));
        } else if (c.decimales == 0) {
            std::printf("%.15g", std::strtod(t.c_str(), nullptr));
        } else {
            std::printf("%.*f", int(c.decimales), std::strtod(t.c_str(), nullptr));
        }
    } else if (c.tipo == 'D' && t.Longitud() == 8) {
        std::printf("%.4s/%.2s/%.2s", t.c_str(), t.c_str() + 4, t.c_str() + 6);
    } else {
        Escribe_Texto(t.c_str());
    }
}

int Dump(TParserDBF& tabla)
{
    tabla.Cache_To_Ram(nullptr, Limite_Copia);
    const int columnas = tabla.campos.Num();
    for (int j = 0; j < columnas; j++) {
        if (j) std::putchar(',');
        Escribe_Texto(tabla.campos[j].nombre.c_str());
    }
    std::putchar('\n');
    DString t;
    for (int r = 0; r < tabla.Num_Registros(); r++) {
        for (int j = 0; j < columnas; j++) {
            if (j) std::putchar(',');
            if (!tabla.Lee_Valor(r, j, t)) return runner::Fail("cannot read record " + std::to_string(r));
            Escribe_Celda(tabla.campos[j], t);
        }
        std::putchar('\n');
    }
    return 0;
}

int Columna(const TParserDBF& tabla, const std::string& nombre)
{
    for (int j = 0; j < tabla.campos.Num(); j++)
        if (Compara_Sin_Mayusculas(tabla.campos[j].nombre.c_str(), nombre.c_str()) == 0) return j;
    return -1;
}

int Fields(const std::string& fichero, int registro, const std::string& prt)
{
    TShapesDBFParser lector;
    DString error;
    if (!lector.Abre(fichero.c_str(), error, nullptr, prt.empty() ? nullptr : prt.c_str()))
        return runner::Fail(error.Std());
    if (registro >= lector.Num_Registros()) return runner::Fail("no record " + std::to_string(registro));
    // The style is what a two-point line bound to the record takes from it.
    TPolilineaCoords linea;
    linea.puntos.Nuevo() = TPuntoCoord(0, 1);
    linea.puntos.Nuevo() = TPuntoCoord(1, 1);
    auto shape = std::make_unique<TDatosShapeDBF>(&linea);
    lector.Vincula_Registro(registro, *shape);
    linea.datos_dbf = std::move(shape);
    TCampos campos;
    linea.datos_dbf->Retorna_Campos(campos);
    for (int i = 0; i < campos.Num(); i++) {
        TValCampo v;
        if (!linea.datos_dbf->Retorna_Val_Campo_Global(campos[i].id, v, true, false)) continue;
        const int columna = lector.Indice_Campo(campos[i].id);
        std::printf("field %s %s\n", lector.Tabla()->campos[columna].nombre.c_str(), v.texto.c_str());
    }
    linea.Aplica_Datos_DBF();
    std::printf("style color=");
    if (linea.atributos && TAttrLines::Color_Definido(linea.atributos->color_relleno))
        std::printf("0x%06X", unsigned(linea.atributos->color_relleno));
    else
        std::printf("none");
    const int sentido = !linea.sentido_unico ? 0 : linea.puntos.Elem(0).longitud > 0.5 ? -1 : 1;
    std::printf(" visible=%d oneway=%d\n", linea.Tiene_Flag(Flag_Visible) ? 1 : 0, sentido);
    return 0;
}

int Cmd_Dbf(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, prt;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--prt", prt, error))
        return runner::Fail(error);
    Instala_Catalogo_Campos();
    const std::string accion = args.empty() ? "" : args[0];
    const size_t esperados = accion == "dump" || accion == "append" ? 2
                             : accion == "delete"                   ? 3
                             : accion == "fields"                   ? 3
                             : accion == "set"                      ? 5
                                                                    : 0;
    int registro = 0;
    if (esperados == 0 || args.size() != esperados || (esperados >= 3 && !Lee_Registro(args[2], registro)) ||
        (!prt.empty() && accion != "fields"))
        return runner::Fail(std::string("usage: dbf ") + Uso);
    if (accion == "fields") return Fields(args[1], registro, prt);
    TParserDBF tabla;
    DString e;
    if (!tabla.Abre(args[1].c_str(), e)) return runner::Fail(e.Std());
    if (accion == "dump") return Dump(tabla);
    const std::string fallo = "cannot write " + args[1];
    if (accion == "append") {
        const int nuevo = tabla.Anyade_Registro();
        if (nuevo < 0) return runner::Fail(fallo);
        std::printf("%d\n", nuevo);
        return 0;
    }
    if (accion == "delete") {
        if (registro >= tabla.Num_Registros()) return runner::Fail("no record " + args[2]);
        return tabla.Borra_Registro(registro) ? 0 : runner::Fail(fallo);
    }
    const int columna = Columna(tabla, args[3]);
    if (columna < 0) return runner::Fail("no field " + args[3]);
    return tabla.Escribe_Valor(registro, columna, args[4].c_str()) ? 0 : runner::Fail(fallo);
}

const runner::Runner_Command registro_dbf("dbf", Uso, Cmd_Dbf);

} // namespace
