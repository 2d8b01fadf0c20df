#pragma once
// TDibVect: the decoded geometry of one cell of a fast vector map (its polylines,
// areas, point features, names and labels) with the codec of the cell's data
// block, the drawing of the cell and its element queries. TPolilineaFast: one
// element of a cell. TLabelFast: one label of a cell.
//
// Coordinates of cells of format 9 and newer are held as packed 12-bit cell
// units (triplets); unit 2 is the cell's minimum and the largest unit M its
// maximum on each axis. Older cells hold float map coordinates.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Rect_double.h"
#include "base/Vectores_dg.h"
#include "drawing/Interfaz_grafico.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class IDCcoord;
class TCapaPolilineas;
class TCapasPolilineas;
class TFicheroULX;
class TLectorBloque;
class TEscritorBloque;
struct TBufferBits;
class TPointIG;
struct TRect;

// The constant K of the compressed cell frame: a size n is stored as K - 2 n. The
// same value for every reader and writer of fast vector maps.
inline constexpr int32_t Constante_Marco_Celda = 2147483647;

// Cell storage modes of a fast vector map file.
enum : int32_t { Celda_En_Claro = 0, Celda_Comprimida = 1 };

// Element kinds of the polyline header.
enum : uint8_t { Tipo_Fast_Linea = 0, Tipo_Fast_Punto = 1, Tipo_Fast_Area = 3 };

// Element id meaning "no road element".
inline constexpr uint32_t Id_Elemento_Ninguno = 0xFFFFFF;
// Points of one element at most (11 bits of the header).
inline constexpr int Max_Puntos_Polilinea_Fast = 2047;

// A packed point: two 12-bit cell units in 3 bytes.
struct TTriplet {
    uint8_t b[3] = {0, 0, 0};

    int X() const { return b[0] | (b[1] & 0x0F) << 8; }
    int Y() const { return b[1] >> 4 | b[2] << 4; }
    void Pon(int x, int y)
    {
        b[0] = uint8_t(x);
        b[1] = uint8_t((x >> 8 & 0x0F) | (y & 0x0F) << 4);
        b[2] = uint8_t(y >> 4);
    }
};

// A rectangle in cell units, borders included.
struct TRectCelda {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class TPolilineaFast {
public:
    TPolilineaFast() = default;
    virtual ~TPolilineaFast() = default;

    // A header for a new element: no first point, 2047 points, a point feature of
    // layer 0 without road element or name.
    void Inicializa();
    // The 8-byte header (bit 63 always clear) and its reverse.
    uint64_t Cabecera() const;
    void Pon_Cabecera(uint64_t h);

    bool Es_Punto() const { return num_puntos == 1; }
    bool Es_Area() const { return tipo == Tipo_Fast_Area; }

    // Draws the element (float or packed points, as the cell has them).
    void Pinta(IDCcoord& dc, const TPuntoFloat* flotantes, const TTriplet* empaquetados, const TRect& pantalla,
               const TRectDouble& visible_mapa, const TRectCelda& visible_celda, int pasada, const char* nombre,
               int modo_dibujo, bool resaltado, int code_page);
    // Fills the element as an area.
    void Pinta_Area(IDCcoord& dc, const TPuntoFloat* flotantes, const TTriplet* empaquetados, const TRect& pantalla,
                    bool resaltado);

    // --- Header fields ---
    uint16_t id_capa = 0;       // 14 bits
    uint16_t num_puntos = 0;    // 0 .. 2047
    bool sentido_unico = false; // one-way road
    uint8_t tipo = Tipo_Fast_Linea;
    uint8_t modo_nombre = 0; // 0 none, 1 as the last new name, 2 a new name
    bool camion = false;     // truck flag
    bool flag7 = false;
    uint32_t id_elemento = Id_Elemento_Ninguno; // 24 bits
    uint8_t clase_velocidad = 0;                // tens of km/h, 4 bits
    uint8_t carriles = 0;                       // 0 .. 7

    // --- In memory only ---
    TCapaPolilineas* capa = nullptr;
    int32_t primer_punto = 0;
    int32_t offset_nombre = -1; // into the names block; -1 none
    int16_t caja_x1 = 0, caja_y1 = 0, caja_x2 = 0, caja_y2 = 0; // bounding box in cell units
    DString nombre;                                             // the name text on the writer's side
};

class TLabelFast {
public:
    float x = 0, y = 0; // map units
    DString texto;
    int32_t id_capa = 0;
    TCapaPolilineas* capa = nullptr;
};

// Float points held in memory of the C allocator, so that a writer's buffer grown
// by realloc is handed to a cell as it is.
struct TLibera_Memoria {
    void operator()(void* p) const { std::free(p); }
};
using TFlotantes = std::unique_ptr<TPuntoFloat[], TLibera_Memoria>;

class TDibVect {
public:
    TDibVect();
    virtual ~TDibVect();
    TDibVect(const TDibVect&) = delete;
    TDibVect& operator=(const TDibVect&) = delete;

    // --- Codec ---
    // Reads one cell block at the file's position: storage mode 0 in place, 1 the
    // compressed frame. Version 0 (or 1 to 8): the body carries its own version;
    // 9 to 12: the file's. False on any damage, with the reason in Error(); the
    // partial content is then to be discarded.
    bool Lee(TFicheroULX& f, int modo, TCapasPolilineas* capas, int16_t version, int bits);
    // Writes the block (mode 0 in place, any other the compressed frame) for
    // versions 10 to 12 from the float points, polylines and name texts.
    bool Escribe(TFicheroULX& f, int modo, TCapasPolilineas* capas, int16_t version, int bits, DString& error);
    bool Lee_Datos(TFicheroULX& f, TCapasPolilineas* capas, int16_t version, int bits);
    bool Escribe_Datos(TFicheroULX& f, TCapasPolilineas* capas, int16_t version, int bits, DString& error);
    // Why the last read failed.
    const DString& Error() const { return error_; }

    void Borra();
    // Sets the bit depth B (10, 11 or 12) and the largest cell unit M.
    void Pon_Bits(int bits);
    int Memoria_Usada() const;
    // The element's name in the names block, or null.
    const char* Nombre(int i) const;
    // Map coordinates of a point.
    vector2D Punto(int i) const;
    // Cell units of a packed point.
    void Coords_Punto(int i, int& x, int& y) const;
    // Fills the float points from the packed ones.
    void Desempaqueta_Coords();
    TRectDouble Rect_Polilinea(int i) const;
    // First element of the layer id, -1 none.
    int Busca_Capa(int id_capa) const;

    int Num_Polilineas() const { return polilineas.Num(); }
    TPolilineaFast& Polilinea(int i) const { return polilineas.Elem(i); }
    int Num_Puntos() const { return num_puntos; }
    bool Tiene_Empaquetados() const { return empaquetados_ != nullptr; }
    bool Tiene_Flotantes() const { return flotantes_ != nullptr; }
    const TTriplet* Empaquetados() const { return empaquetados_.get(); }
    const TPuntoFloat* Flotantes() const { return flotantes_.get(); }
    // The writer's input: n float points in map units (replacing any).
    TPuntoFloat* Crea_Flotantes(int n);
    // The same input taken over from a buffer of n points (none: n zero points).
    void Adopta_Flotantes(TFlotantes puntos, int n);
    const TMatriz3& Celda_a_Mapa() const { return celda_a_mapa_; }
    const TMatriz3& Mapa_a_Celda() const { return mapa_a_celda_; }
    int Bits() const { return bits_; }
    int Maximo_Celda() const { return maximo_; }

    // --- Drawing and queries ---
    void Pinta(IDCcoord& dc, const TRect& pantalla, const TRectDouble& visible_mapa, int pasada, int modo_dibujo,
               double metros_pixel, int code_page);
    void Pinta_Polilinea(IDCcoord& dc, int i, bool resaltado, int code_page);
    // The element nearest the map point (-1 none) and its nearest vertex (-1 inside
    // a segment).
    void Busca_Polilinea_Cercana(const vector2D& p, int& indice, double& vertice, double metros_pixel, bool todos);
    // what: 1 vertices, 2 segments, 3 both; true when the best distance improved.
    bool Distancia_Polilinea(int i, const vector2D& p, double& vertice, double& mejor, int que);
    // Border flags (8 left, 4 right, 1 bottom, 2 top) of the first or last point.
    int Toca_Borde(int i) const;
    int Flags_Borde(int punto) const;

    TRectDouble rectangulo; // left = minimum x, right = maximum x, top = maximum y, bottom = minimum y
    float tolerancia = 0;
    int32_t num_puntos = 0;
    Vector<TPolilineaFast> polilineas{100, 100};
    Vector<TLabelFast> labels{100, 100};

private:
    bool Falla(const char* why);
    bool Lee_Marco(TFicheroULX& f, TCapasPolilineas* capas, int16_t version, int bits);
    bool Lee_Antiguo(TLectorBloque& b, int16_t version);
    bool Lee_Moderno(TLectorBloque& b, int16_t version);
    static bool Convierte_Registro(const uint8_t* r, int version, TPolilineaFast& p, int32_t& offset);
    static bool Lee_Buffer_Bits(TLectorBloque& b, TBufferBits& buffer, int holgura);
    bool Lee_Bloque_Nombres(TLectorBloque& b, bool comprimido);
    bool Lee_Labels(TLectorBloque& b, bool con_capa);
    void Acumula_Primeros();
    int64_t Suma_Puntos() const;
    bool Acaba_Lectura(TCapasPolilineas* capas);
    bool Decodifica_Cabeceras(const TBufferBits& buffer, int n);
    // The encoder's self-check: the headers decoded again give the elements'.
    bool Verifica_Cabeceras(const TBufferBits& buffer) const;
    bool Decodifica_PacketBits(const TBufferBits& buffer, int16_t version, TTriplet* salida) const;
    void Asigna_Nombres(bool con_textos);
    void Prepara_Transformaciones();
    void Caja_Polilinea(TPolilineaFast& p) const;
    bool Escribe_Cuerpo(TEscritorBloque& w, TCapasPolilineas* capas, int16_t version, DString& error);
    // What the point stream needs of the packed points: each element's largest steps
    // between consecutive points (x, y) and the largest unit.
    struct TPasos {
        std::vector<int32_t> xy;
        int maximo = 0;
    };
    // Packs the float points, measuring them on the way.
    void Empaqueta_Coords(TPasos& pasos);
    // Measures the packed points.
    void Mide_Pasos(TPasos& pasos) const;
    bool Codifica_PacketBits(int16_t version, const TPasos& pasos, TBufferBits& salida) const;
    bool Verifica_PacketBits(const TBufferBits& puntos, int16_t version) const;
    bool Codifica_Cabeceras(TCapasPolilineas* capas, TBufferBits& salida);
    void Prepara_Nombres(std::string& bloque);

    std::unique_ptr<char[]> nombres_;
    int32_t tam_nombres_ = 0;
    int32_t bits_ = 12;
    int32_t maximo_ = 4093;
    TFlotantes flotantes_;
    std::unique_ptr<TTriplet[]> empaquetados_;
    TMatriz3 celda_a_mapa_;
    TMatriz3 mapa_a_celda_;
    DString error_;
};

// Draws a point feature or label at its screen point: symbol, name, highlight.
void Pinta_Punto_Fast(IDCcoord& dc, const TPointIG& punto, const char* nombre, TCapaPolilineas* capa,
                      bool resaltado, int code_page);
// The name along a line of n screen points and the arrow of a one-way line.
void Pinta_Texto_Polilinea(IDCcoord& dc, const TPointIG* puntos, int n, int ancho, int longitud,
                           uint32_t color_texto, bool sentido_unico, const char* nombre, int code_page);
// The standard text: font 2, black on white, transparent background.
void Pon_Texto_Estandar(IDCcoord& dc);
