// The script's variables, the argument readers and the dispatch of names,
// assignments and calls.
#include "script/Zarvoscript.h"

#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "coords/Proyeccion.h"

#include <cstdlib>
#include <strings.h>

namespace {

// Resolves the names, assignments and calls of a running script against a variable table, the
// bound viewer and the settings. The core hands in nodes through Resuelve_Operando, Asigna and
// Llama_Funcion, which turn names into number, text or object tokens and pass dotted names on to
// the property, command, function and method dispatchers. Variables own, share or merely refer to
// their elements, so an address taken from a token goes through Objeto_Vivo before it is used. The
// viewer, the callbacks and the origin flag have to be set before a run.
const char* const Objeto_Aplicacion = "ZarvoGPS";

// A plain word gives one part and a dotted name one for each child, so a.b.c gives three. Asigna
// tells a variable from a property by that count.
void Partes_De(const TTokenCS& nombre, Vector<DString>& partes)
{
    if (nombre.tipo == TK_Palabra) {
        partes.Anyadir(nombre.texto);
        return;
    }
    Comprueba(nombre.tipo == TK_Nombre_Punteado, "Internal ZarvoScript Error");
    for (int i = 0; i < nombre.Num_Hijos(); i++) partes.Anyadir(nombre.Hijo(i).texto);
}

// Settings a downloaded script may not write: what opens at the next start, the
// folders the program reads scripts, plug-ins and maps from, what is trusted, where
// updates, claims and uploads go, and the programs started. A page could otherwise
// keep a script of its own and have it run with the user's origin.
bool Ajuste_Vedado_A_Descargas(const char* seccion, const char* clave)
{
    for (const char* s : {"AutoOpen", "Directorios", "Internet", "Trazium"})
        if (strcasecmp(seccion, s) == 0) return true;
    // These sections stay writable apart from the listed keys: Olc_Claim_Host in Tracks is
    // refused, while a Tracks key missing from the list passes. Case is ignored in both names.
    static const struct {
        const char *seccion, *clave;
    } claves[] = {{"General", "Path_EXE"},          {"General", "Maker_Web_Address"},
                  {"General", "Maker_Name"},        {"General", "Plugin_Update_Key"},
                  {"General", "About_Maker_Line"},  {"Velta", "Path_VELTA_program"},
                  {"Tracks", "IGC_Key_File"},       {"Tracks", "Olc_Claim_Host"},
                  {"Tracks", "Cfd_Claim_Host"},     {"Logbook", "Country_Logbooks_Folder"},
                  {"DEM", "SRTM_List_URL"},         {"DEM", "SRTM_Data_URL"}};
    for (const auto& c : claves)
        if (strcasecmp(seccion, c.seccion) == 0 && strcasecmp(clave, c.clave) == 0) return true;
    return false;
}

DString Formato_Nombre(const char* formato, const char* nombre)
{
    DString t;
    t.Formatea(formato, nombre);
    return t;
}

const TTokenCS& Argumento(const TTokenCS& args, int i)
{
    Comprueba(i < args.Num_Hijos(), "Internal ZarvoScript Error");
    return args.Hijo(i);
}

// The value's text as a setting stores it: numbers with 8 decimals.
DString Texto_Valor(const TTokenCS& valor)
{
    DString t;
    if (valor.tipo == TK_Numero)
        t.Formatea("%.8f", valor.Numero());
    else
        t = valor.texto;
    return t;
}

} // namespace

TConfiguracion& Config_Script() { return Config_Base(); }

TZarvoScript::TZarvoScript() : variables_(10, 10) {}

TZarvoScript::~TZarvoScript() = default;

int TZarvoScript::Busca_Variable(const char* nombre) const
{
    const auto it = indice_.find(std::string_view(nombre));
    return it == indice_.end() ? -1 : it->second;
}

// The table is searched first, so a variable called ZarvoGPS hides the application object. The
// result can be null, for a variable without value or for the application object while no viewer
// is bound.
TElementoGPS* TZarvoScript::Valor_Variable(const char* nombre) const
{
    const int i = Busca_Variable(nombre);
    if (i >= 0) return variables_.Elem(i).valor;
    // The application object is the bound viewer's root.
    if (DString(nombre) == Objeto_Aplicacion) return visor ? &visor->Elemento_Raiz : nullptr;
    throw TXErrorScript(Formato_Nombre("Unknown variable '%s' ", nombre));
}

TVarZarvoScript& TZarvoScript::Vacia_Variable(const char* nombre, const TElementoGPS* nuevo)
{
    const int i = Busca_Variable(nombre);
    if (i < 0) {
        variables_.Inserta(new TVarZarvoScript(nombre, nullptr, false));
        TVarZarvoScript& v = variables_.Elem(variables_.Num() - 1);
        // The key is a view into the variable's own name, so that text must stay unchanged and in
        // place as long as the entry exists. New variables go at the end, which keeps the indexes
        // already stored valid.
        indice_.emplace(v.nombre.Vista(), variables_.Num() - 1);
        return v;
    }
    TVarZarvoScript& v = variables_.Elem(i);
    // A variable given its own value keeps owning it.
    if (v.valor == nuevo) return v;
    // A shared value is not deleted here: it loses this variable's reference below and lives on
    // while a token or another variable holds it.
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
    // When the same element is assigned again, Vacia_Variable returns early with the flag still
    // set, and the or keeps it. Otherwise the flag has been cleared and the caller's argument
    // decides.
    v.propio = v.propio || propio;
    v.valor = valor;
}

void TZarvoScript::Asigna_Variable(const char* nombre, std::shared_ptr<TElementoGPS> valor)
{
    TVarZarvoScript& v = Vacia_Variable(nombre, nullptr);
    // The raw pointer is read before the move empties the argument. The argument also keeps the
    // element alive if the variable already shared it, since Vacia_Variable has just dropped that
    // reference.
    v.valor = valor.get();
    v.compartido = std::move(valor);
}

// --- Argument readers ---

void TZarvoScript::Comprueba_Num_Params(const TTokenCS& args, int n, const char* nombre)
{
    if (args.Num_Hijos() != n) throw TXErrorScript(Formato_Nombre("Too few parametes in call to '%s' ", nombre));
}

int32_t TZarvoScript::Param_Entero(const TTokenCS& args, int i)
{
    const TTokenCS& t = Argumento(args, i);
    Comprueba(t.tipo == TK_Numero, "Should be Numeric!");
    const DString& s = t.texto;
    // An x as second character marks hexadecimal: 0x1F is read from its third character on and
    // gives 31, and 0xFFFFFFFF wraps to -1. Decimal text is read up to the first character that is
    // not a digit, so 12.7 gives 12.
    if (s.Longitud() > 2 && (s.Caracter(1) == 'x' || s.Caracter(1) == 'X'))
        return int32_t(std::strtoul(s.c_str() + 2, nullptr, 16));
    return int32_t(std::strtol(s.c_str(), nullptr, 10));
}

double TZarvoScript::Param_Real(const TTokenCS& args, int i)
{
    const TTokenCS& t = Argumento(args, i);
    Comprueba(t.tipo == TK_Numero, "Should be Numeric!");
    return t.Numero();
}

DString TZarvoScript::Param_Texto(const TTokenCS& args, int i)
{
    const TTokenCS& t = Argumento(args, i);
    Comprueba(t.tipo == TK_Texto, "Should be String!");
    return t.texto;
}

TPuntoCoord TZarvoScript::Param_Coord(const TTokenCS& args, int i) { return Lee_Coord_Token(Argumento(args, i)); }

TElementoGPS& TZarvoScript::Param_Objeto(const TTokenCS& args, int i) const
{
    return Objeto_Vivo(Argumento(args, i));
}

void TZarvoScript::Funcion_Desconocida(const char* nombre)
{
    throw TXErrorScript(Formato_Nombre("Unknown function '%s' ", nombre));
}

// A variable that merely refers to an element answers false. For an array its direct elements
// count as held too, but arrays inside it are not searched.
bool TZarvoScript::Propio_De(const TVarZarvoScript& var, const TElementoGPS* elemento)
{
    if (!var.propio && !var.compartido) return false;
    const TElementoGPS* v = var.valor;
    if (v == elemento) return true;
    if (auto* a = dynamic_cast<const TVecZarvo*>(v))
        for (int k = 0; k < a->elementos.Num(); k++)
            if (&a->elementos.Elem(k) == elemento) return true;
    return false;
}

bool TZarvoScript::Valor_Propio(const TElementoGPS* elemento) const
{
    for (int i = 0; i < variables_.Num(); i++)
        if (Propio_De(variables_.Elem(i), elemento)) return true;
    return false;
}

TElementoGPS& TZarvoScript::Objeto_Vivo(const TTokenCS& token) const
{
    Comprueba(token.tipo == TK_Objeto, "Should be an Object!");
    // Coordinate tokens carry their value in the text.
    if (token.texto.Caracter(0) != '$') return Lee_Objeto_Token(token);
    // The address is only compared until it is known to be alive.
    const char* t = token.texto.c_str() + 1;
    const auto* e = reinterpret_cast<const TElementoGPS*>(uintptr_t(std::strtoull(t, nullptr, 10)));
    // A token with vida holds a share of the element, so it passes without a search; one without
    // it must be found among the variables' values or in the viewer.
    Comprueba(token.vida || Vivo(e), "Object no longer exists");
    return Lee_Objeto_Token(token);
}

bool TZarvoScript::Valor_Vivo(const TVarZarvoScript& v) const
{
    return !v.valor || Propio_De(v, v.valor) || Vivo(v.valor);
}

bool TZarvoScript::Vivo(const TElementoGPS* e) const
{
    return Valor_Propio(e) || (visor && (e == &visor->Elemento_Raiz || visor->Contiene_Elemento(e)));
}

// The part itself is rewritten into a token, so callers copy the names they need beforehand. With
// valor true a number or text variable becomes a plain value and fails the object check; method
// calls pass false to reach its element.
TElementoGPS& TZarvoScript::Objeto_De(TTokenCS& parte, bool valor)
{
    Resuelve_Operando(parte, valor);
    return Objeto_Vivo(parte);
}

// --- The core's operations ---

void TZarvoScript::Resuelve_Operando(TTokenCS& nodo, bool valor)
{
    if (nodo.tipo == TK_Nombre_Punteado) {
        Vector<DString> partes(10, 10);
        Partes_De(nodo, partes);
        TElementoGPS& objeto = Objeto_De(nodo.Hijo(0), true);
        partes.Borra(0);
        Lee_Propiedad(objeto, partes, nodo);
        return;
    }
    if (nodo.tipo != TK_Palabra) return;
    if (nodo.texto == "TBroadcast") {
        nodo.Pon_Texto("TBroadcast");
        return;
    }
    const int i = Busca_Variable(nodo.texto.c_str());
    TElementoGPS* elemento = i >= 0 ? variables_.Elem(i).valor : Valor_Variable(nodo.texto.c_str());
    if (!elemento) return;
    // A variable that refers to a document element may outlive it (closed by the
    // user or a command): its address is not used once the element is gone.
    if (i >= 0) Comprueba(Valor_Vivo(variables_.Elem(i)), "Object no longer exists");
    auto* v = dynamic_cast<TVarZarvo*>(elemento);
    // A shared element puts its shared pointer in the token, so the token still works after the
    // variable is assigned something else.
    if (i >= 0 && variables_.Elem(i).compartido)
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
    } else if (partes.Elem(0) == Objeto_Aplicacion && partes.Elem(1) == "Config") {
        Escribe_Config(partes, *v);
    } else {
        TElementoGPS& objeto = Objeto_De(destino.Hijo(0), true);
        partes.Borra(0);
        Escribe_Propiedad(objeto, partes, *v);
    }
    resultado.tipo = TK_Alfanum;
    resultado.texto.Vacia();
}

void TZarvoScript::Escribe_Config(const Vector<DString>& partes, const TTokenCS& valor)
{
    Comprueba(partes.Num() == 4, "Wrong Config Property");
    const char* seccion = partes.Elem(2).c_str();
    const char* clave = partes.Elem(3).c_str();
    TConfiguracion& config = Config_Script();
    TvarConfig* item = config.Busca_Item(seccion, clave);
    Comprueba(item != nullptr, "Error In Config");
    // Checked on the names the item itself carries, before the item or the file is touched, so a
    // refused write leaves both as they were.
    Comprueba(!Origen_Descarga || !Ajuste_Vedado_A_Descargas(item->Seccion(), item->Clave()),
              "Setting not allowed from a downloaded script");
    const DString texto = Texto_Valor(valor);
    item->Asigna_Texto(texto.c_str());
    // The file keeps the text as the script gave it; a password only sealed, as the
    // item wrote it.
    if (!dynamic_cast<TPasswordConfig*>(item)) config.Escribe_Valor(seccion, clave, texto.c_str());
    if (OnConfigChanged) OnConfigChanged(seccion, clave);
}

void TZarvoScript::Asigna_Simple(const char* nombre, const TTokenCS& valor)
{
    if (valor.tipo == TK_Objeto && valor.texto.Caracter(0) == '$') {
        TElementoGPS& elemento = Objeto_Vivo(valor);
        // With vida the variable joins the token's owner and keeps the element alive; without it
        // the variable borrows the address, and later reads have to check it through Valor_Vivo.
        if (valor.vida)
            Asigna_Variable(nombre, std::shared_ptr<TElementoGPS>(valor.vida, &elemento));
        else
            Asigna_Variable(nombre, &elemento, false);
        return;
    }
    auto v = std::make_unique<TVarZarvo>();
    switch (valor.tipo) {
    case TK_Numero: Asigna_Numero(nombre, valor.Numero()); return;
    case TK_Texto: v->texto = valor.texto; break;
    case TK_Objeto: {
        // An object token without the $ carries a coordinate in its text. The variable gets a new
        // shared element built from that text.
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

// Reads a number without building a token. False means the name is missing or holds something
// else, and v is then left as it was.
bool TZarvoScript::Numero_Variable(const DString& nombre, double& v)
{
    const int i = Busca_Variable(nombre.c_str());
    if (i < 0) return false;
    const TVarZarvoScript& var = variables_.Elem(i);
    // Owned and unshared: a coordinate or another element reads as an object.
    const auto* z = var.propio && !var.compartido ? dynamic_cast<const TVarZarvo*>(var.valor) : nullptr;
    if (!z || z->tipo != VZ_Numero) return false;
    v = z->numero;
    return true;
}

// Puts in a new element, and Vacia_Variable deletes an owned old one, so a pointer to a number
// variable's element must not be kept across an assignment.
void TZarvoScript::Asigna_Numero(const DString& nombre, double v)
{
    auto z = std::make_unique<TVarZarvo>();
    z->Pon_Numero(v);
    Asigna_Variable(nombre.c_str(), z.release(), true);
}

void TZarvoScript::Llama_Funcion(TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado)
{
    Comprueba(nombre.tipo == TK_Nombre_Punteado && nombre.Num_Hijos() >= 2, "Alone Functions not allowed");
    // The arguments are resolved in place before the target is chosen, so an unknown variable
    // among them stops the call before anything of it runs.
    for (int i = 0; i < argumentos.Num_Hijos(); i++) Resuelve_Operando(argumentos.Hijo(i), true);
    // A command or method that answers nothing leaves this null token as the result;
    // Resultado_Objeto relies on it for a null element.
    resultado.tipo = TK_Nada;
    resultado.texto.Vacia();
    const DString objeto = nombre.Hijo(0).texto;
    const DString metodo = nombre.Hijo(1).texto;
    if (objeto == Objeto_Aplicacion && Busca_Variable(objeto.c_str()) < 0)
        Ejecuta_Comando(metodo, argumentos, resultado);
    else if (objeto == "ZarvoScript")
        Ejecuta_Funcion(metodo, argumentos, resultado);
    else
        Ejecuta_Metodo(Objeto_De(nombre.Hijo(0), false), metodo, argumentos, resultado);
}

TElementoGPS* TZarvoScript::Comanda(int id, const char* texto)
{
    // A command may open a dialog: the user's time there is not the script's.
    TEsperaUsuario espera(*this);
    return OnExecCommand ? OnExecCommand(nullptr, id, texto, 0) : nullptr;
}

void TZarvoScript::Pon_Limites_Origen()
{
    // Negative settings become 0, which means no limit; without the clamp a step setting of -1
    // would convert to a huge unsigned count.
    if (Origen_Descarga)
        Pon_Limites(uint64_t(std::max(0, Config_Base().Script_Max_Pasos.Valor())),
                    std::max(0, Config_Base().Script_Max_Segundos.Valor()));
}

void TZarvoScript::Resultado_Objeto(TTokenCS& resultado, TElementoGPS* elemento)
{
    if (elemento) Pon_Objeto_Token(resultado, *elemento);
}

void TZarvoScript::Resultado_Nuevo(TTokenCS& resultado, std::shared_ptr<TElementoGPS> elemento)
{
    Pon_Objeto_Token(resultado, elemento);
}
