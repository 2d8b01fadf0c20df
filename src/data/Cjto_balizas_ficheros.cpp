// The files of a waypoint set: open and save by extension, the own waypoint file
// (WPT, MRK, MMK), OziExplorer waypoint files, GPX, geocaching LOC and Magellan
// waypoint files.

#include "data/Cjto_balizas.h"

#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Rect_double.h"
#include "base/Temps.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "data/Avisos_lectura.h"
#include "data/Comanda_nmea.h"
#include "data/Contenedor.h"
#include "data/Gpx_documento.h"
#include "data/Iconos_garmin.h"
#include "data/Lineas_fichero.h"
#include "data/Lote_balizas.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Texto_Datum_Desconocido = 56;
constexpr const char* Cabecera_UPT =
    "$PMGNFMT,%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII\r\n";
// The first line must equal one of these in full; Lee_WPT has compared just its first eleven
// characters to choose the OziExplorer reader.
constexpr const char* Ozi_Versiones[] = {"OziExplorer Waypoint File Version 1.1",
                                         "OziExplorer Waypoint File Version 1.0"};

// How an element's waypoint read: a waypoint, no position (passed over) or a
// position that is no number or off the globe (refused with a warning).
enum class Lectura { Leida, Sin_Posicion, Fuera };

// The globe test comes before the change of datum, so it judges the coordinates as the file gives
// them and a refused position is never converted.
Lectura Posicion_Leida(TBaliza& b, double lon, double lat)
{
    b.coord = TPuntoCoord(Float_Acotado(lon), Float_Acotado(lat));
    if (!b.Posicion_En_Globo()) return Lectura::Fuera;
    b.coord.Cambia_Datum(0, -1);
    return Lectura::Leida;
}

// The symbol names of alternative names, looked up once for each name a file uses.
class TSimbolos {
public:
    const DString& Nombre(const DString& alternativo)
    {
        // try_emplace leaves an existing entry alone and tells whether it made a new one, so a
        // repeated name costs no second lookup. The reference returned stays valid as the map
        // grows, because unordered_map does not move its elements.
        auto [it, nuevo] = nombres_.try_emplace(alternativo.Std());
        if (nuevo) it->second = TGarminIcons::Nombre_Por_Nombre_Alternativo(alternativo);
        return it->second;
    }

private:
    std::unordered_map<std::string, DString> nombres_;
};

// What a waypoint takes from the values of a GPX "wpt" or "rtept", or a KML
// "Placemark", whichever reader walks the element. Clears the plain-file flag when
// the element carries a symbol or a link.
class TValoresBaliza {
public:
    // Holds references to the waypoint, the flag and the symbol names, so all three must outlive
    // this object. Values go straight into the waypoint as they arrive, except the position, which
    // waits for Fin.
    TValoresBaliza(TBaliza& b, bool& simple, TSimbolos& simbolos)
        : b_(b), simple_(simple), simbolos_(simbolos)
    {
    }

    // A child by name: an attribute or an element's text.
    void Valor(std::string_view n, const DString& v)
    {
        if (n == "name") {
            b_.nombre = v;
        } else if (n == "cmt" || n == "description") {
            // Two element names share this field, so when both are present the later one stays.
            b_.descripcion = v;
        } else if (n == "desc") {
            b_.descripcion_gpx = v;
        } else if (n == "lat") {
            // Latitude and longitude may come in either order. The flags record that each was
            // seen, since 0 is a valid coordinate and cannot mean missing.
            lat_ = v.A_Double();
            con_lat_ = true;
        } else if (n == "lon") {
            lon_ = v.A_Double();
            con_lon_ = true;
        } else if (n == "ele") {
            b_.altitud = Altitud_Leida(v.A_Double());
        } else if (n == "time") {
            TTemps t;
            // A time that cannot be read leaves the waypoint's date as it was.
            if (Lee_Tiempo_GPX(v.c_str(), t)) b_.fecha = t;
        } else if (n == "sym") {
            b_.simbolo = simbolos_.Nombre(v);
            simple_ = false;
        }
    }
    // A "link" with the value of its first "href".
    void Enlace(const DString& href)
    {
        b_.link = href;
        simple_ = false;
    }
    // The "coordinates" of a KML "Point": longitude, latitude and altitude.
    void Coordenadas(const DString& texto)
    {
        // "2.17,41.38,120" gives longitude 2.17, latitude 41.38 and altitude 120. Two parts leave
        // the altitude alone, and a single part sets nothing.
        Vector<DString> partes;
        texto.Separa(",", partes, -1, false);
        if (partes.Num() >= 2) {
            lon_ = partes.Elem(0).A_Double();
            lat_ = partes.Elem(1).A_Double();
            con_lat_ = con_lon_ = true;
        }
        if (partes.Num() >= 3) b_.altitud = Altitud_Leida(partes.Elem(2).A_Double());
    }
    // To be called once the element's values are all in: it joins the two coordinates, and without
    // both of them the waypoint is passed over instead of refused.
    Lectura Fin()
    {
        if (!con_lat_ || !con_lon_) return Lectura::Sin_Posicion;
        return Posicion_Leida(b_, lon_, lat_);
    }

private:
    TBaliza& b_;
    bool& simple_;
    TSimbolos& simbolos_;
    bool con_lat_ = false, con_lon_ = false;
    double lat_ = 0, lon_ = 0;
};

// The tree keeps attributes among the children, so "lat" and "lon" reach Valor by the same path as
// the text of "name" or "ele".
Lectura Lee_Elemento_GPX(const TItemXML& e, TBaliza& b, bool& simple, TSimbolos& simbolos)
{
    TValoresBaliza valores(b, simple, simbolos);
    for (int i = e.Primero(); i < e.Num_Hijos(); i++) {
        const TItemXML& c = *e.Hijo(i);
        if (c.Nombre == "link") {
            valores.Enlace(c.Valor_Hijo("href"));
        } else if (c.Nombre == "Point") {
            // Only the first child of the "Point" is looked at; coordinates in a later place are
            // not taken.
            if (c.Num_Hijos() > 0 && c.Hijo(c.Primero())->Nombre == "coordinates")
                valores.Coordenadas(c.Hijo(c.Primero())->Valor);
        } else {
            valores.Valor(c.Nombre.Vista(), c.Valor);
        }
    }
    return valores.Fin();
}

// The waypoints of the elements of one name, numbered from 1 for the warnings of
// those refused, handed to the set when the read ends.
class TLecturaElementos {
public:
    TLecturaElementos(TBalizasBase& conjunto, const char* elemento) : conjunto_(conjunto), avisos_(elemento)
    {
        // The set starts as a plain file. A symbol or a link in one element is enough to clear the
        // flag, even if that element is then refused, and Escribe_WPT hands the flag's negation to
        // each waypoint it writes.
        conjunto.fichero_simple = true;
    }
    // Counts an element of the name and gives the waypoint it reads into.
    TBaliza& Nueva()
    {
        // Each call to Nueva is followed by one to Leida. The number rises for elements without a
        // position too, so a warning gives the element's place among those of its name and not
        // among the waypoints kept.
        numero_++;
        actual_ = std::make_unique<TBaliza>(&conjunto_);
        return *actual_;
    }
    void Leida(Lectura l)
    {
        // A waypoint that read well moves to leidas_, and the reset below finds the pointer
        // already empty. In the other two cases that reset destroys the waypoint.
        if (l == Lectura::Leida) leidas_.push_back(std::move(actual_));
        if (l == Lectura::Fuera) avisos_.Anyade(numero_, Motivo_Aviso::Posicion);
        actual_.reset();
    }
    // Until this call the waypoints read are held in leidas_ and the set receives none. Lee_GPX
    // relies on it: it can drop an unfinished streaming pass and read the file again without
    // getting waypoints twice.
    bool Termina(DString& error)
    {
        TLoteBalizas lote(conjunto_);
        for (auto& b : leidas_) lote.Anyade(std::move(b));
        const bool quedan = lote.Ultima() != nullptr;
        lote.Vuelca();
        // Comes after Vuelca so that the extension takes in the waypoints just handed over.
        conjunto_.Recalcula_Extension();
        return avisos_.Termina(quedan, error);
    }

    TSimbolos simbolos;

private:
    TBalizasBase& conjunto_;
    TAvisosLectura avisos_;
    int numero_ = 0;
    std::unique_ptr<TBaliza> actual_;
    std::vector<std::unique_ptr<TBaliza>> leidas_;
};

// The "wpt" elements of the root as the streaming pass meets them: the values of
// their children (attributes and element texts), the first "href" of a "link" and
// the first child of a "Point" when it is its "coordinates", as the tree gives them.
class TEventosWpt : public TEventosXML {
public:
    explicit TEventosWpt(TBalizasBase& conjunto) : lectura_(conjunto, "wpt"), simple_(conjunto.fichero_simple)
    {
    }

    // Depth 0 is the root, 1 its children, 2 the children of a "wpt" and 3 the children of those.
    // Deeper elements only move profundidad_, and Cierra brings it back.
    void Abre(std::string_view nombre, int profundidad) override
    {
        profundidad_ = profundidad;
        if (profundidad == 1) {
            en_wpt_ = nombre == "wpt";
            // Built in place for each "wpt": TValoresBaliza has reference members, so an existing
            // one could not be assigned a new waypoint.
            if (en_wpt_) valores_.emplace(lectura_.Nueva(), simple_, lectura_.simbolos);
            href_.reset();
            coordenadas_.reset();
        } else if (en_wpt_ && profundidad == 2) {
            // What the previous child left is cleared here; otherwise a "link" without "href"
            // would take the address of the link before it.
            texto_hijo_.Vacia();
            nietos_ = 0;
            href_.reset();
            coordenadas_.reset();
        } else if (en_wpt_ && profundidad == 3) {
            // The attributes of the enclosing element were counted in nietos_ as well, so in a
            // "Point" with one attribute the "coordinates" element is the second child and is not
            // taken.
            primer_nieto_ = ++nietos_ == 1;
            texto_nieto_.Vacia();
        }
    }
    void Atributo(std::string_view nombre, std::string_view crudo) override
    {
        if (profundidad_ == 0 && nombre == "wpt") {
            // An attribute of that name is counted as the tree counts its children.
            lectura_.Nueva();
            lectura_.Leida(Lectura::Sin_Posicion);
        } else if (en_wpt_ && profundidad_ == 1) {
            // The attributes of the "wpt" itself, its "lat" and "lon" among them, count as
            // children and go the same way as elements.
            Hijo(nombre, Valor_Atributo_XML(crudo));
        } else if (en_wpt_ && profundidad_ == 2) {
            primer_nieto_ = ++nietos_ == 1;
            Valor_Nieto(nombre, Valor_Atributo_XML(crudo));
        }
    }
    void Texto(std::string_view crudo, bool antes_de_hijo) override
    {
        if (!en_wpt_) return;
        if (profundidad_ == 2) texto_hijo_ = Texto_Elemento_XML(crudo, antes_de_hijo);
        if (profundidad_ == 3) texto_nieto_ = Texto_Elemento_XML(crudo, antes_de_hijo);
    }
    // Values are delivered on closing, the inner ones first: an "href" at depth 3 closes before
    // its "link" at depth 2, so Hijo finds href_ already filled. Fin runs when the "wpt" closes,
    // with all its children seen.
    void Cierra(std::string_view nombre, bool) override
    {
        if (en_wpt_) {
            if (profundidad_ == 3) Valor_Nieto(nombre, texto_nieto_);
            if (profundidad_ == 2) Hijo(nombre, texto_hijo_);
            if (profundidad_ == 1) {
                lectura_.Leida(valores_->Fin());
                valores_.reset();
                en_wpt_ = false;
            }
        }
        // Runs outside a "wpt" too. After a child closes, the depth is again that of its parent,
        // which Texto and the next Cierra go by.
        profundidad_--;
    }
    bool Termina(DString& error) { return lectura_.Termina(error); }

private:
    // A child of the "wpt" (attribute or element) with its value.
    void Hijo(std::string_view nombre, const DString& valor)
    {
        if (nombre == "link") {
            // A link without "href" still counts as one: the waypoint gets an empty link and the
            // plain-file flag is cleared.
            valores_->Enlace(href_.value_or(DString()));
        } else if (nombre == "Point") {
            if (coordenadas_) valores_->Coordenadas(*coordenadas_);
        } else {
            valores_->Valor(nombre, valor);
        }
    }
    // A child of a child of the "wpt" (attribute or element) with its value.
    void Valor_Nieto(std::string_view nombre, const DString& valor)
    {
        if (nombre == "href" && !href_) href_ = valor;
        if (nombre == "coordinates" && primer_nieto_) coordenadas_ = valor;
    }

    TLecturaElementos lectura_;
    bool& simple_;
    std::optional<TValoresBaliza> valores_;
    // No element is open yet; the root takes it to 0.
    int profundidad_ = -1;
    bool en_wpt_ = false;
    DString texto_hijo_, texto_nieto_;
    int nietos_ = 0;
    bool primer_nieto_ = false;
    std::optional<DString> href_, coordenadas_;
};

// A geocaching LOC "waypoint": the id is the name and the name text the description.
Lectura Lee_Elemento_LOC(const TItemXML& e, TBaliza& b)
{
    bool con_lat = false, con_lon = false;
    double lat = 0, lon = 0;
    for (int i = e.Primero(); i < e.Num_Hijos(); i++) {
        const TItemXML& c = *e.Hijo(i);
        if (c.Nombre == "name") {
            const DString id = c.Valor_Hijo("id");
            // Without an id the name text serves as the name, and the description is left as it
            // was.
            if (id.Es_Vacia()) {
                b.nombre = c.Valor;
            } else {
                b.nombre = id;
                b.descripcion = c.Valor;
            }
        } else if (c.Nombre == "coord") {
            for (int k = c.Primero(); k < c.Num_Hijos(); k++) {
                const TItemXML& a = *c.Hijo(k);
                if (a.Nombre == "lat") {
                    lat = a.Valor.A_Double();
                    con_lat = true;
                } else if (a.Nombre == "lon") {
                    lon = a.Valor.A_Double();
                    con_lon = true;
                }
            }
        } else if (c.Nombre == "link") {
            b.link = c.Valor;
        }
    }
    // Both attributes must have been seen; comparing the values with 0 would lose waypoints on the
    // equator or the Greenwich meridian.
    if (!con_lat || !con_lon) return Lectura::Sin_Posicion;
    return Posicion_Leida(b, lon, lat);
}

} // namespace

// Lines of the text formats are UTF-8 or, when they are not valid UTF-8, Windows-1252
// (the files of Windows programs): each line read is made UTF-8 first.

// --- Dispatch ---

bool TBalizas::Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                       const char*)
{
    // Cleared on each opening, because Guarda_Como refuses to save as WPT while it is set. Lee_WPT
    // sets it again when the first line is that of OziExplorer.
    origen_ozi = false;
    // An opcion of 1 asks for the header only. The three extensions of the own format heed it; the
    // other readers are not told.
    if (nombre.Es_Extension("WPT") || nombre.Es_Extension("MRK") || nombre.Es_Extension("MMK"))
        return Abre_WPT(nombre, error, monitor, opcion == 1);
    if (nombre.Es_Extension("GPX")) return Lee_GPX(nombre, error);
    if (nombre.Es_Extension("UPT")) return Lee_UPT(nombre, error);
    if (nombre.Es_Extension("GS")) return Lee_GS(nombre, error);
    if (nombre.Es_Extension("LOC")) return Lee_LOC(nombre, error);
    // Plug-ins are asked last, so a built-in extension wins over a plug-in that declares the same
    // one.
    if (Es_Formato_PlugIn(nombre)) return Lee_PlugIn(nombre, error, monitor);
    error = "Unknown file format: ";
    error << nombre.Retorna_Extension();
    return false;
}

bool TBalizas::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    DString e;
    // The base class tries first, with three outcomes: true is saved, false with a text is a real
    // failure to pass on, and false without text means that the choice of format goes on below.
    if (TBalizasBase::Guarda_Como(nombre, e, monitor)) return true;
    if (!e.Es_Vacia()) {
        error = e;
        return false;
    }
    if (nombre.Es_Extension("GPX")) {
        // Guarda_GPX takes its destination from fichero, so the name must be set before the call.
        // Guarda_WPT receives the name and sets fichero itself after writing.
        fichero = nombre;
        return Guarda_GPX(error);
    }
    if (nombre.Es_Extension("WPT")) {
        // Only the own format can be written here, and it shares the WPT extension with
        // OziExplorer. Refusing keeps a set read from an OziExplorer file from being saved over it
        // in the other format; MRK and MMK names are not held back.
        if (origen_ozi) {
            error = "ZarvoGPS cannot save waypoints in the OZI original format. To save in ZarvoGPS format, "
                    "select "
                    "'Save Waypoints As'";
            return false;
        }
        return Guarda_WPT(nombre, error, monitor);
    }
    if (nombre.Es_Extension("MRK") || nombre.Es_Extension("MMK")) return Guarda_WPT(nombre, error, monitor);
    error = "Unknown file format: ";
    error << nombre.Retorna_Extension();
    return false;
}

// --- Own waypoint file ---

bool TBalizas::Abre_WPT(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor,
                        bool solo_cabecera)
{
    fichero = nombre;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    return Lee_WPT(f, error, monitor, solo_cabecera);
}

// Reads from a stream already open and leaves fichero alone, so that it also serves LeeStream and
// the text handed over by plug-ins. The waypoints the set had are dropped on both paths.
bool TBalizas::Lee_WPT(TFicheroULX& f, DString& error, TMonitorProc* monitor, bool solo_cabecera)
{
    DString linea;
    // The first line is read here to tell the two formats apart. The stream has then moved past
    // it, so the line goes on to Recorre_Lineas together with its number.
    int numero = f.Lee_Linea(linea) + 1;
    if (linea.Compara_N("OziExplorer", 11) == 0) {
        origen_ozi = true;
        balizas.Vacia();
        const bool ok = Lee_OziExplorer(f, linea, error);
        Marca_Guardado();
        return ok;
    }
    origen_ozi = false;
    balizas.Vacia();
    TCabeceraLineas cabecera;
    // Presentation lines met before the first waypoint gather in this template, which belongs to
    // no set, and are copied into each waypoint read afterwards. Once there is a waypoint, such a
    // line changes only the last one read.
    TBaliza plantilla(nullptr);
    bool con_plantilla = false, fallo = false;
    TLoteBalizas lote(*this);
    const Fin_Lineas fin = Recorre_Lineas(f, linea, numero, monitor, cabecera, [&](const DString& l, int n) {
        switch (l.Caracter(0)) {
        case 'z':
            // Returning false stops the walk. In a header-only read that happens as soon as the
            // extension line has been read, so the waypoint lines after it are not parsed.
            return !(solo_cabecera && Lee_Linea_Extension(l, extension));
        case 'm':
        case 'W':
            // A line that gives no waypoint does not end the walk: the rest of the file is still
            // read, and fallo makes the final answer false.
            if (auto b = Lee_Linea_Baliza(l, n, cabecera.datum, cabecera.sistema, this, fallo, error)) {
                if (con_plantilla) b->Copia_Presentacion(plantilla);
                lote.Anyade(std::move(b));
            }
            break;
        case 'w':
        case 't':
            if (TBaliza* ultima = lote.Ultima()) {
                ultima->Lee_Linea_Presentacion(l.c_str());
            } else {
                plantilla.Lee_Linea_Presentacion(l.c_str());
                con_plantilla = true;
            }
            break;
        case 'a':
            // An attachment line belongs to the waypoint before it, or to the set itself when none
            // has been read yet.
            if (TBaliza* ultima = lote.Ultima())
                ultima->Lee_Linea_Adjunto(l.c_str());
            else
                Lee_Linea_Adjunto(l.c_str());
            break;
        default:
            break;
        }
        return true;
    });
    if (fin == Fin_Lineas::Cancelada) return false;
    if (fin == Fin_Lineas::Parada) {
        Marca_Guardado();
        return true;
    }
    lote.Vuelca();
    Marca_Guardado();
    return !fallo;
}

bool TBalizas::Lee_OziExplorer(TFicheroULX& f, const DString& primera, DString& error)
{
    if (primera != Ozi_Versiones[0] && primera != Ozi_Versiones[1]) {
        error = "Unknown OziExplorer waypoint format";
        return false;
    }
    DString linea;
    f.Lee_Linea(linea);
    TItemXML::A_UTF8(linea);
    // Every position in the file is in this datum, so a name that is not found refuses the whole
    // file before any waypoint is read.
    const int datum = Lista_Datums().Busca_Datum(linea.c_str());
    if (datum < 0) {
        error = IdiomaGPS.Texto(Texto_Datum_Desconocido);
        error << linea;
        return false;
    }
    // The third and fourth lines of the file are read only to move past them; the waypoints begin
    // on the fifth.
    f.Lee_Linea(linea);
    f.Lee_Linea(linea);
    TLoteBalizas lote(*this);
    // A line read as empty ends the loop, while one that Corta_Linea leaves empty is just passed
    // over.
    for (int numero = f.Lee_Linea(linea) + 1; !linea.Es_Vacia(); numero = f.Lee_Linea(linea) + 1) {
        TItemXML::A_UTF8(linea);
        const DString l = Corta_Linea(linea);
        if (l.Es_Vacia()) continue;
        auto b = std::make_unique<TBaliza>(this);
        DString e;
        // The first bad line ends the read with an error, unlike the own format, which goes on to
        // the following lines.
        if (!b->Lee_Linea_OziExplorer(l.c_str(), datum, e)) {
            Error_Linea(error, e, numero, l);
            return false;
        }
        lote.Anyade(std::move(b));
    }
    return true;
}

bool TBalizas::Guarda_WPT(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    if (!Graba_Fichero_Seguro(nombre, error, [&](TFicheroULX& f) { return Escribe_WPT(f, error, monitor); }))
        return false;
    // The name and the saved mark change only after a good write, so a failed or cancelled save
    // leaves the set tied to its former file.
    fichero = nombre;
    Marca_Guardado();
    return true;
}

bool TBalizas::Escribe_WPT(TFicheroULX& f, DString& error, TMonitorProc* monitor)
{
    f.Pon_Separador(0);
    // One coordinate system serves the header and all the waypoint lines, because Lee_WPT
    // interprets each waypoint by the system the header declared.
    const int sistema = Sistema_Guardar();
    Escribe_Lineas_Cabecera(f, sistema);
    TRectCoord r;
    Calcula_Extension(r);
    Escribe_Linea_Extension(f, r);
    if (monitor) monitor->Pon_Total(Num_Balizas());
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i)) continue;
        Retorna_Baliza(i).Escribe_WPT(f, sistema, -1, !fichero_simple);
        if (monitor) {
            monitor->Avanza(1);
            // Cancelling returns false and leaves error as it was; only a failure of the stream
            // puts a text in it.
            if (Cancelado(monitor)) return false;
        }
    }
    f << "\r\n\r\n";
    if (f.Hay_Fallo()) {
        error = f.Error();
        return false;
    }
    return true;
}

// --- GPX ---

bool TBalizas::Lee_GPX(const TStringNomFitx& nombre, DString& error)
{
    // The streaming pass goes first, and tomado tells whether it could take the file. It is
    // optional so that it can be destroyed, with the waypoints it holds, before the tree reads the
    // same file from its beginning.
    std::optional<TEventosWpt> eventos(std::in_place, *this);
    bool tomado = false;
    if (!Recorre_Fichero_XML(nombre.c_str(), *eventos, tomado, error)) return false;
    if (tomado) {
        if (!eventos->Termina(error)) return false;
    } else {
        // Through the tree, which also words the error of a malformed file.
        eventos.reset();
        TEstadoXML estado;
        Inicializa_Estado_XML(estado);
        TItemXML raiz("gpx");
        if (!Lee_Fichero_XML(estado, nombre.c_str(), raiz, error)) return false;
        if (!Lee_Elementos_GPX(raiz, "wpt", error)) return false;
    }
    fichero = nombre;
    Simbolo_BMP_Hermano(nombre);
    return true;
}

// Serves any element with the children of a waypoint, named by hijo. With "Placemark" the parent's
// own "name" child also becomes the file name of the set.
bool TBalizasBase::Lee_Elementos_GPX(TItemXML& e, const char* hijo, DString& error)
{
    const bool kml = std::strcmp(hijo, "Placemark") == 0;
    TLecturaElementos lectura(*this, hijo);
    for (int i = e.Primero(); i < e.Num_Hijos(); i++) {
        const TItemXML& c = *e.Hijo(i);
        if (kml && c.Nombre == "name") fichero = c.Valor;
        if (c.Nombre == hijo)
            lectura.Leida(Lee_Elemento_GPX(c, lectura.Nueva(), fichero_simple, lectura.simbolos));
    }
    return lectura.Termina(error);
}

// For ruta.gpx with a ruta.bmp beside it, each waypoint gets the symbol "ruta". It replaces
// symbols that came in the file, so it has to run after the waypoints are in the set.
void TBalizas::Simbolo_BMP_Hermano(const TStringNomFitx& nombre)
{
    TStringNomFitx bmp(nombre);
    bmp.Cambia_Extension("bmp");
    if (!bmp.Existe()) return;
    const DString simbolo = bmp.Nombre_Sin_Ext();
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i)) Retorna_Baliza(i).simbolo = simbolo;
}

void TBalizasBase::Escribe_Elementos_GPX(TEscritorXML& xml, const char* hijo) const
{
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i)) Retorna_Baliza(i).Escribe_GPX(xml, hijo);
}

bool TBalizas::Guarda_GPX(DString& error)
{
    TRectCoord r;
    Calcula_Extension(r);
    return Graba_Fichero_GPX(
        fichero.c_str(), r, [&](TEscritorXML& xml) { Escribe_Elementos_GPX(xml, "wpt"); }, error);
}

// --- LOC, Magellan, GS ---

bool TBalizas::Lee_LOC(const TStringNomFitx& nombre, DString& error)
{
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("loc");
    if (!Lee_Fichero_XML(estado, nombre.c_str(), raiz, error)) return false;
    TLoteBalizas lote(*this);
    TAvisosLectura avisos("waypoint");
    int numero = 0;
    for (int i = raiz.Primero(); i < raiz.Num_Hijos(); i++) {
        const TItemXML& c = *raiz.Hijo(i);
        if (c.Nombre != "waypoint") continue;
        // Counted before the element is read, so warnings number the waypoints as they stand in
        // the file. One without a position is passed over with no warning.
        numero++;
        auto b = std::make_unique<TBaliza>(this);
        const Lectura l = Lee_Elemento_LOC(c, *b);
        if (l == Lectura::Leida) lote.Anyade(std::move(b));
        if (l == Lectura::Fuera) avisos.Anyade(numero, Motivo_Aviso::Posicion);
    }
    fichero = nombre;
    return avisos.Termina(lote.Ultima() != nullptr, error);
}

bool TBalizas::Lee_UPT(const TStringNomFitx& nombre, DString& error)
{
    fichero = nombre;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
        return false;
    }
    TLoteBalizas lote(*this);
    TComandaNMEA_Rx sentencia;
    DString linea;
    for (int numero = f.Lee_Linea(linea) + 1; !linea.Es_Vacia(); numero = f.Lee_Linea(linea) + 1) {
        // The header line and sentences of other kinds are skipped, not refused.
        if (linea.Compara_N("$PMGNWPL", 8) != 0) continue;
        TItemXML::A_UTF8(linea);
        DString e;
        if (!sentencia.Lee(linea.c_str(), e)) {
            Error_Linea(error, e, numero, linea);
            return false;
        }
        auto b = std::make_unique<TBaliza>(this);
        if (!sentencia.Lee_WPL_Magellan(*b, e)) {
            Error_Linea(error, "Error reading Magellan wpts file. " + e, numero, linea);
            return false;
        }
        lote.Anyade(std::move(b));
    }
    // The batch must be handed over before the test below, which counts the waypoints of the set.
    lote.Vuelca();
    if (Num_Balizas() == 0) {
        error = "There are no waypoints in this file";
        return false;
    }
    return true;
}

bool TBalizasBase::Escribe_UPT(DString& error) const
{
    return Graba_Fichero_Seguro(fichero, error, [&](TFicheroULX& f) {
        f.Pon_Separador(0);
        f << Cabecera_UPT;
        Escribe_Sentencias_WPL(f);
        f << Fin_Fichero_Magellan;
        return !f.Hay_Fallo();
    });
}

void TBalizasBase::Escribe_Sentencias_WPL(TFicheroULX& f) const
{
    // One sentence object serves the whole loop because Escribe_WPL_Magellan empties the fields
    // before filling them.
    TComandaNMEA sentencia;
    DString texto;
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i)) continue;
        sentencia.Escribe_WPL_Magellan(Retorna_Baliza(i));
        sentencia.Compone(texto);
        f << texto;
    }
}

// Answers false in both cases; the file is opened only so that one that cannot be opened gets its
// own message.
bool TBalizas::Lee_GS(const TStringNomFitx& nombre, DString& error)
{
    fichero = nombre;
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO))
        error = IdiomaGPS.Error_Abrir(nombre.c_str());
    else
        error = "GS waypoint files cannot be read";
    return false;
}

// --- Streams ---

bool TBalizas::GravaStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor, int)
{
    // A null format counts as an empty one, which stands for the own format; building a
    // string_view from a null pointer is undefined.
    const std::string_view fmt(formato ? formato : "");
    if (fmt.empty() || fmt == "WPT") return Escribe_WPT(f, error, monitor);
    if (fmt != "GPX") return false;
    return Escribe_Documento_GPX(f, [&](TEscritorXML& xml) { Escribe_Elementos_GPX(xml, "wpt"); });
}

bool TBalizas::LeeStream(TFicheroULX& f, const char* formato, DString& error, TMonitorProc* monitor)
{
    const std::string_view fmt(formato ? formato : "");
    if (fmt.empty() || fmt == "WPT") return Lee_WPT(f, error, monitor, false);
    if (fmt != "GPX") return false;
    // Lee_GPX's streaming pass works from a file name, so GPX from an open stream goes through the
    // tree alone.
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz("gpx");
    if (!Lee_XML(estado, f, raiz, error, monitor)) return false;
    return Lee_Elementos_GPX(raiz, "wpt", error);
}
