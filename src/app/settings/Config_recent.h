#pragma once
// TConfigRecentFiles: the recently opened files (key "Recent" of section "Files")
// with the last track, waypoint and map file opened.

#include "base/Config_base.h"

class TConfigRecentFiles : public TConfigRecent {
public:
    explicit TConfigRecentFiles(TConfigBase* owner);

    // Records an opened file (name with path), also at the top of the recent list
    // of its kind when one is given. Files of the temporary folder are recorded
    // nowhere; pictures, databases, archives and other files that are not opened as
    // data only in the kind's list.
    void Anyade(const char* name, TConfigRecent* kind_list = nullptr);

    TstringConfig Last_Track;
    TstringConfig Last_Marks;
    TstringConfig Last_Maps;

private:
    TConfigBase* owner_;
};
