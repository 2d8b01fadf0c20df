#include "app/view/Comandas_pendientes.h"

const std::vector<TFilaPendiente>& Comandas_Pendientes()
{
    using enum TCadenaPendiente;
    static const std::vector<TFilaPendiente> filas = {
        // The handheld link: sending to the handheld, its programs and its files.
        {11, Form, {360, 410, 765, 859, 1019}},
        {11, Visor_Elemento, {656}},
    };
    return filas;
}
