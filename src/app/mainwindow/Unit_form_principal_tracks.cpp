// The main form's commands on tracks, routes and waypoint files, the competition
// program, and the command ids that have no effect.

#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Conversiones_tracks.h"
#include "tracks/Vol_gps.h"

#include <QProcess>

namespace {

constexpr int Tipo_Dialogo_Ejecutables = 40;

// The document's open tracks, in order, into a list that does not own them.
void Tracks_Abiertos(TVisor_ZarvoGPS& v, VectorP<TVolGPS>& tracks)
{
    for (int i = 0; i < v.Vuelos.Vuelos.Num(); i++)
        if (v.Vuelos.Vuelos.Existe(i)) tracks.Inserta(&v.Vuelos.Vuelo(i));
}

TRuta* Ruta_Seleccionada(TVisor_ZarvoGPS& v)
{
    return v.Seleccion_Es_Ruta() ? dynamic_cast<TRuta*>(v.Seleccionado) : nullptr;
}

template <void (TAForm_Pentaloc::*Metodo)()> void Llama(TAForm_Pentaloc& f, const TComandaComun&)
{
    (f.*Metodo)();
}

} // namespace

void TAForm_Pentaloc::Une_Tracks()
{
    TVisor_ZarvoGPS& v = *Visor();
    VectorP<TVolGPS> tracks(10, 10, false);
    Tracks_Abiertos(v, tracks);
    DString error;
    if (!::Une_Tracks(tracks, error)) {
        Mensaje_Estilo(error.c_str(), Titulo_Mensajes(), Estilo_Error);
        return;
    }
    // The join is the first of the list; the others are closed, each unless its save
    // question is cancelled.
    for (int i = tracks.Num() - 1; i >= 1; i--) {
        TVolGPS& t = tracks.Elem(i);
        if (Pregunta_Guardar_Elemento(t, true)) v.Cierra_Elemento(&t);
    }
    v.Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::MenuVuelosCerrarClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    if (!v.Pregunta_Guardar_Vuelos(true)) return;
    for (int i = v.Vuelos.Vuelos.Num() - 1; i >= 0; i--)
        if (v.Vuelos.Vuelos.Existe(i)) v.Cierra_Elemento(&v.Vuelos.Vuelo(i));
    v.Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::Invierte_Ruta()
{
    TRuta* ruta = Ruta_Seleccionada(*Visor());
    if (!ruta) return;
    ruta->Invierte();
    Visor()->Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::PopupRutaCerrarClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    TRuta* ruta = Ruta_Seleccionada(v);
    if (!ruta) return;
    if (ruta->Esta_Modificado() && !Pregunta_Guardar_Elemento(*ruta, true)) return;
    v.Cierra_Elemento(ruta);
    v.Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::MenuCerrarMarcasClick()
{
    TVisor_ZarvoGPS& v = *Visor();
    for (int i = v.Balizas.Primero(); i < v.Balizas.Num(); i++)
        if (v.Balizas.Existe(i) && !Pregunta_Guardar_Elemento(v.Balizas.Balizas(i), true)) return;
    for (int i = v.Balizas.Num() - 1; i >= v.Balizas.Primero(); i--)
        if (v.Balizas.Existe(i)) v.Cierra_Elemento(&v.Balizas.Balizas(i));
    v.Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::MenuGuardarMarcasClick()
{
    if (TBalizas* b = Visor()->Balizas_Activas()) Guarda_Elemento(*b);
    Visor()->Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::Click_Command_Competicion_Arrancar_VELTA()
{
    TstringConfig& programa = ConfigGPS->Path_VELTA_program;
    if (programa.Valor().Es_Vacia()) {
        DString nombre;
        if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Ejecutables, nombre, 0, "Select the VELTA program")) return;
        programa = nombre;
    }
    // Started as a program with no arguments: its name never passes through a shell.
    if (!QProcess::startDetached(QString::fromUtf8(programa.c_str()), {}))
        Mensaje_Estilo(programa.c_str(), Titulo_Mensajes(), Estilo_Error);
}

void Registra_Comandas_Tracks(TTablaComandasForm& t)
{
    Registra(t, {729}, Llama<&TAForm_Pentaloc::Une_Tracks>);
    Registra(t, {709}, Llama<&TAForm_Pentaloc::MenuVuelosCerrarClick>);
    Registra(t, {852}, Llama<&TAForm_Pentaloc::PopupRutaCerrarClick>);
    Registra(t, {854}, Llama<&TAForm_Pentaloc::Invierte_Ruta>);
    Registra(t, {1112}, Llama<&TAForm_Pentaloc::Click_Command_Competicion_Arrancar_VELTA>);
    // Competition features and a file format that are not offered.
    Registra(t, {551, 1108, 1109, 1110, 1111, 1123, 1124, 1125}, Sin_Efecto<TAForm_Pentaloc>);
}
