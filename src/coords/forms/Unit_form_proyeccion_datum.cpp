/*
 * Asks for the projection, datum and options of an import, showing the extent of the data as
 * read-only numbers. Prepara fills everything and fixes the size, the check handlers show or hide
 * dependent options, and accept takes the values while the dialog is still open. Ejecuta then
 * copies them out. The chosen datum is stored in the settings and becomes the start value when a
 * caller passes a negative one.
 */
#include "coords/forms/Unit_form_proyeccion_datum.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/forms/Unit_frame_proyecciones.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* Edit_Extension(QWidget* padre, const char* nombre, int x, int y)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setGeometry(x, y, 120, 22);
    return e;
}

QCheckBox* Check(QWidget* padre, const char* nombre, int x, int y)
{
    auto* c = new QCheckBox(padre);
    c->setObjectName(nombre);
    // The width shrinks as the indent grows, so every check ends at x = 545: one at x = 24 is 521
    // wide.
    c->setGeometry(x, y, 545 - x, 20);
    return c;
}

// A number as the extent shows it: up to 15 significant digits, no trailing zeros.
QString Texto_Real(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

TForm_Proyeccion_Datum::TForm_Proyeccion_Datum(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Proyeccion_Datum");
    auto* info = new QFrame(this);
    info->setObjectName("PanelInfo");
    info->setGeometry(0, 0, 563, 112);
    label_info_ = new QLabel(info);
    label_info_->setObjectName("LabelInfoProyeccion");
    label_info_->setGeometry(8, 4, 545, 16);
    label_extension_ = new QLabel(info);
    label_extension_->setObjectName("LabelExtension");
    label_extension_->setGeometry(8, 28, 110, 16);
    edit_top_ = Edit_Extension(info, "EditTop", 250, 26);
    edit_left_ = Edit_Extension(info, "EditLeft", 124, 56);
    edit_right_ = Edit_Extension(info, "EditRight", 376, 56);
    edit_bottom_ = Edit_Extension(info, "EditBottom", 250, 86);
    auto* verde = new QFrame(info);
    verde->setObjectName("PanelVerde");
    // Stands for the area of the data: the four numbers are placed above, below, left and right of
    // it, each on the side it measures.
    verde->setGeometry(250, 52, 120, 30);
    verde->setAutoFillBackground(true);
    verde->setStyleSheet("background-color: #00a000;");

    frame_ = new TFrame_Proyecciones(this);
    frame_->setObjectName("Frame_Proyecciones1");
    // bottom() is the last row inside, so with the info panel 112 high this gives y = 112,
    // directly below it.
    frame_->move(0, info->geometry().bottom() + 1);

    panel_checks_ = new QFrame(this);
    panel_checks_->setObjectName("PanelChecks");
    panel_checks_->setGeometry(0, frame_->geometry().bottom() + 1, 563, 74);
    check_carpeta_ = Check(panel_checks_, "CheckBoxImportWholeDir", 8, 4);
    check_todo_en_uno_ = Check(panel_checks_, "CheckBoxAllFilesInOne", 24, 28);
    check_capa_ = Check(panel_checks_, "CheckBoxCreateLayerForFile", 40, 52);

    panel_botones_ = new QFrame(this);
    panel_botones_->setObjectName("Panel1");
    // Just the size is set here; Prepara places the panel when it works out the height of the
    // dialog.
    panel_botones_->resize(563, 45);
    bot_ok_ = new QPushButton(panel_botones_);
    bot_ok_->setObjectName("BotOk");
    bot_ok_->setGeometry(388, 8, 80, 28);
    bot_ok_->setDefault(true);
    bot_cancel_ = new QPushButton(panel_botones_);
    bot_cancel_->setObjectName("BotCancel");
    bot_cancel_->setGeometry(475, 8, 80, 28);
    Prepara_Form(this);
    connect(bot_ok_, &QPushButton::clicked, this, &TForm_Proyeccion_Datum::accept);
    connect(bot_cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is raised by the user and not by setChecked, so Prepara can reset the checks without
    // running these handlers and has to call one itself.
    connect(check_carpeta_, &QCheckBox::clicked, this, &TForm_Proyeccion_Datum::CheckBoxImportWholeDirClick);
    connect(check_todo_en_uno_, &QCheckBox::clicked, this,
            &TForm_Proyeccion_Datum::CheckBoxAllFilesInOneClick);
}

void TForm_Proyeccion_Datum::Prepara(TProyeccion& proyeccion, int datum, const char* titulo,
                                     const TRectDouble& extension, bool permite_todo_en_uno,
                                     const char* fichero, bool ofrece_carpeta)
{
    bot_ok_->setText(Texto_Aceptar());
    bot_cancel_->setText(Texto_Cancelar());
    setWindowTitle(QString::fromUtf8(titulo ? titulo : ""));
    label_info_->setText(QString::fromUtf8(IdiomaMapas.Texto(88)));
    label_extension_->setText(QString::fromUtf8(IdiomaMapas.Texto(89)));
    edit_top_->setText(Texto_Real(extension.top));
    edit_bottom_->setText(Texto_Real(extension.bottom));
    edit_left_->setText(Texto_Real(extension.left));
    edit_right_->setText(Texto_Real(extension.right));

    // A negative datum stands for the one stored by the last accepted import; datum 0 and above
    // are taken as given.
    datum_ = datum < 0 ? int(ConfigGPS->Datum_Import.Valor()) : datum;
    frame_->Inicializa(proyeccion, datum_, true);

    const DString carpeta = TStringNomFitx(fichero ? fichero : "").Directorio();
    check_carpeta_->setChecked(false);
    if (!carpeta.Es_Vacia()) {
        DString texto;
        // The language text is used as a format and has to hold one place for the folder name.
        texto.Formatea(IdiomaMapas.Texto(86), carpeta.c_str());
        check_carpeta_->setText(QString::fromUtf8(texto.c_str()));
        check_carpeta_->setVisible(ofrece_carpeta);
    } else {
        check_carpeta_->hide();
    }
    permite_todo_en_uno_ = permite_todo_en_uno;
    check_todo_en_uno_->setChecked(false);
    check_capa_->setChecked(false);
    check_todo_en_uno_->setText(QString::fromUtf8(IdiomaMapas.Texto(98)));
    check_capa_->setText(QString::fromUtf8(IdiomaMapas.Texto(131)));
    check_todo_en_uno_->setVisible(permite_todo_en_uno);
    check_capa_->setVisible(permite_todo_en_uno);
    // The folder check was just cleared, so this hides both dependent checks again whatever was
    // set above; they come back when the user ticks the folder.
    CheckBoxImportWholeDirClick();

    // Cancel starts at 475 and is 80 wide, so right() is 554 and the width comes to 563, the same
    // as the panels.
    const int ancho = bot_cancel_->geometry().right() + 1 + 8;
    // The checks panel keeps its height even when its checks are hidden. The extra 4 pixels end up
    // between it and the buttons, which are placed against the lower edge.
    const int alto = panel_checks_->geometry().bottom() + 1 + panel_botones_->height() + 4;
    panel_botones_->move(0, alto - panel_botones_->height());
    setFixedSize(ancho, alto);
}

TOpciones_Importacion TForm_Proyeccion_Datum::Opciones() const
{
    // The order has to match the fields of the struct: folder, all in one, layer per file. The
    // ticks are read whether or not the checks are shown.
    return {check_carpeta_->isChecked(), check_todo_en_uno_->isChecked(), check_capa_->isChecked()};
}

bool TForm_Proyeccion_Datum::Ejecuta(TProyeccion& proyeccion, int& datum, const char* titulo,
                                     const TRectDouble& extension, bool permite_todo_en_uno,
                                     const char* fichero, TOpciones_Importacion& opciones,
                                     bool ofrece_carpeta)
{
    Prepara(proyeccion, datum, titulo, extension, permite_todo_en_uno, fichero, ofrece_carpeta);
    if (exec() != QDialog::Accepted) return false;
    // accept() has already replaced datum_ with the datum read from the frame; on Cancel neither
    // output is touched.
    datum = datum_;
    opciones = Opciones();
    return true;
}

// Overrides the dialog's own step so that values the frame refuses keep it open: returning without
// calling the base leaves the user in the form to correct them.
void TForm_Proyeccion_Datum::accept()
{
    int leido = 0;
    if (!frame_->Lee(leido)) return;
    datum_ = leido;
    ConfigGPS->Datum_Import = datum_;
    // Comes last because it raises accepted, and a handler of that signal may ask for Datum() at
    // once.
    QDialog::accept();
}

// The options form a chain: the folder check opens "all in one", which in turn opens the layer
// check. Clearing the folder hides both; ticking it leaves the layer check to the next handler, so
// an earlier tick of "all in one" shows it again at once.
void TForm_Proyeccion_Datum::CheckBoxImportWholeDirClick()
{
    if (!check_carpeta_->isChecked()) {
        check_todo_en_uno_->hide();
        check_capa_->hide();
    } else if (permite_todo_en_uno_) {
        check_todo_en_uno_->show();
        CheckBoxAllFilesInOneClick();
    }
}

void TForm_Proyeccion_Datum::CheckBoxAllFilesInOneClick()
{
    check_capa_->setVisible(check_todo_en_uno_->isChecked());
}
