// JPEG 2000 charts: opened with a calibration file beside the image or with the
// georeference their file carries; charts written as JPEG 2000 files carrying their
// calibration, and as JPEG, PNG or BMP pictures.

#include "maps/raster/Mapa.h"

#include "drawing/Dibig_format.h"
#include "maps/raster/Calibracion_ecw.h"
#include "maps/raster/Visor_ecw.h"
#include "platform/gdal/Gdal_raster.h"

namespace {

// A whole copy of the chart's image to write from, so that writing never changes the
// image the chart draws; a chart not loaded yet is written from its image file.
bool Copia_Imagen(TMapa& mapa, TDibIGformat& copia, DString& error, TMonitorProc* monitor)
{
    TDibIGformat* imagen = mapa.imagen.get();
    if (imagen && (!imagen->Vacio() || imagen->Tiene_Visor())) return imagen->Copia_Entera(copia, error);
    TStringNomFitx nombre;
    if (!mapa.Nombre_Bitmap_Completo(nombre)) {
        error = "This chart has no image";
        return false;
    }
    TDibIGformat fichero;
    if (!fichero.Abre(nombre.c_str(), error, monitor)) return false;
    if (fichero.Tiene_Visor()) return fichero.Copia_Entera(copia, error);
    copia.Intercambia(fichero);
    return true;
}

} // namespace

bool TMapa::Abre_JP2(const TStringNomFitx& nombre, DString& error)
{
    if (Calibra_Con_Companero(nombre, "IMP")) return true;
    bool calibrado = false;
    DString error_propio;
    const bool leido = Lee_Georreferencia_ECW(nombre, error_propio, calibrado);
    if (leido && calibrado) {
        // Calibrated from the image alone: no calibration file of its own yet.
        Pon_Flag(Flag_Nuevo, true);
        return true;
    }
    if (Calibra_Con_Companero(nombre, "MAP")) return true;
    // Without a companion that calibrates this image the chart keeps the file's own
    // reading, uncalibrated or refused, with its reason; a companion that failed may
    // have left its part, so the file is read again.
    Lee_Georreferencia_ECW(nombre, error_propio, calibrado);
    error = error_propio;
    return leido;
}

bool TMapa::Exporta_JP2(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    // Writing over the image the chart reads would destroy it if the write failed.
    if (Imagen_Es(nombre)) {
        error = DString("The chart's own image cannot be written over: ") + nombre;
        return false;
    }
    TDibIGformat copia;
    if (!Copia_Imagen(*this, copia, error, monitor)) return false;
    TDatosCalibracionECW datos;
    bool georreferenciado = false;
    gdal::Georreferencia g;
    const bool con_georreferencia = Calcula_Calibracion_ECW(error, georreferenciado, datos) && georreferenciado;
    if (con_georreferencia) Copia_Georreferencia(datos, g);
    error.Vacia();
    if (!copia.Guarda_JP2(nombre.c_str(), con_georreferencia ? &g : nullptr, error)) return false;
    // The chart now shows the new file; a calibration the file could not carry waits
    // to be saved beside it.
    nombre_imagen = nombre;
    fichero = nombre;
    if (!con_georreferencia) {
        fichero.Cambia_Extension("imp");
        Marca_Modificado();
        Pon_Flag(Flag_Nuevo, true);
    }
    return true;
}

bool TMapa::Exporta_Imagen(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    TDibIGformat copia;
    return Copia_Imagen(*this, copia, error, monitor) && copia.Guarda(nombre.c_str(), error, monitor);
}
