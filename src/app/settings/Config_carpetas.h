#pragma once
// The data folders of the settings: a folder setting that begins with "." has not
// been chosen yet and is completed with a default folder, made when missing.

class TstringConfig;

// True when the path is an existing folder or could be made (with its parents).
bool Crea_Directorio(const char* path);

// Completes one folder setting: the folder is the given text itself (full_path), or
// the program folder + subfolder + "/" when the program ships that folder, else the
// data folder + subfolder + "/". A folder that cannot be made leaves the
// setting as it was, so the next start tries again; the trace log says why.
void Crea_Carpeta_Defecto(TstringConfig& item, const char* subfolder, bool full_path);
