/*
 * Gives a waypoint its look from the shared settings, answers and changes its data through
 * numbered fields, and copies it and builds its menu. Retorna_Campos lists the field ids,
 * Campo_Editable tells which may change, Retorna_Val_Campo_Global reads one and Asigna_Val_Campo
 * writes it; ids the waypoint does not know go to its extra data record when it has one. The
 * symbol is kept as a name plus an image pointer that is not owned, so code here that changes the
 * name also clears the pointer and Carga_Icono looks again. Attachments and own font belong to the
 * waypoint, are made on demand and are duplicated on a copy.
 */
#include "data/Baliza.h"

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "coords/Punto_proy.h"
#include "coords/Unidades.h"
#include "data/Avisos_lectura.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Contenedor.h"
#include "data/Datos_extra_campos.h"
#include "data/Polilinea_coords.h"
#include "drawing/Idc.h"
#include "drawing/Idc_coord.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Tdibigymask.h"

#include <cmath>
#include <cstdlib>

namespace {

// Waypoints section texts: the label modes 18 to 22 (18 also names the setting's
// font), the text for no symbol.
constexpr int Texto_Modo_Etiqueta = 18;
constexpr int Texto_Sin_Simbolo = 26;
// Pentaloc section texts.
constexpr int Texto_Transparente = 54;
constexpr int Texto_Menu_Gps = 96;
constexpr int Texto_Adjuntos = 137;
constexpr int Texto_Sin_Nivel_Zoom = 143;
// Menu section: the caption of the display group and of the database id.
constexpr int Texto_Grupo_Vista = 32;
constexpr int Texto_Id_Base_Datos = 347;

constexpr int Campo_Tipo_Escala = 14;

int32_t Id_Vista()
{
    // The static registers the field once, at the first call, and later calls return the same id.
    // The ids are known only at run time, so they are compared with if and cannot be case labels.
    static const int32_t id =
        CamposRegistrados().Registra_Campo("Wpt:View", IdiomaMenu.Texto(Texto_Grupo_Vista), 0);
    return id;
}

int32_t Id_Base_Datos()
{
    static const int32_t id =
        CamposRegistrados().Registra_Campo("Wpt:databaseid", IdiomaMenu.Texto(Texto_Id_Base_Datos), 0);
    return id;
}

// Display bit of the fields 718 to 724 (722 is the link, not a bit).
int Bit_Campo(int id)
{
    switch (id) {
    case 718:
        return Presenta_Nombre;
    case 719:
        return Presenta_Descripcion;
    case 720:
        return Presenta_Altitud;
    case 721:
        return Presenta_Simbolo;
    case 723:
        return Presenta_Link;
    case 724:
        return Presenta_Radio;
    default:
        // With no bit, a test of the display bits gives 0 and an assignment changes nothing.
        return 0;
    }
}

DString Clave(const DString& texto)
{
    // Works on a copy, so the waypoint keeps its accents and case.
    DString clave(texto);
    clave.Quita_Acentos();
    clave.Mayusculas(true);
    return clave;
}

} // namespace

uint8_t Presentacion_Defecto()
{
    const int modo = Config_Base().PresentationMode;
    // Only the low eight bits of the setting are kept: 263 (0x107) would give 0x07.
    return modo < 0 ? uint8_t(Presentacion_Interna) : uint8_t(modo);
}

uint8_t Presentacion_de_Ozi(int formato)
{
    switch (formato) {
    case 4:
        return Presenta_Simbolo | Presenta_Nombre;
    case 5:
        return Presenta_Simbolo;
    case 6:
        return Presenta_Simbolo | Presenta_Descripcion;
    default:
        return Presenta_Nombre;
    }
}

uint8_t Presentacion_de_Texto(const char* texto)
{
    // A null text counts as an empty one. The match is exact, case included, and a text that
    // matches none shows name, description and symbol.
    const std::string_view t(texto ? texto : "");
    if (t == "Symbol & Name") return Presenta_Simbolo | Presenta_Nombre;
    if (t == "Symbol") return Presenta_Simbolo;
    if (t == "Symbol & Description") return Presenta_Simbolo | Presenta_Descripcion;
    return Presenta_Nombre | Presenta_Descripcion | Presenta_Simbolo;
}

double Altitud_Leida(double metros)
{
    // The lower limit is itself excluded: -1000 gives Sin_Altitud, -999.5 stays. NaN fails the
    // first comparison and also becomes Sin_Altitud.
    return metros > Altitud_Minima && Altitud_En_Rango(metros) ? metros : Sin_Altitud;
}

int Entero_Acotado(double v)
{
    constexpr double Limite = 1e9;
    // The first test is negated so that NaN, for which every comparison is false, ends at -1e9 and
    // never reaches int(v), where the conversion would be undefined. Values inside the limits lose
    // their fraction towards zero: 12.9 gives 12 and -12.9 gives -12.
    return !(v > -Limite) ? int(-Limite) : v > Limite ? int(Limite) : int(v);
}

DString Clave_Nombre(const TBaliza& baliza)
{
    return Clave(baliza.nombre);
}

DString Clave_Descripcion(const TBaliza& baliza)
{
    return Clave(baliza.descripcion);
}

// Colours, transparency and display bits have no initial value in the class, so they must be set
// here. Guarda_Predeterminado writes the same settings, and its choices thus reach the next
// waypoint created.
TBaliza::TBaliza(TElementoGPS* padre) : TElementoGPS(Tipo_Baliza, padre)
{
    TConfigBase& c = Config_Base();
    simbolo = c.Simbolo.Valor();
    color_fondo = uint32_t(c.Color_Fondo.Valor());
    color_texto = uint32_t(c.Color.Valor());
    texto_transparente = c.Texto_Transp;
    presentacion = Presentacion_Defecto();
}

// The road polyline, the attachments, the own font and the extra data go first, in
// that order.
TBaliza::~TBaliza()
{
    polilinea_tramo.reset();
    contenedor.reset();
    fuente.reset();
    datos_extra.reset();
}

void TBaliza::Pinta(IDC& dc, int modo, int64_t, int64_t, void*)
{
    // A device without coordinates draws nothing. Mode 4 becomes no flags; of other modes the two
    // low bits pass on, so 3 asks for both the rings and the dot.
    if (auto* c = dynamic_cast<IDCcoord*>(&dc)) Pinta_Baliza(*c, true, true, modo == 4 ? 0 : modo & 3, true);
}

void TBaliza::Texto_Info(DString& texto, int, int, int)
{
    texto = "";
    // The name, and below it the description, is given only when the label on the map does not
    // already show it.
    if (!(presentacion & Presenta_Nombre)) texto << nombre << "  ";
    // Altitudes within 1 metre of zero are left out, as is a missing one.
    if (Tiene_Altitud() && std::fabs(altitud) > 1) texto << Texto_Altitud() << "  ";
    DString posicion;
    coord.Texto(posicion, false);
    texto << posicion << "  ";
    if (!descripcion.Es_Vacia() && !(presentacion & Presenta_Descripcion)) {
        if (!texto.Es_Vacia()) texto << "\r\n";
        texto << descripcion;
    }
    TElementoGPS* padre = Retorna_Padre();
    if (Config_Base().Multiples_WaypointFiles && padre && !padre->fichero.Es_Vacia()) {
        if (!texto.Es_Vacia()) texto << "\r\n";
        texto << padre->fichero.Nombre();
    }
}

void TBaliza::Retorna_Nombre(DString& texto)
{
    texto = nombre;
}

// The waypoint's own attachments hide those of the parent, which is asked only when there are none
// here; null when there is no parent either.
TContenedor* TBaliza::Retorna_Contenedor(int sub)
{
    if (contenedor) return contenedor.get();
    TElementoGPS* padre = Retorna_Padre();
    return padre ? padre->Retorna_Contenedor(sub) : nullptr;
}

bool TBaliza::Crea_Contenedor()
{
    // An existing container is kept with its contents, so callers can ask for one before each use.
    if (!contenedor) contenedor = std::make_unique<TContenedor>(this);
    return true;
}

void TBaliza::Vacia()
{
    nombre = "";
    descripcion = "";
    descripcion_gpx = "";
    simbolo = "";
    icono = nullptr;
    // -1 differs from the 18 that a new waypoint starts with. Position, altitude, link,
    // attachments and font are not touched by this method.
    icono_garmin = -1;
}

bool TBaliza::Valida(DString& error)
{
    if (coord.Es_Valido()) return true;
    error = "Error in Coordinates";
    return false;
}

void TBaliza::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    coord.Cambia_Datum(datum_anterior, datum_nuevo);
    // The road polyline has coordinates of its own and must move with the point, or the two would
    // lie in different datums.
    if (polilinea_tramo) polilinea_tramo->Cambia_Datum(datum_anterior, datum_nuevo);
}

bool TBaliza::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    try {
        // Cleared first, so that a case that sets nothing leaves an empty value. Cases that break
        // have their value formatted after the switch; those that return keep the text they set as
        // it is.
        v.texto = "";
        v.valor = 0;
        v.unidad = 0;
        switch (id) {
        case 701:
            v.texto = nombre;
            break;
        case 702:
            v.texto = descripcion;
            break;
        case 703:
            // This text stays when no image loads, even if a symbol name is set; field 704 gives
            // that name itself.
            v.texto = IdiomaBalizas.Texto(Texto_Sin_Simbolo);
            if (Carga_Icono()) {
                v.texto = icono->nombre;
                v.icono = icono;
            }
            return true;
        case 704:
            v.texto = simbolo;
            break;
        case 705:
            coord.Texto(v.texto, false);
            // Points into this waypoint, not to a copy: it is valid only while the waypoint lives.
            v.dato = &coord;
            return true;
        case 706:
            // The limit is stored as 100 times the field's value: 250 here reads as 2.5. The
            // initial -1 falls under this test and means no limit.
            if (nivel_zoom < 0.0001f) {
                v.texto = IdiomaGPS.Texto(Texto_Sin_Nivel_Zoom);
                return false;
            }
            v.valor = nivel_zoom * 0.01;
            break;
        case 707:
            if (!Tiene_Altitud()) return false;
            v.valor = altitud;
            break;
        case 708:
            v.valor = color_texto;
            break;
        case 709:
            // Asigna_Val_Campo recognises this same text, so a transparent background survives
            // being read and written back. The early return keeps the formatter from replacing it
            // with a colour.
            if (texto_transparente) {
                v.texto = IdiomaGPS.Texto(Texto_Transparente);
                return true;
            }
            v.valor = color_fondo;
            break;
        case 711:
            v.valor = modo_etiqueta;
            // The labels are consecutive texts: mode 3 takes text 18 + 3 = 21. Mode 5, used while
            // drawing, has none and would run past them.
            if (modo_etiqueta >= 0 && modo_etiqueta <= 4)
                v.texto = IdiomaBalizas.Texto(Texto_Modo_Etiqueta + modo_etiqueta);
            return true;
        case 713:
            v.valor = distancia;
            break;
        // The texts are the values: lists show them.
        case 714:
            coord.Texto_Lon(v.texto);
            return true;
        case 715:
            coord.Texto_Lat(v.texto);
            return true;
        case 716:
            if (fuente) {
                v.texto = fuente->lf.lfFaceName;
                v.dato = fuente.get();
            } else {
                v.texto = IdiomaBalizas.Texto(Texto_Modo_Etiqueta);
            }
            return true;
        case 717:
            if (contenedor) {
                v.texto = contenedor->Texto_Nombres();
                v.dato = contenedor.get();
            }
            return true;
        case 718:
        case 719:
        case 720:
        case 721:
        case 723:
        case 724:
            v.valor = (presentacion & Bit_Campo(id)) ? 1 : 0;
            break;
        case 722:
            v.texto = link;
            break;
        case 1306:
            v.valor = velocidad;
            break;
        case 1401:
            v.valor = radio;
            break;
        default:
            // The group only holds the display fields together, so it answers an empty value.
            if (id == Id_Vista()) return true;
            if (id == Id_Base_Datos()) {
                v.texto = id_base_datos;
                return true;
            }
            if (datos_extra) return datos_extra->Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
            v.texto = "Internal Error";
            return false;
        }
        Formatea_Val_Campo(id, v, unidades_base, con_unidad);
        return true;
    } catch (...) {
        // An exception ends here as a false answer with this text, and does not reach the caller.
        v.texto = "Undef. error in TBaliza::Retorna_Val_Campo_Global";
        return false;
    }
}

int TBaliza::Reservado_19()
{
    return 0;
}

bool TBaliza::Calcula_Extension(TRectCoord& rect)
{
    // A negative radius counts as 0, so the extension is then that of the point alone.
    rect.Anyadir_Punto(coord, radio > 0 ? radio : 0, true);
    return true;
}

bool TBaliza::Copia_En(int tipo, TElementoGPS* destino)
{
    // Both types are checked before the cast below, which does no check of its own.
    if (tipo != Tipo_Baliza || !destino || destino->Tipo() != Tipo_Baliza) return false;
    static_cast<TBaliza*>(destino)->Copia(*this);
    return true;
}

void TBaliza::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    if (!contenedor) return;
    // The container can have empty places between Primero and Num, so each index is tested before
    // its element is taken.
    for (int i = contenedor->Primero(); i < contenedor->Num(); i++)
        if (contenedor->Existe(i)) hijos.Inserta(&contenedor->Elem(i));
}

int TBaliza::Num_Hijos()
{
    return contenedor ? contenedor->Num() : 0;
}

TDibIGyMask* TBaliza::Retorna_Icono(int& indice, TStringNomFitx& fichero_icono)
{
    // The icon is given by its file name only: the index stays -1 and the result is null. With no
    // image found the name is left as the caller passed it.
    indice = -1;
    if (Carga_Icono()) fichero_icono = icono->nombre;
    return nullptr;
}

void TBaliza::Retorna_Campos(TCampos& campos)
{
    for (int id : {701, 702, 722}) campos.Anyadir_Campo(id);
    // The group's subfields are added at once, before campos takes any further field, so the
    // reference is not held across an insertion.
    TDatosCampo& vista = campos.Anyadir_Campo(Id_Vista());
    for (int id : {718, 719, 720, 721, 724, 723}) vista.Anyadir_Subcampo(id);
    for (int id : {716, 703, 705, 706, 707, 708, 709, 711, 713, 1401, 717}) campos.Anyadir_Campo(id);
    campos.Anyadir_Campo(Id_Base_Datos());
    if (datos_extra) datos_extra->Retorna_Campos(campos);
}

bool TBaliza::Campo_Editable(int id)
{
    // 704 and 713 to 715 are not in these ranges: they can be edited only if the extra data says
    // so.
    if ((id >= 701 && id <= 703) || (id >= 705 && id <= 709) || id == 711 || (id >= 716 && id <= 724) ||
        id == 1401 || id == Id_Base_Datos())
        return true;
    if (datos_extra) return datos_extra->Campo_Editable(id);
    return id == Id_Vista();
}

bool TBaliza::Asigna_Val_Campo(int id, const TValCampo& v, DString& error)
{
    switch (id) {
    case 701:
        nombre = v.texto;
        break;
    case 702:
        descripcion = v.texto;
        break;
    case 722:
        link = v.texto;
        break;
    case 703:
    case 704:
        // The text for no symbol is turned back into an empty name, or it would be looked up as a
        // symbol. Other names lose folder and extension, as in "flag.bmp" to "flag".
        if (v.texto == IdiomaBalizas.Texto(Texto_Sin_Simbolo))
            simbolo = "";
        else
            simbolo = TStringNomFitx(v.texto).Nombre_Sin_Ext();
        // The old image belongs to the former name; it is dropped before the new one is looked
        // for.
        icono = nullptr;
        Carga_Icono();
        break;
    case 705:
    case 713:
        // Nothing is taken from the value for the position and the distance, but the waypoint is
        // still marked as modified.
        break;
    case 706:
        // The inverse of the reading in field 706: a typed 2.5 is stored as 250.
        nivel_zoom = Float_Acotado(std::strtod(v.texto.c_str(), nullptr) * 100);
        break;
    case 707:
        // Converted to metres first, since the limits in Altitud_Leida are in metres. Text that is
        // no number reads as 0, a real altitude and not a missing one.
        altitud = Altitud_Leida(TUnidades::Convierte_de_Usuario(std::strtod(v.texto.c_str(), nullptr), 2));
        break;
    case 708:
        color_texto = uint32_t(v.Entero());
        break;
    case 709:
        if (v.texto == IdiomaGPS.Texto(Texto_Transparente)) {
            texto_transparente = true;
        } else {
            texto_transparente = false;
            color_fondo = uint32_t(v.Entero());
        }
        break;
    case 711:
        // The mode is found by its text in the current language; a text that matches none leaves
        // the mode as it was.
        for (int i = 0; i <= 4; i++)
            if (v.texto == IdiomaBalizas.Texto(Texto_Modo_Etiqueta + i)) modo_etiqueta = i;
        break;
    case 716:
        if (auto* f = static_cast<const TFontIG*>(v.dato)) {
            if (!fuente) fuente = std::make_unique<TFontIG>();
            // The description is copied and the font rebuilt from it, so the caller keeps its own
            // font object. A null value changes nothing.
            fuente->lf = f->lf;
            fuente->Recrea();
        }
        break;
    // The waypoint becomes the owner of the container handed over and deletes its former one; null
    // removes the attachments. The same pointer must be skipped, as reset would delete the object
    // it then keeps.
    case 717:
        // The editor hands over the container it edited.
        if (v.dato != contenedor.get()) contenedor.reset(static_cast<TContenedor*>(v.dato));
        break;
    case 718:
    case 719:
    case 720:
    case 721:
    case 723:
    case 724:
        // The bit is cleared and then set from the value's lowest bit: with 0x27 and field 719
        // (bit 0x02), a value of 0 gives 0x25 and a value of 1 gives 0x27 again.
        presentacion = uint8_t((presentacion & ~Bit_Campo(id)) | ((v.Entero() & 1) ? Bit_Campo(id) : 0));
        break;
    case 1401:
        // Taken from the number, not from the text as zoom and altitude are, so the caller must
        // fill v.valor.
        radio = Float_Acotado(TUnidades::Convierte_de_Usuario(v.valor, Retorna_Tipo_Campo(1401)));
        break;
    default:
        if (id == Id_Base_Datos()) {
            id_base_datos = v.texto;
            break;
        }
        // Returns before the mark below: a change in the extra data does not mark the waypoint
        // here.
        return datos_extra ? datos_extra->Asigna_Val_Campo(id, v, error) : false;
    }
    Marca_Modificado();
    return true;
}

bool TBaliza::Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores)
{
    if (id == 711) {
        for (int i = 0; i <= 4; i++)
            valores.Inserta(new TValCampo(i, IdiomaBalizas.Texto(Texto_Modo_Etiqueta + i), nullptr));
        return true;
    }
    // Tiene_Valores_Campo answers true for the symbol, yet its values are not listed by this
    // method.
    if (id == 703) return false;
    if (datos_extra && datos_extra->Retorna_Valores_Campo(vista, id, valores)) return true;
    return TElementoGPS::Retorna_Valores_Campo(vista, id, valores);
}

bool TBaliza::Tiene_Valores_Campo(int id)
{
    if (id == 703 || id == 711 || Retorna_Tipo_Campo(id) == Campo_Tipo_Escala) return true;
    return datos_extra && datos_extra->Tiene_Valores_Campo(id);
}

int TBaliza::Modos_Arrastre(int)
{
    return 3;
}

bool TBaliza::Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo)
{
    return convirtiendo && arrastrado && arrastrado->Tipo() == Tipo_Foto;
}

void TBaliza::Mueve_a(const TPuntoCoord& posicion, int)
{
    coord = posicion;
    Marca_Modificado();
}

void TBaliza::Pinta_Arrastre(IDC& dc, const TPointIG& punto, int)
{
    auto* c = dynamic_cast<IDCcoord*>(&dc);
    TPointIG p;
    // Nothing is drawn on a device without coordinates or when the position has no pixel, as p
    // would then hold no usable point.
    if (!c || !c->Coord_a_Pixel(coord, p)) return;
    dc.SetPen(TColorIG(0), 1, 0);
    dc.Linea(p, punto);
}

bool TBaliza::Anyade_Elemento(TElementoGPS* elemento, int, DString&)
{
    if (elemento && elemento->Tipo() == Tipo_Foto) {
        // The container must exist before the file is added. Only the photo's file name is passed,
        // so the photo element itself is not taken over.
        Crea_Contenedor();
        contenedor->Anyadir_Fitx(elemento->fichero.c_str(), 0, "");
        Marca_Modificado();
    }
    return false;
}

int TBaliza::Comandas_Extra()
{
    return 11;
}

bool TBaliza::Admite_Predeterminado()
{
    return true;
}

void TBaliza::Guarda_Predeterminado()
{
    TConfigBase& c = Config_Base();
    c.Simbolo.Pon(simbolo.c_str());
    c.Texto_Transp.Pon(texto_transparente);
    c.Color_Fondo.Pon(int32_t(color_fondo));
    c.Color.Pon(int32_t(color_texto));
    // A waypoint without a font of its own leaves the stored font as it is; likewise the default
    // label mode below does not overwrite the stored one.
    if (fuente) c.Balizas_Fuente.Pon(fuente->lf);
    c.PresentationMode.Pon(presentacion);
    if (modo_etiqueta != Etiqueta_Defecto) c.TextPos.Pon(modo_etiqueta);
}

TPuntoCoord* TBaliza::Retorna_Coord(int)
{
    return &coord;
}

bool TBaliza::Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado)
{
    const bool en_mapa = reservado & 1, en_arbol = reservado & 2;
    comandas.Anyadir_Comanda(451, true);
    comandas.Anyadir_Comanda(452);
    if (!en_mapa) comandas.Anyadir_Comanda(457);
    if (!link.Es_Vacia()) comandas.Anyadir_Comanda(583);
    // A single attachment becomes one direct command with its name in the caption; two or more go
    // into a submenu, where each command also carries the full file name.
    if (contenedor && contenedor->Num() == 1) {
        DString titulo(IdiomaGPS.Texto(Texto_Adjuntos));
        titulo << " " << contenedor->Elem(contenedor->Primero()).fichero.Nombre();
        comandas.Anyadir_Comanda(150, false, titulo.c_str());
    } else if (contenedor && contenedor->Num() > 1) {
        auto* sub = new TVectorComandas();
        for (int i = contenedor->Primero(); i < contenedor->Num(); i++) {
            if (!contenedor->Existe(i)) continue;
            const TStringNomFitx& f = contenedor->Elem(i).fichero;
            sub->Anyadir_Comanda(150, false, f.Nombre().c_str(), f.c_str());
        }
        comandas.Anyadir_Submenu(IdiomaGPS.Texto(Texto_Adjuntos), sub);
    }
    comandas.Anyadir_Comanda(10);
    if (en_mapa) comandas.Anyadir_Comanda(455);
    if (en_arbol) comandas.Anyadir_Comanda(123);
    comandas.Anyadir_Comanda(10);
    if (!en_mapa) {
        auto* gps = new TVectorComandas();
        gps->Anyadir_Comanda(454);
        comandas.Anyadir_Submenu(IdiomaGPS.Texto(Texto_Menu_Gps), gps);
        comandas.Anyadir_Comanda(453);
    }
    return true;
}

void TBaliza::Copia(const TBaliza& o)
{
    nombre = o.nombre;
    descripcion = o.descripcion;
    descripcion_gpx = o.descripcion_gpx;
    coord = o.coord;
    altitud = o.altitud;
    fecha = o.fecha;
    // Also clears the image pointer, so the copy finds its image by the new symbol name.
    Copia_Estilo(o);
    distancia = o.distancia;
    velocidad = o.velocidad;
    Copia_Adjuntos(o);
    Copia_Fuente(o);
}

void TBaliza::Copia_Presentacion(const TBaliza& o)
{
    Copia_Estilo(o);
    if (descripcion.Es_Vacia()) descripcion = o.descripcion;
    // A template without attachments leaves those of this waypoint in place, whereas Copia would
    // remove them. The font is not taken in either case.
    if (o.contenedor) Copia_Adjuntos(o);
}

void TBaliza::Copia_Estilo(const TBaliza& o)
{
    icono_garmin = o.icono_garmin;
    simbolo = o.simbolo;
    // Only the pointer is cleared, nothing is freed, as the image belongs to the symbol cache.
    icono = nullptr;
    modo_etiqueta = o.modo_etiqueta;
    nivel_zoom = o.nivel_zoom;
    color_fondo = o.color_fondo;
    color_texto = o.color_texto;
    texto_transparente = o.texto_transparente;
    presentacion = o.presentacion;
    radio = o.radio;
}

void TBaliza::Copia_Adjuntos(const TBaliza& o)
{
    if (!o.contenedor) {
        contenedor.reset();
        return;
    }
    // The container is made with this waypoint as its parent and then filled, so each waypoint
    // owns its own and deleting one leaves the other whole.
    Crea_Contenedor();
    contenedor->Copia(*o.contenedor);
}

void TBaliza::Copia_Fuente(const TBaliza& o)
{
    if (!o.fuente) {
        fuente.reset();
        return;
    }
    if (!fuente) fuente = std::make_unique<TFontIG>();
    // Released before the description changes, as it was made from the old one. Unlike in
    // Asigna_Val_Campo, Recrea is not called here.
    fuente->Libera();
    fuente->lf = o.fuente->lf;
}

DString TBaliza::Texto_Altitud() const
{
    const double a = TUnidades::Convierte_a_Usuario(altitud, 2);
    DString texto;
    // Adding 0.1 before cutting the fraction lifts values just under a whole number: 123.95 gives
    // 124, while 123.5 gives 123. The limit applies after conversion to the user's unit, and
    // negative altitudes take the other branch.
    if (a > 10)
        texto << long(a + 0.1);
    else
        texto << a;
    return texto;
}

void TBaliza::Borra_Polilinea_Tramo()
{
    polilinea_tramo.reset();
}

bool TBaliza::Posicion_Finita() const
{
    return std::isfinite(coord.longitud) && std::isfinite(coord.latitud);
}

bool TBaliza::Posicion_En_Globo() const
{
    // Longitude goes first: with the two swapped, longitude 120 and latitude 10 would be refused,
    // as 120 is no latitude.
    return Grados_En_Globo(coord.longitud, coord.latitud);
}

bool TBaliza::Presentacion_Modificada() const
{
    // For example 0xE7 & 0x3F is 0x27, which counts as not modified.
    return (presentacion & 0x3F) != Presentacion_Interna;
}
