/*
 * Shows the files attached to a data element as a list and lets the user add, remove, open and
 * comment them. Asigna_Contenedor binds the frame to a container, which may still be null; the
 * first Anyade_Fichero then creates it. The file dialog and the drops both end in Anyade_Fichero,
 * and the Delete key and the menu in Quita_Fichero. Each change refills the whole list, so that a
 * list row and its position in the container stay equal, which Fitx_Fila depends on.
 */
#include "exchange/forms/Unit_frame_contenedor.h"

#include "app/view/Abre_escritorio.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Fichero_idioma.h"
#include "base/Idioma_zarvogps.h"
#include "data/Contenedor.h"
#include "data/Elemento_gps.h"
#include "view3d/forms/Unit_form_posicion_objeto_3d.h"

#include "ui_Unit_frame_contenedor.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

constexpr int Tipo_Iconos_3D = 10, Tipo_Imagenes = 30, Tipo_Sonidos = 47, Tipo_Ficheros = 44;
constexpr int Linea_Titulo_Abrir = 138;
constexpr int Linea_Titulo = 1;

QString Q(const char* t)
{
    return QString::fromUtf8(t);
}

// A bitmap of the device's course icons is a track symbol.
bool Es_Simbolo_Track(const TStringNomFitx& ruta)
{
    // The folder is looked for with either slash and must not start the path:
    // "/data/symbols/garmintrack/a.bmp" counts, "symbols/garmintrack/a.bmp" does not. The search
    // is case-sensitive.
    const std::string r = ruta.Std();
    for (const char* carpeta : {"symbols/garmintrack", "symbols\\garmintrack"}) {
        const size_t i = r.find(carpeta);
        if (i != std::string::npos && i > 0) return ruta.Es_Extension("bmp");
    }
    return false;
}

// Attached model files have a placement.
bool Es_Modelo_3D(const TFitxCont* f)
{
    // Null gives false, so the result of Enfocado can be passed in unchecked.
    return f && (f->fichero.Es_Extension("3di") || f->fichero.Es_Extension("3ds"));
}

} // namespace

TFrame_Contenedor::TFrame_Contenedor(QWidget* padre)
    : QWidget(padre), PopupMenuFicheros(new QMenu(this)), PopupMenuBotAdd(new QMenu(this)),
      ui_(std::make_unique<Ui::TFrame_Contenedor>())
{
    ui_->setupUi(this);
    // Drag and drop events of a list arrive at its viewport and key events at the list itself, so
    // eventFilter has to watch both.
    ui_->ListViewFitxs->viewport()->installEventFilter(this);
    ui_->ListViewFitxs->installEventFilter(this);
    MenuRun = PopupMenuFicheros->addAction("Run", this, [this] { Ejecuta_Fichero(Fila_Enfocada()); });
    PopupMenuFicheros->setDefaultAction(MenuRun);
    MenuEditPos = PopupMenuFicheros->addAction("Edit 3D Position", this, [this] {
        if (const TFitxCont* f = Enfocado(); Es_Modelo_3D(f)) TForm_Posicion_Objeto_3D(this).Muestra(f->fichero.c_str());
    });
    MenuEditComment = PopupMenuFicheros->addAction("Edit Comment", this, [this] { Edita_Comentario(); });
    PopupMenuFicheros->addSeparator();
    QMenu* anyadir = PopupMenuFicheros->addMenu("");
    // Asigna_Contenedor finds this submenu by its object name to set the title, which is empty
    // until then; the two names must match.
    anyadir->setObjectName("MenuAdd");
    PopupMenuFicheros->addSeparator();
    MenuRemove = PopupMenuFicheros->addAction("", this, [this] { Quita_Fichero(Fila_Enfocada()); });
    // The submenu of the context menu and the menu of the add button get the same entries, each
    // passing its own dialog type.
    for (QMenu* m : {anyadir, PopupMenuBotAdd}) {
        m->addAction(Q(IdiomaVuelos.Texto(175)), this, [this] { Pregunta_Anyadir(Tipo_Iconos_3D); });
        m->addAction(Q(IdiomaGPS.Texto(126)), this, [this] { Pregunta_Anyadir(Tipo_Imagenes); });
        m->addAction(Q(IdiomaGPS.Texto(127)), this, [this] { Pregunta_Anyadir(Tipo_Sonidos); });
        m->addSeparator();
        m->addAction(Q(IdiomaGPS.Texto(128)), this, [this] { Pregunta_Anyadir(Tipo_Ficheros); });
    }
    connect(ui_->BotAddFile, &QPushButton::clicked, this, [this] {
        PopupMenuBotAdd->popup(ui_->BotAddFile->mapToGlobal(QPoint(0, ui_->BotAddFile->height())));
    });
    connect(ui_->ListViewFitxs, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Ejecuta_Fichero(ui_->ListViewFitxs->row(item)); });
    connect(ui_->ListViewFitxs, &QListWidget::customContextMenuRequested, this, &TFrame_Contenedor::Menu_Contextual);
}

TFrame_Contenedor::~TFrame_Contenedor() = default;

void TFrame_Contenedor::Asigna_Contenedor(TElementoGPS* elemento, TContenedor** direccion)
{
    elemento_ = elemento;
    direccion_ = direccion;
    // The address takes precedence over the element; with neither, the frame stays empty and
    // Anyade_Fichero does nothing.
    contenedor_ = direccion ? *direccion : elemento ? elemento->Retorna_Contenedor(-1) : nullptr;
    Modificado = false;
    Rellena_Lista();
    // The language text may mark a shortcut letter, which is dropped here: "&Add" becomes "Add..".
    const QString anyadir = Q(IdiomaWindows.Agregar->texto).remove('&') + "..";
    ui_->BotAddFile->setText(anyadir);
    if (auto* m = PopupMenuFicheros->findChild<QMenu*>("MenuAdd")) m->setTitle(anyadir);
    MenuRemove->setText(Q(IdiomaWindows.Quitar->texto));
}

void TFrame_Contenedor::Rellena_Lista()
{
    QListWidget* lista = ui_->ListViewFitxs;
    lista->clear();
    if (!contenedor_) return;
    QFileIconProvider iconos;
    // Items are added in container order, so row i shows attachment i. The clear above also drops
    // the current item, so nothing is focused after a refill.
    for (int i = 0; i < contenedor_->Num(); i++) {
        const TFitxCont& f = (*contenedor_)[i];
        QString texto = Q(f.fichero.Nombre());
        if (!f.descripcion.Es_Vacia()) texto += " " + Q(f.descripcion);
        lista->addItem(new QListWidgetItem(iconos.icon(QFileInfo(Q(f.fichero))), texto));
    }
}

void TFrame_Contenedor::Anyade_Fichero(const char* ruta)
{
    if (!contenedor_) {
        // With an address, the new container is also stored through it, so the owner of that
        // pointer sees it at once. Otherwise the element creates its own, and if that fails
        // nothing is added.
        if (direccion_) contenedor_ = *direccion_ = new TContenedor(elemento_);
        else if (elemento_ && elemento_->Crea_Contenedor()) contenedor_ = elemento_->Retorna_Contenedor(-1);
        if (!contenedor_) return;
    }
    const TStringNomFitx nombre(ruta);
    // Track symbols get the device icon flag; other files are added with 0. The comment starts
    // empty.
    contenedor_->Anyadir_Fitx(ruta, Es_Simbolo_Track(nombre) ? Fitx_Icono_Dispositivo : 0, "");
    Modificado = true;
    Rellena_Lista();
}

void TFrame_Contenedor::Quita_Fichero(int fila)
{
    // Also covers the -1 that Fila_Enfocada gives when nothing is selected, so the menu and the
    // Delete key need no test of their own.
    if (!Fitx_Fila(fila)) return;
    contenedor_->Borra(fila);
    Modificado = true;
    Rellena_Lista();
}

void TFrame_Contenedor::Ejecuta_Fichero(int fila)
{
    const TFitxCont* f = Fitx_Fila(fila);
    if (!f) return;
    // The opener gets a function for its messages, which shows them under this program's title.
    Abre_Con_Escritorio(f->fichero.Std(), [](const char* texto, int estilo) {
        return Mensaje_Estilo(texto, IdiomaGPS.Texto(Linea_Titulo), estilo);
    });
}

void TFrame_Contenedor::Pregunta_Anyadir(int tipo_dialogo)
{
    DString nombre;
    if (Pregunta_Nombre_Archivo(tipo_dialogo, nombre, Abrir_Uno, IdiomaMenu.Texto(Linea_Titulo_Abrir)))
        Anyade_Fichero(nombre);
}

TFitxCont* TFrame_Contenedor::Fitx_Fila(int fila) const
{
    // The one place where a row is checked: a missing container, a negative row or one past the
    // end all give null.
    return contenedor_ && fila >= 0 && fila < contenedor_->Num() ? &(*contenedor_)[fila] : nullptr;
}

int TFrame_Contenedor::Fila_Enfocada() const
{
    QListWidgetItem* item = ui_->ListViewFitxs->currentItem();
    // In Qt the current item can be unselected, for instance after a Ctrl+click on it; it then
    // does not count as focused.
    return item && item->isSelected() ? ui_->ListViewFitxs->row(item) : -1;
}

TFitxCont* TFrame_Contenedor::Enfocado() const
{
    return Fitx_Fila(Fila_Enfocada());
}

void TFrame_Contenedor::Menu_Contextual(const QPoint& punto)
{
    const TFitxCont* f = Enfocado();
    // Without a focused file only the add submenu is left; the 3-D position entry also needs a
    // model file.
    MenuRun->setVisible(f);
    MenuRemove->setVisible(f);
    MenuEditComment->setVisible(f);
    MenuEditPos->setVisible(Es_Modelo_3D(f));
    // For a list the requested point is in viewport coordinates, so it is the viewport that maps
    // it to the screen.
    PopupMenuFicheros->popup(ui_->ListViewFitxs->viewport()->mapToGlobal(punto));
}

void TFrame_Contenedor::Edita_Comentario()
{
    TFitxCont* f = Enfocado();
    if (!f) return;
    // The question works on a copy, so Cancel leaves the stored comment untouched.
    DString comentario = f->descripcion;
    if (!Pregunta_Texto("Enter Comment for file", IdiomaGPS.Texto(Linea_Titulo), comentario)) return;
    f->descripcion = comentario;
    Rellena_Lista();
}

bool TFrame_Contenedor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui_->ListViewFitxs && evento->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        Quita_Fichero(Fila_Enfocada());
        // True ends the event here, so the list does not handle it as well.
        return true;
    }
    if (objeto == ui_->ListViewFitxs->viewport() &&
        (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove)) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        Acepta_Arrastre(*static_cast<QDragMoveEvent*>(evento));
        return true;
    }
    if (objeto == ui_->ListViewFitxs->viewport() && evento->type() == QEvent::Drop) {
        dropEvent(static_cast<QDropEvent*>(evento));
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrame_Contenedor::dragEnterEvent(QDragEnterEvent* evento)
{
    // Serves drags over the frame outside the list; those over the list come through eventFilter.
    Acepta_Arrastre(*evento);
}

void TFrame_Contenedor::Acepta_Arrastre(QDragMoveEvent& evento)
{
    if (evento.mimeData()->hasUrls()) evento.acceptProposedAction();
}

void TFrame_Contenedor::dropEvent(QDropEvent* evento)
{
    // Links that are not local files are passed over. Each local file is added on its own, so a
    // drop of three files refills the list three times.
    for (const QUrl& url : evento->mimeData()->urls())
        if (url.isLocalFile()) Anyade_Fichero(url.toLocalFile().toUtf8().constData());
    evento->acceptProposedAction();
}
