// Script values, variables and the conversions between tokens and elements.
#include "script/Zarvoscript_valores.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punto_proy.h"
#include "script/Zarvoscript_grammar.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// Implements the values and variables of scripts and turns elements into tokens and back. An
// object travels in a token as "$" and its address in decimal, a coordinate as "C" and its text,
// and the reading functions check that mark before they use the rest. A variable either borrows
// its element, owns it or shares it, which decides who destroys it.
bool Guarda_Texto_Script(const TStringNomFitx& nombre, const DString& texto, DString& error)
{
    TFicheroULX f;
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO)) {
        error = IdiomaGPS.Error_Crear(nombre.c_str());
        return false;
    }
    // A failed write is reported too, where the system answered true regardless.
    const bool escrito = f.Escribe(texto.c_str(), texto.Longitud());
    // Cierra is called first, so the file is closed even after a failed write, and a failure on
    // closing counts as well.
    if (!f.Cierra() || !escrito) {
        error = IdiomaGPS.Error_Crear(nombre.c_str(), f.Error());
        return false;
    }
    return true;
}

bool TVarZarvo::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc*)
{
    return Guarda_Texto_Script(nombre, texto, error);
}

bool TVarZarvo::Calcula_Extension(TRectCoord& rect)
{
    if (tipo != VZ_Coordenada) return false;
    rect.Anyadir_Punto(coord, 0, true);
    return true;
}

TPuntoCoord* TVarZarvo::Retorna_Coord(int) { return tipo == VZ_Coordenada ? &coord : nullptr; }

void TVarZarvo::Pon_Numero(double v)
{
    tipo = VZ_Numero;
    numero = v;
    const double t = std::trunc(v);
    // The limits are tested before the cast, since converting a double outside the int32_t range
    // is undefined. So 3e9 gives 2147483647, -2.7 gives -2, and a NaN, which fails both
    // comparisons, gives 0.
    entero = t >= 2147483647.0 ? 2147483647 : t <= -2147483648.0 ? -2147483647 - 1 : std::isnan(t) ? 0 : int32_t(t);
}

TVarZarvoScript::TVarZarvoScript(const char* n, TElementoGPS* valor, bool propio) : valor(valor), propio(propio)
{
    nombre = n;
}

// valor is declared before compartido and so is initialised first: get() runs before the pointer
// is moved away. Keep that order in the class. propio stays false because the shared pointer does
// the deleting.
TVarZarvoScript::TVarZarvoScript(const char* n, std::shared_ptr<TElementoGPS> v)
    : valor(v.get()), propio(false), compartido(std::move(v))
{
    nombre = n;
}

TVarZarvoScript::~TVarZarvoScript()
{
    if (propio) delete valor;
}

DString TVarZarvoScript::Texto() const
{
    DString t;
    if (!valor) return t;
    if (auto* v = dynamic_cast<const TVarZarvo*>(valor)) {
        // A text, when there is one, wins over the number; elements of other classes show their
        // name.
        if (!v->texto.Es_Vacia()) return v->texto;
        t << v->numero;
        return t;
    }
    valor->Retorna_Nombre(t);
    return t;
}

TElementoGPS& Lee_Objeto_Token(const TTokenCS& token)
{
    Comprueba(token.tipo == TK_Objeto, "Should be an Object!");
    const char* t = token.texto.c_str();
    char* fin = nullptr;
    errno = 0;
    const unsigned long long v = t[0] == '$' ? std::strtoull(t + 1, &fin, 10) : 0;
    // v is tested first: without the "$" fin is still null and must not be read. The number must
    // fill the whole text, and the element it points to must still exist.
    Comprueba(v != 0 && errno == 0 && *fin == '\0', "Internal ZarvoScript Error");
    return *reinterpret_cast<TElementoGPS*>(static_cast<uintptr_t>(v));
}

TPuntoCoord Lee_Coord_Token(const TTokenCS& token)
{
    const char* const error = "Error reading coordinate.";
    TPuntoCoord c;
    // Takes both forms, the position written in the token and a reference to a coordinate value,
    // and returns a copy in either case.
    if (token.tipo == TK_Objeto && token.texto.Caracter(0) == 'C') {
        Comprueba(c.Lee_Texto(token.texto.c_str() + 1, ",", 1), error);
        return c;
    }
    Comprueba(token.tipo == TK_Objeto && token.texto.Caracter(0) == '$', error);
    auto* v = dynamic_cast<TVarZarvo*>(&Lee_Objeto_Token(token));
    Comprueba(v && v->tipo == VZ_Coordenada, error);
    return v->coord;
}

void Pon_Coord_Token(TTokenCS& token, const TPuntoCoord& coord)
{
    DString t;
    coord.Escribe_Texto(t, ",", 1);
    token.tipo = TK_Objeto;
    token.texto = DString("C") + t;
}

void Pon_Objeto_Token(TTokenCS& token, const TElementoGPS& elemento)
{
    token.Pon_Objeto(reinterpret_cast<uintptr_t>(&elemento));
}

void Pon_Objeto_Token(TTokenCS& token, const std::shared_ptr<TElementoGPS>& elemento)
{
    token.Pon_Objeto(reinterpret_cast<uintptr_t>(elemento.get()), elemento);
}
