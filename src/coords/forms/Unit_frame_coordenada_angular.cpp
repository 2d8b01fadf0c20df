/*
 * Shows one coordinate value as editable fields and reads it back as a number. Set_Valor stores
 * the axis and system, lets Prepara lay out the widgets for them and then fills in the texts;
 * Set_Texto reuses that path and writes its own text at the end. Lee_Valor goes the other way, and
 * it depends on the same system and degree format that the layout was made for. Edits of the
 * fields end in Cambiado, which calls the owner only while actualizando_ is false, so values
 * written by the program raise nothing. EditGr2Change reformats the main field on each change,
 * including those made by the program.
 */
#include "coords/forms/Unit_frame_coordenada_angular.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Punto_grados.h"
#include "platform/ui/Caja_mensaje.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>

namespace {

constexpr int Linea_Copiar = 24, Linea_Pegar = 26, Linea_Grado = 97;
constexpr int Ancho_Minimo = 230;
constexpr int Alto_Proyectado = 30;

QString Texto_Idioma(const TIdiomaSeccion& s, int n)
{
    return QString::fromUtf8(s.Texto(n));
}

int Sistema_Pedido(int sistema)
{
    // Set_Valor stores the result in sistema_, so a later change of the setting does not alter how
    // a value already on screen is read.
    return sistema < 0 ? ConfigGPS->Sistema.Valor() : sistema;
}

} // namespace

TFrame_Coordenada_Angular::TFrame_Coordenada_Angular(QWidget* padre)
    : QFrame(padre), st_(new QLabel(this)), edit_gr2_(new QTextEdit(this)), label_metros_(new QLabel(this)),
      edit_min_(new QLineEdit(this)), label_min_(new QLabel("'", this)), edit_seg_(new QLineEdit(this)),
      label_seg_(new QLabel("\"", this)), signo_(new QComboBox(this))
{
    resize(420, 27);
    st_->setObjectName("St");
    st_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    st_->setGeometry(0, 4, 40, 17);
    edit_gr2_->setObjectName("EditGr2");
    edit_gr2_->setLineWrapMode(QTextEdit::NoWrap);
    edit_gr2_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_gr2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_gr2_->setAcceptRichText(false);
    edit_gr2_->setTabChangesFocus(true);
    edit_gr2_->setGeometry(44, 0, 121, 24);
    // Prepara makes the main field taller for projected values; this keeps the original 24 pixels
    // to go back to for degrees.
    alto_defecto_ = edit_gr2_->height();
    label_metros_->setObjectName("LabelMetros");
    edit_min_->setObjectName("EditMin");
    label_min_->setObjectName("LabelMin");
    edit_seg_->setObjectName("EditSeg");
    label_seg_->setObjectName("LabelSeg");
    signo_->setObjectName("ComboBoxSigno");
    for (QWidget* w : {static_cast<QWidget*>(edit_gr2_), static_cast<QWidget*>(edit_min_),
                       static_cast<QWidget*>(edit_seg_)}) {
        // Qt's own edit menu is replaced by Menu_Contexto, because a paste must first be tried as
        // a whole position.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) { Menu_Contexto(w, p); });
    }
    connect(edit_gr2_, &QTextEdit::textChanged, this, &TFrame_Coordenada_Angular::EditGr2Change);
    connect(edit_min_, &QLineEdit::textChanged, this, &TFrame_Coordenada_Angular::Cambiado);
    connect(edit_seg_, &QLineEdit::textChanged, this, &TFrame_Coordenada_Angular::Cambiado);
    connect(signo_, &QComboBox::currentIndexChanged, this, &TFrame_Coordenada_Angular::Cambiado);
}

void TFrame_Coordenada_Angular::Muestra_Error(int tipo, const char* detalle)
{
    QString texto;
    switch (tipo) {
    case 0:
    case 1: {
        DString t;
        // Text 24 is used as a format string that takes the axis letter, so a translation of it
        // has to keep that placeholder.
        t.Formatea(IdiomaGPS.Texto(24), tipo == 0 ? "X" : "Y");
        texto = QString::fromUtf8(t.c_str());
        break;
    }
    case 2: texto = Texto_Idioma(IdiomaGPS, 26); break;
    case 3: texto = Texto_Idioma(IdiomaGPS, 25) + QString::fromUtf8(detalle ? detalle : ""); break;
    default: texto = Texto_Idioma(IdiomaGPS, 55); break;
    }
    ui::Caja_Mensaje(texto.toUtf8().constData(), IdiomaGPS.Texto(1), 16);
}

void TFrame_Coordenada_Angular::Prepara()
{
    // Everything past the main field starts hidden; the Coloca_ methods show again just the pieces
    // that the chosen format uses. A projected value therefore ends up with the main field and its
    // unit label alone.
    for (QWidget* w : {static_cast<QWidget*>(edit_min_), static_cast<QWidget*>(label_min_),
                       static_cast<QWidget*>(edit_seg_), static_cast<QWidget*>(label_seg_),
                       static_cast<QWidget*>(signo_)})
        w->hide();
    // Refilling the selector would otherwise emit currentIndexChanged. Qt selects the first item
    // when an empty combo box is filled, so N or E is the default hemisphere.
    const QSignalBlocker bloqueo(signo_);
    signo_->clear();
    signo_->addItems(eje_ ? QStringList{"N", "S"} : QStringList{"E", "W"});
    if (sistema_ == 1) {
        st_->setText(eje_ ? "LAT" : "LON");
        edit_gr2_->resize(edit_gr2_->width(), alto_defecto_);
        Coloca_Formato(ConfigGPS->Modo_Grados_Min_Seg.Valor());
    } else {
        st_->setText(eje_ ? "y:" : "x:");
        // Taller for the large bold digits, within the row's height.
        edit_gr2_->resize(edit_gr2_->width(), std::min(alto_defecto_ * 2, Alto_Proyectado));
        Coloca_Grados(121, false);
        label_metros_->setText("m ");
        // This has to follow Coloca_Grados, which puts the label back at height 0.
        label_metros_->move(label_metros_->x(), 8);
        resize(Ancho_Minimo, edit_gr2_->height() + 3);
    }
    // Done last, so that the caller's caption wins over the default LAT, LON, x: or y:.
    if (!titulo_.isEmpty()) st_->setText(titulo_);
}

void TFrame_Coordenada_Angular::Pon_Ancho_Titulo(int ancho)
{
    st_->resize(ancho, st_->height());
    // Only the main field moves here. The other pieces take their places from its right edge when
    // Prepara next lays out the row, which is why this call goes before Set_Valor.
    edit_gr2_->move(ancho + 4, 0);
}

void TFrame_Coordenada_Angular::Set_Ancho(int ancho)
{
    resize(std::max(ancho, Ancho_Minimo), height());
}

void TFrame_Coordenada_Angular::Coloca_Grados(int ancho, bool con_signo)
{
    // Each Coloca_ step starts from the right edge of the piece before it, so they must run in the
    // order degrees, minutes, seconds, sign. QRect::right() is x + width - 1, hence the + 1 before
    // each gap: a field at 44 with width 121 has right() 164, and the label starts at 164 + 1 + 2
    // = 167.
    edit_gr2_->resize(ancho, edit_gr2_->height());
    label_metros_->setGeometry(edit_gr2_->geometry().right() + 1 + 2, 0, 14, 17);
    if (con_signo) Coloca_Signo(label_metros_->geometry().right() + 1 + 5);
}

void TFrame_Coordenada_Angular::Coloca_Minutos(int ancho, bool con_signo)
{
    edit_min_->setGeometry(label_metros_->geometry().right() + 1 + 3, 0, ancho, 24);
    label_min_->setGeometry(edit_min_->geometry().right() + 1 + 3, 0, 6, 17);
    edit_min_->show();
    label_min_->show();
    if (con_signo) Coloca_Signo(label_min_->geometry().right() + 1 + 5);
}

void TFrame_Coordenada_Angular::Coloca_Segundos(int ancho, bool con_signo)
{
    edit_seg_->setGeometry(label_min_->geometry().right() + 1 + 5, 0, ancho, 24);
    label_seg_->setGeometry(edit_seg_->geometry().right() + 1 + 5, 0, 6, 17);
    edit_seg_->show();
    label_seg_->show();
    if (con_signo) Coloca_Signo(label_seg_->geometry().right() + 1 + 7);
}

void TFrame_Coordenada_Angular::Coloca_Signo(int izquierda)
{
    signo_->setGeometry(izquierda, 0, 40, 24);
    signo_->show();
    // The selector is the last piece of a row, so its right edge gives the frame's width. In
    // degrees, minutes and seconds it starts at 190 and ends at 229, which gives 229 + 1 + 5 =
    // 235; a smaller result is raised to Ancho_Minimo.
    Set_Ancho(signo_->geometry().right() + 1 + 5);
}

void TFrame_Coordenada_Angular::Coloca_Formato(int formato)
{
    label_metros_->setText(Texto_Idioma(IdiomaGPS, Linea_Grado));
    label_metros_->move(label_metros_->x(), 0);
    // Just one call in each branch passes true, the one for the last field, because the hemisphere
    // selector goes right after it. The default branch has no selector: the sign is then part of
    // the number, and Lee_Valor does not look at the selector in mode 3.
    switch (formato) {
    case 0: Coloca_Grados(121, true); break;
    case 1:
        Coloca_Grados(30, false);
        Coloca_Minutos(80, true);
        break;
    case 2:
        Coloca_Grados(30, false);
        Coloca_Minutos(25, false);
        Coloca_Segundos(40, true);
        break;
    default:
        Coloca_Grados(121, false);
        label_metros_->setText("gr");
        label_metros_->move(label_metros_->x(), 8);
        Set_Ancho(label_metros_->geometry().right() + 1 + 5);
        break;
    }
}

void TFrame_Coordenada_Angular::Pon_Principal(const QString& texto)
{
    edit_gr2_->setPlainText(texto);
    edit_min_->clear();
    edit_seg_->clear();
}

void TFrame_Coordenada_Angular::Set_Texto(bool eje, const char* texto, int sistema)
{
    Set_Valor(eje, 0, false, sistema, nullptr);
    // Set_Valor cleared the flag when it finished, so it is raised again to keep this write from
    // reaching Al_Cambiar.
    actualizando_ = true;
    edit_gr2_->setPlainText(QString::fromUtf8(texto ? texto : ""));
    actualizando_ = false;
}

void TFrame_Coordenada_Angular::Set_Valor(bool eje, double valor, bool tiene, int sistema, const char* titulo)
{
    actualizando_ = true;
    eje_ = eje;
    sistema_ = Sistema_Pedido(sistema);
    titulo_ = titulo ? QString::fromUtf8(titulo) : QString();
    // Prepara comes before the values are written, since it empties and refills the selector and
    // would lose a hemisphere set earlier.
    Prepara();
    Pon_Principal(QString());
    if (tiene && sistema_ == 1) {
        DString g, m, s;
        Partes_Angulo(eje, valor, g, m, s, -1);
        edit_gr2_->setPlainText(QString::fromUtf8(g.c_str()));
        edit_min_->setText(QString::fromUtf8(m.c_str()));
        edit_seg_->setText(QString::fromUtf8(s.c_str()));
        signo_->setCurrentIndex(valor >= 0 ? 0 : 1);
    } else if (tiene) {
        edit_gr2_->setPlainText(ConfigGPS->Precision_Display.Valor() == 2
                                    ? QString::number(valor, 'f', 2)
                                    : QString::number(static_cast<long long>(valor + 0.5)));
    }
    actualizando_ = false;
}

bool TFrame_Coordenada_Angular::Lee_Texto(std::string& texto, bool informa) const
{
    // The text is handed over even when it is empty; only the return value tells the caller that
    // nothing was typed.
    texto = edit_gr2_->toPlainText().toStdString();
    if (!texto.empty()) return true;
    if (informa) Muestra_Error(eje_ ? 1 : 0);
    return false;
}

bool TFrame_Coordenada_Angular::Lee_Valor(double& valor, bool informa) const
{
    std::string principal;
    if (!Lee_Texto(principal, informa)) return false;
    if (sistema_ != 1) {
        // Projected values get no range check here; the 90 and 180 degree limits below apply to
        // angles alone.
        valor = DString::Texto_a_Double(principal.c_str(), true);
        return true;
    }
    int signo = 1;
    // Modes 0 to 2 take the sign from the selector, index 0 for N or E and 1 for S or W. In mode 3
    // the selector is hidden, so signo stays 1.
    if (ConfigGPS->Modo_Grados_Min_Seg.Valor() != 3) {
        if (signo_->currentIndex() < 0) {
            if (informa) {
                QApplication::beep();
                Muestra_Error(4);
            }
            return false;
        }
        if (signo_->currentIndex() == 1) signo = -1;
    }
    DString error;
    if (!Lee_Angulo_Partes(eje_, valor, principal, edit_min_->text().toStdString(), edit_seg_->text().toStdString(),
                           signo, error, true)) {
        if (informa) Muestra_Error(3, error.c_str());
        return false;
    }
    // Past a pole or the antimeridian there is no position.
    if (std::fabs(valor) > (eje_ ? 90.0 : 180.0)) {
        if (informa) Muestra_Error(eje_ ? 1 : 0);
        return false;
    }
    return true;
}

// Typing in the main field: hemisphere letters go to the selector, the text stays
// on one line and short, and a projected value has its last digits blue.
void TFrame_Coordenada_Angular::EditGr2Change()
{
    // The clear() and insertText() calls below emit textChanged again; without this flag the
    // method would call itself without end.
    static bool en_curso = false;
    if (en_curso) return;
    QString texto = edit_gr2_->toPlainText();
    if (texto == "EditGr2") return;
    en_curso = true;
    const int formato = ConfigGPS->Modo_Grados_Min_Seg.Valor();
    int columna = edit_gr2_->textCursor().positionInBlock();
    // A cursor beyond the first line means that a line break was typed or pasted. The breaks are
    // removed below, so its column in that line says nothing about the joined text and the end is
    // used.
    if (edit_gr2_->textCursor().blockNumber() > 0) columna = int(texto.size());
    if (sistema_ == 1) {
        // The letters come in pairs, upper and lower case, with the pair of selector index 0
        // first. Typing "45s" in a latitude leaves "45" and selects S, since 's' is at position 3
        // and so not below 2.
        const QString letras = eje_ ? "NnSs" : "EeWw";
        for (int i = 0; i < letras.size(); i++) {
            if (!texto.contains(letras[i])) continue;
            texto.remove(letras[i]);
            signo_->setCurrentIndex(i < 2 ? 0 : 1);
            columna--;
        }
    }
    texto.remove('\r');
    texto.remove('\n');
    // With separate minute fields the main field holds whole degrees, and three characters are
    // enough for 180. Otherwise 11 characters are kept, as in "4612345.678".
    texto.truncate(sistema_ == 1 && (formato == 1 || formato == 2) ? 3 : 11);
    // Removed letters and the cut can leave the column outside the text, and setPosition needs one
    // that exists.
    columna = std::clamp(columna, 0, int(texto.size()));

    // The text is rebuilt from nothing, so alignment, font and colours have to be applied anew at
    // each change.
    edit_gr2_->clear();
    QTextCursor c(edit_gr2_->document());
    QTextBlockFormat bloque;
    bloque.setAlignment(Qt::AlignRight);
    c.setBlockFormat(bloque);
    QTextCharFormat negro;
    negro.setForeground(Qt::black);
    if (sistema_ == 1) {
        negro.setFontPointSize(8);
        c.insertText(texto, negro);
    } else {
        negro.setFontPointSize(12);
        negro.setFontWeight(QFont::Bold);
        QTextCharFormat azul = negro;
        azul.setForeground(Qt::blue);
        int n = ConfigGPS->Proyection_Blue_Nums.Valor();
        int separador = int(texto.indexOf('.'));
        if (separador < 0) separador = int(texto.indexOf(','));
        // The setting counts digits before the separator, so the separator and the decimals are
        // added to it. With a setting of 3, "500123.45" gives 3 + (9 - 6) = 6, so "500" is black
        // and "123.45" blue. A text no longer than n is all blue.
        if (separador >= 0) n += int(texto.size()) - separador;
        if (n < texto.size()) {
            c.insertText(texto.left(texto.size() - n), negro);
            c.insertText(texto.right(n), azul);
        } else {
            c.insertText(texto, azul);
        }
    }
    c.setPosition(columna);
    edit_gr2_->setTextCursor(c);
    edit_gr2_->ensureCursorVisible();
    // Cleared before Cambiado, so that an owner that answers by writing to a field still gets it
    // formatted.
    en_curso = false;
    Cambiado();
}

void TFrame_Coordenada_Angular::Cambiado()
{
    // actualizando_ starts as true, so nothing is raised until the first Set_Valor has finished.
    if (!actualizando_ && Al_Cambiar) Al_Cambiar();
}

void TFrame_Coordenada_Angular::Menu_Contexto(QWidget* edit, const QPoint& donde)
{
    QMenu menu(this);
    QAction* copiar = menu.addAction(Texto_Idioma(IdiomaWindows, Linea_Copiar));
    copiar->setObjectName("MenuCopy");
    QAction* pegar = menu.addAction(Texto_Idioma(IdiomaWindows, Linea_Pegar));
    pegar->setObjectName("MenuPaste");
    QAction* elegida = menu.exec(edit->mapToGlobal(donde));
    // The cast gives null for the main field, the one QTextEdit among the three; in this method a
    // null linea stands for it.
    auto* linea = qobject_cast<QLineEdit*>(edit);
    if (elegida == copiar) {
        QApplication::clipboard()->setText(linea ? linea->text() : edit_gr2_->toPlainText());
    } else if (elegida == pegar) {
        const QString texto = QApplication::clipboard()->text().left(99);
        TPuntoGrados p;
        // The clipboard goes to the owner only when it parses as a whole position. If it does not,
        // or the owner refuses it, the text goes into the clicked field alone.
        if (Al_Pegar && p.Lee_Texto(texto.toStdString()) && Al_Pegar(texto.toStdString())) return;
        if (linea) linea->setText(texto);
        else edit_gr2_->setPlainText(texto);
    }
}
