/*
 * Reads glider polars, tables of speed against sink, from text files, fits a parabola to the
 * points and computes from it the best speed to fly for a given wind and vertical air movement.
 * Loading a file sorts its points and then fits the curve, and a polar without a usable fit has no
 * formula. One default polar is shared by the program and loaded on first demand. Instala_Polares
 * hands the calculation and the reload to the polar service, and a recursive lock guards the
 * shared polars there.
 */
#include "flight/Polar.h"

#include "app/settings/Config.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "tracks/Servicio_polar.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Recorta(const std::string& s)
{
    // A blank string must leave here, because substr with npos as its start throws.
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A "Point=speed,sink,flag" line; false for any other line.
bool Lee_Punto(std::string linea, TPuntPolar& p)
{
    const size_t comentario = linea.find(';');
    if (comentario != std::string::npos) linea.resize(comentario);
    linea = Recorta(linea);
    const size_t igual = linea.find('=');
    if (igual == std::string::npos || Recorta(linea.substr(0, igual)) != "Point") return false;
    std::vector<std::string> partes;
    std::stringstream valor(linea.substr(igual + 1));
    // Empty parts are dropped before counting, so "40,,0.8,1" still gives three values. Parts
    // after the third are ignored.
    for (std::string parte; std::getline(valor, parte, ',');)
        if (!Recorta(parte).empty()) partes.push_back(Recorta(parte));
    if (partes.size() < 3) return false;
    // Text that is not a number reads as 0, without rejecting the line.
    p.Velocidad = std::strtod(partes[0].c_str(), nullptr);
    p.Descenso = std::strtod(partes[1].c_str(), nullptr);
    p.Marca = std::strtol(partes[2].c_str(), nullptr, 10) != 0 ? 1 : 0;
    return std::isfinite(p.Velocidad) && std::isfinite(p.Descenso);
}

TStringNomFitx En_Carpeta_Polares(const char* nombre)
{
    TStringNomFitx ruta("polars");
    ruta.Pon_Dir_Programa();
    TStringNomFitx fichero;
    fichero.Pon_Dir_Nombre(ruta.c_str(), TStringNomFitx(nombre).Nombre().c_str());
    return fichero;
}

// Recursive because the service's function holds it while calling Retorna_Polar_Defecto, which
// locks it again.
std::recursive_mutex& Bloqueo_Polares()
{
    static std::recursive_mutex m;
    return m;
}

std::unique_ptr<TPolar>& Polar_Defecto()
{
    static std::unique_ptr<TPolar> polar;
    return polar;
}

} // namespace

double TFormulaParabolica::Velocidad_Tangente(double p, double w) const
{
    // For sink = A v² + B v + C, this is where the tangent from (-w, -p) touches the curve. With A
    // = 0.001, B = -0.06, C = 1.6 and p = w = 0, r is 1600 and the speed 40. A negative r means
    // that no tangent exists, and the result is 0.
    const double r = w * w - (B * w - C - p) / A;
    return r >= 0 ? std::sqrt(r) - w : 0;
}

TPolar::TPolar() : TElementoGPS(Tipo_Polar, nullptr), Puntos(10, 10) {}

bool TPolar::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc*)
{
    Puntos.Vacia();
    fichero = nombre;
    std::ifstream f(nombre.c_str(), std::ios::binary);
    if (!f) {
        const TStringNomFitx otro = En_Carpeta_Polares(nombre.c_str());
        f.open(otro.c_str(), std::ios::binary);
        if (!f) {
            error = Formatea_Seguro(IdiomaGPS.Texto(50), {otro.c_str()});
            // The points are already emptied, so this drops the formula of the previous file.
            Calcula_Formula();
            return false;
        }
    }
    std::string linea;
    // The first line is skipped unread; Gravate writes the version there.
    std::getline(f, linea);
    for (TPuntPolar p; std::getline(f, linea);)
        if (Lee_Punto(linea, p)) Puntos.Anyadir(p);
    Ordena_Puntos();
    Calcula_Formula();
    Marca_Guardado();
    return true;
}

bool TPolar::Gravate(DString& error, TMonitorProc*)
{
    std::string texto = "version= 1 \r\n";
    char linea[128];
    for (int i = 0; i < Puntos.Num(); i++) {
        const TPuntPolar& p = Puntos.Elem(i);
        // The leading space does no harm on reading, as Lee_Punto trims the line and the key.
        std::snprintf(linea, sizeof linea, " Point=%.6f,%.6f,%d\r\n", p.Velocidad, p.Descenso, p.Marca ? 1 : 0);
        texto += linea;
    }
    texto += ' ';
    std::ofstream f(fichero.c_str(), std::ios::binary | std::ios::trunc);
    // Flushing before the test brings out write errors still held in the buffer, so the polar is
    // not marked as saved too early.
    if (!f || !f.write(texto.data(), std::streamsize(texto.size())) || !f.flush()) {
        error = Formatea_Seguro(IdiomaGPS.Texto(51), {fichero.c_str()});
        return false;
    }
    Marca_Guardado();
    return true;
}

void TPolar::Pon_Nombre_Nuevo()
{
    Asigna_Nombre_Libre(*this, En_Carpeta_Polares("polar%d.pol").c_str());
}

void TPolar::Ordena_Puntos()
{
    for (int i = 0; i < Puntos.Num(); i++) {
        int menor = i;
        for (int j = i + 1; j < Puntos.Num(); j++)
            if (Puntos.Elem(j).Velocidad < Puntos.Elem(menor).Velocidad) menor = j;
        if (menor != i) Puntos.Intercambia(i, menor);
    }
}

void TPolar::Calcula_Formula()
{
    // Every early return below leaves the polar without a formula, which callers must test for.
    formula_.reset();
    std::set<double> velocidades;
    for (int i = 0; i < Puntos.Num(); i++) velocidades.insert(Puntos.Elem(i).Velocidad);
    // Fewer than three distinct speeds leave the system singular.
    if (velocidades.size() < 3) return;
    // The normal equations of the least-squares parabola, with the speeds taken from
    // their mean so that the sums stay well conditioned; then moved back.
    const double n = Puntos.Num();
    double media = 0;
    for (int i = 0; i < Puntos.Num(); i++) media += Puntos.Elem(i).Velocidad;
    media /= n;
    double S1 = 0, S2 = 0, S3 = 0, S4 = 0, T0 = 0, T1 = 0, T2 = 0;
    for (int i = 0; i < Puntos.Num(); i++) {
        const double v = Puntos.Elem(i).Velocidad - media, s = Puntos.Elem(i).Descenso;
        S1 += v;
        S2 += v * v;
        S3 += v * v * v;
        S4 += v * v * v * v;
        T0 += s;
        T1 += s * v;
        T2 += s * v * v;
    }
    auto det = [](double a1, double b1, double c1, double a2, double b2, double c2, double a3, double b3,
                  double c3) { return a1 * (b2 * c3 - c2 * b3) - b1 * (a2 * c3 - c2 * a3) + c1 * (a2 * b3 - b2 * a3); };
    const double d = det(S4, S3, S2, S3, S2, S1, S2, S1, n);
    if (d == 0 || !std::isfinite(d)) return;
    // Cramer's rule: each coefficient replaces its own column with the T sums. Speeds 30, 40, 50
    // with sinks 0.7, 0.8, 1.1 give d = 4000000, a = 0.001, b = 0.02 and c = 0.8 around the mean
    // 40.
    const double a = det(T2, S3, S2, T1, S2, S1, T0, S1, n) / d;
    const double b = det(S4, T2, S2, S3, T1, S1, S2, T0, n) / d;
    const double c = det(S4, S3, T2, S3, S2, T1, S2, S1, T0) / d;
    // Expands a(v - media)² + b(v - media) + c; the same example becomes A = 0.001, B = -0.06, C =
    // 1.6.
    const double A = a, B = b - 2 * a * media, C = a * media * media - b * media + c;
    // Only a curve that opens upwards has a best speed; a line from the origin must
    // touch it.
    if (!std::isfinite(A) || !std::isfinite(C) || A <= 0 || C / A < 0) return;
    formula_ = std::make_unique<TFormulaParabolica>(A, B, C);
}

double TPolar::Velocidad_Optima(double vertical, double rumbo, double viento, double direccion_viento) const
{
    if (!formula_) return 0;
    // The wind's component along the heading, turned from m/s into km/h, the unit of the curve's
    // speeds. Angles are in radians. A wind of 5 in the direction of the heading gives w = 18, and
    // one against it -18, which raises the best speed.
    const double w = 3.6 * viento * (std::cos(rumbo) * std::cos(direccion_viento) + std::sin(rumbo) * std::sin(direccion_viento));
    return formula_->Velocidad_Tangente(-vertical, w) / 3.6;
}

TPolar* Retorna_Polar_Defecto(bool crear)
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Polares());
    std::unique_ptr<TPolar>& polar = Polar_Defecto();
    if (polar || !crear) return polar.get();
    auto nuevo = std::make_unique<TPolar>();
    DString error;
    const TStringNomFitx nombre(ConfigGPS ? ConfigGPS->Default_Polar.c_str() : "sport2_paraglider.POL");
    // Kept only if the file opens; after a failure the result is null and the next call with crear
    // tries again.
    if (nuevo->Abre(nombre, error, nullptr)) polar = std::move(nuevo);
    return polar.get();
}

void Recarga_Polar_Defecto()
{
    std::lock_guard<std::recursive_mutex> g(Bloqueo_Polares());
    std::unique_ptr<TPolar>& polar = Polar_Defecto();
    // A polar not loaded yet needs no reload, since its first use reads the configured name.
    if (!polar || !ConfigGPS) return;
    DString error;
    // Loads into the same object, so pointers already handed out by Retorna_Polar_Defecto stay
    // valid.
    polar->Abre(TStringNomFitx(ConfigGPS->Default_Polar.c_str()), error, nullptr);
}

void Instala_Polares()
{
    TServicioPolar servicio;
    servicio.Velocidad_Optima = [](const char* fichero, double vertical, double rumbo, double viento,
                                   double direccion) {
        // Held through the calculation too, so that a reload cannot change the default polar's
        // formula meanwhile.
        std::lock_guard<std::recursive_mutex> g(Bloqueo_Polares());
        // A track's own polar file is read once and kept.
        static std::map<std::string, std::unique_ptr<TPolar>> propios;
        TPolar* polar = nullptr;
        if (fichero && *fichero) {
            auto& p = propios[fichero];
            if (!p) {
                p = std::make_unique<TPolar>();
                DString error;
                // The empty polar stays in the map, so a file that failed is not tried again and
                // its tracks use the default polar.
                if (!p->Abre(TStringNomFitx(fichero), error, nullptr)) p->Puntos.Vacia();
            }
            if (p->Formula()) polar = p.get();
        }
        if (!polar) polar = Retorna_Polar_Defecto(true);
        // -1 tells that no polar is usable, apart from the 0 of a curve without a tangent.
        if (!polar || !polar->Formula()) return -1.0;
        return polar->Velocidad_Optima(vertical, rumbo, viento, direccion);
    };
    servicio.Recarga = Recarga_Polar_Defecto;
    Instala_Servicio_Polar(servicio);
}
