/*
 * Lets the user choose one key code, by pressing it or from the handheld popup, and converts
 * between codes and Qt key sequences. The current choice lives in tecla_, which the key box's
 * change handler and Pon_Tecla both write, and the pocket button's caption follows it. Prepara
 * must run before the dialog is shown, since it keeps the address that BotOkClick writes to. OK
 * closes the dialog only when the key passes the checks. A registered factory builds the same form
 * from the runner's options.
 */
#include "app/settings/forms/Unit_form_seleccionar_tecla.h"

#include "app/mainwindow/Botones_estandar.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Registro_forms.h"
#include "platform/ui/Teclas_virtuales.h"

#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int VK_APP0 = 192, VK_RETURN = 13;
constexpr int Estilo_Error = 16;

// Compares the whole code, modifier bits included: 193 to 198 match, while 193 with the Shift bit
// does not.
bool Es_Boton_Pocket(int tecla)
{
    return tecla > VK_APP0 && tecla <= VK_APP0 + 6;
}

} // namespace

// Splits the code into key and modifiers: 0x4041 has 0x41 in the low byte and the Ctrl bit 0x4000,
// giving Ctrl+A.
QKeySequence Secuencia_Tecla(int codigo)
{
    const int vk = codigo & 0xFF;
    const int qt = ui::Tecla_Qt(vk);
    if (!qt) return {};
    Qt::KeyboardModifiers mods;
    if (codigo & ui::Mod_Shift) mods |= Qt::ShiftModifier;
    if (codigo & ui::Mod_Ctrl) mods |= Qt::ControlModifier;
    if (codigo & ui::Mod_Alt) mods |= Qt::AltModifier;
    // Qt uses the same key values for the digits of the numeric pad and of the top row; only the
    // keypad modifier tells them apart.
    if (vk >= 0x60 && vk <= 0x69) mods |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(qt)));
}

int Codigo_Secuencia(const QKeySequence& secuencia)
{
    if (secuencia.isEmpty()) return 0;
    const QKeyCombination c = secuencia[secuencia.count() - 1];
    const int vk = ui::Tecla_Virtual(int(c.key()), c.keyboardModifiers());
    // A key without a virtual key gives 0 even with modifiers held, so no code consists of
    // modifier bits alone.
    return vk ? ui::Codigo_Atajo(vk, c.keyboardModifiers()) : 0;
}

TForm_Seleccionar_Tecla::TForm_Seleccionar_Tecla(QWidget* parent) : QDialog(parent)
{
    setObjectName("TForm_Seleccionar_Tecla");
    LabelComanda = new QLabel;
    LabelComanda->setObjectName("LabelComanda");
    HotKeyTecla = new QKeySequenceEdit;
    HotKeyTecla->setObjectName("HotKeyTecla");
    BotOk = new QPushButton("OK");
    BotOk->setObjectName("BotOk");
    BotOk->setDefault(true);
    BotCancel = new QPushButton("Cancel");
    BotCancel->setObjectName("BotCancel");
    BotonPocket = new QPushButton("BotPocket");
    BotonPocket->setObjectName("BotonPocket");
    PopupMenuPocket = new QMenu(this);
    PopupMenuPocket->setObjectName("PopupMenuPocket");
    for (int n = 1; n <= 6; ++n) {
        Menu_VK_APP[n - 1] = PopupMenuPocket->addAction(QString::fromUtf8(IdiomaMenu.Texto(368)) + QStringLiteral(" %1").arg(n));
        Menu_VK_APP[n - 1]->setObjectName(QStringLiteral("Menu_VK_APP%1").arg(n));
        // n is captured by value, so each entry keeps its own number: the third sends 195.
        connect(Menu_VK_APP[n - 1], &QAction::triggered, this, [this, n] { Pon_Tecla(VK_APP0 + n); });
    }
    Menu_VK_RETURN = PopupMenuPocket->addAction(QString::fromUtf8(IdiomaMenu.Texto(369)));
    Menu_VK_RETURN->setObjectName("Menu_VK_RETURN");
    connect(Menu_VK_RETURN, &QAction::triggered, this, [this] { Pon_Tecla(VK_RETURN); });

    auto* botones = new QHBoxLayout;
    botones->addWidget(BotonPocket);
    botones->addStretch(1);
    botones->addWidget(BotOk);
    botones->addWidget(BotCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(LabelComanda);
    v->addWidget(HotKeyTecla);
    v->addLayout(botones);

    // The box keeps one key: a new press replaces the one before.
    connect(HotKeyTecla, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence& s) {
        // Setting the shortened sequence fires this handler again with one key, and that inner
        // call updates tecla_. The return keeps the outer call from handling the longer sequence
        // too.
        if (s.count() > 1) {
            HotKeyTecla->setKeySequence(QKeySequence(s[s.count() - 1]));
            return;
        }
        // An empty sequence leaves tecla_ alone: a code that Qt cannot show empties the box but
        // must stay chosen.
        if (!s.isEmpty()) tecla_ = Codigo_Secuencia(s);
        Actualiza_Boton_Pocket();
    });
    connect(BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BotonPocket, &QPushButton::clicked, this,
            [this] { PopupMenuPocket->popup(BotonPocket->mapToGlobal(QPoint(0, BotonPocket->height()))); });
    resize(300, 110);
    Prepara_Form(this);
}

// The key box is a child, destroyed in the QWidget destructor, after this class's members are gone
// but before QObject drops the connections. Without the disconnect a late signal could run the
// handler on a partly destroyed form.
TForm_Seleccionar_Tecla::~TForm_Seleccionar_Tecla()
{
    // The key box reports its key once more when it loses the focus on the way out.
    HotKeyTecla->disconnect(this);
}

void TForm_Seleccionar_Tecla::Prepara(const char* texto, int& tecla, bool hardware, bool any)
{
    // Only the address is kept, so the caller's variable must live until the dialog is finished.
    destino_ = &tecla;
    any_ = any;
    LabelComanda->setText(QString::fromUtf8(texto ? texto : ""));
    tecla_ = tecla;
    HotKeyTecla->setKeySequence(Secuencia_Tecla(tecla));
    // Filling the key box can fire its handler, which recomputes tecla_ from the sequence;
    // assigning again restores the exact code given.
    tecla_ = tecla;
    BotOk->setText(Texto_Aceptar());
    BotCancel->setText(Texto_Cancelar());
    setWindowTitle(QString::fromUtf8(IdiomaGPS.Texto(1)));
    BotonPocket->setVisible(hardware);
    Actualiza_Boton_Pocket();
}

bool TForm_Seleccionar_Tecla::Ejecuta(const char* texto, int& tecla, bool hardware, bool any)
{
    Prepara(texto, tecla, hardware, any);
    return exec() == QDialog::Accepted;
}

// Sets tecla_ on both sides of the box update, as Prepara does, so the popup's code wins over
// whatever the box converts back.
void TForm_Seleccionar_Tecla::Pon_Tecla(int tecla)
{
    tecla_ = tecla;
    HotKeyTecla->setKeySequence(Secuencia_Tecla(tecla));
    tecla_ = tecla;
    Actualiza_Boton_Pocket();
}

void TForm_Seleccionar_Tecla::Actualiza_Boton_Pocket()
{
    // Code 195 shows as VK_APP3; any other kind of key brings back the neutral caption.
    BotonPocket->setText(Es_Boton_Pocket(tecla_) ? QStringLiteral("VK_APP%1").arg(tecla_ - VK_APP0)
                                                 : QStringLiteral("BotPocket"));
}

void TForm_Seleccionar_Tecla::BotOkClick()
{
    if (destino_) *destino_ = tecla_;
    // Code 0 means no key: the dialog stays open without a message.
    if (tecla_ == 0) return;
    const char* titulo = IdiomaGPS.Texto(1);
    // any_ lifts only this test; the search for used keys below still applies.
    if (!any_ && !Tecla_Rapida_Valida(tecla_)) {
        ui::Caja_Mensaje("Error, This key cannot be used.", titulo, Estilo_Error, this);
        return;
    }
    // Codes are compared with their modifiers, so a used 0x41 does not block 0x2041. A starting
    // key that is itself in the list is refused as well.
    for (int i = 0; i < Teclas_Usadas.Num(); ++i)
        if (Teclas_Usadas.Elem(i) == tecla_) {
            ui::Caja_Mensaje("Error, This key is in use!.", titulo, Estilo_Error, this);
            return;
        }
    accept();
}

void TForm_Seleccionar_Tecla::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Puts the focus in the key box, so the first key pressed is taken as the choice.
    HotKeyTecla->setFocus();
}

// The form is not deleted here, so its state outlives a call. Prepara resets the key and the
// prompt but not Teclas_Usadas, which the caller has to manage.
TForm_Seleccionar_Tecla& Form_Seleccionar_Tecla()
{
    static TForm_Seleccionar_Tecla* form = new TForm_Seleccionar_Tecla;
    return *form;
}

namespace {

// The runner's chooser: --key CODE, --taken CODE,..., --any, --hardware; the key
// accepted is its answer.
class TSeleccion_Runner : public ui::TForm_Creado {
public:
    TSeleccion_Runner(TForm_Seleccionar_Tecla* form, int tecla) : ui::TForm_Creado(form), tecla_(tecla) {}
    std::vector<std::string> Respuesta() const override
    {
        auto* form = static_cast<TForm_Seleccionar_Tecla*>(Widget());
        // A dialog that was not accepted gives an empty answer; an accepted 0x2041 gives "key:
        // 0x2041".
        if (form->result() != QDialog::Accepted) return {};
        char texto[32];
        std::snprintf(texto, sizeof texto, "key: 0x%X", unsigned(tecla_));
        return {texto};
    }
    int tecla_;
};

int Lee_Codigo(const std::string& texto)
{
    // Base 0 accepts decimal and 0x forms, so "65" and "0x41" are the same key; text that is no
    // number gives 0.
    return int(std::strtol(texto.c_str(), nullptr, 0));
}

const ui::TRegistro_Form registro("TForm_Seleccionar_Tecla", [](const ui::TContexto_Form& c, std::string&) {
    auto* form = new TForm_Seleccionar_Tecla;
    const auto opcion = [&c](const char* nombre) -> const std::string* {
        const auto it = c.opciones.find(nombre);
        return it == c.opciones.end() ? nullptr : &it->second;
    };
    if (const std::string* usadas = opcion("taken")) {
        std::stringstream s(*usadas);
        for (std::string parte; std::getline(s, parte, ',');)
            if (!parte.empty()) form->Teclas_Usadas.Anyadir(Lee_Codigo(parte));
    }
    auto respuesta = std::make_unique<TSeleccion_Runner>(form, 0);
    const std::string* tecla = opcion("key");
    respuesta->tecla_ = tecla ? Lee_Codigo(*tecla) : 0;
    // The form keeps a reference to tecla_ inside the heap object, which stays valid when the
    // unique_ptr is returned. The starting key must be stored before this call, which reads it.
    form->Prepara("Key", respuesta->tecla_, opcion("hardware") != nullptr, opcion("any") != nullptr);
    return respuesta;
});

} // namespace
