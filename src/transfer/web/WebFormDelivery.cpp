#include "transfer/web/WebFormDelivery.h"

#include "config/EException.h"
#include "transfer/ControlPath.h"
#include "transfer/web/WebFormTransfer.h"

#include <QThread>

namespace {

void stroke(KeyInjector &keys, bool ok)
{
    if (!ok)
        throw EException(QStringLiteral("Tuşlar gönderilemedi: ekran bağlantısı kesildi."));
}

// The address as typed: letters outside printable ASCII written as script escapes (\uXXXX,
// valid in strings and names alike), so the keyboard layout cannot lose them. Percent escapes
// would do in principle, but a browser's address bar then takes the text for a search.
QString typedAddress(const QString &address)
{
    QString out;
    for (const QChar c : address) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

}  // namespace

void TypeLiterally(KeyInjector &keys, const QString &text)
{
    keys.begin();
    // A Caps Lock left on (a key-sequence transfer may leave it so) would turn the script's
    // letters; it is off while typing and back on after.
    const bool capsLock = keys.capsLockOn();
    auto toggleCapsLock = [&] {
        stroke(keys, keys.key(NamedKey::CapsLock, true));
        stroke(keys, keys.key(NamedKey::CapsLock, false));
        keys.settle();
    };
    try {
        if (capsLock)
            toggleCapsLock();
        for (const char32_t c : text.toUcs4()) {
            if (!keys.canType(c))
                throw EException(QStringLiteral("Bu karakter klavyeden yazılamıyor: %1").arg(QString::fromUcs4(&c, 1)));
            stroke(keys, keys.character(c, true));
            stroke(keys, keys.character(c, false));
        }
        stroke(keys, keys.key(NamedKey::Enter, true));
        stroke(keys, keys.key(NamedKey::Enter, false));
        keys.settle();
        if (capsLock)
            toggleCapsLock();
    } catch (...) {
        keys.end();
        throw;
    }
    keys.end();
}

void DeliverWebForm(IdentityForm &form, const MappingList &mapping, const TransferBackends &backends,
                    const TopWindow &target)
{
    WebFormTarget web;
    web.caption = target.caption;
    web.typeAddress = [&](const QString &address) {
        if (!backends.keys)
            throw EException(QStringLiteral("Bu masaüstünde tuş gönderilemiyor (X11 ekranı yok)."));
        const QString barValue = mapping.value(QStringLiteral("ADI"));
        std::unique_ptr<Control> bar;
        if (!barValue.isEmpty() && backends.controls)
            bar = FindControlByPath(*backends.controls, target, PathOfMappingValue(barValue));
        if (bar) {
            bar->focus();
        } else {
            // The browsers' own key for the address bar.
            backends.keys->begin();
            backends.keys->key(NamedKey::Control, true);
            backends.keys->character(U'l', true);
            backends.keys->character(U'l', false);
            backends.keys->key(NamedKey::Control, false);
            backends.keys->settle();
            backends.keys->end();
        }
        // The bar takes the focus asynchronously; letters typed before it has it would go to
        // the page, and the rest would read as a search.
        QThread::msleep(300);
        TypeLiterally(*backends.keys, typedAddress(address));
    };
    TransferToWebForm(form, web);
}
