#pragma once
// The data folders of the settings: a folder setting that begins with "." has not
// been chosen yet and is completed with a default folder, made when missing.

class TstringConfig;

// True when the path is an existing folder or could be made (with its parents).
bool Crea_Directorio(const char* path);
// The same for a folder of the user's alone: missing folders are made 0700 and the
// folder itself is narrowed to its owner; false when another user owns it.
bool Crea_Directorio_Privado(const char* path);

// Completes one folder setting: the folder is the given text itself (full_path), or
// the program folder + subfolder + "/" when the program ships that folder, else the
// data folder + subfolder + "/". A folder that cannot be made leaves the
// setting as it was, so the next start tries again; the trace log says why.
// private_folder: made with Crea_Directorio_Privado.
void Crea_Carpeta_Defecto(TstringConfig& item, const char* subfolder, bool full_path,
                          bool private_folder = false);
