// The 3-D frame's menus: the context menu of what a click picked (the document's
// commands for it, else the view's own menu), the double click's default command,
// the data-field submenu of colouring, and the view menu's tools.

#include "view3d/forms/Unit_frame_3d.h"

#include "app/mainwindow/Items_comanda.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Listas_campos.h"
#include "platform/gl/Widget_gl.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

namespace {

constexpr unsigned Msg_Comanda = 17730;
constexpr int Comanda_Propiedades = 151, Comanda_Color_Campo = 711, Comanda_Play_3D = 761;
constexpr int Linea_Sin_Color = 66;      // "Menu": no colouring
constexpr int Linea_Medicion = 72;       // "3D": frame timing
constexpr int Fotogramas_Medicion = 50;
// The context menu opens this far right and below the click (pixels).
constexpr int Margen_Menu = 4;

// A context-menu entry posts its command to the frame, which runs it from the loop.
void Click_Frame(void* datos, TMenuItemZarvo* item)
{
    if (item) ui::Posta_Mensaje(static_cast<TFrame_3D*>(datos), Msg_Comanda, item->Comanda, 0);
}

// The document's default command in a list, -1 for none.
int Comanda_Por_Defecto(const TVectorComandas& lista)
{
    for (int i = lista.Primero(); lista.Existe(i); ++i)
        if (lista.Elem(i).Por_Defecto) return lista.Elem(i).Comanda;
    return -1;
}

// The entries of the view's keys show those keys.
void Pon_Teclas_3D(QMenu& menu)
{
    for (QAction* a : menu.actions()) {
        if (a->menu()) Pon_Teclas_3D(*a->menu());
        auto* item = dynamic_cast<TMenuItemZarvo*>(a);
        const int tecla = item ? Tecla_Comanda_3D(item->Comanda) : 0;
        if (tecla > 0) Pon_Texto_Entrada(item, a->text().section('\t', 0, 0), tecla);
    }
}

} // namespace

DString Texto_Medicion_Tiempos(uint32_t total_ms)
{
    const double t = double(std::max<uint32_t>(total_ms, 1)) / Fotogramas_Medicion;
    // Two decimals: a fast view takes hundredths of a millisecond per frame.
    DString texto;
    texto.Pon_Decimales(2);
    texto << "Tiempo por frame: " << t << "ms\r\nFrames/s = " << 1000 / t;
    return texto;
}

void TFrame_3D::Crea_Menu_3D()
{
    menu_3d_ = new QMenu(this);
    menu_3d_->setObjectName("PopupMenu3D");
    menu_nuevo_ = new QMenu(this);
    menu_nuevo_->setObjectName("PopupMenuNew");
    auto item = [this](const char* nombre, const QString& texto, std::function<void()> accion) {
        QAction* a = menu_3d_->addAction(texto);
        a->setObjectName(nombre);
        QObject::connect(a, &QAction::triggered, this, std::move(accion));
    };
    auto comanda = [](int id) {
        DString nombre;
        Nombre_Comanda(id, nombre);
        return QString::fromUtf8(nombre.c_str());
    };
    item("PopupPlayAqui3D", comanda(Comanda_Play_3D), [this] { Ejecuta_Comanda(Comanda_Play_3D, false); });
    item("MenuTrackProperties", comanda(751), [this] { Propiedades_Track(); });
    item("MenuMedicionTiempos", QString::fromUtf8(Idioma3D.Texto(Linea_Medicion)), [this] { Medicion_Tiempos(); });
    item("MenuNuevoWaypoint", comanda(450), [this] { Nueva_Baliza_Pulsada(); });
}

bool TFrame_3D::Crea_Menu_Nuevo()
{
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    if (!vista) return false;
    TVectorComandas lista;
    vista->Popup_Comandas(lista, false, false, vista->Seleccionado);
    if (lista.Num() == 0) return false;
    menu_nuevo_->clear();
    Crea_Menu_Comandas(lista, vista, Click_Frame, this, menu_nuevo_, menu_nuevo_, false, true);
    Pon_Teclas_3D(*menu_nuevo_);
    // Colouring by a data field chooses its field in a submenu.
    if (TMenuItemZarvo* campos = Entrada_Menu(menu_nuevo_, Comanda_Color_Campo)) {
        auto* sub = new QMenu(menu_nuevo_);
        campos->setMenu(sub);
        TCampos lista_campos;
        Campos_Color_Variable(lista_campos);
        const int actual = Config_Base().Colorear.Valor();
        auto anyade = [&](int campo, const QString& texto) {
            QAction* a = sub->addAction(texto);
            a->setCheckable(true);
            a->setChecked(campo == actual);
            QObject::connect(a, &QAction::triggered, this, [this, vista, campo] {
                vista->Pon_Colorv(campo);
                visor_.Recarga_Tracks_3D();
                Pide_Repintado();
            });
        };
        anyade(-1, QString::fromUtf8(IdiomaMenu.Texto(Linea_Sin_Color)));
        for (int i = 0; i < lista_campos.Num(); ++i) {
            DString nombre;
            Retorna_Nombre_Campo(lista_campos.Elem(i).id, nombre);
            anyade(lista_campos.Elem(i).id, QString::fromUtf8(nombre.c_str()));
        }
    }
    return true;
}

void TFrame_3D::Menu_Contextual(TPuntoRaton p)
{
    // A press dragged since shows nothing; so does a click on nothing.
    if (pantalla_completa_ || !(p == visor_.Pulsado()) || !visor_.Selecciona_en_Punto()) return;
    visor_.Muestra_Punto_Pulsado(true);
    QMenu* menu = Crea_Menu_Nuevo() ? menu_nuevo_ : menu_3d_;
    visor_.Camara().En_Vuelo = false;
    Abre_Menu(menu, gl_->mapToGlobal(QPoint(p.x + Margen_Menu, p.y + Margen_Menu)));
    visor_.Muestra_Punto_Pulsado(false);
}

void TFrame_3D::Doble_Click()
{
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    if (!vista || !visor_.Selecciona_en_Punto()) return;
    TVectorComandas lista;
    vista->Popup_Comandas(lista, false, false, vista->Seleccionado);
    const int id = Comanda_Por_Defecto(lista);
    if (id > 0) Ejecuta_Comanda(id, false);
}

void TFrame_3D::Medicion_Tiempos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const uint32_t t0 = Tick_Sistema();
    // Each repaint of the widget paints a frame of the view at once.
    for (int i = 0; i < Fotogramas_Medicion; ++i) gl_->repaint();
    const uint32_t total = Tick_Sistema() - t0;
    QApplication::restoreOverrideCursor();
    QMessageBox::information(this, QString::fromUtf8(IdiomaGPS.Texto(1)),
                             QString::fromUtf8(Texto_Medicion_Tiempos(total).c_str()));
}

void TFrame_3D::Propiedades_Track()
{
    auto* vista = dynamic_cast<TVisor_ZarvoGPS*>(documento_);
    const TObjetoCercano t = visor_.Punto_Track_Cercano(visor_.Pulsado());
    if (!vista || !t.elemento) return;
    vista->Pon_Objeto_Seleccionado(t.elemento);
    if (Hook_Comanda) Hook_Comanda(Comanda_Propiedades, false);
    Pide_Repintado();
}

void TFrame_3D::Nueva_Baliza_Pulsada()
{
    TPuntoCoord c;
    if (visor_.Punto_Terreno(visor_.Pulsado(), c)) Nueva_Baliza(c);
}
