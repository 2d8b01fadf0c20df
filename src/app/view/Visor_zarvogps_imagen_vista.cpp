// The picture of the view exactly as the screen shows it, saved by extension, and
// the replay web page over it.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "base/Idioma_zarvogps.h"

#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"

namespace {

constexpr uint32_t Blanco = 0xFFFFFF;
constexpr int Profundidad_Defecto = 32;
// The save dialog of web pages, its title and the question before the player's
// images are replaced.
constexpr int Tipo_Pagina_Web = 11;
constexpr int Linea_Pagina_Web = 51;
constexpr int Linea_Reemplaza_Imagenes = 704;

} // namespace

bool TVisor_ZarvoGPS::Guarda_Imagen_Vista(const TStringNomFitx& nombre, DString& error)
{
    TImagenIG imagen;
    return Pinta_Imagen_Vista(imagen, error) && Guarda_Imagen(imagen, nombre, error);
}

bool TVisor_ZarvoGPS::Pinta_Imagen_Vista(TImagenIG& imagen, DString& error)
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    const TRect ventana = dc.GetRect();
    if (!imagen.Crea(ventana.Width(), ventana.Height(), Profundidad_Defecto)) {
        error = "Not enough memory for the picture of the view";
        return false;
    }
    imagen.rect = ventana;
    dc.Push_Imagen(imagen);
    dc.SetPen(TColorIG(Blanco), 1, 0);
    dc.SetBrush(TColorIG(Blanco));
    dc.Rectangle(ventana);
    Pintando_Imagen = true;
    try {
        Pinta();
    } catch (...) {
        Pintando_Imagen = false;
        dc.repintado_total = 1;
        dc.Pop_HDC();
        throw;
    }
    Pintando_Imagen = false;
    dc.repintado_total = 1;
    dc.Pop_HDC();
    return true;
}

bool TVisor_ZarvoGPS::Guarda_Imagen(const TImagenIG& imagen, const TStringNomFitx& nombre, DString& error)
{
    TDibIGformat dib(imagen.bitmap, true);
    dib.Convierte_16_a_24();
    dib.Convierte_32_a_24();
    return dib.Guarda(nombre.c_str(), error);
}

bool TVisor_ZarvoGPS::Crea_Pagina_Web(TStringNomFitx& nombre)
{
    DString elegido = nombre;
    if (!Pregunta_Nombre_Archivo(Tipo_Pagina_Web, elegido, Guardar_Aviso, IdiomaMenu.Texto(Linea_Pagina_Web)))
        return false;
    nombre = elegido;
    if (nombre.Es_Extension("html") || nombre.Es_Extension("htm")) return Escribe_Pagina_Web(nombre);
    // Any other extension asks for a picture of the view in that format.
    DString error;
    if (Guarda_Imagen_Vista(nombre, error)) return true;
    Mensaje(error.c_str(), Titulo_Mensajes(), Estilo_Error, 0);
    return false;
}

bool TVisor_ZarvoGPS::Escribe_Pagina_Web(const TStringNomFitx& pagina)
{
    // The page and its picture keep the chosen name's case: folders differ by case.
    TStringNomFitx imagen = pagina;
    imagen.Cambia_Extension("jpg");
    DString error;
    if (!Guarda_Imagen_Vista(imagen, error))
        Mensaje((DString("Error al guardar JPEG: ") + error).c_str(), Titulo_Mensajes(), Estilo_Error, 0);
    auto reemplaza = [this] {
        return Mensaje(IdiomaVuelos.Texto(Linea_Reemplaza_Imagenes), Titulo_Mensajes(), Estilo_Si_No, 0) ==
               Respuesta_Si;
    };
    error = "";
    if (::Escribe_Pagina_Web(Vuelos, *IDC_Vista, imagen.c_str(), pagina.c_str(), reemplaza, error)) return true;
    Mensaje((DString("Error al crear la página WEB: ") + error).c_str(), Titulo_Mensajes(), Estilo_Error, 0);
    return false;
}
