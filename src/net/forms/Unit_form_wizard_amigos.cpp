/*
 * Runs a three-page modal dialog that checks the friends server, logs in with a nick, then edits
 * the contact list and the sending interval. Ejecuta calls Prepara to fill the texts and return to
 * the first page, then blocks until a button accepts or rejects. Each network step goes through
 * protocolo_ in a short scope that holds a TRelojTierra, shows a failure with Error and leaves the
 * user on a page where the step can be repeated. The nick and the interval are kept in ConfigGPS,
 * while the contacts are read again from the server after each successful addition or removal.
 */
#include "net/forms/Unit_form_wizard_amigos.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Reloj_tierra.h"
#include "net/Protocolo_dud.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Registro_forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <cstdlib>

namespace {

constexpr int Estilo_Error = 16;
// Lines of IdiomaWindows that hold the captions of the two forward buttons and of the closing one.
constexpr int Linea_Siguiente = 9, Linea_Terminar = 11;
// Line of section Trazium: positions travel unencrypted and the user number is the login.
constexpr int Texto_Sin_Cifrar = 508;

// The literals hold accented letters as single Latin-1 bytes (\xED, \xF3), which the usual QString
// conversion would misread as UTF-8.
QString L1(const char* t)
{
    return QString::fromLatin1(t);
}

// The caption is left empty because Prepara sets the texts; only the height is fixed here.
QPushButton* Boton(QWidget* padre, int x, int y, int ancho)
{
    auto* b = new QPushButton(padre);
    b->setGeometry(x, y, ancho, 25);
    return b;
}

} // namespace

// Builds the widgets and connections but leaves most captions to Prepara. protocolo_ can still be
// null afterwards, when none is passed and Protocolo_DUD_Actual gives none; the handlers of the
// first two pages test for that.
TForm_Wizard_Amigos::TForm_Wizard_Amigos(QWidget* padre, TProtocolo_DUD* protocolo)
    : QDialog(padre), protocolo_(protocolo ? protocolo : Protocolo_DUD_Actual())
{
    setObjectName("TForm_Wizard_Amigos");
    setFixedSize(260, 321);
    paginas_ = new QStackedWidget(this);
    paginas_->setGeometry(0, 0, 260, 321);
    QWidget* p[3];
    // The pages are made without a parent; addWidget hands them to the stack, which then owns them
    // and the controls placed on them.
    for (QWidget*& w : p) {
        w = new QWidget;
        paginas_->addWidget(w);
    }
    auto* banner = new QLabel(p[0]);
    banner->setObjectName("Image1");
    banner->setGeometry(8, 8, 244, 40);
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet("background: #1d5fa8; color: white; font-weight: bold; font-size: 15px;");
    banner->setText("Zarvo-Amigos");
    Memo1 = new QPlainTextEdit(p[0]);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, 56, 244, 220);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setStyleSheet("background: palette(window);");
    BotSiguiente1 = Boton(p[0], 8, 288, 115);
    BotSiguiente1->setObjectName("BotSiguiente1");

    Label2 = new QLabel(p[1]);
    Label2->setGeometry(8, 8, 244, 150);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelEmail = new QLabel(p[1]);
    LabelEmail->setGeometry(8, 170, 244, 18);
    EditEmail = new QLineEdit(p[1]);
    EditEmail->setObjectName("EditEmail");
    EditEmail->setGeometry(8, 190, 244, 22);
    BotSiguiente2 = Boton(p[1], 8, 288, 115);
    BotSiguiente2->setObjectName("BotSiguiente2");

    Label3 = new QLabel(p[2]);
    Label3->setGeometry(8, 8, 244, 90);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ListBoxContactos = new QListWidget(p[2]);
    ListBoxContactos->setObjectName("ListBoxContactos");
    ListBoxContactos->setGeometry(8, 100, 244, 110);
    BotAgregar = Boton(p[2], 8, 214, 150);
    BotAgregar->setObjectName("BotAgregar");
    BotBorrar = Boton(p[2], 162, 214, 90);
    BotBorrar->setObjectName("BotBorrar");
    LabelTiempoEnviarRecibir = new QLabel(p[2]);
    LabelTiempoEnviarRecibir->setGeometry(8, 252, 150, 18);
    EditTime = new QLineEdit(p[2]);
    EditTime->setObjectName("EditTime");
    EditTime->setGeometry(162, 250, 70, 22);
    Label4 = new QLabel("s", p[2]);
    Label4->setGeometry(236, 252, 16, 18);
    BotFin = Boton(p[2], 8, 288, 115);
    BotFin->setObjectName("BotFin");
    // Each page gets its own cancel button in the same place. The name uses the size before the
    // push, so the buttons become BotCancel1 to BotCancel3, and cancelar_ lets Prepara caption
    // them together.
    for (QWidget* w : p) {
        QPushButton* c = Boton(w, 137, 288, 115);
        c->setObjectName("BotCancel" + QString::number(cancelar_.size() + 1));
        cancelar_.push_back(c);
        connect(c, &QPushButton::clicked, this, &QDialog::reject);
    }
    Prepara_Form(this);
    connect(BotSiguiente1, &QPushButton::clicked, this, [this] { BotSiguiente1Click(); });
    connect(BotSiguiente2, &QPushButton::clicked, this, [this] { BotSiguiente2Click(); });
    connect(BotAgregar, &QPushButton::clicked, this, [this] { BotAgregarClick(); });
    connect(BotBorrar, &QPushButton::clicked, this, [this] { BotBorrarClick(); });
    connect(BotFin, &QPushButton::clicked, this, [this] { BotFinClick(); });
}

// Pages count from 1 for the callers and from 0 in the stack, so index 2 is page 3.
int TForm_Wizard_Amigos::Pagina() const
{
    return paginas_->currentIndex() + 1;
}

void TForm_Wizard_Amigos::Prepara()
{
    setWindowTitle(IdiomaGPS.Texto(1));
    // The literal is split after \xED because a hexadecimal escape takes in every hex digit that
    // follows; joined to the next "a" it would be read as \xEDa. The other escapes are followed by
    // letters that are not hex digits.
    Memo1->setPlainText(
        L1("Zarvo-Amigos env\xED" "a tu posici\xF3n a internet y te muestra en el mapa la posici\xF3n de otras "
           "personas.\r\n\r\nEl ordenador necesita una conexi\xF3n m\xF3vil a internet.\r\n\r\n"
           "Pulsa Siguiente para conectar con el servicio.") +
        "\n\n" + Texto_Idioma(IdiomaTrazium.Linea(Texto_Sin_Cifrar)));
    Label2->setText(L1("Para que otros te identifiquen y puedan conectar contigo, debes proporcionar un nick.\r\n\r\n"
                       "Este nick puede ser tu email o cualquier apodo que quieras dar. \r\nPuede contener letras "
                       "y/o n\xFAmeros y sin espacios.\r\n"));
    Label3->setText(L1("Ya est\xE1s conectado!.\r\n\r\nSiempre que quieras enviar puntos, clica en la opci\xF3n de "
                       "Activar Zarvo-AMIGOS\r\nSeguidamente, agrega los nicks de los amigos a la que quieras estar "
                       "conectado."));
    LabelEmail->setText("Nick Zarvo-Amigos:");
    LabelTiempoEnviarRecibir->setText(L1("Env\xEDo / recepci\xF3n:"));
    BotAgregar->setText("Agregar Zarvo-Amigo");
    BotBorrar->setText("Borrar");
    BotSiguiente1->setText(Texto_Idioma(IdiomaWindows.Linea(Linea_Siguiente)));
    BotSiguiente2->setText(BotSiguiente1->text());
    BotFin->setText(Texto_Idioma(IdiomaWindows.Linea(Linea_Terminar)));
    for (QPushButton* c : cancelar_) c->setText(Texto_Cancelar());
    paginas_->setCurrentIndex(0);
}

// A cancelled run returns false but does not undo what the handlers already wrote to ConfigGPS,
// such as the nick.
bool TForm_Wizard_Amigos::Ejecuta()
{
    Prepara();
    return exec() == QDialog::Accepted;
}

void TForm_Wizard_Amigos::Error(const DString& texto)
{
    ui::Caja_Mensaje(texto.c_str(), IdiomaGPS.Texto(1), Estilo_Error, this);
}

void TForm_Wizard_Amigos::BotSiguiente1Click()
{
    if (!protocolo_) {
        Error("No existe protcolo DUD!");
        return;
    }
    DString e;
    bool ok;
    {
        // The inner braces destroy reloj as soon as the call returns, so it is gone before a
        // message box can open. The other network calls use the same form.
        TRelojTierra reloj;
        ok = protocolo_->Comprueba_Servidor(e);
    }
    if (!ok) {
        Error(e);
        return;
    }
    // The nick page is filled and shown only once the server has answered; it starts from the
    // stored value.
    EditEmail->setText(QString::fromUtf8(ConfigGPS->GPRS_Sending_Email.c_str()));
    paginas_->setCurrentIndex(1);
}

// The only check made here is for a space; an empty nick goes on to the login.
void TForm_Wizard_Amigos::BotSiguiente2Click()
{
    const QString nick = EditEmail->text();
    if (nick.contains(' ')) {
        Error("Nick not correct.");
        return;
    }
    const QByteArray t = nick.toUtf8();
    // Login_Amigos is not given the nick, so it is stored before the call. Both settings get the
    // same UTF-8 text and keep it when the login fails.
    ConfigGPS->GPRS_Sending_Nick = t.constData();
    ConfigGPS->GPRS_Sending_Email = t.constData();
    DString e;
    uint32_t id = 0;
    bool ok;
    {
        TRelojTierra reloj;
        ok = protocolo_ && protocolo_->Login_Amigos(e, id);
    }
    if (!ok) {
        Error(e);
        // This failure and the one in Muestra_Amigos both clear the flag; here the nick page
        // simply stays open for another try.
        ConfigGPS->GPRS_Sending_Config_Ok = false;
        return;
    }
    Muestra_Amigos();
}

// Reads the contacts from the server and only then shows the third page. It runs after the login
// and after each accepted addition or removal, so the list shows the server's state and not a
// local edit. A failed read goes back to the nick page, even when the third page was already open.
void TForm_Wizard_Amigos::Muestra_Amigos()
{
    DString e;
    bool ok;
    {
        TRelojTierra reloj;
        ok = protocolo_->Lee_Contactos(nicks_, e);
    }
    if (!ok) {
        Error(e);
        ConfigGPS->GPRS_Sending_Config_Ok = false;
        EditEmail->setText(QString::fromUtf8(ConfigGPS->GPRS_Sending_Email.c_str()));
        paginas_->setCurrentIndex(1);
        return;
    }
    paginas_->setCurrentIndex(2);
    // Each refresh shows the stored interval; a typed one is stored only by BotFinClick.
    EditTime->setText(QString::number(ConfigGPS->GPRS_Sending_Timing.Valor()));
    ListBoxContactos->clear();
    for (const DString& n : nicks_) ListBoxContactos->addItem(QString::fromUtf8(n.c_str()));
}

void TForm_Wizard_Amigos::BotAgregarClick()
{
    DString nick;
    // A cancelled question ends here, before the server is contacted.
    if (!Pregunta_Texto("Itroduzca el nuevo email", IdiomaGPS.Texto(1), nick, nullptr, false, false, false)) return;
    DString e;
    bool ok;
    {
        TRelojTierra reloj;
        ok = protocolo_->Agrega_Amigo(nick.c_str(), e);
    }
    if (ok)
        Muestra_Amigos();
    else
        Error(e);
}

void TForm_Wizard_Amigos::BotBorrarClick()
{
    // There is no current item while no row is current, for example in an empty list.
    QListWidgetItem* item = ListBoxContactos->currentItem();
    if (!item) {
        Error("No item selected.");
        return;
    }
    if (item->text().isEmpty()) {
        Error("Nick not selected.");
        return;
    }
    DString e;
    bool ok;
    {
        TRelojTierra reloj;
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid during the call.
        ok = protocolo_->Borra_Amigo(item->text().toUtf8().constData(), e);
    }
    if (ok)
        Muestra_Amigos();
    else
        Error(e);
}

void TForm_Wizard_Amigos::BotFinClick()
{
    // Text that does not begin with a number gives 0, and the next line raises anything below 5 to
    // 5. So "", "abc" and "4" store 5, "30" stores 30 and "12x" stores 12.
    const int segundos = std::atoi(EditTime->text().toUtf8().constData());
    ConfigGPS->GPRS_Sending_Timing = segundos > 4 ? segundos : 5;
    accept();
}

namespace {

// Registers a factory under the form's name while static objects are initialized. The factory
// takes host settings from the context's options and fills the texts itself, since no Ejecuta call
// does it. propio is static because the form keeps only a raw pointer to its protocol.
const ui::TRegistro_Form registro("TForm_Wizard_Amigos", [](const ui::TContexto_Form& c, std::string&) {
    // Outside the program the registry holds no tracking protocol: the form gets its own.
    static TProtocolo_DUD_Broadcast propio;
    // A missing option and an empty one both give an empty string, so either leaves the configured
    // host as it is.
    auto opcion = [&](const char* n) {
        auto i = c.opciones.find(n);
        return i == c.opciones.end() ? std::string() : i->second;
    };
    if (!opcion("friends").empty()) ConfigGPS->GPRS_Friends_Host = opcion("friends").c_str();
    if (!opcion("web").empty()) ConfigGPS->GPRS_Web_Host = opcion("web").c_str();
    if (!opcion("mlp").empty()) ConfigGPS->GPRS_Sending_Host = opcion("mlp").c_str();
    propio.Pausa_ms = 0;
    // A null argument makes the constructor take the current protocol; propio is passed only when
    // there is none.
    auto* f = new TForm_Wizard_Amigos(nullptr, Protocolo_DUD_Actual() ? nullptr : &propio);
    f->Prepara();
    return std::make_unique<ui::TForm_Creado>(f);
});

} // namespace
