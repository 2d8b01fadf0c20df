/*
 * Checks numbers read from text and gathers the complaints about a file into one bounded message.
 * Readers report each rejected line or element through Anyade or Anyade_Texto, which share one
 * count and one text. At the end Termina, or Escribe alone, adds the result to the caller's error,
 * and Termina also decides whether the reading counts as a success.
 */
#include "data/Avisos_lectura.h"

#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int Texto_Linea_Rechazada = 561;
constexpr int Texto_Posicion = 562;
constexpr int Texto_Hora = 563;
constexpr int Texto_Mas_Lineas = 564;
constexpr int Texto_Sin_Puntos = 565;
constexpr int Texto_Danyado = 566;
constexpr int Texto_Elemento_Rechazado = 567;
constexpr int Texto_Valor = 568;
constexpr int Texto_Rango = 616;
constexpr int Texto_Danyado_Registro = 617;
constexpr int Texto_Campo = 618;
// Lines named one by one; the rest are counted, so that a file of a million bad
// lines gives a warning that can still be read.
constexpr int Lineas_Nombradas = 10;

} // namespace

bool Lee_Valor_En_Rango(std::string_view texto, double minimo, double maximo, double& v, std::string_view* resto)
{
    const size_t inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) return false;
    texto.remove_prefix(inicio);
    // strtod needs a terminated string, which a view does not promise; the copy is cut at 64
    // characters.
    const std::string s(texto.substr(0, 64));
    char* fin = nullptr;
    const double x = std::strtod(s.c_str(), &fin);
    const size_t usados = size_t(fin - s.c_str());
    // strtod also takes hexadecimal, "nan" and "inf", and their letters give them away. Only the
    // characters it used are searched, so "12 N" passes: the N is at 3, beyond the 2 used.
    if (usados == 0 || s.find_first_of("xXnNiI") < usados || !Valor_En_Rango(x, minimo, maximo)) return false;
    v = x;
    // What follows the number, ",7" for "12.5,7". On failure neither `v` nor `resto` is touched.
    if (resto) *resto = texto.substr(usados);
    return true;
}

bool Altitud_En_Rango(double metros)
{
    return Valor_En_Rango(metros, Altitud_Minima_Leida, Altitud_Maxima_Leida);
}

const char* Texto_Motivo(Motivo_Aviso motivo)
{
    switch (motivo) {
    case Motivo_Aviso::Posicion: return IdiomaGPS.Texto(Texto_Posicion);
    case Motivo_Aviso::Hora: return IdiomaGPS.Texto(Texto_Hora);
    case Motivo_Aviso::Rango: return IdiomaGPS.Texto(Texto_Rango);
    case Motivo_Aviso::Danyado: return IdiomaGPS.Texto(Texto_Danyado_Registro);
    case Motivo_Aviso::Valor: break;
    }
    return IdiomaGPS.Texto(Texto_Valor);
}

void TAvisosLectura::Anyade(const char* elemento, int64_t linea, Motivo_Aviso motivo)
{
    // Counts even when nothing more is written: the tenth warning is still named, the eleventh
    // only adds to the total that Escribe reports.
    if (++total_ > Lineas_Nombradas) return;
    if (!texto_.Es_Vacia()) texto_ << "; ";
    const char* por = Texto_Motivo(motivo);
    if (elemento)
        texto_ << Formatea_Seguro(IdiomaGPS.Texto(Texto_Elemento_Rechazado),
                                  {elemento, (long long)linea, por});
    else
        texto_ << Formatea_Seguro(IdiomaGPS.Texto(Texto_Linea_Rechazada), {(long long)linea, por});
}

void TAvisosLectura::Anyade_Texto(const DString& aviso)
{
    if (++total_ > Lineas_Nombradas) return;
    if (!texto_.Es_Vacia()) texto_ << "; ";
    texto_ << aviso;
}

void TAvisosLectura::Escribe(DString& error) const
{
    if (total_ == 0) return;
    if (!error.Es_Vacia()) error << "; ";
    error << texto_;
    // With 13 warnings, ten are named and 3 is given as the number of the others.
    if (total_ > Lineas_Nombradas)
        error << "; " << Formatea_Seguro(IdiomaGPS.Texto(Texto_Mas_Lineas), {total_ - Lineas_Nombradas});
}

bool TAvisosLectura::Termina(bool quedan_puntos, DString& error) const
{
    // A file that yields no points but raised no warning also succeeds.
    if (quedan_puntos || total_ == 0) {
        Escribe(error);
        return true;
    }
    // Replaces whatever `error` held, so that the failure comes first and Escribe adds the reasons
    // after it.
    error = IdiomaGPS.Texto(Texto_Sin_Puntos);
    Escribe(error);
    return false;
}

DString Error_Fichero_Danyado(const char* fichero)
{
    return Formatea_Seguro(IdiomaGPS.Texto(Texto_Danyado), {fichero});
}

DString Error_Campo(const char* campo)
{
    return Formatea_Seguro(IdiomaGPS.Texto(Texto_Campo), {campo});
}
