#pragma once
// Date-time values: calendar fields kept exactly as read, arithmetic through seconds
// since 1970, text forms and their parsers, and the PC's time-zone offset.

#include "platform/system/Zona_horaria.h"

class DString;
class TTemps;
class TTempsUTC;
class TTempsLocal;

// The platform's date value: days since 30 December 1899 with the time of day as
// the fraction (before that day the fraction still counts forward from midnight).
struct TDateTime {
    double Valor = 0;
};

// A difference of two times in seconds (negative allowed).
class TDifTemps {
public:
    // The differences whose first or whose second time is unset (TTemps::Diferencia).
    static constexpr double Primero_Nulo = -268435455.0;
    static constexpr double Segundo_Nulo = 268435455.0;

    TDifTemps() = default;
    TDifTemps(double segundos) : Segundos(segundos) {}
    // The seconds since 1970 of t.
    explicit TDifTemps(const TTemps& t);

    TDifTemps& operator+=(const TDifTemps& d)
    {
        Segundos += d.Segundos;
        return *this;
    }
    TDifTemps& operator-=(const TDifTemps& d)
    {
        Segundos -= d.Segundos;
        return *this;
    }
    bool operator<(const TDifTemps& d) const { return Segundos < d.Segundos; }
    bool operator>(const TDifTemps& d) const { return Segundos > d.Segundos; }
    void Set_Dias(int n);

    // "[-]hh:mm:ss" with the parts chosen by the flags.
    void Texto_HMS(DString& out, bool horas = true, bool minutos = true, bool segundos = true) const;
    // Reads "[-]h:m:s"; always true.
    bool Lee_Texto(const char* texto);

    double Segundos = 0;
};

// Universal minus local time of the PC, daylight saving included; 0 until
// Calcula_Zona_Horaria runs.
extern TDifTemps Zona_Horaria_PC;
void Calcula_Zona_Horaria();
// Universal minus local time in force at a universal or a local date and time, by
// the system's zone rules for that date.
TDifTemps Zona_Horaria_En_UTC(const TTemps& utc);
TDifTemps Zona_Horaria_En_Local(const TTemps& local);

// A date and time as calendar fields; all fields zero is the unset value.
class TTemps {
public:
    // Period codes of Inicio_Periodo and Siguiente_Periodo.
    enum { Periodo_Anyo = 0, Periodo_Mes = 1, Periodo_Semana = 2, Periodo_Dia = 3 };

    TTemps() = default;
    // Years 0 to 49 become 2000 to 2049, 50 to 99 become 1950 to 1999.
    TTemps(int anyo, int mes, int dia, int hora, int minuto, int segundos);
    explicit TTemps(TDateTime v) { Desde_TDateTime(v); }
    // t - d, or t + d with suma.
    TTemps(const TTemps& t, const TDifTemps& d, bool suma = false);
    TTemps(const TTemps&) = default;
    TTemps& operator=(const TTemps&) = default;

    // The current local time (universal in TTempsUTC, which hides it), milliseconds
    // in the seconds. Not virtual: every track point stores a time, and a table
    // pointer would make each a third larger.
    void Ahora();
    // Sets the system's universal clock from the fields.
    bool Pon_Hora_Sistema(DString& error) const;

    bool Es_Nulo() const;
    bool Es_Valido() const;
    bool operator==(const TTemps& t) const;
    bool operator!=(const TTemps& t) const { return !(*this == t); }
    bool operator<(const TTemps& t) const;
    bool operator>(const TTemps& t) const { return t < *this; }
    bool operator<=(const TTemps& t) const { return !(t < *this); }
    bool operator>=(const TTemps& t) const { return !(*this < t); }
    static bool Mismo_Dia(const TTemps& a, const TTemps& b);

    // The fields taken as they stand (no zone conversion) as seconds since 1970.
    double A_Segundos_1970() const;
    void Desde_Segundos_1970(double segundos);

    // a - b; see TDifTemps for the values given when a time is unset.
    static TDifTemps Diferencia(const TTemps& a, const TTemps& b);
    // The current local time minus t.
    static TDifTemps Diferencia_Hasta_Ahora(const TTemps& t);
    void Suma_Segundos(const TDifTemps& d);
    TTemps& operator-=(const TDifTemps& d);
    TTempsUTC operator+(const TDifTemps& d) const;
    // out = t + d (with Zona_Horaria_PC: local to universal time).
    static void Suma_Desfase(const TTemps& t, TTemps& out, const TDifTemps& d);
    // out = t - d, unset stays unset (with Zona_Horaria_PC: universal to local time).
    static void Resta_Zona_Horaria(const TTemps& t, TTempsLocal& out, const TDifTemps& d);

    // Carries overflowing fields into the next larger ones.
    void Normaliza_Campos();
    // Days of a month (Gregorian leap years); -1 for a month outside 1 to 12.
    static int Dias_Mes(int mes, int anyo);
    // 1 for Monday to 7 for Sunday.
    int Dia_Semana() const;

    TDateTime A_TDateTime() const;
    void Desde_TDateTime(TDateTime v);
    // The date value with the exact fraction of the day; 0 up to the year 1900.
    double A_Fecha_Double() const;
    platform::Campos_Reloj A_SYSTEMTIME() const;

    void Inicio_Periodo(int codigo);
    void Siguiente_Periodo(int codigo);
    // Widens [primero, ultimo] to hold t; an interval with unset first becomes [t, t].
    static void Amplia_Rango(TTemps& primero, TTemps& ultimo, const TTemps& t);
    // As Amplia_Rango, but t inside the interval moves the nearer end to t.
    static void Ajusta_Rango(TTemps& primero, TTemps& ultimo, const TTemps& t);

    // Text forms; each replaces the text of out.
    void Fecha_A_Texto(DString& out) const;
    void Texto_Fecha_Corta(DString& out, const char* sep) const;
    void Texto_Mes_Anyo(DString& out, const char* sep) const;
    void Texto_Fecha_Mes(DString& out) const;
    void Texto_Fecha_Mes_Largo(DString& out) const;
    void Fecha_ISO(DString& out) const;
    void Hora_a_Texto(DString& out, bool horas = true, bool minutos = true, bool segundos = true,
                      bool decimas = false) const;
    void Fecha_Hora_A_Texto(DString& out) const;
    void Texto_Fecha_Mes_Hora(DString& out) const;
    void Texto_Config(DString& out) const;
    void Texto_Fecha_Hora_Largo(DString& out) const;
    // "NUL", "JAN" .. "DEC", "XX1", "XX2" for months 0 to 14.
    static const char* Abreviatura_Mes(int mes);

    // Parsers; false on a malformed text (fields may be left partly set).
    bool Lee_Hora(const char* texto);
    bool Lee_Fecha(const char* texto);
    bool Lee_Fecha_ISO(const char* texto);
    bool Lee_Texto(const char* texto, const char* separadores = "-/.: ");
    bool Lee_Fecha_Mes(const char* texto);
    bool Lee_Texto_Config(const char* texto);

    int Dia = 0;
    int Mes = 0;
    int Anyo = 0;
    int Hora = 0;
    int Minuto = 0;
    float Segundos = 0;

protected:
    void Pon_Campos(const platform::Campos_Reloj& c);

private:
    // The date form, the separator and the full time.
    void Fecha_Y_Hora(DString& out, void (TTemps::*fecha)(DString&) const, const char* sep) const;
};

// A date and time in universal time.
class TTempsUTC : public TTemps {
public:
    TTempsUTC() = default;
    TTempsUTC(int anyo, int mes, int dia, int hora, int minuto, int segundos)
        : TTemps(anyo, mes, dia, hora, minuto, segundos)
    {
    }
    TTempsUTC(const TTemps& t) : TTemps(t) {}
    void Ahora();
};

// A date and time in local time.
class TTempsLocal : public TTemps {
public:
    TTempsLocal() = default;
    TTempsLocal(int anyo, int mes, int dia, int hora, int minuto, int segundos)
        : TTemps(anyo, mes, dia, hora, minuto, segundos)
    {
    }
    explicit TTempsLocal(TDateTime v) : TTemps(v) {}
    // t - d, or t + d with suma; an unset t stays unset.
    TTempsLocal(const TTemps& t, const TDifTemps& d, bool suma = false);
    void Ahora();
};
