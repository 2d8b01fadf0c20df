// The set of charts over time: the loading monitor's poll (progress of the charts'
// loads and their periodic reloads), whether the view may turn, the palette shared
// by all chart images, and the background map of the globe view.

#include "maps/raster/Cjto_charts.h"

#include "app/settings/Config.h"
#include "base/Temps.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Thread_girar_chart.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Completo = 99.9999;
// Course changes the view follows: small with vector maps only, large when images
// must be turned.
constexpr double Umbral_Giro_Imagenes = 0.6, Umbral_Giro_Vectorial = 0.001;
constexpr int Proyeccion_LatLon = 1;

// Reloads in the background a chart whose reload interval has passed since its
// last load; a chart never loaded waits for its first load.
void Recarga_Si_Toca(TMapa& m, const TTempsUTC& ahora, bool& recarga)
{
    if (m.periodo_recarga <= 0) return;
    recarga = true;
    if (m.ultimo_uso.Es_Nulo() || !(m.ultimo_uso + TDifTemps(m.periodo_recarga) < ahora)) return;
    DString error;
    bool falta = false;
    m.Carga(2, error, falta, 0, nullptr);
}

// A chart's loading percentage (-1 when it tells none) and zone completeness (-1
// when it reads no zones), adding to the text what names it.
void Progreso_Chart(TMapa& m, double& p, double& q, DString& texto)
{
    p = q = -1;
    DString estado;
    if (m.hilo && m.hilo->Ocupado()) {
        p = m.hilo->Porcentaje();
        m.hilo->Estado(estado);
        texto << estado << " ";
        p = std::max(p, 0.0);
    }
    if (m.imagen && m.imagen->Tiene_Visor()) {
        // What the chart's last drawn zone reported: its completeness and source level.
        const double primera = m.completitud, segunda = m.nivel_origen;
        if (p < 0) {
            p = 100 * primera;
            if (p > 0.01 && p < 99) texto << m.fichero.Nombre() << " ";
        }
        q = 100 * segunda;
        if (q >= 0 && texto.Es_Vacia()) texto = m.fichero.Nombre();
    }
    if (p >= 0.5) return;
    if (!m.nombre_imagen.Es_Vacia())
        p = m.Tiene_Bitmap() ? 100 : 0;
    else if (p < 0.1 && texto.Es_Vacia())
        // A chart of no image is drawn from its calibration alone.
        p = 100;
}

bool Es_Gris(uint32_t c)
{
    return (c & 0xFF) == (c >> 8 & 0xFF) && (c >> 8 & 0xFF) == (c >> 16 & 0xFF);
}

} // namespace

bool TCjtoCharts::Estado_Carga(IDC_ZarvoGPS&, double& porcentaje, DString& texto, double& porcentaje2,
                               bool& recarga)
{
    porcentaje = porcentaje2 = 0;
    recarga = false;
    VectorP<TMapa> lista(5, 5, false);
    Lista_Pintado(lista);
    TTempsUTC ahora;
    ahora.Ahora();
    double suma = 0, suma2 = 0;
    int cuenta = 0, cuenta2 = 0;
    for (int i = lista.Primero(); i < lista.Num(); i++) {
        Recarga_Si_Toca(lista[i], ahora, recarga);
        double p, q;
        Progreso_Chart(lista[i], p, q, texto);
        if (p > -0.5) {
            suma += p;
            cuenta++;
        }
        if (q > -0.5) {
            suma2 += q;
            cuenta2++;
        }
    }
    // Elevation grids would count here while their images load through a viewer; the
    // terrain models tell no such progress.
    const int divisor = lista.Num();
    porcentaje2 = cuenta2 ? suma2 / cuenta2 : -1.0;
    if (cuenta == 0 || divisor == 0) return false;
    porcentaje = suma / divisor;
    return porcentaje <= Completo;
}

bool TCjtoCharts::Gira_Charts(double angulo, double& rotacion_nueva, bool& ocupado, double& progreso,
                              IDC_ZarvoGPS& dc)
{
    // Each chart turns its image to the view's new rotation when it is next drawn.
    const double umbral = Hay_Bitmap() ? Umbral_Giro_Imagenes : Umbral_Giro_Vectorial;
    if (std::fabs(angulo + dc.rotacion_usuario) > umbral) {
        rotacion_nueva = -angulo;
        return true;
    }
    ocupado = false;
    progreso = -1.0;
    return false;
}

bool TCjtoCharts::Todos_Escala_Grises() const
{
    for (int i = charts.Primero(); i < charts.Num(); i++) {
        const TDibIGformat* imagen = charts[i].imagen.get();
        if (!imagen) continue;
        int cuenta = 0;
        const TTablaColores tabla = imagen->Retorna_Paleta(cuenta);
        if (imagen->Retorna_Bits_Pixel() > 8 || !tabla || cuenta <= 0) return false;
        if (!std::all_of(tabla.get(), tabla.get() + cuenta, Es_Gris)) return false;
    }
    return true;
}

bool TCjtoCharts::Calcula_Paleta_Comun(int& bits, int& cuenta, uint32_t (&colores)[256]) const
{
    constexpr int Maximo = 256;
    if (Todos_Escala_Grises()) {
        for (int i = 0; i < Maximo; i++) colores[i] = uint32_t(i) * 0x010101;
        cuenta = Maximo;
        bits = 8;
        return true;
    }
    std::fill(std::begin(colores), std::end(colores), 0);
    cuenta = 0;
    bits = 24;
    bool primera = true;
    for (int i = charts.Primero(); i < charts.Num(); i++) {
        const TDibIGformat* imagen = charts[i].imagen.get();
        if (!imagen) continue;
        int n = 0;
        const TTablaColores tabla = imagen->Retorna_Paleta(n);
        if (!tabla || n <= 0) {
            std::fill(std::begin(colores), std::end(colores), 0);
            cuenta = 0;
            bits = 24;
            return false;
        }
        for (int k = 0; k < n && cuenta < Maximo; k++)
            if (primera || std::find(colores, colores + cuenta, tabla[k]) == colores + cuenta)
                colores[cuenta++] = tabla[k];
        if (primera) bits = 8;
        primera = false;
    }
    return cuenta > 0;
}

void TCjtoCharts::Carga_Mapa_Mundo()
{
    if (!ConfigGPS->Space_3D_Enabled) return;
    TStringNomFitx ruta(ConfigGPS->Globe_3D_Map.c_str());
    if (ruta.Es_Vacia()) {
        ruta = "world.jpg";
        ruta.Pon_Dir_Programa();
        ruta.Cambia_Dir_Relativo("symbols/internal");
    }
    mapa_mundo.reset();
    auto mundo = std::make_unique<TMapa>(nullptr);
    auto imagen = std::make_unique<TDibIGformat>();
    DString error;
    if (!imagen->Abre(ruta.c_str(), error)) return;
    mundo->imagen = std::move(imagen);
    mundo->imagen_dibujada = mundo->imagen.get();
    mundo->Actualiza_Tras_Bitmap();
    TRectCoord rect;
    rect.Set_Grados(-180, -90, 180, 90);
    TProyeccion latlon;
    latlon.Set_Tipo(Proyeccion_LatLon);
    if (!mundo->Calibra_Rectangulo(rect, mundo->ancho, mundo->alto, &latlon)) return;
    mundo->nombre_imagen = ruta;
    mapa_mundo = std::move(mundo);
}
