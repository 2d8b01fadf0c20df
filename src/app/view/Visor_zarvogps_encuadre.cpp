// Opening charts into the view and keeping the view fitted to what is open: the
// view's projection from the last chart, the blank chart made around data that has
// no chart, and the extents of the data and of the view.

#include "app/view/Visor_zarvogps_comun.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_produccion_mapas.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <strings.h>
#include <vector>

namespace {

// Lines of the maps section: the error of a map without calibration, the question
// about a missing image file and the title of its file dialog.
constexpr int Linea_Sin_Calibracion = 76;
constexpr int Linea_Falta_Imagen = 118;
constexpr int Linea_Buscar_Imagen = 23;
// Data kind of the map-image file dialog.
constexpr int Tipo_Dialogo_Imagenes = 27;
constexpr int Proyeccion_LatLon = 1;
constexpr int Proyeccion_Mercator = 2;
// The blank chart's picture when the view has no size yet.
constexpr int Lado_Defecto = 500;


// The open chart of that file name, or null.
TInterfazMapa* Chart_Abierto(TInterfazCjtoCharts& charts, const TStringNomFitx& fichero)
{
    for (int i = 0; i < charts.Num(); i++) {
        TInterfazMapa* chart = charts.Chart(i);
        if (chart && !chart->fichero.Es_Vacia() && ::strcasecmp(chart->fichero.c_str(), fichero.c_str()) == 0)
            return chart;
    }
    return nullptr;
}

// Reads a chart; a file the map index knows under that name is read from its
// indexed path, and in interactive use a picture without calibration is offered to
// the map import.
bool Lee_Mapa(TVisor_ZarvoGPS& visor, TInterfazMapa* mapa, TStringNomFitx& fichero, bool interactivo, DString& error)
{
    if (!mapa) {
        error = "Raster maps are not available: ";
        error << fichero;
        return false;
    }
    // While real time runs the reading does not stop the view behind a wait window.
    const bool lento = !visor.Flota->Tiempo_Real_Activo();
    if (Abre_Elemento(*mapa, fichero.c_str(), error, -1, lento)) return true;
    TStringNomFitx indexado(fichero);
    DString descartado;
    if (visor.Indice_Mapas->Busca_Fichero(indexado)) {
        fichero = indexado;
        if (Abre_Elemento(*mapa, fichero.c_str(), descartado, -1, lento)) {
            // What the indexed file's read says, not the first file's error.
            error = descartado;
            return true;
        }
    }
    if (interactivo && error == IdiomaMapas.Texto(Linea_Sin_Calibracion)) {
        Vector<DString> lista(1, 1);
        lista.Anyadir(fichero);
        if (!Importa_Mapas(visor, lista)) {
            error.Vacia();
            return false;
        }
        fichero = TStringNomFitx(lista[0]);
        return Abre_Elemento(*mapa, fichero.c_str(), error, -1, lento);
    }
    return false;
}

// Adds a read chart to the set; when its image file is missing the user may look
// for it. False (the chart not taken) when adding failed.
bool Anyade_Mapa(TVisor_ZarvoGPS& visor, TInterfazMapa& mapa, int modo_carga, TMonitorProc* monitor)
{
    TInterfazCjtoCharts& charts = *visor.Cjto_Charts;
    mapa.Pon_Contexto(visor.IDC_Vista);
    DString error;
    bool falta_imagen = false;
    bool anyadido = charts.Anyade_Chart(&mapa, modo_carga, error, falta_imagen, monitor);
    if (falta_imagen) {
        DString imagen = mapa.Fichero_Imagen();
        const DString pregunta = Formatea_Seguro(IdiomaMapas.Texto(Linea_Falta_Imagen), {imagen.c_str()});
        if (visor.Mensaje(pregunta.c_str(), Titulo_Mensajes(), Estilo_Si_No | Estilo_Error, 0) == Respuesta_Si &&
            Pregunta_Nombre_Archivo(Tipo_Dialogo_Imagenes, imagen, 0, IdiomaMapas.Texto(Linea_Buscar_Imagen))) {
            mapa.Pon_Fichero_Imagen(imagen.c_str());
            error.Vacia();
            anyadido = charts.Anyade_Chart(&mapa, modo_carga, error, falta_imagen, nullptr);
            if (anyadido && error.Es_Vacia()) mapa.Marca_Modificado();
        }
    }
    if (!error.Es_Vacia()) visor.Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_OK, 0);
    return anyadido;
}

// The projection that an elevation model asks of a chart made around the data: that
// of the first model, on Mercator when it is latitude/longitude in degrees.
bool Proyeccion_Candidata(TVisor_ZarvoGPS& visor, TProyeccion& proyeccion)
{
    TInterfazRelieves& relieves = *visor.Relieves;
    TInterfazRelieve* primero = relieves.Num() > 0 ? relieves.Relieve(0) : nullptr;
    if (!primero || !primero->Retorna_Proyeccion(proyeccion) || proyeccion.No_Definida()) return false;
    if (proyeccion.Retorna_Tipo() == Proyeccion_LatLon) {
        if (primero->Es_Metrico())
            proyeccion.Set_Metros_LatLon(true);
        else if (!proyeccion.Set_Tipo(Proyeccion_Mercator))
            return false;
        proyeccion.Calcula();
    }
    return true;
}

// A new chart calibrated to the data rectangle for the view's size becomes the only
// chart and gives the view its projection.
void Crea_Chart_Datos(TVisor_ZarvoGPS& visor, const TRectCoord& datos, TProyeccion* proyeccion)
{
    IDC_ZarvoGPS& dc = *visor.IDC_Vista;
    TInterfazCjtoCharts& charts = *visor.Cjto_Charts;
    std::unique_ptr<TInterfazMapa> chart(Fabrica_Mapas_Raster().Crea_Mapa(&charts));
    int ancho = 0, alto = 0;
    dc.GetSize(ancho, alto);
    if (ancho <= 0 || alto <= 0) ancho = alto = Lado_Defecto;
    DString error;
    bool falta_imagen = false;
    if (chart && chart->Calibra_Rectangulo(datos, ancho, alto, proyeccion) &&
        charts.Anyade_Chart(chart.get(), 1, error, falta_imagen, nullptr)) {
        chart.release();
        // The zoom starts again on the new chart, and is told as every zoom is.
        dc.zoom = 1.0;
        dc.Set_Escala(dc.zoom);
        visor.Proyeccion_De_Ultimo_Mapa();
    } else {
        dc.Borra_Proyeccion();
    }
}

// Tracks, waypoints and routes that span more than half a turn of longitude but
// leave their widest gap away from 180° lie across 180°: their rectangle becomes the
// narrow one over the antimeridian (its first corner east of its second), as a chart
// across it takes it. Other data (charts, photos, mobiles) keeps the rectangle.
void Estrecha_Antimeridiano(TVisor_ZarvoGPS& visor, TRectCoord& datos)
{
    if (!datos.Es_Valido() || datos.p1.sistema != Sistema_Grados || datos.p2.sistema != Sistema_Grados ||
        datos.p2.x - datos.p1.x <= 180 || (visor.Cjto_Charts->Hay_Charts() && !visor.Cjto_Charts->Solo_Chart_Nuevo()))
        return;
    std::vector<double> lon;
    auto anyade = [&](const TPuntoCoord& c) {
        if (c.Grados_Validos()) lon.push_back(std::remainder(double(c.longitud), 360.0));
    };
    for (int i = visor.Vuelos.Vuelos.Primero(); visor.Vuelos.Vuelos.Existe(i); i++) {
        TVolGPS& t = visor.Vuelos.Vuelo(i);
        for (int k = 0; k < t.Num(); k++) anyade(t.Punto(k).Posicion);
    }
    auto balizas = [&](TBalizasBase& b) {
        for (int k = b.Primera_Baliza(); b.Existe_Baliza(k); k++) anyade(b.Retorna_Baliza(k).coord);
    };
    for (int i = visor.Balizas.Primero(); visor.Balizas.Existe(i); i++) balizas(visor.Balizas.Balizas(i));
    for (int i = visor.Rutas.Primero(); visor.Rutas.Existe(i); i++) balizas(visor.Rutas.Ruta(i));
    if (lon.size() < 2) return;
    std::sort(lon.begin(), lon.end());
    size_t hueco = lon.size() - 1; // the gap across 180°, from the last to the first
    double mayor = lon.front() + 360 - lon.back();
    for (size_t k = 0; k + 1 < lon.size(); k++)
        if (lon[k + 1] - lon[k] > mayor) {
            mayor = lon[k + 1] - lon[k];
            hueco = k;
        }
    if (hueco == lon.size() - 1) return;
    datos.p1.x = lon[hueco + 1];
    datos.p2.x = lon[hueco];
}

} // namespace

TInterfazMapa* TVisor_ZarvoGPS_Comun::Abre_Mapa(TStringNomFitx& fichero, int modo_carga, bool interactivo,
                                                TMonitorProc* monitor)
{
    TInterfazCjtoCharts& charts = *Visor->Cjto_Charts;
    TRectCoord vista;
    double escala = 0;
    bool mantiene = false;
    if (charts.Hay_Charts()) {
        Extension_Vista(vista, 1);
        escala = IDC_Vista->Retorna_Escala();
        mantiene = true;
    }
    const bool vacio = Visor->Documento_Vacio();

    TInterfazMapa* mapa = Chart_Abierto(charts, fichero);
    if (mapa) {
        charts.Pon_Ultimo(mapa);
    } else {
        std::unique_ptr<TInterfazMapa> nuevo(Fabrica_Mapas_Raster().Crea_Mapa(&charts));
        DString error;
        if (!Lee_Mapa(*Visor, nuevo.get(), fichero, interactivo, error)) {
            if (interactivo && !error.Es_Vacia()) Visor->Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
            return nullptr;
        }
        // A chart whose reader refused points or records says which, as a warning.
        if (interactivo && !error.Es_Vacia()) Visor->Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Aviso, 0);
        if (!Anyade_Mapa(*Visor, *nuevo, modo_carga, monitor)) return nullptr;
        mapa = nuevo.release();
    }

    // Over an empty document the view is not kept; a first TOP50 map then shows its
    // own extent at its own resolution.
    if (vacio) mantiene = false;
    if (!mantiene && fichero.Es_Extension("top50") && mapa->Calcula_Extension(vista)) {
        escala = mapa->Retorna_Pixels_Metro();
        mantiene = true;
    }
    Ajusta_Tras_Mapa(mantiene, vista, escala);
    return mapa;
}



void TVisor_ZarvoGPS_Comun::Ajusta_Tras_Mapa(bool mantiene, const TRectCoord& vista, double escala)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    dc.zoom = 1.0;
    dc.pan = {0, 0};
    Proyeccion_De_Ultimo_Mapa();
    Aplica_Margenes();
    if (mantiene && std::fabs(escala) > 0.00001) {
        dc.Zoom_a_Rect(vista, true);
        dc.Zoom(dc.Retorna_Escala() / escala, nullptr, false);
    }
    Reencuadra(false, nullptr);
    Repinta(nullptr);
    if (!mantiene) Zoom_Todo();
}

void TVisor_ZarvoGPS_Comun::Proyeccion_De_Ultimo_Mapa()
{
    TInterfazCjtoCharts& charts = *Visor->Cjto_Charts;
    if (!charts.Hay_Charts()) return;
    TProyeccion proyeccion;
    TInterfazMapa& ultimo = *charts.Retorna_Ultimo_Chart();
    if (!ultimo.Retorna_Proyeccion(proyeccion)) return;
    // A map in latitude and longitude taken as the plane would flatten what the view
    // shows by the cosine of the latitude: a view that has a projection keeps it and
    // draws such a map into it. A first map gives the view its own, and the chart
    // made around the data the one chosen for it.
    const bool conserva = proyeccion.Retorna_Tipo() == Proyeccion_LatLon && !ultimo.Es_Nuevo() &&
                          IDC_Vista->Retorna_Proyeccion();
    if (!conserva) IDC_Vista->Set_Proyeccion(proyeccion);
    IDC_Vista->factor_escala = 1.0;
    IDC_Vista->Calcula_Matrices();
}

void TVisor_ZarvoGPS_Comun::Cambia_Proyeccion_Vista(const TProyeccion& proyeccion)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    TPuntoCoord centro;
    double escala = 0;
    const bool centrada = dc.Retorna_Centro(centro, escala);
    dc.Set_Proyeccion(proyeccion);
    dc.Calcula_Matrices();
    if (centrada && escala > 0) dc.Centra_Coord_Escala(centro, escala);
    Repinta(&Modo_Repintado_Total);
}

bool TVisor_ZarvoGPS_Comun::Extension_Vista(TRectCoord& rect, double fraccion)
{
    if (!Visor->Cjto_Charts->Hay_Charts()) return false;
    TRect r = IDC_Vista->GetRect();
    if (fraccion < 0.99) {
        const int dx = int((1 - fraccion) * r.Width()), dy = int((1 - fraccion) * r.Height());
        r = TRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
    }
    TPuntoCoord a, b;
    if (!IDC_Vista->Pixel_a_Coord(TPointIG(r.left, r.top), a) || !IDC_Vista->Pixel_a_Coord(TPointIG(r.right, r.bottom), b))
        return false;
    rect = TRectCoord(a, b);
    rect.Normaliza();
    return true;
}

bool TVisor_ZarvoGPS_Comun::Extension_Datos(TRectCoord& rect, bool restringe)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    rect.Vacia();
    if (dc.modo_grados) Visor->Cjto_Charts->Calcula_Extension(rect);
    TRectCoord datos;
    Visor->Calcula_Extension_Datos(&datos, restringe);
    rect.Incluye_Rect(datos);
    dc.extension = rect;
    return rect.Es_Valido();
}

bool TVisor_ZarvoGPS_Comun::Sin_Referencia()
{
    if (!IDC_Vista->Retorna_Proyeccion()) return true;
    return !Visor->Cjto_Charts->Hay_Charts() && !Visor->Flota->Tiempo_Real_Activo();
}

bool TVisor_ZarvoGPS_Comun::Sin_Mapa_Referencia()
{
    return Sin_Referencia() || (Visor->Cjto_Charts->Solo_Chart_Nuevo() && !Visor->Flota->Tiempo_Real_Activo());
}

void TVisor_ZarvoGPS_Comun::Ajusta_Vista(const TRectCoord& rect)
{
    if (!rect.Es_Valido()) return;
    if (Sin_Referencia() && !Visor->Cjto_Charts->Hay_Charts()) Crea_Chart_Datos(*Visor, rect, nullptr);
    IDC_Vista->Zoom_a_Rect(rect, true);
    Repinta(nullptr);
}

double TVisor_ZarvoGPS_Comun::Zoom_Relativo_Mapa()
{
    if (Sin_Referencia()) return 0;
    const double pixels_metro = Visor->Cjto_Charts->Retorna_Pixels_Metro_Ultimo();
    return pixels_metro > 0 ? IDC_Vista->zoom / pixels_metro : 0;
}


void TVisor_ZarvoGPS_Comun::Reencuadra(bool ajusta, TElementoGPS* elemento)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    TInterfazCjtoCharts& charts = *Visor->Cjto_Charts;
    TRectCoord datos;
    Extension_Datos(datos, true);
    Estrecha_Antimeridiano(*Visor, datos);
    TPuntoCoord centro;
    double escala = 0;
    if (Sin_Referencia() || !dc.Retorna_Centro(centro, escala)) {
        dc.desplazamiento = {0, 0};
        ajusta = true;
    }
    dc.repintado_total = 1;
    Vista_Total_Pendiente = true;
    Actualiza_Titulo_Datos();
    Estado_Colorv();
    dc.Actualiza_Rect();
    Repinta(nullptr);

    TProyeccion candidata;
    const bool hay_candidata = Proyeccion_Candidata(*Visor, candidata);
    if (charts.Hay_Charts()) {
        TInterfazMapa* ultimo = charts.Retorna_Ultimo_Chart();
        TProyeccion del_chart;
        const bool sustituye = charts.Num() == 1 && ultimo->Es_Nuevo() && hay_candidata &&
                               !(ultimo->Retorna_Proyeccion(del_chart) && candidata.Igual(del_chart));
        if (!sustituye && (ultimo->Imagen_En_Memoria() || !ajusta)) {
            TRectCoord vista;
            if (!ajusta || (Extension_Vista(vista, 1) && vista.Intersecta(datos))) {
                Cambio_Seleccion(elemento);
                return;
            }
        }
        if (ultimo->Es_Nuevo()) {
            dc.Borra_Proyeccion();
            Poligonos_Editados = nullptr;
            charts.Vacia();
        }
    }
    TProyeccion* proyeccion = hay_candidata ? &candidata : nullptr;
    if (!charts.Hay_Charts() && datos.Es_Valido()) Crea_Chart_Datos(*Visor, datos, proyeccion);
    // Data far apart (on several continents) may fit no chart: the view then takes
    // the element just opened, so that it keeps a map under it.
    TRectCoord propio;
    if (!charts.Hay_Charts() && elemento && elemento->Calcula_Extension(propio) && propio.Es_Valido()) {
        Crea_Chart_Datos(*Visor, propio, proyeccion);
        datos = propio;
    }
    Cambio_Seleccion(elemento);
    if (ajusta)
        dc.Zoom_a_Rect(datos, true);
    else if (escala > 1e-8)
        dc.Centra_Coord_Escala(centro, escala);
}

void TVisor_ZarvoGPS_Comun::Reencuadra_Abierto(TElementoGPS* elemento)
{
    Reencuadra(Sin_Mapa_Referencia(), elemento);
}

bool TVisor_ZarvoGPS::Documento_Vacio()
{
    if (!Cjto_Charts->Solo_Chart_Nuevo() || Vuelos.Hay_Vuelos() || Rutas.Num() > 0 || Relieves->Num() > 0)
        return false;
    for (int i = Balizas.Primero(); i < Balizas.Num(); i++)
        if (Balizas.Existe(i) && (Balizas.Balizas(i).Num_Balizas() > 0 || !Balizas.Balizas(i).fichero.Es_Vacia()))
            return false;
    if (Flota->Tiempo_Real_Activo()) return false;
    return !Cjto_Fotos || Cjto_Fotos->Num_Hijos() == 0;
}
