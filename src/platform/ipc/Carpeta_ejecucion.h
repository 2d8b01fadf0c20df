#pragma once
// The per-user runtime folder of the program, where the automation socket, the
// instance lock and the file naming the running executable live. Nobody but the
// user may reach into it: it must be a real folder (no link) of the user's own
// with mode 0700.

#include <string>

namespace platform {

// $XDG_RUNTIME_DIR/zarvogps, else $ZARVOGPS_HOME/run, else
// $XDG_CONFIG_HOME/zarvogps/run ($HOME/.config when unset).
std::string Ruta_Carpeta_Ejecucion();

// Checks the folder; with crea, makes it first (and its missing parents, mode
// 0700) when it does not exist. False with an error text when it is missing or is
// not a folder of ours of mode 0700.
bool Comprueba_Carpeta_Ejecucion(const std::string& carpeta, bool crea, std::string& error);

// Replaces the file nombre of the folder with texto, mode 0600, atomically.
bool Escribe_Fichero_Ejecucion(const std::string& carpeta, const char* nombre, const std::string& texto,
                               std::string& error);
// Reads the file nombre of the folder (at most 4096 bytes); false when it is
// missing, not a plain file of ours, or writable by others.
bool Lee_Fichero_Ejecucion(const std::string& carpeta, const char* nombre, std::string& texto,
                           std::string& error);

// A plain file (followed through links) not writable by group or others, owned by
// us or by root: safe to start as the user.
bool Es_Ejecutable_Seguro(const std::string& ruta);

} // namespace platform
