#pragma once
// TConfigRecentFiles: the recently opened files (key "Recent" of section "Files")
// with the last track, waypoint and map file opened.

#include "base/Config_base.h"

class TConfigRecentFiles : public TConfigRecent {
public:
    explicit TConfigRecentFiles(TConfigBase* owner);

    // Records an opened file (name with path). Pictures, databases, archives and
    // other files that are not opened as data, and files of the temporary folder,
    // are not recorded.
    void Anyade(const char* name);

    TstringConfig Last_Track;
    TstringConfig Last_Marks;
    TstringConfig Last_Maps;

private:
    TConfigBase* owner_;
};
