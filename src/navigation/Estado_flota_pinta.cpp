// The real-time status bands that the moving map draws in a corner of the view.

#include "navigation/Control_flota.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_envio_posiciones.h"
#include "app/view/Simulador_moving_map.h"
#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc_zarvogps.h"

#include <cctype>

namespace {

// Cuts the rectangle into three stacked bands, band 0 at the top. Integer division drops the
// remainder: a height of 50 gives bands of 16 rows and leaves the last 2 rows unpainted.
TRect Banda(const TRect& r, int banda)
{
    const int alto = (r.bottom - r.top) / 3;
    return TRect(r.left, r.top + banda * alto, r.right, r.top + (banda + 1) * alto);
}

// Pen, brush and text background share one colour, so the band shows no outline and the opaque
// text cell does not stand out from it.
void Pinta_Banda(IDC& dc, const TRect& banda, TColorIG color, const char* texto)
{
    dc.SetPen(color, 1, Linea_Solida);
    dc.SetBrush(color);
    dc.Rectangle(banda);
    dc.SetBkColor(color);
    dc.SetBkMode(Fondo_Opaco);
    dc.SetTextColor(ColorIG_Black());
    dc.SetFont("Arial", 11, 0, 0, 0, 400);
    TRect caja(banda.left + 1, banda.top - 1, banda.right + 1, banda.bottom - 1);
    dc.DrawText(texto, caja, Texto_Abajo | Texto_Una_Linea | Texto_Sin_Recorte);
}

} // namespace

// Builds the label from 'V' for a vario, 'D' for DGPS, which also turns the source to lower case,
// and the source name. Every path sets the colour, so callers may pass it uninitialised.
DString TControlFlota::Etiqueta_Estado(const TDatosGPSActual& r, TColorIG& color)
{
    DString fuente(r.Textos[TDatosGPSActual::Texto_Fuente]);
    DString etiqueta;
    if (r.Hay_Vario) etiqueta << 'V';
    if (r.DGPS) {
        etiqueta << 'D';
        for (int i = 0; i < fuente.Longitud(); i++)
            fuente[i] = char(std::tolower(static_cast<unsigned char>(fuente[i])));
    }
    etiqueta << fuente;
    // The cut comes before the satellite count is added, so the count is not lost: vario, DGPS and
    // source "GPS" give "VDgps", cut to "VDgp", and 7 satellites make "VDgp7".
    if (etiqueta.Longitud() > 4) etiqueta.Asigna_N(DString(etiqueta).c_str(), 4);
    switch (r.Estado) {
    case TDatosGPSActual::Estado_Error: color = ColorIG_Red(); break;
    case TDatosGPSActual::Estado_Conectando: color = ColorIG_White(); break;
    default:
        color = r.Posicion_Valida ? ColorIG_Green() : ColorIG_Yellow();
        if (r.Estado == TDatosGPSActual::Estado_Datos && r.Num_Satelites >= 0) etiqueta << int(r.Num_Satelites);
    }
    return etiqueta;
}

void TControlFlota::Icono_Estado(IDC& dc, const TRect& rect, const TDatosGPSActual& registro, int banda)
{
    TColorIG color;
    const DString etiqueta = Etiqueta_Estado(registro, color);
    Pinta_Banda(dc, Banda(rect, banda), color, etiqueta.c_str());
}

void TControlFlota::Icono_Texto(IDC& dc, const TRect& rect, const char* texto, bool error)
{
    Pinta_Banda(dc, Banda(rect, 2), error ? ColorIG_Red() : ColorIG_Cyan(), texto);
}

void TControlFlota::Pinta_Estado(IDC_ZarvoGPS& dc, const TRect& rect)
{
    if (!Tiempo_Real_Activo()) return;
    // An active simulator replaces all the other bands with one blue band without text.
    if (Simulador && Simulador->Activo()) {
        const TRect b = Banda(rect, 0);
        dc.SetPen(ColorIG_Blue(), 1, Linea_Solida);
        dc.SetBrush(ColorIG_Blue());
        dc.Rectangle(b);
        return;
    }
    if (TThreadEnvioPuntosMLP* envio = Servicio_Envio_Posiciones().Hilo()) {
        const DString error = envio->Texto_Error();
        // An error keeps the bottom band visible, in red, even after sending is switched off.
        if ((ConfigGPS && ConfigGPS->GPRS_Sending_Enabled) || !error.Es_Vacia())
            Icono_Texto(dc, rect, envio->Texto_Estado().c_str(), !error.Es_Vacia());
    }
    std::array<bool, Num_Puertos> hay{};
    std::array<TDatosGPSActual, Num_Puertos> datos;
    {
        // The records are copied under the lock and painted after its release, so slow drawing
        // does not hold up other users of the mutex.
        std::lock_guard l(mutex_);
        for (int i = 0; i < Num_Puertos; i++) {
            hay[size_t(i)] = threads_[size_t(i)] != nullptr;
            datos[size_t(i)] = datos_puertos_[size_t(i)];
        }
    }
    if (!hay[0] && !hay[1] && !hay[2]) {
        Icono_Estado(dc, rect, Datos_Actuales_Copia(), 0);
        return;
    }
    if (hay[0]) Icono_Estado(dc, rect, datos[0], 0);
    // Ports 1 and 2 share the middle band; port 1 wins when both have a thread.
    if (hay[1] || hay[2]) Icono_Estado(dc, rect, datos[hay[1] ? 1 : 2], 1);
}
