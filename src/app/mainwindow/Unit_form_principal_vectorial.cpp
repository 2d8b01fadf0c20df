// The main form's layer manager of the edited vector map (322) or of the selected
// chart (364), the view repainted after it; the vector map made from a folder of
// tracks and waypoints (321); the properties of the selected line's layer (1644); a
// new layer (366); new polygons and point objects (1605, 1807, 1637); the
// properties of a line (1610), its point by hand (1611), its altitude profile
// (1630); snapping (1614); the road network of a vector map (1627); and the zone
// commands (1801-1809).
#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Formularios_relieves.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_modal_frame.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_creacion_redes.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "coords/Datums.h"
#include "data/Polilinea_coords.h"
#include "drawing/Idc_coord.h"
#include "drawing/Idc_zarvogps.h"

#include <charconv>
#include <cstring>

namespace {

// "Mapas" line of the new layer's title; "Relieves" line of the point dialog's title.
constexpr int Titulo_Nueva_Capa = 173, Titulo_Punto = 43;
// The layer's name field, offered for editing first.
constexpr int Campo_Nombre_Capa = 1102;

void Gestor_Capas(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    f.Termina_Herramienta();
    TInterfazMapa* chart = nullptr;
    if (c.Id == 364) chart = dynamic_cast<TInterfazMapa*>(v.Seleccionado);
    else if (v.Modo_Raton == TVisor_ZarvoGPS::Modo_Edita_Vectorial && v.Cjto_Charts->Num() == 1)
        chart = v.Cjto_Charts->Chart(0);
    if (!chart || !chart->Retorna_Mapa_Vectorial()) return;
    Muestra_Dialogo_Capas(v, chart->Retorna_Mapa_Vectorial());
    v.Repinta(&Modo_Repintado_Total);
}

void Vector_Carpeta(TAForm_Pentaloc& f, const TComandaComun& c)
{
    f.Termina_Herramienta();
    Servicio_Edicion_Vectorial().Ejecuta_Comanda(*f.Visor(), c.Id, nullptr, c.Parametro);
}

void Capa_de_Linea(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TElementoGPS* antes = v.Seleccionado;
    Servicio_Edicion_Vectorial().Ejecuta_Comanda(v, c.Id, nullptr, c.Parametro);
    if (v.Seleccionado && v.Seleccionado != antes) f.Propiedades_Seleccion();
}

// 366: a layer in the selected tree, or among the selected layer's sub-layers, its
// name offered for editing; Cancel takes it out again.
void Nueva_Capa(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TServicioEdicionVectorial& s = Servicio_Edicion_Vectorial();
    TElementoGPS* capa = s.Nueva_Capa(v, c.Elemento ? c.Elemento : v.Seleccionado);
    if (!capa) return;
    if (Muestra_Propiedades_Modal(capa, &v, true, IdiomaMapas.Texto(Titulo_Nueva_Capa), Campo_Nombre_Capa))
        v.Actualiza_Vista(0, nullptr);
    else
        s.Quita_Capa(v, capa);
}

// 1605 and 1807 (a polygon), 1637 (a point object) in the edited set; from the map's
// context menu over an open map the object starts at the menu's position.
void Nuevo_Objeto(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    if (!v.Poligonos_Editados) return;
    f.Termina_Herramienta();
    TPuntoCoord inicio;
    const bool en_punto =
        (c.Paso & 1) && v.Cjto_Charts->Num() > 0 && v.IDC_Vista->Pixel_a_Coord(v.Punto_Raton_Popup, inicio);
    TServicioEdicionVectorial& s = Servicio_Edicion_Vectorial();
    s.Nueva_Linea(v, c.Id == 1637 ? Polilinea_Punto : Polilinea_Poligono, 0, en_punto ? &inicio : nullptr);
    int linea = -1, vertice = -1;
    if (TPolilineaCoords* p = s.Linea_Editada(v, linea, vertice, false); p && f.Frame_Propiedades_Abierto()) {
        v.Pon_Objeto_Seleccionado(p);
        f.Propiedades_Seleccion();
    }
    f.Actu_Checks_Global();
}

// 1610 over a line of the edited set (or the line under the menu's position): it is
// selected (recorded for undo) and its properties shown.
void Propiedades_Linea(TAForm_Pentaloc& f)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    int linea = -1, vertice = -1;
    TPolilineaCoords* p = nullptr;
    if (v.Modo_Raton == TVisor_ZarvoGPS::Modo_Edita_Vectorial)
        p = Servicio_Edicion_Vectorial().Linea_Editada(v, linea, vertice, true);
    if (!p) p = dynamic_cast<TPolilineaCoords*>(v.Seleccionado);
    if (!p) p = dynamic_cast<TPolilineaCoords*>(v.Objeto_En_Punto(v.Punto_Raton_Popup, nullptr));
    if (!p) return;
    v.Pon_Objeto_Seleccionado(p);
    f.Propiedades_Seleccion();
}

// 1610: a contour line's kind in its dialog (with one landscape loaded); on a track
// being edited the object under the pointer's properties; else the line's.
void Propiedades_Objeto(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    switch (v.Modo_Raton) {
    case TVisor_ZarvoGPS::Modo_Lineas_Relieve: {
        TInterfazRelieve* relieve = v.Relieves->Num() == 1 ? v.Relieves->Relieve(0) : nullptr;
        int linea = -1, vertice = -1;
        TPolilineaCoords* p =
            relieve ? Servicio_Edicion_Vectorial().Linea_Editada(v, linea, vertice, false) : nullptr;
        if (p && Edita_Linea_Relieve(&f, *p, linea)) {
            relieve->Marca_Modificado();
            v.Repinta(&Modo_Repintado_Total);
        }
        break;
    }
    case TVisor_ZarvoGPS::Modo_Edita_Track:
        v.Selecciona_En_Punto(v.Punto_Raton_Popup);
        f.Propiedades_Seleccion();
        break;
    default:
        Propiedades_Linea(f);
    }
}

// 1611: the current point of the edited line by hand: of a vector map with its
// kilometre post, of the only landscape's contour line; nothing while a track is
// edited (its editor edits no points).
void Edita_Punto(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    if (v.Modo_Raton == TVisor_ZarvoGPS::Modo_Edita_Track) return;
    const bool mapa = v.Modo_Raton == TVisor_ZarvoGPS::Modo_Edita_Vectorial;
    if (!mapa && v.Relieves->Num() != 1) return;
    TServicioEdicionVectorial& s = Servicio_Edicion_Vectorial();
    int linea = -1, vertice = -1;
    TPolilineaCoords* p = s.Linea_Editada(v, linea, vertice, false);
    if (!p || vertice >= p->puntos.Num()) return;
    DString titulo;
    titulo.Formatea("%s (%d,%d)", IdiomaRelieves.Texto(Titulo_Punto), linea, vertice);
    TPuntoCoord punto = p->puntos.Elem(vertice);
    DString etiqueta, texto;
    const bool con_texto = mapa && p->Texto_Dato_Aux(vertice, etiqueta, texto);
    if (!Pide_Coordenada(punto, titulo.c_str(), false, false, 0, -1, con_texto ? etiqueta.c_str() : nullptr,
                         con_texto ? &texto : nullptr, &v))
        return;
    s.Linea_Editada(v, linea, vertice, true);
    p->puntos.Elem(vertice) = punto;
    if (con_texto) p->Pon_Dato_Aux(vertice, texto);
    p->Marca_Modificado();
    v.Actualiza_Vista(0, p);
    v.Repinta(&Modo_Repintado_Total);
}

// 1630: the current line's altitude profile in the graph window.
void Altimetria_Linea(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    int linea = -1, vertice = -1;
    if (TPolilineaCoords* p = Servicio_Edicion_Vectorial().Linea_Editada(v, linea, vertice, false))
        Muestra_Altimetria_Linea(*p, v, &f);
}

// 1614
void Alterna_Iman(TAForm_Pentaloc& f, const TComandaComun&)
{
    ConfigGPS->Magnet_EditPoliline = !ConfigGPS->Magnet_EditPoliline.Valor();
    f.Actu_Checks_Global();
}

bool Tarea_Red(void* datos, DString& error, TMonitorProc* monitor)
{
    return Creador_Redes().Crea(*static_cast<TPeticionRed*>(datos), monitor, error);
}

// A tolerance in metres: a plain number of 0 or more (no decimal comma).
bool Lee_Tolerancia(const DString& texto, double& metros)
{
    const char* a = texto.c_str();
    const char* b = a + std::strlen(a);
    const auto r = std::from_chars(a, b, metros);
    return r.ec == std::errc() && r.ptr == b && metros >= 0;
}

// 1627: the road network of the first pure vector chart with an editable map, with
// the tolerance and the intersection search the user asks for, built on a worker.
void Crea_Red(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    const TCreadorRedes& creador = Creador_Redes();
    if (!creador.Admite || !creador.Crea) return;
    TInterfazMapa* chart = nullptr;
    int datum = -1;
    for (int i = 0; i < v.Cjto_Charts->Num() && !chart; i++)
        if (TInterfazMapa* m = v.Cjto_Charts->Chart(i); m && creador.Admite(m, datum)) chart = m;
    if (!chart) return;
    const char* titulo = IdiomaGPS.Texto(1);
    if (datum != Lista_Datums().Indice_Actual()) {
        Mensaje_Estilo(
            "ZarvoGPS should be configured in the same map datum as the vector map to realize this operation",
            titulo, Estilo_Error);
        return;
    }
    DString texto;
    texto.Formatea("%g", double(ConfigGPS->Intersection_Tolerance_Dist.Valor()));
    double tolerancia = 0;
    if (!Pregunta_Texto("Introduce Tolerance [m]", titulo, texto)) return;
    if (!Lee_Tolerancia(texto, tolerancia)) {
        Mensaje_Estilo("The tolerance must be a number of metres", titulo, Estilo_Error);
        return;
    }
    ConfigGPS->Intersection_Tolerance_Dist = tolerancia;
    const int cruces = Mensaje_Estilo("Search Intersections between polylines?", titulo,
                                      Estilo_Si_No_Cancelar | Estilo_Pregunta);
    if (cruces != Respuesta_Si && cruces != Respuesta_No) return;
    TPeticionRed peticion;
    peticion.chart = chart;
    peticion.tolerancia = tolerancia;
    peticion.intersecciones = cruces == Respuesta_Si;
    DString error;
    if (!Ejecuta_Proceso_Lento(Tarea_Red, &peticion, error, "Creating Map Net Info...", titulo, true, true,
                               false)) {
        if (!error.Es_Vacia()) Mensaje_Estilo(error.c_str(), titulo, Estilo_Error);
        return;
    }
    chart->Retorna_Mapa_Vectorial()->Marca_Modificado();
    v.Reencuadra(false, chart);
    f.Refresca_Lista_Datos();
}

// 1806: the tool ends and the states follow.
void Edita_Zona(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Termina_Herramienta();
    f.Actu_Checks_Global();
}

void Termina_Herramienta(TAForm_Pentaloc& f, const TComandaComun&)
{
    f.Termina_Herramienta();
}

} // namespace

void Registra_Comandas_Vectorial(TTablaComandasForm& t)
{
    Registra(t, {322, 364}, Gestor_Capas);
    Registra(t, {321}, Vector_Carpeta);
    Registra(t, {1644}, Capa_de_Linea);
    Registra(t, {366}, Nueva_Capa);
    Registra(t, {1605, 1637, 1807}, Nuevo_Objeto);
    Registra(t, {1610}, Propiedades_Objeto);
    Registra(t, {1611}, Edita_Punto);
    Registra(t, {1614}, Alterna_Iman);
    Registra(t, {1627}, Crea_Red);
    Registra(t, {1630}, Altimetria_Linea);
    // The zone commands: opening, closing and joining zones end the tool; saving,
    // new zones and the zone scale do nothing; they are on no menu or bar.
    Registra(t, {1801, 1802, 1808}, Termina_Herramienta);
    Registra(t, {1806}, Edita_Zona);
    // Linking a raster map, the outer border, merging parallel lines and exporting a
    // line have no effect; the menus do not offer them.
    Registra(t, {1622, 1623, 1626, 1628, 1803, 1804, 1805, 1809}, Sin_Efecto<TAForm_Pentaloc>);
}
