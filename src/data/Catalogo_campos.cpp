#include "data/Catalogo_campos.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Unidades.h"
#include "data/Campos.h"
#include "data/Datos_extra_campos.h"
#include "drawing/Info_campos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// Where a name comes from: line `linea` of language section `seccion` (a letter),
// or a fixed text, or nothing.
struct TNombreCampo {
    char seccion;
    int16_t linea;
    const char* fijo;
};

struct TEntradaCampo {
    int32_t id;
    bool catalogo; // false: only the unit kind is known
    TNombreCampo nombre;
    TNombreCampo alternativo; // the name when tracks are not called flights
    const char* sufijo;
    TNombreCampo corto; // the short name when it is not the long name's second form
    int8_t tipo;
    int8_t icono;
    int16_t ancho;
    const char* igc; // blank-separated codes, the written one first
};

const TEntradaCampo Tabla_Campos[] = {
#include "data/Campos_tabla.inc"
};

constexpr int Ancho_Defecto = 50;

const TEntradaCampo* Entrada(int id)
{
    auto it = std::lower_bound(std::begin(Tabla_Campos), std::end(Tabla_Campos), id,
                               [](const TEntradaCampo& e, int i) { return e.id < i; });
    return it != std::end(Tabla_Campos) && it->id == id ? &*it : nullptr;
}

const TEntradaCampo* Entrada_Catalogo(int id)
{
    const TEntradaCampo* e = Entrada(id);
    return e && e->catalogo ? e : nullptr;
}

// Appends the text of a name source; false when it has none.
bool Anyade_Nombre(const TNombreCampo& n, DString& texto)
{
    if (n.fijo) {
        texto += n.fijo;
        return true;
    }
    const TIdiomaSeccion* s = Seccion_Idioma_GPS(n.seccion);
    if (!s) return false;
    texto += s->Texto(n.linea);
    return true;
}

// The units service reports kinds and units it does not know by throwing "Error":
// such a field has no unit, and its value stands as the element gave it.
int Unidad_Del_Tipo(int tipo)
{
    try {
        return TUnidades::Retorna_Unidad_Usuario(tipo);
    } catch (const char*) {
        return 0;
    }
}

const char* Nombre_Unidad(int unidad)
{
    try {
        return TUnidades::Retorna_Nombre_Unidad(unidad, false);
    } catch (const char*) {
        return "";
    }
}

int Decimales_Unidad(int unidad, int tipo)
{
    try {
        return TUnidades::Decimales(unidad, tipo);
    } catch (const char*) {
        return 1;
    }
}

// The reload period of charts (828) is shown in minutes; other fields in the unit
// configured for their kind.
int Unidad_De_Campo(int id, int configurada)
{
    return id == 828 ? 101 : configurada;
}

double Convierte_Desde_Base(double valor, int tipo, int unidad)
{
    try {
        return TUnidades::Convierte(valor, tipo, TUnidades::Unidad_Metrica(tipo), unidad);
    } catch (const char*) {
        return valor;
    }
}

// The catalogue's answers to the legends and axes of the drawing library.
class TInfoCamposCatalogo : public TInfoCamposDibujo {
public:
    void Nombre_Campo(int id, DString& texto) const override { Retorna_Nombre_Campo(id, texto, false); }
    void Nombre_Unidad_Campo(int id, DString& texto) const override
    {
        Retorna_Nombre_Unidad_Campo(id, texto);
    }
    int Tipo_Unidad_Campo(int id) const override { return Retorna_Tipo_Unidad_Campo(id); }
    int Decimales_Campo(int id) const override { return ::Decimales_Campo(id); }
};

} // namespace

void Retorna_Nombre_Campo(int id, DString& texto, bool corto)
{
    texto = "";
    if (const TEntradaCampo* e = Entrada_Catalogo(id)) {
        const bool vuelos = e->alternativo.seccion == 0 || Config_Base().Use_Flight_for_Track;
        Anyade_Nombre(vuelos ? e->nombre : e->alternativo, texto);
        texto += e->sufijo;
        // The contest columns 2851 ... 2861 are their numbers alone.
        if (id >= 2851 && id <= 2861) return;
    } else {
        CamposRegistrados().Etiqueta_Campo(id, texto);
        if (texto.Es_Vacia()) texto = "Error";
    }
    Forma_Nombre_Campo(texto, corto);
}

void Forma_Nombre_Campo(DString& texto, bool corto)
{
    texto.Sin_Ampersand();
    const int barra = texto.Busca_Caracter('|');
    if (barra < 0) return;
    if (corto)
        texto.Quita_Inicio(barra + 1);
    else
        texto.Corta_En('|');
}

void Retorna_Nombre_Corto_Campo(int id, DString& texto)
{
    const TEntradaCampo* e = Entrada_Catalogo(id);
    if (!e || (!e->corto.fijo && !e->corto.seccion)) {
        Retorna_Nombre_Campo(id, texto, true);
        return;
    }
    texto = "";
    Anyade_Nombre(e->corto, texto);
    if (!e->corto.fijo) texto.Sin_Ampersand();
}

int Retorna_Tipo_Unidad_Campo(int id)
{
    if (const TEntradaCampo* e = Entrada(id)) return e->tipo;
    int tipo = 0;
    CamposRegistrados().Tipo_Unidad_Campo(id, tipo);
    return tipo;
}

int Retorna_Unidad_Campo(int id)
{
    return Unidad_De_Campo(id, Unidad_Del_Tipo(Retorna_Tipo_Unidad_Campo(id)));
}

void Retorna_Nombre_Unidad_Campo(int id, DString& texto)
{
    texto = Nombre_Unidad(Unidad_Del_Tipo(Retorna_Tipo_Unidad_Campo(id)));
}

int Decimales_Campo(int id)
{
    const int tipo = Retorna_Tipo_Unidad_Campo(id);
    if (tipo == 0) return id == 1001 ? 0 : 1;
    return Decimales_Unidad(Unidad_Del_Tipo(tipo), tipo);
}

int Retorna_Icono_Campo(int id)
{
    const TEntradaCampo* e = Entrada_Catalogo(id);
    return e ? e->icono : 0;
}

int Ancho_Columna_Campo(int id)
{
    const TEntradaCampo* e = Entrada_Catalogo(id);
    return e ? e->ancho : Ancho_Defecto;
}

int Campo_de_Codigo_IGC(const char* codigo)
{
    if (!codigo || std::strlen(codigo) != 3) return -1;
    for (const TEntradaCampo& e : Tabla_Campos)
        for (const char* c = e.igc; *c; c += c[3] ? 4 : 3)
            if (std::strncmp(c, codigo, 3) == 0) return e.id;
    return -1;
}

void Codigo_IGC_de_Campo(int id, DString& texto)
{
    const TEntradaCampo* e = Entrada(id);
    if (e && *e->igc)
        texto.Asigna_N(e->igc, 3);
    else
        texto = "XXX";
}

void Formatea_Val_Campo(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    const int tipo = Retorna_Tipo_Unidad_Campo(id);
    switch (tipo) {
    case 10:
    case 18:
    case 26:
        return;
    case 22:
        v.texto = v.valor > 0.5 ? IdiomaWindows.Si->texto : IdiomaWindows.No->texto;
        v.texto.Sin_Ampersand();
        return;
    case 0:
    case 28:
    case 29:
        return;
    case 15:
        // A duration below 0 (times out of order) is none.
        if (!(v.valor >= 0)) {
            v.texto = "";
            return;
        }
        break;
    default:
        break;
    }
    const int configurada = Unidad_Del_Tipo(tipo);
    DString texto_unidad(Nombre_Unidad(configurada));
    const bool distancia_objetivo = id == 300 || id == 301;
    // An area unit the user never chose follows the size of the area, as durations
    // do: square metres, hectares, then square kilometres.
    const bool area_por_tamano = !unidades_base && tipo == 17 && Config_Base().Unidad_Area.Valor() < 0;
    if (!unidades_base) {
        v.unidad = Unidad_De_Campo(id, configurada);
        if (distancia_objetivo && v.unidad == 10 && v.valor > 1000) v.unidad = 11;
        if (v.unidad == 102) {
            if (v.valor < 120)
                v.unidad = 100;
            else if (v.valor < 4000)
                v.unidad = 101;
        }
        if (area_por_tamano) v.unidad = v.valor < 1e4 ? 110 : v.valor < 1e6 ? 111 : 112;
        v.valor = Convierte_Desde_Base(v.valor, tipo, v.unidad);
        texto_unidad = Nombre_Unidad(v.unidad);
    }
    v.texto = "";
    if (tipo == 13 && configurada == 81) v.texto = "1:";
    int decimales = Decimales_Unidad(area_por_tamano ? v.unidad : configurada, tipo);
    const int relleno = configurada == 40 ? 3 : 0;
    if (tipo == 3 && v.valor > 10) decimales = 0;
    if ((tipo == 1 || tipo == 8) && v.valor > 1) {
        const double n = std::trunc(v.valor);
        const int cifras = n > 0.01 ? int(std::trunc(std::log10(n) + 1)) : 1;
        decimales = std::min(cifras < 5 ? 4 - cifras : 0, 3);
    }
    if (distancia_objetivo) {
        decimales = v.valor < 5 && v.unidad != 10 ? 1 : 0;
        if (v.unidad == 10) {
            if (v.valor > 500)
                v.valor = std::trunc(v.valor * 0.01) * 100;
            else if (v.valor > 99)
                v.valor = std::trunc(v.valor * 0.1) * 10;
        }
    }
    if (id == 152) decimales = 0;
    if (relleno == 0) {
        if (tipo == 13) {
            if (v.valor < 1)
                decimales = 2;
            else if (v.valor < 10)
                decimales = 1;
        }
        DString numero;
        numero.Pon_Decimales(decimales);
        numero << v.valor;
        std::string_view escrito = numero.Vista();
        // A value that rounds to nothing shows no sign ("-0.0").
        if (escrito.starts_with('-') && escrito.find_first_not_of("-0.") == std::string_view::npos)
            escrito.remove_prefix(1);
        if (decimales == 1 && escrito.size() > 2 && escrito.ends_with(".0")) escrito.remove_suffix(2);
        v.texto += escrito;
    } else {
        // A value one rounding step below a whole degree still shows that degree.
        const double x = std::isfinite(v.valor) ? std::clamp(v.valor, -1e9, 1e9) : 0;
        DString numero;
        numero.Formatea("%0*d", relleno, int(std::trunc(x + (x < 0 ? -1e-9 : 1e-9))));
        v.texto += numero;
    }
    if (con_unidad) v.texto << ' ' << texto_unidad;
}

bool Es_Campo_Catalogo(int id)
{
    return Entrada_Catalogo(id) != nullptr;
}

std::vector<int32_t> Ids_Catalogo_Campos()
{
    std::vector<int32_t> ids;
    for (const TEntradaCampo& e : Tabla_Campos)
        if (e.catalogo) ids.push_back(e.id);
    return ids;
}

void Instala_Catalogo_Campos()
{
    static const TInfoCamposCatalogo info;
    Instala_Info_Campos_Dibujo(&info);
}
