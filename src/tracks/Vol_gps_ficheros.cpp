// The files of a track: open and save by extension, the own track text file (TRK,
// also PLE), the name "save" writes under and the naming of downloaded tracks.

#include "tracks/Vol_gps.h"

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "data/Avisos_lectura.h"
#include "data/Lineas_fichero.h"
#include "tracks/Track_vivo.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constexpr int Texto_Datum_Desconocido = 56;
constexpr int Texto_Cancelado = 81;
constexpr int Texto_Nombre_Descarga = 34;
constexpr const char* Puntos_Aberrantes = "There are some aberrant points in this track";
// The shortest point line a file can hold ("T A 1 2 d t" and its line end): an "E"
// count never reserves more points than the rest of the file could carry.
constexpr int64_t Bytes_Minimos_Punto = 12;
constexpr const char* Log_Activo = "ACTIVE LOG";
// The points a save of a reduced track keeps in memory.
constexpr int Puntos_Guardado_Reducido = 100000;

std::atomic<int> contador_descargas{0};

// Lines whose text is kept whole, ";" included: the header texts and segment lines.
bool Linea_De_Texto(char tag)
{
    return std::strchr("PQNJIbDdMZRsjkgeft", tag) != nullptr;
}

// The comment rule of the other lines: a ";" ends the line.
void Quita_Comentario(DString& linea)
{
    if (linea.Corta_En(';') < 0) return;
    while (linea.Longitud() > 0 && (linea.Ultimo_Caracter() == ' ' || linea.Ultimo_Caracter() == '\t'))
        linea.Asigna_N(linea.c_str(), linea.Longitud() - 1);
}

DString En_Una_Linea(const DString& texto)
{
    DString t(texto);
    t.Reemplaza_Caracter('\r', ' ');
    t.Reemplaza_Caracter('\n', ' ');
    return t;
}


// A header text with its first two characters dropped.
DString Texto_Desde(const DString& linea, int desde)
{
    DString r(linea.Longitud() > desde ? linea.c_str() + desde : "");
    r.Corta_En('\n');
    r.Corta_En('\r');
    r.Quita_Espacios();
    return r;
}


void Texto_Diferencia(const TDifTemps& d, DString& texto)
{
    d.Texto_HMS(texto);
}

int Entero(const Vector<DString>& p, int i)
{
    return int(int32_t(p.Elem(i).A_Entero()));
}

// The end of a read: the refused point lines named after the text of aberrant points.
bool Termina_TRK(const TAvisosLectura& avisos, bool quedan_puntos, DString& error)
{
    if (avisos.Hay()) error = Puntos_Aberrantes;
    return avisos.Termina(quedan_puntos, error);
}

// The lines of a file whose first character but blanks is a "T", line ends taken as
// LF: its point lines, or fewer; room to reserve before reading them. None when an
// "E" line comes first: its number of points reserves the room.
int64_t Lineas_Punto(const char* ruta)
{
    TPiezasFichero piezas;
    DString error;
    if (!piezas.Abre(ruta, error)) return 0;
    std::string t;
    int64_t n = 0;
    bool en_inicio = true; // the last byte taken ended a line
    while (piezas.Anyade(t)) {
        const char* p = t.data();
        const char* const fin = p + t.size();
        while (p != fin) {
            if (en_inicio) {
                while (p != fin && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) p++;
                if (p == fin) break;
                if (*p == 'E' && n == 0) return 0;
                n += *p == 'T';
                en_inicio = false;
            }
            p = static_cast<const char*>(std::memchr(p, '\n', size_t(fin - p)));
            if (!p) break;
            p++;
            en_inicio = true;
        }
        t.clear();
    }
    return n;
}

} // namespace

// --- Dispatch ---

bool TVolGPS::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    return Abre_Fichero(nombre, error, monitor, false);
}

bool TVolGPS::Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion, const char*)
{
    return Abre_Fichero(nombre, error, monitor, opcion == 1, opcion == 2);
}

bool TVolGPS::Abre_Fichero(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, bool solo_cabecera,
                           bool diferir_analisis)
{
    fichero = nombre;
    Recalcular = 1;
    // The readers recalculate on their own: the mode holds for the whole open.
    diferir_analisis_ = diferir_analisis;
    struct TFinDiferido {
        uint8_t& modo;
        ~TFinDiferido() { modo = 0; }
    } fin{diferir_analisis_};
    bool ok;
    if (nombre.Es_Extension("TRK") || nombre.Es_Extension("PLE")) {
        ok = Lee_TRK_Fichero(nombre, error, monitor, solo_cabecera);
    } else if (Es_Formato_Registro(nombre, false)) {
        ok = Abre_Registro(nombre, error, monitor);
    } else {
        bool reconocido = false;
        ok = Abre_Intercambio(nombre, error, monitor, solo_cabecera, reconocido);
        if (!reconocido && Es_Formato_PlugIn(nombre)) {
            reconocido = true;
            ok = Abre_PlugIn(nombre, error, monitor);
        }
        if (!reconocido) {
            error = "Unknown file format opening track: ";
            error << nombre;
            return false;
        }
    }
    if (ok) Recalculate();
    return ok;
}

bool TVolGPS::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    // A track that has dropped points can only be completed by appending to its file.
    if (Puntos_Descartados > 0) {
        // Appending to any other file would mix this track's newest points into it.
        if (!(nombre == fichero)) {
            error = "A reduced track can only be saved to its own file: ";
            error << nombre;
            return false;
        }
        const TStringNomFitx anterior = fichero;
        fichero = nombre;
        if (GravateAppendReduciendo(*this, error, Puntos_Guardado_Reducido)) return true;
        fichero = anterior;
        return false;
    }
    // GPX holds positions, altitudes and times alone: no analysis result.
    if (!nombre.Es_Extension("GPX")) Completa_Analisis();
    if (nombre.Es_Extension("TRK") || nombre.Es_Extension("PLE")) {
        fichero = nombre;
        return Guarda_TRK_Fichero(error, monitor);
    }
    bool reconocido = false;
    const bool ok = Guarda_Intercambio(nombre, error, monitor, reconocido);
    if (reconocido) return ok;
    // The "nmea" test comes last: it takes any name ending in it.
    if (Es_Formato_Registro(nombre, true)) return Guarda_Registro(nombre, error, monitor);
    error = "Unknown file format saving tracks: ";
    error << nombre;
    return false;
}

TStringNomFitx TVolGPS::Retorna_Nombre_Guardar()
{
    if (!fichero.Es_Extension("PLT") && !fichero.Es_Extension("CMP")) return fichero;
    TStringNomFitx n(fichero);
    n.Cambia_Extension("TRK");
    return n;
}

// --- Own text format: files ---

bool TVolGPS::Lee_TRK_Fichero(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor,
                              bool solo_cabecera)
{
    fichero = nombre;
    if (nombre.Es_Vacia()) return true;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    // The points in one block, as an "E" line with their number gives them.
    if (!solo_cabecera && Puntos.Num() == 0) {
        const int64_t n = Lineas_Punto(nombre.c_str());
        if (n > 0) Puntos.Reserva(int(std::min<int64_t>(n, INT32_MAX)), true);
    }
    const bool ok = Lee_TRK(f, error, monitor, solo_cabecera);
    f.Cierra();
    return ok;
}

bool TVolGPS::Guarda_TRK_Fichero(DString& error, TMonitorProc* monitor)
{
    if (!fichero.Es_Extension("PLE") && !fichero.Es_Extension("TRK")) fichero.Cambia_Extension("TRK");
    if (!Graba_Fichero_Seguro(fichero, error, [&](TFicheroULX& f) { return Escribe_Lineas_TRK(f, monitor); }))
        return false;
    Marca_Guardado();
    return true;
}

bool TVolGPS::Lee_TRK_Stream(TFicheroULX& f, DString& error, TMonitorProc* monitor)
{
    Recalcular = 1;
    if (!Lee_TRK(f, error, monitor, false)) return false;
    Recalculate();
    return true;
}

// --- Own text format: header texts ---

TVolGPS::TTextosTRK TVolGPS::Textos_TRK()
{
    // Tag, text, read only from lines longer than 3 characters, group of the writer.
    return {{{'P', &Serie_Logger, false, 0},  {'Q', &Texto_A, false, 0},      {'N', &Piloto, true, 0},
             {'J', &Texto_J, true, 0},        {'I', &Icono, true, 0},         {'b', &Icono_3D, true, 0},
             {'D', &Despegue, true, 0},       {'d', &Aterrizaje, true, 0},    {'Z', &Copiloto, false, 1},
             {'R', &Nombre_Polar, false, 1},  {'s', &Nombre_Corto, false, 1}, {'j', &Id_Competicion, false, 2},
             {'k', &Clase_Competicion, false, 2}, {'g', &Id_Ala, false, 2},   {'e', &Tipo_Ala, false, 2},
             {'f', &Id_Usuario, false, 2}}};
}

void TVolGPS::Escribe_Textos(TFicheroULX& f, int grupo)
{
    // The tags of the last group are followed by one blank, the others by two.
    for (const TTextoTRK& t : Textos_TRK())
        if (t.grupo == grupo && !t.texto->Es_Vacia())
            f << t.tag << (grupo < 2 ? "  " : " ") << En_Una_Linea(*t.texto) << "\r\n";
}

void TVolGPS::Lee_Texto(const DString& linea)
{
    for (const TTextoTRK& t : Textos_TRK())
        if (t.tag == linea.Caracter(0)) {
            if (!t.largo || linea.Longitud() > 3) *t.texto = Resto_Linea(linea);
            return;
        }
}

// --- Own text format: writing ---

bool TVolGPS::Escribe_TRK(TFicheroULX& f, DString& error, TMonitorProc* monitor)
{
    if (!Escribe_Lineas_TRK(f, monitor)) {
        error = IdiomaGPS.Error_Crear(fichero.c_str(), f.Motivo());
        return false;
    }
    Marca_Guardado();
    return true;
}

bool TVolGPS::Escribe_Lineas_TRK(TFicheroULX& f, TMonitorProc* monitor)
{
    // The point lines carry the airspeeds and the wind.
    Completa_Analisis();
    const int sistema = Sistema_Guardar();
    f.Pon_Separador(0);
    Lista_Datums().Escribe_Linea_G(f);
    f << "U  " << int32_t(sistema) << "\r\n";
    Escribe_Textos(f, 0);
    DString l;
    l.Formatea("C  %u,%u,%u,%d,%.1f\r\n", unsigned(Color & 0xFF), unsigned((Color >> 8) & 0xFF),
               unsigned((Color >> 16) & 0xFF), int(Ancho_Linea), Ancho_Linea_Metros);
    f << l;
    if (Hay_Zona_Horaria) {
        DString z;
        Texto_Diferencia(Zona_Horaria, z);
        f << "L  " << z << "\r\n";
    }
    l.Formatea("V  %.1f %.1f %d %d %d %d %.1f %.1f %d\r\n", double(Vario_Minimo_Fijo), double(Vario_Maximo_Fijo),
               int(Numero_Vuelo_Aparato), int(Altitud_Maxima_Fija), int(Resumen_Entero), int(Altitud_Minima_Fija),
               Distancia_Fija, double(Energia_Fija), Distancias_Del_Fichero ? 1 : 0);
    f << l;
    Vector<DString> comentario;
    Comentario.Separa("\r", comentario, -1, false);
    for (int i = 0; i < comentario.Num(); i++) {
        DString c(comentario.Elem(i));
        c.Borra_Caracteres('\n');
        if (!c.Es_Vacia()) f << "M  " << c << "\r\n";
    }
    Escribe_Textos(f, 1);
    DString inicio, intervalo;
    Hora_Inicio.Texto_Fecha_Mes_Hora(inicio);
    Texto_Diferencia(Intervalo_Cabecera, intervalo);
    l.Formatea("E %d|%d|%s|%s|%d|%d\r\n", Sin_Hora ? 1 : 0, Datos_Originales ? 1 : 0, inicio.c_str(),
               intervalo.c_str(), Solo_Resumen ? 1 : 0, Puntos.Num());
    f << l;
    // Named extra fields are defined on "i" lines of their own before the I record.
    Vector<DString> definiciones;
    Campos_Punto.Lineas_Campos_Con_Nombre(definiciones);
    for (int i = 0; i < definiciones.Num(); i++) f << "i " << definiciones.Elem(i) << "\r\n";
    DString registro_i;
    if (Registro_I.Es_Vacia())
        Campos_Punto.Registro_I_Solo(registro_i);
    else
        registro_i = Registro_I;
    f << "i " << En_Una_Linea(registro_i) << "\r\n";
    Escribe_Textos(f, 2);
    TRectCoord extension;
    if (Calcula_Extension(extension) && extension.Es_Valido())
        Escribe_Linea_Extension(f, extension);
    else
        f << "z  0.000000,0.000000,0.000000,0.000000\r\n";
    if (monitor) monitor->Pon_Total(Puntos.Num());
    DString punto;
    for (int i = 0; i < Puntos.Num() && !f.Hay_Fallo(); i++) {
        if (!Puntos.Existe(i)) continue;
        Puntos.Elem(i).Escribe_Linea_TRK(punto, sistema);
        f << punto;
        if (monitor) monitor->Avanza(1);
    }
    return !f.Hay_Fallo();
}

// --- Own text format: reading ---

bool TVolGPS::Lee_TRK(TFicheroULX& f, DString& error, TMonitorProc* monitor, bool solo_cabecera)
{
    Recalcular = 1;
    Fin_Leido = 0;
    Hay_Zona_Horaria = 0;
    Comentario = "";
    int datum = -1;
    int sistema = 0;
    Vector<int32_t> campos_con_nombre;
    const int64_t tamanyo = f.Longitud64();
    if (monitor) monitor->Pon_Total(int(std::min<int64_t>(tamanyo, INT32_MAX)));
    int64_t avanzado = 0;
    TAvisosLectura avisos;
    // A track file has its datum line, extent line or point lines; one whose "E" line
    // announces points but that holds none was cut inside its header.
    bool reconocido = false;
    bool con_lineas_t = false;
    int64_t anunciados = 0;
    DString linea;
    for (int numero = f.Lee_Linea(linea, 0, false) + 1; !linea.Es_Vacia();
         numero = f.Lee_Linea(linea, 0, false) + 1) {
        const char tag = linea.Caracter(0);
        if (!Linea_De_Texto(tag)) Quita_Comentario(linea);
        TItemXML::A_UTF8(linea);
        switch (tag) {
        case 'G': {
            reconocido = true;
            const DString nombre = Resto_Linea(linea);
            datum = Lista_Datums().Busca_Datum(nombre.c_str());
            if (datum < 0) {
                error = IdiomaGPS.Texto(Texto_Datum_Desconocido);
                if (error.Ultimo_Caracter() != ' ') error << ' ';
                error << nombre;
                return false;
            }
            break;
        }
        case 'U':
            sistema = int(int32_t(Resto_Linea(linea).A_Entero()));
            break;
        case 'C': {
            Vector<DString> v;
            Resto_Linea(linea).Separa(", ", v, 20, false);
            if (v.Num() >= 3)
                Color = (uint32_t(Entero(v, 0)) & 0xFF) | ((uint32_t(Entero(v, 1)) & 0xFF) << 8) |
                        ((uint32_t(Entero(v, 2)) & 0xFF) << 16);
            if (v.Num() >= 4) Ancho_Linea = Entero(v, 3);
            if (v.Num() >= 5) Ancho_Linea_Metros = v.Elem(4).A_Double();
            break;
        }
        case 'L':
            Hay_Zona_Horaria = 1;
            Zona_Horaria.Lee_Texto(linea.Longitud() > 3 ? linea.c_str() + 3 : "");
            break;
        case 'V': {
            Vector<DString> v;
            Resto_Linea(linea).Separa(" ", v, 20, false);
            const int n = v.Num();
            if (n >= 2) {
                Vario_Minimo_Fijo = Float_Acotado(v.Elem(0).A_Double());
                Vario_Maximo_Fijo = Float_Acotado(v.Elem(1).A_Double());
            }
            if (n >= 5) {
                Numero_Vuelo_Aparato = Entero(v, 2);
                Altitud_Maxima_Fija = Entero(v, 3);
                Resumen_Entero = Entero(v, 4);
            }
            if (n >= 7) {
                Altitud_Minima_Fija = Entero(v, 5);
                Distancia_Fija = v.Elem(6).A_Double();
            }
            if (n >= 9) {
                Energia_Fija = Float_Acotado(v.Elem(7).A_Double());
                Distancias_Del_Fichero = v.Elem(8).A_Double() != 0;
            }
            break;
        }
        case 'M': {
            DString c = Texto_Desde(linea, 3);
            if (!Comentario.Es_Vacia()) Comentario << "\r\n";
            Comentario << c;
            break;
        }
        case 'E': {
            Vector<DString> v;
            DString(linea.c_str() + 1).Separa("|", v, 13, false);
            for (int i = 0; i < v.Num(); i++) v.Elem(i).Quita_Espacios();
            const int n = v.Num();
            if (n >= 2) {
                Sin_Hora = Entero(v, 0) != 0;
                Datos_Originales = Entero(v, 1) != 0;
            }
            if (n >= 5) Solo_Resumen = Entero(v, 4) != 0;
            if (n >= 6) {
                // At most what the rest of the file could hold; a negative or wrapped
                // count reserves nothing.
                const int64_t pedido = Entero(v, 5);
                anunciados = pedido;
                const int64_t cabe = (tamanyo - f.Retorna_Posicion()) / Bytes_Minimos_Punto + 1;
                if (pedido > 0) Puntos.Reserva(int(std::min(pedido, cabe)), true);
            }
            break;
        }
        case 'i': {
            const DString t = Texto_Desde(linea, 2);
            if (t.Compara_N("LXQM FIELD:", 11) == 0) {
                Campos_Punto.Anyadir_Campo_Linea(t.c_str(), &campos_con_nombre);
            } else {
                Registro_I = t;
                Campos_Punto.Lee_Registro_I(t.c_str(), &campos_con_nombre);
            }
            break;
        }
        case 'z':
            reconocido = true;
            if (solo_cabecera && Lee_Linea_Extension(linea, Extension)) return true;
            break;
        case 'F':
            Fin_Leido = 1;
            return Termina_TRK(avisos, Puntos.Num() > 0, error);
        case 'T': {
            reconocido = con_lineas_t = true;
            TPuntVol& p = Puntos.Nuevo();
            p.Pon_Padre(this);
            Motivo_Aviso motivo;
            if (p.Lee_Linea_TRK(linea.c_str(), sistema, &motivo)) {
                if (datum >= 0) p.Cambia_Datum(datum, -1);
            } else {
                Puntos.Borra_Ultimo();
                avisos.Anyade(numero, motivo);
            }
            break;
        }
        case 't':
            if (Puntos.Num() > 0) Puntos.Elem(Puntos.Num() - 1).Lee_Linea_Tramo(linea.c_str());
            break;
        case 'a':
        case 'A':
            if (Puntos.Num() > 0) {
                TPuntVol& p = Puntos.Elem(Puntos.Num() - 1);
                p.Lee_Adjunto(linea.c_str(), &p, tag == 'A');
            }
            break;
        default:
            Lee_Texto(linea);
            break;
        }
        if (monitor) {
            if (monitor->Cancelado()) {
                error = IdiomaGPS.Texto(Texto_Cancelado);
                return false;
            }
            const int64_t posicion = f.Retorna_Posicion();
            monitor->Avanza(int(posicion - avanzado));
            avanzado = posicion;
        }
    }
    if (!reconocido || (anunciados > 0 && !con_lineas_t)) {
        error = Error_Fichero_Danyado(fichero.c_str());
        return false;
    }
    return Termina_TRK(avisos, Puntos.Num() > 0, error);
}

// --- Names of downloaded tracks ---

void TVolGPS::Pon_Nombre_Descarga(int numero_vuelo, const char* sufijo)
{
    const int numero = ++contador_descargas;
    TTempsUTC inicio = Puntos.Num() > 0 ? Puntos.Elem(0).Hora : Hora_Inicio;
    DString fecha, hora;
    inicio.Fecha_A_Texto(fecha);
    TTempsLocal local(inicio, Zona_Horaria_PC);
    local.Hora_a_Texto(hora);
    DString texto = Formatea_Seguro(IdiomaVuelos.Texto(Texto_Nombre_Descarga), {numero, hora, fecha});
    if (Nombre_Dispositivo != Log_Activo) texto << ' ' << Nombre_Dispositivo;
    DString nombre(fichero.c_str());
    nombre << ' ' << texto;
    if (Config_Base().Default_Naming_Track == 2)
        Nombre_Corto_IGC(nombre, numero_vuelo);
    else if (Config_Base().Default_Naming_Track == 3)
        Nombre_Largo_IGC(nombre, numero_vuelo);
    const bool propio = !Nombre_Dispositivo.Es_Vacia() && Nombre_Dispositivo != Log_Activo;
    if (propio) {
        // A device's name becomes a bare file name: no folder, drive or parent step.
        nombre = Nombre_Dispositivo;
        nombre.Reemplaza("..", "_", false);
        for (char c : {'/', '\\', ':'}) nombre.Reemplaza_Caracter(c, '_');
    }
    if (sufijo) nombre << '-' << sufijo;
    if (!Texto_Archivo_IGC.Es_Vacia())
        nombre << ".IGC";
    else if (Config_Base().Default_Track_Format == 1)
        nombre << ".TRK";
    else if (Config_Base().Default_Track_Format == 2)
        nombre << ".IGC";
    fichero = TStringNomFitx(nombre);
    Pon_Flag(Flag_Nuevo, true);
}

void TVolGPS::Renombra_Si_Libro()
{
    if (Es_Vuelo_Libro()) Pon_Nombre_Descarga(1, Nombre_Corto.c_str());
}
