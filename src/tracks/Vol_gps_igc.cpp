// IGC flight files and zipped IGC files of a track: the reader of every record with
// the program's own L records, the writer from the header fields and points, the
// security record kept, checked and signed anew, and the save through the safe write.

#include "tracks/Vol_gps.h"

#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Registra.h"
#include "base/Ziper.h"
#include "coords/Punto_grados.h"
#include "data/Avisos_lectura.h"
#include "data/Ruta.h"
#include "tracks/Firma_zarvo_igc.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int Texto_Cancelado = 81;
constexpr const char* Error_Fecha = "Record HFDTE is necesary in the file to select a date";
constexpr const char* Error_Puntos = "Error reading IGC points";
constexpr const char* Error_IGZ = "Error unziping file in IGZ";
constexpr const char* Error_Renombrar = "Error renaming the tmp file to igc";
constexpr const char* Marca_Firma_Nueva = "G___";
// The shortest B record with its line end: a point count never reserves more points
// than the rest of the file could carry.
constexpr int64_t Bytes_Minimos_B = 37;
constexpr int Maximo_Reserva = 10000000;

using std::string_view;

string_view Recorta(string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

DString Texto(string_view s)
{
    DString d;
    d.Asigna_N(s.data(), int(s.size()));
    return d;
}

// The value of an H or L record: the text after its first ":" (trimmed for H
// records); false when there is none or the ":" comes first.
bool Valor_Registro(string_view linea, string_view& valor)
{
    const size_t i = linea.find(':');
    if (i == string_view::npos || i == 0) return false;
    valor = linea.substr(i + 1);
    return true;
}

bool Empieza(string_view linea, string_view clave, string_view antigua = {})
{
    return linea.starts_with(clave) || (!antigua.empty() && linea.starts_with(antigua));
}

// The date of an HFDTE record: "HFDTEddmmyy" or "HFDTEDATE:ddmmyy,nn"; a record
// without a possible date leaves `fecha` as it was.
bool Lee_Fecha_HFDTE(string_view linea, TTemps& fecha)
{
    string_view cifras = linea.substr(std::min<size_t>(5, linea.size()));
    if (!cifras.empty() && !std::isdigit(static_cast<unsigned char>(cifras[0]))) {
        const size_t i = cifras.find(':');
        if (i == string_view::npos) return false;
        cifras = cifras.substr(i + 1);
    }
    if (cifras.size() < 6) return false;
    for (int i = 0; i < 6; i++)
        if (!std::isdigit(static_cast<unsigned char>(cifras[i]))) return false;
    auto dos = [&](int i) { return (cifras[i] - '0') * 10 + (cifras[i + 1] - '0'); };
    const TTemps leida(dos(4), dos(2), dos(0), 0, 0, 0);
    if (leida.Mes < 1 || leida.Mes > 12 || leida.Dia < 1 || leida.Dia > 31) return false;
    fecha = leida;
    return true;
}

// The hours of an HFTZO value (local minus UTC): its leading whole number, which
// must lie within the zones of the globe; false for anything else, which leaves
// the track without a zone of its own rather than at UTC.
bool Lee_Horas_TZO(string_view valor, int& horas)
{
    const std::string texto(Recorta(valor));
    char* fin = nullptr;
    errno = 0;
    const long h = std::strtol(texto.c_str(), &fin, 10);
    if (fin == texto.c_str() || errno == ERANGE || h < -14 || h > 14) return false;
    horas = int(h);
    return true;
}

// The hours of an HFTZN value (local minus UTC): "+2", "+1.00", "5.5" or "-03:30";
// false for anything else or a zone off the globe.
bool Lee_Horas_TZN(string_view valor, double& horas)
{
    const std::string texto(Recorta(valor));
    char* fin = nullptr;
    errno = 0;
    double h = std::strtod(texto.c_str(), &fin);
    if (fin == texto.c_str() || errno == ERANGE || !std::isfinite(h)) return false;
    if (*fin == ':') {
        char* resto = nullptr;
        const long m = std::strtol(fin + 1, &resto, 10);
        if (resto == fin + 1 || m < 0 || m >= 60) return false;
        h += (texto[0] == '-' ? -m : m) / 60.0;
        fin = resto;
    }
    if (*fin || h < -14 || h > 14) return false;
    horas = h;
    return true;
}

// An L record that is a comment: the pilot's or the observer's ("LPLT", "LOOI"),
// and in the program's own files (or a file without logger record) any L record
// it does not read otherwise. The text shown follows the source code.
bool Texto_Comentario(string_view linea, bool propio, DString& texto)
{
    if (linea.starts_with("LPLT") || linea.starts_with("LOOI")) {
        texto = Texto(linea.substr(4));
        return true;
    }
    if (!propio) return false;
    texto = Texto(linea.substr(1));
    return true;
}

// Whole hours of a zone (universal minus local seconds), half hours dropped.
int Horas_Zona_Horaria(const TDifTemps& zona)
{
    const double s = zona.Segundos;
    return int((s > 0 ? s + 0.5 : s - 0.5) / 3600.0);
}

void Anyade_Linea(TFicheroULX& f, const char* prefijo, const DString& valor)
{
    f << prefijo << valor << "\r\n";
}

void Anyade_Si_Hay(TFicheroULX& f, const char* prefijo, const DString& valor)
{
    if (!valor.Es_Vacia()) Anyade_Linea(f, prefijo, valor);
}

DString Sin_Fin_Linea(const DString& texto)
{
    DString t(texto);
    t.Borra_Caracteres('\r');
    t.Borra_Caracteres('\n');
    return t;
}

} // namespace

// --- Opening ---

bool TVolGPS::Abre_IGC(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_cabecera)
{
    fichero = nombre;
    TStringNomFitx leido = nombre;
    const bool igz = nombre.Es_Extension("IGZ");
    if (igz) {
        TStringNomFitx interno(nombre.Nombre());
        interno.Cambia_Extension("igc");
        leido = GestorTemporales.Nombre_Temporal(interno.c_str());
        if (!Descomprime_Archivo_Zip(nombre.c_str(), interno.c_str(), leido.c_str(), true)) {
            GestorTemporales.Borra_Archivo(leido.c_str());
            error = Error_IGZ;
            return false;
        }
    }
    TFicheroULX f;
    bool ok = f.Abre(leido.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO);
    if (!ok)
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
    else
        ok = Lee_IGC(f, error, monitor, solo_cabecera);
    f.Cierra();
    if (igz) {
        GestorTemporales.Borra_Archivo(leido.c_str());
        Pon_Flag(Flag_Nuevo, true);
    }
    return ok;
}

bool TVolGPS::Lee_IGC_Texto(const DString& texto, DString& error, TMonitorProc* monitor)
{
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_BINARIO, texto.c_str(), texto.Longitud());
    if (!Lee_IGC(f, error, monitor, false)) return false;
    Texto_Archivo_IGC = texto;
    return true;
}

void TVolGPS::Borra_Registros_IGC()
{
    Registro_A = "";
    Registros_H_Otros = "";
    Registros_L_Otros = "";
    Registro_I = "";
}

bool TVolGPS::Es_A_Propio(bool hay_a) const
{
    return !hay_a || Registro_A.Vista().starts_with("AXQM");
}

bool TVolGPS::Lee_IGC(TFicheroULX& f, DString& error, TMonitorProc* monitor, bool solo_cabecera)
{
    Texto_Archivo_IGC = "";
    Texto_G = "";
    Hay_Zona_Horaria = 0;
    Firmado_IGC = 0;
    Firma_Propia_IGC = 0;
    Tiene_Extension = 1;
    Borra_Registros_IGC();
    Recalcular = 1;

    // The whole file is taken at once: the security record is checked over its bytes.
    const int64_t inicio = f.Retorna_Posicion();
    const int64_t tamanyo = std::max<int64_t>(0, f.Longitud64() - inicio);
    std::string bytes(size_t(tamanyo), '\0');
    if (tamanyo > 0 && !f.Lee(bytes.data(), tamanyo)) {
        error = IdiomaGPS.Error_Abrir(fichero.c_str());
        return false;
    }
    if (monitor) monitor->Pon_Total(int(std::min<int64_t>(tamanyo, INT32_MAX)));

    TTemps fecha;
    bool hay_fecha = false;
    bool primer_c = true;
    size_t b_min = SIZE_MAX, b_max = 0;
    Vector<int32_t> campos_con_nombre;
    // The point the L records after a B record belong to, by index: the vector may move its points.
    int ultimo = -1;
    const string_view todo(bytes);
    size_t pos = 0, avisado = 0;
    // The number of the line at `pos`: CR, LF and CR LF each end one line.
    int64_t numero = 1;
    size_t contado = 0;
    bool hay_a = false;
    TAvisosLectura avisos;
    DString campo;
    // The B record being read, as the text its reader takes, in one buffer for all.
    std::string registro_b;
    while (pos < todo.size()) {
        for (; contado < pos; contado++)
            if (todo[contado] == '\n' ||
                (todo[contado] == '\r' && (contado + 1 >= todo.size() || todo[contado + 1] != '\n')))
                numero++;
        // Any run of line ends separates records: blank lines are passed over.
        // (A plain scan: find_first_of looks each byte up in its set.)
        auto fin_linea = [&](size_t i) { return todo[i] == '\r' || todo[i] == '\n'; };
        size_t fin = pos;
        while (fin < todo.size() && !fin_linea(fin)) fin++;
        string_view linea = todo.substr(pos, fin - pos);
        for (pos = fin; pos < todo.size() && fin_linea(pos);) pos++;
        if (linea.empty()) continue;
        switch (linea[0]) {
        case 'A': {
            hay_a = true;
            Registro_A = Texto(linea);
            Registro_A << "\r\n";
            string_view logger = linea.substr(1);
            if (linea.starts_with("AXXX") || linea.starts_with("AXQM")) logger = linea.substr(4);
            logger = Recorta(logger);
            const size_t barra = logger.find('|');
            Serie_Logger = Texto(logger.substr(0, barra));
            Texto_A = barra == string_view::npos ? DString() : Texto(logger.substr(barra + 1));
            break;
        }
        case 'H': {
            const string_view codigo = linea.substr(std::min<size_t>(2, linea.size()), 3);
            if (codigo == "DTE") {
                if (Lee_Fecha_HFDTE(linea, fecha)) hay_fecha = true;
                break;
            }
            static constexpr struct {
                const char* codigo;
                DString TVolGPS::*campo;
            } Campos[] = {{"PLT", &TVolGPS::Piloto},          {"SIT", &TVolGPS::Despegue},
                          {"GTY", &TVolGPS::Tipo_Ala},        {"GID", &TVolGPS::Id_Ala},
                          {"CID", &TVolGPS::Id_Competicion},  {"CCL", &TVolGPS::Clase_Competicion},
                          {"SCM", &TVolGPS::Copiloto},        {"PRS", &TVolGPS::Sensor_Presion}};
            string_view valor;
            bool conocido = codigo == "DTM" || codigo == "TZO" || codigo == "TZN";
            for (const auto& c : Campos) {
                if (codigo != c.codigo) continue;
                conocido = true;
                if (Valor_Registro(linea, valor)) this->*c.campo = Texto(Recorta(valor));
            }
            if (int horas = 0; codigo == "TZO" && Valor_Registro(linea, valor) && Lee_Horas_TZO(valor, horas)) {
                Hay_Zona_Horaria = 1;
                Zona_Horaria = TDifTemps(-3600.0 * horas);
            }
            if (double horas = 0; codigo == "TZN" && Valor_Registro(linea, valor) && Lee_Horas_TZN(valor, horas)) {
                Hay_Zona_Horaria = 1;
                Zona_Horaria = TDifTemps(std::round(-3600.0 * horas));
            }
            if (!conocido) Registros_H_Otros << Texto(linea) << "\r\n";
            break;
        }
        case 'I':
            Registro_I = Texto(linea);
            Registro_I << "\r\n";
            Campos_Punto.Lee_Registro_I(std::string(linea).c_str(), &campos_con_nombre);
            break;
        case 'B': {
            if (!hay_fecha) {
                // Before any logger record the file is no IGC file at all.
                error = hay_a ? DString(Error_Fecha) : Error_Fichero_Danyado(fichero.c_str());
                return false;
            }
            b_min = std::min(b_min, linea.size());
            b_max = std::max(b_max, linea.size());
            TPuntVol& p = Puntos.Nuevo();
            p.Pon_Padre(this);
            registro_b.assign(linea);
            if (p.Lee_Registro_B(registro_b.c_str(), fecha, Campos_Punto)) {
                ultimo = Puntos.Num() - 1;
            } else {
                Puntos.Borra(Puntos.Num() - 1);
                error = Error_Puntos;
                avisos.Anyade(numero, Motivo_Aviso::Posicion);
            }
            break;
        }
        case 'C':
            if (!Ruta) Ruta = std::make_unique<TRuta>(this);
            Ruta->Lee_Registro_C(std::string(linea).c_str(), primer_c);
            primer_c = false;
            break;
        case 'G':
            Firmado_IGC = 1;
            Texto_G << Texto(linea);
            break;
        case 'L': {
            string_view valor;
            if (ultimo < 0) {
                if (Empieza(linea, "LXQM     VERSION", "LZARVOGPSVERSION")) break;
                const bool tiene_valor = Valor_Registro(linea, valor);
                if (Empieza(linea, "LXQM     ICON", "LZARVOGPSICON")) {
                    if (tiene_valor) Icono = TStringNomFitx(Texto(valor));
                } else if (Empieza(linea, "LXQM     3DIC", "LZARVOGPS3DIC")) {
                    if (tiene_valor) Icono_3D = TStringNomFitx(Texto(valor));
                } else if (Empieza(linea, "LXQM     EMAIL", "LZARVOGPSEMAIL")) {
                    if (tiene_valor) Email = Texto(valor);
                } else if (Empieza(linea, "LXQM     POLAR")) {
                    if (tiene_valor) Nombre_Polar = Texto(valor);
                } else if (Empieza(linea, "LXQM     LANDING:")) {
                    if (tiene_valor) Aterrizaje = Texto(valor);
                } else if (Empieza(linea, "LXQM     SHORTNAME:")) {
                    if (tiene_valor) Nombre_Corto = Texto(valor);
                } else if (Empieza(linea, "LXQM     USERID", "LZARVOGPSUSERID")) {
                    if (tiene_valor) Id_Usuario = Texto(valor);
                } else if (Empieza(linea, "LXQM     COLOR", "LZARVOGPSCOLOR")) {
                    if (tiene_valor) {
                        const std::string c(valor.substr(0, 9));
                        auto parte = [&](size_t i) {
                            return uint32_t(std::atoi(c.substr(std::min(i, c.size()), 3).c_str())) & 0xFF;
                        };
                        Color = parte(0) | (parte(3) << 8) | (parte(6) << 16);
                    }
                } else if (Empieza(linea, "LXQM     WIDTH", "LZARVOGPSWIDTH")) {
                    if (tiene_valor) Ancho_Linea = std::atoi(std::string(valor).c_str());
                } else if (Empieza(linea, "LXQM     WIDT_M")) {
                    if (tiene_valor) Ancho_Linea_Metros = std::atof(std::string(valor).c_str());
                } else if (Empieza(linea, "LXQM FIELD")) {
                    Campos_Punto.Anyadir_Campo_Linea(std::string(linea).c_str(), &campos_con_nombre);
                } else if (Empieza(linea, "LXQM POINTSCOUNT")) {
                    const long n = linea.size() > 17 ? std::atol(std::string(linea.substr(17)).c_str()) : 0;
                    const int64_t cabe = (tamanyo - int64_t(pos)) / Bytes_Minimos_B + 1;
                    if (n > 0 && n < Maximo_Reserva) Puntos.Reserva(int(std::min<int64_t>(n, cabe)), true);
                } else if (Empieza(linea, "LXQM COORDBOX")) {
                    if (solo_cabecera && linea.size() > 14) {
                        Vector<DString> n;
                        Texto(linea.substr(14)).Separa(",", n, -1, false);
                        if (n.Num() == 4) {
                            Extension.Set_Grados(n.Elem(0).A_Double(), n.Elem(1).A_Double(), n.Elem(2).A_Double(),
                                                 n.Elem(3).A_Double());
                            return true;
                        }
                    }
                } else if (DString texto; Texto_Comentario(linea, Es_A_Propio(hay_a), texto)) {
                    if (!Comentario.Es_Vacia()) Comentario << "\r\n";
                    Comentario << texto;
                } else {
                    Registros_L_Otros << Texto(linea) << "\r\n";
                }
                break;
            }
            TPuntVol& punto = Puntos.Elem(ultimo);
            if (Empieza(linea, "LXQM     VERSION", "LZARVOGPSVERSION")) {
            } else if (Empieza(linea, "LXQM     TRX", "LZARVOGPSTRX")) {
                punto.Lee_Extras_IGC(std::string(linea).c_str());
            } else if (Empieza(linea, "LXQM     TRC", "LZARVOGPSTRC")) {
                punto.Tramo().Nombre << Texto(linea.substr(12)) << "\r\n";
            } else if (Empieza(linea, "LXQM     TRA", "ZEZAZUZIDOVE")) {
                punto.Lee_Adjunto(std::string(linea).c_str(), &punto, false);
            } else if (Empieza(linea, "LXQM     TTA")) {
                punto.Lee_Adjunto(std::string(linea).c_str(), &punto, true);
            } else if (!Es_A_Propio(hay_a)) {
                // Another logger's record stays with its fix, as it was.
                punto.Anyade_Registro_L_IGC(linea);
            } else {
                punto.Tramo().Nombre << Texto(linea.substr(1)) << "\r\n";
            }
            break;
        }
        default:
            break;
        }
        if (monitor) {
            monitor->Avanza(int(pos - avisado));
            avisado = pos;
            if (monitor->Cancelado()) {
                error = IdiomaGPS.Texto(Texto_Cancelado);
                return false;
            }
        }
    }
    Registros_B_Uniformes = b_min == SIZE_MAX || b_min == b_max;
    // A file without fixes is a track without points only when its header is whole:
    // it has the logger record and the extension record that ends the header.
    if (Puntos.Num() == 0 && !avisos.Hay() && (!hay_a || Registro_I.Es_Vacia())) {
        error = Error_Fichero_Danyado(fichero.c_str());
        return false;
    }
    if (!avisos.Termina(Puntos.Num() > 0, error)) return false;

    // The security record: an own one must match the bytes before it, with nothing
    // after it; another logger's file is kept to be written back unedited.
    if (Firmado_IGC && TFirmaZarvoIGC::Inicio_Registro_G(todo) == 0) Firmado_IGC = 0;
    if (Firmado_IGC) {
        Firma_Propia_IGC = Es_Firma_Propia();
        if (Firma_Propia_IGC) {
            const TFirmaZarvoIGC firma;
            if (firma.Estado_Texto_IGC(todo) != TEstadoFirmaIGC::Propia) {
                DString aviso("Detected modified ZarvoGPS IGC file ");
                aviso << fichero << " " << Texto_G;
                RegistroGPS().Escribe(aviso.c_str(), true);
                Firmado_IGC = 0;
                Firma_Propia_IGC = 0;
                Texto_G = "";
            }
        } else {
            Texto_Archivo_IGC = Texto(todo);
        }
    } else {
        Texto_G = "";
    }

    // A column of zeros is no altitude.
    bool gps = false, baro = false;
    for (int i = 0; i < Puntos.Num(); i++) {
        gps = gps || std::fabs(Puntos.Elem(i).Altitud_GPS) > 0.5f;
        baro = baro || std::fabs(Puntos.Elem(i).Altitud_Baro) > 0.5f;
    }
    for (int i = 0; i < Puntos.Num(); i++) {
        if (!gps) Puntos.Elem(i).Altitud_GPS = Altitud_Fichero_Sin;
        if (!baro) Puntos.Elem(i).Altitud_Baro = Altitud_Fichero_Sin;
    }
    Recalculate();
    Marca_Guardado();
    Pon_Flag(Flag_Nuevo, false);
    return true;
}

// --- Writing ---

bool TVolGPS::Guarda_IGC(TFicheroULX& f, DString& error, bool vuelo, TMonitorProc*)
{
    f.Pon_Separador(0);
    // Another logger's file goes back as it was read while the track is unedited.
    if (vuelo && !Texto_Archivo_IGC.Es_Vacia() && !Esta_Modificado()) {
        if (!f.Escribe(Texto_Archivo_IGC.c_str(), Texto_Archivo_IGC.Longitud())) return false;
        Marca_Guardado();
        Pon_Flag(Flag_Nuevo, false);
        return true;
    }
    // The B record extensions may carry the airspeeds and the wind.
    Completa_Analisis();
    if (!vuelo) return Guarda_IGC_2(f, error);
    TFicheroULXdatos memoria(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO, 200000);
    if (!Guarda_IGC_2(memoria, error)) return false;
    int32_t n = 0;
    std::unique_ptr<char[]> datos(memoria.Extrae_Datos(n));
    DString registro;
    const bool propia = Firmado_IGC && Firma_Propia_IGC;
    if (propia) {
        TFirmaZarvoIGC firma;
        DString e;
        if (firma.Crea_Registro_G(datos.get(), size_t(n), registro, e)) {
            Texto_G = registro;
            Texto_G.Borra_Caracteres('\r');
            Texto_G.Borra_Caracteres('\n');
            registro << "\r\n";
        } else {
            // Saved unsigned: the warning is passed on with the result.
            error = "The IGC file was saved without its security record: ";
            error << e;
        }
    }
    if (!f.Escribe(datos.get(), n)) return false;
    if (!registro.Es_Vacia() && !f.Escribe(registro.c_str(), registro.Longitud())) return false;
    Marca_Guardado();
    Pon_Flag(Flag_Nuevo, false);
    return true;
}

bool TVolGPS::Guarda_IGC_2(TFicheroULX& f, DString& error)
{
    f.Pon_Separador(0);
    const TTempsUTC inicio = !Hora_Inicio.Es_Nulo() ? Hora_Inicio
                             : Puntos.Num() > 0    ? Puntos.Elem(0).Hora
                                                   : TTempsUTC();
    if (Registro_A.Es_Vacia()) {
        DString a("AXQM");
        a << Fabricante_Logger << Serie_Logger;
        if (!Texto_A.Es_Vacia()) a << "|" << Texto_A;
        Anyade_Linea(f, "", a);
    } else {
        f << Registro_A;
    }
    DString l;
    l.Formatea("HFDTE%02d%02d%02d\r\n", inicio.Dia, inicio.Mes, inicio.Anyo % 100);
    f << l;
    Anyade_Linea(f, "HFPLTPilot:", Piloto);
    l.Formatea("HFTZOTimezone:%d\r\n", -Horas_Zona_Horaria(Retorna_Zona_Horaria()));
    f << l;
    Anyade_Linea(f, "HFSITSite:", Despegue);
    Anyade_Linea(f, "HPGTYGliderType:", Tipo_Ala);
    Anyade_Linea(f, "HPGIDGliderID:", Id_Ala);
    f << "HFDTM100DATUM:WGS-1984\r\n";
    Anyade_Linea(f, "HFCIDCOMPETITIONID:", Id_Competicion);
    Anyade_Linea(f, "HFCCLCOMPETITIONCLASS:", Clase_Competicion);
    Anyade_Si_Hay(f, "HFSCMSecondCrewMember:", Copiloto);
    Anyade_Si_Hay(f, "HFPRSPRESSALTSENSOR:", Sensor_Presion);
    f << Registros_H_Otros;
    Anyade_Si_Hay(f, "LXQM     ICON:", Icono);
    Anyade_Si_Hay(f, "LXQM     3DICON:", Icono_3D);
    l.Formatea("LXQM     COLOR:%03u%03u%03u\r\n", unsigned(Color & 0xFF), unsigned((Color >> 8) & 0xFF),
               unsigned((Color >> 16) & 0xFF));
    f << l;
    if (Ancho_Linea != 2) {
        l.Formatea("LXQM     WIDTH:%d\r\n", int(Ancho_Linea));
        f << l;
    }
    if (Ancho_Linea_Metros > 0) {
        l.Formatea("LXQM     WIDT_M:%.1f\r\n", Ancho_Linea_Metros);
        f << l;
    }
    Anyade_Si_Hay(f, "LXQM     EMAIL:", Email);
    Anyade_Si_Hay(f, "LXQM     USERID:", Id_Usuario);
    Anyade_Si_Hay(f, "LXQM     POLAR:", Nombre_Polar);
    Anyade_Si_Hay(f, "LXQM     LANDING:", Aterrizaje);
    Anyade_Si_Hay(f, "LXQM     SHORTNAME:", Nombre_Corto);
    Vector<DString> comentario;
    Comentario.Separa("\r\n", comentario, -1, false);
    for (int i = 0; i < comentario.Num(); i++) Anyade_Linea(f, "LPLT", comentario.Elem(i));
    f << Registros_L_Otros;
    if (Ruta) Ruta->Escribe_Registros_C(f, TTempsLocal(inicio, Retorna_Zona_Horaria()));
    l.Formatea("LXQM POINTSCOUNT:%d\r\n", Puntos.Num());
    f << l;
    TRectCoord extension;
    const bool hay_extension = Puntos.Num() > 0 ? Retorna_Extension_Rango(extension, 0, -1)
                                                : (extension = Extension).Es_Valido();
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    if (hay_extension && extension.Es_Valido()) extension.Limites_Grados(lon1, lat1, lon2, lat2);
    l.Formatea("LXQM COORDBOX:%.6f,%.6f,%.6f,%.6f\r\n", std::fmin(lon1, lon2), std::fmin(lat1, lat2),
               std::fmax(lon1, lon2), std::fmax(lat1, lat2));
    f << l;
    // The definitions of named fields come before the I record, also before a kept one.
    Vector<DString> definiciones;
    Campos_Punto.Lineas_Campos_Con_Nombre(definiciones);
    for (int i = 0; i < definiciones.Num(); i++) Anyade_Linea(f, "", definiciones.Elem(i));
    // The I record read goes back while the table still lays the points out by it.
    if (!Registro_I.Es_Vacia() && Campos_Punto.Sigue_Registro_I(Registro_I)) {
        Anyade_Linea(f, "", Sin_Fin_Linea(Registro_I));
    } else {
        DString i;
        Campos_Punto.Registro_I_Solo(i);
        Anyade_Linea(f, "", i);
    }
    TTemps fecha = inicio;
    DString punto;
    for (int i = 0; i < Puntos.Num() && !f.Hay_Fallo(); i++) {
        if (!Puntos.Existe(i)) continue;
        if (!Puntos.Elem(i).Guarda_IGC(punto, Campos_Punto, fecha, error)) {
            error << " >>np=" << int32_t(i);
            return false;
        }
        f << punto;
    }
    f << "LXQM     VERSION:" << ZARVO_VERSION << "\r\n";
    return !f.Hay_Fallo();
}

bool TVolGPS::Guarda_IGC_Temporal(DString& error, bool vuelo, TMonitorProc* monitor)
{
    if (!fichero.Es_Extension("IGC")) fichero.Cambia_Extension("IGC");
    // A live log keeps the file it replaces as its "bak" copy.
    TStringNomFitx bak(fichero);
    bak.Cambia_Extension("bak");
    TFicheroULX f;
    if (!f.Abre(fichero.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) {
        error = IdiomaGPS.Error_Crear(fichero.c_str(), f.Motivo());
        return false;
    }
    DString aviso;
    const bool escrito = Guarda_IGC(f, aviso, vuelo, monitor);
    bool respaldado = false;
    if (escrito && Track_Vivo && fichero.Existe()) {
        std::remove(bak.c_str());
        respaldado = std::rename(fichero.c_str(), bak.c_str()) == 0;
    }
    const bool cerrado = f.Cierra();
    // The old file comes back when the new one could not take its place.
    if (respaldado && !cerrado && !fichero.Existe()) std::rename(bak.c_str(), fichero.c_str());
    if (!escrito) {
        error = aviso.Es_Vacia() ? IdiomaGPS.Error_Crear(fichero.c_str(), f.Motivo()) : aviso;
        Marca_Modificado();
        return false;
    }
    if (!cerrado) {
        error = Error_Renombrar;
        DString traza(Error_Renombrar);
        traza << ": " << fichero << " " << f.Error();
        RegistroGPS().Escribe(traza.c_str(), true);
        Marca_Modificado();
        return false;
    }
    error = aviso;
    return true;
}

// --- File names ---

namespace {

// 0-9 as "0"-"9", 10-35 as "A"-"Z"; a number outside takes the nearer end.
char Digito_Base36(int n)
{
    n = std::clamp(n, 0, 35);
    return char(n < 10 ? '0' + n : 'A' + n - 10);
}

// "0"-"9", "a"-"z" and "A"-"Z"; -1 for any other character.
int Valor_Digito_Base36(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

DString Nombre_Largo(const TTemps& fecha, int numero)
{
    DString s;
    s.Formatea("%04d-%02d-%02d-ZVO-%s-%02d", fecha.Anyo, fecha.Mes, fecha.Dia, Config_Base().Default_IGC_Name.c_str(),
               numero);
    return s;
}

} // namespace

void TVolGPS::Nombre_Corto_IGC(DString& texto, int numero_vuelo)
{
    const TTempsUTC inicio = Retorna_Hora_Inicio();
    const DString& id = Config_Base().Default_IGC_Name.Valor();
    std::string s{Digito_Base36(inicio.Anyo % 10), Digito_Base36(inicio.Mes), Digito_Base36(inicio.Dia)};
    if (id.Longitud() < 4) s += 'x';
    s += id.Vista();
    // The flight number is the eighth character; a shorter identifier keeps it
    // right after its text.
    if (s.size() > 7) s.resize(7);
    s += Digito_Base36(numero_vuelo);
    texto = string_view(s);
}

void TVolGPS::Nombre_Largo_IGC(DString& texto, int numero)
{
    texto = Nombre_Largo(TTempsLocal(Retorna_Hora_Inicio(), Retorna_Zona_Horaria()), numero);
}

bool TVolGPS::Es_Nombre_Corto_IGC()
{
    const DString nombre = fichero.Nombre_Sin_Ext();
    if (nombre.Longitud() != 8) return false;
    const TTempsLocal inicio(Retorna_Hora_Inicio(), Retorna_Zona_Horaria());
    return Valor_Digito_Base36(nombre[0]) == inicio.Anyo % 10 && Valor_Digito_Base36(nombre[1]) == inicio.Mes &&
           Valor_Digito_Base36(nombre[2]) == inicio.Dia;
}

bool Nombre_Archivo_Track_Libre(DString& texto, const char* carpeta)
{
    TTempsLocal hoy;
    hoy.Ahora();
    const char* extension = Config_Base().Default_Track_Format == 1 ? ".TRK" : ".IGC";
    for (int n = 1; n <= 98; n++) {
        TStringNomFitx nombre;
        nombre.Pon_Dir_Nombre(carpeta, Nombre_Largo(hoy, n) + extension);
        texto = nombre;
        if (!nombre.Existe()) return false;
    }
    return true;
}

// --- Security record upkeep ---

void TVolGPS::Actualiza_Firma_Tras_Edicion()
{
    if (Firma_Propia_IGC)
        Marca_Firma_Propia();
    else
        Anula_Firma_IGC();
}

void TVolGPS::Marca_Firma_Propia()
{
    if (Firmado_IGC && !Firma_Propia_IGC) return;
    Texto_Archivo_IGC = "";
    Registro_A = "";
    Firmado_IGC = 1;
    Firma_Propia_IGC = 1;
    Texto_G = Marca_Firma_Nueva;
}

bool TVolGPS::Es_Firma_Propia() const
{
    return TFirmaZarvoIGC::Es_Registro_Propio(Texto_G.Vista());
}
