#include "transfer/web/WebFormDelivery.h"

#include "config/EException.h"
#include "transfer/ControlPath.h"
#include "transfer/web/WebFormTransfer.h"

namespace {

void stroke(KeyInjector &keys, bool ok)
{
    if (!ok)
        throw EException(QStringLiteral("Tuşlar gönderilemedi: ekran bağlantısı kesildi."));
}

}  // namespace

void TypeLiterally(KeyInjector &keys, const QString &text)
{
    keys.begin();
    try {
        for (const char32_t c : text.toUcs4()) {
            if (!keys.canType(c))
                throw EException(QStringLiteral("Bu karakter klavyeden yazılamıyor: %1").arg(QString::fromUcs4(&c, 1)));
            stroke(keys, keys.character(c, true));
            stroke(keys, keys.character(c, false));
        }
        stroke(keys, keys.key(NamedKey::Enter, true));
        stroke(keys, keys.key(NamedKey::Enter, false));
        keys.settle();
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
        TypeLiterally(*backends.keys, address);
    };
    TransferToWebForm(form, web);
}
