#pragma once
// TRedCreator_Teleatlas: a road network from the tables of a MultiNet delivery
// prepared in one folder: junctions (jc) become the nodes, network elements (r-nw)
// the roads joined by their junction ids, restrictions (rs), speed restrictions
// (sr) and lanes (ll, ld, lf) are gathered per element, manoeuvres (mn, mp) and
// lane connectivity (ln, lp) become turn codes, and the address index is filled
// from the administrative areas (a0-a9) and the street tables (*_GC.dbf).
// Shapes are read as shapefiles (NAME.shp with NAME.dbf); tables as dBase files.

#include "routing/builders/Red_creator_base.h"

#include "base/Dstring.h"
#include "maps/vector/Parser_dbf.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TIndiceGeoCodesMPVF;

// A MultiNet number: the field text as a signed 64-bit integer (0 when empty).
int64_t A_Entero64(const char* texto);

// The road class of a network element as map production rewrites its FRC column:
// ferry connections 26, unpaved roads 25, parking and service places 21, walkways
// 8, FRC -1 (not a road) 23, else the element's FRC. Rewriting twice changes nothing.
int Clase_FRC(int64_t feattyp, int64_t rdcond, int64_t fow, int64_t frc);

struct TItemEq {
    int64_t clave;
    int32_t valor;
};

// MultiNet ids to the build's numbers, sorted once and searched by bisection.
class TTablaTeleAtlasZarvo {
public:
    void Anyade(int64_t clave, int32_t valor) { items.push_back({clave, valor}); }
    void Ordena();
    // The value of the key, -1 when absent.
    int32_t Busca(int64_t clave) const;
    // One line per entry: the key with at least twelve digits, a TAB, the value, CR LF.
    bool Guarda(const std::string& fichero) const;
    void Vacia() { items.clear(); }
    size_t Num() const { return items.size(); }

    std::vector<TItemEq> items;
};

// The lanes of one element, from 1: arrow byte and divider byte of each.
class TInfoCarrilesVia {
public:
    // The lanes whose VALIDITY character is '1' (position 0 not looked at).
    void Pon_Separador(const DString& validez, int64_t tipo);
    void Pon_Flecha(const DString& validez, int64_t direccion);
    int Num_Carriles() const { return int(bytes.size() / 2); }
    uint8_t Flecha(int carril) const { return bytes[size_t(2 * (carril - 1))]; }
    uint8_t Separador(int carril) const { return bytes[size_t(2 * (carril - 1) + 1)]; }

    std::vector<uint8_t> bytes;

private:
    template <class F> void Aplica(const DString& validez, F pon);
};

class TInfoCarrilesMap {
public:
    void Prepara(int32_t registros);
    // The lanes of the NW record, made on first use.
    TInfoCarrilesVia& Via(int32_t registro);
    const TInfoCarrilesVia* Busca(int32_t registro) const;

    std::vector<std::unique_ptr<TInfoCarrilesVia>> vias;
};

// A dBase table of the delivery read by column name; missing mandatory fields throw.
class TTablaMultiNet {
public:
    bool Abre(const std::string& fichero);
    int Num() const { return dbf.Num_Registros(); }
    // The column of the name (any case), -1 when none.
    int Columna(const char* nombre) const;
    int64_t Entero(int registro, int columna, bool obligatorio = true);
    DString Texto(int registro, int columna, bool obligatorio = true);

    TParserDBF dbf;
};

// The road of a NW record index by bisection over the road vector; -1 when none.
int32_t Busca_Carretera(const TCarreteras& carreteras, int32_t registro);

// The first file of the folder whose name ends in "_" and the suffix (any case).
bool Busca_Fichero_Sufijo(const std::string& carpeta, const std::string& sufijo, std::string& fichero);

class TRedCreator_Teleatlas : public TRedCreatorBase {
public:
    // Builds into the network (emptied first); false with the error text. The
    // tables come from `carpeta`, TablaJC64.txt and TablaNW64.txt go to
    // `carpeta_salida` (no folder given: the build fails).
    bool Crea(TRedMapa& red, TMonitorProc* monitor, DString& error);

    // Steps of the build; each throws TErrorCreacionRed on a broken table.
    void Lee_JC(TExtremos& nodos);
    int32_t Lee_NW(TCarreteras& carreteras, TExtremos& nodos, const TTablaTeleAtlasZarvo& jc, TMonitorProc* monitor);
    void Lee_RS(const TCarreteras& carreteras, const TTablaTeleAtlasZarvo& nw, int32_t n, TMonitorProc* monitor);
    void Lee_SR(const TTablaTeleAtlasZarvo& nw, int32_t n, TMonitorProc* monitor);
    void Lee_Carriles(const TTablaTeleAtlasZarvo& nw, int32_t n, TMonitorProc* monitor);
    // Turn codes from the manoeuvres and the lane connectivity; false when the
    // manoeuvre tables cannot be opened.
    bool Lee_Maniobras(TRedMapa& red, const TTablaTeleAtlasZarvo& nw, const TTablaTeleAtlasZarvo& jc,
                       TMonitorProc* monitor);
    void Lee_Relacion_Carriles(TRedMapa& red, const TTablaTeleAtlasZarvo& nw, const TTablaTeleAtlasZarvo& jc,
                               TMonitorProc* monitor);
    // Areas of orders 0-9 and the street sections of every source folder; then compiles.
    bool Llena_Indice_Geocodes(const TCarreteras& carreteras, const TTablaTeleAtlasZarvo& nw, DString& error,
                               TMonitorProc* monitor);
    void Anyade_Areas_Nivel(int nivel);

    // The file of the folder of that name in any case (the name itself when none).
    std::string Fichero(const char* nombre) const;

    std::string carpeta, carpeta_salida;
    // Not owned; filled by the build when given.
    TIndiceGeoCodesMPVF* indice = nullptr;
    int compresion = 1;
    // The fast vector map version the network goes into: 17 takes network format
    // '7'; from 20 the border junctions are marked.
    int version_mapa = 17;
    // Folders searched for street tables.
    std::vector<std::string> carpetas_fuente;
    // Per NW record: 1 open to trucks, 0 closed; the speed of the SR table (1 without).
    std::vector<uint8_t> camiones, velocidades;
    TInfoCarrilesMap carriles;
};
