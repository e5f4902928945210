// The image views' selection carried with the real pointer (XTest) onto text boxes of other
// programs: a Qt form of the tests' own and a GTK form (yad). The box under the pointer
// carries the inverted frame; the drop sets the recognised word into it; a drop on a label or
// on the bare desktop changes nothing.
#include "support/TestSupport.h"
#include "transfer/DesktopFixture.h"
#include "transfer/DesktopSession.h"

#include "app/FieldEdits.h"
#include "app/ImageView.h"
#include "app/MainWindow.h"
#include "config/Settings.h"
#include "config/SettingsLoad.h"
#include "transfer/ControlPath.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QTabWidget>
#include <QThread>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

DesktopTransferBackends &backends() { return DesktopSession::instance().backends(); }

// Lets the event loop run until `done` holds; a generous limit only against hanging.
bool waitFor(const std::function<bool()> &done, int limitMs = 30000)
{
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// The real pointer of the desktop, moved and pressed through XTest.
class Pointer {
public:
    Pointer() : m_d(XOpenDisplay(nullptr)) {}
    ~Pointer()
    {
        if (m_d)
            XCloseDisplay(m_d);
    }
    void moveTo(const QPoint &p)
    {
        XTestFakeMotionEvent(m_d, -1, p.x(), p.y(), CurrentTime);
        XSync(m_d, False);
        // The window under the pointer sees the motion before the next step.
        waitFor([&] { return QCursor::pos() == p; }, 5000);
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(m_d, 1, down ? True : False, CurrentTime);
        XSync(m_d, False);
    }
    // Screen pixel (for the inverted frame).
    unsigned long pixel(const QPoint &p)
    {
        XImage *img = XGetImage(m_d, DefaultRootWindow(m_d), p.x(), p.y(), 1, 1, AllPlanes, ZPixmap);
        const unsigned long v = img ? XGetPixel(img, 0, 0) & 0xffffff : 0;
        if (img)
            XDestroyImage(img);
        return v;
    }

private:
    Display *m_d;
};

// A card-like picture at 300 dpi with words at known places.
QImage cardPicture(QHash<QString, QRect> &words)
{
    QImage page(1200, 760, QImage::Format_RGB32);
    page.fill(QColor(235, 240, 245));
    QPainter p(&page);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(380, 120, 400, 40), Qt::AlignLeft, QStringLiteral("Soyadı / Surname"));
    p.drawText(QRect(380, 330, 400, 40), Qt::AlignLeft, QStringLiteral("Doğum Yeri / Place of birth"));
    f.setPixelSize(70);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    words.insert(QStringLiteral("YILMAZ"), QRect(360, 160, 420, 110));
    words.insert(QStringLiteral("ANKARA"), QRect(360, 370, 420, 110));
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        p.drawText(it.value(), Qt::AlignCenter, it.key());
    return page;
}

QPoint pointOf(const QJsonObject &centres, const QString &name)
{
    const QStringList xy = centres.value(name).toString().split(QLatin1Char(','));
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint();
}

TopWindow windowCaptioned(const QString &caption)
{
    TopWindow found;
    waitFor([&] {
        for (const TopWindow &w : backends().windows->topLevelWindows())
            if (w.caption == caption)
                found = w;
        return found.valid();
    }, 15000);
    return found;
}

class DragDesktop : public DesktopFixture {
protected:
    // The word's box on the image, on the screen.
    QRect onScreen(ImageView *view, const QRect &image)
    {
        const QPoint tl = view->viewport()->mapToGlobal(view->mapFromScene(QPointF(image.topLeft())));
        const QPoint br = view->viewport()->mapToGlobal(view->mapFromScene(QPointF(image.bottomRight())));
        return QRect(tl, br);
    }
    // Draws a selection over the word with the pointer.
    bool select(ImageView *view, const QRect &image)
    {
        const QRect r = onScreen(view, image);
        pointer.moveTo(r.topLeft());
        pointer.button(true);
        pointer.moveTo(r.center());
        pointer.moveTo(r.bottomRight());
        pointer.button(false);
        return waitFor([&] { return view->hasSelection() && QWidget::mouseGrabber() == nullptr; })
               && view->selection().contains(image.center());
    }
    // Carries the selection to `to` (by way of `via`) and lets go.
    void carry(ImageView *view, const QPoint &via, const QPoint &to, const std::function<void()> &whileOver = {})
    {
        const QRect image = view->selection();
        pointer.moveTo(onScreen(view, image).center());
        pointer.button(true);
        EXPECT_TRUE(waitFor([] { return QWidget::mouseGrabber() != nullptr; }, 10000))
            << "the press on the selection did not start carrying it; under the pointer: "
            << backends().windows->windowAt(onScreen(view, image).center()).caption.toStdString();
        pointer.moveTo(via);
        pointer.moveTo(to);
        if (whileOver)
            whileOver();
        pointer.button(false);
        waitFor([] { return QWidget::mouseGrabber() == nullptr; });
        QCoreApplication::processEvents();
    }

    Pointer pointer;
};

TEST_F(DragDesktop, SelectionDroppedOnTextBoxesOfOtherPrograms)
{
    CurrentSettings().resolution = 300;
    WindowBackends desk;
    desk.transfer = backends().view();
    MainWindow w(desk);
    ScriptedOperator op;
    // Side by side with the other programs: a click on the window raises it.
    w.move(350, 0);
    w.resize(900, 560);
    w.show();
    ASSERT_TRUE(waitFor([&] { return w.frontView()->isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }));
    // The window manager places the window in its own time: on from where it stays.
    QRect placed;
    for (int i = 0, still = 0; i < 500 && still < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
        still = w.geometry() == placed ? still + 1 : 0;
        placed = w.geometry();
    }
    w.pages()->setCurrentIndex(0);
    QHash<QString, QRect> words;
    ImageView *view = w.frontView();
    view->setImage(cardPicture(words));
    QCoreApplication::processEvents();

    TargetProgram qt(QStringLiteral(KOVALIX_TEST_FORM), {QStringLiteral("Bırakma Formu"), QStringLiteral("20,620")});
    ASSERT_TRUE(qt.waitForWindow(QStringLiteral("Bırakma Formu")));
    // The window manager places the form in its own time: ask it until its fields stay put.
    QJsonObject centres = qt.readJson();
    for (int i = 0, still = 0; i < 100 && still < 3; ++i) {
        QThread::msleep(30);
        qt.write("c\n");
        const QJsonObject now = qt.readJson();
        still = now == centres ? still + 1 : 0;
        centres = now;
    }
    const TopWindow form = windowCaptioned(QStringLiteral("Bırakma Formu"));
    ASSERT_TRUE(form.valid());
    const QPoint soyadi = pointOf(centres, QStringLiteral("soyadi"));
    std::unique_ptr<Control> box;
    ASSERT_TRUE(waitFor([&] {
        QString path;
        box = backends().controls->atPoint(form, soyadi, &path);
        return box && box->hasEditableText();
    })) << "the form's text box is not on the accessibility bus";
    const QRect extents = box->extents();
    // The words on the image are not covered by the other programs' windows.
    auto uncovered = [&](const QString &word) {
        const TopWindow top = backends().windows->windowAt(onScreen(view, words.value(word)).center());
        return top.valid() && top.pid == QCoreApplication::applicationPid();
    };
    ASSERT_TRUE(uncovered("YILMAZ") && uncovered("ANKARA"));

    // Over the form's text box the frame is drawn; after the drop it is gone again.
    ASSERT_TRUE(select(view, words.value("YILMAZ")));
    auto onTop = [&](const QPoint &p, const QString &caption) { return backends().windows->windowAt(p).caption == caption; };
    ASSERT_TRUE(onTop(soyadi, QStringLiteral("Bırakma Formu"))) << "the form is covered";
    const QPoint corner = extents.topLeft() + QPoint(1, 1);
    const unsigned long plain = pointer.pixel(corner);
    bool framed = false;
    carry(view, soyadi + QPoint(-40, 0), soyadi, [&] {
        framed = waitFor([&] { return pointer.pixel(corner) == (~plain & 0xffffff); }, 10000);
    });
    EXPECT_TRUE(framed) << "no inverted frame on the text box; under the pointer: "
                        << backends().windows->windowAt(soyadi).caption.toStdString() << " / "
                        << [&] {
                               auto c = backends().controls->atPoint(form, soyadi, nullptr);
                               return c ? c->roleName().toStdString() : std::string("nothing");
                           }();
    EXPECT_TRUE(waitFor([&] { return box->text() == QStringLiteral("YILMAZ") || !op.errors.isEmpty(); }));
    EXPECT_EQ(box->text(), QStringLiteral("YILMAZ")) << op.errors.join("|").toStdString();
    EXPECT_EQ(pointer.pixel(corner), plain) << "the frame stayed on the screen";
    EXPECT_FALSE(view->hasSelection());

    // On a label, and on the bare desktop: nothing changes anywhere.
    auto adi = backends().controls->atPoint(form, pointOf(centres, QStringLiteral("adi")), nullptr);
    ASSERT_TRUE(adi);
    const QPoint label = pointOf(centres, QStringLiteral("adi_etiket"));
    {
        auto l = backends().controls->atPoint(form, label, nullptr);
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->hasEditableText()) << l->roleName().toStdString();
    }
    for (const QPoint to : {label, QPoint(20, 1000)}) {
        ASSERT_TRUE(select(view, words.value("ANKARA")));
        carry(view, to + QPoint(10, 10), to);
        QCoreApplication::processEvents();
        EXPECT_TRUE(view->hasSelection());
    }
    EXPECT_EQ(adi->text(), QString());
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join("|").toStdString();

    // A GTK form's entry.
    TargetProgram yad(QStringLiteral("yad"), {"--form", "--title", "Yad Bırakma", "--field", "Yer", "--posx", "700", "--posy", "700"});
    ASSERT_TRUE(yad.waitForWindow(QStringLiteral("Yad Bırakma")));
    const TopWindow gtk = windowCaptioned(QStringLiteral("Yad Bırakma"));
    std::unique_ptr<Control> entry;
    ASSERT_TRUE(waitFor([&] {
        const QStringList boxes = TextBoxPaths(*backends().controls, gtk);
        entry = boxes.isEmpty() ? nullptr : FindControlByPath(*backends().controls, gtk, boxes.first());
        return entry != nullptr;
    }));
    const QPoint place = entry->extents().center();
    ASSERT_TRUE(uncovered("ANKARA"));
    ASSERT_TRUE(onTop(place, QStringLiteral("Yad Bırakma"))) << "the GTK form is covered";
    ASSERT_TRUE(view->hasSelection());
    carry(view, place + QPoint(0, 30), place);
    EXPECT_TRUE(waitFor([&] { return entry->text() == QStringLiteral("ANKARA") || !op.errors.isEmpty(); }));
    EXPECT_EQ(entry->text(), QStringLiteral("ANKARA")) << op.errors.join("|").toStdString();

    qt.write("q\n");
    const QJsonObject got = qt.readJson();
    EXPECT_EQ(got.value("soyadi").toString(), QStringLiteral("YILMAZ"));
    EXPECT_EQ(got.value("adi").toString(), QString());
    yad.kill();

    // Onto one of this window's own edits: the same drop as ever.
    FieldEdit *own = w.edit(QStringLiteral("EDIT_SOYADI"));
    ASSERT_TRUE(own && own->isVisible());
    ASSERT_TRUE(select(view, words.value("ANKARA")));
    const QPoint ownCentre = own->mapToGlobal(own->rect().center());
    ASSERT_TRUE(waitFor([&] {
        const TopWindow top = backends().windows->windowAt(ownCentre);
        return top.valid() && top.pid == QCoreApplication::applicationPid();
    })) << "the edit is covered";
    carry(view, ownCentre + QPoint(0, 20), ownCentre);
    EXPECT_TRUE(waitFor([&] { return own->text() == QStringLiteral("ANKARA") || !op.errors.isEmpty(); }));
    EXPECT_EQ(own->text(), QStringLiteral("ANKARA")) << op.errors.join("|").toStdString();
}

}  // namespace
