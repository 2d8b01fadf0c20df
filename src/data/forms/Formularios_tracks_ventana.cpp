/*
 * Implements the track form hooks with real windows. Two classes override the abstract sets
 * TFormulariosTracks and TDialogosTrack, and Instala_Formularios_Tracks_Ventana registers one
 * object of each. Most dialogs are local objects that run and vanish within the call, returning
 * whether the user accepted; the statistics window is instead a global one that is shown and later
 * recalculated. Values go in and out through the reference arguments.
 */
#include "data/forms/Formularios_tracks_ventana.h"

#include "app/mainwindow/Formularios_tracks.h"
#include "app/mainwindow/Unit_form_pregunta_radios.h"
#include "app/view/Dialogos_track.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Matrix3.h"
#include "data/forms/Unit_form_edit_punttrack.h"
#include "data/forms/Unit_form_offset_track.h"
#include "data/forms/Unit_form_propiedades_subtrack.h"
#include "data/forms/Unit_form_propiedades_tramo.h"
#include "data/forms/Unit_form_tiempos_tracks.h"
#include "data/forms/Unit_form_unir_tracks.h"
#include "data/forms/Unit_frame_lista_puntos.h"
#include "tracks/Vol_gps.h"

#include <QApplication>

namespace {

// The active window is looked up at each call so a dialog opens over whatever is in front. It is
// null when the application has no active window, and the dialog then has no parent.
QWidget* Padre()
{
    return QApplication::activeWindow();
}

class TFormulariosTracksVentana : public TFormulariosTracks {
public:
    TFrameListaPuntosBase* Crea_Lista_Puntos() override { return new TFrame_Lista_Puntos; }
    void Muestra_Propiedades_Subtrack(TVisor_ZarvoGPS& visor) override
    {
        // Uses the shared global window, the one Recalcula_Propiedades_Subtrack looks for
        // afterwards.
        TForm_Propiedades_Subtrack::Crea_Global(Padre()).Muestra(visor);
    }
    void Recalcula_Propiedades_Subtrack() override
    {
        // Global gives null when there is no such window, and then there is nothing to refresh.
        if (TForm_Propiedades_Subtrack* f = TForm_Propiedades_Subtrack::Global()) f->Recalcula();
    }
    void Propiedades_Tracks(VectorP<TVolGPS>& tracks) override
    {
        // A separate local dialog, so listing several tracks does not disturb the global window.
        TForm_Propiedades_Subtrack dialogo(Padre());
        dialogo.Ejecuta_Lista(tracks);
    }
    bool Propiedades_Tramo(TVolGPS& track, int punto) override
    {
        TForm_Propiedades_Tramo dialogo(Padre());
        return dialogo.Ejecuta(track, punto);
    }
    bool Edita_Punto_Track(TPuntVol& punto, TElementoGPS* referencia, TVisor_ZarvoGPS& visor) override
    {
        TForm_Edit_PuntTrack dialogo(Padre());
        return dialogo.Ejecuta(punto, referencia, visor.Relieves.get());
    }
};

class TDialogosTrackVentana : public TDialogosTrack {
public:
    bool Pregunta_Radios(const Vector<DString>& opciones, int& indice, const char* titulo) override;
    bool Offset_Track(const char* titulo, TOffsetTrack& offset) override
    {
        TForm_Offset_Track dialogo(Padre());
        // The dialog edits x and y as one vector, so they are copied in here and copied back just
        // on acceptance; a cancel leaves both as they were.
        vector2D xy(offset.x, offset.y);
        if (!dialogo.Ejecuta(xy, offset.altitud, offset.altitud_baro, offset.segundos, titulo, true, true, true,
                             false))
            return false;
        offset.x = xy.x;
        offset.y = xy.y;
        return true;
    }
    bool Offset_Relieve(const char* titulo, TOffsetTrack& offset, bool con_altitud) override
    {
        TForm_Offset_Track dialogo(Padre());
        vector2D xy(0, 0);
        // These two only fill the dialog's parameters; their values are dropped, as the relief
        // offset returns x, y and altitude alone.
        double baro = 0, segundos = 0;
        // The offset is cleared before the dialog opens, so the caller's earlier values are gone
        // even after a cancel.
        offset = TOffsetTrack{};
        if (!dialogo.Ejecuta(xy, offset.altitud, baro, segundos, titulo, con_altitud, false, false, false))
            return false;
        offset.x = xy.x;
        offset.y = xy.y;
        return true;
    }
    bool Unir_Tracks(TVolGPS& destino, TVolGPS& unido, int variante) override
    {
        TForm_Unir_Tracks dialogo(Padre());
        return dialogo.Ejecuta(destino, unido, variante);
    }
    bool Tiempos_Track(TVolGPS& track) override
    {
        TForm_Tiempos_Tracks dialogo(Padre());
        if (!dialogo.Ejecuta(track)) return false;
        // The track is marked as modified after acceptance only, so a cancelled dialog does not
        // flag it as changed.
        track.Marca_Modificado();
        return true;
    }
};

bool TDialogosTrackVentana::Pregunta_Radios(const Vector<DString>& opciones, int& indice, const char* titulo)
{
    TForm_Pregunta_Radios form(Padre());
    return form.Pregunta(opciones, indice, titulo, nullptr);
}

} // namespace

void Instala_Formularios_Tracks_Ventana()
{
    // Static objects last until the program ends, so the installed pointers do not dangle. A
    // repeated call installs the same two objects again.
    static TFormulariosTracksVentana formularios;
    static TDialogosTrackVentana dialogos;
    Instala_Formularios_Tracks(&formularios);
    Instala_Dialogos_Track(&dialogos);
}
