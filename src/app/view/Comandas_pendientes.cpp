#include "app/view/Comandas_pendientes.h"

const std::vector<TFilaPendiente>& Comandas_Pendientes()
{
    using enum TCadenaPendiente;
    static const std::vector<TFilaPendiente> filas = {
        // The handheld and the link options.
        {11, Form, {360, 410, 765, 859, 1019}},
        {11, Visor_Elemento, {656}},
        // File exchange: the image of the view.
        {18, Form, {550}},
        // Photos and video.
        {23, Form, {411, 2304}},
    };
    return filas;
}
