#pragma once
// TParteVectorial: what a chart asks of its vector part (open, draw, pick, address),
// and the maker by file name that the vector-map library installs at start. Until
// then a chart has no vector part.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "data/Elemento_gps.h"

#include <cstdint>

class IDCcoord;
class TGeoCode;
class TMonitorProc;
class TPolilineaCoords;
class TProyeccion;
class TCjtoPolilineasCoords;
class TFicheroULX;
class TInterfazAlternativasRuta;
class TPuntoCoord;
class TRectCoord;
class TRuta;

// The element found under a point: element key (polyline index x 256 + level), cell
// key (row x 65536 + column) and the nearest vertex twice (-1 inside a segment).
struct TSeleccionVectorial {
    int32_t clave_elemento = -1;
    int32_t clave_celda = -1;
    int32_t vertice = -1;
    int32_t vertice2 = -1;
};

class TParteVectorial : public TElementoGPS {
public:
    TParteVectorial(uint8_t tipo, TElementoGPS* padre) : TElementoGPS(tipo, padre) {}
    using TElementoGPS::Pinta;

    // Reads the file (its header alone with `solo_cabecera`); false with the error.
    virtual bool Abre_Cabecera(const char* fichero, DString& error, TMonitorProc* monitor,
                               TPolilineaCoords* contorno, bool solo_cabecera) = 0;
    virtual void Pinta(IDCcoord& dc) = 0;
    // The nearest element at the scale value; the record is left as it was when none.
    virtual void Polilinea_Cercana(const TPuntoCoord& c, TSeleccionVectorial& seleccion, double tolerancia,
                                   double escala)
    {
        (void)c, (void)seleccion, (void)tolerancia, (void)escala;
    }
    // The road and address at the point; false when none.
    virtual bool Coordenada_a_GeoCode(const TPuntoCoord& c, double tolerancia, TGeoCode& direccion, int opcion,
                                      TProyeccion* proyeccion, double escala)
    {
        (void)c, (void)tolerancia, (void)direccion, (void)opcion, (void)proyeccion, (void)escala;
        return false;
    }
    // The addresses matching the query appended to the list, at most `maximo`; the
    // message may tell the letters that can follow. 0 when none.
    virtual int Busca_GeoCode(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int reservado, int maximo,
                              DString& mensaje)
    {
        (void)consulta, (void)resultado, (void)reservado, (void)maximo, (void)mensaje;
        return 0;
    }
    virtual int64_t Memoria_Usada(bool recalcula) = 0;
    // A part drawn from its own polylines with no image (zones and editable vector
    // maps), which takes new polylines.
    virtual bool Sin_Imagen() { return false; }
    // Takes the projection, its points then shown in it.
    virtual void Cambia_Proyeccion(TProyeccion& proyeccion) { (void)proyeccion; }
    // Moves its own polylines by metres east and north; false for a part whose file
    // holds them (it cannot be moved).
    virtual bool Desplaza_Metros(double este, double norte)
    {
        (void)este, (void)norte;
        return false;
    }

    // --- What a chart's calibration text gives the map it names ---
    // The layer definitions at the file's position (a "<Layers>" block, or a layer
    // file's lines) read up to their "</Layers>": the map's layers in place of its
    // file's own. A map that keeps its layers in its file passes over the block.
    virtual bool Lee_Capas_Calibracion(TFicheroULX& f, DString& error);
    // The projection and datum the file's coordinates are in, in place of any the
    // file carries; read by the next open.
    virtual void Pon_Proyeccion_Calibracion(const TProyeccion& proyeccion, int datum)
    {
        (void)proyeccion, (void)datum;
    }

    // --- Road routing on its networks ---
    virtual bool Tiene_Red() { return false; }
    // The road route between two points (heading in radians, below 0 none) into the
    // route; false with the error text.
    virtual bool Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                              TMonitorProc* monitor, DString& error,
                              TCjtoPolilineasCoords* depuracion = nullptr);
    // The place of its first network nearest the point within the squared radius in
    // degrees, the alternatives (when given) filled with the roads leaving it; false
    // when none.
    virtual bool Punto_Red_Cercano(const TPuntoCoord& /*c*/, double /*radio2*/, TPuntoCoord& /*ajustado*/,
                                   TInterfazAlternativasRuta* /*alternativas*/ = nullptr)
    {
        return false;
    }
    // Routes between random node pairs into "wpt_test_100.wpt" of the folder; the
    // failures, -1 with the error text.
    virtual int Test_Routing(int veces, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString& error);
};

// The vector part of the chart for the file, or null when the name is not of a
// vector map the library reads.
using TCreaParteVectorial = TParteVectorial* (*)(TElementoGPS* chart, const TStringNomFitx& fichero);
void Instala_Creador_Parte_Vectorial(TCreaParteVectorial crea);
TParteVectorial* Crea_Parte_Vectorial(TElementoGPS* chart, const TStringNomFitx& fichero);

// An empty editable vector part over the extent in the projection, or null when the
// vector-map library is not installed.
using TCreaParteVectorialVacia = TParteVectorial* (*)(TElementoGPS* chart, const TRectCoord& extension,
                                                      const TProyeccion& proyeccion);
void Instala_Creador_Parte_Vectorial_Vacia(TCreaParteVectorialVacia crea);
TParteVectorial* Crea_Parte_Vectorial_Vacia(TElementoGPS* chart, const TRectCoord& extension,
                                            const TProyeccion& proyeccion);
