#include "maps/raster/Visor_gdal.h"

#include "base/Monitor_proc.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void TVisorGDAL::Cierra()
{
    raster_.reset();
}

bool TVisorGDAL::Abre(const char* nombre, DString& error, uint8_t)
{
    std::string e;
    raster_ = gdal::Raster_Ventanas::Abre(nombre, e, tipo_);
    if (!raster_) {
        error = e.c_str();
        return false;
    }
    ancho = raster_->Info().ancho;
    // Rows are delivered top row first.
    alto = -raster_->Info().alto;
    colores_paleta = int32_t(raster_->Tabla().size());
    return true;
}

int32_t TVisorGDAL::Bits_Pixel()
{
    return raster_ ? 8 * raster_->Bytes_Pixel() : 0;
}

TTablaColores TVisorGDAL::Retorna_Paleta(int& cuenta)
{
    cuenta = 0;
    if (!raster_ || raster_->Tabla().empty()) return nullptr;
    const auto& t = raster_->Tabla();
    cuenta = int(t.size());
    TTablaColores tabla(new uint32_t[t.size()]);
    std::copy(t.begin(), t.end(), tabla.get());
    return tabla;
}

bool TVisorGDAL::Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params)
{
    if (!raster_ || !params.destino || destino.Width() < 1 || destino.Height() < 1) return false;
    if (params.monitor && params.monitor->Cancelado()) {
        params.error = "Canceled!";
        return false;
    }
    TDibIG& d = *params.destino;
    if (d.Vacio()) {
        const auto& t = raster_->Tabla();
        if (!d.Crea(destino.right, -destino.bottom, Bits_Pixel(), int(t.size()),
                    t.empty() ? nullptr : t.data())) {
            params.error = "Not enough memory for the zone";
            return false;
        }
    }
    // The source rectangle includes its right and bottom edges.
    const int64_t H = raster_->Info().alto;
    const double x0 = origen.left, y0 = origen.top, x1 = double(origen.right) + 1,
                 y1 = double(origen.bottom) + 1;
    const double sx = (x1 - x0) / destino.Width(), sy = (y1 - y0) / destino.Height();
    const int64_t cx0 = std::max<int64_t>(origen.left, 0), cy0 = std::max<int64_t>(origen.top, 0);
    const int64_t cx1 = std::min<int64_t>(int64_t(x1), ancho), cy1 = std::min<int64_t>(int64_t(y1), H);
    if (cx1 <= cx0 || cy1 <= cy0 || sx <= 0 || sy <= 0) return true;
    const int32_t dx0 = destino.left + int32_t(std::lround((cx0 - x0) / sx));
    const int32_t dy0 = destino.top + int32_t(std::lround((cy0 - y0) / sy));
    const int32_t dx1 = std::min(destino.left + int32_t(std::lround((cx1 - x0) / sx)), d.Retorna_Ancho());
    // The destination row where the source row hasta falls.
    const auto fila_destino = [&](int64_t hasta) {
        return std::min(destino.top + int32_t(std::lround((hasta - y0) / sy)), d.Alto_Absoluto());
    };
    if (dx1 <= dx0 || fila_destino(cy1) <= dy0 || dx0 < 0 || dy0 < 0) return true;
    const int n = raster_->Bytes_Pixel();
    if (d.Retorna_Bits_Pixel() != 8 * n) {
        params.error = "The zone's bitmap has another depth";
        return false;
    }
    // Rows run top-down in memory for a negative height, else bottom-up.
    const bool arriba_abajo = d.Retorna_Alto() < 0;
    const int64_t paso = arriba_abajo ? d.Bytes_Fila() : -int64_t(d.Bytes_Fila());
    const int32_t primera = arriba_abajo ? dy0 : d.Alto_Absoluto() - 1 - dy0;
    uint8_t* p = d.Bits() + int64_t(primera) * d.Bytes_Fila() + int64_t(dx0) * n;
    // The source rows cy0 to hasta (excluded) into the destination rows they cover.
    const auto lee = [&](int64_t hasta, std::string& e) {
        const int32_t dy1 = fila_destino(hasta);
        return dy1 > dy0 && raster_->Lee_Ventana(int(cx0), int(cy0), int(cx1 - cx0), int(hasta - cy0), p,
                                                 dx1 - dx0, dy1 - dy0, paso, e);
    };
    std::string e;
    if (lee(cy1, e)) {
        params.resultado = 1;
        return true;
    }
    // A file whose data end before the rows its header gives (a cut file, a damaged
    // header) still gives the rows before: the first unreadable row is looked for,
    // and the zone is read down to it.
    const auto legible = [&](int64_t y) {
        uint8_t pixel[4];
        std::string ignorado;
        return raster_->Lee_Ventana(int(cx0), int(y), 1, 1, pixel, 1, 1, n, ignorado);
    };
    int64_t bien = cy0, mal = cy1;
    if (!legible(bien)) mal = bien;
    while (mal - bien > 1) {
        const int64_t medio = bien + (mal - bien) / 2;
        (legible(medio) ? bien : mal) = medio;
    }
    // A reduced read may look a row or two past its window: it steps back from there.
    std::string otro;
    for (int64_t atras = 0; mal - atras > cy0; atras = 2 * atras + 1)
        if (lee(mal - atras, otro)) {
            params.resultado = 1;
            return true;
        }
    params.error = e.c_str();
    return false;
}
