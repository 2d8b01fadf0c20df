// Thermals: the fit of a thermal from the copy of its points, its turns and
// circles, radius smoothing, field values and the marker on the map.
#include "tracks/Termicas.h"

#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "coords/Punto_utm.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Idc_coord.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int Texto_Termica = 185;
constexpr int Icono_Termica = 18;
// Floor for a circle's climb, so that it is positive even in a turn that lost height.
constexpr double Ascenso_Minimo = 0.01;
constexpr double Radio_Dibujable = 10000.0;
// Red is the low byte here; 0xFF0000 would be blue.
constexpr uint32_t Rojo = 0x0000FF;

} // namespace

// Replaces each outlying radius by the mean of the others, writing through the vector into the
// values it refers to. An outlier is one whose squared deviation reaches the variance: for 10, 10,
// 10 and 50 the mean is 20, the squared deviations 100, 100, 100 and 900 and the variance 300, so
// 50 becomes 10.
void Suaviza_Radios(const VectorP<double>& radios)
{
    const int n = radios.Num();
    if (n < 3) return;
    double m = 0;
    for (int i = 0; i < n; i++) m += radios.Elem(i);
    m /= n;
    std::vector<double> desvio(n);
    double v = 0;
    for (int i = 0; i < n; i++) {
        desvio[i] = (radios.Elem(i) - m) * (radios.Elem(i) - m);
        v += desvio[i];
    }
    v /= n;
    double suma = 0;
    int dentro = 0;
    for (int i = 0; i < n; i++)
        if (desvio[i] < v) {
            suma += radios.Elem(i);
            dentro++;
        }
    // Equal radii have variance 0 and none lies below it; the mean of none would be 0 / 0.
    if (dentro == 0) return;
    for (int i = 0; i < n; i++)
        if (desvio[i] >= v) radios.Elem(i) = suma / dentro;
}

TTermica::TTermica(TVolGPS* vol) : TTramoTrack(vol, Tramo_Termica) {}

// The points of c are numbered from 0, and s is the place of the first one in the whole track:
// only Indice_Inicio and Indice_Final use the track's numbering. With no points the circles are
// cleared and the other fields stay as they were.
void TTermica::Ajusta_Termica(TVolGPS& c, int s)
{
    Puntos_Termica.Vacia();
    const int n = c.Num() - 1;
    if (n < 0) return;
    Indice_Inicio = s;
    Indice_Final = s + n;
    Fraccion_Giro_Negativo = Fraccion_Giro_Positivo = 0;
    Vueltas_Positivas = Vueltas_Negativas = 0;
    double t_pos = 0, t_neg = 0, giro = 0;
    Vario_Max = -1000;
    Vario_Min = 1000;
    // First point of the turn in progress; Anyade_Vuelta moves it on when the turn closes.
    int k = 0;
    TVolGPS::TPiernaPrevia previa;
    for (int i = 1; i <= n; i++) {
        const double g = c.Retorna_Giro(i, &previa);
        (g >= 0 ? t_pos : t_neg) += TTemps::Diferencia(c.Punto(i).Hora, c.Punto(i - 1).Hora).Segundos;
        giro += g;
        // The sum is signed, so turning back cancels what was turned before. What exceeds a full
        // turn carries over: 6.1 plus 0.4 radians closes a turn and leaves about 0.22 for the
        // next. Points after the last full turn form no circle.
        if (giro > 2 * Pi) {
            giro -= 2 * Pi;
            Anyade_Vuelta(k, i, c);
            Vueltas_Positivas++;
        } else if (giro < -2 * Pi) {
            giro += 2 * Pi;
            Anyade_Vuelta(k, i, c);
            Vueltas_Negativas++;
        }
        const double v = c.Retorna_Vario(i);
        Vario_Max = std::max(Vario_Max, v);
        Vario_Min = std::min(Vario_Min, v);
    }
    Num_Vueltas = Vueltas_Positivas + Vueltas_Negativas;
    // Bounds still at their starting values, as with a single point, become 0.
    if (Vario_Max <= -999) Vario_Max = 0;
    if (Vario_Min >= 999) Vario_Min = 0;

    Duracion = c.Retorna_Duracion();
    const double t = Duracion.Segundos;
    if (t > 1) {
        Fraccion_Giro_Negativo = t_neg / t;
        Fraccion_Giro_Positivo = t_pos / t;
    }
    TValCampo v;
    c.Retorna_Val_Campo_Global(200, v, true, false);
    Vel_Vertical_Media = v.valor;
    Distancia_Recorrida = c.Retorna_Distancia_Total();
    Velocidad_Media = t > 0.1 ? Distancia_Recorrida / t : 0;
    // Start minus end, so a climb is negative: from 800 to 1500 gives -700. The change of sign in
    // Inclinacion below relies on this.
    Desnivel = int(c.Punto(0).Retorna_Altitud()) - int(c.Punto(n).Retorna_Altitud());
    Pos_Inicio = c.Punto(0).Posicion;
    Pos_Final = c.Punto(n).Posicion;
    const double d = TTemps::Diferencia(c.Punto(n).Hora, c.Punto(0).Hora).Segundos;
    Distancia_Recta = Pos_Inicio.Distancia(Pos_Final, 1);

    // Takes the address of each circle's Radio, not a copy, so that the smoothing changes the
    // circles themselves.
    VectorP<double> radios(100, 100, false);
    for (int i = 0; i < Puntos_Termica.Num(); i++) radios.Inserta(&Puntos_Termica.Elem(i).Radio);
    Suaviza_Radios(radios);
    Radio_Medio = 0;
    if (Puntos_Termica.Num() > 0) {
        for (int i = 1; i < Puntos_Termica.Num(); i++) Radio_Medio += Puntos_Termica.Elem(i).Radio;
        Radio_Medio /= Puntos_Termica.Num();
    }
    Velocidad_Deriva = d > 1 ? Distancia_Recta / d : 0;
    Rumbo_Deriva = Pos_Inicio.Rumbo(Pos_Final);
    // Angle from the vertical: 0 is straight up, a drift of 700 m over a climb of 700 m gives Pi /
    // 4, and a net descent gives more than Pi / 2.
    Inclinacion = std::atan2(Distancia_Recta, -Desnivel);
}

// Closes the turn made of points k to e - 1, centred on the mean of their positions, and sets k to
// e so that no point falls in two turns. Radius and climb are filled in only from the second
// circle on, since they need an earlier centre.
void TTermica::Anyade_Vuelta(int& k, int e, TVolGPS& c)
{
    // UTM positions are summed as offsets from the first point in its zone, so
    // that a turn across a zone border keeps one grid.
    double maximo = 0;
    vector2D suma(0, 0);
    TPuntoUTM primero;
    for (int j = k; j < e; j++) {
        const TPuntVol& p = c.Punto(j);
        // For j == k this is the step that leads in from the previous turn; point 0 has none.
        if (j > 0) maximo = std::max(maximo, c.Punto(j - 1).Posicion.Distancia(p.Posicion, 1));
        TPuntoUTM u;
        p.Posicion.Get_UTM(u, -1);
        if (j == k) primero = u;
        vector2D d(0, 0);
        if (primero.Diferencia(u, d)) suma = suma + d;
    }
    const int m = e - k;
    auto* circulo = new TPuntTermica;
    if (m > 0) {
        TPuntoUTM centro(primero.x + suma.x / m, primero.y + suma.y / m, primero.zona, primero.banda);
        circulo->Centro.Set_UTM(centro);
    }
    circulo->Hora = c.Punto(e).Hora;
    Puntos_Termica.Inserta(circulo);
    const int r = Puntos_Termica.Num() - 1;
    if (r >= 1) {
        TPuntTermica& previo = Puntos_Termica.Elem(r - 1);
        const TPuntVol& a = c.Punto(k);
        const TPuntVol& b = c.Punto(e - 1);
        const double l = double(b.Distancia) - a.Distancia;
        const double s = previo.Centro.Distancia(circulo->Centro, 1);
        // The longest step sets a floor, which holds when the centres lie further apart than the
        // path flown and l - s is negative.
        circulo->Radio = std::max((l - s) / Pi, 0.7 * maximo);
        const double t = TTemps::Diferencia(b.Hora, a.Hora).Segundos;
        circulo->Ascenso = t > 0.1 ? (b.Retorna_Altitud() - a.Retorna_Altitud()) / t : 0;
        if (circulo->Ascenso < Ascenso_Minimo) circulo->Ascenso = Ascenso_Minimo;
        // The first circle had no earlier centre to measure from, so it takes the values of the
        // second.
        if (r == 1) {
            previo.Radio = circulo->Radio;
            previo.Ascenso = circulo->Ascenso;
        }
        circulo->Radio = std::fabs(circulo->Radio);
    }
    k = e;
}

void TTermica::Pinta_Marca(IDCcoord& dc)
{
    Pinta_Rectangulo(dc);
    dc.SetPen(TColorIG(Rojo), 1, 0);
    const double escala = dc.Retorna_Escala();
    bool primero = true;
    for (int i = 0; i < Puntos_Termica.Num(); i++) {
        const TPuntTermica& p = Puntos_Termica.Elem(i);
        // Left out of the chain too: the line then joins the circles on either side of it.
        if (p.Radio >= Radio_Dibujable) continue;
        TPointIG s;
        if (!dc.Coord_a_Pixel(p.Centro, s)) continue;
        if (primero)
            dc.MoveTo(s);
        else
            dc.LineTo(s);
        primero = false;
        try {
            dc.Circunferencia(s, p.Radio * escala);
        } catch (...) {
            // A circle the device cannot draw leaves the chain as it is.
        }
        // The next LineTo must start from this centre, wherever drawing the circle left the pen.
        dc.MoveTo(s);
    }
}

void TTermica::Retorna_Nombre(DString& texto)
{
    texto = IdiomaVuelos.Texto(Texto_Termica);
}

// Cases that break leave just a number, which the call after the switch formats; 201, 210 and 211
// fill in their own result and return at once. Ids not listed go to the base class.
bool TTermica::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    v.texto = "";
    v.unidad = 0;
    switch (id) {
    case 201:
        v.valor = Num_Vueltas;
        v.texto.Formatea("%d", Num_Vueltas);
        return false;
    case 202: v.valor = Vueltas_Positivas; break;
    case 203: v.valor = Vueltas_Negativas; break;
    case 204: v.valor = Radio_Medio; break;
    case 205: v.valor = Rumbo_Deriva; break;
    case 206: v.valor = Velocidad_Deriva; break;
    case 207: v.valor = Inclinacion; break;
    case 210:
        Retorna_Nombre(v.texto);
        return true;
    case 211:
        v.icono = CacheBMP().Busca_o_Carga(TStringNomFitx(TCacheBMP::Carpeta_Simbolos() + "/internal/thermal.bmp"));
        return true;
    default: return TTramoTrack::Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
    }
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

TDibIGyMask* TTermica::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    indice = Icono_Termica;
    fichero_icono = "";
    return nullptr;
}

void TTermica::Retorna_Campos(TCampos& campos)
{
    // 210, 201 and 204 to 207 are answered by the switch above, the rest by TTramoTrack.
    for (int id : {210, 200, 201, 108, 112, 127, 123, 212, 204, 205, 206, 207, 215, 216}) campos.Anyadir_Campo(id);
}

int TTermica::Modos_Arrastre(int)
{
    return 1;
}

bool TTermica::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    comandas.Anyadir_Comanda(151);
    comandas.Anyadir_Comanda(123);
    return true;
}
