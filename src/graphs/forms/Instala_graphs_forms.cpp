#include "graphs/forms/Instala_graphs_forms.h"

#include "graphs/forms/Unit_frame_graficas_2005.h"

void Instala_Graphs_Forms()
{
    Instala_Frame_Graficas(
        [](QWidget* padre) -> TFrameGraficasBase* { return new TFrame_Graficas_2005(padre); });
}
