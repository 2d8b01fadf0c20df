/*
 * Builds modal message boxes, either with standard buttons chosen by a numeric style or with
 * captions supplied by the caller. Both kinds start from Nueva_Caja, add their buttons, run the
 * box and then match the clicked button by pointer to find the answer. The box is held through a
 * QPointer, because its parent can destroy it while exec() is running. Standard captions live in
 * one shared set that is read as each box is built.
 */
#include "platform/ui/Caja_mensaje.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {

struct TTextos {
    QString aceptar = "&OK", cancelar = "&Cancel", si = "&Yes", no = "&No";
};

TTextos& Textos()
{
    static TTextos t;
    return t;
}

QMessageBox::Icon Icono(int estilo)
{
    // The high four bits select the icon and the low four the buttons: style 36 gives 36 & 0xF0 =
    // 32, a question icon, and 36 & 0x0F = 4, Yes and No.
    switch (estilo & 0xF0) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The buttons of the style's button set, in the order they stand in the box.
std::vector<TResultadoMensaje> Botones(int estilo)
{
    switch (estilo & 0x0F) {
    case 1: return {Resultado_Ok, Resultado_Cancelar};
    case 3: return {Resultado_Si, Resultado_No, Resultado_Cancelar};
    case 4: return {Resultado_Si, Resultado_No};
    default: return {Resultado_Ok};
    }
}

// The role tells Qt how to place and treat the button; the answer comes from the button pointer,
// not from the role.
QMessageBox::ButtonRole Papel(TResultadoMensaje boton)
{
    switch (boton) {
    case Resultado_Si: return QMessageBox::YesRole;
    case Resultado_No: return QMessageBox::NoRole;
    case Resultado_Cancelar: return QMessageBox::RejectRole;
    default: return QMessageBox::AcceptRole;
    }
}

} // namespace

void Pon_Textos_Botones(const QString& aceptar, const QString& cancelar, const QString& si, const QString& no)
{
    // Boxes already built keep their captions, since the text is copied into each button when it
    // is added.
    Textos() = {aceptar, cancelar, si, no};
}

QString Texto_Boton(TResultadoMensaje boton)
{
    const TTextos& t = Textos();
    switch (boton) {
    case Resultado_Cancelar: return t.cancelar;
    case Resultado_Si: return t.si;
    case Resultado_No: return t.no;
    default: return t.aceptar;
    }
}

namespace {

// On the heap and watched: a parent closed while the box is up (the splash, say)
// takes the box with it, which then answers as its close box would.
QPointer<QMessageBox> Nueva_Caja(const char* texto, const char* titulo, int estilo, QWidget* padre)
{
    QPointer<QMessageBox> caja =
        new QMessageBox(Icono(estilo), QString::fromUtf8(titulo ? titulo : ""), QString::fromUtf8(texto ? texto : ""),
                        QMessageBox::NoButton, padre ? padre : QApplication::activeWindow());
    caja->setObjectName("CajaMensaje");
    return caja;
}

} // namespace

int Caja_Opciones(const char* texto, const char* titulo, int estilo, const std::vector<QString>& botones,
                  QWidget* padre)
{
    QPointer<QMessageBox> caja = Nueva_Caja(texto, titulo, estilo, padre);
    std::vector<QAbstractButton*> hechos;
    for (size_t i = 0; i < botones.size(); i++) {
        const bool ultimo = i + 1 == botones.size();
        // With a single caption the same button is the last and the first, so it is at once the
        // reject, default and escape button.
        hechos.push_back(caja->addButton(botones[i], ultimo ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
        if (i == 0) caja->setDefaultButton(static_cast<QPushButton*>(hechos.back()));
        if (ultimo) caja->setEscapeButton(hechos.back());
    }
    caja->exec();
    // Presumes the last button, which stands if the box was destroyed or no button matches: with
    // three captions the answer is 2. An empty list gives -1.
    int resultado = int(botones.size()) - 1;
    // The pointer is null if the parent took the box with it; otherwise the box must be deleted
    // here, after clickedButton() has been read.
    if (caja) {
        for (size_t i = 0; i < hechos.size(); i++)
            if (caja->clickedButton() == hechos[i]) resultado = int(i);
        delete caja;
    }
    return resultado;
}

int Caja_Mensaje(const char* texto, const char* titulo, int estilo, QWidget* padre)
{
    QPointer<QMessageBox> caja = Nueva_Caja(texto, titulo, estilo, padre);
    const std::vector<TResultadoMensaje> botones = Botones(estilo);
    std::vector<std::pair<QAbstractButton*, TResultadoMensaje>> resultados;
    for (TResultadoMensaje b : botones) {
        QPushButton* boton = caja->addButton(Texto_Boton(b), Papel(b));
        resultados.push_back({boton, b});
        if (b == botones.front()) caja->setDefaultButton(boton);
        // Escape and the window's close box answer Cancel where there is one, and
        // OK when OK is the only button.
        if (b == Resultado_Cancelar || botones.size() == 1) caja->setEscapeButton(boton);
    }
    caja->exec();
    // The answer when no button was recorded: OK for a one-button box, otherwise Cancel, even for
    // a Yes and No box whose parent was destroyed.
    int resultado = botones.size() == 1 ? Resultado_Ok : Resultado_Cancelar;
    if (caja) {
        for (const auto& [boton, r] : resultados)
            if (caja->clickedButton() == boton) resultado = r;
        delete caja;
    }
    return resultado;
}

} // namespace ui
