/*
 * Ties the document, the selection and the view together for the main viewer. The root element,
 * the event sink and the undo holder are thin adapters that pass their calls on to the viewer they
 * refer to. The pointed and selected elements are bare pointers, changed through setters that
 * notify the window and repaint, and Objeto_Senyalado clears them when the document no longer
 * holds them. Closing everything or changing the datum stops the magnifier render before the data
 * is touched. The constructor registers the viewer with the chart memory accounting, and the
 * destructor withdraws it before freeing anything.
 */
#include "app/view/Visor_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Idioma_zarvogps.h"
#include "base/Memoria_mapas.h"
#include "base/Nom_fitx.h"
#include "base/Registra.h"
#include "base/Config_base.h"
#include "base/Vector_comandas.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Marcos_paginas_print.h"
#include "drawing/Repintado_lupa.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <cmath>

namespace {

// The pointer must have been a TVisor_ZarvoGPS* when it became void*, as the constructor's is: the
// class has several bases, and the address of one of them could differ.
int64_t Memoria_Visor(void* visor)
{
    return static_cast<TVisor_ZarvoGPS*>(visor)->Memoria_Mapas();
}

// A set's name from a menu line: without its first "&", optionally capitalised.
DString Nombre_Conjunto(const char* linea, bool mayuscula)
{
    DString nombre(linea);
    // The "&" goes first, or it could be the character that gets capitalised: "&maps" becomes
    // "Maps".
    nombre.Borra_Caracter('&');
    if (mayuscula) nombre.Primera_Mayuscula();
    return nombre;
}

} // namespace

// --- Root element ---

TElementoRaiz::TElementoRaiz(TVisor_ZarvoGPS& visor) : TElementoGPS(Tipo_Visor, nullptr), visor_(visor) {}

void TElementoRaiz::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    visor_.Cambia_Datum(datum_anterior, datum_nuevo);
}

bool TElementoRaiz::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad)
{
    return visor_.Retorna_Val_Campo_Global(id, valor, unidades_base, con_unidad);
}

void TElementoRaiz::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    visor_.Hijos_Raiz(hijos);
}

bool TElementoRaiz::Admite_Guardar()
{
    return visor_.Es_Raiz_Editable();
}

void TElementoRaiz::Retorna_Campos(TCampos& campos)
{
    visor_.Campos_Raiz(campos);
}

bool TElementoRaiz::Anyade_Elemento(TElementoGPS* elemento, int /*reservado*/, DString& error)
{
    return visor_.Anyade_Elemento_Raiz(elemento, nullptr, error);
}

int TElementoRaiz::Tipo_Hijos()
{
    return visor_.Tipo_Raiz();
}

bool TElementoRaiz::Anyade_Comandas_Menu(TVectorComandas& comandas, int /*reservado*/)
{
    visor_.Comandas_Raiz(comandas);
    return true;
}

// --- Event sink and undo holder ---

void TEventoDatos::Envia(int codigo, intptr_t wparam, intptr_t lparam)
{
    visor_.Envia_Evento(codigo, wparam, lparam);
}

void TEventoDatos::Envia_Si_No_Pendiente(int codigo, intptr_t wparam, intptr_t lparam)
{
    visor_.Envia_Evento(codigo, wparam, lparam);
}

bool TPropietarioUndoVisor::Contiene_Elemento(const TElementoGPS* elemento)
{
    return visor_.Contiene_Elemento(elemento);
}

void TPropietarioUndoVisor::Borra_Elemento(TElementoGPS* elemento)
{
    visor_.Cierra_Elemento(elemento);
}

TElementoGPS* TPropietarioUndoVisor::Crea_Elemento(int tipo, TElementoGPS* padre)
{
    // The qualified name calls the document's own version directly, past any override.
    return visor_.TDatos_ZarvoGPS::Crea_Elemento(tipo, padre);
}

// --- Lifecycle ---

TVisor_ZarvoGPS::TVisor_ZarvoGPS(IDC_ZarvoGPS* idc)
    : TDatos_ZarvoGPS(&Elemento_Raiz), TVisor_ZarvoGPS_Comun(idc), Elemento_Raiz(*this),
      Imagen_Base(std::make_unique<TImagenIG>()), Alternativas_Ruta(Crea_Alternativas_Ruta()),
      Animador(Crea_Animador()), Hilo_Lupa(std::make_unique<TThreadRepintadoLupa>())
{
    // The viewer owns this object through a raw pointer and deletes it in the destructor.
    Evento_Datos = new TEventoDatos(*this);
    Visor = this;
    Poligonos_Editados = nullptr;
    Vista_Total_Pendiente = false;
    Pintado_Lento = false;
    Forzar_Repintado = true;
    Imagen_Base_Anterior = Imagen_Base.get();
    // The automatic session is a user file: it goes where the settings go.
    Archivo_Sesion = "default.cjt";
    Archivo_Sesion.Cambia_Directorio(Retorna_Directorio_Usuario());
    Inicia_Memoria_Mapas(&Memoria_Visor, this);
    Textos_Idioma();
    Enlaza_Animador();
}

TVisor_ZarvoGPS::~TVisor_ZarvoGPS()
{
    // Chart-loading threads must not ask a viewer that is gone.
    Inicia_Memoria_Mapas(nullptr, nullptr);
    // The magnifier thread renders from this viewer, so it goes before the images and the other
    // members it may read.
    Hilo_Lupa.reset();
    // A running road search reads the charts: it ends first.
    Recalculo_Ruta.reset();
    Alternativas_Ruta.reset();
    Paginas_Impresion.reset();
    delete Evento_Datos;
    Evento_Datos = nullptr;
    Imagen_Base.reset();
}

// --- Operations shared by the document and the common part ---

void TVisor_ZarvoGPS::Actualiza_Vista(int ajusta, void* elemento)
{
    // The cast from void* adjusts nothing, so callers must pass a pointer that was already a
    // TElementoGPS*.
    TElementoGPS* e = static_cast<TElementoGPS*>(elemento);
    if (ajusta == Vista_Tras_Apertura)
        Reencuadra_Abierto(e);
    else
        Reencuadra(ajusta != 0, e);
}

void TVisor_ZarvoGPS::Repinta(TModoRepintado* modo)
{
    TVisor_ZarvoGPS_Comun::Repinta(modo);
}

bool TVisor_ZarvoGPS::Contiene_Elemento(const TElementoGPS* elemento)
{
    // The root and the measuring line are members of the viewer, so they are accepted by address
    // before the document is asked. Null is never contained.
    return elemento && (elemento == &Elemento_Raiz || elemento == &Linea_Medicion ||
                        TDatos_ZarvoGPS::Contiene_Elemento(elemento));
}

// --- Pointed and selected elements ---

void TVisor_ZarvoGPS::Pon_Objeto_Senyalado(TElementoGPS* elemento)
{
    // Without a change there is no notice and no repaint, which keeps repeated calls for the same
    // element cheap.
    if (elemento == Senyalado) return;
    Senyalado = elemento;
    Aviso_Senyalado();
    Repinta(nullptr);
    // Cleared after Repinta, so the flag ends up false whatever the repaint did to it.
    Repintar_Lupa = false;
}

void TVisor_ZarvoGPS::Pon_Objeto_Seleccionado(TElementoGPS* elemento)
{
    if (elemento == Seleccionado) return;
    Seleccionado = elemento;
    // Assigned directly: the selection notice below goes out, but no separate Aviso_Senyalado.
    Senyalado = nullptr;
    // Selecting one element ends the multiple selection; passing null leaves it alone, so code
    // that wants both gone must empty Seleccion itself.
    if (elemento) Seleccion.Vacia();
    Aviso_Seleccionado();
    Repinta(nullptr);
    Repintar_Lupa = false;
}

bool TVisor_ZarvoGPS::Objeto_Senyalado()
{
    // The selected element is checked even when nothing is pointed at, but the returned value
    // speaks of the pointed element alone.
    if (Seleccionado) {
        bool vale = false;
        // An exception from the test counts as "not held": vale stays false and the pointer is
        // dropped.
        try {
            vale = Contiene_Elemento(Seleccionado);
        } catch (...) {
        }
        if (!vale) {
            RegistroGPS().Escribe("Objeto_Seleccionado : bad pointer", true);
            Seleccionado = nullptr;
            Actualiza_Vista(0, nullptr);
        }
    }
    if (!Senyalado) return false;
    if (Contiene_Elemento(Senyalado)) return true;
    RegistroGPS().Escribe("Objeto_Senyalado: bad pointer", true);
    // Going through the setter also tells the window and repaints, so that no highlight of the
    // lost element remains.
    Pon_Objeto_Senyalado(nullptr);
    return false;
}

// --- Closing and view state ---

bool TVisor_ZarvoGPS::Cierra_Todo(bool guarda_sesion)
{
    // The render and the replay both use the open data, so they stop before the common part closes
    // it.
    Para_Render_Lupa();
    Para_Animacion();
    return TVisor_ZarvoGPS_Comun::Cierra_Todo(guarda_sesion);
}

void TVisor_ZarvoGPS::Recalcula_Vista()
{
    if (!Seleccion_Track.Es_Vacia()) {
        Seleccion_Track = TSeleccionTrack();
        Seleccion_Track.Distancia_Inicio = Seleccion_Track.Distancia_Final = -1;
        Repinta(nullptr);
    }
    Cancela_Modo();
    // Emptied here because the call below, with null, does not touch the multiple selection.
    Seleccion.Vacia();
    Pon_Objeto_Seleccionado(nullptr);
    Deselecciona_Lineas();
    IDC_Vista->repintado_total = 1;
    Acaba_Edicion_Track();
    Actualiza_Estado_Comandas();
    Repinta(nullptr);
}

void TVisor_ZarvoGPS::Aplica_Margenes()
{
    // Entries 0 and 2 add up horizontally, 1 and 3 vertically: margins of 10, 5, 20 and 15 give a
    // pan of (-30, -20).
    IDC_Vista->pan = vector2D(-(Margenes_Exportacion[0] + Margenes_Exportacion[2]),
                              -(Margenes_Exportacion[1] + Margenes_Exportacion[3]));
    // The view shows the last chart's projection, or none when no chart gives one.
    TProyeccion proyeccion;
    if (Cjto_Charts->Hay_Charts() && Cjto_Charts->Retorna_Ultimo_Chart()->Retorna_Proyeccion(proyeccion))
        Proyeccion_De_Ultimo_Mapa();
    else
        IDC_Vista->Borra_Proyeccion();
    Repinta(nullptr);
    IDC_Vista->Set_Escala(IDC_Vista->Retorna_Escala());
}

int TVisor_ZarvoGPS::Abre_Libro_Perfil()
{
    return 0;
}

void TVisor_ZarvoGPS::Estado_Colorv()
{
    // The legend needs both open flights and a chosen field; field 0 counts as chosen, -1 means
    // none.
    Muestra_Leyenda_Colorv(Vuelos.Hay_Vuelos() && Config_Base().Colorear.Valor() >= 0);
}

void TVisor_ZarvoGPS::Empieza_Edicion_Track(TVolGPS* track, int vertice)
{
    if (!track) return;
    Servicio_Edicion_Vectorial().Empieza_Edicion_Track(*this, *track, vertice);
    // The editing service may not have started; in that case the selection, the visibility and the
    // view stay as they were.
    if (!Track_Editado()) return;
    Pon_Objeto_Seleccionado(track);
    // Either flag being off can hide the track, its own or that of the whole set, so both are
    // switched on before the user edits it.
    if (!track->Tiene_Flag(Flag_Visible) || !Vuelos.Tiene_Flag(Flag_Visible)) {
        track->Pon_Flag(Flag_Visible, true);
        Vuelos.Pon_Flag(Flag_Visible, true);
        Actualiza_Vista(0, nullptr);
    }
    IDC_Vista->repintado_total = 1;
    Textos_Modo(*IDC_Vista);
    Repinta(nullptr);
}

TVolGPS* TVisor_ZarvoGPS::Crea_Track(const TPuntoCoord* posicion, double altitud)
{
    auto* track = new TVolGPS(&Vuelos);
    // The counter advances on every try and is not reset. With NewTrackEditing1.trk and
    // NewTrackEditing2.trk on disk the new track gets 3 and the next call starts at 4, so a track
    // that was never saved does not lend its name to another.
    for (;;) {
        DString nombre(ConfigGPS->Vuelos.Valor());
        nombre << "/NewTrackEditing" << Numero_Track_Nuevo++ << ".trk";
        track->fichero = nombre;
        if (!track->fichero.Existe()) break;
    }
    track->Pon_Flag(Flag_Nuevo, true);
    track->Ancho_Linea = 4;
    if (posicion) {
        auto* p = new TPuntVol(track);
        p->Posicion = *posicion;
        // A negative altitude means none was given, and the point is then left without one.
        if (altitud >= 0) p->Pon_Altitudes(altitud);
        track->Anyadir_Punto(p, -1, true);
    }
    // The track joins the document before editing starts, since Empieza_Edicion_Track selects it
    // and Objeto_Senyalado drops a selection the document does not hold.
    Vuelos.Anyadir(track, -1);
    Empieza_Edicion_Track(track, 0);
    return track;
}

TVolGPS* TVisor_ZarvoGPS::Track_Editado()
{
    return Servicio_Edicion_Vectorial().Track_Editado(*this);
}

void TVisor_ZarvoGPS::Acaba_Edicion_Track()
{
    // The mode and the view change only when an edit was really ended; the route alternatives are
    // refreshed in both cases.
    if (Servicio_Edicion_Vectorial().Termina_Edicion_Track(*this)) {
        Cancela_Modo();
        Actualiza_Vista(0, nullptr);
    }
    Actualiza_Alternativas();
}

TVolGPS* TVisor_ZarvoGPS::Elige_Track_Moving_Map(bool& cancelado)
{
    // A null result has two meanings that this flag tells apart: with false the setting asks for
    // no name, with true the user cancelled the dialog.
    cancelado = false;
    if (!ConfigGPS->AskMovingMapTrackName) return nullptr;
    DString nombre(ConfigGPS->Vuelos_moving_map.Valor());
    nombre += "/";
    if (!Pregunta_Nombre_Archivo(0, nombre, 0, "Seleccionar track para MovingMap")) {
        cancelado = true;
        return nullptr;
    }
    auto* vol = new TVolGPS(&Vuelos);
    vol->fichero = nombre.c_str();
    // An existing file is loaded into the track; a name not yet on disk leaves it empty. Either
    // way it joins the document under that name.
    if (vol->fichero.Existe()) Abre_Elemento(*vol, nombre.c_str());
    Vuelos.Anyadir(vol, -1);
    return vol;
}

// --- Root element operations ---

bool TVisor_ZarvoGPS::Anyade_Elemento_Raiz(TElementoGPS* elemento, const char* /*nombre*/, DString& error)
{
    // A null element is refused without an error text, as is a kind that the switch does not list.
    if (!elemento) return false;
    switch (elemento->Tipo()) {
    case Tipo_Track:
        return Vuelos.Anyade_Elemento(elemento, 0, error);
    case Tipo_Ruta:
        return Rutas.Anyade_Elemento(elemento, 0, error);
    case Tipo_Balizas:
        return Balizas.Anyade_Elemento(elemento, 0, error);
    case Tipo_Polilinea: {
        // A polyline goes to a chart only when there is no doubt which: exactly one is open and it
        // has a vector map. With no chart, two charts or a single raster one it goes to the track
        // set.
        TInterfazMapa* unico = Cjto_Charts->Num() == 1 ? Cjto_Charts->Retorna_Ultimo_Chart() : nullptr;
        if (unico && unico->Retorna_Mapa_Vectorial()) return unico->Anyade_Elemento(elemento, 0, error);
        return Vuelos.Anyade_Elemento(elemento, 0, error);
    }
    default:
        return false;
    }
}

void TVisor_ZarvoGPS::Comandas_Raiz(TVectorComandas& comandas)
{
    for (int id : {151, 501, 502, 503}) comandas.Anyadir_Comanda(id);
}

void TVisor_ZarvoGPS::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    // The magnifier render reads the coordinates that the datum change rewrites, so it must have
    // ended first.
    Para_Render_Lupa();
    TDatos_ZarvoGPS::Cambia_Datum(datum_anterior, datum_nuevo);
    if (Cjto_Charts->Hay_Charts()) {
        // The projection is adopted again from the last chart, the zoom returns to 1, and the
        // matrices are recalculated after both have changed. Without charts the view keeps its
        // projection and zoom and is only repainted.
        Proyeccion_De_Ultimo_Mapa();
        IDC_Vista->zoom = 1.0;
        IDC_Vista->Calcula_Matrices();
    }
    Repinta(&Modo_Repintado_Total);
}

// --- Language and helpers ---

void TVisor_ZarvoGPS::Textos_Idioma()
{
    Elemento_Raiz.fichero = IdiomaGPS.Texto(1);
    // The sets held by pointer may not exist yet, as this also runs from the constructor, so each
    // is tested; the tracks, waypoints and routes are used without a test.
    if (Indice_Mapas) Indice_Mapas->fichero = Nombre_Conjunto(IdiomaMenu.Texto(102), true);
    if (Cjto_Charts) Cjto_Charts->fichero = Nombre_Conjunto(IdiomaMenu.Texto(5), true);
    Vuelos.fichero = Nombre_Conjunto(IdiomaMenu.Texto(42), true);
    Balizas.fichero = Nombre_Conjunto(IdiomaMenu.Texto(17), false);
    Rutas.fichero = Nombre_Conjunto(IdiomaMenu.Texto(20), false);
    if (Relieves) Relieves->fichero = Nombre_Conjunto(IdiomaMenu.Texto(61), false);
    if (Flota) Flota->fichero = IdiomaMovingmap.Texto(53);
    if (Cjto_Fotos) Cjto_Fotos->fichero = IdiomaFotos.Texto(27);
}

bool TVisor_ZarvoGPS::Es_Tipo_Polilinea(int tipo)
{
    return tipo == Tipo_Polilinea || tipo == Tipo_Mapa || tipo == Tipo_Capa || tipo == Tipo_Capas;
}

bool TVisor_ZarvoGPS::Es_Tipo_Track(int tipo)
{
    return tipo == Tipo_Track || tipo == Tipo_Tramo_Track || tipo == Tipo_Punto_Track;
}

double TVisor_ZarvoGPS::Complementario(double angulo)
{
    // The function is its own inverse, so one call serves both directions. The result is not
    // wrapped into a range: pi gives -pi/2, not 3pi/2.
    return M_PI / 2 - angulo;
}
