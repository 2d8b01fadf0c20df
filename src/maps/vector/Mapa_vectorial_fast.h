#pragma once
// TMapaVectorialFast: the read-only vector map of a fast vector map file, cut into
// levels of detail (TCapaVectorialFast), each a grid of cells (TCeldaMapaVectFast)
// whose geometry is read on first use into the one cell cache all fast maps share
// (TCacheCeldas_MPVF). TFicheroThreaded: the map's file with its lock.
// TCambiosProyDatumPintarMPVF: the reprojection of one cell drawing.
// Reading: Mapa_vectorial_fast_lee.cpp; cache: Mapa_vectorial_fast_cache.cpp;
// drawing and queries: Mapa_vectorial_fast_pinta.cpp.

#include "base/Fichero_ulx.h"
#include "base/Matrix3.h"
#include "base/Rect_double.h"
#include "base/Thread_ulx.h"
#include "base/Vectores_dg.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Visor_teselas.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Mapa_vectorial_base.h"
#include "maps/vector/Seccion_redes.h"
#include "maps/vector/Tdibvect.h"

#include <cstdint>
#include <memory>
#include <vector>

class TMapaVectorialFast;
class IDCcoord;

// A file whose seeks and reads are serialised by its own lock.
class TFicheroThreaded : public TFicheroULX {
public:
    TCriticalSectionULX seccion;
};

class TCapaVectorialFast {
public:
    TCapaVectorialFast(TMapaVectorialFast* mapa, int32_t numero);
    ~TCapaVectorialFast();
    TCapaVectorialFast(const TCapaVectorialFast&) = delete;
    TCapaVectorialFast& operator=(const TCapaVectorialFast&) = delete;

    // Reads the level header once; false with the error when it is out of the file.
    bool Lee_Cabecera(DString& error);
    // The cell that holds a point on the working datum; false outside the grid.
    bool Celda_De_Coord(const TPuntoCoord& c, int& columna, int& fila) const;
    // The same for a point already in the map's projection.
    bool Celda_De_XY(double x, double y, int& columna, int& fila) const;
    // The rectangle of a cell in the map's projection.
    TRectDouble Rect_Celda(int columna, int fila) const;
    // Draws the cells under the view; false when the level is refused.
    bool Pinta(IDCcoord& dc);

    TMapaVectorialFast* mapa;
    int64_t offset_cabecera = 0;
    int64_t inicio_tabla = 0;
    TRectDouble limites;
    int32_t numero;
    uint8_t cabecera_leida = 0;
    int32_t columnas = 0;
    int32_t filas = 0;
    double umbral = 0;
    int32_t bits_coordenadas = 12;
};

// One cell: its decoded geometry and the reprojection matrix of its last drawing.
class TCeldaMapaVectFast : public TBlockedCell {
public:
    TCeldaMapaVectFast(int32_t nivel, int32_t columna, int32_t fila) : nivel(nivel), columna(columna), fila(fila) {}

    // The first polyline from `desde` on whose element id is `id`; -1 when none.
    int Busca_Polilinea(int32_t id, int desde) const;
    void Pinta(IDCcoord& dc, const TRect& pantalla, const TRectDouble& visible, TMapaVectorialFast& mapa,
               int pasada);

    TDibVect geometria;
    int32_t nivel, columna, fila;
    // Guarded by the cache's lock: the view projection and working datum the matrix
    // was made for.
    const TProyeccion* proyeccion_reproyeccion = nullptr;
    int32_t datum_reproyeccion = -1;
    TMatriz3 matriz_reproyeccion;
};

// The loaded cells of every fast map, most recently used kept. One lock guards the
// list, the use stamps and the cells' reprojection matrices; a cell is pinned before
// the lock is let go, and a missing cell is read under its map's file lock, so no
// cell is ever added twice.
class TCacheCeldas_MPVF {
public:
    // Cells kept beyond which the least recently used unpinned one is dropped.
    static constexpr int Limite = 200;

    ~TCacheCeldas_MPVF();

    TCeldaMapaVectFast* Busca(TCapaVectorialFast* capa, int fila, int columna, TBlockerCelda& pin);
    TCeldaMapaVectFast* Busca_o_Lee(TFicheroThreaded& f, TCapaVectorialFast* capa, int fila, int columna,
                                    TBlockerCelda& pin);
    void VaciaCapa(TCapaVectorialFast* capa);
    // The box of the first element of the layer id in a loaded cell of the map, and
    // the cell's level, column and row.
    bool Caja_Capa(const TMapaVectorialFast* mapa, int id_capa, TRectDouble& caja, int32_t donde[3]);
    int64_t Memoria_Usada();
    int Num();
    // Cells dropped to make room since the program started.
    int64_t Descartadas();

    TCriticalSectionULX seccion;

private:
    struct TElemCeldaCache_MPVF {
        std::unique_ptr<TCeldaMapaVectFast> celda;
        TCapaVectorialFast* capa;
        int32_t columna, fila;
        uint32_t uso;
    };
    TCeldaMapaVectFast* Busca_Bloqueado(TCapaVectorialFast* capa, int fila, int columna, TBlockerCelda& pin);
    void Descarga_Antiguo();

    VectorP<TElemCeldaCache_MPVF> entradas{100, 100, true};
    uint32_t siguiente_uso = 0;
    int64_t descartadas = 0;
};

TCacheCeldas_MPVF& Cache_Celdas_MPVF();

// The transform pushed for one cell drawing, popped at the end of the scope.
class TCambiosProyDatumPintarMPVF {
public:
    ~TCambiosProyDatumPintarMPVF();
    // False when the cell cannot be carried into the view's projection.
    bool Prepara(IDCcoord& dc, const TProyeccion& proyeccion, int datum, TCeldaMapaVectFast& celda,
                 const TRectDouble& rect);

private:
    IDCcoord* dc_ = nullptr;
    bool pushed_ = false;
};

// The places of the address sections come from the map's own road lines (element
// ids of the first level's cells) until the map has a road network.
class TMapaVectorialFast : public TMapaVectorialBase, public TPosicionesNodos {
public:
    // The version new files are written in, and the oldest one read.
    static constexpr int32_t Version_Actual = 22;
    static constexpr int32_t Version_Minima = 4;
    static constexpr int32_t Max_Niveles = 100;

    explicit TMapaVectorialFast(TElementoGPS* chart);
    ~TMapaVectorialFast() override;

    // --- Reading (Mapa_vectorial_fast_lee.cpp) ---
    bool Lee_Cabecera(const char* fichero, DString& error, bool solo_cabecera, TMonitorProc* monitor);
    int16_t Version_Celda() const;
    bool Abre_Cabecera(const char* fichero, DString& error, TMonitorProc* monitor, TPolilineaCoords* contorno,
                       bool solo_cabecera) override;

    // --- Drawing and queries (Mapa_vectorial_fast_pinta.cpp) ---
    void Pinta(IDCcoord& dc) override;
    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    void Texto_Info(DString& texto, int sub1, int sub2, int reservado) override;
    void Polilinea_Cercana(const TPuntoCoord& c, TSeleccionVectorial& seleccion, double tolerancia,
                           double escala) override;
    bool Coordenada_a_GeoCode(const TPuntoCoord& c, double tolerancia, TGeoCode& direccion, int opcion,
                              TProyeccion* proyeccion, double escala) override;
    void Puntos_Cercanos(const TPuntoCoord& c, int id_capa, VectorP<TGeoCode>& resultado) override;
    bool Busca_Lugar_Cercano(const TPuntoCoord& a, const TPuntoCoord& b, const DString& nombre,
                             TPuntoCoord& punto);

    // --- Addresses (Mapa_vectorial_fast_direcciones.cpp) ---
    // The index section of `tam` bytes at the file's position, read on demand. A
    // damaged one is reported and dropped: the map stays open without addresses.
    void Lee_Indice_Geocodes(int64_t tam);
    bool Posicion_Nodo(int32_t nodo, TPuntoCoord& c) override;
    bool Punto_Elemento(int32_t elemento, double t, const TRectCoord& zona, TPuntoCoord& c) override;
    // The road line nearest the point among the first level's cell there and the
    // neighbours nearer than it; its name, element id and speed class, the fraction
    // of its length at the nearest place and that place. False when none.
    struct TLineaCercana {
        DString nombre;
        int32_t id_elemento = -1;
        int clase_velocidad = 0;
        double fraccion = 0;
        TPuntoCoord punto;
    };
    bool Linea_Cercana(const TPuntoCoord& c, TLineaCercana& linea);
    // The pieces of the element in the level's cells of the range, joined from its
    // start; empty when it has none there. The name and layer id of its first piece
    // go where asked.
    std::vector<vector2D> Geometria_Elemento(int32_t elemento, int c0, int r0, int c1, int r1, int nivel = 0,
                                             DString* nombre = nullptr, int* capa = nullptr);
    // Why the address index was dropped, empty when it was not.
    DString error_indice;
    // The road networks (when the routing library is installed and the map has them),
    // and where their section lies in the file: its length field and its end.
    std::unique_ptr<TSeccionRedes> redes;
    int64_t inicio_redes = -1, fin_redes = -1;
    bool Tiene_Red() override { return redes && redes->Tiene_Red(); }
    bool Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                      TMonitorProc* monitor, DString& error, TCjtoPolilineasCoords* depuracion = nullptr) override;
    bool Punto_Red_Cercano(const TPuntoCoord& c, double radio2, TPuntoCoord& ajustado,
                           TInterfazAlternativasRuta* alternativas = nullptr) override
    {
        return redes && redes->Punto_Red_Cercano(c, radio2, ajustado, alternativas);
    }
    int Test_Routing(int veces, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString& error) override;
    // The level drawn at the scale value: the first whose threshold is 0 or above
    // it, else the last; null without levels.
    TCapaVectorialFast* Nivel_Escala(double valor);
    // The pinned cell at the point of the first level, read when missing.
    TCeldaMapaVectFast* Celda_Primer_Nivel(const TPuntoCoord& c, TBlockerCelda& pin);

    // --- Cell export (Mapa_vectorial_fast_exporta.cpp) ---
    // The cell of the first level at the point as two ".mp" texts in the folder, then
    // encoded and read back through the cell codec: `releida` tells whether the codec
    // gave back the same elements and points. False with the error when there is no
    // cell or the folder cannot be written.
    bool Exporta_Celda_MP(const TPuntoCoord& c, const char* carpeta, bool& releida, DString& error);

    // --- Cells and layers (Mapa_vectorial_fast_capas.cpp) ---
    // A new cell read from the file under its lock, not cached; null when it cannot
    // be read.
    std::unique_ptr<TCeldaMapaVectFast> Lee_Celda(int nivel, int columna, int fila);
    // The extent of the first element of the layer: from a loaded cell, else from
    // the layer's first cell when a statistics scan found it, else by reading the
    // cells of level 0 in order. The polyline is always none.
    bool Primera_Polilinea_Capa(int id, TRectCoord& rect, TPolilineaCoords*& polilinea,
                                TMonitorProc* monitor) override;
    // Removes the layer from the layer list that holds it.
    // A fast map's polylines stay in its file: only the layer goes.
    void Borra_Capa(TElementoGPS* capa, bool con_polilineas) override;
    // The first cell of a layer found by a statistics scan, kept in the layer as
    // (record index × 256 + level, column + row × 65536); -1, -1 unknown.
    static bool Tiene_Primera_Celda(const TCapaPolilineas& capa);
    static void Pon_Primera_Celda(TCapaPolilineas& capa, int32_t registro_nivel, int32_t columna_fila);

    // --- Element and map operations ---
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override;
    int Num_Hijos() override { return 1; }
    bool Contiene(TElementoGPS* elemento) override;
    void Marca_Modificado() override {}
    bool Esta_Modificado() override { return false; }
    DString Retorna_Fichero_Simbolos() override { return carpeta_simbolos; }
    bool Retorna_Proyeccion(TProyeccion& destino) override
    {
        destino.Copia(&proyeccion);
        return !proyeccion.No_Definida();
    }
    TCapasPolilineas& Capas() override { return capas; }
    double Escala() override { return escala; }
    TProyeccion& Proyeccion() override { return proyeccion; }
    bool Vacio() override { return false; }
    void Pon_Escala(double) override {}
    bool Abre_Con_Proyeccion(const char*, TProyeccion&, int, DString&, TMonitorProc*, int) override
    {
        return true;
    }
    int64_t Memoria_Usada(bool recalcula) override;

    TProyeccion proyeccion;
    TRectCoord extension;
    TRectDouble limites;
    double escala = 0;
    int32_t pagina_codigos = 0;
    int32_t modo_celdas = 0;
    TCapasPolilineasMain capas;
    VectorP<TCapaVectorialFast> niveles{10, 10, true};
    int32_t version = 0;
    TFicheroThreaded fichero_datos;
    DString carpeta_simbolos;
    // Cells read by Lee_Celda since the map was made.
    int64_t celdas_leidas = 0;
    // Level, column and row of the cell where the last layer lookup found its element.
    int32_t celda_hallada[3] = {-1, -1, -1};

private:
    bool Caja_a_Extension(const TCeldaMapaVectFast& celda, int k, TRectCoord& rect);
    // The symbols archive, the layer tree and the road network section.
    bool Lee_Capas(DString& error, TMonitorProc* monitor);
    bool Lee_Niveles(DString& error);
};

// The 24-bit element id of a cell's polyline, sign-extended.
int32_t Id_Con_Signo(uint32_t id);

// The symbols archive name stored in a map as a bare file name: folders and ".."
// refused (empty), so it always lands in the user's symbols folder.
DString Nombre_Archivo_Simbolos(const DString& nombre);
