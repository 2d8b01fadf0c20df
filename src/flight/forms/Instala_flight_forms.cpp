#include "flight/forms/Instala_flight_forms.h"

#include "flight/Calculos_rutas_tracks.h"
#include "flight/Olc.h"

#include "app/mainwindow/Formularios_concurso.h"
#include "flight/forms/Unit_form_olc.h"
#include "flight/forms/Unit_frame_optimizacion.h"
#include "tracks/Conversiones_tracks.h"

namespace {

void Muestra_Claim(TFrame_Optimizacion& frame)
{
    TForm_OLC form(&frame);
    form.Muestra(frame.Visor, frame.Track, &frame.Claim, false);
}

} // namespace

void Instala_Flight_Forms()
{
    TFormulariosConcurso f;
    f.Crea_Optimizacion = [](QWidget* padre, TVisor_ZarvoGPS& visor, TVolGPS& track,
                             std::function<void(TFrameAlojado*)> al_cerrar) -> TFrameAlojado* {
        auto* frame = new TFrame_Optimizacion(padre);
        frame->Al_Cerrar_Frame = std::move(al_cerrar);
        frame->Muestra_Claim = &Muestra_Claim;
        frame->Inicia(&visor, &track, nullptr);
        return frame;
    };
    Instala_Formularios_Concurso(f);
    Instala_Conversion_Track_Ruta(&Convierte_Track_A_Ruta);
    Instala_Lector_Ruta_OLC(&Lee_Ruta_OLC);
}
