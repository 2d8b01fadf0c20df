/*
 * Keeps one function pointer for each settings dialog, so that the main window can open dialogs it
 * does not link to directly. An Instala_ function fills a slot and the matching Ejecuta_ function
 * calls through it. The slots start null and are plain globals without a lock, so installing
 * belongs before the first use and not beside it on another thread.
 */
#include "app/mainwindow/Dialogos_opciones.h"

namespace {

TEjecutaOpciones ejecuta_opciones = nullptr;
TEjecutaSeleccionIdioma ejecuta_idioma = nullptr;
TEjecutaOpcionesComm ejecuta_comm = nullptr;
TEjecutaOpcionesComm ejecuta_simulador = nullptr;
TEjecutaOpcionesComm ejecuta_track_movingmap = nullptr;
TEjecutaOpciones ejecuta_3d = nullptr;

} // namespace

void Instala_Dialogo_Opciones(TEjecutaOpciones ejecuta)
{
    // The last installation wins, and installing null takes the dialog away again.
    ejecuta_opciones = ejecuta;
}

void Instala_Opciones_3D(TEjecutaOpciones ejecuta)
{
    ejecuta_3d = ejecuta;
}

void Instala_Opciones_Comm(TEjecutaOpcionesComm ejecuta)
{
    ejecuta_comm = ejecuta;
}

void Instala_Opciones_Simulador(TEjecutaOpcionesComm ejecuta)
{
    ejecuta_simulador = ejecuta;
}

void Instala_Opciones_Track_MovingMap(TEjecutaOpcionesComm ejecuta)
{
    ejecuta_track_movingmap = ejecuta;
}

void Instala_Seleccion_Idioma(TEjecutaSeleccionIdioma ejecuta)
{
    ejecuta_idioma = ejecuta;
}

bool Hay_Dialogo_Opciones()
{
    return ejecuta_opciones != nullptr;
}

bool Hay_Seleccion_Idioma()
{
    return ejecuta_idioma != nullptr;
}

bool Ejecuta_Dialogo_Opciones(QWidget* dueno, TDatos_ZarvoGPS* visor, const TFramesOpciones& frames)
{
    // The slot is tested before the call, so false has two meanings: no dialog installed, or one
    // that ran and reported no change. Hay_Dialogo_Opciones tells them apart.
    return ejecuta_opciones && ejecuta_opciones(dueno, visor, frames);
}

bool Ejecuta_Seleccion_Idioma(QWidget* dueno)
{
    return ejecuta_idioma && ejecuta_idioma(dueno);
}

bool Ejecuta_Opciones_Comm(QWidget* dueno)
{
    return ejecuta_comm && ejecuta_comm(dueno);
}

bool Ejecuta_Opciones_Simulador(QWidget* dueno)
{
    return ejecuta_simulador && ejecuta_simulador(dueno);
}

bool Ejecuta_Opciones_Track_MovingMap(QWidget* dueno)
{
    return ejecuta_track_movingmap && ejecuta_track_movingmap(dueno);
}

bool Ejecuta_Opciones_3D(QWidget* dueno, TDatos_ZarvoGPS* visor, const TFramesOpciones& frames)
{
    return ejecuta_3d && ejecuta_3d(dueno, visor, frames);
}
