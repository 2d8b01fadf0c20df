#pragma once
// TRedMapa: one road network of a map. Nodes are numbered from 0 and grouped into
// cells (TCeldaNodos) of consecutive indices over a rectangle; each cell keeps its
// node records as one block, zlib-compressed in the map file and loaded on demand
// (at most 30 loaded, the least recently stamped unloaded). Links share per-cell
// union records with the road id, speed class, category, flags and length of a
// road. TRedesMapa: the one or two networks of a map file.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "coords/Punt_coords.h"
#include "maps/vector/Seccion_redes.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

class IDCcoord;
class TCriticalSectionULX;
class TFicheroULX;
class TMonitorProc;
class TPolilineaCoords;
class TPseudoRed;
class TRuta;
struct TDadesCamiCurt;
class TRutaOnRoad;
class TAlternativasRuta;
class TPolilineaCoordsCajas;
struct TPosicionRed;

// A network or a search could not get memory or load a cell.
struct TXErrorRouting {};

constexpr int Nodo_Inicio_Temporal = -2048;
constexpr int Nodo_Fin_Temporal = -2049;
constexpr int Nodo_Unido_Temporal = -2050;
constexpr double Metros_A_Grados = 90 * 1e-7;
constexpr int Max_Celdas_Cargadas = 30;

// --- Union records (8 bytes) ---
struct TUnionRed {
    uint8_t b[8] = {};

    int Velocidad() const { return b[0] & 15; }
    int Categoria() const { return (b[0] >> 4) & 7; }
    bool Principal() const { return b[0] & 128; }
    int32_t Carretera() const { return int32_t(b[1] | (b[2] << 8) | (uint32_t(b[3]) << 16)); }
    bool Camiones() const { return b[6] & 4; }
    bool Peaje() const { return b[6] & 8; }
    int Conector() const { return (b[6] >> 4) & 3; }
    uint32_t Longitud() const { return uint32_t(b[4] | (b[5] << 8)) << (b[6] & 3); }
    // Whole metres, halved until they fit 16 bits; up to 524,287 m.
    void Pon_Longitud(float metros);
    void Pon_Carretera(int32_t id);
};

// --- Quantized positions: q in [1, B] onto [minimum, maximum] of a cell axis ---
class TCuantizadorCelda {
public:
    static constexpr int32_t Base = 16382;
    static constexpr int32_t Base_Extra = 16382 * 256;

    void Inicializa(float minimo_lon, float minimo_lat, float maximo_lon, float maximo_lat, bool extra);
    // The header fields and the low bytes (with extra precision) of a position.
    void Cuantiza(const TPuntoCoord& c, uint32_t& q_lon, uint32_t& q_lat, uint8_t& extra_lon, uint8_t& extra_lat) const;
    TPuntoCoord Decodifica(uint32_t q_lon, uint32_t q_lat, uint8_t extra_lon, uint8_t extra_lat) const;

    bool extra = false;

private:
    static void Eje(double minimo, double maximo, int32_t base, double& pendiente, double& offset);
    static int64_t Cuanto(double v, double pendiente, double offset);
    double pendiente_lon = 0, offset_lon = 0, pendiente_lat = 0, offset_lat = 0;
};

// One bit per node, least significant first.
class TBitsUsados {
public:
    void Reserva(int n);
    bool Bit(int i) const { return !bits.empty() && (bits[size_t(i) / 8] >> (i % 8)) & 1; }
    void Pon(int i) { bits[size_t(i) / 8] |= uint8_t(1 << (i % 8)); }
    bool Hay() const { return !bits.empty(); }
    size_t Bytes() const { return bits.size(); }
    void Libera() { std::vector<uint8_t>().swap(bits); }

private:
    std::vector<uint8_t> bits;
};

struct TNodoMapaEx {
    int32_t nodo = 0;
};

// --- Node records: 4-byte header, then 16-byte full or 4-byte compact links ---
namespace red {
constexpr int Bytes_Enlace_Completo = 16;
constexpr int Bytes_Enlace_Compacto = 4;
inline uint32_t Lee32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
inline void Pon32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline int Num_Enlaces(const uint8_t* r) { return int((Lee32(r) >> 28) & 7); }
inline bool Compacto(const uint8_t* r) { return Lee32(r) >> 31; }
inline void Pon_Enlace_Completo(uint8_t* p, int32_t destino, int32_t union_, float longitud, uint8_t atributo,
                                uint8_t bloqueo)
{
    Pon32(p, uint32_t(destino));
    Pon32(p + 4, uint32_t(union_));
    std::memcpy(p + 8, &longitud, 4);
    p[12] = atributo;
    p[13] = p[14] = 0xFF;
    p[15] = bloqueo;
}
inline int Tamanyo_Nodo(const uint8_t* r)
{
    return 4 + Num_Enlaces(r) * (Compacto(r) ? Bytes_Enlace_Compacto : Bytes_Enlace_Completo);
}
} // namespace red

class TRedMapa;

// A view of one node: its record, index and union table.
struct TVistaNodo {
    const uint8_t* registro = nullptr;
    int32_t nodo = -1;
    const TUnionRed* uniones = nullptr;
    const TRedMapa* red = nullptr;
    bool con_uniones = true;

    int Num_Enlaces() const { return red::Num_Enlaces(registro); }
    bool Compacto() const { return red::Compacto(registro); }
    int32_t Destino_Enlace(int k) const;
    int32_t Union_Enlace(int k) const;
    int32_t Carretera_Enlace(int k) const;
    float Longitud_Enlace(int k) const;
    int Velocidad_Enlace(int k) const;
    int Categoria_Enlace(int k) const;
    uint16_t Giros_Enlace(int k) const;
    int Bloqueo_Enlace(int k) const;
    bool Camiones_Enlace(int k) const;
    bool Principal_Enlace(int k) const;
    int Conector_Enlace(int k) const;
    uint32_t Atributos_Enlace(int k) const;
    int Enlace_Hacia(int32_t destino) const;
    // The first link to destino along the given road; -1 when none (parallel links
    // between two nodes differ only in their road).
    int Enlace_Hacia(int32_t destino, int32_t carretera) const;
    int Num_Enlaces_Abiertos() const;
    int Giro(int k, int i) const;

private:
    const uint8_t* Enlace(int k) const { return registro + 4 + k * (Compacto() ? 4 : 16); }
    const TUnionRed* Union(int k) const;
};

class TCeldaNodos {
public:
    // --- The file record (52 bytes from version '7', 40 before) ---
    float lon_min = 0, lat_min = 0, lon_max = 0, lat_max = 0;
    int32_t primero = 0, ultimo = -1;
    int32_t tam_datos = 0, tam_comprimido = 0;
    int64_t offset = 0;
    int32_t num_uniones = 0, offset_uniones = 0, offset_extra = -1;

    int32_t sello = -1;
    std::vector<uint8_t> bloque;      // node records, unions, extra bytes
    std::vector<uint32_t> punteros;   // offset of each node's record in the block
    std::vector<TPuntoCoord> coords;  // decoded positions
    std::vector<TUnionRed> uniones_sueltas; // while a builder fills the cell
    std::vector<uint8_t> extra_sueltos;     // likewise, two bytes per node
    TBitsUsados usados;
    std::vector<uint8_t> marcas_enlace;
    int32_t cargas = 0;
    bool por_latitud = false;

    int Num_Nodos() const { return ultimo - primero + 1; }
    bool Cargada() const { return !punteros.empty() || (Num_Nodos() == 0 && !bloque.empty()); }
    bool Contiene(float lon, float lat) const { return lon >= lon_min && lon < lon_max && lat >= lat_min && lat < lat_max; }
    const TUnionRed* Uniones() const;
    // Reads, inflates and indexes the block; false (cell unloaded) on any fault.
    bool Carga(TFicheroULX& f, TCriticalSectionULX* seccion, int32_t& reloj, int32_t& cargadas, char version, int32_t num_nodos_red);
    // Node pointers and positions from the block; false when it does not hold them.
    bool Indexa(char version, int32_t num_nodos_red);
    void Descarga();
    void Borra_Marcas();
    // The stored record; 40 or 52 bytes.
    void Escribe_Registro(TFicheroULX& f, bool largo) const;
    bool Lee_Registro(const uint8_t* p, bool largo);

private:
    bool Convierte_Antiguo(int32_t n);
};

class TRedMapa {
public:
    explicit TRedMapa(bool marcas_enlace);
    virtual ~TRedMapa();
    TRedMapa(const TRedMapa&) = delete;
    TRedMapa& operator=(const TRedMapa&) = delete;

    // Geometry of a road between two positions; none here.
    virtual bool Geometria_Carretera(int32_t& /*carretera*/, float /*posicion*/, const TPuntoCoord& /*desde*/,
                                     const TPuntoCoord& /*hasta*/, TPolilineaCoords& /*polilinea*/)
    {
        return false;
    }
    virtual bool Proyecta_En_Carretera(int32_t /*carretera*/, const TPuntoCoord& /*a*/, const TPuntoCoord& /*b*/,
                                       const TPuntoCoord& /*punto*/, double& /*limite2*/, float& /*posicion*/,
                                       TPuntoCoord& /*proyectado*/)
    {
        return false;
    }

    void Vacia();

    // --- Nodes and cells ---
    int Celda_De_Nodo(int32_t nodo);
    int Celda_De_Punto(float lon, float lat) const;
    // The record of a node and its cell's union table; loads the cell (throws
    // TXErrorRouting when it cannot) and unloads the oldest beyond 30.
    const uint8_t* Nodo(int32_t nodo, const TUnionRed** uniones);
    void Vista_Nodo(int32_t nodo, TVistaNodo& vista);
    TPuntoCoord Posicion_Nodo(int32_t nodo);

    // --- Queries (Consultas_red.cpp) ---
    // The node (prefer nodes, or closer than 1e-9 degrees squared) or the road place
    // nearest the position within the squared limit in degrees; node -1 with the
    // road place in `posicion` when a road was nearer.
    bool Busca_Cercano(const TPuntoCoord& c, double limite, bool prefiere_nodos, int32_t& nodo,
                       TPosicionRed& posicion);
    // Metres a second of the road at the node; 60 km/h at a temporary node, -1 when
    // the node's cell has no such road.
    double Velocidad_Carretera(int32_t nodo, int32_t carretera);
    // The road of the cheapest link between a and b (either way), -1 when none.
    int32_t Carretera_Entre(int32_t a, int32_t b);
    // The bearing over the first 20 m (radians clockwise from north), road name and
    // layer of the node's link with that road to the target; a straight line's
    // bearing when the road has no geometry.
    void Datos_Enlace(int32_t nodo, int32_t destino, int32_t carretera, double& rumbo, DString& nombre, int& capa);
    // The set emptied and filled with the roads that leave the node, open after
    // the arrival from the node nearest the set's previous position.
    void Alternativas_Nodo(int32_t nodo, TAlternativasRuta& alternativas);
    // The set emptied and filled with the two directions of the snapped road.
    void Alternativas_Enlace(const TPosicionRed& posicion, TAlternativasRuta& alternativas);
    // The merged node of the junction cluster around the node: -2050.
    int32_t Nodo_Agrupado(int32_t nodo);

    // --- Route search (Camino_corto.cpp) ---
    // The cheapest path between the request's working points, snapped within the
    // squared radius in degrees, guided by the corridor route when given; mode 2
    // builds plain waypoints only. False with the request's error text.
    bool Calcula_Camino(TDadesCamiCurt& datos, double radio2, TRuta* corredor, int modo);

    // The temporary nodes of the running search.
    TPseudoRed& Pseudo() { return *pseudo; }

    // --- Search marks ---
    bool Esta_Usado(int32_t nodo, int32_t desde, int k);
    void Marca_Usado(int32_t nodo, int32_t desde, int k);
    void Borra_Marcas();
    int64_t Memoria_Marcas() const;
    double Media_Cargas() const;

    // --- Others ---
    void Cambia_Datum(int origen, int destino);
    int64_t Memoria() const;
    void Estadisticas(DString& texto) const;
    void Dibuja_Debug(IDCcoord& dc);
    bool Tiene_Datos() const { return numnodes > 1 || !temporal.Es_Vacia(); }
    double Velocidad_Unidad() const { return unidad_velocidad; }
    int64_t Tamanyo_Disco() const;
    int Num_Celdas() const { return int(celdas.size()); }
    // The links of all nodes, every cell loaded in turn.
    int64_t Num_Enlaces();
    int Num_Celdas_Cargadas() const { return cargadas; }

    // --- The file section (Red_mapa_fichero.cpp) ---
    bool Lee_Red(TFicheroULX& f, TCriticalSectionULX* seccion, bool bajo_demanda, int datum, TMonitorProc* monitor);
    void Escribe_Red(TFicheroULX& f, int compresion);
    void Graba_Red(TFicheroULX& f, int compresion);
    bool Vuelca_Temporal(int compresion);

    char version = '8';
    int32_t compresion = 1;
    int32_t numnodes = 0;
    int32_t memused = 0;
    std::vector<std::unique_ptr<TCeldaNodos>> celdas;
    int datum_guardado = 0, datum_actual = 0;
    double tolerancia = 4.5e-6, tolerancia2 = 2.025e-11;
    double unidad_velocidad = 2.7777777777777777;
    bool marcas_enlace;
    bool con_uniones = true;
    std::vector<TNodoMapaEx> externos;
    DString estadisticas_guardadas;

private:
    friend class TRedesMapa;
    void Agrupa_Nodos(int32_t nodo);
    bool Calcula_Camino_Enlaces(TDadesCamiCurt& datos, int32_t inicio, const TPosicionRed& pi, int32_t fin,
                                const TPosicionRed& pf, TPolilineaCoordsCajas* corredor, int modo);
    bool Calcula_Camino_Pasadas(TDadesCamiCurt& datos, int32_t inicio, int32_t fin, TPolilineaCoordsCajas* corredor,
                                int modo);
    bool Busca_Camino(TDadesCamiCurt& datos, int32_t inicio, int32_t fin, double rumbo, double factor, bool ignora,
                      TPolilineaCoordsCajas* corredor, TRutaOnRoad& camino);
    std::unique_ptr<TPseudoRed> pseudo;
    void Descarga_Antigua();
    TCeldaNodos& Celda_Cargada(int c);

    TFicheroULX* fichero = nullptr;
    TCriticalSectionULX* seccion_fichero = nullptr;
        int32_t reloj = 0;
    int ultima_usada = -1;
    int32_t cargadas = 0;
    int ultima_encontrada = -1;
    int64_t posicion_celdas = 0;
    TStringNomFitx temporal;
};

class TRedesMapa : public TSeccionRedes {
public:
    TRedesMapa() = default;

    static constexpr uint32_t Marca = 0xFF894512u;

    // Reads the section at the file's position (one network is read whole); false on
    // any fault of it.
    bool Lee(TFicheroULX& f, TCriticalSectionULX* seccion, bool bajo_demanda, int datum,
             TMonitorProc* monitor) override;
    bool Escribe(TFicheroULX& f, int compresion) override;
    bool Tiene_Red() const override { return primera && primera->Tiene_Datos(); }
    int64_t Memoria() const override;
    void Cambia_Datum(int origen, int destino) override;
    void Estadisticas(DString& texto) const override;
    bool Posicion_Nodo(int32_t nodo, TPuntoCoord& c) override;

    void Vacia();
    void Dibuja_Debug(IDCcoord& dc);
    TRedMapa* Red_Routing() const { return primera.get(); }

    // --- Routing on the map (Red_mapa_mpvf.cpp) ---
    void Pon_Mapa(TMapaVectorialFast* mapa) override;
    // The request between its points: a guide route on the second network first when
    // the points lie more than 1 km apart, then the first network. The caller holds
    // the search lock.
    bool Calcula_Ruta(TDadesCamiCurt& datos);
    bool Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                      TMonitorProc* monitor, DString& error, TCjtoPolilineasCoords* depuracion = nullptr) override;
    bool Punto_Red_Cercano(const TPuntoCoord& c, double radio2, TPuntoCoord& ajustado,
                           TInterfazAlternativasRuta* alternativas = nullptr) override;
    // Routes between random node pairs, each pair's waypoints (failures marked) saved
    // in "wpt_test_100.wpt" of the folder; the failures, -1 with the error text.
    int Test_Routing(int veces, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString& error) override;
    // One search at a time on these networks.
    std::mutex busqueda;

    std::unique_ptr<TRedMapa> primera;
    std::unique_ptr<TRedMapa> segunda;

private:
    std::unique_ptr<TRedMapa> Nueva_Red(bool marcas) const;
    TMapaVectorialFast* mapa = nullptr;
};

// The networks of vector maps become these; the main form builds them on editable
// vector maps.
void Instala_Redes_Routing();
