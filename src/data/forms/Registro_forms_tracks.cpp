// The track forms made by class name for the runners: the first opened file is
// the track (--element2 names a second one, --point a point); after the actions
// a form tells what it did and the track is saved when --save names a file.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Nom_fitx.h"
#include "data/forms/Unit_form_edit_punttrack.h"
#include "data/forms/Unit_form_offset_track.h"
#include "data/forms/Unit_form_propiedades_subtrack.h"
#include "data/forms/Unit_form_propiedades_tramo.h"
#include "data/forms/Unit_form_tiempos_tracks.h"
#include "data/forms/Unit_form_unir_tracks.h"
#include "data/forms/Unit_frame_lista_puntos.h"
#include "platform/ui/Registro_forms.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QDialog>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives back an open track, or null with error filled in. The track object is made first, so
// either failure path frees it through the unique_ptr. Callers test the result for null before
// they build a form.
std::unique_ptr<TVolGPS> Abre_Track(const std::string& fichero, std::string& error)
{
    auto track = std::make_unique<TVolGPS>(nullptr);
    DString e;
    if (fichero.empty()) {
        error = "the form needs a track (--open FILE)";
        return nullptr;
    }
    if (!track->Abre_Fichero(TStringNomFitx(DString(fichero.c_str())), e, nullptr, false)) {
        error = fichero + ": " + e.Std();
        return nullptr;
    }
    return track;
}

std::string Primero(const ui::TContexto_Form& c)
{
    // front() on an empty vector is undefined, so no opened file gives an empty name, which
    // Abre_Track turns into its own message.
    return c.abiertos.empty() ? std::string() : c.abiertos.front();
}

// A form over opened tracks, which it owns; the answer lines come from a function
// of the form, then the track is saved when asked.
class TFormTrack : public ui::TForm_Creado {
public:
    // The save name is copied here, so Respuesta does not need the context after the factory has
    // returned.
    TFormTrack(QWidget* w, const ui::TContexto_Form& c) : ui::TForm_Creado(w), guardar_(c.guardar) {}
    // The first entry is the one Respuesta saves. Forms and answer functions keep plain pointers
    // or references to these tracks, so an entry must stay here while they are used.
    std::vector<std::unique_ptr<TVolGPS>> Tracks;
    std::function<void(std::vector<std::string>&)> Responde;

    // The answer lines are made before the save, so the saved or error line comes last. Without a
    // save name, or with no track, nothing is written.
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> lineas;
        // Calling an empty std::function throws, and several factories leave Responde unset.
        if (Responde) Responde(lineas);
        if (!guardar_.empty() && !Tracks.empty()) {
            DString e;
            if (!Tracks.front()->Guarda_Como(TStringNomFitx(DString(guardar_.c_str())), e, nullptr))
                lineas.push_back("error: " + e.Std());
            else
                lineas.push_back("saved: " + guardar_);
        }
        return lineas;
    }

private:
    std::string guardar_;
};

// A track of 5 points takes 0 to 4; an empty track refuses every index. On false the error names
// the limit.
bool Punto_Valido(const TVolGPS& track, int punto, std::string& error)
{
    if (punto >= 0 && punto < track.Num()) return true;
    error = "--point needs an index below " + std::to_string(track.Num());
    return false;
}

// The registration happens while static objects are built, before main. Each return in the lambda
// spells out the base pointer type, because the deduced return type must be the same on all paths.
const ui::TRegistro_Form registro_lista("TFrame_Lista_Puntos", [](const ui::TContexto_Form& c, std::string& error) {
    auto track = Abre_Track(Primero(c), error);
    if (!track) return std::unique_ptr<ui::TForm_Creado>();
    auto* f = new TFrame_Lista_Puntos;
    f->resize(600, 300);
    // A negative point becomes 0, so this form can be opened without naming a point.
    f->Muestra_Track(track.get(), nullptr, true, std::max(0, c.punto), false);
    auto creado = std::make_unique<TFormTrack>(f, c);
    if (c.imprime_filas) creado->Responde = [f](std::vector<std::string>& l) { l = f->Lineas_Tabla(); };
    // Moving the unique_ptr does not move the track itself, so the pointer given to the form above
    // stays good.
    creado->Tracks.push_back(std::move(track));
    return std::unique_ptr<ui::TForm_Creado>(std::move(creado));
});

const ui::TRegistro_Form registro_tiempos("TForm_Tiempos_Tracks", [](const ui::TContexto_Form& c, std::string& error) {
    auto track = Abre_Track(Primero(c), error);
    if (!track) return std::unique_ptr<ui::TForm_Creado>();
    auto* d = new TForm_Tiempos_Tracks;
    d->Prepara(*track);
    // The times are applied from here only when the dialog is accepted.
    QObject::connect(d, &QDialog::accepted, d, [d] { d->Aplica(); });
    auto creado = std::make_unique<TFormTrack>(d, c);
    creado->Tracks.push_back(std::move(track));
    return std::unique_ptr<ui::TForm_Creado>(std::move(creado));
});

const ui::TRegistro_Form registro_unir("TForm_Unir_Tracks", [](const ui::TContexto_Form& c, std::string& error) {
    auto a = Abre_Track(Primero(c), error);
    // The second file is opened only if the first one was, so the error of the first is not
    // overwritten. A missing second name fails in Abre_Track like a missing first one.
    auto b = a ? Abre_Track(c.elemento2, error) : nullptr;
    if (!b) return std::unique_ptr<ui::TForm_Creado>();
    auto* d = new TForm_Unir_Tracks;
    d->Prepara(*a, *b, TForm_Unir_Tracks::Modo_Altitudes);
    auto creado = std::make_unique<TFormTrack>(d, c);
    // The order matters: the first track goes in front and is the one saved.
    creado->Tracks.push_back(std::move(a));
    creado->Tracks.push_back(std::move(b));
    return std::unique_ptr<ui::TForm_Creado>(std::move(creado));
});

const ui::TRegistro_Form registro_punto("TForm_Edit_PuntTrack", [](const ui::TContexto_Form& c, std::string& error) {
    auto track = Abre_Track(Primero(c), error);
    // The null test must come first, since Punto_Valido reads the track.
    if (!track || !Punto_Valido(*track, c.punto, error)) return std::unique_ptr<ui::TForm_Creado>();
    auto* d = new TForm_Edit_PuntTrack;
    // p refers to a point inside the track, and the answer function reads it later, after any
    // edit.
    TPuntVol& p = track->Punto(c.punto);
    d->Prepara(p, track.get());
    // The flag is shared by the slot that sets it and the answer function that reads it, both of
    // which outlive this call. It stays false if the dialog never finishes.
    auto modificado = std::make_shared<bool>(false);
    // finished is emitted on accept and on reject, so Termina runs either way.
    QObject::connect(d, &QDialog::finished, d, [d, modificado] { *modificado = d->Termina(); });
    auto creado = std::make_unique<TFormTrack>(d, c);
    creado->Responde = [&p, modificado](std::vector<std::string>& l) {
        DString hora;
        p.Hora.Fecha_Hora_A_Texto(hora);
        char linea[200];
        std::snprintf(linea, sizeof linea, "point: %.7f %.7f %.1f %.1f %s", double(p.Posicion.longitud),
                      double(p.Posicion.latitud), double(p.Altitud_GPS), double(p.Altitud_Baro), hora.c_str());
        l.push_back(std::string("modified: ") + (*modificado ? "1" : "0"));
        l.push_back(linea);
    };
    creado->Tracks.push_back(std::move(track));
    return std::unique_ptr<ui::TForm_Creado>(std::move(creado));
});

// Holds no track: the answer is read straight from the dialog's values, so it shows them as they
// stand when asked.
class TOffsetCreado : public ui::TForm_Creado {
public:
    explicit TOffsetCreado(TForm_Offset_Track* d) : ui::TForm_Creado(d), dialogo_(d) {}
    std::vector<std::string> Respuesta() const override
    {
        const double* v = dialogo_->Valores();
        char linea[200];
        // Value 4 is printed before value 3, so the places in the line do not match the indexes.
        std::snprintf(linea, sizeof linea, "offsets: %g %g %g %g %g", v[0], v[1], v[2], v[4], v[3]);
        return {linea};
    }

private:
    TForm_Offset_Track* dialogo_;
};

const ui::TRegistro_Form registro_offset("TForm_Offset_Track", [](const ui::TContexto_Form&, std::string&) {
    auto* d = new TForm_Offset_Track;
    d->Prepara(vector2D(0, 0), 0, 0, 0, "Offset", true, true, true, false);
    return std::unique_ptr<ui::TForm_Creado>(new TOffsetCreado(d));
});

const ui::TRegistro_Form registro_subtrack("TForm_Propiedades_Subtrack",
                                           [](const ui::TContexto_Form& c, std::string& error) {
    auto* d = new TForm_Propiedades_Subtrack;
    // Made before the files are opened, so an early return also gives up the form and the tracks
    // opened so far.
    auto creado = std::make_unique<TFormTrack>(d, c);
    std::vector<TVolGPS*> lista;
    for (const std::string& f : c.abiertos) {
        auto track = Abre_Track(f, error);
        if (!track) return std::unique_ptr<ui::TForm_Creado>();
        // The plain pointer is taken before the move, which leaves track null.
        lista.push_back(track.get());
        creado->Tracks.push_back(std::move(track));
    }
    d->Rellena(lista);
    return std::unique_ptr<ui::TForm_Creado>(std::move(creado));
});

const ui::TRegistro_Form registro_tramo("TForm_Propiedades_Tramo", [](const ui::TContexto_Form& c, std::string& error) {
    auto track = Abre_Track(Primero(c), error);
    if (!track || !Punto_Valido(*track, c.punto, error)) return std::unique_ptr<ui::TForm_Creado>();
    auto* d = new TForm_Propiedades_Tramo;
    d->Prepara(*track, c.punto);
    auto creado = std::make_unique<TFormTrack>(d, c);
    // The answer function needs its own pointer, because track is emptied by the move further
    // down.
    TVolGPS* t = track.get();
    creado->Responde = [t, d](std::vector<std::string>& l) {
        // The start is asked of the dialog when the answer is made, not fixed at creation.
        const TDatosTramoTrack& r = t->Punto(d->Inicio()).Tramo();
        char linea[120];
        std::snprintf(linea, sizeof linea, "segment: %d %08X %d %d", d->Inicio(), unsigned(r.Color),
                      int(r.Estilo_Linea), int(r.Ancho_Linea));
        l.push_back(linea);
    };
    creado->Tracks.push_back(std::move(track));
    return std::unique_ptr<ui::TForm_Creado>(std::move(creado));
});

} // namespace
