// The text forms of one waypoint: the lines of the own waypoint file ("W", "w",
// "t", "a", "m"), the OziExplorer record, the GPX element and the plug-in record.

#include "data/Baliza.h"

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "data/Gpx_documento.h"
#include "data/Contenedor.h"
#include "data/Iconos_garmin.h"
#include "drawing/Objetos_idc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* Error_Linea_WPT = "Error in WPT file";
// The date and time words of a "W" line for a waypoint without a time.
constexpr const char* Fecha_WPT_Nula = "27-MAR-62 00:00:00";

// A position of an own waypoint line: on the globe, or the mark of no position that
// the writer gives a waypoint without one.
bool Posicion_De_Fichero(const TBaliza& b)
{
    // A default-built point is the mark of no position. The comparison is exact, so readers test
    // it before changing the datum, which could alter the values.
    const TPuntoCoord ninguna;
    return b.Posicion_En_Globo() ||
           (b.coord.longitud == ninguna.longitud && b.coord.latitud == ninguna.latitud);
}

// Metres in one foot.
constexpr double Pies = 0.3048;
// The altitude of an OziExplorer record that has none.
constexpr int Ozi_Sin_Altitud = -777;

// A name as one word of a "W" line: "VOID" when empty, else at least 6 characters
// with the blanks (and any line break or tab, which would split the line) as "_".
DString Palabra_Nombre(const DString& nombre)
{
    // "A1" becomes "A1____", and Lee_Linea_WPT turns the underscores into blanks and trims them to
    // get "A1" back. Without this a blank in the name would shift the position words that follow.
    if (nombre.Es_Vacia()) return "VOID";
    DString n(nombre);
    while (n.Longitud() < 6) n << ' ';
    for (char c : {' ', '\t', '\r', '\n'}) n.Reemplaza_Caracter(c, '_');
    return n;
}

// A text that must stay on its line: line breaks become blanks.
DString En_Una_Linea(const DString& texto)
{
    DString t(texto);
    t.Reemplaza_Caracter('\r', ' ');
    t.Reemplaza_Caracter('\n', ' ');
    return t;
}

long Entero(const Vector<DString>& partes, int i)
{
    return partes.Elem(i).A_Entero();
}

} // namespace

// Builds the "W" line and, when presentacion_ is set, the "w" and "t" lines. That parameter is not
// the member presentacion, which is the mask of parts to show. A negative datum leaves the
// position in the datum it is stored in.
void TBaliza::Texto_WPT(DString& texto, int sistema, int datum, bool presentacion_) const
{
    TPuntoCoord c = coord;
    if (datum >= 0) c.Cambia_Datum(-1, datum);
    DString posicion, alt;
    c.Escribe_Texto(posicion, " ", sistema);
    alt.Formatea("%lf", Tiene_Altitud() ? altitud : Sin_Altitud);
    // The fixed words stay when there is no time, because the reader finds altitude and
    // description by counting words.
    DString cuando(Fecha_WPT_Nula);
    if (!fecha.Es_Nulo()) fecha.Texto_Fecha_Mes_Hora(cuando);
    texto = "W  ";
    texto << Palabra_Nombre(nombre) << " " << posicion << " " << cuando << " " << alt << " "
          << En_Una_Linea(descripcion) << "\r\n";
    if (!presentacion_) return;
    TConfigBase& cfg = Config_Base();
    // The "w" line is left out when it would say nothing beyond the settings. A database id forces
    // it, since that line is the one that carries the id.
    const bool por_defecto = simbolo.Es_Vacia() && nivel_zoom <= 0 && modo_etiqueta == Etiqueta_Defecto &&
                             color_fondo == uint32_t(cfg.Color_Fondo.Valor()) &&
                             color_texto == uint32_t(cfg.Color.Valor()) &&
                             texto_transparente == cfg.Texto_Transp && link.Es_Vacia() &&
                             !Presentacion_Modificada() && radio <= 0.0001f;
    if (!id_base_datos.Es_Vacia() || !por_defecto) {
        DString linea;
        // Field order is shared with Lee_Linea_Presentacion, which reads by index: symbol 0, label
        // mode 1, zoom 2, background 3, text colour 4, transparency 5, mask 6, link 7, radius 8,
        // id 9. A new field belongs at the end.
        linea.Formatea("w %s,%d,%.1f,%u,%u,%d,%u,", En_Una_Linea(simbolo).c_str(), int(modo_etiqueta),
                       double(nivel_zoom), unsigned(color_fondo), unsigned(color_texto),
                       texto_transparente ? 1 : 0, unsigned(presentacion));
        DString radio_texto;
        radio_texto.Formatea(",%.1f,", double(radio));
        texto << linea << En_Una_Linea(link) << radio_texto << En_Una_Linea(id_base_datos) << "\r\n";
    }
    if (fuente) {
        const TLogFont& lf = fuente->lf;
        DString linea;
        linea.Formatea("t \"%s\",%d,%d,%d,%d, %d\r\n", lf.lfFaceName, int(lf.lfHeight), int(lf.lfItalic),
                       int(lf.lfUnderline), int(lf.lfPitchAndFamily), int(lf.lfWeight));
        texto << linea;
    }
}

bool TBaliza::Escribe_WPT(TFicheroULX& f, int sistema, int datum, bool presentacion_) const
{
    DString texto;
    Texto_WPT(texto, sistema, datum, presentacion_);
    f << texto;
    // The container's lines follow those of their waypoint, and only when the presentation is
    // written too.
    if (presentacion_ && contenedor) contenedor->Escribe_Lineas_Baliza(f);
    return !f.Hay_Fallo();
}

// Reads by word index: name 1, position 2 to 4, date 5, time 6, altitude 7, description from 8 on.
// On false the name may already have been replaced.
bool TBaliza::Lee_Linea_WPT(const char* linea, int datum, DString& error, int sistema)
{
    DString texto(linea);
    TPalabrasStr w(texto, " \t", 20, false);
    // W, name, three position words, date and time: the altitude and the
    // description may be missing.
    if (w.Num_Palabras() < 7) {
        error = Error_Linea_WPT;
        return false;
    }
    nombre = w.Palabra(1);
    nombre.Reemplaza_Caracter('_', ' ');
    nombre.Quita_Espacios();
    if (nombre == "VOID") nombre = "";
    // Checked in the file's datum; the change to the internal one waits until the end of the
    // method.
    if (!coord.Lee_Campos(w, 2, sistema) || !Posicion_De_Fichero(*this)) {
        error = Error_Linea_WPT;
        return false;
    }
    // The date and time words; the fixed words of a waypoint without a time, or
    // words that do not read as a date and time, leave it unset.
    DString cuando(w.Palabra(5));
    cuando << ' ' << w.Palabra(6);
    TTemps leida;
    fecha = cuando != Fecha_WPT_Nula && leida.Lee_Texto_Config(cuando.c_str()) ? leida : TTemps();
    altitud = w.Num_Palabras() > 7 ? Altitud_Leida(std::atof(w.Palabra(7))) : Sin_Altitud;
    descripcion = "";
    for (int i = 8; i < w.Num_Palabras(); i++) {
        // The description was split into words, so it is joined again with single blanks.
        if (i > 8) descripcion << ' ';
        descripcion << w.Palabra(i);
    }
    coord.Cambia_Datum(datum, -1);
    return true;
}

// Takes a "w" line or, by its first letter, a "t" line. Missing trailing fields leave the members
// as they were, so shorter lines are accepted.
void TBaliza::Lee_Linea_Presentacion(const char* linea)
{
    // Skips the letter and the blank after it; a line of two characters or fewer has no fields.
    const DString texto(std::strlen(linea) > 2 ? linea + 2 : "");
    Vector<DString> p(20, 10);
    texto.Separa(",", p, 20, true);
    const int n = p.Num();
    if (linea[0] == 't') {
        // A font needs face, height, italic, underline and pitch; the sixth field, the weight, is
        // optional. With fewer than five the present font stays.
        if (n <= 4) return;
        fuente = std::make_unique<TFontIG>();
        TLogFont& lf = fuente->lf;
        DString cara(p.Elem(0));
        cara.Quita_Espacios();
        cara.Quita_Comillas('"');
        std::strncpy(lf.lfFaceName, cara.c_str(), sizeof lf.lfFaceName - 1);
        lf.lfHeight = int32_t(Entero(p, 1));
        lf.lfItalic = uint8_t(Entero(p, 2));
        lf.lfUnderline = uint8_t(Entero(p, 3));
        lf.lfPitchAndFamily = uint8_t(Entero(p, 4));
        if (n > 5) lf.lfWeight = int32_t(Entero(p, 5));
        return;
    }
    if (n > 0) simbolo = p.Elem(0);
    if (n > 1) modo_etiqueta = int32_t(Entero(p, 1));
    if (n > 2) nivel_zoom = Float_Acotado(p.Elem(2).A_Double());
    if (n > 3) color_fondo = uint32_t(Entero(p, 3));
    if (n > 4) color_texto = uint32_t(Entero(p, 4));
    if (n > 5) texto_transparente = Entero(p, 5) != 0;
    if (n > 6) presentacion = uint8_t(Entero(p, 6));
    if (n > 7) {
        link = p.Elem(7);
        link.Quita_Espacios();
    }
    if (n > 8) radio = Float_Acotado(p.Elem(8).A_Double());
    if (n > 9) id_base_datos = p.Elem(9);
    // A mask of 0 would show no part of the waypoint, so it is read as the default.
    if (presentacion == 0) presentacion = Presentacion_Defecto();
    simbolo.Quita_Espacios_Tabs();
}

// Comma-separated form with everything on one line: name 1, description 2, position 3 to 5,
// altitude 6, and from 7 on optional presentation fields in the order of the "w" line up to the
// mask.
bool TBaliza::Lee_Linea_Marca(const char* linea, int datum, DString& error, int sistema)
{
    Vector<DString> p(20, 20);
    DString(linea).Separa(",", p, 100, true);
    const int n = p.Num();
    if (n < 7) {
        error = Error_Linea_WPT;
        return false;
    }
    nombre = p.Elem(1) == "VOID" ? DString() : p.Elem(1);
    descripcion = p.Elem(2);
    if (!coord.Lee_Campos(p, 3, sistema) || !Posicion_De_Fichero(*this)) {
        error = Error_Linea_WPT;
        return false;
    }
    altitud = Altitud_Leida(p.Elem(6).A_Double());
    coord.Cambia_Datum(datum, -1);
    if (n > 7) {
        simbolo = p.Elem(7);
        simbolo.Quita_Espacios();
    }
    if (n > 8) modo_etiqueta = int32_t(Entero(p, 8));
    if (n > 9) nivel_zoom = Float_Acotado(p.Elem(9).A_Double());
    if (n > 10) color_fondo = uint32_t(Entero(p, 10));
    if (n > 11) color_texto = uint32_t(Entero(p, 11));
    if (n > 12) texto_transparente = Entero(p, 12) != 0;
    if (n > 13) presentacion = uint8_t(Entero(p, 13));
    return true;
}

// A container made for this line is dropped again if it stays empty, because Radio_Dibujo gives
// the default radius to a waypoint that has one. A container that existed before is kept.
bool TBaliza::Lee_Linea_Adjunto(const char* linea)
{
    const bool creado = !contenedor;
    Crea_Contenedor();
    const bool leido = contenedor->Lee_Linea_a(linea);
    if (creado && contenedor->Num() == 0) contenedor.reset();
    return leido;
}

// Four fields are the minimum, up to the longitude; each later field is used only if the record
// reaches it. Blanks around fields are removed first, so numbers and empty tests see the bare
// text.
bool TBaliza::Lee_Linea_OziExplorer(const char* registro, int datum, DString& error)
{
    Vector<DString> p(24, 10);
    DString(registro).Separa(",", p, -1, true);
    const int n = p.Num();
    for (int i = 0; i < n; i++) p.Elem(i).Quita_Espacios();
    if (n < 4) {
        error = "Error in OziExplorer waypoint format";
        return false;
    }
    nombre = p.Elem(1);
    if (n > 10) descripcion = p.Elem(10);
    // The record has latitude in field 2 and longitude in field 3, while the point takes longitude
    // first.
    coord = TPuntoCoord(Float_Acotado(p.Elem(3).A_Double()), Float_Acotado(p.Elem(2).A_Double()));
    if (!Posicion_En_Globo()) {
        error = "Error in OziExplorer waypoint format";
        return false;
    }
    coord.Cambia_Datum(datum, -1);
    // The symbol field holds the OziExplorer symbol number.
    if (n > 5) simbolo = TGarminIcons::Nombre_Por_Codigo_Ozi(int(Entero(p, 5)));
    if (n > 7) presentacion = Presentacion_de_Ozi(int(Entero(p, 7)));
    if (n >= 10) {
        color_texto = uint32_t(Entero(p, 8));
        color_fondo = uint32_t(Entero(p, 9));
    }
    if (n > 11) {
        // Indexed by the record's direction number, 0 to 3: below, above, left, right. Other
        // numbers keep the present mode.
        static constexpr int32_t Modos[] = {Etiqueta_Abajo, Etiqueta_Arriba, Etiqueta_Izquierda,
                                            Etiqueta_Derecha};
        const long direccion = Entero(p, 11);
        if (direccion >= 0 && direccion <= 3) modo_etiqueta = Modos[direccion];
    }
    if (n > 13) radio = Float_Acotado(double(Entero(p, 13)));
    if (n > 14 && !p.Elem(14).Es_Vacia()) {
        // Feet to metres: 1000 gives 304.8. The value -777 is compared before the conversion and
        // means no altitude; an empty field leaves altitud untouched.
        const double pies = p.Elem(14).A_Double();
        altitud = pies == Ozi_Sin_Altitud ? Sin_Altitud : Altitud_Leida(pies * Pies);
    }
    texto_transparente = false;
    if (n > 16) {
        // A size beyond any font's is held to one that is not.
        const long tamano = std::clamp(Entero(p, 15), -10000L, 10000L), estilo = Entero(p, 16);
        // Size 6 with style 0 makes no font of its own, so the label keeps using the one it had or
        // that of the settings.
        if (!(tamano == 6 && estilo == 0)) {
            if (!fuente) fuente = std::make_unique<TFontIG>();
            // Released before its description changes, as in Fuente_Etiquetas. The rest of the
            // description comes from the settings; a size of 8 gives a height of 16.
            fuente->Libera();
            fuente->lf = Config_Base().Balizas_Fuente.LogFont();
            fuente->lf.lfHeight = int32_t(tamano * 2);
            fuente->lf.lfWeight = estilo != 0 ? 700 : 0;
        }
    }
    if (n > 20) {
        const bool creado = !contenedor;
        // The same rule as in Lee_Linea_Adjunto: no empty container is left behind.
        Crea_Contenedor();
        contenedor->Anyade_Campos_OziExplorer(p);
        if (creado && contenedor->Num() == 0) contenedor.reset();
    }
    return true;
}

// Hands each line to its reader by first letter. The result is that of the last "W" line, so a
// text without one gives false even if other lines were applied; a failed "a" line does not change
// it.
bool TBaliza::Lee_Texto_WPT(const char* texto, int datum, DString& error, int sistema)
{
    Vector<DString> lineas;
    DString(texto).Separa("\r\n", lineas, -1, false);
    bool leida = false;
    for (int i = 0; i < lineas.Num(); i++) {
        const DString& l = lineas.Elem(i);
        switch (l.Caracter(0)) {
        case 'W':
            leida = Lee_Linea_WPT(l.c_str(), datum, error, sistema);
            break;
        case 'w':
            Lee_Linea_Presentacion(l.c_str());
            break;
        case 'a':
            Lee_Linea_Adjunto(l.c_str());
            break;
        default:
            break;
        }
    }
    return leida;
}

void TBaliza::Escribe_GPX(TEscritorXML& xml, const char* elemento) const
{
    xml.Abre(elemento);
    TPuntoCoord c = coord;
    // Works on a copy, so the stored position keeps its datum. GPX coordinates are on WGS 84.
    c.Cambia_Datum(-1, 0);
    TNumeroGPX n;
    // Attributes go first, while the start tag is still open. Six decimals of a degree are about
    // 0.1 m of latitude.
    xml.Atributo("lat", n.Fijo(c.latitud, 6));
    xml.Atributo("lon", n.Fijo(c.longitud, 6));
    if (Tiene_Altitud()) xml.Elemento("ele", n.Fijo(altitud, 1));
    if (!fecha.Es_Nulo()) {
        char t[Largo_Tiempo_GPX];
        xml.Elemento("time", Texto_Tiempo_GPX(fecha, t));
    }
    xml.Elemento("name", nombre.Vista());
    xml.Elemento("cmt", descripcion.Vista());
    if (!descripcion_gpx.Es_Vacia()) xml.Elemento("desc", descripcion_gpx.Vista());
    xml.Elemento("sym", simbolo.Vista());
    if (!link.Es_Vacia()) {
        xml.Abre("link");
        xml.Atributo("href", link.Vista());
        xml.Elemento("text", link.Vista());
        xml.Cierra();
    }
    xml.Cierra();
}

// The position is converted before a member is touched, so on false the waypoint is unchanged.
bool TBaliza::Lee_Registro_PlugIn(const TRegistroPlugInBaliza& r)
{
    TPuntoGrados g(r.longitud, r.latitud);
    DString error;
    if (!Transforma_Grados_Datum(g, 0, -1, error)) return false;
    coord.Set_Grados(g);
    nombre = r.nombre;
    descripcion = r.descripcion;
    simbolo = r.simbolo;
    return true;
}

// An empty or null format means "WPT". An unknown one returns false before writing.
bool TBaliza::GravaStream(TFicheroULX& f, const char* formato, DString&, TMonitorProc*, int)
{
    const std::string_view fmt(formato ? formato : "");
    if (fmt.empty() || fmt == "WPT") {
        Escribe_WPT(f, 1, 0, true);
        return true;
    }
    if (fmt != "GPX") return false;
    return Escribe_Documento_GPX(f, [&](TEscritorXML& xml) { Escribe_GPX(xml, "wpt"); });
}

// Uses system 1 and datum 0, the same pair as GravaStream; the two calls take them in a different
// order.
bool TBaliza::LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc*)
{
    const std::string_view fmt(formato ? formato : "");
    if (!fmt.empty() && fmt != "WPT") return false;
    bool leida = false;
    DString linea;
    // Stops at the first empty line or at the end. One good "W" line is enough for true, even if a
    // later one fails.
    for (f.Lee_Linea(linea); !linea.Es_Vacia(); f.Lee_Linea(linea))
        if (Lee_Texto_WPT(linea.c_str(), 0, error, 1)) leida = true;
    return leida;
}
