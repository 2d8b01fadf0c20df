// Multi-layer charts: a chart whose calibration lists other files (charts, tracks,
// waypoint sets) shown as its layers. Opening a layer, loading the chart layers and
// calibrating over them, and moving and removing layers as children.

#include "maps/raster/Mapa.h"

#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_relieves.h"
#include "coords/Punt_coords.h"
#include "data/Cjto_balizas.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Submapas.h"
#include "tracks/Vol_gps.h"

namespace {

// The virtual image a multi-layer chart is calibrated on, at most this many pixels a side.
constexpr double Lado_Imagen_Capas = 10000;

} // namespace

TVecSubMapas& TMapa::Submapas()
{
    if (!submapas) submapas = std::make_unique<TVecSubMapas>();
    return *submapas;
}

bool TMapa::Es_Multicapa() const
{
    return submapas && !submapas->Vacio();
}

bool TMapa::Tiene_Capas_Chart() const
{
    return submapas && submapas->mapas.Num() > 0;
}

TMapa* TMapa::Busca_Submapa(const TElementoGPS* elemento) const
{
    const auto* mapa = dynamic_cast<const TMapa*>(elemento);
    if (!submapas || !mapa) return nullptr;
    const int i = submapas->mapas.Indice(mapa);
    return i < 0 ? nullptr : &submapas->mapas[i];
}

TElementoGPS* TMapa::Abre_Capa(const TStringNomFitx& nombre, const TStringNomFitx& referencia, DString& error)
{
    std::unique_ptr<TElementoGPS> capa;
    switch (Tipo_Elemento_Extension(nombre.c_str())) {
    case Tipo_Track:
        capa = std::make_unique<TVolGPS>(this);
        break;
    case Tipo_Balizas:
        capa = std::make_unique<TBalizas>(this);
        break;
    case Tipo_Mapa:
        capa = std::make_unique<TMapa>(this);
        break;
    case Tipo_Relieve:
        capa.reset(Fabrica_Relieves().Crea_Relieve(this));
        if (!capa) {
            error = DString("Elevation model layers cannot be read: ") + nombre;
            return nullptr;
        }
        break;
    case Tipo_Fotos:
        error = DString("Photo group layers cannot be read yet: ") + nombre;
        return nullptr;
    default:
        error = DString("Rizirora layer cannot be created: ") + referencia + " unknown file type: " + nombre;
        return nullptr;
    }
    if (!capa->Abre(nombre, error, nullptr)) return nullptr;
    capa->Pon_Flag(Flag_Capa_De_Mapa, true);
    TElementoGPS* abierta = capa.release();
    if (auto* mapa = dynamic_cast<TMapa*>(abierta))
        Submapas().mapas.Inserta(mapa);
    else
        Submapas().elementos.Inserta(abierta);
    return abierta;
}

bool TMapa::Carga_Capas(int modo, DString& error, bool& falta_fichero, int ventana_espera, TMonitorProc* monitor)
{
    // Every layer is tried, so that the others still show when one fails.
    bool ok = true;
    TRectCoord extension;
    VectorP<TMapa>& mapas = submapas->mapas;
    for (int i = mapas.Primero(); i < mapas.Num(); i++) {
        TMapa& capa = mapas[i];
        capa.Pon_Eventos(eventos);
        DString error_capa;
        bool falta = false;
        if (!capa.Carga(modo, error_capa, falta, ventana_espera, monitor)) {
            if (ok) error = error_capa;
            ok = false;
        }
        capa.Calcula_Extension(extension);
    }
    if (!ok) {
        falta_fichero = false;
        return false;
    }
    const bool calibrado =
        Calibra_Rectangulo(extension, Lado_Imagen_Capas, Lado_Imagen_Capas, &mapas[mapas.Primero()].proyeccion);
    generado = 0;
    // The outline made when the chart was opened, before it had a calibration, is
    // now its virtual image's.
    poligono_pixels.Vacia();
    if (calibrado) Construye_Poligono();
    return calibrado;
}

bool TMapa::Mueve_Hijo(TElementoGPS* hijo, int desplazamiento)
{
    if (!submapas) return false;
    VectorP<TMapa>& mapas = submapas->mapas;
    if (desplazamiento == 0) return mapas.Num() > 1;
    TMapa* capa = Busca_Submapa(hijo);
    const int i = capa ? mapas.Indice(capa) : -1;
    if (i < 0 || !mapas.Existe(i + desplazamiento)) return false;
    mapas.Quita(i);
    mapas.Inserta(capa, i + desplazamiento);
    return true;
}

bool TMapa::Quita_Hijo(TElementoGPS* hijo)
{
    if (!submapas) return false;
    VectorP<TElementoGPS>& elementos = submapas->elementos;
    for (int i = elementos.Num() - 1; i >= elementos.Primero(); i--)
        if (&elementos[i] == hijo) {
            elementos.Quita(i);
            return true;
        }
    return false;
}

void TMapa::Pinta_Capas_Datos(IDC_ZarvoGPS& dc)
{
    if (!submapas) return;
    VectorP<TElementoGPS>& capas = submapas->elementos;
    for (int i = capas.Num() - 1; i >= capas.Primero(); i--) {
        // The element paint of a track draws only its highlight.
        if (auto* track = dynamic_cast<TVolGPS*>(&capas[i]))
            track->Pinta_Rango(0, dc, -1, -1, nullptr, true, 0, false);
        else
            capas[i].Pinta(dc, 0, -1, -1, nullptr);
    }
}
