/*
 * Extends Qt's own file dialog with extra panels and hands their results back through pointers
 * that the caller sets. The constructor only creates and connects the widgets; the first show
 * places them and reads those pointers, so they must be set before it. Selecting a file or a
 * recent entry feeds the preview frame. Both links close the dialog as rejected, so after a
 * rejection the caller has to look at what was written through the pointers.
 */
#include "exchange/forms/Unit_zarvo_open_dialog.h"

#include "base/Configuracion.h"
#include "base/Formato_seguro.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "exchange/Tipos_dialogo_archivo.h"
#include "exchange/forms/Unit_frame_previsualizacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int Margen_Preview = 10;
constexpr int Alto_Recientes = 35;
constexpr int Alto_Opcion = 70;
constexpr int Linea_Recientes = 29;
constexpr int Linea_Direccion = 103;
constexpr int Linea_Opcion = 200;
constexpr int Linea_Todos = 226;

QLabel* Enlace(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setStyleSheet("color: blue; text-decoration: underline;");
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// A label that reacts to a click as a link does.
class TFiltroClic : public QObject {
public:
    TFiltroClic(QObject* padre, std::function<void()> clic) : QObject(padre), clic_(std::move(clic)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Other events go on to the label, which still has to paint itself.
        if (e->type() != QEvent::MouseButtonRelease) return false;
        clic_();
        return true;
    }

private:
    std::function<void()> clic_;
};

} // namespace

TZarvoOpenDialog::TZarvoOpenDialog(QWidget* padre) : QFileDialog(padre)
{
    // A native dialog would have neither the grid that Maqueta extends nor the name field that
    // Nombre_Actual reads.
    setOption(QFileDialog::DontUseNativeDialog);
    setObjectName("TZarvoOpenDialog");
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName("PanelBottom");
    ComboBoxRecientes = new QComboBox(PanelBottom);
    ComboBoxRecientes->setObjectName("ComboBoxRecientes");
    ComboBoxRecientes->setAccessibleName("Recent files");
    ComboBoxRecientes->setMaxVisibleItems(10);
    LabelRecientes = new QLabel(PanelBottom);
    PanelPreview = new QWidget(this);
    PanelPreview->setObjectName("PanelPreview");
    PanelPreview->setFixedSize(Tamano_Preview, Tamano_Preview);
    Frame = new TFrame_PreVisualizacion(PanelPreview);
    Frame->setObjectName("Frame_PreVisualizacion");
    auto* capa = new QVBoxLayout(PanelPreview);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Frame);
    PanelOpcion = new QWidget(this);
    PanelOpcion->setObjectName("PanelOpcion");
    PanelOpcion->setFixedSize(Tamano_Preview, Alto_Opcion);
    CheckBoxOpcion = new QCheckBox(PanelOpcion);
    CheckBoxOpcion->setObjectName("CheckBoxOpcion");
    LabelAbrirURL = Enlace(PanelOpcion, "LabelAbrirURL");
    LabelAbrirTodos = Enlace(PanelOpcion, "LabelAbrirTodos");
    // Each filter is a child of the label it watches, so the two are destroyed together.
    LabelAbrirURL->installEventFilter(new TFiltroClic(LabelAbrirURL, [this] { LabelAbrirURLClick(); }));
    LabelAbrirTodos->installEventFilter(new TFiltroClic(LabelAbrirTodos, [this] { LabelAbrirTodosClick(); }));
    connect(this, &QFileDialog::filterSelected, this, [this](const QString&) { DoTypeChange(); });
    connect(this, &QFileDialog::currentChanged, this, &TZarvoOpenDialog::DoSelectionChange);
    connect(ComboBoxRecientes, &QComboBox::activated, this, &TZarvoOpenDialog::ComboBoxRecientesChange);
    connect(CheckBoxOpcion, &QCheckBox::toggled, this, [this](bool v) {
        if (Opcion) *Opcion = v;
    });
}

int TZarvoOpenDialog::Indice_Filtro() const
{
    // indexOf gives -1 for a filter that is not in the list, so 0 means no entry and the second
    // filter gives 2.
    return int(nameFilters().indexOf(selectedNameFilter())) + 1;
}

DString TZarvoOpenDialog::Nombre_Actual() const
{
    // Qt gives its name field this object name; if it is not found, the text counts as empty.
    const auto* campo = findChild<QLineEdit*>("fileNameEdit");
    const QString texto = campo ? campo->text() : QString();
    if (QFileInfo(texto).isAbsolute()) return DString(texto.toUtf8().constData());
    // In folder /maps the text a.gpx gives /maps/a.gpx, and an empty field gives /maps, which
    // LabelAbrirTodosClick handles as a folder.
    return DString(QDir(directory()).filePath(texto).toUtf8().constData());
}

void TZarvoOpenDialog::showEvent(QShowEvent* evento)
{
    // A second layout would add another side panel and widen the window again.
    if (!maquetado_) Maqueta();
    QFileDialog::showEvent(evento);
}

void TZarvoOpenDialog::Maqueta()
{
    auto* rejilla = qobject_cast<QGridLayout*>(layout());
    // The counts are taken before anything is added, so they name the first free row and column. A
    // grid of 4 rows and 3 columns gets the side panel in column 3 over 4 rows, and the strip in
    // row 4 over 4 columns.
    const int filas = rejilla ? rejilla->rowCount() : 0, columnas = rejilla ? rejilla->columnCount() : 0;
    auto* lado = new QWidget(this);
    auto* capa_lado = new QVBoxLayout(lado);
    capa_lado->setContentsMargins(Margen_Preview, 0, 0, 0);
    capa_lado->addWidget(PanelPreview);
    capa_lado->addWidget(PanelOpcion);
    capa_lado->addStretch(1);
    if (rejilla) {
        rejilla->addWidget(lado, 0, columnas, filas, 1);
        rejilla->addWidget(PanelBottom, filas, 0, 1, columnas + 1);
    }
    const int alto_extra = Lista_Recientes ? Alto_Recientes : 0;
    PanelBottom->setFixedHeight(alto_extra);
    // The window grows by what is added and is centred on the parent's screen: 600 by 400 with a
    // recent list becomes 840 by 435, and on a screen 1920 wide its left edge is at 540.
    const int ancho = width() + Tamano_Preview + Margen_Preview, alto = height() + alto_extra;
    const QWidget* principal = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* pantalla = principal ? principal->screen() : QApplication::primaryScreen();
    const QRect monitor = pantalla ? pantalla->geometry() : QRect(0, 0, ancho, alto);
    setGeometry(monitor.left() + (monitor.width() - ancho) / 2, monitor.top() + (monitor.height() - alto) / 2, ancho,
                alto);

    LabelRecientes->setGeometry(6, 6, 60, 21);
    LabelRecientes->setText(QString::fromUtf8(IdiomaWindows.Texto(Linea_Recientes)));
    ComboBoxRecientes->setGeometry(69, 2, ancho - Tamano_Preview - Margen_Preview - 69 - 8, 24);
    ComboBoxRecientes->clear();
    // Entries that fail Existe_Reciente are skipped, so the list index is stored with each item:
    // if entry 1 is skipped, entry 2 sits at position 1.
    if (Lista_Recientes)
        for (int i = 0; i < Lista_Recientes->Num_Entradas(); i++)
            if (Lista_Recientes->Existe_Reciente(i))
                ComboBoxRecientes->addItem(QString::fromUtf8(Lista_Recientes->Entrada(i).c_str()), i);
    // Starts blank; the handler listens to activated, which only a user's choice emits, so filling
    // the combo does not trigger it.
    ComboBoxRecientes->setCurrentIndex(-1);
    ComboBoxRecientes->setVisible(Lista_Recientes);
    LabelRecientes->setVisible(Lista_Recientes);

    const int ancho_enlace = Tamano_Preview - 12;
    LabelAbrirURL->setGeometry(6, 30, ancho_enlace, 20);
    // A QLabel without a buddy shows & as a plain character, so a shortcut mark has to go.
    LabelAbrirURL->setText(QString::fromUtf8(IdiomaMapas.Texto(Linea_Direccion)).remove('&'));
    LabelAbrirURL->setVisible(Pregunta_Direccion && Direccion);
    LabelAbrirTodos->setGeometry(6, 54, ancho_enlace, 20);
    LabelAbrirTodos->setText("aaa");
    LabelAbrirTodos->hide();
    Frame->Pintor = Pintor;
    CheckBoxOpcion->setGeometry(6, 6, ancho_enlace, 20);
    CheckBoxOpcion->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Opcion)));
    CheckBoxOpcion->setVisible(Opcion);
    // This can emit toggled, whose handler writes the same value back to *Opcion.
    if (Opcion) CheckBoxOpcion->setChecked(*Opcion);
    maquetado_ = true;
    // Sets up the open-all link for the filter selected at the start; otherwise it would stay
    // hidden until the user changed the type.
    DoTypeChange();
}

void TZarvoOpenDialog::DoTypeChange()
{
    if (!Estado_Todos || *Estado_Todos != Todos_Si) return;
    const int indice = Indice_Filtro();
    LabelAbrirTodos->setVisible(indice >= 2);
    if (indice < 2) return;
    const std::string patron = Patron_Filtro(Filtro, indice);
    LabelAbrirTodos->setText(QString::fromUtf8(Formatea_Seguro(IdiomaGPS.Texto(Linea_Todos), {patron.c_str()}).c_str()));
}

void TZarvoOpenDialog::DoSelectionChange(const QString& fichero)
{
    // Folders also arrive here as the current item; they leave the last file's preview in place.
    if (Pintor && !QFileInfo(fichero).isDir()) Frame->Pon_Fichero(fichero.toUtf8().constData());
}

void TZarvoOpenDialog::ComboBoxRecientesChange(int indice)
{
    if (!Lista_Recientes || indice < 0) return;
    // The combo position may differ from the list index, which is what the item data holds.
    const int entrada = ComboBoxRecientes->itemData(indice).toInt();
    if (!Lista_Recientes->Existe_Reciente(entrada)) return;
    const QString nombre = QString::fromUtf8(Lista_Recientes->Entrada(entrada).c_str());
    selectFile(nombre);
    // The whole path is put in the field after selectFile, which may leave only the bare name
    // there; Nombre_Actual accepts an absolute path as it is.
    if (auto* campo = findChild<QLineEdit*>("fileNameEdit")) campo->setText(nombre);
    if (Pintor) Frame->Pon_Fichero(nombre.toUtf8().constData());
}

void TZarvoOpenDialog::LabelAbrirURLClick()
{
    // A false answer leaves the dialog open, so the user can still pick a file.
    if (!Pregunta_Direccion || !Direccion || !Pregunta_Direccion(*Direccion)) return;
    reject();
}

void TZarvoOpenDialog::LabelAbrirTodosClick()
{
    if (!Estado_Todos || *Estado_Todos == Todos_No || !Nombre_Comodin) return;
    TStringNomFitx nombre = Nombre_Actual();
    const std::string patron = Patron_Filtro(Filtro, Indice_Filtro());
    if (nombre.Busca_Caracter('*') < 0) {
        if (QFileInfo(QString::fromUtf8(nombre.c_str())).isDir()) {
            if (nombre.Ultimo_Caracter() != '/') nombre += "/";
            nombre += patron.c_str();
        } else nombre.Cambia_Nombre(patron.c_str());
    }
    *Nombre_Comodin = nombre;
    *Estado_Todos = Todos_Usado;
    reject();
}
