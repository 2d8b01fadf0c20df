/*
 * Shows a colour as a swatch on a button and lets the user change it from a menu or a dialog.
 * Colours are packed with red in the lowest byte, then green, then blue. Inicializa sets the state
 * and the look; a click on the button rebuilds the menu from the stored palette, and the chosen
 * entry leads to Elige_Paleta or Elige_Otro. Both clear the transparent state and redraw the
 * swatch, and Cambiado is called only once a colour has been chosen.
 */
#include "app/mainwindow/Unit_frame_boton_color.h"

#include "ui_Unit_frame_boton_color.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "drawing/Colores_idc.h"
#include "platform/gdi/Gdi_objetos.h"

#include <QColorDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Linea_Transparente = 54;
constexpr int Linea_Otro_Color = 119;
constexpr int Alto_Item = 20;
constexpr int Ancho_Item = 90;
constexpr int Margen_Sin_Label = 3;

// A palette entry of the menu: the item filled with the highlight when the pointer
// is on it, else with the button face, and the colour 2 pixels inside it, outlined.
class TItemPaleta : public QWidget {
public:
    TItemPaleta(uint32_t color, QAction& accion) : color_(color), accion_(accion)
    {
        setFixedSize(Ancho_Item, Alto_Item);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const bool marcado = underMouse();
        p.fillRect(rect(), palette().color(marcado ? QPalette::Highlight : QPalette::Button));
        // In an item of 90 x 20 this gives 85 x 15 at (2, 2); drawRect adds one pixel each way, so
        // the outline ends at x 87 and leaves 2 pixels on the right as on the left.
        const QRect dentro = rect().adjusted(2, 2, -3, -3);
        p.fillRect(dentro, gdi::Color_Qt(color_));
        p.setPen(Qt::black);
        p.drawRect(dentro);
    }
    // The highlight is decided while painting, so entering and leaving must each ask for a
    // repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The widget takes the release, so the menu does not see it and the action has to be
        // triggered here.
        if (e->button() == Qt::LeftButton) accion_.trigger();
    }

private:
    uint32_t color_;
    QAction& accion_;
};

// Red 255, green 128, blue 0 gives 0x0080FF. Alpha is dropped.
uint32_t Color_De_Dialogo(const QColor& c)
{
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

} // namespace

std::vector<uint32_t> Lee_Colores_Basicos()
{
    std::vector<uint32_t> colores;
    // The values are hexadecimal without a prefix; a part that does not start with a hexadecimal
    // digit reads as 0, black.
    for (const DString& parte : Separa_Comas(ConfigGPS->Basic_Colors.Valor().Vista(), TFrame_Boton_Color::Max_Colores))
        colores.push_back(uint32_t(std::strtoul(parte.c_str(), nullptr, 16)));
    return colores;
}

void Guarda_Colores_Basicos(const std::vector<uint32_t>& colores)
{
    DString texto;
    for (size_t i = 0; i < colores.size() && i < size_t(TFrame_Boton_Color::Max_Colores); i++) {
        char hex[16];
        // The mask keeps each value to six digits even if the top byte is set.
        std::snprintf(hex, sizeof hex, "%06X", colores[i] & 0xFFFFFF);
        if (i > 0) texto += ",";
        texto += hex;
    }
    ConfigGPS->Basic_Colors = texto.c_str();
    // The running program's palette (the colours new tracks take) follows at once.
    Pon_Colores_Basicos(texto.c_str());
}

TFrame_Boton_Color::TFrame_Boton_Color(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TFrame_Boton_Color>()), menu_(std::make_unique<QMenu>())
{
    ui_->setupUi(this);
    // Read before Inicializa can move the button, so that a later call with a label can put it
    // back.
    x_boton_ = ui_->BotColor->x();
    connect(ui_->BotColor, &QPushButton::clicked, this, [this] { BotColorClick(); });
    // clicked comes from the user only, so the setChecked calls below do not run
    // CheckBoxTranspaClick.
    connect(ui_->CheckBoxTranspa, &QCheckBox::clicked, this, [this] { CheckBoxTranspaClick(); });
}

// Defined here because the header only declares the types that the two unique_ptr members delete.
TFrame_Boton_Color::~TFrame_Boton_Color() = default;

void TFrame_Boton_Color::Inicializa(uint32_t color, bool transparente, const char* texto_label,
                                    bool muestra_transparente)
{
    color_ = color;
    transparente_ = transparente;
    ui_->BotColor->setText(QString());
    // Only a null text hides the label; an empty one keeps it and its space.
    ui_->LabelColor->setVisible(texto_label);
    ui_->LabelColor->setText(QString::fromUtf8(texto_label ? texto_label : ""));
    const int x = texto_label ? x_boton_ : Margen_Sin_Label;
    ui_->BotColor->move(x, ui_->BotColor->y());
    ui_->CheckBoxTranspa->move(x, ui_->CheckBoxTranspa->y());
    Crea_Muestra();
    ui_->CheckBoxTranspa->setText(QString::fromUtf8(IdiomaGPS.Texto(Linea_Transparente)));
    ui_->CheckBoxTranspa->setChecked(transparente_);
    ui_->CheckBoxTranspa->setVisible(muestra_transparente);
}

void TFrame_Boton_Color::Crea_Muestra()
{
    QPushButton& boton = *ui_->BotColor;
    if (transparente_) {
        boton.setIcon(QIcon());
        return;
    }
    const int lado = boton.height() - 6;
    QPixmap muestra(lado, lado);
    muestra.fill(gdi::Color_Qt(color_));
    QPainter p(&muestra);
    // A black swatch gets a white outline, which would otherwise not show.
    p.setPen(color_ == 0 ? Qt::white : Qt::black);
    p.drawRect(0, 0, lado - 1, lado - 1);
    p.end();
    boton.setIcon(QIcon(muestra));
    boton.setIconSize(QSize(lado, lado));
}

void TFrame_Boton_Color::BotColorClick()
{
    // Clearing also deletes the old entries, since the menu owns them.
    menu_->clear();
    for (const uint32_t c : Lee_Colores_Basicos()) {
        auto* accion = new QWidgetAction(menu_.get());
        accion->setText(QString(QChar(Marca_Paleta)) + QString::number(c));
        accion->setDefaultWidget(new TItemPaleta(c, *accion));
        connect(accion, &QAction::triggered, this, [this, c] {
            // The item's own mouse handling does not close the menu, so it is closed by hand.
            menu_->close();
            Elige_Paleta(c);
        });
        menu_->addAction(accion);
    }
    QAction* otro = menu_->addAction(QString::fromUtf8(IdiomaGPS.Texto(Linea_Otro_Color)));
    connect(otro, &QAction::triggered, this, [this] { Elige_Otro(); });
    menu_->popup(ui_->BotColor->mapToGlobal(QPoint(0, ui_->BotColor->height())));
}

void TFrame_Boton_Color::CheckBoxTranspaClick()
{
    // color_ is kept, so clearing the box brings the same swatch back.
    transparente_ = ui_->CheckBoxTranspa->isChecked();
    Crea_Muestra();
}

void TFrame_Boton_Color::Elige_Paleta(uint32_t color)
{
    color_ = color;
    transparente_ = false;
    ui_->CheckBoxTranspa->setChecked(false);
    Crea_Muestra();
    if (Cambiado) Cambiado(this);
}

void TFrame_Boton_Color::Elige_Otro()
{
    std::vector<uint32_t> paleta = Lee_Colores_Basicos();
    if (paleta.size() > size_t(Max_Colores)) paleta.resize(Max_Colores);
    // The dialog works on copies; cancelling leaves color_ and the stored palette as they were.
    uint32_t color = color_;
    const bool ok = Pide_Color(color, paleta);
    transparente_ = false;
    ui_->CheckBoxTranspa->setChecked(false);
    if (ok) {
        color_ = color;
        // Pide_Color is virtual and may return a longer list.
        if (paleta.size() > size_t(Max_Colores)) paleta.resize(Max_Colores);
        Guarda_Colores_Basicos(paleta);
    }
    Crea_Muestra();
    if (ok && Cambiado) Cambiado(this);
}

bool Pide_Color_Paleta(uint32_t& color, std::vector<uint32_t>& paleta, QWidget* padre)
{
    // The dialog's custom colours are shared by the whole program, so slots beyond the palette are
    // reset to white.
    for (int i = 0; i < QColorDialog::customCount(); i++)
        QColorDialog::setCustomColor(i, i < int(paleta.size()) ? gdi::Color_Qt(paleta[size_t(i)]) : QColor(Qt::white));
    const QColor elegido = QColorDialog::getColor(gdi::Color_Qt(color), padre);
    // An invalid colour means the dialog was cancelled; neither argument has been changed yet.
    if (!elegido.isValid()) return false;
    color = Color_De_Dialogo(elegido);
    paleta.clear();
    for (int i = 0; i < QColorDialog::customCount() && i < TFrame_Boton_Color::Max_Colores; i++)
        paleta.push_back(Color_De_Dialogo(QColorDialog::customColor(i)));
    return true;
}

bool TFrame_Boton_Color::Pide_Color(uint32_t& color, std::vector<uint32_t>& paleta)
{
    return Pide_Color_Paleta(color, paleta, this);
}
