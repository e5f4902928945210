#include "config/ErrorExplain.h"

#include <QSet>
#include <QStringList>

namespace {

struct Cause {
    const char *name;
    const char *explanation;
    QStringList fragments;  // lower case
};

const QList<Cause> &causes()
{
    static const QList<Cause> list = {
        {"diskfull", "Diskte yer kalmadı; yer açıp tekrar deneyin.",
         {QStringLiteral("disk is full"), QStringLiteral("no space left"), QStringLiteral("disk full"),
          QStringLiteral("not enough space"), QStringLiteral("quota exceeded")}},
        {"readonly", "Dosya ya da klasör salt okunur veya yazma izniniz yok; değişiklik kaydedilemedi.",
         {QStringLiteral("readonly"), QStringLiteral("read-only"), QStringLiteral("read only"),
          QStringLiteral("permission denied"), QStringLiteral("access denied"), QStringLiteral("access is denied")}},
        {"locked", "Veritabanı şu an başka bir program ya da başka bir masa tarafından kullanılıyor (kilitli); "
                   "biraz sonra tekrar deneyin.",
         {QStringLiteral("database is locked"), QStringLiteral("database table is locked"),
          QStringLiteral("database is busy"), QStringLiteral("lock timeout"), QStringLiteral("deadlock")}},
        {"damaged", "Dosya bozuk ya da beklenen türde değil; yedekten geri yüklemeniz gerekebilir.",
         {QStringLiteral("malformed"), QStringLiteral("not a database"), QStringLiteral("corrupt"),
          QStringLiteral("disk i/o error")}},
        {"image", "Resim dosyası okunamadı: biçimi tanınmıyor, dosya bozuk ya da yarım kalmış.",
         {QStringLiteral("unsupported image format"), QStringLiteral("unknown error"),
          QStringLiteral("unable to read image"), QStringLiteral("image is empty")}},
    };
    return list;
}

int g_depth = 0;
QSet<QString> g_said;

}  // namespace

ExplainedError ExplainError(const QString &text)
{
    const QString lower = text.toLower();
    for (const Cause &c : causes()) {
        for (const QString &f : c.fragments) {
            if (!lower.contains(f))
                continue;
            const QString explanation = QString::fromUtf8(c.explanation);
            if (text.startsWith(explanation))
                return {QString::fromLatin1(c.name), text};
            return {QString::fromLatin1(c.name), explanation + QLatin1Char('\n') + text};
        }
    }
    return {QString(), text};
}

OperatorCommand::OperatorCommand() { ++g_depth; }

OperatorCommand::~OperatorCommand()
{
    if (--g_depth == 0)
        g_said.clear();
}

bool SayOnceInCommand(const ExplainedError &explained)
{
    if (g_depth == 0)
        return true;
    if (g_said.contains(explained.text))
        return false;
    if (!explained.cause.isEmpty() && g_said.contains(QStringLiteral("cause:") + explained.cause))
        return false;
    g_said.insert(explained.text);
    if (!explained.cause.isEmpty())
        g_said.insert(QStringLiteral("cause:") + explained.cause);
    return true;
}
