// The elevation tools of the viewer on the loaded models: exporting a grid's picture
// as a calibrated BMP, filling holes in a whole grid or in a rectangle, moving a
// model, merging the loaded grids into a new file, and cutting the only loaded grid
// to a rectangle.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Dialogos_track.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Procesos_lentos.h"
#include "base/Reloj_tierra.h"
#include "drawing/Idc_coord.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

// The file dialog's kind of elevation files, and its mode that asks before writing
// over a file.
constexpr int Tipo_Dialogo_Ficheros_Dem = 23;

struct TTareaAgujeros {
    TInterfazRelieve* relieve;
};

bool Tarea_Arregla_Agujeros(void* datos, DString& error, TMonitorProc* monitor)
{
    TInterfazRelieve& r = *static_cast<TTareaAgujeros*>(datos)->relieve;
    if (!r.Arregla_Agujeros(nullptr, monitor, error)) return false;
    r.Marca_Modificado();
    return true;
}

struct TTareaSubDem {
    TInterfazRelieve* relieve;
    const TRectCoord* zona;
    int64_t maximo;
    std::unique_ptr<TElementoGPS> sub;
};

bool Tarea_Crea_SubDem(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTareaSubDem*>(datos);
    t.sub.reset(t.relieve->Crea_SubDem(*t.zona, t.maximo, monitor, error));
    // An area beside the grid fails without a reason of its own; a cancel needs none.
    if (!t.sub && error.Es_Vacia() && !(monitor && monitor->Cancelado()))
        error = "The marked area holds no node of the elevation model.";
    return t.sub != nullptr;
}

struct TTareaMapaBMP {
    TInterfazRelieve* relieve;
    std::unique_ptr<TElementoGPS> mapa;
};

bool Tarea_Mapa_BMP(void* datos, DString&, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTareaMapaBMP*>(datos);
    t.mapa.reset(t.relieve->Crea_Mapa_Imagen(monitor));
    return t.mapa != nullptr;
}

struct TTareaUneDems {
    TInterfazRelieves* relieves;
    TStringNomFitx nombre;
};

bool Tarea_Une_Dems(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTareaUneDems*>(datos);
    return t.relieves->Une_Dems(t.nombre, error, monitor);
}

} // namespace

void TVisor_ZarvoGPS::Exporta_Dem_BMP(TElementoGPS* elemento)
{
    TInterfazRelieve* relieve = Busca_Relieve(elemento);
    if (!relieve) return;
    if (!relieve->Es_Rejilla()) {
        Mensaje(IdiomaRelieves.Texto(83), Titulo_Mensajes(), Estilo_Error, 0);
        return;
    }
    TTareaMapaBMP tarea{relieve, nullptr};
    DString error;
    // A picture that could not be made ends the export without a message.
    if (!Ejecuta_Proceso_Lento(Tarea_Mapa_BMP, &tarea, error, "Export to BMP", Titulo_Mensajes(), true, true,
                               false))
        return;
    if (!Guarda_Elemento_Como(*tarea.mapa)) return;
    TRelojTierra reloj;
    if (!relieve->Guarda_Mapa_BMP(*tarea.mapa, error) && !error.Es_Vacia())
        Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
}

void TVisor_ZarvoGPS::Arregla_Agujeros_Dem(TElementoGPS* elemento)
{
    TInterfazRelieve* relieve = Busca_Relieve(elemento);
    if (!relieve) return;
    TTareaAgujeros tarea{relieve};
    DString error;
    if (!Ejecuta_Proceso_Lento(Tarea_Arregla_Agujeros, &tarea, error, "Fixing DEM holes", Titulo_Mensajes(), true,
                               true, false)) {
        Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
        return;
    }
    Cjto_Charts->Actualiza_Relieves();
    Repinta(&Modo_Repintado_Total);
}

void TVisor_ZarvoGPS::Mueve_Relieve(TElementoGPS* elemento)
{
    TInterfazRelieve* relieve = Busca_Relieve(elemento);
    TDialogosTrack* dialogos = Dialogos_Track();
    TOffsetTrack offset;
    // Grids take no altitude offset: the altitude is asked of networks only.
    if (!relieve || !dialogos || !dialogos->Offset_Relieve("Move Landscape", offset, !relieve->Es_Rejilla()))
        return;
    relieve->Desplaza(offset.x, offset.y, offset.altitud);
    Cjto_Charts->Actualiza_Relieves();
    Repinta(&Modo_Repintado_Total);
}

void TVisor_ZarvoGPS::Arregla_Agujeros_Zona(const TRectCoord& zona)
{
    // Failures are not shown: a layer that cannot be filled keeps its holes.
    for (int i = 0; i < Relieves->Num(); i++) {
        TInterfazRelieve* r = Relieves->Relieve(i);
        DString error;
        if (r && r->Arregla_Agujeros(&zona, nullptr, error)) r->Marca_Modificado();
    }
}

void TVisor_ZarvoGPS::Crea_SubDem(const TRectCoord& zona, int64_t maximo)
{
    if (Relieves->Num() != 1) return;
    TTareaSubDem tarea{Relieves->Relieve(0), &zona, maximo, nullptr};
    DString error;
    if (!Ejecuta_Proceso_Lento(Tarea_Crea_SubDem, &tarea, error, "Creating Subdem...", Titulo_Mensajes(), true,
                               true, false)) {
        if (!error.Es_Vacia()) Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
        return;
    }
    TStringNomFitx nombre = tarea.relieve->fichero;
    nombre.Cambia_Nombre((DString("sector-") + nombre.Nombre()).c_str());
    nombre.Cambia_Extension("HDR");
    tarea.sub->fichero = nombre;
    Guarda_Elemento_Como(*tarea.sub);
}

void TVisor_ZarvoGPS::Une_Dems(const char* texto)
{
    const std::string_view t = texto ? texto : "";
    DString nombre(std::string(t.substr(0, t.find(','))).c_str());
    if (nombre.Es_Vacia() && !Pregunta_Nombre_Archivo(Tipo_Dialogo_Ficheros_Dem, nombre, Guardar_Aviso, IdiomaRelieves.Texto(100)))
        return;
    // The merged grid is written only; it is not opened.
    TTareaUneDems tarea{Relieves.get(), TStringNomFitx(nombre.c_str())};
    DString error;
    if (!Ejecuta_Proceso_Lento(Tarea_Une_Dems, &tarea, error, "Merging DEMs", Titulo_Mensajes(), true, true, false))
        Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
}

bool TVisor_ZarvoGPS::Edita_Relieve(bool activa)
{
    TInterfazRelieve* r = Relieves->Num() == 1 ? Relieves->Relieve(0) : nullptr;
    TCjtoPolilineasCoords* lineas = r ? r->Lineas_Edicion() : nullptr;
    if (activa && !lineas) return false;
    if (!activa && Modo_Raton != Modo_Lineas_Relieve) return false;
    Servicio_Edicion_Vectorial().Edita_Lineas_Relieve(*this, activa ? lineas : nullptr);
    Actualiza_Cursor();
    return true;
}

bool TVisor_ZarvoGPS::Nuevo_Relieve()
{
    if (!Pregunta_Guardar_Relieves(true)) return false;
    Edita_Relieve(false);
    Relieves->Vacia();
    TInterfazRelieve* paisaje = Fabrica_Relieves().Crea_Relieve(Relieves.get());
    if (!paisaje) return false;
    paisaje->fichero = "New Landscape.3dr";
    Relieves->Anyade(paisaje);
    paisaje->Marca_Modificado();
    Cjto_Charts->Actualiza_Relieves();
    Edita_Relieve(true);
    Actualiza_Vista(0, nullptr);
    return true;
}
