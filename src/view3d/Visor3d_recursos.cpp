// The viewer's scene resources: the background colours or panorama, the textures
// of the steering wheel, the logo and the target from the internal symbols folder,
// the world map's tiles of the globe, and the lighting switch.
#include "view3d/Visor3d.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_internet.h"
#include "base/Nom_fitx.h"
#include "drawing/Dibig_format.h"
#include "drawing/Rect4_ig.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Mapa.h"
#include "view3d/Cache_3di.h"
#include "view3d/Modelo_montanyas_3d.h"

#include <algorithm>

namespace {

constexpr const char* Logo_Ancho = "logo3d.png";

TStringNomFitx Simbolo_Interno(const char* nombre)
{
    TStringNomFitx f(nombre);
    f.Pon_Dir_Programa();
    f.Cambia_Dir_Relativo("symbols/internal");
    return f;
}

// The left pixel of the picture's top or bottom row, whatever its row order.
TColorIG Pixel_Izquierdo(const TDibIG& d, bool arriba)
{
    const bool desde_abajo = d.Retorna_Alto() > 0;
    return d.Retorna_Pixel(0, arriba == desde_abajo ? d.Alto_Absoluto() - 1 : 0);
}

// The largest power of two not above n (at least 1).
int Potencia_Dos(int n)
{
    int p = 1;
    while (p * 2 <= n) p *= 2;
    return p;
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
    textura_fondo_.Libera();
    if (ConfigGPS->Tipo_Fondo_3D.Valor() == 2) Carga_Fondo();
    Carga_Textura_Interna(Simbolo_Interno("volante.png").c_str(), textura_volante_);
    hay_logo_ = false;
    // A broadcast's sponsor picture, downloaded into the data folder, wins over the
    // one that comes with the program.
    TStringNomFitx logo(Imagen_Patrocinador().c_str());
    if (!logo.Existe()) logo = Simbolo_Interno("sponsor.png");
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
    if (ConfigGPS->Space_3D_Enabled.Valor()) {
        lista_.reset();
        Carga_Mundo();
    }
}

void TVisor3D_ZarvoGPS::Carga_Mundo()
{
    mundo_cargado_ = false;
    for (TTexturaIG& t : texturas_mundo_) t.Libera();
    auto* charts = documento_ ? dynamic_cast<TCjtoCharts*>(documento_->Cjto_Charts.get()) : nullptr;
    if (!charts) return;
    if (!charts->mapa_mundo) charts->Carga_Mapa_Mundo();
    const TDibIG* dib = charts->mapa_mundo ? charts->mapa_mundo->imagen.get() : nullptr;
    if (!dib) return;
    const int ancho = dib->Retorna_Ancho(), alto = dib->Alto_Absoluto();
    if (ancho < 2 || alto < 1) return;
    // A picture of at least 4096 x 2048 gives 4 x 2 tiles, a smaller one 2 x 1.
    columnas_mundo_ = ancho >= 4096 && alto >= 2048 ? 4 : 2;
    filas_mundo_ = columnas_mundo_ == 4 ? 2 : 1;
    constexpr int Lado = 1024;
    const int signo = dib->Retorna_Alto() > 0 ? 1 : -1;
    for (int i = 0; i < filas_mundo_; ++i)
        for (int j = 0; j < columnas_mundo_; ++j) {
            // Row 0 of the tiles is the southern one: the bottom of the picture.
            const int x0 = ancho * j / columnas_mundo_, x1 = ancho * (j + 1) / columnas_mundo_;
            const int y0 = alto * (filas_mundo_ - 1 - i) / filas_mundo_, y1 = alto * (filas_mundo_ - i) / filas_mundo_;
            TDibIG pieza;
            DString error;
            if (!pieza.Crea(Lado, signo * Lado, 24, 0, nullptr) ||
                !pieza.Copia_Escalado(TRect(0, 0, Lado, Lado), TRect(x0, y0, x1, y1), *dib) ||
                !camara_.Crea_Textura(pieza, nullptr, 24, 0, texturas_mundo_[i * 4 + j], error))
                return;
        }
    mundo_cargado_ = true;
}

void TVisor3D_ZarvoGPS::Carga_Fondo()
{
    TStringNomFitx nombre(ConfigGPS->Dibujo_Fondo_3D.c_str());
    TDibIGformat dib;
    DString error;
    if (!dib.Abre(nombre.c_str(), error)) {
        nombre.Cambia_Directorio(ConfigGPS->Sky3D.c_str());
        if (!dib.Abre(nombre.c_str(), error)) return;
    }
    color_limpiar_ = color_arriba_ = Pixel_Izquierdo(dib, true);
    color_abajo_ = Pixel_Izquierdo(dib, false);
    ancho_fondo_ = dib.Retorna_Ancho();
    alto_fondo_ = dib.Alto_Absoluto();
    // The band repeats the panorama round the horizon: the picture is stretched to
    // whole powers of two, so that the texture repeats without a padded edge.
    const int maximo = std::max(camara_.Max_Tamanyo_Textura(), 64);
    const int w = std::min(Potencia_Dos(ancho_fondo_), maximo), h = std::min(Potencia_Dos(alto_fondo_), maximo);
    TDibIG estirada;
    const int signo = dib.Retorna_Alto() > 0 ? 1 : -1;
    if (!estirada.Crea(w, signo * h, 24, 0, nullptr) ||
        !estirada.Copia_Escalado(TRect(0, 0, w, h), TRect(0, 0, ancho_fondo_, alto_fondo_), dib))
        return;
    textura_fondo_.Limitada = false;
    if (!camara_.Crea_Textura(estirada, nullptr, 24, 0, textura_fondo_, error)) textura_fondo_.Libera();
}

void TVisor3D_ZarvoGPS::Aplica_Opciones(int modo)
{
    if (modo != 0) {
        // The view starts again on the settings; the start loads the scene.
        Finaliza_3D(false);
        Reinicia_3D(modo, false);
    } else {
        Carga_Texturas();
        Aplica_Luces();
        Carga_Modelos_3D();
        Recarga_Tracks_3D();
        Repintate(true, false);
    }
    Actualiza_Botones();
    Actualiza_Titulo();
}

void TVisor3D_ZarvoGPS::Aplica_Luces()
{
    if (!ConfigGPS->luces_activadas.Valor()) camara_.Desactiva_Iluminacion();
}

void TVisor3D_ZarvoGPS::Datos_Texturas(DString& texto)
{
    TEstadisticaTexturas e;
    textura_fondo_.Suma_Estadistica(e);
    Cache_3DI().Suma_Estadisticas_Texturas(e);
    modelo_->Estadisticas(texto, e);
}
