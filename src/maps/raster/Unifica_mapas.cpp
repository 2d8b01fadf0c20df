// The map merge. The preparation (rectangle, resolution, questions, file names) runs
// on the user-interface thread; the rendering runs as a slow task on its own copy of
// the view's drawing context, strip by strip and column by column, into the stripe
// writer the output file's extension chooses.
#include "maps/raster/Unifica_mapas.h"

#include "app/settings/Config.h"
#include "app/view/Etapa_pintado.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "base/Procesos_lentos.h"
#include "data/Cjto_balizas.h"
#include "data/Vec_balizas.h"
#include "drawing/Dib_ig.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Visor_grandes_bitmaps.h"
#include "maps/raster/Cjto_charts.h"
#include "maps/raster/Mapa.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Strips hold about this many bytes at 24 bits per pixel.
constexpr double Bytes_Tira = 18000000;
// The file dialog's kind of raster images to write.
constexpr int Tipo_Dialogo_Imagenes_Escritura = 31;

// Splits at every comma and keeps empty fields, so positions hold: "a,,b" gives three fields and
// an empty text gives one. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Campos(std::string_view t)
{
    std::vector<std::string_view> c;
    for (size_t inicio = 0;;) {
        const size_t coma = t.find(',', inicio);
        c.push_back(t.substr(inicio, coma == std::string_view::npos ? std::string_view::npos : coma - inicio));
        if (coma == std::string_view::npos) return c;
        inicio = coma + 1;
    }
}

// Leaves v untouched when no number is found, so callers keep their defaults. Text after the
// number is ignored: "12abc" gives 12. The copy supplies the terminating null that strtod needs
// and a view lacks.
bool Numero(std::string_view t, double& v)
{
    const std::string s(t);
    char* fin = nullptr;
    const double x = std::strtod(s.c_str(), &fin);
    if (s.empty() || fin == s.c_str()) return false;
    v = x;
    return true;
}

// Reads hexadecimal colours parted by white space until something else appears or 256 are held.
// Only the low 24 bits count: 1FF00FF becomes FF00FF.
std::vector<uint32_t> Paleta(std::string_view t)
{
    std::vector<uint32_t> p;
    const std::string s(t);
    const char* c = s.c_str();
    while (p.size() < 256) {
        char* fin = nullptr;
        const unsigned long v = std::strtoul(c, &fin, 16);
        if (fin == c) break;
        p.push_back(uint32_t(v & 0xFFFFFF));
        c = fin;
    }
    return p;
}

// What Unifica_Mapas hands to the slow task through a void pointer. The view, charts and map are
// borrowed and must last until the task returns.
struct TTareaUnifica {
    TVisor_ZarvoGPS* visor;
    TCjtoCharts* charts;
    TMapa* mapa;
    TParamsUnifica params;
    TVistaIDZadu vista;
    TProyeccion proyeccion;
    // An answer from the task: false once the writer reports that it keeps the calibration inside
    // the image, so that no separate file is asked for.
    bool calibracion_aparte = true;
};

// The copy of the view that paints one cell of a level: the level's first
// calibration point at pixel (-x0, -y0) of a w x h surface.
void Situa(IDC_ZarvoGPS& dc, const TPuntoCoord& origen, double zoom, int x0, int y0, int w, int h)
{
    dc.rect_viewport = TRect(0, 0, w, h);
    dc.zoom = zoom;
    dc.Set_Escala(zoom);
    dc.Calcula_Matrices();
    vector2D p;
    if (!dc.Coord_a_Pixel(origen, p)) return;
    // Moves the origin from where it fell to its place outside the cell: found at (30, 40) for a
    // cell starting at (100, 0), it must go to (-100, 0), a shift of -130 and -40. The matrices
    // are computed before, to find the point, and again after, to apply the shift.
    dc.pan.x -= p.x + x0;
    dc.pan.y -= p.y + y0;
    dc.Calcula_Matrices();
}

// Runs one merge: Genera picks the colours, opens the writer, has Nivel paint and write each
// level, and closes the writer. An object serves a single Genera call, since depth, palette and
// progress weight are kept in members.
class TRender {
public:
    TRender(TTareaUnifica& t, TMonitorProc* monitor) : t_(t), monitor_(monitor) {}

    bool Genera(DString& error)
    {
        TMapa& mapa = *t_.mapa;
        int W = mapa.ancho, H = mapa.alto;
        if (!Prepara_Colores()) return false;
        DString calibracion;
        // Made before the file is opened, because the writer receives the text among its creation
        // parameters.
        if (!mapa.Texto_IMP(calibracion)) {
            error = "The calibration of the new map cannot be written";
            return false;
        }
        TParamsEscritura extra;
        extra.opcion_numero = t_.params.compresion;
        extra.opcion_texto = calibracion;
        int bits = bits_;
        if (!salida_.Crea_Escritura(mapa.Fichero_Imagen().c_str(), W, -std::abs(H), bits, int(paleta_.size()),
                                    paleta_.empty() ? nullptr : paleta_.data(), extra, error))
            return false;
        // The writer may change the depth it was asked for; from here on the strips are converted
        // to the one it returned.
        bits_ = bits;
        t_.calibracion_aparte = extra.salidas[0] == 0;
        // The writer's answers set the grid: strip heights are rounded to multiples of gh and
        // column widths to multiples of gw. A gh below 1 makes Plan_Tiras use a single strip.
        const int gh = extra.salidas[1], gw = std::max(1, extra.salidas[2]);
        const bool propio = TStringNomFitx(mapa.Fichero_Imagen().c_str()).Es_Extension("rmap");
        // Each set bit asks for one level, each half the size of the one before. A value of 5,
        // binary 101, gives three levels of which 0 and 2 are painted; level 1 is only closed with
        // Fin_Nivel. Files other than rmap get just the full-size level.
        const unsigned mascara = propio && t_.params.niveles > 0 ? unsigned(t_.params.niveles) : 1u;
        const int niveles = std::bit_width(mascara);
        peso_ = std::max(H, 1000);
        // One share is for painting the cells of a level and one for writing its strips: a height
        // of 4000 gives 8000 steps.
        if (monitor_) monitor_->Pon_Total(2 * peso_);
        TPuntoCoord origen;
        mapa.Pixel_a_Coord(vector2D(0, 0), origen);
        double zoom = t_.vista.zoom;
        bool ok = true;
        for (int k = 0; k < niveles && ok && !Cancelado(); k++) {
            if (mascara & (1u << k)) ok = Nivel(W, H, gw, gh, origen, zoom, error);
            if (ok && k + 1 < niveles) {
                TMonitorProcHijo hijo(monitor_, peso_);
                ok = salida_.Fin_Nivel(0, error, &hijo);
                // Size and zoom halve together so that each level covers the same ground; an odd
                // pixel is dropped, 10001 becoming 5000.
                W /= 2;
                H /= 2;
                zoom /= 2;
            }
        }
        DString cierre;
        // The writer is closed after a failure or cancellation too, and is told of it. Its own
        // message is used only when nothing failed earlier, so the first error is the one
        // reported.
        const bool cerrado = salida_.Cierra_Escritura(!ok || Cancelado(), cierre, monitor_);
        if (ok && !cerrado) error = cierre;
        return ok && cerrado;
    }

private:
    bool Cancelado() const { return monitor_ && monitor_->Cancelado(); }

    // The output depth and palette: greys when every chart is a grey image and no
    // data are drawn; the palette text's colours; else the charts' common palette.
    bool Prepara_Colores()
    {
        grises_ = !t_.params.datos && t_.charts->Todos_Escala_Grises();
        bits_ = grises_ ? 8 : 24;
        if (t_.params.paleta.size() >= 2) {
            paleta_ = t_.params.paleta;
            bits_ = 8;
            return true;
        }
        // One colour makes no palette: paleta_ stays empty, and A_Salida then turns the strips
        // into greys.
        if (t_.params.paleta.size() == 1) {
            bits_ = 8;
            return true;
        }
        int bits = 24, cuenta = 0;
        uint32_t colores[256];
        if (t_.charts->Calcula_Paleta_Comun(bits, cuenta, colores) && bits <= 8) {
            paleta_.assign(colores, colores + cuenta);
            bits_ = 8;
        } else {
            bits_ = 24;
        }
        return true;
    }

    // Paints the level from top to bottom. Each strip is assembled from its columns, brought to
    // the output depth and written before the next begins, so only one strip is held at a time.
    // The local drawing context takes the view saved in the task and leaves the one on screen
    // alone.
    bool Nivel(int W, int H, int gw, int gh, const TPuntoCoord& origen, double zoom, DString& error)
    {
        const TPlanTiras plan = Plan_Tiras(W, H, gw, gh);
        IDC_ZarvoGPS dc;
        dc.Asigna_Vista(t_.vista);
        dc.Set_Proyeccion(t_.proyeccion);
        dc.viewport_explicito = 1;
        dc.flechas_visibles = false;
        // At least one step each, as the division gives 0 when there are more cells than weight.
        const int peso_columna = std::max(1, peso_ / std::max(1, plan.tiras * plan.columnas));
        const int peso_tira = std::max(1, peso_ / std::max(1, plan.tiras));
        for (int i = 0; i < plan.tiras && !Cancelado(); i++) {
            const int y0 = i * plan.alto;
            // The last strip takes what is left: 1000 rows in strips of 300 end with one of 100.
            const int h = std::min(plan.alto, H - y0);
            if (h <= 0) break;
            if (monitor_) monitor_->Texto = Formatea_Seguro(IdiomaMapas.Texto(62), {i + 1});
            TDibIG tira;
            for (int j = 0; j < plan.columnas && !Cancelado(); j++) {
                const int x0 = j * plan.ancho;
                const int w = std::min(plan.ancho, W - x0);
                TDibIG columna;
                if (!Pinta_Celda(dc, origen, zoom, x0, y0, w, h, columna)) {
                    error = plan.tiras == 1 ? DString(IdiomaMapas.Texto(60)) : DString("Memory error merging maps ");
                    if (plan.tiras > 1) error << "dw=" << w << " dh=" << h;
                    return false;
                }
                if (plan.columnas == 1) {
                    tira.Copia_De(columna);
                } else {
                    // The strip is created only after its first cell is painted, because it takes
                    // its depth from that cell.
                    if (j == 0 && !tira.Crea(W, -h, columna.Retorna_Bits_Pixel(), 0, nullptr)) {
                        error = "Memory error merging maps ";
                        error << "dw=" << W << " dh=" << h;
                        return false;
                    }
                    tira.Copia_Escalado(TRect(x0, 0, x0 + w, h), TRect(0, 0, w, h), columna);
                }
                if (monitor_) monitor_->Avanza(peso_columna);
            }
            // A cancelled strip may lack columns, so it is not written. The return is still true;
            // Genera looks at the cancel flag itself.
            if (Cancelado()) break;
            if (!A_Salida(tira)) {
                error = "Memory error merging maps";
                return false;
            }
            if (monitor_) monitor_->Texto = Formatea_Seguro(IdiomaMapas.Texto(63), {i + 1});
            TMonitorProcHijo hijo(monitor_, peso_tira);
            if (!salida_.Escribe_Tira(tira, error, &hijo)) return false;
        }
        return true;
    }

    // The charts, and with the data flag the tracks and waypoints, painted into one
    // cell; top-down rows.
    bool Pinta_Celda(IDC_ZarvoGPS& dc, const TPuntoCoord& origen, double zoom, int x0, int y0, int w, int h,
                     TDibIG& celda)
    {
        TImagenIG imagen;
        // Painting is done in 24 bits whatever the output depth; the reduction comes later, on the
        // whole strip.
        if (!imagen.Crea(w, h, 24)) return false;
        imagen.rect = TRect(0, 0, w, h);
        Situa(dc, origen, zoom, x0, y0, w, h);
        dc.Push_Imagen(imagen);
        try {
            dc.Borra(Color_Fondo_Vista());
            t_.charts->Pinta(dc, true, false, nullptr, true, ConfigGPS->Pintar_mapas_halftone && bits_ >= 16, true, 2,
                             nullptr);
            if (t_.params.datos) {
                t_.visor->Pinta_Tracks(dc, true);
                for (int f = t_.visor->Balizas.Primero(); f < t_.visor->Balizas.Num(); f++)
                    if (t_.visor->Balizas.Existe(f)) t_.visor->Balizas.Balizas(f).Pinta_Balizas(dc, false);
            }
        } catch (...) {
            // A cell that fails to paint stays as far as it got.
        }
        // Reached after a painting exception as well: the context is used again for the next cell
        // and must not keep an image that ends with this call.
        dc.Pop_HDC();
        if (!celda.Crea_De_TBitmapIG(imagen.bitmap, true, false)) return false;
        if (grises_) {
            TDibIG gris;
            celda.Copia_Grises(gris);
            celda.Copia_De(gris);
        }
        return true;
    }

    // The stripe in the output's depth.
    bool A_Salida(TDibIG& tira)
    {
        // Eight-bit output has two routes: without a palette the strip becomes grey, with one its
        // colours are reduced to that palette.
        if (bits_ <= 8 && tira.Retorna_Bits_Pixel() > 8) {
            if (paleta_.empty()) {
                TDibIG gris;
                tira.Copia_Grises(gris);
                return tira.Copia_De(gris);
            }
            return tira.Reduce_Colores(bits_, int(paleta_.size()), paleta_.data(), nullptr);
        }
        if (tira.Retorna_Bits_Pixel() != bits_) tira.Cambia_Bits(bits_, -1);
        return true;
    }

    TTareaUnifica& t_;
    TMonitorProc* monitor_;
    TDibIGformat salida_;
    // Empty for true colour and for greys, so A_Salida can tell a grey output from a palette one.
    std::vector<uint32_t> paleta_;
    int bits_ = 24;
    bool grises_ = false;
    int peso_ = 1000;
};

// Gives the renderer the plain function form that the slow task runner calls; datos must point to
// a TTareaUnifica.
bool Genera_Imagen_Mapa(void* datos, DString& error, TMonitorProc* monitor)
{
    return TRender(*static_cast<TTareaUnifica*>(datos), monitor).Genera(error);
}

const char* Titulo() { return IdiomaGPS.Texto(1); }

// A rectangle of view pixels, y down: (x0, y0) the top-left corner.
struct TCajaPixels {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double Ancho() const { return x1 - x0; }
    double Alto() const { return y1 - y0; }
    // Grows to the smallest box holding both: (0, 0, 10, 10) with (5, -5, 20, 8) gives (0, -5, 20,
    // 10). An unset box would pull in the point (0, 0), so Rect_Pixels copies the first one
    // instead.
    void Une(const TCajaPixels& o)
    {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
};

bool Caja_Vista(IDC_ZarvoGPS& dc, const TRectCoord& rect, TCajaPixels& c)
{
    TRectDouble r;
    if (!rect.Es_Valido() || !dc.Coords_a_RectDouble(rect, r)) return false;
    // Pixel rows grow downwards: the rectangle's "bottom" is its smaller row.
    c = {r.left, r.bottom, r.right, r.top};
    return true;
}

// The pixel rectangle of the merge in the view: the coordinate rectangle's, else
// the union of the shown charts'; false when empty.
bool Rect_Pixels(TVisor_ZarvoGPS& v, TCjtoCharts& charts, const TRectCoord* rect, TCajaPixels& r)
{
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    dc.Calcula_Matrices();
    bool hay = false;
    if (rect) {
        hay = Caja_Vista(dc, *rect, r);
    } else {
        VectorP<TMapa> lista(5, 5, false);
        charts.Lista_Pintado(lista);
        for (int i = 0; i < lista.Num(); i++) {
            TRectCoord extension;
            TCajaPixels e;
            // A chart without an extension, or one the view cannot project, is left out and does
            // not stop the merge.
            if (!lista[i].Calcula_Extension(extension) || !Caja_Vista(dc, extension, e)) continue;
            if (hay)
                r.Une(e);
            else
                r = e;
            hay = true;
        }
    }
    return hay && r.Ancho() >= 1 && r.Alto() >= 1;
}

// Tells whether asking about drawing the data makes sense: there is a track, or the active
// waypoint set is not empty.
bool Hay_Datos(TVisor_ZarvoGPS& v)
{
    if (v.Vuelos.Vuelos.Num() > 0) return true;
    const TBalizas* activas = v.Balizas_Activas();
    return activas && activas->Num_Balizas() > 0;
}

} // namespace

// Fields by position: map file, image file, resolution, compression, data flag, four corners,
// level mask and palette. A missing or unreadable number leaves the default, so the text may stop
// after any field.
TParamsUnifica Lee_Params_Unifica(const char* texto)
{
    TParamsUnifica p;
    if (!texto || !*texto) return p;
    const std::vector<std::string_view> c = Campos(texto);
    auto campo = [&](size_t i) { return i < c.size() ? c[i] : std::string_view(); };
    p.fichero_mapa = std::string(campo(0)).c_str();
    p.fichero_imagen = std::string(campo(1)).c_str();
    Numero(campo(2), p.resolucion);
    Numero(campo(3), p.compresion);
    double v = 0;
    if (Numero(campo(4), v)) {
        // Records that the flag was given at all: a 0 then means no data without a question, while
        // an empty field lets Unifica_Mapas ask.
        p.hay_datos = true;
        p.datos = v != 0;
    }
    double e[4];
    bool todas = true;
    for (int k = 0; k < 4; k++) todas = Numero(campo(5 + size_t(k)), e[k]) && todas;
    // The corners count only when all four are numbers and the first is above -200, so a caller
    // can write -200 there to say there are none.
    if (todas && e[0] > -200) {
        p.hay_esquinas = true;
        std::copy(e, e + 4, p.esquinas);
    }
    if (Numero(campo(9), v)) p.niveles = int(v);
    p.paleta = Paleta(campo(10));
    return p;
}

// Cuts a level into cells that fit in memory and in the writer's blocks. For 10000 x 6000 pixels
// the size asks for 11 strips of 546 rows; with gh = 256 the height drops to 512 and the count is
// worked out again as 12.
TPlanTiras Plan_Tiras(int W, int H, int gw, int gh, int ancho_maximo)
{
    TPlanTiras p;
    // Computed in double, since the byte count of a large map does not fit in an int.
    p.tiras = int(double(W) * H * 3 / Bytes_Tira + 1);
    p.alto = H;
    p.ancho = W;
    if (p.tiras > 1) {
        // The writer cannot take the image in parts, so it stays in one strip whatever its size.
        if (gh < 1) {
            p.tiras = 1;
        } else {
            p.alto = H / p.tiras + 1;
            if (gh > 1) p.alto = std::max(p.alto / gh, 1) * gh;
            // Whole strips: an exact multiple leaves no empty last strip.
            p.tiras = (H + p.alto - 1) / p.alto;
        }
    }
    p.ancho = std::min(W, ancho_maximo);
    if (p.ancho < W) {
        const int g = std::max(gw, 1);
        // Rounds down to whole blocks but never below one: a limit of 4000 with gw = 256 gives
        // 3840, and a width of 10000 then needs 3 columns.
        p.ancho = std::max(p.ancho / g, 1) * g;
        p.columnas = (W + p.ancho - 1) / p.ancho;
    }
    return p;
}

// Settles rectangle, resolution, data and file names, asking for what the parameter text leaves
// open, then runs the render and opens the result. Any refusal or failure on the way returns
// early.
void Unifica_Mapas(TVisor_ZarvoGPS& v, const char* parametro, const TRectCoord* rect)
{
    auto* charts = dynamic_cast<TCjtoCharts*>(v.Cjto_Charts.get());
    if (!charts || !v.IDC_Vista) return;
    TParamsUnifica p = Lee_Params_Unifica(parametro);
    TRectCoord esquinas;
    if (p.hay_esquinas) {
        esquinas.Set_Grados(p.esquinas[0], p.esquinas[1], p.esquinas[2], p.esquinas[3]);
        // Corners in the text take the place of the rectangle passed by the caller.
        rect = &esquinas;
    }
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    TCajaPixels R;
    if (!Rect_Pixels(v, *charts, rect, R)) return;

    // Resolution in pixels per ground metre at the rectangle's middle row: the one
    // given, the most detailed chart's, or the view's after asking.
    auto suelo = [&] { return dc.Pixels_Metro_Fila(int((R.y0 + R.y1) / 2)); };
    if (p.resolucion >= -0.9) {
        // A resolution in metres per pixel is inverted: 2 gives 0.5 pixels per metre. Values from
        // -0.9 up to almost zero choose the most detailed chart, and lower ones lead to the
        // question below.
        const double pedida = p.resolucion >= 1e-8 ? 1 / p.resolucion : charts->Retorna_Max_Pixels_Metro();
        TPuntoCoord centro;
        double escala = 0;
        const double actual = suelo();
        // Scales the view by the ratio of wanted to present resolution: 0.5 wanted against 0.25
        // now doubles it.
        if (actual > 0 && dc.Retorna_Centro(centro, escala)) dc.Centra_Coord_Escala(centro, escala * pedida / actual);
        // The rescaling moved everything in the view, so the earlier pixel rectangle no longer
        // holds.
        if (!Rect_Pixels(v, *charts, rect, R)) return;
    } else {
        const double escala = suelo();
        DString nombre;
        if (TMapa* ultimo = charts->Retorna_Ultimo_Chart()) ultimo->Retorna_Nombre(nombre);
        const TProyeccion* proyeccion = dc.Retorna_Proyeccion();
        const DString pregunta =
            Formatea_Seguro(IdiomaMapas.Texto(57), {int(R.Ancho() + 0.1), int(R.Alto() + 0.1),
                                                    escala > 1e-8 ? 1 / escala : escala, int(escala * 100), nombre,
                                                    proyeccion ? proyeccion->Nombre() : DString()});
        if (v.Mensaje(pregunta.c_str(), Titulo(), Estilo_Si_No | Estilo_Pregunta, 0) != Respuesta_Si) return;
    }
    if (!p.hay_datos && Hay_Datos(v)) {
        const int r = v.Mensaje(IdiomaMapas.Texto(148), Titulo(), Estilo_Si_No_Cancelar | Estilo_Pregunta, 0);
        if (r == Respuesta_Cancelar) return;
        p.datos = r == Respuesta_Si;
    }
    if (p.fichero_imagen.Es_Vacia() &&
        !Pregunta_Nombre_Archivo(Tipo_Dialogo_Imagenes_Escritura, p.fichero_imagen, Guardar_Aviso,
                                 IdiomaMapas.Texto(58)))
        return;
    // Noted before the name is filled in below, because it decides at the end where the
    // calibration is saved.
    const bool con_fichero_mapa = !p.fichero_mapa.Es_Vacia();
    if (!con_fichero_mapa) p.fichero_mapa = p.fichero_imagen;
    std::error_code e;
    const std::filesystem::path calibracion(p.fichero_mapa.c_str());
    // An old file is removed before any rendering, so one that cannot be replaced stops the merge
    // early. Without a map file this is the image itself.
    if (std::filesystem::exists(calibracion, e) && !std::filesystem::remove(calibracion, e)) {
        v.Mensaje(Formatea_Seguro("Error, the %s file is read only", {p.fichero_mapa}).c_str(), Titulo(),
                  Estilo_Error, 0);
        return;
    }

    // The new map: three corners of the rectangle, in the view's projection.
    const int W = int(R.Ancho() + 0.1), H = int(R.Alto() + 0.1);
    TPuntoCoord c[3];
    if (!dc.Pixel_a_Coord(vector2D(R.x0, R.y0), c[0]) || !dc.Pixel_a_Coord(vector2D(R.x1, R.y1), c[1]) ||
        !dc.Pixel_a_Coord(vector2D(R.x1, R.y0), c[2]))
        return;
    // Same order as the coordinates above: top left, bottom right, top right. Each pixel must keep
    // the index of its coordinate.
    const TPointIG pixels[3] = {TPointIG(0, 0), TPointIG(W, H), TPointIG(W, 0)};
    TMapa mapa(nullptr);
    TProyeccion proyeccion;
    if (const TProyeccion* pv = dc.Retorna_Proyeccion()) proyeccion.Copia(pv);
    DString error;
    if (!mapa.Calibra_Tres_Puntos(c, pixels, proyeccion, &error)) {
        v.Mensaje(error.c_str(), Titulo(), Estilo_Error, 0);
        return;
    }
    mapa.ancho = W;
    mapa.alto = H;
    mapa.nombre_imagen = p.fichero_imagen;
    mapa.fichero = p.fichero_mapa;

    TTareaUnifica tarea{&v, charts, &mapa, p, {}, {}};
    tarea.proyeccion.Copia(&proyeccion);
    // Taken after the rescaling, so the task paints at the resolution chosen above.
    dc.Retorna_Vista(tarea.vista);
    // The view must not repaint while the task draws the same charts; painting is allowed again as
    // soon as the task returns, whatever its result.
    v.Pintura_Suspendida = true;
    const DString espera = DString(IdiomaMapas.Texto(66)) + " " + TStringNomFitx(p.fichero_imagen).Nombre();
    const bool ok = Ejecuta_Proceso_Lento(Genera_Imagen_Mapa, &tarea, error, espera.c_str(), Titulo(), true, true,
                                          false);
    v.Pintura_Suspendida = false;
    if (!ok) {
        // A failure that left no text ends without a message.
        if (!error.Es_Vacia()) v.Mensaje(error.c_str(), Titulo(), Estilo_Error, 0);
        return;
    }

    // The calibration: inside the image, in the file given, or an IMP file asked for.
    if (con_fichero_mapa) {
        if (!mapa.Guarda_IMP(mapa.fichero, error)) return;
    } else if (tarea.calibracion_aparte) {
        // The save dialog starts from the image's name with the IMP extension; if saving does not
        // succeed, the new map is not opened.
        TStringNomFitx imp(p.fichero_imagen);
        imp.Cambia_Extension("IMP");
        mapa.fichero = imp;
        if (!Guarda_Elemento_Como(mapa)) return;
    }
    // With the calibration inside the image, this is still the image's own name, and that file is
    // indexed and opened.
    const DString abierto = mapa.fichero;
    v.Cierra_Charts();
    v.Anyadir_Indice_Mapas(abierto.c_str());
    TStringNomFitx nombre(abierto);
    v.Abre_Mapa(nombre, 1, true, nullptr);
    v.Repinta(&Modo_Repintado_Total);
}
