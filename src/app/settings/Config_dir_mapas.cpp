/*
 * Keeps a list of map folders that is split from one ";" setting on construction and joined into
 * it again by Guarda.
 */
#include "app/settings/Config_dir_mapas.h"

#include <algorithm>
#include <string_view>

TConfigDirMapas::TConfigDirMapas(TConfiguracion* owner) : Vector<DString>(10, 10), Maps2(owner, "Directorios", "Maps2", "")
{
    const std::string_view text = Maps2.Valor().Vista();
    size_t pos = 0;
    while (pos <= text.size()) {
        // For the last part find gives npos, which min cuts to the text length; pos then passes
        // the end and the loop stops.
        const size_t end = std::min(text.find(';', pos), text.size());
        if (end > pos) Anyadir(DString(text.substr(pos, end - pos)));
        pos = end + 1;
    }
}

void TConfigDirMapas::Guarda()
{
    DString joined;
    for (int i = 0; i < Num(); i++) {
        if (i) joined += ";";
        joined += Elem(i);
    }
    Maps2 = joined;
}
