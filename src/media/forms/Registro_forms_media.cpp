// The photo forms made by class name for the runners: TForm_Visor_Asociados shows
// the picture of --open FILE, centred on a main window of 1024 x 768;
// TForm_wizard_fotos starts on its first page with no track (its own action "next"
// goes one step on). TFrame_Media shows --open FILE (mode 0) or runs the capture
// device (mode 1), with the actions zoom-in, zoom-out, play, pause, step, record,
// stop-record and wait:MS; TForm_Wizard_Video starts on its first page, with the
// actions start, next, video:FILE, step, capture and wait:MS; TFrame_Lista_Fotos
// lists the group of --open DIR|FILE.fgrp.
#include "media/Fotos.h"
#include "media/forms/Unit_form_visor_asociados.h"
#include "media/forms/Unit_form_wizard_fotos.h"
#include "media/forms/Unit_form_wizard_video.h"
#include "media/forms/Unit_frame_lista_fotos.h"
#include "media/forms/Unit_frame_media.h"
#include "platform/ui/Registro_forms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QToolButton>

#include <memory>
#include <string>

namespace {

// Reports the viewer's window size and the size of its decoded image, each as one "WxH" line. The
// form is kept a second time with its own type, because the reports need members of the viewer
// class.
class TVisor_Creado : public ui::TForm_Creado {
public:
    explicit TVisor_Creado(TForm_Visor_Asociados* form) : ui::TForm_Creado(form), form_(form) {}
    std::vector<std::string> Respuesta() const override
    {
        const QImage& i = form_->Imagen();
        return {"size: " + std::to_string(form_->width()) + "x" + std::to_string(form_->height()),
                "image: " + std::to_string(i.width()) + "x" + std::to_string(i.height())};
    }

private:
    TForm_Visor_Asociados* form_;
};

// A namespace-scope object, so the creator is registered during static initialisation under the
// class name. The creator signals failure with a null result and the reason in error.
const ui::TRegistro_Form registro_visor("TForm_Visor_Asociados", [](const ui::TContexto_Form& c, std::string& error) {
    auto* form = new TForm_Visor_Asociados;
    // The empty test comes first because front() on an empty list is undefined. A missing file
    // name and a picture that does not load end in the same message.
    if (c.abiertos.empty() || !form->Muestra(nullptr, c.abiertos.front().c_str(), QRect(0, 0, 1024, 768))) {
        // No wrapper has taken the form yet on this path, so it is deleted by hand.
        delete form;
        error = "the viewer needs a picture (--open FILE)";
        return std::unique_ptr<ui::TForm_Creado>();
    }
    return std::unique_ptr<ui::TForm_Creado>(new TVisor_Creado(form));
});

// Drives the photos wizard by calling its Next handler directly, and reports the step it stands
// on, 1 to 5.
class TWizard_Creado : public ui::TForm_Creado {
public:
    explicit TWizard_Creado(TForm_wizard_fotos* form) : ui::TForm_Creado(form), form_(form) {}
    std::vector<std::string> Respuesta() const override { return {"step: " + std::to_string(form_->Paso())}; }
    int Accion(const std::string& verbo, const std::string&, std::string&) override
    {
        // A result of -1 means the verb is not known here, 1 that it was carried out.
        if (verbo != "next") return -1;
        // The step may stay the same: at step 2 with neither box ticked the handler returns early,
        // and the action still answers 1. At step 5 the same call runs the synchronisation.
        form_->SiguienteClick();
        return 1;
    }

private:
    TForm_wizard_fotos* form_;
};

const ui::TRegistro_Form registro_wizard("TForm_wizard_fotos", [](const ui::TContexto_Form&, std::string&) {
    auto* form = new TForm_wizard_fotos;
    // Prepara sets the first page without exec(), which would block here until the dialog was
    // closed.
    form->Prepara(nullptr, nullptr, 0);
    return std::unique_ptr<ui::TForm_Creado>(new TWizard_Creado(form));
});

// Runs the event loop for the time given in ms.
bool Espera(const std::string& arg)
{
    // Events keep being handled during the wait, so timers still fire, which a plain sleep would
    // prevent. The call does not block when no event is pending, so the loop polls until the time
    // is up; a slow handler can make it last longer than asked.
    QElapsedTimer reloj;
    reloj.start();
    // Text that is not a number gives 0, and the loop is then skipped.
    const int ms = std::atoi(arg.c_str());
    while (reloj.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return true;
}

// Exposes the media frame as text: mode, zoom, playing flag and picture rectangle, followed by the
// video lines when there is a video object. Actions go through the frame's own handlers, except a
// single step, which goes straight to the video.
class TMedia_Creado : public ui::TForm_Creado {
public:
    explicit TMedia_Creado(TFrame_Media* frame) : ui::TForm_Creado(frame), frame_(frame) {}
    std::vector<std::string> Respuesta() const override
    {
        const QRect r = frame_->PanelCaja->geometry();
        std::vector<std::string> l = {"mode: " + std::to_string(frame_->Modo()),
                                      "zoom: " + std::to_string(frame_->Zoom()),
                                      "playing: " + std::to_string(frame_->Reproduciendo() ? 1 : 0),
                                      "picture: " + std::to_string(r.x()) + " " + std::to_string(r.y()) + " " +
                                          std::to_string(r.width()) + "x" + std::to_string(r.height())};
        // The wrapper can be null, so the position line is optional, and the recorded line appears
        // just when a recording file name is set.
        if (TVideoZarvo* v = frame_->Wrapper()) {
            l.push_back("position: " + std::to_string(v->Posicion_Ms()));
            if (!v->fichero_grabacion.Es_Vacia()) l.push_back(std::string("recorded: ") + v->fichero_grabacion.c_str());
        }
        return l;
    }
    int Accion(const std::string& verbo, const std::string& arg, std::string&) override
    {
        // Fetched once for the null test of "step": without a video that verb matches no branch
        // and ends in -1, like an unknown one.
        TVideoZarvo* v = frame_->Wrapper();
        if (verbo == "zoom-in") frame_->ZoomINClick();
        else if (verbo == "zoom-out") frame_->ZoomOUTClick();
        else if (verbo == "play") frame_->Continua_Video();
        else if (verbo == "pause") frame_->Pausa_Video();
        else if (verbo == "step" && v) v->Frame_Siguiente();
        else if (verbo == "record") frame_->Record->click();
        else if (verbo == "wait") Espera(arg);
        else return -1;
        return 1;
    }

private:
    TFrame_Media* frame_;
};

const ui::TRegistro_Form registro_media("TFrame_Media", [](const ui::TContexto_Form& c, std::string&) {
    auto* frame = new TFrame_Media(nullptr);
    frame->resize(400, 400);
    // Errors of the frame are dropped, and the creator ignores its error argument too, so a frame
    // is returned whether or not the file or device opened.
    frame->Muestra_Error = [](const QString&) {};
    // An opened file selects mode 0; with none the frame goes to mode 1, the capture device.
    const bool fichero = !c.abiertos.empty();
    // Text that is not a number gives a start of 0.
    const double inicio = c.opciones.count("at") ? std::atof(c.opciones.at("at").c_str()) : 0;
    // The address of the start is passed just when the "at" option exists, so "no start given"
    // (null) stays distinct from "start at 0".
    frame->Muestra(fichero ? 0 : 1, nullptr, c.opciones.count("at") ? &inicio : nullptr,
                   fichero ? c.abiertos.front().c_str() : nullptr, 0);
    return std::unique_ptr<ui::TForm_Creado>(new TMedia_Creado(frame));
});

// Drives the video wizard through its click handlers. For "next" the handler depends on the page:
// page 2 uses Seguir2Click and every other page Seguir3Click. A "step" without a video object ends
// in -1.
class TWizardVideo_Creado : public ui::TForm_Creado {
public:
    explicit TWizardVideo_Creado(TForm_Wizard_Video* form) : ui::TForm_Creado(form), form_(form) {}
    std::vector<std::string> Respuesta() const override
    {
        // Line breaks become bars so that the choice stays on one line of the report: "a", break,
        // "b" is written as "a|b".
        std::string eleccion = form_->Texto_Eleccion().toStdString();
        for (char& ch : eleccion)
            if (ch == '\n') ch = '|';
        return {"page: " + std::to_string(form_->Pagina()), "choice: " + eleccion};
    }
    int Accion(const std::string& verbo, const std::string& arg, std::string&) override
    {
        if (verbo == "start") form_->ComencarClick();
        else if (verbo == "next") form_->Pagina() == 2 ? form_->Seguir2Click() : form_->Seguir3Click();
        else if (verbo == "video") form_->Escoge_Video(QString::fromStdString(arg));
        else if (verbo == "step" && form_->Wrapper()) form_->Wrapper()->Frame_Siguiente();
        else if (verbo == "capture") form_->CapturarClick();
        else if (verbo == "wait") Espera(arg);
        else return -1;
        return 1;
    }

private:
    TForm_Wizard_Video* form_;
};

const ui::TRegistro_Form registro_wizard_video("TForm_Wizard_Video", [](const ui::TContexto_Form&, std::string&) {
    auto* form = new TForm_Wizard_Video;
    form->Inicia(nullptr);
    return std::unique_ptr<ui::TForm_Creado>(new TWizardVideo_Creado(form));
});

// Owns the group as well as the typed frame pointer, because the frame was given the group as a
// raw pointer and something has to keep it alive while the list is in use.
class TLista_Creada : public ui::TForm_Creado {
public:
    TLista_Creada(TFrame_Lista_Fotos* frame, std::unique_ptr<TFotos> grupo)
        : ui::TForm_Creado(frame), frame_(frame), grupo_(std::move(grupo))
    {
    }
    std::vector<std::string> Respuesta() const override
    {
        return {"photos: " + std::to_string(frame_->ListBox->count()),
                "columns: " + std::to_string(frame_->Num_Columnas())};
    }

private:
    TFrame_Lista_Fotos* frame_;
    std::unique_ptr<TFotos> grupo_;
};

const ui::TRegistro_Form registro_lista("TFrame_Lista_Fotos", [](const ui::TContexto_Form& c, std::string& error) {
    auto grupo = std::make_unique<TFotos>(nullptr);
    DString e;
    // With nothing to open, Abre is not called and e stays empty, so the message stands alone;
    // when Abre fails and gives a reason, it follows after a colon.
    if (c.abiertos.empty() || !grupo->Abre(TStringNomFitx(c.abiertos.front().c_str()), e, nullptr)) {
        error = "the photo list needs a photo folder or group (--open DIR|FILE.fgrp)";
        if (!e.Es_Vacia()) error += std::string(": ") + e.c_str();
        return std::unique_ptr<ui::TForm_Creado>();
    }
    auto* frame = new TFrame_Lista_Fotos(nullptr);
    frame->resize(320, 375);
    frame->Muestra_Grupo(grupo.get(), nullptr);
    // Moving the unique_ptr hands over ownership without moving the group itself, so the pointer
    // given to Muestra_Grupo still points to it.
    return std::unique_ptr<ui::TForm_Creado>(new TLista_Creada(frame, std::move(grupo)));
});

} // namespace
