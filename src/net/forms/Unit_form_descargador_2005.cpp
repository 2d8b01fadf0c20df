/*
 * Runs a dialog that leads from an information text, through a downloaded readme, to a table of
 * map entries, and downloads or opens the selected one. paso_ holds the stage: BotSiguienteClick
 * moves it on, and from stage 2 the catalogue is loaded, prepared by Prepara_Catalogo and listed
 * by Muestra_Lista. Table rows refer to catalogo_ by index, and Seleccionado turns the current row
 * back into an entry for the commands. Downloads pass through Descarga_Mapa, which checks the
 * entry, sets resultado_ and accepts the dialog. Ejecuta shows the dialog, while Descarga_Directa
 * and Abre_Catalogo enter the same path without its questions about the catalogue.
 */
#include "net/forms/Unit_form_descargador_2005.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_form_esperar_url.h"
#include "app/settings/Config.h"
#include "app/settings/Version_zarvogps.h"
#include "app/view/Pregunta_texto.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Internet_ulx.h"
#include "base/Nom_fitx.h"
#include "maps/raster/Lista_plugins.h"
#include "net/Descarga_plugin.h"
#include "net/Mantenimiento_catalogo.h"
#include "net/Rtf_texto.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Registro_forms.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// The message style is a sum of buttons and icon: Carga_Catalogo passes 3 + 32 = 35 for Yes, No
// and Cancel with a question mark.
constexpr int Estilo_Error = 16, Estilo_Pregunta = 32, Estilo_Informacion = 64, Botones_Si_No_Cancelar = 3;
// Language lines of section Mapas.
constexpr int Texto_Guardar_Como = 33, Texto_Nombre = 82, Texto_Descargar = 151, Texto_Web = 152;
constexpr int Tipo_Dialogo_Cualquiera = 45, Modo_Guardar = 4;
// The file-dialog kind of fast vector maps; the prompt of a map address (maps section).
constexpr int Tipo_Dialogo_Mapas_Rapidos = 25, Texto_Direccion_Mapa = 111;
// Columnas has to agree with the ten header labels and the nine text cells plus icon in
// Rellena_Tabla.
constexpr int Columnas = 10, Alto_Fila = 52;

QString Q(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

int Idioma()
{
    return int(Config_Base().num_idioma.Valor());
}

// Gives an empty string when there is no ConfigGPS; Envia_Estadistica takes that as a reason to
// send nothing.
DString Servidor()
{
    return ConfigGPS ? ConfigGPS->Download_Server.Valor() : DString();
}

// Reads the bytes unchanged; a file that can't be opened yields an empty string rather than an
// error.
std::string Lee_Fichero(const QString& ruta)
{
    std::ifstream f(ruta.toUtf8().constData(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The fetches of the catalogue go through the modal download window.
bool Descarga_Con_Ventana(const char* url, const char* fichero, const char* subtitulo)
{
    TForm_Esperar_URL ventana(QApplication::activeWindow());
    return ventana.Descarga_Fichero(url, fichero, subtitulo);
}

// Ties the wait cursor to a scope, so early returns restore it too. Qt stacks override cursors,
// which lets these scopes nest. Callers below close the scope before opening a message box, or the
// user would answer it under an hourglass.
class TCursorEspera {
public:
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The icon column draws the entry's cached icon, shrunk to the cell's height when
// taller, centred across when narrower.
class TDelegadoIcono : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const QPixmap pm = i.data(Qt::DecorationRole).value<QPixmap>();
        // Without a cached icon the default painting shows the cell's text, which Rellena_Tabla
        // leaves as "icon".
        if (pm.isNull()) {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        // Drawing the pixmap by hand skips the default background, so the selection colour has to
        // be filled in here or a selected row would show a gap in this column.
        p->fillRect(o.rect, (o.state & QStyle::State_Selected) ? o.palette.highlight() : QBrush(Qt::white));
        const QRect area = o.rect.adjusted(1, 1, -1, -1);
        QPixmap dibujo = pm.height() > area.height() ? pm.scaledToHeight(area.height(), Qt::SmoothTransformation) : pm;
        // A scaled icon starts at the inner edge of the cell; one that fits is set one pixel
        // further in on both axes.
        int x = area.left() + (pm.height() > area.height() ? 0 : 1);
        if (dibujo.width() < area.width()) x += (area.width() - dibujo.width()) / 2;
        p->drawPixmap(x, area.top() + (pm.height() > area.height() ? 0 : 1), dibujo);
    }
};

// Cuts instead of rounding, and derives the scale as metres per pixel times 10000. An escala of
// 2.75 gives "2 m/pix" and 1:27500; 1.25 is below 1.5, so it keeps one decimal, "1.2 m/pix", and
// 1:12500.
QString Texto_Resolucion(double escala)
{
    DString t;
    if (escala >= 1.5)
        t << int(escala);
    else
        t.Formatea("%.1f", std::trunc(escala * 10) / 10);
    t << " m/pix\n1:" << static_cast<long long>(escala * 10000);
    return Q(t.c_str());
}

} // namespace

// Builds the widgets and their connections but leaves most captions empty: showEvent fills them in
// the current language. The direct English captions belong to menu commands that have no language
// line here.
TForm_Descargador_2005::TForm_Descargador_2005(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("TForm_Descargador_2005");
    resize(632, 318);
    auto* capas = new QVBoxLayout(this);
    RichEditInfo = new QTextBrowser(this);
    RichEditInfo->setObjectName("RichEditInfo");
    StringGridMapas = new QTableWidget(this);
    StringGridMapas->setObjectName("StringGridMapas");
    StringGridMapas->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridMapas->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridMapas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridMapas->setWordWrap(true);
    StringGridMapas->verticalHeader()->hide();
    // This policy is what makes the table emit customContextMenuRequested, on which
    // Menu_Contextual depends.
    StringGridMapas->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table does not take ownership of a column delegate, so it is given as parent to have it
    // deleted along with the table.
    StringGridMapas->setItemDelegateForColumn(0, new TDelegadoIcono(StringGridMapas));
    capas->addWidget(RichEditInfo, 1);
    capas->addWidget(StringGridMapas, 1);
    // Hidden explicitly because showEvent reads a hidden table as the sign that the dialog still
    // has to be set up.
    StringGridMapas->hide();
    auto* panel = new QWidget(this);
    panel->setFixedHeight(41);
    auto* fila = new QHBoxLayout(panel);
    BotCerrar = new QPushButton(panel);
    BotSiguiente = new QPushButton(panel);
    BotDescargarMapa = new QPushButton(panel);
    fila->addWidget(BotCerrar);
    fila->addStretch(1);
    fila->addWidget(BotSiguiente);
    fila->addWidget(BotDescargarMapa);
    capas->addWidget(panel);
    PopupMenuMapas = new QMenu(this);
    PopupDescargarMapa = PopupMenuMapas->addAction(QString());
    PopupAbrirWEB = PopupMenuMapas->addAction(QString());
    PopupMenuMapas->addSeparator();
    PopupCalcularExtremosMDB = PopupMenuMapas->addAction(QStringLiteral("Compute the extent"));
    PopuAnyadirMapasPropios = PopupMenuMapas->addAction(QStringLiteral("Add own MPV maps"));
    PopupVerTodos = PopupMenuMapas->addAction(QStringLiteral("Show all"));
    PopupVerTodos->setCheckable(true);
    PopupVerificarPlugIns = PopupMenuMapas->addAction(QStringLiteral("Check the plug-ins"));
    PopupAnyadirMapasECWP = PopupMenuMapas->addAction(QStringLiteral("Add an ECWP address"));
    Prepara_Form(this);
    connect(BotCerrar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BotSiguiente, &QPushButton::clicked, this, [this] { BotSiguienteClick(); });
    connect(BotDescargarMapa, &QPushButton::clicked, this, [this] { BotDescargarMapaClick(); });
    connect(PopupDescargarMapa, &QAction::triggered, this, [this] { BotDescargarMapaClick(); });
    connect(PopupAbrirWEB, &QAction::triggered, this, [this] {
        if (TMapaDownload* m = Seleccionado()) Abre_Web(*m);
    });
    connect(PopupVerTodos, &QAction::triggered, this, [this] { PopupVerTodosClick(); });
    connect(PopupCalcularExtremosMDB, &QAction::triggered, this, [this] { BotCalcularExtremosMDBClick(); });
    connect(PopuAnyadirMapasPropios, &QAction::triggered, this, [this] { PopuAnyadirMapasPropiosClick(); });
    connect(PopupVerificarPlugIns, &QAction::triggered, this, [this] { PopupVerificarPlugInsClick(); });
    connect(PopupAnyadirMapasECWP, &QAction::triggered, this, [this] { PopupAnyadirMapasECWPClick(); });
    connect(StringGridMapas, &QTableWidget::itemSelectionChanged, this, [this] { Clic_Fila(); });
    // The button, the menu command and a double click all end in the same method, so they follow
    // the same checks.
    connect(StringGridMapas, &QTableWidget::cellDoubleClicked, this, [this] { BotDescargarMapaClick(); });
    connect(StringGridMapas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Menu_Contextual(p); });
}

// Holds the information texts, the downloaded readme and the icon cache. BotSiguienteClick creates
// the folder before it writes there.
DString TForm_Descargador_2005::Carpeta_Web()
{
    return Retorna_Directorio_Usuario() + "/web";
}

// Both the source for local editing in Carga_Catalogo and the target of Guarda_Catalogo.
DString TForm_Descargador_2005::Catalogo_Local()
{
    return Retorna_Directorio_Usuario() + "/" + TListaMapaDownload::Miembro_Sqlite;
}

// Stores the view and resolution that later steps use to mark visible entries and to build the
// plug-in request. resultado is written on acceptance alone, so a cancelled dialog leaves the
// caller's text as it was.
bool TForm_Descargador_2005::Ejecuta(const TRectCoord& vista, double resolucion, DString& resultado,
                                     const char* inicio)
{
    vista_ = vista;
    resolucion_ = resolucion;
    // A start text beginning with '3' sets stage 1, which makes showEvent press Next by itself and
    // skip the readme; other texts, or null, start at stage 0.
    paso_ = inicio && inicio[0] == '3' ? 1 : 0;
    resultado_.Vacia();
    if (exec() != QDialog::Accepted) return false;
    resultado = resultado_;
    return true;
}

// Downloads one entry described by text, without showing the list. The return value of
// Descarga_Mapa decides the outcome, and an entry that can't be downloaded opens its web address
// and counts as false.
bool TForm_Descargador_2005::Descarga_Directa(DString& resultado, const char* texto, const TRectCoord& vista)
{
    vista_ = vista;
    resolucion_ = 0;
    resultado_.Vacia();
    TMapaDownload m;
    m.Lee_De_Texto(texto);
    if (!Descarga_Mapa(m)) return false;
    resultado = resultado_;
    return true;
}

void TForm_Descargador_2005::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A list already shown stays (a modal window closing activates the dialog again).
    if (!StringGridMapas->isHidden()) return;
    setWindowTitle(Q(IdiomaMenu.Texto(99)));
    BotCerrar->setText(Texto_Idioma(IdiomaWindows.Cerrar));
    BotSiguiente->setText(Texto_Idioma(IdiomaWindows.Siguiente));
    BotDescargarMapa->setText(Q(IdiomaMapas.Texto(Texto_Descargar)));
    PopupDescargarMapa->setText(Q(IdiomaMapas.Texto(Texto_Descargar)));
    PopupAbrirWEB->setText(Q(IdiomaMapas.Texto(Texto_Web)));
    // The menu and the filter go back to their first state together, since the check mark has to
    // mirror ver_todos_. Muestra_Lista later hides the commands that need the local copy.
    edicion_local_ = ver_todos_ = false;
    PopupVerTodos->setChecked(false);
    for (QAction* a : PopupMenuMapas->actions()) a->setVisible(true);
    RichEditInfo->show();
    BotSiguiente->show();
    StringGridMapas->hide();
    BotDescargarMapa->hide();
    Muestra_Info();
    // Wider on wider screens, centred on the main window (or the screen).
    const QRect pantalla = screen() ? screen()->availableGeometry() : QRect(0, 0, 1000, 800);
    // On a screen 1920 wide starting at 0, with no parent, ancho is 1000 and the centre is 959, so
    // the dialog's left edge lands at 459.
    const int ancho = pantalla.width() < 640 ? 640 : pantalla.width() < 800 ? 800 : 1000;
    const QRect base = parentWidget() ? parentWidget()->window()->geometry() : pantalla;
    setGeometry(base.center().x() - ancho / 2, base.center().y() - height() / 2, ancho, height());
    // Comes last so that the captions and geometry are in place before the catalogue question
    // appears.
    if (paso_ == 1) BotSiguienteClick();
}

namespace {

// The dialog as the runner drives it: "all" switches show-all, "select:N" selects
// row N, "download" downloads the selected entry; the answer lists the rows shown
// ("row NAME") and the result ("result TEXT") when the dialog closed with one.
class TDescargador_Creado : public ui::TForm_Creado {
public:
    explicit TDescargador_Creado(TForm_Descargador_2005* f) : ui::TForm_Creado(f), f_(f) {}
    // Returns 1 for a handled verb and -1 for an unknown one. The argument of "select" goes
    // through atoi, so text that is not a number selects row 0.
    int Accion(const std::string& verbo, const std::string& arg, std::string&) override
    {
        if (verbo == "all") f_->PopupVerTodosClick();
        else if (verbo == "select") f_->Tabla()->setCurrentCell(std::atoi(arg.c_str()), 1);
        else if (verbo == "download") f_->BotDescargarMapaClick();
        else return -1;
        return 1;
    }
    std::vector<std::string> Respuesta() const override
    {
        std::vector<std::string> r;
        // The filler row of an empty table has no items, so it adds no line to the answer.
        for (int i = 0; i < f_->Tabla()->rowCount(); i++)
            if (QTableWidgetItem* item = f_->Tabla()->item(i, 1)) r.push_back("row " + item->text().toStdString());
        if (f_->result() == QDialog::Accepted) r.push_back(std::string("result ") + f_->Resultado().c_str());
        return r;
    }

private:
    TForm_Descargador_2005* f_;
};

// zarvo-ui shot|drive TForm_Descargador_2005 --server URL [--rect W,S,E,N] [--all]:
// the catalogue of the server listed for the rectangle (every entry with --all).
const ui::TRegistro_Form registro("TForm_Descargador_2005", [](const ui::TContexto_Form& c,
                                                               std::string& error) -> std::unique_ptr<ui::TForm_Creado> {
    auto* f = new TForm_Descargador_2005(nullptr);
    auto opcion = [&](const char* n) {
        auto i = c.opciones.find(n);
        return i == c.opciones.end() ? std::string() : i->second;
    };
    // The default rectangle is the whole world. sscanf leaves values it can't read untouched, so
    // "0,40" sets west and south and keeps 180 and 90 for east and north.
    double r[4] = {-180, -90, 180, 90};
    if (!opcion("rect").empty()) std::sscanf(opcion("rect").c_str(), "%lf,%lf,%lf,%lf", &r[0], &r[1], &r[2], &r[3]);
    TRectCoord vista;
    vista.Set_Grados(r[0], r[1], r[2], r[3]);
    // Has to come before Abre_Catalogo: showing the dialog runs showEvent, which sets the captions
    // and hides the table. With the list already visible it would return early and leave the
    // captions empty.
    f->show();
    DString e, fallo;
    // Fetches directly instead of through the modal window, and keeps its error in fallo, which is
    // reported when the catalogue gives no message of its own.
    auto descarga = [&fallo](const char* url, const char* fichero, const char*) {
        TInternetULX internet;
        return internet.Descarga_Fichero(url, fichero, fallo);
    };
    if (!f->Abre_Catalogo(opcion("server").c_str(), vista, descarga, e)) {
        error = (e.Es_Vacia() ? fallo : e).c_str();
        delete f;
        return std::unique_ptr<ui::TForm_Creado>();
    }
    // showEvent has just cleared ver_todos_, so this one toggle turns it on.
    if (c.opciones.count("all")) f->PopupVerTodosClick();
    return std::make_unique<TDescargador_Creado>(f);
});

} // namespace

void TForm_Descargador_2005::Muestra_Info()
{
    // Falls back to the uk text when there is none for the current language. If that is missing as
    // well, the panel receives the conversion of an empty text.
    QString ruta = Q(Carpeta_Web().c_str()) + "/Info_" + Codigo_Idioma(Idioma()) + ".rtf";
    if (!QFile::exists(ruta)) ruta = Q(Carpeta_Web().c_str()) + "/Info_uk.rtf";
    RichEditInfo->setPlainText(Q(Rtf_A_Texto(Lee_Fichero(ruta)).c_str()));
}

void TForm_Descargador_2005::BotSiguienteClick()
{
    // Stage 0 normally fetches the readme and stops there, so the catalogue needs a second press.
    // Local emulation goes straight on to the catalogue.
    if (paso_ == 0 && !(ConfigGPS && ConfigGPS->Local_Emulation.Valor())) {
        QDir().mkpath(Q(Carpeta_Web().c_str()));
        const DString fichero = Carpeta_Web() + "/readme_download_maps.rtf";
        DString url = Servidor() + "/download/plugins/readme_" + Codigo_Idioma(Idioma()) + ".rtf";
        if (!Descarga_Con_Ventana(url, fichero, "")) return;
        // A readme missing in the user's language can arrive as an error page under the same file
        // name, so the uk version is downloaded over it.
        if (TInternetULX::Es_Pagina_Error(fichero)) {
            url = Servidor() + "/download/plugins/readme_uk.rtf";
            if (!Descarga_Con_Ventana(url, fichero, "")) return;
        }
        RichEditInfo->setPlainText(Q(Rtf_A_Texto(Lee_Fichero(Q(fichero.c_str()))).c_str()));
        // Advances after the readme is on screen; a failed or cancelled download leaves stage 0,
        // and Next tries again.
        paso_++;
        return;
    }
    // The stage stays at 2 when loading fails, so another press repeats the catalogue question
    // without fetching the readme. Emptying the catalogue first keeps entries of an earlier
    // attempt out.
    paso_ = std::max(paso_, 2);
    catalogo_.Vacia();
    DString error;
    if (!Carga_Catalogo(error)) {
        // Cancelling the question returns false with no error text, and then no message is due.
        if (!error.Es_Vacia()) ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
        return;
    }
    Muestra_Lista();
}

// Expects a catalogue that has been through Prepara_Catalogo, because the rows depend on its
// visible flags and icon paths.
void TForm_Descargador_2005::Muestra_Lista()
{
    Rellena_Tabla();
    BotSiguiente->hide();
    RichEditInfo->hide();
    StringGridMapas->show();
    BotDescargarMapa->show();
    // The extent and the own maps are written into the local copy only.
    PopupCalcularExtremosMDB->setVisible(edicion_local_);
    PopuAnyadirMapasPropios->setVisible(edicion_local_);
}

// Yes loads the local copy for editing, No downloads the server's catalogue, and Cancel or a
// closed box (0) stops before anything is loaded.
bool TForm_Descargador_2005::Carga_Catalogo(DString& error)
{
    const int r = ui::Caja_Mensaje("Editar Base de datos Local?", IdiomaGPS.Texto(1),
                                   Botones_Si_No_Cancelar + Estilo_Pregunta, this);
    if (r == ui::Resultado_Cancelar || r == 0) return false;
    edicion_local_ = r == ui::Resultado_Si;
    TCursorEspera espera;
    return Prepara_Catalogo(edicion_local_ ? catalogo_.Carga(Catalogo_Local(), error)
                                           : catalogo_.Descarga_Servidor(Servidor(), Descarga_Con_Ventana, error),
                            Descarga_Con_Ventana);
}

// Takes the outcome of the load as its first argument, so callers can wrap the load in the call:
// it runs first, and a failure skips the rest. The three steps supply what Rellena_Tabla shows:
// texts, visibility in vista_, and icons cached in Carpeta_Web.
bool TForm_Descargador_2005::Prepara_Catalogo(bool ok, const TDescargaFichero& descarga)
{
    if (!ok) return false;
    catalogo_.Traduce(Idioma());
    catalogo_.Calcula_Visibles(vista_);
    catalogo_.Carga_Iconos(Carpeta_Web(), descarga);
    return true;
}

// Goes directly to the list with the server, view and fetch function it is given, asking nothing.
// Failures come back in error instead of a message box, which suits an unattended caller.
bool TForm_Descargador_2005::Abre_Catalogo(const char* servidor, const TRectCoord& vista,
                                           const TDescargaFichero& descarga, DString& error)
{
    vista_ = vista;
    paso_ = 2;
    catalogo_.Vacia();
    if (!Prepara_Catalogo(catalogo_.Descarga_Servidor(servidor, descarga, error), descarga)) return false;
    Muestra_Lista();
    return true;
}

void TForm_Descargador_2005::Rellena_Tabla()
{
    QTableWidget* g = StringGridMapas;
    g->clear();
    g->setColumnCount(Columnas);
    QString tit_desc = Q(IdiomaBalizas.Texto(5));
    // Strips the accelerator mark from a menu-style label, so "&Text" becomes "Text". With no mark
    // the length is 0 and nothing is removed.
    tit_desc.remove(tit_desc.indexOf('&'), tit_desc.contains('&') ? 1 : 0);
    g->setHorizontalHeaderLabels({QString(), Q(IdiomaMapas.Texto(Texto_Nombre)), Q(IdiomaGPS.Texto(35)), tit_desc,
                                  Q(IdiomaGPS.Texto(139)), "URL", "Lat1", "Lon1", "Lat2", "Lon2"});
    // Widths for the first six columns; the four coordinate columns keep the default.
    const int anchos[] = {64, 150, 60, 250, 60, 250};
    for (int c = 0; c < 6; c++) g->setColumnWidth(c, anchos[c]);
    int filas = 0;
    g->setRowCount(0);
    for (int i = 0; i < catalogo_.Num(); i++) {
        const TMapaDownload& m = catalogo_[i];
        if (!m.visible && !ver_todos_) continue;
        g->insertRow(filas);
        g->setRowHeight(filas, Alto_Fila);
        auto* icono = new QTableWidgetItem(QStringLiteral("icon"));
        // Stores the catalogue index because filtering makes row numbers differ from it: if just
        // entries 0 and 2 are visible, row 1 carries index 2.
        icono->setData(Qt::UserRole, i);
        if (!m.icono.Es_Vacia()) {
            const QPixmap pm(Q(m.icono.c_str()));
            if (!pm.isNull()) {
                icono->setText(QString());
                icono->setData(Qt::DecorationRole, pm);
            }
        }
        g->setItem(filas, 0, icono);
        const QString celdas[] = {Q(m.Nombre),         Texto_Resolucion(m.Escala), Q(m.Descripcion),
                                  Q(m.Precio),         Q(m.URL),                   QString::number(m.Lat1),
                                  QString::number(m.Lon1), QString::number(m.Lat2), QString::number(m.Lon2)};
        // Column 0 is the icon, so column c takes celdas[c - 1]. The address in column 5 is blue
        // like a link, and the description in column 3 keeps its left alignment for longer text.
        for (int c = 1; c < Columnas; c++) {
            auto* item = new QTableWidgetItem(celdas[c - 1]);
            if (c == 5) item->setForeground(Qt::blue);
            if (c != 3) item->setTextAlignment(Qt::AlignCenter);
            g->setItem(filas, c, item);
        }
        filas++;
    }
    // Always one empty row under the header at least.
    if (filas == 0) g->setRowCount(1);
}

// Returns null for no current row, for the filler row, which has no items, and for an index
// outside the catalogue. The pointer refers to the entry inside catalogo_, so changes made through
// it are what Guarda_Catalogo saves.
TMapaDownload* TForm_Descargador_2005::Seleccionado()
{
    const int fila = StringGridMapas->currentRow();
    QTableWidgetItem* item = fila >= 0 ? StringGridMapas->item(fila, 0) : nullptr;
    if (!item || !item->data(Qt::UserRole).isValid()) return nullptr;
    const int i = item->data(Qt::UserRole).toInt();
    return i >= 0 && i < catalogo_.Num() ? &catalogo_[i] : nullptr;
}

// Makes the button's caption announce what Descarga_Mapa will do with this entry: download it or
// open its web address. With no entry selected the caption stays as it was.
void TForm_Descargador_2005::Clic_Fila()
{
    if (const TMapaDownload* m = Seleccionado())
        BotDescargarMapa->setText(Q(IdiomaMapas.Texto(m->Es_Descargable() ? Texto_Descargar : Texto_Web)));
}

void TForm_Descargador_2005::Menu_Contextual(const QPoint& p)
{
    const TMapaDownload* m = Seleccionado();
    PopupDescargarMapa->setEnabled(m && m->Es_Descargable());
    PopupAbrirWEB->setEnabled(m != nullptr);
    PopupVerTodos->setChecked(ver_todos_);
    PopupMenuMapas->popup(StringGridMapas->viewport()->mapToGlobal(p));
}

// Menu clicks flip the checkable action by themselves, but the runner calls this method directly;
// setting the mark from ver_todos_ keeps both ways in step. The table is rebuilt from the entries
// in memory, with no new download.
void TForm_Descargador_2005::PopupVerTodosClick()
{
    ver_todos_ = !ver_todos_;
    PopupVerTodos->setChecked(ver_todos_);
    Rellena_Tabla();
}

// Reports its own failure, which is why callers can ignore the result.
bool TForm_Descargador_2005::Guarda_Catalogo()
{
    DString error;
    if (catalogo_.Guarda_Proto(Catalogo_Local().c_str(), error)) return true;
    ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
    return false;
}

void TForm_Descargador_2005::BotCalcularExtremosMDBClick()
{
    TMapaDownload* m = Seleccionado();
    // Without a selected entry the address is empty and the method returns, so m is known to be
    // non-null when it is dereferenced below.
    const DString direccion = m ? Direccion_ECWP(*m) : DString();
    if (direccion.Es_Vacia()) return;
    DString error;
    bool ok;
    {
        TCursorEspera espera;
        ok = Calcula_Extremos_Mapa(direccion.c_str(), *m, error);
    }
    if (!ok) ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
    else Guarda_Catalogo();
}

void TForm_Descargador_2005::PopuAnyadirMapasPropiosClick()
{
    DString nombre;
    Vector<DString> ficheros;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Mapas_Rapidos, nombre, Abrir_Varios, "Seleccionar mapas MPV (local)",
                                 &ficheros))
        return;
    for (int i = 0; i < ficheros.Num(); i++) {
        std::unique_ptr<TMapaDownload> m = Entrada_Mapa_Propio(ficheros[i].c_str(), Servidor().c_str());
        DString error;
        // A file whose extent can't be worked out is skipped without a message, and the remaining
        // files are still added.
        if (!Calcula_Extremos_Mapa(ficheros[i].c_str(), *m, error)) continue;
        // The scale is a fixed value, not measured from the map; Texto_Resolucion shows it as "100
        // m/pix" and 1:1000000.
        m->Escala = 100;
        catalogo_.Anyade(std::move(m));
    }
    Guarda_Catalogo();
}

void TForm_Descargador_2005::PopupAnyadirMapasECWPClick()
{
    DString direccion;
    if (!Pregunta_Texto(IdiomaMapas.Texto(Texto_Direccion_Mapa), IdiomaGPS.Texto(1), direccion) ||
        direccion.Es_Vacia())
        return;
    std::unique_ptr<TMapaDownload> m = Entrada_ECWP(direccion.c_str(), Servidor().c_str());
    DString error;
    // The extent is computed before the entry joins the catalogue, so a failing address leaves
    // both the catalogue and the local file unchanged.
    if (!Calcula_Extremos_Mapa(direccion.c_str(), *m, error)) return;
    m->Escala = 100;
    catalogo_.Anyade(std::move(m));
    Guarda_Catalogo();
    Rellena_Tabla();
}

void TForm_Descargador_2005::PopupVerificarPlugInsClick()
{
    DString informe;
    {
        TCursorEspera espera;
        informe = Verifica_PlugIns(catalogo_);
    }
    // An empty report means that no problem was found.
    if (!informe.Es_Vacia()) ui::Caja_Mensaje(informe.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
    else ui::Caja_Mensaje("PlugIn test ok!.", IdiomaGPS.Texto(1), Estilo_Informacion, this);
}

void TForm_Descargador_2005::BotDescargarMapaClick()
{
    if (TMapaDownload* m = Seleccionado()) Descarga_Mapa(*m);
}

void TForm_Descargador_2005::Abre_Web(const TMapaDownload& m)
{
    Envia_Estadistica(m);
    const QString url = Q(m.URL);
    const QString bajo = url.toLower();
    if (bajo.endsWith(".html") || bajo.endsWith(".htm") || bajo.startsWith("http://") || bajo.startsWith("https://"))
        QDesktopServices::openUrl(QUrl::fromUserInput(url));
}

// The reply and the error are dropped, so a failed report doesn't stop the download that follows.
// The call still waits for the server, hence the wait cursor.
void TForm_Descargador_2005::Envia_Estadistica(const TMapaDownload& m)
{
    if (Servidor().Es_Vacia()) return;
    TCursorEspera espera;
    TInternetULX internet;
    DString respuesta, error;
    internet.Descarga_Texto(Url_Estadistica(Servidor(), "", m, vista_, Idioma(), Version_Texto()), respuesta, error);
}

// Returns true when resultado_ holds a map and the dialog has been accepted. The checks run from
// cheap to costly, and nothing is fetched until they have passed.
bool TForm_Descargador_2005::Descarga_Mapa(TMapaDownload& m)
{
    // Returns before the Envia_Estadistica call below because Abre_Web sends its own; an entry is
    // thus reported once on either route.
    if (!m.Es_Descargable()) {
        Abre_Web(m);
        return false;
    }
    Envia_Estadistica(m);
    // Versions are compared as whole hundredths: a VersionZarvo of 1234 is shown as 12.34.
    if (Version_Numero() < m.VersionZarvo) {
        DString t;
        t.Formatea("This map needs a newer version of the program (%.2f)", m.VersionZarvo * 0.01);
        ui::Caja_Mensaje(t.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
        return false;
    }
    // Plug-ins come with the program: one that is not installed is never fetched.
    for (const DString* p : {&m.DLLDownload, &m.DLLMap})
        if (!p->Es_Vacia() && ListaMapasPlugIn().Busca_PlugIn(p->c_str()) < 0) {
            ui::Caja_Mensaje("There is No plugIn for this...", IdiomaGPS.Texto(1), Estilo_Error, this);
            return false;
        }
    // For this type the result is the private address itself, so there is no file to download or
    // save.
    if (m.Tipo == 1) {
        resultado_ = m.URLprivate;
        accept();
        return true;
    }
    // An entry of another type that names no download plug-in ends here as false, without a
    // message.
    return !m.DLLDownload.Es_Vacia() && Descarga_Con_PlugIn(m);
}

bool TForm_Descargador_2005::Descarga_Con_PlugIn(TMapaDownload& m)
{
    int numero = 1;
    if (ConfigGPS) {
        // The counter moves on before the download, so a failed attempt uses up its number. A
        // stored 7 becomes 8 and the request carries 8; without ConfigGPS the request carries 2.
        numero = int(ConfigGPS->Num_Map_Download.Valor());
        ConfigGPS->Num_Map_Download = numero + 1;
    }
    TDatosDownloadMap peticion = Peticion_Descarga(vista_, resolucion_, numero + 1);
    std::vector<std::string> ficheros;
    DString error;
    bool ok;
    {
        TCursorEspera espera;
        // The leading :: selects the free function; inside the class the plain name would find
        // this method instead.
        ok = ::Descarga_Con_PlugIn(m, peticion, Config_Base().Temporal.Valor().c_str(), ficheros, error);
    }
    if (!ok) {
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
        return false;
    }
    // Types 2 and 3 are proposed in the first map folder and the others in the Relieves folder,
    // with the current directory standing in when no such setting exists.
    const DString carpeta = m.Tipo == 2 || m.Tipo == 3
                                ? (ConfigGPS && ConfigGPS->Dir_Mapas.Num() > 0 ? ConfigGPS->Dir_Mapas[0] : DString("."))
                                : (ConfigGPS ? ConfigGPS->Relieves.Valor() : DString("."));
    TStringNomFitx propuesta;
    // Relies on a successful download having listed at least one file; the first one supplies the
    // proposed name.
    propuesta.Pon_Dir_Nombre(carpeta, TStringNomFitx(ficheros[0].c_str()).Nombre());
    DString elegido = propuesta;
    // Cancelling the save dialog returns false without accepting, so the list stays open and the
    // downloaded files remain where the plug-in put them.
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Cualquiera, elegido, Modo_Guardar, IdiomaMapas.Texto(Texto_Guardar_Como)))
        return false;
    // Choosing the path the first file already has, apart from upper or lower case, needs no move.
    // Otherwise the whole list is passed on, as one map may consist of several files.
    if (QString::compare(Q(elegido), Q(ficheros[0].c_str()), Qt::CaseInsensitive) != 0) {
        TCursorEspera espera;
        Mueve_Ficheros(ficheros, elegido);
    }
    resultado_ = elegido;
    accept();
    return true;
}
