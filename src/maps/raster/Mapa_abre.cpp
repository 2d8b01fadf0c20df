// Opening a chart by the extension of its file, which chooses the calibration
// reader, and saving it by the extension of the target, which chooses the writer.

#include "maps/raster/Mapa.h"

#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Vectores_dg.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Lista_plugins.h"

#include <exception>

namespace {

// "Mapas": the error of a picture without calibration.
constexpr int Sin_Calibracion = 76;

bool Es_Una_De(const TStringNomFitx& nombre, std::initializer_list<const char*> extensiones)
{
    for (const char* e : extensiones)
        if (nombre.Es_Extension(e)) return true;
    return false;
}

DString Texto_Extension_Desconocida(int texto, const TStringNomFitx& nombre)
{
    return DString(IdiomaMapas.Texto(texto)) + " " + nombre;
}

} // namespace

bool TMapa::Abre(const TStringNomFitx& dado, DString& error, TMonitorProc*)
{
    // The names a calibration gives resolve against the chart file's folder: it is held
    // whole. Refusals name the file as it was given.
    TStringNomFitx nombre(dado);
    nombre.Hace_Absoluto((TCurrentDir() + "/").c_str());
    try {
        poligono.Vacia();
        ancho = alto = -1;
        bool leido = false;
        if (nombre.Es_Extension("IMP"))
            leido = Abre_IMP(nombre, error);
        else if (nombre.Es_Extension("MAP"))
            leido = Abre_MAP(nombre, error);
        else if (nombre.Es_Extension("RMAP"))
            leido = Abre_RMAP(nombre, error);
        else if (nombre.Es_Extension("JP2"))
            leido = Abre_JP2(nombre, error);
        else if (nombre.Es_Extension("HMAP"))
            return Abre_HMAP(nombre, error);
        else if (nombre.Es_Extension("TOP50"))
            return Abre_TOP50(nombre, error);
        else if (ListaMapasPlugIn().Es_Formato_Calibracion(nombre) || ListaMapasPlugIn().Es_Formato_Raster(nombre))
            leido = Abre_PlugIn(nombre, error);
        else if (Formato_No_Disponible(dado.c_str(), error))
            return false;
        else if (Es_Una_De(nombre, {"MPVF", "VMAP", "ZNA", "MPV", "SHP", "DXF", "DGN", "TAB", "MIF", "DBX", "TXT", "GML"}))
            leido = Abre_Vectorial(nombre, error);
        else if (Es_Una_De(nombre, {"TIF", "TIFF", "JPG", "JPEG", "PNG", "GIF", "BMP", "SID"})) {
            // A picture is calibrated by the map import, which the view offers on this text.
            error = IdiomaMapas.Texto(Sin_Calibracion);
            return false;
        } else {
            error = Texto_Extension_Desconocida(24, dado);
            return false;
        }
        if (!leido) return false;
        if (!Calcula_Matriz_Calibracion() && !nombre_imagen.Es_Vacia()) {
            error = "Error creating transformation matrix for this map";
            return false;
        }
        // An outline read as coordinates alone is kept; otherwise it follows the pixels.
        if (poligono.puntos.Num() == 0 || poligono_pixels.Num() > 0) Construye_Poligono();
        Calcula_Mundial();
        Actualiza_Tipo();
        Carga_Asociados();
        return true;
    } catch (const TXErrorVectoresDG& e) {
        error.Formatea("Zarvo-GPS vector exception #%d opening %s", int(e.Codigo()), nombre.c_str());
        Registra_Linea(error.c_str());
    } catch (const DString& texto) {
        error = texto;
    } catch (const char* texto) {
        error = texto;
    } catch (const std::exception& e) {
        error = DString("Zarvo-GPS error reading maps: ") + e.what();
    } catch (...) {
        error = DString("Zarvo-GPS undefined exception  opening ") + nombre;
        Registra_Linea(error.c_str());
    }
    return false;
}

bool TMapa::Abre_Para_Calibrar(const TStringNomFitx& dado, const TProyeccion& proyeccion_dada, DString& error)
{
    proyeccion.Copia(&proyeccion_dada);
    datum = Datum_Trabajo();
    DString sin_calibracion;
    if (Abre(dado, sin_calibracion, nullptr)) return true;
    Vacia();
    TStringNomFitx imagen(dado);
    imagen.Hace_Absoluto((TCurrentDir() + "/").c_str());
    int32_t w = -1, h = -1;
    if (!Lee_Tamano_Imagen(imagen.c_str(), w, h) || w <= 0 || h <= 0) {
        error = DString("Cannot read the size of the image ") + dado;
        return false;
    }
    nombre_imagen = imagen;
    ancho = w;
    alto = h;
    proyeccion.Copia(&proyeccion_dada);
    datum = Datum_Trabajo();
    poligono.Vacia();
    for (int i = puntos.Primero(); i < puntos.Num(); i++)
        if (puntos.Existe(i)) puntos[i].habilitado = 0;
    return true;
}

bool TMapa::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (vectorial) return Guarda_Vectorial(nombre, error, monitor);
    return Exporta(nombre, error, monitor);
}

bool TMapa::Guarda_Vectorial(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    // Fast vector maps are written by the compaction, and zones of text or database
    // files have no writer.
    if (Es_Una_De(nombre, {"MPVF", "VMAP"})) {
        error = "Cannot save into MPVF";
        return false;
    }
    if (Es_Una_De(nombre, {"DBX", "TXT"})) {
        error = "This map cannot be saved";
        return false;
    }
    if (nombre.Es_Extension("MPV") && !Es_Vectorial_Editable()) {
        error = "This map cannot be saved. ";
        return false;
    }
    // A calibration names its vector map: both are written, the map only when it
    // changed or has not been written under its name yet.
    if (nombre.Es_Extension("IMP")) {
        if (!Guarda_IMP(nombre, error)) return false;
        const TStringNomFitx propio = Ruta_Absoluta(nombre_vectorial.Es_Vacia() ? fichero : nombre_vectorial);
        if (!vectorial->Esta_Modificado() && propio.Existe()) return true;
        return vectorial->Guarda_Como(propio, error, monitor);
    }
    return vectorial->Guarda_Como(nombre, error, monitor);
}

bool TMapa::Exporta(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (Es_Una_De(nombre, {"tfw", "jgw", "pgw", "sdw"})) return Guarda_World_File(nombre, error);
    if (nombre.Es_Extension("MAP")) return Graba_MAP(nombre, error);
    if (nombre.Es_Extension("IMP")) return Guarda_IMP(nombre, error);
    if (nombre.Es_Extension("RMAP")) return Exporta_RMAP(nombre, error, monitor);
    if (nombre.Es_Extension("JP2")) return Exporta_JP2(nombre, error, monitor);
    if (nombre.Es_Extension("HMAP")) return Graba_HMAP(nombre, error, monitor);
    if (Formato_No_Disponible(nombre.c_str(), error)) return false;
    if (Es_Una_De(nombre, {"JPG", "PNG", "BMP"})) return Exporta_Imagen(nombre, error, monitor);
    error = IdiomaMapas.Texto(50);
    return false;
}
