// The commands of the view on layer trees, layers, maps and the edited polyline set:
// grouping, styles, empty layers, duplicates, label names, sub-layers, the layer
// file, the attribute query, the debug cell export, the active layer, point
// reduction, tracing along a scanned line, tracks from lines, holes in polygons,
// cutting, joining and deleting, river joining, new objects and the editing sub-modes.

#include "maps/vector/Edicion_vectorial_visor.h"

#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Procesos_lentos.h"
#include "base/Reloj_tierra.h"
#include "coords/Proyeccion.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Mapa.h"
#include "maps/vector/Carga_carpeta.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Mapa_vectorial_fast.h"
#include "maps/vector/Shapes_dbf.h"
#include "maps/vector/Polilineas.h"
#include "maps/vector/Undo_lineas.h"
#include "maps/vector/Union_rios.h"
#include "maps/vector/Vectorizador.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Vol_gps.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr double Radio_Duplicadas = 100;
constexpr double Reduccion_Minima = 0.01;
constexpr int Modo_Continua = 1, Modo_Inserta = 2, Modo_Mano_Alzada = 3;
// The file dialog of vector maps.
constexpr int Tipo_Dialogo_Vectoriales = 25;

// The answer: the command's text when it carries one, else the user's.
bool Respuesta(const char* parametro, const char* pregunta, const char* propuesta, DString& valor)
{
    if (parametro) {
        valor = parametro;
        return true;
    }
    valor = propuesta;
    return Pregunta_Texto(pregunta, IdiomaGPS.Texto(1), valor);
}

TCjtoPolilineasCoords* Cjto_De_Arbol(TElementoGPS* e)
{
    auto* arbol = dynamic_cast<TCapasPolilineas*>(e);
    return arbol ? arbol->Conjunto_Propietario() : nullptr;
}

TMapaVectorialFast* Mapa_Fast(TElementoGPS* e)
{
    auto* chart = dynamic_cast<TInterfazMapa*>(e);
    return chart ? dynamic_cast<TMapaVectorialFast*>(chart->Retorna_Mapa_Vectorial()) : nullptr;
}

// The chart acted on: the selected one, else the only open chart.
TInterfazMapa* Chart_De(TVisor_ZarvoGPS& v, TElementoGPS* e)
{
    if (auto* chart = dynamic_cast<TInterfazMapa*>(e)) return chart;
    return v.Cjto_Charts->Num() == 1 ? v.Cjto_Charts->Chart(0) : nullptr;
}

// The last chart whose image is loaded, or null.
TMapa* Chart_Con_Imagen(TVisor_ZarvoGPS& v)
{
    for (int i = v.Cjto_Charts->Num() - 1; i >= 0; i--) {
        auto* mapa = dynamic_cast<TMapa*>(v.Cjto_Charts->Chart(i));
        if (mapa && mapa->imagen) return mapa;
    }
    return nullptr;
}

// Command 382: the layer's lines named from the active layer's labels.
void Etiqueta_Por_Capa_Activa(TVisor_ZarvoGPS& v, TCapaPolilineas& capa, const char* parametro)
{
    TCjtoPolilineasCoords* c = capa.Conjunto_Propietario();
    if (!c) return;
    const int activa = c->capas.Capa_Activa(true, true);
    DString texto;
    if (activa == capa.id || !Respuesta(parametro, "Enter Tolerance: ", "0", texto)) return;
    c->Etiqueta_Lineas(capa.id, activa, false, std::atof(texto.c_str()));
    c->Marca_Modificado();
    v.Repinta(&Modo_Repintado_Total);
}

// Command 1651: every line named from the labels of the edited set, whatever layer.
void Vincula_Etiquetas(TVisor_ZarvoGPS& v, const char* parametro)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    DString texto;
    if (!c || !Respuesta(parametro, "Enter Tolerance: ", "0", texto)) return;
    c->Etiqueta_Lineas(-1, -1, false, std::atof(texto.c_str()));
    c->Marca_Modificado();
    v.Repinta(&Modo_Repintado_Total);
}

// Command 378: the layer tree saved as a layer file, by default beside its map.
void Guarda_Capas_Como(TVisor_ZarvoGPS& v, TElementoGPS* elemento)
{
    auto* arbol = dynamic_cast<TCapasPolilineas*>(elemento);
    if (!arbol) return;
    if (arbol->fichero.Es_Vacia() && arbol->Retorna_Padre()) {
        arbol->fichero = arbol->Retorna_Padre()->fichero;
        arbol->fichero.Cambia_Extension("vlay");
    }
    if (Guarda_Elemento_Como(*arbol)) v.Actualiza_Vista(0, arbol);
}

// Command 594: each line shown or hidden by a condition on its table record. The
// condition is a formula over the record's numbers, never database text.
void Consulta_Atributos(TVisor_ZarvoGPS& v, TElementoGPS* elemento, const char* parametro)
{
    TElementoGPS* e = elemento;
    while (e && e->Tipo() != Tipo_Mapa_Vectorial) e = e->Retorna_Padre();
    auto* mapa = dynamic_cast<TMapaVectorial*>(e);
    DString condicion;
    if (!mapa || !Respuesta(parametro, "Enter Query: SELECT * WHERE ", "", condicion)) return;
    mapa->Aplica_Condicion_Visible(condicion, nullptr);
    v.Repinta(&Modo_Repintado_Total);
}

// Command 1642: a new track with the points of the edited line, numbered in the run.
void Track_Desde_Polilinea(TVisor_ZarvoGPS& v)
{
    static int contador = 0;
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c || !c->Existe(c->linea_sel)) return;
    const TPolilineaCoords& p = c->Polilinea(c->linea_sel);
    auto track = std::make_unique<TVolGPS>(&v.Vuelos);
    DString nombre("Track from polyline ");
    nombre += std::to_string(++contador).c_str();
    nombre += ".trk";
    track->fichero = nombre.c_str();
    std::optional<uint32_t> color_capa;
    if (p.capa && TAttrLines::Color_Definido(p.capa->atributos.color_linea)) color_capa = p.capa->atributos.color_linea;
    Anyade_Polilinea_a_Track(p, color_capa, *track, true, false);
    TVolGPS* nuevo = track.get();
    if (v.Vuelos.Busca(nombre.c_str()) < 0) {
        v.Vuelos.Anyadir(track.release(), -1);
        v.Reencuadra(true, nuevo);
    }
    nuevo->Marca_Modificado();
    nuevo->Recalculate();
    nuevo->Pon_Flag(Flag_Nuevo, true);
}

// Command 1643: a triangular hole (a ring 1000 m north and east of the point) in the
// edited polygon at the last pointer position.
void Crea_Agujero_Poligono(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    TPuntoCoord coord;
    if (!c || !c->Existe(c->linea_sel) || !v.IDC_Vista->Pixel_a_Coord(v.Punto_Raton, coord)) return;
    TPolilineaCoords& p = c->Polilinea(c->linea_sel);
    const int n = p.puntos.Num();
    // Only a closed ring takes a hole: an open one would join it with a stray edge.
    if (p.tipo != Polilinea_Poligono || n < 4 || p.puntos.Elem(0).latitud != p.puntos.Elem(n - 1).latitud ||
        p.puntos.Elem(0).longitud != p.puntos.Elem(n - 1).longitud)
        return;
    TEdicionVectorialVisor::Registra_Actual(v);
    p.Crea_Triangulo(coord);
    p.Marca_Modificado();
    v.Actualiza_Vista(0, c);
    v.Repinta(nullptr);
}

// True when a chart of the view holds that file.
bool Chart_Abierto(TVisor_ZarvoGPS& v, const TStringNomFitx& fichero)
{
    for (int i = 0; v.Cjto_Charts && i < v.Cjto_Charts->Num(); i++)
        if (TInterfazMapa* m = v.Cjto_Charts->Chart(i); m && m->fichero == fichero) return true;
    return false;
}

// A copy of the polygon appended to the edited set as its current line; with a
// table in the set, a record of its own holding the source record's fields.
void Anyade_Copia_Poligono(TVisor_ZarvoGPS& v, TCjtoPolilineasCoords& c, const TPolilineaCoords& fuente)
{
    auto* p = new TPolilineaCoords(&c);
    p->Copia(fuente);
    const int i = c.Anyade_Polilinea(p);
    if (p->datos_dbf && fuente.datos_dbf) {
        p->datos_dbf->Vacia();
        p->datos_dbf->Copia_Valores(*fuente.datos_dbf);
        p->Aplica_Datos_DBF();
    }
    // The copy named the source map's layer object: it links to this set's.
    c.Asigna_Capas();
    TEdicionVectorialVisor::Historia(v).Registra(c, *p, false, true, false);
    c.linea_sel = i;
    c.punto_sel = 0;
    p->Marca_Modificado();
    v.Actualiza_Vista(0, &c);
    v.Repinta(&Modo_Repintado_Total);
}

// Command 1638: the polygon at the point, from the first indexed shapefile that is
// not open and holds one there, copied into the edited set. Only the shapes at the
// point are read; a file that fails is passed over.
void Importa_Poligono_Shape(TVisor_ZarvoGPS& v, const TPointIG& punto)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c || !v.Indice_Mapas) return;
    TRelojTierra espera;
    TPuntoCoord coord;
    if (!v.IDC_Vista->Pixel_a_Coord(punto, coord)) return;
    std::vector<TItemElemRectRet> ficheros;
    v.Indice_Mapas->Busca_Elementos(coord, nullptr, ficheros);
    for (const TItemElemRectRet& f : ficheros) {
        if (!f.Fichero.Es_Extension("SHP") || Chart_Abierto(v, f.Fichero)) continue;
        TMapaVectorial mapa(nullptr);
        mapa.solo_en_punto = coord;
        DString error;
        if (!mapa.Abre_Cabecera(f.Fichero.c_str(), error, nullptr, nullptr, false)) continue;
        const int i = mapa.Poligono_En(coord);
        if (i < 0) continue;
        Anyade_Copia_Poligono(v, *c, mapa.Polilineas()->Polilinea(i));
        return;
    }
}

// Command 1649: Douglas-Peucker on the layer's lines, or on the edited line.
void Reduccion_Puntos(TVisor_ZarvoGPS& v, TElementoGPS* elemento, const char* parametro)
{
    auto* capa = dynamic_cast<TCapaPolilineas*>(elemento);
    TCjtoPolilineasCoords* c = capa ? capa->Conjunto_Propietario() : v.Poligonos_Editados;
    if (!c) return;
    DString texto;
    if (!Respuesta(parametro, "Distance for DG reduction [m]?", "2", texto)) return;
    const double d = std::atof(texto.c_str());
    if (d < Reduccion_Minima) return;
    TProyeccion mercator;
    mercator.Set_Tipo(2);
    if (capa) {
        for (int i = 0; i < c->Num_Polilineas(); i++)
            if (c->Existe(i) && c->Polilinea(i).id_capa == capa->id) c->Polilinea(i).Simplifica(&mercator, d, d * d);
        return;
    }
    if (!c->Existe(c->linea_sel)) return;
    TEdicionVectorialVisor::Registra_Actual(v);
    c->Polilinea(c->linea_sel).Simplifica(&mercator, d, d * d);
    c->Polilinea(c->linea_sel).Marca_Modificado();
    v.Actualiza_Vista(0, &c->Polilinea(c->linea_sel));
    c->Marca_Modificado();
    v.Repinta(&Modo_Repintado_Total);
}

// Command 385: the fast map's cell at the view's centre exported into a folder.
void Exporta_Celda(TVisor_ZarvoGPS& v, TElementoGPS* elemento, const char* parametro)
{
    TMapaVectorialFast* mapa = Mapa_Fast(elemento);
    if (!mapa) return;
    const TRect r = v.IDC_Vista->GetRect();
    TPuntoCoord centro;
    if (!v.IDC_Vista->Pixel_a_Coord(TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2), centro)) return;
    DString carpeta = parametro ? parametro : "";
    if (!parametro && !Elige_Carpeta(IdiomaMenu.Texto(238), "", carpeta, Vector<DString>(), nullptr)) return;
    bool releida = false;
    DString error;
    if (!mapa->Exporta_Celda_MP(centro, carpeta.c_str(), releida, error))
        v.Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, 0);
}

struct TCargaCarpeta {
    DString carpeta;
    TMapaVectorial* mapa;
};

bool Carga_Carpeta(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& t = *static_cast<TCargaCarpeta*>(datos);
    if (!Carga_Carpeta_En_Polilineas(t.carpeta.c_str(), t.mapa->polilineas, monitor, true, true)) {
        error = "Cancelled";
        return false;
    }
    return true;
}

// Command 321: a vector map of the tracks and waypoint files of a folder, saved under
// a name the user gives and opened in the view. The command's text, when given,
// holds the folder and the file name separated by "|".
void Crea_Vectorial_Carpeta(TVisor_ZarvoGPS& v, const char* parametro)
{
    DString carpeta, nombre;
    if (parametro) {
        Vector<DString> partes;
        DString(parametro).Separa("|", partes, 2, true);
        if (partes.Num() != 2) return;
        carpeta = partes[partes.Primero()];
        nombre = partes[partes.Primero() + 1];
    } else if (!Elige_Carpeta("Select folder with objects to insert", "", carpeta, Vector<DString>(), nullptr) ||
               !Pregunta_Nombre_Archivo(Tipo_Dialogo_Vectoriales, nombre, Guardar_Aviso, IdiomaMapas.Texto(78))) {
        return;
    }
    TMapaVectorial mapa(nullptr);
    TCargaCarpeta t{carpeta, &mapa};
    DString error;
    bool hecho = Ejecuta_Proceso_Lento(Carga_Carpeta, &t, error, "Creating Vector Map", IdiomaGPS.Texto(1), true,
                                       true, false);
    if (hecho) {
        mapa.Recalcula_Extremos(nullptr);
        mapa.Crea_Capa_Labels();
        hecho = mapa.Guarda_Como(TStringNomFitx(nombre.c_str()), error, nullptr);
    }
    if (!hecho) {
        if (!error.Es_Vacia()) v.Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, 0);
        return;
    }
    TStringNomFitx fichero(nombre.c_str());
    if (TInterfazMapa* chart = v.Abre_Mapa(fichero, 1, false, nullptr)) v.Actualiza_Vista(1, chart);
}

struct TTrazado {
    const TDibIG* imagen;
    VectorP<vector3D>* puntos;
    bool hecho = false;
};

bool Traza(void* datos, DString&, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTrazado*>(datos);
    t.hecho = Vectoriza_Linea(*t.imagen, *t.puntos, monitor) && !(monitor && monitor->Cancelado());
    return true;
}

} // namespace

void TEdicionVectorialVisor::Vectoriza(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    TMapa* mapa = Chart_Con_Imagen(v);
    if (!c || !c->Existe(c->linea_sel) || !mapa || c->Polilinea(c->linea_sel).puntos.Num() != 2) return;
    TPolilineaCoords& p = c->Polilinea(c->linea_sel);
    Registra_Actual(v);
    VectorP<vector3D> puntos{1000, 1000, true};
    for (int i = 0; i < 2; i++) {
        vector2D pixel;
        if (!mapa->Coord_a_Pixel(p.puntos.Elem(i), pixel)) return;
        puntos.Inserta(new vector3D(pixel.x, pixel.y, 0));
    }
    // The walk runs in the slow-task worker, behind a window that can cancel it.
    TTrazado t{mapa->imagen.get(), &puntos};
    DString error;
    Ejecuta_Proceso_Lento(Traza, &t, error, "Vectorizing", IdiomaGPS.Texto(1), true, true, false);
    if (!t.hecho) return;
    p.puntos.Vacia();
    p.altitudes.clear();
    for (int i = 0; i < puntos.Num(); i++) {
        TPuntoCoord coord;
        if (mapa->Pixel_a_Coord(vector2D(puntos.Elem(i).x, puntos.Elem(i).y), coord)) p.puntos.Nuevo() = coord;
    }
    p.Borra_Proyectados();
    p.Calcula_Extremos();
    p.Marca_Modificado();
    v.Actualiza_Vista(0, &p);
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Corta_Linea(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c || !c->Existe(c->linea_sel)) return;
    const int linea = c->linea_sel, s = c->punto_sel;
    if (s <= 0 || s >= c->Polilinea(linea).puntos.Num() - 1) return;
    Registra_Actual(v);
    const int nueva = c->Divide_Polilinea(linea, s);
    if (nueva < 0) return;
    c->Selecciona(linea, s, *v.IDC_Vista);
    // The new line goes with the cut: one undo step removes it and restores the line.
    Historia(v).Registra(*c, c->Polilinea(nueva), false, true, true);
    v.Actualiza_Vista(0, c);
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Une_Lineas(TVisor_ZarvoGPS& v, bool repite)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c || !c->Existe(c->linea_sel) || c->punto_sel == 0) return;
    int linea = c->linea_sel;
    int vertice = c->punto_sel < 0 ? 0 : c->punto_sel;
    for (;;) {
        const int otra = c->Une_Polilinea_Extremo(linea, vertice, true);
        if (otra < 0 || !c->Mismo_Nivel(linea, otra)) break;
        if (!repite) {
            Historia(v).Registra(*c, c->Polilinea(linea), false, false, false);
            Historia(v).Registra(*c, c->Polilinea(otra), true, false, true);
        }
        linea = c->Une_Polilinea_Extremo(linea, vertice, false);
        if (linea < 0) break;
        if (vertice != 0) vertice = c->Polilinea(linea).puntos.Num() - 1;
        if (!repite) break;
    }
    c->Fin_Edicion(*v.IDC_Vista);
    if (c->Existe(linea)) c->Selecciona(linea, vertice, *v.IDC_Vista);
    v.Actualiza_Vista(0, c);
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Borra_Vertices(TVisor_ZarvoGPS& v)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c || !c->Existe(c->linea_sel)) return;
    TPolilineaCoords& p = c->Polilinea(c->linea_sel);
    if (c->punto_sel < 0 || p.puntos.Num() <= 1) {
        Borra_Polilinea(v);
        return;
    }
    if (v.Modo_Raton == TVisor_ZarvoGPS::Modo_Borde_Calibracion && c->Existe(0) && c->Polilinea(0).puntos.Num() < 5)
        return;
    const int a = c->punto_sel, b = c->punto_fin >= a ? c->punto_fin : a;
    const int linea = c->linea_sel;
    Registra_Actual(v);
    for (int i = b; i >= a; i--) p.Borra_Punto(i);
    p.Borra_Proyectados();
    p.Calcula_Extremos();
    p.Marca_Modificado();
    c->Selecciona(linea, a - 1, *v.IDC_Vista);
    v.Actualiza_Vista(0, c);
    v.Repinta(&Modo_Repintado_Total);
}

void TEdicionVectorialVisor::Nuevo_Objeto(TVisor_ZarvoGPS& v, int tipo, double nivel, const TPuntoCoord* inicio)
{
    TCjtoPolilineasCoords* c = v.Poligonos_Editados;
    if (!c) return;
    v.Herramienta_Seleccion();
    auto* p = new TPolilineaCoords(c);
    p->tipo = int8_t(tipo);
    if (inicio) {
        p->puntos.Nuevo() = *inicio;
        p->Calcula_Extremos();
    }
    if (tipo == Polilinea_Nivel) {
        p->Crea_Atributos();
        p->atributos->nivel = float(nivel);
    }
    p->id_capa = c->capas.Capa_Activa(true, true);
    p->Marca_Modificado();
    const int i = c->Anyade_Polilinea(p);
    c->Asigna_Capas();
    Historia(v).Registra(*c, *p, false, true, false);
    c->Fin_Edicion(*v.IDC_Vista);
    c->linea_sel = i;
    c->punto_sel = 0;
    c->Marca_Modificado();
    // The clicks that follow draw the new object; a point object takes one point, and
    // an auxiliary vector is drawn when the user turns adding points on.
    if (tipo != Polilinea_Control && (tipo != Polilinea_Punto || !inicio)) v.Modo_Edicion = Modo_Continua;
    v.Actualiza_Vista(0, c);
    v.Repinta(&Modo_Repintado_Total);
    v.Actualiza_Cursor();
}

bool TEdicionVectorialVisor::Ejecuta_Comanda(TVisor_ZarvoGPS& v, int id, TElementoGPS* e, const char* parametro)
{
    TCjtoPolilineasCoords* editado = v.Poligonos_Editados;
    auto* capa = dynamic_cast<TCapaPolilineas*>(e);
    const auto tras_arbol = [&](TCjtoPolilineasCoords* c) {
        v.Actualiza_Vista(0, e);
        c->Marca_Modificado();
        v.Repinta(&Modo_Repintado_Total);
    };
    switch (id) {
    case 370:
    case 371:
    case 376:
    case 377:
        if (TCjtoPolilineasCoords* c = Cjto_De_Arbol(e)) {
            if (id == 370) c->Ordena_Por_Capa();
            if (id == 371) c->Quita_Estilos_Lineas();
            if (id == 376) c->Elimina_Capas_Vacias();
            if (id == 377) c->Simplifica_Duplicadas(Radio_Duplicadas, v.IDC_Vista->Retorna_Proyeccion());
            else tras_arbol(c);
        }
        return true;
    case 381:
        if (capa) capa->Impone_Propiedades();
        return true;
    case 382:
        if (capa) Etiqueta_Por_Capa_Activa(v, *capa, parametro);
        return true;
    case 383:
        if (capa && capa->Conjunto_Propietario()) {
            capa->Conjunto_Propietario()->Fusiona_Subcapas(*capa);
            v.Actualiza_Vista(0, e);
        }
        return true;
    case 384:
        return true;
    case 385:
        Exporta_Celda(v, e, parametro);
        return true;
    case 318:
    case 362: {
        TInterfazMapa* chart = Chart_De(v, e);
        Edita_Mapa_Vectorial(v, v.Modo_Raton != TVisor_ZarvoGPS::Modo_Edita_Vectorial, chart);
        v.Actualiza_Cursor();
        v.Actualiza_Estado_Comandas();
        return true;
    }
    case 1605:
        Nuevo_Objeto(v, Polilinea_Poligono);
        return true;
    case 1606:
        Nuevo_Objeto(v, Polilinea_Linea);
        return true;
    case 1609:
        Borra_Vertices(v);
        return true;
    case 1607:
        Borra_Polilinea(v);
        return true;
    case 1615:
        Invierte_Edicion(v);
        return true;
    case 1619:
    case 1620:
        Cambia_Orden(v, id == 1619);
        return true;
    case 1621:
        Crea_Tornillo(v);
        return true;
    case 1624:
        Nuevo_Objeto(v, Polilinea_Control);
        v.Actualiza_Estado_Comandas();
        return true;
    case 1625:
        Desplaza_Matriz(v);
        return true;
    case 369:
        Borra_Capa(v, e);
        return true;
    case 372:
        Quita_Capa(v, e);
        return true;
    case 1612:
        Corta_Linea(v);
        return true;
    case 1613:
        Une_Lineas(v, false);
        return true;
    case 1650:
        Une_Lineas(v, true);
        Une_Lineas(v, false);
        return true;
    case 1629:
    case 1634:
    case 1635: {
        // The select tool resets the sub-mode: the toggle reads it before.
        const int antes = v.Modo_Edicion;
        v.Pon_Herramienta(TVisor_ZarvoGPS::Herramienta_Selecciona);
        v.Actualiza_Cursor();
        const int modo = id == 1634 ? Modo_Inserta : id == 1635 ? Modo_Continua : Modo_Mano_Alzada;
        const bool valida = editado && editado->Existe(editado->linea_sel);
        v.Modo_Edicion = antes == modo || (id == 1635 && !valida) ? 0 : modo;
        Actualiza_Alternativas(v);
        v.Repinta(nullptr);
        v.Actualiza_Estado_Comandas();
        return true;
    }
    case 1641:
        Vectoriza(v);
        return true;
    case 1647:
        Conmuta_Dibujo_Carretera(v);
        return true;
    case 1644:
        // The layer of the selected line becomes the selection.
        if (auto* p = dynamic_cast<TPolilineaCoords*>(v.Seleccionado); p && editado)
            if (TCapaPolilineas* c = editado->capas.Busca_Capa(p->id_capa)) v.Pon_Objeto_Seleccionado(c);
        return true;
    case 1646:
        if (editado && editado->Existe(editado->linea_sel)) {
            const int activa = editado->capas.Capa_Activa(false, true);
            if (activa < 0) return true;
            TPolilineaCoords& p = editado->Polilinea(editado->linea_sel);
            p.id_capa = activa;
            p.capa = editado->capas.Busca_Capa(activa);
            v.Actualiza_Vista(0, &p);
            editado->Marca_Modificado();
            v.Repinta(&Modo_Repintado_Total);
        }
        return true;
    case 1649:
        Reduccion_Puntos(v, e, parametro);
        return true;
    case 1651:
        Vincula_Etiquetas(v, parametro);
        return true;
    case 1652:
        if (editado) {
            Une_Rios(*editado);
            v.Repinta(&Modo_Repintado_Total);
        }
        return true;
    case 321:
        Crea_Vectorial_Carpeta(v, parametro);
        return true;
    case 378:
        Guarda_Capas_Como(v, e);
        return true;
    case 594:
        Consulta_Atributos(v, e, parametro);
        return true;
    case 1642:
        Track_Desde_Polilinea(v);
        return true;
    case 1643:
        Crea_Agujero_Poligono(v);
        return true;
    case 1638:
        Importa_Poligono_Shape(v, v.Punto_Raton);
        return true;
    default:
        return false;
    }
}
