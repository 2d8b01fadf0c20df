/*
 * Edits the colour, pen style, width and comment of one track segment. Prepara finds the point
 * where the segment starts, keeps the track and that index, and loads the segment's record into
 * the controls; Ejecuta does this and then runs the dialog. BotOkClick looks the record up again
 * by the same index, writes the controls back and marks the track as modified. The track is not
 * owned, and it must stay alive with its points in place until the dialog closes.
 */
#include "data/forms/Unit_form_propiedades_tramo.h"

#include "app/mainwindow/Botones_estandar.h"
#include "app/mainwindow/Unit_frame_boton_color.h"
#include "base/Idioma_zarvogps.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>

namespace {

constexpr int Linea_Titulo = 210;
constexpr int Linea_Color = 213;
constexpr int Linea_Comentario = 214;
constexpr int Linea_Tipo_Linea = 20;
constexpr int Linea_Grosor = 108;
constexpr int Linea_Pagina_Tramo = 54;
// Shared by the combo's items, the table of pen styles and the clamps, so a new style needs both
// this count and a new entry in the table.
constexpr int Estilos = 5;
// A second mark for a segment with no colour of its own; Prepara treats 0 the same way.
constexpr uint32_t Sin_Color = 0xFFFFFFFFu;

QString Qt_De(const char* t)
{
    return QString::fromUtf8(t ? t : "");
}

// The comment without leading and trailing line breaks.
QString Sin_Saltos(QString t)
{
    while (!t.isEmpty() && (t.front() == '\r' || t.front() == '\n')) t.remove(0, 1);
    while (!t.isEmpty() && (t.back() == '\r' || t.back() == '\n')) t.chop(1);
    // Breaks inside the text stay: "\nab\ncd\r\n" becomes "ab\ncd".
    return t;
}

// Each item draws its pen style as a line across it.
class TDelegadoEstilos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The row number picks the pen, so the order of the table below is also the meaning of the
    // stored style: row 1 is a dashed line.
    void paint(QPainter* painter, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        const bool elegido = opcion.state & QStyle::State_Selected;
        // The base class paint is not called, so the background and the highlight have to be drawn
        // here before the line.
        painter->fillRect(opcion.rect, elegido ? opcion.palette.highlight() : opcion.palette.base());
        static const Qt::PenStyle estilos[Estilos] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                      Qt::DashDotDotLine};
        const QColor color = elegido ? opcion.palette.highlightedText().color() : opcion.palette.text().color();
        // The clamp keeps the table index within 0 to 4 whatever row the model gives.
        painter->setPen(QPen(color, 1, estilos[std::clamp(indice.row(), 0, Estilos - 1)]));
        const int y = opcion.rect.center().y();
        painter->drawLine(opcion.rect.left() + 2, y, opcion.rect.right() - 2, y);
    }
};

} // namespace

TForm_Propiedades_Tramo::TForm_Propiedades_Tramo(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("Form_Propiedades_Tramo");
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName("PageControl1");
    paginas_->setGeometry(4, 4, 332, 236);
    auto* tramo = new QWidget;
    tramo->setObjectName("TabSheetTramo");
    color_ = new TFrame_Boton_Color(tramo);
    color_->setObjectName("Frame_Boton_Color1");
    color_->move(8, 8);
    label_tipo_ = new QLabel(tramo);
    label_tipo_->setObjectName("LabelTipoLinea");
    label_tipo_->setGeometry(8, 58, 110, 20);
    tipo_linea_ = new QComboBox(tramo);
    tipo_linea_->setObjectName("ComboBoxTipoLinea");
    tipo_linea_->setItemDelegate(new TDelegadoEstilos(tipo_linea_));
    // The text is only the row number; the delegate draws the rows without using it.
    for (int i = 0; i < Estilos; i++) tipo_linea_->addItem(QString::number(i));
    tipo_linea_->setGeometry(122, 56, 100, 24);
    label_grosor_ = new QLabel(tramo);
    label_grosor_->setObjectName("LabelGrosor");
    label_grosor_->setGeometry(8, 90, 110, 20);
    grosor_ = new QSpinBox(tramo);
    grosor_->setObjectName("EditGrosor");
    // -1 (no width of its own) shows as an empty edit.
    grosor_->setRange(-1, 99);
    // Qt shows this text in place of the minimum value, so it works only while -1 is the low end
    // of the range.
    grosor_->setSpecialValueText(" ");
    grosor_->setGeometry(122, 88, 60, 24);
    label_comentario_ = new QLabel(tramo);
    label_comentario_->setObjectName("LabelComentario");
    label_comentario_->setGeometry(8, 120, 300, 20);
    comentario_ = new QPlainTextEdit(tramo);
    comentario_->setObjectName("MemoComentarioTramo");
    comentario_->setGeometry(8, 142, 312, 60);
    // The title is set in Prepara, together with the other translated texts.
    paginas_->addTab(tramo, QString());
    // The attached-files page comes with the attached-files frame.
    bot_ok_ = new QPushButton(this);
    bot_ok_->setObjectName("BotOk");
    bot_ok_->setDefault(true);
    bot_ok_->setGeometry(168, 248, 80, 28);
    bot_cancel_ = new QPushButton(this);
    bot_cancel_->setObjectName("BotCancel");
    bot_cancel_->setGeometry(256, 248, 80, 28);
    setFixedSize(344, 284);
    Prepara_Form(this);
    connect(tipo_linea_, &QComboBox::currentIndexChanged, this, &TForm_Propiedades_Tramo::ComboBoxTipoLineaChange);
    connect(bot_ok_, &QPushButton::clicked, this, &TForm_Propiedades_Tramo::BotOkClick);
    connect(bot_cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_Propiedades_Tramo::Prepara(TVolGPS& track, int punto)
{
    track_ = &track;
    // For a track of 50 points the index is kept within 0 to 49. The inner max gives an empty
    // track the range 0 to 0, since clamp needs an upper bound that is not below the lower one.
    inicio_ = std::clamp(track.Busca_Inicio_Tramo(punto), 0, std::max(0, track.Num() - 1));
    // With no points there is no record to load; Ejecuta makes the same test and does not open the
    // dialog.
    if (track.Num() == 0) return;
    TDatosTramoTrack& r = track.Punto(inicio_).Tramo();
    // A segment without its own colour starts with the colour of the whole track.
    const bool sin_color = r.Color == 0 || r.Color == Sin_Color;
    color_->Inicializa(sin_color ? track.Color : r.Color, false, IdiomaVuelos.Texto(Linea_Color), false);
    comentario_->setPlainText(Sin_Saltos(Qt_De(r.Nombre.c_str())));
    setWindowTitle(Qt_De(IdiomaVuelos.Texto(Linea_Titulo)));
    label_comentario_->setText(Qt_De(IdiomaVuelos.Texto(Linea_Comentario)));
    label_tipo_->setText(Qt_De(IdiomaWindows.Texto(Linea_Tipo_Linea)));
    {
        // Without the blocker, loading a style such as 2 would run ComboBoxTipoLineaChange as if
        // the user had picked it. The stored width is put in afterwards for the same reason.
        const QSignalBlocker bloqueo(tipo_linea_);
        // A stored style outside the table is moved to the nearest row, so 7 shows as 4, and OK
        // then stores 4.
        tipo_linea_->setCurrentIndex(std::clamp(int(r.Estilo_Linea), 0, Estilos - 1));
    }
    label_grosor_->setText(Qt_De(IdiomaGPS.Texto(Linea_Grosor)));
    // Every negative width becomes -1, the empty edit. The spin box caps the other end: a stored
    // 120 shows as 99, and OK writes 99.
    grosor_->setValue(r.Ancho_Linea < 0 ? -1 : int(r.Ancho_Linea));
    bot_ok_->setText(Texto_Aceptar());
    bot_cancel_->setText(Texto_Cancelar());
    paginas_->setTabText(0, Qt_De(IdiomaMenu.Texto(Linea_Pagina_Tramo)));
}

bool TForm_Propiedades_Tramo::Ejecuta(TVolGPS& track, int punto)
{
    Prepara(track, punto);
    return track.Num() > 0 && exec() == QDialog::Accepted;
}

void TForm_Propiedades_Tramo::ComboBoxTipoLineaChange(int estilo)
{
    // Picking a style other than the solid line resets the width to 1. The user can still change
    // the width afterwards, because only a change of style comes through here.
    if (estilo != 0) grosor_->setValue(1);
}

void TForm_Propiedades_Tramo::BotOkClick()
{
    // Without a prepared track or without points nothing is written and the dialog stays open.
    if (!track_ || track_->Num() == 0) return;
    // Found again by index rather than kept as a reference since Prepara; inicio_ must still name
    // the same point.
    TDatosTramoTrack& r = track_->Punto(inicio_).Tramo();
    r.Color = color_->Retorna_Color();
    r.Nombre = Sin_Saltos(comentario_->toPlainText()).toUtf8().constData();
    r.Estilo_Linea = int16_t(tipo_linea_->currentIndex());
    // An edit left empty is stored as -1, so the segment goes on having no width of its own.
    r.Ancho_Linea = int16_t(grosor_->value());
    // The old and new values are not compared, so OK marks the track even when nothing was
    // changed.
    track_->Marca_Modificado();
    accept();
}
