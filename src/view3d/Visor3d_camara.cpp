// The viewer's camera control by mouse, wheel and steps, and the helpers that keep
// the camera clear of the ground, choose the clip planes and serve the slider bars.
#include "view3d/Visor3d.h"
#include "view3d/Simulador.h"

#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "base/Vector_comandas.h"

#include <algorithm>

#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Grado = Pi / 180;
constexpr int Lista_Teclas_3D = 4;
// The document's route-editing tool.
constexpr int Herramienta_Edita_Ruta = 15;
// Comanda_Visor_Construida answers true for these ids and no others. Each has its case in
// Ejecuta_Comanda or Ejecuta_Comanda_Escena, so an id added here needs one there too.
constexpr int Comandas_Construidas[] = {1306, 1355, 1356, 333, 353, 455, 750, 761, 867, 1359, 1360, 1311, 1312, 1313, 1314, 1303, 1304, 726,  727,  728,  1301, 1302, 1305, 1307, 1309, 1319, 1320, 1321, 1324,
                                        1325, 1326, 1327, 1330, 1334, 1335, 1336, 1337, 1339, 1340, 1341,
                                        1342, 1343, 1344, 1345, 1346, 1347, 1348, 1349, 1350, 1351, 1352, 1353,
                                        1354, 1357, 1358};

} // namespace

// The order of the tests decides which mode wins: the followed simulator comes before a point
// being moved, and that before route editing. In perspective the result is never 0. With no button
// or key and nothing followed it is 4, so it does not tell whether a button is down.
int TVisor3D_ZarvoGPS::Modo_Arrastre(const TBotonesRaton& b) const
{
    if (!camara_.Perspectiva) return b.derecho ? 1 : b.izquierdo ? 2 : 0;
    if (simulador && seguido == simulador_.get()) {
        if (b.medio) return 5;
        return b.shift ? 7 : b.ctrl ? 1 : 3;
    }
    if (modo_objeto_) return 9;
    if (b.ctrl && Herramienta_Documento() == Herramienta_Edita_Ruta) return 8;
    if (b.derecho || seguido) return 1;
    if (b.medio || b.ctrl) return 5;
    if (b.alt) return 6;
    return 4;
}

void TVisor3D_ZarvoGPS::Raton_Pulsado(TPuntoRaton p, const TBotonesRaton& b)
{
    ultimo_ = pulsado_ = p;
    // Alt with the left button picks the waypoint or route point to drag.
    if (b.alt && b.izquierdo && camara_.Perspectiva) {
        if (Selecciona_en_Punto()) Pide_Repintado();
        // Has to run before Modo_Arrastre: it sets modo_objeto_, which makes the mode below 9
        // unless the simulator is followed.
        if (Baliza_Seleccionada()) Inicia_Mover_Punto(b.shift);
    }
    modo_arrastre_ = Modo_Arrastre(b);
    // Mode 7 has no case in Raton_Movido's switch, so it acts only through volante_.
    if (Volante_Activo() && (modo_arrastre_ == 3 || modo_arrastre_ == 5 || modo_arrastre_ == 7)) {
        volante_.Empieza(p.x, p.y, modo_arrastre_, *simulador_);
        return;
    }
    escala_arrastre_ = 0;
    if (modo_arrastre_ >= 4 && modo_arrastre_ <= 6) Escala_Arrastre();
    if (modo_arrastre_ == 8) Inserta_Punto_Ruta(p);
}

// Sets the metres moved per pixel, growing with the eye's altitude. At 1000 m and a width of 1000,
// d is 4100 and the scale about 1.29; near the ground the inner minimum of 4 keeps it at 0.4.
void TVisor3D_ZarvoGPS::Escala_Arrastre()
{
    const double e = camara_.Altitud_Ojo();
    const double d = std::fabs(std::trunc(4 * e)) + 100;
    const double ancho = camara_.Ancho > 0 ? camara_.Ancho : 1;
    escala_arrastre_ = std::max(3 * d * 188.49555921538757 / (180 * ancho), 4.0) * 0.1;
}

void TVisor3D_ZarvoGPS::Raton_Movido(TPuntoRaton p, const TBotonesRaton& b)
{
    // Once the mouse has left the press point, Raton_Soltado no longer sees a click, even if the
    // mouse comes back to it.
    if (!(p == pulsado_)) pulsado_.x = -1000;
    const int m = Modo_Arrastre(b);
    // Route insertion and point moving follow the mouse without a press. The other modes go on
    // only while the buttons and keys still give the mode chosen at the press.
    if (m == 8 || m == 9) {
        modo_arrastre_ = m;
    } else {
        if (picado_) {
            picado_ = false;
            Pide_Repintado();
        }
        if (modo_arrastre_ == 0 || modo_arrastre_ != m) return;
    }
    if (Volante_Activo() && volante_.arrastrando) {
        volante_.Arrastra(p.x, p.y, modo_arrastre_, *simulador_);
        ultimo_ = p;
        Pide_Repintado();
        return;
    }
    const double dx = p.x - ultimo_.x, dy = p.y - ultimo_.y;
    switch (modo_arrastre_) {
    // A drag of 100 pixels turns the camera by one radian, about 57 degrees.
    case 1: Gira_Camara(-0.01 * dy, 0.01 * dx); break;
    case 3:
        // The sideways drag steers the simulator's heading, so the camera gets only the tilt.
        simulador_->rumbo += 0.01 * dx;
        Gira_Camara(-0.01 * dy, 0);
        break;
    case 2:
        if (camara_.Ancho > 5 && camara_.Alto > 5) {
            // The offset counts 2 across the whole window: 80 pixels in a width of 800 add 0.2.
            // The y step is subtracted because mouse y grows downwards.
            camara_.Desplazamiento.x += 2 * dx / camara_.Ancho;
            camara_.Desplazamiento.y -= 2 * dy / camara_.Alto;
            camara_.Desplazamiento.z = 0;
        }
        break;
    case 4: Desplaza_Centro(dx, dy); break;
    // Moving only updates the picked ground point, from which Pinta_Seleccion_Edicion draws its
    // fence; the route itself changes at the press.
    case 8: picado_ = Punto_Terreno(p, punto_picado_); break;
    // With false this is a preview: the waypoint keeps its own position until Raton_Soltado passes
    // true.
    case 9: Mueve_Punto(p, false); break;
    case 5:
        // A scale below 10 becomes 2 m per pixel here; larger ones, from high altitudes, stay as
        // Escala_Arrastre set them.
        if (escala_arrastre_ < 10) escala_arrastre_ = 2.0;
        camara_.Altitud_Referencia += dy * escala_arrastre_;
        Corrige_Camara_Suelo();
        break;
    case 6: {
        Gira_Camara(0, 0.01 * dx);
        // Read after the turn, so the step goes along the new heading. At heading 0 a drag down by
        // 10 pixels moves the centre south by ten times the scale.
        const double h = camara_.Rumbo;
        camara_.Coord_Referencia.Desplaza_Metros(
            vector3D(escala_arrastre_ * std::sin(-h) * dy, -escala_arrastre_ * std::cos(-h) * dy, 0));
        Corrige_Camara_Suelo();
        break;
    }
    default: break;
    }
    ultimo_ = p;
    Pide_Regeneracion();
    Pide_Repintado();
    if (vista_cambiada) vista_cambiada();
}

void TVisor3D_ZarvoGPS::Raton_Soltado(TPuntoRaton p)
{
    modo_arrastre_ = 0;
    picado_ = false;
    if (volante_.arrastrando) {
        volante_.Suelta();
        Pide_Repintado();
    }
    // A point being moved takes the release first, so its new place is stored and nothing is
    // selected, even without a drag.
    if (modo_objeto_) {
        Mueve_Punto(p, true);
    } else if (p == pulsado_) {
        // A click without a drag selects what lies under it.
        Selecciona_en_Punto();
        Pide_Repintado();
    }
}

// Rotates the drag by the camera's heading into metres east and north. At heading 0, 10 pixels to
// the right move the centre east by ten times escala_arrastre_.
void TVisor3D_ZarvoGPS::Desplaza_Centro(double dx, double dy)
{
    const double h = camara_.Rumbo;
    const double este = (std::cos(-h) * dx + dy * std::sin(-h)) * escala_arrastre_;
    const double norte = (std::sin(-h) * dx - dy * std::cos(-h)) * escala_arrastre_;
    camara_.Coord_Referencia.Desplaza_Metros(vector3D(este, norte, 0));
    Corrige_Camara_Suelo();
    desplazamiento_cielo -= 0.001 * dx;
}

// The signs depend on the view. With b = 0.1 the heading falls by 0.1 in free perspective, but
// rises by 0.1 when following in perspective or without perspective. Following in perspective also
// reverses the tilt.
void TVisor3D_ZarvoGPS::Gira_Camara(double a, double b)
{
    if (camara_.Siguiendo && camara_.Perspectiva) {
        b = -b;
        a = -a;
    }
    camara_.Cabeceo += a;
    if (camara_.Perspectiva) camara_.Rumbo -= b;
    else camara_.Rumbo += b;
    Limita_Inclinacion();
}

// Clamps the pitch after each turn. Without perspective it stays between -90 and 0 degrees; in
// perspective it may reach +90, and the free camera over the globe gets a lower limit that rises
// with height.
void TVisor3D_ZarvoGPS::Limita_Inclinacion()
{
    const double alto = camara_.Perspectiva ? Pi / 2 : 0;
    if (camara_.Cabeceo > alto) camara_.Cabeceo = alto;
    double bajo = -Pi / 2;
    if (camara_.Perspectiva && ConfigGPS->Space_3D_Enabled.Valor() && !camara_.Siguiendo) {
        const double b = std::max(camara_.Altitud_Ojo(), 10.0);
        constexpr double R = 6400000;
        // The arcsine is the angle between straight down and the horizon, so the limit lies 20
        // degrees below the horizon's pitch at ground level: about -19.9 degrees at 10 m, 40 at a
        // height of R.
        const double a = (70 - std::asin(R / (b + R)) / Grado) * Grado;
        // Takes over far out: it reaches 90 degrees at a height of 2R, where both limits meet and
        // the pitch is fixed.
        const double c = std::min(90 / R * (R + b) - 180, 90.0) * Grado;
        bajo = std::max(a, c);
    }
    if (camara_.Cabeceo < bajo) camara_.Cabeceo = bajo;
    // A new pitch moves the eye around the followed point and may bring it too near the ground.
    if (camara_.Siguiendo) Corrige_Camara_Suelo();
}

// Object scales up to 2.5 give 50; a scale of 10 gives 200.
double TVisor3D_ZarvoGPS::Distancia_Minima() const
{
    return std::max(ConfigGPS->Escala_Objetos3D.Valor() * 20, 50.0);
}

// Positive amounts move away, negative ones closer. A following camera changes its distance by a
// factor, a flight its target distance, and a free camera moves its reference point along the
// view.
void TVisor3D_ZarvoGPS::Zoom(double cantidad, bool limita, bool repinta)
{
    distancia_minima_ = Distancia_Minima();
    const bool distancia_vuelo = camara_.En_Vuelo && camara_.Distancia_Destino > 0;
    // Something is followed but the camera is not in its following state: zooming in does nothing,
    // and zooming out first sets a distance just above the minimum.
    if (!camara_.Siguiendo && seguido && !distancia_vuelo) {
        if (cantidad <= 0) return;
        camara_.Pon_Distancia(1.2 * distancia_minima_);
        Actualiza_Botones();
    }
    if (camara_.Siguiendo || distancia_vuelo) {
        double e = std::fabs(cantidad) / 120;
        if (limita) e = std::clamp(e, 1.0, 10.0);
        // An amount of 120 gives the factor 1.02. Zooming in uses the inverse, so equal steps in
        // and out cancel.
        double f = 1 + 0.02 * e;
        if (cantidad < 0) f = 1 / f;
        if (distancia_vuelo) {
            camara_.Distancia_Destino *= f;
        } else {
            camara_.Distancia *= f;
            // Tested only when zooming in, so a distance already below the minimum can still be
            // enlarged.
            if (cantidad < 0 && camara_.Distancia < distancia_minima_) {
                camara_.Quita_Perspectiva(false);
                Actualiza_Botones();
            }
        }
    } else {
        const double g = Altura_Terreno(camara_.Coord_Referencia, 0);
        // The step shrinks near the ground: at 1000 m above it an amount of 120 moves 240 m, at
        // 100 m only 24. The minimum of 1 keeps it from becoming zero.
        const double h = std::max(camara_.Altitud_Referencia - g, 1.0);
        const double paso = cantidad * h * 0.002;
        // Moves the reference point along the view by the step.
        TPuntoCoord c;
        double alt = 0;
        if (camara_.Calcula_Coord_Ojo(c, alt, paso)) {
            camara_.Coord_Referencia = c;
            camara_.Altitud_Referencia = alt;
        }
    }
    Corrige_Camara_Suelo();
    Pide_Regeneracion();
    if (repinta) {
        Repintate(false, false);
        if (vista_cambiada) vista_cambiada();
    }
}

void TVisor3D_ZarvoGPS::Rueda_Raton(int cantidad, const TBotonesRaton& b)
{
    const double c = std::fabs(0.001 * cantidad);
    // An amount of 120 gives 0.88 and -120 gives 1/0.88, so opposite wheel steps cancel.
    const double k = cantidad >= 0 ? 1 - c : 1 / (1 - c);
    if (b.ctrl) return; // the wheel with Ctrl sets the simulator's speed
    if (camara_.Perspectiva) {
        Zoom(cantidad, true, true);
    } else {
        camara_.Zoom *= k;
        Pide_Repintado();
    }
}

void TVisor3D_ZarvoGPS::Zoom_Mas()
{
    camara_.Zoom *= 1 / 0.85;
    Repintate(false, false);
}

void TVisor3D_ZarvoGPS::Zoom_Menos()
{
    camara_.Zoom *= 0.85;
    Repintate(false, false);
}

void TVisor3D_ZarvoGPS::Acerca(bool repetida)
{
    // A single step gives the factor 1/1.083. A repeated one is raised to Zoom's smallest step,
    // 1/1.02, for a smooth approach.
    Zoom(repetida ? -50 : -500, true, true);
}

void TVisor3D_ZarvoGPS::Aleja(bool repetida)
{
    Zoom(repetida ? 50 : 500, true, true);
}

// One step of the continuous turn. Pitch and distance swing back and forth: each reverses its
// direction field on reaching a limit, and the next steps go the other way.
void TVisor3D_ZarvoGPS::Paso_Giro_Continuo()
{
    camara_.Rumbo -= ConfigGPS->Continuous_Vert_Turn_Incr.Valor();
    camara_.Cabeceo += ConfigGPS->Continuous_Horiz_Turn_Incr.Valor() * direccion_cabeceo;
    if (camara_.Perspectiva) {
        if (camara_.Cabeceo > 70 * Grado) {
            camara_.Cabeceo = 70 * Grado;
            direccion_cabeceo = -1;
        }
        if (camara_.Siguiendo) {
            // The increment is an exponent: 10 changes the distance by about 10.5 percent a step.
            const double q = std::pow(1.01, ConfigGPS->Incre_Desplazar_Continuo.Valor());
            if (direccion_distancia <= 0) {
                if (ConfigGPS->Muelle_Distancia_Min.Valor() >= camara_.Distancia) direccion_distancia = 1;
                else camara_.Distancia /= q;
            } else {
                if (ConfigGPS->Muelle_Distancia_Max.Valor() > camara_.Distancia) camara_.Distancia *= q;
                else direccion_distancia = -1;
            }
        }
    } else if (camara_.Cabeceo > 0) {
        camara_.Cabeceo = 0;
        direccion_cabeceo = -1;
    }
    if (camara_.Cabeceo < -70 * Grado) {
        camara_.Cabeceo = -70 * Grado;
        direccion_cabeceo = 1;
    }
}

// Returns true if the altitude already clears the ground by the margin; otherwise it raises it and
// returns false. Over ground at 800 with a margin of 10, 805 becomes 810. If given, altura
// receives the resulting clearance.
bool TVisor3D_ZarvoGPS::Eleva_Sobre_Terreno(TPuntoCoord& c, double& altitud, double margen, double* altura)
{
    double g = Altura_Terreno(c, -19999);
    // -19999 is the value passed as the fallback for missing terrain; such ground counts as sea
    // level.
    if (std::fabs(g + 19999) < 0.01) g = 0;
    if (altitud < g + margen) {
        altitud = double(float(g + margen));
        if (altura) *altura = margen;
        return false;
    }
    if (altura) *altura = altitud - g;
    return true;
}

// Lifts the reference point first, then tilts a distant camera so that its eye clears the ground.
// The second part measures from the corrected altitude, so the order matters.
void TVisor3D_ZarvoGPS::Corrige_Camara_Suelo()
{
    const double minimo = ConfigGPS->Minimum_Altitide_MovingMap.Valor();
    Eleva_Sobre_Terreno(camara_.Coord_Referencia, camara_.Altitud_Referencia, minimo, nullptr);
    if (!(camara_.Siguiendo || camara_.En_Vuelo) || !camara_.Perspectiva || !(minimo < camara_.Distancia)) return;
    TPuntoCoord ojo;
    double alt = 0;
    if (!camara_.Calcula_Ojo(ojo, alt)) return;
    const double g = Altura_Terreno(ojo, 0);
    const double c = g + 10 + 0.1 * camara_.Distancia;
    // The sine of the pitch that puts the eye at height c. With distance 1000, reference at 500,
    // ground at 600 and vertical factor 1, c is 710 and s 0.21, about 12 degrees.
    const double s = (c - camara_.Altitud_Referencia) * ConfigGPS->Proporcion_Z.Valor() / camara_.Distancia;
    if (std::fabs(s) < 0.9999 && camara_.Cabeceo < std::asin(s)) {
        camara_.Cabeceo = std::asin(s);
        // Makes the continuous turn tilt upwards from here instead of back towards the ground.
        direccion_cabeceo = 1;
    }
}

void TVisor3D_ZarvoGPS::Pon_Centro_Camara(const TPuntoCoord& c, double altitud)
{
    camara_.Coord_Referencia = c;
    camara_.Altitud_Referencia = altitud;
    Corrige_Camara_Suelo();
}

// The near plane follows the height above the ground, the far plane the eye's altitude. There is
// one more near value than limits, for heights beyond the last: 3500 passes two limits and gives
// 1.
void TVisor3D_ZarvoGPS::Ajusta_Planos_Corte()
{
    if (!camara_.Perspectiva) return;
    const double a = camara_.Altitud_Ojo();
    double h = a - Altura_Terreno(camara_.Coord_Ojo, 0);
    if (!(h > 0)) h = 0;
    static const double limites[] = {1000, 3000, 4000, 5000, 7000, 10000, 30000, 70000, 12e6, 50e6, 100e6, 150e6};
    static const double cercanos[] = {0.01, 0.1, 1, 2, 5, 7, 10, 20, 40, 80, 200, 400, 1000};
    int i = 0;
    while (i < 12 && h >= limites[i]) ++i;
    camara_.Plano_Cercano = cercanos[i];
    if (ConfigGPS->Tipo_Fondo_3D.Valor() == 3) return;
    camara_.Plano_Lejano = a < 10 ? 50 : a < 100 ? 100 : a < 200 ? 200 : a < 1000 ? 500 : a < 4000 ? 1000
                         : a < 10000 ? 100000 : 2 * a;
}

void TVisor3D_ZarvoGPS::Inclina(int signo, bool fino)
{
    Gira_Camara(signo * (fino ? 2.0 / 3 : 2.0) * Grado, 0);
    Repintate(false, false);
}

void TVisor3D_ZarvoGPS::Gira(int signo, bool fino)
{
    const double a = signo * (fino ? 1.0 : 10.0) * Grado;
    // The simulator's heading turns along whether or not the simulation is on, so simulador_ must
    // point to an object.
    simulador_->rumbo += a;
    Gira_Camara(0, a);
    Repintate(false, false);
}

void TVisor3D_ZarvoGPS::Sube_Altura()
{
    if (simulador) {
        simulador_->altitud += 10;
        return;
    }
    camara_.Altitud_Referencia += 10;
    if (!Esta_Congelado()) Repintate(false, false);
}

void TVisor3D_ZarvoGPS::Baja_Altura()
{
    if (simulador) {
        simulador_->altitud -= 10;
        return;
    }
    camara_.Altitud_Referencia -= 10;
    // While frozen the new altitude is kept, but neither corrected nor drawn here.
    if (Esta_Congelado()) return;
    Corrige_Camara_Suelo();
    Repintate(false, false);
}

double TVisor3D_ZarvoGPS::Retorna_Valor_Barra(int id) const
{
    switch (id) {
    case 1315: return ConfigGPS->Proporcion_Z.Valor();
    // The bar is centred on a heading of Pi, shown as 0; Pon_Valor_Barra adds Pi back, so change
    // both together.
    case 1316: return camara_.Rumbo - Pi;
    case 1317: return camara_.Cabeceo;
    case 1318: return camara_.Altitud_Referencia;
    case 1333: return ConfigGPS->Velocidad.Valor();
    default: return 0;
    }
}

void TVisor3D_ZarvoGPS::Pon_Valor_Barra(int id, double valor)
{
    switch (id) {
    case 1315:
        ConfigGPS->Proporcion_Z = valor;
        Pon_Factor_Globo(valor);
        break;
    case 1316: camara_.Rumbo = valor + Pi; break;
    case 1317: camara_.Cabeceo = valor; break;
    case 1318:
        camara_.Altitud_Referencia = valor;
        Eleva_Sobre_Terreno(camara_.Coord_Referencia, camara_.Altitud_Referencia,
                            ConfigGPS->Minimum_Altitide_MovingMap.Valor(), nullptr);
        break;
    // Only the speed setting changes, so no repaint is requested.
    case 1333: ConfigGPS->Velocidad = valor; return;
    default: return;
    }
    Pide_Repintado();
}

// Camera commands are handled here and then report the changed view; other ids go to
// Ejecuta_Comanda_Escena, whose result is returned without that report. A repeated key mostly
// takes finer steps.
bool TVisor3D_ZarvoGPS::Ejecuta_Comanda(int id, bool repetida)
{
    switch (id) {
    case 1301: Zoom_Mas(); break;
    case 1302: Zoom_Menos(); break;
    case 1324: Acerca(repetida); break;
    case 1325: Aleja(repetida); break;
    case 1326: Inclina(1, repetida); break;
    case 1327: Inclina(-1, repetida); break;
    case 1336: Gira(1, repetida); break;
    case 1337: Gira(-1, repetida); break;
    case 1344:
        camara_.Alabeo -= (repetida ? 0.5 : 5) * Grado;
        if (repetida) Repintate(false, false);
        break;
    case 1345:
        camara_.Alabeo += (repetida ? 0.5 : 5) * Grado;
        Repintate(false, false);
        break;
    case 1357: Sube_Altura(); break;
    case 1358: Baja_Altura(); break;
    case 1307: Activa_Simulador(); break;
    default: return Ejecuta_Comanda_Escena(id);
    }
    if (vista_cambiada) vista_cambiada();
    return true;
}

// The first entry with this key wins; -1 means no list or no match.
int Comanda_Tecla_3D(int codigo)
{
    const TVectorComandas* teclas = Lista_Comandas_Tipo(Lista_Teclas_3D);
    if (!teclas) return -1;
    for (int i = teclas->Primero(); teclas->Existe(i); ++i)
        if (teclas->Elem(i).Tecla == codigo) return teclas->Elem(i).Comanda;
    return -1;
}

// Negative results become 0, so callers see 0 both for a missing list and for a command without a
// key.
int Tecla_Comanda_3D(int id)
{
    const TVectorComandas* teclas = Lista_Comandas_Tipo(Lista_Teclas_3D);
    return teclas ? std::max(teclas->Tecla_Comanda(id), 0) : 0;
}

bool Comanda_Visor_Construida(int id)
{
    return std::find(std::begin(Comandas_Construidas), std::end(Comandas_Construidas), id) !=
           std::end(Comandas_Construidas);
}
