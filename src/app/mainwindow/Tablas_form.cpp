/*
 * Builds the form's two lookup tables, one for commands and one for window messages, by handing an
 * empty table to each area's registration function in turn. Each table is a local static filled by
 * a lambda on the first call, so later calls return the same finished object. The order of the
 * calls decides which area wins a shared id.
 */
#include "app/mainwindow/Tablas_form.h"

void Registra(TTablaMensajesForm& t, std::initializer_list<unsigned> ids, TManejadorMensaje manejador)
{
    // emplace does nothing when the id is present, which is what gives the earlier area priority;
    // assigning with [] would let the last one win.
    for (unsigned id : ids) t.emplace(id, manejador);
}

const TTablaComandasForm& Tabla_Comandas_Form()
{
    // The registration functions must work on the t they receive: calling Tabla_Comandas_Form from
    // one of them would re-enter this initialisation before it ends, which the language leaves
    // undefined.
    static const TTablaComandasForm tabla = [] {
        TTablaComandasForm t;
        Registra_Comandas_Inicio(t);
        Registra_Comandas_Menus(t);
        Registra_Comandas_Barras(t);
        Registra_Comandas_Raton(t);
        Registra_Comandas_Archivos(t);
        Registra_Comandas_Frames(t);
        Registra_Comandas_Listas(t);
        Registra_Comandas_Vistas(t);
        Registra_Comandas_Tracks(t);
        Registra_Comandas_Libro(t);
        Registra_Comandas_Splash(t);
        Registra_Comandas_Propiedades(t);
        Registra_Comandas_Arbol(t);
        Registra_Comandas_Subtracks(t);
        Registra_Comandas_Rutas(t);
        Registra_Comandas_Graficas(t);
        Registra_Comandas_Visor_Campos(t);
        Registra_Comandas_Animacion(t);
        Registra_Comandas_3D(t);
        Registra_Comandas_Opciones(t);
        Registra_Comandas_Mapas(t);
        Registra_Comandas_Relieves(t);
        Registra_Comandas_Vectorial(t);
        Registra_Comandas_Conversion(t);
        Registra_Comandas_GPS(t);
        Registra_Comandas_Tiempo_Real(t);
        Registra_Comandas_Fotos(t);
        Registra_Comandas_Web(t);
        Registra_Comandas_Script(t);
        Registra_Comandas_Pendientes(t);
        return t;
    }();
    return tabla;
}

const TTablaMensajesForm& Tabla_Mensajes_Form()
{
    static const TTablaMensajesForm tabla = [] {
        TTablaMensajesForm t;
        // Moving a line here can change the handler of an id that two areas register.
        Registra_Mensajes_Inicio(t);
        Registra_Mensajes_Menus(t);
        Registra_Mensajes_Barras(t);
        Registra_Mensajes_Raton(t);
        Registra_Mensajes_Archivos(t);
        Registra_Mensajes_Frames(t);
        Registra_Mensajes_Libro(t);
        Registra_Mensajes_Vistas(t);
        Registra_Mensajes_Splash(t);
        Registra_Mensajes_Rutas(t);
        Registra_Mensajes_Mapas(t);
        Registra_Mensajes_Web(t);
        Registra_Mensajes_Script(t);
        return t;
    }();
    return tabla;
}
