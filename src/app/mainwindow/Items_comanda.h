#pragma once
// The controls built from command lists: menu entries and toolbar buttons that
// carry a command id and its parameter text, the colour-by-variable entry, the
// fleet date picker; and the builder of the context menus of other frames.
#include "base/Dstring.h"

#include <QAction>
#include <QDateEdit>
#include <QToolButton>

class QMenu;
class QWidget;
class TItemComanda;
class TVectorComandas;
class TVisor_ZarvoGPS;

// A menu entry built from a command item.
class TMenuItemZarvo : public QAction {
public:
    explicit TMenuItemZarvo(QObject* padre) : QAction(padre) {}
    int Comanda = -1;
    int Dato = -1; // set to -1 and otherwise unused
    bool Popup = false;       // the entry belongs to a context menu
    bool Nivel_Superior = false; // the entry sits on the menu bar itself
    DString Parametro;
};

// The first entry of the command below a menu bar or menu, depth first; null when
// there is none.
TMenuItemZarvo* Entrada_Menu(QWidget* menu, int id);

// Adds to a hint, or takes away, the notice that its command is not available on
// this platform; true when the hint changed.
bool Aviso_Pendiente(QString& hint, bool pendiente);
// The same on a menu entry or a button; a hint that does not change is not set, so
// that an entry without one shows none.
template <class T> void Pon_Aviso_Pendiente(T* item, bool pendiente)
{
    QString hint = item->toolTip();
    if (Aviso_Pendiente(hint, pendiente)) item->setToolTip(hint);
}

// A toolbar button built from a command item. Its command id is also in its
// object name "BotConf<id>_<index>", which Id_Boton_Comanda reads back.
class TToolButtonZarvo : public QToolButton {
public:
    explicit TToolButtonZarvo(QWidget* padre) : QToolButton(padre) {}
    int Comanda = 0;
    DString Parametro;
};

// An entry of a colour-by-variable submenu: the data field it colours by.
class TMenuItemColorV : public QAction {
public:
    TMenuItemColorV(QObject* padre, int campo) : QAction(padre), Campo(campo) {}
    int Campo;
};

// The date picker of the moving-map toolbar.
class TDateTimePicker2 : public QDateEdit {
public:
    explicit TDateTimePicker2(QWidget* padre) : QDateEdit(padre) {}
};

// "BotConf<id>_<index>" for a command button.
QString Nombre_Boton_Comanda(int id, int indice);
// The command id a button's name carries: the number after "BotConf"; 0 when the
// name is shorter than 8 characters or the number is not greater than 0.
int Id_Boton_Comanda(const QString& nombre);

// The caption of a command item: its own or the command's name, language
// references resolved, first letter upper-cased.
QString Caption_Item(const TItemComanda& item);
// The key of the command in "keys.zvo" shown beside its entry, 0 for none. filtra
// hides plain letters, digits, keypad digits and F1 (with or without Shift).
int Tecla_Mostrada(int id, bool filtra);
// "Ctrl+Shift+F5" for a stored key code (virtual key + 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt).
QString Texto_Tecla_Comanda(int tecla);
// An entry's text with its shortcut shown (display only, it never triggers).
void Pon_Texto_Entrada(QAction* entrada, const QString& caption, int tecla);

// The click handler of Crea_Menu_Comandas' entries.
using TClickMenuComanda = void (*)(void* datos, TMenuItemZarvo* item);
// Appends the items of a list under a menu (context menus of frames): states from
// the command catalogue's own rules with the viewer, every key of "keys.zvo" shown;
// click null means Click_Menu_Comanda.
void Crea_Menu_Comandas(const TVectorComandas& lista, TVisor_ZarvoGPS* visor, TClickMenuComanda click, void* datos,
                        QObject* propietario, QMenu* padre, bool sin_iconos, bool popup);
// Posts 17730 for the entry's command to the main form, with no parameter.
void Click_Menu_Comanda(void* datos, TMenuItemZarvo* item);
// The "Send to" entries: this platform has no such folder, so none are added.
void Crea_Menu_Enviar_A(QWidget* padre);
