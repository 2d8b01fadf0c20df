/*
 * Drives the track graphs: turns the flights of the open document into chart series, answers the
 * pointer and the tool buttons, and draws the overlays. Activate takes the document and the
 * fields, Inicia_Vols resets the state, and Repintate rebuilds the series through Init_Series;
 * once the chart has painted itself it calls Despues_De_Pintar. The chart owns the series and
 * Init_Series destroys all but Series1, so the pointers kept in Series_Vols and Serie_Suelo last
 * until the next rebuild. Pixel conversions rest on the last layout, which is why the pointer
 * handlers call Chart.Calcula first.
 */
#include "graphs/Graficas_2005.h"

#include "app/settings/Config.h"
#include "app/view/Tabla_proximidad_wpts_tracks.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Warnings.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Contenedor.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Color_variable.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "graphs/Ejes_graficas.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Colours are in VCL order, blue in the high byte and red in the low one: 0x0000FF is red and
// 0x800000 a dark blue.
constexpr uint32_t Color_Suelo = 16512, Color_Seleccion = 0x800000, Rojo = 0x0000FF, Verde = 0x008000;
constexpr int Pluma_Solida = 0;
constexpr int Texto_Titulo_Tiempo = 79, Texto_Titulo_Distancia = 80, Texto_Suelo = 262, Texto_Seleccion = 263,
              Texto_Un_Campo_Por_Vuelo = 274;

// A missing line gives an empty text, because a std::string must not be built from a null pointer.
std::string Texto_Idioma(int linea)
{
    const char* t = IdiomaVuelos.Texto(linea);
    return t ? t : "";
}

// The field's long name and unit, "Name [unit]".
std::string Titulo_Campo(int campo)
{
    DString nombre, unidad;
    Retorna_Nombre_Campo(campo, nombre);
    Retorna_Nombre_Unidad_Campo(campo, unidad);
    return nombre.Std() + " [" + unidad.Std() + "]";
}

// Cuts v towards zero to steps of 1/escala: 12.345678 with 100000 becomes 12.34567.
// Rellena_Seleccion cuts both its bounds and the points this way, so differences below the step
// seldom shift an index.
double Trunca(double v, double escala)
{
    return double((long long)(v * escala)) / escala;
}

} // namespace

// Series1 is created once and survives rebuilds; the chart holds its series by unique_ptr, so the
// address stays good when the list grows. The paint callback captures this, so the object must not
// move while the chart can paint.
TGraficas_2005::TGraficas_2005()
{
    Series1 = &Chart.Anyade_Serie("Series1", TTipoSerie::Linea);
    Chart.Despues_De_Pintar = [this](IDC& dc) { Despues_De_Pintar(dc); };
}

TGraficas_2005::~TGraficas_2005() = default;

// The position in this list is the flight index used for Vol_Activo and Series_Vols. Without a
// document the list is empty; the pointers refer to flights that live in the document.
std::vector<TVolGPS*> TGraficas_2005::Vuelos() const
{
    std::vector<TVolGPS*> v;
    if (!Visor) return v;
    for (int i = 0; i < Visor->Vuelos.Vuelos.Num(); i++) v.push_back(&Visor->Vuelos.Vuelo(i));
    return v;
}

// Reports a caught exception together with Paso_Traza, which the methods set as they go, so the
// number hints at the last step reached.
void TGraficas_2005::Aviso(int codigo, const char* donde)
{
    const std::string t = std::string("ZarvoGPS Undefined Exception (...) in ") + donde +
                          "  trace: " + std::to_string(Paso_Traza);
    CallbackWarnings().Aviso(codigo, t.c_str(), 1);
}

// Falls back to Series1 when the index has no flight or the flight no series, so callers need no
// null test. With several fields it gives the first field's series, whatever Campo_Activo is.
TSerieChart* TGraficas_2005::Serie_Activa() const
{
    if (Vol_Activo < 0 || Vol_Activo >= int(Series_Vols.size())) return Series1;
    const TVol_Serie& v = *Series_Vols[size_t(Vol_Activo)];
    return v.Series_Y.empty() ? Series1 : v.Series_Y[0];
}

// A value that cannot be read becomes 0, so callers cannot tell it from a real 0.
double TGraficas_2005::Valor_Campo(TVolGPS& vol, int campo, int indice) const
{
    TValCampo v;
    if (!vol.Retorna_Val_Campo_Punto(campo, indice, v, false, false)) return 0;
    return v.Valor();
}

// Gives days since 30 December 1899 with the time of day as the fraction, in whole seconds: 1
// January 1970 at 06:00 is 25569.25. With Solo_Hora the day is left out, so flights of different
// dates share one axis and 06:00 is 0.25. A time without a full date gives 0.
double TGraficas_2005::Valor_Tiempo_X(const TTemps& t) const
{
    if (t.Dia == 0 || t.Mes == 0 || t.Anyo == 0) return 0;
    const double dia = (t.Hora * 3600 + t.Minuto * 60 + int(t.Segundos)) / 86400.0;
    if (Solo_Hora) return dia;
    TTemps fecha = t;
    fecha.Hora = fecha.Minuto = 0;
    fecha.Segundos = 0;
    // Adding 0.5 before the floor rounds to the nearest whole day, so a tiny error in the division
    // cannot lose a day.
    return std::floor(fecha.A_Segundos_1970() / 86400 + 0.5) + 25569 + dia;
}

double TGraficas_2005::X_Punto(TVolGPS& vol, int indice) const
{
    if (Campo_X == Campo_Tiempo) return Valor_Tiempo_X(vol.Hora_Local_Punto(indice));
    return Valor_Campo(vol, Campo_X, indice);
}

// The way back from an axis position to UTC seconds since 1970. Without a flight or without points
// it gives 0.
double TGraficas_2005::Segundos_UTC(double x) const
{
    if (!Vol || Vol->Num() == 0) return 0;
    // The active flight's offset from UTC and, with times of day only, its date.
    const TTempsLocal local = Vol->Hora_Local_Punto(0);
    // Local minus UTC at the first point, used for the whole flight: at UTC+2 this is 7200, so
    // noon on the axis becomes 10:00 UTC.
    const double desfase = local.A_Segundos_1970() - Vol->Hora_Punto(0).A_Segundos_1970();
    double dias = x;
    if (Solo_Hora) {
        TTemps fecha = local;
        fecha.Hora = fecha.Minuto = 0;
        fecha.Segundos = 0;
        dias += std::floor(fecha.A_Segundos_1970() / 86400 + 0.5) + 25569;
    }
    return std::floor((dias - 25569) * 86400 + 0.5) - desfase;
}

// Compares addresses, so a copy of a flight is not found and gives -1, as null does.
int TGraficas_2005::Indice_Vol(const TVolGPS* vol) const
{
    const std::vector<TVolGPS*> v = Vuelos();
    const auto i = std::find(v.begin(), v.end(), vol);
    return i == v.end() ? -1 : int(i - v.begin());
}

// Stores the host's callback and document, picks the fields, then builds and paints. False means
// that no flight was open or that an exception was reported. The steps depend on each other:
// Vuelos reads Visor, Inicia_Vols reads Campos, and the margins need the points that Repintate
// fills in.
bool TGraficas_2005::Activate(TVolGPS* vol, TVisor_ZarvoGPS* visor, TInterfazVisor interfaz,
                              const std::vector<int>* campos)
{
    try {
        Interfaz_Visor = std::move(interfaz);
        Visor = visor;
        if (Vuelos().empty()) return false;
        Campos.clear();
        if (campos) {
            Campos = *campos;
        } else {
            TCampos c;
            c.Lee_Texto(ConfigGPS->Graficas.Valor().c_str());
            for (int i = 0; i < c.Num(); i++) Campos.push_back(c.Elem(i).id);
        }
        // Other methods index Campos with Campo_Activo, so the list must hold at least one field.
        if (Campos.empty()) Campos.push_back(Campo_Altitud);
        Paso_Traza = 1;
        Pon_Cursor_Chart(0);
        // A flight that is not in the document gives -1 and is replaced by the first one. Un_Vol
        // still follows the argument, and under it Rellena_Puntos_Campo fills the active flight's
        // series alone.
        const int inicio = vol ? std::max(0, Indice_Vol(vol)) : 0;
        Un_Vol = vol != nullptr;
        Num_Vols = int(Vuelos().size());
        Rellenando_Seleccion = false;
        Inicia_Vols(inicio);
        Repintate();
        Margenes_Primer_Zoom();
        Paso_Traza = 2;
        return true;
    } catch (const std::exception&) {
        Aviso(19002, "TFrame_Graficas::Activate");
        return false;
    }
}

// Resets axis, active field, tools, zoom and edit range for the flight at that index. It stops
// before building series when the index is past the end or the flight carries Flag_Nuevo; Vol then
// keeps its former value.
void TGraficas_2005::Inicia_Vols(int indice)
{
    Vol_Activo = indice;
    Campo_X = ConfigGPS->ParamX_Graficas.Valor() == 0 ? Campo_Tiempo : Campo_Distancia;
    Campo_Activo = 0;
    // The altitude becomes the active field wherever it stands in the list; without it the first
    // field stays active.
    for (size_t i = 0; i < Campos.size(); i++)
        if (Campos[i] == Campo_Altitud) {
            Campo_Activo = int(i);
            break;
        }
    // Needs the Campo_X set above, as the distance and time buttons are taken from it.
    Inicia_Botones_Herramientas();
    Chart.Vista_3D = false;
    Modo_Desplaza_Horizontal = Modo_Desplaza_Vertical = false;
    Primer_Zoom = true;
    Indice_Inicio_Edicion = Indice_Fin_Edicion = -1;
    const std::vector<TVolGPS*> v = Vuelos();
    if (indice >= int(v.size()) || v[size_t(indice)]->Tiene_Flag(Flag_Nuevo)) return;
    Vol = v[size_t(indice)];
    if (Vol->Num() > 0) Init_Series();
    Series_Construidas = true;
}

void TGraficas_2005::Reinicia()
{
    Series_Vols.clear();
    Inicia_Vols(0);
    Repintate();
}

// A full rebuild, not just a paint: bands and points are emptied, Init_Series reads the flights
// again and the stored selection is laid over the new series. When Init_Series returns false, no
// paint is asked for.
void TGraficas_2005::Repintate()
{
    try {
        Chart.Ejes.clear();
        Chart.Izquierdo.Inicio = 0;
        Chart.Izquierdo.Fin = 100;
        Chart.Izquierdo.Color = 0;
        Chart.Vacia_Puntos();
        if (!Init_Series()) return;
        // The arguments 0, 0 mean no pixels: the shaded area is made again from the times kept in
        // the document, since the rebuild has removed its series.
        if (Visor && !Visor->Seleccion_Track.Es_Vacia() && !Rellenando_Seleccion) Rellena_Seleccion(0, 0);
        Paso_Traza = 30;
        Repinta_Chart();
    } catch (const std::exception&) {
        Aviso(19003, "TFrame_Graficas Repintate");
    }
}

void TGraficas_2005::Pon_Tiempo_Actual(const TTempsUTC& t)
{
    Tiempo_Actual = t;
    Hay_Tiempo_Actual = true;
    Repinta_Chart();
}

void TGraficas_2005::Quita_Marca_Tiempo()
{
    Hay_Tiempo_Actual = false;
    Repinta_Chart();
}

void TGraficas_2005::Repinta_Mapa()
{
    if (Interfaz_Visor) Interfaz_Visor(5598, nullptr);
}

// Finds the flight by file and number of points rather than by address. What lasts is Vol_Activo:
// Repintate rebuilds the series and sets Vol from that index, so a flight that matches no record
// leaves the former one active. Null just rebuilds.
void TGraficas_2005::Selecciona_Vol(TVolGPS* vol)
{
    if (vol) {
        Vol = vol;
        for (size_t i = 0; i < Series_Vols.size(); i++) {
            TVol_Serie& s = *Series_Vols[i];
            if (s.Series_Y.empty()) continue;
            const bool mismo = s.Vol && s.Vol->fichero == vol->fichero && s.Vol->Num() == vol->Num();
            s.Series_Y[0]->Pluma_Visible = mismo;
            if (mismo) Vol_Activo = int(i);
        }
    }
    Repintate();
    Refresca_Eje_X();
}

// --- Series build ---

void TGraficas_2005::Construye_Bandas(int num_campos)
{
    // One band per field with a single flight; one band for several flights.
    const int bandas = Varios_Vols ? 1 : num_campos;
    // Below two bands no custom axis is made and the series stay on the left axis.
    if (bandas < 2) return;
    for (int c = 0; c < bandas; c++) Anyade_Banda(c, 100 / bandas, Campos[size_t(c)]);
}

// The band's index is the axis number that series store in Eje, so bands must be added in order
// from 0. tam is a whole percentage: three bands get 33 each and end at 99. Colours repeat after
// the sixth band.
void TGraficas_2005::Anyade_Banda(int indice, int tam, int campo)
{
    static const std::vector<uint32_t> colores = Llena_Colores();
    TEjeVertical e;
    e.Inicio = indice * tam;
    e.Fin = (indice + 1) * tam;
    e.Tam_Etiquetas = 25;
    e.Color = colores[size_t(indice) % colores.size()];
    e.Titulo = Titulo_Campo(campo);
    Chart.Ejes.push_back(e);
}

// Rebuilds series, bands, points, legend and marks for the current flights and settings. paso
// follows the progress and goes into the trace when an exception is caught. The order matters: the
// flight list fixes Vol, old series go before new ones are added, the bands exist before series
// are assigned to them, and the axis labels come last because they need the finished range.
bool TGraficas_2005::Init_Series()
{
    int paso = 0;
    try {
        Hay_Suelo = Hay_Color_Punto = false;
        const std::vector<TVolGPS*> vuelos = Vuelos();
        Solo_Hora = ConfigGPS->IgnorarDia.Valor() == 0;
        Chart.Leyenda = ConfigGPS->Leyenda.Valor();
        Pon_Colores_Grafica();
        Carga_Imagen_Fondo();
        paso = 1;
        if (!Series_Vols.empty())
            Campo_X = ConfigGPS->ParamX_Graficas.Valor() != 0 ? Campo_Distancia : Campo_Tiempo;
        Chart.Inferior.Tiempo = Campo_X == Campo_Tiempo;
        Chart.Inferior.Formato = Chart.Inferior.Tiempo ? "hh:mm" : "#,##0.###";
        paso = 2;
        Primer_Punto = true;
        // Flights may have been closed since the last build; an index past the end returns to the
        // first one.
        if (Vol_Activo >= int(vuelos.size())) Vol_Activo = 0;
        Vol = vuelos.empty() ? nullptr : vuelos[size_t(Vol_Activo)];
        if (!Vol) return false;
        paso = 3;
        Con_Suelo = !Campos.empty() && Campo_Activo < int(Campos.size()) &&
                    Campos[size_t(Campo_Activo)] == Campo_Altitud &&
                    ConfigGPS->Draw_LandAltitude_Graph.Valor();
        if (Con_Suelo)
            for (int i = 0; i < Vol->Num(); i++) Hay_Suelo = Valor_Campo(*Vol, Campo_Suelo, i) != -1;
        if (vuelos.size() < 2) Solapadas = false;
        paso = 4;
        Varios_Vols = vuelos.size() > 1;
        // Every series but the first goes; the first is reused.
        Chart.Series.erase(std::remove_if(Chart.Series.begin(), Chart.Series.end(),
                                          [this](auto& s) { return s.get() != Series1; }),
                           Chart.Series.end());
        Series1->Puntos.clear();
        // The erase above has just destroyed any ground series, so the pointer must go too.
        Serie_Suelo = nullptr;
        paso = 5;
        // Several flights share a single field, the first; Campo_Activo is then brought back
        // inside the shorter list.
        if (Varios_Vols && Campos.size() > 1) Campos.resize(1);
        if (Campo_Activo >= int(Campos.size())) Campo_Activo = 0;
        // The ground area needs altitude as the single field and one flight on show, either the
        // sole one open or the active one under Un_Vol.
        if (Con_Suelo && Hay_Suelo && Campos.size() == 1 && (vuelos.size() < 2 || Un_Vol)) {
            Serie_Suelo = &Chart.Anyade_Serie(Texto_Idioma(Texto_Suelo), TTipoSerie::Area);
            Serie_Suelo->Color = Color_Suelo;
        }
        // The old records point to destroyed series and are replaced before they are read again.
        // From here on Series_Vols[m] belongs to vuelos[m], so one index serves both lists.
        Series_Vols.clear();
        auto primero = std::make_unique<TVol_Serie>();
        primero->Vol = vuelos[0];
        primero->Series_Y.push_back(Series1);
        Series1->Color = vuelos[0]->Color;
        Series_Vols.push_back(std::move(primero));
        if (Varios_Vols) {
            for (size_t m = 1; m < vuelos.size(); m++) {
                auto v = std::make_unique<TVol_Serie>();
                v->Vol = vuelos[m];
                TSerieChart& s = Chart.Anyade_Serie("Track" + std::to_string(m + 1), TTipoSerie::Linea);
                s.Color = vuelos[m]->Color;
                v->Series_Y.push_back(&s);
                Series_Vols.push_back(std::move(v));
            }
        } else {
            // With one flight each further field gets its own series, so Series_Y[l] goes with
            // Campos[l].
            for (size_t l = 1; l < Campos.size(); l++) {
                TSerieChart& s = Chart.Anyade_Serie("CampY" + std::to_string(l + 1), TTipoSerie::Linea);
                s.Ancho_Pluma = 2;
                Series_Vols[0]->Series_Y.push_back(&s);
            }
        }
        // The longest flight gives the point count; the active one starts.
        int mas_largo = Vol_Activo;
        // The strict comparison keeps the active flight when no other is longer.
        for (size_t m = 0; m < vuelos.size(); m++)
            if (vuelos[m]->Num() > vuelos[size_t(mas_largo)]->Num()) mas_largo = int(m);
        const int num_puntos = vuelos[size_t(mas_largo)]->Num();
        Chart.Inferior.Titulo =
            Texto_Idioma(Campo_X == Campo_Tiempo ? Texto_Titulo_Tiempo : Texto_Titulo_Distancia);
        if (Campo_X == Campo_Tiempo) {
            Chart.Inferior.Titulo += " [hh:mm]";
        } else {
            DString unidad;
            Retorna_Nombre_Unidad_Campo(Campo_Distancia, unidad);
            Chart.Inferior.Titulo += " [" + unidad.Std() + "]";
        }
        paso = 6;
        Chart.Ejes.clear();
        Construye_Bandas(int(Campos.size()));
        // Computed from the axis range of the previous layout, since the new points are not there
        // yet. Zoom_Cambiado computes it again and rebuilds when it differs.
        Paso_Puntos = Paso_Puntos_Calculado();
        const int bandas = Varios_Vols ? 1 : int(Campos.size());
        // The X values are read once for every band.
        const int paso_puntos = std::max(1, Paso_Puntos);
        // xs[m][k] is the X of point k * paso_puntos, so Rellena_Puntos_Campo divides its point
        // index by the stride to read it. Both must use the same stride.
        std::vector<std::vector<double>> xs(vuelos.size());
        for (size_t m = 0; m < vuelos.size(); m++)
            for (int f = 0; f < vuelos[m]->Num(); f += paso_puntos) xs[m].push_back(X_Punto(*vuelos[m], f));
        for (int c = 0; c < bandas; c++) {
            if (bandas > 1) Series_Vols[0]->Series_Y[size_t(c)]->Eje = c;
            Rellena_Puntos_Campo(c, vuelos, xs, num_puntos, mas_largo);
        }
        if (bandas > 1 && Serie_Suelo) Serie_Suelo->Eje = 0;
        Chart.Izquierdo.Titulo = Titulo_Campo(Campos[size_t(bandas - 1)]);
        paso = 7;
        // Series1 keeps its settings across rebuilds, so a flight selection or the 3-D view may
        // have left its pen hidden.
        Serie_Activa()->Pluma_Visible = true;
        // Comes after the filling, because it replaces the bands and gives each series the axis of
        // its flight.
        if (Solapadas) Crea_Ejes_Solapados();
        if (Serie_Suelo) Chart.Mueve_Al_Principio(Serie_Suelo);
        paso = 8;
        if (ConfigGPS->CamposExtra.Valor())
            Pon_Leyenda(*Vol);
        else
            Chart.Pie.clear();
        // The waypoints each flight passes near, for their symbols.
        if (Visor) {
            Proximidades = std::make_unique<TTablaProximidades>(*Visor);
            Proximidades->Calcula();
        }
        // A mark at each waypoint of the document's first route.
        Marcas.clear();
        // k numbers the marks from 0 in route order, while j is the route's own index.
        if (Visor && Visor->Rutas.Num() > 0) {
            TRuta& ruta = Visor->Rutas.Ruta(Visor->Rutas.Primero());
            int k = 0;
            for (int j = ruta.Primera_Baliza(); ruta.Existe_Baliza(j); j++, k++)
                Anyade_Marca_Waypoint(ruta.Retorna_Baliza(j), k);
        }
        // Ajusta_Eje_X sets up a distance axis and returns at once on a time axis, whose pattern
        // Refresca_Eje_X picks.
        Ajusta_Eje_X();
        Refresca_Eje_X();
        return true;
    } catch (const std::exception&) {
        Paso_Traza = paso;
        Aviso(19004, "Init_Series");
        return false;
    }
}

// Walks the point indices with the stride and visits the flights twice per index: first to read
// value, X and colour into their records, then to append them to the series. The ground point
// between the two passes takes its X from the active flight's record, so the first pass must be
// complete by then.
void TGraficas_2005::Rellena_Puntos_Campo(int c, const std::vector<TVolGPS*>& vuelos,
                                          const std::vector<std::vector<double>>& xs, int num_puntos,
                                          int mas_largo)
{
    const int campo = Campos[size_t(c)];
    const int colorear = ConfigGPS->Colorear.Valor();
    // Each flight's own colour; a segment's colour lasts to the next segment.
    std::vector<uint32_t> color_tramo(vuelos.size());
    for (size_t m = 0; m < vuelos.size(); m++) color_tramo[m] = vuelos[m]->Color;
    for (int f = 0; f < num_puntos; f += std::max(1, Paso_Puntos)) {
        for (size_t m = 0; m < vuelos.size(); m++) {
            TVolGPS& vol = *vuelos[m];
            if (f >= vol.Num()) continue;
            TVol_Serie& vs = *Series_Vols[m];
            vs.Val_Y = Valor_Campo(vol, campo, f);
            vs.Val_X = xs[m][size_t(f / std::max(1, Paso_Puntos))];
            vs.X_Punto = vs.Val_X;
            // With -1 the colour comes from the track's segments: a point with segment data sets
            // it and the following points inherit it. The colours 0 and 0xFFFFFFFF count as not
            // set and give the flight's own colour.
            if (colorear == -1) {
                const TPuntVol& p = vol.Puntos.Elem(f);
                if (p.Datos_Tramo)
                    color_tramo[m] = p.Datos_Tramo->Color != 0xFFFFFFFFu && p.Datos_Tramo->Color != 0
                                         ? p.Datos_Tramo->Color
                                         : vol.Color;
                vs.Color = color_tramo[m];
            } else {
                // Otherwise colorear is a field, and its value is looked up in the flight's colour
                // scale; without a scale the flight's own colour is used.
                vs.Val_Color = Valor_Campo(vol, colorear, f);
                vs.Color =
                    vol.Colores_Valor ? vol.Colores_Valor->Retorna_Color(vs.Val_Color).color : vol.Color;
            }
            vs.Color_Serie = vs.Color;
        }
        Primer_Punto = false;
        if (Serie_Suelo && c == 0 && f < vuelos[size_t(mas_largo)]->Num()) {
            // A ground value of -1 counts as unknown and adds no point.
            const double suelo = Valor_Campo(*Vol, Campo_Suelo, f);
            if (suelo != -1)
                Serie_Suelo->Puntos.push_back({Series_Vols[size_t(Vol_Activo)]->Val_X, suelo, Color_Suelo});
        }
        for (size_t m = 0; m < vuelos.size(); m++) {
            // Under Un_Vol the other flights keep their series, but empty, so the indices of
            // Series_Vols still match the flight list.
            if (Un_Vol && int(m) != Vol_Activo) continue;
            if (f >= vuelos[m]->Num()) continue;
            TVol_Serie& vs = *Series_Vols[m];
            TSerieChart* s = vs.Series_Y[std::min(size_t(c), vs.Series_Y.size() - 1)];
            s->Puntos.push_back({vs.Val_X, vs.Val_Y, vs.Color_Serie});
        }
    }
}

int TGraficas_2005::Vol_Mas_Alla(bool atras) const
{
    // The extreme X of a flight's first series in the drag's direction.
    auto extremo = [&](size_t i) {
        // Negating the minimum lets the search below look for a maximum in both directions: starts
        // at 3 and 1 become -3 and -1, and the flight starting at 1 wins.
        const TSerieChart& s = *Series_Vols[i]->Series_Y[0];
        return atras ? -s.Min_X() : s.Max_X();
    };
    int mejor = Vol_Activo;
    for (size_t i = 0; i < Series_Vols.size(); i++)
        if (!Series_Vols[i]->Series_Y[0]->Puntos.empty() && extremo(i) > extremo(size_t(mejor))) mejor = int(i);
    return mejor;
}

// Works in two ways. After a drag the pixels x1 and x2 become a new stored selection; with 0, 0
// the stored times are used as they are. In both cases the shaded series is then removed and built
// again from points inicio to fin of the active flight. When no point fits, the old area is gone
// and none replaces it.
void TGraficas_2005::Rellena_Seleccion(int x1, int x2)
{
    try {
        Paso_Traza = 15;
        if (!Visor || !Vol || Vol->Num() == 0) return;
        Chart.Calcula();
        TSeleccionTrack& sel = Visor->Seleccion_Track;
        double t = 0, u = 0;
        const bool con_posicion = x1 != 0 || x2 != 0;
        int inicio = -1, fin = -1;
        if (con_posicion) {
            t = Chart.Valor_X(std::min(x1, x2));
            u = Chart.Valor_X(std::max(x1, x2));
            Paso_Traza = 151;
            // A drag past the end of the active flight takes the flight that reaches
            // furthest; one backwards past its start, the flight that starts first.
            const bool atras = x1 >= x2;
            const TSerieChart& activa = *Serie_Activa();
            if (!Rellenando_Seleccion && !activa.Puntos.empty() &&
                (atras ? activa.Min_X() > t : activa.Max_X() < u)) {
                // Serie_Activa follows Vol_Activo, so the index and Vol must change together; the
                // area below then uses the new flight's points and axis.
                const int otro = Vol_Mas_Alla(atras);
                Vol_Activo = otro;
                Vol = Series_Vols[size_t(otro)]->Vol;
            }
            Paso_Traza = 1530;
            // The first point at or after each bound (the last point when none).
            const double tt = Trunca(t, 100000), uu = Trunca(u, 100000);
            // Bounds 12.3 and 15.1 with points at 12, 12.5, 15 and 15.5 select 12.5 to 15.5, so
            // the end may lie just past the drag.
            for (int i = 0; i < Vol->Num(); i++) {
                const double x = Trunca(X_Punto(*Vol, i), 100000);
                if (inicio < 0 && x >= tt) inicio = i;
                if (x >= uu) {
                    fin = i;
                    break;
                }
            }
            if (inicio >= 0 && fin < 0) fin = Vol->Num() - 1;
            // Nothing is stored when the flight has no point at or after the left edge, so the
            // former selection remains.
            if (inicio >= 0) {
                Paso_Traza = 154;
                TSeleccionTrack nueva;
                nueva.Hora_Inicio = Vol->Hora_Punto(inicio);
                nueva.Hora_Final = Vol->Hora_Punto(fin);
                nueva.Por_Distancia = Campo_X == Campo_Distancia;
                nueva.Distancia_Inicio = t * 1000;
                nueva.Distancia_Final = u * 1000;
                sel = nueva;
                Visor->Repinta_Todo(nullptr);
            }
        } else {
            // The whole flight is read: the start is the first point at or after the stored start,
            // the end the last one at or before the stored end.
            for (int i = 0; i < Vol->Num(); i++) {
                const TTempsUTC h = Vol->Hora_Punto(i);
                if (inicio < 0 && h >= sel.Hora_Inicio) inicio = i;
                if (h <= sel.Hora_Final) fin = i;
            }
        }
        Paso_Traza = 16;
        // Removing the old area first keeps two of the same name from piling up.
        Chart.Quita_Serie(Texto_Idioma(Texto_Seleccion));
        if (inicio < 0 || fin < inicio) return;
        TSerieChart& area = Chart.Anyade_Serie(Texto_Idioma(Texto_Seleccion), TTipoSerie::Area);
        area.Color = Color_Seleccion;
        // On the active line's axis, so that with bands the shading lies in the same one as the
        // line.
        area.Eje = Serie_Activa()->Eje;
        const int campo = Campos.empty() ? Campo_Altitud : Campos[size_t(Campo_Activo)];
        for (int i = inicio; i <= fin; i++) {
            const double y = Valor_Campo(*Vol, campo, i);
            area.Puntos.push_back(
                {X_Punto(*Vol, i), Campo_X == Campo_Distancia ? y - 10 : y, Color_Seleccion});
        }
        if (Serie_Suelo) Chart.Mueve_Al_Principio(Serie_Suelo);
        Rellenando_Seleccion = false;
        Paso_Traza = 20;
    } catch (const std::exception&) {
        Aviso(19005, "TFrame_Graficas");
    }
}

// --- Axes, bands, cursors ---

void TGraficas_2005::Refresca_Eje_X()
{
    // Sets pattern, angle and title of the X labels for the visible range, and calls Calcula first
    // so that this range is current. Before the first build there is nothing to label.
    if (Series_Vols.empty()) return;
    if (Campo_X == Campo_Tiempo) {
        Chart.Calcula();
        double r = Chart.Inferior.Maximo - Chart.Inferior.Minimo;
        // A point without a date sits at X 0 and can stretch the range to tens of thousands of
        // days; the active flight's own duration is used instead.
        if (r >= 1000 && Vol && Vol->Num() > 1)
            r = (Vol->Hora_Punto(Vol->Num() - 1).A_Segundos_1970() - Vol->Hora_Punto(0).A_Segundos_1970()) /
                86400;
        const TFormatoTiempo f = Formato_Eje_X_Tiempo(r);
        if (std::string(f.Formato) != "hh:mm" || r >= 0.012) Chart.Inferior.Formato = f.Formato;
        Chart.Inferior.Angulo = f.Angulo;
        Chart.Inferior.Titulo = Texto_Idioma(Texto_Titulo_Tiempo) + f.Sufijo;
    } else {
        Chart.Inferior.Angulo = 0;
    }
    Eje_X_Elegido = false;
}

// Picks the label increment and number pattern of a distance axis from the visible range: a view
// of 30 gets increment 2 and whole numbers. A negative range keeps the former values.
void TGraficas_2005::Ajusta_Eje_X()
{
    if (Campo_X == Campo_Tiempo) return;
    Chart.Calcula();
    double incremento = 0;
    std::string formato;
    if (Ajusta_Incremento_Eje_X(Chart.Inferior.Maximo - Chart.Inferior.Minimo, incremento, formato)) {
        Chart.Inferior.Incremento = incremento;
        Chart.Inferior.Formato = formato;
    }
}

// Init_Series calls this at each rebuild, so the file is read again just when its name has
// changed.
void TGraficas_2005::Carga_Imagen_Fondo()
{
    const std::string fichero = ConfigGPS->ActivaBackImage.Valor() ? ConfigGPS->BackImage.Valor().Std() : "";
    if (fichero.empty()) {
        Chart.Imagen_Fondo.reset();
    } else if (fichero != Fichero_Imagen_Fondo) {
        // A picture that cannot be read leaves the chart without one.
        auto dib = std::make_shared<TDibIGformat>();
        DString error;
        Chart.Imagen_Fondo = dib->Abre(fichero.c_str(), error) ? dib : nullptr;
    }
    // Remembered even when the file could not be read, so an unreadable picture is not tried again
    // at every rebuild.
    Fichero_Imagen_Fondo = fichero;
}

void TGraficas_2005::Pon_Colores_Grafica()
{
    Chart.Degradado = ConfigGPS->Gradient.Valor();
    Chart.Fondo = uint32_t(ConfigGPS->Background.Valor());
    Chart.Fondo2 = uint32_t(ConfigGPS->Background2.Valor());
    // Text is white when the first background colour is exactly black, and black over every other
    // one; the second colour plays no part.
    Chart.Color_Textos = Chart.Fondo == 0 ? 0xFFFFFF : 0;
}

// Stacks the flights: each gets its own band with the first field's title, and its series move to
// that axis. Four flights take 25 percent each. The former bands are discarded first, so the axis
// numbers start at 0 again.
void TGraficas_2005::Crea_Ejes_Solapados()
{
    const int n = int(Series_Vols.size());
    if (n == 0) return;
    Chart.Ejes.clear();
    for (int j = 0; j < n; j++) {
        Anyade_Banda(j, 100 / n, Campos.empty() ? Campo_Altitud : Campos[0]);
        for (TSerieChart* s : Series_Vols[size_t(j)]->Series_Y) s->Eje = j;
    }
}

// Turns the stacked view on or off and drops the cursors. The button shows what was asked for,
// while Solapadas also needs at least two flights.
void TGraficas_2005::Pon_Solapadas(bool solapadas)
{
    Cursores.clear();
    Estado_Botones[Boton_Solapadas] = solapadas;
    Estado_Botones_Herramientas(6);
    Solapadas = solapadas && Series_Vols.size() > 1;
    // Series1 outlives the rebuild, so a band number left in it would refer to an axis that
    // Repintate has cleared.
    for (auto& v : Series_Vols)
        for (TSerieChart* s : v->Series_Y) s->Eje = -1;
    Repintate();
    Refresca_Eje_X();
}

void TGraficas_2005::Inserta_Cursor()
{
    // The cursor is kept as axis values rather than pixels, so it stays on its data when the view
    // is zoomed or resized.
    Chart.Calcula();
    Hay_Cursores = true;
    TCreueta c;
    // The time is kept to the second; a distance or value to a whole unit.
    const double x = Chart.Valor_X(Punto_Menu.x);
    c.X = Campo_X == Campo_Tiempo ? std::floor(x * 86400 + 0.5) / 86400 : std::trunc(x);
    c.Y = std::trunc(Chart.Valor_Y(*Serie_Activa(), Punto_Menu.y));
    Cursores.push_back(c);
    Repinta_Chart();
}

// Saves the chosen fields to the settings before the rebuild, so the next Activate without a list
// starts from them. An empty list is refused and changes nothing.
void TGraficas_2005::Pon_Campos_Y(const std::vector<int>& campos)
{
    if (campos.empty()) return;
    TCampos c;
    for (int id : campos) c.Anyadir_Campo(id);
    DString texto;
    c.Retorna_Texto(texto);
    ConfigGPS->Graficas = texto;
    Campos = campos;
    if (campos.size() > 1) {
        // A notice, not a refusal: with several flights Init_Series then cuts the list to its
        // first field.
        if (Vuelos().size() > 1) Mensaje(IdiomaVuelos.Texto(Texto_Un_Campo_Por_Vuelo), "ZarvoGPS Competition");
        Cursores.clear();
        Hay_Cursores = false;
    }
    Repintate();
}

// Pen width 2 marks the cursor under the pointer, as set in Raton_Mueve, so this removes the one
// pointed at; in the stacked view all of them go.
void TGraficas_2005::Elimina_Cursores()
{
    Cursores.erase(std::remove_if(Cursores.begin(), Cursores.end(),
                                  [this](const TCreueta& c) { return Solapadas || c.Ancho_Pluma == 2; }),
                   Cursores.end());
    Repintate();
}

std::string TGraficas_2005::Texto_Cursor(const TCreueta& c) const
{
    const int campo = Campos.empty() ? Campo_Altitud : Campos[size_t(Campo_Activo)];
    char y[32];
    std::snprintf(y, sizeof y, "%.1f", c.Y);
    const std::string resto = " / " + Titulo_Campo(campo) + ": " + y;
    if (Campo_X == Campo_Tiempo && Vol) {
        // The time shown is that of the first flight point past the cursor, not the cursor's own
        // X.
        for (int i = 0; i < Vol->Num(); i++)
            if (X_Punto(*Vol, i) > c.X) {
                const TTempsLocal h = Vol->Hora_Local_Punto(i);
                char t[16];
                std::snprintf(t, sizeof t, "%02d:%02d:%02d", h.Hora, h.Minuto, int(h.Segundos));
                return std::string("Time:") + t + resto;
            }
    }
    char x[32];
    std::snprintf(x, sizeof x, "%.1f", c.X);
    return std::string("Distance: ") + x + resto;
}

// Adds side margins of 10 pixels when the first and last flight lie far apart. It works once per
// reset: Primer_Zoom is cleared here and set again by Inicia_Vols and Deshaz_Zoom.
void TGraficas_2005::Margenes_Primer_Zoom()
{
    if (!Primer_Zoom) return;
    Primer_Zoom = false;
    if (Series_Vols.empty()) return;
    const TSerieChart* a =
        Series_Vols.front()
            ->Series_Y[std::min(size_t(Campo_Activo), Series_Vols.front()->Series_Y.size() - 1)];
    const TSerieChart* b =
        Series_Vols.back()->Series_Y[std::min(size_t(Campo_Activo), Series_Vols.back()->Series_Y.size() - 1)];
    if (a->Puntos.empty() || b->Puntos.empty()) return;
    // The end of the first flight against the start of the last. With a single flight both come
    // from the same series, so the time test measures its own length: 30 minutes are 1800 s, above
    // 1000, and give the margins.
    const double c = a->Max_X(), e = b->Min_X();
    // The time-axis test compares seconds, as the distance test compares kilometres.
    const bool margen = Campo_X == Campo_Tiempo ? std::fabs(c - e) * 86400 > 1000 : e > 4 * c;
    Chart.Inferior.Margen_Min = Chart.Inferior.Margen_Max = margen ? 10 : 0;
}

// --- Tools and zoom ---

void TGraficas_2005::Estado_Botones_Herramientas(int codigo)
{
    bool* e = Estado_Botones;
    // Keeps the buttons consistent after one has changed. The caller sets the button's flag first
    // and passes its code; cases 2 to 4 let one of mouse, magnifier and selection stay down, and 7
    // and 8 do the same for distance and time. A button that was released clears nothing, and
    // codes without a case just refresh the buttons.
    switch (codigo) {
    case 1:
        // Switching the 3-D view on also switches to the mouse tool and bars the zoom rectangle.
        if (e[Boton_3D]) {
            e[Boton_Mou] = true;
            e[Boton_Lupa] = e[Boton_Select] = false;
            Chart.Zoom_Permitido = false;
        }
        break;
    case 2:
        if (e[Boton_Mou]) e[Boton_Lupa] = e[Boton_Select] = false;
        break;
    case 3:
        if (e[Boton_Lupa]) e[Boton_Mou] = e[Boton_Select] = false;
        break;
    case 4:
        if (e[Boton_Select]) e[Boton_Mou] = e[Boton_Lupa] = false;
        break;
    case 7:
        if (e[Boton_Distancia]) e[Boton_Tiempo] = false;
        break;
    case 8:
        if (e[Boton_Tiempo]) e[Boton_Distancia] = false;
        break;
    default:
        break;
    }
    Pon_Botones();
}

// Back to the selection tool with zoom and panning barred; both flags off is what lets
// Raton_Suelta make a selection. The axis buttons follow Campo_X, which must be set before.
void TGraficas_2005::Inicia_Botones_Herramientas()
{
    bool* e = Estado_Botones;
    e[Boton_3D] = e[Boton_Mou] = e[Boton_Lupa] = false;
    e[Boton_Select] = true;
    e[Boton_Solapadas] = Solapadas;
    e[Boton_Distancia] = Campo_X == Campo_Distancia;
    e[Boton_Tiempo] = !e[Boton_Distancia];
    Chart.Zoom_Permitido = Chart.Desplazamiento_Permitido = false;
    Pon_Botones();
}

// Changes button flags, chart permissions and cursor together. Zoom and panning are never both
// permitted here, and Raton_Suelta reads the two to decide what a finished drag means.
void TGraficas_2005::Pon_Herramienta(Boton_Grafica boton)
{
    Estado_Botones[boton] = true;
    switch (boton) {
    case Boton_Mou:
        Estado_Botones_Herramientas(2);
        Chart.Desplazamiento_Permitido = true;
        Chart.Zoom_Permitido = false;
        Pon_Cursor_Chart(5);
        break;
    case Boton_Lupa:
        Estado_Botones_Herramientas(3);
        Chart.Zoom_Permitido = true;
        Chart.Desplazamiento_Permitido = false;
        Pon_Cursor_Chart(7);
        break;
    default:
        // A button other than the two above ends up as the selection tool. Cursor 0 is part of it:
        // a drag selects just while that cursor is set.
        Estado_Botones[Boton_Select] = true;
        Estado_Botones_Herramientas(4);
        Chart.Zoom_Permitido = Chart.Desplazamiento_Permitido = false;
        Pon_Cursor_Chart(0);
        break;
    }
}

void TGraficas_2005::Pon_3D(bool activo)
{
    try {
        // Set before the call, because case 1 reads this flag to decide whether the other tools
        // must give way.
        Estado_Botones[Boton_3D] = activo;
        Estado_Botones_Herramientas(1);
        Chart.Vista_3D = activo;
        Rotando_3D = activo;
        if (activo) {
            Chart.Desplazamiento_Permitido = true;
            for (auto& v : Series_Vols) v->Series_Y[0]->Pluma_Visible = false;
            Serie_Activa()->Pluma_Visible = true;
            Serie_Activa()->Ancho_Pluma = 2;
        } else {
            Serie_Activa()->Ancho_Pluma = 1;
        }
        Paso_Traza = 14;
        Repintate();
    } catch (const std::exception&) {
        Aviso(19009, "TFrame_Graficas");
    }
}

// Compares the visible range with the range of the data, so the layout must be current; Paso_Zoom
// calls Calcula first.
bool TGraficas_2005::Limite_Zoom(int direccion) const
{
    const double v = Chart.Inferior.Maximo - Chart.Inferior.Minimo;
    // Starting from 0 makes the distance range include the origin: points from 5 to 20 give 20,
    // not 15.
    double e = 0, d = 0;
    for (const auto& vs : Series_Vols) {
        const TSerieChart* s = vs->Series_Y[std::min(size_t(Campo_Activo), vs->Series_Y.size() - 1)];
        if (s->Puntos.empty()) continue;
        e = std::max(e, s->Max_X());
        d = std::min(d, s->Min_X());
    }
    // On a time axis the data range is the span of the points, not the day number.
    if (Campo_X == Campo_Tiempo && !Series_Vols.empty()) {
        double a = 0, b = 0;
        // Both values are in days here, which works because the rule depends on their ratio alone:
        // for one day of data, zooming in is refused below 1/300 day, about 5 minutes.
        if (Chart.Extension_X(a, b)) return ::Limite_Zoom(v, b - a, direccion);
    }
    return ::Limite_Zoom(v, e - d, direccion);
}

// One zoom step; false means the limit was reached and the zoom has not changed. A percentage
// above 100 narrows the view, so it goes with a positive direction.
bool TGraficas_2005::Paso_Zoom(double porcentaje, int direccion)
{
    Chart.Calcula();
    if (Limite_Zoom(direccion)) return false;
    Chart.Zoom_Porcentaje(porcentaje);
    Zoom_Cambiado();
    return true;
}

void TGraficas_2005::Deshaz_Zoom()
{
    Chart.Deshaz_Zoom();
    Refresca_Eje_X();
    Primer_Zoom = true;
    if (Modo_Edicion) Comprueba_Edicion();
    Zoom_Cambiado();
}

// Brings what depends on the visible range up to date. The layout comes first; then a changed
// point stride forces a rebuild, the edit mode is tested against the new range, and the labels are
// fitted last.
void TGraficas_2005::Zoom_Cambiado()
{
    Chart.Calcula();
    if (Paso_Puntos_Calculado() != Paso_Puntos) Repintate();
    if (Modo_Edicion) Comprueba_Edicion();
    Ajusta_Eje_X();
    Refresca_Eje_X();
    Repinta_Chart();
}

// Uses the active flight's point count and the range of the last layout, so Calcula must have run
// for the result to match the view.
int TGraficas_2005::Paso_Puntos_Calculado() const
{
    const std::vector<TVolGPS*> v = Vuelos();
    if (Vol_Activo >= int(v.size())) return 1;
    return ::Paso_Puntos_Calculado(v[size_t(Vol_Activo)]->Num(), Chart.Inferior.Minimo, Chart.Inferior.Maximo,
                                   Campo_X == Campo_Tiempo);
}

// The setting is written first because Init_Series reads the axis from it again. The zoom is
// undone because its limits are in the units of the old axis, and days mean nothing as distances.
void TGraficas_2005::Pon_Eje_X(bool por_distancia)
{
    ConfigGPS->ParamX_Graficas = por_distancia ? 1 : 0;
    Estado_Botones[por_distancia ? Boton_Distancia : Boton_Tiempo] = true;
    Estado_Botones_Herramientas(por_distancia ? 7 : 8);
    Eje_X_Elegido = true;
    Campo_X = por_distancia ? Campo_Distancia : Campo_Tiempo;
    Chart.Deshaz_Zoom();
    Repintate();
}

// The rebuild is needed because the other flights' series are filled or left empty while the
// points are read.
void TGraficas_2005::Pon_Un_Vol(bool un_vol)
{
    Un_Vol = un_vol;
    Repintate();
}

// --- Point editing ---

void TGraficas_2005::Modo_Edicion_Puntos(int tipo)
{
    Tipo_Edicion = tipo;
    Modo_Edicion = true;
    Comprueba_Edicion();
}

void TGraficas_2005::Comprueba_Edicion()
{
    // Editing becomes active when the view is narrow enough: under 0.0024 days, about 207 seconds,
    // or under 13 on a distance axis. Each zoom change tests it again, so Modo_Edicion may be on
    // while Edicion_Activa is false.
    Chart.Calcula();
    const double r = Chart.Inferior.Maximo - Chart.Inferior.Minimo;
    const bool ancho = Campo_X == Campo_Tiempo ? r >= 0.0024 : r >= 13;
    Edicion_Activa = !ancho;
    // Point numbers are dropped because the series may be rebuilt below and number its points
    // differently.
    Punto_Arrastrado = Punto_Cercano = -1;
    Series1->Marcas_Visibles = Series1->Marcas_Circulo = Edicion_Activa;
    Series1->Color_Marcas = 0x00FFFF;
    Series1->Tam_Marcas = 5;
    // Off: rebuilt without the markers; on: the markers show at once.
    if (ancho)
        Repintate();
    else
        Repinta_Chart();
}

// Copies the points of the edit range as pixels, so they can be dragged as a group without
// touching the flight. With no end chosen the range is one point; without a start the list stays
// empty.
void TGraficas_2005::Crea_Desplazamientos()
{
    Desplazamientos.clear();
    if (Indice_Fin_Edicion == -1) Indice_Fin_Edicion = Indice_Inicio_Edicion;
    if (!Vol || Indice_Inicio_Edicion < 0) return;
    const int campo = Campos.empty() ? Campo_Altitud : Campos[size_t(Campo_Activo)];
    double x = 0, y = 0;
    Chart.Calcula();
    for (int q = Indice_Inicio_Edicion; q <= Indice_Fin_Edicion; q++) {
        // Past the flight's last point x and y keep their former values, so further entries fall
        // on the same pixel.
        if (q < Vol->Num()) {
            y = Valor_Campo(*Vol, campo, q);
            x = X_Punto(*Vol, q);
        }
        Desplazamientos.push_back({q, Chart.Pixel_X(x), Chart.Pixel_Y(*Series1, y)});
    }
}

// Shifts the group so that its last point lands on the pointer and the others keep their distance
// from it: with the last point at 100, 50 and the pointer at 110, 45, all move by 10, -5. Fewer
// than two points are left alone. Calls made while painting pass sin_repintar, so that a paint
// does not ask for another one.
void TGraficas_2005::Mueve_Desplazamientos(int x, int y, bool sin_repintar)
{
    if (Desplazamientos.size() < 2) return;
    const int dx = x - Desplazamientos.back().X, dy = y - Desplazamientos.back().Y;
    for (TPunts_shift& p : Desplazamientos) {
        p.X += dx;
        p.Y += dy;
    }
    if (!sin_repintar) Repinta_Chart();
}

// Moves the grabbed point in the chart series; the flight itself is not changed here. Type 3 keeps
// X, type 2 keeps Y, and any other type moves both.
void TGraficas_2005::Arrastra_Punto(int x, int y)
{
    if (Punto_Arrastrado < 0 || Punto_Arrastrado >= int(Series1->Puntos.size())) return;
    TPuntoSerie& p = Series1->Puntos[size_t(Punto_Arrastrado)];
    if (Tipo_Edicion != 3) p.X = Chart.Valor_X(x);
    if (Tipo_Edicion != 2) p.Y = Chart.Valor_Y(*Series1, y);
    Punto_Cercano = Punto_Arrastrado;
    Repinta_Chart();
}

// --- Marks ---

void TGraficas_2005::Anyade_Marca(const std::string& nombre, double x, double y)
{
    TMarkPoint m;
    m.X = x;
    m.Y = y;
    m.Nombre = nombre;
    // A width estimate of 7 pixels per byte of the name: Wpt1 gives 28.
    m.Ancho = int32_t(7 * nombre.size());
    Marcas.push_back(m);
    Repinta_Chart();
}

// Looks in the first flight for the point closest to the waypoint and returns its index, with x
// and y for the mark. When none qualifies it returns -1 and leaves x and y at 0.
int TGraficas_2005::Punto_Cercano_Waypoint(const TBaliza& baliza, double& x, double& y) const
{
    x = y = 0;
    if (Series_Vols.empty() || !Series_Vols[0]->Vol || !Vol) return -1;
    TVolGPS& primero = *Series_Vols[0]->Vol;
    // The nearest point of the first flight by great-circle distance, the first of
    // equal distances winning; none at or beyond the waypoint's radius.
    int indice = -1;
    double mejor = 0;
    for (int i = 0; i < primero.Num(); i++) {
        const double d = primero.Puntos.Elem(i).Posicion.Distancia(baliza.coord, 1);
        if (d >= 0 && (indice < 0 || d < mejor)) {
            indice = i;
            mejor = d;
        }
    }
    if (indice < 0 || mejor >= baliza.radio) return -1;
    const int campo = Campos.empty() ? Campo_Altitud : Campos[size_t(Campo_Activo)];
    if (Campo_X == Campo_Tiempo)
        x = indice > 0 && indice < Vol->Num() ? X_Punto(*Vol, indice) : 0;
    else
        x = Valor_Campo(*Vol, Campo_X, indice);
    y = indice > 0 ? Valor_Campo(primero, campo, indice) : 0;
    return indice;
}

// k counts from 0 and the label from 1. A waypoint that no point comes near still gets its mark,
// with both values at 0.
void TGraficas_2005::Anyade_Marca_Waypoint(const TBaliza& baliza, int k)
{
    double x = 0, y = 0;
    Punto_Cercano_Waypoint(baliza, x, y);
    Anyade_Marca("Wpt" + std::to_string(k + 1), x, y);
}

// Remembers the point for Pinta_Punto_Senyalado. An index below 1 or a null flight takes the dot
// away.
void TGraficas_2005::Muestra_Punto_Senyalado(TVolGPS* vol, int indice)
{
    Vol_Senyalado = vol;
    Punto_Senyalado = indice;
    Repinta_Chart();
}

void TGraficas_2005::Pon_Leyenda(TVolGPS& vol)
{
    TCampos c;
    c.Lee_Texto(ConfigGPS->GraficaLeyenda.Valor().c_str());
    std::string linea;
    for (int i = 0; i < c.Num(); i++) {
        TValCampo v;
        DString nombre;
        Retorna_Nombre_Campo(c.Elem(i).id, nombre);
        vol.Retorna_Val_Campo_Global(c.Elem(i).id, v, false, true);
        linea += nombre.Std() + " " + v.texto.Std() + "   ";
    }
    Chart.Pie = linea;
}

// --- Play here and the section commands ---

void TGraficas_2005::Play_Aqui(int x)
{
    // The axis must be by time, since the pointer's X is read as a moment.
    if (!Vol || Vol->Num() == 0 || Campo_X != Campo_Tiempo) return;
    Chart.Calcula();
    X_Raton = Chart.Valor_X(x);
    // The first point at or after the pointer (the last point when none).
    int indice = Vol->Num() - 1;
    // The pointer's time is cut to whole seconds, 86400 per day, so a point recorded within that
    // second still counts as reached: 12:00:00.7 looks for 12:00:00.
    for (int i = 0; i < Vol->Num(); i++)
        if (X_Punto(*Vol, i) >= Trunca(X_Raton, 86400)) {
            indice = i;
            break;
        }
    Tiempo_Play = Vol->Hora_Punto(indice);
    // The host gets a pointer to a member, not to a local, so it still holds after this call; the
    // next call overwrites the value.
    if (Interfaz_Visor) Interfaz_Visor(5599, &Tiempo_Play);
    Repinta_Chart();
}

// Copies the selected part into a temporary flight and saves that. error is set here when the
// result is false and is left alone on success.
bool TGraficas_2005::Guarda_Seccion(const std::string& fichero, std::string& error)
{
    if (!Vol || !Visor) {
        error = "no active flight";
        return false;
    }
    TVolGPS parte(nullptr);
    if (!Vol->Crea_Subtrack(parte, Visor->Seleccion_Track)) {
        error = "empty selection";
        return false;
    }
    DString e;
    if (!parte.Guarda_Como(TStringNomFitx(DString(fichero.c_str())), e, nullptr)) {
        error = e.Std();
        return false;
    }
    return true;
}

// Removes the selected points from the flight in memory and asks the host to redraw the map; the
// chart series are not rebuilt here. False means there was nothing to delete.
bool TGraficas_2005::Elimina_Seccion()
{
    if (!Vol || !Visor || Visor->Seleccion_Track.Es_Vacia()) return false;
    Vol->Borra_Seleccion(Visor->Seleccion_Track);
    Repinta_Mapa();
    return true;
}

// --- Pointer ---

void TGraficas_2005::Elige_Serie_Pulsada(int x, int y)
{
    // The search goes on after a hit, so where lines cross the last flight in the list becomes
    // active.
    for (size_t i = 0; i < Series_Vols.size(); i++) {
        if (Chart.Hit_Test_6(*Series_Vols[i]->Series_Y[0], x, y) < 0) continue;
        Vol_Activo = int(i);
        Vol = Series_Vols[i]->Vol;
        if (Visor) Visor->Pon_Objeto_Seleccionado(Vol);
    }
}

void TGraficas_2005::Raton_Pulsa(Boton_Raton boton, bool mayusculas, int x, int y)
{
    try {
        // Selection, zoom rectangle and 3-D rotation are later measured from this point.
        Punto_Pulsar = TPointIG(x, y);
        if (Modo_Desplaza_Horizontal || Modo_Desplaza_Vertical) return;
        Chart.Calcula();
        // Outside editing, the press chooses a flight and prepares a drag. While editing, a plain
        // press grabs a point and one with Shift marks the range.
        if (!Edicion_Activa) {
            Seleccion_Terminada = Boton_Izquierdo = false;
            if (Chart.Dentro_Plot(x, y)) {
                // A button other than the left one rotates when the 3-D view is on; the left one
                // starts a selection and so removes the old shading.
                if (boton != Raton_Izquierdo) {
                    Rotando_3D = Estado_Botones[Boton_3D];
                    if (Rotando_3D) Pon_Cursor_Chart(6);
                } else {
                    Rotando_3D = false;
                    Chart.Quita_Serie(Texto_Idioma(Texto_Seleccion));
                    Boton_Izquierdo = true;
                }
                Elige_Serie_Pulsada(x, y);
            }
            // A press that starts a rotation must not open the menu as well.
            Menu_Permitido = !Rotando_3D;
            // Raton_Mueve has already noted whether the pointer is over the time marker; the press
            // turns that into a drag.
            Arrastrando_Marca_Tiempo = Sobre_Marca_Tiempo;
            Paso_Traza = 4;
        } else if (!mayusculas) {
            if (boton == Raton_Izquierdo) Punto_Arrastrado = Chart.Punto_Cercano(*Series1, x, y, 5);
        } else {
            if (Chart.Hit_Test(*Series1, x, y) <= 0) return;
            // The first press with Shift sets the start of the range, later ones its end.
            const int i = Chart.Hit_Test(*Serie_Activa(), x, y);
            (Indice_Inicio_Edicion == -1 ? Indice_Inicio_Edicion : Indice_Fin_Edicion) = i;
            Crea_Desplazamientos();
            Repinta_Chart();
        }
    } catch (const std::exception&) {
        Aviso(19006, "TFrame_Graficas MouseDown");
    }
}

void TGraficas_2005::Raton_Mueve(bool izquierdo, bool derecho, bool mayusculas, int x, int y)
{
    try {
        Tecla_Mayusculas = mayusculas;
        if (Modo_Desplaza_Horizontal || Modo_Desplaza_Vertical || Modo_Edicion) {
            if (mayusculas && !Seleccion_Terminada) Mueve_Desplazamientos(x, y, false);
            if (!Edicion_Activa) return;
        }
        if (Edicion_Activa) {
            // Entries with index -1 were let go in Raton_Suelta and no longer follow the pointer.
            for (TPunts_shift& p : Desplazamientos)
                if (p.Indice != -1) p.Y = y;
            if (izquierdo && Punto_Arrastrado >= 0) {
                Arrastra_Punto(x, y);
                return;
            }
            Chart.Calcula();
            // Radius -1 accepts any distance, so a point is highlighted wherever the pointer is in
            // the plot, while the cursor changes just within 5 pixels of one.
            const int cercano = Chart.Dentro_Plot(x, y) ? Chart.Punto_Cercano(*Series1, x, y, -1) : -1;
            Pon_Cursor_Chart(Chart.Punto_Cercano(*Series1, x, y, 5) >= 0 ? 5 : 0);
            if (mayusculas || cercano != Punto_Cercano) {
                Punto_Cercano = cercano;
                Repinta_Chart();
            }
            return;
        }
        if (Series_Vols.empty()) return;
        Chart.Calcula();
        // With no line under the pointer the first flight is taken.
        int flotando = 0;
        for (size_t i = 0; i < Series_Vols.size(); i++)
            if (Chart.Hit_Test_6(*Series_Vols[i]->Series_Y[0], x, y) >= 0) flotando = int(i);
        TVol_Serie& vs = *Series_Vols[size_t(flotando)];
        Punto_Raton = TPointIG(x, y);
        // Kept before X_Anterior is overwritten below, since panning needs the distance from the
        // previous position.
        const int x_anterior = X_Anterior;
        X_Seleccion = x;
        if (Chart.Dentro_Plot(x, y)) {
            if (Estado_Botones[Boton_Mou])
                Pon_Cursor_Chart(6);
            else if (Estado_Botones[Boton_Lupa])
                Pon_Cursor_Chart(7);
            X_Anterior = x;
            const double vx = Chart.Valor_X(x), vy = Chart.Valor_Y(*Serie_Activa(), y);
            const std::string tx =
                Chart.Inferior.Tiempo
                    ? Formatea_Fecha(vx,
                                     Chart.Inferior.Formato == "hh:mm" ? "hh:mm:ss" : Chart.Inferior.Formato)
                    : Formatea_Numero(vx, "#,##0.###");
            const std::string ty = Formatea_Numero(vy, "#,##0.#");
            Pon_Etiquetas(tx, ty);
            // The pointed point: the hovered flight's point nearest the pointer's X.
            int punto = 0;
            // Searches the flight itself, not the thinned-out series, so the result is a point
            // index of the flight.
            if (vs.Vol) {
                double mejor = 1e300;
                for (int i = 0; i < vs.Vol->Num(); i++) {
                    const double d = std::fabs(X_Punto(*vs.Vol, i) - vx);
                    if (d < mejor) {
                        mejor = d;
                        punto = i;
                    }
                }
            }
            Hint_Activo = false;
            if (Chart.Hit_Test_6(*vs.Series_Y[0], x, y) >= 0) {
                Hint = " X: " + tx + "  Y: " + ty;
                Hint_Activo = true;
                if (ConfigGPS->Ver_Hints_Mapa.Valor() && !Estado_Botones[Boton_Lupa] && punto != 0 &&
                    Senyala_Punto)
                    Senyala_Punto(vs.Vol, punto);
            } else if (!Estado_Botones[Boton_Mou] && !Estado_Botones[Boton_Lupa]) {
                Pon_Cursor_Chart(0);
            }
            // A cursor whose crossing is within 3 pixels of the pointer gets the thick pen;
            // Elimina_Cursores takes that width as the sign of the one to remove.
            for (TCreueta& c : Cursores) {
                const bool cruce = std::abs(Chart.Pixel_X(c.X) - x) <= 3 &&
                                   std::abs(Chart.Pixel_Y(*Serie_Activa(), c.Y) - y) <= 3;
                c.Ancho_Pluma = cruce ? 2 : 1;
            }
        }
        const double vx = Chart.Valor_X(x);
        if (vx > Chart.Inferior.Minimo && vx < Chart.Inferior.Maximo) {
            if (izquierdo && Estado_Botones[Boton_Select]) {
                Seleccionando = true;
                Repinta_Chart();
            } else if (izquierdo && Estado_Botones[Boton_Mou] && Chart.Desplazamiento_Permitido) {
                Chart.Desplaza(x - x_anterior);
                Repinta_Chart();
            } else if (derecho && Rotando_3D) {
                // A twentieth of the distance from the press point, cut to whole units: under 20
                // pixels nothing turns and 100 pixels give 5. Results outside 276 to 359 are
                // ignored, so the last accepted angle stays.
                const int elev = Chart.Elevacion - int((y - Punto_Pulsar.y) * 0.05);
                const int rot = Chart.Rotacion + int((x - Punto_Pulsar.x) * 0.05);
                if (elev > 275 && elev < 360) Chart.Elevacion = elev;
                if (rot > 275 && rot < 360) Chart.Rotacion = rot;
                Repinta_Chart();
            }
            if (Hay_Tiempo_Actual && Campo_X == Campo_Tiempo && Hay_Triangulo) {
                // The hit box is larger than the triangle itself. Corner 0 lies on the plot's top
                // edge: with it at 100, 50 the box covers x 94 to 114 and y 28 to 56.
                const TPointIG& p = Triangulo_Marca[0];
                Sobre_Marca_Tiempo = p.x - 7 < x && x < p.x + 15 && p.y - 23 < y && y < p.y + 7;
            }
            if (Arrastrando_Marca_Tiempo) Play_Aqui(x);
        }
        Paso_Traza = 5;
    } catch (const std::exception&) {
        Aviso(19007, "TFrame_Graficas MouseMove");
    }
}

void TGraficas_2005::Raton_Suelta(Boton_Raton boton, int x, int y)
{
    try {
        Punto_Soltar = TPointIG(x, y);
        // With the mode on but the view too wide for editing, a release just places the group.
        if (Modo_Edicion && !Edicion_Activa) {
            Mueve_Desplazamientos(x, y, false);
            return;
        }
        if (Modo_Desplaza_Horizontal || Modo_Desplaza_Vertical) return;
        if (Edicion_Activa) {
            // Index -1 lets the entries go: they stay where they are on the screen.
            for (TPunts_shift& p : Desplazamientos) p.Indice = -1;
            Punto_Arrastrado = -1;
            return;
        }
        if (Arrastrando_Marca_Tiempo) {
            Play_Aqui(x);
        } else if (!Series_Vols.empty()) {
            Seleccionando = false;
            X_Fin_Seleccion = x;
            // From now on the rectangle ends at X_Fin_Seleccion instead of following the pointer.
            Seleccion_Terminada = true;
            if (boton == Raton_Izquierdo) {
                Chart.Calcula();
                // A click without movement has no width and must not zoom.
                if (Estado_Botones[Boton_Lupa] && Chart.Zoom_Permitido && x != Punto_Pulsar.x) {
                    // The magnifier's rectangle zooms to its X range.
                    Chart.Zoom_Rango(Chart.Valor_X(std::min(x, Punto_Pulsar.x)),
                                     Chart.Valor_X(std::max(x, Punto_Pulsar.x)));
                    Zoom_Cambiado();
                } else if (!Chart.Zoom_Permitido && !Chart.Desplazamiento_Permitido) {
                    // A press left of the plot counts as one on its edge, so the selection starts
                    // inside the axis.
                    if (Punto_Pulsar.x < Chart.Plot.left) Punto_Pulsar.x = Chart.Plot.left;
                    if (x != Punto_Pulsar.x && Punto_Pulsar.x > 0 && !Serie_Activa()->Puntos.empty() &&
                        Cursor_Chart == 0)
                        Rellena_Seleccion(Punto_Pulsar.x, x);
                }
                Repinta_Chart();
            }
            // Brings back the resting cursor of the active tool after a drag or a rotation has
            // changed it.
            Pon_Cursor_Chart(Estado_Botones[Boton_Mou] ? 5 : Estado_Botones[Boton_Lupa] ? 7 : 0);
            Paso_Traza = 6;
        }
        Arrastrando_Marca_Tiempo = false;
    } catch (const std::exception&) {
        Aviso(19008, "TFrame_Graficas MouseUP");
    }
}

// --- Overlays ---

void TGraficas_2005::Despues_De_Pintar(IDC& dc)
{
    // The chart calls this after its own painting, so the layout is current and what follows lies
    // on top. The group moves to the last release point, without asking for another paint.
    if ((Modo_Desplaza_Horizontal || Modo_Desplaza_Vertical || Modo_Edicion) && Tecla_Mayusculas)
        Mueve_Desplazamientos(Punto_Soltar.x, Punto_Soltar.y, true);
    Pinta_Simbolos_Puntos(dc);
    Pinta_Lineas_Bandas(dc);
    Pinta_Marcas(dc);
    Pinta_Cursores(dc);
    if (Pintar_Marca_Tiempo) Pinta_Marca_Tiempo(dc);
    // The pointer may have left the plot since, but the press must have been inside it.
    if (Seleccionando && Chart.Dentro_Plot(Punto_Pulsar.x, Punto_Pulsar.y))
        Pinta_Rectangulo_Seleccion(dc, Punto_Pulsar.x, X_Seleccion);
    Pinta_Desplazamientos(dc);
    Pinta_Punto_Cercano(dc);
    Pinta_Punto_Senyalado(dc);
}

void TGraficas_2005::Pinta_Simbolos_Puntos(IDC& dc)
{
    if (!Proximidades || !Vol) return;
    for (const auto& vs : Series_Vols) {
        // Only the symbols of the active flight's file.
        if (!vs->Vol || !(vs->Vol->fichero == Vol->fichero)) continue;
        // Points carrying a device icon: its bitmap and its description.
        for (int i = 0; i < vs->Vol->Num(); i++) {
            const TPuntVol& p = vs->Vol->Punto(i);
            const TFitxCont* f = p.Adjuntos ? p.Adjuntos->Busca_Fitx_Tipo(Fitx_Icono_Dispositivo) : nullptr;
            if (f) Pinta_Simbolo(dc, f->descripcion.c_str(), i, i != 0 ? CacheBMP().Busca_Simbolo(f->fichero) : nullptr);
        }
        std::vector<TBaliza*> balizas;
        std::vector<int32_t> indices;
        // The two lists run in parallel: indices[k] is the track point that goes with balizas[k].
        Proximidades->Retorna_Wpts_Track(vs->Vol, balizas, indices);
        for (size_t k = 0; k < balizas.size(); k++) Pinta_Simbolo(dc, balizas[k]->nombre.c_str(), indices[k], nullptr);
    }
}

// Draws one symbol: label and flag above the plot, a vertical line at the point's X and, at its
// value, the icon or a small circle. The positions are read from the active flight, so the index
// must belong to it.
void TGraficas_2005::Pinta_Simbolo(IDC& dc, const char* texto, int indice, TDibIGyMask* icono)
{
    const int campo = Campos.empty() ? Campo_Altitud : Campos[size_t(Campo_Activo)];
    const double x = Campo_X == Campo_Tiempo ? (indice > 0 && indice < Vol->Num() ? X_Punto(*Vol, indice) : 0)
                                             : Valor_Campo(*Vol, Campo_X, indice);
    const int px = Chart.Pixel_X(x), py = Chart.Pixel_Y(*Serie_Activa(), Valor_Campo(*Vol, campo, indice));
    const int top = Chart.Plot.top;
    if (px < Chart.Plot.left || px > Chart.Plot.right) return;
    dc.SetBkMode(Fondo_Opaco);
    dc.SetBkColor(TColorIG(0xC0C0C0));
    dc.SetTextColor(TColorIG(0));
    dc.SetTextAlign(Alinea_Izquierda | Alinea_Arriba);
    dc.TextOut(px - 10, top - 25, texto);
    dc.SetBkMode(Fondo_Transparente);
    dc.SetPen(TColorIG(0), 1, Pluma_Solida);
    dc.SetBrush(TColorIG(Rojo));
    const TPointIG bandera[3] = {TPointIG(px, top), TPointIG(px + 7, top - 7), TPointIG(px - 7, top - 7)};
    dc.Polygon(bandera, 3);
    dc.Linea(px, Chart.Plot.bottom, px, top);
    if (icono) {
        const int w = icono->Retorna_Ancho(), h = icono->Retorna_Alto();
        // Width and height are added to the left and top edges, so an odd-sized icon keeps its
        // size: 15 pixels run from px - 7 to px + 8.
        dc.Pinta_DibYMask(TRect(px - w / 2, py - h / 2, px - w / 2 + w, py - h / 2 + h), TRect(0, 0, w, h), *icono);
    } else {
        dc.Circulo(TPointIG(px, py), 4);
    }
}

void TGraficas_2005::Pinta_Lineas_Bandas(IDC& dc)
{
    // One band per flight when stacked, a single one for several flights on a common axis,
    // otherwise one per field.
    const int k = Solapadas ? int(Series_Vols.size()) : Varios_Vols ? 1 : int(Campos.size());
    if (k < 2) return;
    const double h = double(Chart.Plot.bottom - Chart.Plot.top) / k;
    dc.SetPen(TColorIG(0x808080), 2, Pluma_Solida);
    for (int i = 1; i < k; i++) {
        const int y = Chart.Plot.top + int(i * h);
        dc.Linea(Chart.Plot.left, y, Chart.Plot.right, y);
    }
}

// Draws the stored marks in the manner of Pinta_Simbolo, with Margen_Superior lifting flag and
// text further above the plot. Marks outside the visible X range are left out.
void TGraficas_2005::Pinta_Marcas(IDC& dc)
{
    const TSerieChart& s = *Serie_Activa();
    const int top = Chart.Plot.top, bottom = Chart.Plot.bottom;
    dc.SetFont("DejaVu Sans", -11, 0, 0, 0, 400);
    for (const TMarkPoint& m : Marcas) {
        const int px = Chart.Pixel_X(m.X), py = Chart.Pixel_Y(s, m.Y), l = m.Margen_Superior;
        if (px < Chart.Plot.left || px > Chart.Plot.right) continue;
        dc.SetPen(TColorIG(0), 1, Pluma_Solida);
        dc.Linea(px, bottom, px, top - l);
        dc.SetBrush(TColorIG(Rojo));
        const TPointIG bandera[3] = {TPointIG(px, top - l), TPointIG(px + 7, top - l - 7),
                                     TPointIG(px - 7, top - l - 7)};
        dc.Polygon(bandera, 3);
        dc.Circulo(TPointIG(px, py), 4);
        dc.SetBkMode(Fondo_Opaco);
        dc.SetBkColor(TColorIG(0xC0C0C0));
        dc.SetTextColor(TColorIG(0));
        dc.SetTextAlign(Alinea_Izquierda | Alinea_Arriba);
        dc.TextOut(px - 10, top - l - 23, m.Nombre.c_str());
        dc.SetBkMode(Fondo_Transparente);
    }
}

// The stored values become pixels at each paint, so the cursors follow zoom and panning.
void TGraficas_2005::Pinta_Cursores(IDC& dc)
{
    const TSerieChart& s = *Serie_Activa();
    dc.SetFont("DejaVu Sans", -11, 0, 0, 0, 400);
    for (const TCreueta& c : Cursores) {
        const int px = Chart.Pixel_X(c.X), py = Chart.Pixel_Y(s, c.Y);
        dc.SetPen(TColorIG(0xFF0000), c.Ancho_Pluma, Pluma_Solida);
        dc.Linea(px, Chart.Plot.top, px, Chart.Plot.bottom);
        dc.Linea(Chart.Plot.left, py, Chart.Plot.right, py);
        dc.SetBkMode(Fondo_Transparente);
        dc.SetTextColor(TColorIG(0xFF0000));
        dc.SetTextAlign(Alinea_Izquierda | Alinea_Abajo);
        dc.TextOut(px + 3, py - 2, Texto_Cursor(c).c_str());
    }
}

void TGraficas_2005::Pinta_Marca_Tiempo(IDC& dc)
{
    // Cleared first, so Raton_Mueve does not test the pointer against a marker that is no longer
    // drawn.
    Hay_Triangulo = false;
    if (!Hay_Tiempo_Actual || Campo_X != Campo_Tiempo || !Vol) return;
    TTempsLocal local = Vol->A_Hora_Local(Tiempo_Actual);
    int p = Chart.Pixel_X(Valor_Tiempo_X(local));
    // Within 3 pixels of the right end, while the pointer is in the left 90 % of the
    // axis, the marker steps back up to three seconds.
    const int right = Chart.Plot.right;
    for (int vuelta = 0; std::abs(p - right) < 3 && Punto_Raton.x < right - right * 10 / 100 && vuelta < 3;
         vuelta++)
        if (local.Segundos > 1) {
            // Seconds stay above 0, so the step never has to borrow from the minute.
            local.Segundos -= 1;
            p = Chart.Pixel_X(Valor_Tiempo_X(local));
        }
    // Kept even when the marker is not drawn below; Pos_Marca_Tiempo_Imagen scales it to the
    // exported picture.
    Pos_Marca_Tiempo = p - Chart.Plot.left;
    if (!(Chart.Plot.left < p && p < Chart.Plot.right) || Punto_Pulsar.x >= Chart.Plot.right) return;
    const int top = Chart.Plot.top;
    Triangulo_Marca[0] = TPointIG(p, top);
    Triangulo_Marca[1] = TPointIG(p + 8, top - 8);
    Triangulo_Marca[2] = TPointIG(p, top - 16);
    Hay_Triangulo = true;
    dc.SetPen(TColorIG(0), 2, Pluma_Solida);
    dc.SetBrush(TColorIG(Sobre_Marca_Tiempo || Arrastrando_Marca_Tiempo ? Rojo : Verde));
    dc.Polygon(Triangulo_Marca, 3);
    dc.SetPen(TColorIG(0), 1, Pluma_Solida);
    dc.Linea(p, Chart.Plot.bottom, p, top);
}

void TGraficas_2005::Pinta_Rectangulo_Seleccion(IDC& dc, int x0, int x1)
{
    // Shown for a left drag with the selection tool, the case in which neither zoom nor panning is
    // permitted.
    if (Chart.Zoom_Permitido || Chart.Desplazamiento_Permitido || !Boton_Izquierdo) return;
    x0 = std::max(x0, Chart.Plot.left);
    if (Seleccion_Terminada) x1 = X_Fin_Seleccion;
    dc.SetPen(TColorIG(Color_Seleccion), 1, 5);
    dc.SetBrushStyle(TColorIG(Color_Seleccion), Brocha_Diagonal_Atras);
    dc.SetBkMode(Fondo_Transparente);
    dc.Rectangle(TRect(std::min(x0, x1), Chart.Plot.top, std::max(x0, x1), Chart.Plot.bottom));
}

// The positions are pixels already, so they do not follow a zoom until Crea_Desplazamientos runs
// again.
void TGraficas_2005::Pinta_Desplazamientos(IDC& dc)
{
    dc.SetPen(TColorIG(Rojo), 3, Pluma_Solida);
    dc.SetBrush(TColorIG(Rojo));
    for (const TPunts_shift& p : Desplazamientos) dc.Circulo(TPointIG(p.X, p.Y), 4);
}

void TGraficas_2005::Pinta_Punto_Cercano(IDC& dc)
{
    // The index comes from an earlier pointer move, and the series may have shrunk since.
    if (!Edicion_Activa || Punto_Cercano < 0 || Punto_Cercano >= int(Series1->Puntos.size())) return;
    const TPuntoSerie& p = Series1->Puntos[size_t(Punto_Cercano)];
    dc.SetPen(TColorIG(Rojo), 1, Pluma_Solida);
    dc.SetBrush(TColorIG(Rojo));
    dc.Circulo(TPointIG(Chart.Pixel_X(p.X), Chart.Pixel_Y(*Series1, p.Y)), 5);
}

void TGraficas_2005::Pinta_Punto_Senyalado(IDC& dc)
{
    if (Punto_Senyalado < 1 || !Vol_Senyalado) return;
    // A flight without a record falls back to the first one; the test below then stops an index
    // past that flight's end.
    const int i = Indice_Vol(Vol_Senyalado);
    const TVol_Serie* vs = i >= 0 && i < int(Series_Vols.size()) ? Series_Vols[size_t(i)].get()
                           : Series_Vols.empty()                 ? nullptr
                                                                 : Series_Vols[0].get();
    if (!vs || !vs->Vol || Punto_Senyalado >= vs->Vol->Num()) return;
    const int campo = Campos.empty() ? Campo_Altitud : Campos[size_t(Campo_Activo)];
    const TSerieChart& s = *vs->Series_Y[0];
    const int px = Chart.Pixel_X(X_Punto(*vs->Vol, Punto_Senyalado));
    const int py = Chart.Pixel_Y(s, Valor_Campo(*vs->Vol, campo, Punto_Senyalado));
    dc.SetPen(TColorIG(0), 1, Pluma_Solida);
    dc.SetBrush(TColorIG(0));
    dc.Circulo(TPointIG(px, py), 4);
    // With several bands, a line down to the plot's bottom edge ties the dot to the X axis.
    if (vs->Series_Y.size() > 1 || (Solapadas && Series_Vols.size() > 1))
        dc.Linea(px, Chart.Plot.bottom, px, py);
}

// --- Export ---

void TGraficas_2005::Pinta(IDC& dc)
{
    Chart.Pinta(dc);
}

// Paints the chart into a picture of w by h pixels on white and without title. Screen and picture
// share the chart's fields, so its size, colours and title are put aside, changed and restored
// afterwards. False means a size of zero or less, or a picture that could not be created; the
// chart is then unchanged.
bool TGraficas_2005::Exporta_Imagen(int w, int h, TImagenIG& imagen)
{
    if (w <= 0 || h <= 0 || !imagen.Crea(w, h, -1)) return false;
    const int ancho = Chart.Ancho, alto = Chart.Alto;
    const bool marca = Pintar_Marca_Tiempo;
    const uint32_t fondo = Chart.Fondo, fondo2 = Chart.Fondo2;
    const std::string titulo = Chart.Titulo;
    Chart.Ancho = w;
    Chart.Alto = h;
    Chart.Fondo = Chart.Fondo2 = 0xFFFFFF;
    Chart.Titulo.clear();
    // A current time marker is left out of the picture; Pos_Marca_Tiempo_Imagen gives its place
    // there.
    if (Hay_Tiempo_Actual) Pintar_Marca_Tiempo = false;
    IDCdir dc;
    dc.ancho = w;
    dc.alto = h;
    dc.SetHDC(imagen.Retorna_HDC());
    Chart.Pinta(dc);
    dc.SetHDC(nullptr);
    // Measured now, while Plot still has the picture's layout; the Calcula at the end replaces it.
    Ancho_Grafica_Imagen = Chart.Plot.right - Chart.Plot.left;
    Ancho_Imagen = w;
    Alto_Imagen = h;
    Inicio_Eje_X_Imagen = Chart.Plot.left;
    Margen_Derecho_Imagen = w - Chart.Plot.right;
    Chart.Ancho = ancho;
    Chart.Alto = alto;
    Chart.Fondo = fondo;
    Chart.Fondo2 = fondo2;
    Chart.Titulo = titulo;
    Pintar_Marca_Tiempo = marca;
    // Painting has left Plot at the picture's size, and pointer handling needs the screen's.
    Chart.Calcula();
    return true;
}

// Scales the marker's offset from the screen plot to the exported one: 100 of 400 pixels, with a
// picture plot 800 wide starting at 50, gives 250. It is -1 when the screen plot has no width.
double TGraficas_2005::Pos_Marca_Tiempo_Imagen() const
{
    const int ancho = Chart.Plot.right - Chart.Plot.left;
    return ancho > 0 ? Ancho_Grafica_Imagen * Pos_Marca_Tiempo / ancho + Inicio_Eje_X_Imagen : -1;
}

// Copies the track selection's start and end times into the graph selection, with Por_Valor false
// since the bounds are times, before the viewer zooms to it.
void Zoom_Mapa_A_Seleccion(TVisor_ZarvoGPS& visor)
{
    visor.Seleccion_Grafica.Por_Valor = false;
    visor.Seleccion_Grafica.Inicio = visor.Seleccion_Track.Hora_Inicio;
    visor.Seleccion_Grafica.Fin = visor.Seleccion_Track.Hora_Final;
    visor.Zoom_A_Seleccion_Grafica();
}
