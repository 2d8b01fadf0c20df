/*
 * Turns command lists into menu entries and converts command ids and key codes to and from the
 * texts that show or carry them. Crea_Menu_Comandas walks a list, takes the state of each command
 * from the catalogue and calls itself for submenus. A click on an entry without a submenu goes to
 * the caller's handler or, by default, is posted as a message to the main form.
 */
#include "app/mainwindow/Items_comanda.h"

#include "app/mainwindow/Condiciones_visor.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_recursos.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Estado_comandas.h"
#include "app/settings/Listas_comandas.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"

#include <QMenu>

namespace {
constexpr const char* Prefijo_Boton = "BotConf";
constexpr int Lista_Teclas = 2; // "keys.zvo" among the command lists
constexpr int Tecla_Shift = 0x2000, Tecla_Ctrl = 0x4000, Tecla_Alt = 0x8000;
constexpr int Linea_No_Disponible = 183; // of the menu section: the hint of a command Linux cannot run

QString Texto_Tecla_Sola(int vk)
{
    // For digits and capital letters the key code equals the character code, so it converts
    // directly: 0x41 gives "A".
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A)) return QString(QChar(vk));
    if (vk >= 0x60 && vk <= 0x69) return QStringLiteral("Num %1").arg(vk - 0x60);
    // Subtracting 0x6F makes the numbering start at 1: 0x70 gives F1 and 0x87 gives F24.
    if (vk >= 0x70 && vk <= 0x87) return QStringLiteral("F%1").arg(vk - 0x6F);
    switch (vk) {
    case 0x08: return QStringLiteral("Backspace");
    case 0x09: return QStringLiteral("Tab");
    case 0x0D: return QStringLiteral("Enter");
    case 0x1B: return QStringLiteral("Esc");
    case 0x20: return QStringLiteral("Space");
    case 0x21: return QStringLiteral("PgUp");
    case 0x22: return QStringLiteral("PgDown");
    case 0x23: return QStringLiteral("End");
    case 0x24: return QStringLiteral("Home");
    case 0x25: return QStringLiteral("Left");
    case 0x26: return QStringLiteral("Up");
    case 0x27: return QStringLiteral("Right");
    case 0x28: return QStringLiteral("Down");
    case 0x2D: return QStringLiteral("Ins");
    case 0x2E: return QStringLiteral("Del");
    case 0x6A: return QStringLiteral("Num *");
    case 0x6B: return QStringLiteral("Num +");
    case 0x6D: return QStringLiteral("Num -");
    case 0x6F: return QStringLiteral("Num /");
    default: return QStringLiteral("#%1").arg(vk);
    }
}
} // namespace

QString Nombre_Boton_Comanda(int id, int indice)
{
    return QStringLiteral("%1%2_%3").arg(Prefijo_Boton).arg(id).arg(indice);
}

int Id_Boton_Comanda(const QString& nombre)
{
    // Eight characters are the seven of the prefix and at least one digit. For "BotConf120_3" the
    // scan stops at position 10, so three characters are read from position 7 and the id is 120. A
    // number too large for an int fails to convert and also gives 0.
    if (nombre.size() < 8 || !nombre.startsWith(Prefijo_Boton)) return 0;
    int fin = 7;
    while (fin < nombre.size() && nombre[fin].isDigit()) fin++;
    bool ok = false;
    const int id = nombre.mid(7, fin - 7).toInt(&ok);
    return ok && id > 0 ? id : 0;
}

TMenuItemZarvo* Entrada_Menu(QWidget* menu, int id)
{
    for (QAction* a : menu->actions()) {
        if (auto* z = dynamic_cast<TMenuItemZarvo*>(a); z && z->Comanda == id) return z;
        if (a->menu())
            if (TMenuItemZarvo* dentro = Entrada_Menu(a->menu(), id)) return dentro;
    }
    return nullptr;
}

QString Texto_Tecla_Comanda(int tecla)
{
    QString t;
    if (tecla & Tecla_Ctrl) t += QStringLiteral("Ctrl+");
    if (tecla & Tecla_Alt) t += QStringLiteral("Alt+");
    if (tecla & Tecla_Shift) t += QStringLiteral("Shift+");
    // The mask drops the three modifier bits and leaves the bare key. For 0x6074 the bits 0x4000
    // and 0x2000 give "Ctrl+Shift+" and the remaining 0x74 gives "F5".
    return t + Texto_Tecla_Sola(tecla & 0x1FFF);
}

int Tecla_Mostrada(int id, bool filtra)
{
    const int tecla = Lista_Comandas(Lista_Teclas).Tecla_Comanda(id);
    if (tecla <= 0) return 0;
    // Plain letters, digits, keypad digits and F1 (with or without Shift) act on
    // the map; keys with Ctrl or Alt are always shown.
    return !filtra || (tecla & (Tecla_Ctrl | Tecla_Alt)) || Tecla_Rapida_Valida(tecla) ? tecla : 0;
}

QString Caption_Item(const TItemComanda& item)
{
    DString texto(item.Nombre);
    if (texto.Es_Vacia()) Nombre_Comanda(item.Comanda, texto);
    // References are resolved before the capital is set, so that it falls on the final text and
    // not on the reference.
    IdiomaDefGPS().Resuelve_Referencia(texto);
    texto.Primera_Mayuscula();
    return QString::fromUtf8(texto.c_str());
}

void Pon_Texto_Entrada(QAction* entrada, const QString& caption, int tecla)
{
    // The shortcut is shown after a tab, as text only: keys run through the form's
    // key handler, never through the menu.
    entrada->setText(tecla > 0 ? caption + QLatin1Char('\t') + Texto_Tecla_Comanda(tecla) : caption);
}

QIcon Icono_Indice(int indice, bool deshabilitado)
{
    return Form_Recursos().Icono(indice, deshabilitado);
}

void Click_Menu_Comanda(void*, TMenuItemZarvo* item)
{
    // Without a main form the click is dropped. Only the low 16 bits of the id are sent, so an
    // entry still holding the default -1 would go out as 65535.
    if (item && AForm_Pentaloc())
        pentaloc::Posta_Mensaje(AForm_Pentaloc(), pentaloc::Msg_Comanda, item->Comanda & 0xFFFF, 0);
}

bool Aviso_Pendiente(QString& hint, bool pendiente)
{
    const QString aviso = QString::fromUtf8(IdiomaMenu.Texto(Linea_No_Disponible));
    // Equality means the hint is already in the wanted state, so repeated calls never add the
    // notice twice.
    if (hint.endsWith(aviso) == pendiente) return false;
    if (pendiente) {
        hint = hint.isEmpty() ? aviso : hint + '\n' + aviso;
    } else {
        hint.chop(aviso.size());
        // Removes the line break that was put between an existing hint and the notice.
        if (hint.endsWith('\n')) hint.chop(1);
    }
    return true;
}

void Crea_Menu_Enviar_A(QWidget*) {}

void Crea_Menu_Comandas(const TVectorComandas& lista, TVisor_ZarvoGPS* visor, TClickMenuComanda click, void* datos,
                        QObject* propietario, QMenu* padre, bool sin_iconos, bool popup)
{
    const TCondicionesVisor condiciones(visor);
    for (int i = 0; i < lista.Num(); i++) {
        const TItemComanda& item = lista.Elem(i);
        if (item.Comanda == TItemComanda::Separador) {
            padre->addSeparator();
            continue;
        }
        int32_t tipo = 0;
        bool marcado = false, visible = true, habilitado = true;
        Estado_Comanda(item.Comanda, tipo, marcado, visible, habilitado, condiciones);
        const bool pendiente = Comanda_Pendiente_Form(item.Comanda, visor);
        // The entry belongs to propietario, since addAction does not take ownership. Clearing the
        // menu therefore does not delete it.
        auto* entrada = new TMenuItemZarvo(propietario);
        entrada->Comanda = item.Comanda;
        entrada->Popup = popup;
        Pon_Texto_Entrada(entrada, Caption_Item(item), Tecla_Mostrada(item.Comanda, false));
        if (!sin_iconos) entrada->setIcon(Icono_Indice(Icono_Comanda(item.Comanda, marcado), false));
        entrada->setVisible(visible);
        entrada->setEnabled(habilitado && !pendiente);
        // Done after the text is set: QAction::toolTip falls back on the text when no hint was
        // given, so the notice is then added below the caption.
        Pon_Aviso_Pendiente(entrada, pendiente);
        // A marked command is made checkable whatever its type, because Qt shows a check only on a
        // checkable action.
        entrada->setCheckable(tipo == Estilo_Marcable || marcado);
        entrada->setChecked(marcado);
        if (item.Por_Defecto) {
            QFont f = entrada->font();
            f.setBold(true);
            entrada->setFont(f);
        }
        padre->addAction(entrada);
        // An entry with items below it only opens them and gets no click handler. An empty submenu
        // counts as none.
        if (item.Submenu && item.Submenu->Num() > 0) {
            auto* sub = new QMenu(padre);
            entrada->setMenu(sub);
            Crea_Menu_Comandas(*item.Submenu, visor, click, datos, propietario, sub, false, popup);
        } else if (item.Comanda != 711) {
            const TClickMenuComanda manejador = click ? click : Click_Menu_Comanda;
            // The entry is also the connection's context, so the connection ends with it. datos is
            // held as a plain pointer and must stay valid for as long as the entry can be clicked.
            QObject::connect(entrada, &QAction::triggered, entrada, [manejador, datos, entrada] { manejador(datos, entrada); });
        }
    }
}
