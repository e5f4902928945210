#include "platform/atspi/AtspiControlTree.h"

#include <QStringList>

#include <atspi/atspi.h>

namespace {

// Owns one reference.
struct Ref {
    AtspiAccessible *p = nullptr;
    Ref() = default;
    explicit Ref(AtspiAccessible *a) : p(a) {}
    Ref(Ref &&o) noexcept : p(o.p) { o.p = nullptr; }
    Ref &operator=(Ref &&o) noexcept
    {
        if (this != &o) {
            reset();
            p = o.p;
            o.p = nullptr;
        }
        return *this;
    }
    ~Ref() { reset(); }
    void reset()
    {
        if (p)
            g_object_unref(p);
        p = nullptr;
    }
    explicit operator bool() const { return p != nullptr; }
};

QString takeString(gchar *s)
{
    const QString out = s ? QString::fromUtf8(s) : QString();
    g_free(s);
    return out;
}

int childCount(AtspiAccessible *a)
{
    GError *e = nullptr;
    const int n = atspi_accessible_get_child_count(a, &e);
    if (e) {
        g_error_free(e);
        return 0;
    }
    return n;
}

Ref childAt(AtspiAccessible *a, int i)
{
    GError *e = nullptr;
    AtspiAccessible *c = atspi_accessible_get_child_at_index(a, i, &e);
    if (e) {
        g_error_free(e);
        if (c)
            g_object_unref(c);
        return Ref();
    }
    return Ref(c);
}

class AtspiControl : public Control {
public:
    explicit AtspiControl(Ref r) : m_ref(std::move(r)) {}

    QString roleName() override
    {
        GError *e = nullptr;
        const QString r = takeString(atspi_accessible_get_role_name(m_ref.p, &e));
        if (e)
            g_error_free(e);
        return r;
    }
    QString name() override
    {
        GError *e = nullptr;
        const QString n = takeString(atspi_accessible_get_name(m_ref.p, &e));
        return done(e) ? n : QString();
    }
    bool hasEditableText() override
    {
        AtspiEditableText *t = atspi_accessible_get_editable_text_iface(m_ref.p);
        if (t)
            g_object_unref(t);
        return t != nullptr;
    }
    QString text() override
    {
        AtspiText *t = atspi_accessible_get_text_iface(m_ref.p);
        if (!t)
            return {};
        GError *e = nullptr;
        const QString out = takeString(atspi_text_get_text(t, 0, -1, &e));
        g_object_unref(t);
        return done(e) ? out : QString();
    }
    bool setText(const QString &text) override
    {
        AtspiEditableText *t = atspi_accessible_get_editable_text_iface(m_ref.p);
        if (!t)
            return false;
        GError *e = nullptr;
        const gboolean ok = atspi_editable_text_set_text_contents(t, text.toUtf8().constData(), &e);
        g_object_unref(t);
        return done(e) && ok;
    }
    bool focus() override
    {
        AtspiComponent *c = atspi_accessible_get_component_iface(m_ref.p);
        if (!c)
            return false;
        GError *e = nullptr;
        const gboolean ok = atspi_component_grab_focus(c, &e);
        g_object_unref(c);
        return done(e) && ok;
    }
    // Through the whole text: toolkits read the length of an insertion differently
    // (bytes in GTK, characters in Qt).
    bool deleteAfterCaret() override
    {
        const QString current = text();
        const int caret = caretOffset();
        if (caret >= current.size())
            return hasEditableText();
        return setText(current.left(caret) + current.mid(caret + 1)) && setCaret(caret);
    }
    bool insertAtCaret(const QString &inserted) override
    {
        const QString current = text();
        const int caret = qMin(caretOffset(), int(current.size()));
        return setText(current.left(caret) + inserted + current.mid(caret))
               && setCaret(caret + int(inserted.size()));
    }
    QRect extents() override
    {
        AtspiComponent *c = atspi_accessible_get_component_iface(m_ref.p);
        if (!c)
            return {};
        GError *e = nullptr;
        AtspiRect *r = atspi_component_get_extents(c, ATSPI_COORD_TYPE_SCREEN, &e);
        g_object_unref(c);
        QRect out;
        if (r && done(e))
            out = QRect(r->x, r->y, r->width, r->height);
        else
            done(e);
        if (r)
            g_free(r);
        return out;
    }

private:
    static bool done(GError *e)
    {
        if (!e)
            return true;
        g_error_free(e);
        return false;
    }
    bool setCaret(int offset)
    {
        AtspiText *tx = atspi_accessible_get_text_iface(m_ref.p);
        if (!tx)
            return false;
        GError *e = nullptr;
        atspi_text_set_caret_offset(tx, offset, &e);
        g_object_unref(tx);
        done(e);
        return true;  // a caret that cannot be moved does not undo the text
    }
    int caretOffset()
    {
        AtspiText *tx = atspi_accessible_get_text_iface(m_ref.p);
        if (!tx)
            return 0;
        GError *e = nullptr;
        const int off = atspi_text_get_caret_offset(tx, &e);
        g_object_unref(tx);
        return done(e) && off > 0 ? off : 0;
    }
    Ref m_ref;
};

bool isWindowRole(AtspiRole r)
{
    return r == ATSPI_ROLE_FRAME || r == ATSPI_ROLE_DIALOG || r == ATSPI_ROLE_WINDOW || r == ATSPI_ROLE_ALERT
           || r == ATSPI_ROLE_FILE_CHOOSER;
}

// The accessible frame of a top-level window: same process, same caption; the only frame of
// the process when no caption matches.
Ref frameOf(const TopWindow &w)
{
    AtspiAccessible *desktop = atspi_get_desktop(0);
    if (!desktop)
        return Ref();
    Ref desk(desktop);
    Ref fallback;
    int fallbacks = 0;
    const int apps = childCount(desk.p);
    for (int i = 0; i < apps; ++i) {
        Ref app = childAt(desk.p, i);
        if (!app)
            continue;
        GError *e = nullptr;
        const guint pid = atspi_accessible_get_process_id(app.p, &e);
        if (e) {
            g_error_free(e);
            continue;
        }
        if (w.pid && qint64(pid) != w.pid)
            continue;
        const int n = childCount(app.p);
        for (int j = 0; j < n; ++j) {
            Ref frame = childAt(app.p, j);
            if (!frame)
                continue;
            GError *e2 = nullptr;
            const AtspiRole role = atspi_accessible_get_role(frame.p, &e2);
            if (e2)
                g_error_free(e2);
            GError *e3 = nullptr;
            const QString name = takeString(atspi_accessible_get_name(frame.p, &e3));
            if (e3)
                g_error_free(e3);
            // The caption decides whatever the role (a plain Qt top-level widget is a
            // "filler"); without a match, the process's only window.
            if (name == w.caption)
                return frame;
            if (w.pid && isWindowRole(role)) {
                ++fallbacks;
                fallback = std::move(frame);
            }
        }
    }
    return fallbacks == 1 ? std::move(fallback) : Ref();
}

}  // namespace

AtspiControlTree::AtspiControlTree()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const int r = atspi_init();
    m_ready = r == 0 || r == 1;  // 1: already initialised
}

AtspiControlTree::~AtspiControlTree() = default;  // the library stays up for the process

std::unique_ptr<Control> AtspiControlTree::find(const TopWindow &window, const QVector<int> &childIndexes)
{
    if (!m_ready || !window.valid())
        return nullptr;
    Ref node = frameOf(window);
    for (int index : childIndexes) {
        if (!node)
            return nullptr;
        if (index < 0 || index >= childCount(node.p))
            return nullptr;
        node = childAt(node.p, index);
    }
    if (!node)
        return nullptr;
    return std::make_unique<AtspiControl>(std::move(node));
}

std::unique_ptr<Control> AtspiControlTree::atPoint(const TopWindow &window, const QPoint &global, QString *path)
{
    if (!m_ready || !window.valid())
        return nullptr;
    Ref node = frameOf(window);
    if (!node)
        return nullptr;
    QStringList steps;
    // Down the tree: the showing child whose rectangle holds the point, deepest first.
    for (int depth = 0; depth < 64; ++depth) {
        const int n = childCount(node.p);
        Ref next;
        int nextIndex = -1;
        for (int i = n - 1; i >= 0 && !next; --i) {
            Ref c = childAt(node.p, i);
            if (!c)
                continue;
            AtspiComponent *comp = atspi_accessible_get_component_iface(c.p);
            if (!comp)
                continue;
            GError *e = nullptr;
            const gboolean inside = atspi_component_contains(comp, global.x(), global.y(), ATSPI_COORD_TYPE_SCREEN, &e);
            g_object_unref(comp);
            if (e) {
                g_error_free(e);
                continue;
            }
            if (inside) {
                next = std::move(c);
                nextIndex = i;
            }
        }
        if (!next)
            break;
        steps << QString::number(nextIndex + 1);
        node = std::move(next);
    }
    if (steps.isEmpty())
        return nullptr;
    if (path)
        *path = steps.join(QLatin1Char(';'));
    return std::make_unique<AtspiControl>(std::move(node));
}
