#pragma once
// The local files that may run script text without asking: the program folder,
// pages the program wrote itself and the folders the user chose "always" for. Paths
// are compared after ".", ".." and links are resolved, so that no name reaches
// outside a trusted folder by spelling.

#include "base/Dstring.h"

#include <string>
#include <vector>

// The file's real path (its folder resolved; the file itself need not exist), or
// empty when its folder does not exist.
std::string Ruta_Real(const char* fichero);
// The file lies in one of the entries: a folder (closed by "/", any depth below) or
// a file named exactly.
bool En_Carpetas_Confiables(const char* fichero, const std::vector<std::string>& entradas);
// The entries of a setting text separated by ";".
std::vector<std::string> Entradas_Lista(const char* texto);
// The list with the real folder of the file added (closed by "/") when missing.
DString Anyade_Carpeta_Lista(const char* lista, const char* fichero);

// The pages the program itself wrote (a track page, a template's page) are trusted
// by exact name.
void Anota_Pagina_Propia(const char* fichero);
std::vector<std::string> Paginas_Propias();
