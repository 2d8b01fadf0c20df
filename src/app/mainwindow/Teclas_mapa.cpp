#include "app/mainwindow/Teclas_mapa.h"

#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/settings/Listas_comandas.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Vector_comandas.h"
#include "drawing/Idc_zarvogps.h"
#include "platform/ui/Teclas_virtuales.h"

#include <algorithm>

namespace {

constexpr int VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_LEFT = 0x25, VK_UP = 0x26,
              VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_F1 = 0x70, VK_F7 = 0x76, VK_F8 = 0x77, VK_F12 = 0x7B;
constexpr int Lista_Teclas = 1, Lista_Menu_Principal = 5;
constexpr int Comanda_Arriba = 132, Comanda_Abajo = 133, Comanda_Izquierda = 134, Comanda_Derecha = 135;
constexpr double Paso_Rotacion = 0.01;

// What Space pressed left to restore at its release: the mouse tool and the
// viewer's tool mode before it.
struct TMemoriaEspacio {
    bool recordado = false;
    int herramienta = TVisor_ZarvoGPS::Herramienta_Selecciona;
    int modo = 0;
};
TMemoriaEspacio memoria_espacio;

void Suelta_Espacio(TVisor_ZarvoGPS& v, TFrame_2D& marco)
{
    const TMemoriaEspacio m = memoria_espacio;
    memoria_espacio = {};
    if (!m.recordado) return;
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    dc.modo = m.herramienta;
    if (m.modo != v.Modo_Raton && m.modo != 0) {
        dc.modo = TVisor_ZarvoGPS::Herramienta_Selecciona;
        v.Modo_Raton = m.modo;
    }
    marco.Cursor_Herramienta(false);
    v.Actualiza_Estado_Comandas();
}

// The arrows scroll one step, Alt+F7 and Alt+F8 turn the view; false for any other key.
bool Mueve_Vista(TVisor_ZarvoGPS& v, int tecla, Qt::KeyboardModifiers mods)
{
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    switch (tecla) {
    case VK_LEFT:
        return Desplaza_Paso_Mapa(v, Comanda_Izquierda);
    case VK_UP:
        return Desplaza_Paso_Mapa(v, Comanda_Arriba);
    case VK_RIGHT:
        return Desplaza_Paso_Mapa(v, Comanda_Derecha);
    case VK_DOWN:
        return Desplaza_Paso_Mapa(v, Comanda_Abajo);
    case VK_F7:
    case VK_F8:
        if (!(mods & Qt::AltModifier)) return false;
        dc.rotacion_usuario += tecla == VK_F7 ? Paso_Rotacion : -Paso_Rotacion;
        dc.Zoom(1.0, nullptr);
        return true;
    default: return false;
    }
}

// Whether the command stands in a list, searched through every submenu.
bool En_Lista(const TVectorComandas& lista, int id)
{
    for (int i = lista.Primero(); lista.Existe(i); i++) {
        const TItemComanda& item = lista.Elem(i);
        if (item.Comanda == id || (item.Submenu && En_Lista(*item.Submenu, id))) return true;
    }
    return false;
}

// The main menu runs the command itself when the key is its item's shortcut: the
// first key item of the command, of a code that makes a menu shortcut. A function
// key that took its command from the FKeys settings is no menu shortcut.
bool Atajo_De_Menu(const TContextoTeclas& c, int codigo, int id, bool de_lista)
{
    const TVectorComandas* teclas = Lista_Comandas_Tipo(Lista_Teclas);
    return de_lista && teclas && teclas->Tecla_Comanda(id) == codigo && Tecla_Rapida_Valida(codigo) && c.en_menu &&
           c.en_menu(id);
}

// The command of the menu shortcut of a code; -1 when the code is none.
int Comanda_Atajo(const TContextoTeclas& c, int codigo)
{
    int id = -1;
    DString parametro;
    bool de_lista = false;
    Comanda_De_Tecla(codigo, id, parametro, &de_lista);
    return id >= 0 && Atajo_De_Menu(c, codigo, id, de_lista) ? id : -1;
}

bool Usa_Control(const TContextoTeclas& c, int codigo)
{
    return c.control_usa && c.control_usa(codigo);
}

} // namespace

bool En_Menu_Principal(int id)
{
    const TVectorComandas* menu = Lista_Comandas_Tipo(Lista_Menu_Principal);
    return menu && menu->Num() > 0 && En_Lista(*menu, id);
}

bool Comanda_De_Tecla(int codigo, int& id, DString& parametro, bool* de_lista)
{
    id = -1;
    if (de_lista) *de_lista = false;
    if (const TVectorComandas* teclas = Lista_Comandas_Tipo(Lista_Teclas))
        for (int i = teclas->Primero(); teclas->Existe(i); i++) {
            const TItemComanda& item = teclas->Elem(i);
            if (item.Tecla != codigo) continue;
            id = item.Comanda;
            parametro = item.Parametro;
            if (de_lista) *de_lista = true;
            return id >= 0;
        }
    if (codigo >= VK_F1 && codigo <= VK_F12 && ConfigGPS) {
        TintConfig* const fkeys[] = {&ConfigGPS->F1, &ConfigGPS->F2, &ConfigGPS->F3,  &ConfigGPS->F4,
                                     &ConfigGPS->F5, &ConfigGPS->F6, &ConfigGPS->F7,  &ConfigGPS->F8,
                                     &ConfigGPS->F9, &ConfigGPS->F10, &ConfigGPS->F11, &ConfigGPS->F12};
        id = std::max(-1, fkeys[codigo - VK_F1]->Valor());
    }
    return id >= 0;
}

bool Tecla_De_Menu(const TContextoTeclas& c, int tecla, Qt::KeyboardModifiers mods)
{
    const int codigo = ui::Codigo_Atajo(tecla, mods);
    const int id = Comanda_Atajo(c, codigo);
    return id >= 0 && (!c.menu_activo || c.menu_activo(id)) && !Usa_Control(c, codigo);
}

void Tecla_Pulsada(const TContextoTeclas& c, int tecla, Qt::KeyboardModifiers mods)
{
    // Space that runs its menu item does not pan.
    if (tecla != VK_SPACE || !c.visor || !c.marco || Tecla_De_Menu(c, tecla, mods)) return;
    TVisor_ZarvoGPS& v = *c.visor;
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    if (dc.modo == TVisor_ZarvoGPS::Herramienta_Mano) return;
    memoria_espacio = {true, dc.modo, v.Modo_Raton};
    dc.modo = TVisor_ZarvoGPS::Herramienta_Mano;
    v.Modo_Raton = 0;
    c.marco->Cursor_Herramienta(true);
    v.Actualiza_Estado_Comandas();
}

void Tecla_Soltada(const TContextoTeclas& c, int tecla, Qt::KeyboardModifiers mods)
{
    const int codigo = ui::Codigo_Atajo(tecla, mods);
    // A pan that Space began ends with its release, whatever else the key does.
    if (tecla == VK_SPACE && c.visor && c.marco) Suelta_Espacio(*c.visor, *c.marco);
    // The menu entries show their shortcut as text only, so the key stands in for it
    // wherever the focus is, as a menu shortcut would. The key of a disabled entry
    // keeps the map's own meaning: Esc, the replay's stop, cancels when no replay runs.
    const int atajo = Comanda_Atajo(c, codigo);
    if (atajo >= 0 && (!c.menu_activo || c.menu_activo(atajo))) {
        if (!Usa_Control(c, codigo) && c.menu) c.menu(atajo);
        return;
    }
    if (c.para_frame && c.para_frame(codigo)) return;
    int id = -1;
    DString parametro;
    if (atajo < 0 && Comanda_De_Tecla(codigo, id, parametro)) {
        if (c.ejecuta) c.ejecuta(id, parametro.c_str());
        return;
    }
    if (c.sin_comanda && c.sin_comanda(codigo)) return;
    if (!c.visor || !c.marco) return;
    switch (tecla) {
    case VK_ESCAPE:
        if (c.cancela) c.cancela();
        c.marco->Cursor_Herramienta(false);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        Zoom_Paso_Mapa(*c.visor, tecla == VK_PRIOR);
        return;
    default:
        if (!(c.frames_abiertos && c.frames_abiertos())) Mueve_Vista(*c.visor, tecla, mods);
        return;
    }
}

void Rueda_Mapa(TVisor_ZarvoGPS& v, const TPointIG& punto, int delta)
{
    if (delta == 0) return;
    v.Guarda_Zoom_Previo();
    if (delta > 0) v.IDC_Vista->Aleja(punto);
    else v.IDC_Vista->Acerca(punto);
}

bool Desplaza_Paso_Mapa(TVisor_ZarvoGPS& v, int comanda)
{
    IDC_ZarvoGPS& dc = *v.IDC_Vista;
    switch (comanda) {
    case Comanda_Arriba:
        dc.Desplaza_Arriba(-1);
        break;
    case Comanda_Abajo:
        dc.Desplaza_Abajo(-1);
        break;
    case Comanda_Izquierda:
        dc.Desplaza_Izquierda(-1);
        break;
    case Comanda_Derecha:
        dc.Desplaza_Derecha(-1);
        break;
    default:
        return false;
    }
    v.Repinta(nullptr);
    return true;
}

void Zoom_Paso_Mapa(TVisor_ZarvoGPS& v, bool acerca)
{
    v.IDC_Vista->Zoom(acerca ? 0.8 : 1.25, nullptr, false);
}

void Cancela_Mapa(TVisor_ZarvoGPS& v, TFrame_2D& marco)
{
    if (v.IDC_Vista->modo != TVisor_ZarvoGPS::Herramienta_Selecciona) marco.Modo_Seleccion();
    v.Acaba_Edicion_Track();
    v.Seleccion.Vacia();
    v.Pon_Objeto_Seleccionado(nullptr);
    v.Modo_Raton = 0;
    v.Poligonos_Editados = nullptr;
    v.Repinta(nullptr);
    v.Actualiza_Estado_Comandas();
}
