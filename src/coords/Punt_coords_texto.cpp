// The texts of a position in any coordinate system and the three-field form in
// which waypoint and track text formats store positions.

#include "coords/Punt_coords.h"

#include "base/Config_base.h"
#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "coords/Lista_proyecciones.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"

#include <cstring>

namespace {

constexpr double Falso_Norte_Sur = 10000000.0;
constexpr const char* Grado = "\xc2\xba";

int Sistema_Display()
{
    return Config_Base().Sistema.Valor();
}

void Anyade_Entero(DString& t, double v)
{
    t << long(v + 0.5);
}

bool Tiene_Letra_Tras_Primero(const char* texto, const char* letras)
{
    return texto && texto[0] && std::strpbrk(texto + 1, letras) != nullptr;
}

// The zone (or "A") and the two coordinates, latitude and longitude in either order.
bool Lee_Tres_Campos(TPuntoCoord& p, const char* const f[3], int sistema)
{
    double x = Lee_Valor_Coordenada(f[1]), y = Lee_Valor_Coordenada(f[2]);
    if (Tiene_Letra_Tras_Primero(f[1], "NS")) std::swap(x, y);
    return p.Set_Sistema(sistema, f[0], x, y);
}

} // namespace

void TPuntoCoord::Texto(DString& texto, bool tab) const
{
    Texto_Sistema(Sistema_Display(), texto, tab);
}

void TPuntoCoord::Texto_Sistema(int sistema, DString& texto, bool tab) const
{
    texto.Vacia();
    if (!Es_Valido()) return;
    TPuntoGrados g;
    Get_Grados(g);
    if (sistema == Sistema_Grados) {
        g.Texto(texto, tab, -1);
        return;
    }
    if (sistema == Sistema_UTM) {
        TPuntoUTM u;
        Get_UTM(u, -1);
        DString zona, x, y;
        u.Texto_Zona(zona);
        u.Texto_X(x);
        u.Texto_Y(y);
        texto << zona << (tab ? "\t" : "  x=") << x << (tab ? "\t" : "  y=") << y;
        return;
    }
    TPuntoProy p(*this);
    p.Cambia_Sistema(sistema, true, -1);
    double x = p.x, y = p.y;
    DString zona;
    if (TProyeccionVirtual* proy = ListaProyecciones.Busca_Tipo(sistema)) {
        TPuntoProyZona z;
        if (!proy->A_Punto_Zona(vector3D(p.x, p.y, 0), z)) {
            texto = "---";
            return;
        }
        x = z.x;
        y = z.y;
        zona = z.zona;
    }
    if (!zona.Es_Vacia()) texto << zona << (tab ? "\t" : "  ");
    if (!tab) texto << "x=";
    Anyade_Entero(texto, x);
    texto << (tab ? "\t" : "  y=");
    Anyade_Entero(texto, y);
}

void TPuntoCoord::Texto_Este(DString& texto) const
{
    if (Sistema_Display() == Sistema_UTM) {
        TPuntoUTM u;
        Get_UTM(u, -1);
        DString t;
        t.Formatea("%02d  %06d", int(u.zona), int(u.x));
        texto += t;
        return;
    }
    TPuntoGrados g;
    Get_Grados(g);
    g.Texto_Longitud(texto, -1);
}

void TPuntoCoord::Texto_Norte(DString& texto) const
{
    if (Sistema_Display() == Sistema_UTM) {
        TPuntoUTM u;
        Get_UTM(u, -1);
        texto.Formatea("%07d", int(u.y));
        return;
    }
    TPuntoGrados g;
    Get_Grados(g);
    g.Texto_Latitud(texto, -1);
}

void TPuntoCoord::Texto_XY(DString& texto) const
{
    texto << " x=" << longitud << "y=" << latitud;
}

void TPuntoCoord::Escribe_Texto(DString& texto, const char* separador, int sistema) const
{
    char c = separador && separador[0] ? separador[0] : ',';
    DString zona;
    double x = 0, y = 0;
    if (sistema == Sistema_Grados) {
        zona = "A";
        x = longitud;
        y = latitud;
    } else if (sistema == Sistema_UTM) {
        TPuntoUTM u;
        Get_UTM(u, -1);
        u.Texto_Zona(zona);
        x = u.x;
        y = u.y;
        if (u.Banda_Sur()) y += Falso_Norte_Sur;
    }
    texto << zona << c;
    texto.Pon_Decimales(sistema == Sistema_Grados ? 10 : 1);
    if (sistema == Sistema_UTM)
        texto << x << c << y;
    else if (sistema == Sistema_Grados)
        texto << (y < 0 ? -y : y) << Grado << (y < 0 ? 'S' : 'N') << c << (x < 0 ? -x : x) << Grado
              << (x < 0 ? 'W' : 'E');
}

bool TPuntoCoord::Lee_Texto(const char* texto, const char* separadores, int sistema)
{
    Vector<DString> campos;
    DString(texto).Separa(separadores, campos, 3, false);
    return Lee_Campos(campos, 0, sistema);
}

bool TPuntoCoord::Lee_Campos(const Vector<DString>& campos, int i, int sistema)
{
    if (i < 0 || campos.Num() < i + 3) return false;
    const char* f[3];
    for (int k = 0; k < 3; k++) f[k] = campos.Existe(i + k) ? campos.Elem(i + k).c_str() : "";
    return Lee_Tres_Campos(*this, f, sistema);
}

bool TPuntoCoord::Lee_Campos(const TPalabrasStr& palabras, int i, int sistema)
{
    if (i < 0 || palabras.Num_Palabras() < i + 3) return false;
    const char* f[3] = {palabras.Palabra(i), palabras.Palabra(i + 1), palabras.Palabra(i + 2)};
    return Lee_Tres_Campos(*this, f, sistema);
}

bool TPuntoCoord::Set_Sistema(int sistema, const char* zona, double x, double y)
{
    if (sistema == Sistema_Grados) {
        Set_Grados(TPuntoGrados(x, y));
        return true;
    }
    if (sistema != Sistema_UTM) return false;
    TPuntoUTM u(x, y, 0, 0);
    Lee_Zona_UTM(zona ? zona : "", u);
    if (u.Banda_Sur()) u.y -= Falso_Norte_Sur;
    return Set_UTM(u);
}

double Lee_Valor_Coordenada(const char* texto)
{
    double v = DString::Texto_a_Double(texto, false);
    return Tiene_Letra_Tras_Primero(texto, "SW") ? -v : v;
}
