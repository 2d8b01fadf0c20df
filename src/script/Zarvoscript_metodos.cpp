// Object methods: those of every element, then by the element's type code those of
// the application object, waypoint sets, waypoints, tracks and polylines, and those
// of the script's own text values and arrays.
#include "script/Zarvoscript.h"

#include "app/view/Visor_zarvogps.h"
#include "coords/Punto_utm.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Cjto_balizas.h"
#include "data/Polilinea_coords.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

namespace {

constexpr int Campo_Nombre_Capa = 2313, Campo_Color_Borde = 2303;

const char* const Fuera_De_Rango = "Interger out of range";

DString Nombre_Fichero(const DString& t)
{
    int corte = -1;
    for (int i = 0; i < t.Longitud(); i++)
        if (t.Caracter(i) == '\\' || t.Caracter(i) == '/') corte = i;
    return DString(t.c_str() + corte + 1);
}

// The name without its extension: cut at its last "." unless that is its first character.
DString Sin_Extension(const DString& nombre)
{
    int punto = -1;
    for (int i = 0; i < nombre.Longitud(); i++)
        if (nombre.Caracter(i) == '.') punto = i;
    if (punto <= 0) return nombre;
    return Sub_Texto_N(nombre, 0, punto);
}

DString Reemplaza(const DString& texto, const DString& a, const DString& b)
{
    if (a.Es_Vacia() || a == b) return texto;
    std::string s = texto.c_str(), r;
    const std::string buscado = a.c_str(), puesto = b.c_str();
    size_t desde = 0;
    for (size_t p; (p = s.find(buscado, desde)) != std::string::npos; desde = p + buscado.size())
        r.append(s, desde, p - desde).append(puesto);
    r.append(s, desde, std::string::npos);
    return DString(r.c_str());
}

// Positions outside the text are clipped to it.
DString Subtexto(const DString& t, int inicio, int fin)
{
    const int n = t.Longitud();
    if (fin == -1) fin = n - 1;
    if (inicio < 0) inicio = 0;
    if (fin >= n) fin = n - 1;
    return fin >= inicio ? Sub_Texto_N(t, inicio, fin - inicio + 1) : DString();
}

double Valor_Campo(TElementoGPS& e, int id, DString* texto)
{
    TValCampo v;
    e.Retorna_Val_Campo_Global(id, v, true, false);
    if (texto) *texto = v.texto;
    return v.valor;
}

} // namespace

void TZarvoScript::Ejecuta_Metodo(TElementoGPS& e, const DString& nombre, TTokenCS& args, TTokenCS& resultado)
{
    const char* n = nombre.c_str();
    const int num = args.Num_Hijos();
    auto exacto = [&](int k) { Comprueba_Num_Params(args, k, n); };
    const int tabla = Id_Comanda_Metodo(n);
    if (tabla >= 0 || nombre == "Exec") {
        int id = tabla;
        DString texto;
        if (tabla < 0) {
            exacto(2);
            id = Param_Entero(args, 0);
            texto = Param_Texto(args, 1);
        } else if (num >= 1) {
            texto = Param_Texto(args, 0);
        }
        if (visor) visor->Pon_Objeto_Seleccionado(&e);
        Resultado_Objeto(resultado, Comanda(id, tabla < 0 || num >= 1 ? texto.c_str() : nullptr));
    } else if (nombre == "Save" || nombre == "SaveAs") {
        exacto(nombre == "Save" ? 0 : 1);
        const TStringNomFitx destino = nombre == "Save" ? e.fichero : TStringNomFitx(Param_Texto(args, 0).c_str());
        DString error;
        if (!e.Guarda_Como(destino, error, &monitor)) throw TXErrorScript(error);
    } else if (nombre == "Untouch") {
        exacto(0);
        e.Marca_Guardado();
    } else if (nombre == "Count") {
        exacto(0);
        int cuantos;
        if (auto* p = dynamic_cast<TPolilineaCoords*>(&e)) {
            cuantos = p->puntos.Num();
        } else if (auto* a = dynamic_cast<TVecZarvo*>(&e)) {
            cuantos = a->elementos.Num();
        } else {
            VectorP<TElementoGPS> hijos(10, 10, false);
            e.Retorna_Hijos(hijos);
            cuantos = hijos.Num();
        }
        resultado.Pon_Numero(cuantos);
    } else if (nombre == "Elem") {
        exacto(1);
        const int i = Param_Entero(args, 0);
        if (auto* p = dynamic_cast<TPolilineaCoords*>(&e)) {
            Comprueba(i >= 0 && i < p->puntos.Num(), Fuera_De_Rango);
            auto c = std::make_shared<TVarZarvo>();
            c->tipo = VZ_Coordenada;
            c->coord = p->puntos.Elem(i);
            Resultado_Nuevo(resultado, std::move(c));
        } else if (auto* a = dynamic_cast<TVecZarvo*>(&e)) {
            Comprueba(i >= 0 && i < a->elementos.Num(), Fuera_De_Rango);
            Resultado_Objeto(resultado, &a->elementos.Elem(i));
        } else {
            VectorP<TElementoGPS> hijos(10, 10, false);
            e.Retorna_Hijos(hijos);
            Comprueba(i >= 0 && i < hijos.Num(), Fuera_De_Rango);
            Resultado_Objeto(resultado, &hijos.Elem(i));
        }
    } else if (nombre == "Add") {
        exacto(1);
        TElementoGPS& origen = Param_Objeto(args, 0);
        Comprueba(visor != nullptr, "Error copying object");
        std::unique_ptr<TElementoGPS> nuevo(visor->Crea_Elemento(origen.Tipo(), &origen));
        Comprueba(nuevo && origen.Copia_En(origen.Tipo(), nuevo.get()), "Error copying object");
        DString error;
        if (!e.Anyade_Elemento(nuevo.get(), 0, error)) throw TXErrorScript(error);
        nuevo.release();
    } else if (nombre == "GetPropertyStr") {
        exacto(3);
        TValCampo v;
        const bool ok = e.Retorna_Val_Campo_Global(Param_Entero(args, 0), v, Param_Entero(args, 1) != 0,
                                                   Param_Entero(args, 2) != 0);
        Comprueba(ok, "Error in GetPropertyStr");
        resultado.Pon_Texto(v.texto.c_str());
    } else if (nombre == "Close") {
        exacto(0);
        Comprueba(visor && visor->Cierra_Elemento(&e), "Closing Object");
    } else {
        Metodo_Tipo(e, nombre, args, resultado);
    }
}

void TZarvoScript::Metodo_Tipo(TElementoGPS& e, const DString& nombre, TTokenCS& args, TTokenCS& resultado)
{
    const char* n = nombre.c_str();
    auto exacto = [&](int k) { Comprueba_Num_Params(args, k, n); };
    auto clase = [](auto* p) {
        Comprueba(p != nullptr, "Internal ZarvoScript Error");
        return p;
    };
    if (auto* v = dynamic_cast<TVarZarvo*>(&e)) return Metodo_Texto(*v, nombre, args, resultado);
    if (auto* a = dynamic_cast<TVecZarvo*>(&e)) {
        if (nombre != "SetValues") Funcion_Desconocida(n);
        for (int i = 0; i < args.Num_Hijos(); i++) {
            const double x = Param_Real(args, i);
            auto* valor = new TVarZarvo;
            valor->Pon_Numero(x);
            a->elementos.Inserta(valor);
        }
        return;
    }
    switch (e.Tipo()) {
    case Tipo_Visor: return Ejecuta_Comando(nombre, args, resultado);
    case Tipo_Mapa: return Ejecuta_Metodo_Mapa(e, nombre, args, resultado);
    case Tipo_Relieve: return Ejecuta_Metodo_Relieve(e, nombre, args, resultado);
    case Tipo_Balizas: {
        auto* balizas = clase(dynamic_cast<TBalizasBase*>(&e));
        if (nombre != "CreateWpt") break;
        exacto(0);
        auto* b = new TBaliza(balizas);
        balizas->Anyadir_Baliza(b, -1, true);
        Resultado_Objeto(resultado, b);
        return;
    }
    case Tipo_Baliza: {
        auto* b = clase(dynamic_cast<TBaliza*>(&e));
        if (nombre != "SetCoord_UTM") break;
        exacto(3);
        TPuntoUTM utm;
        Lee_Zona_UTM(Param_Texto(args, 0).c_str(), utm);
        utm.x = Param_Real(args, 1);
        utm.y = Param_Real(args, 2);
        if (TPuntoCoord* c = b->Retorna_Coord(0)) c->Set_UTM(utm);
        return;
    }
    case Tipo_Track: {
        auto* t = clase(dynamic_cast<TVolGPS*>(&e));
        if (nombre == "CreateNewTrackPoint") {
            exacto(0);
            const int i = t->Anyadir_Punto(new TPuntVol(t), -1, true);
            if (i >= 0) Resultado_Objeto(resultado, &t->Punto(i));
            return;
        }
        if (nombre != "Recalculate") break;
        exacto(0);
        t->Recalculate();
        if (visor) visor->Actualiza_Vista(0, nullptr);
        return;
    }
    case Tipo_Polilinea: {
        auto* p = clase(dynamic_cast<TPolilineaCoords*>(&e));
        if (nombre == "LayerId") {
            exacto(0);
            resultado.Pon_Numero(p->id_capa);
        } else if (nombre == "LayerName") {
            exacto(0);
            DString t;
            Valor_Campo(*p, Campo_Nombre_Capa, &t);
            resultado.Pon_Texto(t.c_str());
        } else if (nombre == "GetBorderColor") {
            exacto(0);
            resultado.Pon_Numero(int32_t(Valor_Campo(*p, Campo_Color_Borde, nullptr)));
        } else if (nombre == "SetLayer") {
            exacto(1);
            p->id_capa = Param_Entero(args, 0);
        } else {
            break;
        }
        return;
    }
    default: break;
    }
    Funcion_Desconocida(n);
}

void TZarvoScript::Metodo_Texto(TVarZarvo& v, const DString& nombre, TTokenCS& args, TTokenCS& resultado)
{
    const char* n = nombre.c_str();
    auto exacto = [&](int k) { Comprueba_Num_Params(args, k, n); };
    Comprueba(v.tipo == VZ_Texto, "Object should be a string");
    if (nombre == "FileNameEx") {
        exacto(0);
        resultado.Pon_Texto(Nombre_Fichero(v.texto).c_str());
    } else if (nombre == "FileNameNoEx") {
        exacto(0);
        resultado.Pon_Texto(Sin_Extension(Nombre_Fichero(v.texto)).c_str());
    } else if (nombre == "strlen") {
        exacto(0);
        resultado.Pon_Numero(v.texto.Longitud());
    } else if (nombre == "Replace") {
        exacto(2);
        v.texto = Reemplaza(v.texto, Param_Texto(args, 0), Param_Texto(args, 1));
    } else if (nombre == "SubString") {
        exacto(2);
        resultado.Pon_Texto(Subtexto(v.texto, Param_Entero(args, 0), Param_Entero(args, 1)).c_str());
    } else {
        Funcion_Desconocida(n);
    }
}
