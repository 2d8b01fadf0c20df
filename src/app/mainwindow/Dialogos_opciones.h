#pragma once
// The settings dialogs as the main window opens them: the full options dialog and
// the language choice of a first start. The settings forms install them; until
// then the main window shows neither.

class QWidget;
class TDatos_ZarvoGPS;
class TFrameAlojado;

// The open frames whose pages act on them at once: the 3-D view, which the 3-D
// pages refresh and tell what to make again, and the graphs, which their page
// rebuilds. Either may be null.
struct TFramesOpciones {
    TFrameAlojado* frame_3d = nullptr;
    TFrameAlojado* graficas = nullptr;
};

// Runs the full options dialog modally over the owner on the viewer and the open
// frames; true when the dialog reports that the toolbars changed.
using TEjecutaOpciones = bool (*)(QWidget* dueno, TDatos_ZarvoGPS* visor, const TFramesOpciones& frames);
// Shows the language choice modally over the owner; true when the language changed.
using TEjecutaSeleccionIdioma = bool (*)(QWidget* dueno);

// Runs the options dialog narrowed to the communication page; true when accepted.
using TEjecutaOpcionesComm = bool (*)(QWidget* dueno);

void Instala_Dialogo_Opciones(TEjecutaOpciones ejecuta);
// The options dialog on the 3-D page of the view's texture settings; true when
// accepted.
void Instala_Opciones_3D(TEjecutaOpciones ejecuta);
void Instala_Opciones_Comm(TEjecutaOpcionesComm ejecuta);
// The options dialog narrowed to the flight simulator's page; true when accepted.
void Instala_Opciones_Simulador(TEjecutaOpcionesComm ejecuta);
// The options dialog narrowed to the moving map's track page; true when accepted.
void Instala_Opciones_Track_MovingMap(TEjecutaOpcionesComm ejecuta);
void Instala_Seleccion_Idioma(TEjecutaSeleccionIdioma ejecuta);

// False when none is installed.
bool Hay_Dialogo_Opciones();
bool Hay_Seleccion_Idioma();
// Run the installed dialogs; false (nothing shown) when none is installed.
bool Ejecuta_Dialogo_Opciones(QWidget* dueno, TDatos_ZarvoGPS* visor, const TFramesOpciones& frames);
bool Ejecuta_Seleccion_Idioma(QWidget* dueno);
bool Ejecuta_Opciones_Comm(QWidget* dueno);
bool Ejecuta_Opciones_Simulador(QWidget* dueno);
bool Ejecuta_Opciones_Track_MovingMap(QWidget* dueno);
bool Ejecuta_Opciones_3D(QWidget* dueno, TDatos_ZarvoGPS* visor, const TFramesOpciones& frames);
