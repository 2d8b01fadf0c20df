/*
 * Holds field ids in one function-local static vector, which the three public methods reach
 * through Lista() and search from the start.
 */
#include "data/forms/Campos_expandibles.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "data/Datos_extra_campos.h"

#include <algorithm>

std::vector<int32_t>& TCamposExpandibles::Lista()
{
    // The lambda runs once, on the first call, so the language texts must be loaded by then.
    static std::vector<int32_t> lista = [] {
        std::vector<int32_t> l;
        l.reserve(50);
        DString etiqueta(IdiomaOpciones.Texto(90));
        // Field kind 0: a group has no unit.
        l.push_back(CamposRegistrados().Registra_Campo("Trk:Track Data", etiqueta.c_str(), 0));
        return l;
    }();
    return lista;
}

bool TCamposExpandibles::Contiene(int32_t id)
{
    const auto& l = Lista();
    return std::find(l.begin(), l.end(), id) != l.end();
}

void TCamposExpandibles::Anyade(int32_t id)
{
    if (!Contiene(id)) Lista().push_back(id);
}

void TCamposExpandibles::Quita(int32_t id)
{
    auto& l = Lista();
    l.erase(std::remove(l.begin(), l.end(), id), l.end());
}
