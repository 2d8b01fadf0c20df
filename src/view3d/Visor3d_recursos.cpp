// The viewer's scene resources: the background colours and the textures of the
// steering wheel, the logo and the target from the internal symbols folder, and
// the lighting switch.
#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "base/Nom_fitx.h"
#include "drawing/Dibig_format.h"

namespace {

constexpr const char* Logo_Ancho = "logo3d.png";

TStringNomFitx Simbolo_Interno(const char* nombre)
{
    TStringNomFitx f(nombre);
    f.Pon_Dir_Programa();
    f.Cambia_Dir_Relativo("symbols/internal");
    return f;
}

} // namespace

void TVisor3D_ZarvoGPS::Carga_Textura_Interna(const char* nombre, TTexturaIG& t)
{
    t.Libera();
    TDibIGformat dib;
    DString error;
    // Only 32-bit pictures are used: their alpha is what the overlay shows.
    if (!dib.Abre(nombre, error) || dib.Retorna_Bits_Pixel() != 32) return;
    t.Mezcla = true;
    if (!camara_.Crea_Textura(dib, nullptr, 32, 0, t, error)) t.Libera();
}

void TVisor3D_ZarvoGPS::Carga_Texturas()
{
    const TColorIG c = ConfigGPS->Color_Degradado_Abajo3.Valor();
    color_arriba_ = color_abajo_ = c;
    switch (ConfigGPS->Tipo_Fondo_3D.Valor()) {
    case 0: color_limpiar_ = c; break;
    case 1:
        color_arriba_ = ConfigGPS->Color_Degradado_Arriba3.Valor();
        color_limpiar_ = c;
        break;
    case 3: color_limpiar_ = color_arriba_ = color_abajo_ = 0; break;
    default: color_limpiar_ = c; break;
    }
    if (!camara_.MakeCurrent()) return;
    Carga_Textura_Interna(Simbolo_Interno("volante.png").c_str(), textura_volante_);
    hay_logo_ = false;
    TStringNomFitx logo = Simbolo_Interno("sponsor.png");
    const DString propio = ConfigGPS->Logo_3D_Name.Valor();
    if (!propio.Es_Vacia()) {
        logo = TStringNomFitx(propio.c_str());
        hay_logo_ = logo.Existe();
    }
    if (!logo.Existe()) {
        logo = Simbolo_Interno(Logo_Ancho);
        hay_logo_ = true;
    }
    Carga_Textura_Interna(logo.c_str(), textura_logo_);
    Carga_Textura_Interna(Simbolo_Interno("target.png").c_str(), textura_diana_);
}

void TVisor3D_ZarvoGPS::Aplica_Luces()
{
    if (!ConfigGPS->luces_activadas.Valor()) camara_.Desactiva_Iluminacion();
}
