// The script's variables and the dispatch of names, assignments and calls.
#include "script/Zarvoscript.h"

namespace {

const char* const Objeto_Aplicacion = "ZarvoGPS";

void Partes_De(const TTokenCS& nombre, Vector<DString>& partes)
{
    if (nombre.tipo == TK_Palabra) {
        partes.Anyadir(nombre.texto);
        return;
    }
    Comprueba(nombre.tipo == TK_Nombre_Punteado, "Internal ZarvoScript Error");
    for (int i = 0; i < nombre.Num_Hijos(); i++) partes.Anyadir(nombre.Hijo(i).texto);
}

DString Formato_Nombre(const char* formato, const char* nombre)
{
    DString t;
    t.Formatea(formato, nombre);
    return t;
}

// The values of this interpreter have no properties: the application binding
// brings them.
[[noreturn]] void Propiedad_Desconocida(const Vector<DString>& partes)
{
    throw TXErrorScript(Formato_Nombre("Unknown propery '%s' ", partes.Elem(1).c_str()));
}

} // namespace

TZarvoScript::TZarvoScript() : variables_(10, 10) {}

TZarvoScript::~TZarvoScript() = default;

int TZarvoScript::Busca_Variable(const char* nombre) const
{
    for (int i = 0; i < variables_.Num(); i++)
        if (variables_.Elem(i).nombre == nombre) return i;
    return -1;
}

TElementoGPS* TZarvoScript::Valor_Variable(const char* nombre) const
{
    // The application object is the bound viewer's root, and no viewer is bound here.
    if (DString(nombre) == Objeto_Aplicacion) return nullptr;
    const int i = Busca_Variable(nombre);
    if (i < 0) throw TXErrorScript(Formato_Nombre("Unknown variable '%s' ", nombre));
    return variables_.Elem(i).valor;
}

TVarZarvoScript& TZarvoScript::Vacia_Variable(const char* nombre, const TElementoGPS* nuevo)
{
    const int i = Busca_Variable(nombre);
    if (i < 0) {
        variables_.Inserta(new TVarZarvoScript(nombre, nullptr, false));
        return variables_.Elem(variables_.Num() - 1);
    }
    TVarZarvoScript& v = variables_.Elem(i);
    // A variable given its own value keeps owning it.
    if (v.valor == nuevo) return v;
    if (v.propio) delete v.valor;
    v.propio = false;
    v.valor = nullptr;
    v.compartido.reset();
    return v;
}

void TZarvoScript::Asigna_Variable(const char* nombre, TElementoGPS* valor, bool propio)
{
    // An owned coordinate becomes shared: tokens and other variables refer to it.
    auto* z = dynamic_cast<TVarZarvo*>(valor);
    if (propio && z && z->tipo == VZ_Coordenada) {
        Asigna_Variable(nombre, std::shared_ptr<TElementoGPS>(valor));
        return;
    }
    TVarZarvoScript& v = Vacia_Variable(nombre, valor);
    v.propio = v.propio || propio;
    v.valor = valor;
}

void TZarvoScript::Asigna_Variable(const char* nombre, std::shared_ptr<TElementoGPS> valor)
{
    TVarZarvoScript& v = Vacia_Variable(nombre, nullptr);
    v.valor = valor.get();
    v.compartido = std::move(valor);
}

void TZarvoScript::Funcion_Desconocida(const char* nombre)
{
    throw TXErrorScript(Formato_Nombre("Unknown function '%s' ", nombre));
}

TElementoGPS& TZarvoScript::Objeto_De(TTokenCS& parte, bool valor)
{
    Resuelve_Operando(parte, valor);
    return Lee_Objeto_Token(parte);
}

void TZarvoScript::Resuelve_Operando(TTokenCS& nodo, bool valor)
{
    if (nodo.tipo == TK_Nombre_Punteado) {
        Vector<DString> partes(10, 10);
        Partes_De(nodo, partes);
        Objeto_De(nodo.Hijo(0), true);
        Propiedad_Desconocida(partes);
    }
    if (nodo.tipo != TK_Palabra) return;
    const int i = Busca_Variable(nodo.texto.c_str());
    TElementoGPS* elemento = i >= 0 ? variables_.Elem(i).valor : Valor_Variable(nodo.texto.c_str());
    if (!elemento) return;
    auto* v = dynamic_cast<TVarZarvo*>(elemento);
    if (variables_.Elem(i).compartido)
        Pon_Objeto_Token(nodo, variables_.Elem(i).compartido);
    else if (!valor || !v || v->tipo == VZ_Coordenada)
        Pon_Objeto_Token(nodo, *elemento);
    else if (v->tipo == VZ_Texto)
        nodo.Pon_Texto(v->texto.c_str());
    else
        nodo.Pon_Numero(v->numero);
}

void TZarvoScript::Asigna(TTokenCS& destino, TTokenCS& valor, TTokenCS& resultado)
{
    Vector<DString> partes(10, 10);
    Partes_De(destino, partes);
    std::unique_ptr<TTokenCS> v = valor.Copia();
    Resuelve_Operando(*v, true);
    if (partes.Num() == 1) {
        Asigna_Simple(partes.Elem(0).c_str(), *v);
    } else {
        Objeto_De(destino.Hijo(0), true);
        Propiedad_Desconocida(partes);
    }
    resultado.tipo = TK_Alfanum;
    resultado.texto.Vacia();
}

void TZarvoScript::Asigna_Simple(const char* nombre, const TTokenCS& valor)
{
    if (valor.tipo == TK_Objeto && valor.texto.Caracter(0) == '$') {
        TElementoGPS& elemento = Lee_Objeto_Token(valor);
        if (valor.vida)
            Asigna_Variable(nombre, std::shared_ptr<TElementoGPS>(valor.vida, &elemento));
        else
            Asigna_Variable(nombre, &elemento, false);
        return;
    }
    auto v = std::make_unique<TVarZarvo>();
    switch (valor.tipo) {
    case TK_Numero: v->Pon_Numero(valor.Numero()); break;
    case TK_Texto: v->texto = valor.texto; break;
    case TK_Objeto: {
        auto coordenada = std::make_shared<TVarZarvo>();
        coordenada->tipo = VZ_Coordenada;
        coordenada->coord = Lee_Coord_Token(valor);
        Asigna_Variable(nombre, std::move(coordenada));
        return;
    }
    case TK_Bloque: throw TXErrorScript("{} Not admited in assing.");
    default: throw TXErrorScript("Value not accepted in assign.");
    }
    Asigna_Variable(nombre, v.release(), true);
}

void TZarvoScript::Llama_Funcion(TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado)
{
    Comprueba(nombre.tipo == TK_Nombre_Punteado && nombre.Num_Hijos() >= 2, "Alone Functions not allowed");
    for (int i = 0; i < argumentos.Num_Hijos(); i++) Resuelve_Operando(argumentos.Hijo(i), true);
    resultado.tipo = TK_Nada;
    resultado.texto.Vacia();
    const DString& objeto = nombre.Hijo(0).texto;
    const DString& metodo = nombre.Hijo(1).texto;
    // The application's commands, the interpreter's functions and the methods of
    // objects come with the application binding; until then every name is unknown.
    if (objeto != Objeto_Aplicacion && objeto != "ZarvoScript") Objeto_De(nombre.Hijo(0), false);
    Funcion_Desconocida(metodo.c_str());
}
