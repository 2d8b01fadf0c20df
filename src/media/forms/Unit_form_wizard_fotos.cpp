/*
 * Runs a five-page dialog that collects the user's choices in tarea_ and passes it to
 * Sincroniza_Fotos_Track through the slow-process runner. The step paso_ goes from 1 to 5 and the
 * page shown is always paso_ minus 1, so the Next and Back handlers change both together. The flag
 * manual_ records whether the clock page was used, which decides where Back leads from the last
 * page. Prepara resets this state for a run; the two Ejecuta calls with a track use it and then
 * block in exec().
 */
#include "media/forms/Unit_form_wizard_fotos.h"

#include "app/view/Mensaje_zarvo.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "base/Procesos_lentos.h"
#include "base/Temps.h"
#include "media/Foto.h"
#include "media/Fotos.h"
#include "media/forms/Control_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

QString Texto(int linea)
{
    return QString::fromUtf8(IdiomaFotos.Texto(linea));
}

QString Hms(int segundos)
{
    // The double modulo brings a negative time into the day before: -30 becomes 86370, shown as
    // 23:59:30. A time past midnight wraps the same way, 86430 giving 00:00:30.
    segundos = ((segundos % 86400) + 86400) % 86400;
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", segundos / 3600, segundos / 60 % 60, segundos % 60);
    return QString::fromLatin1(t);
}

// The first three are lines of IdiomaWindows, while Linea_Fin is a line of IdiomaFotos; the same
// number in the other table is a different text.
constexpr int Linea_Cancelar = 1, Linea_Siguiente = 9, Linea_Atras = 10, Linea_Fin = 15;

} // namespace

TForm_wizard_fotos::TForm_wizard_fotos(QWidget* padre) : QDialog(padre)
{
    setObjectName("TForm_wizard_fotos");
    setWindowTitle(Texto(16));
    setFixedSize(550, 340);
    auto* capas = new QVBoxLayout(this);
    auto* medio = new QHBoxLayout;
    Image = Control<QLabel>(this, "Image");
    Image->setFixedWidth(150);
    TStringNomFitx imagen("symbols/internal/wiza.bmp");
    imagen.Pon_Dir_Programa();
    // If the bitmap does not load, the label stays empty and keeps its width, and the wizard works
    // without it.
    if (QPixmap p; p.load(QString::fromUtf8(imagen.Ruta_Sistema().c_str()))) Image->setPixmap(p);
    medio->addWidget(Image);
    PageControl = Control<QStackedWidget>(this, "PageControl");
    PageControl->setFixedWidth(390);
    medio->addWidget(PageControl);
    capas->addLayout(medio, 1);

    // Adds a page to the stack and returns its layout. Pages get their index from the order of
    // these calls, and Muestra_Pagina relies on TabSheet1 to TabSheet5 being 0 to 4.
    auto pagina = [this](const char* nombre) {
        auto* p = Control<QWidget>(PageControl, nombre);
        auto* l = new QVBoxLayout(p);
        PageControl->addWidget(p);
        return l;
    };
    QVBoxLayout* p1 = pagina("TabSheet1");
    // Created with the dialog as parent; adding it to the page's layout makes it a child of the
    // page, so it shows and hides with that page. The controls of the other pages work the same
    // way.
    Benvinguts = Control<QLabel>(this, "Benvinguts", Texto(9));
    Benvinguts->setWordWrap(true);
    Benvinguts->setAlignment(Qt::AlignCenter);
    p1->addWidget(Benvinguts);
    QVBoxLayout* p2 = pagina("TabSheet2");
    Label4 = Control<QLabel>(this, "Label4", Texto(0));
    // Both boxes are made without text, because their wording depends on the mode, which Prepara
    // sets later; SiguienteClick fills them in at step 1.
    track = Control<QCheckBox>(this, "track");
    foto = Control<QCheckBox>(this, "foto");
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(track), static_cast<QWidget*>(foto)})
        p2->addWidget(w);
    p2->addStretch(1);
    QVBoxLayout* p3 = pagina("TabSheet3");
    Label5 = Control<QLabel>(this, "Label5", Texto(2));
    RadioButton3 = Control<QRadioButton>(this, "RadioButton3", Texto(10));
    RadioButton4 = Control<QRadioButton>(this, "RadioButton4", Texto(11));
    for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(RadioButton3),
                       static_cast<QWidget*>(RadioButton4)})
        p3->addWidget(w);
    p3->addStretch(1);
    QVBoxLayout* p4 = pagina("TabSheet4");
    Label6 = Control<QLabel>(this, "Label6", Texto(3));
    Label1 = Control<QLabel>(this, "Label1", Texto(14));
    Edit1 = Control<QLineEdit>(this, "Edit1");
    Edit1->setReadOnly(true);
    Label3 = Control<QLabel>(this, "Label3", Texto(12));
    MaskEdit1 = Control<QLineEdit>(this, "MaskEdit1");
    // The mask accepts digits alone, keeps the colons fixed and shows a blank as an underscore.
    MaskEdit1->setInputMask("90:00:00;_");
    MaskEdit1->setText("00:00:00");
    CheckBox1 = Control<QCheckBox>(this, "CheckBox1", Texto(4));
    Label2 = Control<QLabel>(this, "Label2", Texto(13));
    Edit3 = Control<QLineEdit>(this, "Edit3");
    Edit3->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(MaskEdit1),
                       static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Edit3)})
        p4->addWidget(w);
    p4->addStretch(1);
    QVBoxLayout* p5 = pagina("TabSheet5");
    // The button's text; a label shows no accelerator mark.
    finalitzar = Control<QLabel>(this, "finalitzar",
                                 QString::fromUtf8(DString(IdiomaFotos.Texto(Linea_Fin)).Sin_Ampersand()));
    p5->addWidget(finalitzar);
    p5->addStretch(1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    Atras = Control<QPushButton>(this, "Atras", QString::fromUtf8(IdiomaWindows.Texto(Linea_Atras)));
    Siguiente = Control<QPushButton>(this, "Siguiente", QString::fromUtf8(IdiomaWindows.Texto(Linea_Siguiente)));
    Cancelar = Control<QPushButton>(this, "Cancelar", QString::fromUtf8(IdiomaWindows.Texto(Linea_Cancelar)));
    for (QPushButton* b : {Atras, Siguiente, Cancelar}) botones->addWidget(b);
    capas->addLayout(botones);
    // Ticks once a second to refresh the clock fields; it is not started until the user chooses
    // the manual offset.
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Siguiente, &QPushButton::clicked, this, [this] { SiguienteClick(); });
    connect(Atras, &QPushButton::clicked, this, [this] { AtrasClick(); });
    connect(Cancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    // Both hooks need a default, since they are called without a test and an empty std::function
    // would throw. A replacement has to be set after construction.
    Muestra_Mensaje = [](const QString& t) { Mensaje_Estilo(t.toUtf8().constData(), "ZarvoGPS", Estilo_OK); };
    Hora_Actual = [](int& h, int& m, int& s) {
        TTempsLocal t;
        t.Ahora();
        h = t.Hora;
        m = t.Minuto;
        s = int(t.Segundos);
    };
    Muestra_Pagina(0);
}

TForm_wizard_fotos::~TForm_wizard_fotos()
{
    // The temporary group refers to a photo it does not own.
    if (temporal_) temporal_->fotos.Quita(0);
}

// Starts from a fresh TDades, so offsets and counts of an earlier run do not carry over, while the
// ticks in the boxes stay as they were. The mode, 0 for a group and 1 for a single photo, just
// selects the wording of step 2. The Next text is restored because the last page changes it.
void TForm_wizard_fotos::Prepara(TVolGPS* t, TFotos* fotos, int modo)
{
    tarea_ = TDades();
    tarea_.track = t;
    tarea_.fotos = fotos;
    modo_ = modo;
    manual_ = false;
    paso_ = 1;
    Muestra_Pagina(0);
    Siguiente->setText(QString::fromUtf8(IdiomaWindows.Texto(Linea_Siguiente)));
}

// The result is that of exec(): accepted once Ejecuta has run, rejected on cancel.
int TForm_wizard_fotos::Ejecuta_Grupo(TVolGPS* t, TFotos* fotos)
{
    Prepara(t, fotos, 0);
    return exec();
}

// Wraps the photo in a temporary group so that one photo and a whole group take the same path
// through the wizard.
int TForm_wizard_fotos::Ejecuta_Foto(TVolGPS* t, TFoto* f)
{
    // Replacing the pointer destroys the previous group, so its borrowed photo has to be taken out
    // first, as in the destructor.
    if (temporal_) temporal_->fotos.Quita(0);
    temporal_ = std::make_unique<TFotos>(nullptr);
    temporal_->fotos.Inserta(f);
    Prepara(t, temporal_.get(), 1);
    return exec();
}

void TForm_wizard_fotos::Muestra_Pagina(int pagina)
{
    PageControl->setCurrentIndex(pagina);
    Atras->setVisible(pagina > 0);
}

// Reads the page being left, stores its choices in tarea_, then moves on. A page without a valid
// choice leaves the step as it is.
void TForm_wizard_fotos::SiguienteClick()
{
    switch (paso_) {
    case 1:
        track->setText(Texto(modo_ ? 19 : 17));
        foto->setText(Texto(modo_ ? 20 : 18));
        Muestra_Pagina(1);
        paso_ = 2;
        break;
    case 2:
        // With neither task ticked there would be nothing to synchronise, so the wizard stays on
        // this page.
        if (!track->isChecked() && !foto->isChecked()) return;
        tarea_.adjuntar = track->isChecked();
        tarea_.posicionar = foto->isChecked();
        Muestra_Pagina(2);
        paso_ = 3;
        break;
    case 3:
        // With no radio button chosen neither branch runs and the page stays. The first choice
        // skips the clock page and goes from step 3 to 5.
        if (RadioButton3->isChecked()) {
            tarea_.desfase_camara = 0;
            manual_ = false;
            Muestra_Pagina(4);
            Siguiente->setText(Texto(Linea_Fin));
            paso_ = 5;
        } else if (RadioButton4->isChecked()) {
            Timer->start();
            // Called at once because the timer's first tick comes a second later, and the fields
            // would show no times until then.
            Calcula_Desfase();
            Muestra_Pagina(3);
            manual_ = true;
            paso_ = 4;
        }
        break;
    case 4:
        // Computed again because the user may have edited the offset or the box since the last
        // tick.
        if (manual_) Calcula_Desfase();
        Muestra_Pagina(4);
        Siguiente->setText(Texto(Linea_Fin));
        paso_ = 5;
        break;
    // Step 5, where the button carries the finish text.
    default: Ejecuta(); break;
    }
}

// Goes one page back without clearing what was entered. The Next text is restored on every step,
// though it differs just when leaving step 5.
void TForm_wizard_fotos::AtrasClick()
{
    Siguiente->setText(QString::fromUtf8(IdiomaWindows.Texto(Linea_Siguiente)));
    switch (paso_) {
    case 2: Muestra_Pagina(0); paso_ = 1; break;
    case 3: Muestra_Pagina(1); paso_ = 2; break;
    case 4: Muestra_Pagina(2); paso_ = 3; break;
    case 5:
        // Retraces the way taken: back to the clock page after a manual offset, else to the
        // question of step 3, which skipped it.
        Muestra_Pagina(manual_ ? 3 : 2);
        paso_ = manual_ ? 4 : 3;
        break;
    default: break;
    }
}

void TForm_wizard_fotos::TimerTimer()
{
    Calcula_Desfase();
}

// The user enters how far the camera clock runs ahead (behind with CheckBox1); the
// photo times move back by that much.
void TForm_wizard_fotos::Calcula_Desfase()
{
    int h = 0, m = 0, s = 0;
    Hora_Actual(h, m, s);
    const int ahora = h * 3600 + m * 60 + s;
    Edit1->setText(Hms(ahora));
    TDifTemps desfase;
    desfase.Lee_Texto(MaskEdit1->text().toUtf8().constData());
    const int d = int(desfase.Segundos);
    // With ahora at 12:00:00 and d = 300, a ticked box shows 11:55:00 and stores +300; a clear one
    // shows 12:05:00 and stores -300. Edit3 thus shows what the camera clock should read now, for
    // the user to compare, and Hms wraps it at midnight.
    if (CheckBox1->isChecked()) {
        Edit3->setText(Hms(ahora - d));
        tarea_.desfase_camara = d;
    } else {
        Edit3->setText(Hms(ahora + d));
        tarea_.desfase_camara = -d;
    }
}

void TForm_wizard_fotos::Ejecuta()
{
    DString error;
    // The process gets the address of tarea_ and leaves its counts there, which the message below
    // reads, so tarea_ must stay untouched until the call returns.
    Ejecuta_Proceso_Lento(Sincroniza_Fotos_Track, &tarea_, error, IdiomaFotos.Texto(8), IdiomaGPS.Texto(1), true,
                          true, false);
    // Prepara accepts a null group, and the total is then 0.
    const int total = tarea_.fotos ? tarea_.fotos->fotos.Num() : 0;
    mensaje_ = Texto(41) + "\r\n\r\n" + Texto(42) + " " + QString::number(total) + "\r\n" + Texto(43) + " " +
               QString::number(tarea_.fotos_posicionadas) + "\r\n" + Texto(44) + " " +
               QString::number(tarea_.fotos_adjuntadas);
    // Shown before accept(), while the dialog is still open; the text is kept in mensaje_ for
    // Mensaje_Final.
    Muestra_Mensaje(mensaje_);
    accept();
}
