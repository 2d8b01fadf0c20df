/*
 * Holds the shipped command lists against the catalogue of commands. For each described list the
 * test loads the default, gathers its ids including those in submenus, and compares them with what
 * TListaTodasComandas offers for the list's type; some types have stricter rules. A second test
 * saves a list and reads it back to see that the program version is recorded.
 */
#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "app/settings/Version_zarvogps.h"

#include "app/settings/Config_global_prueba.h"
#include "base/Vector_comandas.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Walks the list depth first, an entry before its submenu, and appends to out, so the caller
// passes an empty vector. An entry with Comanda -1 adds no id, but its submenu is still walked.
void Ids(const TVectorComandas& l, std::vector<int32_t>& out)
{
    for (int i = 0; i < l.Num(); i++) {
        if (l.Elem(i).Comanda != -1) out.push_back(l.Elem(i).Comanda);
        if (l.Elem(i).Submenu) Ids(*l.Elem(i).Submenu, out);
    }
}

std::vector<int32_t> Offered(int type)
{
    TListaTodasComandas l;
    l.Llena(type);
    std::vector<int32_t> out;
    for (int i = 0; i < l.Num(); i++) out.push_back(l.Elem(i));
    return out;
}

class Listas : public Config_Global_Test_Home {};

// The shipped default of every list loads, holds only what its editor type offers,
// and passes the key check.
TEST_F(Listas, ShippedDefaultsLoadAndHoldWhatTheirTypesOffer)
{
    std::set<std::string> names;
    for (int i = 0; i < Num_Listas_Comandas; i++) {
        const TDescripcionListaComandas& d = Descripcion_Lista_Comandas(i);
        SCOPED_TRACE(d.base);
        TVectorComandas list(d.base, d.ppc);
        // A set, so two descriptions naming the same file would leave it smaller than
        // Num_Listas_Comandas at the end.
        names.insert(list.Nombre_Archivo.Std());
        DString error;
        ASSERT_TRUE(list.Carga(error)) << error.c_str();
        EXPECT_EQ(list.Nombre_Archivo.Std(), Path(TStringNomFitx(list.Nombre_Archivo).Nombre().c_str()));
        EXPECT_GT(list.Num(), 0);
        EXPECT_TRUE(list.Verifica_Teclas(error)) << error.c_str();

        const std::vector<int32_t> offered = Offered(d.tipo);
        const std::set<int32_t> allowed(offered.begin(), offered.end());
        std::vector<int32_t> ids;
        Ids(list, ids);
        for (int32_t id : ids) EXPECT_TRUE(allowed.count(id)) << id << " is not offered to type " << d.tipo;
        // These types must hold exactly what is offered, in the same order and without repeats of
        // their own.
        if (d.tipo >= 13 && d.tipo <= 15) {
            EXPECT_EQ(ids, offered);
        }
        // The check in the other direction: each offered command must be reachable from the menu,
        // except 10 and 11.
        if (d.tipo == 5) {
            const std::set<int32_t> in_menu(ids.begin(), ids.end());
            for (int32_t id : allowed) {
                if (id == 10 || id == 11) continue;
                EXPECT_TRUE(in_menu.count(id)) << id << " missing from the main menu";
            }
        }
        // The file must match, id by id, the list that Llena_EditPol builds in code.
        if (d.tipo == 17) {
            TVectorComandas editpol;
            editpol.Llena_EditPol();
            std::vector<int32_t> expected;
            Ids(editpol, expected);
            EXPECT_EQ(ids, expected);
        }
    }
    EXPECT_EQ(names.size(), size_t(Num_Listas_Comandas));
    EXPECT_EQ(Lista_Comandas_Tipo(0)->Nombre_Archivo.Std(), "buttonsL.zvo");
    EXPECT_EQ(Lista_Comandas_Tipo(7)->Nombre_Archivo.Std(), "MenuPPC.zvo");
    EXPECT_EQ(Lista_Comandas_Tipo(18), nullptr);
}

TEST_F(Listas, WrittenListsRecordTheProgramVersion)
{
    TVectorComandas list("keys.zvo", false);
    DString error;
    ASSERT_TRUE(list.Carga(error));
    ASSERT_TRUE(list.Guarda(error));
    // Read into a new list, so the version checked below comes from the file and not from memory.
    TVectorComandas back;
    ASSERT_TRUE(back.Lee(list.Nombre_Archivo, error));
    EXPECT_EQ(back.Version_Programa, Version_Numero());
    EXPECT_EQ(back.Elem(0).Retorna_Nombre().Std(), "Zoom in");
}

} // namespace
