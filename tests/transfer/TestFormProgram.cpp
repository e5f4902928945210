// A small form program that tests type into: line edits and a combo box, accessible over
// AT-SPI. On start, and on the line "c" on standard input, it prints the screen centre of
// every field (and of each field's label, as "<field>_etiket") as one JSON line; on the
// line "q" (or when closed) it prints every field's text as one JSON line and ends.
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

class Form : public QWidget {
public:
    Form()
    {
        auto *layout = new QFormLayout(this);
        for (const char *name : {"adi", "soyadi", "dogumyeri", "uyruk", "tcno", "dogumtarihi"}) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(name));
            e->setAccessibleName(QString::fromLatin1(name));
            auto *label = new QLabel(QString::fromLatin1(name), this);
            label->setObjectName(QString::fromLatin1(name) + QStringLiteral("_etiket"));
            layout->addRow(label, e);
        }
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cinsiyet"));
        combo->setAccessibleName(QStringLiteral("cinsiyet"));
        combo->addItems({QString(), QStringLiteral("E"), QStringLiteral("K"), QStringLiteral("X")});
        layout->addRow(QStringLiteral("cinsiyet"), combo);
    }

    QJsonObject values() const
    {
        QJsonObject o;
        for (QLineEdit *e : findChildren<QLineEdit *>())
            o.insert(e->objectName(), e->text());
        o.insert(QStringLiteral("cinsiyet"), findChild<QComboBox *>()->currentText());
        return o;
    }
    QJsonObject centres() const
    {
        QJsonObject o;
        for (QWidget *w : findChildren<QWidget *>()) {
            if (w->objectName().isEmpty() || w->parentWidget() != this)
                continue;
            const QPoint c = w->mapToGlobal(w->rect().center());
            o.insert(w->objectName(), QStringLiteral("%1,%2").arg(c.x()).arg(c.y()));
        }
        return o;
    }
    void dumpAndQuit()
    {
        if (m_done)
            return;
        m_done = true;
        const QByteArray line = QJsonDocument(values()).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

protected:
    void closeEvent(QCloseEvent *e) override
    {
        dumpAndQuit();
        QWidget::closeEvent(e);
    }

private:
    bool m_done = false;
};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    Form form;
    form.setWindowTitle(argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Misafir Kartı"));
    form.resize(420, 320);
    // Where to stand: "x,y" as the second argument, else 100,100.
    const QStringList at = argc > 2 ? QString::fromLatin1(argv[2]).split(QLatin1Char(',')) : QStringList();
    form.move(at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint(100, 100));
    form.show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[64];
        const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0 || buf[0] == 'q') {
            form.dumpAndQuit();
        } else if (buf[0] == 'c') {  // where the fields are now
            const QByteArray line = QJsonDocument(form.centres()).toJson(QJsonDocument::Compact) + '\n';
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
            std::fflush(stdout);
        }
    });
    // Announce the fields once the window is on screen.
    QTimer::singleShot(300, [&] {
        const QByteArray line = QJsonDocument(form.centres()).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    });
    return app.exec();
}
