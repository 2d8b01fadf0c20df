#pragma once
// TForm_Transparencia: a small stay-on-top window whose vertical slider sets how
// opaque one chart is drawn over what lies beneath; the view repaints as it moves.

#include <QWidget>

#include <memory>

namespace Ui {
class TForm_Transparencia;
}
class QPoint;
class TMapa;
class TVisor_ZarvoGPS;

class TForm_Transparencia : public QWidget {
public:
    explicit TForm_Transparencia(QWidget* padre = nullptr);
    ~TForm_Transparencia() override;

    // Shows the form for the chart; a negative x of the screen position keeps the
    // form's own place.
    void Muestra(const QPoint& posicion, TVisor_ZarvoGPS* visor, TMapa* chart);

    void TrackBarTranspChange();
    void BotOkClick() { hide(); }

private:
    std::unique_ptr<Ui::TForm_Transparencia> ui_;
    TVisor_ZarvoGPS* visor_ = nullptr;
    TMapa* chart_ = nullptr;
};

// The scale beside the slider: a grey ramp, black at the top.
class TEscala_Gris : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* e) override;
};
