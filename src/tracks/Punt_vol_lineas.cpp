// The lines of one point in the own track file: the point line ("T"), the segment
// line ("t") and the attachment lines ("a" of the point, "A" of its segment).

#include "tracks/Punt_vol.h"

#include "base/Dstring.h"
#include "data/Avisos_lectura.h"
#include "data/Contenedor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Max_Palabras = 100;
constexpr int Min_Palabras = 6;

// A text that must stay on its line.
DString En_Una_Linea(const DString& texto)
{
    DString t(texto);
    t.Reemplaza_Caracter('\r', ' ');
    t.Reemplaza_Caracter('\n', ' ');
    return t;
}

float Real(const char* palabra)
{
    return Float_Acotado(DString::Texto_a_Double(palabra, false));
}

// Integers as the file's integer reader takes them: digits up to the first other
// character, accumulated in 32 bits with wrap-around.
int32_t Entero(const char* palabra)
{
    return int32_t(std::atol(palabra));
}

// A date and time of a point line: both absent (the null time the writer gives a
// point without time) or on the calendar and the clock.
bool Lee_Fecha_Hora(TTemps& hora, const char* fecha, const char* reloj)
{
    if (!hora.Lee_Fecha_Mes(fecha) || !hora.Lee_Hora(reloj) || hora.Hora < 0) return false;
    const bool sin_fecha = hora.Dia == 0 && hora.Mes == 0 && hora.Anyo == 0;
    return sin_fecha || (hora.Mes >= 1 && hora.Dia >= 1 && hora.Dia <= TTemps::Dias_Mes(hora.Mes, hora.Anyo));
}

} // namespace

bool TPuntVol::Escribe_Linea_TRK(DString& texto, int sistema) const
{
    DString posicion, fecha, hora;
    Posicion.Escribe_Texto(posicion, " ", sistema);
    Hora.Texto_Fecha_Mes(fecha);
    Hora.Hora_a_Texto(hora);
    // A point without altitudes carries the absent marker, which reads back as none.
    const double altitud = Tiene_Altitudes() ? Retorna_Altitud() : double(Altitud_Fichero_Sin);
    DString valores;
    valores.Formatea(" %s %s %c %.1f %.1f %.1f %.1f %d %.1f %.1f %d %.1f %.1f", fecha.c_str(), hora.c_str(),
                     Conectado ? 's' : 'N', altitud, double(Velocidad), double(Velocidad_Aire),
                     double(Velocidad_Viento), int(Direccion_Viento), double(Vario), double(Temperatura()),
                     int(Satelites), double(Altitud_Suelo), double(Rumbo));
    texto = "T  ";
    texto << posicion << valores;
    if (Pulso() > 0 || RPM() >= -0.5f) texto << ' ' << int(Pulso());
    if (RPM() >= -0.5f) {
        DString r;
        r.Formatea(" %.1f", double(RPM()));
        texto << r;
    }
    texto << "\r\n";
    if (Datos_Tramo && Datos_Tramo->Presente()) {
        DString t;
        t.Formatea("t %u|%s|%d|%d|%.1f\r\n", unsigned(Datos_Tramo->Color),
                   En_Una_Linea(Datos_Tramo->Nombre).c_str(), int(Datos_Tramo->Ancho_Linea),
                   int(Datos_Tramo->Estilo_Linea), double(Datos_Tramo->Ancho_Linea_Metros));
        texto << t;
        if (Datos_Tramo->Adjuntos) Datos_Tramo->Adjuntos->Escribe_Lineas_Texto(texto, true);
    }
    if (Adjuntos) Adjuntos->Escribe_Lineas_Texto(texto, false);
    return true;
}

bool TPuntVol::Lee_Linea_TRK(const char* linea, int sistema, Motivo_Aviso* motivo)
{
    auto rechaza = [&](Motivo_Aviso m) {
        if (motivo) *motivo = m;
        return false;
    };
    // Split in a copy kept by the thread: a file's lines reuse its storage.
    static thread_local DString texto;
    texto = linea;
    TPalabrasStr w(texto, " ", Max_Palabras, false);
    const int n = w.Num_Palabras();
    if (n < Min_Palabras) return rechaza(Motivo_Aviso::Posicion);
    TPuntoCoord p;
    if (!p.Lee_Campos(w, 1, sistema) || !Grados_En_Globo(p.longitud, p.latitud))
        return rechaza(Motivo_Aviso::Posicion);
    TTemps hora;
    if (!Lee_Fecha_Hora(hora, w.Palabra(4), w.Palabra(5))) return rechaza(Motivo_Aviso::Hora);
    Posicion = p;
    Hora = hora;
    Conectado = n > 6 && w.Palabra(6)[0] == 'N' ? 0 : 1;
    if (n > 7) {
        // The absent marker stays absent: both altitudes below -999.
        const float a = Real(w.Palabra(7));
        Altitud_GPS = Altitud_Baro = a <= Altitud_Ausente ? Altitud_Nueva : a;
    }
    if (n > 8) Velocidad = std::max(Real(w.Palabra(8)), -1.0f);
    if (n > 9) Velocidad_Aire = Real(w.Palabra(9));
    if (n > 10) Velocidad_Viento = Real(w.Palabra(10));
    if (n > 11) Direccion_Viento = Entero(w.Palabra(11));
    if (n > 12) Vario = Real(w.Palabra(12));
    if (n > 13) Pon_Temperatura(Real(w.Palabra(13)));
    if (n > 14) Satelites = int8_t(Entero(w.Palabra(14)));
    if (n > 15) Altitud_Suelo = Real(w.Palabra(15));
    if (n > 16) Rumbo = Real(w.Palabra(16));
    if (n > 17) Pon_Pulso(int16_t(Entero(w.Palabra(17))));
    if (n > 18) Pon_RPM(Real(w.Palabra(18)));
    if (n > 19) Distancia = Real(w.Palabra(19));
    Flags_Validez |= Validez_Posicion;
    return true;
}

bool TPuntVol::Lee_Linea_Tramo(const char* linea)
{
    const DString texto(std::strlen(linea) > 2 ? linea + 2 : "");
    Vector<DString> p(8, 8);
    texto.Separa("|", p, -1, true);
    if (p.Num() < 1) return true;
    TDatosTramoTrack& t = Tramo();
    t.Color = uint32_t(Entero(p.Elem(0).c_str()));
    if (p.Num() > 1) t.Nombre = p.Elem(1);
    if (p.Num() > 2) t.Ancho_Linea = int16_t(Entero(p.Elem(2).c_str()));
    if (p.Num() > 3) t.Estilo_Linea = int16_t(Entero(p.Elem(3).c_str()));
    if (p.Num() > 4) t.Ancho_Linea_Metros = Real(p.Elem(4).c_str());
    return true;
}

bool TPuntVol::Lee_Adjunto(const char* linea, TElementoGPS* propietario, bool tramo)
{
    TContenedor** c = &Adjuntos;
    if (tramo) {
        if (!Datos_Tramo) return false;
        c = &Datos_Tramo->Adjuntos;
    }
    if (!*c) *c = new TContenedor(propietario);
    const bool ok = (*c)->Lee_Linea(linea);
    if ((*c)->Num() == 0) {
        delete *c;
        *c = nullptr;
    }
    return ok;
}
