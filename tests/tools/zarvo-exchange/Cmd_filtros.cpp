// zarvo-exchange filters KIND [--save] [--name NAME] [--code C]: what the file dialog
// of the kind opens with: "filter DESC|PATTERNS" per entry, "subtype I CODE EXT,..."
// per record (I from 0), "default EXT", "folder DIR" and "index N".
// zarvo-exchange complete KIND --open|--save --proposed NAME --typed TEXT [--index N]:
// the dialog confirmed with the typed name and entry N: "name FINAL", "code C",
// "folder DIR", then "recent LIST NAME" per entry of the lists it touched.
#include "Entorno_ajustes.h"
#include "Runner.h"

#include "app/settings/Config.h"
#include "exchange/Nombre_archivo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct TOpciones {
    int tipo = 0, modo = Abrir_Uno, indice = 0;
    bool con_codigo = false;
    int codigo = 0;
    std::string nombre, tecleado;
};

bool Lee(runner::Args args, TOpciones& o, std::string& error, bool completa)
{
    if (!runner::Prepara_Ajustes(args, error)) return false;
    std::string codigo, indice;
    if (!runner::Saca_Opcion(args, completa ? "--proposed" : "--name", o.nombre, error) ||
        !runner::Saca_Opcion(args, "--code", codigo, error) || !runner::Saca_Opcion(args, "--typed", o.tecleado, error) ||
        !runner::Saca_Opcion(args, "--index", indice, error))
        return false;
    o.con_codigo = !codigo.empty();
    o.codigo = std::atoi(codigo.c_str());
    o.indice = std::atoi(indice.c_str());
    std::string tipo;
    for (const std::string& a : args) {
        if (a == "--save") o.modo = Guardar_Aviso;
        else if (a == "--open") o.modo = Abrir_Uno;
        else if (tipo.empty()) tipo = a;
        else {
            error = "unknown argument " + a;
            return false;
        }
    }
    double v = 0;
    if (!runner::Lee_Numero(tipo, v)) {
        error = "usage: KIND is a number";
        return false;
    }
    o.tipo = int(v);
    return true;
}

bool Prepara(const TOpciones& o, TDialogoPreparado& d)
{
    return Prepara_Dialogo(o.tipo, o.modo, TStringNomFitx(o.nombre.c_str()), "", nullptr,
                           o.con_codigo ? &o.codigo : nullptr, d);
}

int Filtros(const runner::Args& args)
{
    TOpciones o;
    std::string error;
    if (!Lee(args, o, error, false)) return runner::Fail(error);
    TDialogoPreparado d;
    if (!Prepara(o, d)) return runner::Fail("Unknown extension");
    const std::vector<std::string> partes = Partes_Filtro(d.filtro);
    for (size_t i = 0; i + 1 < partes.size(); i += 2) std::printf("filter %s|%s\n", partes[i].c_str(), partes[i + 1].c_str());
    for (size_t i = 0; i < d.subtipos.size(); i++) {
        std::string ext;
        for (const std::string& e : d.subtipos[i].extensiones) ext += (ext.empty() ? "" : ",") + e;
        std::printf("subtype %zu %d %s\n", i, d.subtipos[i].codigo, ext.c_str());
    }
    std::printf("default %s\nfolder %s\nindex %d\nname %s\n", d.extension.c_str(), d.carpeta.c_str(), d.indice,
                d.nombre.c_str());
    return 0;
}

void Imprime_Lista(const char* nombre, TConfigRecent& lista)
{
    for (int i = 0; i < lista.Num_Entradas(); i++)
        if (lista.Existe_Reciente(i)) std::printf("recent %s %s\n", nombre, lista.Entrada(i).c_str());
}

int Completa(const runner::Args& args)
{
    TOpciones o;
    std::string error;
    if (!Lee(args, o, error, true)) return runner::Fail(error);
    TDialogoPreparado d;
    if (!Prepara(o, d)) return runner::Fail("Unknown extension");
    const int indice = o.indice > 0 ? o.indice : d.indice;
    int codigo = 0;
    // What the user typed, in the folder the dialog shows.
    TStringNomFitx tecleado(o.tecleado.c_str());
    if (!tecleado.Es_Ruta_Completa()) tecleado.Pon_Dir_Nombre(d.carpeta, o.tecleado.c_str());
    const TStringNomFitx final = Completa_Nombre(d, tecleado, indice, &codigo);
    Registra_Eleccion(o.tipo, final, d.guardar ? nullptr : Lista_Reciente_Dialogo(o.tipo), indice);
    std::printf("name %s\ncode %d\nfolder %s\n", final.c_str(), codigo, final.Directorio().c_str());
    Imprime_Lista("Recent", ConfigGPS->Recent);
    Imprime_Lista("Recent_Tracks", ConfigGPS->Recent_Tracks);
    Imprime_Lista("Recent_Wpts", ConfigGPS->Recent_Wpts);
    Imprime_Lista("Recent_Rtes", ConfigGPS->Recent_Rtes);
    Imprime_Lista("Recent_Dems", ConfigGPS->Recent_Dems);
    Imprime_Lista("Recent_Maps", ConfigGPS->Recent_Maps);
    return 0;
}

runner::Runner_Command filtros("filters", "KIND [--save] [--name NAME] [--code C] [--set SECTION/KEY=VALUE]...",
                               Filtros);
runner::Runner_Command completa("complete",
                                "KIND --open|--save --proposed NAME --typed TEXT [--index N] [--set SECTION/KEY=VALUE]...",
                                Completa);

} // namespace
