#pragma once
// Tdem: a regular elevation grid in a planar projection. Its samples are held in
// memory (16-bit integers or 32-bit floats) or read on demand from a paged
// elevation file; it answers the altitude at a position in several interpolation
// modes, coverage, grid positions, normals and profiles, and reads and writes its
// files (header grids, tar.gz bundles, SRTM tiles, GeoTIFF, text grids, the paged
// file).

#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "base/Rect_double.h"
#include "data/Elemento_gps.h"
#include "drawing/Objetos_idc.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class IDC_ZarvoGPS;
class TColorVariableParams;
class TDibIGformat;
class TFiltroDibDem;
class TMapa;
class TPolilineaCoords;
class TVisorZarvoGPSFormat;
class TPartePared;
class TQuadProy;
class TRasterUndo;

class Tdem : public TElementoGPS {
public:
    // In-memory sample blocks are limited to what a signed 32-bit size holds; larger
    // grids are read paged only.
    static constexpr int64_t Maximo_Memoria = 0x7FFFFFFF;

    Tdem(TElementoGPS* padre, TMapa* chart);
    ~Tdem() override;

    // --- Element operations
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // Options "/nobits" (header only) and "/nofilter" (no colours).
    bool Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                 const char* parametro) override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    bool Calcula_Extension_Proyectada(TExtensionProyectada& extension) override;
    bool Esta_Cargado() override;
    bool Recarga(DString& error, int opcion, const char* parametro) override;
    void Libera_Datos() override;

    // --- Samples and geometry
    void Libera();
    // The raw sample; never fails (see the data states).
    double Valor(int32_t columna, int32_t fila, int32_t nivel) const;
    bool Pon_Valor(int32_t columna, int32_t fila, double valor);
    void Pon_Altura_Nodo(int32_t columna, int32_t fila, double valor);
    vector2D Grid_a_Proy(double columna, double fila) const;
    vector2D Proy_a_Grid(double x, double y) const;
    bool Grid_a_Coord(double columna, double fila, TPuntoCoord& c) const;
    bool Grid_a_Coord_Altura(double columna, double fila, int32_t nivel, TPuntoCoord& c, float& altura) const;
    vector3D Grid_a_Proy_Altura(int32_t columna, int32_t fila) const;
    double Altura(const TPuntoCoord& c, int modo, double defecto) const;
    double Altura_Proy(double x, double y, int modo, double defecto, int32_t nivel) const;
    bool Contiene_Coord(const TPuntoCoord& c, bool con_margen, bool excluye_sin_datos) const;
    bool Contiene_Proy(double x, double y, bool con_margen, bool excluye_sin_datos) const;
    bool Rango_Grid(const TRectCoord& rect, bool limita, int32_t& c0, int32_t& c1, int32_t& f0, int32_t& f1) const;
    vector3D Normal(int32_t a, int32_t b, const TProyeccion* proyeccion, double sx, double sy, int tipo,
                    int32_t nivel) const;
    bool Altura_Normal(const TPuntoCoord& c, const TProyeccion* proyeccion, vector3D& normal, double& altura,
                       int modo, double sx, double sy, double defecto) const;
    void Perfil(const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& linea, double paso_minimo,
                bool suelo_linea) const;
    void Perfil_Proy(const vector3D& a, const vector3D& b, TPolilineaCoords& linea, bool inversa,
                     double paso_minimo, bool suelo_linea) const;
    void Altura_Polilinea(TPolilineaCoords& linea, int modo) const;
    void Calcula_Max_Min();
    void Calcula_Extension();
    void Aplica_Datum();
    uint64_t Memoria() const;
    double Inversa_Resolucion() const;
    TRectDouble Rect_Proy() const { return rect_proy; }
    void Crea_Grid(const TProyeccion& p, double x0, double y0, double x1, double y1, double dx, double dy);
    bool Crea_Buffer(DString& error);
    bool Tiene_Datos() const { return datos || visor; }
    bool Es_Paginado() const { return visor != nullptr; }
    const uint8_t* Datos() const { return datos.get(); }
    uint8_t* Datos() { return datos.get(); }

    // --- Files
    bool Lee2(const TStringNomFitx& nombre, DString& error, bool con_datos, bool con_colores, TMonitorProc* monitor);
    bool Lee_Solo_Cabecera(const TStringNomFitx& nombre, DString& error);
    // A header grid or an ArcView grid in the given projection (without one,
    // `necesita_proyeccion` asks for it), or a DTED file in its own.
    bool Importa(const TStringNomFitx& nombre, bool& necesita_proyeccion, DString& error, const TProyeccion* p,
                 int datum, TMonitorProc* monitor);
    bool Importa_ArcView(const TStringNomFitx& nombre, bool& necesita_proyeccion, DString& error,
                         const TProyeccion* p, int datum, TMonitorProc* monitor);
    bool Guarda_Cabecera(TFicheroULX& f);
    bool Lee_Cabecera(TFicheroULX& f);
    bool Lee_HDR(DString& error);
    bool Lee_PRJ(DString& error);
    // The steps are not zero and the corner nodes lie where the projection reaches;
    // false with the error naming the header field.
    bool Comprueba_Dxy(DString& error);
    void Lee_EXT();
    bool Lee_Datos(DString& error, TMonitorProc* monitor);
    bool Lee_DAT(DString& error);
    bool Lee_HGT(DString& error, bool con_datos);
    // A DTED file (its user header first): the grid in degrees on WGS 84.
    static bool Es_DTED(const TStringNomFitx& nombre);
    bool Lee_DTED(DString& error, bool con_datos);
    // The side of an SRTM tile file of that many bytes (1201 or 3601 samples), else 0.
    static int32_t Lado_HGT(int64_t bytes);
    bool Lee_TIFF(DString& error, bool con_datos);
    // A grid of a map plug-in that declares the file type.
    bool Lee_PlugIn(DString& error, bool con_datos, TMonitorProc* monitor);
    bool Guarda_HDR(DString& error);
    bool Guarda_PRJ(DString& error);
    bool Guarda_Datos(DString& error, TMonitorProc* monitor);
    bool Guarda_TXT(DString& error, TMonitorProc* monitor);
    // The header keywords and the projection, as in the header and projection files,
    // read from texts (the paged file's extra data).
    bool Lee_Texto_HDR(const char* texto, DString& error);
    bool Lee_Texto_PRJ(const char* texto, DString& error);
    bool Escribe_Texto_HDR(DString& texto, DString& error) const;

    // --- Processing
    // Fills the samples below the threshold from the nearest usable ones along the row
    // and the column, in the whole grid or the zone's nodes.
    bool Arregla_Agujeros(TMonitorProc* monitor, double umbral, DString& error, const TRectCoord* zona);
    // The zone's nodes into the target, decimated to at most `maximo` samples (0 or
    // less: all).
    bool Crea_SubDem(const TRectCoord& zona, Tdem& destino, int64_t maximo, TMonitorProc* monitor,
                     DString& error) const;
    // Sets the nodes inside the rectangle's ellipse, handing their old values to undo.
    void Pon_Altura_Elipse(const TRectCoord& rectangulo, double altura, TRasterUndo* undo);
    // Moves the grid by metres east and north.
    void Desplaza(double desplazamiento_x, double desplazamiento_y);

    // The mesh of the zone's cells in the view's projection (decimated to about n
    // cells when asked) and the walls of its outer edges.
    bool Crea_Malla(const TRectCoord& zona, std::vector<std::unique_ptr<TQuadProy>>& quads,
                    std::vector<TPartePared>& paredes, const TProyeccion& proyeccion_vista, TColorIG color,
                    bool decimar, int64_t n) const;

    // --- Display
    // Makes (or when forced remakes) the display chart and its coloured image.
    void Crea_Colores(bool forzado, TMonitorProc* monitor);
    bool Calibra_Mapa(TMapa& chart) const;
    using TElementoGPS::Pinta;
    // Paints the grid in the 2-D view: its display chart, else triangles (a quality
    // above 1 makes them twice as large).
    void Pinta(IDC_ZarvoGPS& dc, int calidad);
    void Pinta_Recuadro(IDC_ZarvoGPS& dc);
    // Colours again after the ramp, the range or the options changed.
    void Refresca_Imagen();
    // The heights over which the tints are stretched in place of the grid's own
    // extremes (the set of models gives the range of all its grids); true when
    // that changed them.
    bool Pon_Rango_Colores(double minimo, double maximo);
    // The heights the tints span: those given, else the grid's extremes; false for
    // a grid without heights.
    bool Rango_Colores(double& minimo, double& maximo);
    // The lowest and highest plausible heights of an in-memory grid; false without.
    bool Extremos(double& minimo, double& maximo);
    // A 24-bit shaded-relief picture of the grid, a pixel a node, north up; null
    // when cancelled.
    std::unique_ptr<TDibIGformat> Crea_Imagen_Sombreada(TMonitorProc* monitor);
    // The same picture saved by the name's extension; a PNG is written row by row,
    // without holding the picture. False with the error, or when cancelled.
    bool Guarda_Imagen_Sombreada(const char* nombre, DString& error, TMonitorProc* monitor);

    // --- Paged file
    bool Lee_VDEM(const TStringNomFitx& nombre, DString& error, bool con_datos);
    bool Guarda_VDEM(DString& error, TMonitorProc* monitor);
    bool Escribe_Celdas_VDEM(const TStringNomFitx& nombre, TVisorZarvoGPSFormat& v, DString& error,
                             TMonitorProc* monitor);
    bool Escribe_Cabecera_VDEM(TVisorZarvoGPSFormat& v, DString& error);

    bool operator<(const Tdem& otro) const { return fichero < otro.fichero; }
    bool operator==(const Tdem& otro) const { return fichero == otro.fichero; }

    // --- Fields, in the order of the data model
    int64_t tamano_datos = 0;
    int32_t bytes_muestra = 0;
    int32_t filas = 0;
    int32_t columnas = 0;
    int64_t bytes_fila = 0;
    TProyeccion proyeccion;
    vector2D nodo_sup_izq{0, 0};
    vector2D nodo_inf_der{0, 0};
    TRectCoord rect;
    TRectCoord rect_leido;
    TRectDouble rect_proy;
    double dx = 1.0;
    double dy = 1.0;
    int32_t bandas = 1;
    uint8_t orden_bytes = 0;
    int32_t maximo = -9999;
    int32_t minimo = -9999;
    double tamano_celda = 5000.0;
    int32_t datum = -1;
    int32_t sin_datos = -9999;
    int32_t offset_columna = 0;
    int32_t offset_fila = 0;
    TMapa* chart = nullptr;
    // The range of the tints given by Pon_Rango_Colores.
    bool rango_dado = false;
    double minimo_dado = 0, maximo_dado = 0;
    std::unique_ptr<uint8_t[]> datos;
    std::unique_ptr<TFiltroDibDem> filtro;
    std::unique_ptr<TVisorZarvoGPSFormat> visor;
    // The display chart the grid made itself when it belongs to no layer.
    std::unique_ptr<TMapa> chart_propio;
    // The program's hypsometric ramp stretched over the range of the tints; made by
    // the display, used by its filter and its triangles.
    std::unique_ptr<TColorVariableParams> rampa;

private:
    // The float samples read: those that are no number or higher than any ground
    // become no data, with a warning; false when none else is left.
    bool Limpia_Muestras_Float(DString& error);
    // A numeric field of a header (ULXMAP, ULYMAP, XDIM, YDIM, SKIPBYTES).
    void Pon_Campo_HDR(const DString& clave, double v);
    // The bytes of the sample file before the samples (SKIPBYTES of the header).
    int64_t saltar_bytes_ = 0;
    // An image can be made of the samples: a paged grid, or 16-bit samples in memory
    // within the size limit.
    bool Con_Imagen() const;
    void Pinta_Triangulos(IDC_ZarvoGPS& dc, int calidad);
    // Makes the stretched ramp again from the program's ramp.
    void Prepara_Rampa();
    // Some in-memory node holds no height, as the display's filter sees it.
    bool Tiene_Huecos() const;
    // The y of row 0.
    double Y0() const { return dy > 0 ? rect_proy.top : rect_proy.bottom; }
    // The element's file name with another extension.
    TStringNomFitx Con_Extension(const char* ext) const;
    // The header's companion with that extension, in the header's case first; empty
    // when neither case exists.
    TStringNomFitx Companero(const char* ext) const;
    bool Lee_Claves_HDR(TFicheroULX& f, DString& error);
    bool Lee_Claves_PRJ(TFicheroULX& f, DString& error);
    // The world file beside the samples, when there is one: false with the error for
    // one whose lines are no numbers or whose steps cannot be.
    bool Lee_BLW(DString& error);
    // Rows, columns and width are sound for a block in memory.
    bool Tamano_Valido(DString& error) const;
    bool Lee_Paso(int& paso, const TStringNomFitx& nombre, DString& error, bool con_datos, TMonitorProc* monitor);
    bool Guarda_Seguro(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    bool Descomprime_Bundle(DString& error);
    // After the header is read: nodes, extents and row bytes from ULX, ULY and the
    // spacings.
    void Nodos_De_Cabecera();
    // Opens the paged file of the grid's header as its paged source.
    bool Abre_Visor(const TStringNomFitx& nombre, DString& error);
    void Pon_Proyeccion(const TProyeccion& p, int datum_nuevo);
    // The whole header of a grid whose file gives its geometry itself (SRTM tiles,
    // GeoTIFF): upper-left node, spacings, projection and datum.
    bool Pon_Cabecera(const vector2D& sup_izq, double dx_, double dy_, const TProyeccion& p, int datum_nuevo,
                      DString& error);
    // Reads the data file of the grid's own size into a new block.
    bool Lee_Bloque(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    bool Lee_Texto_Arcview(TFicheroULX& f, DString& error, TMonitorProc* monitor);
};

// Sets the rectangle's corners to the smaller and the larger x and y of the two
// points, valid, without limiting them to any system's range.
void Pon_Esquinas(TRectCoord& r, const vector2D& a, const vector2D& b);

// The value truncated toward zero and limited to what an int32 holds (0 for NaN).
int32_t Trunca_Int32(double v);

// Stores a sample as a 16-bit integer truncated toward zero and limited to
// -32768 ... 32767, in the byte order given (1 little-endian).
void Escribe_Int16(uint8_t* p, double valor, uint8_t orden);

// The stop flag of a long relief computation: set from the user interface (the
// Abort button, ESC), checked by the computation at its loop heads.
class TStopperRelieve {
public:
    void Reinicia() { parar_ = false; }
    void Para() { parar_ = true; }
    // Throws the text "Regeneracion abortada tras pulsar ESC" when stopped.
    void Comprueba() const;
    // The flag itself, for the window whose Abort button sets it.
    std::atomic<bool>& Bandera() { return parar_; }

private:
    std::atomic<bool> parar_{false};
};

TStopperRelieve& Stopper_Relieve();
