/*
 * Prepares a map view for drawing: its projection by name, and fixed grid and overlay settings
 * written to the shared configuration, where they stay after the call.
 */
#include "Vista_draw.h"

#include "Vista_mapa.h"
#include "base/Config_base.h"
#include "coords/Proyeccion.h"

bool Prepara_Proyeccion(const std::string& nombre, TProyeccion& proyeccion, std::string& error)
{
    // The program's data is loaded before the name is looked up; a failure here keeps its own
    // error text.
    if (!runner::Prepara_Datos_Programa(error)) return false;
    if (proyeccion.Set_Nombre(nombre.c_str()) && proyeccion.Calcula()) return true;
    error = "unknown projection " + nombre;
    return false;
}

void Ajusta_Rejilla(double km, double grados, int sistema)
{
    TConfigBase& c = Config_Base();
    c.Escala_Rejilla_UTM.Pon(km);
    c.Pinta_Rejilla_UTM.Pon(km > 0);
    c.Pinta_Labels_Rejilla_Proy.Pon(true);
    c.Escala_Rejilla_Grados.Pon(grados);
    c.Pinta_Rejilla_Grados.Pon(grados > 0);
    c.Pinta_Labels_Rejilla_Grad.Pon(true);
    c.Sistema.Pon(sistema);
    c.Vision_Nocturna.Pon(false);
    c.Map_Scale_Roler.Pon(true);
    c.PintarBrujula.Pon(2);
}
