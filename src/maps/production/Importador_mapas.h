#pragma once
// TImportadorMapas: files that carry their own georeference turned into maps the
// program opens directly. Images with world files or GeoTIFF tags become IMP
// calibrations; vector files (shapefiles, DXF, DGN, MapInfo, plug-in formats)
// become editable (".mpv") or fast (".mpvf") vector maps, or through their contour
// lines elevation grids (".hdr"); elevation files become grids. What the user
// answers in dialogs comes from a TDialogosImportacion: the window's dialogs, or a
// runner's arguments.
//
// Every map is written whole or not at all; in a folder or a list, a file that fails
// is skipped and named in the closing message, and the maps made before it stay.

#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Rect_double.h"
#include "base/Vectores_dg.h"
#include "coords/Opciones_importacion.h"
#include "coords/Proyeccion.h"

#include <memory>
#include <vector>

class TMapaVectorial;
class TMonitorProc;
class TRelieve;

class TDialogosImportacion {
public:
    virtual ~TDialogosImportacion() = default;
    // The projection, datum and options of the file; `vectorial` offers all-in-one
    // and a layer per file, `ofrece_carpeta` the whole folder. False: cancelled.
    virtual bool Proyeccion_Datum(const TStringNomFitx& fichero, const TRectDouble& extension, bool vectorial,
                                  bool ofrece_carpeta, TProyeccion& proyeccion, int& datum,
                                  TOpciones_Importacion& opciones) = 0;
    // The target, the proposed name in; `tipo` is the file kind of the save dialog.
    virtual bool Destino(TStringNomFitx& destino, int tipo, const char* titulo) = 0;
    // The cell size (metres) of a grid made from lines. False: cancelled.
    virtual bool Parametros_DEM(double& paso) = 0;
    virtual void Error(const DString& texto) = 0;
    // An image whose georeference could not be read, after its error: the window
    // offers to calibrate it by hand; without a window nothing follows.
    virtual void Calibracion_Manual(const TStringNomFitx& /*imagen*/) {}
};

class TImportadorMapas {
public:
    explicit TImportadorMapas(TDialogosImportacion& dialogos);
    ~TImportadorMapas();

    // World files chosen in place of images, and files of mixed kinds, are refused.
    static bool Comprueba_Seleccion(const Vector<DString>& ficheros, DString& error);
    // True for the extensions the vector import takes.
    static bool Es_Vectorial(const TStringNomFitx& fichero);

    // The command over a chosen list: checked, then imported.
    bool Importa(Vector<DString>& ficheros);
    // Images of one extension into IMP files (vector files go to Importa_Vectorial).
    // The first produced file takes the list's first place.
    bool Importa_Imagenes(Vector<DString>& ficheros);
    // One more image into an IMP file of its name in the folder.
    bool Importa_Imagen_Adicional(const TStringNomFitx& carpeta, const TStringNomFitx& imagen, int datum,
                                  const TProyeccion& proyeccion, DString& error);
    // Vector files into a vector map (`vectorial`) or a grid from their contour lines.
    bool Importa_Vectorial(Vector<DString>& ficheros, bool vectorial);
    // Elevation files into HDR grids, one each; the level lines of an editable
    // vector map (".mpv") into a grid or a triangulated relief.
    bool Importa_DEM(Vector<DString>& ficheros);
    // The grid of the triangulated relief's level lines, in the importer's projection
    // and step, saved as the target; a ".3dr" target is refused before the grid is
    // made, so the relief keeps none.
    bool Crea_DEM(TRelieve& relieve, const TStringNomFitx& destino, DString& error);

    // The conversion of the file list into the target by its extension (the body
    // of the slow task); files that fail are skipped.
    bool Convierte(const std::vector<TStringNomFitx>& fuentes, const TStringNomFitx& destino, DString& error,
                   TMonitorProc* monitor);

    // The maps written, in order.
    std::vector<TStringNomFitx> producidos;
    // The projection and datum the maps were made in.
    TProyeccion proyeccion;
    int datum = 0;
    // Cell size of grids made from lines (metres).
    double paso_dem = 10;

private:
    // The chart of the image, calibrated and saved as the target.
    bool Importa_Imagen(const TStringNomFitx& imagen, const TStringNomFitx& destino, DString& error);
    // The vector conversion of the job's file list into the target.
    bool Convierte_Mapa_Importado(const std::vector<TStringNomFitx>& fuentes, const TStringNomFitx& destino,
                                  DString& error, TMonitorProc* monitor);
    // The relief's lines as a triangulated relief (".3dr") or their grid, whole or not at all.
    bool Escribe_Relieve(TRelieve& relieve, const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor);
    // False with an empty error when a dialog was cancelled.
    bool Importa_DEM_MPV(const TStringNomFitx& fuente, DString& error);
    bool Convierte_Curvas(const std::vector<TStringNomFitx>& fuentes, const TStringNomFitx& destino,
                          DString& error, TMonitorProc* monitor);
    // The rest of the first file's folder with its extension, after the chosen files.
    std::vector<TStringNomFitx> Lista_Fuentes(const Vector<DString>& ficheros, bool carpeta) const;
    // One closing message of the files skipped; true when none was.
    bool Informa_Fallidos();

    TDialogosImportacion& dialogos_;
    TOpciones_Importacion opciones_;
    // The first vector file as read for its extent and projection, when that read
    // was whole: its conversion takes it rather than reading the file again.
    std::unique_ptr<TMapaVectorial> primero_leido_;
    Vector<DString> fallidos_{4, 16};
};

// The target's file name in the folder with the source's name.
TStringNomFitx Destino_En_Carpeta(const TStringNomFitx& carpeta_de, const TStringNomFitx& fuente,
                                  const char* extension);
