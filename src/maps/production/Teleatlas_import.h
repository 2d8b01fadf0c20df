#pragma once
// The TeleAtlas map factory: a job file (".ta_creator") names the MultiNet area
// folders of one delivery; the job unpacks, simplifies and merges their tables into
// a work folder, classifies the roads, derives a coarse road map, a boundary map and
// a settlement map, builds the main and coarse road networks and the address index,
// and writes one fast vector map in five levels (level 0 in bands) with its
// statistics text. A batch (".ta_creatorB") runs several jobs; a link job
// (".ta_creatorX") checks pairs of finished maps.

#include "base/Dstring.h"

#include <string>
#include <utility>
#include <vector>

class TCjtoPolilineasCoords;
class TMonitorProc;
class TRectCoord;

// Where the maps go (empty: "output_EDITION" beside the job file) and which were made.
struct TResultadoFabrica {
    std::string carpeta_salida;
    std::vector<std::string> mapas;
};

// The job of the file, chosen by its extension; false with the error text.
bool Crea_Mapa_TeleAtlas(const char* fichero, TMonitorProc* monitor, DString& error,
                         TResultadoFabrica* resultado = nullptr);
bool Crea_Mapas_TeleAtlas_Lote(const char* fichero, TMonitorProc* monitor, DString& error,
                               TResultadoFabrica* resultado = nullptr);
bool Enlaza_Mapas_TeleAtlas(const char* fichero, TMonitorProc* monitor, DString& error);

// What a one-map job read from its file.
struct TTrabajoTeleAtlas {
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    int pinceladas = 1;
    std::string nom_mapa;
    int codepage = 0;
    int version = 17;
    std::vector<std::string> src, sro;
};
// False with the dictionary's error when the file cannot be read.
bool Lee_Trabajo_TeleAtlas(const char* fichero, TTrabajoTeleAtlas& t, DString& error);

// The first and last rows of each band of level 0: ny / pinceladas + 1 rows a band.
std::vector<std::pair<int, int>> Bandas_Nivel0(int filas, int pinceladas);

// The number of the next map of the output folder ("autonum.ini", from 1); the file
// then holds the one after.
int Siguiente_Numero_Mapa(const std::string& carpeta_salida);

// The area folders of the sources: every entry of the "src" folders, and of the
// "sro" folders those whose path holds no "ax" after its first character.
std::vector<std::string> Carpetas_Area(const TTrabajoTeleAtlas& t);

// Polygons into lines, one per part (a part's first point shared with the previous
// line while that has at most 4 points), then lines of more than 3000 points halved
// until none is.
void Explota_Poligonos(TCjtoPolilineasCoords& cjto, TMonitorProc* monitor);
