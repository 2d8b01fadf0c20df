#pragma once
// The viewer of associated pictures as the main form reaches it: the view's request
// to show the picture attached to an element (or a given picture file) goes to it
// when the default player does not take it. The photo forms install it at start.

#include <functional>

class QWidget;
class TElementoGPS;

using TMuestraAsociado = std::function<void(QWidget* principal, TElementoGPS* elemento, const char* fichero)>;

// Installs the viewer (empty: none).
void Instala_Visor_Asociados(TMuestraAsociado muestra);
// Shows through the installed viewer; false when none is installed.
bool Muestra_Imagen_Asociada(QWidget* principal, TElementoGPS* elemento, const char* fichero);

// The photos wizard for a track and a photo group or one photo (command 2303, drops).
using TWizardFotos = std::function<void(QWidget* principal, TElementoGPS* track, TElementoGPS* fotos)>;
void Instala_Wizard_Fotos(TWizardFotos wizard);
// A photo or a photo group dropped on a track runs the wizard on them; false for any
// other drop (or with no wizard installed).
bool Suelta_Fotos_En_Track(QWidget* principal, TElementoGPS* destino, TElementoGPS* soltado);

// --- The photo list, the media frame and the video wizard, made by the photo forms ---

#include "app/mainwindow/Frame_alojado.h"
#include "base/Dstring.h"

#include <memory>

class TDatos_ZarvoGPS;
class TVisor_ZarvoGPS;
class TVideoActual;

// The photos of one group, docked as "Lista Fotos" (command 2302).
class TFrameListaFotosBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    virtual void Muestra_Grupo(TElementoGPS* grupo, TVisor_ZarvoGPS* visor) = 0;
    // The main form's selection changed; a photo of another group lists that group.
    virtual void Elemento_Seleccionado(TElementoGPS* elemento) = 0;
    virtual void Elemento_Cambiado(TElementoGPS* elemento) = 0;
    virtual TElementoGPS* Grupo() const = 0;
};

// A picture or a video attached to the data, or the capture device, docked as
// "Media" (command 261, attachments).
class TFrameMediaBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    // Mode 0 a file, at the time (seconds) when given; mode 1 the capture device.
    virtual void Muestra(int modo, TDatos_ZarvoGPS* propietario, const double* inicio, const char* fichero,
                         double ratio) = 0;
    virtual void Pausa_Video() = 0;
    virtual void Continua_Video() = 0;
    virtual bool Reproduciendo() const = 0;
    // A video is open, paused before its end.
    virtual bool Puede_Continuar() const = 0;
    virtual TVideoActual* Video() = 0;
};

// The main form's recording of the capture device (command 262).
class TGrabacionForm {
public:
    virtual ~TGrabacionForm() = default;
    virtual TVideoActual* Video() = 0;
    // Records into a new numbered file; false with the reason.
    virtual bool Inicia(DString& error) = 0;
    virtual void Para() = 0;
};

struct TFabricaMedia {
    std::function<TFrameListaFotosBase*(QWidget* principal)> Lista_Fotos;
    std::function<TFrameMediaBase*(QWidget* principal)> Media;
    // The video wizard (command 2357), made once and started on the viewer.
    std::function<void(QWidget* principal, TVisor_ZarvoGPS* visor)> Wizard_Video;
    // The main form's own recorder (command 262).
    std::function<std::unique_ptr<TGrabacionForm>(TDatos_ZarvoGPS* documento)> Grabador;
};

void Instala_Fabrica_Media(TFabricaMedia fabrica);
const TFabricaMedia& Fabrica_Media();

class TAForm_Pentaloc;
// The video whose overlay takes the data fields: the form's recording, else the
// media frame's.
TVideoActual* Video_Activo_Form(TAForm_Pentaloc& f);
// The replay's play (706) and pause (707) resume and pause the media frame's video.
void Media_Sigue_Replay(TAForm_Pentaloc& f, bool reproduce);
// An attachment shown in the media frame, opened on the right when closed.
void Muestra_Media_Fichero(TAForm_Pentaloc& f, const char* fichero, TElementoGPS* elemento, double tiempo);
