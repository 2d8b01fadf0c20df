// Chart files converted one by one, each target written under a temporary name.

#include "maps/raster/Conversion_mapas.h"

#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Procesos_lentos.h"
#include "maps/raster/Mapa.h"

#include <filesystem>

namespace {

// The target beside the file: "NAME.$$$.EXT" while it is written.
TStringNomFitx Nombre_Temporal(const TStringNomFitx& salida)
{
    TStringNomFitx temporal(salida);
    // Only the base name changes, so the temporary sits in the target's folder and the later
    // rename stays within it.
    temporal.Cambia_Nombre_Sin_Ext((salida.Nombre_Sin_Ext() + ".$$$").c_str());
    return temporal;
}

// The chart as its own tiled raster file, naming the final file as its image.
bool Escribe_RMAP(TMapa& mapa, const TStringNomFitx& salida, DString& error, TMonitorProc* monitor)
{
    const TStringNomFitx temporal = Nombre_Temporal(salida);
    bool ok = mapa.Exporta_RMAP(temporal, error, monitor);
    // An export can succeed although a cancel was requested, so the flag is checked again before
    // the target gets its final name.
    if (ok && monitor && monitor->Cancelado()) {
        error = "The conversion was cancelled";
        ok = false;
    }
    if (ok) {
        // Set before the map data is written into the temporary: the rename below changes the
        // file's name, not the name stored inside it.
        mapa.fichero = salida;
        ok = mapa.Graba_IMP_En_RMAP(temporal, error);
    }
    std::error_code ec;
    if (ok) {
        // A target left by an earlier run stays untouched until this step. With the error_code
        // overload, a failure comes back in ec instead of as an exception.
        std::filesystem::rename(temporal.Ruta_Sistema().c_str(), salida.Ruta_Sistema().c_str(), ec);
        if (ec) {
            error = DString("Cannot write ") + salida + ": " + ec.message().c_str();
            ok = false;
        }
    }
    // Shared exit for a failed export, a cancel and a failed rename. The result in ec is ignored,
    // so error keeps the first reason.
    if (!ok) std::filesystem::remove(temporal.Ruta_Sistema().c_str(), ec);
    return ok;
}

} // namespace

TResultadoConversion Convierte_Mapa(const TStringNomFitx& fichero, const DString& formato, TStringNomFitx& salida,
                                    DString& error, TMonitorProc* monitor)
{
    DString destino(formato);
    destino.Mayusculas(false);
    salida = fichero;
    // Set before the checks, so the caller gets a target name even when the file is skipped or
    // fails.
    salida.Cambia_Extension(destino == "ECW" ? "ecw" : "rmap");
    // No ECW writer comes with this build.
    if (!(destino == "RMAP")) {
        error = DString("ECW images are not available: ") + salida;
        return TResultadoConversion::Fallido;
    }
    TMapa mapa(nullptr);
    // Up to the end of loading nothing has been written, so a skipped file needs no cleanup.
    if (!mapa.Abre(fichero, error, monitor)) return TResultadoConversion::Saltado;
    if (monitor) monitor->Texto = DString("Loading map ") + fichero.Nombre();
    bool falta_fichero = false;
    if (!mapa.Carga(1, error, falta_fichero, 0, monitor)) return TResultadoConversion::Saltado;
    if (monitor) monitor->Texto = "";
    return Escribe_RMAP(mapa, salida, error, monitor) ? TResultadoConversion::Convertido
                                                      : TResultadoConversion::Fallido;
}

bool Tarea_Convierte_Mapas(void* datos, DString& error, TMonitorProc* monitor)
{
    const auto* d = static_cast<const TDatosGuardarTodosECW*>(datos);
    for (const TStringNomFitx& fichero : *d->ficheros) {
        TStringNomFitx salida;
        DString motivo;
        // The reason for a skipped file is dropped with motivo; targets finished before a failure
        // stay on disk.
        if (Convierte_Mapa(fichero, d->formato, salida, motivo, monitor) ==
            TResultadoConversion::Fallido) {
            error = motivo;
            return false;
        }
    }
    // Also reached with an empty list or when every file was skipped.
    return true;
}

bool Convierte_Mapas(const std::vector<TStringNomFitx>& ficheros, const char* formato, DString& error)
{
    // Lives on this stack and only points to the caller's list, which works because the call below
    // waits for the task.
    TDatosGuardarTodosECW datos;
    datos.ficheros = &ficheros;
    datos.formato = formato;
    datos.formato.Mayusculas(false);
    return Ejecuta_Proceso_Lento(Tarea_Convierte_Mapas, &datos, error, IdiomaMapas.Texto(66), IdiomaGPS.Texto(1),
                                 true, true, false);
}
