/*
 * Both lookups scan the records in order and return the first match or -1, so a code shared by
 * several entries, such as Codigo_PlugIn, finds only the first.
 */
#include "app/view/Datos_subtipo.h"

#include "base/Nom_fitx.h"

#include <strings.h>

int TVecDatosSubtipo::Busca_Codigo(int32_t codigo) const
{
    for (size_t i = 0; i < size(); i++)
        if ((*this)[i].codigo == codigo) return int(i);
    return -1;
}

int TVecDatosSubtipo::Busca_Extension(const char* fichero) const
{
    const DString ext = TStringNomFitx(fichero).Retorna_Extension();
    // Leaves early so that an empty extension in a record cannot match.
    if (ext.Es_Vacia()) return -1;
    for (size_t i = 0; i < size(); i++)
        for (const std::string& e : (*this)[i].extensiones)
            if (strcasecmp(e.c_str(), ext.c_str()) == 0) return int(i);
    return -1;
}
