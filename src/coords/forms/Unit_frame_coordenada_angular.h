#pragma once
// TFrame_Coordenada_Angular: the entry of one coordinate value: a latitude or
// longitude in the configured degree format (degree, minute and second fields and a
// hemisphere selector), or one projected x or y in metres in a large right-aligned
// field whose last digits are blue. Wrong entries are reported in error boxes.

#include <QFrame>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTextEdit;

class TFrame_Coordenada_Angular : public QFrame {
public:
    explicit TFrame_Coordenada_Angular(QWidget* padre = nullptr);

    // The error kinds of Muestra_Error: 0 empty x/longitude, 1 empty y/latitude, 2
    // wrong zone, 3 refused value (with the reader's detail), 4 no hemisphere.
    static void Muestra_Error(int tipo, const char* detalle = "");

    // axis true: latitude or y. sistema < 0: the setting "Sistema".
    void Set_Texto(bool eje, const char* texto, int sistema);
    // The value (when tiene) in the system; a caption replaces the default one (null: none).
    void Set_Valor(bool eje, double valor, bool tiene, int sistema, const char* titulo = nullptr);
    // The main field; false (with error 0 or 1 when reporting) when it is empty.
    bool Lee_Texto(std::string& texto, bool informa) const;
    // The width of the caption before the fields (40 by default), so that a long
    // caption shows whole; the fields move with it. Before Set_Valor.
    void Pon_Ancho_Titulo(int ancho);
    bool Lee_Valor(double& valor, bool informa) const;

    // Raised when the user changes a field; the paste callback gets a whole position
    // text pasted into a field.
    std::function<void()> Al_Cambiar;
    std::function<bool(const std::string& texto)> Al_Pegar;

    QTextEdit* EditGr2() const { return edit_gr2_; }
    QComboBox* Signo() const { return signo_; }
    int Sistema() const { return sistema_; }

private:
    void Prepara();
    void Set_Ancho(int ancho);
    void Coloca_Grados(int ancho, bool con_signo);
    void Coloca_Minutos(int ancho, bool con_signo);
    void Coloca_Segundos(int ancho, bool con_signo);
    void Coloca_Signo(int izquierda);
    void Coloca_Formato(int formato);
    void Pon_Principal(const QString& texto);
    void EditGr2Change();
    void Cambiado();
    void Menu_Contexto(QWidget* edit, const QPoint& donde);

    QLabel* st_;
    QTextEdit* edit_gr2_;
    QLabel* label_metros_;
    QLineEdit* edit_min_;
    QLabel* label_min_;
    QLineEdit* edit_seg_;
    QLabel* label_seg_;
    QComboBox* signo_;
    int sistema_ = 1;
    bool eje_ = true;
    QString titulo_;
    bool actualizando_ = true;
    int alto_defecto_;
};
