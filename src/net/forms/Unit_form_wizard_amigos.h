#pragma once
// TForm_Wizard_Amigos: the three-page dialog that joins the friends service: the
// server check, the user's nickname and login, and the list of friends with the
// sending interval. Pages change only through its buttons.

#include <QDialog>

#include <vector>

#include "base/Dstring.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TProtocolo_DUD;

class TForm_Wizard_Amigos : public QDialog {
public:
    // protocolo: the service's protocol; none takes the registry's current one.
    explicit TForm_Wizard_Amigos(QWidget* padre = nullptr, TProtocolo_DUD* protocolo = nullptr);

    // True when the dialog ended with Finish.
    bool Ejecuta();
    // Fills the texts and shows page 1 (Ejecuta does it before its modal run).
    void Prepara();

    void BotSiguiente1Click();
    void BotSiguiente2Click();
    void BotAgregarClick();
    void BotBorrarClick();
    void BotFinClick();

    int Pagina() const;
    QLineEdit* EditEmail;
    QLineEdit* EditTime;
    QListWidget* ListBoxContactos;
    QPushButton* BotSiguiente1;
    QPushButton* BotSiguiente2;
    QPushButton* BotAgregar;
    QPushButton* BotBorrar;
    QPushButton* BotFin;

private:
    void Muestra_Amigos();
    void Error(const DString& texto);

    TProtocolo_DUD* protocolo_;
    QStackedWidget* paginas_;
    QPlainTextEdit* Memo1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* LabelEmail;
    QLabel* LabelTiempoEnviarRecibir;
    QLabel* Label4;
    std::vector<QPushButton*> cancelar_;
    std::vector<DString> nicks_;
};
