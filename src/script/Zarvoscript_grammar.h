#pragma once
// The front end of the script language: TTokenCS, the one node type of tokens,
// syntax trees and intermediate values; the lexer that cuts a script text into
// tokens under a root node and the parser that regroups them into the tree in place;
// and the display texts of nodes for error messages and the syntax-tree view.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <memory>
#include <vector>

// Kind codes shared by the lexer, the parser, the interpreter and the debugger.
enum TipoTokenCS : int32_t {
    TK_Nada = 0,
    TK_Palabra = 1,
    TK_Numero = 2,
    TK_Alfanum = 3,
    TK_Abre_Parentesis = 4,
    TK_Cierra_Parentesis = 5,
    TK_Texto = 6,
    TK_Punto_Coma = 7,
    TK_Abre_Llave = 8,
    TK_Cierra_Llave = 9,
    TK_Abre_Corchete = 10,
    TK_Cierra_Corchete = 11,
    TK_Punto = 12,
    TK_Coma = 13,
    TK_Simbolos = 14,
    TK_Objeto = 15,
    TK_Menos = 16,
    TK_Mas = 17,
    TK_Por = 18,
    TK_Divide = 19,
    TK_Resto = 20,
    TK_Y = 21,
    TK_O = 22,
    TK_Incremento = 23,
    TK_Decremento = 24,
    TK_Asigna = 25,
    TK_Asigna_Mas = 26,
    TK_Asigna_Menos = 27,
    TK_Asigna_Por = 28,
    TK_Asigna_Divide = 29,
    TK_Anyade = 30,
    TK_Extrae = 31,
    TK_No = 32,
    TK_Igual = 33,
    TK_Mayor = 34,
    TK_Menor = 35,
    TK_Mayor_Igual = 36,
    TK_Menor_Igual = 37,
    TK_Distinto = 38,
    TK_Bloque = 39,
    TK_Grupo = 40,
    TK_Grupo_Corchetes = 41,
    TK_Sentencia = 42,
    TK_Item = 43,
    TK_Nombre_Punteado = 44,
    TK_Argumentos = 45,
    TK_For = 47,
    TK_While = 48,
    TK_If = 49,
    TK_Else = 50,
    TK_Do = 51,
    TK_Return = 52,
    TK_Funcion = 53,
    TK_Funciones = 54,
};

// A script error with its message and the offset in the script text where it lies:
// Sin_Posicion until a token or the statement that runs gives it one, Sin_Lugar for
// an error of no place in the text (a stop asked for).
class TXErrorScript {
public:
    static constexpr int32_t Sin_Posicion = -1, Sin_Lugar = -2;
    explicit TXErrorScript(const char* mensaje, int32_t posicion = Sin_Posicion)
        : mensaje(mensaje), posicion(posicion)
    {
    }
    explicit TXErrorScript(const DString& mensaje, int32_t posicion = Sin_Posicion)
        : mensaje(mensaje), posicion(posicion)
    {
    }
    DString mensaje;
    int32_t posicion;
};

// Raises TXErrorScript with the message (at the offset, when given) when the
// condition is false.
void Comprueba(bool condicion, const char* mensaje, int32_t posicion = TXErrorScript::Sin_Posicion);

// The run's error text: the message, and the line of the script where it lies.
DString Texto_Error_Script(const TXErrorScript& e, const char* script);

// Numbers travel as texts with 8 decimals, written and read without the locale (a
// program with a comma locale would misread them). A text that begins "0x" is read
// as hexadecimal; false when the text is not a whole number.
DString Texto_Numero(double v);
bool Lee_Numero(const char* texto, double& v);

// Brackets and blocks nest at most this deep; deeper gives the nesting error.
constexpr int Max_Anidamiento = 1000;
extern const char* const Error_Anidamiento;

class TTokenCS {
public:
    TTokenCS() = default;
    TTokenCS(int32_t tipo, const char* texto, int32_t inicio, int32_t fin);
    TTokenCS(const TTokenCS&) = delete;
    TTokenCS& operator=(const TTokenCS&) = delete;
    ~TTokenCS();

    bool Tiene_Hijos() const { return hijos != nullptr; }
    int Num_Hijos() const { return hijos ? hijos->Num() : 0; }
    // Child i; a node without a children list is an internal grammar error and an
    // index outside the list a container error.
    TTokenCS& Hijo(int i) const;
    // Appends (or, with a position, inserts) a node the list then owns.
    void Anyade_Hijo(TTokenCS* hijo, int posicion = -1);
    // Takes child i out of the list without destroying it.
    TTokenCS* Saca_Hijo(int i);
    void Borra_Hijo(int i);
    // Destroys the children and leaves an empty list.
    void Nueva_Lista();
    // Moves children a..b, in order and without destroying them, to the end of destino.
    void Mueve_Hijos(int a, int b, TTokenCS& destino);
    // Takes every child out, in order, leaving an empty list.
    std::vector<std::unique_ptr<TTokenCS>> Saca_Hijos();

    // Values: numbers with 8 decimals, texts, object references "$" and the address.
    // A reference may share the ownership of its object, which then stays alive
    // while any token or variable refers to it.
    void Pon_Numero(double v);
    void Pon_Texto(const char* t);
    void Pon_Objeto(uintptr_t referencia, std::shared_ptr<void> vida = nullptr);
    double Numero() const;
    long long Entero() const;
    const DString& Texto() const;

    // Kind, text, offsets and the whole subtree.
    std::unique_ptr<TTokenCS> Copia() const;
    // Makes this node a copy of the other (which may be one of its own descendants).
    void Copia_De(const TTokenCS& otro);

    int32_t tipo = TK_Nada;
    DString texto;
    VectorP<TTokenCS>* hijos = nullptr;
    int32_t inicio = -1;
    int32_t fin = -1;
    // The shared object of a reference, or null.
    std::shared_ptr<void> vida;
};

// The children of a node taken out so that a pass rebuilds its list in one walk (a
// walk that removed and inserted in place would cost the square of the length).
// Whatever the pass did not put back when it ends, by an error midway, returns to the
// node in order, so the node keeps the tree as far as it was built.
class TListaSacada {
public:
    explicit TListaSacada(TTokenCS& nodo) : nodo_(nodo), hijos_(nodo.Saca_Hijos()) {}
    ~TListaSacada();
    TListaSacada(const TListaSacada&) = delete;
    TListaSacada& operator=(const TListaSacada&) = delete;

    int Num() const { return static_cast<int>(hijos_.size()); }
    std::unique_ptr<TTokenCS>& operator[](int i) { return hijos_[static_cast<size_t>(i)]; }

private:
    TTokenCS& nodo_;
    std::vector<std::unique_ptr<TTokenCS>> hijos_;
};

// The node's last child, or null.
TTokenCS* Ultimo_Hijo(TTokenCS& nodo);

// Lexer: the root becomes a block whose children are the script's tokens.
void Separa_Tokens(const char* script, TTokenCS& raiz);
// Lexer, then parser, on the same root.
void Analiza_Script(const char* script, TTokenCS& raiz);
void Construye_Arbol(TTokenCS& raiz);

// Display texts of nodes.
DString Simbolo_Token(const TTokenCS& nodo, bool con_texto);
DString Texto_Token(const TTokenCS& nodo);
DString Texto_Arbol(const TTokenCS& nodo);
