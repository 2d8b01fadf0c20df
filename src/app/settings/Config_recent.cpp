/*
 * Passes each opened file name through a chain of filters that decides which records take it: the
 * list of its kind, the general recent list and one of the three last-file settings. A name in the
 * temporary folder is stopped before all of them, a comma keeps it out of both lists, and the
 * extension table keeps it out of the general list and the last-file settings. The order of the
 * tests in Anyade therefore matters.
 */
#include "app/settings/Config_recent.h"

#include "base/Nom_fitx.h"

#include <cstring>
#include <strings.h>

namespace {

// Extensions of files that are opened but not recorded.
constexpr const char* Extensiones_No_Recientes[] = {
    "ICO", "JPG", "BMP", "PNG", "XML", "MDB", "GZ",  "ZIP", "FBK", "OLC", "TXT",      "CSV",  "DWG", "DTM", "HTML",
    "HTM", "3di", "3ds", "EXE", "SID", "AVI", "RAS", "RS",  "WAV", "TAB", "MIF",      "POL",  "DBF", "hipcolrs",
    "vlay"};

bool Se_Recuerda(const TStringNomFitx& name)
{
    const DString ext = name.Retorna_Extension();
    // A name without an extension counts as not remembered, so at most the list of its kind takes
    // it.
    if (ext.Es_Vacia()) return false;
    // Case is ignored: "jpg" and "Jpg" both match the entry "JPG".
    for (const char* skipped : Extensiones_No_Recientes)
        if (::strcasecmp(ext.c_str(), skipped) == 0) return false;
    return true;
}

} // namespace

TConfigRecentFiles::TConfigRecentFiles(TConfigBase* owner)
    : TConfigRecent(owner, "Recent"), Last_Track(owner, "Files", "Last_Track", ""),
      Last_Marks(owner, "Files", "Last_Marks", ""), Last_Maps(owner, "Files", "Last_Maps", ""), owner_(owner)
{
}

void TConfigRecentFiles::Anyade(const char* name, TConfigRecent* kind_list)
{
    if (!name || !*name) return;
    int length = 0;
    const DString& temporary = owner_->Temporal.Valor();
    if (!temporary.Es_Vacia() && TStringNomFitx::Esta_En_Directorio(temporary, name, length)) return;
    // The lists are stored joined with ",": a name holding one would read back as two.
    const bool listable = !std::strchr(name, ',');
    if (kind_list && listable) kind_list->Anyade_Reciente(name);
    const TStringNomFitx file(name);
    if (!Se_Recuerda(file)) return;
    if (listable) Anyade_Reciente(name);
    // The comma test does not apply here: "a,b.trk" enters no list but still becomes Last_Track,
    // since a single value is not split.
    if (file.Es_Extension("TRK"))
        Last_Track = name;
    else if (file.Es_Extension("MRK"))
        Last_Marks = name;
    else if (file.Es_Extension("MAP") || file.Es_Extension("IMP") || file.Es_Extension("MPV") ||
             file.Es_Extension("MPR"))
        Last_Maps = name;
}
