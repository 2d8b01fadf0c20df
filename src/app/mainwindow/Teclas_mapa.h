#pragma once
// Keys, wheel and the cancel step of the map, shared by the main form and the
// headless runner: a key runs its command on release (the key list "keys.zvo",
// then the FKeys setting of a bare F1 to F12), else one of the built-in keys; Space
// held down pans until it is released. A key that a main-menu entry shows runs
// that entry whatever control has the focus, unless the control uses it itself.
#include "base/Dstring.h"

#include <Qt>

#include <functional>

class TFrame_2D;
class TVisor_ZarvoGPS;
class TPointIG;

struct TContextoTeclas {
    TVisor_ZarvoGPS* visor = nullptr;
    TFrame_2D* marco = nullptr;
    // Runs a command of the key list (id, parameter text).
    std::function<void(int, const char*)> ejecuta;
    // Whether a key code belongs to an open frame rather than to the map.
    std::function<bool(int)> para_frame;
    // Whether the main menu holds the command (its item's shortcut then runs it).
    std::function<bool(int)> en_menu;
    // Whether the main menu's item of the command is enabled.
    std::function<bool(int)> menu_activo;
    // Runs the main menu's item of the command, as the item's shortcut does.
    std::function<void(int)> menu;
    // Whether the focused control uses the key itself (a field types it, a list
    // moves through its rows with it): its menu item then does not run.
    std::function<bool(int)> control_usa;
    // Whether a side frame is docked or floating (the arrows then leave the map).
    std::function<bool()> frames_abiertos;
    // Command 1601 (Esc).
    std::function<void()> cancela;
    // A key code that runs no command, offered to the open frames first; true when
    // one used it.
    std::function<bool(int)> sin_comanda;
};

// The command of a shortcut code; false (id -1) when none. de_lista tells whether
// it came from the key list.
bool Comanda_De_Tecla(int codigo, int& id, DString& parametro, bool* de_lista = nullptr);
// Whether the main menu's command list holds the command (in any submenu).
bool En_Menu_Principal(int id);
// Whether the key runs its enabled main-menu item rather than going to the focused
// control: the form keeps its press and release from that control.
bool Tecla_De_Menu(const TContextoTeclas& c, int tecla, Qt::KeyboardModifiers mods);
// Key down and key up (virtual key, modifiers).
void Tecla_Pulsada(const TContextoTeclas& c, int tecla, Qt::KeyboardModifiers mods);
void Tecla_Soltada(const TContextoTeclas& c, int tecla, Qt::KeyboardModifiers mods);
// The wheel at a point of the map: zooms about it (positive delta zooms out).
void Rueda_Mapa(TVisor_ZarvoGPS& visor, const TPointIG& punto, int delta);
// One scroll step of the view, by the default step, for command 132 (up), 133
// (down), 134 (left) or 135 (right); false for any other id. Held down, these
// commands repeat by steps of their own.
bool Desplaza_Paso_Mapa(TVisor_ZarvoGPS& visor, int comanda);
// One zoom step about the view centre.
void Zoom_Paso_Mapa(TVisor_ZarvoGPS& visor, bool acerca);
// The viewer's cancel step: the tool ends, nothing selected, no special mode, no
// polyline set edited.
void Cancela_Mapa(TVisor_ZarvoGPS& visor, TFrame_2D& marco);
