#pragma once
// TForm_YoAbout: the frameless about box centred on the main form: the about
// picture with the version and the build date over it, the maker's web address,
// the support address (opened as a mailto: URL) and OK. Dragging the picture
// moves it; where a compositor runs it is drawn blended from the picture.

#include <QDialog>
#include <QImage>

#include <memory>

class QLabel;
class QPushButton;
class TLayeredULXWin;

class TForm_YoAbout : public QDialog {
public:
    explicit TForm_YoAbout(QWidget* padre = nullptr);
    ~TForm_YoAbout() override;

    void ButtonBlendClick();
    // The URL a click on the support address opens.
    QString Url_Email() const;
    bool Blend_Activo() const;
    // The box as it looks (blended or plain), for pictures of it.
    QImage Captura();

    QLabel* ImageFondoZarvoGPS = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* LabelFecha = nullptr;
    QLabel* Label_Yo = nullptr;
    QLabel* Label_WEB = nullptr;
    QLabel* LabelEmail = nullptr;
    QLabel* Label_WEB_JP = nullptr;
    QLabel* LabelError = nullptr;
    QPushButton* BotOk = nullptr;
    QPushButton* ButtonBlend = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormActivate();

    QImage imagen_;
    std::unique_ptr<TLayeredULXWin> blend_;
};
