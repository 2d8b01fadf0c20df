// The picture of the view exactly as the screen shows it, saved by extension.

#include "app/view/Visor_zarvogps.h"

#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"

namespace {

constexpr uint32_t Blanco = 0xFFFFFF;
constexpr int Profundidad_Defecto = 32;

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
