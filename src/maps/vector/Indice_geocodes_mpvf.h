#pragma once
// TIndiceGeoCodesMPVF: the address index of fast vector maps and zones: the
// administrative areas, the streets of each municipality and their numbered
// sections tied to road elements. Built by the map production tools (areas and
// streets added, then compiled and written), read whole (zones) or on demand
// (fast maps: the street records stay compressed in groups in the map's file and
// one inflated group is kept). Searches: cities and streets by a piece of their
// name with the letters that may follow, and the city and house number of a road
// element at a point. TPosicionesNodos: where the sections are placed on the map.
// Building, writing and reading: Indice_geocodes_mpvf.cpp; searches:
// Indice_geocodes_busqueda.cpp.

#include "app/view/Servicio_mapas_vectoriales.h"
#include "base/Dstring.h"
#include "base/Texto_busqueda.h"
#include "base/Thread_ulx.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFicheroThreaded;
class TFicheroULX;
class TRectCoord;

// The places of the road network that the address sections refer to. The map's
// road network answers; a map without one answers from its own road lines.
class TPosicionesNodos {
public:
    virtual ~TPosicionesNodos() = default;
    // The position of a node of the road network; false when there is no such node.
    virtual bool Posicion_Nodo(int32_t nodo, TPuntoCoord& c) = 0;
    // The point at the fraction t (0 to 1) along the road element, from the end of
    // its first house number; `zona` bounds where the element lies. False when the
    // element is not found there.
    virtual bool Punto_Elemento(int32_t elemento, double t, const TRectCoord& zona, TPuntoCoord& c) = 0;
};

// The place finder that the owning fast map lends: the position of the named place
// in the rectangle of two corners.
using TBuscaLugar = bool (*)(void* datos, const TPuntoCoord& a, const TPuntoCoord& b, const DString& nombre,
                             TPuntoCoord& punto);

// --- The build tree ---
struct TTramoCalle {
    int32_t id_elemento = -1;
    int32_t nodo = -1;
    int16_t primer_numero = 0;
    int16_t ultimo_numero = 0;
};

struct TCalle_CRT {
    DString nombre;
    int16_t prefijo = 0;
    int16_t sufijo = 0;
    std::vector<TTramoCalle> tramos;
};

struct TAreaAdmin_CRT {
    DString nombre, nombre_corto;
    int32_t nivel = -1;
    int32_t profundidad = -1;
    float rect[4] = {-1000, -1000, -1000, -1000};
    // The streets in name order, then in the order they came for equal names.
    std::vector<std::unique_ptr<TCalle_CRT>> calles;
    std::vector<std::unique_ptr<TAreaAdmin_CRT>> subareas;
    TAreaAdmin_CRT* padre = nullptr;
    int32_t indice_plano = -1;
};

// The street as shown: prefix, name and suffix joined by blanks, no blank after a
// prefix that ends in an apostrophe.
DString Texto_Calle(const DString& prefijo, const DString& nombre, const DString& sufijo);

class TIndiceGeoCodesMPVF {
public:
    static constexpr int32_t Version = 3;
    static constexpr int Tam_Area = 100;
    static constexpr int Tam_Grupo = 36;
    static constexpr int Tam_Cabecera_Calle = 16;
    static constexpr int Niveles_Ruta = 4;

    // One area record of the flat table.
    struct TArea {
        std::string nombre, nombre_corto;
        // The name as searches compare it.
        std::string plegado;
        int16_t nivel = 0;
        int16_t padre = -1;
        float rect[4] = {0, 0, 0, 0};
    };
    // One group of street records.
    struct TGrupo {
        int16_t ruta[Niveles_Ruta] = {0, 0, 0, 0};
        char nombre[8] = {};
        int32_t offset = 0, offset_comprimido = 0, tam = 0, tam_comprimido = 0, registros = 0;
    };
    // One street record as read from a group.
    struct TCalleLeida {
        const uint8_t* registro;
        int16_t ruta[Niveles_Ruta];
        int16_t prefijo, sufijo;
        int num_tramos;
        std::string_view nombre;
        TTramoCalle Tramo(int i) const;
    };

    TIndiceGeoCodesMPVF(TPosicionesNodos* red, int32_t pagina_codigos);
    ~TIndiceGeoCodesMPVF();
    TIndiceGeoCodesMPVF(const TIndiceGeoCodesMPVF&) = delete;
    TIndiceGeoCodesMPVF& operator=(const TIndiceGeoCodesMPVF&) = delete;

    // --- Building ---
    void Define_Nivel(const char* nombre, int nivel) { (void)nombre, (void)nivel; }
    // Under the area reached by the short names of `ruta_padre` ("A\B\C"); level 0
    // areas go under the root. False when no such parent.
    bool Anyade_Area(int nivel, const char* nombre, const char* nombre_corto, const char* ruta_padre,
                     const float rect[4]);
    // A section of the street in the area named by the path text of nine fields
    // separated by "\" (short names by level, the first and the ninth required).
    bool Anyade_Calle(const char* nombre, const char* prefijo, const char* sufijo, const char* ruta,
                      int32_t id_elemento, int32_t nodo, int primer_numero, int ultimo_numero);
    bool Compila(DString& error);
    // Writes the section at the file's position.
    bool Escribe(TFicheroULX& f, int compresion);

    // --- Reading ---
    // The section at the file's position, at most `tam_seccion` bytes; on demand the
    // street records stay in the file, which must outlive the index. False when the
    // section is damaged or unsupported.
    bool Lee(TFicheroThreaded& f, bool bajo_demanda, int datum, int64_t tam_seccion);
    void Estadisticas(DString& texto) const;
    int64_t Memoria_Usada() const { return memoria_usada; }

    // --- Searches (Indice_geocodes_busqueda.cpp) ---
    // Cities by a piece of their name, or the streets of the city named exactly when the
    // query has a street; `letras` the characters that may follow. 1 when anything
    // matched.
    int Busca(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int reservado, int maximo,
              DString& letras);
    // The city, its country (its area of level 0) and the house number of the road
    // element at the relative position t.
    bool Direccion_De_Punto(const TPuntoCoord& c, int32_t id_elemento, double t, const DString& nombre,
                            TGeoCode& direccion);
    // Zones ask their index this; it knows no address at a point.
    bool Coordenada_a_GeoCode(const TPuntoCoord& c, TGeoCode& direccion)
    {
        (void)c, (void)direccion;
        return false;
    }
    // The last municipality named exactly so, or -1.
    int Busca_Ciudad(const DString& ciudad);
    int Busca_Ciudades(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int maximo, DString& letras);

    // The street records of a group (kept inflated until the next group is asked
    // for); false when the group cannot be read.
    bool Datos_Grupo(int grupo, const uint8_t*& datos, int& tam);
    // The records of the group, walked by their sizes and checked against the
    // tables; a damaged record ends the walk.
    std::vector<TCalleLeida> Calles_Grupo(int grupo);
    void Libera_Grupo();
    int Indice_Prefijo(const DString& texto) const { return Indice_En(prefijos, texto); }
    int Indice_Sufijo(const DString& texto) const { return Indice_En(sufijos, texto); }

    TBuscaLugar busca_lugar = nullptr;
    void* datos_busca_lugar = nullptr;
    TPosicionesNodos* red;
    int32_t pagina_codigos;
    int32_t compresion = 1;

    int32_t num_areas = 0, num_calles = 0, num_grupos = 0, tam_calles = 0;
    std::vector<DString> prefijos, sufijos;
    std::vector<TArea> areas;
    std::vector<TGrupo> grupos;
    int64_t memoria_usada = 0, bytes_disco = 0;

private:
    static int Indice_En(const std::vector<DString>& tabla, const DString& texto);
    TAreaAdmin_CRT* Busca_Subarea(TAreaAdmin_CRT& area, const DString& corto, int i);
    bool Lee_Areas(TFicheroULX& f);
    bool Lee_Grupos(TFicheroULX& f, int64_t fin_seccion);
    void Ruta_Ciudad(int ciudad, int16_t ruta[Niveles_Ruta]) const;
    // The groups whose path range can hold the path.
    std::vector<int> Grupos_De_Ruta(const int16_t ruta[Niveles_Ruta]) const;
    int Busca_Calles(int ciudad, const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int maximo,
                     DString& letras);
    int Siguiente_Ciudad_En(int despues, const TPuntoCoord& c) const;
    bool Busca_Tramo(int ciudad, int32_t id_elemento, TTramoCalle& tramo);
    TPuntoCoord Centro_Area(const TArea& a) const;
    TRectCoord Rect_Area(const TArea& a) const;

    TAreaAdmin_CRT raiz;
    TCriticalSectionULX seccion;
    // Whole mode: every street record; on demand: the file and where the groups begin.
    std::vector<uint8_t> datos_calles;
    TFicheroThreaded* fichero = nullptr;
    int64_t posicion_grupos = 0;
    bool bajo_demanda_ = false;
    std::vector<uint8_t> buffer_grupo;
    int grupo_cargado = -1;
};
