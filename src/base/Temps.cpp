#include "base/Temps.h"

#include "base/Dstring.h"
#include "base/Minimo_maximo.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

TDifTemps Zona_Horaria_PC;

namespace {

namespace chr = std::chrono;

constexpr int Ms_Dia = 86400000;
constexpr int Dias_400_Anyos = 146097;

// Years 0 to 99: below the limit they become 20xx, from it on 19xx.
int Completa_Anyo(int anyo, int limite)
{
    if (anyo < 0 || anyo >= 100) return anyo;
    return anyo < limite ? 2000 + anyo : 1900 + anyo;
}

// Days since 30 December 1899 of a date whose month is 1 to 12 (a day out of the
// month's range counts on from the first).
int Dias_1899(int anyo, int mes, int dia)
{
    const chr::sys_days d = chr::sys_days(chr::year(anyo) / chr::month(mes) / 1) + chr::days(dia - 1);
    return static_cast<int>((d - chr::sys_days(chr::year(1899) / 12 / 30)).count());
}

bool Codifica_Fecha(int anyo, int mes, int dia, double& dias)
{
    if (anyo < 1 || anyo > 9999 || mes < 1 || mes > 12 || dia < 1 || dia > TTemps::Dias_Mes(mes, anyo))
        return false;
    dias = Dias_1899(anyo, mes, dia);
    return true;
}

bool Codifica_Hora(int hora, int minuto, int segundo, int ms, double& fraccion)
{
    if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 || ms < 0 ||
        ms > 999)
        return false;
    fraccion = (hora * 3600000.0 + minuto * 60000.0 + segundo * 1000.0 + ms) / Ms_Dia;
    return true;
}

// Date and time parts joined as the platform's date value does before its base day.
double Une_Fecha_Hora(double dias, double fraccion)
{
    return dias < 0 ? dias - fraccion : dias + fraccion;
}

// Splits a copy of text at any of the separators (no empty parts) into at most n
// parts; false when there are fewer.
bool Parte(const char* texto, const char* separadores, int n, DString& copia, TPalabrasStr& partes)
{
    copia = texto ? texto : "";
    return partes.Separa_Palabras(copia, separadores, n, false) >= n;
}

// atoi's value of a text, read directly when it starts with at most nine digits.
int Entero_Texto(const char* t)
{
    int v = 0, k = 0;
    for (; k < 10 && t[k] >= '0' && t[k] <= '9'; k++) v = v * 10 + (t[k] - '0');
    return k > 0 && k < 10 ? v : std::atoi(t);
}

// A time of the usual shape: digits, a colon, digits, a colon and then digits with
// at most one point. The general reading below splits it into just these parts; here
// they are read in place. The seconds are the text after the second colon.
bool Hora_Simple(std::string_view t, int& hora, int& minuto, const char*& segundos)
{
    auto digitos = [&](size_t i) {
        const size_t inicio = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') i++;
        return i > inicio ? i : std::string_view::npos;
    };
    const size_t fin_hora = digitos(0);
    if (fin_hora == std::string_view::npos || fin_hora >= t.size() || t[fin_hora] != ':') return false;
    const size_t fin_minuto = digitos(fin_hora + 1);
    if (fin_minuto == std::string_view::npos || fin_minuto >= t.size() || t[fin_minuto] != ':') return false;
    const size_t fin_entero = digitos(fin_minuto + 1);
    if (fin_entero == std::string_view::npos) return false;
    if (fin_entero < t.size() &&
        (t[fin_entero] != '.' || t.find_first_not_of("0123456789", fin_entero + 1) != std::string_view::npos))
        return false;
    hora = Entero_Texto(t.data());
    minuto = Entero_Texto(t.data() + fin_hora + 1);
    segundos = t.data() + fin_minuto + 1;
    return true;
}

// The value of n digits at t; false when one is not a digit.
bool Cifras(const char* t, int n, int& valor)
{
    valor = 0;
    for (int k = 0; k < n; k++) {
        if (t[k] < '0' || t[k] > '9') return false;
        valor = valor * 10 + (t[k] - '0');
    }
    return true;
}

// A date and time of the usual shape, "2024-07-03T08:00:00..." with any single
// separator of the list between the parts and digits, never separators, in them:
// the split of Lee_Texto gives these very parts (the last one the rest of the text,
// of which its leading number counts), read here in place.
bool Fecha_Hora_Simple(const char* t, const char* separadores, TTemps& r)
{
    // Short lists, asked of every time read: looked through in place.
    if (!t || !separadores) return false;
    for (const char* s = separadores; *s; s++)
        if (*s >= '0' && *s <= '9') return false;
    const auto separador = [separadores](char c) {
        for (const char* s = separadores; *s; s++)
            if (*s == c) return true;
        return false;
    };
    constexpr int Inicio[] = {0, 5, 8, 11, 14, 17}, Cifras_Parte[] = {4, 2, 2, 2, 2, 2};
    int v[5];
    for (int k = 0; k < 5; k++) {
        if (!Cifras(t + Inicio[k], Cifras_Parte[k], v[k])) return false;
        const char sep = t[Inicio[k] + Cifras_Parte[k]];
        if (sep == '\0' || !separador(sep)) return false;
    }
    int s;
    if (!Cifras(t + Inicio[5], 2, s)) return false;
    r.Anyo = Completa_Anyo(v[0], 51);
    r.Mes = v[1];
    r.Dia = v[2];
    r.Hora = v[3];
    r.Minuto = v[4];
    r.Segundos = static_cast<float>(Entero_Texto(t + Inicio[5]));
    return true;
}

// Whether the first three characters of a are the capitals of b, in either case.
bool Mismas_Letras(const char* a, const char* b)
{
    for (int k = 0; k < 3; k++) {
        const char c = a[k] >= 'a' && a[k] <= 'z' ? char(a[k] - 'a' + 'A') : a[k];
        if (c != b[k]) return false;
    }
    return true;
}

void Formatea_02(char*& p, int v, bool separa)
{
    if (separa) *p++ = ':';
    p += std::sprintf(p, "%02d", v);
}

} // namespace

// ---------------------------------------------------------------- TDifTemps

TDifTemps::TDifTemps(const TTemps& t) : Segundos(t.A_Segundos_1970()) {}

void TDifTemps::Set_Dias(int n)
{
    Segundos = n * 86400.0;
}

void TDifTemps::Texto_HMS(DString& out, bool horas, bool minutos, bool segundos) const
{
    const double magnitud = std::fabs(Segundos);
    const long long s = magnitud < 1e15 ? static_cast<long long>(magnitud) : 0;
    char buf[64];
    char* p = buf;
    if (Segundos < 0) *p++ = '-';
    bool hay = false;
    if (horas) {
        p += std::sprintf(p, "%02lld", s / 3600);
        hay = true;
    }
    if (minutos) {
        Formatea_02(p, static_cast<int>(s / 60 % 60), hay);
        hay = true;
    }
    if (segundos) Formatea_02(p, static_cast<int>(s % 60), hay);
    *p = '\0';
    out = buf;
}

bool TDifTemps::Lee_Texto(const char* texto)
{
    std::string_view t = texto ? texto : "";
    int signo = 1;
    if (!t.empty() && t[0] == '-') {
        signo = -1;
        t.remove_prefix(1);
    }
    // One part: the characters before the first ":" (or the first two when there is
    // no ":" or it stands first), then one character skipped.
    auto parte = [&t]() {
        size_t n = t.find(':');
        if (n == std::string_view::npos || n == 0) n = std::min<size_t>(2, t.size());
        const long v = std::atol(std::string(t.substr(0, n)).c_str());
        t.remove_prefix(std::min(t.size(), n + 1));
        return v;
    };
    const long horas = parte();
    const long minutos = parte();
    const long segundos = std::atol(std::string(t).c_str());
    Segundos = signo * (horas * 3600.0 + minutos * 60.0 + segundos);
    return true;
}

void Calcula_Zona_Horaria()
{
    Zona_Horaria_PC = platform::Desfase_Zona_Actual();
}

TDifTemps Zona_Horaria_En_UTC(const TTemps& utc)
{
    return platform::Desfase_Zona_En_Instante(static_cast<int64_t>(std::floor(utc.A_Segundos_1970())));
}

TDifTemps Zona_Horaria_En_Local(const TTemps& local)
{
    return platform::Desfase_Zona_En_Hora_Local(local.A_SYSTEMTIME());
}

// ---------------------------------------------------------------- TTemps

TTemps::TTemps(int anyo, int mes, int dia, int hora, int minuto, int segundos)
    : Dia(dia), Mes(mes), Anyo(Completa_Anyo(anyo, 50)), Hora(hora), Minuto(minuto),
      Segundos(static_cast<float>(segundos))
{
}

TTemps::TTemps(const TTemps& t, const TDifTemps& d, bool suma) : TTemps(t)
{
    Suma_Segundos(suma ? d.Segundos : -d.Segundos);
}

void TTemps::Pon_Campos(const platform::Campos_Reloj& c)
{
    Dia = c.dia;
    Mes = c.mes;
    Anyo = c.anyo;
    Hora = c.hora;
    Minuto = c.minuto;
    Segundos = static_cast<float>(c.segundo + c.milisegundo * 0.001);
}

void TTemps::Ahora()
{
    Pon_Campos(platform::Reloj_Local());
}

bool TTemps::Pon_Hora_Sistema(DString& error) const
{
    std::string texto;
    if (platform::Pon_Reloj_UTC(A_SYSTEMTIME(), texto)) return true;
    error = texto.c_str();
    return false;
}

bool TTemps::Es_Nulo() const
{
    return Hora == 0 && Minuto == 0 && Dia == 0 && Mes == 0 && Anyo == 0 && std::fabs(Segundos) < 0.001f;
}

bool TTemps::Es_Valido() const
{
    return Hora >= 0 && Hora <= 23 && Minuto >= 0 && Minuto <= 59 && Segundos >= 0 && Segundos <= 60 &&
           Dia >= 1 && Dia <= 31 && Mes >= 1 && Mes <= 12 && Anyo >= 1900;
}

bool TTemps::operator==(const TTemps& t) const
{
    return Dia == t.Dia && Mes == t.Mes && Anyo == t.Anyo && Hora == t.Hora && Minuto == t.Minuto &&
           Segundos == t.Segundos;
}

bool TTemps::operator<(const TTemps& t) const
{
    if (Anyo != t.Anyo) return Anyo < t.Anyo;
    if (Mes != t.Mes) return Mes < t.Mes;
    if (Dia != t.Dia) return Dia < t.Dia;
    if (Hora != t.Hora) return Hora < t.Hora;
    if (Minuto != t.Minuto) return Minuto < t.Minuto;
    return Segundos < t.Segundos;
}

bool TTemps::Mismo_Dia(const TTemps& a, const TTemps& b)
{
    return a.Dia == b.Dia && a.Mes == b.Mes && a.Anyo == b.Anyo;
}

double TTemps::A_Segundos_1970() const
{
    // The seconds of the date's midnight, kept for the last date asked on this
    // thread: the points of a track share a few dates, and the calendar arithmetic
    // would otherwise dominate a track's recalculation.
    struct TMedianoche {
        int anyo = 0, mes = 0, dia = 0;
        int64_t segundos = 0;
        bool hecha = false;
    };
    thread_local TMedianoche ultima;
    if (!ultima.hecha || ultima.anyo != Anyo || ultima.mes != Mes || ultima.dia != Dia) {
        platform::Campos_Reloj c;
        c.anyo = Anyo;
        c.mes = Mes;
        c.dia = Dia;
        ultima = {Anyo, Mes, Dia, platform::Segundos_De_Campos_UTC(c), true};
    }
    const double entero = std::trunc(static_cast<double>(Segundos));
    const int64_t segundos =
        ultima.segundos + int64_t(Hora) * 3600 + int64_t(Minuto) * 60 + int64_t(A_Entero(entero));
    return static_cast<double>(segundos) + (Segundos - entero);
}

void TTemps::Desde_Segundos_1970(double segundos)
{
    // Rounded to the millisecond so that a value read back from its seconds keeps
    // its fraction (0.7 s held as a float is slightly below 0.7).
    if (!(std::fabs(segundos) < 1e15)) return;
    const long long ms = std::llround(segundos * 1000.0);
    long long s = ms / 1000;
    long long resto = ms % 1000;
    if (resto < 0) {
        resto += 1000;
        s--;
    }
    platform::Campos_Reloj c;
    if (!platform::Campos_UTC_De_Segundos(s, c)) return;
    c.milisegundo = static_cast<int>(resto);
    Pon_Campos(c);
}

TDifTemps TTemps::Diferencia(const TTemps& a, const TTemps& b)
{
    const bool nulo_a = a.Es_Nulo(), nulo_b = b.Es_Nulo();
    if (nulo_a && nulo_b) return 0.0;
    if (nulo_a) return TDifTemps::Primero_Nulo;
    if (nulo_b) return TDifTemps::Segundo_Nulo;
    return a.A_Segundos_1970() - b.A_Segundos_1970();
}

TDifTemps TTemps::Diferencia_Hasta_Ahora(const TTemps& t)
{
    TTempsLocal ahora;
    ahora.Ahora();
    return Diferencia(ahora, t);
}

void TTemps::Suma_Segundos(const TDifTemps& d)
{
    Desde_Segundos_1970(A_Segundos_1970() + d.Segundos);
    Normaliza_Campos();
}

TTemps& TTemps::operator-=(const TDifTemps& d)
{
    Suma_Segundos(-d.Segundos);
    return *this;
}

TTempsUTC TTemps::operator+(const TDifTemps& d) const
{
    TTempsUTC t(*this);
    t.Suma_Segundos(d);
    return t;
}

void TTemps::Suma_Desfase(const TTemps& t, TTemps& out, const TDifTemps& d)
{
    out = TTemps(t, d, true);
}

void TTemps::Resta_Zona_Horaria(const TTemps& t, TTempsLocal& out, const TDifTemps& d)
{
    out = TTempsLocal(t, d);
}

void TTemps::Normaliza_Campos()
{
    // Carried in 64 bits so that no field overflows on the way.
    long long minuto = Minuto, hora = Hora, dia = Dia, mes = Mes, anyo = Anyo;
    if (Segundos >= 60) {
        const int minutos = A_Entero(Segundos / 60);
        minuto += minutos;
        Segundos -= minutos * 60.0f;
    }
    if (minuto > 59) {
        hora += minuto / 60;
        minuto %= 60;
    }
    if (hora > 23) {
        dia += hora / 24;
        hora %= 24;
    }
    // The month first comes into 1 to 12 so that every month has a length; then the
    // day carries month by month, as far as it overflows in either direction (whole
    // 400-year cycles, which have a fixed number of days, at once).
    auto normaliza_mes = [&]() {
        const long long m = mes - 1;
        const long long anyos = m >= 0 ? m / 12 : -((11 - m) / 12);
        anyo += anyos;
        mes = m - anyos * 12 + 1;
    };
    normaliza_mes();
    if (dia > Dias_400_Anyos || dia < -Dias_400_Anyos) {
        anyo += dia / Dias_400_Anyos * 400;
        dia %= Dias_400_Anyos;
    }
    auto dias_mes = [&]() { return Dias_Mes(static_cast<int>(mes), static_cast<int>(anyo % 400)); };
    while (dia > dias_mes()) {
        dia -= dias_mes();
        mes++;
        normaliza_mes();
    }
    while (dia < 1) {
        mes--;
        normaliza_mes();
        dia += dias_mes();
    }
    Minuto = static_cast<int>(minuto);
    Hora = static_cast<int>(hora);
    Dia = static_cast<int>(dia);
    Mes = static_cast<int>(mes);
    Anyo = static_cast<int>(std::clamp<long long>(anyo, INT_MIN, INT_MAX));
}

int TTemps::Dias_Mes(int mes, int anyo)
{
    switch (mes) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return (anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0 ? 29 : 28;
    default:
        return -1;
    }
}

int TTemps::Dia_Semana() const
{
    TTemps fecha(*this);
    fecha.Hora = fecha.Minuto = 0;
    fecha.Segundos = 0;
    fecha.Normaliza_Campos();
    const int dias = Dias_1899(fecha.Anyo, fecha.Mes, fecha.Dia);
    // 30 December 1899 was a Saturday (6).
    return ((dias + 5) % 7 + 7) % 7 + 1;
}

TDateTime TTemps::A_TDateTime() const
{
    double dias = 0, fraccion = 0;
    Codifica_Hora(Hora, Minuto, A_Entero(Segundos), 1, fraccion);
    if (Anyo <= 0) return TDateTime{fraccion};
    Codifica_Fecha(Anyo, Mes, Dia, dias);
    return TDateTime{Une_Fecha_Hora(dias, fraccion)};
}

void TTemps::Desde_TDateTime(TDateTime v)
{
    // Outside the years 1 to 9999 the value is not a date: nothing changes.
    if (!(v.Valor > -693594 && v.Valor < 2958466)) return;
    const double dias = std::trunc(v.Valor);
    long long ms = std::llround(std::fabs(v.Valor - dias) * Ms_Dia);
    int fecha = static_cast<int>(dias);
    if (ms >= Ms_Dia) {
        ms -= Ms_Dia;
        fecha++;
    }
    const chr::year_month_day ymd(chr::sys_days(chr::year(1899) / 12 / 30) + chr::days(fecha));
    Anyo = static_cast<int>(ymd.year());
    Mes = static_cast<int>(static_cast<unsigned>(ymd.month()));
    Dia = static_cast<int>(static_cast<unsigned>(ymd.day()));
    Hora = static_cast<int>(ms / 3600000);
    Minuto = static_cast<int>(ms / 60000 % 60);
    Segundos = static_cast<float>(ms % 60000 * 0.001);
}

double TTemps::A_Fecha_Double() const
{
    double dias = 0;
    if (Anyo <= 1900 || !Codifica_Fecha(Anyo, Mes, Dia, dias)) return 0;
    return dias + Hora / 24.0 + Minuto / 1440.0 + Segundos / 86400.0;
}

platform::Campos_Reloj TTemps::A_SYSTEMTIME() const
{
    platform::Campos_Reloj c;
    c.anyo = Anyo;
    c.mes = Mes;
    c.dia = Dia;
    c.hora = Hora;
    c.minuto = Minuto;
    const double entero = std::trunc(static_cast<double>(Segundos));
    c.segundo = A_Entero(entero);
    c.milisegundo = A_Entero(std::round((Segundos - entero) * 1000.0));
    if (c.milisegundo > 999) c.milisegundo = 999;
    return c;
}

void TTemps::Inicio_Periodo(int codigo)
{
    switch (codigo) {
    case Periodo_Anyo:
        Mes = 1;
        [[fallthrough]];
    case Periodo_Mes:
        Dia = 1;
        [[fallthrough]];
    case Periodo_Semana:
    case Periodo_Dia:
        Hora = Minuto = 0;
        Segundos = 0;
        break;
    default:
        break;
    }
}

void TTemps::Siguiente_Periodo(int codigo)
{
    switch (codigo) {
    case Periodo_Anyo:
        Anyo++;
        break;
    case Periodo_Mes:
        if (++Mes > 12) {
            Mes = 1;
            Anyo++;
        }
        break;
    case Periodo_Semana:
    case Periodo_Dia:
        Dia += codigo == Periodo_Semana ? 7 : 1;
        Normaliza_Campos();
        break;
    default:
        break;
    }
}

void TTemps::Amplia_Rango(TTemps& primero, TTemps& ultimo, const TTemps& t)
{
    if (primero.Es_Nulo()) {
        primero = ultimo = t;
    } else if (t < primero) {
        primero = t;
    } else if (t > ultimo) {
        ultimo = t;
    }
}

void TTemps::Ajusta_Rango(TTemps& primero, TTemps& ultimo, const TTemps& t)
{
    if (primero.Es_Nulo() || t < primero || t > ultimo) {
        Amplia_Rango(primero, ultimo, t);
        return;
    }
    // Inside the range: the nearer end moves to t.
    const TTemps medio = primero + TTemps::Diferencia(ultimo, primero).Segundos / 2;
    (t < medio ? primero : ultimo) = t;
}

// ---------------------------------------------------------------- text forms

const char* TTemps::Abreviatura_Mes(int mes)
{
    static const char* const Meses[] = {"NUL", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                        "AUG", "SEP", "OCT", "NOV", "DEC", "XX1", "XX2"};
    return mes >= 0 && mes <= 14 ? Meses[mes] : Meses[0];
}

void TTemps::Fecha_A_Texto(DString& out) const
{
    out.Formatea("%02d-%02d-%d", Dia, Mes, Anyo);
}

void TTemps::Texto_Fecha_Corta(DString& out, const char* sep) const
{
    out.Formatea("%02d%s%02d%s%02d", Dia, sep, Mes, sep, Anyo % 100);
}

void TTemps::Texto_Mes_Anyo(DString& out, const char* sep) const
{
    out.Formatea("%02d%s%02d", Mes, sep, Anyo % 100);
}

void TTemps::Texto_Fecha_Mes(DString& out) const
{
    out.Formatea("%02d-%s-%02d", Dia, Abreviatura_Mes(Mes), Anyo % 100);
}

void TTemps::Texto_Fecha_Mes_Largo(DString& out) const
{
    out.Formatea("%02d-%s-%d", Dia, Abreviatura_Mes(Mes), Anyo);
}

void TTemps::Fecha_ISO(DString& out) const
{
    out.Formatea("%d-%02d-%02d", Anyo, Mes, Dia);
}

void TTemps::Hora_a_Texto(DString& out, bool horas, bool minutos, bool segundos, bool decimas) const
{
    char buf[64];
    char* p = buf;
    bool hay = false;
    const int entero = A_Entero(Segundos);
    for (auto [pon, v] : {std::pair{horas, Hora}, std::pair{minutos, Minuto}, std::pair{segundos, entero}}) {
        if (!pon) continue;
        Formatea_02(p, v, hay);
        hay = true;
    }
    if (decimas) {
        // A fraction of 0.95 s or more shows as .9: the whole seconds are not rounded.
        const int d = std::min(9, A_Entero(std::round((Segundos - entero) * 10.0)));
        p += std::sprintf(p, ".%01d", d);
    }
    *p = '\0';
    out = buf;
}

void TTemps::Fecha_Y_Hora(DString& out, void (TTemps::*fecha)(DString&) const, const char* sep) const
{
    DString hora;
    Hora_a_Texto(hora);
    (this->*fecha)(out);
    out << sep << hora;
}

void TTemps::Fecha_Hora_A_Texto(DString& out) const
{
    Fecha_Y_Hora(out, &TTemps::Fecha_ISO, " ");
}

void TTemps::Texto_Fecha_Mes_Hora(DString& out) const
{
    Fecha_Y_Hora(out, &TTemps::Texto_Fecha_Mes, " ");
}

void TTemps::Texto_Config(DString& out) const
{
    Fecha_Y_Hora(out, &TTemps::Texto_Fecha_Mes_Largo, " ");
}

void TTemps::Texto_Fecha_Hora_Largo(DString& out) const
{
    Fecha_Y_Hora(out, &TTemps::Fecha_A_Texto, "   ");
}

// ---------------------------------------------------------------- parsers

bool TTemps::Lee_Hora(const char* texto)
{
    std::string_view t = texto ? texto : "";
    const char* segundos = nullptr;
    if (Hora_Simple(t, Hora, Minuto, segundos)) {
        Segundos = static_cast<float>(DString::Texto_a_Double(segundos, false));
    } else {
        const bool negativa = !t.empty() && t[0] == '-';
        if (negativa) t.remove_prefix(1);
        const size_t inicio = t.find_first_not_of(' ');
        t = inicio == std::string_view::npos ? std::string_view()
                                             : t.substr(inicio, t.find_last_not_of(' ') - inicio + 1);
        // Split in a copy kept by the thread: the times of a file's points reuse it.
        static thread_local DString copia;
        copia.Asigna_N(t.data(), int(t.size()));
        TPalabrasStr partes;
        if (partes.Separa_Palabras(copia, ":", 3, false) < 3) return false;
        Hora = std::atoi(partes.Palabra(0));
        if (negativa) Hora = -Hora;
        Minuto = std::atoi(partes.Palabra(1));
        Segundos = static_cast<float>(DString::Texto_a_Double(partes.Palabra(2), false));
    }
    // Only the hour carries a sign: negative minutes or seconds are malformed.
    return Hora <= 23 && Minuto >= 0 && Minuto < 60 && Segundos >= 0 && Segundos < 60;
}

bool TTemps::Lee_Fecha(const char* texto)
{
    DString copia;
    TPalabrasStr partes;
    if (!Parte(texto, "-/.", 3, copia, partes)) return false;
    Dia = std::atoi(partes.Palabra(0));
    Mes = std::atoi(partes.Palabra(1));
    Anyo = std::atoi(partes.Palabra(2));
    if (Dia <= 0 || Mes <= 0) return false;
    if (Mes > 12 && Dia < 12) std::swap(Dia, Mes);
    Anyo = Completa_Anyo(Anyo, 51);
    return true;
}

bool TTemps::Lee_Fecha_ISO(const char* texto)
{
    DString copia;
    TPalabrasStr partes;
    if (!Parte(texto, "-/.:", 3, copia, partes)) return false;
    Anyo = Completa_Anyo(std::atoi(partes.Palabra(0)), 51);
    Mes = std::atoi(partes.Palabra(1));
    Dia = std::atoi(partes.Palabra(2));
    return Dia >= 1 && Dia <= 31 && Mes >= 1 && Mes <= 12;
}

bool TTemps::Lee_Texto(const char* texto, const char* separadores)
{
    if (Fecha_Hora_Simple(texto, separadores, *this)) return Dia >= 1 && Dia <= 31 && Mes >= 1 && Mes <= 12;
    DString copia;
    TPalabrasStr partes;
    if (!Parte(texto, separadores, 6, copia, partes)) return false;
    Anyo = Completa_Anyo(std::atoi(partes.Palabra(0)), 51);
    Mes = std::atoi(partes.Palabra(1));
    Dia = std::atoi(partes.Palabra(2));
    Hora = std::atoi(partes.Palabra(3));
    Minuto = std::atoi(partes.Palabra(4));
    Segundos = static_cast<float>(std::atoi(partes.Palabra(5)));
    return Dia >= 1 && Dia <= 31 && Mes >= 1 && Mes <= 12;
}

bool TTemps::Lee_Fecha_Mes(const char* texto)
{
    const char* t = texto ? texto : "";
    const size_t n = std::strlen(t);
    // The day is the number in the first two characters.
    char dia[3] = {};
    std::memcpy(dia, t, std::min<size_t>(n, 2));
    Dia = Entero_Texto(dia);
    Mes = 0;
    bool encontrado = false;
    for (int m = 0; m <= 12 && n >= 6; m++)
        if (Mismas_Letras(t + 3, Abreviatura_Mes(m))) {
            Mes = m;
            encontrado = true;
            break;
        }
    if (!encontrado) return false;
    Anyo = n > 7 ? Entero_Texto(t + 7) : 0;
    if (Dia > 0 && Mes > 0) Anyo = Completa_Anyo(Anyo, 51);
    return true;
}

bool TTemps::Lee_Texto_Config(const char* texto)
{
    if (!Lee_Fecha_Mes(texto)) return false;
    const char* blanco = std::strchr(texto, ' ');
    return blanco && Lee_Hora(blanco + 1);
}

// ---------------------------------------------------------------- variants

void TTempsUTC::Ahora()
{
    Pon_Campos(platform::Reloj_UTC());
}

TTempsLocal::TTempsLocal(const TTemps& t, const TDifTemps& d, bool suma) : TTemps(t)
{
    if (!t.Es_Nulo()) Suma_Segundos(suma ? d.Segundos : -d.Segundos);
}

void TTempsLocal::Ahora()
{
    Pon_Campos(platform::Reloj_Local());
}
