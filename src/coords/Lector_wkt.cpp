/*
 * Turns WKT text into an item tree by recursive descent. Lee_Elemento_WKT starts a TLectorWKT,
 * Elemento reads one element and calls itself for nested ones, and Siguiente cuts the file's
 * characters into tokens. Text read too far is handed back to the file, so no look-ahead is kept
 * here. The first failure ends the reading: its message stays in error_ while the calls return
 * false one after another.
 */
#include "coords/Lector_wkt.h"

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "coords/Proyeccion.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

enum class TToken { Fin, Abre, Cierra, Coma, Cadena, Numero, Nombre, Error };

bool Es_Blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Optional sign, digits with at most one point and an optional exponent.
bool Es_Numero(const std::string& w)
{
    // "-1.5e3", "5." and ".5" pass; ".", "1e" and "1.2.3" do not, and Siguiente then reports them
    // as names.
    size_t i = (!w.empty() && (w[0] == '+' || w[0] == '-')) ? 1 : 0;
    bool digito = false, punto = false;
    for (; i < w.size(); i++) {
        char c = w[i];
        if (std::isdigit((unsigned char)c))
            digito = true;
        else if (c == '.' && !punto)
            punto = true;
        else
            break;
    }
    if (!digito) return false;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        i++;
        if (i < w.size() && (w[i] == '+' || w[i] == '-')) i++;
        size_t inicio = i;
        while (i < w.size() && std::isdigit((unsigned char)w[i])) i++;
        if (i == inicio) return false;
    }
    return i == w.size();
}

class TLectorWKT {
public:
    TLectorWKT(TFicheroULX& f, DString& error) : f_(f), error_(error) {}

    bool Elemento(TItemXML& nodo, int profundidad)
    {
        if (profundidad > Max_Profundidad_WKT) return Falla("WKT nesting too deep");
        std::string texto;
        if (!Espera(TToken::Nombre, texto)) return false;
        nodo.Nombre = texto.c_str();
        // Pushed before "[" is read, so that Falla_Fin can name this element even if the text ends
        // right after its name. Cierra pops it again.
        abiertos_.push_back(texto);
        if (!Espera(TToken::Abre, texto) || !Espera(TToken::Cadena, texto)) return false;
        nodo.Valor = texto.c_str();
        TToken t = Siguiente(texto);
        if (t == TToken::Cierra) return Cierra();
        if (t != TToken::Coma) return Falla_Token(t);
        for (;;) {
            t = Siguiente(texto);
            switch (t) {
            case TToken::Cierra:
                return Cierra();
            case TToken::Coma:
                break;
            case TToken::Numero:
                if (!Cuenta_Item()) return false;
                // The number is stored as its text, without conversion, so no digits are lost
                // here.
                nodo.Anyade_Hijo_Valor("float", texto.c_str(), false);
                break;
            case TToken::Nombre: {
                if (!Cuenta_Item()) return false;
                // The nested call expects to read the name itself, so the name goes back in front
                // of the "[" that Siguiente has already returned.
                f_.Devuelve_Texto(texto.c_str());
                TItemXML* hijo = nodo.Nuevo_Hijo("");
                if (!Elemento(*hijo, profundidad + 1)) return false;
                break;
            }
            default:
                return Falla_Token(t);
            }
        }
    }

private:
    // Keeps the first message, so a later one from an outer level cannot replace it.
    bool Falla(const char* texto)
    {
        if (error_.Es_Vacia()) error_ = texto;
        return false;
    }
    // A projection's text holds a few dozen items; absurd input is refused before
    // its tree fills the memory.
    bool Cuenta_Item() { return ++items_ <= Max_Items_WKT || Falla("WKT text with too many items"); }
    bool Cierra()
    {
        abiertos_.pop_back();
        return true;
    }
    // The end of the text names what it cut: the innermost open element, or its
    // quoted text.
    bool Falla_Fin()
    {
        if (abiertos_.empty()) return Falla("EOF: no WKT element");
        DString t("EOF: ");
        t << (en_cadena_ ? "the quoted text of WKT element " : "WKT element ")
          << Texto_Citado(abiertos_.back().c_str()) << " not closed";
        return Falla(t.c_str());
    }
    bool Falla_Token(TToken t)
    {
        if (t == TToken::Fin) return Falla_Fin();
        return Falla(t == TToken::Error ? "Syntax error" : "Token type error reading WKT");
    }
    bool Espera(TToken esperado, std::string& texto)
    {
        TToken t = Siguiente(texto);
        return t == esperado || Falla_Token(t);
    }

    TToken Siguiente(std::string& texto)
    {
        texto.clear();
        char c;
        do c = f_.Lee_Caracter_Texto();
        while (Es_Blanco(c));
        switch (c) {
        case 0:
            return TToken::Fin;
        case '[':
            return TToken::Abre;
        case ']':
            return TToken::Cierra;
        case ',':
            return TToken::Coma;
        case '"':
            while ((c = f_.Lee_Caracter_Texto()) != '"') {
                if (c == 0) {
                    // Tells Falla_Fin that the text broke off inside quotes, which the Fin token
                    // alone does not show.
                    en_cadena_ = true;
                    return TToken::Fin;
                }
                texto += c;
            }
            return TToken::Cadena;
        default:
            break;
        }
        for (;; c = f_.Lee_Caracter_Texto()) {
            // A word cut off by the end of the text counts as the end, not as a name or number.
            if (c == 0) return TToken::Fin;
            if (c == '"') return TToken::Error;
            if (c == ',' || c == '[' || c == ']') {
                // The delimiter goes back so that it arrives as a token of its own on the next
                // call.
                f_.Devuelve_Caracter(c);
                break;
            }
            // Blanks inside an unquoted word are dropped as well: "1 000" reads as 1000.
            if (!Es_Blanco(c)) texto += c;
        }
        return Es_Numero(texto) ? TToken::Numero : TToken::Nombre;
    }

    TFicheroULX& f_;
    DString& error_;
    std::vector<std::string> abiertos_;
    bool en_cadena_ = false;
    // Counts over the whole text, not for each element, since one reader serves all levels.
    int items_ = 0;
};

} // namespace

bool Lee_Elemento_WKT(TFicheroULX& f, TItemXML& nodo, DString& error)
{
    // Falla writes only into an empty text, so a message left from an earlier call would hide the
    // new one.
    error.Vacia();
    TLectorWKT lector(f, error);
    return lector.Elemento(nodo, 1);
}
