// The IMP calibration file: the program's own calibration of a chart, a text of
// keyed lines in sections, also held inside other files. Its reader, its writer
// and the chart's IMP file and text. The older line-based form is read in
// Mapa_imp_antiguo.cpp.

#include "maps/raster/Mapa.h"

#include "app/settings/Version_zarvogps.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "base/Xml_ulx.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_utm.h"
#include "maps/raster/Mapa_imp_comun.h"
#include "maps/raster/Submapas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// How deep "File=" lines may lead from one calibration text to the next.
constexpr size_t Max_Niveles_IMP = 8;

// The value split at ',', empty fields kept.
std::vector<DString> Campos_IMP(const char* valor)
{
    std::vector<DString> campos;
    std::string_view resto(valor ? valor : "");
    for (;;) {
        const size_t coma = resto.find(',');
        campos.emplace_back(resto.substr(0, coma));
        if (coma == std::string_view::npos) return campos;
        resto.remove_prefix(coma + 1);
    }
}

// The calibration texts being read by this thread, outermost first, as normal
// absolute paths: a "File=" line that leads back to one of them would never end.
thread_local std::vector<std::string> Cadena_IMP;

std::string Ruta_Normal(const TStringNomFitx& nombre)
{
    const std::filesystem::path p(nombre.Ruta_Sistema().Std());
    std::error_code ec;
    const std::filesystem::path absoluta = std::filesystem::absolute(p, ec);
    return (ec ? p : absoluta).lexically_normal().string();
}

// Keeps a text in the chain while it is read.
class TEnCadenaIMP {
public:
    explicit TEnCadenaIMP(const TStringNomFitx& nombre) { Cadena_IMP.push_back(Ruta_Normal(nombre)); }
    ~TEnCadenaIMP() { Cadena_IMP.pop_back(); }
    TEnCadenaIMP(const TEnCadenaIMP&) = delete;
    TEnCadenaIMP& operator=(const TEnCadenaIMP&) = delete;
};

enum Seccion_IMP {
    Sin_Seccion = 0,
    Cabecera = 1,
    Mapa = 2,
    Calibracion = 3,
    Poligono_Pixels = 4,
    Poligono_Coords = 6
};

// One read of a keyed calibration text into a chart.
class TLectorIMP {
public:
    TLectorIMP(TMapa& m, const TStringNomFitx& referencia, TFicheroULX& f, DString& error, bool en_disco)
        : m_(m), referencia_(referencia), f_(f), error_(error), en_disco_(en_disco)
    {
    }

    bool Lee(bool& usable);

private:
    // What a line leaves the read to do: go on, end it well (a redirect, or a
    // calibration that cannot be used, which the usable flag tells) or fail it.
    enum class Paso { Sigue, Termina, Falla };

    Paso Linea(const DString& linea);
    Paso Etiqueta(const DString& linea);
    Paso Clave(const DString& clave, const DString& valor);
    Paso Clave_Cabecera(const DString& clave, const DString& valor);
    void Clave_Mapa(const DString& clave, const DString& valor);
    void Lee_Tipo(const DString& valor) { m_.tipo_mapa = tipo_ = int32_t(valor.A_Entero()); }
    Paso Redirige(const DString& valor);
    // Fails when reading the file would lead back into a text being read, or too deep.
    Paso Comprueba_Cadena(const TStringNomFitx& destino);
    Paso Capas();
    // The layers of the vector map the text names.
    Paso Capas_Vectoriales();
    Paso Menu_Contexto();
    // A chart of a vector map alone: the map read now.
    bool Parte_Vectorial();
    // The layer file beside the text of a sheet chart ("Type=6"): the text's name
    // with the extension "vlay", else "default.vlay"; none leaves the map's own.
    bool Capas_Al_Lado();
    Paso Inutilizable()
    {
        usable_ = false;
        return Paso::Termina;
    }
    Paso Falla(const DString& texto)
    {
        error_ = texto;
        return Paso::Falla;
    }
    bool Termina();
    int Datum_Vertices() const { return datum_ >= 0 ? datum_ : Lista_Datums().Indice_Actual(); }

    TMapa& m_;
    const TStringNomFitx& referencia_;
    TFicheroULX& f_;
    DString& error_;
    const bool en_disco_;
    bool usable_ = true;
    int seccion_ = Sin_Seccion;
    int num_puntos_ = 0;
    int codigo_coordenadas_ = 0;
    int datum_ = -1;
    bool vertices_coords_ = false;
    bool capas_vectoriales_ = false;
    int tipo_ = 0;
    // Where the line being handled starts in the file.
    int64_t inicio_linea_ = 0;
};

bool TLectorIMP::Lee(bool& usable)
{
    TEnCadenaIMP en_cadena(referencia_);
    m_.poligono_pixels.Vacia();
    DString linea;
    for (;;) {
        inicio_linea_ = f_.Retorna_Posicion();
        Lee_Linea_IMP(f_, linea);
        if (linea.Es_Vacia()) break;
        const Paso paso = Linea(linea);
        if (paso == Paso::Falla) {
            usable = false;
            return false;
        }
        if (paso == Paso::Termina) {
            usable = usable_;
            return true;
        }
    }
    usable = true;
    return Termina() && Parte_Vectorial();
}

TLectorIMP::Paso TLectorIMP::Linea(const DString& linea)
{
    if (linea.Caracter(0) == '<') return Etiqueta(linea);
    DString clave, valor;
    if (!linea.Separa_Clave_Valor(clave, valor)) return Paso::Sigue;
    clave.Quita_Espacios_Tabs();
    return Clave(clave, valor);
}

TLectorIMP::Paso TLectorIMP::Etiqueta(const DString& linea)
{
    static constexpr struct {
        const char* etiqueta;
        int seccion;
    } Secciones[] = {{"<Header>", Cabecera},
                     {"<Map>", Mapa},
                     {"<Calibration>", Calibracion},
                     {"<MainPolygonBitmap>", Poligono_Pixels},
                     {"<MainPolygonCoords>", Poligono_Coords}};
    for (const auto& s : Secciones)
        if (linea == s.etiqueta) {
            seccion_ = s.seccion;
            return Paso::Sigue;
        }
    if (linea == "<Layers>") return Capas_Vectoriales();
    if (linea == "<RizirOraLayers>") return Capas();
    if (linea == "<ContextMenu>") return Menu_Contexto();
    seccion_ = Sin_Seccion;
    return Paso::Sigue;
}

TLectorIMP::Paso TLectorIMP::Clave(const DString& clave, const DString& valor)
{
    switch (seccion_) {
    case Sin_Seccion:
        return clave == "File" ? Redirige(valor) : Paso::Sigue;
    case Cabecera:
        return Clave_Cabecera(clave, valor);
    case Mapa:
        Clave_Mapa(clave, valor);
        return Paso::Sigue;
    case Calibracion:
        if (clave == "Offset") {
            const std::vector<DString> c = Campos_IMP(valor);
            if (c.size() >= 2) m_.desplazamiento = vector2D(c[0].A_Double(), c[1].A_Double());
        } else if (clave.Caracter(0) == 'P' &&
                   !Punto_IMP(m_.puntos, num_puntos_++).Lee_IMP(valor, codigo_coordenadas_)) {
            return Falla("Error reading calibration point IMP2");
        }
        return Paso::Sigue;
    case Poligono_Pixels:
    case Poligono_Coords: {
        const std::vector<DString> c = Campos_IMP(valor);
        if (clave.Caracter(0) != 'M' || c.size() < 2) return Paso::Sigue;
        if (seccion_ == Poligono_Pixels) {
            m_.poligono_pixels.Inserta(new vector2D(c[0].A_Double(), c[1].A_Double()));
            return Paso::Sigue;
        }
        TPuntoCoord v;
        v.Set_Grados(TPuntoGrados(c[0].A_Double(), c[1].A_Double()));
        v.Cambia_Datum(Datum_Vertices(), Lista_Datums().Indice_Actual());
        m_.poligono.puntos.Nuevo() = v;
        vertices_coords_ = true;
        return Paso::Sigue;
    }
    }
    return Paso::Sigue;
}

TLectorIMP::Paso TLectorIMP::Clave_Cabecera(const DString& clave, const DString& valor)
{
    if (clave == "Projection") {
        if (m_.proyeccion.Lee_IMP(valor, error_)) return Paso::Sigue;
        // Some files carry the name the ECW library gives the projection after its code.
        const int coma = valor.Busca_Caracter(',');
        DString error_ecw;
        if (coma > 0 && m_.proyeccion.Lee_ECW(valor.c_str() + coma + 1, error_ecw)) {
            error_ = "";
            return Paso::Sigue;
        }
        return Inutilizable();
    }
    if (clave == "Datum") {
        DString nombre(valor);
        nombre.Quita_Espacios_Tabs();
        datum_ = Lista_Datums().Busca_Datum(nombre);
        if (datum_ >= 0) return Paso::Sigue;
        error_ = DString(IdiomaGPS.Texto(56)) + nombre;
        return Inutilizable();
    }
    if (clave == "ProjectionToView") {
        if (!m_.proyeccion_vista) m_.proyeccion_vista = std::make_unique<TProyeccion>();
        if (m_.proyeccion_vista->Lee_IMP(valor, error_)) return Paso::Sigue;
        m_.proyeccion_vista.reset();
        return Paso::Falla;
    }
    if (clave == "Coordinates")
        codigo_coordenadas_ = int(valor.A_Entero());
    else if (clave == "MaxZoomLevel")
        m_.zoom_maximo = float(valor.A_Double());
    else if (clave == "MinZoomLevel")
        m_.zoom_minimo = float(valor.A_Double());
    else if (clave == "ReqVersion") {
        if (std::floor((valor.A_Double() + 0.0001) * 100) > Version_Numero())
            return Falla(DString("m2 ") + IdiomaGPS.Texto(49));
    } else if (clave == "Type")
        Lee_Tipo(valor);
    else if (clave == "Name")
        m_.nombre_mostrado = valor;
    return Paso::Sigue;
}

void TLectorIMP::Clave_Mapa(const DString& clave, const DString& valor)
{
    // The metres per pixel of "ScaleMpix" belong to the vector part, which charts
    // do not have yet. "Type" is read here as well, where the writer puts it.
    if (clave == "Type")
        Lee_Tipo(valor);
    else if (clave == "Bitmap")
        m_.nombre_imagen = Nombre_Guardado_IMP(valor);
    else if (clave == "BitmapWidth")
        m_.ancho = int32_t(valor.A_Entero());
    else if (clave == "BitmapHeight")
        m_.alto = int32_t(valor.A_Entero());
    else if (clave == "BitsPerPixel")
        m_.bits_pixel = int32_t(valor.A_Entero());
    else if (clave == "MemoryUse")
        m_.memoria_forzada = int32_t(valor.A_Entero());
    else if (clave == "Remote")
        m_.remoto = valor.A_Entero() != 0;
    else if (clave == "VectorMap")
        m_.nombre_vectorial = Nombre_Guardado_IMP(valor);
    else if (clave == "TransparentColor")
        m_.color_transparente = int32_t(uint32_t(valor.A_Entero()));
    else if (clave == "TolTransparentColor")
        m_.tolerancia_transparente = uint8_t(valor.A_Entero());
    else if (clave == "ReloadTime")
        m_.periodo_recarga = double(valor.A_Entero());
}

TLectorIMP::Paso TLectorIMP::Redirige(const DString& valor)
{
    const TStringNomFitx destino = Nombre_Fichero_IMP(valor, referencia_);
    if (Comprueba_Cadena(destino) == Paso::Falla) return Paso::Falla;
    // The chart becomes what that file opens to; what this text said before or
    // says after the line does not apply to it.
    DString error;
    if (!m_.Abre(destino, error, nullptr)) return Falla(DString("Error reading submap: ") + error);
    return Paso::Termina;
}

TLectorIMP::Paso TLectorIMP::Comprueba_Cadena(const TStringNomFitx& destino)
{
    if (std::find(Cadena_IMP.begin(), Cadena_IMP.end(), Ruta_Normal(destino)) != Cadena_IMP.end())
        return Falla(DString("Calibration files refer to each other: ") + destino);
    if (Cadena_IMP.size() >= Max_Niveles_IMP) {
        DString texto;
        texto.Formatea("Calibration files lead to each other more than %d deep: %s", int(Max_Niveles_IMP),
                       destino.c_str());
        return Falla(texto);
    }
    return Paso::Sigue;
}

TLectorIMP::Paso TLectorIMP::Capas()
{
    // The tag line opens the element that the XML reader takes whole.
    f_.Seek(inicio_linea_);
    TItemXML raiz;
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    if (!Lee_XML(estado, f_, raiz, error_, nullptr)) return Paso::Falla;
    for (int i = raiz.Primero(); i < raiz.Num_Hijos(); i++) {
        const TItemXML& capa = *raiz.Hijo(i);
        if (capa.Es_Atributo() || !(capa.Nombre == "HLayer")) continue;
        // The zoom levels that follow a chart's file are that chart's.
        TMapa* ultimo = nullptr;
        for (int j = capa.Primero(); j < capa.Num_Hijos(); j++) {
            const TItemXML& campo = *capa.Hijo(j);
            if (campo.Nombre == "File") {
                const TStringNomFitx nombre = Nombre_Fichero_IMP(campo.Valor, referencia_);
                if (Comprueba_Cadena(nombre) == Paso::Falla) return Paso::Falla;
                TElementoGPS* abierta = m_.Abre_Capa(nombre, referencia_, error_);
                if (!abierta) return Paso::Falla;
                if (auto* mapa = dynamic_cast<TMapa*>(abierta)) ultimo = mapa;
            } else if (ultimo && campo.Nombre == "MaxZoomLevel") {
                ultimo->zoom_maximo = float(campo.Valor.A_Double());
            } else if (ultimo && campo.Nombre == "MinZoomLevel") {
                ultimo->zoom_minimo = float(campo.Valor.A_Double());
            }
        }
    }
    return Paso::Sigue;
}

TLectorIMP::Paso TLectorIMP::Capas_Vectoriales()
{
    // The block belongs to the vector map named before it, made here when the chart has none.
    if (!m_.Crea_Parte_Calibrada(referencia_, error_)) return Paso::Falla;
    f_.Seek(inicio_linea_);
    if (!m_.vectorial->Lee_Capas_Calibracion(f_, error_)) return Paso::Falla;
    capas_vectoriales_ = true;
    return Paso::Sigue;
}

bool TLectorIMP::Parte_Vectorial()
{
    if (!en_disco_ || m_.nombre_vectorial.Es_Vacia() || !m_.nombre_imagen.Es_Vacia() || m_.Es_Multicapa())
        return true;
    // A map the program cannot read as a part opens as before, without its data.
    DString sin_parte;
    if (!m_.Crea_Parte_Calibrada(referencia_, sin_parte)) return true;
    if (!capas_vectoriales_ && tipo_ == 6 && !Capas_Al_Lado()) return false;
    return m_.Abre_Parte_Calibrada(error_);
}

bool TLectorIMP::Capas_Al_Lado()
{
    TStringNomFitx capas(referencia_);
    capas.Cambia_Extension("vlay");
    if (!capas.Existe()) capas.Pon_Dir_Nombre(referencia_.Directorio(), "default.vlay");
    if (!capas.Existe()) return true;
    TFicheroULX f;
    if (!f.Abre(capas, FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        error_ = IdiomaGPS.Error_Abrir(capas);
        return false;
    }
    return m_.vectorial->Lee_Capas_Calibracion(f, error_);
}

TLectorIMP::Paso TLectorIMP::Menu_Contexto()
{
    TItemXML raiz;
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    if (!Lee_XML(estado, f_, raiz, error_, nullptr)) return Paso::Falla;
    // Commands come only from a calibration file the user keeps: a text held in
    // another file is passed over.
    if (!en_disco_) return Paso::Sigue;
    auto menu = std::make_unique<TVectorComandas>();
    if (!menu->Lee_XML(raiz, error_)) return Paso::Falla;
    m_.comandas_contexto = std::move(menu);
    return Paso::Sigue;
}

bool TLectorIMP::Termina()
{
    if (m_.nombre_imagen.Es_Vacia() && m_.nombre_vectorial.Es_Vacia() && !m_.Es_Multicapa()) {
        error_ = Error_Sin_Imagen;
        return false;
    }
    m_.datum = datum_;
    m_.puntos_en_proyeccion = codigo_coordenadas_ == -1;
    // A multi-layer chart is calibrated over its chart layers once they are loaded.
    if (m_.Tiene_Capas_Chart()) return true;
    if (!m_.Calcula_Coordenadas_Puntos(error_)) {
        if (m_.nombre_vectorial.Es_Vacia() || !m_.nombre_imagen.Es_Vacia()) return false;
        // A vector map is drawn from its own data: it opens without calibration.
        error_ = Error_Sin_Imagen;
        return true;
    }
    if (vertices_coords_) {
        m_.poligono.Calcula_Extremos();
        m_.Calcula_Matriz_Calibracion();
        m_.poligono_pixels.Vacia();
        for (int i = m_.poligono.puntos.Primero(); i < m_.poligono.puntos.Num(); i++) {
            vector2D p;
            if (!m_.Coord_a_Pixel(m_.poligono.puntos[i], p)) {
                m_.poligono_pixels.Vacia();
                break;
            }
            m_.poligono_pixels.Inserta(new vector2D(p));
        }
    }
    return true;
}

// Lines of the written text, each ending with CR LF.
class TLineasIMP {
public:
    explicit TLineasIMP(TFicheroULX& f) : f_(f) { f_.Pon_Separador(0); }
    void operator()(const char* texto) { f_ << texto << "\r\n"; }
    void operator()(const char* clave, const char* valor) { f_ << clave << "=" << valor << "\r\n"; }
    void operator()(const char* clave, long long valor)
    {
        DString t;
        t << valor;
        (*this)(clave, t);
    }
    // A number with the given decimals.
    void operator()(const char* clave, double valor, int decimales)
    {
        DString t;
        t.Formatea("%.*f", decimales, valor);
        (*this)(clave, t);
    }

private:
    TFicheroULX& f_;
};

// The layers of a multi-layer chart as the "RizirOraLayers" element: the chart
// layers' files relative to the calibration's folder where they lie within it, with
// the zoom levels of those not read from a calibration of their own; then the other
// layers' files as they are.
void Escribe_Capas_IMP(const TMapa& m, TFicheroULX& f)
{
    constexpr double Sin_Zoom = 1e-6;
    TItemXML raiz("RizirOraLayers");
    raiz.Atributo = false;
    auto capa = [&](const TStringNomFitx& fichero) {
        TItemXML* h = raiz.Nuevo_Hijo("HLayer");
        h->Atributo = false;
        h->Anyade_Hijo_Valor("File", fichero.c_str(), false);
        return h;
    };
    const VectorP<TMapa>& mapas = m.submapas->mapas;
    for (int i = mapas.Primero(); i < mapas.Num(); i++) {
        const TMapa& sub = mapas[i];
        TStringNomFitx nombre = sub.fichero;
        nombre.Hace_Relativo(m.fichero.Directorio().c_str());
        TItemXML* h = capa(nombre);
        if (sub.fichero.Es_Extension("IMP")) continue;
        DString valor;
        if (sub.zoom_maximo > Sin_Zoom) {
            valor.Formatea("%.3f", double(sub.zoom_maximo));
            h->Anyade_Hijo_Valor("MaxZoomLevel", valor.c_str(), false);
        }
        if (sub.zoom_minimo > Sin_Zoom) {
            valor.Formatea("%.3f", double(sub.zoom_minimo));
            h->Anyade_Hijo_Valor("MinZoomLevel", valor.c_str(), false);
        }
    }
    const VectorP<TElementoGPS>& elementos = m.submapas->elementos;
    for (int i = elementos.Primero(); i < elementos.Num(); i++) capa(elementos[i].fichero);
    TEscritorXML xml(f);
    xml.Arbol(raiz);
    xml.Termina();
}

} // namespace

// --- Shared with the older form ---

void Lee_Linea_IMP(TFicheroULX& f, DString& linea)
{
    f.Lee_Linea(linea);
    TItemXML::A_UTF8(linea);
}

void Lee_Zona_IMP(const char* texto, TPuntoUTM& u)
{
    std::string_view t(texto ? texto : "");
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    int zona = 0;
    size_t i = 0;
    for (; i < t.size() && i < 2 && std::isdigit(static_cast<unsigned char>(t[i])); i++)
        zona = zona * 10 + (t[i] - '0');
    const char banda = i < t.size() ? char(std::toupper(static_cast<unsigned char>(t[i]))) : 'T';
    u.zona = int8_t(zona);
    u.banda = std::isalpha(static_cast<unsigned char>(banda)) ? banda : 'T';
}

TStringNomFitx Nombre_Guardado_IMP(const char* valor)
{
    TStringNomFitx nombre(valor);
    nombre.Reemplaza_Caracter('\\', '/');
    return nombre;
}

TStringNomFitx Nombre_Fichero_IMP(const char* valor, const TStringNomFitx& referencia)
{
    TStringNomFitx nombre = Nombre_Guardado_IMP(valor);
    if (nombre.Es_Vacia()) return nombre;
    if (!nombre.Es_Ruta_Completa()) {
        nombre.Hace_Absoluto(referencia);
        return nombre;
    }
    if (nombre.Existe()) return nombre;
    // Files written on another computer keep its folders: the file may be beside the text.
    TStringNomFitx junto;
    junto.Pon_Dir_Nombre(referencia.Directorio(), nombre.Nombre());
    return junto.Existe() ? junto : nombre;
}

TPuntoUnion& Punto_IMP(TPuntosUnion& puntos, int n)
{
    while (puntos.Num() <= n) puntos.Inserta(new TPuntoUnion);
    return puntos[n];
}

// --- Points ---

bool TPuntoUnion::Lee_IMP(const char* valor, int codigo)
{
    const std::vector<DString> c = Campos_IMP(valor);
    if (c.size() < 5) return false;
    pixel = vector2D(c[0].A_Double(), c[1].A_Double());
    const double x = c[3].A_Double(), y = c[4].A_Double();
    if (codigo == -1) {
        proyectado_dado = vector2D(x, y);
    } else if (codigo == 0) {
        // Southern northings may be written without their false northing.
        TPuntoUTM u(x, y < 0 ? y + 10000000 : y, 0, 0);
        Lee_Zona_IMP(c[2], u);
        coordenada.Set_UTM(u);
    } else {
        coordenada.Set_Grados(TPuntoGrados(x, y));
    }
    return true;
}

void TPuntoUnion::Escribe_IMP(DString& texto, int codigo, int datum) const
{
    texto.Vacia();
    texto.Pon_Decimales(8);
    texto << pixel.x << ',' << pixel.y << ',';
    if (codigo != 0) {
        TPuntoGrados g;
        coordenada.A_Grados(g, datum);
        texto << "A," << g.x << ',' << g.y;
        return;
    }
    TPuntoUTM u;
    coordenada.A_UTM(u, datum);
    DString zona;
    u.Texto_Zona(zona);
    texto << zona << ',' << u.x << ',' << u.y;
}

// --- Chart ---

bool TMapa::Abre_IMP(const TStringNomFitx& nombre, DString& error)
{
    escalas_dos_puntos = 0;
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_LECTURA | FITX_ULX_TEXTO)) {
        nombre_imagen = "";
        error = IdiomaGPS.Error_Abrir(nombre);
        return false;
    }
    fichero = nombre;
    // The vector map a text names is made afresh for it.
    vectorial.reset();
    vectorial_cargado = false;
    return Lee_IMP_Texto(nombre, f, error, true);
}

bool TMapa::Lee_IMP_Texto(const TStringNomFitx& nombre, TFicheroULX& f, DString& error, bool en_disco)
{
    DString primera;
    f.Lee_Linea(primera, 0, false);
    if (primera.Vista().starts_with("\xEF\xBB\xBF")) primera.Quita_Inicio(3);
    TItemXML::A_UTF8(primera);
    if (primera == Cabecera_IMP) {
        bool usable = false;
        return Lee_IMP(nombre, f, error, usable, en_disco) && usable;
    }
    return Lee_IMP_Antiguo(nombre, f, primera, error);
}

bool TMapa::Lee_IMP(const TStringNomFitx& referencia, TFicheroULX& f, DString& error, bool& usable,
                    bool en_disco)
{
    TLectorIMP lector(*this, referencia, f, error, en_disco);
    return lector.Lee(usable);
}

bool TMapa::Escribe_IMP(TFicheroULX& f, DString& error)
{
    TLineasIMP linea(f);
    linea(Cabecera_IMP);

    linea("<Header>");
    linea("Version", 2);
    linea("VerZarvoGPS", Version_Texto());
    DString texto;
    proyeccion.Escribe_Texto(texto);
    linea("Projection", texto);
    if (proyeccion_vista) {
        texto = "";
        proyeccion_vista->Escribe_Texto(texto);
        linea("ProjectionToView", texto);
    }
    const int codigo = puntos[puntos.Primero()].coordenada.sistema;
    linea("Coordinates", codigo);
    Lista_Datums().Nombre(datum, texto);
    linea("Datum", texto);
    if (zoom_maximo > -0.5 || zoom_minimo > -0.5) {
        linea("MaxZoomLevel", zoom_maximo, 3);
        linea("MinZoomLevel", zoom_minimo, 3);
    }
    if (!nombre_mostrado.Es_Vacia()) linea("Name", nombre_mostrado);
    linea("</Header>");

    // A chart of chart layers has no data of its own: its header and its layers.
    if (!Tiene_Capas_Chart()) {
        linea("<Map>");
        if (!nombre_imagen.Es_Vacia()) {
            nombre_imagen.Quita_Dir_Igual(fichero);
            linea("Bitmap", nombre_imagen);
            linea("BitsPerPixel", bits_pixel);
        }
        if (!nombre_vectorial.Es_Vacia()) {
            nombre_vectorial.Quita_Dir_Igual(fichero);
            linea("VectorMap", nombre_vectorial);
        }
        linea("BitmapWidth", ancho);
        linea("BitmapHeight", alto);
        if (memoria_forzada >= 0) linea("MemoryUse", memoria_forzada);
        if (remoto) linea("Remote", 1);
        if (color_transparente != -1) {
            linea("TransparentColor", uint32_t(color_transparente));
            linea("TolTransparentColor", tolerancia_transparente);
        }
        if (periodo_recarga > 1) linea("ReloadTime", periodo_recarga, 1);
        Actualiza_Tipo();
        linea("Type", tipo_mapa);
        linea("</Map>");

        if (!nombre_imagen.Es_Vacia() || !nombre_vectorial.Es_Vacia()) {
            linea("<Calibration>");
            for (int i = puntos.Primero(); i < puntos.Num(); i++) {
                puntos[i].Escribe_IMP(texto, codigo, datum);
                DString clave;
                clave << 'P' << i;
                linea(clave, texto);
            }
            if (std::fabs(desplazamiento.x) > 1e-6 || std::fabs(desplazamiento.y) > 1e-6) {
                texto.Formatea("%.8f,%.8f", desplazamiento.x, desplazamiento.y);
                linea("Offset", texto);
            }
            linea("</Calibration>");
        }

        if ((poligono_pixels.Num() == 0 || !nombre_vectorial.Es_Vacia()) && poligono.puntos.Num() > 0) {
            // On the calibration's datum, as the points are.
            const int trabajo = Lista_Datums().Indice_Actual();
            linea("<MainPolygonCoords>");
            for (int i = poligono.puntos.Primero(); i < poligono.puntos.Num(); i++) {
                TPuntoCoord v = poligono.puntos[i];
                v.Cambia_Datum(trabajo, datum >= 0 ? datum : trabajo);
                texto.Formatea("M%d=%.7f,%.7f", i, double(v.longitud), double(v.latitud));
                linea(texto);
            }
            linea("</MainPolygonCoords>");
        } else if (poligono_pixels.Num() > 0) {
            linea("<MainPolygonBitmap>");
            for (int i = poligono_pixels.Primero(); i < poligono_pixels.Num(); i++) {
                texto.Formatea("M%d=%.1f,%.1f", i, poligono_pixels[i].x, poligono_pixels[i].y);
                linea(texto);
            }
            linea("</MainPolygonBitmap>");
        }
    }
    if (Es_Multicapa()) Escribe_Capas_IMP(*this, f);

    if (comandas_contexto) {
        linea("<ContextMenu>");
        TItemXML raiz("Menu");
        raiz.Atributo = false;
        comandas_contexto->Graba_XML(raiz);
        TEscritorXML xml(f);
        xml.Arbol(raiz);
        xml.Termina();
        linea("</ContextMenu>");
    }

    if (f.Hay_Fallo()) {
        error = f.Error();
        return false;
    }
    Pon_Flag(Flag_Modificado | Flag_Nuevo, false);
    return true;
}

bool TMapa::Texto_IMP(DString& texto)
{
    // The text names the element file as the image; the chart itself stays as it is.
    const TStringNomFitx imagen = nombre_imagen;
    const uint8_t marcas = Flags() & (Flag_Modificado | Flag_Nuevo);
    nombre_imagen = fichero;
    TFicheroULXdatos memoria(FITX_ULX_ESCRITURA | FITX_ULX_TEXTO);
    DString error;
    const bool ok = Escribe_IMP(memoria, error);
    texto = std::string_view(memoria.Datos(), size_t(memoria.Longitud64()));
    nombre_imagen = imagen;
    Pon_Flag(marcas, true);
    return ok;
}

bool TMapa::Guarda_IMP(const TStringNomFitx& nombre, DString& error)
{
    if (!nombre.Es_Extension("IMP")) {
        error = IdiomaMapas.Texto(50);
        return false;
    }
    Calcula_Matriz_Calibracion();
    Calcula_Mundial();
    // Through a temporary file: a failed write leaves no file, or the old one as it was.
    TFicheroULX f;
    if (!f.Abre(nombre, FITX_ULX_ESCRITURA | FITX_ULX_TEXTO | FITX_ULX_SEGURO)) {
        error = IdiomaGPS.Error_Crear(nombre, f.Motivo());
        return false;
    }
    const TStringNomFitx anterior = fichero, imagen = nombre_imagen, vectorial = nombre_vectorial;
    const uint8_t marcas = Flags() & (Flag_Modificado | Flag_Nuevo);
    fichero = nombre;
    bool ok = Escribe_IMP(f, error);
    if (!f.Cierra() && ok) {
        error = IdiomaGPS.Error_Crear(nombre, f.Motivo());
        ok = false;
    }
    if (!ok) {
        fichero = anterior;
        nombre_imagen = imagen;
        nombre_vectorial = vectorial;
        Pon_Flag(marcas, true);
    }
    return ok;
}
