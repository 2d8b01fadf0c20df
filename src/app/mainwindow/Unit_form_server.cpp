/*
 * Shows the automation server's state in a label, which Pon_Estado rewrites whenever it is called.
 * A namespace-scope object also registers a maker under the form's name during static
 * initialisation; a form made that way has no owner and starts with the "does not run" text.
 */
#include "app/mainwindow/Unit_form_server.h"

#include "platform/ui/Registro_forms.h"

#include <QLabel>
#include <QVBoxLayout>

TForm_Server::TForm_Server(QWidget* dueno) : QWidget(dueno, Qt::Tool)
{
    setObjectName("TForm_Server");
    setWindowTitle("Server");
    LabelEstado = new QLabel(this);
    LabelEstado->setObjectName("LabelEstado");
    // Lets the user select the socket text with the mouse and copy it.
    LabelEstado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* v = new QVBoxLayout(this);
    v->addWidget(LabelEstado);
    resize(360, 80);
}

void TForm_Server::Pon_Estado(const std::string& socket)
{
    LabelEstado->setText(socket.empty() ? QStringLiteral("The automation server does not run.")
                                        : QStringLiteral("Automation server listening on\n%1")
                                              .arg(QString::fromStdString(socket)));
}

namespace {

const ui::TRegistro_Form registro("TForm_Server", [](const ui::TContexto_Form&, std::string&) {
    auto* form = new TForm_Server;
    form->Pon_Estado("");
    return std::make_unique<ui::TForm_Creado>(form);
});

} // namespace
