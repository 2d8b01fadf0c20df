// zarvo-ui drag FILE...: a small window titled "Drag source" that starts dragging
// the files as a file manager does when the mouse is pressed in it; it prints the
// drop action and ends once the drag is over (xdotool drives the mouse).
#include "Runner.h"

#include "platform/ui/Aplicacion_ui.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class TFuenteArrastre : public QWidget {
public:
    explicit TFuenteArrastre(QList<QUrl> urls) : urls_(std::move(urls))
    {
        setWindowTitle("Drag source");
        resize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* datos = new QMimeData;
        datos->setUrls(urls_);
        drag->setMimeData(datos);
        const Qt::DropAction accion = drag->exec(Qt::CopyAction);
        std::printf("dropped %s\n", accion == Qt::CopyAction ? "copy" : "none");
        std::fflush(stdout);
        QApplication::quit();
    }

private:
    QList<QUrl> urls_;
};

int Arrastra(const runner::Args& args)
{
    if (args.empty()) return runner::Fail("usage: drag FILE...");
    static int argc = 1;
    static char nombre[] = "zarvo-ui";
    static char* argv[] = {nombre, nullptr};
    ui::Crea_Aplicacion(argc, argv);
    QList<QUrl> urls;
    for (const std::string& a : args)
        urls.append(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(a)).absoluteFilePath()));
    TFuenteArrastre fuente(urls);
    fuente.show();
    return QApplication::exec();
}

const runner::Runner_Command drag("drag", "FILE...", Arrastra);

} // namespace
