// Tracks of instruments without positions and of MapSource text exports: CMP files
// of barometric altitudes and airspeeds, HRM and CSV heart-rate files (their points
// lie at the fixed position), and the track of a MapSource text file.

#include "tracks/Vol_gps.h"

#include "base/Fichero_ulx.h"
#include "data/Avisos_lectura.h"
#include "tracks/Lineas_texto.h"
#include "tracks/Texto_mapsource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int Campo_Pulso = 56;
constexpr int Ancho_Pulso = 3;
constexpr const char* Registro_I_CMP = "I013638TAS";
constexpr double Altitud_Desplazada = 20000;
constexpr double Kmh = 1 / 3.6;
// Seconds of a sample after the start: a log longer than thirty years is no log.
constexpr double Segundos_Maximos = 1e9;

int Entero(const DString& texto)
{
    const long v = std::strtol(texto.c_str(), nullptr, 10);
    return int(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

double Real(const DString& texto)
{
    const double v = std::strtod(texto.c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

// The whole text is one finite number.
bool Es_Numero(const DString& texto)
{
    char* fin = nullptr;
    const double v = std::strtod(texto.c_str(), &fin);
    return fin != texto.c_str() && *fin == '\0' && std::isfinite(v);
}

// A line that begins with an integer, as a sample line does.
bool Es_Entero_Inicial(const DString& linea)
{
    const char* t = linea.c_str();
    if (*t == '-' || *t == '+') t++;
    return std::isdigit(static_cast<unsigned char>(*t)) != 0;
}

// A date on the calendar and a time of day on the clock.
bool Es_Fecha_Hora(const TTemps& t)
{
    return t.Es_Valido() && t.Anyo <= 9999 && t.Dia <= TTemps::Dias_Mes(t.Mes, t.Anyo);
}

// A local date and time in universal time, by the offset in force on that date.
TTempsUTC Local_A_UTC(const TTemps& local)
{
    return TTemps(local, Zona_Horaria_En_Local(local), true);
}

// What every reader here does first: the track takes the file's name, is to be
// saved under a new one and has no time zone of its own.
void Empieza_Lectura(TVolGPS& v, const TStringNomFitx& nombre)
{
    v.fichero = nombre;
    v.Pon_Flag(Flag_Nuevo, true);
    v.Hay_Zona_Horaria = 0;
}

// A new point of the track at the fixed position.
TPuntVol& Punto_Fijo(TVolGPS& v, const TTemps& hora)
{
    TPuntVol& p = v.Puntos.Nuevo();
    p.Pon_Padre(&v);
    p.Pon_Posicion_Ficticia();
    p.Hora = hora;
    return p;
}

} // namespace

bool TVolGPS::Abre_CMP(const TStringNomFitx& nombre, DString& error)
{
    Empieza_Lectura(*this, nombre);
    Vector<DString> lineas;
    if (!Lee_Lineas_Texto(nombre, lineas, error)) return false;
    int h0 = 0;
    while (h0 < lineas.Num() && lineas.Elem(h0).Busca(" ") >= 0) h0++;
    auto cabecera = [&](int i) { return h0 + i < lineas.Num() ? lineas.Elem(h0 + i) : DString(); };
    TTemps local;
    local.Dia = Entero(cabecera(2));
    local.Mes = Entero(cabecera(3));
    local.Anyo = Entero(cabecera(4));
    local.Hora = Entero(cabecera(5));
    local.Minuto = Entero(cabecera(6));
    // Without the start's date and time the file is empty, cut or of another kind.
    if (!Es_Fecha_Hora(local)) {
        error = Error_Fichero_Danyado(nombre.c_str());
        return false;
    }
    Piloto = cabecera(7);
    Despegue = cabecera(8);
    Texto_A = cabecera(13);
    Vario_Maximo_Fijo = Float_Acotado(Real(cabecera(15)));
    const TDifTemps intervalo(Entero(cabecera(16)));
    TTempsUTC hora = Local_A_UTC(local);
    TAvisosLectura avisos;
    for (int i = 0; i < lineas.Num(); i++) {
        Vector<DString> partes;
        lineas.Elem(i).Separa(" ", partes, 2, false);
        if (partes.Num() < 2) break;
        if (i > 0) hora = hora + intervalo;
        if (!Es_Numero(partes.Elem(0)) || !Es_Numero(partes.Elem(1))) {
            avisos.Anyade(i + 1, Motivo_Aviso::Valor);
            continue;
        }
        const double altitud = Real(partes.Elem(0));
        TPuntVol& p = Punto_Fijo(*this, hora);
        p.Altitud_Baro = Float_Acotado(altitud > Altitud_Desplazada ? altitud - Altitud_Desplazada : altitud);
        p.Velocidad_Aire = Float_Acotado(Real(partes.Elem(1)) * Kmh);
    }
    Campos_Punto.Lee_Registro_I(Registro_I_CMP, nullptr);
    return avisos.Termina(Puntos.Num() > 0, error);
}

bool TVolGPS::Abre_HRM(const TStringNomFitx& nombre, DString& error)
{
    Empieza_Lectura(*this, nombre);
    TFicheroULX f;
    if (!Abre_Lectura_Texto(f, nombre, error)) return false;
    TTempsLocal local;
    local.Ahora();
    TDifTemps intervalo(0);
    TAvisosLectura avisos;
    DString linea;
    int numero;
    for (numero = f.Lee_Linea(linea) + 1; !linea.Es_Vacia() && linea != "[HRData]";
         numero = f.Lee_Linea(linea) + 1) {
        Vector<DString> partes;
        linea.Separa("=", partes, 2, false);
        if (partes.Num() < 2) continue;
        const DString& clave = partes.Elem(0);
        const DString& valor = partes.Elem(1);
        // A date or time off the calendar is refused: the start keeps what it had.
        TTemps leida = local;
        bool legible = true;
        if (clave == "Date" && valor.Longitud() > 7) {
            leida.Anyo = Entero(DString(std::string_view(valor.c_str(), 4)));
            leida.Mes = Entero(DString(std::string_view(valor.c_str() + 4, 2)));
            leida.Dia = Entero(DString(std::string_view(valor.c_str() + 6, 2)));
        } else if (clave == "StartTime") {
            legible = leida.Lee_Hora(valor.c_str());
        } else if (clave == "Interval") {
            if (Es_Numero(valor) && Real(valor) >= 0)
                intervalo = Real(valor);
            else
                avisos.Anyade(numero, Motivo_Aviso::Valor);
            continue;
        } else {
            continue;
        }
        if (legible && Es_Fecha_Hora(leida))
            static_cast<TTemps&>(local) = leida;
        else
            avisos.Anyade(numero, Motivo_Aviso::Hora);
    }
    if (linea.Es_Vacia()) {
        error = Error_Fichero_Danyado(nombre.c_str());
        return false;
    }
    TTempsUTC hora = Local_A_UTC(local);
    for (numero = f.Lee_Linea(linea) + 1; !linea.Es_Vacia(); numero = f.Lee_Linea(linea) + 1) {
        if (Es_Entero_Inicial(linea)) {
            TPuntVol& p = Punto_Fijo(*this, hora);
            p.Pon_Pulso(int16_t(std::clamp(Entero(linea), int(INT16_MIN), int(INT16_MAX))));
        } else {
            avisos.Anyade(numero, Motivo_Aviso::Valor);
        }
        hora = hora + intervalo;
    }
    f.Cierra();
    Campos_Punto.Anyadir_Campo_IGC(Campo_Pulso, Ancho_Pulso);
    return avisos.Termina(Puntos.Num() > 0, error);
}

bool TVolGPS::Abre_CSV(const TStringNomFitx& nombre, DString& error)
{
    Empieza_Lectura(*this, nombre);
    TFicheroULX f;
    if (!Abre_Lectura_Texto(f, nombre, error)) return false;
    TTempsUTC inicio;
    inicio.Ahora();
    TAvisosLectura avisos;
    DString linea;
    // `numero` counts the lines read, `linea_fichero` is the line's number in the file.
    int numero = 0;
    for (int linea_fichero = f.Lee_Linea(linea) + 1; !linea.Es_Vacia() && linea != "END";
         linea_fichero = f.Lee_Linea(linea) + 1) {
        numero++;
        if (numero == 4) {
            const int coma = linea.Busca(",");
            TTemps fecha = inicio;
            if (coma >= 0) {
                if (fecha.Lee_Fecha_ISO(linea.c_str() + coma + 1) && Es_Fecha_Hora(fecha)) {
                    inicio.Dia = fecha.Dia;
                    inicio.Mes = fecha.Mes;
                    inicio.Anyo = fecha.Anyo;
                } else {
                    avisos.Anyade(linea_fichero, Motivo_Aviso::Hora);
                }
            }
        }
        if (numero < 7) continue;
        Vector<DString> partes;
        linea.Separa(",", partes, 3, true);
        if (partes.Num() < 2) continue;
        for (int i = 0; i < partes.Num(); i++) partes.Elem(i).Quita_Espacios();
        const double segundos = Real(partes.Elem(0));
        if (!Es_Numero(partes.Elem(0)) || std::fabs(segundos) > Segundos_Maximos ||
            !Es_Numero(partes.Elem(1))) {
            avisos.Anyade(linea_fichero, Motivo_Aviso::Valor);
            continue;
        }
        TPuntVol& p = Punto_Fijo(*this, inicio + TDifTemps(segundos));
        p.Pon_Pulso(int16_t(std::clamp(std::trunc(Real(partes.Elem(1))), double(INT16_MIN), double(INT16_MAX))));
    }
    f.Cierra();
    // The six header lines come before any sample.
    if (numero < 6) {
        error = Error_Fichero_Danyado(nombre.c_str());
        return false;
    }
    Campos_Punto.Anyadir_Campo_IGC(Campo_Pulso, Ancho_Pulso);
    return avisos.Termina(Puntos.Num() > 0, error);
}

bool TVolGPS::Abre_TXT(const TStringNomFitx& nombre, DString& error)
{
    if (!Lee_Texto_MapSource(nombre, error, *this)) return false;
    fichero = nombre;
    fichero.Cambia_Extension("TRK");
    Marca_Guardado();
    Pon_Flag(Flag_Nuevo, true);
    return true;
}
