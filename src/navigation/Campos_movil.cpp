// Data-field values of a moving object by field id, the fields it lists and edits,
// and the short properties text it exchanges with the tracking server.

#include "navigation/Datos_movil_moving_map.h"

#include "tracks/Seleccion_track.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_envio_posiciones.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Angulos.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Thread_block_elem.h"
#include "data/Track_ruta_base.h"
#include "devices/Lista_protocolos.h"
#include "devices/Puerto_com.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Tdibigymask.h"
#include "tracks/Seleccion_track.h"
#include "tracks/Servicio_polar.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int Texto_Dias = 138;                       // GPS language section: "days"
constexpr int Texto_Polar_Mejor = 268, Texto_Polar_Peor = 269; // logbook section
constexpr int Longitud_Clave = 7; // the sender's key before a received property
constexpr double Dos_Dias = 2 * 86400.0;

// Fields that end with the catalogue's formatting are not in this set.
void Sin_Valor(TValCampo& v)
{
    v.valor = 0;
    v.texto = "--";
}

// The seconds stay in the value while the text is already H:M:S, so callers return false to keep
// the catalogue's formatting off it.
void Texto_Tiempo(TValCampo& v, double segundos)
{
    v.valor = segundos;
    TDifTemps(segundos).Texto_HMS(v.texto);
}

// Clears the text first because << appends. The text drops the fraction, so 3.9 reads "3" while
// the value keeps 3.9; the whole part must fit an int32_t.
void Texto_Numero(TValCampo& v, double numero)
{
    v.valor = numero;
    v.texto = "";
    v.texto << int32_t(numero);
}

// Only a bare file name is taken from outside: no folder, no climbing out.
bool Nombre_Desnudo(const DString& nombre)
{
    const char* t = nombre.c_str();
    // An empty name is refused, and so is ".." anywhere in it, even inside a name such as
    // "a..b.png". The cast to unsigned char below keeps accented letters, whose bytes may be
    // negative as char, from counting as control characters.
    if (!*t || std::string(t).find("..") != std::string::npos) return false;
    for (; *t; t++)
        if (*t == '/' || *t == '\\' || *t == ':' || static_cast<unsigned char>(*t) < 32) return false;
    return true;
}

// Strips the folder from names that go out, so that they pass the receiver's Nombre_Desnudo test.
DString Nombre_Sin_Carpeta(const char* ruta)
{
    return DString(TStringNomFitx(ruta).Nombre().c_str());
}

} // namespace

// False means only that the mobile is not active. An active one answers true even for a field
// without value or one that failed, and the text then says so. The outputs are cleared first
// because Valor_Campo fills just the ones its field has.
bool TDatosMovilMovingMap::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    if (!Activo) return false;
    try {
        v.texto = "";
        v.valor = 0;
        v.unidad = 0;
        v.icono = nullptr;
        // A false here means the text is already final, and formatting it would overwrite it.
        if (!Valor_Campo(id, v)) return true;
        Formatea_Val_Campo(id, v, unidades_base, con_unidad);
        return true;
    } catch (...) {
        // The exception stops here, so one failing field shows a message instead of breaking the
        // caller that draws all of them.
        v.texto = "Undef Error in TDatosMovilMovingMap::Retorna_Val_Campo_Global";
        return true;
    }
}

// Prefers the altitude of the delayed record and falls back to the last point of the short track,
// or 0 when that track is empty.
double TDatosMovilMovingMap::Altitud_Actual()
{
    TDatosPosTrack r;
    r.Mascara = TDatosPosTrack::Pide_Altitud_GPS;
    if (Datos_Retardados(r)) return r.Altitud_GPS;
    // Held over both the count and the read, so the last index still exists when the point is
    // fetched.
    TThreadBlockElem hold(&Track_Corto, false);
    return Track_Corto.Num() ? Track_Corto.Punto(Track_Corto.Num() - 1).Retorna_Altitud() : 0;
}

// Same order of sources as Altitud_Actual: the delayed record, then the short track's last point,
// then 0.
double TDatosMovilMovingMap::Vario_Actual()
{
    TDatosPosTrack r;
    r.Mascara = TDatosPosTrack::Pide_Vario;
    if (Datos_Retardados(r)) return r.Vario;
    TThreadBlockElem hold(&Track_Corto, false);
    return Track_Corto.Num() ? Track_Corto.Retorna_Vario(Track_Corto.Num() - 1) : 0;
}

// A target without altitude counts as lying at 0. At 1200 over a target at 450 the result is 750.
// No target also gives 0, the same as being level with it, so callers that must tell the two apart
// check the target themselves.
double TDatosMovilMovingMap::Altura_Sobre_Objetivo()
{
    TBaliza* t = Objetivo_Actual();
    return t ? Altitud_Actual() - (t->Tiene_Altitud() ? t->altitud : 0) : 0;
}

bool TDatosMovilMovingMap::Varios_Moviles()
{
    // A parent that is not a fleet gives a null cast and counts as a single mobile.
    auto* flota = dynamic_cast<TInterfazFlota*>(Retorna_Padre());
    return flota && flota->Num_Moviles() > 1;
}

void TDatosMovilMovingMap::Lee_Foto(const DString& fichero)
{
    // The name is kept even if the reading fails, so field 87 still shows it. The picture is read
    // into a new object and takes the old one's place only when it is complete; otherwise no
    // picture remains.
    Fichero_Foto = fichero;
    auto foto = std::make_unique<TDibIGyMask>();
    DString error;
    if (foto->Lee_Fichero(fichero.c_str(), error) && !foto->Vacio()) Foto = std::move(foto);
    else Foto.reset();
}

// The value of the field; false when its text is final (no formatting follows).
bool TDatosMovilMovingMap::Valor_Campo(int id, TValCampo& v)
{
    // Both are copied once, so that all parts of one field come from the same record and state
    // even if new data arrives meanwhile. The record holds what the device sent, the state what
    // was worked out from it.
    const TDatosGPSActual d = Datos_Copia();
    const TEstadoMovil e = Estado_Retardado();
    // Fields that make no sense without a current fix test this and show dashes instead of the
    // last known value.
    const bool vivo = d.Estado != TDatosGPSActual::Estado_Error && d.Posicion_Valida;
    // The navigation fields have their own method because they share the target, the route and the
    // rules for missing values.
    if (id >= 300 && id <= 317) return Valor_Navegacion(id, v, e);
    switch (id) {
    case 19:
        if (!e.Posicion.Es_Valido()) Sin_Valor(v);
        else e.Posicion.Texto(v.texto, false);
        return true;
    case 21:
        if (!vivo) Sin_Valor(v);
        else v.valor = std::max(0.0, e.Velocidad);
        // Formatting runs only when there is a value; otherwise it would replace the dashes with a
        // formatted 0.
        return vivo;
    case 22:
        if (!vivo) Sin_Valor(v);
        else v.valor = e.Rumbo;
        return vivo;
    case 41: {
        const double a = Altitud_Actual();
        // An altitude under -200 is treated as missing, while -200 itself is still shown.
        if (!vivo || a < -200) {
            Sin_Valor(v);
            return false;
        }
        v.valor = a;
        return true;
    }
    case 25:
        v.valor = e.Radio_Giro;
        return true;
    case 17:
        v.valor = e.Aceleracion_Tangencial;
        return true;
    case 39:
        v.valor = e.Aceleracion_Lateral;
        return true;
    case 62:
        if (!vivo) {
            Sin_Valor(v);
            return false;
        }
        v.valor = Vario_Actual();
        return true;
    case 81: {
        // The tracking upload's state while it sends or has failed.
        TThreadEnvioPuntosMLP* hilo = Servicio_Envio_Posiciones().Hilo();
        // A failed upload stays visible after sending is switched off, because a non-empty error
        // text is enough. Without a thread, or when idle and without error, the field reads "Off".
        const bool activo = hilo && (ConfigGPS->GPRS_Sending_Enabled.Valor() || !hilo->Texto_Error().Es_Vacia());
        v.texto = activo ? hilo->Texto_Estado() : DString("Off");
        return false;
    }
    case 63: {
        TPuntoCoord punto;
        // Colision_Prevista writes straight into the value, so a refusal has to reset it through
        // Sin_Valor. The point it finds is not needed here.
        if (!Colision_Prevista(punto, v.valor)) {
            Sin_Valor(v);
            return false;
        }
        return true;
    }
    case 64:
        v.valor = e.Cuentakilometros;
        return true;
    case 65:
        v.valor = e.Distancia_Parcial;
        return true;
    case 68:
        // Wind measured by the device wins over the wind kept in the mobile's state; the direction
        // fields below choose in the same way.
        v.valor = d.Hay_Viento ? d.Viento_Velocidad : e.Viento_Velocidad;
        return true;
    case 69:
    case 2611:
        v.valor = d.Hay_Viento ? d.Viento_Direccion : e.Viento_Direccion;
        return true;
    case 70:
        v.valor = e.Sentido_Giro;
        v.texto = e.Sentido_Giro > 0 ? "+" : e.Sentido_Giro < 0 ? "-" : " ";
        return false;
    case 71:
        v.valor = e.Altitud_Maxima;
        return true;
    case 72: {
        double vmax = e.Velocidad_Maxima;
        // The recorded track may hold a higher speed than the state, so the larger of the two is
        // shown.
        if (Track_Grabado) vmax = std::max(vmax, Track_Grabado->Retorna_Velocidad_Maxima());
        v.valor = vmax;
        return true;
    }
    case 73:
        Texto_Numero(v, Contador);
        return false;
    case 75:
        // A negative air speed means that none is known; 0 is a real value.
        if (Velocidad_Aire_Punto < 0) Sin_Valor(v);
        else v.valor = Velocidad_Aire_Punto;
        return Velocidad_Aire_Punto >= 0;
    case 76: {
        const double polar = Velocidad_Polar_Actual();
        if (polar < 0 || !vivo) Sin_Valor(v);
        else v.valor = polar;
        return polar >= 0 && vivo;
    }
    case 77:
        v.texto = "3.2v";
        return false;
    case 82:
        Texto_Numero(v, d.Ms_Recepcion);
        return false;
    case 83:
    case 84:
    case 85: {
        // Without a track there are no times to tell, and the field keeps the empty text set by
        // the caller.
        if (!Track_Grabado) return false;
        const double total = Track_Grabado->Retorna_Duracion().Segundos;
        const double parado = Track_Grabado->Retorna_Tiempo_Parado();
        // Field 83 is the time stopped, 84 the whole duration and 85 the time moving: 3600 s in
        // all with 600 s stopped leaves 3000 s. The floor at 0 covers a stopped time larger than
        // the duration.
        Texto_Tiempo(v, id == 83 ? parado : id == 84 ? total : std::max(0.0, total - parado));
        return false;
    }
    case 87:
        v.texto = Fichero_Foto;
        return false;
    case 88: {
        const double polar = Velocidad_Polar_Actual();
        // Both speeds are needed for a difference, and a negative one marks it as missing.
        if (polar < 0 || Velocidad_Aire_Punto < 0) {
            Sin_Valor(v);
            return false;
        }
        const double dif = polar - Velocidad_Aire_Punto;
        v.valor = dif;
        // Formats here instead of in the caller, because the word that follows must be added to
        // the finished text. The false at the end prevents a second formatting, which would lose
        // that word.
        Formatea_Val_Campo(id, v, false, false);
        if (dif > 1) v.texto << " " << IdiomaVuelos.Texto(Texto_Polar_Mejor);
        else if (dif < 1) v.texto << " " << IdiomaVuelos.Texto(Texto_Polar_Peor);
        return false;
    }
    case 89:
        v.texto = d.DGPS ? "YES" : "NO";
        return false;
    case 152:
        v.valor = d.HDOP;
        return true;
    case 330:
        // The first match wins: an error gives 3 even if an old position is still marked valid,
        // then state 2 gives 2, and only after those does the position decide between 5 and 4.
        Texto_Numero(v, d.Estado == TDatosGPSActual::Estado_Error ? 3 : d.Estado == 2 ? 2 : d.Posicion_Valida ? 5 : 4);
        return false;
    case 334:
        // Negative marks a missing heading. The limit of -0.5 instead of 0 keeps a heading of
        // exactly 0 as a value.
        if (!vivo || d.Rumbo_Magnetico < -0.5) Sin_Valor(v);
        else v.valor = d.Rumbo_Magnetico;
        return vivo && d.Rumbo_Magnetico >= -0.5;
    case 605:
        // The own GPS goes by the configured user name only when other mobiles are there to be
        // told apart from it.
        v.texto = Es_GPS_Propio() && Varios_Moviles() ? ConfigGPS->GPRS_User_Name.Valor() : Nombre_;
        return false;
    case 606:
        v.texto = Texto_Linea2_Copia();
        return false;
    case 607:
    case 608:
    case 609: {
        if (e.Hora.Es_Nulo()) {
            v.texto = "--:--:--";
            return false;
        }
        if (id == 607) {
            const double s = TTemps::Diferencia_Hasta_Ahora(e.Hora).Segundos;
            v.valor = s;
            // Under two days the age is H:M:S, so 90000 s reads as 25 hours. From there on it is
            // whole days: 200000 s / 86400 is 2.3 and shows 2 days.
            if (s < Dos_Dias) {
                TDifTemps(s).Texto_HMS(v.texto);
            } else {
                v.texto = "";
                v.texto << int32_t(s / 86400) << " " << IdiomaGPS.Texto(Texto_Dias);
            }
            return false;
        }
        TTempsUTC t = e.Hora;
        // The value is taken before the zone shift, so 608 and 609 carry the same number and
        // differ only in their text.
        v.valor = TDifTemps(t).Segundos;
        // 608 shows UTC; 609 subtracts the computer's zone offset to show local time.
        if (id == 609) t -= Zona_Horaria_PC;
        // A record at least a day old shows its date too, since the time alone would look like
        // today's.
        if (TTemps::Diferencia_Hasta_Ahora(e.Hora).Segundos >= 86400) t.Fecha_Hora_A_Texto(v.texto);
        else t.Hora_a_Texto(v.texto);
        return false;
    }
    case 611:
        v.texto = Texto_611;
        return false;
    case 612:
        v.texto = Texto_612;
        return false;
    case 903:
        v.texto = Nombre_Icono;
        // The field only borrows the icon; the mobile goes on owning it, so the pointer must not
        // be kept beyond the icon's life.
        v.icono = Icono.get();
        return false;
    case 904:
        v.texto = Es_GPS_Propio() && ConfigGPS ? DString(ConfigGPS->GPRS_Sending_Nick.Valor()) : Etiqueta;
        return true;
    case 905:
        v.texto = Texto_905;
        return true;
    case 906:
        if (Track_Grabado) v.valor = Track_Grabado->Color;
        return true;
    case 907:
        v.texto = Texto_907;
        return true;
    // The water, depth and relative wind fields give 0, not dashes, when the device does not
    // deliver them, and they still go through formatting.
    case 2601:
        v.valor = d.Hay_Velocidad_Agua ? d.Velocidad_Agua : 0;
        return true;
    case 2602:
        v.valor = d.Hay_Temperatura_Agua ? d.Temperatura_Agua : 0;
        return true;
    case 2603:
        v.valor = d.Hay_Profundidad ? d.Profundidad : 0;
        return true;
    case 2604:
        v.valor = d.Hay_Viento_Relativo ? d.Viento_Relativo_Velocidad : 0;
        return true;
    case 2605:
        // Here the angle is taken from the bow's heading; field 2610 gives it as received.
        v.valor = d.Hay_Viento_Relativo ? d.Viento_Relativo_Angulo - e.Rumbo_Proa_Actual() : 0;
        return true;
    case 2610:
        v.valor = d.Hay_Viento_Relativo ? d.Viento_Relativo_Angulo : 0;
        return true;
    case 2607:
    case 2608:
        v.valor = 3333;
        v.texto = "!!!!";
        return false;
    case 2609:
        if (!d.Hay_Rumbo_Proa) Sin_Valor(v);
        else v.valor = e.Rumbo_Proa;
        return d.Hay_Rumbo_Proa;
    // Returns false because the track has already written its own text. Without a track the field
    // stays empty.
    default:
        // Other ids are the live track's.
        if (Track_Grabado) Track_Grabado->Retorna_Val_Campo_Global(id, v, false, false);
        return false;
    }
}

// Handles ids 300 to 317 and returns as Valor_Campo does: true when the caller still has to format
// the value. Target and route may both be null, and each case decides what that means for its
// field.
bool TDatosMovilMovingMap::Valor_Navegacion(int id, TValCampo& v, const TEstadoMovil& e)
{
    const TNavegacion n = Navegacion_Copia();
    TBaliza* objetivo = Objetivo_Actual();
    TTrackRutaBase* ruta = Ruta_Seguida();
    // A value below zero does not exist.
    auto positivo = [&](double x) {
        // Zero counts as a value here, since a distance of 0 is an arrival and a course of 0 is
        // north.
        if (x < 0) {
            Sin_Valor(v);
            return false;
        }
        v.valor = x;
        return true;
    };
    auto tiempo = [&](double s, bool reloj) {
        // Unlike the distances, a time of 0 counts as missing.
        if (s <= 0) {
            Sin_Valor(v);
            return false;
        }
        if (!reloj) {
            Texto_Tiempo(v, s);
            return false;
        }
        // The clock form adds the remaining time to the local time now: at 14:00:00 with 1800 s
        // left it reads 14:30:00. Only the text is set, and the value stays at 0.
        TTempsLocal t;
        t.Ahora();
        t.Suma_Segundos(TDifTemps(s));
        t.Hora_a_Texto(v.texto);
        return false;
    };
    const double h = Altura_Sobre_Objetivo();
    switch (id) {
    case 300: return positivo(n.Distancia_Objetivo);
    case 301: return positivo(n.Distancia_Final);
    case 302: return tiempo(n.Tiempo_Objetivo, false);
    case 303: return tiempo(n.Tiempo_Final, false);
    case 304: return tiempo(n.Tiempo_Objetivo, true);
    case 305: return tiempo(n.Tiempo_Final, true);
    case 306: return positivo(n.Velocidad_Aproximacion);
    case 307: return positivo(n.Rumbo_Objetivo);
    case 308:
        if (objetivo) v.texto = objetivo->nombre;
        return false;
    case 309: return positivo(n.Distancia_Tramo);
    case 310:
        Texto_Numero(v, n.Indice_Tramo);
        return false;
    case 311: {
        const double total = ruta ? ruta->Retorna_Distancia_Total() : 0;
        // The limit keeps the division below away from a route of zero length and also covers
        // having no route.
        if (total <= 0.001) {
            Sin_Valor(v);
            return false;
        }
        // Truncated, not rounded: 2999 of 10000 gives 29%, and 100% appears only when the whole
        // length is reached.
        v.valor = std::trunc(n.Distancia_Tramo / total * 100);
        v.texto = "";
        v.texto << int32_t(v.valor) << "%";
        return false;
    }
    case 312:
        // Without this test the height of 0 would read as being level with the target.
        if (!objetivo) {
            Sin_Valor(v);
            return false;
        }
        v.valor = h;
        return true;
    case 313:
        if (!objetivo) {
            v.valor = -100;
            return true;
        }
        // The full turn added to the course leaves its direction unchanged; angles are in radians.
        v.valor = Dif_Angulos(n.Rumbo_Objetivo, e.Rumbo + 2 * 3.14159265358979323846);
        return true;
    case 314:
        // The icon has to be loaded before its name is read, so the order of the two tests
        // matters.
        if (objetivo && objetivo->Carga_Icono()) v.texto = objetivo->icono->nombre;
        return false;
    case 315:
    case 316:
        if (!objetivo) {
            Sin_Valor(v);
            return false;
        }
        // Distance over height: 5000 away and 250 above gives 20, and 250 below gives -20. With
        // less than 1 of height either way the ratio is fixed at 100, which also avoids dividing
        // by zero.
        v.valor = std::fabs(h) < 1 ? 100 : (id == 315 ? n.Distancia_Objetivo : n.Distancia_Final) / h;
        return true;
    case 317:
        if (!ruta) {
            Sin_Valor(v);
            return false;
        }
        return positivo(n.Distancia_Ruta);
    }
    return false;
}

void TDatosMovilMovingMap::Retorna_Campos(TCampos& campos)
{
    // The ids are added in this order, so moving one here moves it in the list.
    static const int ids[] = {605, 904, 903, 907, 905, 906, 46, 606, 19, 41, 65, 21, 306, 72, 79, 607,
                              84,  85,  83,  110, 111, 608, 609, 2609, 2601, 2602, 2603, 2604, 2605,
                              2606, 2607, 2608, 170, 87, 611};
    // The age of the last data is listed for the other mobiles but not for the own GPS.
    for (int id : ids)
        if (id != 607 || !Es_GPS_Propio()) campos.Anyadir_Campo(id);
}

// Guards edits made through Asigna_Val_Campo. An id added here also needs its branch in
// Pon_Valor_Campo or Pon_Propiedad, or the edit is accepted and nothing is stored.
bool TDatosMovilMovingMap::Campo_Editable(int id)
{
    switch (id) {
    case 87: case 170: case 611: case 612: case 903: case 904: case 905: case 906: case 907: return true;
    default: return false;
    }
}

bool TDatosMovilMovingMap::Asigna_Val_Campo(int id, const TValCampo& valor, DString& /*error*/)
{
    if (!Campo_Editable(id)) return false;
    Pon_Valor_Campo(id, valor.texto.c_str(), valor.valor);
    return true;
}

// The properties set alike by an edit and by a received text.
void TDatosMovilMovingMap::Pon_Propiedad(int id, const DString& valor)
{
    // Fields 170 and 906 live in the track and are dropped when there is none; the others stay in
    // the mobile. An id without a case is ignored, which matters for received texts, whose id can
    // be any number.
    switch (id) {
    case 170:
        if (Track_Grabado) {
            TValCampo v(0, valor.c_str(), nullptr);
            DString error;
            Track_Grabado->Asigna_Val_Campo(170, v, error);
        }
        break;
    case 611: Texto_611 = valor; break;
    case 612: Texto_612 = valor; break;
    case 905: Texto_905 = valor; break;
    case 907: Texto_907 = valor; break;
    case 904:
        Etiqueta = valor;
        // The track carries the label as its short name, so both are changed together.
        if (Track_Grabado) Track_Grabado->Nombre_Corto = valor;
        break;
    case 906:
        if (Track_Grabado) Track_Grabado->Color = uint32_t(valor.A_Entero());
        break;
    default: break;
    }
}

// The path of a local edit: stores the value, then tells the tracking server through
// Entrega_Propiedades. A null text counts as empty.
void TDatosMovilMovingMap::Pon_Valor_Campo(int id, const char* texto, double numero)
{
    const DString valor(texto ? texto : "");
    if (id == 87) {
        Lee_Foto(valor);
        // A number such as -1 with the picture loads it without telling the server, while 0 lets
        // the delivery go on.
        if (numero < -0.5) return;
    } else if (id == 903) {
        Nombre_Icono = valor;
        Carga_Icono();
    } else {
        // The own GPS's label is also the nick in the settings, but only with several mobiles is
        // that setting changed; the label itself is stored in either case.
        if (id == 904 && Es_GPS_Propio() && Varios_Moviles() && ConfigGPS) ConfigGPS->GPRS_Sending_Nick = valor.c_str();
        Pon_Propiedad(id, valor);
    }
    Entrega_Propiedades();
}

// The tracking server of port 2, when one is set, learns the changed description.
void TDatosMovilMovingMap::Entrega_Propiedades()
{
    if (!ConfigGPS || !ConfigGPS->Puertos.Existe(2)) return;
    if (TProtocolo* protocolo = Lista_Protocolos().Protocolo_Puerto(2)) {
        // This port object lives only for the call and is separate from the port that the reader
        // thread uses.
        TPuertoCom puerto;
        protocolo->Actualiza_Movil(this, puerto);
    }
}

// Appends to the text without clearing it. A mobile T1 with label Van and colour 255 gives
// "AT1*X904=Van*X906=255*".
void TDatosMovilMovingMap::Texto_Propiedades(DString& texto)
{
    texto << "A" << Nombre_ << "*";
    auto item = [&](int id, const DString& valor) {
        // Empty properties are left out, so the text cannot tell the receiver that one was
        // cleared.
        if (!valor.Es_Vacia()) texto << "X" << int32_t(id) << "=" << valor << "*";
    };
    item(904, Etiqueta);
    item(905, Texto_905);
    if (Track_Grabado) {
        DString color;
        color.Formatea("%u", unsigned(Track_Grabado->Color));
        item(906, color);
    }
    item(907, Texto_907);
    item(903, Nombre_Sin_Carpeta(Nombre_Icono.c_str()));
    if (Track_Grabado) {
        TValCampo v;
        // Asked of the track, since field 170 is stored there; only the bare name goes into the
        // text.
        Track_Grabado->Retorna_Val_Campo_Global(170, v, true, false);
        item(170, Nombre_Sin_Carpeta(v.texto.c_str()));
    }
    // The picture's name travels, never its local folder.
    item(87, Nombre_Sin_Carpeta(Fichero_Foto.c_str()));
    item(611, Texto_611);
    item(612, Texto_612);
}

void TDatosMovilMovingMap::Aplica_Propiedades_Recibidas()
{
    // The queue is emptied by a swap under its mutex and applied after the release, so a thread
    // that delivers new texts does not wait while pictures are read from disk.
    std::vector<DString> recibidas;
    {
        std::lock_guard<std::mutex> l(propiedades_mutex_);
        recibidas.swap(Propiedades_Recibidas_);
    }
    for (const DString& p : recibidas) Aplica_Propiedad(p.c_str());
}

void TDatosMovilMovingMap::Aplica_Propiedad(const char* texto)
{
    // A text without the whole key and a property after it is refused.
    if (!texto || std::strlen(texto) <= size_t(Longitud_Clave)) return;
    DString clave, valor;
    // The sender's key is skipped without being looked at. A rest that does not split into an id
    // and a value changes nothing.
    if (!DString(texto + Longitud_Clave).Separa_Clave_Valor(clave, valor)) return;
    const int id = int(clave.A_Entero());
    // Goes to the setter directly and not through Pon_Valor_Campo, because that would send the
    // received property back to the server.
    if (id != 87 && id != 903) {
        Pon_Propiedad(id, valor);
        return;
    }
    // A picture or an icon only by a bare name within the program's own folders.
    if (!Nombre_Desnudo(valor)) return;
    if (id == 903) {
        // Bare icon names are looked up in the moving-map icon folder.
        Nombre_Icono = valor;
        return;
    }
    TStringNomFitx ruta;
    // The checked name is always joined to the configured picture folder, or to the current one
    // when there are no settings.
    ruta.Pon_Dir_Nombre(ConfigGPS ? ConfigGPS->Fotos.c_str() : ".", valor.c_str());
    Lee_Foto(DString(ruta.c_str()));
}

// A polar speed already given, 0 or more, wins; otherwise the polar service works it out from
// climb, course and wind. -1 means that there is none, which fields 76 and 88 show as dashes.
double TDatosMovilMovingMap::Velocidad_Polar_Actual()
{
    if (Velocidad_Polar >= 0) return Velocidad_Polar;
    // The service is a callable that may be unset, hence the test before the call.
    const auto& calcula = Servicio_Polar().Velocidad_Optima;
    if (!calcula) return -1;
    const TEstadoMovil e = Estado_Copia();
    const DString fichero = Track_Grabado ? Track_Grabado->Nombre_Polar : DString();
    return calcula(fichero.c_str(), Vario_Actual(), e.Rumbo, e.Viento_Velocidad, e.Viento_Direccion);
}
