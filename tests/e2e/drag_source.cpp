// e2e-drag-source FILE: a small window titled "Drag source"; a mouse press in it drags FILE (as a
// file URL) from it, as a file manager would, and the program ends a little after the drop. Lets a
// whole-program test drop a file with xdotool.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

constexpr int kStayAfterDropMs = 3000;

class DragSource : public QWidget {
public:
    explicit DragSource(QString file) : file_(std::move(file))
    {
        setWindowTitle("Drag source");
        setGeometry(700, 600, 120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(file_)});
        data->setText(QUrl::fromLocalFile(file_).toString());
        // Kept after exec: the target asks for the data once the drop has been sent.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
        // The target may still ask for the data of the drop: the source stays a while.
        QTimer::singleShot(kStayAfterDropMs, qApp, &QApplication::quit);
    }

private:
    QString file_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    DragSource source(QString::fromLocal8Bit(argv[1]));
    source.show();
    return QApplication::exec();
}
