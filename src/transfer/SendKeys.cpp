#include "transfer/SendKeys.h"

#include "config/EException.h"
#include "config/Operator.h"

#include <QThread>
#include <algorithm>
#include <array>
#include <utility>

namespace {

struct NameEntry {
    const char *name;
    NamedKey key;
};

// Ascending, as the typist's table.
constexpr std::array<NameEntry, 42> kNames{{
    {"BACKSPACE", NamedKey::Backspace}, {"BKSP", NamedKey::Backspace}, {"BREAK", NamedKey::Break},
    {"BS", NamedKey::Backspace},        {"CAPSLOCK", NamedKey::CapsLock}, {"CLEAR", NamedKey::Clear},
    {"DEL", NamedKey::Delete},          {"DELETE", NamedKey::Delete},   {"DOWN", NamedKey::Down},
    {"END", NamedKey::End},             {"ENTER", NamedKey::Enter},     {"ESC", NamedKey::Escape},
    {"ESCAPE", NamedKey::Escape},       {"F1", NamedKey::F1},           {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},             {"F12", NamedKey::F12},         {"F13", NamedKey::F13},
    {"F14", NamedKey::F14},             {"F15", NamedKey::F15},         {"F16", NamedKey::F16},
    {"F2", NamedKey::F2},               {"F3", NamedKey::F3},           {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},               {"F6", NamedKey::F6},           {"F7", NamedKey::F7},
    {"F8", NamedKey::F8},               {"F9", NamedKey::F9},           {"HELP", NamedKey::Help},
    {"HOME", NamedKey::Home},           {"INS", NamedKey::Insert},      {"LEFT", NamedKey::Left},
    {"NUMLOCK", NamedKey::NumLock},     {"PGDN", NamedKey::PageDown},   {"PGUP", NamedKey::PageUp},
    {"PRTSC", NamedKey::PrintScreen},   {"RIGHT", NamedKey::Right},     {"SCROLLLOCK", NamedKey::ScrollLock},
    {"SPACE", NamedKey::Space},         {"TAB", NamedKey::Tab},         {"UP", NamedKey::Up},
}};

KeyStep step(KeyStep::Kind k) { KeyStep s; s.kind = k; return s; }
KeyStep charStep(char32_t c) { KeyStep s; s.kind = KeyStep::Character; s.ch = c; return s; }
KeyStep keyStep(KeyStep::Kind k, NamedKey key) { KeyStep s; s.kind = k; s.key = key; return s; }
KeyStep textStep(KeyStep::Kind k, const QString &t) { KeyStep s; s.kind = k; s.text = t; return s; }

}  // namespace

std::optional<NamedKey> NamedKeyOf(const QString &name)
{
    const QByteArray upper = name.toUpper().toLatin1();
    for (const NameEntry &e : kNames)
        if (upper == e.name)
            return e.key;
    return std::nullopt;
}

QVector<KeyStep> ParseKeyText(const QString &text)
{
    QVector<KeyStep> out;
    const QList<uint> cps = text.toUcs4();
    const int n = int(cps.size());
    bool inGroup = false;
    bool holding = false;
    // After a key outside a group, held modifiers go up.
    auto afterKey = [&] {
        if (holding && !inGroup) {
            out << step(KeyStep::ReleaseHeld);
            holding = false;
        }
    };
    auto emitKey = [&](const KeyStep &k, int times) {
        for (int t = 0; t < times; ++t)
            out << k;
        afterKey();
    };
    for (int i = 0; i < n; ++i) {
        const char32_t c = cps[i];
        switch (c) {
        case U'+': out << keyStep(KeyStep::HoldModifier, NamedKey::Shift); holding = true; continue;
        case U'^': out << keyStep(KeyStep::HoldModifier, NamedKey::Control); holding = true; continue;
        case U'%': out << keyStep(KeyStep::HoldModifier, NamedKey::Alt); holding = true; continue;
        case U'(': inGroup = true; continue;
        case U')':
            inGroup = false;
            afterKey();
            continue;
        case U'~': emitKey(keyStep(KeyStep::Named, NamedKey::Enter), 1); continue;
        case U'|': out << step(KeyStep::Pause); continue;
        case U'{': break;
        default: emitKey(charStep(c), 1); continue;
        }
        // "{{}" and "{}}": the braces themselves, wherever the layout has them.
        if (i + 2 < n && (cps[i + 1] == U'{' || cps[i + 1] == U'}') && cps[i + 2] == U'}') {
            emitKey(charStep(cps[i + 1]), 1);
            i += 2;
            continue;
        }
        int close = -1;
        for (int j = i + 1; j < n; ++j)
            if (cps[j] == U'}') { close = j; break; }
        if (close < 0) {
            out << textStep(KeyStep::Stop, QStringLiteral("No Close"));
            return out;
        }
        QString inner = QString::fromUcs4(reinterpret_cast<const char32_t *>(cps.constData() + i + 1), close - i - 1);
        i = close;
        QString name = inner;
        int times = 1;
        const int blank = inner.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            name = inner.left(blank);
            const QString count = inner.mid(blank + 1);
            bool ok = false;
            times = count.toInt(&ok);
            if (!ok) {
                out << textStep(KeyStep::Fail, QStringLiteral("'%1' geçerli bir tamsayı değil").arg(count));
                return out;
            }
            if (times > kMaxKeyRepeat) {
                out << textStep(KeyStep::Fail, QStringLiteral("Tuş tekrar sayısı çok büyük: %1 (en çok %2)").arg(times).arg(kMaxKeyRepeat));
                return out;
            }
        }
        name = name.left(20);
        const QList<uint> nameCps = name.toUcs4();
        if (nameCps.size() == 1) {
            emitKey(charStep(nameCps[0]), times);
            continue;
        }
        const std::optional<NamedKey> key = NamedKeyOf(name);
        if (!key) {
            out << textStep(KeyStep::Message, QStringLiteral("Invalid Key Name"));
            afterKey();
            continue;
        }
        if (*key == NamedKey::NumLock)
            emitKey(step(KeyStep::ToggleNumLock), times);
        else
            emitKey(keyStep(KeyStep::Named, *key), times);
    }
    if (holding)
        out << step(KeyStep::ReleaseHeld);
    return out;
}

namespace {

// Lifts every key on any way out of the typing.
struct KeyRun {
    explicit KeyRun(KeyInjector &k) : keys(k) { keys.begin(); }
    ~KeyRun() { keys.end(); }
    KeyInjector &keys;
};

}  // namespace

bool SendKeys(KeyInjector &keys, const QString &text, const KeyPacing &pacing,
              const std::function<void()> &pumpEvents, const std::function<bool()> &guard)
{
    const QVector<KeyStep> steps = ParseKeyText(text);
    KeyRun run(keys);
    QString characters;
    for (const KeyStep &s : steps)
        if (s.kind == KeyStep::Character)
            characters += QString::fromUcs4(&s.ch, 1);
    keys.prepare(characters);
    QVector<NamedKey> held;
    auto releaseHeldQuietly = [&] {
        while (!held.isEmpty())
            keys.key(held.takeLast(), false);
    };
    auto after = [&] {
        keys.settle();
        if (pumpEvents)
            pumpEvents();
        if (pacing.pause && pacing.pauseMs > 0)
            QThread::msleep(ulong(pacing.pauseMs));
    };
    auto checkGuard = [&] {
        if (guard && !guard()) {
            releaseHeldQuietly();
            keys.end();
            throw EException(QStringLiteral("Hedef pencere kapandı veya ortadan kalktı; yazma yarıda kesildi."));
        }
    };
    auto press = [&](auto sendDown, auto sendUp) {
        checkGuard();
        if (!sendDown())
            return false;
        after();
        if (!sendUp())
            return false;
        after();
        return true;
    };
    auto releaseHeld = [&] {
        bool ok = true;
        while (!held.isEmpty()) {
            ok = keys.key(held.takeLast(), false) && ok;
            after();
        }
        return ok;
    };
    for (const KeyStep &s : steps) {
        switch (s.kind) {
        case KeyStep::Character:
            if (!keys.canType(s.ch)) {
                currentOperator().showMessage(QStringLiteral("Invalid KeyName"));
                break;
            }
            if (!press([&] { return keys.character(s.ch, true); }, [&] { return keys.character(s.ch, false); }))
                return false;
            break;
        case KeyStep::Named:
            if (!press([&] { return keys.key(s.key, true); }, [&] { return keys.key(s.key, false); }))
                return false;
            break;
        case KeyStep::HoldModifier:
            checkGuard();
            if (!keys.key(s.key, true))
                return false;
            held << s.key;
            after();
            break;
        case KeyStep::ReleaseHeld:
            if (!releaseHeld())
                return false;
            break;
        case KeyStep::Pause:
            keys.settle();
            QThread::msleep(1000);
            break;
        case KeyStep::ToggleNumLock:
            keys.toggleNumLock();
            after();
            break;
        case KeyStep::Message:
            currentOperator().showMessage(s.text);
            break;
        case KeyStep::Stop:
            releaseHeld();
            currentOperator().showMessage(s.text);
            return false;
        case KeyStep::Fail:
            releaseHeld();
            keys.end();
            throw EException(s.text);
        }
    }
    return releaseHeld();
}
