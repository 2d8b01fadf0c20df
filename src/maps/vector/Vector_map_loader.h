#pragma once
// TVectorMapLoader: what reads a vector file of another format into the polyline set
// of an editable vector map and writes a set back as a new file. TGdalVectorMapLoader
// does it through GDAL for shapefiles, DXF, DGN (v7) and MapInfo files, writing
// shapefiles and DXF; it reads the file whole and keeps nothing open.
// TPlugInVectorMapLoader goes through the map plug-in that declares the file's
// extension, and keeps the file open for edits when the plug-in asks to.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "maps/raster/Lista_plugins.h"

#include <optional>

class TCjtoPolilineasCoords;
class TMonitorProc;
class TPolilineaCoords;

class TVectorMapLoader {
public:
    virtual ~TVectorMapLoader() = default;
    virtual bool Abre(const DString& nombre, const TProyeccion& proyeccion, int datum, DString& error,
                      TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, int dato) = 0;
    virtual bool Mantiene_Abierto() { return false; }
    virtual bool Guarda_Polilinea(TPolilineaCoords&, DString&) { return false; }
    virtual bool Borra_Polilinea(TPolilineaCoords&, DString&) { return false; }
    virtual bool Anyade_Capa() { return false; }
    virtual bool Cierra(DString& error) = 0;
    virtual bool Crea_Fichero(const DString&, DString& error, TMonitorProc*, TCjtoPolilineasCoords&)
    {
        error = "This map cannot be saved";
        return false;
    }

    TStringNomFitx fichero;
};

class TGdalVectorMapLoader : public TVectorMapLoader {
public:
    // Whether the built-in reader (or writer) takes files of the name's extension.
    static bool Lee_Formato(const TStringNomFitx& nombre);
    static bool Escribe_Formato(const TStringNomFitx& nombre);

    // Every element becomes a polyline of the set, in file order (one without
    // geometry too, with no points, so that polyline i keeps record i of a table);
    // its layer the file's layer of that name, made when new. With `en_punto` only
    // the elements whose box holds the position are read, each with its record
    // number as `id_externo`; a position outside the file's projection fails.
    bool Abre(const DString& nombre, const TProyeccion& proyeccion, int datum, DString& error,
              TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, int dato) override;
    bool Cierra(DString&) override { return true; }
    // The set's polylines with their parts, in the loader's projection and datum.
    bool Crea_Fichero(const DString& nombre, DString& error, TMonitorProc* monitor,
                      TCjtoPolilineasCoords& cjto) override;

    TProyeccion proyeccion;
    int datum = -1;
    std::optional<TPuntoCoord> en_punto;
};

class TPlugInVectorMapLoader : public TVectorMapLoader {
public:
    TPlugInVectorMapLoader();
    ~TPlugInVectorMapLoader() override;

    bool Abre(const DString& nombre, const TProyeccion& proyeccion, int datum, DString& error,
              TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, int dato) override;
    bool Mantiene_Abierto() override { return mantiene_abierto; }
    bool Guarda_Polilinea(TPolilineaCoords& polilinea, DString& error) override;
    bool Borra_Polilinea(TPolilineaCoords& polilinea, DString& error) override;
    bool Cierra(DString& error) override;
    bool Crea_Fichero(const DString& nombre, DString& error, TMonitorProc* monitor,
                      TCjtoPolilineasCoords& cjto) override;

    TManejadorVectorialPlugIn manejador;
    bool abierto = false;
    TProyeccion proyeccion;
    int datum = -1;
    bool mantiene_abierto = false;
};
