#pragma once
// What vector maps reach of their road networks: the network section of their files
// and the node positions of the address index. The routing library installs its
// maker at start; until then map readers skip the section and write none.

#include "maps/vector/Indice_geocodes_mpvf.h"

#include <cstdint>
#include <memory>

class DString;
class TCriticalSectionULX;
class TFicheroULX;
class TMapaVectorialFast;
class TMonitorProc;
class TCjtoPolilineasCoords;
class TInterfazAlternativasRuta;
class TPuntoCoord;
class TRuta;
class TStringNomFitx;

class TSeccionRedes : public TPosicionesNodos {
public:
    // Reads the section at the file's position; on demand the file (with its lock)
    // must outlive the networks. False when the section is damaged.
    virtual bool Lee(TFicheroULX& f, TCriticalSectionULX* seccion, bool bajo_demanda, int datum,
                     TMonitorProc* monitor) = 0;
    virtual bool Escribe(TFicheroULX& f, int compresion) = 0;
    // The first network holds data.
    virtual bool Tiene_Red() const = 0;
    virtual int64_t Memoria() const = 0;
    virtual void Cambia_Datum(int origen, int destino) = 0;
    // "Red 0:" and the statistics of the first network, then "Red 1:" and the second's.
    virtual void Estadisticas(DString& texto) const = 0;
    bool Punto_Elemento(int32_t, double, const TRectCoord&, TPuntoCoord&) override { return false; }
    // The fast map whose road lines draw the links; set before reading.
    virtual void Pon_Mapa(TMapaVectorialFast* /*mapa*/) {}
    // The road route between two points of the configured datum (heading in radians,
    // below 0 none) into the route; false with the error text.
    virtual bool Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                              TMonitorProc* monitor, DString& error,
                              TCjtoPolilineasCoords* depuracion = nullptr);
    // The node or road place of the first network nearest the point within the
    // squared radius in degrees, the alternatives (when given) filled with the roads
    // leaving it; false when none.
    virtual bool Punto_Red_Cercano(const TPuntoCoord& /*c*/, double /*radio2*/, TPuntoCoord& /*ajustado*/,
                                   TInterfazAlternativasRuta* /*alternativas*/ = nullptr)
    {
        return false;
    }
    // Routes between random node pairs into "wpt_test_100.wpt" of the folder; the
    // failures, -1 with the error text.
    virtual int Test_Routing(int veces, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString& error);
};

struct TFabricaRedes {
    TSeccionRedes* (*Crea_Redes)() = nullptr;
};

void Instala_Fabrica_Redes(const TFabricaRedes& fabrica);
// New networks of the installed kind; null when none is installed.
std::unique_ptr<TSeccionRedes> Crea_Redes();
