/*
 * Asks for one text with a single dialog that is used again for each question. Pregunta stores the
 * arguments and a pointer to the caller's answer and blocks in exec; the show event leads to
 * FormActivate, which picks and fills the answer control, and BotOkClick writes the answer through
 * the pointer. Pregunta_URL_Mapa only gathers a list of options and takes the same path. Since the
 * state lives in the one instance, a question must not be asked while another is open.
 */
#include "app/mainwindow/Unit_form_inputdialog.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Fuente_interfaz.h"
#include "ui_Unit_form_inputdialog.h"

TForm_InputDialog::TForm_InputDialog(QWidget* padre) : QDialog(padre), ui_(std::make_unique<Ui::TForm_InputDialog>())
{
    ui_->setupUi(this);
    connect(ui_->BotOk, &QPushButton::clicked, this, [this] { BotOkClick(); });
    connect(ui_->BotCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TForm_InputDialog::~TForm_InputDialog() = default;

void TForm_InputDialog::FormCreate()
{
    Prepara_Form(this);
}

bool TForm_InputDialog::Pregunta(const char* pregunta, const char* titulo, DString& respuesta,
                                 const Vector<DString>* opciones, bool multilinea, bool password, bool acepta_vacio)
{
    pregunta_ = pregunta ? pregunta : "";
    titulo_ = titulo ? titulo : "";
    respuesta_ = &respuesta;
    opciones_ = opciones;
    multilinea_ = multilinea;
    acepta_vacio_ = acepta_vacio;
    // Set at every call, as the instance may still have the mode of the last question. It acts on
    // the line alone: with options or a multiline answer, password has no effect.
    ui_->EditRespuesta->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    const bool ok = exec() == QDialog::Accepted;
    // Both pointers lead to variables of the caller and hold only during exec; the kept instance
    // must not go on pointing to them.
    respuesta_ = nullptr;
    opciones_ = nullptr;
    return ok;
}

void TForm_InputDialog::showEvent(QShowEvent* evento)
{
    FormActivate();
    QDialog::showEvent(evento);
}

void TForm_InputDialog::FormActivate()
{
    setWindowTitle(QString::fromUtf8(titulo_.c_str()));
    ui_->LabelPregunta->setText(QString::fromUtf8(pregunta_.c_str()));
    const QString inicial = QString::fromUtf8(respuesta_ ? respuesta_->c_str() : "");
    // Exactly one answer control: the memo, else the list of options, else the line.
    const bool memo = multilinea_, lista = !memo && opciones_;
    ui_->MemoRespuesta->setVisible(memo);
    ui_->ComboBoxRespuesta->setVisible(lista);
    ui_->EditRespuesta->setVisible(!memo && !lista);
    QWidget* visible = ui_->EditRespuesta;
    if (memo) {
        ui_->MemoRespuesta->setPlainText(inicial);
        visible = ui_->MemoRespuesta;
    } else if (lista) {
        ui_->ComboBoxRespuesta->clear();
        for (int i = 0; i < opciones_->Num(); i++)
            ui_->ComboBoxRespuesta->addItem(QString::fromUtf8((*opciones_)[i].c_str()));
        // Goes after the items: the first item added to an empty box becomes the current one and
        // would replace the initial answer.
        ui_->ComboBoxRespuesta->setEditText(inicial);
        visible = ui_->ComboBoxRespuesta;
    } else {
        ui_->EditRespuesta->setText(inicial);
        ui_->EditRespuesta->selectAll();
    }
    ui_->BotOk->setText(Texto_Aceptar());
    ui_->BotCancel->setText(Texto_Cancelar());
    adjustSize();
    ui::Ajusta_Form_a_Control(this, ui_->PanelBottom, 8, 8);
    visible->setFocus();
}

void TForm_InputDialog::BotOkClick()
{
    QString texto;
    // The order of the choice must match FormActivate, so that the control read is the one shown.
    // With both multilinea and options given, that is the memo.
    if (multilinea_)
        texto = ui_->MemoRespuesta->toPlainText();
    else if (opciones_)
        texto = ui_->ComboBoxRespuesta->currentText();
    else
        texto = ui_->EditRespuesta->text();
    // Blanks alone count as an answer: it is stored trimmed, empty.
    if (texto.isEmpty() && !acepta_vacio_) return;
    if (respuesta_) *respuesta_ = texto.trimmed().toUtf8().constData();
    accept();
}

TForm_InputDialog& Form_InputDialog()
{
    // A plain static object would be destroyed after main has returned, when a QApplication made
    // there is already gone.
    static TForm_InputDialog* form = new TForm_InputDialog(nullptr); // lives until the program ends
    return *form;
}

bool Pregunta_Texto(const char* pregunta, const char* titulo, DString& respuesta, const Vector<DString>* opciones,
                    bool multilinea, bool password, bool acepta_vacio)
{
    return Form_InputDialog().Pregunta(pregunta, titulo, respuesta, opciones, multilinea, password, acepta_vacio);
}

bool Pregunta_URL_Mapa(DString& direccion)
{
    constexpr int Linea_Pregunta_URL = 111; // "Mapas"
    Vector<DString> opciones;
    // Without settings the list stays empty but is still passed on, so the dialog shows the list
    // control with just the text of direccion in it.
    if (ConfigGPS) {
        TConfigRecent& recientes = ConfigGPS->Recent_Url_Maps;
        for (int i = 0; i < recientes.Num_Entradas(); i++)
            if (recientes.Existe_Reciente(i)) opciones.Anyadir(recientes.Entrada(i));
        if (opciones.Num() == 0) opciones.Anyadir(DString(ConfigGPS->Default_Url_Map.c_str()));
    }
    return Pregunta_Texto(IdiomaMapas.Texto(Linea_Pregunta_URL), IdiomaGPS.Texto(1), direccion, &opciones, false,
                          false, false);
}
