#pragma once
// The numbered messages of the main form: the one place where their numbers are
// defined, and the poster that the lower libraries post through (installed with
// the other services of the windows, Botones_estandar.h). A message whose
// parameter is a heap text hands that text over as a payload owned by the message,
// so it is freed also when the message is dropped; a message that carried a plain
// character pointer carries a copy of the text instead.
#include "base/Dstring.h"
#include <cstdint>

namespace pentaloc {
enum TMensaje : unsigned {
    Msg_Progreso_Carga = 4,
    Msg_Datos_Tiempo_Real = 5202,
    Msg_Mapa_Descargado = 5402,
    Msg_ZarvoGPS_API = 17698,
    Msg_Visor_Sin_Accion = 17715,
    Msg_Visor_Archivo = 17716,
    Msg_Repinta_Mapa = 17717,
    Msg_Comanda = 17730,
    Msg_Cierra_Miniatura = 17732,
    Msg_Seleccion_Campos = 17733,
    Msg_Cierra_Lupa = 17734,
    Msg_Actualiza_Estados = 17735,
    Msg_Error_Texto = 17744,
    Msg_Repinta_Lupa = 17746,
    Msg_Inicio_Tras_Splash = 17747,
    Msg_Chart_Cargado = 17748,
    Msg_Carga_Iniciada = 17749,
    Msg_Lista_Campos = 17751,
    Msg_Cierra_3D = 17752,
    Msg_Script = 18208,
    Msg_Aviso = 18210,
    Msg_Error = 18211,
    Msg_Abre_Archivo = 18212,
    Msg_Borra_Splash = 18213,
    Msg_Rehace_Barras = 18214,
    Msg_Cierra_Edit_Ruta = 21817,
    Msg_Cierra_Calibracion = 21824,
    Msg_Libro_Vuelo = 21825,
    Msg_Cierra_Frame = 21846,
    Msg_Recoloca_Paneles = 21847,
    Msg_Acopla_Frame = 21848,
    Msg_Flota_Frame = 21859,
    Msg_Config_Cambiada = 21863,
};

// The high word of the first parameter of 17730 when the command comes from an
// item of a context menu.
constexpr unsigned Marca_Menu_Contexto = 0x7FFE;

// Where a message keeps its text: none, a heap DString (or TStringNomFitx) in the
// first or second parameter that the poster takes over, or a plain character
// pointer in the first or second parameter that the poster copies. Nombre_Param1
// is a heap TStringNomFitx in the first parameter.
enum class TTextoMensaje { Ninguno, Heap_Param1, Heap_Param2, Nombre_Param1, Copia_Param1, Copia_Param2 };
TTextoMensaje Texto_Mensaje(unsigned numero, intptr_t param1);

// The poster of the lower libraries: the window is the form's QObject. The text a
// message carries (above) becomes its payload, a DString; the parameter that
// carried it is then 0. A text that cannot be posted is freed here.
bool Posta_Mensaje(void* ventana, unsigned numero, intptr_t param1, intptr_t param2);
} // namespace pentaloc
