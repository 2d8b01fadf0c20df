/*
 * Turns the address of a WMS server into local map files that the viewer can open. Preparing a map
 * cleans the address, downloads the capabilities document into a private temporary folder, and
 * reads the version, formats and layers from it. It then writes one small file per usable layer
 * and an index that lists them. Each step relies on state left in the client by the one before, so
 * the order matters. The client deletes its files when destroyed, so it has to outlive the map's
 * use of them.
 */
#include "maps/raster/Wms.h"

#include "app/view/Visor_zarvogps_comun.h"
#include "base/Config_base.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Interfaz_usuario.h"
#include "base/Internet_ulx.h"
#include "base/Registra.h"
#include "base/Xml_ulx.h"
#include "data/Lineas_fichero.h"
#include "platform/net/Transferencia_red.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Texts of the language section "Mapas".
enum : int {
    Texto_Descarga = 222,
    Texto_Sin_URL = 223,
    Texto_XML = 224,
    Texto_Sin_Version = 225,
    Texto_Sin_Formato = 226,
    Texto_Sin_Capa = 227,
    Texto_Formato_No_Usable = 229,
    Texto_Version_No_Usable = 230,
    Texto_No_Abierto = 231,
    Texto_Carpeta = 232,
};

// Limits only the characters taken from the layer's name; the index and extension are added on
// top.
constexpr int Max_Nombre_Fichero = 64;

// A server's text as it may go into a layer file or a calibration line: a line end
// or a quote there could add keys or attributes of its own.
DString Limpia(const DString& texto)
{
    DString r(texto);
    r.Borra_Caracteres_De("\r\n\"");
    return r;
}

// A text as a URL query value: ":" and "/" stay as they are, as in "EPSG:4326" and
// "image/png".
DString Valor_URL(const DString& texto)
{
    return DString(platform::Codifica_Porcentaje(texto.Std(), ":/").c_str());
}

// What joins parameters to an address: "?" when it has no query yet, nothing when it
// ends one, "&" otherwise.
const char* Separador(const DString& url)
{
    // An address ending in "?map=a" gets "&", while "?map=a&" or a bare final "?" gets nothing.
    if (url.Busca_Caracter('?') < 0) return "?";
    const char fin = url.Ultimo_Caracter();
    return fin == '?' || fin == '&' ? "" : "&";
}

// Returns the first direct child of that name, or null. Attributes are kept as children too, so
// they are skipped here.
TItemXML* Hijo_Llamado(TItemXML& item, const char* nombre)
{
    for (int i = item.Primero(); i < item.Num_Hijos(); i++)
        if (item.Existe_Hijo(i) && !item.Hijo(i)->Es_Atributo() && item.Hijo(i)->Nombre == nombre)
            return item.Hijo(i);
    return nullptr;
}

// Versions 1.0 to 1.1.1. From 1.3.0 on, boxes are "CRS" boxes whose EPSG:4326 axes
// run latitude first, which the layer files cannot tell.
bool Version_Legible(const DString& version)
{
    int mayor = 0, menor = 0;
    // "1.1.1" reads as 1 and 1 and passes, the rest being ignored; "1.3.0" reads as 1 and 3 and is
    // refused. A lone "1" fills only one number and is refused too.
    return std::sscanf(version.c_str(), "%d.%d", &mayor, &menor) == 2 && mayor == 1 && menor >= 0 && menor < 3;
}

// The layer's index and name, reduced to letters, digits, "-" and "_".
DString Nombre_Fichero_Capa(int indice, const DString& nombre)
{
    // The index keeps names apart once their characters are replaced: "a b" and "a?b" both reduce
    // to "a_b", but become "0_a_b.cwms" and "1_a_b.cwms".
    std::string r = std::to_string(indice) + "_";
    for (int i = 0; i < nombre.Longitud() && i < Max_Nombre_Fichero; i++) {
        const char c = nombre[i];
        const bool vale = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_';
        r += vale ? c : '_';
    }
    r += ".cwms";
    return DString(r.c_str());
}

// The value escaped for a double-quoted XML attribute.
DString Atributo_XML(const DString& valor)
{
    TItemXML item("a");
    item.Valor = valor;
    return item.Valor_XML();
}

bool Graba_Texto(const char* fichero, const DString& texto, DString& error)
{
    return Graba_Fichero_Seguro(TStringNomFitx(fichero), error,
                                [&](TFicheroULX& f) { return f.Escribe(texto.c_str(), texto.Longitud()); });
}

void Linea(DString& texto, const DString& linea)
{
    // Ends lines with CR LF in both the layer files and the index.
    texto << linea << "\r\n";
}

} // namespace

// --- The client ---

TWms::TWms() : Vector<TLayer>(1, 1) {}

TWms::~TWms()
{
    // Files go first because rmdir removes only an empty folder. Paths registered but never
    // written, or already deleted, just make unlink fail, which is ignored.
    for (int i = archivos_.Num() - 1; i >= 0; i--)
        if (archivos_.Existe(i)) ::unlink(archivos_[i].Ruta_Sistema().c_str());
    if (!carpeta_.Es_Vacia()) ::rmdir(carpeta_.Ruta_Sistema().c_str());
}

bool TWms::Abre_Carpeta(DString& error)
{
    // Makes the call repeatable: Prepara_Mapa and Graba_IMP both ask for the folder and share the
    // same one.
    if (!carpeta_.Es_Vacia()) return true;
    TStringNomFitx plantilla;
    plantilla.Pon_Dir_Nombre(Config_Base().Temporal.Valor(), "wms-XXXXXX");
    // mkdtemp overwrites the six X characters in place, so it needs this writable copy of the
    // path.
    std::string ruta = plantilla.Ruta_Sistema().Std();
    // mkdtemp makes the folder with mode 0700: no other user reads or adds files.
    if (!::mkdtemp(ruta.data())) {
        error.Formatea(IdiomaMapas.Texto(Texto_Carpeta), ruta.c_str());
        error << " " << std::strerror(errno);
        return false;
    }
    char absoluta[PATH_MAX];
    // The index stores full layer paths, so an absolute folder keeps them valid if the working
    // directory changes. If it cannot be resolved, the path from mkdtemp is used.
    carpeta_ = ::realpath(ruta.c_str(), absoluta) ? absoluta : ruta.c_str();
    return true;
}

// Gives the path of a file in the folder and registers it for deletion by the destructor, before
// anything is written there. Abre_Carpeta must have succeeded first.
TStringNomFitx TWms::Archivo(const char* nombre)
{
    TStringNomFitx ruta;
    ruta.Pon_Dir_Nombre(carpeta_, nombre);
    // A name asked for again, as when a map is prepared twice, is not registered twice.
    for (int i = 0; i < archivos_.Num(); i++)
        if (archivos_.Existe(i) && archivos_[i] == ruta) return ruta;
    archivos_.Anyadir(ruta);
    return ruta;
}

// Shows failures to the user itself, so callers need only the result. A null viewer counts as a
// map that could not be opened.
bool TWms::Crea_Mapa(const char* url, TVisor_ZarvoGPS_Comun* visor)
{
    visor_ = visor;
    TStringNomFitx imp;
    DString error;
    if (!Prepara_Mapa(url, imp, error)) {
        Mensaje_Usuario(error.c_str(), IdiomaGPS.Texto(1), TIconoMensaje::Error);
        return false;
    }
    if (!visor_ || !visor_->Abre_Archivo(imp, true, nullptr, nullptr, nullptr)) {
        error.Formatea(IdiomaMapas.Texto(Texto_No_Abierto), url_.c_str());
        Mensaje_Usuario(error.c_str(), IdiomaGPS.Texto(1), TIconoMensaje::Error);
        return false;
    }
    return true;
}

bool TWms::Prepara_Mapa(const char* url, TStringNomFitx& imp, DString& error)
{
    Pon_URL(url);
    // Clears what an earlier address left, so a failure part way cannot leave its version or
    // formats behind.
    version_.Vacia();
    formatos_.Vacia();
    if (url_.Es_Vacia()) {
        error = IdiomaMapas.Texto(Texto_Sin_URL);
        return false;
    }
    if (!Abre_Carpeta(error)) return false;
    const TStringNomFitx descarga = Archivo("Capabilities.xml");
    DString motivo;
    if (!Descarga_Capacidades(descarga.c_str(), motivo)) {
        error = IdiomaMapas.Texto(Texto_Descarga);
        if (!motivo.Es_Vacia()) error << "\n" << motivo;
        return false;
    }
    // The result is held until the download is deleted, so the file goes whether or not it could
    // be read.
    const bool leido = Lee_Capacidades(descarga.c_str(), error);
    ::unlink(descarga.Ruta_Sistema().c_str());
    if (!leido) return false;
    imp = Archivo("Wms.imp");
    return Graba_IMP(imp.c_str(), error);
}

void TWms::Pon_URL(const char* url)
{
    // Null becomes an empty address, which Prepara_Mapa refuses. Cleaning matters because the
    // address is later written into a line of each layer file.
    url_ = Limpia(DString(url ? url : ""));
    url_.Quita_Espacios();
}

DString TWms::Peticion_Capacidades() const
{
    DString r(url_);
    // Asks for 1.1.1, but a server may answer with another version, so Lee_Capacidades checks the
    // one it gets.
    r << Separador(url_) << "request=GetCapabilities&SERVICE=WMS&VERSION=1.1.1";
    return r;
}

bool TWms::Descarga_Capacidades(const char* fichero, DString& error)
{
    if (url_.Es_Vacia()) {
        error = IdiomaMapas.Texto(Texto_Sin_URL);
        return false;
    }
    const DString peticion = Peticion_Capacidades();
    RegistroGPS().Escribe((DString("WMS request: ") + peticion).c_str(), true);
    TInternetULX internet;
    return internet.Descarga_Fichero(peticion.c_str(), fichero, error);
}

// Parses the document and checks it in turn for version, image format and layers, stopping at the
// first failure with a message of its own.
bool TWms::Lee_Capacidades(const char* fichero, DString& error)
{
    // A fresh tree for each read; Lee_Version, Lee_Formatos and Lee_Capas all search it, so it
    // must be filled before they run.
    capacidades_ = std::make_unique<TItemXML>("WMS");
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    DString motivo;
    if (!Lee_Fichero_XML(estado, fichero, *capacidades_, motivo)) {
        error = IdiomaMapas.Texto(Texto_XML);
        error << "\n" << motivo;
        return false;
    }
    if (!Lee_Version()) {
        error = IdiomaMapas.Texto(Texto_Sin_Version);
        return false;
    }
    if (!Version_Legible(version_)) {
        error.Formatea(IdiomaMapas.Texto(Texto_Version_No_Usable), version_.c_str());
        return false;
    }
    if (!Lee_Formatos()) {
        error = IdiomaMapas.Texto(Texto_Sin_Formato);
        return false;
    }
    // The choice itself is dropped here; the check just stops early, before any layer file is
    // written, and Graba_Capa chooses again.
    DString mime, nombre;
    if (!Formato_Elegido(mime, nombre)) {
        error = IdiomaMapas.Texto(Texto_Formato_No_Usable);
        return false;
    }
    if (!Lee_Capas()) {
        error = IdiomaMapas.Texto(Texto_Sin_Capa);
        return false;
    }
    return true;
}

bool TWms::Lee_Version()
{
    TItemXML* item = capacidades_ ? capacidades_->Busca_Item("version") : nullptr;
    if (!item) return false;
    // Cleaned because the text goes on into the error message and the request address.
    version_ = Limpia(item->Valor);
    return !version_.Es_Vacia();
}

bool TWms::Lee_Formatos()
{
    formatos_.Vacia();
    TItemXML* capability = capacidades_ ? capacidades_->Busca_Item("Capability") : nullptr;
    if (!capability || !capability->Busca_Item("Request")) return false;
    TItemXML* getmap = capability->Busca_Item("GetMap");
    if (!getmap) return false;
    // Collects the formats offered for map images, in the server's order, and not those of other
    // requests.
    for (int i = getmap->Primero(); i < getmap->Num_Hijos(); i++)
        if (getmap->Existe_Hijo(i) && getmap->Hijo(i)->Nombre == "Format")
            formatos_.Anyadir(Limpia(getmap->Hijo(i)->Valor));
    return formatos_.Num() > 0;
}

bool TWms::Formato_Elegido(DString& mime, DString& nombre) const
{
    static constexpr const char* Elegibles[][2] = {{"image/jpeg", "JPG"}, {"image/png", "PNG"}};
    // The outer loop runs over our own preference, so a server listing PNG before JPEG still gets
    // JPEG. The match is exact: a type with added parameters is not taken. On failure both outputs
    // are left untouched.
    for (const auto& e : Elegibles)
        for (int i = 0; i < formatos_.Num(); i++)
            if (formatos_.Existe(i) && formatos_[i] == e[0]) {
                mime = e[0];
                nombre = e[1];
                return true;
            }
    return false;
}

// A layer with a name of its own and a geographic box: its own "LatLonBoundingBox",
// or else its last "BoundingBox" in EPSG:4326. Both are looked for among its own
// children only, so that a nested layer lends it neither.
void TWms::Lee_Capa(TItemXML& capa)
{
    TItemXML* nombre = Hijo_Llamado(capa, "Name");
    // A layer without a name only groups others in WMS and cannot be requested.
    if (!nombre || Limpia(nombre->Valor).Es_Vacia()) return;
    TItemXML* caja = Hijo_Llamado(capa, "LatLonBoundingBox");
    // Runs backwards to find the last matching box first, and does not run at all when the
    // geographic box was found.
    for (int i = capa.Num_Hijos() - 1; !caja && i >= capa.Primero(); i--) {
        if (!capa.Existe_Hijo(i)) continue;
        TItemXML& h = *capa.Hijo(i);
        if (h.Nombre == "BoundingBox" && h.Valor_Hijo("SRS") == "EPSG:4326") caja = &h;
    }
    if (!caja) return;
    TLayer l;
    l.Nombre = Limpia(nombre->Valor);
    l.Min_X = Limpia(caja->Valor_Hijo("minx"));
    l.Min_Y = Limpia(caja->Valor_Hijo("miny"));
    l.Max_X = Limpia(caja->Valor_Hijo("maxx"));
    l.Max_Y = Limpia(caja->Valor_Hijo("maxy"));
    l.SRS = "EPSG:4326";
    // The numbers serve only for this check; the layer keeps the server's text, which is what the
    // layer file receives.
    double o = 0, s = 0, e = 0, n = 0;
    // A box that is not four numbers in order could not be requested.
    if (!Numero_Wms(l.Min_X.c_str(), o) || !Numero_Wms(l.Min_Y.c_str(), s) || !Numero_Wms(l.Max_X.c_str(), e) ||
        !Numero_Wms(l.Max_Y.c_str(), n) || !Caja_Wms_Valida(o, s, e, n))
        return;
    Anyadir(l);
}

bool TWms::Lee_Capas()
{
    // Empties this client's own layer list, which Lee_Capa then fills.
    Vacia();
    TItemXML* capability = capacidades_ ? capacidades_->Busca_Item("Capability") : nullptr;
    TItemXML* superior = capability ? capability->Busca_Item("Layer") : nullptr;
    if (!superior) return false;
    // The top layer is tried first, then its direct child layers; deeper levels are not visited.
    Lee_Capa(*superior);
    for (int i = superior->Primero(); i < superior->Num_Hijos(); i++)
        if (superior->Existe_Hijo(i) && superior->Hijo(i)->Nombre == "Layer") Lee_Capa(*superior->Hijo(i));
    return Num() > 0;
}

// Writes the layer held in capa_actual_, so the caller must set that first.
bool TWms::Graba_Capa(const char* fichero, DString& error)
{
    DString mime, formato;
    if (!Formato_Elegido(mime, formato)) {
        error = IdiomaMapas.Texto(Texto_Formato_No_Usable);
        return false;
    }
    const TLayer& c = capa_actual_;
    DString estilo;
    // With no such style the text stays empty, and the STYLES parameter is still written, which in
    // WMS asks for the default style.
    if (c.Estilos.Existe(c.Indice_Estilo)) estilo = c.Estilos[c.Indice_Estilo];
    DString texto, l;
    Linea(texto, "VERSION=1.0");
    l = "WEB=";
    l << url_ << Separador(url_) << "Request=GetMap&VERSION=" << Valor_URL(version_)
      << "&SRS=" << Valor_URL(c.SRS) << "&SERVICE=WMS";
    Linea(texto, l);
    // The value opens with "&" because it continues the query begun in the WEB line.
    l = "PARAMS=&LAYERS=";
    l << Valor_URL(c.Nombre) << "&FORMAT=" << Valor_URL(mime)
      << "&STYLES=" << Valor_URL(estilo);
    Linea(texto, l);
    // Corner 1 is the south-west and corner 2 the north-east. A box from longitude -10 to 5 and
    // latitude 35 to 44 gives LAT1=35, LON1=-10, LAT2=44, LON2=5.
    Linea(texto, DString("LAT1=") + c.Min_Y);
    Linea(texto, DString("LON1=") + c.Min_X);
    Linea(texto, DString("LAT2=") + c.Max_Y);
    Linea(texto, DString("LON2=") + c.Max_X);
    for (const char* fija : {"DXM=0", "DYM=0", "CACHEDX=520", "CACHEDY=520"}) Linea(texto, fija);
    // The short name goes here, while the request parameters above carry the MIME type.
    Linea(texto, DString("FORMAT=") + formato);
    Linea(texto, "DATUM=WGS 84");
    Linea(texto, "SCALE=1");
    return Graba_Texto(fichero, texto, error);
}

// Writes the layer files first and the index last, so a failing layer leaves no new index pointing
// at incomplete files. Layer files already written stay until the client is destroyed.
bool TWms::Graba_IMP(const char* fichero, DString& error)
{
    if (!Abre_Carpeta(error)) return false;
    DString texto;
    for (const char* l : {"ZarvoGPS MAP File", "<Header>", "Version=1", "Projection=1,Lat/Long,", "Coordinates=1",
                          "Datum=WGS 84", "</Header>", "<RizirOraLayers>"})
        Linea(texto, l);
    for (int i = Primero(); i < Num(); i++) {
        if (!Existe(i)) continue;
        // Hands the layer to Graba_Capa, which reads it from this member.
        capa_actual_ = (*this)[i];
        const TStringNomFitx capa = Archivo(Nombre_Fichero_Capa(i, capa_actual_.Nombre).c_str());
        if (!Graba_Capa(capa.c_str(), error)) return false;
        // The path is escaped because the temporary folder's name may hold characters special to
        // XML.
        Linea(texto, DString("<HLayer File=\"") + Atributo_XML(capa) + "\"/>");
    }
    Linea(texto, "</RizirOraLayers>");
    return Graba_Texto(fichero, texto, error);
}

bool Conecta_WMS(const char* url, TVisor_ZarvoGPS_Comun& visor)
{
    // Keeps successful clients until the program ends, since destroying one deletes the files its
    // map was opened from. A failed client is destroyed on return, taking its folder with it.
    static std::vector<std::unique_ptr<TWms>> clientes;
    auto wms = std::make_unique<TWms>();
    if (!wms->Crea_Mapa(url, &visor)) return false;
    clientes.push_back(std::move(wms));
    return true;
}
