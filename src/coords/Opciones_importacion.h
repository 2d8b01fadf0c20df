#pragma once
// What an import does with the rest of the folder: every file of the folder, all
// files into one element, a layer for each file.

struct TOpciones_Importacion {
    bool carpeta = false;
    bool todo_en_uno = false;
    bool capa_por_fichero = false;
};
