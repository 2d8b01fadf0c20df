#pragma once
// The contest forms as the main window reaches them: the score optimisation frame it
// docks at the bottom for a track. The contest forms install it at start; until then
// the command does nothing.
#include <functional>

class QWidget;
class TFrameAlojado;
class TVisor_ZarvoGPS;
class TVolGPS;

struct TFormulariosConcurso {
    // An optimisation frame owned by the parent for the track, calling al_cerrar
    // with itself when the user closes it.
    std::function<TFrameAlojado*(QWidget* padre, TVisor_ZarvoGPS& visor, TVolGPS& track,
                                 std::function<void(TFrameAlojado*)> al_cerrar)>
        Crea_Optimizacion;
};

void Instala_Formularios_Concurso(const TFormulariosConcurso& formularios);
const TFormulariosConcurso& Formularios_Concurso();
