/*
 * Shows a message with a tick box for not showing it again, and returns the codes of a Windows
 * message box: 1 OK, 2 cancel, 6 yes, 7 no. Muestra stores the texts and a pointer to the caller's
 * flag and blocks in exec; the show event runs FormActivate, which sets the buttons from the
 * style. The one instance is shared, so calls must not nest.
 */
#include "app/mainwindow/Unit_form_messagebox_check.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"
#include "ui_Unit_form_messagebox_check.h"

#include <QApplication>
#include <QStyle>

TForm_MessageBox_Check::TForm_MessageBox_Check(QWidget* padre)
    : QDialog(padre), ui_(std::make_unique<Ui::TForm_MessageBox_Check>())
{
    ui_->setupUi(this);
    // resultado_bot1_ is read at the click, not here, because FormActivate sets it anew for each
    // message.
    connect(ui_->Bot1, &QPushButton::clicked, this, [this] { Pulsado(resultado_bot1_); });
    connect(ui_->Bot2, &QPushButton::clicked, this, [this] { Pulsado(7); });
    connect(ui_->CheckBoxRepetir, &QCheckBox::clicked, this, [this] { CheckBoxRepetirClick(); });
    FormCreate();
}

TForm_MessageBox_Check::~TForm_MessageBox_Check() = default;

void TForm_MessageBox_Check::FormCreate()
{
    Prepara_Form(this);
    // The program's logo: its window icon, or the desktop's information sign.
    QIcon logo = QApplication::windowIcon();
    if (logo.isNull()) logo = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    ui_->ImageLogo->setPixmap(logo.pixmap(48, 48));
}

int TForm_MessageBox_Check::Muestra(const char* mensaje, const char* titulo, int estilo, bool& mostrar_otra_vez,
                                    bool grande)
{
    mensaje_ = mensaje ? mensaje : "";
    titulo_ = titulo ? titulo : "";
    estilo_ = estilo;
    mostrar_otra_vez_ = &mostrar_otra_vez;
    resize(grande ? QSize(520, 400) : QSize(415, 215));
    const int r = exec();
    mostrar_otra_vez_ = nullptr;
    // Escape or the title bar's close button ends exec with Rejected, 0, which becomes 2. The
    // button codes 1, 6 and 7 pass unchanged.
    return r == QDialog::Rejected ? 2 : r;
}

void TForm_MessageBox_Check::showEvent(QShowEvent* evento)
{
    FormActivate();
    QDialog::showEvent(evento);
}

void TForm_MessageBox_Check::FormActivate()
{
    ui_->Parrafada->setText(QString::fromUtf8(mensaje_.c_str()));
    setWindowTitle(QString::fromUtf8(titulo_.c_str()));
    // The box is the opposite of the flag: a tick means "not again", so a flag of true shows it
    // empty.
    ui_->CheckBoxRepetir->setChecked(mostrar_otra_vez_ && !*mostrar_otra_vez_);
    ui_->CheckBoxRepetir->setText(QString::fromUtf8(IdiomaGPS.Texto(39)));
    // Bit 4 is the Yes/No button set of message boxes; the icon bits change nothing.
    const bool si_no = (estilo_ & 4) != 0;
    resultado_bot1_ = si_no ? 6 : 1;
    ui_->Bot1->setText(si_no ? Texto_Si() : Texto_Aceptar());
    ui_->Bot2->setText(Texto_No());
    ui_->Bot2->setVisible(si_no);
    ui_->Bot1->setFocus();
}

void TForm_MessageBox_Check::CheckBoxRepetirClick()
{
    // Written at the click, so the choice holds even if the dialog is then closed with Escape.
    if (mostrar_otra_vez_) *mostrar_otra_vez_ = !ui_->CheckBoxRepetir->isChecked();
}

void TForm_MessageBox_Check::Pulsado(int resultado)
{
    done(resultado);
}

TForm_MessageBox_Check& Form_MessageBox_Check()
{
    static TForm_MessageBox_Check* form = new TForm_MessageBox_Check(nullptr); // lives until the program ends
    return *form;
}
