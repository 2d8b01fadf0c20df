// The viewer's session commands and its closing of everything: opening and saving a
// session file chosen in the file dialog, the close query of the program and the
// closing of every chart and elevation model.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "coords/Punto_proy.h"

namespace {

// The file dialog's data kind of sessions and its modes.
constexpr int Tipo_Sesiones = 13;
constexpr int Modo_Abrir = 0;
constexpr int Modo_Guardar = 3;

} // namespace

void TVisor_ZarvoGPS::Pide_Abrir_Sesion()
{
    DString nombre;
    if (!Pregunta_Nombre_Archivo(Tipo_Sesiones, nombre, Modo_Abrir, IdiomaMenu.Texto(25))) return;
    const TStringNomFitx fichero(nombre);
    // A profile closes everything itself once it has been read, so that one that
    // cannot be read leaves the open data as they are; a GPX, KML or KMZ session is
    // added to what is open and so replaces it only after closing.
    const bool xml = fichero.Es_Extension("GPX") || fichero.Es_Extension("KML") || fichero.Es_Extension("KMZ");
    if (xml && !Cierra_Todo(false)) return;
    Abre_Sesion(fichero, true);
}

void TVisor_ZarvoGPS::Pide_Guardar_Sesion()
{
    if (!Dialogo_Guardar_Todo(1)) return;
    TRectCoord vista;
    if (!Extension_Vista(vista, 1)) return;
    DString nombre;
    if (!Pregunta_Nombre_Archivo(Tipo_Sesiones, nombre, Modo_Guardar, IdiomaMenu.Texto(26))) return;
    DString error;
    bool ok;
    {
        TRelojTierra reloj;
        ok = Guarda_Sesion(TStringNomFitx(nombre), error);
    }
    if (!ok && !error.Es_Vacia()) Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
}

bool TVisor_ZarvoGPS::Cierra_Todo_Al_Salir()
{
    return Cierra_Todo(true);
}

void TVisor_ZarvoGPS::Cierra_Mapas_Relieves()
{
    if (!Pregunta_Guardar_Relieves(true)) return;
    Edita_Relieve(false);
    Pon_Objeto_Senyalado(nullptr);
    Pon_Objeto_Seleccionado(nullptr);
    Poligonos_Editados = nullptr;
    Relieves->Vacia();
    Cjto_Charts->Vacia();
    Actualiza_Vista(0, nullptr);
}
