/*
 * Answers what a command id is called, which icon it has and whether it repeats, and builds the id
 * lists of the command editor. Included tables drive it: Busca finds an id's row in Catalogo, from
 * which captions and icons are made, while Llena runs the steps of Pasos_Tipos, which add ids or
 * groups and filter what is already there. TCatalogoInstalado passes captions, the vector-editing
 * group and the program version on to the base library.
 */
#include "app/settings/Catalogo_comandas.h"

#include "app/settings/Version_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"

#include <algorithm>
#include <iterator>

namespace {

// One piece of a caption: a language line (as it stands or with its first letter
// upper-cased), a named line of the Windows section, or a fixed text.
enum TTipoPieza : int32_t {
    Pieza_Nada,
    Pieza_Linea,
    Pieza_Linea_Mayuscula,
    Pieza_Windows_Quitar,
    Pieza_Windows_Agregar,
    Pieza_Texto,
};

// seccion and linea count only for the two language-line kinds and texto only for Pieza_Texto; the
// Windows kinds take their text from IdiomaWindows.
struct TPiezaNombre {
    TTipoPieza tipo;
    const TIdiomaSeccion* seccion;
    int32_t linea;
    const char* texto;
};

struct TEntradaCatalogo {
    int32_t id;
    int32_t icono;
    int32_t icono_marcado;
    bool repetitiva;
    TPiezaNombre piezas[3];
};

// Rows must stand in ascending id order, because Busca does a binary search.
const TEntradaCatalogo Catalogo[] = {
#include "app/settings/Comandas_tabla.inc"
};

enum TPrograma : int32_t { Programa_Todos, Programa_Escritorio, Programa_PPC };

struct TEntradaGrupo {
    int32_t grupo;
    TPrograma programa;
    bool solo_menu;
    int32_t id;
};

enum TTipoPaso : int32_t { Paso_Ids, Paso_Grupo, Paso_Quita_Sin_Icono, Paso_Quita_Grupo };
// Bits of TPasoTipo::b for Paso_Grupo: a value of 3 asks for menu-only entries and the PPC
// selection together.
enum : int32_t { Paso_Grupo_Menu = 1, Paso_Grupo_PPC = 2 };

// One step of a list type: ids a..b, group a with the flags b, or the icon filter.
struct TPasoTipo {
    int32_t tipo;
    TTipoPaso paso;
    int32_t a;
    int32_t b;
};

#include "app/settings/Comandas_grupos.inc"

const TEntradaCatalogo* Busca(int32_t id)
{
    auto it = std::lower_bound(std::begin(Catalogo), std::end(Catalogo), id,
                               [](const TEntradaCatalogo& e, int32_t v) { return e.id < v; });
    // lower_bound stops at the first id not below the wanted one, so a gap in the ids has to be
    // told from a hit.
    return it != std::end(Catalogo) && it->id == id ? it : nullptr;
}

void Anyade_Pieza(const TPiezaNombre& p, DString& out)
{
    switch (p.tipo) {
    case Pieza_Nada: break;
    case Pieza_Linea: out += p.seccion->Texto(p.linea); break;
    case Pieza_Linea_Mayuscula: {
        DString line(p.seccion->Texto(p.linea));
        line.Primera_Mayuscula();
        out += line;
        break;
    }
    case Pieza_Windows_Quitar: out += IdiomaWindows.Quitar->texto; break;
    case Pieza_Windows_Agregar: out += IdiomaWindows.Agregar->texto; break;
    case Pieza_Texto: out += p.texto; break;
    }
}

class TCatalogoInstalado : public TCatalogoComandas {
public:
    DString Nombre(int32_t id) const override
    {
        DString caption;
        Nombre_Comanda(id, caption);
        return caption;
    }
    void Grupo_EditPol(Vector<int32_t>& ids) const override
    {
        TListaTodasComandas list;
        list.Anyade_Comandas_EditPol();
        for (int i = 0; i < list.Num(); i++) ids.Anyadir(list.Elem(i));
    }
    int32_t Version_Programa() const override { return Version_Numero(); }
};

} // namespace

void Nombre_Comanda(int32_t id, DString& out, bool con_acelerador)
{
    // Pieces are appended to out, so it must arrive empty: text already there would stay in front
    // and hide the "!!!!" of an unknown id.
    if (const TEntradaCatalogo* e = Busca(id))
        for (const TPiezaNombre& p : e->piezas) Anyade_Pieza(p, out);
    if (out.Es_Vacia()) {
        out = "!!!!";
        return;
    }
    if (!con_acelerador && out.Busca("&&") < 0) out.Borra_Caracter('&');
}

int32_t Icono_Comanda(int32_t id, bool checked)
{
    const TEntradaCatalogo* e = Busca(id);
    if (!e) return -1;
    return checked && e->icono_marcado >= 0 ? e->icono_marcado : e->icono;
}

bool Comanda_Repetitiva(int32_t id)
{
    const TEntradaCatalogo* e = Busca(id);
    return e && e->repetitiva;
}

void TListaTodasComandas::Anyade_Grupo(int32_t group, bool menu, bool ppc)
{
    const TPrograma program = ppc ? Programa_PPC : Programa_Escritorio;
    // Ids come out in table order. With menu false and ppc true, an entry passes when it is for
    // Programa_Todos or Programa_PPC and is not solo_menu.
    for (const TEntradaGrupo& e : Entradas_Grupos)
        if (e.grupo == group && (e.programa == Programa_Todos || e.programa == program) && (menu || !e.solo_menu))
            Anyadir(e.id);
}

void TListaTodasComandas::Anyade_Comandas_Portapapeles(bool ppc)
{
    Anyade_Grupo(Grupo_Portapapeles, false, ppc);
}

void TListaTodasComandas::Anyade_Comandas_Vistas(bool ppc)
{
    Anyade_Grupo(Grupo_Vistas, false, ppc);
}

void TListaTodasComandas::Anyade_Comandas_GPS(bool ppc)
{
    Anyade_Grupo(Grupo_GPS, false, ppc);
}

void TListaTodasComandas::Anyade_Comandas_MovingMap(bool ppc)
{
    Anyade_Grupo(Grupo_MovingMap, false, ppc);
}

void TListaTodasComandas::Anyade_Comandas_Comunicacion(bool ppc)
{
    Anyade_Grupo(Grupo_Comunicacion, false, ppc);
}

void TListaTodasComandas::Anyade_Comandas_Datos(bool menu, bool ppc)
{
    Anyade_Grupo(Grupo_Datos, menu, ppc);
}

void TListaTodasComandas::Anyade_Comandas_Vista3D()
{
    Anyade_Grupo(Grupo_Vista3D, false, false);
}

void TListaTodasComandas::Anyade_Comandas_EditPol()
{
    Anyade_Grupo(Grupo_EditPol, false, false);
}

void TListaTodasComandas::Quita_Grupo(int32_t group)
{
    // Walking down from the end keeps the indexes still to visit unchanged by a removal.
    for (int i = Num() - 1; i >= 0; i--)
        for (const TEntradaGrupo& e : Entradas_Grupos)
            if (e.grupo == group && e.id == Elem(i)) {
                Borra(i);
                // Position i no longer holds the id just compared, so the search of the table must
                // end here.
                break;
            }
}

void TListaTodasComandas::Quita_Comandas_Sin_Icono()
{
    for (int i = Num() - 1; i >= 0; i--)
        if (Icono_Comanda(Elem(i), false) < 0) Borra(i);
}

void TListaTodasComandas::Llena(int type)
{
    Vacia();
    // Steps run in table order, so a removing step touches only ids added before it; a later step
    // can bring them back.
    for (const TPasoTipo& s : Pasos_Tipos) {
        if (s.tipo != type) continue;
        switch (s.paso) {
        case Paso_Ids:
            for (int32_t id = s.a; id <= s.b; id++) Anyadir(id);
            break;
        case Paso_Grupo: Anyade_Grupo(s.a, s.b & Paso_Grupo_Menu, s.b & Paso_Grupo_PPC); break;
        case Paso_Quita_Sin_Icono: Quita_Comandas_Sin_Icono(); break;
        case Paso_Quita_Grupo: Quita_Grupo(s.a); break;
        }
    }
}

void Instala_Catalogo_Comandas()
{
    // Static, because the base library is given its address and the object must outlive this call.
    static const TCatalogoInstalado catalogo;
    Instala_Catalogo_Comandas(&catalogo);
}
