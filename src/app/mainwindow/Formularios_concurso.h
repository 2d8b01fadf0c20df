#pragma once
// The contest forms as the main window reaches them: the score optimisation frame it
// docks at the bottom for a track, and the list of a track's sections. The contest
// forms install them at start; until then the commands do nothing.
#include "app/mainwindow/Frame_alojado.h"

#include <functional>

class QWidget;
class TElementoGPS;
class TVisor_ZarvoGPS;
class TVolGPS;

// The docked list of one track's sections.
class TFrameListaTramosBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    // Lists the track's sections with the one that holds the point current.
    virtual void Muestra(TVolGPS* track, int punto, TVisor_ZarvoGPS* visor, bool muestra_nombre) = 0;
    // Makes the element's row current when it is one of the listed sections.
    virtual void Selecciona_Elemento(TElementoGPS* elemento) = 0;
};

struct TFormulariosConcurso {
    // An optimisation frame owned by the parent for the track, calling al_cerrar
    // with itself when the user closes it.
    std::function<TFrameAlojado*(QWidget* padre, TVisor_ZarvoGPS& visor, TVolGPS& track,
                                 std::function<void(TFrameAlojado*)> al_cerrar)>
        Crea_Optimizacion;
    // The track an optimisation frame scores.
    std::function<TVolGPS*(TFrameAlojado* frame)> Track_Optimizacion;
    std::function<TFrameListaTramosBase*(QWidget* padre)> Crea_Lista_Tramos;
};

void Instala_Formularios_Concurso(const TFormulariosConcurso& formularios);
const TFormulariosConcurso& Formularios_Concurso();
